#include "settings/card_back_chooser.h"

#include <array>

#include "engine/controls.h"
#include "engine/scene_tree.h"
#include "match/game_manager.h"
#include "match/palette.h"
#include "settings/button_wiring.h"

namespace quorrin {

namespace {

// The settings screen's button that opened this one takes the focus back.
constexpr const char* kFocusBack = "MainMenu/SettingsSplash/ButtonCb";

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
    const qe::Parts parts = qe::buildScreen(*this, t);
    parts.get<qe::ColorRect>("Background");
    bindBackButton(*this, parts, [this] { backPressed(); });
    for (const BackOption& o : kBacks) {
        auto& first = parts.get<qe::ImageButton>(o.first);
        bindPair(parts, o.first, o.second, {&first},
                 [this, code = o.back] { optionPressed(code); });
    }
    firstFocus_ = find(kBacks[0].first);
}

void SettingsCbSplash::onEnterTree() {
    find<qe::ColorRect>("Background")->setColor(Palette::boardColor);
    tree()->setFocus(static_cast<qe::Button*>(firstFocus_), tree()->focusVisible());
}

void SettingsCbSplash::optionPressed(int code) {
    chooseOption(ctx_->gm, "cardBackChoice", code);
}

void SettingsCbSplash::backPressed() {
    closeScreen(*this, &ctx_->game, kFocusBack);
}

}  // namespace quorrin
