/*
 * Runs a climbing game whose state is shared by a timed update and the drawing. Update moves the
 * eagles sideways, carries the jump, tests landings and falls and counts the clock. Draw scrolls
 * the sky and, through DrawEagles, also moves the eagles down between stages and flies the last
 * one away, so the game cannot be won without being drawn. Eagles[0] to Eagles[2] are the rows
 * from bottom to top, and Eagles[3] is scratch space for rotating them. Positions are in game-area
 * pixels; drawing adds 74 and 4.
 */
#include "games/minigames/big_eagle.h"

#include <cmath>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "games/minigames/dask_frame.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "world/games_services.h"

const MiniGameClass BigEagleClass = MiniGameClassOf<TBigEagle>("TBigEagle");

namespace {

struct KindRow {
    uint16_t speed;
    int16_t left, right;
};
// Indexed by the kind digit. Kinds 0 to 6 differ at most in speed and cross the whole width, while
// 7 to 9 patrol a part of it: kind 8 turns back once its X passes 400 or drops below 150.
constexpr KindRow Kinds[10] = {{0, -10, 480},  {0, -10, 480},  {5, -10, 480},  {10, -10, 480}, {15, -10, 480},
                               {20, -10, 480}, {25, -10, 480}, {15, 350, 480}, {25, 150, 400}, {15, -10, 250}};

constexpr uint32_t EndMs = 3000, StepMs = 30, WingMs = 50, FallFrameMs = 150;

// Pixels covered in the elapsed milliseconds, cut toward zero: 50 ms at speed 18 gives 6.3, so 6.
int32_t Moved(uint32_t elapsed, int32_t speed) {
    return static_cast<int32_t>(std::trunc(static_cast<double>(elapsed) * speed * 0.007));
}

void Text24(int32_t x, int32_t y, std::string_view text, int32_t wrap) {
    if (auto* font = find<Tzor_Chinese>()) font->DrawText24ToPic(x, y, 0, 0x07FF, 0, wrap, 20, text, SceneFramePic, true);
}

// The frame's edges: the two halves of the side strip and of the top-and-bottom strip.
void DrawFrameEdges(const Tzor_Mem8bit& sides, const Tzor_Mem8bit& ends) {
    if (sides.Loaded) {
        SceneFramePic.DrawRect(74, 4, sides, {0, 0, 11, 480}, true);
        SceneFramePic.DrawRect(703, 4, sides, {11, 0, 22, 480}, true);
    }
    if (ends.Loaded) {
        SceneFramePic.DrawRect(85, 4, ends, {0, 0, 618, 11}, true);
        SceneFramePic.DrawRect(85, 473, ends, {0, 11, 618, 22}, true);
    }
}

}  // namespace

TBigEagle::TBigEagle(const MiniGameArgs&) {
    dask::LoadBackground(SkyArchive, "m1", SkyA);
    dask::LoadBackground(SkyArchive, "m2", SkyB);
    dask::LoadBackground(SkyArchive, "m3", SkyC);
    try {
        Tzor_MrgFile archive(SpriteArchive);
        dask::LoadSprite(archive, "Eagle", EaglePic);
        dask::LoadSprite(archive, "EagleMan", ManPic);
    } catch (const std::exception& e) {
        // The climb still runs (and can be won) without its pictures.
        LogError(std::string("eagle game pictures: ") + e.what());
    }
    dask::LoadSprite(FrameArchive, "UDframe", BorderH);
    dask::LoadSprite(FrameArchive, "LRframe", BorderV);
    // The sheets never change once loaded: keyed draws walk only their opaque runs.
    for (Tzor_Mem8bit* sheet : {&EaglePic, &ManPic, &BorderH, &BorderV})
        if (sheet->Loaded) sheet->MakeRunForm();
    const uint32_t now = FrameTick;
    for (int32_t i = 0; i < 3; ++i) {
        // The rows start at Y 340, 170 and 0, with the figure on the lowest. Both times start at
        // now, so the first step does not count time from before the game.
        EagleRecord& e = Eagles[size_t(i)];
        e.X = 250;
        e.Y = 340 - 170 * i;
        e.DrawnAt = e.MovedAt = now;
        e.Carries = i == 0;
    }
    TakeStageKinds();
    LastWingAt = LastFallFrameAt = AdvanceStepAt = LastSecondAt = JumpAt = now;
}

void TBigEagle::TakeStageKinds() {
    for (size_t i = 0; i < 3; ++i) {
        // Stages advance by 2 while three digits are read, so the top eagle's digit becomes the
        // next stage's lowest: stage 1 reads 1, 4, 6 and stage 3 reads 6, 7, 5. Stage 19 reads the
        // last three of the 21 digits; a larger Stage would run past the string.
        const size_t pos = Stage + i;  // 1-based position in the kinds
        Eagles[i].Kind = static_cast<uint8_t>(EagleKinds[pos - 1] - '0');
    }
}

// Kind stays with the slot because TakeStageKinds has already filled it for the new stage when the
// rows rotate. Update takes the turning points from Kind again, and DrawEagles sets Carries
// itself.
void TBigEagle::CopyEagle(const EagleRecord& from, EagleRecord& to) {
    to.X = from.X;
    to.Y = from.Y;
    to.FliesLeft = from.FliesLeft;
    to.FliesRight = from.FliesRight;
    to.Speed = from.Speed;
    to.DrawnAt = from.DrawnAt;
    to.MovedAt = from.MovedAt;
}

void TBigEagle::Update(const MiniGamePointer&) {
    const uint32_t now = FrameTick;
    if ((Lost || Won || SecondsLeft < 1) && now - EndedAt > EndMs) {
        // Stage grows by 2 for each stage cleared, so stage 1 gives 0 and stage 19 gives 9.
        MiniGameResult = (Stage - 1) / 2;
        // The host frees the game after this call: nothing of it is touched afterwards.
        GamesServicesSlot().Get().EndMiniGame();
        return;
    }
    // From here on DrawEagles does the moving: it finishes the scroll and then runs FinalFlight.
    // The clock stops as well.
    if (Stage == FinalStage) return;
    for (int32_t i = 0; i < 3; ++i) {
        EagleRecord& e = Eagles[size_t(i)];
        const KindRow& k = Kinds[e.Kind <= 9 ? e.Kind : 1];
        e.Speed = k.speed;
        e.TurnLeftAt = k.left;
        e.TurnRightAt = k.right;
        if (now - e.MovedAt > StepMs) {
            // Distance is counted from the last drawing, which DrawEagle stamps, not from the last
            // move: 40 ms at speed 15 gives 600 * 0.007 = 4.2, so 4 pixels.
            const uint32_t m = (now - e.DrawnAt) * e.Speed;
            if (InAir() && e.Carries) {
                const float o = static_cast<float>(now - JumpAt);
                // This is the rise for one step, not a height: about 3.5 pixels at 100 ms, zero
                // near 1260 ms and negative after that, which turns the jump into a fall.
                const float u = o * 5.4f * 0.007f - o * o * 0.006f * 0.005f;
                ManY -= static_cast<int32_t>(std::trunc(u));
                if (!Falling && u < 0) {
                    Falling = true;
                    Jumping = false;
                }
            }
            if (e.FliesRight && e.X > e.TurnRightAt) e.FliesRight = false, e.FliesLeft = true;
            else if (e.FliesLeft && e.X < e.TurnLeftAt) e.FliesLeft = false, e.FliesRight = true;
            const int32_t dx = static_cast<int32_t>(std::trunc(static_cast<double>(m) * 0.007));
            e.X += e.FliesLeft ? -dx : dx;
            // ManX follows the eagle only while the figure rides, so a jump goes straight up and
            // the next eagle has to come to it.
            if (!InAir() && e.Carries) ManX = e.X + 45;
            if (e.Carries) ManFacesLeft = e.FliesLeft, ManFacesRight = e.FliesRight;
            e.MovedAt = now;
        }
        if (InAir() && !e.Carries && i >= 1) {
            // One point of the figure must lie in a 35 by 20 box on the eagle. For an eagle at
            // 250, 170 that is px 310 to 344 and py 230 to 249. It counts on the way up as well as
            // on the way down.
            const int32_t px = ManX + 30, py = ManY + 42;
            if (px >= e.X + 60 && px < e.X + 95 && py >= e.Y + 60 && py < e.Y + 80) {
                Eagles[size_t(i - 1)].Carries = false;
                e.Carries = true;
                ManY = e.Y + 10;
                ManX = e.X + 45;
                Jumping = Falling = false;
                dask::PlaySound("sg17");
                if (i == 2) {
                    // The new kinds apply at once, but the records keep their slots until
                    // DrawEagles ends the scroll and rotates them.
                    Stage = Stage >= FinalStage ? 1 : static_cast<uint8_t>(Stage + 2);
                    TakeStageKinds();
                    Advancing = true;
                }
            }
        }
        if (e.Carries && Falling && ManY > 240) dask::PlaySound("sg09");
        if (e.Carries && Falling && ManY + 20 > 480) {
            // The figure returns to the eagle it jumped from, and JumpAt is reused to time the
            // stun.
            ManY = e.Y + 10;
            Jumping = Falling = false;
            Pose = 0;
            JumpAt = now;
            // Tested before the decrement, so a fall with 1 life left loses the game and leaves 0.
            if (Lives <= 1) {
                Lost = true;
                EndedAt = now;
            }
            if (Lives > 0) --Lives;
        }
    }
    // Both limits run from JumpAt: Pose 0 lasts until 1000 ms and Pose 4 until 1500 ms, and
    // MouseDown refuses a jump during both.
    if (Pose == 0 && now - JumpAt > 1000) Pose = 4;
    else if (Pose == 4 && now - JumpAt > 1500) Pose = 1;
    if (now - LastSecondAt > 1000 && !Lost) {
        --SecondsLeft;
        if (SecondsLeft <= 0) {
            Lost = true;
            EndedAt = now;
        }
        LastSecondAt = now;
    }
}

void TBigEagle::MouseDown(const MiniGameMouse& mouse) {
    if (mouse.button != 0) return;
    // Once the game is decided (or on the last flight) a click changes nothing: a further fall would
    // take a life the figure no longer has.
    if (Lost || Won || Stage == FinalStage) return;
    if (InAir() || Pose == 0 || Pose == 4 || Advancing) return;
    JumpRequested = true;
    // Update measures the arc from this moment, so it must be set along with Jumping; an old time
    // would start the jump already falling.
    JumpAt = FrameTick;
    Jumping = true;
    JumpRequested = false;
}

// While the top eagle sinks 340 pixels at speed 18, the others cover about 491 at speed 26,
// wrapping from 480 to -160: the low one goes from 340 to about 191, the middle one from 170 to
// about 21. If rounding leaves them short, low is first brought past 170 and then mid past 0.
bool TBigEagle::AdvanceStep() {
    const uint32_t now = FrameTick;
    if (now - AdvanceStepAt <= StepMs) return true;
    EagleRecord &top = Eagles[2], &low = Eagles[0], &mid = Eagles[1];
    const bool topInPlace = top.Y >= 340;
    if (!topInPlace) top.Y += Moved(now - top.DrawnAt, 18);
    bool lowInPlace = false;
    if (!topInPlace) {
        if (low.Y >= 480) low.Y = -EagleSize;
        else low.Y += Moved(now - low.DrawnAt, 26);
    } else if (low.Y > 170) {
        lowInPlace = true;
    } else {
        low.Y += Moved(now - low.DrawnAt, 26);
    }
    bool over = false;
    if (!(topInPlace && lowInPlace)) {
        if (mid.Y >= 480) mid.Y = -EagleSize;
        else mid.Y += Moved(now - mid.DrawnAt, 26);
    } else if (mid.Y <= 0) {
        mid.Y += Moved(now - mid.DrawnAt, 26);
    } else {
        over = true;
    }
    ManY = top.Y + 10;
    AdvanceStepAt = now;
    return !over;
}

void TBigEagle::DrawEagle(EagleRecord& e, bool stamp) {
    // Left flight is the second row of the sheet: wing frame 3 flying left is cut from column 320,
    // row 160.
    const int32_t row = e.FliesLeft ? EagleSize : 0;
    const int32_t col = (WingFrame - 1) * EagleSize;
    dask::DrawClipped(SceneFramePic, e.X + 74, e.Y + 4, EaglePic, {col, row, col + EagleSize, row + EagleSize});
    if (stamp) e.DrawnAt = FrameTick;
}

void TBigEagle::DrawEagles() {
    if (Won) return;
    if (Advancing) {
        if (!AdvanceStep()) {
            Advancing = false;
            // Slot 3 keeps the old top eagle while the other two move up a slot, so the slots
            // again run from bottom to top. The order matters: each copy overwrites a slot that
            // has already been saved.
            CopyEagle(Eagles[2], Eagles[3]);
            CopyEagle(Eagles[1], Eagles[2]);
            CopyEagle(Eagles[0], Eagles[1]);
            CopyEagle(Eagles[3], Eagles[0]);
            Eagles[2].Carries = false;
            Eagles[1].Carries = false;
            Eagles[0].Carries = true;
            ManY = Eagles[0].Y + 10;
            ManFacesLeft = Eagles[0].FliesLeft;
            ManFacesRight = Eagles[0].FliesRight;
        }
    } else if (Stage == FinalStage) {
        FinalFlight();
        return;
    }
    for (int32_t i = 0; i < 3; ++i) {
        // On the last scroll only the eagle with the figure is still shown.
        if (Advancing && Stage == FinalStage && i != 2) continue;
        EagleRecord& e = Eagles[size_t(i)];
        DrawEagle(e, true);
        if (e.Carries) {
            if (!InAir() && Pose != 0 && Pose != 4) Pose = 1;
            if (Jumping) Pose = 2;
            if (Falling) Pose = 3;
        }
    }
}

void TBigEagle::FinalFlight() {
    if (Won) return;
    const uint32_t now = FrameTick;
    EagleRecord& e = Eagles[0];
    // DrawnAt is not stamped during this flight, so the elapsed time and the step keep growing,
    // from 1 pixel a call at 100 ms to about 14 at 1000 ms, and the eagle speeds up until it
    // leaves the side.
    const float f = static_cast<float>(now - e.DrawnAt) * 2.0f * 0.007f;
    if ((e.FliesRight && e.X > 640) || (e.FliesLeft && e.X < -EagleSize)) {
        Won = true;
        EndedAt = now;
    }
    const int32_t step = static_cast<int32_t>(std::trunc(f));
    e.X += e.FliesLeft ? -step : step;
    e.Y -= step;
    ManX = e.X + 45;
    ManY = e.Y + 10;
    DrawEagle(e, false);
}

void TBigEagle::DrawMan() {
    const int32_t side = ManFacesLeft ? ManSize : 0;
    const int32_t x = ManX + 74, y = ManY + 4;
    // Pose 0 has no case of its own, so after a fall the figure stays unseen until Pose 4.
    switch (Pose) {
    case 1:
        if (ManPic.Loaded) SceneFramePic.DrawRect(x, y, ManPic, {side, 0, side + ManSize, ManSize}, true);
        break;
    case 4:
        if (ManPic.Loaded) SceneFramePic.DrawRect(x, y, ManPic, {124 + side, 0, 124 + side + ManSize, ManSize}, true);
        break;
    case 2: dask::DrawClipped(SceneFramePic, x, y, ManPic, {side, ManSize, side + ManSize, 2 * ManSize}); break;
    case 3: {
        if (dask::StepDue(LastFallFrameAt, FrameTick, FallFrameMs)) FallFrame = FallFrame >= 4 ? 1 : FallFrame + 1;
        const int32_t col = (FallFrame - 1) * ManSize;
        dask::DrawClipped(SceneFramePic, x, y, ManPic, {col, 124, col + ManSize, 124 + ManSize});
        break;
    }
    default: break;
    }
}

void TBigEagle::Draw() {
    const uint32_t now = FrameTick;
    // The sky: the first picture's top rows slide down below the second picture's bottom rows.
    Tzor_PlainPic& first = FirstIsA ? SkyA : SkyB;
    Tzor_PlainPic& second = FirstIsA ? SkyB : (Stage >= 17 ? SkyC : SkyA);
    // ScrollSplit and ScrollDone change by the same amount and add up to 480, so the two pictures
    // meet without a gap: with split 300, the second fills the top 180 rows and the first starts
    // below them.
    const int32_t split = ScrollSplit < 0 ? 0 : ScrollSplit > 480 ? 480 : ScrollSplit;
    if (first.Loaded && split > 0) SceneFramePic.DrawRect(74, ScrollDone + 4, first, {0, 0, 640, split}, false);
    if (second.Loaded && split < 480) SceneFramePic.DrawRect(74, 4, second, {0, split, 640, 480}, false);

    Text24(646, 434, std::to_string(SecondsLeft), 40);
    Text24(646, 34, std::to_string(Stage / 2) + "/9", 240);
    // Two rows of five: the sixth icon is at 16 * 6 - 6 = 90, the same X as the first.
    if (ManPic.Loaded)
        for (int32_t n = 1; n <= Lives && n <= 10; ++n)
            SceneFramePic.DrawRect(n <= 5 ? 74 + 16 * n : 16 * n - 6, n <= 5 ? 14 : 36, ManPic, {138, 98, 155, 120}, true);

    if (now - LastWingAt > WingMs) {
        WingFrame = WingFrame >= 8 ? 1 : WingFrame + 1;
        if (Advancing) {
            const int32_t v = Moved(now - LastWingAt, ScrollSpeed);
            ScrollSplit -= v;
            ScrollDone += v;
            // On the last stage the split stays at 0, so only the second picture is drawn.
            // Otherwise it restarts at 480 in the same step that resets ScrollDone.
            if (ScrollSplit <= 0) ScrollSplit = Stage >= FinalStage ? 0 : 480;
            if (ScrollDone >= 480) {
                ScrollDone = 0;
                FirstIsA = Stage >= 17 ? false : !FirstIsA;
            }
        }
        LastWingAt = now;
    }
    // Must come before DrawMan, because it settles the figure's pose and, during a scroll, its
    // height.
    DrawEagles();
    if (Lost) Text24(294, 224, "飞出山谷，指日可待"_gbk, 300);
    else DrawMan();
    if (Won) Text24(350, 224, "恭喜过关"_gbk, 300);
    DrawFrameEdges(BorderV, BorderH);
}
