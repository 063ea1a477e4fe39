// The deck each difficulty and face set deals, and how it lies on the board.
#include <algorithm>
#include <set>

#include "tests/match/match_fixture.h"

namespace quorrin::testing {
namespace {

// What one difficulty and face set must deal. The numbers hang together: cards is four times
// highest, goal is half of cards, and columns equals highest, as in 13 values, 52 cards, 26 pairs
// and 13 columns.
struct DeckCase {
    int difficulty;
    int face;
    std::size_t cards;
    int goal;
    int highest;
    int columns;
    std::set<int> suits;
};
void PrintTo(const DeckCase& c, std::ostream* os) {
    *os << "difficulty" << c.difficulty << "_faces" << c.face;
}

class DeckTest : public MatchFixture, public ::testing::WithParamInterface<DeckCase> {};

TEST_P(DeckTest, DealsEveryValueFourTimesInFourRows) {
    const DeckCase& c = GetParam();
    deal({.difficulty = c.difficulty, .face = c.face});
    ASSERT_EQ(gm->deck.size(), c.cards);
    EXPECT_EQ(gm->goal, c.goal);
    EXPECT_EQ(gm->grid()->columns(), c.columns);
    // Face set 1 has four suits; the other sets use suit 1 alone.
    EXPECT_EQ(gm->suitLimit, c.face == 1 ? 4 : 1);

    std::map<int, int> perValue;
    std::set<std::pair<int, int>> distinct;
    std::set<int> suits, rows, columns;
    for (Card* card : gm->deck) {
        ++perValue[card->value];
        distinct.insert({card->suit, card->value});
        suits.insert(card->suit);
        EXPECT_EQ(card->facechoice, c.face);
        EXPECT_TRUE(card->showsBack());
        EXPECT_EQ(card->normalImage(), card->back);
        EXPECT_FALSE(card->disabled());
        EXPECT_EQ(card->parent(), gm->grid());
        const qe::Rect r = card->globalRect();
        // Cards of one row share a y and cards of one column an x, so the sizes of these sets
        // count the rows and columns really laid out.
        rows.insert(static_cast<int>(r.y));
        columns.insert(static_cast<int>(r.x));
    }
    EXPECT_EQ(suits, c.suits);
    // As many different values as the highest one, each checked below to lie from 1 to highest,
    // means that no value is left out.
    EXPECT_EQ(static_cast<int>(perValue.size()), c.highest);
    for (const auto& [value, count] : perValue) {
        EXPECT_GE(value, 1);
        EXPECT_LE(value, c.highest);
        EXPECT_EQ(count, 4) << "value " << value;
    }
    // Face set 1 deals different cards; the others four alike of each value.
    EXPECT_EQ(distinct.size(), c.face == 1 ? c.cards : static_cast<std::size_t>(c.highest));
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(static_cast<int>(columns.size()), c.columns);
    // Every card of the board has the same size, inside the board.
    const qe::Rect board = gm->grid()->globalRect();
    for (Card* card : gm->deck) {
        const qe::Rect r = card->globalRect();
        EXPECT_FLOAT_EQ(r.w, gm->deck.front()->globalRect().w);
        EXPECT_FLOAT_EQ(r.h, gm->deck.front()->globalRect().h);
        EXPECT_GE(r.x, board.x);
        // The small allowance takes up float rounding in the sums for the right and bottom edges.
        EXPECT_LE(r.x + r.w, board.x + board.w + 0.01f);
        EXPECT_LE(r.y + r.h, board.y + board.h + 0.01f);
    }
}

// Each difficulty runs with face set 1 and with one single-suit set, so both ways of filling a
// deck are tried at each size.
INSTANTIATE_TEST_SUITE_P(EachDifficultyAndFaceSet, DeckTest,
                         ::testing::Values(DeckCase{1, 1, 52, 26, 13, 13, {1, 2, 3, 4}},
                                           DeckCase{1, 3, 52, 26, 13, 13, {1}},
                                           DeckCase{2, 1, 40, 20, 10, 10, {1, 2, 3, 4}},
                                           DeckCase{2, 2, 40, 20, 10, 10, {1}},
                                           DeckCase{3, 1, 28, 14, 7, 7, {1, 2, 3, 4}},
                                           DeckCase{3, 4, 28, 14, 7, 7, {1}}));

using DealTest = MatchFixture;

TEST_F(DealTest, FaceAndBackPicturesComeFromTheChosenSets) {
    deal({.difficulty = 3, .face = 2, .back = 4});
    EXPECT_EQ(gm->cardBack, "cardsBack/cardBack4.png");
    EXPECT_EQ(gm->cardFace, 2);
    for (Card* card : gm->deck) {
        ASSERT_TRUE(card->face);
        ASSERT_TRUE(card->back);
        // An image knows its resolved path, so the relative path from facePath() goes through the
        // same resolver before the two are compared.
        EXPECT_EQ(
            card->face->path(),
            qe::services().images.resolve(Card::facePath(2, card->suit, card->value)).string());
        EXPECT_EQ(card->back->path(),
                  qe::services().images.resolve("cardsBack/cardBack4.png").string());
    }
    // The arguments are face set, suit and value, in that order.
    EXPECT_EQ(Card::facePath(1, 3, 12), "cards1/card-3-12.png");
}

TEST_F(DealTest, ASeedGivesTheSameDealAndEveryDealIsReseeded) {
    // Reads gm->deck anew at each call, so the same lambda describes whichever deal came last. It
    // compares suits and values because the Card objects are new after every deal.
    auto order = [this] {
        std::vector<std::pair<int, int>> ids;
        for (Card* c : gm->deck) ids.push_back({c->suit, c->value});
        return ids;
    };
    deal({.difficulty = 1, .seed = 7});
    const auto first = order();
    deal({.difficulty = 1, .seed = 7});
    EXPECT_EQ(order(), first);
    deal({.difficulty = 1, .seed = 8});
    EXPECT_NE(order(), first);
    // Without a seed of its own a deal takes one from the clock.
    EXPECT_FALSE(gm->nextSeed);
    gm->resetGame();
    const auto a = order();
    gm->resetGame();
    EXPECT_NE(order(), a);
    // The grid holds the cards in dealt order.
    std::vector<Card*> inGrid;
    // No frame has run since the last reset, so cards of the earlier deal may still be children
    // waiting for deletion. They are passed over to leave only the current deck.
    for (const auto& child : gm->grid()->children())
        if (auto* c = dynamic_cast<Card*>(child.get()); c && !c->isQueuedForDeletion())
            inGrid.push_back(c);
    EXPECT_EQ(inGrid, gm->deck);
}

TEST_F(DealTest, ANewGameDestroysTheOldCardsAndResetsTheCounters) {
    auto [a, b] = matchingPair();
    ASSERT_TRUE(press(a));
    ASSERT_TRUE(press(b));
    h.advance(3);
    EXPECT_GT(gm->score, 0);
    EXPECT_EQ(gm->moves, 1);
    // Weak tokens are kept in place of the card pointers, which would dangle after the reset; a
    // token expires when its card is destroyed.
    std::vector<std::weak_ptr<void>> old;
    for (Card* c : gm->deck) old.push_back(c->lifeToken());
    gm->resetGame();
    // Queued deletions are carried out in a frame, so the tokens are checked only after one.
    h.frame();
    for (const auto& t : old) EXPECT_TRUE(t.expired());
    EXPECT_EQ(gm->score, 0);
    EXPECT_EQ(gm->seconds, 0);
    EXPECT_EQ(gm->moves, 0);
    EXPECT_EQ(gm->bonus, 600);
    EXPECT_EQ(gm->flippedPairs, 0);
    EXPECT_TRUE(gm->is_Game_Running);
    // An empty string means that every HUD label shows its counter, so the reset reached the
    // labels as well as the numbers.
    EXPECT_EQ(labelsDisagree(), "");
    EXPECT_EQ(label("PanelBottom/Sections/SectionMoves/moves")->text(), "0");
}

TEST_F(DealTest, OnlyTheFirstGameRemovesTheBoardCover) {
    // The fixture's own first deal already ran; start over with a cover.
    GameManager& fresh = *h.root().make<GameManager>(*save, seeds());
    fresh.attach(*game);
    game->make<qe::ColorRect>("BoardSplash");
    fresh.resetGame();
    h.frame();
    EXPECT_FALSE(game->find("BoardSplash"));
    EXPECT_FALSE(fresh.firstRun);
    // A new cover under the same name must survive the second reset, since firstRun is now false.
    game->make<qe::ColorRect>("BoardSplash");
    fresh.resetGame();
    h.frame();
    EXPECT_TRUE(game->find("BoardSplash"));
}

TEST_F(DealTest, AStartUpDealLeavesTheBoardHiddenAndTheGameNotRunning) {
    GameManager& fresh = *h.root().make<GameManager>(*save, seeds());
    fresh.attach(*game);
    fresh.resetUserChoice();
    // Both managers are attached to the same scene, so what fresh did to the grid can be read
    // through gm.
    EXPECT_EQ(gm->grid()->modulate(), Palette::invisibleColor);
    EXPECT_TRUE(gm->hud()->visible());
    // The deck is filled and dealt by hand, without resetGame(), which would also set the game
    // running.
    fresh.fillDeck(fresh.cardFace);
    fresh.dealDeck();
    EXPECT_FALSE(fresh.is_Game_Running);
    // The save still holds the fixture's difficulty 2, which deals ten values four times.
    EXPECT_EQ(fresh.deck.size(), 40u);
}

}  // namespace
}  // namespace quorrin::testing
