// The inks and strokes the court figures are painted with, shared by the
// figures and what they wear and hold. Everything is drawn in the figure's
// box of kBoxW x kBoxH (one half of the card's picture).
#pragma once

#include <cairo.h>

#include "assetgen/image.h"

namespace assetgen::court {

constexpr double kBoxW = 130;
constexpr double kBoxH = 153;
constexpr double kMid = kBoxW / 2;

inline const Rgb kSkin = rgb8(250, 218, 186);
inline const Rgb kSkinShade = rgb8(226, 178, 142);
inline const Rgb kLine = rgb8(52, 36, 30);
inline const Rgb kSilver = rgb8(206, 212, 222);
inline const Rgb kSilverDark = rgb8(118, 126, 142);
inline const Rgb kWood = rgb8(124, 78, 38);
inline const Rgb kWhite = rgb8(255, 255, 255);

void outline(cairo_t* cr, double width = 1.3);
void fillAndLine(cairo_t* cr, Rgb c, double width = 1.3);
// Fills the current path with a colour lit from the left, between x0 and x1.
void shadedFill(cairo_t* cr, Rgb c, double x0, double x1, double width = 1.3);
// Fills the current path with gold lit from above, between y0 and y1.
void goldFill(cairo_t* cr, double y0, double y1, double width = 1.2);
void dot(cairo_t* cr, double x, double y, double r, Rgb c);
void pearl(cairo_t* cr, double x, double y, double r);
void jewel(cairo_t* cr, double x, double y, double r, Rgb c);
// A lozenge centred on (x, y), w wide and h tall, added to the path.
void lozenge(cairo_t* cr, double x, double y, double w, double h);

}  // namespace assetgen::court
