// One whole world frame: the ground of a 20 × 15-cell map, 20 corpses, N characters (the case's argument:
// 10, 100, 1000) in depth order through the sprite composer, as the game stage draws it each tick.
// Two cases, each a fair pair:
//   frame/ours   Tzor_MapCtrl::DrawMap (list, ground, corpses, figures), the copy to the back surface and
//                Tzor_MapCtrl::DrawOverlays (every character's name label); "tick_share" is the part of
//                the 20 ms tick it takes.
//   frame/sdl    the same frame through SDL: the ground as one 800 × 600 surface, the corpses and each
//                character's shadow and body as pre-converted RGB565 surfaces with colour key and RLE,
//                drawn in depth order (the characters sorted by feet, then x, every frame, as a map whose
//                people move must), the frame blitted to the back surface, then every character's label
//                blitted over it at the label's place. SDL has no text of its own: each label is drawn once
//                beforehand by our own label drawing into a scratch surface and the box of its drawn
//                pixels cut out as a keyed RLE surface, one per character, as a client keeps its rendered
//                names ("labels" counts them; "label_pixels_off" counts the pixels in which one frame of
//                these labels differs from the labels ours draws, 0 when their places match).
//   frame_without_labels/ours, frame_without_labels/sdl  the same two with the labels off.
// Where ours is over 1.0: the three-quarter-size expansion used to run on every draw of a small frame;
// small characters and stippled small frames (kept per parity of their place, the only part of where they
// stand a stipple depends on) are now kept merged, as the SDL side keeps its surfaces. The depth list used
// to insert each entry into a sorted array (half the list moved per character); it now sorts once, as the
// SDL side does. The 128 poses' shadows used to overflow the composer's 256 KB share of kept small frames
// (filled by the characters' many looks) and be expanded on every draw, about a seventh of the frame: they
// now have a share of their own, one per pose and stipple parity for every character.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "base/client_options.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/settings.h"
#include "media/mainrole.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "shell/fontorder.h"
#include "support/firework_art.h"
#include "support/font_writer.h"
#include "support/looks_art.h"
#include "support/mrg_writer.h"
#include "support/scene_data.h"
#include "support/shows_art.h"
#include "support/sprite_writer.h"
#include "sdl_sprite_surface.h"
#include "support/worldmap_writer.h"
#include "text/gbbig5.h"
#include "world/shows/dask_fire.h"
#include "world/shows/fireworks_show.h"
#include "world/shows/show_random.h"
#include "world/shows/sky_lanterns.h"
#include "world/shows/weather.h"
#include "world/man_draw.h"
#include "world/vosk_draw.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

using fixtures::ArtPart;
constexpr int Frames = 8, Corpses = 20;

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::string Pack(ArtPart part, uint32_t hue) {
    return fixtures::BuildFramePack(fixtures::ArtFrames(part, Frames), fixtures::ArtPalette(hue));
}

struct Scene {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "ql_bench_frame";
    Scene() {
        std::filesystem::remove_all(root);
        fixtures::WriteSceneData(root);
        fixtures::WriteMrg(root / "role/boy01.mrg", {{"role\\m10000.cp1", Pack(ArtPart::Body, 0)},
                                                     {"role\\m10000.cp7", Pack(ArtPart::Body, 0)},
                                                     {"role\\b10s.cp1", Pack(ArtPart::Shadow, 0)},
                                                     {"role\\b10s.cp7", Pack(ArtPart::Shadow, 0)}});
        std::array<fixtures::SpritePalette, 6> variants;
        for (uint32_t v = 0; v < 6; ++v)
            variants[v] = fixtures::ArtPalette(v);
        Write(root / "role/boy01.pal", fixtures::RolePaletteRecord("M1MA01", variants));
        Write(root / "role/boy02.pal", "");
        Write(root / "role/girl.pal", "");
        Write(root / "dat/item3.dat", "");
        fixtures::WriteMrg(root / "role/npc15.mrg", fixtures::SkyLanternFigureEntries());  // --- shows ---
        fixtures::WriteMrg(root / "role/npc16.mrg", fixtures::LooksFigureEntries());  // --- looks ---
        SetRoots(root, root);
        ClearOrderTables();
        LoadFontOrderTables();
        FontKind = 0;
        LoadFontFiles();
        SetUpGlyphCaches(2);
        make<Tzor_Chinese>();
        make<Tmainrole>().SetBudgets(10 << 20, 10 << 20, 10 << 20);
        make<TVosk_Draw>().LoadMap("1001");
        Populate(300);
        // A battlefield's worth of corpses: their pictures go down before the sorted pass.
        auto& bodies = make<Tzor_BodyManager>();
        BonesPictureSmall.SetSize(480, 54);
        BonesPictureSmall.SetKeyFlag(true);
        for (int32_t y = 0; y < 54; ++y)
            for (int32_t x = 0; x < 480; ++x)
                BonesPictureSmall.Row(y)[x] = uint16_t((x + y) % 7 == 0 ? 0 : 0xC618 + x % 40);
        std::mt19937 rng(7);
        for (int32_t i = 0; i < Corpses; ++i)
            bodies.AddBody(i + 1, uint16_t(40193 + i), 1, uint16_t(rng() % 760 + 20), uint16_t(rng() % 540 + 60));
    }
    int32_t people = 0;
    // The scene's characters anew: count of them spread over the view.
    void Populate(int32_t count) {
        if (count == people) return;
        people = count;
        make<Tzor_PlayerManager>();
        auto& men = make<Tzor_ManManager>();
        make<Tzor_MapCtrl>();
        men.ownId = 1;
        std::mt19937 rng(5);
        for (int32_t i = 0; i < count; ++i) {
            Tzor_Man* m = men.GetMan(men.AddMan(i + 1));
            m->mapNumber = 1001;
            m->x = int32_t(rng() % 760) + 20;
            m->y = int32_t(rng() % 540) + 60;
            m->direction = uint8_t(i % 8);
            m->frame = uint8_t((i / 8) % Frames);
            m->action = uint8_t(i % 2);
            m->looks = {-2, 0, 0};
            m->value2000 = int32_t(rng() % 1000) - 500;
            m->Player()->SetName("name" + std::to_string(i));
            m->Player()->figure = 1;
        }
    }
};

Scene& TheScene(int32_t people = 300) {
    static Scene s;
    s.Populate(people);
    // Every name label on, as a player who switched the options' every-name box on sees them.
    TheClientOptions().values[ShowAllLabelsOption] = 1;
    return s;
}

// The scene's set-up turns every label on, so the label option is set after it.
void FrameDraw(benchmark::State& state, bool labels) {
    TheScene(int32_t(state.range(0)));
    TheClientOptions().values[ShowAllLabelsOption] = labels ? 1 : 0;
    Tzor_MapCtrl& view = the<Tzor_MapCtrl>();
    platform::Surface back(800, 600);
    const platform::PixelView to = back.View();
    for (auto _ : state) {
        view.DrawMap(0);
        for (int32_t y = 0; y < 600; ++y)
            std::copy_n(SceneFramePic.Row(y), 800, to.Row(y));
        view.DrawOverlays(back);
        view.DrawParticles(back);
        benchmark::ClobberMemory();
    }
    state.counters["tick_share"] = benchmark::Counter(
        double(state.iterations()) * 0.02, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
    TheClientOptions().values[ShowAllLabelsOption] = 1;
}

void FrameOurs(benchmark::State& state) { FrameDraw(state, true); }

// A character's label as the SDL side keeps it: the drawn pixels' box and where it stands from the feet.
struct SdlLabel {
    SDL_Surface* surface = nullptr;
    int32_t dx = 0, dy = 0;
};
struct SdlLabels {
    std::vector<SdlLabel> bySlot;  // by the character's slot; no surface where nothing is drawn
    int32_t count = 0, pixelsOff = 0;
};

// Each character's label drawn alone by our label drawing into a scratch surface, with the character's feet
// at a fixed point of it, and cut out. Kept per scene size for the program's run, as names stay rendered.
const SdlLabels& LabelsFor(int32_t people) {
    static std::map<int32_t, SdlLabels> kept;
    if (auto it = kept.find(people); it != kept.end()) return it->second;
    SdlLabels& out = kept[people];
    constexpr int32_t FeetX = 48, FeetY = 136;  // the label starts 40 left of and 118 above the feet
    platform::Surface scratch(256, 192);
    scratch.Fill(0);
    const platform::PixelView v = scratch.View();
    const Tzor_ManManager& men = the<Tzor_ManManager>();
    Tzor_MapCtrl& view = the<Tzor_MapCtrl>();
    out.bySlot.resize(size_t(men.UsedCount()));
    for (int32_t i = 0; i < men.UsedCount(); ++i) {
        const Tzor_Man* m = men.GetMan(i);
        if (!m) continue;
        DrawManLabels(*m, m->x - FeetX, m->y - FeetY, scratch);
        int32_t left = 0, top = 0;
        SDL_Surface* s = SdlSurfaceOfDrawn(v, true, left, top);
        if (!s) continue;
        out.bySlot[size_t(i)] = {s, left - FeetX, top - FeetY};
        ++out.count;
        scratch.Fill(0);
    }
    // One frame of these labels against the labels ours draws over a cleared back surface.
    TheClientOptions().values[ShowAllLabelsOption] = 1;
    view.DrawMap(0);
    platform::Surface ours(800, 600);
    ours.Fill(0);
    view.DrawOverlays(ours);
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    SDL_FillRect(sdl, nullptr, 0);
    for (const MapDrawItem& e : view.drawList.Items())
        if (e.kind == MapDrawKind::Man && e.man)
            for (int32_t i = 0; i < men.UsedCount(); ++i)
                if (men.GetMan(i) == e.man && out.bySlot[size_t(i)].surface) {
                    const SdlLabel& l = out.bySlot[size_t(i)];
                    SDL_Rect at{e.man->x - view.viewX + l.dx, e.man->y - view.viewY + l.dy, 0, 0};
                    SDL_BlitSurface(l.surface, nullptr, sdl, &at);
                }
    for (int32_t y = 0; y < 600; ++y) {
        const auto* row = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(sdl->pixels) + y * sdl->pitch);
        for (int32_t x = 0; x < 800; ++x) out.pixelsOff += row[x] != ours.View().Row(y)[x];
    }
    SDL_FreeSurface(sdl);
    return out;
}

void FrameSdl(benchmark::State& state, bool labels) {
    TheScene(int32_t(state.range(0)));
    const SdlLabels* names = labels ? &LabelsFor(int32_t(state.range(0))) : nullptr;
    const Tzor_MapCtrl& view = the<Tzor_MapCtrl>();
    std::vector<std::pair<SDL_Surface*, fixtures::PackFrame>> bodies, shadows;
    for (auto [part, out] : {std::pair{ArtPart::Body, &bodies}, std::pair{ArtPart::Shadow, &shadows}}) {
        const fixtures::SpritePalette pal = fixtures::ArtPalette(0);
        for (const fixtures::PackFrame& f : fixtures::ArtFrames(part, Frames)) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, f.width, f.height, 16, SDL_PIXELFORMAT_RGB565);
            for (int y = 0; y < f.height; ++y) {
                auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < f.width; ++x)
                    row[x] = pal[uint8_t(f.indices[size_t(y * f.width + x)])];
            }
            SDL_SetColorKey(s, SDL_TRUE, 0);
            SDL_SetSurfaceRLE(s, 1);
            out->emplace_back(s, f);
        }
    }
    // The corpses' picture, the same keyed strip the map cuts them from.
    SDL_Surface* bones = SDL_CreateRGBSurfaceWithFormat(0, BonesPictureSmall.Width, BonesPictureSmall.Height, 16,
                                                        SDL_PIXELFORMAT_RGB565);
    for (int y = 0; y < BonesPictureSmall.Height; ++y)
        std::copy_n(BonesPictureSmall.Row(y), BonesPictureSmall.Width,
                    reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(bones->pixels) + y * bones->pitch));
    SDL_SetColorKey(bones, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(bones, 1);
    std::vector<std::pair<SDL_Rect, SDL_Rect>> corpses;  // (from, to)
    for (const Tzor_BodyManager::Body& b : the<Tzor_BodyManager>().bodies)
        if (b.item != 0)
            corpses.push_back({SDL_Rect{(b.item % 4) * 120, 0, 120, 54}, SDL_Rect{b.x - 60, b.y - 28, 0, 0}});
    SDL_Surface* ground = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    const Tzor_ManManager& men = the<Tzor_ManManager>();
    struct Key {
        int32_t y, x;
        const Tzor_Man* man;
        size_t slot;
    };
    std::vector<Key> order;
    for (auto _ : state) {
        SDL_BlitSurface(ground, nullptr, target, nullptr);
        for (auto [from, to] : corpses) SDL_BlitSurface(bones, &from, target, &to);
        order.clear();
        for (int32_t i = 0; i < men.UsedCount(); ++i) {
            const Tzor_Man* m = men.GetMan(i);
            order.push_back({m->y, m->x, m, size_t(i)});
        }
        std::sort(order.begin(), order.end(), [](const Key& a, const Key& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        for (const Key& key : order) {
            const Tzor_Man* m = key.man;
            const size_t k = size_t(m->direction * Frames + m->frame);
            for (auto* set : {&shadows, &bodies}) {
                auto& [s, f] = (*set)[k];
                SDL_Rect at{m->x + f.x, m->y - 56 + f.y, 0, 0};
                SDL_BlitSurface(s, nullptr, target, &at);
            }
        }
        SDL_BlitSurface(target, nullptr, back, nullptr);
        if (names)
            for (const Key& key : order)
                if (const SdlLabel& l = names->bySlot[key.slot]; l.surface) {
                    SDL_Rect at{key.x - view.viewX + l.dx, key.y - view.viewY + l.dy, 0, 0};
                    SDL_BlitSurface(l.surface, nullptr, back, &at);
                }
        benchmark::ClobberMemory();
    }
    state.counters["tick_share"] = benchmark::Counter(
        double(state.iterations()) * 0.02, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
    if (names) {
        state.counters["labels"] = names->count;
        state.counters["label_pixels_off"] = names->pixelsOff;
    }
    SDL_FreeSurface(bones);
    SDL_FreeSurface(back);
    for (auto* set : {&shadows, &bodies})
        for (auto& [s, f] : *set)
            SDL_FreeSurface(s);
    SDL_FreeSurface(ground);
    SDL_FreeSurface(target);
}

} // namespace

// The looks cases (looks.cpp) draw on this scene.
void UseFrameScene() { TheScene(); }

void FrameNoLabels(benchmark::State& state) { FrameDraw(state, false); }
void FrameSdlLabels(benchmark::State& state) { FrameSdl(state, true); }
void FrameSdlNoLabels(benchmark::State& state) { FrameSdl(state, false); }

// --- shows: 700 snow flakes, 500 sky lanterns and 100 ground-firework bursts over one 800 x 600 frame ---
//   shows/ours  the weather manager's step and draw, the lanterns' step and figure draw (full size), the
//               bursts' step and spark draw onto the screen (a finished burst starts again)
//   shows/sdl   the same pictures at the same points through SDL surfaces (colour key, RLE)
namespace {

constexpr int Lanterns = 500;
constexpr int Bursts = FireworkBursts::SlotCount;

struct Shows {
    TB_WeatherManager snow;
    Tfyx_AirLightManager lanterns;
    WeatherScene scene;
    SkyLanternView view{1000, 1, 1, true};
    std::unique_ptr<Tzor_CachePicDB> sparks;
    FireworkBursts bursts;
    platform::Surface back{800, 600};
    std::mt19937 burstPlaces{17};
    Shows() {
        TheScene();
        TheShowRandom().Pin(3);
        {
            // The snow reads its pictures from the archive under the data root, as in the client.
            fixtures::TempDataRoot root;
            root.Write("pic\\ItemNpc1.mrg", fixtures::BuildMrg(fixtures::WeatherEntries({1})));
            FrameTick = 1000;
            snow.Start(1, 3);
        }
        scene.now = 1000;
        std::mt19937 rng(9);
        for (int i = 0; i < Lanterns; ++i)
            lanterns.AddLight("", uint16_t(40497 + i % 3), "", int32_t(rng() % 500 + 100), int32_t(rng() % 760 + 20), 1000, 1, 1);
        Tzor_CachePicDB::UiArchives ui;
        ui[9] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(fixtures::ShowPictures()));  // pic\menu10.mrg
        sparks = std::make_unique<Tzor_CachePicDB>(std::move(ui), Tzor_CachePicDB::NewsArchives{});
        adopt(sparks.get());
        RefillBursts();
        // Mid-flight, so that either case alone draws sparks spread out.
        for (uint32_t t = 0; t < 30; ++t) bursts.Update(40 + t * 31);
    }
    ~Shows() { forget(sparks.get()); }
    // Every free slot starts a burst again, at a point of the frame, in each of the five colours in turn.
    void RefillBursts() {
        const auto running = [this] {
            return std::count_if(bursts.ages.begin(), bursts.ages.end(), [](int16_t age) { return age > 0; });
        };
        while (running() < Bursts)
            bursts.Start(int32_t(burstPlaces() % 700 + 50), int32_t(burstPlaces() % 450 + 100),
                         uint8_t(1 + burstPlaces() % 5), uint8_t(1 + burstPlaces() % 3), TheShowRandom());
    }
    // The lanterns start their rise again each frame, so that every frame draws all of them on screen.
    void Rewind() {
        for (int i = 0; i < Lanterns; ++i)
            if (Tfyx_AirLight* l = lanterns.At(i)) {
                l->FRise = 0;
                l->FPhase = 1;
            }
    }
};

Shows& TheShows() {
    static Shows s;
    return s;
}

void ShowsOurs(benchmark::State& state) {
    Shows& s = TheShows();
    for (auto _ : state) {
        s.scene.now += 20;
        s.snow.StepAll(s.scene);
        s.snow.Draw(s.scene, SceneFramePic);
        s.Rewind();
        s.lanterns.StepAndDraw(0, 0, s.view, SceneFramePic);
        s.bursts.Update(uint32_t(s.scene.now));
        s.RefillBursts();
        s.bursts.Draw(0, 0, s.back);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (700 + Lanterns + Bursts));
}

SDL_Surface* ToSdl(const Tzor_MemSur& pic) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pic.Width, pic.Height, 16, SDL_PIXELFORMAT_RGB565);
    for (int y = 0; y < pic.Height; ++y)
        std::copy_n(pic.Row(y), pic.Width, reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch));
    SDL_SetColorKey(s, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(s, 1);
    return s;
}

void ShowsSdl(benchmark::State& state) {
    Shows& s = TheShows();
    // The flakes' pictures, and one lantern frame per figure (its picture and offset from the artwork).
    std::vector<std::vector<SDL_Surface*>> flakes;
    for (auto& group : s.snow.pictures) {
        flakes.emplace_back();
        for (auto& pic : group) flakes.back().push_back(ToSdl(*pic));
    }
    std::vector<std::pair<SDL_Surface*, fixtures::PackFrame>> lanternFrames;
    const fixtures::SpritePalette pal = fixtures::ArtPalette(3);
    for (int figure = 0; figure < 3; ++figure) {
        fixtures::PackFrame f{-14, -36, 28, 36, std::string(28 * 36, char(33 + figure))};
        Tzor_PlainPic pic(f.width, f.height);
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const double dx = (x - 14.0) / 12, dy = (y - 18.0) / 17;
                pic.Row(y)[x] = dx * dx + dy * dy * 0.7 > 1 ? 0 : pal[uint8_t(f.indices[size_t(y * f.width + x)])];
            }
        lanternFrames.emplace_back(ToSdl(pic), f);
    }
    // The five spark strips, read back from the picture base the bursts draw from.
    std::array<SDL_Surface*, 6> sparkStrips{};
    for (uint8_t kind = 1; kind <= 5; ++kind) {
        const int32_t pic = s.sparks->FindPic(TDask_Fire::PictureName(kind));
        s.sparks->LoadPic(pic);
        Tzor_PlainPic strip(TDask_Fire::CellWidth(kind) * 16, TDask_Fire::CellHeight(kind));
        for (int y = 0; y < strip.Height; ++y)
            for (int x = 0; x < strip.Width; ++x) strip.Row(y)[x] = s.sparks->GetPixel(pic, x, y);
        sparkStrips[kind] = ToSdl(strip);
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    for (auto _ : state) {
        for (const TB_WeatherElement& p : s.snow.particles) {
            SDL_Rect at{p.x - s.scene.viewX, p.y - s.scene.viewY, 0, 0};
            SDL_BlitSurface(flakes[p.group][p.frame], nullptr, target, &at);
        }
        for (int i = 0; i < Lanterns; ++i)
            if (const Tfyx_AirLight* l = s.lanterns.At(i)) {
                auto& [surface, f] = lanternFrames[size_t(l->FFigure - 42004) % 3];
                SDL_Rect at{l->FScreenX + f.x, l->FScreenY + f.y, 0, 0};
                SDL_BlitSurface(surface, nullptr, target, &at);
            }
        for (const FireworkSlot& slot : s.bursts.slots)
            for (const TDask_Fire& f : slot.particles) {
                SDL_Rect from{f.source.Left, f.source.Top, f.source.Right - f.source.Left, f.source.Bottom - f.source.Top};
                SDL_Rect at{f.drawnX, f.drawnY, 0, 0};
                SDL_BlitSurface(sparkStrips[f.pictureType], &from, target, &at);
            }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (700 + Lanterns + Bursts));
    for (auto& g : flakes)
        for (SDL_Surface* f : g) SDL_FreeSurface(f);
    for (auto& [surface, f] : lanternFrames) SDL_FreeSurface(surface);
    for (SDL_Surface* strip : sparkStrips)
        if (strip) SDL_FreeSurface(strip);
    SDL_FreeSurface(target);
}

}  // namespace

BENCHMARK(ShowsOurs)->Name("shows/ours");
BENCHMARK(ShowsSdl)->Name("shows/sdl");
BENCHMARK(FrameOurs)->Name("frame/ours")->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);
BENCHMARK(FrameSdlLabels)->Name("frame/sdl")->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);
BENCHMARK(FrameNoLabels)->Name("frame_without_labels/ours")->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);
BENCHMARK(FrameSdlNoLabels)->Name("frame_without_labels/sdl")->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
