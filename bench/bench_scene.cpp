/*
 * Supplies the card picture for the benchmarks, loaded through the engine's image service when the
 * file is on disk and otherwise painted pixel by pixel into an SDL surface.
 */
#include "bench/bench_scene.h"

#include <SDL.h>

#include <filesystem>

namespace qb {

qe::ImagePtr BenchScene::cardImage() {
    const char* card = "cards1/card-1-1.png";
    if (std::filesystem::exists(std::filesystem::path(QUORRIN_ASSET_DIR) / card)) {
        generated_ = true;
        return engine_.services().images.load(card);
    }
    // A card of the generator's size: a vertical gradient with a darker frame.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 250, 350, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            bool frame = x < 8 || y < 8 || x >= s->w - 8 || y >= s->h - 8;
            // Integer steps take red and green from 255 in the top row down to 176 in the bottom
            // one (y = 349: 349 * 80 / 350 is 79).
            Uint8 v = static_cast<Uint8>(255 - y * 80 / s->h);
            row[x] = frame ? SDL_MapRGBA(s->format, 90, 60, 40, 255)
                           : SDL_MapRGBA(s->format, v, v, static_cast<Uint8>(v * 9 / 10), 255);
        }
    }
    return std::make_shared<qe::Image>(s, "");
}

}  // namespace qb
