#include "settings/card_face_chooser.h"

#include <array>

#include "engine/controls.h"
#include "engine/scene_tree.h"
#include "match/game_manager.h"
#include "match/palette.h"
#include "settings/button_wiring.h"

namespace quorrin {

namespace {

// The settings screen's button that opened this one takes the focus back.
constexpr const char* kFocusBack = "MainMenu/SettingsSplash/ButtonCf";

struct FaceOption {
    const char* first;
    const char* second;
    const char* note;  // a text that answers the pointer with the option, or null
    int face;
};
constexpr std::array<FaceOption, 4> kFaces{{
    {"ButtonCfClassic1", "ButtonCfClassic2", nullptr, 1},
    {"ButtonCfFurry1", "ButtonCfFurry2", "FurryNote", 2},
    {"ButtonCfFruits1", "ButtonCfFruits2", nullptr, 3},
    // The fourth set's buttons share their names with the animations switch.
    {"ButtonAnim", "ButtonAnim2", "AnimNote", 4},
}};

}  // namespace

SettingsCfSplash::SettingsCfSplash(SettingsContextPtr ctx)
    : qe::Node("SettingsCfSplash"), ctx_(std::move(ctx)) {
    const qe::Template& t = *ctx_->settingsCfSplash;
    const qe::Parts parts = qe::buildScreen(*this, t);
    parts.get<qe::ColorRect>("Background");
    bindBackButton(*this, parts, [this] { backPressed(); });
    for (const FaceOption& o : kFaces) {
        std::vector<qe::Node*> targets{&parts.get<qe::ImageButton>(o.first)};
        if (o.note) targets.push_back(&parts.get<qe::Label>(o.note));
        bindPair(parts, o.first, o.second, targets, [this, code = o.face] { optionPressed(code); });
    }
    firstFocus_ = find(kFaces[0].first);
}

void SettingsCfSplash::onEnterTree() {
    find<qe::ColorRect>("Background")->setColor(Palette::boardColor);
    tree()->setFocus(static_cast<qe::Button*>(firstFocus_), tree()->focusVisible());
}

void SettingsCfSplash::optionPressed(int code) {
    chooseOption(ctx_->gm, "cardFaceChoice", code);
}

void SettingsCfSplash::backPressed() {
    closeScreen(*this, &ctx_->game, kFocusBack);
}

}  // namespace quorrin
