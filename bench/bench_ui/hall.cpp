// One frame of a full board-game hall page: a four-seat kind with all eight tables of the page open and
// every seat taken (32 blinking figures), the own table's players, six rows of the hall's player list and
// the pointer over a table, so its information panel shows too (hall/ours: the window manager drawing the
// hall onto the 800 x 600 back surface; the page is copied from its retained picture, as on every frame
// in which nothing it shows changed; hall/ours_changed: a page that changes on every frame, as while the
// pointer sweeps over the tables or messages arrive frame after frame, which the hall draws call by call
// rather than composing a retained picture the next frame throws away). The reference (hall/sdl) replays
// the same frame through SDL2's SDL_BlitSurface into an 800 x 600 RGB565 surface: every picture the frame
// drew, and every text the frame drew as one blit of its drawn pixels (SDL has no text of its own: an SDL
// program keeps each text it has rendered as a surface; ours keeps the glyph rows a text's walk drew and
// copies them glyph by glyph when the same text comes again). Each source is an RGB565 surface
// with colour key 0 and RLE acceleration on, in the order the frame drew them. hall/memcpy copies only
// the background's rows: the floor both sides share.
//
// hall_compose/ours is the frame of a change after the page stood still, which composes the retained
// picture before copying it: that costs more than one frame drawn call by call, and is won back over the
// still frames after it, each copied at the cost of hall/ours. Its reference (hall_compose/sdl) is the
// SDL program that keeps the page the same way, as a keyed RLE surface blitted whole on still frames: on
// a change it clears the page surface, replays the frame's blits into it and blits it, which builds the
// page's RLE form again.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/global.h"
#include "games/windows/casino_hall_rules.h"
#include "games/windows/dask_casino.h"
#include "hud/panel_looks.h"
#include "platform/surface.h"
#include "support/font_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"
#include "support/window_picture.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint8_t HallBenchKind = 5;  // four seats a table
constexpr int32_t HallBenchOwnId = 1000;

// The hall's pictures at the sizes the window lays them out.
std::vector<fixtures::MrgEntry> HallBenchPictures() {
    using fixtures::ArtStyle;
    std::vector<fixtures::UiArtEntry> art = {
        {"amuse01", 538, 507, ArtStyle::Panel},   {"amuse02", 102, 106, ArtStyle::Portrait},
        {"amuse03", 102, 106, ArtStyle::Portrait}, {"amuse11", 106, 112, ArtStyle::Frame},
        {"amuse23", 106, 112, ArtStyle::Frame},   {"add013", 196, 200, ArtStyle::Panel},
        {"cwugon8", 21, 31, ArtStyle::ArrowUp},   {"cwugon9", 21, 31, ArtStyle::ArrowDown},
        {"cwugon21", 15, 200, ArtStyle::Track},   {"cwugon22", 15, 15, ArtStyle::ArrowUp},
        {"cwugon23", 15, 15, ArtStyle::ArrowDown}, {"cwugon24", 13, 13, ArtStyle::Thumb},
        {"amuse05", 48, 20, ArtStyle::Caret},     {"amuse08", 48, 20, ArtStyle::Caret},
        {"amuse09", 48, 20, ArtStyle::Button},    {"amuse10", 48, 20, ArtStyle::Caret},
    };
    for (const char* n : {"amuse12", "amuse13", "amuse14", "amuse15", "amuse16", "amuse17", "amuse18", "amuse19", "amuse20"})
        art.push_back({n, 52, 26, ArtStyle::Portrait});
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 210;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    return entries;
}

std::string HallBenchI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

struct HallBenchScene {
    fixtures::TempDataRoot root;
    std::optional<fixtures::WindowPictureStage> stage;
    TDask_Casino* hall = nullptr;
    int32_t pointerX = 0, pointerY = 0;

    HallBenchScene() {
        fixtures::WriteMrg(root.path() / "pic" / "menu10.mrg", HallBenchPictures());
        stage.emplace(root.path());
        make<Tzor_MenuHandler>();
        make<Tzor_ManManager>().ownId = HallBenchOwnId;
        Tzor_PlayerManager& players = make<Tzor_PlayerManager>();
        static constexpr uint8_t faces[] = {1, 2, 3, 4, 128, 129, 130, 131, 132};
        // The own player, 32 seated players and six more in the hall.
        for (int32_t k = 0; k <= 38; ++k) {
            Tzor_Player* p = players.GetPlayer(players.AddPlayer(HallBenchOwnId + k));
            p->SetName("Player" + std::to_string(k));
            p->face = faces[static_cast<size_t>(k) % std::size(faces)];
        }
        ThePanelLooks().boardGameChoice = HallBenchKind;
        hall = &FormInstance<TDask_Casino>();
        hall->SetKind();
        std::string list;
        for (int32_t t = 1; t <= casinohall::PlacesPerPage; ++t) {
            const std::string text = "table " + std::to_string(t) + " open to all comers, come and play";
            list += bytes::Of({t, t % 2 == 0 ? 3 : 2, 10 + t, 1, 1 + t % 4, static_cast<int>(text.size())}) + text;
            for (int32_t s = 0; s < 4; ++s) list += HallBenchI32(HallBenchOwnId + (t - 1) * 4 + s);
        }
        hall->ReadTableList(list);
        std::string arrivals = bytes::Of({HallBenchKind});
        for (int32_t k = 33; k <= 38; ++k) arrivals += HallBenchI32(HallBenchOwnId + k);
        hall->AddHallPlayers(arrivals);
        hall->currentTable = 1;
        for (size_t j = 0; j < hall->currentNames.size(); ++j) hall->currentNames[j] = "Player" + std::to_string(j + 1);
        Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
        manager.ProcessQueues();
        // The pointer rests on place 8: its information panel shows over the page.
        const UiRect over = casinohall::PlaceAt(8).hit;
        pointerX = hall->left + over.left + 5;
        pointerY = hall->top + over.top + 5;
        manager.SetPointer(pointerX, pointerY);
    }
    ~HallBenchScene() {
        destroy<TDask_Casino>();
        destroy<Tzor_PlayerManager>();
        destroy<Tzor_ManManager>();
        destroy<Tzor_MenuHandler>();
        stage.reset();
    }
    void Frame() { the<Tzor_MenuHandler>().DrawAll(); }
};

// One drawing call of the frame, as the painter saw it.
struct HallDrawCall {
    enum Kind { Picture, PictureRect, Text, Fill } kind = Picture;
    int32_t pic = -1, x = 0, y = 0;
    UiRect rect;
    bool keyed = false;
    int32_t font = 0, style = 0, wrap = 0, step = 0;
    uint16_t colour = 0, back = 0;
    std::string text;
};

// Passes every call on to the painter it replaced and keeps a list of them.
class HallRecordingPainter final : public UiPainter {
public:
    explicit HallRecordingPainter(UiPainter& inner) : inner_(inner) {}
    std::vector<HallDrawCall> calls;

    int32_t FindPic(std::string_view name) override { return inner_.FindPic(name); }
    void DrawPic(int32_t pic, int32_t x, int32_t y, bool keyed) override {
        HallDrawCall& c = Add(HallDrawCall::Picture, x, y, keyed);
        c.pic = pic;
        inner_.DrawPic(pic, x, y, keyed);
    }
    void DrawPicRect(int32_t pic, int32_t x, int32_t y, const UiRect& src, bool keyed) override {
        HallDrawCall& c = Add(HallDrawCall::PictureRect, x, y, keyed);
        c.pic = pic;
        c.rect = src;
        inner_.DrawPicRect(pic, x, y, src, keyed);
    }
    bool IsOpaqueAt(int32_t pic, int32_t x, int32_t y) override { return inner_.IsOpaqueAt(pic, x, y); }
    int32_t DrawText(int32_t fontSize, int32_t x, int32_t y, int32_t style, uint16_t textColor, uint16_t backColor,
                     int32_t wrapWidth, int32_t lineStep, std::string_view text, bool keyed) override {
        HallDrawCall& c = Add(HallDrawCall::Text, x, y, keyed);
        c.font = fontSize, c.style = style, c.wrap = wrapWidth, c.step = lineStep;
        c.colour = textColor, c.back = backColor;
        c.text = text;
        return inner_.DrawText(fontSize, x, y, style, textColor, backColor, wrapWidth, lineStep, text, keyed);
    }
    int32_t TextWidth(int32_t fontSize, std::string_view text, int32_t style) override {
        return inner_.TextWidth(fontSize, text, style);
    }
    void FillRect(const UiRect& r, uint16_t color) override {
        HallDrawCall& c = Add(HallDrawCall::Fill, 0, 0, false);
        c.rect = r;
        c.colour = color;
        inner_.FillRect(r, color);
    }
    void DrawItemIcon(int32_t x, int32_t y, uint32_t icon, bool keyed) override { inner_.DrawItemIcon(x, y, icon, keyed); }

private:
    HallDrawCall& Add(HallDrawCall::Kind kind, int32_t x, int32_t y, bool keyed) {
        HallDrawCall& c = calls.emplace_back();
        c.kind = kind, c.x = x, c.y = y, c.keyed = keyed;
        return c;
    }
    UiPainter& inner_;
};

// The frame's blits made ready for SDL: each call drawn alone onto a cleared back surface, and the pixels
// it wrote (the box around every pixel that is not 0) kept as a keyed, RLE-accelerated source surface.
class HallSdlReplay {
public:
    explicit HallSdlReplay(HallBenchScene& scene)
        : target_(SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565)),
          canvas_(SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565)),
          page_(SDL_CreateRGBSurfaceWithFormatFrom(canvas_->pixels, 800, 600, 16, canvas_->pitch,
                                                   SDL_PIXELFORMAT_RGB565)) {
        SDL_SetColorKey(page_, SDL_TRUE, 0);
        SDL_SetSurfaceRLE(page_, 1);
        UiPainter& real = Painter();
        HallRecordingPainter recorder(real);
        SetPainter(&recorder);
        scene.Frame();
        SetPainter(nullptr);
        platform::Surface& back = platform::BackSurface();
        for (const HallDrawCall& c : recorder.calls) {
            if (c.kind == HallDrawCall::Fill) {
                fills_.push_back({SDL_Rect{c.rect.left, c.rect.top, c.rect.Width(), c.rect.Height()}, c.colour});
                order_.push_back({nullptr, {}, fills_.size() - 1});
                continue;
            }
            back.Fill(0);
            switch (c.kind) {
            case HallDrawCall::Picture: real.DrawPic(c.pic, c.x, c.y, c.keyed); break;
            case HallDrawCall::PictureRect: real.DrawPicRect(c.pic, c.x, c.y, c.rect, c.keyed); break;
            default: real.DrawText(c.font, c.x, c.y, c.style, c.colour, c.back, c.wrap, c.step, c.text, c.keyed); break;
            }
            if (c.kind == HallDrawCall::Text) ++texts_;
            Capture(back);
        }
    }
    HallSdlReplay(const HallSdlReplay&) = delete;
    HallSdlReplay& operator=(const HallSdlReplay&) = delete;
    ~HallSdlReplay() {
        for (const Step& s : order_) SDL_FreeSurface(s.surface);
        SDL_FreeSurface(page_);
        SDL_FreeSurface(canvas_);
        SDL_FreeSurface(target_);
    }

    void Play() { PlayOnto(target_); }
    // The frame of a program that keeps the page as a retained surface, after a change: the page surface
    // cleared, the frame's calls replayed into it, and the page blitted keyed onto the back surface, which
    // makes SDL build the page's RLE form again (the search for its stretches).
    void Compose() {
        // The page is drawn into a plain surface whose pixels the keyed one shares: SDL decodes and encodes
        // an RLE surface again on every lock, so on every blit into it. Turning RLE off and on drops the
        // page's old RLE form, and the blit builds the new one.
        SDL_FillRect(canvas_, nullptr, 0);
        PlayOnto(canvas_);
        SDL_SetSurfaceRLE(page_, 0);
        SDL_SetSurfaceRLE(page_, 1);
        SDL_Rect at{0, 0, 0, 0};
        SDL_BlitSurface(page_, nullptr, target_, &at);
    }
    // A frame of that program while the page stands still: the retained page blitted as it is.
    void Still() {
        SDL_Rect at{0, 0, 0, 0};
        SDL_BlitSurface(page_, nullptr, target_, &at);
    }
    SDL_Surface* Target() const { return target_; }
    size_t Blits() const { return order_.size(); }
    size_t Texts() const { return texts_; }

private:
    struct Step {
        SDL_Surface* surface;
        SDL_Rect to;
        size_t fill;
    };
    void PlayOnto(SDL_Surface* onto) {
        for (const Step& s : order_) {
            if (!s.surface) {
                SDL_Rect r = fills_[s.fill].first;
                SDL_FillRect(onto, &r, fills_[s.fill].second);
                continue;
            }
            SDL_Rect to = s.to;  // SDL writes the clipped rectangle back
            SDL_BlitSurface(s.surface, nullptr, onto, &to);
        }
    }
    void Capture(const platform::Surface& back) {
        const platform::PixelView v = back.View();
        int32_t left = v.width, top = v.height, right = -1, bottom = -1;
        for (int32_t y = 0; y < v.height; ++y) {
            const uint16_t* row = v.Row(y);
            for (int32_t x = 0; x < v.width; ++x)
                if (row[x] != 0) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        }
        if (right < 0) return;  // the call drew nothing
        const int32_t w = right - left + 1, h = bottom - top + 1;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 16, SDL_PIXELFORMAT_RGB565);
        for (int32_t y = 0; y < h; ++y)
            std::copy_n(v.Row(top + y) + left, w,
                        reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch));
        SDL_SetColorKey(s, SDL_TRUE, 0);
        SDL_SetSurfaceRLE(s, 1);
        SDL_Rect at{0, 0, 0, 0};
        SDL_BlitSurface(s, nullptr, target_, &at);  // lets SDL build its RLE form once
        order_.push_back({s, {left, top, 0, 0}, 0});
    }

    SDL_Surface* target_;
    SDL_Surface* canvas_;  // the page of Compose, drawn into
    SDL_Surface* page_;    // the same pixels, keyed and RLE-accelerated, blitted onto the frame
    std::vector<Step> order_;
    std::vector<std::pair<SDL_Rect, uint32_t>> fills_;
    size_t texts_ = 0;
};

// Each case makes the scene for its own run and frees it after, so the scroll list's cases that follow
// start from their own fonts and window manager.
void HallOurs(benchmark::State& state) {
    HallBenchScene scene;
    platform::Surface& back = platform::BackSurface();
    scene.Frame();  // the pictures loaded and the glyphs cached
    for (auto _ : state) {
        scene.Frame();
        benchmark::DoNotOptimize(back.Pixels());
        benchmark::ClobberMemory();
    }
}

void HallOursChanged(benchmark::State& state) {
    HallBenchScene scene;
    platform::Surface& back = platform::BackSurface();
    scene.Frame();
    for (auto _ : state) {
        scene.hall->Changed();
        scene.Frame();
        benchmark::DoNotOptimize(back.Pixels());
        benchmark::ClobberMemory();
    }
}

void HallOursCompose(benchmark::State& state) {
    HallBenchScene scene;
    platform::Surface& back = platform::BackSurface();
    scene.Frame();
    for (auto _ : state) {
        // The still frame that makes the next change compose, left out of the time.
        state.PauseTiming();
        scene.Frame();
        state.ResumeTiming();
        scene.hall->Changed();
        scene.Frame();
        benchmark::DoNotOptimize(back.Pixels());
        benchmark::ClobberMemory();
    }
}

void HallSdl(benchmark::State& state) {
    HallBenchScene scene;
    scene.Frame();
    HallSdlReplay replay(scene);
    for (auto _ : state) {
        replay.Play();
        benchmark::DoNotOptimize(replay.Target()->pixels);
        benchmark::ClobberMemory();
    }
    state.counters["blits"] = static_cast<double>(replay.Blits());
    state.counters["texts"] = static_cast<double>(replay.Texts());
}

void HallSdlCompose(benchmark::State& state) {
    HallBenchScene scene;
    scene.Frame();
    HallSdlReplay replay(scene);
    // The composed page must give the frame the calls give.
    SDL_Surface* t = replay.Target();
    const size_t bytes = static_cast<size_t>(t->pitch) * static_cast<size_t>(t->h);
    SDL_FillRect(t, nullptr, 0);
    replay.Play();
    const std::vector<uint8_t> played(static_cast<uint8_t*>(t->pixels), static_cast<uint8_t*>(t->pixels) + bytes);
    SDL_FillRect(t, nullptr, 0);
    replay.Compose();
    if (std::memcmp(played.data(), t->pixels, bytes) != 0) state.SkipWithError("the composed page differs");
    for (auto _ : state) {
        // The still frame before the change, left out of the time as in hall_compose/ours.
        state.PauseTiming();
        replay.Still();
        state.ResumeTiming();
        replay.Compose();
        benchmark::DoNotOptimize(replay.Target()->pixels);
        benchmark::ClobberMemory();
    }
}

// The floor: one memcpy per row of the hall's 538 x 507 background into an 800 x 600 RGB565 buffer, the
// copy every hall frame starts with on either side.
void HallMemcpy(benchmark::State& state) {
    constexpr int32_t w = 538, h = 507;
    std::vector<uint16_t> page(static_cast<size_t>(w) * h, 0x1234), screen(800 * 600);
    for (auto _ : state) {
        for (int32_t y = 0; y < h; ++y)
            std::memcpy(screen.data() + (y + 40) * 800 + 130, page.data() + static_cast<size_t>(y) * w, w * 2);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(HallOurs)->Name("hall/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(HallOursChanged)->Name("hall/ours_changed")->Unit(benchmark::kMicrosecond);
BENCHMARK(HallOursCompose)->Name("hall_compose/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(HallSdlCompose)->Name("hall_compose/sdl")->Unit(benchmark::kMicrosecond);
BENCHMARK(HallSdl)->Name("hall/sdl")->Unit(benchmark::kMicrosecond);
BENCHMARK(HallMemcpy)->Name("hall/memcpy")->Unit(benchmark::kMicrosecond);

}  // namespace
