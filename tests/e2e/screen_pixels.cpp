// Reads the X screen the way a player's eye would: prints the brightness
// (0..255, Rec. 709 luma) of each asked-for point of the root window, on one
// line; with --save, also writes the whole screen as a PNG picture.
// Usage: e2e_screen_pixels [--save <file.png>] [x y]...
#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Takes one snapshot of the root window through Xlib and answers everything from it: the
// brightness values go to standard output first, then the optional PNG is written from the same
// image, so both show the same moment. Both paths decode pixels through colourAt, which turns the
// server's channel masks into values of 0..255. The exit code is 2 for an odd count of coordinates
// and 1 when the display, the snapshot or the picture fails.
struct Rgb {
    unsigned r, g, b;
};

// The colour of one pixel, whatever the server's masks (Xvfb: 24 bits in 32).
Rgb colourAt(XImage* img, int x, int y) {
    const unsigned long p = XGetPixel(img, x, y);
    auto channel = [p](unsigned long mask) {
        // Without this, the loop below would look for a set bit that is not there and never end
        // properly.
        if (mask == 0) return 0u;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        // Dividing by the channel's largest value stretches any width to 0..255: mask 0xF800 gives
        // shift 11 and top 31, so a raw 16 becomes 16 * 255 / 31 = 131.
        const unsigned long top = mask >> shift;
        return static_cast<unsigned>(((p & mask) >> shift) * 255 / top);
    };
    return {channel(img->red_mask), channel(img->green_mask), channel(img->blue_mask)};
}

bool savePng(XImage* img, const char* path) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, img->width, img->height, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    for (int y = 0; y < img->height; ++y) {
        // Step by pitch, not 3 * width, because SDL may pad the rows.
        auto* row = static_cast<unsigned char*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < img->width; ++x) {
            const Rgb c = colourAt(img, x, y);
            row[3 * x] = static_cast<unsigned char>(c.r);
            row[3 * x + 1] = static_cast<unsigned char>(c.g);
            row[3 * x + 2] = static_cast<unsigned char>(c.b);
        }
    }
    const bool ok = IMG_SavePNG(s, path) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const char* save = nullptr;
    std::vector<int> points;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc)
            save = argv[++i];
        else
            points.push_back(std::atoi(argv[i]));
    }
    if (points.size() % 2 != 0) {
        std::fprintf(stderr, "usage: %s [--save <file.png>] [x y]...\n", argv[0]);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "e2e_screen_pixels: no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(d);
    XWindowAttributes at{};
    XGetWindowAttributes(d, root, &at);
    XImage* img = XGetImage(d, root, 0, 0, at.width, at.height, AllPlanes, ZPixmap);
    if (!img) {
        std::fprintf(stderr, "e2e_screen_pixels: cannot read the screen\n");
        XCloseDisplay(d);
        return 1;
    }
    for (size_t i = 0; i < points.size(); i += 2) {
        const int x = points[i], y = points[i + 1];
        unsigned luma = 0;
        // A point off the screen still prints 0, so the output keeps one number per asked-for
        // point, in order.
        if (x >= 0 && y >= 0 && x < img->width && y < img->height) {
            const Rgb c = colourAt(img, x, y);
            // Adding 0.5 rounds to the nearest whole number: white gives 255.5, cut to 255.
            luma = static_cast<unsigned>(0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b + 0.5);
        }
        std::printf(i == 0 ? "%u" : " %u", luma);
    }
    std::printf("\n");
    int rc = 0;
    if (save && !savePng(img, save)) {
        std::fprintf(stderr, "e2e_screen_pixels: cannot write %s\n", save);
        rc = 1;
    }
    XDestroyImage(img);
    XCloseDisplay(d);
    return rc;
}
