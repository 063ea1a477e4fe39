// The game manager: the deal, the turns and the counters of the game on the board.
#include "match/game_manager.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "engine/scene/scene_tree.h"
#include "match/card.h"
#include "match/rules.h"

namespace quorrin {

namespace {

constexpr double kMatchDelay = 0.5;
constexpr double kTurnBackDelay = 1.7;
constexpr double kTurnBackSettle = 0.5;
constexpr double kPairLeaving = 1.2;
constexpr double kWinDelay = 1.0;
constexpr double kSecondsBeat = 1.0;
constexpr double kBonusBeat = 0.7;

void setVisibleIf(qe::Node* n, bool v) {
    if (n) n->setVisible(v);
}

std::uint64_t clockSeed() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(ticks) ^
           (static_cast<std::uint64_t>(std::random_device{}()) << 32);
}

}  // namespace

GameManager::GameManager(SaveFile& save, SeedSource seeds)
    : qe::Node("GameManager"), save_(save), seeds_(seeds ? std::move(seeds) : clockSeed) {}

GameManager::~GameManager() = default;

void GameManager::attach(qe::Node& game) {
    game_ = &game;
    grid_ = game.find<qe::GridContainer>("grid");
    hud_ = game.find("HUD");
    // A card that slides off keeps its cell empty, so the rest of the board
    // stays still under the player's pointer.
    if (grid_) grid_->setKeepsLiftedCells(true);
    // Cells as wide as a card, spread to the board's edges: the outer columns
    // line up with the HUD beneath in every deck.
    if (grid_) grid_->setCellAspect(Card::kCardAspect);
    // The board is one stop for Tab; the arrows go through it by rows and columns.
    if (grid_) grid_->setFocusGroup(true);
    if (auto* bg = game.find<qe::ColorRect>("Background")) bg->setColor(boardColor);
    if (qe::AudioChannel* music = channel("SmoothJazz");
        music && game.isInsideTree() && !music->isPlaying())
        music->play();
}

qe::AudioChannel* GameManager::channel(const std::string& name) const {
    return game_ ? game_->find<qe::AudioChannel>(name) : nullptr;
}

int GameManager::difficulty() const {
    return static_cast<int>(save_.getInt("difficulty"));
}

void GameManager::later(double secondsFromNow, std::function<void()> fn) {
    if (tree())
        tree()->after(*this, secondsFromNow, std::move(fn));
    else
        fn();
}

// ---- timers -------------------------------------------------------------------------

void GameManager::ensureTimers() {
    if (flipTimer) return;
    flipTimer = make<qe::Timer>("flipTimer", kTurnBackDelay, true);
    flipTimer->timeout.connect([this] { turnOverCards(); });
    matchTimer = make<qe::Timer>("matchTimer", kMatchDelay, true);
    matchTimer->timeout.connect([this] { matchCardsAndScore(); });
    secondsTimer = make<qe::Timer>("secondsTimer", kSecondsBeat, false);
    secondsTimer->timeout.connect([this] { countSeconds(); });
    bonusTimer = make<qe::Timer>("bonusTimer", kBonusBeat, false);
    bonusTimer->timeout.connect([this] { countBonus(); });
}

void GameManager::setupTimers() {
    ensureTimers();
    secondsTimer->start(kSecondsBeat);
    bonusTimer->start(kBonusBeat);
}

void GameManager::startUp() {
    toggleMusic();
    toggleSound();
    resetUserChoice();
    fillDeck(cardFace);
    dealDeck();
    setupTimers();
    setupHUD();
}

// ---- the deal -----------------------------------------------------------------------

void GameManager::resetUserChoice() {
    suitLimit = rules::suitLimitFor(static_cast<int>(save_.getInt("cardFaceChoice")));
    setVisibleIf(hud_, false);
    if (grid_) grid_->setModulate(invisibleColor);
    setVisibleIf(hud_, true);
    setupGrid();
    cardBack = "cardsBack/cardBack" + std::to_string(save_.getInt("cardBackChoice")) + ".png";
    cardFace = static_cast<int>(save_.getInt("cardFaceChoice"));
}

void GameManager::fillDeck(int cardFaceInput) {
    const int diff = difficulty();
    const auto shape = rules::deckShape(diff);
    if (!shape) return;
    goal = shape->goal;
    dealtDifficulty_ = diff;
    for (const rules::CardId id : rules::orderedDeck(diff, suitLimit)) {
        undealt_.push_back(std::make_unique<Card>(*this, id.suit, id.value, cardFaceInput));
        deck.push_back(undealt_.back().get());
    }
}

void GameManager::dealDeck() {
    ++generation_;
    const std::uint64_t seed = nextSeed ? *nextSeed : seeds_();
    nextSeed.reset();
    rules::shuffleInPlace(deck, seed);
    if (!grid_) return;  // no board to deal onto: the cards stay with the manager
    if (const auto shape = rules::deckShape(difficulty())) grid_->setColumns(shape->columns);
    std::size_t index = 0;
    for (Card* card : deck) {
        const std::size_t place = index++;
        auto it = std::find_if(undealt_.begin(), undealt_.end(),
                               [card](const std::unique_ptr<Card>& c) { return c.get() == card; });
        if (it == undealt_.end()) continue;  // already on the board
        std::unique_ptr<Card> owned = std::move(*it);
        undealt_.erase(it);
        owned->setName("Card" + std::to_string(place));
        grid_->addChild(std::move(owned));
    }
    undealt_.clear();
}

void GameManager::resetGame() {
    if (firstRun) {
        if (qe::Node* cover = game_ ? game_->find("BoardSplash") : nullptr) cover->queueFree();
        firstRun = false;
    }
    card1 = nullptr;
    card2 = nullptr;
    ensureTimers();
    matchTimer->stop();
    flipTimer->stop();
    secondsTimer->stop();
    secondsTimer->start(kSecondsBeat);
    bonusTimer->stop();
    bonusTimer->start(kBonusBeat);
    for (Card* card : deck)
        if (card->parent()) card->queueFree();
    deck.clear();
    undealt_.clear();
    // Whatever of the old game still waits to resume finds a newer game and lets it be.
    ++generation_;
    // No pair of the new game is leaving, so nothing holds the menu back.
    setMenuEnabled(true);

    score = 0;
    seconds = 0;
    moves = 0;
    if (const auto start = rules::startingBonus(difficulty())) bonus = *start;
    flippedPairs = 0;
    writeScore();
    writeSeconds();
    writeMoves();
    writeBonus();

    resetUserChoice();
    fillDeck(cardFace);
    dealDeck();
    setupHUD();
    is_Game_Running = true;
}

// ---- turns --------------------------------------------------------------------------

void GameManager::chooseCard(Card& card) {
    // A card that has begun to leave, or one of an older deal, is out of play.
    if (card.leaving() || card.discarded() || card.isQueuedForDeletion()) return;
    if (&card == card1 || &card == card2) return;
    if (!card1) {
        card1 = &card;
        card.flip();
        card.setDisabled(true);
    } else if (!card2) {
        card2 = &card;
        card.flip();
        card.setDisabled(true);
        ++moves;
        writeMoves();
        if (layoutWasChanged) layoutBugFix();
        const rules::BonusDrop drop = rules::applyMovePenalty(bonus, difficulty());
        bonus = drop.bonus;
        if (drop.stopTimer && bonusTimer) bonusTimer->stop();
        writeBonus();
        checkCards();
    }
}

void GameManager::checkCards() {
    if (!card1 || !card2) return;
    ensureTimers();
    // Both stay enabled: with both slots taken a press on them starts nothing.
    card1->setDisabled(false);
    card2->setDisabled(false);
    if (rules::isMatch({card1->suit, card1->value}, {card2->suit, card2->value}))
        matchTimer->start(kMatchDelay);
    else
        flipTimer->start(kTurnBackDelay);
}

void GameManager::turnOverCards() {
    if (!card1 || !card2) return;
    card1->flip();
    card2->flip();
    if (save_.getBool("animationsEnabled")) {
        const std::uint64_t game = generation_;
        later(kTurnBackSettle, [this, game] {
            if (generation_ == game) emptySlotsAfterTurnBack();
        });
    } else {
        emptySlotsAfterTurnBack();
    }
}

void GameManager::emptySlotsAfterTurnBack() {
    if (card1) card1->setDisabled(false);
    if (card2) card2->setDisabled(false);
    card1 = nullptr;
    card2 = nullptr;
}

void GameManager::matchCardsAndScore() {
    if (!card1 || !card2) return;
    score += rules::matchPoints(seconds, difficulty());
    writeScore();
    ++flippedPairs;
    if (flippedPairs == goal) {
        secondsTimer->stop();
        bonusTimer->stop();
    }
    setMenuEnabled(false);
    card1->discard();
    card2->discard();
    const std::uint64_t game = generation_;
    later(kPairLeaving, [this, game] {
        if (generation_ == game) afterPairLeft();
    });
}

void GameManager::afterPairLeft() {
    setMenuEnabled(true);
    card1 = nullptr;
    card2 = nullptr;
    if (flippedPairs != goal) return;
    setMenuEnabled(false);
    const std::uint64_t game = generation_;
    later(kWinDelay, [this, game] {
        if (generation_ == game) finishWonGame();
    });
}

void GameManager::finishWonGame() {
    setMenuEnabled(true);
    wonDifficulty = dealtDifficulty_;
    recordsBroken = {};
    winScore();
    if (openWinScreen) openWinScreen();
    is_Game_Running = false;
}

void GameManager::setMenuEnabled(bool enabled) {
    qe::ImageButton* button = menuButton;
    if (!button && hud_) button = hud_->find<qe::ImageButton>("ButtonMenu");
    if (button) button->setDisabled(!enabled);
}

// ---- counters -----------------------------------------------------------------------

void GameManager::countSeconds() {
    ++seconds;
    writeSeconds();
}

void GameManager::countBonus() {
    const rules::BonusDrop drop = rules::countBonusStep(bonus);
    bonus = drop.bonus;
    if (drop.stopTimer) bonusTimer->stop();
    writeBonus();
}

void GameManager::winScore() {
    // The award replaces the seconds: the time played is taken before it.
    const std::int64_t secondsPlayed = seconds;
    const rules::FinalAward award =
        rules::finalAward(score, seconds, bonus, difficulty(), save_.getInt("bankScore"));
    score = award.score;
    seconds = award.timeAward;
    totalScore = award.totalScore;
    bankScoreShow = award.bankBefore;
    // The records count the win before the bank holds its award: a run killed
    // between the two writes may lose an award, never credit an uncounted win.
    if (records_)
        recordsBroken = records_->addWin(wonDifficulty, {secondsPlayed, moves, totalScore});
    save_.g_data["bankScore"] = award.bankAfter;
    save_.save_data();
    tmpScore = 0;
}

}  // namespace quorrin
