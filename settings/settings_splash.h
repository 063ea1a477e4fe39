#pragma once
// The settings screen, opened under the main menu: difficulty, sound, music
// and card animations, changed and saved at once, and the doors to the
// layout, card face, card back and reset screens, which open under `Game`.

#include "engine/scene/controls.h"
#include "settings/settings_context.h"

namespace quorrin {

class SettingsSplash : public qe::Node {
public:
    explicit SettingsSplash(SettingsContextPtr ctx);

    void onEnterTree() override;

    // The background and the four value lines, from the record.
    void refreshSettings();
    // The animations line alone, from `animationsEnabled`.
    void AnimChange();

    // One handler per entry; both buttons of a pair call it.
    void difPressed();
    void soundPressed();
    void musicPressed();
    void animPressed();
    void layPressed();
    void cfPressed();
    void cbPressed();
    void delPressed();
    void backPressed();

private:
    // Writes one On/Off line with its twin's tint.
    void writeSwitch(qe::Label& label, qe::Node& twin, bool on);
    template <class Screen>
    void openUnderGame(const char* name);

    SettingsContextPtr ctx_;
    qe::ColorRect* background_;
    qe::Label* difficultyLabel_;
    qe::Label* soundLabel_;
    qe::Label* musicLabel_;
    qe::Label* animLabel_;
    qe::ImageButton* dif2_;
    qe::ImageButton* sound2_;
    qe::ImageButton* music2_;
    qe::ImageButton* anim2_;
    qe::ImageButton* firstFocus_;
};

}  // namespace quorrin
