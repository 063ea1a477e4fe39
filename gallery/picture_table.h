#pragma once
// What each gallery page sells, the one place that says it: for every slot
// its place on the page, the entry of the page's unlock flags, the price in
// banked score and the picture it shows. The page builds each slot from the
// one slot template, and its tag, thumbnail, number and lock from this table.

#include <cstdint>
#include <span>
#include <string>

namespace quorrin {

struct GallerySlot {
    int slot;   // N in ButtonN, ButtonNb, LockNb
    int entry;  // index into the page's flag array
    std::int64_t price;
    int picture;  // the picture's number on its page
    float x, y;   // the slot's top left corner on the page
};

struct GalleryPageInfo {
    const char* heading;
    const char* slotVariant;             // the slot template's variant for this page, or ""
    std::span<const GallerySlot> slots;  // in the order of their flag entries
};

inline constexpr int kGalleryPages = 4;

// Page 1 to 4.
const GalleryPageInfo& galleryPage(int page);
// The slots of page 1 to 4, in the order of their flag entries; none for another page.
std::span<const GallerySlot> gallerySlots(int page);

// "g1" .. "g4".
const char* galleryFlagKey(int page);

// The picture file of a page's picture, relative to the asset folder: pages 1
// and 2 are landscapes (series L), pages 3 and 4 generative art (series G).
std::string galleryPicturePath(int page, int picture);

// What a slot's tag says, and its number under the picture.
std::string priceTag(std::int64_t price);
std::string pictureNumber(int page, int picture);

// The bank as both score labels of the gallery show it.
std::string bankLine(std::int64_t bank);

}  // namespace quorrin
