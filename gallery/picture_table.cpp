#include "gallery/picture_table.h"

#include <array>

namespace quorrin {

namespace {

constexpr std::array<GallerySlot, 9> kPage1{{{1, 0, 500, 1},
                                             {2, 1, 500, 2},
                                             {3, 2, 500, 3},
                                             {4, 3, 500, 4},
                                             {5, 4, 500, 5},
                                             {6, 5, 500, 6},
                                             {7, 6, 500, 7},
                                             {8, 7, 500, 8},
                                             {9, 8, 500, 9}}};
constexpr std::array<GallerySlot, 9> kPage2{{{1, 0, 500, 1},
                                             {2, 1, 500, 2},
                                             {3, 2, 1000, 3},
                                             {4, 3, 1000, 4},
                                             {5, 4, 1500, 5},
                                             {6, 5, 2000, 6},
                                             {7, 6, 2000, 7},
                                             {8, 7, 2500, 8},
                                             {9, 8, 3000, 9}}};
constexpr std::array<GallerySlot, 9> kPage3 = kPage1;
// Page 4 has no slot 5 or 9: its second row, slots 6 to 8, shows pictures 5 to 7.
constexpr std::array<GallerySlot, 7> kPage4{{{1, 0, 500, 1},
                                             {2, 1, 500, 2},
                                             {3, 2, 1000, 3},
                                             {4, 3, 1000, 4},
                                             {6, 4, 1500, 5},
                                             {7, 5, 2500, 6},
                                             {8, 6, 3000, 7}}};

}  // namespace

std::span<const GallerySlot> gallerySlots(int page) {
    switch (page) {
        case 1:
            return kPage1;
        case 2:
            return kPage2;
        case 3:
            return kPage3;
        case 4:
            return kPage4;
        default:
            return {};
    }
}

const char* galleryFlagKey(int page) {
    static constexpr std::array<const char*, 4> kKeys{"g1", "g2", "g3", "g4"};
    return page >= 1 && page <= kGalleryPages ? kKeys[page - 1] : "";
}

std::string galleryPicturePath(int page, int picture) {
    const char series = page <= 2 ? 'L' : 'G';
    return "gallery/" + std::string(1, series) + std::to_string(page) + "-" +
           std::to_string(picture) + ".jpg";
}

std::string bankLine(std::int64_t bank) {
    return "Your Total Score:  " + std::to_string(bank);
}

}  // namespace quorrin
