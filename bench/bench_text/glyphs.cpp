// Glyph drawing side by side: the text renderer drawing 2,000 cached glyphs onto an 800 × 600 RGB565
// surface (glyphs/ours/<size>), against one SDL_BlitSurface per glyph from a colour-keyed glyph sheet
// holding the same cells (glyphs/sdl/<size>). Size 12 is the 24-pixel font's half-width glyph (12 × 24
// drawn), 24 its full-width glyph (24 × 24). text/ours/<size> draws the same number of characters as
// one GBK text, conversion to Big5 and line breaking included. The per_glyph counter (time per glyph) is the figure to read.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>
#include <string>

#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "base/settings.h"
#include "support/font_writer.h"

namespace {

constexpr int GlyphCount = 2000;
constexpr int Distinct = 90;  // distinct glyphs cycled through: all stay cached (100 half-width cells)

// A renderer over fonts whose glyphs are random ink, loaded once for the whole program.
struct Fonts {
    fixtures::TempDataRoot folder;
    std::unique_ptr<Tzor_Chinese> renderer;
    Fonts() {
        std::mt19937 rng(7);
        fixtures::FontPair f{fixtures::BlankFont16(), fixtures::BlankFont24()};
        auto random = [&](int w, int h) { return fixtures::RandomInkGlyph(rng, w, h); };
        for (int b = 0; b < 256; ++b) fixtures::PutGlyph(f.font24, fixtures::GlyphSlot::Half24, b, random(12, 24));
        for (int i = 0; i < Distinct * 2; ++i) fixtures::PutGlyph(f.font24, fixtures::GlyphSlot::Full24, i, random(24, 24));
        fixtures::WriteFontSet(folder.path(), TheSharedKeys().fontKey, f, f);
        FontKind = 0;
        LoadFontFiles();
        SetUpGlyphCaches(2);
        renderer = std::make_unique<Tzor_Chinese>();
    }
};

Fonts& TheFonts() {
    static Fonts fonts;
    return fonts;
}

struct Place {
    int32_t x, y;
    uint16_t code;
};

// Glyphs laid out as text is: lines of glyphs side by side from the left edge down the surface, starting
// over at the top when the surface is full.
std::vector<Place> Places(int width) {
    std::vector<Place> p(GlyphCount);
    const int perLine = 800 / width, lines = 600 / 26;
    for (int i = 0; i < GlyphCount; ++i)
        p[i] = {static_cast<int32_t>((i % perLine) * width), static_cast<int32_t>((i / perLine) % lines * 26),
                static_cast<uint16_t>((i * 7) % Distinct)};
    return p;
}

void ReportPerGlyph(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * GlyphCount);
    state.counters["per_glyph"] =
        benchmark::Counter(GlyphCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void GlyphsOurs(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    Tzor_Chinese& r = *TheFonts().renderer;
    platform::Surface target(800, 600);
    const auto places = Places(size);
    r.SetColours(0xFFE0, 0);
    for (const Place& p : places)  // fill the caches first
        size == 12 ? r.DrawHalfGlyph24(p.x, p.y, true, target, static_cast<uint8_t>(p.code + 32))
                   : r.DrawFullGlyph24(p.x, p.y, true, target, 1, p.code);
    for (auto _ : state) {
        for (const Place& p : places) {
            if (size == 12)
                r.DrawHalfGlyph24(p.x, p.y, true, target, static_cast<uint8_t>(p.code + 32));
            else
                r.DrawFullGlyph24(p.x, p.y, true, target, 1, p.code);
        }
        benchmark::DoNotOptimize(target.Pixels());
    }
    ReportPerGlyph(state);
}

void GlyphsSdl(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    Tzor_Chinese& r = *TheFonts().renderer;
    const int cache = size == 12 ? CacheC : CacheF;
    const GlyphCacheShape& shape = ShapeOfCache(cache);
    // The same cells, drawn by the renderer into its atlas, copied into an SDL glyph sheet.
    platform::Surface scratch(64, 64);
    r.SetColours(0xFFE0, 0);
    for (int i = 0; i < Distinct; ++i)
        size == 12 ? r.DrawHalfGlyph24(0, 0, true, scratch, static_cast<uint8_t>(i + 32))
                   : r.DrawFullGlyph24(0, 0, true, scratch, 1, static_cast<uint16_t>(i));
    const platform::Surface& atlas = *GlyphAtlas(cache);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, atlas.Width(), atlas.Height(), 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    for (int y = 0; y < atlas.Height(); ++y)
        for (int x = 0; x < atlas.Width(); ++x)
            reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(sheet->pixels) + y * sheet->pitch)[x] = atlas.PixelAt(x, y);
    SDL_SetColorKey(sheet, SDL_TRUE, 0);
    std::vector<SDL_Rect> sources(Distinct);
    for (int i = 0; i < Distinct; ++i) {
        const auto found = r.FindCell(cache, static_cast<uint16_t>(size == 12 ? i + 32 : i), 0);
        sources[i] = {(found.hit % 20) * shape.cellWidth, (found.hit / 20) * shape.cellHeight, shape.drawnWidth,
                      shape.drawnHeight};
    }
    const auto places = Places(size);
    for (auto _ : state) {
        for (const Place& p : places) {
            SDL_Rect dst{p.x, p.y, 0, 0};
            SDL_BlitSurface(sheet, &sources[p.code], target, &dst);
        }
        benchmark::DoNotOptimize(target->pixels);
    }
    SDL_FreeSurface(sheet);
    SDL_FreeSurface(target);
    ReportPerGlyph(state);
}

void TextOurs(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    Tzor_Chinese& r = *TheFonts().renderer;
    platform::Surface target(800, 600);
    std::string text;
    for (int i = 0; i < GlyphCount; ++i) {
        if (size == 12) {
            text.push_back(static_cast<char>(32 + i % 90));
        } else {
            // Big5 frequent characters A440..: their GBK forms come back to the same glyphs.
            text += "\xD6\xD0";  // 中
        }
    }
    r.DrawText24ToSurface(0, 0, 0, 0xFFE0, 0, 800, 4, text, target, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.DrawText24ToSurface(0, 0, 0, 0xFFE0, 0, 800, 4, text, target, true));
    }
    ReportPerGlyph(state);
}

BENCHMARK(GlyphsOurs)->Name("glyphs/ours")->Arg(12)->Arg(24);
BENCHMARK(GlyphsSdl)->Name("glyphs/sdl")->Arg(12)->Arg(24);
BENCHMARK(TextOurs)->Name("text/ours")->Arg(12)->Arg(24);

}  // namespace

BENCHMARK_MAIN();
