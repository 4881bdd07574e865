// One frame of the world map window at its busiest page, (3, 1) while sailing on map 9804: three large
// land pictures, every place name (about 75 texts, most of them off the view and skipped), the four city
// pictures and the markers (worldmap/ours: the window manager drawing the window onto the 800 x 600 back
// surface, two frames a round so the blinking markers count once). The reference (worldmap/sdl) plays the
// same two frames through SDL2's SDL_BlitSurface into an 800 x 600 RGB565 surface: each picture the frames
// drew and each text as one blit of the pixels it drew (SDL draws no text), keyed with colour 0 and RLE
// accelerated, the large pictures opaque as the window draws them.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/global.h"
#include "sea/windows/vosk_mapform.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "shell/startup_files.h"
#include "platform/surface.h"
#include "support/font_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"
#include "support/window_picture.h"
#include "sdl_sprite_surface.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

std::vector<fixtures::MrgEntry> WmbPictures() {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"Map030", 800, 600, ArtStyle::Panel}, {"Map032", 800, 600, ArtStyle::Panel},
        {"Map024", 400, 600, ArtStyle::Panel}, {"Map031", 800, 600, ArtStyle::Panel},
        {"Map018", 40, 30, ArtStyle::Ground},  {"inf005", 24, 12, ArtStyle::Thumb},
        {"inf006", 24, 12, ArtStyle::Thumb},   {"fpoint", 12, 12, ArtStyle::Thumb},
        {"map011", 25, 25, ArtStyle::ArrowUp}, {"map012", 25, 25, ArtStyle::ArrowDown},
        {"map013", 25, 25, ArtStyle::ArrowUp}, {"map014", 25, 25, ArtStyle::ArrowDown},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 40;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    return entries;
}

struct WmbScene {
    fixtures::TempDataRoot root;
    std::optional<fixtures::WindowPictureStage> stage;
    TVosk_MapForm* map = nullptr;

    WmbScene() {
        fixtures::WriteMrg(root.path() / "pic" / "menu10.mrg", WmbPictures());
        stage.emplace(root.path());
        // The picture cache as the client makes it on any machine of today (memory tier 3, the video
        // tier of 64 MiB): the stage's smallest pool could not keep the three land pictures of a page.
        destroy<Tzor_CachePicDB>();
        PixelBudget = PixelBudgetForTier(MemoryTier(8'000'000));
        make<Tzor_CachePicDB>("pic\\menu.mrg").SetVideoTier(VideoTier(65'536));
        make<Tzor_MenuHandler>();
        // The own character stands on map 9804 at (6000, 4000).
        Tzor_ManManager& men = make<Tzor_ManManager>();
        men.ownId = 77;
        men.AddMan(77);
        Tzor_Man& own = *men.OwnCharacter();
        own.mapNumber = 9804;
        own.x = 6000;
        own.y = 4000;
        map = &FormInstance<TVosk_MapForm>();
        map->visible = true;
        map->viewState = 1;
        // Ten server marks across the page.
        for (size_t i = 0; i < TVosk_MapForm::MarkCapacity; ++i) map->marks[i] = {9804, int32_t(i * 1200), int32_t(i * 900)};
        map->markCount = TVosk_MapForm::MarkCapacity;
        the<Tzor_MenuHandler>().ProcessQueues();
    }
    ~WmbScene() {
        destroy<TVosk_MapForm>();
        destroy<Tzor_MenuHandler>();
        destroy<Tzor_ManManager>();
        stage.reset();
    }
    // Both blink phases: the markers show on one of them.
    void Frames() {
        the<Tzor_MenuHandler>().DrawAll();
        the<Tzor_MenuHandler>().DrawAll();
    }
};

// Each drawing call of the frames, replayed alone onto a cleared back surface and kept as the SDL
// surface of what it drew.
class WmbSdlFrames final : public UiPainter {
public:
    explicit WmbSdlFrames(WmbScene& scene)
        : real_(Painter()), target_(SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565)) {
        SetPainter(this);
        scene.Frames();
        SetPainter(nullptr);
    }
    WmbSdlFrames(const WmbSdlFrames&) = delete;
    WmbSdlFrames& operator=(const WmbSdlFrames&) = delete;
    ~WmbSdlFrames() override {
        for (auto& [surface, at] : blits_) SDL_FreeSurface(surface);
        SDL_FreeSurface(target_);
    }

    int32_t FindPic(std::string_view name) override { return real_.FindPic(name); }
    void DrawPic(int32_t pic, int32_t x, int32_t y, bool keyed) override {
        Keep([&] { real_.DrawPic(pic, x, y, keyed); }, keyed);
    }
    void DrawPicRect(int32_t pic, int32_t x, int32_t y, const UiRect& src, bool keyed) override {
        Keep([&] { real_.DrawPicRect(pic, x, y, src, keyed); }, keyed);
    }
    bool IsOpaqueAt(int32_t pic, int32_t x, int32_t y) override { return real_.IsOpaqueAt(pic, x, y); }
    int32_t DrawText(int32_t font, int32_t x, int32_t y, int32_t style, uint16_t ink, uint16_t back, int32_t wrap,
                     int32_t step, std::string_view text, bool keyed) override {
        int32_t below = y;
        Keep([&] { below = real_.DrawText(font, x, y, style, ink, back, wrap, step, text, keyed); }, true);
        ++texts_;
        return below;
    }
    int32_t TextWidth(int32_t font, std::string_view text, int32_t style) override { return real_.TextWidth(font, text, style); }
    void FillRect(const UiRect& r, uint16_t colour) override { real_.FillRect(r, colour); }
    void DrawItemIcon(int32_t x, int32_t y, uint32_t icon, bool keyed) override { real_.DrawItemIcon(x, y, icon, keyed); }

    void Play() {
        for (auto& [surface, at] : blits_) {
            SDL_Rect to = at;
            SDL_BlitSurface(surface, nullptr, target_, &to);
        }
    }
    SDL_Surface* Target() const { return target_; }
    size_t Blits() const { return blits_.size(); }
    size_t Texts() const { return texts_; }

private:
    template <class Draw>
    void Keep(Draw&& draw, bool keyed) {
        platform::Surface& back = platform::BackSurface();
        back.Fill(0);
        draw();
        const platform::PixelView v = back.View();
        int32_t left = 0, top = 0;
        SDL_Surface* s = SdlSurfaceOfDrawn(v, keyed, left, top);
        if (!s) return;
        blits_.push_back({s, SDL_Rect{left, top, 0, 0}});
    }

    UiPainter& real_;
    SDL_Surface* target_;
    std::vector<std::pair<SDL_Surface*, SDL_Rect>> blits_;
    size_t texts_ = 0;
};

void WorldMapOurs(benchmark::State& state) {
    WmbScene scene;
    platform::Surface& back = platform::BackSurface();
    scene.Frames();  // pictures loaded, glyphs cached
    for (auto _ : state) {
        scene.Frames();
        benchmark::DoNotOptimize(back.Pixels());
        benchmark::ClobberMemory();
    }
    state.counters["frames"] = 2;
}

void WorldMapSdl(benchmark::State& state) {
    WmbScene scene;
    scene.Frames();
    WmbSdlFrames replay(scene);
    for (auto _ : state) {
        replay.Play();
        benchmark::DoNotOptimize(replay.Target()->pixels);
        benchmark::ClobberMemory();
    }
    state.counters["blits"] = static_cast<double>(replay.Blits());
    state.counters["texts"] = static_cast<double>(replay.Texts());
}

BENCHMARK(WorldMapOurs)->Name("worldmap/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(WorldMapSdl)->Name("worldmap/sdl")->Unit(benchmark::kMicrosecond);

}  // namespace
