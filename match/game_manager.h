#pragma once
// The game manager: the one game on the board, from the deal to the last pair.
// It is a node under the tree's root, so its timers stand still while the tree
// is paused, and it drives the main scene `Game` (board, HUD, sound channels)
// by name. The shell hooks in the menu and the win screen.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/audio_channel.h"
#include "engine/scene/controls.h"
#include "engine/scene/timer.h"
#include "match/palette.h"
#include "persistence/records_file.h"
#include "persistence/save_file.h"

namespace quorrin {

class Card;

class GameManager : public qe::Node, public Palette {
public:
    // Where deals take their seeds when no test names one: the clock, unless
    // the caller (a test harness) gives a source that deals the same games on
    // every run.
    using SeedSource = std::function<std::uint64_t()>;
    explicit GameManager(SaveFile& save, SeedSource seeds = {});
    ~GameManager() override;

    // Binds the main scene: `grid`, `HUD`, the eight sound channels.
    void attach(qe::Node& game);
    qe::Node* game() const { return game_; }
    SaveFile& saveFile() { return save_; }
    // The records of won games, when the game keeps them (a bare manager in
    // a test may not).
    void keepRecords(RecordsFile& records) { records_ = &records; }
    RecordsFile* records() const { return records_; }
    nlohmann::ordered_json& g_data() { return save_.g_data; }

    // ---- the game on the board
    std::vector<Card*> deck;
    Card* card1 = nullptr;
    Card* card2 = nullptr;
    int goal = 26;
    int flippedPairs = 0;
    int suitLimit = 4;
    int cardFace = 0;
    std::string cardBack = "cardsBack/cardBack1.png";  // relative to the asset folder
    int moves = 0;
    bool is_Game_Running = false;
    bool firstRun = true;
    qe::Timer* matchTimer = nullptr;
    qe::Timer* flipTimer = nullptr;

    // ---- counters
    std::int64_t score = 0;
    std::int64_t seconds = 0;
    std::int64_t bonus = 0;
    std::int64_t totalScore = 0;
    std::int64_t bankScoreShow = 0;
    std::int64_t tmpScore = 0;
    qe::Timer* secondsTimer = nullptr;
    qe::Timer* bonusTimer = nullptr;

    // ---- the records of the last won game: its deck's difficulty (the one
    // it was dealt at, whatever the settings say since) and what it broke
    int wonDifficulty = 0;
    records::Broken recordsBroken;

    // ---- HUD
    qe::Label* scoreLabel = nullptr;
    qe::Label* scoreLabel2 = nullptr;
    qe::Label* scoreLabel3 = nullptr;
    qe::Label* timerLabel = nullptr;
    qe::Label* timerLabel2 = nullptr;
    qe::Label* timerLabel3 = nullptr;
    qe::Label* movesLabel = nullptr;
    qe::Label* bonusLabel = nullptr;
    qe::Label* bonusLabel2 = nullptr;
    qe::Label* bonusLabel3 = nullptr;
    qe::ImageButton* menuButton = nullptr;
    bool menuButtonConnected = false;
    bool layoutWasChanged = false;

    // ---- operations
    // Start-up, once the main scene is attached: sound levels from the record,
    // the first deal (hidden, not running), the timers and the HUD.
    void startUp();
    void resetUserChoice();
    void fillDeck(int cardFaceInput);
    void dealDeck();
    void resetGame();
    void chooseCard(Card& card);
    void checkCards();
    void turnOverCards();
    void matchCardsAndScore();
    void setupTimers();
    void countSeconds();
    void countBonus();
    void winScore();
    void setupGrid();
    void setupHUD();
    void layoutBugFix();
    void resumeButtonPressed();
    void menubtnDown();
    void menubtnUp();
    void menubtnMouseIn();
    void menubtnMouseOut();
    void toggleSound();
    void toggleMusic();

    // ---- what the shell plugs in
    // A press on `ButtonMenu`: opens the main menu and pauses.
    std::function<void()> pauseGame;
    // The last pair has gone: open the win screen under `Game` and call its win().
    std::function<void()> openWinScreen;

    // ---- main scene parts
    qe::GridContainer* grid() const { return grid_; }
    qe::Node* hud() const { return hud_; }
    qe::AudioChannel* channel(const std::string& name) const;
    // Counts games dealt; a resumed operation of an older game does nothing.
    std::uint64_t generation() const { return generation_; }
    // For tests: the seed of the next deal instead of one from the clock.
    std::optional<std::uint64_t> nextSeed;

    // The stored difficulty, as every step reads it at the moment it runs.
    int difficulty() const;

private:
    // Resumes `fn` after a deferred wait (at once when not in a tree).
    void later(double seconds, std::function<void()> fn);
    void ensureTimers();
    void writeScore();
    void writeSeconds();
    void writeMoves();
    void writeBonus();
    void setMenuEnabled(bool enabled);
    void emptySlotsAfterTurnBack();
    void afterPairLeft();
    void finishWonGame();
    void layoutPass();
    void layoutBugFixStep(int passesLeft);

    SaveFile& save_;
    RecordsFile* records_ = nullptr;
    int dealtDifficulty_ = 0;
    SeedSource seeds_;
    std::vector<std::unique_ptr<Card>> undealt_;  // made by fillDeck, placed by dealDeck
    qe::Node* game_ = nullptr;
    qe::GridContainer* grid_ = nullptr;
    qe::Node* hud_ = nullptr;
    std::uint64_t generation_ = 0;
};

}  // namespace quorrin
