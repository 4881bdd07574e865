// A hundred carriages in view, each stepped along its path and drawn with its figure and its four label
// lines (vehicles/ours): the manager's frame step, a keyed copy of a 150 x 120 carriage frame into the
// 800 x 600 scene picture per vehicle, and the label texts through the bitmap-font renderer onto the back
// surface; against the same figure copies and one keyed SDL_BlitSurface of a pre-drawn 200 x 80 label per
// vehicle (vehicles/sdl), every source an RGB565 surface with colour key 0 and RLE.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/frametick.h"
#include "base/settings.h"
#include "sea/transport/cart_manager.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "support/cart_route_files.h"
#include "support/font_writer.h"

namespace {

constexpr int32_t VehicleCount = 100;
constexpr int32_t FigureW = 150, FigureH = 120;

// Fonts of random ink in every slot, loaded once.
struct VehicleFonts {
    fixtures::TempDataRoot folder;
    std::unique_ptr<Tzor_Chinese> renderer;
    VehicleFonts() {
        std::mt19937 rng(11);
        fixtures::FontPair f{fixtures::BlankFont16(), fixtures::BlankFont24()};
        auto random = [&](int w, int h) { return fixtures::RandomInkGlyph(rng, w, h); };
        for (int b = 0; b < 256; ++b) fixtures::PutGlyph(f.font16, fixtures::GlyphSlot::Half16, b, random(8, 16));
        for (int i = 0; i < 400; ++i) fixtures::PutGlyph(f.font16, fixtures::GlyphSlot::Full16, i, random(16, 16));
        fixtures::WriteFontSet(folder.path(), TheSharedKeys().fontKey, f, f);
        FontKind = 0;
        LoadFontFiles();
        SetUpGlyphCaches(2);
        renderer = std::make_unique<Tzor_Chinese>();
    }
};

// The field: line 1's path 1 winding over the view, and a hundred runs of lines 1..4 spread along it.
struct VehicleField {
    static constexpr int32_t ViewX = 0, ViewY = 0;
    TDask_CartManager carts{Tables()};
    Tzor_PlainPic figure{FigureW, FigureH};
    platform::Surface back{800, 600};
    uint32_t now = 100'000;

    static cartfile::CartTables Tables() {
        std::vector<std::pair<uint16_t, uint16_t>> points;
        for (int i = 0; i < 49; ++i) points.push_back({uint16_t(60 + (i % 7) * 110), uint16_t(40 + (i / 7) * 80 + (i % 2) * 30)});
        cartfile::CartTables t;
        std::vector<std::string> problems;
        std::vector<fixtures::CartPathRow> rows;
        for (uint8_t line = 1; line <= 4; ++line) rows.push_back({line, 1, points});
        cartfile::ReadPaths(fixtures::CartPathFile(rows), t, problems);
        return t;
    }

    VehicleField() {
        FrameTick = now;
        SceneFramePic = Tzor_PlainPic(800, 600);
        for (int32_t y = 0; y < FigureH; ++y)
            for (int32_t x = 0; x < FigureW; ++x) {
                const bool body = (x - 75) * (x - 75) / 2400.0 + (y - 70) * (y - 70) / 1600.0 < 1.0;
                figure.Row(y)[x] = body ? uint16_t(0x8A22 + ((x / 8 + y / 8) & 7)) : 0;
            }
        const cartfile::Path& path = *carts.Tables().PathOf(1, 1);
        for (int32_t n = 0; n < VehicleCount; ++n) {
            const int32_t id = 100 * (1 + n / 25) + n % 25;
            const int32_t slot = carts.CreateOrUpdate(id);
            TDask_Cart& c = *carts.GetVehicle(slot);
            carts.StartOnPath(slot, path, n % 40, 1, 2);
            c.countdown = 20;
            c.seats[1 + n % 20] = 1000 + n;
        }
    }

    void Frame() {
        now += 20;
        FrameTick = now;
        carts.UpdateAll(now);
        // A vehicle at the end of the path sets out from its start again, so every frame steps a hundred.
        for (int32_t i = 0; i < carts.UsedRange(); ++i)
            if (TDask_Cart* c = carts.GetVehicle(i); c && !c->moving) carts.StartOnPath(i, *carts.Tables().PathOf(1, 1), 0, 1, 2);
        std::memset(SceneFramePic.Pixels, 0, static_cast<size_t>(SceneFramePic.Pitch) * 600);
        for (int32_t i = 0; i < carts.UsedRange(); ++i)
            if (TDask_Cart* c = carts.GetVehicle(i)) {
                SceneFramePic.Draw(c->x - ViewX - FigureW / 2, c->y - ViewY - FigureH + 20, figure, true);
                c->DrawLabel(ViewX, ViewY, back);
            }
    }
};

void VehiclesOurs(benchmark::State& state) {
    static VehicleFonts fonts;
    VehicleField field;
    for (auto _ : state) {
        field.Frame();
        benchmark::DoNotOptimize(SceneFramePic.Pixels[0]);
    }
    state.counters["vehicles"] = field.carts.LiveCount();
}

void VehiclesSdl(benchmark::State& state) {
    static VehicleFonts fonts;
    VehicleField field;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* figure = SDL_CreateRGBSurfaceWithFormat(0, FigureW, FigureH, 16, SDL_PIXELFORMAT_RGB565);
    for (int32_t y = 0; y < FigureH; ++y)
        std::memcpy(static_cast<uint8_t*>(figure->pixels) + y * figure->pitch, field.figure.Row(y), size_t(FigureW) * 2);
    // One label as the renderer draws it, taken from the back surface.
    platform::Surface labelBack(800, 600);
    field.carts.GetVehicle(0)->DrawLabel(field.carts.GetVehicle(0)->x - 50, field.carts.GetVehicle(0)->y - 120, labelBack);
    SDL_Surface* label = SDL_CreateRGBSurfaceWithFormat(0, 200, 80, 16, SDL_PIXELFORMAT_RGB565);
    const platform::PixelView v = labelBack.View();
    for (int32_t y = 0; y < 80; ++y)
        std::memcpy(static_cast<uint8_t*>(label->pixels) + y * label->pitch, v.Row(y), 200 * 2);
    for (SDL_Surface* s : {figure, label}) {
        SDL_SetColorKey(s, SDL_TRUE, 0);
        SDL_SetSurfaceRLE(s, 1);
    }
    for (auto _ : state) {
        SDL_FillRect(target, nullptr, 0);
        for (int32_t i = 0; i < field.carts.UsedRange(); ++i)
            if (const TDask_Cart* c = field.carts.GetVehicle(i)) {
                SDL_Rect to{c->x - FigureW / 2, c->y - FigureH + 20, 0, 0};
                SDL_BlitSurface(figure, nullptr, target, &to);
                SDL_Rect at{c->x - 50, c->y - 120, 0, 0};
                SDL_BlitSurface(label, nullptr, back, &at);
            }
        benchmark::DoNotOptimize(target->pixels);
    }
    for (SDL_Surface* s : {target, back, figure, label}) SDL_FreeSurface(s);
}

}  // namespace

BENCHMARK(VehiclesOurs)->Name("vehicles/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(VehiclesSdl)->Name("vehicles/sdl")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
