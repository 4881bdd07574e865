/*
 * Runs the bomb-dodging game frame by frame from a countdown that sets both its length and its
 * difficulty. Update moves the bombs and the shark first, then ticks the clock, and tests for
 * touches last, so a hit is judged on this frame's positions. Attacking swaps the shark for its
 * attack animation and suspends the touch test until the animation's end callback clears it. At
 * zero seconds Finish freezes the field and reports once, after which Update waits to close the
 * game.
 */
#include "games/minigames/bolk_trainshark.h"

#include <algorithm>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/notices.h"
#include "base/random.h"
#include "games/tablegames/bolk_ani.h"
#include "games/tablegames/bolk_game.h"
#include "player/pet_services.h"
#include "ui/kit_paint.h"
#include "player/pet_services.h"
#include "world/games_services.h"

const MiniGameClass TrainSharkClass = MiniGameClassOf<TBolk_TrainShark>("TBolk_TrainShark");

TBolk_TrainShark::TBolk_TrainShark(const MiniGameArgs&) {
    Field.kind = SharkOwnerKind::Training;
    Field.L = 85, Field.T = 0, Field.R = 715, Field.B = 470;
    Background = std::make_unique<TBolk_GameUnit>(&Sheets, "F_S_Shoal", 3, &Field);
    Background->Setup(85, 0, 630, 470, 1, 0);
    FramePicture = Sheets.Get("F_S_BF");
    for (int32_t i = 1; i <= Bombs; ++i) {
        auto& b = Bomb[static_cast<size_t>(i)];
        b = std::make_unique<TBolk_GameUnit>(&Sheets, "f_S_Bomb", 1, &Field);
        b->Setup(0, 0, 28, 25, 1, 2);
        // Invisible means the slot is free: SpawnBombs launches only from such slots.
        b->Visible = 0;
    }
    const uint8_t colour = ThePetServices().SharkColour();
    const std::string_view sheet = SharkSheetOfColour(colour);
    Shark = std::make_unique<TBolk_GameUnit>(&Sheets, sheet, 8, &Field);
    Shark->Setup(268, 243, 123, 50, 600, 3);
    Attack = std::make_unique<TBolk_Ani>(Sheets.Archive(), std::string(sheet) + "J", 16, 1);
    Attack->PlayMode = TBolk_Ani::OnceAlongFirstRow;
    // This callback is what clears Attacking. Without it the shark would stay frozen in its attack
    // and no bomb could touch it again.
    Attack->OnEnd = [this] { AttackDone(); };
    Countdown = std::make_unique<TBolk_Num>(1, &Sheets.Archive());
    Countdown->SetBounds(400, 235, 55, 55);
    Countdown->Start(Seconds);
}

// Defined here, where TBolk_Ani and TBolk_Num are complete types; the header only declares them,
// and unique_ptr needs the full type to delete.
TBolk_TrainShark::~TBolk_TrainShark() = default;

// Grows as the clock falls, in whole steps: 30 s left gives 10 / 2 + 1 = 6 bombs, 0 s left gives
// 40 / 2 + 1 = 21.
int32_t TBolk_TrainShark::Allowance() const { return (40 - Countdown->Seconds) / 2 + 1; }
// Integer division makes three levels: 2 from 30 s left, 3 from 25 s (15 / 15 + 2), 4 from 10 s
// (30 / 15 + 2).
int32_t TBolk_TrainShark::BombSpeed() const { return (40 - Countdown->Seconds) / 15 + 2; }

void TBolk_TrainShark::MouseMove(const MiniGameMouse& m) {
    if (Field.Holds(m.x, m.y) && !Shark->Frozen) {
        Shark->TargetX = m.x;
        Shark->TargetY = m.y;
    }
}

void TBolk_TrainShark::MouseDown(const MiniGameMouse& m) {
    if (m.button != 1 || Attacking) return;
    Attacking = true;
    Attack->Start(Shark->X - Attack->FrameWidth / 2, Shark->Y - Attack->FrameHeight / 2, 100, 0);
}

bool TBolk_TrainShark::OverlapsBomb(int32_t slot, int32_t x, int32_t y) const {
    return SharkOverlapsAny(Bomb, std::min(Allowance(), Bombs), slot, x, y);
}

void TBolk_TrainShark::SpawnBombs() {
    // The allowance reaches 21 at the end; it never names a slot past the last.
    const int32_t a = std::min(Allowance(), Bombs);
    const int32_t v = BombSpeed();
    // "Not equal" rather than "below": once the counter has run past the allowance, spawning goes on.
    if (Launched != Allowance()) {
        for (int32_t i = 1; i <= a; ++i) {
            TBolk_GameUnit& b = *Bomb[static_cast<size_t>(i)];
            // Each free slot has a one in six chance per frame, which spreads the launches out
            // instead of sending them all at once.
            if (b.Visible || ClientRandom(6) != 0) continue;
            const int32_t y = 45 + static_cast<int32_t>(ClientRandom(330));
            // A place that would overlap another bomb is given up for this frame; the slot stays
            // free and may try again on the next.
            if (OverlapsBomb(i, 85, y)) continue;
            b.Launch(85, y, v);
            ++Launched;
        }
    }
    for (int32_t i = 1; i <= Bombs; ++i) Bomb[static_cast<size_t>(i)]->Update();
}

bool TBolk_TrainShark::HitsShark(const UiRect& r) const {
    // Ten pixels are cut from the top and bottom of the picture: a 50 high shark at y 243 can be
    // hit from 253 to 283.
    const UiRect body{Shark->X, Shark->Y + 10, Shark->X + Shark->Width, Shark->Y + Shark->Height - 10};
    return SharkCornerIn(body, r.left, r.top, r.Width(), r.Height());
}

void TBolk_TrainShark::Finish() {
    for (int32_t i = 1; i <= Bombs; ++i) Bomb[static_cast<size_t>(i)]->Frozen = 1;
    Shark->Frozen = 1;
    Ended = true;
    EndTime = FrameTick;
    // One byte on the wire: a count past it is sent as the most it can say.
    SendSharkGame({11, static_cast<uint8_t>(std::min(Touched, 255))});
}

void TBolk_TrainShark::Update(const MiniGamePointer& pointer) {
    Field.pointerX = pointer.screenX;
    Field.pointerY = pointer.screenY;
    Background->Update();
    if (!Ended) SpawnBombs();
    Countdown->Tick();
    if (Attacking) Attack->Advance();
    else Shark->Update();
    if (Countdown->Seconds == 0) {
        // Reached only on frames after Finish, since Ended is still false on the first frame at
        // zero. The return matters: the game must not be used once the host has ended it.
        if (Ended && FrameTick - EndTime > CloseAfterMs) {
            GamesServicesSlot().Get().EndMiniGame();
            return;
        }
        if (!Ended) Finish();
    }
    if (Attacking || Ended) return;
    for (int32_t i = 1; i <= Bombs; ++i) {
        TBolk_GameUnit& b = *Bomb[static_cast<size_t>(i)];
        if (!b.Visible || !HitsShark({b.X, b.Y, b.X + b.Width, b.Y + b.Height})) continue;
        b.Visible = 0;
        notices::Notice("误触炸弹"_gbk, 0);
        SendSharkGame({10});
        ++Touched;
        // Takes the bomb out of the count, so spawning can resume: with 6 of 6 launched, a touch
        // leaves 5 and a new launch is allowed.
        --Launched;
    }
}

void TBolk_TrainShark::Draw() {
    Background->Draw();
    for (int32_t i = 1; i <= Bombs; ++i) Bomb[static_cast<size_t>(i)]->Draw();
    if (Attacking) Attack->Run();
    else Shark->Draw();
    Countdown->Draw();
    if (Ended)
        KitPaint().DrawText24(316, 235, 0, 0x07FF, 0, 640, 20, "误触炸弹数:"_gbk + std::to_string(Touched), true);
    // Drawn last so that the frame lies over bombs and shark at the edges of the water.
    SharkDrawPicture(FramePicture.get(), 85, 0);
}
