// The board by keyboard alone: the first key shows the focus ring on a card,
// the arrows go through the grid by rows and columns in every layout and deck
// size, Enter or Space turns the focused card as a click does, and Tab goes
// between the board and the menu button.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/shell/game_harness.h"

namespace {

using quorrin::Card;

struct Board {
    int difficulty;
    int layout;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Board. A failing
// case then prints as "difficulty1_layout2" instead of raw bytes.
void PrintTo(const Board& b, std::ostream* os) {
    *os << "difficulty" << b.difficulty << "_layout" << b.layout;
}

// Null both when nothing has the focus and when something other than a card has it, such as the
// menu button.
Card* focusedCard(qt::GameHarness& h) {
    return dynamic_cast<Card*>(h.tree().focused());
}

// Cells count along the rows, so dividing by the number of columns gives the row. The walking and
// the row checks below rely on this.
int cellOf(qt::GameHarness& h, const Card& c) {
    return h.gm().grid()->cellOf(c);
}

// A matched card can still be in the deck while it is leaving or after it is gone, so both states
// have to be ruled out.
bool inPlay(const Card* c) {
    return !c->leaving() && !c->discarded();
}

// The cards still in play, in reading order.
std::vector<Card*> cardsInPlay(qt::GameHarness& h) {
    std::vector<Card*> out;
    for (Card* c : h.gm().deck)
        if (inPlay(c)) out.push_back(c);
    // The deck's own order says nothing about places on the board, so the cards are sorted by
    // cell.
    std::sort(out.begin(), out.end(),
              [&](Card* a, Card* b) { return cellOf(h, *a) < cellOf(h, *b); });
    return out;
}

// Two cards in play of one value.
std::pair<Card*, Card*> aPair(qt::GameHarness& h) {
    // Takes the lowest value that still has two cards. They were filed in reading order, so the
    // first of the pair lies before the second. Two nulls mean that no pair is left.
    std::map<int, std::vector<Card*>> byValue;
    for (Card* c : cardsInPlay(h)) byValue[c->value].push_back(c);
    for (auto& [value, cards] : byValue)
        if (cards.size() >= 2) return {cards[0], cards[1]};
    return {nullptr, nullptr};
}

// Takes the focus to `target` by arrows alone, as a player would: first to
// its row, then along it. False when the arrows cannot get there.
bool walkTo(qt::GameHarness& h, const Card& target) {
    const int cols = h.gm().grid()->columns();
    // The limit turns a walk that circles or gets stuck into a plain false instead of an endless
    // loop.
    for (int steps = 0; steps < 120; ++steps) {
        Card* at = focusedCard(h);
        if (!at) return false;
        if (at == &target) return true;
        const int from = cellOf(h, *at), to = cellOf(h, target);
        // The row is settled before the column. With 8 columns, going from cell 10 to cell 21
        // means row 1 to row 2, so Down comes first; landing on cell 18 would leave three steps
        // Right.
        qe::Key k = to / cols > from / cols   ? qe::Key::Down
                    : to / cols < from / cols ? qe::Key::Up
                    : to > from               ? qe::Key::Right
                                              : qe::Key::Left;
        h.key(k);
        // Landing on a card that has left the board is a failure at once. A lost focus is caught
        // at the top of the next step.
        if (focusedCard(h) && !inPlay(focusedCard(h))) return false;
    }
    return false;
}

class BoardKeys : public ::testing::TestWithParam<Board> {};

TEST_P(BoardKeys, AWholeGameToTheWinScreenByKeysAlone) {
    const Board b = GetParam();
    qt::GameHarness h(qt::Record{{"difficulty", b.difficulty}, {"layout", b.layout}});
    h.toMenu();
    h.key(qe::Key::Enter);  // Start has the focus
    h.frame();
    ASSERT_FALSE(h.menu());
    ASSERT_TRUE(h.gm().is_Game_Running);

    h.key(qe::Key::Right);
    ASSERT_TRUE(focusedCard(h)) << "the first key on the board shows the ring on a card";
    EXPECT_TRUE(h.tree().focusVisible());

    // A miss first: both cards turn back and stay in reach.
    {
        auto pairs = cardsInPlay(h);
        Card* a = pairs[0];
        Card* other = nullptr;
        // There is no break, so this ends with the last card of another value in reading order,
        // which makes for a long walk across the board.
        for (Card* c : pairs)
            if (c->value != a->value) other = c;
        ASSERT_TRUE(walkTo(h, *a));
        h.key(qe::Key::Enter);
        ASSERT_TRUE(walkTo(h, *other));
        h.key(qe::Key::Space);
        // A move is counted when the second card is turned, so two key presses make one.
        EXPECT_EQ(h.gm().moves, 1);
        // Gives both cards time to turn back before the main loop starts, since it expects to pick
        // its pairs from a board at rest.
        h.advance(2.5);
        EXPECT_TRUE(a->showsBack());
        EXPECT_TRUE(other->showsBack());
    }

    bool space = false;
    while (!h.winScreen()) {
        // Looked up anew each round, because the pair just matched is no longer in play.
        auto [first, second] = aPair(h);
        ASSERT_TRUE(first) << "the board is empty but no win screen opened";
        // Asked before the cards are turned, while the last pair still counts as in play.
        const bool last = cardsInPlay(h).size() == 2;
        for (Card* c : {first, second}) {
            ASSERT_TRUE(walkTo(h, *c)) << "card " << cellOf(h, *c) << " out of the arrows' reach";
            h.key(space ? qe::Key::Space : qe::Key::Enter);
            // Alternates the two keys, so every pair is made with one Enter and one Space.
            space = !space;
        }
        // Checked before any time passes, while the game still holds the two turned cards in the
        // order they were pressed.
        EXPECT_EQ(h.gm().card1, first) << "Enter and Space turn the card as a click does";
        EXPECT_EQ(h.gm().card2, second);
        // Long enough for a matched pair to leave. The last pair gets one more second for the win
        // screen to open.
        h.advance(1.8);
        if (last) h.advance(1.0);
        if (!h.winScreen()) {
            ASSERT_TRUE(focusedCard(h)) << "the focus passes to a card still in play";
            EXPECT_TRUE(inPlay(focusedCard(h)));
        }
    }
    EXPECT_EQ(h.gm().flippedPairs, h.gm().goal);
}

TEST_P(BoardKeys, ArrowsSkipNothingInPlayAndNeverLandOnACardThatLeft) {
    const Board b = GetParam();
    qt::GameHarness h(qt::Record{{"difficulty", b.difficulty}, {"layout", b.layout}});
    h.startGame();
    // Some pairs gone, here and there.
    for (int i = 0; i < 5; ++i) {
        // Makes five pairs, so ten cards go and leave gaps for the arrows to cross. Each pair gets
        // time to leave before the next is pressed.
        h.pressMatchingPair(static_cast<std::size_t>(i));
        h.advance(1.8);
    }
    // No card leaves after this point, so one list serves for the rest of the test.
    const std::vector<Card*> playing = cardsInPlay(h);
    h.key(qe::Key::Tab);
    ASSERT_EQ(focusedCard(h), playing.front()) << "Tab enters the board at its first card";
    // Right goes through every card in play in reading order, Left back again.
    for (qe::Key k : {qe::Key::Right, qe::Key::Left}) {
        // The run starts from the card already focused: the first one for Right, and for Left the
        // last one, where the run to the right ended.
        std::vector<Card*> seen{focusedCard(h)};
        for (std::size_t i = 1; i < playing.size(); ++i) {
            h.key(k);
            seen.push_back(focusedCard(h));
        }
        std::vector<Card*> expected = playing;
        if (k == qe::Key::Left) std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected);
        // One press more than there are cards: the focus must stay at the end and not wrap round
        // to the other side.
        h.key(k);
        EXPECT_EQ(focusedCard(h), expected.back()) << "the board's end stops the arrow";
    }
    // Up and down: always to another row, the nearest one that has a card in play.
    const int cols = h.gm().grid()->columns();
    for (Card* from : playing) {
        for (qe::Key k : {qe::Key::Down, qe::Key::Up}) {
            // The focus is set afresh for each direction, because the key before has moved it to
            // another row.
            from->grabFocus();
            h.key(k);
            const int row = cellOf(h, *from) / cols;
            std::vector<int> rows;
            for (Card* c : playing) rows.push_back(cellOf(h, *c) / cols);
            const bool anyAhead = std::any_of(rows.begin(), rows.end(), [&](int r) {
                return k == qe::Key::Down ? r > row : r < row;
            });
            Card* to = focusedCard(h);
            // From the first or last row in play there is nowhere to go. Both staying and leaving
            // the board are accepted, but not a jump to some other card.
            if (!anyAhead) {
                EXPECT_TRUE(to == from || !to)
                    << "nothing beyond: the ring stays or leaves the board";
                continue;
            }
            ASSERT_TRUE(to);
            EXPECT_TRUE(inPlay(to));
            const int toRow = cellOf(h, *to) / cols;
            // With cards left in rows 0, 2 and 3, Down from row 0 must land in row 2, a distance
            // of 2: the empty row is passed over, but not the next one with cards. The starting
            // value of 99 only has to exceed any distance on the board.
            EXPECT_EQ(std::abs(toRow - row), [&] {
                int best = 99;
                for (int r : rows)
                    if (k == qe::Key::Down ? r > row : r < row)
                        best = std::min(best, std::abs(r - row));
                return best;
            }());
        }
    }
}

// Three deck sizes by four layouts make twelve boards, and each goes through both the whole game
// and the arrow checks.
INSTANTIATE_TEST_SUITE_P(EveryLayoutAndDeck, BoardKeys,
                         ::testing::Values(Board{1, 1}, Board{1, 2}, Board{1, 3}, Board{1, 4},
                                           Board{2, 1}, Board{2, 2}, Board{2, 3}, Board{2, 4},
                                           Board{3, 1}, Board{3, 2}, Board{3, 3}, Board{3, 4}));

TEST(BoardKeys, TabGoesBetweenTheBoardAndTheMenuButton) {
    qt::GameHarness h;
    h.startGame();
    h.key(qe::Key::Tab);
    Card* first = focusedCard(h);
    ASSERT_TRUE(first);
    h.key(qe::Key::Right);
    h.key(qe::Key::Down);
    // The card is picked by moving away from the first one, so coming back to the first card
    // instead of this one would be noticed.
    Card* left = focusedCard(h);
    ASSERT_TRUE(left);
    auto* menuButton = h.game().find<qe::Button>("HUD/ButtonMenu");
    h.key(qe::Key::Tab);
    EXPECT_EQ(h.tree().focused(), menuButton)
        << (h.tree().focused() ? h.tree().focused()->path() : "nothing");
    h.key(qe::Key::Tab);
    EXPECT_EQ(focusedCard(h), left) << "back where the board was left, not on "
                                    << (h.tree().focused() ? h.tree().focused()->path() : "");
    // From a card, Tab with this flag ends on the menu button as well, so one press leaves the
    // board whichever card has the focus.
    h.key(qe::Key::Tab, true);
    EXPECT_EQ(h.tree().focused(), menuButton);
    h.key(qe::Key::Enter);
    EXPECT_TRUE(h.menu()) << "Enter on the menu button is its press";
}

TEST(BoardKeys, TheRingStaysRoundTheCardWhileItTurns) {
    qt::GameHarness h;
    h.startGame();
    h.key(qe::Key::Tab);
    Card* card = focusedCard(h);
    ASSERT_TRUE(card);
    // The ring's rectangle while the card lies still, which the one taken in mid-turn has to match
    // exactly.
    const qe::Rect rest = card->focusRect();
    h.screenshot("board-focus");
    h.key(qe::Key::Enter);
    h.advanceTicks(12);
    // Makes sure that the card really is turning; otherwise the comparison below would pass on a
    // card at rest.
    ASSERT_GT(card->flipAnimCounter1, 0) << "half-way through the squeeze";
    // The card's own rectangle has changed width by now, so a ring drawn from that rectangle would
    // shrink with it.
    EXPECT_NE(card->globalRect().w, rest.w);
    const qe::Rect now = card->focusRect();
    EXPECT_EQ(now.x, rest.x);
    EXPECT_EQ(now.y, rest.y);
    EXPECT_EQ(now.w, rest.w);
    EXPECT_EQ(now.h, rest.h);
    h.screenshot("board-focus-squeeze");
}

// The ring on every back and face, on boards of each size and layout: it
// stands out from what lies under it with the card focused or not.
TEST(BoardKeys, TheRingShowsOnEveryBackAndFace) {
    struct Case {
        const char* shot;
        int back;
        int face;
        int difficulty;
        int layout;
        bool faceUp;
    };
    // The nine cases are spread over every deck size and layout but are not all combinations. Each
    // face-down case tests a back, each face-up case a face.
    const Case cases[] = {
        {"board-focus-back1", 1, 1, 1, 1, false}, {"board-focus-back2", 2, 2, 2, 2, false},
        {"board-focus-back3", 3, 3, 3, 3, false}, {"board-focus-back4", 4, 4, 1, 4, false},
        {"board-focus-back6", 6, 1, 2, 1, false}, {"board-focus-face1", 1, 1, 3, 2, true},
        {"board-focus-face2", 3, 2, 1, 3, true},  {"board-focus-face3", 6, 3, 2, 4, true},
        {"board-focus-face4", 2, 4, 3, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        qt::GameHarness h(qt::Record{{"cardBackChoice", c.back},
                                     {"cardFaceChoice", c.face},
                                     {"difficulty", c.difficulty},
                                     {"layout", c.layout}});
        h.startGame();
        // The second row's second card, so that the ring has neighbours all round.
        h.key(qe::Key::Tab);
        h.key(qe::Key::Down);
        h.key(qe::Key::Right);
        Card* card = focusedCard(h);
        ASSERT_TRUE(card);
        if (c.faceUp) {
            h.key(qe::Key::Enter);
            // Time enough for the card to show its face, which the next line makes sure of before
            // anything is measured.
            h.advance(0.7);
            ASSERT_FALSE(card->showsBack());
        }
        const qe::Rect r = card->focusRect();
        // Just above the card's middle, where the ring's bright band lies.
        const int x = static_cast<int>(r.x + r.w / 2), y = static_cast<int>(r.y) - 4;
        // Draws the whole tree again on every call, so the two readings below differ only by the
        // ring.
        auto luminance = [&] {
            h.tree().draw(h.renderer());
            SDL_Surface* s = h.renderer().surface();
            // The pitch is a row's length in bytes and a pixel here takes four, so pitch / 4 gives
            // the step from one row to the next. A pitch of 5120, say, means 1280 pixels.
            const uint32_t px = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
            Uint8 cr, cg, cb;
            SDL_GetRGB(px, s->format, &cr, &cg, &cb);
            // Undoes the sRGB curve, because the weights below hold for linear light and not for
            // the stored byte values.
            auto lin = [](Uint8 v) {
                const double c = v / 255.0;
                return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            };
            // The weights add up to 1, so black gives 0 and white gives 1.
            return 0.2126 * lin(cr) + 0.7152 * lin(cg) + 0.0722 * lin(cb);
        };
        const double ring = luminance();
        // The card keeps the focus and only the ring is switched off, so the second reading is of
        // what lies beneath it.
        h.tree().setFocus(card, false);
        const double bare = luminance();
        // The WCAG contrast ratio: 1 for equal colours, 21 for white on black. The ring is always
        // on top of the fraction, so one darker than its ground falls below 1 and fails.
        EXPECT_GE((ring + 0.05) / (bare + 0.05), 4.5) << "the ring against what it covers";
        // Puts the ring back, so that the picture shows it.
        h.tree().setFocus(card, true);
        h.screenshot(c.shot);
    }
}

}  // namespace
