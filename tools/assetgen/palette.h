// The colours the art is built around: the game's green felt, with cream and
// gold accents, and the suit colours of the classic deck.
#pragma once

#include "assetgen/image.h"

namespace assetgen::palette {

inline const Rgb kFelt = rgb8(41, 82, 61);
inline const Rgb kFeltDark = rgb8(24, 52, 38);
inline const Rgb kFeltLight = rgb8(62, 112, 86);
inline const Rgb kCream = rgb8(252, 248, 236);
inline const Rgb kIvory = rgb8(255, 253, 247);
inline const Rgb kGold = rgb8(214, 170, 76);
inline const Rgb kGoldLight = rgb8(250, 224, 150);
inline const Rgb kGoldDark = rgb8(140, 98, 30);
inline const Rgb kInk = rgb8(28, 28, 34);
inline const Rgb kSuitRed = rgb8(200, 24, 42);
inline const Rgb kSuitBlack = rgb8(22, 22, 28);
inline const Rgb kRoyalBlue = rgb8(34, 62, 140);

}  // namespace assetgen::palette
