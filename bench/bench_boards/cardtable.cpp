// One full frame of the card table in the middle of a deal (cardtable/ours): the table, the centre, four
// heads, three other hands of backs, the played cards of three seats, the own 13 cards, the big latest
// play, the four buttons, the emote panel, the turn arrow and countdown, drawn by the table into the
// 800 x 600 frame picture; against SDL2 copying the same keyed rectangles of the same RGB565 pictures
// with SDL_BlitSurface (cardtable/sdl).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <vector>

#include "base/frametick.h"
#include "base/global.h"
#include "games/tablegames/bolk_game.h"
#include "games/tablegames/bolk_poker.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/bolk_art.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "ui/kit_paint.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

struct CardTableScene {
    TempDir dir;
    Tzor_PlainPic frame{800, 600};
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    std::unique_ptr<TBolk_Poker> table;

    CardTableScene() {
        dir.Write("pic/BolkGame.mrg", fixtures::BuildMrg(fixtures::BolkGameEntries()));
        SetRoots(dir.path(), dir.path());
        SetKitFramePicture(&frame);
        FrameTick = 1'000'000;
        men->ownId = 11;
        for (int32_t id : {11, 12, 13, 14}) {
            Tzor_Player* p = players->GetPlayer(players->AddPlayer(id));
            p->name = "p" + std::to_string(id);
            p->figure = static_cast<uint8_t>(id % 2 ? 2 : 129);
        }
        table = std::make_unique<TBolk_Poker>();
        table->SetSeats({11, 12, 13, 14}, 20, 1, 100, 1);
        std::vector<uint8_t> hand;
        for (uint8_t c = 1; c <= 13; ++c) hand.push_back(static_cast<uint8_t>(c * 4 % 52 + 1));
        table->DealOwnCards(5, hand);
        table->State = TBolk_Poker::Playing;
        table->ShowPlay(14, 1, 0, 5, 2, {20});
        table->ShowPlay(13, 1, 0, 9, 3, {37});
        table->ShowPlay(12, 3, 0, 8, 4, {30, 31, 32, 33, 21});
        table->SetTurn(11);
        table->Seats[0].Cards[3].Selected = true;
    }
    ~CardTableScene() { SetKitFramePicture(nullptr); }
    void Frame() {
        // The big play stays up: the frame is the heaviest one of a turn.
        table->Mark = FrameTick;
        table->ShowBigPlay = true;
        ++FrameTick;
        table->Draw();
    }
};

// The table's blits as the painter is asked for them.
class CardTableRecorder final : public KitPainter {
public:
    struct Blit {
        const Tzor_Mem8bit* picture;
        int32_t x, y;
        UiRect src;
    };
    CardTableRecorder() { previous_ = SetKitPainter(this); }
    ~CardTableRecorder() override { SetKitPainter(previous_); }
    int32_t FindPic(std::string_view) override { return -1; }
    void DrawPic(int32_t, int32_t, int32_t, bool) override {}
    void DrawPicRect(int32_t, int32_t, int32_t, const UiRect&, bool) override {}
    void DrawStripRect(const Tzor_Mem8bit& strip, int32_t x, int32_t y, const UiRect& src, bool) override {
        blits.push_back({&strip, x, y, src});
    }
    void DrawText(int32_t, int32_t, int32_t, uint16_t, uint16_t, int32_t, int32_t, std::string_view, bool) override {}
    std::vector<Blit> blits;

private:
    KitPainter* previous_ = nullptr;
};

void BM_CardTableOurs(benchmark::State& state) {
    CardTableScene s;
    s.Frame();
    for (auto _ : state) {
        s.Frame();
        benchmark::DoNotOptimize(s.frame.Pixels[0]);
    }
}

void BM_CardTableSdl(benchmark::State& state) {
    CardTableScene s;
    std::vector<CardTableRecorder::Blit> blits;
    {
        CardTableRecorder recorder;
        s.Frame();
        blits = recorder.blits;
    }
    std::map<const Tzor_Mem8bit*, SDL_Surface*> surfaces;
    for (const auto& b : blits) {
        if (surfaces.count(b.picture)) continue;
        const Tzor_Mem8bit& pic = *b.picture;
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, pic.Width, pic.Height, 16, SDL_PIXELFORMAT_RGB565);
        for (int32_t y = 0; y < pic.Height; ++y)
            std::memcpy(static_cast<uint8_t*>(surf->pixels) + y * surf->pitch,
                        reinterpret_cast<const uint8_t*>(pic.Pixels) + y * pic.Pitch, size_t(pic.Width) * 2);
        SDL_SetColorKey(surf, SDL_TRUE, 0);
        surfaces[b.picture] = surf;
    }
    struct SdlBlit {
        SDL_Surface* surface;
        SDL_Rect src, at;
    };
    std::vector<SdlBlit> sdlBlits;
    for (const auto& b : blits)
        sdlBlits.push_back({surfaces[b.picture], {b.src.left, b.src.top, b.src.Width(), b.src.Height()}, {b.x, b.y, 0, 0}});
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    state.counters["blits"] = static_cast<double>(blits.size());
    for (auto _ : state) {
        for (SdlBlit b : sdlBlits) SDL_BlitSurface(b.surface, &b.src, frame, &b.at);
        benchmark::DoNotOptimize(frame->pixels);
    }
    for (auto& [p, surf] : surfaces) SDL_FreeSurface(surf);
    SDL_FreeSurface(frame);
}

}  // namespace

BENCHMARK(BM_CardTableOurs)->Name("cardtable/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardTableSdl)->Name("cardtable/sdl")->Unit(benchmark::kMicrosecond);
