// Character drawing side by side: N characters (the case's argument: 30, 300, 3000) of 4 layers each (body, robe, weapon, hat; 8 directions
// × 8 walking frames of our own artwork) composed and drawn into an 800 × 600 frame.
//   characters/ours         Tmainrole::DrawRole: frames decoded once into index runs, each character's
//                           layers merged once into a keyed picture with its run form, then one run blit
//                           per character (the merged pictures are kept, as the frame caches are).
//   characters/sdl          SDL's best path: every layer frame pre-converted to an RGB565 surface with
//                           colour key 0 and RLE acceleration, one SDL_BlitSurface per layer.
//   character_layers/ours   the same drawing with merging off: each layer walked from its index runs
//                           through its palette straight into the frame. This is the path the client
//                           takes when the merged pictures' share is used up, i.e. when no converted
//                           copy of the layers may be kept; so its reference keeps none either:
//   character_layers/sdl    every layer frame an 8-bit surface with its palette (index 0 the colour key),
//                           one SDL_BlitSurface per layer into the RGB565 frame, SDL converting through
//                           the palette as it blits (SDL keeps no RLE form across formats).
//   characters_small/ours, figures_small/ours  the same characters (with their stippled ground shadow)
//                           and figures (with their common shadow) at three-quarter size, as a zoomed-out
//                           map draws them: Tmainrole::DrawRoleSmall and DrawFigureSmall. The 64 poses
//                           of 300 and 3,000 characters, with their shadows, need more than the kept
//                           small pictures' share: those past it are drawn layer by layer on every pass.
//   figures/ours, figures/sdl  N monster figures (one frame each, no shadow) the same two ways. Ours is
//                           Tmainrole::DrawFigure: it poses each figure (its correction and placement
//                           tables, the frame's kind fallbacks), finds its composed picture and
//                           hit-tests the blit for the mouse. The SDL side does what any client drawing
//                           figures by number must: it looks up the figure's record (animation length,
//                           placement shift), finds the frame's surface among those loaded, blits it and
//                           tests the mouse against the pixel under it. Ours is some 12 % under it
//                           (0.84–0.88 of SDL interleaved at 30, 300 and 3,000; it was 0.95–1.05): a
//                           plain monster's pose comes from the rules kept for its number (shift,
//                           animation lengths, whether it may be shadowed) in one lookup, and its frame's
//                           picture from a front whose slots hold their keys. The run blit itself is
//                           about three quarters of ours and costs what SDL's RLE blit does; most of the
//                           rest is the hit-testing draw's clip, the written-rows note of every blit and
//                           the cache misses of the lookups, which the blits' traffic evicts between
//                           draws of the same frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <unordered_map>
#include <vector>

#include "media/mainrole.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/mrg_writer.h"
#include "support/sprite_writer.h"
#include "sdl_sprite_surface.h"

namespace {

using fixtures::ArtPart;

constexpr int FrameW = 800, FrameH = 600, Frames = 8;
constexpr ArtPart Parts[4] = {ArtPart::Body, ArtPart::Robe, ArtPart::Weapon, ArtPart::Hat};

struct Placement {
    int x, y, direction, frame;
};

std::vector<Placement> Crowd(int64_t count) {
    std::mt19937 rng(11);
    std::vector<Placement> out;
    for (int i = 0; i < count; ++i)
        out.push_back({int(rng() % 760) + 20, int(rng() % 560) + 60, i % 8, (i / 8) % Frames});
    return out;
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// A data folder with model 1 and its three layers, and the composer made over it.
struct World {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "ql_bench_sprite";
    std::unique_ptr<Tmainrole> role;
    World() {
        std::filesystem::remove_all(root);
        std::array<fixtures::SpritePalette, 6> variants;
        for (uint32_t v = 0; v < 6; ++v) variants[v] = fixtures::ArtPalette(v);
        std::string boy;
        for (const char* name : {"M1MA01", "M1WA01", "M1HA01"}) boy += fixtures::RolePaletteRecord(name, variants);
        Write(root / "role/boy01.pal", boy);
        Write(root / "role/boy02.pal", "");
        Write(root / "role/girl.pal", "");
        Write(root / "dat/item3.dat", "");
        std::vector<fixtures::MrgEntry> entries;
        const char* names[4] = {"role\\m10000.cp1", "role\\m1MA01.cp1", "role\\m1WA01.cp1", "role\\m1HA01.cp1"};
        for (int p = 0; p < 4; ++p)
            entries.push_back(
                {names[p], fixtures::BuildFramePack(fixtures::ArtFrames(Parts[p], Frames), fixtures::ArtPalette(0))});
        entries.push_back({"role\\b10s.cp1", fixtures::BuildFramePack(fixtures::ArtFrames(ArtPart::Shadow, Frames),
                                                                       fixtures::ArtPalette(0))});
        fixtures::WriteMrg(root / "role/boy01.mrg", std::move(entries));
        fixtures::WriteMrg(root / "role/npc11.mrg",
                           {{"role\\10001w.cp", fixtures::BuildFramePack(fixtures::ArtFrames(ArtPart::Monster, Frames),
                                                                          fixtures::ArtPalette(2))},
                            {"role\\65005.cp", fixtures::BuildFramePack(fixtures::ArtFrames(ArtPart::Shadow, 1),
                                                                         fixtures::ArtPalette(0))}});
        SetRoots(root, root);
        const std::vector<std::string> items = {fixtures::ItemSpriteRecord(21, "", "ma0102"),
                                                fixtures::ItemSpriteRecord(22, "", "wa0100"),
                                                fixtures::ItemSpriteRecord(23, "", "ha0104")};
        role = std::make_unique<Tmainrole>(items);
        role->SetBudgets(10 << 20, 10 << 20, 10 << 20);
    }
    ~World() { std::filesystem::remove_all(root); }
};

World& TheWorld() {
    static World w;
    return w;
}

RoleLooks Looks(const Placement& p) {
    RoleLooks l;
    l.model = 1;
    l.action = 1;
    l.direction = p.direction;
    l.frame = p.frame;
    l.items = {21, 22, 23};
    return l;
}

// Draws the crowd once per iteration through `draw(placement, frame)`, with composing on or off.
template <class Draw> void DrawCrowd(benchmark::State& state, bool composing, Draw draw) {
    World& w = TheWorld();
    w.role->SetComposing(composing);
    Tzor_PlainPic frame(FrameW, FrameH);
    const auto crowd = Crowd(state.range(0));
    for (auto _ : state) {
        for (const Placement& p : crowd) draw(p, frame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void DrawCharacters(benchmark::State& state, bool composing, bool small) {
    DrawCrowd(state, composing, [small](const Placement& p, Tzor_PlainPic& frame) {
        RoleDrawing d;
        d.x = p.x;
        d.y = p.y;
        d.drawShadow = small;
        if (small) TheWorld().role->DrawRoleSmall(d, Looks(p), frame, nullptr);
        else TheWorld().role->DrawRole(d, Looks(p), frame, nullptr);
    });
}

void DrawFigures(benchmark::State& state, bool small) {
    DrawCrowd(state, true, [small](const Placement& p, Tzor_PlainPic& frame) {
        FigureDrawing f;
        f.x = p.x, f.y = p.y, f.figure = 10001, f.kind = 1, f.frame = p.frame, f.direction = p.direction;
        if (small) TheWorld().role->DrawFigureSmall(f, frame, nullptr);
        else {
            f.drawShadow = false;
            TheWorld().role->DrawFigure(f, frame, nullptr);
        }
    });
}

void CharactersOurs(benchmark::State& state) { DrawCharacters(state, true, false); }
void CharactersOursLayers(benchmark::State& state) { DrawCharacters(state, false, false); }
void CharactersSmallOurs(benchmark::State& state) { DrawCharacters(state, true, true); }

// An 8-bit surface of the frame's indices with the palette's colours, keyed on index 0. The RGB565
// colours widen to eight bits per channel so that SDL maps each back onto the same RGB565 colour.
SDL_Surface* PalettedSurface(const fixtures::PackFrame& f, const fixtures::SpritePalette& pal) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, f.width, f.height, 8, SDL_PIXELFORMAT_INDEX8);
    for (int y = 0; y < f.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, f.indices.data() + size_t(y * f.width),
                    size_t(f.width));
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) {
        const int r = pal[size_t(i)] >> 11, g = (pal[size_t(i)] >> 5) & 63, b = pal[size_t(i)] & 31;
        colours[i] = {uint8_t(r << 3 | r >> 2), uint8_t(g << 2 | g >> 4), uint8_t(b << 3 | b >> 2), 255};
    }
    SDL_SetPaletteColors(s->format->palette, colours, 0, 256);
    SDL_SetColorKey(s, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(s, 1); // SDL takes it only where source and frame share a format
    return s;
}

// SDL: one surface per layer frame, made by `make` from the frame and the palette that colours it.
void CharactersSdl(benchmark::State& state, SDL_Surface* (*make)(const fixtures::PackFrame&,
                                                                 const fixtures::SpritePalette&)) {
    struct Frame {
        SDL_Surface* surface;
        int x, y;
    };
    std::vector<Frame> frames[4]; // per part, direction-major
    const fixtures::SpritePalette body = fixtures::ArtPalette(0);
    const int variants[4] = {0, 2, 0, 4}; // the role palette variants the items choose
    for (int p = 0; p < 4; ++p) {
        const fixtures::SpritePalette pal = p == 0 ? body : fixtures::ArtPalette(uint32_t(variants[p]));
        for (const fixtures::PackFrame& f : fixtures::ArtFrames(Parts[p], Frames))
            frames[p].push_back({make(f, pal), f.x, f.y});
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, FrameW, FrameH, 16, SDL_PIXELFORMAT_RGB565);
    for (auto& part : frames)
        for (Frame& f : part) {
            SDL_Rect at{0, 0, 0, 0};
            SDL_BlitSurface(f.surface, nullptr, target, &at); // builds the RLE form or colour map once
        }
    const auto crowd = Crowd(state.range(0));
    for (auto _ : state) {
        for (const Placement& p : crowd) {
            const int anchorY = p.y - 56;
            for (int part = 0; part < 4; ++part) {
                const Frame& f = frames[part][size_t(p.direction * Frames + p.frame)];
                SDL_Rect at{p.x + f.x, anchorY + f.y, 0, 0};
                SDL_BlitSurface(f.surface, nullptr, target, &at);
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
    for (auto& part : frames)
        for (Frame& f : part) SDL_FreeSurface(f.surface);
    SDL_FreeSurface(target);
}

void FiguresOurs(benchmark::State& state) { DrawFigures(state, false); }
void FiguresSmallOurs(benchmark::State& state) { DrawFigures(state, true); }

// What an SDL client keeps per figure number: the animation length of each kind and the placement
// shift, one record looked up per drawing.
struct FigureRecord {
    int32_t frames[4];
    int32_t dx, dy;
};

void FiguresSdl(benchmark::State& state) {
    // The surfaces by (figure, kind, direction, frame): a client meets figures by number, so it keeps
    // what it has loaded in a map rather than a table indexed by frame alone.
    auto keyOf = [](int32_t figure, int32_t kind, int32_t direction, int32_t frame) {
        return uint64_t(uint32_t(figure)) << 32 | uint64_t(kind) << 16 | uint64_t(direction) << 8 |
               uint64_t(frame);
    };
    std::unordered_map<uint64_t, std::pair<SDL_Surface*, fixtures::PackFrame>> frames;
    const fixtures::SpritePalette pal = fixtures::ArtPalette(2);
    const auto art = fixtures::ArtFrames(ArtPart::Monster, Frames);
    for (size_t i = 0; i < art.size(); ++i)
        frames.emplace(keyOf(10001, 1, int32_t(i) / Frames, int32_t(i) % Frames),
                       std::pair{SdlSpriteSurface(art[i], pal), art[i]});
    const std::unordered_map<int32_t, FigureRecord> records = {
        {10001, {{8, 8, 20, 8}, 0, 0}}, {10052, {{8, 8, 8, 8}, 0, -10}}, {10524, {{8, 8, 8, 8}, 0, -20}}};
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, FrameW, FrameH, 16, SDL_PIXELFORMAT_RGB565);
    for (auto& [key, sf] : frames) {
        SDL_Rect at{0, 0, 0, 0};
        SDL_BlitSurface(sf.first, nullptr, target, &at);
    }
    const auto crowd = Crowd(state.range(0));
    const int32_t hitX = SpriteHitX, hitY = SpriteHitY;
    const Placement* under = nullptr;
    for (auto _ : state) {
        for (const Placement& p : crowd) {
            const int32_t figure = 10001, kind = 1;
            const auto record = records.find(figure);
            int32_t x = p.x, y = p.y - 52, length = 8;
            if (record != records.end()) {
                x += record->second.dx;
                y += record->second.dy;
                length = record->second.frames[kind];
            }
            const auto it = frames.find(keyOf(figure, kind, p.direction, p.frame % length));
            if (it == frames.end()) continue;
            auto& [s, f] = it->second;
            SDL_Rect at{x + f.x, y + f.y, 0, 0};
            const int32_t left = at.x, top = at.y;
            SDL_BlitSurface(s, nullptr, target, &at);
            // The pointer on an opaque pixel of the figure finds it.
            if (hitX >= left && hitX < left + s->w && hitY >= top && hitY < top + s->h &&
                reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                  (hitY - top) * s->pitch)[hitX - left] != 0)
                under = &p;
        }
        benchmark::DoNotOptimize(under);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
    for (auto& [key, sf] : frames) SDL_FreeSurface(sf.first);
    SDL_FreeSurface(target);
}

} // namespace

BENCHMARK(CharactersOurs)->Name("characters/ours")->Arg(30)->Arg(300)->Arg(3000)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(CharactersSdl, converted, SdlSpriteSurface)->Name("characters/sdl")->Arg(30)->Arg(300)->Arg(3000)->Complexity(benchmark::oN);
BENCHMARK(CharactersOursLayers)->Name("character_layers/ours")->Arg(30)->Arg(300)->Arg(3000)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(CharactersSdl, paletted, PalettedSurface)->Name("character_layers/sdl")->Arg(30)->Arg(300)->Arg(3000)->Complexity(benchmark::oN);
BENCHMARK(FiguresOurs)->Name("figures/ours")->Arg(30)->Arg(300)->Arg(3000)->Complexity(benchmark::oN);
BENCHMARK(CharactersSmallOurs)->Name("characters_small/ours")->Arg(30)->Arg(300)->Arg(3000)->Complexity(benchmark::oN);
BENCHMARK(FiguresSmallOurs)->Name("figures_small/ours")->Arg(30)->Arg(300)->Arg(3000)->Complexity(benchmark::oN);
BENCHMARK(FiguresSdl)->Name("figures/sdl")->Arg(30)->Arg(300)->Arg(3000)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
