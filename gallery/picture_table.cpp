#include "gallery/picture_table.h"

#include <array>

#include "engine/platform/language.h"

namespace quorrin {

namespace {

// Nine slots in rows of five and four; page 4's seven wider ones in rows of
// four and three.
constexpr float kTop = 152, kBottom = 468;
constexpr std::array<float, 5> kRow5{10, 266, 522, 778, 1034};
constexpr std::array<float, 4> kRow4{138, 394, 650, 906};
constexpr std::array<float, 4> kWideRow4{18, 334, 650, 966};
constexpr std::array<float, 3> kWideRow3{176, 492, 808};

// slot, flag entry, price, picture, place.
constexpr std::array<GallerySlot, 9> kPage1{{
    {1, 0, 500, 1, kRow5[0], kTop},
    {2, 1, 500, 2, kRow5[1], kTop},
    {3, 2, 500, 3, kRow5[2], kTop},
    {4, 3, 500, 4, kRow5[3], kTop},
    {5, 4, 500, 5, kRow5[4], kTop},
    {6, 5, 500, 6, kRow4[0], kBottom},
    {7, 6, 500, 7, kRow4[1], kBottom},
    {8, 7, 500, 8, kRow4[2], kBottom},
    {9, 8, 500, 9, kRow4[3], kBottom},
}};
constexpr std::array<GallerySlot, 9> kPage2{{
    {1, 0, 500, 1, kRow5[0], kTop},
    {2, 1, 500, 2, kRow5[1], kTop},
    {3, 2, 1000, 3, kRow5[2], kTop},
    {4, 3, 1000, 4, kRow5[3], kTop},
    {5, 4, 1500, 5, kRow5[4], kTop},
    {6, 5, 2000, 6, kRow4[0], kBottom},
    {7, 6, 2000, 7, kRow4[1], kBottom},
    {8, 7, 2500, 8, kRow4[2], kBottom},
    {9, 8, 3000, 9, kRow4[3], kBottom},
}};
constexpr std::array<GallerySlot, 9> kPage3 = kPage1;
// Page 4 has no slot 5 or 9: its second row, slots 6 to 8, shows pictures 5 to 7.
constexpr std::array<GallerySlot, 7> kPage4{{
    {1, 0, 500, 1, kWideRow4[0], kTop},
    {2, 1, 500, 2, kWideRow4[1], kTop},
    {3, 2, 1000, 3, kWideRow4[2], kTop},
    {4, 3, 1000, 4, kWideRow4[3], kTop},
    {6, 4, 1500, 5, kWideRow3[0], kBottom},
    {7, 5, 2500, 6, kWideRow3[1], kBottom},
    {8, 6, 3000, 7, kWideRow3[2], kBottom},
}};

const std::array<GalleryPageInfo, kGalleryPages> kPages{{
    {qe::N_("Landscapes · I"), "", kPage1},
    {qe::N_("Landscapes · II"), "", kPage2},
    {qe::N_("Generative Art · I"), "", kPage3},
    {qe::N_("Generative Art · II"), "wide", kPage4},
}};

}  // namespace

const GalleryPageInfo& galleryPage(int page) {
    return kPages.at(static_cast<std::size_t>(page - 1));
}

std::span<const GallerySlot> gallerySlots(int page) {
    if (page < 1 || page > kGalleryPages) return {};
    return galleryPage(page).slots;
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

std::string priceTag(std::int64_t price) {
    // TRANSLATORS: a picture's price in points, {1} the number.
    return qe::fill(qe::tr("{1} pts"), {qe::localNumber(price)});
}

std::string pictureNumber(int page, int picture) {
    // TRANSLATORS: a picture's number, {1} its page and {2} its place on the page.
    return qe::fill(qe::tr("No. {1}-{2}"), {std::to_string(page), std::to_string(picture)});
}

std::string bankLine(std::int64_t bank) {
    // The bank stays in plain digits, whatever the language.
    return qe::fill(qe::tr("Your Total Score:  {1}"), {std::to_string(bank)});
}

}  // namespace quorrin
