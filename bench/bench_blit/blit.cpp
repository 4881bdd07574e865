// Blit speed side by side: our picture operations (<case>/ours), SDL2's SDL_BlitSurface on RGB565
// surfaces with the matching colour key, alpha and blend settings (<case>/sdl, and <case>/sdl_rle with
// RLE acceleration on), and memcpy of the same bytes (<case>/memcpy) as the bandwidth limit. Keyed
// cases add <case>/memcpy_runs, one memcpy per opaque run: the floor of a copy that leaves the
// transparent pixels alone.
//
// Pictures: a 64 × 96 sprite (an opaque ellipse of varied colours on the key) drawn onto the 800 × 600
// frame, and a full 800 × 600 keyed picture (opaque discs and bands over about half of it). Both never
// change once made, so ours keep their run form, as loaded archive pictures do; <case>/span draws the
// same picture in the span form that pictures written in place use.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "blit_reference.h"
#include "media/blit_runs.h"
#include "media/mmxutil.h"
#include "media/zor_graph.h"

namespace {

constexpr int SpriteW = 64, SpriteH = 96, FrameW = 800, FrameH = 600;
constexpr int SpriteX = 301, SpriteY = 207; // an odd place, as sprites land anywhere

Tzor_PlainPic MakeSprite() {
    Tzor_PlainPic p(SpriteW, SpriteH);
    std::mt19937 rng(1);
    for (int y = 0; y < SpriteH; ++y)
        for (int x = 0; x < SpriteW; ++x) {
            const double dx = (x - 31.5) / 30.0, dy = (y - 47.5) / 46.0;
            const bool inside = dx * dx + dy * dy <= 1.0;
            // Opaque colours vary and are never the key (0).
            p.Row(y)[x] = inside ? uint16_t((rng() & 0xFFFE) | 0x0821) : 0;
        }
    p.SetKeyFlag(true);
    p.SetKeyColour(0);
    p.MakeRunForm();
    return p;
}

Tzor_PlainPic MakeOverlay() {
    Tzor_PlainPic p(FrameW, FrameH);
    std::mt19937 rng(2);
    for (int y = 0; y < FrameH; ++y)
        for (int x = 0; x < FrameW; ++x) {
            const int cx = (x % 100) - 50, cy = (y % 100) - 50;
            const bool disc = cx * cx + cy * cy < 40 * 40;
            const bool band = (y / 25) % 4 == 0;
            p.Row(y)[x] = disc || band ? uint16_t((rng() & 0xFFFE) | 0x0821) : 0;
        }
    p.SetKeyFlag(true);
    p.SetKeyColour(0);
    p.MakeRunForm();
    return p;
}

Tzor_PlainPic MakeFrame() {
    Tzor_PlainPic p(FrameW, FrameH);
    std::mt19937 rng(3);
    for (int y = 0; y < FrameH; ++y)
        for (int x = 0; x < FrameW; ++x)
            p.Row(y)[x] = uint16_t(rng());
    return p;
}

const Tzor_PlainPic& Sprite() {
    static const Tzor_PlainPic p = MakeSprite();
    return p;
}
const Tzor_PlainPic& Overlay() {
    static const Tzor_PlainPic p = MakeOverlay();
    return p;
}
// The same pictures without a run form.
const Tzor_PlainPic& SpanCopy(const Tzor_PlainPic& (*of)()) {
    static Tzor_PlainPic sprite, overlay;
    Tzor_PlainPic& p = of == &Sprite ? sprite : overlay;
    if (!p.Pixels) {
        const Tzor_PlainPic& src = of();
        p.SetSize(src.Width, src.Height);
        std::memcpy(p.Pixels, src.Pixels, size_t(src.Width) * src.Height * 2);
        p.SetKeyFlag(true);
        p.SetKeyColour(0);
    }
    return p;
}
const Tzor_PlainPic& Background() {
    static const Tzor_PlainPic p = MakeFrame();
    return p;
}

// The destination of every case: a fresh copy of the random background.
Tzor_PlainPic Target() {
    Tzor_PlainPic t(FrameW, FrameH);
    std::memcpy(t.Pixels, Background().Pixels, size_t(FrameW) * FrameH * 2);
    return t;
}

// ---- SDL side -------------------------------------------------------------------------------------------

enum class SdlMode { Keyed, Alpha, Additive, Brightness };

struct SdlPair {
    SDL_Surface* src = nullptr;
    SDL_Surface* dst = nullptr;
    ~SdlPair() {
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
    }
};

SDL_Surface* SurfaceFrom(const Tzor_MemSur& pic) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pic.Width, pic.Height, 16, SDL_PIXELFORMAT_RGB565);
    for (int y = 0; y < pic.Height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, pic.Row(y), size_t(pic.Width) * 2);
    return s;
}

void Setup(SdlPair& p, const Tzor_MemSur& src, SdlMode mode, int alpha, bool rle) {
    p.src = SurfaceFrom(src);
    p.dst = SurfaceFrom(Background());
    SDL_SetColorKey(p.src, SDL_TRUE, 0);
    switch (mode) {
    case SdlMode::Keyed:
        SDL_SetSurfaceBlendMode(p.src, SDL_BLENDMODE_NONE);
        break;
    case SdlMode::Alpha:
        SDL_SetSurfaceBlendMode(p.src, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(p.src, Uint8(std::min(alpha, 255)));
        break;
    case SdlMode::Additive:
        SDL_SetSurfaceBlendMode(p.src, SDL_BLENDMODE_ADD);
        break;
    case SdlMode::Brightness:
        // Half brightness: colour modulation by 128 of 255.
        SDL_SetSurfaceBlendMode(p.src, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceColorMod(p.src, 128, 128, 128);
        break;
    }
    SDL_SetSurfaceRLE(p.src, rle ? 1 : 0);
    SDL_Rect at{0, 0, 0, 0};
    SDL_BlitSurface(p.src, nullptr, p.dst, &at); // lets SDL build its blitter (and RLE form) once
}

void RunSdl(benchmark::State& state, const Tzor_MemSur& src, int x, int y, SdlMode mode, int alpha,
            bool rle) {
    SdlPair p;
    Setup(p, src, mode, alpha, rle);
    for (auto _ : state) {
        SDL_Rect at{x, y, 0, 0};
        SDL_BlitSurface(p.src, nullptr, p.dst, &at);
        benchmark::DoNotOptimize(p.dst->pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * src.Width * src.Height * 2);
}

// ---- our side -------------------------------------------------------------------------------------------

template <class Draw> void RunOurs(benchmark::State& state, const Tzor_MemSur& src, Draw draw) {
    Tzor_PlainPic target = Target();
    for (auto _ : state) {
        draw(target);
        benchmark::DoNotOptimize(target.Pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * src.Width * src.Height * 2);
}

void RunMemcpy(benchmark::State& state, const Tzor_MemSur& src, int x, int y) {
    Tzor_PlainPic target = Target();
    for (auto _ : state) {
        if (src.Width == target.Width && x == 0) {
            std::memcpy(target.Row(y), src.Pixels, size_t(src.Width) * src.Height * 2);
        } else {
            for (int row = 0; row < src.Height; ++row)
                std::memcpy(target.Row(y + row) + x, src.Row(row), size_t(src.Width) * 2);
        }
        benchmark::DoNotOptimize(target.Pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * src.Width * src.Height * 2);
}

// The floor of a keyed copy that touches only opaque pixels: one library memcpy per opaque run.
void RunMemcpyRuns(benchmark::State& state, const Tzor_MemSur& src, int x, int y) {
    Tzor_PlainPic target = Target();
    const PixelRuns* runs = src.RunForm(src.KeyColour);
    if (!runs) {
        state.SkipWithError("no run form");
        return;
    }
    for (auto _ : state) {
        for (int row = 0; row < src.Height; ++row) {
            const uint16_t* s = src.Row(row);
            uint16_t* d = target.Row(y + row) + x;
            for (const PixelRun* r = runs->RowBegin(row); r != runs->RowEnd(row); ++r)
                std::memcpy(d + r->left, s + r->left, size_t(r->right - r->left) * 2);
        }
        benchmark::DoNotOptimize(target.Pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * src.Width * src.Height * 2);
}

// Registers <name>/ours, /sdl, /sdl_rle (when SDL has the mode) and /memcpy for one picture and mode.
template <class Draw>
void Register(const char* name, const Tzor_MemSur& (*src)(), int x, int y, Draw draw, bool hasSdl,
              SdlMode mode, int alpha) {
    const std::string base(name);
    benchmark::RegisterBenchmark((base + "/ours").c_str(),
                                 [=](benchmark::State& s) { RunOurs(s, src(), draw); });
    if (hasSdl) {
        benchmark::RegisterBenchmark((base + "/sdl").c_str(), [=](benchmark::State& s) {
            RunSdl(s, src(), x, y, mode, alpha, false);
        });
        benchmark::RegisterBenchmark((base + "/sdl_rle").c_str(),
                                     [=](benchmark::State& s) { RunSdl(s, src(), x, y, mode, alpha, true); });
    }
    benchmark::RegisterBenchmark((base + "/memcpy").c_str(),
                                 [=](benchmark::State& s) { RunMemcpy(s, src(), x, y); });
}

const Tzor_MemSur& SpriteSrc() {
    return Sprite();
}
const Tzor_MemSur& OverlaySrc() {
    return Overlay();
}

struct Case {
    const char* name;
    const Tzor_MemSur& (*src)();
    int x, y;
};

const int Registered = [] {
    const Case pictures[] = {{"sprite64x96", SpriteSrc, SpriteX, SpriteY},
                             {"frame800x600", OverlaySrc, 0, 0}};
    for (const Case& c : pictures) {
        const std::string n(c.name);
        const int x = c.x, y = c.y;
        auto src = c.src;
        Register((n + "_keyed").c_str(), src, x, y, [=](Tzor_PlainPic& t) { t.Draw(x, y, src(), true); },
                 true, SdlMode::Keyed, 0);
        const Tzor_PlainPic& (*plain)() = c.src == SpriteSrc ? &Sprite : &Overlay;
        benchmark::RegisterBenchmark((n + "_keyed/span").c_str(), [=](benchmark::State& s) {
            RunOurs(s, src(), [=](Tzor_PlainPic& t) { t.Draw(x, y, SpanCopy(plain), true); });
        });
        benchmark::RegisterBenchmark((n + "_keyed/memcpy_runs").c_str(),
                                     [=](benchmark::State& s) { RunMemcpyRuns(s, src(), x, y); });
        Register((n + "_additive").c_str(), src, x, y,
                 [=](Tzor_PlainPic& t) { t.DrawAdditive(x, y, src(), true); }, true, SdlMode::Additive, 0);
        Register((n + "_brightness").c_str(), src, x, y,
                 [=](Tzor_PlainPic& t) { t.DrawBrightness(x, y, src(), 32, true); }, true,
                 SdlMode::Brightness, 0);
        Register((n + "_tinted").c_str(), src, x, y,
                 [=](Tzor_PlainPic& t) { t.DrawTinted(x, y, src(), 0x1084); }, false, SdlMode::Keyed, 0);
        Register((n + "_stipple").c_str(), src, x, y, [=](Tzor_PlainPic& t) { t.DrawStipple(x, y, src()); },
                 false, SdlMode::Keyed, 0);
    }
    // The per-frame lit composition over the whole screen, against a plain copy of the frame.
    benchmark::RegisterBenchmark("compose800x600/ours", [](benchmark::State& s) {
        static Tzor_PlainPic light(FrameW, FrameH);
        for (int i = 0; i < FrameW * FrameH; ++i)
            light.Pixels[i] = uint16_t(40 + i % 50);
        std::vector<uint16_t> out(size_t(FrameW) * FrameH);
        for (auto _ : s) {
            ComposeLitFrame(Background().Pixels, out.data(), light.Pixels, 0x0841, FrameH, FrameW * 2);
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        s.SetBytesProcessed(int64_t(s.iterations()) * FrameW * FrameH * 2);
    });
    benchmark::RegisterBenchmark("compose800x600/memcpy",
                                 [](benchmark::State& s) { RunMemcpy(s, Background(), 0, 0); });
    // Our scalar reference of the keyed copy, to show what the vector code buys.
    benchmark::RegisterBenchmark("frame800x600_keyed/reference", [](benchmark::State& s) {
        Tzor_PlainPic target = Target();
        const Tzor_MemSur& src = Overlay();
        for (auto _ : s) {
            blitref::BlitKeyed(src.Pixels, target.Pixels, src.Bounds(), 0, 0, 0, src.Pitch, target.Pitch);
            benchmark::DoNotOptimize(target.Pixels);
            benchmark::ClobberMemory();
        }
        s.SetBytesProcessed(int64_t(s.iterations()) * FrameW * FrameH * 2);
    });
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
