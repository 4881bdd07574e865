// Character drawing side by side: N characters (the case's argument: 30, 300, 3000) of 4 layers each (body, robe, weapon, hat; 8 directions
// × 8 walking frames of our own artwork) composed and drawn into an 800 × 600 frame.
//   characters/ours         Tmainrole::DrawRole: frames decoded once into index runs, each character's
//                           layers merged once into a keyed picture with its run form, then one run blit
//                           per character (the merged pictures are kept, as the frame caches are).
//   characters/ours_layers  the same drawing with merging off: each layer walked from its index runs
//                           through its palette straight into the frame.
//   characters/sdl          SDL's best path: every layer frame pre-converted to an RGB565 surface with
//                           colour key 0 and RLE acceleration, one SDL_BlitSurface per layer.
//   characters_small/ours, figures_small/ours  the same characters (with their stippled ground shadow)
//                           and figures (with their common shadow) at three-quarter size, as a zoomed-out
//                           map draws them: Tmainrole::DrawRoleSmall and DrawFigureSmall. The 64 poses
//                           of 300 and 3,000 characters, with their shadows, need more than the kept
//                           small pictures' share: those past it are drawn layer by layer on every pass.
//   figures/ours, figures/sdl  N monster figures (one frame each, no shadow) the same two ways. The two
//                           sides do not do the same work: ours is Tmainrole::DrawFigure, which also
//                           poses each figure (its correction and placement tables, the frame's kind
//                           fallbacks), finds its composed picture and hit-tests the blit for the mouse;
//                           the SDL side only blits a surface chosen by index. The run blit alone costs
//                           less than the SDL side's whole (a profile puts the blit at some 70 % of
//                           ours, the rest being that bookkeeping), so a ratio a little over 1.0 here
//                           is the price of the figure logic, not of the blit.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "media/mainrole.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/mrg_writer.h"
#include "support/sprite_writer.h"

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

// SDL: each layer frame as its own RGB565 surface, converted through its palette beforehand.
void CharactersSdl(benchmark::State& state) {
    struct Frame {
        SDL_Surface* surface;
        int x, y;
    };
    std::vector<Frame> frames[4]; // per part, direction-major
    const fixtures::SpritePalette body = fixtures::ArtPalette(0);
    const int variants[4] = {0, 2, 0, 4}; // the role palette variants the items choose
    for (int p = 0; p < 4; ++p) {
        const fixtures::SpritePalette pal = p == 0 ? body : fixtures::ArtPalette(uint32_t(variants[p]));
        for (const fixtures::PackFrame& f : fixtures::ArtFrames(Parts[p], Frames)) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, f.width, f.height, 16, SDL_PIXELFORMAT_RGB565);
            for (int y = 0; y < f.height; ++y) {
                auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < f.width; ++x) row[x] = pal[uint8_t(f.indices[size_t(y * f.width + x)])];
            }
            SDL_SetColorKey(s, SDL_TRUE, 0);
            SDL_SetSurfaceRLE(s, 1);
            frames[p].push_back({s, f.x, f.y});
        }
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, FrameW, FrameH, 16, SDL_PIXELFORMAT_RGB565);
    for (auto& part : frames)
        for (Frame& f : part) {
            SDL_Rect at{0, 0, 0, 0};
            SDL_BlitSurface(f.surface, nullptr, target, &at); // builds the RLE form once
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

void FiguresSdl(benchmark::State& state) {
    std::vector<std::pair<SDL_Surface*, fixtures::PackFrame>> frames;
    const fixtures::SpritePalette pal = fixtures::ArtPalette(2);
    for (const fixtures::PackFrame& f : fixtures::ArtFrames(ArtPart::Monster, Frames)) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, f.width, f.height, 16, SDL_PIXELFORMAT_RGB565);
        for (int y = 0; y < f.height; ++y) {
            auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < f.width; ++x) row[x] = pal[uint8_t(f.indices[size_t(y * f.width + x)])];
        }
        SDL_SetColorKey(s, SDL_TRUE, 0);
        SDL_SetSurfaceRLE(s, 1);
        frames.emplace_back(s, f);
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, FrameW, FrameH, 16, SDL_PIXELFORMAT_RGB565);
    for (auto& [s, f] : frames) {
        SDL_Rect at{0, 0, 0, 0};
        SDL_BlitSurface(s, nullptr, target, &at);
    }
    const auto crowd = Crowd(state.range(0));
    for (auto _ : state) {
        for (const Placement& p : crowd) {
            auto& [s, f] = frames[size_t(p.direction * Frames + p.frame)];
            SDL_Rect at{p.x + f.x, p.y - 52 + f.y, 0, 0};
            SDL_BlitSurface(s, nullptr, target, &at);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
    for (auto& [s, f] : frames) SDL_FreeSurface(s);
    SDL_FreeSurface(target);
}

} // namespace

BENCHMARK(CharactersOurs)->Name("characters/ours")->Arg(30)->Arg(300)->Arg(3000)->Complexity(benchmark::oN);
BENCHMARK(CharactersOursLayers)->Name("characters/ours_layers")->Arg(30)->Arg(300)->Arg(3000)->Complexity(benchmark::oN);
BENCHMARK(CharactersSdl)->Name("characters/sdl")->Arg(30)->Arg(300)->Arg(3000)->Complexity(benchmark::oN);
BENCHMARK(FiguresOurs)->Name("figures/ours")->Arg(30)->Arg(300)->Arg(3000)->Complexity(benchmark::oN);
BENCHMARK(CharactersSmallOurs)->Name("characters_small/ours")->Arg(30)->Arg(300)->Arg(3000)->Complexity(benchmark::oN);
BENCHMARK(FiguresSmallOurs)->Name("figures_small/ours")->Arg(30)->Arg(300)->Arg(3000)->Complexity(benchmark::oN);
BENCHMARK(FiguresSdl)->Name("figures/sdl")->Arg(30)->Arg(300)->Arg(3000)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
