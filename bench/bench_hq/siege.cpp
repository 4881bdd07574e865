// A siege frame of a headquarters: 1,500 placed pieces (joined walls, towers in their damage states and
// ten effect buildings) drawn by the headquarters drawer with the animated building effects added on top
// (hq/ours: the depth-ordered walk, the wall joins, the damage table, the picture cache's keyed blits and
// the additive effect strips), against the same blits through SDL2's SDL_BlitSurface on keyed RLE
// surfaces, the strips with additive blending (hq/sdl).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "housing/house_draw.h"
#include "housing/hq_interior.h"
#include "housing/hq_siege.h"
#include "media/zor_file.h"
#include "support/house_kind_files.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

// The first SiegeBenchEffects records become the effect buildings, so this number must match the
// length of the list of effect pictures in the constructor.
constexpr int32_t SiegeBenchRecords = 1500, SiegeBenchEffects = 10;

// A keyed picture of w x h in varied colours with transparent corners.
std::string SiegeBenchPicture(int32_t w, int32_t h, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint16_t> palette(16);
    // The OR sets the lowest bit of red, green and blue in 565, so colours 1..15 are never 0, the
    // value hq/sdl keys out. The AND clears each channel's top bit, which keeps red and blue at 15
    // of 31 or less and green at 31 of 63 or less.
    for (size_t i = 1; i < palette.size(); ++i) palette[i] = static_cast<uint16_t>((rng() & 0x7BEE) | 0x0821);
    std::vector<uint8_t> indices(static_cast<size_t>(w * h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const bool corner = (x < 6 || x >= w - 6) && (y < 6 || y >= h - 6);
            // Index 0 keeps the palette's zero and marks the 6 x 6 corners; the rest cycle through
            // 1..15, so x = 20, y = 9 gives 1 + (5 + 3) % 15 = 9.
            indices[static_cast<size_t>(y * w + x)] = corner ? 0 : static_cast<uint8_t>(1 + (x / 4 + y / 3) % 15);
        }
    return fixtures::RlePictureEntry(w, h, 0, 0, palette, indices);
}

// Built once and used by both benchmarks. It must stay at one address, because the scene callback
// captures this, and it owns the strip archive whose raw pointer goes to the shared effect state.
struct SiegeBenchFrame {
    KSceneRef scene{9701, 6, true, 5, 0};  // a battle of kind 5 runs the building effects
    TVosk_KDraw draw;
    std::unique_ptr<Tzor_MrgFile> tenth;

    SiegeBenchFrame() {
        std::vector<fixtures::MrgEntry> entries;
        std::vector<uint16_t> pictures{1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 916};
        for (uint16_t p = 305; p <= 372; ++p) pictures.push_back(p);
        // Walls (1..13) come out 96 x 180, towers (305..318) 96 x 120, and 356 and up 240 x 120.
        for (uint16_t p : pictures)
            entries.push_back({KPictureCache::PictureName(p), SiegeBenchPicture(p >= 356 ? 240 : 96, p <= 13 ? 180 : 120, p)});
        std::vector<std::unique_ptr<Tzor_MrgFile>> archives;
        archives.push_back(Tzor_MrgFile::FromBytes(fixtures::BuildMrg(entries)));
        draw.engine->Cache = std::make_unique<KPictureCache>(InteriorKind::Headquarters, std::move(archives), -1);
        // Kinds 1 (stone wall), 100 (arrow tower) and 103 (poison-gas pillar), one piece each.
        std::vector<fixtures::KindRecipe> kinds(163);
        // Kinds count from 1, so entry 0 stays empty; the table has to reach past 103, the highest
        // kind placed below.
        for (size_t k = 1; k < kinds.size(); ++k) kinds[k] = {1, 1, 1, {{static_cast<uint16_t>(k), 0, 0}}};
        draw.engine->Pieces.LoadPieceBytes(fixtures::PieceAttrFile({{0, 0, 0, 0}}),
                                           fixtures::KindFile(kinds, fixtures::TestInteriorKindKeys),
                                           fixtures::TestInteriorKindKeys);
        draw.sceneRef = [this] { return scene; };
        draw.engine->Grid.SetSpans({0, 0});
        // The effect strips: "24".."39" of the sizes their frames are cut from.
        std::vector<fixtures::MrgEntry> strips;
        for (int32_t s = 24; s <= 39; ++s) {
            const bool c = s >= 36;
            // For example, 24 is 3700 x 151, 30 is 2940 x 92, 36 is 3272 x 130 and 37 is 3927 x
            // 143.
            const int32_t w = c ? (s == 36 || s == 39 ? 192 * 17 + 8 : 231 * 17) : (s <= 29 ? 185 * 20 : 147 * 20);
            const int32_t h = c ? (s == 36 || s == 39 ? 130 : 143) : (s <= 26 ? 151 : s <= 29 ? 143 : 92);
            strips.push_back({std::to_string(s), SiegeBenchPicture(w, h, static_cast<uint32_t>(s))});
        }
        tenth = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(strips));
        TheHqDrawState().effects.Load(tenth.get());
        // Walls in runs, towers in damage states, and the effect buildings, on the cells in view.
        KLayoutStore& store = draw.engine->Store;
        const int32_t layout = store.CurrentIndex();
        // A fixed seed repeats the same siege on every run; adding or reordering a draw from rng
        // changes all the records after it.
        std::mt19937 rng(11);
        const uint16_t effects[SiegeBenchEffects] = {356, 357, 360, 363, 365, 366, 369, 372, 356, 365};
        for (int32_t i = 0; i < SiegeBenchRecords; ++i) {
            // The column is 0..15 and the row lies 2..10 beyond it, so c = 3 gives rows 5..13.
            // That is 144 cells for 1,500 records, so many pieces share a cell and overlap
            // heavily.
            const int32_t c = static_cast<int32_t>(rng() % 16), r = c + static_cast<int32_t>(rng() % 9) - 4 + 6;
            uint16_t kind = 1, picture = static_cast<uint16_t>(1 + rng() % 3);
            uint8_t state = 0;
            // Records 0..9 are effect buildings, then every tenth from 10 to 1490 is a tower (149
            // of them), and the other 1,341 stay walls with pictures 1..3.
            if (i < SiegeBenchEffects) {
                kind = 103;
                picture = effects[i];
            } else if (i % 10 == 0) {
                kind = 100;
                picture = static_cast<uint16_t>(305 + rng() % 14);
                state = static_cast<uint8_t>(rng() % 5);
            }
            // The record is filled in slot i, and the same i goes to AddPiece, so the two must
            // stay in step.
            KLayoutRecord& rec = store.Layout(layout)[static_cast<size_t>(i)];
            rec = {KLayoutStore::UnitCodeOf(kind), kind, static_cast<uint16_t>(c), static_cast<uint16_t>(r), 1, state, 1, 1, 0};
            draw.engine->AddPiece(picture, c, r, static_cast<uint16_t>(i), 1, false);
        }
        // Frame walks the layer by index, so the depth order has to be settled here, after the
        // last AddPiece. The wall grid likewise is refilled once all the walls are in.
        draw.engine->Draw.SortLayer(1);
        hq_walls::RefillWallGrid(*draw.engine);
        SceneFramePic.SetSize(800, 600);
        draw.engine->Target = &SceneFramePic;
    }
    // Nothing clears the target first: each frame is drawn over the one before, as the replay in
    // hq/sdl does on its own surface.
    void Frame() {
        for (int32_t i = 0; i < draw.engine->Draw.Counts[1]; ++i) HqDrawPlacedPiece(draw, -400, -100, 0, false, i);
    }
};

// The static is built on the first call, which both benchmarks make before their timed loop, so
// the set-up is not measured.
SiegeBenchFrame& SiegeFrame() {
    static SiegeBenchFrame frame;
    return frame;
}

void BM_SiegeOurs(benchmark::State& state) {
    SiegeBenchFrame& f = SiegeFrame();
    // This counts placed pieces, while the counter of the same name in hq/sdl counts recorded
    // blits; a piece that takes several blits makes them differ.
    state.counters["pieces"] = f.draw.engine->Draw.Counts[1];
    for (auto _ : state) {
        f.Frame();
        benchmark::DoNotOptimize(SceneFramePic.Pixels);
    }
}
BENCHMARK(BM_SiegeOurs)->Name("hq/ours")->Unit(benchmark::kMicrosecond);

struct SiegeBenchBlit {
    const Tzor_MemSur* source;
    PicRect rect;
    int32_t x, y;
    bool additive;
};

// Keeps the blits in the order they were made, which the replay must follow. The source is held by
// address, so the pictures have to stay alive until hq/sdl has copied them.
class SiegeBenchRecorder final : public BlitObserver {
public:
    std::vector<SiegeBenchBlit> blits;
    void OnBlit(const Tzor_PlainPic&, const BlitEvent& b) override {
        blits.push_back({&b.source, b.rect, b.x, b.y, b.mode == BlitMode::Additive});
    }
};

// Records one frame of the drawer, turns each source picture into an SDL surface, then times the
// replay of the list alone, without the walk, joins or lookups that led to it.
void BM_SiegeSdl(benchmark::State& state) {
    SiegeBenchFrame& f = SiegeFrame();
    SiegeBenchRecorder recorder;
    Tzor_PlainPic::Observer = &recorder;
    f.Frame();
    // The observer is shared by all pictures and points at a local, so it must be taken off before
    // this function returns.
    Tzor_PlainPic::Observer = nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    // Keyed by picture and mode, since a surface carries its own blend setting and one picture may
    // be drawn both ways.
    std::map<std::pair<const Tzor_MemSur*, bool>, SDL_Surface*> surfaces;
    struct Replay {
        SDL_Surface* surface;
        SDL_Rect from, to;
        bool whole;
    };
    std::vector<Replay> replay;
    for (const SiegeBenchBlit& b : recorder.blits) {
        // A new key yields a null pointer, and s refers to the map's slot, so the surface made
        // below is kept for later blits of that picture.
        SDL_Surface*& s = surfaces[{b.source, b.additive}];
        if (!s) {
            const Tzor_MemSur& p = *b.source;
            s = SDL_CreateRGBSurfaceWithFormat(0, p.Width, p.Height, 16, SDL_PIXELFORMAT_RGB565);
            // Copied row by row because SDL may pad its rows: the pitch can exceed Width * 2.
            for (int32_t y = 0; y < p.Height; ++y)
                std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, p.Row(y), static_cast<size_t>(p.Width) * 2);
            SDL_SetColorKey(s, SDL_TRUE, 0);
            if (b.additive) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_ADD);
            else SDL_SetSurfaceRLE(s, 1);
        }
        // An empty rectangle stands for the whole picture and is replayed as a null source; Left
        // 185, Right 370 instead becomes x = 185, w = 185.
        const bool whole = b.rect.Right <= b.rect.Left;
        replay.push_back({s, SDL_Rect{b.rect.Left, b.rect.Top, b.rect.Right - b.rect.Left, b.rect.Bottom - b.rect.Top},
                          SDL_Rect{b.x, b.y, 0, 0}, whole});
    }
    state.counters["pieces"] = static_cast<double>(replay.size());
    for (auto _ : state) {
        for (Replay& r : replay) {
            // SDL writes the clipped rectangle back into its argument. Without a fresh copy, a
            // piece at x = -20 would return as x = 0 and be drawn there in the next pass.
            SDL_Rect to = r.to;
            SDL_BlitSurface(r.surface, r.whole ? nullptr : &r.from, target, &to);
        }
        benchmark::DoNotOptimize(target->pixels);
    }
    // The replay list borrows these surfaces, so they are freed after the last pass, once each
    // through the map.
    for (auto& [p, s] : surfaces) SDL_FreeSurface(s);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_SiegeSdl)->Name("hq/sdl")->Unit(benchmark::kMicrosecond);

}  // namespace
