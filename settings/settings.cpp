/*
 * Reads the settings templates at start-up, each with a check that builds its screen, and later
 * puts a fresh settings screen under the menu. The screens share the one context made here.
 */
#include "settings/settings.h"

#include "settings/card_back_chooser.h"
#include "settings/card_face_chooser.h"
#include "settings/layout_chooser.h"
#include "settings/reset_screen.h"
#include "settings/settings_splash.h"

namespace quorrin {

namespace {

// The start-up check builds the template through `Screen`, as it opens.
template <class Screen>
std::function<void(const qe::Template&)> builtAs(const SettingsContextPtr& ctx) {
    // Captures a reference to the pointer, not a copy, because the context is still being put
    // together while the reads run. The check may therefore run only once the constructor has set
    // it.
    return [&ctx](const qe::Template&) { Screen s(ctx); };
}

}  // namespace

Settings::Settings(GameManager& gm, qe::Node& game, qe::ScreenTemplates& templates)
    : ctx_(std::make_shared<const SettingsContext>(SettingsContext{
          gm,
          game,
          templates.read("settings.json", builtAs<SettingsSplash>(ctx_)),
          templates.read("settings_layout.json", builtAs<SettingsLaySplash>(ctx_)),
          templates.read("settings_faces.json", builtAs<SettingsCfSplash>(ctx_)),
          templates.read("settings_backs.json", builtAs<SettingsCbSplash>(ctx_)),
          templates.read("settings_reset.json", builtAs<SettingsDelSplash>(ctx_)),
      })) {}

SettingsSplash* Settings::open(qe::Node& menu) const {
    if (menu.find("SettingsSplash")) return nullptr;
    return menu.make<SettingsSplash>(ctx_);
}

}  // namespace quorrin
