// One interior frame: 800 elements (600 static keyed pictures, 150 animated strips, 50 additive strips)
// drawn into the 800 x 600 scene picture by the elements themselves (interior/ours), against the same
// blits through SDL2's SDL_BlitSurface on RGB565 surfaces with colour key 0, RLE acceleration on, and
// additive blending for the additive strips (interior/sdl).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "base/frametick.h"
#include "media/zor_graph.h"
#include "support/picture_writer.h"
#include "world/scene_elements.h"

namespace {

// Builds one shared set of keyed strips at fixed pseudo-random places and times drawing all of
// them per iteration in two ways. Scene() hands both benchmarks the same elements and positions,
// and the SDL side copies its surfaces from the elements' own pictures. Setup stays outside the
// timed loops, so only the blits and the step to the next tick are measured.
constexpr int BenchElements = 800, BenchSide = 40, BenchFrames = 4;

// A keyed picture of frames strips: a filled disc of varied colours on the key.
std::string BenchPicture(uint32_t seed, int frames) {
    std::mt19937 rng(seed);
    std::vector<uint16_t> palette(16);
    palette[0] = 0;
    // OR-ing in 0x0821 sets the lowest bit of red, green and blue, so colours 1 to 15 can never
    // equal the key 0 and punch holes in the disc.
    for (size_t i = 1; i < palette.size(); ++i) palette[i] = static_cast<uint16_t>((rng() & 0xFFFE) | 0x0821);
    std::vector<uint8_t> indices(static_cast<size_t>(BenchSide * BenchSide * frames));
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < BenchSide; ++y)
            for (int x = 0; x < BenchSide; ++x) {
                const int dx = x - 20, dy = y - 20;
                // Frames are stacked downwards, so frame 2 starts at row 80. The disc has radius
                // 19 (361 is 19 squared). Its index stays within 1 to 15 and shifts with f: the
                // centre pixel gives 1 + 40 % 15 = 11 in frame 0 and 12 in frame 1.
                indices[static_cast<size_t>((f * BenchSide + y) * BenchSide + x)] =
                    dx * dx + dy * dy <= 361 ? static_cast<uint8_t>(1 + (x + y + f) % 15) : 0;
            }
    return fixtures::RlePictureEntry(BenchSide, BenchSide * frames, 0, 0, palette, indices);
}

struct BenchScene {
    std::vector<std::unique_ptr<TElmHandle>> elements;
    std::vector<std::pair<int, int>> places;
    BenchScene() {
        std::mt19937 rng(3);
        for (int i = 0; i < BenchElements; ++i) {
            auto e = std::make_unique<TElmHandle>();
            const bool animated = i >= 600;
            e->picture.LoadFromBytes(BenchPicture(static_cast<uint32_t>(i % 32), animated ? BenchFrames : 1));
            e->picture.SetKeyFlag(true);
            e->picture.SetKeyColour(0);
            e->picture.MakeRunForm();
            e->state = 1;
            e->frameWidth = BenchSide;
            e->frameHeight = BenchSide;
            e->animationMode = i >= 750 ? 2 : animated ? 1 : 0;
            e->frameCount = BenchFrames;
            e->frameInterval = 100;
            elements.push_back(std::move(e));
            // x runs from -20 to 819 and y from -20 to 619, so some strips cross an edge or miss
            // the picture and clipping is part of the work. The cast comes before the subtraction,
            // which would wrap on the unsigned value.
            places.emplace_back(static_cast<int>(rng() % 840) - 20, static_cast<int>(rng() % 640) - 20);
        }
    }
};

BenchScene& Scene() {
    static BenchScene scene;
    return scene;
}

void BM_InteriorOurs(benchmark::State& state) {
    BenchScene& s = Scene();
    SceneFramePic.SetSize(800, 600);
    for (auto _ : state) {
        // Five iterations add up to one frameInterval of 100.
        FrameTick += 20;
        for (size_t i = 0; i < s.elements.size(); ++i)
            s.elements[i]->Draw(s.places[i].first, s.places[i].second, 0, 0, 0);
        benchmark::DoNotOptimize(SceneFramePic.Pixels);
    }
}
BENCHMARK(BM_InteriorOurs)->Name("interior/ours")->Unit(benchmark::kMicrosecond);

void BM_InteriorSdl(benchmark::State& state) {
    BenchScene& s = Scene();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    std::vector<SDL_Surface*> surfaces;
    for (const auto& e : s.elements) {
        const Tzor_Mem8bit& p = e->picture;
        SDL_Surface* sur = SDL_CreateRGBSurfaceWithFormat(0, p.Width, p.Height, 16, SDL_PIXELFORMAT_RGB565);
        // Copied row by row because the surface's pitch may be wider than its pixels, and before
        // RLE is requested, since an encoded surface must be locked for pixel access.
        for (int y = 0; y < p.Height; ++y)
            std::memcpy(static_cast<uint8_t*>(sur->pixels) + y * sur->pitch, p.Row(y), static_cast<size_t>(p.Width) * 2);
        SDL_SetColorKey(sur, SDL_TRUE, 0);
        SDL_SetSurfaceBlendMode(sur, e->animationMode == 2 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_NONE);
        SDL_SetSurfaceRLE(sur, 1);
        surfaces.push_back(sur);
    }
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (size_t i = 0; i < surfaces.size(); ++i) {
            // Static pictures hold a single frame; the others step one each iteration, so tick 5
            // reads from row 40.
            const int top = s.elements[i]->animationMode == 0 ? 0 : (tick % BenchFrames) * BenchSide;
            SDL_Rect src{0, top, BenchSide, BenchSide};
            // Rebuilt for each blit because SDL_BlitSurface writes the clipped rectangle back into
            // it.
            SDL_Rect dst{s.places[i].first, s.places[i].second, BenchSide, BenchSide};
            SDL_BlitSurface(surfaces[i], &src, target, &dst);
        }
        benchmark::DoNotOptimize(target->pixels);
    }
    for (SDL_Surface* sur : surfaces) SDL_FreeSurface(sur);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_InteriorSdl)->Name("interior/sdl")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
