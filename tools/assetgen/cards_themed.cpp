/*
 * Draws the picture decks, sets 2 to 4, with thirteen cards in a set and one job per card. The set
 * number selects the frame colours, the band motif and the picture list, and the value selects the
 * picture and the panel's hue. makeCard works from back to front: gradient band, scattered motifs,
 * panel, shadow, large picture, corner copies, edge line. The panel therefore also hides whatever
 * part of a motif strays inwards from the band.
 */
#include "assetgen/cards_themed.h"

#include <cmath>

#include "assetgen/card_frame.h"
#include "assetgen/palette.h"
#include "assetgen/random.h"
#include "assetgen/text.h"

namespace assetgen {

namespace {

// Position is the card's value less one, so reordering changes which card shows which picture. A
// shorter list would still compile and leave empty strings at the end.
const std::array<std::string, 13> kFurry = {
    "\U0001F436", "\U0001F431", "\U0001F42D", "\U0001F430", "\U0001F98A",
    "\U0001F43B", "\U0001F43C", "\U0001F428", "\U0001F42F", "\U0001F981",
    "\U0001F42E", "\U0001F437", "\U0001F99D",
};  // dog cat mouse rabbit fox bear panda koala tiger lion cow pig raccoon
const std::array<std::string, 13> kFruits = {
    "\U0001F34E", "\U0001F350", "\U0001F34A", "\U0001F34B", "\U0001F34C",
    "\U0001F349", "\U0001F347", "\U0001F353", "\U0001FAD0", "\U0001F352",
    "\U0001F34D", "\U0001F95D", "\U0001F965",
};  // apple pear tangerine lemon banana watermelon grapes strawberry blueberries cherries
    // pineapple kiwi coconut
const std::array<std::string, 13> kAnim = {
    "\U0001F419", "\U0001F420", "\U0001F433", "\U0001F980", "\U0001F422",
    "\U0001F98B", "\U0001F41D", "\U0001F41E", "\U0001F40C", "\U0001F99C",
    "\U0001F9A9", "\U0001F427", "\U0001F989",
};  // octopus tropical-fish whale crab turtle butterfly bee ladybug snail parrot flamingo
    // penguin owl

struct Theme {
    Rgb band;       // the frame's colour
    Rgb bandLight;  // its highlight
    Rgb bandDark;   // the line around it
};

Theme themeOf(int faceSet) {
    switch (faceSet) {
        case 2:
            return {rgb8(196, 120, 62), rgb8(236, 178, 112), rgb8(120, 64, 28)};
        case 3:
            return {rgb8(78, 150, 62), rgb8(150, 206, 104), rgb8(36, 92, 34)};
        // Set 4 has no case of its own. bandMotif and themedPictures fall back to it in the same
        // way, so a new set needs a branch in all three.
        default:
            return {rgb8(36, 120, 176), rgb8(110, 190, 226), rgb8(18, 64, 112)};
    }
}

// Little motifs scattered on the frame band: paw prints, leaves, bubbles.
void bandMotif(cairo_t* cr, int faceSet, double x, double y, double s, double angle) {
    cairo_save(cr);
    // Scaling comes last, so that s and the angle act about the motif's own centre and not the
    // card's corner.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    if (faceSet == 2) {
        cairo_save(cr);
        // Flattens the pad alone; the restore ends this before the toes, while the pad stays in
        // the path.
        cairo_scale(cr, 1, 0.85);
        cairo_arc(cr, 0, 2, 3.2, 0, 2 * M_PI);
        cairo_restore(cr);
        for (int i = 0; i < 4; ++i) {
            // Fans the four toes about straight up, at roughly 18 and 53 degrees to either side.
            double a = -M_PI / 2 + (i - 1.5) * 0.62;
            // Without a new sub-path, cairo_arc would join this toe to the previous shape with a
            // line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 5.4 * std::cos(a), 1 + 5.4 * std::sin(a), 1.45, 0, 2 * M_PI);
        }
        cairo_fill(cr);
    } else if (faceSet == 3) {
        cairo_move_to(cr, -6, 0);
        cairo_curve_to(cr, -2, -5, 3, -4, 6, 0);
        cairo_curve_to(cr, 3, 4, -2, 5, -6, 0);
        cairo_fill(cr);
    } else {
        cairo_arc(cr, 0, 0, 3.5, 0, 2 * M_PI);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // The stroke above emptied the path, so the highlight starts afresh as a dot up and to the
        // left.
        cairo_arc(cr, -1.2, -1.2, 0.9, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void makeCard(const std::filesystem::path& path, int faceSet, int value) {
    const Theme t = themeOf(faceSet);
    Canvas card = newCard(t.bandLight, t.band);
    cairo_t* cr = card.cr();

    // Motifs on the band, light on the darker colour.
    Rng rng(static_cast<std::uint64_t>(faceSet * 100 + value));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    const double inset = 18;
    for (int i = 0; i < 46; ++i) {
        double u = rng.uniform();
        double per = 2 * (kCardWidth + kCardHeight);
        // A random distance along the outline of 1200, measured along top, right, bottom and left
        // in turn, so long sides get more motifs in proportion. For example, u = 0.25 gives d =
        // 300, which is 50 down the right side, at x = 241.
        double d = u * per, x, y;
        if (d < kCardWidth) {
            x = d, y = inset / 2;
        } else if (d < kCardWidth + kCardHeight) {
            x = kCardWidth - inset / 2, y = d - kCardWidth;
        } else if (d < 2 * kCardWidth + kCardHeight) {
            x = d - kCardWidth - kCardHeight, y = kCardHeight - inset / 2;
        } else {
            x = inset / 2, y = d - 2 * kCardWidth - kCardHeight;
        }
        bandMotif(cr, faceSet, x, y, rng.range(0.8, 1.1), rng.range(0, 2 * M_PI));
    }

    // The picture panel: a pastel of its own for each value, lit from the centre.
    const Rgb hue = hsv(value * 360.0 / 13 + faceSet * 11, 0.34, 1.0);
    const double px = inset, py = inset, pw = kCardWidth - 2 * inset, ph = kCardHeight - 2 * inset;
    roundedRect(cr, px, py, pw, ph, 12);
    auto g = radialGradient(kCardWidth / 2.0, kCardHeight * 0.45, 10, kCardWidth / 2.0,
                            kCardHeight * 0.45, kCardHeight * 0.62);
    addStop(g.get(), 0, mix(hue, palette::kIvory, 0.75));
    addStop(g.get(), 1, hue);
    cairo_set_source(cr, g.get());
    // Keeps the outline so that the dark line can be stroked along it.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, t.bandDark);
    cairo_stroke(cr);
    roundedRect(cr, px + 5, py + 5, pw - 10, ph - 10, 8);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_stroke(cr);

    // A soft shadow under the picture, then the picture itself.
    const std::string& emoji = themedPictures(faceSet)[static_cast<size_t>(value - 1)];
    cairo_save(cr);
    cairo_translate(cr, kCardWidth / 2.0, kCardHeight / 2.0 + 78);
    // Squashes both the circle and its gradient, giving an ellipse 70 wide and about 15 high to
    // either side of its centre.
    cairo_scale(cr, 1, 0.22);
    auto sh = radialGradient(0, 0, 0, 0, 0, 70);
    cairo_pattern_add_color_stop_rgba(sh.get(), 0, 0, 0, 0, 0.28);
    // Fades to nothing at the circle's rim, so the shadow shows no edge.
    cairo_pattern_add_color_stop_rgba(sh.get(), 1, 0, 0, 0, 0);
    cairo_set_source(cr, sh.get());
    cairo_arc(cr, 0, 0, 70, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    drawEmoji(cr, emoji, kCardWidth / 2.0, kCardHeight / 2.0, 176);

    // Small copies in two opposite corners, like a playing card's index.
    drawEmoji(cr, emoji, 44, 48, 38);
    cairo_save(cr);
    // The half turn puts the second copy at (206, 302), upside down, opposite the first.
    cairo_translate(cr, kCardWidth, kCardHeight);
    cairo_rotate(cr, M_PI);
    drawEmoji(cr, emoji, 44, 48, 38);
    cairo_restore(cr);

    finishCard(card, t.bandDark);
    card.savePng(path);
}

}  // namespace

const std::array<std::string, 13>& themedPictures(int faceSet) {
    // Returns a reference to a list that lasts as long as the program, so callers may keep it.
    return faceSet == 2 ? kFurry : faceSet == 3 ? kFruits : kAnim;
}

void addThemedCardJobs(JobList& jobs) {
    // Indexed by set number; the two blanks fill the places of 0 and 1, which the loop does not
    // visit.
    const char* names[] = {"", "", "Furry (cards2)", "Fruits (cards3)", "Anim (cards4)"};
    for (int set = 2; set <= 4; ++set) {
        for (int value = 1; value <= 13; ++value) {
            // These sets have no suits, so the suit part of the name is fixed at 1.
            std::string rel =
                "cards" + std::to_string(set) + "/card-1-" + std::to_string(value) + ".png";
            jobs.showOnSheet({names[set], rel, 90, 126});
            jobs.add(rel, [path = jobs.asset(rel), set, value] { makeCard(path, set, value); });
        }
    }
}

}  // namespace assetgen
