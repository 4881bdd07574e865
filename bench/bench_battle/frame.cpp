// One whole battle frame at the unit cap: 250 combatants on a 251-cell field (50 player-type fighters, NPC
// units, organisation buildings, the three giants and the many-part giant's parts), drawn by
// BattleFrameDraw with the battle wired as the client wires it (WireBattle), against the same blits
// through SDL's best software path.
//   battle/ours  BattleFrameDraw into the 800 x 600 frame picture.
//   battle/sdl   the blits the frame made, recorded once (picture, source rectangle, point, kind) and
//                replayed with SDL_BlitSurface from RGB565 surfaces with a colour key and RLE; additive
//                blits with SDL_BLENDMODE_ADD, alpha blits with the surface's alpha, tints and the
//                brightness blit as keyed copies (SDL has no saturating tint), stipples as keyed copies.
// The recording patches the entry of each blit of Tzor_PlainPic with a jump to a recorder for one frame
// (x86-64 only); the blits do not run while it is in place, and the code is restored after it. "blits"
// counts the recorded blits of a frame; blits that do not go through Tzor_PlainPic (text) are not in it.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "app/battle_wiring.h"
#include "base/global.h"
#include "base/settings.h"
#include "battle/battle_frame.h"
#include "battle/battle_pictures.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle_fixture.h"
#include "media/mainrole.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/battle_art.h"
#include "support/battle_figures.h"
#include "support/mrg_writer.h"
#include "support/sprite_writer.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t Fighters = 50, Units = 200;
constexpr int32_t FrameTag = 0x46524D45;

// ---- the battle --------------------------------------------------------------------------------------

std::string FrPack(fixtures::ArtPart part, uint32_t hue) {
    return fixtures::BuildFramePack(fixtures::ArtFrames(part, 8), fixtures::ArtPalette(hue));
}

// The data the frame draws from: the battle pictures (the sea set with the giants), the male body with
// its shadow for the fighters, the NPC figures and the battlefield's own figures.
struct FrData {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "ql_bench_battle_frame";
    FrData() {
        std::filesystem::remove_all(root);
        fixtures::WriteBattleArt(root, true);
        std::vector<fixtures::MrgEntry> boy;
        for (int action = 1; action <= 7; ++action) {
            boy.push_back({"role\\m10000.cp" + std::to_string(action), FrPack(fixtures::ArtPart::Body, 0)});
            boy.push_back({"role\\b10s.cp" + std::to_string(action), FrPack(fixtures::ArtPart::Shadow, 0)});
        }
        fixtures::WriteMrg(root / "role/boy01.mrg", std::move(boy));
        fixtures::WriteMrg(root / "role/npc11.mrg", {{"role\\10001w.cp", FrPack(fixtures::ArtPart::Monster, 2)},
                                                     {"role\\10001s.cp", FrPack(fixtures::ArtPart::Monster, 2)},
                                                     {"role\\10001a.cp", FrPack(fixtures::ArtPart::Monster, 5)},
                                                     {"role\\65005.cp", FrPack(fixtures::ArtPart::Shadow, 0)}});
        fixtures::WriteBattleFigures(root);
        std::filesystem::create_directories(root / "dat");
        for (const char* file : {"role/boy01.pal", "role/boy02.pal", "role/girl.pal", "dat/item3.dat"}) {
            std::filesystem::create_directories((root / file).parent_path());
            std::FILE* f = std::fopen((root / file).c_str(), "wb");
            if (f) std::fclose(f);
        }
    }
};

// The combatant of merged index i: where it stands and what it is.
void FrPlace(Human& h, int32_t i) {
    h.inUse = h.present = 1;
    h.life = h.maxLife = 1000;
    h.row = static_cast<uint8_t>(100 + (i * 7) % 40);
    h.column = static_cast<uint8_t>(100 + (i * 13) % 40);
    // Spread over the view: foot points from (130, 100) on, as the depth list adds them.
    h.screenX = (i * 97) % 700 - 100;
    h.screenY = (i * 61) % 520 - 60;
    h.facing = static_cast<uint8_t>(i % 8);
    h.actionState = static_cast<uint8_t>(i % 3);
    h.actionValue = i;
}

TKesh_Fight& FrBattle() {
    static FrData data;
    if (TKesh_Fight* f = find<TKesh_Fight>(); f && f->setup.extra == FrameTag) return *f;
    SetRoots(data.root, data.root);
    static bool wired = false;
    if (!wired) {
        if (!find<Tmainrole>()) make<Tmainrole>().SetBudgets(10 << 20, 10 << 20, 10 << 20);
        WireBattle();
        wired = true;
    }
    if (SceneFramePic.Width != 800 || SceneFramePic.Height != 600) SceneFramePic.SetSize(800, 600);
    TKesh& screen = BattleScreen();
    if (!screen.battlePictures || !battlepictures::Picture(screen, 1)) {
        battlepictures::LoadBattlePictures(screen);
        battlepictures::LoadSeaPictures(screen);
    }
    benchbattle::Battle();  // the scene's players and the own role
    TKesh_Fight& f = make<TKesh_Fight>();
    f.setup.extra = FrameTag;
    f.battleKind = 8;  // the many-part giant's effects are drawn in this mode
    f.unitCap = TKesh_Fight::LargeUnitCap;
    f.highestCell = TKesh_Fight::HighestCell;
    for (int32_t i = 0; i < Fighters; ++i) {
        Human& h = f.fighters[static_cast<size_t>(i)];
        FrPlace(h, i);
        h.id = h.kind = i == 0 ? benchbattle::OwnId : benchbattle::FirstPlayerId + i;
        h.figure = 1;
        h.camp = 1;
        h.attackStyle = 1;
    }
    for (int32_t n = 0; n < Units; ++n) {
        Human& u = f.units[static_cast<size_t>(n)];
        FrPlace(u, Fighters + n);
        u.camp = 2;
        // Units 0..8 are the many-part giant, then the two single giants, buildings, and NPC monsters.
        const int32_t building = 44003 + n % 5;
        u.kind = n < 9 ? 50002 : n == 9 ? 50001 : n == 10 ? 50003 : n < 40 ? building : 10001;
        u.id = benchbattle::UnitId(n, u.kind);
    }
    f.UpdateUnitCounts();
    f.MergeUnitTables();
    return f;
}

// ---- recording the blits -----------------------------------------------------------------------------

enum class FrKind { Plain, Tinted, Additive, Alpha, Brightness, Stipple };
struct FrBlit {
    const Tzor_MemSur* source;
    PicRect rect;  // in the source
    int32_t x, y;
    FrKind kind;
    bool keyed;
    int32_t value;  // the tint, the alpha or the brightness factor
};
std::vector<FrBlit>& Recorded() {
    static std::vector<FrBlit> blits;
    return blits;
}

void FrNote(const Tzor_MemSur& src, const PicRect* rect, int32_t x, int32_t y, FrKind kind, bool keyed, int32_t value) {
    Recorded().push_back({&src, rect ? *rect : src.Bounds(), x, y, kind, keyed, value});
}

// The recorders take the place of the members: `this` comes first, as the member call passes it.
void RecDraw(Tzor_PlainPic*, int32_t x, int32_t y, const Tzor_MemSur& s, bool k) { FrNote(s, nullptr, x, y, FrKind::Plain, k, 0); }
void RecDrawRect(Tzor_PlainPic*, int32_t x, int32_t y, const Tzor_MemSur& s, const PicRect& r, bool k) {
    FrNote(s, &r, x, y, FrKind::Plain, k, 0);
}
void RecTinted(Tzor_PlainPic*, int32_t x, int32_t y, const Tzor_MemSur& s, uint16_t t) { FrNote(s, nullptr, x, y, FrKind::Tinted, true, t); }
void RecRectTinted(Tzor_PlainPic*, int32_t x, int32_t y, const Tzor_MemSur& s, const PicRect& r, uint16_t t) {
    FrNote(s, &r, x, y, FrKind::Tinted, true, t);
}
void RecAdditive(Tzor_PlainPic*, int32_t x, int32_t y, const Tzor_MemSur& s, bool k) { FrNote(s, nullptr, x, y, FrKind::Additive, k, 0); }
void RecRectAdditive(Tzor_PlainPic*, int32_t x, int32_t y, const Tzor_MemSur& s, const PicRect& r, bool k) {
    FrNote(s, &r, x, y, FrKind::Additive, k, 0);
}
void RecAlpha(Tzor_PlainPic*, int32_t x, int32_t y, const Tzor_MemSur& s, int32_t a, bool k) { FrNote(s, nullptr, x, y, FrKind::Alpha, k, a); }
void RecRectAlpha(Tzor_PlainPic*, int32_t x, int32_t y, const Tzor_MemSur& s, int32_t a, const PicRect& r, bool k) {
    FrNote(s, &r, x, y, FrKind::Alpha, k, a);
}
void RecBright(Tzor_PlainPic*, int32_t x, int32_t y, const Tzor_MemSur& s, int32_t f, bool k) {
    FrNote(s, nullptr, x, y, FrKind::Brightness, k, f);
}
void RecRectBright(Tzor_PlainPic*, int32_t x, int32_t y, const Tzor_MemSur& s, int32_t f, const PicRect& r, bool k) {
    FrNote(s, &r, x, y, FrKind::Brightness, k, f);
}
void RecStipple(Tzor_PlainPic*, int32_t x, int32_t y, const Tzor_MemSur& s) { FrNote(s, nullptr, x, y, FrKind::Stipple, true, 0); }
void RecTintedStipple(Tzor_PlainPic*, int32_t x, int32_t y, const Tzor_MemSur& s, uint16_t) {
    FrNote(s, nullptr, x, y, FrKind::Stipple, true, 0);
}

template <class Member> void* FrAddress(Member member) {
    static_assert(sizeof(Member) >= sizeof(void*));
    void* address = nullptr;
    std::memcpy(&address, &member, sizeof address);  // a non-virtual member: its code's address
    return address;
}

// Replaces the first bytes of `target` with `movabs r11, to; jmp r11` and gives the bytes back on Undo.
class FrPatch {
  public:
    FrPatch(void* target, void* to) : target_(static_cast<uint8_t*>(target)) {
        std::memcpy(saved_.data(), target_, saved_.size());
        std::array<uint8_t, 13> jump{0x49, 0xBB};
        std::memcpy(&jump[2], &to, 8);
        jump[10] = 0x41, jump[11] = 0xFF, jump[12] = 0xE3;
        Write(jump);
    }
    ~FrPatch() { Write(saved_); }
    FrPatch(const FrPatch&) = delete;
    FrPatch& operator=(const FrPatch&) = delete;

    static inline bool failed = false;  // the code could not be made writable: nothing was recorded

  private:
    void Write(const std::array<uint8_t, 13>& bytes) {
        const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
        const uintptr_t start = reinterpret_cast<uintptr_t>(target_) & ~(page - 1);
        const size_t length = reinterpret_cast<uintptr_t>(target_) + bytes.size() - start;
        if (mprotect(reinterpret_cast<void*>(start), length, PROT_READ | PROT_WRITE | PROT_EXEC) != 0) {
            failed = true;
            return;
        }
        std::memcpy(target_, bytes.data(), bytes.size());
        mprotect(reinterpret_cast<void*>(start), length, PROT_READ | PROT_EXEC);
        __builtin___clear_cache(reinterpret_cast<char*>(target_), reinterpret_cast<char*>(target_ + bytes.size()));
    }
    uint8_t* target_;
    std::array<uint8_t, 13> saved_{};
};

// One frame with every blit recorded instead of drawn.
void RecordFrame() {
    using P = Tzor_PlainPic;
    using S = const Tzor_MemSur&;
    using R = const PicRect&;
    Recorded().clear();
    std::vector<std::unique_ptr<FrPatch>> patches;
    auto patch = [&](void* member, auto recorder) {
        patches.push_back(std::make_unique<FrPatch>(member, reinterpret_cast<void*>(recorder)));
    };
    patch(FrAddress(static_cast<void (P::*)(int32_t, int32_t, S, bool)>(&P::Draw)), &RecDraw);
    patch(FrAddress(static_cast<void (P::*)(int32_t, int32_t, S, R, bool)>(&P::DrawRect)), &RecDrawRect);
    patch(FrAddress(&P::DrawTinted), &RecTinted);
    patch(FrAddress(&P::DrawRectTinted), &RecRectTinted);
    patch(FrAddress(&P::DrawAdditive), &RecAdditive);
    patch(FrAddress(&P::DrawRectAdditive), &RecRectAdditive);
    patch(FrAddress(&P::DrawAlpha), &RecAlpha);
    patch(FrAddress(&P::DrawRectAlpha), &RecRectAlpha);
    patch(FrAddress(&P::DrawBrightness), &RecBright);
    patch(FrAddress(&P::DrawRectBrightness), &RecRectBright);
    patch(FrAddress(&P::DrawStipple), &RecStipple);
    patch(FrAddress(&P::DrawTintedStipple), &RecTintedStipple);
    BattleFrameDraw();
    patches.clear();
}

// ---- the cases ---------------------------------------------------------------------------------------

void BattleOurs(benchmark::State& state) {
    FrBattle();
    RecordFrame();
    state.counters["blits"] = double(Recorded().size());
    for (auto _ : state) {
        BattleFrameDraw();
        benchmark::ClobberMemory();
    }
    state.counters["tick_share"] = benchmark::Counter(
        double(state.iterations()) * 0.02, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BattleSdl(benchmark::State& state) {
    FrBattle();
    RecordFrame();
    if (FrPatch::failed) {
        state.SkipWithError("the blit code cannot be patched for the recording");
        return;
    }
    // One keyed RLE surface per source picture (its pixels as they are at the recording).
    std::map<std::pair<const Tzor_MemSur*, bool>, SDL_Surface*> surfaces;
    struct Replay {
        SDL_Surface* surface;
        SDL_Rect from, to;
        SDL_BlendMode blend;
        uint8_t alpha, colour;
    };
    std::vector<Replay> list;
    for (const FrBlit& b : Recorded()) {
        const Tzor_MemSur& s = *b.source;
        if (!s.Pixels || s.Width <= 0 || s.Height <= 0) continue;
        auto& surface = surfaces[{b.source, b.keyed}];
        if (!surface) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, s.Width, s.Height, 16, SDL_PIXELFORMAT_RGB565);
            for (int32_t y = 0; y < s.Height; ++y)
                std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, s.Row(y), size_t(s.Width) * 2);
            // Key 0 leaves black out even in an unkeyed draw, as our blits do.
            SDL_SetColorKey(surface, SDL_TRUE, b.keyed && s.KeyFlag ? s.KeyColour : 0);
            SDL_SetSurfaceRLE(surface, 1);
        }
        Replay r{surface,
                 {b.rect.Left, b.rect.Top, b.rect.Right - b.rect.Left, b.rect.Bottom - b.rect.Top},
                 {b.x, b.y, 0, 0},
                 SDL_BLENDMODE_NONE,
                 255,
                 255};
        if (b.kind == FrKind::Additive) r.blend = SDL_BLENDMODE_ADD;
        if (b.kind == FrKind::Alpha) {
            r.blend = SDL_BLENDMODE_BLEND;
            r.alpha = static_cast<uint8_t>(std::clamp(b.value, 0, 256) * 255 / 256);
        }
        if (b.kind == FrKind::Brightness) r.colour = static_cast<uint8_t>(std::clamp(b.value * 4, 0, 255));
        list.push_back(r);
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    for (auto _ : state) {
        for (Replay& r : list) {
            SDL_SetSurfaceBlendMode(r.surface, r.blend);
            SDL_SetSurfaceAlphaMod(r.surface, r.alpha);
            SDL_SetSurfaceColorMod(r.surface, r.colour, r.colour, r.colour);
            SDL_Rect to = r.to;
            SDL_BlitSurface(r.surface, &r.from, target, &to);
        }
        benchmark::ClobberMemory();
    }
    state.counters["blits"] = double(list.size());
    state.counters["tick_share"] = benchmark::Counter(
        double(state.iterations()) * 0.02, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (auto& [key, surface] : surfaces) SDL_FreeSurface(surface);
    SDL_FreeSurface(target);
}

}  // namespace

BENCHMARK(BattleOurs)->Name("battle/ours");
BENCHMARK(BattleSdl)->Name("battle/sdl");
