// The records screen from the main menu, and the records under the win
// screen's tally once the award is revealed.
#include <SDL.h>
#include <gtest/gtest.h>

#include "persistence/records.h"
#include "tests/shell/game_harness.h"

namespace {

// Easy is the difficulty never won: its count is 0 and its bests are null, not 0, so the screen
// has to tell "no record yet" from a real figure.
qt::Record playedRecords() {
    return nlohmann::ordered_json::parse(R"({
        "hard":   {"gamesWon": 3,  "bestTime": 212, "fewestMoves": 61, "bestAward": 820},
        "medium": {"gamesWon": 12, "bestTime": 65,  "fewestMoves": 38, "bestAward": 905},
        "easy":   {"gamesWon": 0,  "bestTime": null, "fewestMoves": null, "bestAward": null}
    })");
}

// Gives a label's text, or "(no path)" when the screen is null or has no such label, so a
// comparison fails with the missing path in its message instead of following a null pointer.
std::string text(qe::Node* screen, const std::string& path) {
    auto* l = screen ? screen->find<qe::Label>(path) : nullptr;
    return l ? l->text() : "(no " + path + ")";
}

// The frame after the key lets callers look at once for the screen it may have opened.
void pressR(qt::GameHarness& h) {
    h.keyDown(SDLK_r, KMOD_NONE, false);
    h.frame();
}

TEST(RecordsScreen, ShowsTheThreeDifficultiesSideBySide) {
    qt::GameHarness h(qt::Record{}, {}, playedRecords());
    h.toMenu();
    ASSERT_TRUE(h.press("RecordsButton", h.menu()));
    h.frame();
    qe::Node* s = h.screen("MainMenu/RecordsSplash");
    ASSERT_TRUE(s);
    EXPECT_TRUE(h.screenshot("shell-records"));
    struct Column {
        const char* name;
        const char* won;
        const char* time;
        const char* moves;
        const char* award;
    };
    // Listed in the order they stand on the screen, since the loop compares each column's place
    // with the one before. A null best shows as a lone dash, without the " s" a time carries,
    // while zero wins still shows "0".
    const Column columns[] = {{"Hard", "3", "212 s", "61", "820"},
                              {"Medium", "12", "65 s", "38", "905"},
                              {"Easy", "0", "\u2013", "\u2013", "\u2013"}};
    // Below zero, so the first column passes even at the very left edge.
    float lastX = -1;
    for (const Column& c : columns) {
        SCOPED_TRACE(c.name);
        const std::string at = std::string("Columns/") + c.name + "/";
        EXPECT_EQ(text(s, at + "Title"), c.name);
        EXPECT_EQ(text(s, at + "Won"), c.won);
        EXPECT_EQ(text(s, at + "Time"), c.time);
        EXPECT_EQ(text(s, at + "Moves"), c.moves);
        EXPECT_EQ(text(s, at + "Award"), c.award);
        const qe::Rect r = s->find(at + "Title")->globalRect();
        EXPECT_GT(r.x, lastX) << "left to right: Hard, Medium, Easy";
        lastX = r.x;
    }
}

// Both ways out run in one harness: the Escape round opens the records again from the menu the
// button round came back to, so closing must leave that menu, its pause and its focus in working
// order.
TEST(RecordsScreen, BacksOutWithItsButtonOrEscape) {
    qt::GameHarness h;
    h.toMenu();
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "back button");
        pressR(h);
        qe::Node* s = h.screen("MainMenu/RecordsSplash");
        ASSERT_TRUE(s);
        EXPECT_TRUE(h.tree().paused()) << "the menu's pause holds";
        if (escape)
            h.key(qe::Key::Escape);
        else
            ASSERT_TRUE(h.press("BackButton", s));
        h.frame();
        EXPECT_FALSE(h.screen("MainMenu/RecordsSplash"));
        ASSERT_TRUE(h.menu());
        EXPECT_EQ(h.tree().focused(), &h.menu()->recordsButton());
    }
    EXPECT_FALSE(h.gm().is_Game_Running) << "Escape on the records never resumes a game";
}

TEST(RecordsScreen, TheKeyROpensItFromTheMenuAlone) {
    qt::GameHarness h;
    h.startGame();
    pressR(h);
    EXPECT_FALSE(h.screen("MainMenu/RecordsSplash"));
    // Looked for straight under the game as well, because a screen opened without the menu as its
    // parent would not be found by the path above.
    EXPECT_FALSE(h.game().find("RecordsSplash")) << "not from the board";
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    h.frame();
    ASSERT_TRUE(h.press("SettingsButton", h.menu()));
    h.frame();
    pressR(h);
    EXPECT_FALSE(h.screen("MainMenu/RecordsSplash")) << "not through the settings";
}

TEST(RecordsScreen, ItsButtonMovesNoneOfTheMenusButtons) {
    qt::GameHarness h;
    h.toMenu();
    const char* buttons[] = {"StartButton", "ResumeButton", "GalleryButton", "SettingsButton",
                             "CreditsButton"};
    const qe::Rect records = h.menu()->find("RecordsButton")->globalRect();
    const qe::Rect help = h.menu()->find("HelpButton")->globalRect();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(buttons[i]);
        const qe::Rect r = h.menu()->find(buttons[i])->globalRect();
        // The tops are 92 apart and the buttons 96 high, so neighbours overlap by 4: the first
        // spans 244 to 340 and the second starts at 336. The exact comparison catches a shift of
        // any button.
        EXPECT_EQ(r, (qe::Rect{430, 244.f + 92 * i, 420, 96}));
        for (const qe::Rect& small : {records, help}) {
            // Two rectangles are apart when one ends at or before the other's start on either
            // axis, so touching edges pass: against a button spanning x 430 to 850, a small one
            // starting at 850 is apart.
            const bool apart = small.x + small.w <= r.x || r.x + r.w <= small.x ||
                               small.y + small.h <= r.y || r.y + r.h <= small.y;
            EXPECT_TRUE(apart);
        }
    }
}

// --- Under the win screen's tally -------------------------------------------------

// Plays an Easy game to its win screen and on until the award shows.
class WinRecords : public ::testing::Test {
protected:
    // Builds the harness here because the records must be there when it is constructed. It returns
    // void, as the ASSERT macros need, and stops on the very tick the award appears, so a test
    // sees the record lines as they first show.
    void play(const qt::Record& records) {
        h = std::make_unique<qt::GameHarness>(qt::Record{{"difficulty", 3}},
                                              std::filesystem::path{}, records);
        h->startGame();
        h->advance(2.2);
        h->winGame();
        win = h->winScreen();
        ASSERT_TRUE(win);
        lines = win->find<qe::Label>("RecordLines");
        ASSERT_TRUE(lines);
        award = win->find<qe::Label>("ScorePoints/scoreFinal");
        // Before the award is revealed, nothing is said of the records.
        const double until = h->now() + 15;
        // The award label reads "0" until the reveal. The 15 s limit, in the game's own time, ends
        // the wait if the reveal never comes, and the comparison after the loop then fails.
        while (award->text() == "0" && h->now() < until) {
            EXPECT_EQ(lines->text(), "");
            h->advanceTicks(1);
        }
        ASSERT_EQ(award->text(), std::to_string(h->gm().totalScore));
    }
    // Waits for the end of the tally, for 20 s at most, and checks nothing itself: the tests use
    // it to picture the finished screen.
    void toPlayAgain() {
        const double until = h->now() + 20;
        while (!win->find("PlayAgainButton")->visible() && h->now() < until) h->advance(0.1);
    }
    std::unique_ptr<qt::GameHarness> h;
    // These three are set by play() and point into the scene of the harness above.
    quorrin::WinScreenSplash* win = nullptr;
    qe::Label* lines = nullptr;
    qe::Label* award = nullptr;
};

TEST_F(WinRecords, AFirstWinSaysSoAsTheAwardShows) {
    play(qt::Record::object());
    // A first win sets every record at once, yet this one line stands for them all, with no
    // separate lines for time or moves.
    EXPECT_EQ(lines->text(), "First win on Easy!");
    h->advance(1);
    EXPECT_EQ(lines->modulate(), (qe::Color{1, 1, 1, 1})) << "shown in full once it has popped up";
    toPlayAgain();
    EXPECT_TRUE(h->screenshot("shell-win-records-first"));
}

TEST_F(WinRecords, EachBrokenRecordHasItsLine) {
    qt::Record r = quorrin::RecordsFile::defaults();
    // The time and moves are poor enough for the played game to beat, the award is not, and two
    // earlier wins rule out the first-win line. So two lines are expected, and none for the award.
    r["easy"] = {{"gamesWon", 2}, {"bestTime", 9000}, {"fewestMoves", 99}, {"bestAward", 631}};
    play(r);
    EXPECT_EQ(lines->text(), "New best time!   \u00b7   New fewest moves!");
    toPlayAgain();
    EXPECT_TRUE(h->screenshot("shell-win-records-broken"));
}

TEST_F(WinRecords, WithNoRecordBrokenTheBestsAreShown) {
    qt::Record r = quorrin::RecordsFile::defaults();
    // The best a game can do: no game beats them.
    r["easy"] = {{"gamesWon", 5}, {"bestTime", 6}, {"fewestMoves", 14}, {"bestAward", 631}};
    play(r);
    // The figures are those handed to play(), not those of the game just won.
    EXPECT_EQ(lines->text(), "Best on Easy:  6 s  \u00b7  14 moves  \u00b7  award 631");
    toPlayAgain();
    EXPECT_TRUE(h->screenshot("shell-win-records-bests"));
}

}  // namespace
