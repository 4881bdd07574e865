// One battle frame of skill effects: 10 effects of 6 sprites each, every sprite a 350 × 350 frame of a
// self-created light layer added onto the 800 × 600 scene (effects/ours: the manager's play calls with
// the picture cache warm), against SDL2 adding the same 60 keyed RGB565 surfaces with
// SDL_BLENDMODE_ADD (effects/sdl). A cache-miss decode of one layer column is timed on its own.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/global.h"
#include "base/settings.h"
#include "martial/kf_effect_cache.h"
#include "martial/kf_script.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/kf_writer.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"

namespace {

// Each case builds an EffectsScene, which installs the global effect manager and picture cache,
// feeds the manager generated scripts and keeps the slots it returns. Frame replays those slots
// onto the scene picture the manager gets through a hook. The SDL case reads the same layers from
// the manager's archive and repeats Frame's positions by hand, so a change to either layout must
// be made in both. The globals are replaced by each scene, so two scenes must not be alive at
// once.
constexpr int EffectCount = 10, SpritesPerEffect = 6, Layer = 350;
const char* const LayerNames[4] = {"1001", "1005", "1090", "1016"};

struct EffectsScene {
    TempDir dir;
    Tzor_PlainPic scene{800, 600};
    std::vector<int32_t> slots;
    EffectsScene() {
        fixtures::WriteKfData(dir.path());
        SetRoots(dir.path(), dir.path());
        TestKongFuFSPLV = 0;
        // The hook captures this, so the scene must stay at one address and the destructor has to
        // clear the hooks.
        TQuen_KFManager::Hooks().scenePicture = [this] { return &scene; };
        TQuen_KFManager::Hooks().playSound = [](const std::string&) {};
        make<TQuen_KFManager>();
        make<Tzor_CachePictures>().SetBudget(Tzor_CachePictures::BudgetForTier(3));
        // Ten effects at the caster, each page six layer frames spread around the point.
        std::vector<fixtures::MrgEntry> entries;
        for (int e = 0; e < EffectCount; ++e) {
            fixtures::KfScriptSpec s;
            s.EffectType = 0;
            s.LoopPage = 0;
            s.Speed = 20;
            for (int p = 0; p < 6; ++p) {
                fixtures::KfPageSpec page;
                for (int k = 0; k < SpritesPerEffect; ++k) {
                    fixtures::KfSpriteSpec sp;
                    sp.NeedsPicture = 1;
                    // Layers rotate with both indices: effect 3, sprite 2 takes (3 + 2) % 4 = 1,
                    // which is "1005". The SDL case picks its surfaces with the same expression.
                    sp.Name = LayerNames[(e + k) % 4];
                    // Three columns at -60, 0 and 60 by two rows at -25 and 25; sprite 5 lands at
                    // (60, 25).
                    sp.XOffset = static_cast<int16_t>((k % 3 - 1) * 60);
                    sp.YOffset = static_cast<int16_t>((k / 3) * 50 - 25);
                    // Page p shows the p-th 350-row frame down the layer column, so page 2 covers
                    // rows 700 to 1050.
                    sp.Top = p * Layer, sp.Right = Layer, sp.Bottom = p * Layer + Layer;
                    page.Sprites.push_back(sp);
                }
                s.Pages.push_back(std::move(page));
            }
            entries.push_back({std::to_string(700001 + e), fixtures::KfEffectEntry(s)});
        }
        // The scripts must be in place before the loop below looks them up by the same numbers,
        // 700001 to 700010.
        the<TQuen_KFManager>().ScriptFiles[9] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(entries));
        for (int e = 0; e < EffectCount; ++e) {
            int32_t kind = 0;
            slots.push_back(the<TQuen_KFManager>().LoadSkillEffect(700001 + e, kind, 0, 0));
        }
    }
    ~EffectsScene() {
        destroy<TQuen_KFManager>();
        destroy<Tzor_CachePictures>();
        TQuen_KFManager::Hooks() = {};
    }
    void Frame() {
        TQuen_KFManager& kf = the<TQuen_KFManager>();
        // Five columns by two rows: effect 7 plays at (400, 420). An eleventh effect would start a
        // third row at y = 680, below the 600-row scene.
        for (int e = 0; e < EffectCount; ++e)
            kf.PlaySkillEffect(130 + (e % 5) * 135, 160 + (e / 5) * 260, 400, 300, slots[static_cast<size_t>(e)]);
    }
};

void BM_EffectsOurs(benchmark::State& state) {
    EffectsScene s;
    s.Frame();  // warms the picture cache
    for (auto _ : state) {
        s.Frame();
        benchmark::DoNotOptimize(s.scene.Pixels[0]);
    }
}

void BM_EffectsSdl(benchmark::State& state) {
    // The same 60 frames as keyed RGB565 surfaces: the decoded layer columns' first frames.
    EffectsScene s;
    s.Frame();
    std::vector<SDL_Surface*> layers;
    for (const char* name : LayerNames) {
        Tzor_MrgFile* archive = the<TQuen_KFManager>().PictureFiles[7].get();
        Tzor_Mem8bit pic;
        archive->SeekEntry(archive->IndexOf(name), 0);
        pic.LoadFromMrg(*archive, archive->IndexOf(name));
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, Layer, Layer, 16, SDL_PIXELFORMAT_RGB565);
        // Copied row by row because the surface's pitch may differ from the picture's row size.
        // Rows or columns a smaller picture lacks stay zero, which the colour key then skips.
        for (int y = 0; y < Layer && y < pic.Height; ++y)
            std::memcpy(static_cast<uint8_t*>(surf->pixels) + y * surf->pitch, pic.Row(y), size_t(std::min(Layer, pic.Width)) * 2);
        SDL_SetColorKey(surf, SDL_TRUE, 0);
        SDL_SetSurfaceBlendMode(surf, SDL_BLENDMODE_ADD);
        layers.push_back(surf);
    }
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    for (auto _ : state) {
        for (int e = 0; e < EffectCount; ++e)
            for (int k = 0; k < SpritesPerEffect; ++k) {
                // Built anew for each sprite because SDL_BlitSurface writes the clipped rectangle
                // back into it. Half a layer is subtracted to centre the sprite: effect 0, sprite
                // 0 starts at (-105, -40) and is clipped.
                SDL_Rect at{130 + (e % 5) * 135 + (k % 3 - 1) * 60 - Layer / 2, 160 + (e / 5) * 260 + (k / 3) * 50 - 25 - Layer / 2, 0, 0};
                SDL_BlitSurface(layers[static_cast<size_t>((e + k) % 4)], nullptr, frame, &at);
            }
        benchmark::DoNotOptimize(frame->pixels);
    }
    for (SDL_Surface* l : layers) SDL_FreeSurface(l);
    SDL_FreeSurface(frame);
}

void BM_LayerDecodeOurs(benchmark::State& state) {
    EffectsScene s;
    Tzor_MrgFile* archive = the<TQuen_KFManager>().PictureFiles[7].get();
    // Looked up once outside the loop, so the timing covers the seek, the decode and the picture's
    // own construction and release.
    const int32_t entry = archive->IndexOf("1090");
    for (auto _ : state) {
        Tzor_Mem8bit pic;
        archive->SeekEntry(entry, 0);
        pic.LoadFromMrg(*archive, entry);
        benchmark::DoNotOptimize(pic.Pixels);
    }
}

}  // namespace

BENCHMARK(BM_EffectsOurs)->Name("effects/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectsSdl)->Name("effects/sdl")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerDecodeOurs)->Name("layer_decode/ours")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
