// A sea battle in view: 200 ships, 300 impact fires of every ship-manager kind and 1,000 cannon
// balls in flight, drawn into the 800 x 600 scene picture through our picture path (keyed copies of the
// ships, the manager's DrawEffects for the fires, its DrawShots for each ball and its shadow
// through the picture cache onto the back surface), against the same blits replayed with
// SDL_BlitSurface: keyed copies for the ships and balls, additive blends (SDL_BLENDMODE_ADD) for the
// fires, every source an RGB565 surface of the same pixels with colour key 0 and RLE.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/frametick.h"
#include "base/global.h"
#include "sea/dask_boatmanager.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/surface.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "world/zor_mapctrl.h"

namespace {

constexpr int32_t SeaSceneShips = 200;
constexpr int32_t SeaSceneFires = 300;
constexpr int32_t SeaSceneShots = 1000;
constexpr int32_t SeaBallFrame = TDask_Ammunition::FrameWidth;

// The balls' sheet as the cache reads it ("seaf64"): seven rows of four 21 x 17 balls, then the shadow at
// (0, 119)-(21, 136).
std::vector<uint16_t> SeaSceneBallSheet() {
    const int32_t w = 4 * SeaBallFrame, h = 136;
    std::vector<uint16_t> px(static_cast<size_t>(w) * h, 0);
    for (int32_t row = 0; row < 7; ++row)
        for (int32_t f = 0; f < 4; ++f)
            for (int32_t y = 0; y < 17; ++y)
                for (int32_t x = 0; x < SeaBallFrame; ++x)
                    if (std::hypot(x - 10.0, y - 8.0) <= 6.5)
                        px[static_cast<size_t>(row * 17 + y) * w + static_cast<size_t>(f * SeaBallFrame + x)] =
                            static_cast<uint16_t>(0x4208 + row * 0x0841 + f * 0x0020 + y);
    for (int32_t y = 0; y < 17; ++y)
        for (int32_t x = 0; x < SeaBallFrame; ++x)
            if (std::hypot((x - 10.0) / 8.0, (y - 8.0) / 3.5) <= 1.0) px[static_cast<size_t>(119 + y) * w + static_cast<size_t>(x)] = 0x18C3;
    return px;
}

// A frame strip: a widening ring on black in eight shades.
std::string SeaSceneStrip(int32_t w, int32_t h, int32_t frames) {
    std::vector<uint16_t> palette{0};
    for (int32_t i = 1; i <= 8; ++i) palette.push_back(static_cast<uint16_t>(((i * 3) << 11) | ((i * 5) << 5) | i));
    std::vector<uint8_t> idx(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(frames), 0);
    for (int32_t f = 0; f < frames; ++f)
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const double d = std::hypot((x - w / 2.0) / (w / 2.0), (y - h / 2.0) / (h / 2.0));
                const double k = std::max(0.0, 1.0 - std::fabs(d - (0.2 + 0.7 * (f + 1.0) / frames)) / 0.3);
                idx[(static_cast<size_t>(f) * h + static_cast<size_t>(y)) * w + static_cast<size_t>(x)] = static_cast<uint8_t>(std::lround(k * 8));
            }
    return fixtures::RlePictureEntry(w, h * frames, 0, 0, palette, idx);
}

std::string SeaSceneShip() {
    std::vector<uint16_t> palette{0, 0x8A22, 0xC618, 0x4208};
    std::vector<uint8_t> idx(160 * 140, 0);
    for (int32_t y = 0; y < 140; ++y)
        for (int32_t x = 0; x < 160; ++x) {
            const bool hull = y > 80 && std::abs(x - 80) < 70 - (y - 80);
            const bool sail = y > 10 && y <= 80 && std::abs(x - 80) < (y - 10) / 2 + 4;
            idx[static_cast<size_t>(y * 160 + x)] = hull ? 1 : sail ? 2 : (x == 80 && y <= 10 ? 3 : 0);
        }
    return fixtures::RlePictureEntry(160, 140, 0, 0, palette, idx);
}

Tzor_CachePicDB::UiArchives SeaSceneBallArchives() {
    // The pool a machine of the largest memory tier gives the cache, as the client sets it at start.
    PixelBudget = PixelBudgetForTier(2);
    const std::vector<uint16_t> sheet = SeaSceneBallSheet();
    Tzor_CachePicDB::UiArchives ui;
    ui[0] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"seaf64", fixtures::UiPictureEntry(4 * SeaBallFrame, 136, sheet)}}));
    return ui;
}

struct SeaSceneField {
    Made<Tzor_MapCtrl> map;
    Made<TDask_BoatManager> boats{ShipTables{}};
    Made<Tzor_CachePicDB> pictures{SeaSceneBallArchives(), Tzor_CachePicDB::NewsArchives{}};
    platform::Surface back{800, 600};
    Tzor_Mem8bit ship;
    std::vector<std::pair<int32_t, int32_t>> shipPlaces;
    static constexpr int32_t ViewX = 4000, ViewY = 3000;

    SeaSceneField() {
        FrameTick = 100'000;
        if (!SceneFramePic.Loaded) SceneFramePic.SetSize(800, 600);
        map->viewX = ViewX;
        map->viewY = ViewY;
        std::vector<fixtures::MrgEntry> first{{"Ammu01", SeaSceneStrip(70, 50, 9)},   {"Ammu02", SeaSceneStrip(230, 210, 15)},
                                              {"Ammu03", SeaSceneStrip(250, 210, 18)}, {"BigW", SeaSceneStrip(78, 105, 6)},
                                              {"MinW", SeaSceneStrip(58, 85, 6)},      {"SmlW", SeaSceneStrip(23, 48, 6)}};
        boats->effectArchives[0] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(first));
        boats->effectArchives[1] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"mwood", SeaSceneStrip(248, 247, 6)},
                                                                               {"bwood", SeaSceneStrip(320, 320, 8)},
                                                                               {"bfire3", SeaSceneStrip(120, 180, 11)},
                                                                               {"bfire5", SeaSceneStrip(110, 110, 11)}}));
        ship.LoadFromBytes(SeaSceneShip());
        ship.SetKeyColour(0);
        ship.SetKeyFlag(true);
        ship.MakeRunForm();
        for (int32_t i = 0; i < SeaSceneShips; ++i) shipPlaces.push_back({(i * 97) % 900 - 100, (i * 61) % 700 - 100});
        // Fires of every kind the manager places, spread over the view, each on some frame of its strip.
        static constexpr uint8_t Kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        for (int32_t i = 0; i < SeaSceneFires; ++i) {
            const uint8_t kind = Kinds[i % 10];
            const int32_t slot = boats->AddFireEffect(i, kind, ViewX + (i * 131) % 900 - 150, ViewY + (i * 71) % 650 - 150, 0);
            TDask_AmmuFire& f = *boats->fires[static_cast<size_t>(slot)];
            f.Frame = static_cast<uint8_t>(i % (f.LastFrame + 1));
        }
        boats->boardedShipId = 1;
        boats->AddBoat(1, 3, "own", ViewX + 400, ViewY + 300, 100, 100);
        // Balls of every cannon kind in flight over the view, each at some frame of its row, its shadow
        // below it.
        for (int32_t i = 0; i < SeaSceneShots; ++i) {
            const int32_t x = ViewX + (i * 173) % 860 - 30, y = ViewY + (i * 89) % 660 - 30;
            const int32_t slot = boats->AddShot(i, static_cast<uint8_t>(1 + i % 6), 30, x, y, x + 300, y + 200, false, false, 1);
            TDask_Ammunition& shot = *boats->shots[static_cast<size_t>(slot)];
            shot.PosX = x;
            shot.PosY = y;
            shot.ShadowX = x + 4;
            shot.ShadowY = y + 25 + i % 40;
            shot.Frame = static_cast<uint8_t>(i % 4);
        }
    }

    void Draw() {
        std::memset(SceneFramePic.Pixels, 0, static_cast<size_t>(SceneFramePic.Pitch) * 600);
        for (const auto& [x, y] : shipPlaces) SceneFramePic.Draw(x, y, ship, true);
        boats->DrawEffects(ViewX, ViewY);
        boats->DrawShots(back, ViewX, ViewY);
    }
};

void SeaOurs(benchmark::State& state) {
    SeaSceneField field;
    for (auto _ : state) {
        field.Draw();
        benchmark::DoNotOptimize(SceneFramePic.Pixels[0]);
    }
    state.counters["fires"] = field.boats->fireTop;
    state.counters["shots"] = field.boats->shotTop;
    // The balls landed on the back surface (a cache that found no sheet would draw none).
    const platform::PixelView v = field.back.View();
    int64_t lit = 0;
    for (int32_t y = 0; y < v.height; ++y)
        for (int32_t x = 0; x < v.width; ++x) lit += v.Row(y)[x] != 0;
    state.counters["ball_px"] = static_cast<double>(lit);
}

void SeaSdl(benchmark::State& state) {
    SeaSceneField field;
    struct Blit {
        const Tzor_MemSur* source;
        PicRect rect;
        int32_t x, y;
        bool additive;
    };
    struct Recorder final : BlitObserver {
        std::vector<Blit> blits;
        void OnBlit(const Tzor_PlainPic&, const BlitEvent& b) override {
            blits.push_back({&b.source, b.rect, b.x, b.y, b.mode == BlitMode::Additive});
        }
    } recorder;
    Tzor_PlainPic::Observer = &recorder;
    field.Draw();
    Tzor_PlainPic::Observer = nullptr;

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    std::map<std::pair<const Tzor_MemSur*, bool>, SDL_Surface*> surfaces;
    struct Replay {
        SDL_Surface* surface;
        SDL_Rect from, to;
    };
    std::vector<Replay> list;
    for (const Blit& b : recorder.blits) {
        const Tzor_MemSur& s = *b.source;
        SDL_Surface*& surface = surfaces[{b.source, b.additive}];
        if (!surface) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, s.Width, s.Height, 16, SDL_PIXELFORMAT_RGB565);
            for (int32_t y = 0; y < s.Height; ++y)
                std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, s.Row(y), static_cast<size_t>(s.Width) * 2);
            SDL_SetColorKey(surface, SDL_TRUE, 0);
            SDL_SetSurfaceRLE(surface, 1);
            SDL_SetSurfaceBlendMode(surface, b.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_NONE);
        }
        list.push_back({surface, {b.rect.Left, b.rect.Top, b.rect.Width(), b.rect.Height()}, {b.x, b.y, 0, 0}});
    }
    // The balls and their shadows: each ball's shadow, then the ball, keyed, from the same sheet.
    const std::vector<uint16_t> sheet = SeaSceneBallSheet();
    SDL_Surface* balls = SDL_CreateRGBSurfaceWithFormat(0, 4 * SeaBallFrame, 136, 16, SDL_PIXELFORMAT_RGB565);
    for (int32_t y = 0; y < 136; ++y)
        std::memcpy(static_cast<uint8_t*>(balls->pixels) + y * balls->pitch, &sheet[static_cast<size_t>(y) * 4 * SeaBallFrame],
                    static_cast<size_t>(4 * SeaBallFrame) * 2);
    SDL_SetColorKey(balls, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(balls, 1);
    for (int32_t i = 0; i < field.boats->shotTop; ++i) {
        const TDask_Ammunition& shot = *field.boats->shots[static_cast<size_t>(i)];
        list.push_back({balls, {0, 119, SeaBallFrame, 17}, {shot.ShadowX - SeaSceneField::ViewX, shot.ShadowY - SeaSceneField::ViewY, 0, 0}});
        list.push_back({balls, {shot.Frame * SeaBallFrame, shot.RowTop, SeaBallFrame, shot.RowBottom - shot.RowTop},
                        {shot.PosX - SeaSceneField::ViewX, shot.PosY - SeaSceneField::ViewY, 0, 0}});
    }
    for (auto _ : state) {
        SDL_FillRect(target, nullptr, 0);
        for (const Replay& r : list) {
            SDL_Rect to = r.to;
            SDL_BlitSurface(r.surface, &r.from, target, &to);
        }
        benchmark::DoNotOptimize(target->pixels);
    }
    state.counters["blits"] = static_cast<double>(list.size());
    for (auto& [key, surface] : surfaces) SDL_FreeSurface(surface);
    SDL_FreeSurface(balls);
    SDL_FreeSurface(target);
}

BENCHMARK(SeaOurs)->Name("sea/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(SeaSdl)->Name("sea/sdl")->Unit(benchmark::kMillisecond);

}  // namespace
