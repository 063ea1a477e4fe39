// Frames of a board: a background and 52 tinted image buttons in a grid, on
// the offscreen software renderer at 1280 x 800 or 1920 x 1200.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_scene.h"
#include "engine/scene/controls.h"

namespace {

struct Board {
    qb::BenchScene scene;
    std::vector<qe::ImageButton*> cards;

    explicit Board(bool tinted = true, bool background = true, float scale = 1.f)
        : tinted_(tinted) {
        scene.setOutput(scale);
        auto& root = scene.tree().root();
        if (background) {
            auto* bg = root.make<qe::ColorRect>("Background", qe::Color::rgba8(28, 92, 60));
            bg->setFullRect();
        }
        auto* grid = root.make<qe::GridContainer>("Grid");
        grid->setRect({40, 40, 1200, 640});
        grid->setColumns(13);
        grid->setSeparation({8, 10});
        qe::ImagePtr img = scene.cardImage();
        for (int i = 0; i < 52; ++i) {
            auto* c = grid->make<qe::ImageButton>("Card" + std::to_string(i));
            c->setNormalImage(img);
            if (tinted_) {
                // Every card tinted, as the board's hover and pressed feedback does.
                c->setSelfModulate({0.85f + 0.003f * i, 0.9f, 1.f - 0.002f * i, 1.f});
                c->mouseEntered.connect([c] { c->setSelfModulate({1.f, 1.f, 0.8f, 1}); });
                c->mouseExited.connect([c] { c->setSelfModulate({0.9f, 0.9f, 0.9f, 1}); });
            }
            cards.push_back(c);
        }
        scene.tree().draw(scene.renderer());
    }
    bool tinted_;

    // One step of the loop: time moves a sixtieth on, the pointer moves, and
    // the picture is drawn again: only what changed, or (`whole`) all of it.
    void frame(int64_t i, bool whole) {
        qe::Time now = scene.clock().now() + qe::kTickUnits;
        scene.clock().set(now);
        qe::Rect r = cards[static_cast<size_t>(i % 52)]->globalRect();
        std::vector<qe::InputEvent> in{
            {qe::InputEvent::Type::MouseMove, {r.x + r.w / 2, r.y + r.h / 2}}};
        scene.tree().runFrame(now, in);
        if (whole) {
            scene.renderer().redrawWhole();
            scene.tree().markDirty();
        }
        scene.tree().draw(scene.renderer());
    }
};

// The whole frame. Arguments: cards tinted (0/1), background drawn (0/1),
// output scale x 100 (100: 1280 x 800, 150: 1920 x 1200).
void BM_BoardFrame(benchmark::State& state) {
    Board b(state.range(0) != 0, state.range(1) != 0, static_cast<float>(state.range(2)) / 100);
    int64_t i = 0;
    for (auto _ : state) b.frame(i++, true);
    state.SetLabel(b.scene.usedGeneratedCard() ? "generated card" : "card made in memory");
}
BENCHMARK(BM_BoardFrame)
    ->ArgNames({"tinted", "background", "scale_x100"})
    ->Args({1, 1, 100})
    ->Args({1, 1, 150})
    ->Args({0, 1, 100})
    ->Args({1, 0, 100})
    ->Unit(benchmark::kMillisecond);

// Partial redraw: the pointer moves onto the next card, and only the two
// cards whose tint changed are drawn again. Argument: output scale x 100.
void BM_BoardHoverPartialRedraw(benchmark::State& state) {
    Board b(true, true, static_cast<float>(state.range(0)) / 100);
    int64_t i = 0;
    for (auto _ : state) b.frame(i++, false);
}
BENCHMARK(BM_BoardHoverPartialRedraw)
    ->ArgName("scale_x100")
    ->Arg(100)
    ->Arg(150)
    ->Unit(benchmark::kMicrosecond);

// The same board when nothing changes: the loop's work without drawing.
void BM_BoardUpdateOnly(benchmark::State& state) {
    Board b;
    for (auto _ : state) {
        qe::Time now = b.scene.clock().now() + qe::kTickUnits;
        b.scene.clock().set(now);
        b.scene.tree().runFrame(now);
        benchmark::DoNotOptimize(b.scene.tree().dirty());
    }
}
BENCHMARK(BM_BoardUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A title over a dark screen, drawn whole.
void BM_TitleFrame(benchmark::State& state) {
    qb::BenchScene scene;
    auto& root = scene.tree().root();
    auto* bg = root.make<qe::ColorRect>("Background", qe::Color::rgba8(16, 40, 28));
    bg->setFullRect();
    auto* title = root.make<qe::Label>("Title", "Quorrin");
    title->setRect({0, 300, 1280, 200});
    title->style().face = "serif-bold";
    title->style().size = 150;
    title->style().hAlign = qe::Align::Center;
    title->styleChanged();
    qe::ImagePtr img = scene.cardImage();
    for (int i = 0; i < 5; ++i) {
        auto* c = root.make<qe::ImageRect>("Card" + std::to_string(i));
        c->setRect({330.f + 130.f * i, 80, 120, 170});
        c->setImage(img);
    }
    for (auto _ : state) {
        qe::Time now = scene.clock().now() + qe::kTickUnits;
        scene.clock().set(now);
        scene.tree().runFrame(now);
        scene.renderer().redrawWhole();  // nothing moves: drawn whole, or not at all
        scene.tree().markDirty();
        scene.tree().draw(scene.renderer());
    }
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
