#include "settings/layout_chooser.h"

#include <array>

#include "match/game_manager.h"

namespace quorrin {

namespace {

// In the order they stand on the screen; the codes are the board's own.
constexpr std::array<ChooserOption, 4> kLayouts{{
    {"ButtonLayLeft1", "ButtonLayLeft2", nullptr, 3},
    {"ButtonLayBottom1", "ButtonLayBottom2", nullptr, 1},
    {"ButtonLayRight1", "ButtonLayRight2", nullptr, 2},
    {"ButtonLayMin1", "ButtonLayMin2", nullptr, 4},
}};

const ChooserTable kTable{"SettingsLaySplash",
                          &SettingsContext::settingsLaySplash,
                          "layout",
                          "MainMenu/SettingsSplash/ButtonLay",
                          kLayouts,
                          [](GameManager& gm) {
                              // Asks for the board's repair pass at the next turn or resume.
                              gm.layoutWasChanged = true;
                              gm.setupGrid();
                          }};

}  // namespace

SettingsLaySplash::SettingsLaySplash(SettingsContextPtr ctx)
    : OptionChooser(std::move(ctx), kTable) {}

}  // namespace quorrin
