// Waits until an X window shows a picture and says how long that took.
//
//   quorrin_window_drawn <window id> <start, ms since the epoch> [timeout ms]
//
// Prints the milliseconds from the given start to the moment a 48 x 48 square
// at the window's centre holds more than two colours (a window not yet drawn
// shows one, its background), then exits 0; exits 1 on timeout. Reading so small a square costs
// well under a millisecond, so the window is looked at every millisecond whatever its size: a large
// window is not seen later than a small one, as it is when the whole window is grabbed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

namespace {

long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <window id> <start ms> [timeout ms]\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const long long start = std::atoll(argv[2]);
    const long long timeout = argc > 3 ? std::atoll(argv[3]) : 5000;
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "window_drawn: no display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);  // the window may not be viewable yet
    constexpr int kSide = 48;
    for (long long t = nowMs(); t - start < timeout; t = nowMs()) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(d, window, &a) && a.map_state == IsViewable && a.width >= kSide &&
            a.height >= kSide) {
            XImage* img = XGetImage(d, window, (a.width - kSide) / 2, (a.height - kSide) / 2, kSide,
                                    kSide, AllPlanes, ZPixmap);
            if (img) {
                std::set<unsigned long> colours;
                for (int y = 0; y < kSide; ++y)
                    for (int x = 0; x < kSide; ++x) colours.insert(XGetPixel(img, x, y));
                XDestroyImage(img);
                if (colours.size() > 2) {
                    std::printf("%lld\n", t - start);
                    XCloseDisplay(d);
                    return 0;
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    XCloseDisplay(d);
    return 1;
}
