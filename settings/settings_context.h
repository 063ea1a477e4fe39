#pragma once
// What every settings screen shares: the game manager (record, sound levels,
// board), the main scene `Game` that the sub-screens open under, and the
// five templates, read once at start-up.

#include <memory>

#include "engine/scene/node.h"
#include "engine/scene/template.h"

namespace quorrin {

class GameManager;

struct SettingsContext {
    GameManager& gm;
    qe::Node& game;
    qe::TemplatePtr settingsSplash;
    qe::TemplatePtr settingsLaySplash;
    qe::TemplatePtr settingsCfSplash;
    qe::TemplatePtr settingsCbSplash;
    qe::TemplatePtr settingsDelSplash;
};

using SettingsContextPtr = std::shared_ptr<const SettingsContext>;

}  // namespace quorrin
