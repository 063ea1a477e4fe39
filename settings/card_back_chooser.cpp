/*
 * Describes the card back choice as data, two button names to each stored code, and hands that
 * table to OptionChooser.
 */
#include "settings/card_back_chooser.h"

#include <array>

namespace quorrin {

namespace {

// There is no back 5: the Fruits back is picture 6.
constexpr std::array<ChooserOption, 5> kBacks{{
    {"ButtonCbRed1", "ButtonCbRed2", nullptr, 1},
    {"ButtonCbBlue1", "ButtonCbBlue2", nullptr, 2},
    {"ButtonCbLogo1", "ButtonCbLogo2", nullptr, 3},
    {"ButtonCbToys1", "ButtonCbToys2", nullptr, 4},
    {"ButtonCbFruits1", "ButtonCbFruits2", nullptr, 6},
}};

// The codes in kBacks must stay within those record.cpp allows for "cardBackChoice"; its check
// turns others into 3.
const ChooserTable kTable{"SettingsCbSplash", &SettingsContext::settingsCbSplash, "cardBackChoice",
                          "MainMenu/SettingsSplash/ButtonCb", kBacks};

}  // namespace

SettingsCbSplash::SettingsCbSplash(SettingsContextPtr ctx)
    : OptionChooser(std::move(ctx), kTable) {}

}  // namespace quorrin
