#pragma once
// What every settings screen shares: the game manager (record, sound levels,
// board), the main scene `Game` that the sub-screens open under, and the
// five templates, read once at start-up.

#include <filesystem>
#include <memory>

#include "engine/node.h"
#include "engine/template.h"

namespace quorrin {

class GameManager;

struct SettingsContext {
    using TemplatePtr = std::shared_ptr<const qe::Template>;

    // Reads the five templates of the folder; throws qe::TemplateError naming
    // the file when one is missing or malformed.
    static std::shared_ptr<const SettingsContext> load(GameManager& gm, qe::Node& game,
                                                       const std::filesystem::path& screensDir);

    GameManager& gm;
    qe::Node& game;
    TemplatePtr settingsSplash;
    TemplatePtr settingsLaySplash;
    TemplatePtr settingsCfSplash;
    TemplatePtr settingsCbSplash;
    TemplatePtr settingsDelSplash;
};

using SettingsContextPtr = std::shared_ptr<const SettingsContext>;

}  // namespace quorrin
