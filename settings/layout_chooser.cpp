#include "settings/layout_chooser.h"

#include <array>

#include "engine/controls.h"
#include "engine/scene_tree.h"
#include "match/game_manager.h"
#include "match/palette.h"
#include "settings/button_wiring.h"

namespace quorrin {

namespace {

// The settings screen's button that opened this one takes the focus back.
constexpr const char* kFocusBack = "MainMenu/SettingsSplash/ButtonLay";

struct LayoutOption {
    const char* first;
    const char* second;
    int layout;
};
// In the order they stand on the screen; the codes are the board's own.
constexpr std::array<LayoutOption, 4> kLayouts{{
    {"ButtonLayLeft1", "ButtonLayLeft2", 3},
    {"ButtonLayBottom1", "ButtonLayBottom2", 1},
    {"ButtonLayRight1", "ButtonLayRight2", 2},
    {"ButtonLayMin1", "ButtonLayMin2", 4},
}};

}  // namespace

SettingsLaySplash::SettingsLaySplash(SettingsContextPtr ctx)
    : qe::Node("SettingsLaySplash"), ctx_(std::move(ctx)) {
    const qe::Template& t = *ctx_->settingsLaySplash;
    const qe::Parts parts = qe::buildScreen(*this, t);
    parts.get<qe::ColorRect>("Background");
    bindBackButton(*this, parts, [this] { backPressed(); });
    for (const LayoutOption& o : kLayouts) {
        auto& first = parts.get<qe::ImageButton>(o.first);
        bindPair(parts, o.first, o.second, {&first},
                 [this, code = o.layout] { optionPressed(code); });
    }
    firstFocus_ = find(kLayouts[0].first);
}

void SettingsLaySplash::onEnterTree() {
    find<qe::ColorRect>("Background")->setColor(Palette::boardColor);
    tree()->setFocus(static_cast<qe::Button*>(firstFocus_), tree()->focusVisible());
}

void SettingsLaySplash::optionPressed(int code) {
    GameManager& gm = ctx_->gm;
    // Asks for the board's repair pass at the next turn or resume.
    gm.layoutWasChanged = true;
    chooseOption(gm, "layout", code);
    gm.setupGrid();
}

void SettingsLaySplash::backPressed() {
    closeScreen(*this, &ctx_->game, kFocusBack);
}

}  // namespace quorrin
