// What the three mini-game references share: one frame's blits recorded through the picture class's
// observer, and the same blits replayed with SDL_BlitSurface from RGB565 surfaces of the same pixels with
// a colour key and RLE, into an 800 x 600 RGB565 surface. As in the battle frame's reference, every
// surface carries a key (the sheet's, or 0 for an unkeyed picture), so both sides do the same work.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "media/zor_graph.h"

namespace benchsupport {

struct RecordedBlit {
    const Tzor_MemSur* source;
    PicRect rect;
    int32_t x, y;
    bool keyed;
};

// Draws one frame with `draw` and hands back every blit it made.
template <class Draw>
std::vector<RecordedBlit> RecordFrame(Draw&& draw) {
    struct Recorder final : BlitObserver {
        std::vector<RecordedBlit> blits;
        void OnBlit(const Tzor_PlainPic&, const BlitEvent& b) override {
            blits.push_back({&b.source, b.rect, b.x, b.y, b.useKey});
        }
    } recorder;
    Tzor_PlainPic::Observer = &recorder;
    draw();
    Tzor_PlainPic::Observer = nullptr;
    return std::move(recorder.blits);
}

class SdlReplay {
  public:
    explicit SdlReplay(const std::vector<RecordedBlit>& recorded)
        : target_(SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565)) {
        for (const RecordedBlit& b : recorded) {
            const Tzor_MemSur& s = *b.source;
            if (!s.Pixels || s.Width <= 0 || s.Height <= 0) continue;
            const bool keyed = b.keyed && s.KeyFlag;
            SDL_Surface*& surface = surfaces_[{b.source, keyed}];
            if (!surface) {
                surface = SDL_CreateRGBSurfaceWithFormat(0, s.Width, s.Height, 16, SDL_PIXELFORMAT_RGB565);
                for (int32_t y = 0; y < s.Height; ++y)
                    std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, s.Row(y),
                                size_t(s.Width) * 2);
                SDL_SetColorKey(surface, SDL_TRUE, keyed ? s.KeyColour : 0);
                SDL_SetSurfaceRLE(surface, 1);
            }
            list_.push_back({surface,
                             {b.rect.Left, b.rect.Top, b.rect.Right - b.rect.Left, b.rect.Bottom - b.rect.Top},
                             {b.x, b.y, 0, 0}});
        }
    }
    SdlReplay(const SdlReplay&) = delete;
    SdlReplay& operator=(const SdlReplay&) = delete;
    ~SdlReplay() {
        for (auto& [key, surface] : surfaces_) SDL_FreeSurface(surface);
        SDL_FreeSurface(target_);
    }

    void Play() {
        for (const Replay& r : list_) {
            SDL_Rect to = r.to;  // SDL writes the clipped rectangle back
            SDL_BlitSurface(r.surface, &r.from, target_, &to);
        }
    }
    SDL_Surface* Target() const { return target_; }
    size_t Blits() const { return list_.size(); }

  private:
    struct Replay {
        SDL_Surface* surface;
        SDL_Rect from, to;
    };
    SDL_Surface* target_;
    std::map<std::pair<const Tzor_MemSur*, bool>, SDL_Surface*> surfaces_;
    std::vector<Replay> list_;
};

// Frames per 20 ms tick, so a case reads as the share of a tick one frame takes.
inline void SetTickShare(benchmark::State& state) {
    state.counters["tick_share"] = benchmark::Counter(double(state.iterations()) * 0.02,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The two sides of a game's frame: its own draw, and the same blits replayed through SDL.
template <class Game>
void DrawFrameOurs(benchmark::State& state, Game& game) {
    state.counters["blits"] = double(RecordFrame([&] { game.Draw(); }).size());
    for (auto _ : state) {
        game.Draw();
        benchmark::ClobberMemory();
    }
    SetTickShare(state);
}

template <class Game>
void DrawFrameSdl(benchmark::State& state, Game& game) {
    SdlReplay replay(RecordFrame([&] { game.Draw(); }));
    for (auto _ : state) {
        replay.Play();
        benchmark::ClobberMemory();
    }
    state.counters["blits"] = double(replay.Blits());
    SetTickShare(state);
}

}  // namespace benchsupport
