// Whole games in virtual time: a player who remembers every card it has seen,
// and a careless one who presses anywhere at any moment. After every step the
// bank stays in range, no card that has begun to leave is chosen again, and the
// HUD shows the counters.
#include <random>
#include <set>

#include "tests/match/match_fixture.h"

namespace quorrin::testing {
namespace {

class ScenarioFixture : public MatchFixture {
protected:
    // Empty when all is well; otherwise what went wrong.
    std::string invariantsBroken(const std::set<Card*>& leavingBefore) const {
        std::string wrong;
        const std::int64_t bank = save->getInt("bankScore");
        if (bank < 0 || bank > 99999) wrong += "bank " + std::to_string(bank) + "; ";
        for (Card* slot : {gm->card1, gm->card2}) {
            if (!slot) continue;
            if (slot->leaving() &&
                !(gm->card1 && gm->card2 && gm->card1->value == gm->card2->value &&
                  gm->card1->leaving() && gm->card2->leaving()))
                wrong += "a leaving card sits in a slot outside its pair; ";
        }
        for (Card* slot : {gm->card1, gm->card2})
            if (slot && leavingBefore.count(slot) && !(gm->card1 && gm->card2 && slot->leaving()))
                wrong += "a card that had left was chosen; ";
        if (gm->is_Game_Running) wrong += labelsDisagree();
        if (gm->bonus < 0) wrong += "bonus below 0; ";
        return wrong;
    }

    std::set<Card*> leavingNow() const {
        std::set<Card*> s;
        for (Card* c : gm->deck)
            if (c->leaving()) s.insert(c);
        return s;
    }

    bool anyLifted() const {
        for (Card* c : gm->deck)
            if (c->liftedOut()) return true;
        return false;
    }

    bool available(Card* c) const {
        return !c->leaving() && !c->discarded() && c != gm->card1 && c != gm->card2;
    }
};

struct GameCase {
    int difficulty;
    int face;
    bool animations;
};
void PrintTo(const GameCase& c, std::ostream* os) {
    *os << "difficulty" << c.difficulty << "_faces" << c.face
        << (c.animations ? "_animated" : "_still");
}

class RememberingPlayer : public ScenarioFixture, public ::testing::WithParamInterface<GameCase> {};

TEST_P(RememberingPlayer, WinsEveryGame) {
    const GameCase& c = GetParam();
    save->g_data["bankScore"] = 99000;
    deal({.difficulty = c.difficulty, .face = c.face, .animations = c.animations});
    int wins = 0;
    gm->openWinScreen = [&] { ++wins; };
    std::map<Card*, int> seen;
    int steps = 0;
    while (gm->flippedPairs < gm->goal && steps++ < 5000) {
        std::set<Card*> before = leavingNow();
        for (Card* card : gm->deck)
            if (!card->showsBack() && available(card)) seen[card] = card->value;
        if (gm->card1 && !gm->card2) seen[gm->card1] = gm->card1->value;
        const bool firstIsUp = gm->card1 && !gm->card1->showsBack();
        if (gm->card2 || anyLifted() || (gm->card1 && !firstIsUp)) {
            h.advance(0.05);
            ASSERT_EQ(invariantsBroken(before), "") << "step " << steps;
            continue;
        }
        Card* pick = nullptr;
        auto knownPartner = [&](Card* of) -> Card* {
            for (auto& [card, value] : seen)
                if (card != of && value == of->value && available(card)) return card;
            return nullptr;
        };
        if (gm->card1) {
            pick = knownPartner(gm->card1);
        } else {
            for (auto& [card, value] : seen)
                if (available(card) && knownPartner(card)) {
                    pick = card;
                    break;
                }
        }
        if (!pick)
            for (Card* card : gm->deck)
                if (available(card) && !seen.count(card)) {
                    pick = card;
                    break;
                }
        if (!pick)
            for (Card* card : gm->deck)
                if (available(card)) pick = card;
        ASSERT_TRUE(pick) << "step " << steps;
        ASSERT_TRUE(press(pick)) << "step " << steps;
        ASSERT_EQ(invariantsBroken(before), "") << "step " << steps;
        h.advance(0.05);
    }
    h.advance(3);
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(gm->is_Game_Running);
    EXPECT_EQ(gm->flippedPairs, gm->goal);
    // It never turned a pair it knew and never looked at a card twice needlessly.
    EXPECT_LE(gm->moves, gm->goal * 2);
    EXPECT_EQ(gm->bankScoreShow, 99000);
    EXPECT_EQ(save->getInt("bankScore"), std::min<std::int64_t>(99999, 99000 + gm->totalScore));
    for (Card* card : gm->deck) EXPECT_TRUE(card->discarded() && card->disabled());
}

INSTANTIATE_TEST_SUITE_P(EachDifficulty, RememberingPlayer,
                         ::testing::Values(GameCase{1, 1, true}, GameCase{2, 2, true},
                                           GameCase{3, 3, true}, GameCase{1, 4, false},
                                           GameCase{3, 1, false}));

class CarelessPlayer : public ScenarioFixture, public ::testing::WithParamInterface<GameCase> {};

TEST_P(CarelessPlayer, NeverBreaksTheGame) {
    const GameCase& c = GetParam();
    deal({.difficulty = c.difficulty, .face = c.face, .animations = c.animations});
    std::mt19937 rng(1234 + c.difficulty);
    std::uniform_real_distribution<float> x(30, 1250), y(30, 800), wait(0, 0.6f);
    int wins = 0;
    gm->openWinScreen = [&] {
        ++wins;
        // Play again, as the win screen would.
        gm->resetGame();
        gm->grid()->setModulate(Palette::btnColorStandard);
    };
    for (int step = 0; step < 1500; ++step) {
        const std::set<Card*> before = leavingNow();
        h.click({x(rng), y(rng)});
        ASSERT_EQ(invariantsBroken(before), "") << "step " << step;
        h.advance(wait(rng));
        ASSERT_EQ(invariantsBroken({}), "") << "step " << step;
        if (step % 300 == 299) {
            // Now and then the menu starts a new game in the middle of a turn.
            if (!menuButton()->disabled()) {
                gm->resetGame();
                gm->grid()->setModulate(Palette::btnColorStandard);
            }
        }
    }
    // It did play: many cards turned, and some pairs left the board.
    EXPECT_GT(starts("CardSound4"), 200);
    EXPECT_GT(starts("CardMatch"), 0);
}

INSTANTIATE_TEST_SUITE_P(EachDifficulty, CarelessPlayer,
                         ::testing::Values(GameCase{1, 1, true}, GameCase{2, 3, false},
                                           GameCase{3, 2, true}));

// A player who keeps opening the menu: the pause holds the timers and the
// cards' animations while deferred waits count on, the settings may switch
// the animations on or off meanwhile, and the menu either resumes or starts
// a new game. Whatever the order, a chosen card ends face up, and once the
// board has been left alone every card in play lies face down at rest.
class PausingPlayer : public ScenarioFixture, public ::testing::WithParamInterface<GameCase> {
protected:
    void openMenu() {
        auto& d = save->g_data;
        d["animationsWasEnabled"] = save->getBool("animationsEnabled");
        d["animationsEnabled"] = false;
        h.tree().setPaused(true);
    }
    std::uint64_t games_ = 0;
    void leaveMenu(bool newGame) {
        if (save->getBool("animationsWasEnabled")) save->g_data["animationsEnabled"] = true;
        h.tree().setPaused(false);
        if (newGame || !gm->is_Game_Running) {
            gm->nextSeed = 0x5EED + ++games_;  // the same deals on every run
            gm->resetGame();
            gm->grid()->setModulate(Palette::btnColorStandard);
        }
    }
    // Empty when the chosen cards show their faces once their turns are over.
    std::string chosenCardsFaceDown() const {
        const bool turningBack = gm->card2 && gm->matchTimer->isStopped() &&
                                 gm->flipTimer->isStopped() && !gm->card2->leaving();
        if (turningBack) return {};
        std::string wrong;
        for (Card* slot : {gm->card1, gm->card2})
            if (slot && !slot->tickEnabled() && !slot->leaving() && slot->showsBack())
                wrong += "a chosen card lies face down; ";
        return wrong;
    }
    // A single first card may be up; every other card in play lies face down.
    std::string boardNotAtRest() const {
        std::string wrong;
        if (gm->card2) wrong += "the second slot is still taken; ";
        for (Card* c : gm->deck) {
            if (c->tickEnabled()) wrong += "a card still moves; ";
            if (c->discarded()) continue;
            const bool chosen = c == gm->card1;
            if (c->showsBack() == chosen) wrong += "a card lies the wrong way up; ";
            if (c->disabled() != chosen) wrong += "a card in play is disabled; ";
            const qe::Vec2 cell = c->parent()->arrangedRect(*c).pos();
            if (!near(c->position().x, cell.x, 0.05f) || !near(c->position().y, cell.y, 0.05f))
                wrong += "a card is off its place; ";
        }
        return wrong;
    }
};

TEST_P(PausingPlayer, NeverLeavesACardTheWrongWayUp) {
    const GameCase& c = GetParam();
    deal({.difficulty = c.difficulty, .face = c.face, .animations = c.animations});
    std::mt19937 rng(777 + c.difficulty);
    std::uniform_real_distribution<float> wait(0, 0.7f), pause(0, 2.5f), chance(0, 1);
    gm->openWinScreen = [] {};
    int menus = 0;
    for (int step = 0; step < 600; ++step) {
        const std::set<Card*> before = leavingNow();
        // Cards still turning are the ones a pause can catch half-way: try them first.
        std::vector<Card*> open, moving;
        for (Card* card : gm->deck)
            if (available(card)) (card->tickEnabled() ? moving : open).push_back(card);
        if (!moving.empty()) open = moving;
        if (!open.empty()) {
            Card* pick = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(rng)];
            ASSERT_TRUE(press(pick)) << "step " << step;
        }
        ASSERT_EQ(invariantsBroken(before), "") << "step " << step;
        h.advance(wait(rng));
        ASSERT_EQ(chosenCardsFaceDown(), "") << "step " << step;
        if (!menuButton()->disabled() && chance(rng) < 0.4f) {
            ++menus;
            openMenu();
            h.advance(pause(rng));
            if (chance(rng) < 0.3f) {
                // The settings' animation switch sets both keys.
                const bool on = !save->getBool("animationsWasEnabled");
                save->g_data["animationsEnabled"] = on;
                save->g_data["animationsWasEnabled"] = on;
            }
            leaveMenu(chance(rng) < 0.15f);
            ASSERT_EQ(invariantsBroken({}), "") << "step " << step;
        }
        if (step % 50 == 49) {
            h.advance(4);
            ASSERT_EQ(boardNotAtRest(), "") << "step " << step;
        }
        if (!gm->is_Game_Running) leaveMenu(true);
    }
    EXPECT_GT(menus, 100);
    EXPECT_GT(starts("CardMatch"), 0);
}

INSTANTIATE_TEST_SUITE_P(EachDifficulty, PausingPlayer,
                         ::testing::Values(GameCase{1, 1, true}, GameCase{2, 3, true},
                                           GameCase{3, 2, false}));

}  // namespace
}  // namespace quorrin::testing
