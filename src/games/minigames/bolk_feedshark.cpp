/*
 * Runs the feeding game as one object driven through Update, Draw and MouseMove. Update stores the
 * pointer in the shared Field, then steps the shark, the clock and the food, with SpawnItem
 * refilling free slots in between. Catches are found in Draw, not in Update: Eat changes Score
 * there and reports the bite. Once the clock reads 0, Finish fixes the result a single time and
 * later updates just wait out the closing delay.
 */
#include "games/minigames/bolk_feedshark.h"

#include <algorithm>
#include <string>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/random.h"
#include "games/tablegames/bolk_ani.h"
#include "games/tablegames/bolk_game.h"
#include "ui/kit_paint.h"
#include "world/games_services.h"

const MiniGameClass SharkGameClass = MiniGameClassOf<TBolk_SharkGame>("TBolk_SharkGame");

namespace {

struct SharkFoodKind {
    const char* entry;
    int32_t width, height;
};
// By kind 1..4 (index 0 unused).
constexpr SharkFoodKind SharkFoods[5] = {
    {"", 0, 0}, {"F_S_Leg", 43, 95}, {"F_S_Fish", 26, 73}, {"F_S_Meet", 40, 40}, {"F_S_BombB", 42, 37}};

// A weighted draw: a roll up to 3 gives a leg, 4 or 5 a fish, 6 meat and anything higher a bomb.
uint8_t SharkFoodDraw() {
    const uint32_t k = 1 + ClientRandom(9);
    return k <= 3 ? 1 : k <= 5 ? 2 : k == 6 ? 3 : 4;
}

}  // namespace

TBolk_SharkGame::TBolk_SharkGame(const MiniGameArgs&) {
    Field.kind = SharkOwnerKind::Feeding;
    Field.L = 97, Field.T = 12, Field.R = 703, Field.B = 458;
    FramePicture = Sheets.Get("F_S_BF");
    BackPicture = Sheets.Get("F_S_GetBack");
    Shark = std::make_unique<TBolk_GameUnit>(&Sheets, "A_S_Get", 8, &Field);
    Shark->Setup(315, 322, 116, 136, 400, 5);
    // Each slot gets its sprite up front, because Update and Draw dereference all 30 without a
    // null check. Visible 0 marks a slot as free for SpawnItem.
    for (int32_t i = 1; i <= Items; ++i) {
        auto& item = Item[static_cast<size_t>(i)];
        item = std::make_unique<TBolk_GameUnit>(&Sheets, "", 1, &Field);
        item->Kind = 4;
        item->Visible = 0;
    }
    Countdown = std::make_unique<TBolk_Num>(1, &Sheets.Archive());
    Countdown->SetBounds(400, 235, 55, 55);
    Countdown->Start(Seconds);
}

TBolk_SharkGame::~TBolk_SharkGame() = default;

void TBolk_SharkGame::MouseMove(const MiniGameMouse& m) {
    // Just x is taken over: movement kind 5 sets its own TargetY, so the shark stays at its depth.
    if (Field.Holds(m.x, m.y) && !Shark->Frozen) Shark->TargetX = m.x;
}

int32_t TBolk_SharkGame::UsedSlots() const {
    const int32_t r = Countdown->Seconds;
    return r > 40 ? 3 : r > 20 ? 4 : 5;
}

bool TBolk_SharkGame::OverlapsItem(int32_t slot, int32_t x, int32_t y) const {
    return SharkOverlapsAny(Item, UsedSlots(), slot, x, y);
}

// Places at most one food per call. LastSpawn moves only on success, so a call that finds no room
// tries again at the next update instead of waiting out the gap.
void TBolk_SharkGame::SpawnItem() {
    const uint32_t now = FrameTick;
    if (now - LastSpawn < SpawnGapMs) return;
    const int32_t r = Countdown->Seconds;
    int32_t speed = (r > 40 ? 2 : r > 20 ? 3 : 4) + static_cast<int32_t>(ClientRandom(3));
    for (int32_t i = 1; i <= UsedSlots(); ++i) {
        TBolk_GameUnit& item = *Item[static_cast<size_t>(i)];
        if (item.Visible) continue;
        // The bonus stays in speed when this slot's position overlaps, so the next slot tried may
        // start faster still.
        if (ClientRandom(6) == 0) speed += static_cast<int32_t>(ClientRandom(3));
        const uint8_t kind = SharkFoodDraw();
        const SharkFoodKind& k = SharkFoods[kind];
        const int32_t x = 97 + static_cast<int32_t>(ClientRandom(static_cast<uint32_t>(600 - k.width)));
        if (OverlapsItem(i, x, 12)) continue;
        item.SpawnAs(x, 12, k.width, k.height, speed, k.entry);
        // Tag carries the food kind for Eat, since Kind already holds the movement (4, falling).
        item.Tag = kind;
        LastSpawn = now;
        return;
    }
}

bool TBolk_SharkGame::TouchesMouth(const UiRect& r) const {
    // The mouth is 50 wide and 20 high; with the shark at its starting place it spans 340..390 by
    // 342..362. Only corners are tested, which works because the widest food is 43: food wider
    // than the mouth could cover it without a catch.
    const UiRect mouth{Shark->X + 25, Shark->Y + 20, Shark->X + 75, Shark->Y + 40};
    return SharkCornerIn(mouth, r.left, r.top, r.Width(), r.Height());
}

int32_t TBolk_SharkGame::ScoreAfter(int32_t score, uint8_t kind) {
    switch (kind) {
        case Leg: return score + 1;
        case Fish: return score + 3;
        case Meat: return score + 5;
        case Bomb: return score < 10 ? 0 : score - 10;
        default: return score;
    }
}

void TBolk_SharkGame::Eat(TBolk_GameUnit& item) {
    // Hiding the item first frees its slot and keeps the next Draw from counting it again.
    item.Visible = 0;
    Score = ScoreAfter(Score, item.Tag);
    SendSharkGame({14, item.Tag});
    Shark->Frame = 2;
}

void TBolk_SharkGame::Finish() {
    Won = Score >= WinningScore;
    if (Won) {
        Result = std::make_unique<TBolk_Ani>(Sheets.Archive(), "A_S_Win", 8, 1);
        Result->PlayMode = TBolk_Ani::Loop;
        Result->Start(283, 191, 300, 0);
    } else {
        Result = std::make_unique<TBolk_Ani>(Sheets.Archive(), "A_S_Lost", 1, 1);
        Result->Start(283, 191, 2400, 0);
    }
    // One byte on the wire: a score past it is sent as the most it can say.
    SendSharkGame({15, static_cast<uint8_t>(std::clamp(Score, 0, 255))});
    // The closing check in Update sits behind Seconds == 0, so the clock has to stay at 0 once the
    // game has ended.
    Countdown->Seconds = 0;
    for (int32_t i = 1; i <= Items; ++i) Item[static_cast<size_t>(i)]->Frozen = 1;
    Shark->Frozen = 1;
    Ended = true;
    EndTime = FrameTick;
}

void TBolk_SharkGame::Update(const MiniGamePointer& pointer) {
    Field.pointerX = pointer.screenX;
    Field.pointerY = pointer.screenY;
    if (!Ended) {
        Shark->Update();
        Countdown->Tick();
        SpawnItem();
        for (int32_t i = 1; i <= Items; ++i) Item[static_cast<size_t>(i)]->Update();
    }
    if (Countdown->Seconds == 0) {
        if (Ended && FrameTick - EndTime > CloseAfterMs) return GamesServicesSlot().Get().EndMiniGame();
        if (!Ended) Finish();
    }
}

void TBolk_SharkGame::Draw() {
    SharkDrawPicture(BackPicture.get(), 85, 0);
    if (!Ended) {
        Shark->Draw();
        for (int32_t i = 1; i <= Items; ++i) Item[static_cast<size_t>(i)]->Draw();
        Countdown->Draw();
        for (int32_t i = 1; i <= Items; ++i) {
            TBolk_GameUnit& item = *Item[static_cast<size_t>(i)];
            // The test follows the drawing, so a caught item is still painted in this frame and
            // disappears in the next.
            if (item.Visible && TouchesMouth({item.X, item.Y, item.X + item.Width, item.Y + item.Height})) Eat(item);
        }
    }
    SharkDrawPicture(FramePicture.get(), 85, 0);
    if (Ended) {
        KitPaint().DrawText24(352, 150, 0, 0xFE04, 0, 200, 60, Won ? "游戏胜利"_gbk : "游戏失败"_gbk, true);
        KitPaint().DrawText24(352, 350, 0, 0xFE04, 0, 200, 60, "得到"_gbk + std::to_string(Score) + "分"_gbk, true);
        if (Result) Result->Run();
    } else {
        KitPaint().DrawText24(105, 20, 0, 0xF800, 0, 200, 60, std::to_string(Score), true);
    }
}
