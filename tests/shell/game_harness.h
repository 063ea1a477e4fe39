#pragma once
// The whole game booted headless: a fresh data folder (optionally with a save
// record prepared in it), the session with its game manager, main scene and
// shell, all on the virtual clock. Tests press through real hit testing,
// advance time and read nodes, the record and the file.

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "match/card.h"
#include "match/game_manager.h"
#include "shell/main_menu.h"
#include "shell/session.h"
#include "shell/shell.h"
#include "shell/win_screen.h"
#include "tests/harness/headless.h"

namespace qt {

// Save keys to store before the game starts.
using Record = nlohmann::ordered_json;

class GameHarness : public Headless {
public:
    // `record` holds save keys to store before the game starts (a first run
    // when empty). `artFolder`, when given, replaces the folder the pictures
    // and sounds are read from (the screen templates stay the game's own).
    // `records`, when not empty, is written as the records file beforehand.
    explicit GameHarness(const Record& record = Record::object(),
                         const std::filesystem::path& artFolder = {},
                         const Record& records = Record::object());

    quorrin::Session& session() { return *session_; }
    quorrin::GameManager& gm() { return session_->gm(); }
    quorrin::Shell& shell() { return session_->shell(); }
    quorrin::SaveFile& save() { return session_->save(); }
    quorrin::RecordsFile& records() { return session_->records(); }
    // The records as the file on disk holds them; null when there is no file.
    nlohmann::json fileRecords() const;
    qe::Node& game() { return session_->game(); }
    nlohmann::ordered_json& record() { return session_->save().g_data; }
    // The record as the file on disk holds it; null when there is no file.
    nlohmann::json fileRecord() const;
    std::filesystem::path saveFile() const;

    // Screens at their fixed places.
    qe::Node* screen(const std::string& path) { return game().find(path); }
    quorrin::MainMenu* menu() { return shell().mainMenu(); }
    quorrin::WinScreenSplash* winScreen();

    // Past the title, to the main menu.
    void toMenu();
    // The menu's Start button, pressed (from the title, the menu is waited for).
    void startGame();
    // Presses the two cards of a matching pair; `index` picks which pair.
    void pressMatchingPair(std::size_t index = 0);
    // Presses two cards that do not match.
    void pressMismatch();
    // Clears the board pair by pair, until the win screen is open.
    void winGame();
    // Clears the board pair by pair, until one pair is left.
    void playToLastPair();

    // How often a channel of the main scene was started so far.
    int starts(const std::string& channel);

private:
    std::vector<std::pair<quorrin::Card*, quorrin::Card*>> openPairs() const;
    std::unique_ptr<quorrin::Session> session_;
};

// Boots the game on `h` from the screen templates in `templates` and lets the
// title run until the menu opens: the error a broken or missing template
// stops start-up with, or empty when the menu opened. A template the first
// frame needs fails before anything is put in the tree; any other while the
// title shows, and then the menu is never shown. Either way nothing is left
// in the tree afterwards.
std::string startUpError(Headless& h, const std::filesystem::path& dataDir,
                         const std::filesystem::path& templates);

}  // namespace qt
