/*
 * Reads the five settings templates from one directory and bundles them with the game manager and
 * the main scene. The values are matched to the struct's members by position, so two swapped
 * templates would still compile.
 */
#include "settings/settings_context.h"

namespace quorrin {

std::shared_ptr<const SettingsContext> SettingsContext::load(GameManager& gm, qe::Node& game,
                                                             const std::filesystem::path& dir) {
    return std::make_shared<const SettingsContext>(SettingsContext{
        gm,
        game,
        qe::Template::load(dir / "settings.json"),
        qe::Template::load(dir / "settings_layout.json"),
        qe::Template::load(dir / "settings_faces.json"),
        qe::Template::load(dir / "settings_backs.json"),
        qe::Template::load(dir / "settings_reset.json"),
    });
}

}  // namespace quorrin
