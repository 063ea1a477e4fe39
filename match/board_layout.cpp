/*
 * Maps a stored layout code to fixed margins and sizes, built afresh on each call with no state
 * kept.
 */
#include "match/board_layout.h"

namespace quorrin {

std::optional<BoardLayout> boardLayout(int layout) {
    switch (layout) {
        case 1:
            // The margins leave 1280 - 40 - 40 = 1200 by 800 - 40 - 240 = 520, equal to the
            // minimum size; change them together.
            return BoardLayout{
                {40, 40, -40, -240},    {1200, 520}, std::nullopt, HudPanel::Bottom, std::nullopt,
                {1122, 618, 1211, 720}, {89, 102}};
        case 2:
            return BoardLayout{{40, 40, -240, -40},
                               {1000, 720},
                               std::nullopt,
                               HudPanel::Side,
                               std::array<float, 4>{1059, 40, -40, -40},
                               {1103, 646, 1192, 748},
                               {89, 102}};
        case 3:
            // Mirrors layout 2: the side panel runs from 40 to 1280 - 1059 = 221, the same 181
            // pixels wide.
            return BoardLayout{{240, 40, -40, -40},
                               {1000, 720},
                               std::nullopt,
                               HudPanel::Side,
                               std::array<float, 4>{40, 40, -1059, -40},
                               {84, 646, 173, 748},
                               {89, 102}};
        case 4:
            // The height of 620 is 800 - 40 - 140, so it agrees with the margins.
            return BoardLayout{
                {40, 40, -40, -140},    {1200, 620}, 620.f, HudPanel::Min, std::nullopt,
                {1122, 673, 1192, 723}, {70, 80}};
        default:
            return std::nullopt;
    }
}

}  // namespace quorrin
