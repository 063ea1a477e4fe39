/*
 * Boots a game session in a headless tree and plays it through button presses and the virtual
 * clock. The constructor writes any prepared files before it creates the session on the same data
 * folder. The playing helpers build on one another: toMenu() leads to startGame(), and the pair
 * helpers ask openPairs() for the cards open at that moment, so its result must be fetched again
 * after each move. startUpError() stands apart and runs a session of its own on a tree handed to
 * it, to report template errors.
 */
#include "tests/shell/game_harness.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "engine/app/app.h"
#include "engine/scene/audio_channel.h"

namespace qt {

namespace {

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return nullptr;
    // The last argument turns exceptions off: a broken file gives a discarded value, which is
    // distinct from the null returned for a missing one.
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

GameHarness::GameHarness(const nlohmann::ordered_json& record,
                         const std::filesystem::path& artFolder,
                         const nlohmann::ordered_json& records) {
    if (!artFolder.empty()) {
        services().assetRoot = artFolder;
        services().images.setRoot(artFolder);
    }
    if (!record.empty()) {
        nlohmann::ordered_json full = quorrin::SaveFile::defaults();
        // Keys given by the test replace the default's whole value and the rest stay as they were.
        // A record with only "g1" changes that one entry; nested values are not merged.
        for (auto it = record.begin(); it != record.end(); ++it) full[it.key()] = it.value();
        std::ofstream(dataDir() / quorrin::SaveFile::SAVE_FILE) << full.dump();
    }
    if (!records.empty())
        std::ofstream(dataDir() / quorrin::RecordsFile::RECORDS_FILE) << records.dump();
    // As the game's window opens: the title's pictures decode and the fonts
    // are found, on threads of their own.
    const std::filesystem::path screens = std::filesystem::path(QUORRIN_ASSET_DIR) / "screens";
    qe::prefetch(services(), screens / "title.json");
    // Every run deals the same games.
    session_ = std::make_unique<quorrin::Session>(
        tree(), dataDir(), screens, [n = std::uint64_t{0}]() mutable { return 0xC0FFEE + ++n; });
    frame();
}

std::filesystem::path GameHarness::saveFile() const {
    return dataDir() / quorrin::SaveFile::SAVE_FILE;
}

nlohmann::json GameHarness::fileRecord() const {
    return readJson(saveFile());
}

nlohmann::json GameHarness::fileRecords() const {
    return readJson(dataDir() / quorrin::RecordsFile::RECORDS_FILE);
}

quorrin::WinScreenSplash* GameHarness::winScreen() {
    return game().find<quorrin::WinScreenSplash>("WinScreenSplash");
}

// Returns at once when the menu is already open; otherwise time moves on in quarter seconds until
// it is.
void GameHarness::toMenu() {
    while (!menu()) advance(0.25);
}

void GameHarness::startGame() {
    toMenu();
    EXPECT_TRUE(press("StartButton", menu()));
    frame();
}

std::vector<std::pair<quorrin::Card*, quorrin::Card*>> GameHarness::openPairs() const {
    // The map sorts by value, so the pairs come in ascending order of value, and within a value in
    // deck order. The same board therefore gives the same pair at an index.
    std::map<int, std::vector<quorrin::Card*>> byValue;
    for (quorrin::Card* c : session_->gm().deck)
        if (c->isVisibleInTree() && !c->disabled()) byValue[c->value].push_back(c);
    std::vector<std::pair<quorrin::Card*, quorrin::Card*>> pairs;
    // Cards are taken two by two: four open cards of a value give two pairs, three give one and
    // leave the last out.
    for (auto& [value, cards] : byValue)
        for (size_t i = 0; i + 1 < cards.size(); i += 2) pairs.push_back({cards[i], cards[i + 1]});
    return pairs;
}

void GameHarness::pressMatchingPair(std::size_t index) {
    auto pairs = openPairs();
    ASSERT_LT(index, pairs.size());
    ASSERT_TRUE(press("", pairs[index].first));
    ASSERT_TRUE(press("", pairs[index].second));
}

void GameHarness::pressMismatch() {
    // Two values, not two pairs: a value of four cards makes two pairs.
    auto pairs = openPairs();
    ASSERT_FALSE(pairs.empty());
    quorrin::Card* first = pairs[0].first;
    // With open values 3, 3, 3, 3, 5, 5 the pairs are (3,3), (3,3), (5,5), and the search passes
    // over the second to reach the third.
    auto other = std::find_if(pairs.begin(), pairs.end(),
                              [first](const auto& p) { return p.first->value != first->value; });
    ASSERT_NE(other, pairs.end()) << "every card left on the board has one value";
    ASSERT_TRUE(press("", first));
    ASSERT_TRUE(press("", other->first));
    ASSERT_NE(gm().card1, nullptr);
    ASSERT_NE(gm().card2, nullptr);
    ASSERT_FALSE(gm().flipTimer->isStopped()) << "the two cards are to turn back";
}

void GameHarness::winGame() {
    while (!winScreen()) {
        auto pairs = openPairs();
        ASSERT_FALSE(pairs.empty()) << "the board is empty but no win screen opened";
        pressMatchingPair(0);
        advance(1.8);
        // The list was taken before the press, so a size of one means that the last pair has just
        // gone. The extra second gives the win screen time to open before the loop looks for it.
        if (pairs.size() == 1) advance(1.0);
    }
}

void GameHarness::playToLastPair() {
    // With a goal of 8, the loop plays while 0 to 6 pairs are flipped and stops at 7.
    while (gm().flippedPairs + 1 < gm().goal) {
        pressMatchingPair();
        advance(1.8);
    }
}

int GameHarness::starts(const std::string& channel) {
    qe::AudioChannel* c = gm().channel(channel);
    // -1 marks a channel that does not exist, so a misspelt name is not mistaken for one that was
    // started 0 times.
    return c ? audio().starts(c->channel()) : -1;
}

std::string startUpError(Headless& h, const std::filesystem::path& dataDir,
                         const std::filesystem::path& templates) {
    // The outer handler takes errors thrown while the session is being built, the inner one those
    // thrown as the title runs. The inner one sits within the session's lifetime because it still
    // asks the shell for its menu; the session is destroyed on either way out.
    try {
        quorrin::Session s(h.tree(), dataDir, templates);
        try {
            // The time limit ends the loop even if no menu ever appears. Single ticks keep the
            // clock close to the moment of the error, which the check against the title's length
            // relies on.
            while (!s.shell().mainMenu() && h.now() < 2 * quorrin::Shell::kTitleSeconds)
                h.advanceTicks(1);
        } catch (const qe::TemplateError& e) {
            EXPECT_FALSE(s.shell().mainMenu()) << "a menu over a broken screen";
            EXPECT_LE(h.now(), quorrin::Shell::kTitleSeconds) << "told after the menu was due";
            return e.what();
        }
    } catch (const qe::TemplateError& e) {
        return e.what();
    }
    return {};
}

}  // namespace qt
