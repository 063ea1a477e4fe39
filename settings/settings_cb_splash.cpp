/*
 * Offers the card backs as pairs of buttons and stores the code of the pressed one under
 * cardBackChoice. The constructor builds the screen first and then wires the pairs through the
 * shared helpers, which also save the choice and close the screen. A press leaves the screen open,
 * so several backs can be tried.
 */
#include "settings/settings_cb_splash.h"

#include <array>

#include "engine/controls.h"
#include "engine/scene_tree.h"
#include "match/game_manager.h"
#include "match/palette.h"
#include "settings/option_pairs.h"
#include "settings/settings_part.h"

namespace quorrin {

namespace {

// The settings screen's button that opened this one takes the focus back.
constexpr const char* kFocusBack = "MainMenu/SettingsSplash/ButtonCb";

// Both button names lead to the same code, which is stored as it stands and is not an index into
// the table.
struct BackOption {
    const char* first;
    const char* second;
    int back;
};
// There is no back 5: the Fruits back is picture 6.
constexpr std::array<BackOption, 5> kBacks{{
    {"ButtonCbRed1", "ButtonCbRed2", 1},
    {"ButtonCbBlue1", "ButtonCbBlue2", 2},
    {"ButtonCbLogo1", "ButtonCbLogo2", 3},
    {"ButtonCbToys1", "ButtonCbToys2", 4},
    {"ButtonCbFruits1", "ButtonCbFruits2", 6},
}};

}  // namespace

SettingsCbSplash::SettingsCbSplash(SettingsContextPtr ctx)
    : qe::Node("SettingsCbSplash"), ctx_(std::move(ctx)) {
    const qe::Template& t = *ctx_->settingsCbSplash;
    buildScreen(*this, t);
    settingsPart<qe::ColorRect>(*this, t, "Background");
    bindBackButton(*this, t, [this] { backPressed(); });
    for (const BackOption& o : kBacks) {
        auto& first = settingsPart<qe::ImageButton>(*this, t, o.first);
        bindPair(*this, t, o.first, o.second, {&first},
                 [this, code = o.back] { optionPressed(code); });
    }
    firstFocus_ = find(kBacks[0].first);
}

void SettingsCbSplash::onEnterTree() {
    find<qe::ColorRect>("Background")->setColor(Palette::boardColor);
    // The focus starts on the first pair, whatever back is stored.
    tree()->setFocus(static_cast<qe::Button*>(firstFocus_), tree()->focusVisible());
}

void SettingsCbSplash::optionPressed(int code) {
    chooseOption(ctx_->gm, "cardBackChoice", code);
}

void SettingsCbSplash::backPressed() {
    closeScreen(*this, &ctx_->game, kFocusBack);
}

}  // namespace quorrin
