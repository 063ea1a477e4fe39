#pragma once
// One run of the game on a scene tree: the save record, the game manager,
// every screen template, the main scene `Game` and the shell, put in place in
// that order; then the start-up sequence runs. What the title's first frame
// does not need (checking the other screens, reading the gallery's pictures)
// is done while the title shows, all of it before the menu opens. The program
// and the tests both boot the game through it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/scene/scene_tree.h"
#include "engine/scene/screen_kit.h"
#include "persistence/records_file.h"
#include "persistence/save_file.h"

namespace quorrin {

class Gallery;
class GameManager;
class Shell;

class Session {
public:
    // Throws qe::TemplateError when a template is missing, or when one the
    // first frame shows is malformed; nothing is left in the tree then. Any
    // other screen's malformed template throws it from the frame that checks
    // it, while the title shows: the menu never opens.
    // The templates are read from `templatesDir`; `seeds`, when given, is
    // where the deals take their seeds instead of the clock.
    Session(qe::SceneTree& tree, const std::filesystem::path& dataDir,
            const std::filesystem::path& templatesDir, std::function<std::uint64_t()> seeds = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SaveFile& save() { return *save_; }
    RecordsFile& records() { return *records_; }
    GameManager& gm() { return *gm_; }
    Shell& shell() { return *shell_; }
    qe::Node& game() { return *game_; }

private:
    // One piece of what the title's time is for; false when nothing is left.
    bool loadNext();

    qe::SceneTree& tree_;
    qe::ScreenTemplates templates_;
    std::shared_ptr<Gallery> gallery_;
    int picturePagesRead_ = 0;
    std::unique_ptr<SaveFile> save_;
    std::unique_ptr<RecordsFile> records_;
    GameManager* gm_ = nullptr;
    qe::Node* game_ = nullptr;
    Shell* shell_ = nullptr;
};

}  // namespace quorrin
