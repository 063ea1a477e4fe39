#pragma once
// The settings, as the main menu sees them: built once at start-up, after
// which `open` puts a fresh settings screen under the menu.

#include <filesystem>

#include "engine/node.h"
#include "settings/settings_context.h"

namespace quorrin {

class GameManager;
class SettingsSplash;

class Settings {
public:
    // Reads the templates and builds each screen once off the tree, so that a
    // template lacking a part stops start-up (qe::TemplateError) rather than
    // the screen's opening.
    Settings(GameManager& gm, qe::Node& game, const std::filesystem::path& screensDir);

    // A fresh `SettingsSplash` as the last child of `menu`, unless one is open there.
    SettingsSplash* open(qe::Node& menu) const;

    const SettingsContext& context() const { return *ctx_; }

private:
    SettingsContextPtr ctx_;
};

}  // namespace quorrin
