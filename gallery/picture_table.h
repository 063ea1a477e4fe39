#pragma once
// What each gallery page sells: for every slot its buttons, the entry of the
// page's unlock flags, the price in banked score and the picture it shows.

#include <cstdint>
#include <span>
#include <string>

namespace quorrin {

struct GallerySlot {
    int slot;   // N in ButtonN, ButtonNb, LockNb
    int entry;  // index into the page's flag array
    std::int64_t price;
    int picture;  // the picture's number on its page
};

inline constexpr int kGalleryPages = 4;

// The slots of page 1 to 4, in the order of their flag entries.
std::span<const GallerySlot> gallerySlots(int page);

// "g1" .. "g4".
const char* galleryFlagKey(int page);

// The picture file of a page's picture, relative to the asset folder: pages 1
// and 2 are landscapes (series L), pages 3 and 4 generative art (series G).
std::string galleryPicturePath(int page, int picture);

// The bank as both score labels of the gallery show it.
std::string bankLine(std::int64_t bank);

}  // namespace quorrin
