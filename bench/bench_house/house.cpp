// A furnished house floor: 120 placed kinds of 20 pieces each, drawn by the house engine's editing pass
// (house/ours: the picture cache, anchoring, corrections and keyed blits of every piece in depth order,
// each drawn only where no later piece covers it with opaque pixels), against the blits of the same pass
// drawing every piece whole, through SDL2's SDL_BlitSurface on keyed RLE surfaces (house/sdl). The floor
// covers each screen pixel some 16 times: the painter's blits write 7.6 M pixels a frame, ours 0.73 M
// and spend the rest of the time finding them (medians 0.54..0.69 of the reference, 0.83..1.08 before). And the cell
// under a map point: the engine's estimate and neighbour test (cell/ours) against the direct integer
// answer of a competent grid, the point turned into the diamonds' own axes and floored, then confirmed
// by the cells' own diamond test, whose edges (slope 0.333) are not quite the turned grid's, the
// neighbours tried on a miss (cell/direct).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "housing/house_draw.h"
#include "media/zor_file.h"
#include "support/house_kind_files.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

constexpr int32_t HouseBenchRecords = 120, HouseBenchPieces = 20, HouseBenchPictures = 40;

// A keyed piece picture: a rounded block of varied colours, 48..96 px wide and 40..100 px high.
std::string HouseBenchPicture(uint32_t seed) {
    std::mt19937 rng(seed);
    const int32_t w = 48 + static_cast<int32_t>(rng() % 49), h = 40 + static_cast<int32_t>(rng() % 61);
    std::vector<uint16_t> palette(16);
    for (size_t i = 1; i < palette.size(); ++i) palette[i] = static_cast<uint16_t>((rng() & 0xFFFE) | 0x0821);
    std::vector<uint8_t> indices(static_cast<size_t>(w * h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const bool corner = (x < 6 || x >= w - 6) && (y < 6 || y >= h - 6);
            indices[static_cast<size_t>(y * w + x)] = corner ? 0 : static_cast<uint8_t>(1 + (x / 4 + y / 3) % 15);
        }
    return fixtures::RlePictureEntry(w, h, 0, 0, palette, indices);
}

struct HouseBenchFloor {
    KSceneRef scene{23003, 9};
    std::unique_ptr<KInteriorEngine> engine;
    HouseBenchFloor() {
        std::vector<fixtures::MrgEntry> entries;
        for (int32_t p = 1; p <= HouseBenchPictures; ++p)
            entries.push_back({KPictureCache::PictureName(static_cast<uint16_t>(1000 + p)), HouseBenchPicture(static_cast<uint32_t>(p))});
        std::vector<std::unique_ptr<Tzor_MrgFile>> archives;
        archives.push_back(Tzor_MrgFile::FromBytes(fixtures::BuildMrg(entries)));
        engine = std::make_unique<KInteriorEngine>(InteriorKind::House,
                                                   std::make_unique<KPictureCache>(InteriorKind::House, std::move(archives), -1));
        // Kinds 1..120 of 20 pieces each, spread over a 4 x 5 block of cells.
        std::vector<fixtures::KindRecipe> kinds(HouseBenchRecords + 1);
        std::vector<fixtures::PieceAttrRecipe> attrs{{0, 0, 0, 0}};
        for (int32_t p = 1; p <= HouseBenchPictures; ++p)
            attrs.push_back({static_cast<uint16_t>(1000 + p), static_cast<uint8_t>(p % 2), 0, static_cast<uint8_t>(p % 7)});
        for (int32_t k = 1; k <= HouseBenchRecords; ++k) {
            fixtures::KindRecipe& kind = kinds[static_cast<size_t>(k)];
            kind.width = 4;
            kind.depth = 5;
            for (int32_t i = 0; i < HouseBenchPieces; ++i)
                kind.pieces.push_back({static_cast<uint16_t>(1001 + (k * 7 + i) % HouseBenchPictures), -(i % 4), -(i / 4)});
        }
        engine->Pieces.LoadPieceBytes(fixtures::PieceAttrFile(attrs), fixtures::KindFile(kinds, fixtures::TestInteriorKindKeys),
                                      fixtures::TestInteriorKindKeys);
        engine->Store.scene = [this] { return scene; };
        engine->Grid.SetSpans({1920, 1280});
        std::mt19937 rng(9);
        for (int32_t k = 1; k <= HouseBenchRecords; ++k)
            engine->Store.StoreFloorRecord(static_cast<uint16_t>(k), static_cast<uint16_t>(24 + rng() % 22),
                                           static_cast<uint16_t>(24 + rng() % 22), 1, 4, 5);
        engine->LoadCurrentLayout();
        SceneFramePic.SetSize(800, 600);
        engine->Target = &SceneFramePic;
    }
    void Frame() { engine->DrawEditingScene(500, 100); }
};

HouseBenchFloor& HouseFloor() {
    static HouseBenchFloor floor;
    return floor;
}

void BM_HouseOurs(benchmark::State& state) {
    HouseBenchFloor& f = HouseFloor();
    state.counters["pieces"] = f.engine->Draw.Counts[0] + f.engine->Draw.Counts[1];
    for (auto _ : state) {
        f.Frame();
        benchmark::DoNotOptimize(SceneFramePic.Pixels);
    }
}
BENCHMARK(BM_HouseOurs)->Name("house/ours")->Unit(benchmark::kMicrosecond);

struct HouseBenchBlit {
    const Tzor_MemSur* source;
    int32_t x, y;
};

class HouseBenchRecorder final : public BlitObserver {
public:
    std::vector<HouseBenchBlit> blits;
    void OnBlit(const Tzor_PlainPic&, const BlitEvent& b) override { blits.push_back({&b.source, b.x, b.y}); }
};

void BM_HouseSdl(benchmark::State& state) {
    HouseBenchFloor& f = HouseFloor();
    HouseBenchRecorder recorder;
    // Every piece whole, in depth order: the blits a plain painter's pass makes.
    f.engine->DrawCoveredPixels = true;
    Tzor_PlainPic::Observer = &recorder;
    f.Frame();
    Tzor_PlainPic::Observer = nullptr;
    f.engine->DrawCoveredPixels = false;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    std::map<const Tzor_MemSur*, SDL_Surface*> surfaces;
    std::vector<std::pair<SDL_Surface*, SDL_Rect>> replay;
    for (const HouseBenchBlit& b : recorder.blits) {
        SDL_Surface*& s = surfaces[b.source];
        if (!s) {
            const Tzor_MemSur& p = *b.source;
            s = SDL_CreateRGBSurfaceWithFormat(0, p.Width, p.Height, 16, SDL_PIXELFORMAT_RGB565);
            for (int32_t y = 0; y < p.Height; ++y)
                std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, p.Row(y), static_cast<size_t>(p.Width) * 2);
            SDL_SetColorKey(s, SDL_TRUE, 0);
            SDL_SetSurfaceRLE(s, 1);
        }
        replay.push_back({s, SDL_Rect{b.x, b.y, 0, 0}});
    }
    state.counters["pieces"] = static_cast<double>(replay.size());
    // Both ways must give the same picture from the same start.
    for (int32_t y = 0; y < SceneFramePic.Height; ++y) std::fill_n(SceneFramePic.Row(y), SceneFramePic.Width, uint16_t{0});
    f.Frame();
    for (auto& [surface, at] : replay) {
        SDL_Rect to = at;
        SDL_BlitSurface(surface, nullptr, target, &to);
    }
    for (int32_t y = 0; y < 600; ++y)
        if (std::memcmp(static_cast<const uint8_t*>(target->pixels) + y * target->pitch, SceneFramePic.Row(y), 800 * 2) != 0) {
            state.SkipWithError("the two ways draw different pictures");
            break;
        }
    for (auto _ : state) {
        for (auto& [surface, at] : replay) {
            SDL_Rect to = at;
            SDL_BlitSurface(surface, nullptr, target, &to);
        }
        benchmark::DoNotOptimize(target->pixels);
    }
    for (auto& [p, s] : surfaces) SDL_FreeSurface(s);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_HouseSdl)->Name("house/sdl")->Unit(benchmark::kMicrosecond);

// The diamond grid turned 45 degrees: the box centre of cell (c, r) is (X0 + 48 (r - c), Y0 + 16 (c + r)),
// so r = floor((dx + 3 dy + 48) / 96) and c = floor((3 dy - dx + 48) / 96) for a point inside a diamond.
InteriorCell CellBenchDirect(const KCellGrid& g, int32_t x, int32_t y) {
    const int64_t dx = int64_t{x} - (g.SpanX / 2 - 48), dy = int64_t{y} - (16 - g.SpanY / 2);
    const auto floorDiv = [](int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    return {static_cast<int32_t>(floorDiv(3 * dy - dx + 48, 96)), static_cast<int32_t>(floorDiv(dx + 3 * dy + 48, 96))};
}

// Points near random cells; those on a diamond's edge (where a grid has to pick a side by convention)
// are left out, so both ways must give the same cell for every point.
std::vector<InteriorPoint> CellBenchPoints(const KCellGrid& g) {
    std::mt19937 rng(4);
    std::vector<InteriorPoint> points;
    while (points.size() < 256) {
        const InteriorPoint p = g.CellToMapPos(static_cast<int32_t>(rng() % 300), static_cast<int32_t>(rng() % 300));
        const InteriorPoint q{p.x + static_cast<int32_t>(rng() % 61) - 30, p.y + static_cast<int32_t>(rng() % 17) - 8};
        const InteriorCell c = CellBenchDirect(g, q.x, q.y);
        if (InteriorPointInCell(c.col, c.row, g.SpanX, g.SpanY, 0, 0, q.x, q.y)) points.push_back(q);
    }
    return points;
}

void BM_CellOurs(benchmark::State& state) {
    KCellGrid g;
    g.SetSpans({1920, 1280});
    const std::vector<InteriorPoint> points = CellBenchPoints(g);
    for (auto _ : state)
        for (const InteriorPoint& p : points) benchmark::DoNotOptimize(g.MapPosToCell(p.x, p.y));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_CellOurs)->Name("cell/ours")->Unit(benchmark::kMicrosecond);

void BM_CellDirect(benchmark::State& state) {
    KCellGrid g;
    g.SetSpans({1920, 1280});
    const std::vector<InteriorPoint> points = CellBenchPoints(g);
    for (const InteriorPoint& p : points)
        if (!(CellBenchDirect(g, p.x, p.y) == g.MapPosToCell(p.x, p.y))) state.SkipWithError("the two ways disagree");
    const auto cell = [&g](int32_t x, int32_t y) {
        const InteriorCell c = CellBenchDirect(g, x, y);
        if (InteriorPointInCell(c.col, c.row, g.SpanX, g.SpanY, 0, 0, x, y)) return c;
        for (int32_t dc = -1; dc <= 1; ++dc)
            for (int32_t dr = -1; dr <= 1; ++dr)
                if (InteriorPointInCell(c.col + dc, c.row + dr, g.SpanX, g.SpanY, 0, 0, x, y)) return InteriorCell{c.col + dc, c.row + dr};
        return c;
    };
    for (auto _ : state)
        for (const InteriorPoint& p : points) benchmark::DoNotOptimize(cell(p.x, p.y));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_CellDirect)->Name("cell/direct")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
