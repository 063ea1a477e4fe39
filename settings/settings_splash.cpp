/*
 * Shows four stored settings and changes them in place, and opens the other settings screens under
 * the main scene. A press on a setting reads its key with a default, writes the new value and
 * saves it, and the lines are redrawn from the record, not from a copy kept here. Sound and music
 * also call the game manager after the save. The sub-screens do not sit inside this node, which
 * stays beneath them.
 */
#include "settings/settings_splash.h"

#include <array>
#include <string>

#include "engine/platform/language.h"
#include "engine/scene/scene_tree.h"
#include "match/game_manager.h"
#include "match/palette.h"
#include "settings/button_wiring.h"
#include "settings/card_back_chooser.h"
#include "settings/card_face_chooser.h"
#include "settings/layout_chooser.h"
#include "settings/reset_screen.h"

namespace quorrin {

namespace {

// The ink of a value is picked for its pill: white reads on the dark red one
// only; the bright pills take a near-black ink (4.5 : 1 or better on each).
constexpr qe::Color kLightInk = qe::Color::white();
constexpr qe::Color kDarkInk = qe::Color::rgba8(10, 15, 12);

constexpr qe::Color kOnColor{0.03f, 0.59f, 0.f, 1.f};
constexpr qe::Color kOffColor{0.59f, 0.f, 0.f, 1.f};
constexpr qe::Color kOnInk = kDarkInk;
constexpr qe::Color kOffInk = kLightInk;

// What one difficulty puts on the screen: the label's text, the tint of ButtonDif2 and the label's
// ink.
struct DifficultyLine {
    const char* text;
    qe::Color twin;
    qe::Color ink;
};
// Indexed by the stored code 1 (Hard), 2 (Medium), 3 (Easy).
constexpr std::array<DifficultyLine, 3> kDifficultyLines{{
    {qe::N_("  Hard"), {1.f, 0.08f, 0.9f, 1.f}, kDarkInk},
    {qe::N_("Medium"), {0.95f, 1.f, 0.08f, 1.f}, kDarkInk},
    {qe::N_("  Easy"), {0.08f, 0.76f, 1.f, 1.f}, kDarkInk},
}};

// A light ink keeps its dark shadow; a dark one stands without.
void setInk(qe::Label& label, qe::Color ink) {
    // Skips styleChanged when the ink is already right, as it is on many refreshes.
    if (label.style().color == ink) return;
    label.style().color = ink;
    label.style().shadow = ink == kLightInk;
    label.styleChanged();
}

// A missing key or a value of another type yields the default; without the type test, reading a
// string as a number would throw.
int intKey(const nlohmann::ordered_json& rec, const char* key, int def) {
    auto it = rec.find(key);
    return it != rec.end() && it->is_number_integer() ? it->get<int>() : def;
}

// Just as strict as intKey: a stored 1 is a number, not a boolean, and gives the default.
bool boolKey(const nlohmann::ordered_json& rec, const char* key, bool def) {
    auto it = rec.find(key);
    return it != rec.end() && it->is_boolean() ? it->get<bool>() : def;
}

}  // namespace

SettingsSplash::SettingsSplash(SettingsContextPtr ctx)
    : qe::Node("SettingsSplash"), ctx_(std::move(ctx)) {
    const qe::Template& t = *ctx_->settingsSplash;
    const qe::Parts parts = qe::buildScreen(*this, t);
    background_ = &parts.get<qe::ColorRect>("Background");
    difficultyLabel_ = &parts.get<qe::Label>("difficultyLabel");
    soundLabel_ = &parts.get<qe::Label>("soundLabel");
    musicLabel_ = &parts.get<qe::Label>("musicLabel");
    animLabel_ = &parts.get<qe::Label>("animLabel");
    bindBackButton(*this, parts, [this] { backPressed(); });

    struct Entry {
        const char* main;
        void (SettingsSplash::*handler)();
    };
    static constexpr std::array<Entry, 8> kEntries{{
        {"ButtonDif", &SettingsSplash::difPressed},
        {"ButtonSound", &SettingsSplash::soundPressed},
        {"ButtonMusic", &SettingsSplash::musicPressed},
        {"ButtonAnim", &SettingsSplash::animPressed},
        {"ButtonLay", &SettingsSplash::layPressed},
        {"ButtonCf", &SettingsSplash::cfPressed},
        {"ButtonCb", &SettingsSplash::cbPressed},
        {"ButtonDel", &SettingsSplash::delPressed},
    }};
    // The second button's name is the main one's with a 2 added: ButtonDif goes with ButtonDif2.
    for (const Entry& e : kEntries) {
        const std::string mainName = e.main;
        auto& main = parts.get<qe::ImageButton>(mainName);
        auto& twin = parts.get<qe::ImageButton>(mainName + "2");
        // The main buttons answer the pointer only through their twins, but
        // the reset entry's main button answers for itself as well.
        giveFeedback(twin, {&main});
        if (mainName == "ButtonDel") giveFeedback(main, {&main});
        main.pressed.connect([this, h = e.handler] { (this->*h)(); });
        twin.pressed.connect([this, h = e.handler] { (this->*h)(); });
    }
    dif2_ = find<qe::ImageButton>("ButtonDif2");
    sound2_ = find<qe::ImageButton>("ButtonSound2");
    music2_ = find<qe::ImageButton>("ButtonMusic2");
    anim2_ = find<qe::ImageButton>("ButtonAnim2");
    firstFocus_ = find<qe::ImageButton>("ButtonDif");
}

void SettingsSplash::onEnterTree() {
    refreshSettings();
    tree()->setFocus(firstFocus_, tree()->focusVisible());
}

void SettingsSplash::refreshSettings() {
    background_->setColor(Palette::boardColor);
    const auto& rec = ctx_->gm.g_data();
    // The default 0 lies outside the range, so a missing or odd difficulty leaves the line as it
    // was. The test also keeps the index within 0 to 2: code 3 picks index 2, Easy.
    const int difficulty = intKey(rec, "difficulty", 0);
    if (difficulty >= 1 && difficulty <= 3) {
        const DifficultyLine& line = kDifficultyLines[static_cast<std::size_t>(difficulty - 1)];
        difficultyLabel_->setText(qe::tr(line.text));
        setInk(*difficultyLabel_, line.ink);
        dif2_->setModulate(line.twin);
    }
    writeSwitch(*soundLabel_, *sound2_, boolKey(rec, "soundEnabled", true));
    writeSwitch(*musicLabel_, *music2_, boolKey(rec, "musicEnabled", true));
    // Reads animationsWasEnabled, while AnimChange shows animationsEnabled; the two lines of code
    // can disagree when only one of the keys has been written.
    writeSwitch(*animLabel_, *anim2_, boolKey(rec, "animationsWasEnabled", true));
}

void SettingsSplash::AnimChange() {
    writeSwitch(*animLabel_, *anim2_, boolKey(ctx_->gm.g_data(), "animationsEnabled", true));
}

void SettingsSplash::writeSwitch(qe::Label& label, qe::Node& twin, bool on) {
    label.setText(on ? qe::tr("On") : qe::tr("Off"));
    setInk(label, on ? kOnInk : kOffInk);
    twin.setModulate(on ? kOnColor : kOffColor);
}

void SettingsSplash::difPressed() {
    auto& rec = ctx_->gm.g_data();
    const int old = intKey(rec, "difficulty", 2);
    // Steps through 1, 2, 3 and back to 1, since 3 - 2 = 1. A missing key counts as 2, so the
    // first press then stores 3.
    rec["difficulty"] = old < 3 ? old + 1 : old - 2;
    ctx_->gm.saveFile().save_data();
    refreshSettings();
}

void SettingsSplash::soundPressed() {
    auto& rec = ctx_->gm.g_data();
    rec["soundEnabled"] = !boolKey(rec, "soundEnabled", true);
    ctx_->gm.saveFile().save_data();
    ctx_->gm.toggleSound();
    refreshSettings();
}

void SettingsSplash::musicPressed() {
    auto& rec = ctx_->gm.g_data();
    rec["musicEnabled"] = !boolKey(rec, "musicEnabled", true);
    ctx_->gm.saveFile().save_data();
    ctx_->gm.toggleMusic();
    refreshSettings();
}

void SettingsSplash::animPressed() {
    auto& rec = ctx_->gm.g_data();
    // The new state is derived from this key alone and goes into both, so a press brings them
    // together even if they differed: with was true, both end up false.
    const bool was = boolKey(rec, "animationsWasEnabled", true);
    rec["animationsEnabled"] = !was;
    // Has to follow the write above, since it reads animationsEnabled back from the record.
    AnimChange();
    rec["animationsWasEnabled"] = !was;
    ctx_->gm.saveFile().save_data();
}

template <class Screen>
void SettingsSplash::openUnderGame(const char* name) {
    // No sub-screen opens once this screen is on its way out, and none opens twice. One that is
    // itself queued for deletion does not count, so it can be opened again at once.
    if (isQueuedForDeletionInTree()) return;
    if (qe::Node* open = ctx_->game.find(name); open && !open->isQueuedForDeletion()) return;
    ctx_->game.make<Screen>(ctx_);
}

void SettingsSplash::layPressed() {
    openUnderGame<SettingsLaySplash>("SettingsLaySplash");
}
void SettingsSplash::cfPressed() {
    openUnderGame<SettingsCfSplash>("SettingsCfSplash");
}
void SettingsSplash::cbPressed() {
    openUnderGame<SettingsCbSplash>("SettingsCbSplash");
}
void SettingsSplash::delPressed() {
    openUnderGame<SettingsDelSplash>("SettingsDelSplash");
}

void SettingsSplash::backPressed() {
    // This screen hangs under the menu, not under the main scene, so the button that takes the
    // focus back is looked up from the parent.
    closeScreen(*this, parent(), "SettingsButton");
}

}  // namespace quorrin
