#pragma once
// A fresh game for every test: the headless harness, a save record in the
// harness's own data folder, the game manager under the tree's root, the main
// scene from its template, sound levels set and a first deal on a fixed seed.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/controls.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/template.h"
#include "match/card.h"
#include "match/game_manager.h"
#include "persistence/save_file.h"
#include "tests/harness/headless.h"

namespace quorrin::testing {

inline constexpr std::uint64_t kSeed = 20240611;

struct DealOptions {
    int difficulty = 2;
    int face = 1;
    bool animations = true;
    bool sound = true;
    int layout = 1;
    int back = 3;
    std::uint64_t seed = kSeed;
};

class MatchFixture : public ::testing::Test {
protected:
    MatchFixture() {
        save = std::make_unique<SaveFile>(h.dataDir());
        gm = h.root().make<GameManager>(*save, seeds());
        auto tmpl = qe::Template::load(std::string(QUORRIN_ASSET_DIR) + "/screens/game.json");
        game = h.root().addChild(tmpl->instantiate());
        gm->attach(*game);
        gm->startUp();
        deal(DealOptions{});
    }

    // Deals without a seed of their own are the same on every run too.
    static GameManager::SeedSource seeds() {
        return [n = std::uint64_t{0}]() mutable { return 0xDEA1 + ++n; };
    }

    // Stores the settings and starts a new game with them, on a known seed.
    void deal(const DealOptions& o) {
        auto& d = save->g_data;
        d["difficulty"] = o.difficulty;
        d["cardFaceChoice"] = o.face;
        d["animationsEnabled"] = o.animations;
        d["soundEnabled"] = o.sound;
        d["layout"] = o.layout;
        d["cardBackChoice"] = o.back;
        gm->toggleSound();
        gm->nextSeed = o.seed;
        gm->resetGame();
        // What the menu does when it starts a game: the board shows again.
        gm->grid()->setModulate(Palette::btnColorStandard);
        h.frame();
    }

    void setAnimations(bool on) { save->g_data["animationsEnabled"] = on; }

    // Exactly n ticks of the 60 Hz clock from now.
    void ticks(int n) {
        const auto target = h.tree().ticksDone() + n;
        while (h.tree().ticksDone() < target) h.advance(0.25 / 60.0);
    }

    ::testing::AssertionResult press(Card* c) { return h.press("", c); }

    // The first two cards that match, and two that do not.
    std::pair<Card*, Card*> matchingPair(std::size_t skip = 0) const {
        for (std::size_t i = 0; i < gm->deck.size(); ++i)
            for (std::size_t j = i + 1; j < gm->deck.size(); ++j) {
                Card* a = gm->deck[i];
                Card* b = gm->deck[j];
                if (a->value == b->value && !a->leaving() && !b->leaving() && skip-- == 0)
                    return {a, b};
            }
        return {nullptr, nullptr};
    }
    std::pair<Card*, Card*> mismatchedPair() const {
        Card* a = gm->deck.front();
        for (Card* b : gm->deck)
            if (b->value != a->value) return {a, b};
        return {nullptr, nullptr};
    }

    qe::AudioChannel* channel(const char* name) const { return gm->channel(name); }
    int starts(const char* name) { return h.audio().starts(channel(name)->channel()); }
    qe::ImageButton* menuButton() const { return game->find<qe::ImageButton>("HUD/ButtonMenu"); }
    qe::Label* label(const std::string& path) const { return game->find<qe::Label>("HUD/" + path); }
    qe::Node* hud(const std::string& path) const { return game->find("HUD/" + path); }

    // Every label the HUD shows a counter in.
    std::map<std::string, std::vector<std::string>> labelPaths() const {
        return {
            {"score",
             {"PanelBottom/Sections/SectionScore/score", "PanelSide/Sections/SectionScore/score",
              "PanelMin/Sections/SectionScore/Row/score"}},
            {"seconds",
             {"PanelBottom/Sections/SectionTimer/seconds",
              "PanelSide/Sections/SectionTimer/seconds",
              "PanelMin/Sections/SectionTimer/Row/seconds"}},
            {"moves", {"PanelBottom/Sections/SectionMoves/moves"}},
            {"bonus",
             {"PanelBottom/Sections/SectionBonus/bonus", "PanelSide/Sections/SectionBonus/bonus",
              "PanelMin/Sections/SectionBonus/Row/bonus"}},
        };
    }
    // Empty when every label shows its counter; otherwise what is wrong.
    std::string labelsDisagree() const {
        const std::map<std::string, std::int64_t> values{{"score", gm->score},
                                                         {"seconds", gm->seconds},
                                                         {"moves", gm->moves},
                                                         {"bonus", gm->bonus}};
        std::string wrong;
        for (const auto& [counter, paths] : labelPaths())
            for (const auto& p : paths) {
                const qe::Label* l = label(p);
                const std::string want = std::to_string(values.at(counter));
                if (!l)
                    wrong += p + " missing; ";
                else if (l->text() != want)
                    wrong += p + " shows " + l->text() + ", not " + want + "; ";
            }
        return wrong;
    }

    qt::Headless h;
    std::unique_ptr<SaveFile> save;
    GameManager* gm = nullptr;
    qe::Node* game = nullptr;
};

inline bool near(float a, float b, float eps = 1e-3f) {
    return std::fabs(a - b) <= eps;
}

}  // namespace quorrin::testing
