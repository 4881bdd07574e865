// The building scene of a ship under construction: all 42 places holding parts, four workers busy at
// their last stage, seven stock columns and a drag picked up and dropped each frame, drawn by the model
// (shipyard/ours: its pictures keyed into the scene picture), against the same blits through SDL2's
// SDL_BlitSurface on keyed RLE surfaces (shipyard/sdl).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/global.h"
#include "sea/build_ship.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/font_writer.h"
#include "support/shipyard_art.h"
#include "world/zor_manmanager.h"

namespace {

// Sets up one busy shipyard by feeding the model three messages and a run of ticks, then times
// drawing it in two ways. The first benchmark times whole frames, with tick, drag and drawing. The
// second records the blits of a single frame through the picture observer, copies their sources
// into SDL surfaces and times only the replay. Both share one static scene and the global scene
// picture, so the clock and model state carry on from one run to the next.
constexpr int32_t YardBenchCaptain = 42;

struct YardBenchScene {
    // The scene's picture archive in a data folder of its own, where the model opens it.
    fixtures::TempDataRoot root;
    Made<Tzor_ManManager> men;
    Made<TDask_BuildShip> model;
    YardBenchScene() {
        men->ownId = YardBenchCaptain;
        root.Write(TDask_BuildShip::Archive, fixtures::ShipyardArchive());
        model->captainId = YardBenchCaptain;
        const std::vector<int32_t>& ids = fixtures::ShipyardPartIds();
        std::string enter{4, 3, 6, 4};
        enter += "Wave";
        // Three bytes per place: place number, part id, 50. The modulo starts at the second id and
        // wraps round, so the 42 places are filled however many ids there are.
        for (int32_t place = 1; place <= 42; ++place) {
            enter += static_cast<char>(place);
            enter += static_cast<char>(ids[static_cast<size_t>(place) % ids.size()]);
            enter += static_cast<char>(50);
        }
        model->HandleMessage(enter);
        std::string workers{5};
        for (int32_t w = 1; w <= 4; ++w) {
            workers += static_cast<char>(w);
            bytes::PutI32(workers, 100 + w);
            workers += static_cast<char>(w == 2 ? 12 : 23);
        }
        model->HandleMessage(workers);
        std::string stock{6};
        for (int32_t i = 0; i < 40; ++i) {
            stock += static_cast<char>(ids[static_cast<size_t>(i * 7) % ids.size()]);
            stock += static_cast<char>(i);
        }
        model->HandleMessage(stock);
        // Ticks at 10,001, 20,002, 30,003 and 40,004; the frame clock below starts from the last
        // of these, so time never steps back.
        for (uint32_t t = 10'001; t <= 40'004; t += 10'001) model->Tick(t);  // every worker at stage 3
        SceneFramePic.SetSize(800, 600);
    }
    uint32_t now = 40'004;
    void Frame() {
        model->Tick(now += 20);
        const auto& column = model->columnAreas[2];
        model->StartDrag(column.left + 30, column.top + 30);
        model->MouseUp(400, 20);  // dropped where nothing takes it
        model->Draw(SceneFramePic);
    }
};

// Google Benchmark may call a benchmark function several times while it settles the iteration
// count; the static keeps the setup to one run, outside the timed loops.
YardBenchScene& YardScene() {
    static YardBenchScene scene;
    return scene;
}

void BM_ShipyardOurs(benchmark::State& state) {
    YardBenchScene& s = YardScene();
    for (auto _ : state) {
        s.Frame();
        benchmark::DoNotOptimize(SceneFramePic.Pixels);
    }
}
BENCHMARK(BM_ShipyardOurs)->Name("shipyard/ours")->Unit(benchmark::kMicrosecond);

struct YardBenchBlit {
    // Borrowed from the drawn picture, which must outlive the copying of its pixels after the
    // frame.
    const Tzor_MemSur* source;
    PicRect rect;
    int32_t x, y;
    bool key;
};

class YardBenchRecorder final : public BlitObserver {
public:
    std::vector<YardBenchBlit> blits;
    void OnBlit(const Tzor_PlainPic&, const BlitEvent& b) override { blits.push_back({&b.source, b.rect, b.x, b.y, b.useKey}); }
};

void BM_ShipyardSdl(benchmark::State& state) {
    YardBenchScene& s = YardScene();
    YardBenchRecorder recorder;
    Tzor_PlainPic::Observer = &recorder;
    s.Frame();
    // Cleared straight after the one frame, because the recorder is a local and the static pointer
    // would outlive it.
    Tzor_PlainPic::Observer = nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    // The colour key belongs to the surface, so a picture drawn both keyed and unkeyed needs two
    // of them.
    std::map<std::pair<const Tzor_MemSur*, bool>, SDL_Surface*> surfaces;
    struct Replay {
        SDL_Surface* surface;
        SDL_Rect from, to;
    };
    std::vector<Replay> replay;
    for (const YardBenchBlit& b : recorder.blits) {
        SDL_Surface*& surface = surfaces[{b.source, b.key}];
        if (!surface) {
            const Tzor_MemSur& p = *b.source;
            surface = SDL_CreateRGBSurfaceWithFormat(0, p.Width, p.Height, 16, SDL_PIXELFORMAT_RGB565);
            // Copied row by row, as the two pitches may differ; a pixel takes two bytes.
            for (int32_t y = 0; y < p.Height; ++y)
                std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, p.Row(y), static_cast<size_t>(p.Width) * 2);
            if (b.key) SDL_SetColorKey(surface, SDL_TRUE, 0);
            SDL_SetSurfaceRLE(surface, 1);
        }
        // A rectangle without width stands for the whole picture. Otherwise right and bottom are
        // exclusive: 10 to 50 gives a width of 40.
        const bool whole = b.rect.Right <= b.rect.Left;
        const SDL_Rect from = whole ? SDL_Rect{0, 0, surface->w, surface->h}
                                    : SDL_Rect{b.rect.Left, b.rect.Top, b.rect.Right - b.rect.Left, b.rect.Bottom - b.rect.Top};
        replay.push_back({surface, from, SDL_Rect{b.x, b.y, 0, 0}});
    }
    state.counters["blits"] = static_cast<double>(replay.size());
    for (auto _ : state) {
        for (Replay& r : replay) {
            // SDL writes the clipped rectangle back into its destination argument. Without this
            // copy, a blit at x = -10 would be stored as 0 and land in the wrong place on the next
            // pass.
            SDL_Rect to = r.to;
            SDL_BlitSurface(r.surface, &r.from, target, &to);
        }
        benchmark::DoNotOptimize(target->pixels);
    }
    // The map owns the surfaces and the replay list only points at them, so they are freed after
    // the last pass.
    for (auto& [key, surface] : surfaces) SDL_FreeSurface(surface);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_ShipyardSdl)->Name("shipyard/sdl")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
