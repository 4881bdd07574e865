// A night frame of the world objects: 2,500 camp fires, castles, work areas and a wish tree spread over a
// 12,800 x 9,600 map, the view on one corner of it. Our frame ticks every object (animation), registers the
// ones near the view in the map's draw list and draws them: keyed frames into the scene picture with the
// pointer's hit test, their light halos merged into the light picture by the larger word, and the label
// pass onto the back surface. The reference replays the same picture blits with SDL_BlitSurface (keyed
// RGB565 surfaces with RLE) and the light halos as additive blits, SDL's nearest surface blend.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_graph.h"
#include "platform/surface.h"
#include "support/picture_writer.h"
#include "world/objects/world_objects.h"
#include "world/scene_light.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t ObjectsOnMap = 2500;
constexpr int32_t ObjectsViewX = 1000, ObjectsViewY = 800;

// A frame strip of rings on black in eight shades (w x h a frame, frames stacked to the right).
std::unique_ptr<Tzor_Mem8bit> ObjectsStrip(int32_t w, int32_t h, int32_t frames, int32_t across = 1) {
    std::vector<uint16_t> palette{0};
    for (int32_t i = 1; i <= 8; ++i) palette.push_back(static_cast<uint16_t>(((i * 3) << 11) | ((i * 7) << 5) | i));
    const int32_t W = w * across, H = h * (frames / across);
    std::vector<uint8_t> idx(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            const double d = std::hypot((x % w - w / 2.0) / (w / 2.0), (y % h - h / 2.0) / (h / 2.0));
            idx[static_cast<size_t>(y) * W + static_cast<size_t>(x)] = d < 1.0 ? static_cast<uint8_t>(1 + std::lround((1.0 - d) * 7)) : 0;
        }
    auto pic = std::make_unique<Tzor_Mem8bit>();
    pic->LoadFromBytes(fixtures::RlePictureEntry(W, H, 0, 0, palette, idx));
    pic->SetKeyColour(0);
    pic->SetKeyFlag(true);
    return pic;
}

// Two frames of a soft halo per size, 120 to 300 pixels across.
struct ObjectsGlows {
    std::vector<std::vector<uint16_t>> pixels;
    std::vector<GlowPicture> glows;
    ObjectsGlows() {
        for (int32_t size = 1; size <= 4; ++size)
            for (int32_t second = 0; second < 2; ++second) {
                const int32_t d = 60 + 60 * size;
                std::vector<uint16_t> px(static_cast<size_t>(d) * d, 0);
                for (int32_t y = 0; y < d; ++y)
                    for (int32_t x = 0; x < d; ++x) {
                        const double r = std::hypot(x - d / 2.0, y - d / 2.0) / (d / 2.0);
                        px[static_cast<size_t>(y) * d + static_cast<size_t>(x)] = r < 1.0 ? static_cast<uint16_t>((1.0 - r) * (96 + 4 * second)) : 0;
                    }
                pixels.push_back(std::move(px));
            }
        for (size_t i = 0; i < pixels.size(); ++i) {
            const int32_t d = static_cast<int32_t>(std::lround(std::sqrt(pixels[i].size())));
            glows.push_back({d, d, 2 * d, pixels[i].data()});
        }
    }
};

struct ObjectsField {
    Made<Tzor_MapCtrl> map;
    Made<Tzor_SceneCtrl> scene;
    Made<TDask_ItemNpcManager> table;
    Made<Tzor_ManManager> men;
    platform::Surface back{800, 600};
    ObjectsGlows glows;

    ObjectsField() {
        FrameTick = 50'000;
        if (!SceneFramePic.Loaded) SceneFramePic.SetSize(800, 600);
        if (!LightMapPic.Loaded) LightMapPic.SetSize(800, 600);
        map->viewX = ObjectsViewX;
        map->viewY = ObjectsViewY;
        scene->sceneKind = 0;
        scene->Shichen = 11;  // night: camp fires light up
        scene->sceneNumber = 1201;
        men->ownId = 1;
        men->GetMan(men->AddMan(1))->SetMap(1201);  // the player stands on the lit map
        TheLightHooks().glowPicture = [this](int32_t level, bool second) {
            return &glows.glows[static_cast<size_t>((level - 1) * 2 + (second ? 1 : 0))];
        };
        TheLightHooks().lightPicture = [] { return LightMapPic.Pixels; };
        // The groups' tables (decoration rows, light places); no archive is there, the pictures come below.
        table->LoadPictures(TDask_ItemNpcManager::WorkAreaGroup);
        table->LoadPictures(TDask_ItemNpcManager::WishTreeGroup);
        auto& p = table->pictures;
        p.fires[0] = ObjectsStrip(96, 96, 4, 4);
        p.fires[1] = ObjectsStrip(96, 48, 4, 4);
        p.fires[2] = ObjectsStrip(96, 48, 4, 4);
        for (auto& g : p.grills) g = ObjectsStrip(144, 144, 6, 6);
        for (auto& style : p.castles)
            for (auto& c : style) c = ObjectsStrip(130, 150, 1);
        for (auto& o : p.ores) o = ObjectsStrip(96, 48, 5);
        for (auto& t : p.trees) t = ObjectsStrip(190, 230, 1);
        p.tree = ObjectsStrip(220, 330, 1);
        for (auto& s : p.snowmen) s = ObjectsStrip(80, 100, 1);
        for (auto& l : p.lights) l = ObjectsStrip(12, 12, 1);
        // Camp fires with grills, castles and mining areas over the whole map; one in fifty of them
        // on the view's corner of it.
        for (int32_t i = 0; i < ObjectsOnMap - 1; ++i) {
            const bool near = i % 50 == 0;
            const int32_t x = near ? ObjectsViewX + (i * 37) % 800 : (i * 613) % 12800;
            const int32_t y = near ? ObjectsViewY + (i * 53) % 600 + 60 : (i * 419) % 9600;
            switch (i % 5) {
                case 3: table->AddObject(i, TDask_ItemNpc::Sandcastle, x, y, static_cast<uint8_t>(1 + i % 3), static_cast<uint8_t>(i % 120)); break;
                case 4: table->AddObject(i, TDask_ItemNpc::WorkArea, x, y, static_cast<uint8_t>(1 + i % 3), 3); break;
                default: table->AddObject(i, TDask_ItemNpc::Campfire, x, y, static_cast<uint8_t>(1 + i % 5), static_cast<uint8_t>(i % 3)); break;
            }
        }
        table->AddWishTree(std::string("\xb1\x04\x00\x05\x00\x05\x10\x00", 8));  // map 1201 at (1280, 1280), 16 s
    }

    void Draw() {
        std::memset(SceneFramePic.Pixels, 0, static_cast<size_t>(SceneFramePic.Pitch) * 600);
        for (int32_t i = 0; i < 800 * 600; ++i) LightMapPic.Pixels[i] = 20;
        FrameTick += 20;
        table->Tick(FrameTick);
        map->drawList.Clear();
        table->RegisterDrawItems(ObjectsViewX, ObjectsViewY);
        for (const MapDrawItem& e : map->drawList.Items())
            if (TDask_ItemNpc* o = table->GetObject(e.value)) DrawWorldObject(*o, ObjectsViewX, ObjectsViewY);
        for (const MapDrawItem& e : map->drawList.Items())
            if (TDask_ItemNpc* o = table->GetObject(e.value)) DrawWorldObjectOverlay(*o, ObjectsViewX, ObjectsViewY, back);
    }
};

void ObjectsOurs(benchmark::State& state) {
    ObjectsField field;
    for (auto _ : state) {
        field.Draw();
        benchmark::DoNotOptimize(SceneFramePic.Pixels[0]);
    }
    state.counters["drawn"] = static_cast<double>(field.map->drawList.Items().size());
    int64_t lit = 0;
    for (int32_t i = 0; i < 800 * 600; ++i) lit += LightMapPic.Pixels[i] > 20;
    state.counters["lit_px"] = static_cast<double>(lit);
}

void ObjectsSdl(benchmark::State& state) {
    ObjectsField field;
    struct Blit {
        const Tzor_MemSur* source;
        PicRect rect;
        int32_t x, y;
    };
    struct Recorder final : BlitObserver {
        std::vector<Blit> blits;
        void OnBlit(const Tzor_PlainPic&, const BlitEvent& b) override { blits.push_back({&b.source, b.rect, b.x, b.y}); }
    } recorder;
    Tzor_PlainPic::Observer = &recorder;
    field.Draw();
    Tzor_PlainPic::Observer = nullptr;

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* light = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    std::map<const void*, SDL_Surface*> surfaces;
    auto surfaceOf = [&](const void* key, const uint16_t* px, int32_t w, int32_t h, int32_t pitch, bool additive) {
        SDL_Surface*& s = surfaces[key];
        if (!s) {
            s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 16, SDL_PIXELFORMAT_RGB565);
            for (int32_t y = 0; y < h; ++y)
                std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, reinterpret_cast<const uint8_t*>(px) + y * pitch, static_cast<size_t>(w) * 2);
            SDL_SetColorKey(s, SDL_TRUE, 0);
            SDL_SetSurfaceRLE(s, 1);
            SDL_SetSurfaceBlendMode(s, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_NONE);
        }
        return s;
    };
    struct Replay {
        SDL_Surface* surface;
        SDL_Surface* onto;
        SDL_Rect from, to;
    };
    std::vector<Replay> list;
    for (const Blit& b : recorder.blits) {
        const Tzor_MemSur& s = *b.source;
        list.push_back({surfaceOf(b.source, s.Pixels, s.Width, s.Height, s.Pitch, false), target,
                        {b.rect.Left, b.rect.Top, b.rect.Width(), b.rect.Height()}, {b.x, b.y, 0, 0}});
    }
    // The halos: one per lit fire of the draw list (and the tree's), as additive blits into the light.
    for (const MapDrawItem& e : field.map->drawList.Items()) {
        const TDask_ItemNpc* o = field.table->GetObject(e.value);
        if (!o) continue;
        int32_t size = 0, cx = 0, cy = 0;
        if (o->Kind == TDask_ItemNpc::Campfire && o->State <= 2) size = o->Stage, cx = o->X - ObjectsViewX + 45, cy = o->Y - ObjectsViewY + 60;
        if (o->Kind == TDask_ItemNpc::WishTree && o->ShownNumber < 300) size = 3, cx = o->X - ObjectsViewX + 105, cy = o->Y - ObjectsViewY + 310;
        if (size < 1 || size > 4) continue;
        const GlowPicture& g = field.glows.glows[static_cast<size_t>((size - 1) * 2)];
        list.push_back({surfaceOf(g.pixels, g.pixels, g.width, g.height, g.pitch, true), light,
                        {0, 0, g.width, g.height}, {cx - g.width / 2, cy - g.height / 2, 0, 0}});
    }
    for (auto _ : state) {
        SDL_FillRect(target, nullptr, 0);
        SDL_FillRect(light, nullptr, 20);
        for (const Replay& r : list) {
            SDL_Rect to = r.to;
            SDL_BlitSurface(r.surface, &r.from, r.onto, &to);
        }
        benchmark::DoNotOptimize(target->pixels);
    }
    state.counters["blits"] = static_cast<double>(list.size());
    for (auto& [key, surface] : surfaces) SDL_FreeSurface(surface);
    SDL_FreeSurface(light);
    SDL_FreeSurface(target);
}

BENCHMARK(ObjectsOurs)->Name("objects/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ObjectsSdl)->Name("objects/sdl")->Unit(benchmark::kMillisecond);

}  // namespace
