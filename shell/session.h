#pragma once
// One run of the game on a scene tree: the save record, the game manager,
// every screen template, the main scene `Game` and the shell, put in place in
// that order; then the start-up sequence runs. The program and the tests both
// boot the game through it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/scene_tree.h"
#include "persistence/records_file.h"
#include "persistence/save_file.h"

namespace quorrin {

class GameManager;
class Shell;

class Session {
public:
    // Throws qe::TemplateError when a template is missing or malformed;
    // nothing is left in the tree then.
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
    qe::SceneTree& tree_;
    std::unique_ptr<SaveFile> save_;
    std::unique_ptr<RecordsFile> records_;
    GameManager* gm_ = nullptr;
    qe::Node* game_ = nullptr;
    Shell* shell_ = nullptr;
};

}  // namespace quorrin
