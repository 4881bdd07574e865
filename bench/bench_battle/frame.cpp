// One whole battle frame of N combatants (the case's argument: 2, 25 and 250, the unit cap) on a 251-cell
// field (a fifth of them player-type fighters, the rest NPC units: the many-part giant's parts, the two
// single giants, organisation buildings and NPC monsters, in that order), drawn by
// BattleFrameDraw with the battle wired as the client wires it (WireBattle), against the same frame
// with SDL's best software path doing its pixels.
//   battle/ours  BattleFrameDraw into the 800 x 600 frame picture.
//   battle/sdl_frame  the reference: the same BattleFrameDraw deciding the same frame, with every blit into
//                the frame picture drawn by SDL_BlitSurface (into a surface over the frame picture's
//                pixels) instead of by our blitter; the frame's other draws are the same code in both.
//                "differ" is the share of the frame's pixels the two draw differently (0 where every blit
//                is a keyed copy; SDL's blends and its keyed stand-ins for tints make the rest).
//   battle/sdl_replay  a floor: the blits the frames made, recorded once and replayed through SDL, with
//                every decision of the frame made for free; what no renderer of the frame can do less than
//                in SDL.
//   battle/memcpy_runs  the copy floor: every pixel the recorded blits write into the frame (their
//                source's opaque runs, clipped to the frame) moved with one memcpy per run, whatever the
//                blit's kind; the least any renderer of the same frame must move.
// The SDL surfaces are RGB565 with a colour key and RLE, one per picture and way of drawing it, warmed
// before timing; additive blits with SDL_BLENDMODE_ADD, alpha blits with the surface's alpha, tints and
// the brightness blit as keyed copies (SDL has no saturating tint), stipples as keyed copies.
// The frames repeat: the combatants stand still, and an effect that starts on a giant's strike frame plays
// to its end and starts again while the giant holds that frame. Each case builds its battle afresh with
// every picture's animation at its start (an effect another case left running would otherwise play in
// one case's frames and not in another's), draws frames until their blits show the period, and then
// times one whole turn of the cycle after another: ours and sdl_frame draw it, the replay takes its
// recorded frames in turn. "cycle" is the period (1 at 2 and 250 combatants, 5 at 25), "blits" the mean
// per frame, the same in every case; ours checks after timing that its frames still make the recorded
// cycle's blits.
// The replay's recording is each frame of the cycle drawn with a blit observer set on the picture class;
// blits into pictures other than the frame (compositions) are replayed into SDL surfaces of those
// pictures' sizes. The draws that do not go through the picture class (the figures' stippled ground
// shadows drawn straight from their frames, texts) are replayed too, so the replay draws all the frame
// shows: each patch of pixels the frame set where none of the recorded blits wrote becomes one keyed RLE
// surface drawn in place, as an SDL program keeps a shadow or a text ready to blit (pixels such a draw
// left under a later blit are not in the patch, which only spares the SDL side work). "direct" counts
// those patches (mean per frame).
// The client walks the whole 251 x 251 field each frame, as it must: the cell overlay stores every usable
// cell's screen position and on-screen flag for the hit tests, and the cell effects' table is read for
// running effects. Both tables note the rows written since a walk last found them empty, and the walks
// pass over the other rows unread, so on this field (no usable cell, no effect) the walks cost next to
// nothing. At 2 combatants (6 blits, one of them the 269 x 384 giant, and the fighter's shadow) the
// giant's keyed copy alone is about 70 % of the frame in a profile (38 690 pixels in 390 runs, most of
// them 30 to 200 pixels long): its stores wait on the frame's lines, as SDL's memcpy of the same runs
// does, and the two copies are about level. Our run loop is no slower than that memcpy: handing the runs
// over 64 pixels to memcpy made our frame about a fifth slower, and a prefetch of the next rows, stores
// aligned to the vector, a loop two vectors wide, reading the runs from a packed copy of their pixels
// (as SDL's RLE form does) or keeping the frame picture in one huge page were slower or no faster above
// the noise. Against sdl_frame ours stands about level, a little under: in separate processes the
// medians of interleaved repetitions went 0.93 to 1.07 (their median 0.975), the mins 0.88 to 1.0.
// Against the replay it stands at 1.05 to 1.2: the replay leaves out the frame's own
// bookkeeping (about 1.2 us here: the overlay pass and its list about a third, the fighter's composition
// in the sprite composer and the role cache a quarter, the depth list, remains, cell overlay, pointer
// cell, score board and clock the rest, none above 3 % of the frame), which sdl_frame does as ours does.
// Beside the copy floor (battle/memcpy_runs: the 39 630 pixels of the frame moved in 478 runs) both stand
// about a third to a half above it. At 25 combatants the many-part giant stands on its strike frame, so
// its smoke (alpha) and its wood effect (additive) play over and over: three frames of the five have two
// additive and one alpha blit of large effect pictures, and SDL's software blend of them takes the SDL
// frame to 1.3 to 3 ms; ours is 0.04 to 0.1 of it. At 250 no effect plays: the 750 blits are keyed copies
// of 1.26 million pixels, which SDL takes 0.56 to 0.7 ms over in the replay (with 19 direct patches) in a
// quiet minute, ours 0.25 to 0.4 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>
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
#include "player/npc_data.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/battle_art.h"
#include "support/battle_figures.h"
#include "support/mrg_writer.h"
#include "support/sprite_writer.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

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

TKesh_Fight& FrBattle(int32_t combatants) {
    static FrData data;
    const int32_t Fighters = std::max(combatants / 5, 1), Units = combatants - Fighters;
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
    // The NPC table's records the units point at: record 1 the monster figure, 2..6 the buildings.
    Tzor_NpcData* npcs = find<Tzor_NpcData>();
    if (!npcs) npcs = &make<Tzor_NpcData>();
    for (int32_t record = 1; record <= 6; ++record) {
        const int32_t figure = record == 1 ? 10001 : 44003 + record - 2;
        std::string r(NpcRecordSize, '\0');
        r[25] = static_cast<char>(figure & 0xFF);
        r[26] = static_cast<char>(figure >> 8);
        npcs->base.at(static_cast<size_t>(record)) = std::move(r);
    }
    for (int32_t n = 0; n < Units; ++n) {
        Human& u = f.units[static_cast<size_t>(n)];
        FrPlace(u, Fighters + n);
        u.camp = 2;
        // Units 0..8 are the many-part giant, then the two single giants, buildings, and NPC monsters.
        const int32_t building = 44003 + n % 5;
        u.kind = n < 9 ? 50002 : n == 9 ? 50001 : n == 10 ? 50003 : n < 40 ? building : 10001;
        u.npcRecord = n < 11 ? -1 : n < 40 ? 2 + n % 5 : 1;
        u.id = benchbattle::UnitId(n, u.kind);
    }
    f.UpdateUnitCounts();
    f.MergeUnitTables();
    // Every picture's animation at its start: an effect another case left running would otherwise play
    // out in one case's frames and not in another's.
    for (int32_t slot = 1; slot <= battlepictures::SlotCount; ++slot)
        if (uint16_t* frame = battlepictures::Frame(screen, slot)) *frame = 0;
    return f;
}

// The own character in the scene, on the first headquarters map, where the organisation buildings
// stand; the scene is full, so the last scene player makes room for it. FrLeaveScene puts the scene back
// as the other cases of this program know it.
int32_t frSavedOwnId = 0;
void FrEnterScene() {
    Tzor_ManManager* men = find<Tzor_ManManager>();
    if (!men) return;
    frSavedOwnId = men->ownId;
    men->ownId = benchbattle::OwnId;
    if (!men->FindMan(benchbattle::OwnId)) {
        men->RemoveMan(benchbattle::FirstPlayerId + benchbattle::SceneMen - 1);
        if (auto* players = find<Tzor_PlayerManager>())
            players->RemovePlayer(benchbattle::FirstPlayerId + benchbattle::SceneMen - 1);
        men->AddMan(benchbattle::OwnId);
    }
    if (Tzor_Man* own = men->FindMan(benchbattle::OwnId)) own->mapNumber = 9601;
}

void FrLeaveScene() {
    Tzor_ManManager* men = find<Tzor_ManManager>();
    if (!men || !men->FindMan(benchbattle::OwnId)) return;
    men->RemoveMan(benchbattle::OwnId);
    if (auto* players = find<Tzor_PlayerManager>()) players->RemovePlayer(benchbattle::OwnId);
    men->AddMan(benchbattle::FirstPlayerId + benchbattle::SceneMen - 1);
    men->ownId = frSavedOwnId;
}

// ---- recording the blits -----------------------------------------------------------------------------

struct FrBlit {
    const Tzor_PlainPic* target;
    const Tzor_MemSur* source;
    PicRect rect;  // in the source
    int32_t x, y;
    BlitMode mode;
    bool keyed;
    int32_t value;  // the tint, the alpha or the brightness factor
};

// Notes every blit of the frame, into any picture; the blits run as usual.
class FrRecorder final : public BlitObserver {
  public:
    std::vector<FrBlit> blits;
    void OnBlit(const Tzor_PlainPic& target, const BlitEvent& b) override {
        blits.push_back({&target, &b.source, b.rect, b.x, b.y, b.mode, b.useKey, b.value});
    }
};

// The patches of `drawn` (the frame's pixels) that `blitted` (the same frame through the recorded blits
// alone, both over black) leaves black: 8-connected pixels, with gaps of up to two pixels bridged (a
// stipple's holes, the space between glyphs), each patch the box around its pixels with everything
// else black (the key).
struct FrPatch {
    int32_t left, top, width, height;
    std::vector<uint16_t> pixels;
};
std::vector<FrPatch> DirectPatches(const std::vector<uint16_t>& drawn, const std::vector<uint16_t>& blitted,
                                   int32_t width, int32_t height) {
    const auto at = [width](int32_t x, int32_t y) { return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x); };
    std::vector<uint8_t> mask(drawn.size()), seen(drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) mask[i] = drawn[i] != 0 && blitted[i] == 0;
    std::vector<FrPatch> patches;
    std::vector<std::pair<int32_t, int32_t>> stack, members;
    for (int32_t y0 = 0; y0 < height; ++y0)
        for (int32_t x0 = 0; x0 < width; ++x0) {
            if (!mask[at(x0, y0)] || seen[at(x0, y0)]) continue;
            int32_t left = x0, right = x0, top = y0, bottom = y0;
            members.clear();
            stack.assign(1, {x0, y0});
            seen[at(x0, y0)] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                members.push_back({x, y});
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
                for (int32_t ny = std::max(y - 3, 0); ny <= std::min(y + 3, height - 1); ++ny)
                    for (int32_t nx = std::max(x - 3, 0); nx <= std::min(x + 3, width - 1); ++nx)
                        if (mask[at(nx, ny)] && !seen[at(nx, ny)]) {
                            seen[at(nx, ny)] = 1;
                            stack.push_back({nx, ny});
                        }
            }
            FrPatch p{left, top, right - left + 1, bottom - top + 1, {}};
            p.pixels.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height), 0);
            for (const auto& [x, y] : members)
                p.pixels[static_cast<size_t>((y - top) * p.width + (x - left))] = drawn[at(x, y)];
            patches.push_back(std::move(p));
        }
    return patches;
}

// One frame with every blit recorded.
std::vector<FrBlit> RecordFrame() {
    FrRecorder recorder;
    Tzor_PlainPic::Observer = &recorder;
    BattleFrameDraw();
    Tzor_PlainPic::Observer = nullptr;
    return std::move(recorder.blits);
}

bool SameBlits(const std::vector<FrBlit>& a, const std::vector<FrBlit>& b) {
    const auto key = [](const FrBlit& f) {
        return std::tie(f.target, f.source, f.rect.Left, f.rect.Top, f.rect.Right, f.rect.Bottom, f.x, f.y, f.mode,
                        f.keyed, f.value);
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](const FrBlit& x, const FrBlit& y) { return key(x) == key(y); });
}

// The battle's frames repeat: the combatants stand still, and an effect that starts on a giant's strike
// frame plays to its end and starts again while the giant holds that frame (at 25 combatants two of them,
// every 13 frames); at 2 and 250 nothing plays and every frame is the same. Draws frames until their
// blits show the period (at most MaxCycle frames) and returns it, 0 when none shows; the next `period`
// frames are then one whole turn of the cycle, which every case draws or replays in turn, so that all of
// them time the same frames.
constexpr size_t MaxCycle = 32;
size_t CyclePeriod() {
    std::vector<std::vector<FrBlit>> frames;
    for (size_t i = 0; i < 3 * MaxCycle; ++i) frames.push_back(RecordFrame());
    // The first MaxCycle frames are left for whatever settles once.
    for (size_t period = 1; period <= MaxCycle; ++period) {
        bool repeats = true;
        for (size_t i = MaxCycle; repeats && i + period < frames.size(); ++i)
            repeats = SameBlits(frames[i], frames[i + period]);
        if (repeats) return period;
    }
    return 0;
}

double Mean(size_t total, size_t frames) { return frames ? double(total) / double(frames) : 0.0; }

// The frame picture cleared to black, and its pixels row after row.
void ClearFrame() {
    for (int32_t y = 0; y < SceneFramePic.Height; ++y) std::fill_n(SceneFramePic.Row(y), SceneFramePic.Width, uint16_t{0});
}
std::vector<uint16_t> FramePixels() {
    std::vector<uint16_t> pixels;
    for (int32_t y = 0; y < SceneFramePic.Height; ++y)
        pixels.insert(pixels.end(), SceneFramePic.Row(y), SceneFramePic.Row(y) + SceneFramePic.Width);
    return pixels;
}

// What every frame case reports at its end (blits a frame, the cycle, the share of a 20 ms tick one frame
// takes), and the scene put back for the program's other cases.
void FrFinish(benchmark::State& state, double blitsPerFrame, size_t period) {
    state.counters["blits"] = blitsPerFrame;
    state.counters["cycle"] = double(period);
    state.counters["tick_share"] = benchmark::Counter(
        double(state.iterations()) * 0.02, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetComplexityN(state.range(0));
    FrLeaveScene();
}

// ---- the cases ---------------------------------------------------------------------------------------

void BattleOurs(benchmark::State& state) {
    FrBattle(int32_t(state.range(0)));
    FrEnterScene();
    const size_t period = CyclePeriod();
    if (period == 0) state.SkipWithError("the frames do not repeat");
    const auto cycleBlits = [period] {
        size_t blits = 0;
        for (size_t i = 0; i < period; ++i) blits += RecordFrame().size();
        return blits;
    };
    const size_t blits = cycleBlits();
    for (auto _ : state) {
        BattleFrameDraw();
        benchmark::ClobberMemory();
    }
    // The timed frames are still the recorded cycle's: the replays draw what was timed here.
    if (period != 0 && cycleBlits() != blits) state.SkipWithError("the frames changed while timed");
    FrFinish(state, Mean(blits, period), period);
}

// How an SDL surface draws a blit of that kind: blend mode, alpha and colour modulation.
struct FrLook {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    uint8_t alpha = 255, colour = 255;
};
FrLook LookOf(BlitMode mode, int32_t value) {
    FrLook look;
    if (mode == BlitMode::Additive) look.blend = SDL_BLENDMODE_ADD;
    if (mode == BlitMode::Alpha) {
        look.blend = SDL_BLENDMODE_BLEND;
        look.alpha = static_cast<uint8_t>(std::clamp(value, 0, 256) * 255 / 256);
    }
    if (mode == BlitMode::Brightness) look.colour = static_cast<uint8_t>(std::clamp(value * 4, 0, 255));
    return look;
}

// A keyed RLE surface holding the picture's pixels, drawing the way `look` says.
SDL_Surface* FrSurface(const Tzor_MemSur& s, bool keyed, const FrLook& look) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, s.Width, s.Height, 16, SDL_PIXELFORMAT_RGB565);
    for (int32_t y = 0; y < s.Height; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, s.Row(y), size_t(s.Width) * 2);
    // Key 0 leaves black out even in an unkeyed draw, as our blits do.
    SDL_SetColorKey(surface, SDL_TRUE, keyed ? s.KeyColour : 0);
    SDL_SetSurfaceRLE(surface, 1);
    SDL_SetSurfaceBlendMode(surface, look.blend);
    SDL_SetSurfaceAlphaMod(surface, look.alpha);
    SDL_SetSurfaceColorMod(surface, look.colour, look.colour, look.colour);
    return surface;
}

void BattleSdl(benchmark::State& state) {
    FrBattle(int32_t(state.range(0)));
    FrEnterScene();
    const size_t period = CyclePeriod();
    if (period == 0) state.SkipWithError("the frames do not repeat");
    // Each frame of the cycle recorded over black, so that the direct draws' patches can be told from what
    // the blits wrote.
    const auto frameSize = static_cast<size_t>(SceneFramePic.Width) * static_cast<size_t>(SceneFramePic.Height);
    std::vector<std::vector<FrBlit>> recorded;
    std::vector<std::vector<uint16_t>> drawn;
    for (size_t k = 0; k < period; ++k) {
        ClearFrame();
        recorded.push_back(RecordFrame());
        drawn.push_back(FramePixels());
        if (drawn.back().size() != frameSize) state.SkipWithError("the frame picture changed size");
    }
    // One keyed RLE surface per source picture and way of drawing it (blend mode, alpha, brightness),
    // each set up once, as an SDL program keeps them: changing a surface's mode between blits makes SDL
    // throw away its blit map and RLE form, and one surface drawn two ways would pay that every frame.
    // One target surface per picture drawn into.
    struct Replay {
        SDL_Surface* surface;
        SDL_Surface* target;
        SDL_Rect from, to;
    };
    std::map<std::tuple<const Tzor_MemSur*, bool, SDL_BlendMode, uint8_t, uint8_t>, SDL_Surface*> surfaces;
    std::map<const Tzor_PlainPic*, SDL_Surface*> targets;
    std::vector<std::vector<Replay>> lists(period);
    size_t blits = 0;
    for (size_t k = 0; k < period; ++k)
        for (const FrBlit& b : recorded[k]) {
            const Tzor_MemSur& s = *b.source;
            if (!s.Pixels || s.Width <= 0 || s.Height <= 0 || b.target->Width <= 0 || b.target->Height <= 0) continue;
            const bool keyed = b.mode == BlitMode::Tinted || (b.keyed && s.KeyFlag);
            const FrLook look = LookOf(b.mode, b.value);
            auto& surface = surfaces[{b.source, keyed, look.blend, look.alpha, look.colour}];
            if (!surface) surface = FrSurface(s, keyed, look);
            auto& target = targets[b.target];
            if (!target)
                target = SDL_CreateRGBSurfaceWithFormat(0, b.target->Width, b.target->Height, 16, SDL_PIXELFORMAT_RGB565);
            lists[k].push_back({surface,
                                target,
                                {b.rect.Left, b.rect.Top, b.rect.Right - b.rect.Left, b.rect.Bottom - b.rect.Top},
                                {b.x, b.y, 0, 0}});
            ++blits;
        }
    const auto replay = [](std::vector<Replay>& list) {
        for (Replay& r : list) {
            SDL_Rect to = r.to;
            SDL_BlitSurface(r.surface, &r.from, r.target, &to);
        }
    };
    // The recorded blits alone over black show which of the frame's pixels came from its direct draws.
    auto& frameTarget = targets[&SceneFramePic];
    if (!frameTarget)
        frameTarget = SDL_CreateRGBSurfaceWithFormat(0, SceneFramePic.Width, SceneFramePic.Height, 16, SDL_PIXELFORMAT_RGB565);
    std::vector<SDL_Surface*> patchSurfaces;
    for (size_t k = 0; k < period && drawn[k].size() == frameSize; ++k) {
        for (auto& [picture, target] : targets) SDL_FillRect(target, nullptr, 0);
        replay(lists[k]);
        std::vector<uint16_t> blitted(frameSize);
        for (int32_t y = 0; y < SceneFramePic.Height; ++y)
            std::memcpy(&blitted[static_cast<size_t>(y) * static_cast<size_t>(SceneFramePic.Width)],
                        static_cast<const uint8_t*>(frameTarget->pixels) + y * frameTarget->pitch, size_t(SceneFramePic.Width) * 2);
        for (const FrPatch& p : DirectPatches(drawn[k], blitted, SceneFramePic.Width, SceneFramePic.Height)) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 16, SDL_PIXELFORMAT_RGB565);
            for (int32_t y = 0; y < p.height; ++y)
                std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                            &p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width)], size_t(p.width) * 2);
            SDL_SetColorKey(surface, SDL_TRUE, 0);
            SDL_SetSurfaceRLE(surface, 1);
            patchSurfaces.push_back(surface);
            lists[k].push_back({surface, frameTarget, {0, 0, p.width, p.height}, {p.left, p.top, 0, 0}});
        }
    }
    // Warmed as ours is (its recording frames): SDL builds each surface's blit map and RLE form on its
    // first blit, a set-up the steady frame never pays again.
    for (int i = 0; i < 3; ++i)
        for (auto& list : lists) replay(list);
    size_t next = 0;
    for (auto _ : state) {
        replay(lists[next]);
        next = next + 1 == period ? 0 : next + 1;
        benchmark::ClobberMemory();
    }
    state.counters["direct"] = Mean(patchSurfaces.size(), period);
    state.counters["targets"] = double(targets.size());
    for (SDL_Surface* surface : patchSurfaces) SDL_FreeSurface(surface);
    for (auto& [key, surface] : surfaces) SDL_FreeSurface(surface);
    for (auto& [key, surface] : targets) SDL_FreeSurface(surface);
    FrFinish(state, Mean(blits, period), period);
}

// The same frames with SDL doing their pixels: BattleFrameDraw decides each frame as in battle/ours (the
// depth list, the compositions, the overlays, the clock), and every blit into the frame picture is drawn
// by SDL_BlitSurface into a surface over the frame picture's own pixels instead of by our blitter, from
// the same kind of keyed RLE surface per picture and way of drawing it as the replay's. The surface of
// a blit is found through the blit before it in the last frame (the frames repeat), as an SDL program
// holds its surfaces in its own objects. Blits into other pictures (compositions) and the draws that do
// not go through the picture class stay ours, in both cases alike.
class FrSdlPainter final : public BlitObserver {
  public:
    explicit FrSdlPainter(Tzor_PlainPic& frame)
        : frame_(SDL_CreateRGBSurfaceWithFormatFrom(frame.Pixels, frame.Width, frame.Height, 16, frame.Pitch,
                                                     SDL_PIXELFORMAT_RGB565)) {}
    ~FrSdlPainter() override {
        for (auto& [key, surface] : surfaces_) SDL_FreeSurface(surface);
        SDL_FreeSurface(frame_);
    }
    FrSdlPainter(const FrSdlPainter&) = delete;
    FrSdlPainter& operator=(const FrSdlPainter&) = delete;
    void StartFrame() { next_ = 0; }
    size_t Drawn() const { return drawn_; }
    void OnBlit(const Tzor_PlainPic&, const BlitEvent&) override {}
    bool DrawsBlit(const Tzor_PlainPic& target, const BlitEvent& b) override {
        if (&target != &SceneFramePic || !frame_) return false;
        const Tzor_MemSur& s = b.source;
        if (!s.Pixels || s.Width <= 0 || s.Height <= 0) return true;
        const bool keyed = b.mode == BlitMode::Tinted || (b.useKey && s.KeyFlag);
        Key key{&s, keyed, b.mode, b.mode == BlitMode::Alpha || b.mode == BlitMode::Brightness ? b.value : 0};
        if (next_ >= order_.size()) order_.resize(next_ + 1);
        Slot& slot = order_[next_++];
        if (!slot.surface || !(slot.key == key)) slot = {key, SurfaceFor(key)};
        SDL_Rect from{b.rect.Left, b.rect.Top, b.rect.Right - b.rect.Left, b.rect.Bottom - b.rect.Top}, to{b.x, b.y, 0, 0};
        SDL_BlitSurface(slot.surface, &from, frame_, &to);
        ++drawn_;
        return true;
    }

  private:
    struct Key {
        const Tzor_MemSur* source;
        bool keyed;
        BlitMode mode;
        int32_t value;
        bool operator==(const Key&) const = default;
        bool operator<(const Key& o) const {
            return std::tie(source, keyed, mode, value) < std::tie(o.source, o.keyed, o.mode, o.value);
        }
    };
    struct Slot {
        Key key{};
        SDL_Surface* surface = nullptr;
    };
    SDL_Surface* SurfaceFor(const Key& k) {
        SDL_Surface*& surface = surfaces_[k];
        if (!surface) surface = FrSurface(*k.source, k.keyed, LookOf(k.mode, k.value));
        return surface;
    }
    SDL_Surface* frame_;
    std::map<Key, SDL_Surface*> surfaces_;
    std::vector<Slot> order_;
    size_t next_ = 0, drawn_ = 0;
};

void BattleSdlFrame(benchmark::State& state) {
    FrBattle(int32_t(state.range(0)));
    FrEnterScene();
    const size_t period = CyclePeriod();
    if (period == 0) state.SkipWithError("the frames do not repeat");
    FrSdlPainter painter(SceneFramePic);
    const auto frame = [&painter] {
        painter.StartFrame();
        BattleFrameDraw();
    };
    Tzor_PlainPic::Observer = &painter;
    // Warmed as ours is (its recording frames): SDL builds each surface's blit map and RLE form on its
    // first blit, a set-up the steady frame never pays again.
    const size_t warmFrames = 3 * std::max<size_t>(period, 1);
    for (size_t i = 0; i < warmFrames; ++i) frame();
    const size_t warm = painter.Drawn();
    for (auto _ : state) {
        frame();
        benchmark::ClobberMemory();
    }
    // The two draw the same frame: one drawn each way over black, pixels compared ("differ", the share of
    // the frame's pixels that are not the same; only SDL's blends and its keyed stand-ins for tints and
    // brightness make any).
    ClearFrame();
    frame();
    const std::vector<uint16_t> bySdl = FramePixels();
    Tzor_PlainPic::Observer = nullptr;
    for (size_t i = 1; i < std::max<size_t>(period, 1); ++i) BattleFrameDraw();  // back to the same frame
    ClearFrame();
    BattleFrameDraw();
    const std::vector<uint16_t> byUs = FramePixels();
    size_t differ = 0;
    for (size_t i = 0; i < byUs.size() && i < bySdl.size(); ++i) differ += byUs[i] != bySdl[i];
    state.counters["differ"] = byUs.empty() ? 0.0 : double(differ) / double(byUs.size());
    FrFinish(state, Mean(warm, warmFrames), period);
}

void BattleMemcpyRuns(benchmark::State& state) {
    FrBattle(int32_t(state.range(0)));
    FrEnterScene();
    const size_t period = CyclePeriod();
    if (period == 0) state.SkipWithError("the frames do not repeat");
    // One move per opaque run of every blit into the frame, clipped as the blit clips it.
    struct Move {
        const uint16_t* from;
        uint16_t* to;
        size_t pixels;
    };
    std::vector<std::vector<Move>> frames(period);
    for (auto& moves : frames)
        for (const FrBlit& b : RecordFrame()) {
            const Tzor_MemSur& s = *b.source;
            if (b.target != &SceneFramePic || !s.Pixels) continue;
            const int32_t top = std::max({b.rect.Top, 0, b.rect.Top - b.y}),
                          bottom = std::min({b.rect.Bottom, s.Height, b.rect.Top + SceneFramePic.Height - b.y});
            const int32_t left = std::max({b.rect.Left, 0, b.rect.Left - b.x}),
                          right = std::min({b.rect.Right, s.Width, b.rect.Left + SceneFramePic.Width - b.x});
            // The pixels left out: the key, or black in an unkeyed draw, as the SDL replay's surfaces have it.
            const uint16_t key = b.mode == BlitMode::Tinted || (b.keyed && s.KeyFlag) ? s.KeyColour : 0;
            for (int32_t y = top; y < bottom; ++y) {
                const uint16_t* row = s.Row(y);
                uint16_t* out = SceneFramePic.Row(b.y + y - b.rect.Top);
                for (int32_t x = left; x < right;) {
                    if (row[x] == key) {
                        ++x;
                        continue;
                    }
                    const int32_t start = x;
                    while (x < right && row[x] != key) ++x;
                    moves.push_back({row + start, out + (b.x - b.rect.Left + start), size_t(x - start)});
                }
            }
        }
    size_t pixels = 0, runs = 0;
    for (const auto& moves : frames) {
        runs += moves.size();
        for (const Move& m : moves) pixels += m.pixels;
    }
    size_t next = 0;
    for (auto _ : state) {
        for (const Move& m : frames[next]) std::memcpy(m.to, m.from, m.pixels * 2);
        next = next + 1 == period ? 0 : next + 1;
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = Mean(pixels, period);
    state.counters["runs"] = Mean(runs, period);
    state.counters["cycle"] = double(period);
    state.SetComplexityN(state.range(0));
    FrLeaveScene();
}

}  // namespace

BENCHMARK(BattleOurs)->Name("battle/ours")->Arg(2)->Arg(25)->Arg(250)->Complexity(benchmark::oN);
BENCHMARK(BattleSdlFrame)->Name("battle/sdl_frame")->Arg(2)->Arg(25)->Arg(250)->Complexity(benchmark::oN);
BENCHMARK(BattleSdl)->Name("battle/sdl_replay")->Arg(2)->Arg(25)->Arg(250)->Complexity(benchmark::oN);
BENCHMARK(BattleMemcpyRuns)->Name("battle/memcpy_runs")->Arg(2)->Arg(25)->Arg(250)->Complexity(benchmark::oN);
