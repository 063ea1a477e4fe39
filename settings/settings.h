#pragma once
// The settings, as the main menu sees them: built once at start-up, after
// which `open` puts a fresh settings screen under the menu.

#include "engine/scene/node.h"
#include "engine/scene/screen_kit.h"
#include "settings/settings_context.h"

namespace quorrin {

class GameManager;
class SettingsSplash;

class Settings {
public:
    // Reads the five templates from `templates`, each checked at start-up
    // through its screen's class; throws qe::TemplateError naming the file
    // when one is missing. Lives where it was made: the checks refer to it.
    Settings(GameManager& gm, qe::Node& game, qe::ScreenTemplates& templates);
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // A fresh `SettingsSplash` as the last child of `menu`, unless one is open there.
    SettingsSplash* open(qe::Node& menu) const;

    const SettingsContext& context() const { return *ctx_; }

private:
    SettingsContextPtr ctx_;
};

}  // namespace quorrin
