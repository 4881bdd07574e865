// The frame's 300 characters in their special looks: each in a special form (a blinking one for a third
// of them), with an action figure over it and a figure walking beside it, and every fifth with an open
// stall whose sign shows over it.
//   looks/ours  Tzor_MapCtrl::DrawMap (the forms and figures through the sprite composer), the copy to the
//               back surface and Tzor_MapCtrl::DrawOverlays (the signs: board and text), labels off
//   looks/sdl   the same pictures through SDL: the ground as one 800 × 600 surface, each character's form,
//               action and side figure frames and the boards as RGB565 surfaces with colour key and RLE
// The two sides differ in work: ours also writes the signs' text, copies the frame to the back surface and
// runs each figure through its pose and correction tables and the composed-picture lookup (as in
// bench_sprite's figures case, where the run blit alone is under the SDL side's whole); the SDL side only
// blits. A ratio a little over 1.0 here is that work, not the blits.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <map>
#include <vector>

#include "base/client_options.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "platform/surface.h"
#include "support/looks_art.h"
#include "sdl_sprite_surface.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "world/action_looks.h"
#include "world/dask_itemnpcmanager.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

void UseFrameScene();

namespace {

constexpr int LooksStallEvery = 5;
constexpr std::array<uint16_t, 3> LooksForms{41109, 10772, 20507};

// Puts the looks on the frame's characters for one case and takes them off after it, so that the other
// frame cases draw the plain scene.
struct LooksOn {
    LooksOn() {
        UseFrameScene();
        const std::filesystem::path root = std::filesystem::temp_directory_path() / "ql_bench_frame";
        if (!find<Tzor_CachePicDB>()) {
            std::vector<fixtures::MrgEntry> boards;
            uint32_t tone = 60;
            for (const fixtures::UiArtEntry& e : fixtures::StallSignPictures()) {
                const fixtures::Canvas c = fixtures::DrawEntry(e, tone++);
                boards.push_back({e.name, fixtures::UiPictureEntry(c.width, c.height, c.pixels)});
            }
            fixtures::WriteMrg(root / "pic/menu8.mrg", std::move(boards));
            make<Tzor_CachePicDB>("pic\\menu.mrg");
        }
        if (!find<TDask_ItemNpcManager>()) make<TDask_ItemNpcManager>();
        auto& men = the<Tzor_ManManager>();
        auto& signs = the<TDask_ItemNpcManager>().signs;
        for (int32_t i = 0; i < men.UsedCount(); ++i) {
            Tzor_Man* m = men.GetMan(i);
            m->SetItemEffect(LooksForms[size_t(i) % LooksForms.size()]);
            m->MarkA = uint8_t(1 + i % 2);
            m->MarkB = uint8_t(1 + i % 6);
            if (i % LooksStallEvery == 0) {
                TDask_ItemNpcManager::StallSign& s = signs[m->id];
                s.marked = true;
                s.x = m->x;
                s.y = m->y;
                s.lineCount = 2;
                s.lines = {"好货便宜卖"_gbk, "欢迎光临"_gbk, "", "", ""};
            }
        }
        TheClientOptions().values[ShowAllLabelsOption] = 0;
    }
    ~LooksOn() {
        auto& men = the<Tzor_ManManager>();
        for (int32_t i = 0; i < men.UsedCount(); ++i) {
            Tzor_Man* m = men.GetMan(i);
            m->effectFlag = 0;
            m->effectItem = 0;
            m->MarkA = m->MarkB = 0;
        }
        the<TDask_ItemNpcManager>().signs.clear();
        ClearActionLooks();
        TheClientOptions().values[ShowAllLabelsOption] = 1;
    }
};

void LooksOurs(benchmark::State& state) {
    LooksOn on;
    Tzor_MapCtrl& view = the<Tzor_MapCtrl>();
    platform::Surface back(800, 600);
    const platform::PixelView to = back.View();
    for (auto _ : state) {
        FrameTick += 20;
        view.DrawMap(0);
        for (int32_t y = 0; y < 600; ++y) std::copy_n(SceneFramePic.Row(y), 800, to.Row(y));
        view.DrawOverlays(back);
        view.DrawParticles(back);
        benchmark::ClobberMemory();
    }
    state.counters["tick_share"] = benchmark::Counter(
        double(state.iterations()) * 0.02, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * the<Tzor_ManManager>().UsedCount());
}

void LooksSdl(benchmark::State& state) {
    LooksOn on;
    // Every figure's 64 frames, made once.
    std::map<int, std::vector<std::pair<SDL_Surface*, fixtures::PackFrame>>> figures;
    for (const int figure : fixtures::LooksFigureNumbers())
        for (int d = 0; d < 8; ++d)
            for (int fr = 0; fr < 8; ++fr) {
                const fixtures::PackFrame f = fixtures::LooksFigureFrame(figure, d, fr);
                figures[figure].emplace_back(SdlSpriteSurface(f, fixtures::LooksFigurePalette(figure)), f);
            }
    std::array<SDL_Surface*, 2> boards{};
    {
        const auto pictures = fixtures::StallSignPictures();
        for (size_t k = 0; k < boards.size(); ++k) {
            const fixtures::Canvas c = fixtures::DrawEntry(pictures[k], uint32_t(60 + k));
            boards[k] = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 16, SDL_PIXELFORMAT_RGB565);
            for (int y = 0; y < c.height; ++y)
                std::copy_n(c.pixels.data() + size_t(y) * size_t(c.width), c.width,
                            reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(boards[k]->pixels) + y * boards[k]->pitch));
            SDL_SetColorKey(boards[k], SDL_TRUE, 0);
            SDL_SetSurfaceRLE(boards[k], 1);
        }
    }
    SDL_Surface* ground = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    const Tzor_ManManager& men = the<Tzor_ManManager>();
    auto blit = [&](int figure, const Tzor_Man& m, int dx, int dy) {
        auto& [s, f] = figures[figure][size_t((m.direction & 7) * 8 + m.frame % 8)];
        SDL_Rect at{m.x + dx + f.x, m.y + dy + f.y, 0, 0};
        SDL_BlitSurface(s, nullptr, target, &at);
    };
    for (auto _ : state) {
        SDL_BlitSurface(ground, nullptr, target, nullptr);
        for (int32_t i = 0; i < men.UsedCount(); ++i) {
            const Tzor_Man& m = *men.GetMan(i);
            blit(m.effectItem, m, 0, 0);
            if (const auto a = ActionFigure(m.MarkA)) blit(a->figure, m, a->dx, a->dy);
            if (const auto s = SideFigure(m.MarkB, m.direction)) blit(s->figure, m, s->dx, s->dy);
            if (i % LooksStallEvery == 0) {
                const bool right = m.x > 399;
                SDL_Rect at{right ? m.x - 135 : m.x + 15, m.y - 140, 0, 0};
                SDL_BlitSurface(boards[right ? 0 : 1], nullptr, target, &at);
            }
        }
        benchmark::ClobberMemory();
    }
    state.counters["tick_share"] = benchmark::Counter(
        double(state.iterations()) * 0.02, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * men.UsedCount());
    for (auto& [figure, frames] : figures)
        for (auto& [s, f] : frames) SDL_FreeSurface(s);
    for (SDL_Surface* b : boards) SDL_FreeSurface(b);
    SDL_FreeSurface(ground);
    SDL_FreeSurface(target);
}

}  // namespace

BENCHMARK(LooksOurs)->Name("looks/ours");
BENCHMARK(LooksSdl)->Name("looks/sdl");
