// Building a screen from a template of 60 nodes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_scene.h"
#include "engine/scene/template.h"

namespace {

// A board-like screen: root, background, grid of 52 buttons, a HUD of four
// labels and a timer: 60 nodes.
nlohmann::json sixtyNodes() {
    using nlohmann::json;
    json buttons = json::array();
    for (int i = 0; i < 52; ++i)
        buttons.push_back({{"type", "Button"},
                           {"name", "Card" + std::to_string(i)},
                           {"self_modulate", {0.9, 0.9, 0.9, 1}},
                           {"text", std::to_string(i)},
                           {"font_size", 20}});
    json hud = json::array();
    for (const char* n : {"Score", "Time", "Moves"})
        hud.push_back({{"type", "Label"},
                       {"name", n},
                       {"rect", {0, 0, 200, 40}},
                       {"text", "0"},
                       {"font", "sans-bold"},
                       {"font_size", 28},
                       {"shadow", true}});
    hud.push_back({{"type", "Timer"}, {"name", "Seconds"}, {"wait", 1.0}});
    return {{"name", "Board"},
            {"full_rect", true},
            {"children",
             {{{"type", "Rect"}, {"name", "Background"}, {"full_rect", true}, {"color", "#1c5c3c"}},
              {{"type", "Grid"},
               {"name", "Grid"},
               {"rect", {40, 40, 1200, 640}},
               {"columns", 13},
               {"children", buttons}},
              {{"type", "Node"}, {"name", "HUD"}, {"children", hud}}}}};
}

int countNodes(const qe::Node& n) {
    int c = 1;
    for (const auto& ch : n.children()) c += countNodes(*ch);
    return c;
}

void BM_InstantiateTemplate60(benchmark::State& state) {
    qb::BenchScene scene;
    auto t = qe::Template::fromJson(sixtyNodes(), "board.json");
    if (countNodes(*t->instantiate()) != 60) state.SkipWithError("the template is not 60 nodes");
    for (auto _ : state) benchmark::DoNotOptimize(t->instantiate());
}
BENCHMARK(BM_InstantiateTemplate60)->Unit(benchmark::kMicrosecond);

// Opening and closing the screen: built, added to the tree, freed at the end of a frame.
void BM_OpenAndCloseTemplate60(benchmark::State& state) {
    qb::BenchScene scene;
    auto t = qe::Template::fromJson(sixtyNodes(), "board.json");
    for (auto _ : state) {
        qe::Node* n = scene.tree().root().addChild(t->instantiate());
        n->queueFree();
        scene.tree().runFrame(scene.tree().now());
    }
}
BENCHMARK(BM_OpenAndCloseTemplate60)->Unit(benchmark::kMicrosecond);

// Reading and checking the template once, as start-up does.
void BM_LoadTemplate60(benchmark::State& state) {
    qb::BenchScene scene;
    nlohmann::json j = sixtyNodes();
    for (auto _ : state) benchmark::DoNotOptimize(qe::Template::fromJson(j, "board.json"));
}
BENCHMARK(BM_LoadTemplate60)->Unit(benchmark::kMicrosecond);

}  // namespace
