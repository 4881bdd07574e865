// A frame on the burning deck of a large ship: 28 deck fires (230 x 210 frames added into the scene
// picture, each with its 270 x 224 glow merged by per-pixel maximum) and the ship control window drawn
// over the bottom strip through the picture cache: our path, against the same fire frames blitted with
// SDL_BlitSurface in SDL_BLENDMODE_ADD, the glows merged by a plain per-pixel max loop and the window's
// pictures blitted keyed by SDL. The frame budget is 20 ms; the deck's share should stay under 5.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/frametick.h"
#include "base/global.h"
#include "sea/dask_boatmanager.h"
#include "sea/windows/dask_ctrlboat.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/surface.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

// The fire count follows the boat manager's capacity, so filling every slot in DeckField and
// reporting the "fires" counter stay in step if that capacity changes.
constexpr int32_t DeckFires = TDask_BoatManager::DamageFireCapacity;
// The view's corner on the map. Fires are placed relative to it, and both cases subtract it again
// to reach screen coordinates.
constexpr int32_t DeckViewX = 1000, DeckViewY = 800;

// A frame strip of rising flame tongues in eight warm shades on black.
std::string DeckFireStrip(int32_t w, int32_t h, int32_t frames) {
    // Index 0 is black, which is also the colour key in the plain case. The shades stay inside
    // RGB565: i = 8 gives red 28, green 48, blue 4.
    std::vector<uint16_t> palette{0};
    for (int32_t i = 1; i <= 8; ++i) palette.push_back(static_cast<uint16_t>(((20 + i) << 11) | ((i * 6) << 5) | (i / 2)));
    std::vector<uint8_t> idx(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(frames), 0);
    for (int32_t f = 0; f < frames; ++f)
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                // u runs from -1 at the left edge to about 1 at the right, and v is the height
                // above the bottom, 1 on the top row. The flame narrows as v grows: at v = 1 only
                // |u| < 0.2 can light, and there k is at most 0.2, which rounds to index 2.
                const double u = (x - w / 2.0) / (w / 2.0), v = 1.0 - static_cast<double>(y) / h;
                const double tongue = 0.5 + 0.5 * std::sin(u * 9 + f * 0.7 + v * 5);
                const double k = std::max(0.0, (1.0 - std::fabs(u) - v * 0.8) * tongue);
                // Frames are stacked downwards, so frame f starts at row f * h. Clamping k to 1
                // keeps the index within the nine palette entries.
                idx[(static_cast<size_t>(f) * h + static_cast<size_t>(y)) * w + static_cast<size_t>(x)] = static_cast<uint8_t>(std::lround(std::min(1.0, k) * 8));
            }
    return fixtures::RlePictureEntry(w, h * frames, 0, 0, palette, idx);
}

// A UI picture of flat colour with a lighter frame; the background leaves its top 30 rows clear.
std::vector<uint16_t> DeckUiPixels(int32_t w, int32_t h, uint16_t colour, int32_t clearTop = 0) {
    // Both cases build their window pictures through this function, so they draw the same pixels.
    std::vector<uint16_t> px(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint16_t& p = px[static_cast<size_t>(y * w + x)];
            if (y < clearTop) p = 0;
            else if (x == 0 || y == clearTop || x == w - 1 || y == h - 1) p = 0xC618;
            else p = static_cast<uint16_t>(colour + ((x * 3 + y) & 7));
        }
    return px;
}

struct DeckPicture {
    const char* name;
    int32_t w, h;
    uint16_t colour;
    int32_t clearTop;
};
// Read by DeckUiArchives and again by DeckPlain. A name used in DeckPlain's part list must appear
// here, or its lookup gives a null surface and nothing is drawn for it.
constexpr DeckPicture DeckPictures[] = {{"seaf37", 800, 158, 0x6203, 30}, {"seaf45", 170, 240, 0x31A6, 0}, {"seaf44", 103, 80, 0xA500, 0},
                                        {"seaf63", 18, 72, 0x8410, 0},    {"seaf69", 18, 18, 0x8010, 0},    {"seaf77", 25, 25, 0xA514, 0},
                                        {"seaf56", 176, 46, 0x2945, 0}};

// Runs as the initialiser of DeckField::pictures, so the pixel budget is set before the picture
// cache is constructed.
Tzor_CachePicDB::UiArchives DeckUiArchives() {
    PixelBudget = PixelBudgetForTier(2);
    std::vector<fixtures::MrgEntry> entries;
    for (const DeckPicture& p : DeckPictures)
        entries.push_back({p.name, fixtures::UiPictureEntry(p.w, p.h, DeckUiPixels(p.w, p.h, p.colour, p.clearTop))});
    Tzor_CachePicDB::UiArchives ui;
    ui[0] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(entries));
    return ui;
}

// The scene shared by both cases: the fires, their glows and the control window. Building it also
// sets the global tick, pixel budget and scene picture. The window is made last, in the
// constructor body, and destroyed first, in the destructor body, while the managers are still
// alive.
struct DeckField {
    Made<TDask_BoatManager> boats{ShipTables{}};
    Made<Tzor_CachePicDB> pictures{DeckUiArchives(), Tzor_CachePicDB::NewsArchives{}};
    TDask_CtrlBoat* window = nullptr;

    DeckField() {
        FrameTick = 100'000;
        if (!SceneFramePic.Loaded) SceneFramePic.SetSize(800, 600);
        boats->effectArchives[0] =
            Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"Ammu02", DeckFireStrip(230, 210, 13)}, {"Ammu03", DeckFireStrip(250, 210, 17)}}));
        // The two glows: a soft round light.
        for (size_t i = 0; i < 2; ++i) {
            auto glow = std::make_unique<Tzor_PlainPic>();
            glow->SetSize(270, 224);
            for (int32_t y = 0; y < 224; ++y)
                for (int32_t x = 0; x < 270; ++x) {
                    // 1 at the centre (135, 112), falling to 0 on the ellipse that touches the
                    // picture's edges. The corners lie outside it, where the clamp stops k from
                    // going negative.
                    const double k = std::max(0.0, 1.0 - std::hypot((x - 135) / 135.0, (y - 112) / 112.0));
                    // The first glow peaks at red 28 and the second at 31, the most five bits
                    // hold; both peak at green 30 with no blue.
                    glow->Row(y)[x] = static_cast<uint16_t>((static_cast<int32_t>(k * (28 + 3 * i)) << 11) | (static_cast<int32_t>(k * 30) << 5));
                }
            boats->lights[i] = std::move(glow);
        }
        for (int32_t i = 0; i < DeckFires; ++i) {
            // Screen positions from -100 to 599 across and -80 to 369 down, so some fires hang
            // over the left and top edges and exercise clipping. Fire 6 lands at 822 % 700 - 100 =
            // 22 and 498 % 450 - 80 = -32.
            const int32_t x = DeckViewX + (i * 137) % 700 - 100, y = DeckViewY + (i * 83) % 450 - 80;
            boats->AddDamageFire(918, static_cast<uint8_t>(1 + i % 2), x, y);
            // Relies on the fresh manager having put the i-th fire into slot i.
            TDask_BoatFire& f = *boats->damageFires[static_cast<size_t>(i)];
            // Staggers the fires over frames 0 to 9, which exist in both strips (13 and 17
            // frames).
            f.Frame = static_cast<uint8_t>(i % 10);
            f.Glow = static_cast<uint8_t>(i % 2);
        }
        boats->damaged = true;
        window = &make<TDask_CtrlBoat>();
        window->visible = true;
        window->myMast = true;
        window->maxDurability = 500;
        window->durability = 320;
        window->masts[1] = {1, "a", 5};
        window->masts[2] = {2, "b", 9};
    }
    ~DeckField() { destroy<TDask_CtrlBoat>(); }

    // The clear has to come first: the fires are added to what the picture holds, so without it
    // they would brighten from frame to frame. The tick is not advanced here, so repeated frames
    // are drawn at the same time.
    void Frame() {
        std::memset(SceneFramePic.Pixels, 0, static_cast<size_t>(SceneFramePic.Pitch) * 600);
        boats->DrawDamageFires(DeckViewX, DeckViewY);
        window->Draw();
    }
};

void DeckOurs(benchmark::State& state) {
    DeckField field;
    field.Frame();  // the pictures loaded
    for (auto _ : state) {
        field.Frame();
        benchmark::DoNotOptimize(SceneFramePic.Pixels[0]);
        benchmark::ClobberMemory();
    }
    state.counters["fires"] = DeckFires;
    // What the frame lit: the scene picture's fire and glow pixels above the window (as the plain case counts
    // them), and the window's on the back surface.
    int64_t lit = 0;
    // Counted after the timed loop, so the scan costs the measurement nothing.
    for (int32_t y = 0; y < TDask_CtrlBoat::Top; ++y)
        for (int32_t x = 0; x < 800; ++x) lit += SceneFramePic.Row(y)[x] != 0;
    state.counters["scene_px"] = static_cast<double>(lit);
    const platform::PixelView v = platform::BackSurface().View();
    int64_t windowLit = 0;
    for (int32_t y = TDask_CtrlBoat::Top; y < v.height; ++y)
        for (int32_t x = 0; x < v.width; ++x) windowLit += v.Row(y)[x] != 0;
    state.counters["window_px"] = static_cast<double>(windowLit);
}

// Takes the fire blits from one recorded frame of the real path, the glows from the same field,
// and the window from a hand-written list of parts, then repeats them all with SDL and a plain
// loop.
void DeckPlain(benchmark::State& state) {
    DeckField field;
    // The fire frames as our path blits them, recorded once and made SDL surfaces.
    struct Recorder final : BlitObserver {
        struct Blit {
            const Tzor_MemSur* source;
            PicRect rect;
            int32_t x, y;
        };
        std::vector<Blit> fires;
        void OnBlit(const Tzor_PlainPic&, const BlitEvent& b) override {
            // Only additive blits are kept; the glows and the window are redone separately below.
            if (b.mode == BlitMode::Additive) fires.push_back({&b.source, b.rect, b.x, b.y});
        }
    } recorder;
    // The observer is a static pointer to a local object, so it is cleared straight after the one
    // frame. That also keeps recording out of the timed loop.
    Tzor_PlainPic::Observer = &recorder;
    field.Frame();
    Tzor_PlainPic::Observer = nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    auto surfaceOf = [](const Tzor_MemSur& s) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s.Width, s.Height, 16, SDL_PIXELFORMAT_RGB565);
        // Copied row by row because the two pitches may differ.
        for (int32_t y = 0; y < s.Height; ++y)
            std::memcpy(static_cast<uint8_t*>(out->pixels) + y * out->pitch, s.Row(y), static_cast<size_t>(s.Width) * 2);
        SDL_SetColorKey(out, SDL_TRUE, 0);
        SDL_SetSurfaceRLE(out, 1);
        return out;
    };
    // Keyed by source address, so fires sharing a picture share one surface. The addresses stay
    // good because field outlives the loop.
    std::map<const Tzor_MemSur*, SDL_Surface*> fireSurfaces;
    for (const auto& b : recorder.fires)
        if (!fireSurfaces.count(b.source)) {
            fireSurfaces[b.source] = surfaceOf(*b.source);
            SDL_SetSurfaceBlendMode(fireSurfaces[b.source], SDL_BLENDMODE_ADD);
        }
    // The window's pictures, keyed.
    std::map<std::string, SDL_Surface*> ui;
    for (const DeckPicture& p : DeckPictures) {
        const std::vector<uint16_t> px = DeckUiPixels(p.w, p.h, p.colour, p.clearTop);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 16, SDL_PIXELFORMAT_RGB565);
        for (int32_t y = 0; y < p.h; ++y)
            std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &px[static_cast<size_t>(y * p.w)], static_cast<size_t>(p.w) * 2);
        SDL_SetColorKey(s, SDL_TRUE, 0);
        // RLE lets SDL skip runs of keyed pixels, such as the 30 clear rows at the top of seaf37.
        SDL_SetSurfaceRLE(s, 1);
        ui[p.name] = s;
    }
    struct Part {
        const char* name;
        SDL_Rect from;
        int32_t x, y;
    };
    const int32_t L = TDask_CtrlBoat::Left, T = TDask_CtrlBoat::Top;
    // In painting order: the background seaf37 comes first, since it would cover the other parts
    // if drawn later. Each source rectangle picks one cell of a sheet, for example the four
    // 18-pixel squares of seaf63.
    const std::vector<Part> parts{{"seaf37", {0, 0, 800, 158}, L, T},           {"seaf77", {0, 0, 25, 25}, L + 556, T + 36},
                                  {"seaf77", {0, 0, 25, 25}, L + 586, T + 36},   {"seaf44", {0, 0, 102, 15}, L + 680, T + 45},
                                  {"seaf44", {0, 16, 102, 15}, L + 687, T + 68}, {"seaf44", {0, 32, 102, 15}, L + 695, T + 91},
                                  {"seaf44", {0, 48, 102, 15}, L + 699, T + 112}, {"seaf44", {0, 64, 103, 15}, L + 23, T + 39},
                                  {"seaf63", {0, 0, 18, 18}, L + 245, T + 35},   {"seaf63", {0, 18, 18, 18}, L + 267, T + 35},
                                  {"seaf63", {0, 36, 18, 18}, L + 291, T + 35},  {"seaf63", {0, 54, 18, 18}, L + 480, T + 35},
                                  {"seaf69", {0, 0, 18, 18}, L + 504, T + 35},   {"seaf45", {74, 132, 44, 8}, L + 712, T + 142},
                                  {"seaf56", {88, 0, 22, 23}, L + 182, T + 37},  {"seaf56", {0, 23, 22, 23}, L + 213, T + 37}};
    const Tzor_MemSur* glows[2] = {field.boats->lights[0].get(), field.boats->lights[1].get()};
    for (auto _ : state) {
        SDL_FillRect(target, nullptr, 0);
        auto* dst = static_cast<uint16_t*>(target->pixels);
        // SDL's pitch is in bytes; halved, it steps 16-bit pixels.
        const int32_t pitch = target->pitch / 2;
        for (size_t i = 0; i < recorder.fires.size(); ++i) {
            const auto& b = recorder.fires[i];
            // Built anew for each blit, because SDL writes the clipped rectangle back into the
            // destination.
            SDL_Rect from{b.rect.Left, b.rect.Top, b.rect.Width(), b.rect.Height()}, to{b.x, b.y, 0, 0};
            SDL_BlitSurface(fireSurfaces[b.source], &from, target, &to);
            // The glow: a plain per-pixel maximum of each colour channel, clipped to the screen.
            const TDask_BoatFire& f = *field.boats->damageFires[i];
            const Tzor_MemSur& g = *glows[f.Glow ? 1 : 0];
            const int32_t gx = f.PosX - DeckViewX, gy = f.PosY - DeckViewY + 50;
            // Starting at -gy and -gx skips the part off the top and left. A fire at (900, 720)
            // gives gx = -100 and gy = -30, so the merge begins at glow row 30, column 100.
            for (int32_t y = std::max(0, -gy); y < g.Height && gy + y < 600; ++y) {
                const uint16_t* src = g.Row(y);
                uint16_t* row = dst + (gy + y) * pitch;
                for (int32_t x = std::max(0, -gx); x < g.Width && gx + x < 800; ++x) {
                    const uint16_t a = row[gx + x], c = src[x];
                    // Each channel is compared in place under its mask, with no shifting needed.
                    // 0x8010 and 0x4208 merge to 0x8210; a maximum of the whole words would give
                    // 0x8010 and lose the green.
                    row[gx + x] = static_cast<uint16_t>(std::max(a & 0xF800, c & 0xF800) | std::max(a & 0x07E0, c & 0x07E0) |
                                                        std::max(a & 0x001F, c & 0x001F));
                }
            }
        }
        for (const Part& p : parts) {
            SDL_Rect from = p.from, to{p.x, p.y, 0, 0};
            SDL_BlitSurface(ui[p.name], &from, target, &to);
        }
        benchmark::DoNotOptimize(target->pixels);
        benchmark::ClobberMemory();
    }
    state.counters["fires"] = static_cast<double>(recorder.fires.size());
    // The same area as in DeckOurs, so the two scene_px counters can be compared. Every window
    // part starts at T or lower and adds nothing to it.
    int64_t lit = 0;
    for (int32_t y = 0; y < TDask_CtrlBoat::Top; ++y)
        for (int32_t x = 0; x < 800; ++x) lit += static_cast<const uint16_t*>(target->pixels)[y * target->pitch / 2 + x] != 0;
    state.counters["scene_px"] = static_cast<double>(lit);
    for (auto& [k, s] : fireSurfaces) SDL_FreeSurface(s);
    for (auto& [k, s] : ui) SDL_FreeSurface(s);
    SDL_FreeSurface(target);
}

BENCHMARK(DeckOurs)->Name("deck/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(DeckPlain)->Name("deck/plain")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
