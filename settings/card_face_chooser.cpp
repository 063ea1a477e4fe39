#include "settings/card_face_chooser.h"

#include <array>

namespace quorrin {

namespace {

constexpr std::array<ChooserOption, 4> kFaces{{
    {"ButtonCfClassic1", "ButtonCfClassic2", nullptr, 1},
    {"ButtonCfFurry1", "ButtonCfFurry2", "FurryNote", 2},
    {"ButtonCfFruits1", "ButtonCfFruits2", nullptr, 3},
    // The fourth set's buttons share their names with the animations switch.
    {"ButtonAnim", "ButtonAnim2", "AnimNote", 4},
}};

const ChooserTable kTable{"SettingsCfSplash", &SettingsContext::settingsCfSplash, "cardFaceChoice",
                          "MainMenu/SettingsSplash/ButtonCf", kFaces};

}  // namespace

SettingsCfSplash::SettingsCfSplash(SettingsContextPtr ctx)
    : OptionChooser(std::move(ctx), kTable) {}

}  // namespace quorrin
