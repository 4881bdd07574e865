/*
 * Plays a bird-catching game in game-area coordinates. The mouse handlers only store press and
 * release points; the next Update in play uses them to grab, cage or drop birds, moves the free
 * ones in timed legs and then clears the points. Draw paints the scene and also counts
 * SecondsLeft, from 63 through a short wait to the 60 seconds of play. Draw settles the outcome
 * too, by clearing Pending and setting EndAt, and Update waits for both before it ends the game.
 */
#include "games/minigames/bird.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "games/minigames/dask_event.h"
#include "media/zor_file.h"
#include "ui/zor_cursor.h"
#include "world/games_services.h"

const MiniGameClass BirdClass = MiniGameClassOf<TBird>("TBird");

namespace {

constexpr uint32_t EndMs = 3000, SecondMs = 1000, BlinkMs = 350, WingMs = 50;
constexpr int32_t BirdW = 60, BirdH = 58, CageW = 110, CageH = 116;
constexpr std::array<std::pair<int16_t, int16_t>, 4> CageScreen{{{109, 39}, {574, 39}, {109, 349}, {574, 349}}};

bool Inside(int32_t x, int32_t y, const PicRect& r) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

void SetScreenCursor(int32_t slot) {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->ApplyCursor(slot);
}

}  // namespace

PicRect TBird::CageBox(int32_t k) {
    switch (k) {
    case 1: return {35, 35, 145, 151};
    case 2: return {490, 35, 600, 151};
    case 3: return {35, 345, 145, 461};
    case 4: return {490, 345, 600, 461};
    default: return {0, 0, 0, 0};
    }
}

TBird::TBird(const MiniGameArgs& args) : MiniGameId(args.id) {
    dask::LoadBackground(dask::BackgroundArchive, "GrabBird", Background, true);
    try {
        Tzor_MrgFile archive(dask::SpriteArchive);
        dask::LoadSprite(archive, "Bird01", BirdPic);
        dask::LoadSprite(archive, "Bird02", CagePic);
    } catch (const std::exception& e) {
        LogError(std::string("bird game pictures: ") + e.what());
    }
    Board.BoardX = 364;
    Board.BoardY = 24;
    static constexpr int32_t Speeds[] = {8, 9, 10, 11, 10};
    static constexpr int16_t Sounds[] = {7, 6, 5, 4, 4};
    // The clamp keeps the index inside both tables; level 1 takes speed 8 and a sound every 7
    // seconds.
    const size_t level = static_cast<size_t>(std::clamp(args.a, 1, 5) - 1);
    Speed = Speeds[level];
    SoundEvery = Sounds[level];
    // Fewer than three birds would leave none in flight.
    BirdCount = std::clamp(args.b, 3, MaxBirds);
    Birds.assign(static_cast<size_t>(BirdCount), {});
    const uint32_t now = FrameTick;
    // Birds start outside the area, in three groups. With 15 birds a is 5, so 0 to 5 start above,
    // 6 to 10 on the right and 11 to 14 on the left.
    const int32_t a = BirdCount / 3;
    for (int32_t i = 0; i < BirdCount; ++i) {
        BirdRecord& b = Birds[static_cast<size_t>(i)];
        if (i <= a) {
            b.X = static_cast<int32_t>(ClientRandom(640));
            b.Y = static_cast<int32_t>(ClientRandom(50)) - 150;
        } else {
            if (i > 2 * a) {
                b.X = static_cast<int32_t>(ClientRandom(100)) - 200;
            } else {
                do b.X = static_cast<int32_t>(ClientRandom(800));
                while (b.X < 641);
            }
            b.Y = static_cast<int32_t>(ClientRandom(480));
        }
        NewLeg(b, now);
    }
    Remaining = BirdCount;
    ActiveCount = BirdCount / 3;
    OpenCage = static_cast<int16_t>(ClientRandom(4) + 1);
    WingAt = SecondAt = BlinkAt = EndAt = now;
    // The winning result is stored from the start; a loss replaces it with 0 in Draw.
    MiniGameResult = BirdCount;
}

// Start, direction and LegAt are set together because Update works out the position from them
// afresh each time, so cut fractions do not add up over a leg.
void TBird::NewLeg(BirdRecord& b, uint32_t now) {
    b.TargetX = static_cast<int32_t>(ClientRandom(1000)) - 200;
    b.TargetY = static_cast<int32_t>(ClientRandom(700)) - 150;
    b.DX = b.TargetX - b.X;
    b.DY = b.TargetY - b.Y;
    b.StartX = b.X, b.StartY = b.Y;
    b.LegAt = now;
    b.Row = b.DX > 0 ? 1 : b.DX < 0 ? 2 : 3;
}

bool TBird::TryGrab(int32_t bx, int32_t by) {
    PicRect body;
    // The box that can be hit shifts with the wing frame and is narrower than the 60-pixel
    // picture.
    if (WingFrame <= 2) body = {bx + 14, by + 2, bx + 43, by + 54};
    else if (WingFrame <= 4) body = {bx + 14, by + 17, bx + 44, by + 62};
    else if (WingFrame <= 6) body = {bx + 14, by + 23, bx + 42, by + 61};
    else body = {bx + 15, by + 19, bx + 43, by + 50};
    if (!Inside(PressX, PressY, body)) return false;
    // Keeps the same press from taking a second, overlapping bird later in the loop.
    GrabbedThis = 1;
    SetScreenCursor(18);
    dask::PlaySound("sg07");
    return true;
}

bool TBird::TryCage() {
    if (!Inside(ReleaseX, ReleaseY, CageBox(OpenCage))) return false;
    --Remaining;
    int16_t next;
    // Zero and the cage just used are drawn again, so the open cage moves after every catch.
    do next = static_cast<int16_t>(ClientRandom(5));
    while (next < 1 || next == OpenCage);
    OpenCage = next;
    dask::PlaySound("sg02");
    return true;
}

void TBird::Update(const MiniGamePointer& pointer) {
    const uint32_t now = FrameTick;
    if (Remaining == 0 || SecondsLeft <= 0) {
        // Draw clears Pending when it announces the outcome, so the game cannot close before that.
        if (now - EndAt > EndMs && Pending == 0) {
            // True only for a win with exactly 15 birds, since a win leaves the bird count as the
            // result.
            if (MiniGameId == 64) QueueEventGameResult(MiniGameResult == 15);
            // The host frees the game after this call.
            GamesServicesSlot().Get().EndMiniGame();
            return;
        }
    }
    if (Remaining == 0 || SecondsLeft < 0 || SecondsLeft > 60) return;
    const int32_t caged = BirdCount - Remaining;
    // Birds join in waves, each when one more catch would use up the active ones. With 15 birds, 5
    // are active until 4 are caged, then 10 until 9 are caged, then all 15.
    if (caged + 1 == ActiveCount && ActiveCount < (BirdCount / 3) * 2) ActiveCount *= 2;
    if (caged + 1 == ActiveCount && ActiveCount != BirdCount) ActiveCount = BirdCount;
    ActiveCount = std::min(ActiveCount, BirdCount);
    // The point 0, 0 stands for no click.
    const bool pressed = PressX != 0 || PressY != 0, released = ReleaseX != 0 || ReleaseY != 0;
    for (size_t i = 0; i < static_cast<size_t>(ActiveCount); ++i) {
        BirdRecord& b = Birds[i];
        // The press is handled before the release, so when both arrive between two updates the
        // bird is grabbed and let go in one pass.
        if (pressed && !b.Caged && !b.Carried && !GrabbedThis) b.Carried = TryGrab(b.X, b.Y) ? 1 : 0;
        if (released && b.Carried && !b.Caged) {
            if (TryCage()) b.Caged = 1;
            else b.Carried = 0;
        }
        if (b.Caged) continue;
        if (b.Carried) {
            // Start and LegAt move along with the pointer, so a dropped bird flies on from here
            // instead of leaping back.
            b.X = b.StartX = pointer.areaX - 23;
            b.Y = b.StartY = pointer.areaY - 23;
            b.LegAt = now;
            continue;
        }
        // Both axes move by the same d, so flight is diagonal and the leg ends when either axis
        // reaches its target. At speed 8, 1000 ms gives 160 pixels; with DX 300 and DY 100 the leg
        // ends after about 625 ms.
        const auto d = static_cast<int32_t>(std::trunc(static_cast<double>(now - b.LegAt) * Speed * 0.02));
        if (b.DX > 0) b.X = b.StartX + d;
        else if (b.DX < 0) b.X = b.StartX - d;
        if (b.DY > 0) b.Y = b.StartY + d;
        else if (b.DY < 0) b.Y = b.StartY - d;
        const bool arrived = (b.DX > 0 && b.X >= b.TargetX) || (b.DX < 0 && b.TargetX >= b.X) ||
                             (b.DY > 0 && b.Y >= b.TargetY) || (b.DY < 0 && b.TargetY >= b.Y);
        if (!arrived) continue;
        // Checked only when a leg ends: a bird that finishes well outside comes in again from
        // above.
        if (b.X > 640 || b.X < -60 || b.Y < -60 || b.Y > 530) {
            b.X = static_cast<int32_t>(ClientRandom(640));
            b.Y = static_cast<int32_t>(ClientRandom(50)) - 150;
        }
        NewLeg(b, now);
    }
    PressX = PressY = ReleaseX = ReleaseY = 0;
    GrabbedThis = 0;
}

void TBird::DrawCages() {
    if (dask::StepDue(BlinkAt, FrameTick, BlinkMs)) Blink = Blink == 1 ? 2 : 1;
    if (!CagePic.Loaded) return;
    for (int32_t k = 1; k <= 4; ++k) {
        // Only the open cage switches between the two columns; the others stay in column 0.
        const int32_t column = k == OpenCage && Blink == 2 ? 1 : 0;
        const auto [x, y] = CageScreen[static_cast<size_t>(k - 1)];
        SceneFramePic.DrawRect(x, y, CagePic, {column * CageW, (k - 1) * CageH, (column + 1) * CageW, k * CageH}, true);
    }
}

void TBird::Draw() {
    const uint32_t now = FrameTick;
    if (Background.Loaded) SceneFramePic.DrawRect(dask::AreaLeft, dask::AreaTop, Background, {0, 0, 640, 480}, false);
    if (SecondsLeft <= 60) Board.Draw(SceneFramePic, SecondsLeft);
    DrawCages();
    if (SecondsLeft > 60) {
        dask::DrawText24(SceneFramePic, 299, 204, "目标 "_gbk + std::to_string(Remaining) + " 只，预备..."_gbk, 0x07FF, 0);
        if (dask::StepDue(SecondAt, now, SecondMs)) --SecondsLeft;
        return;
    }
    if (SecondsLeft < 0 && Remaining > 0) dask::DrawText24(SceneFramePic, 365, 378, "Loser!", 0xFFE0, 0);
    dask::DrawText24(SceneFramePic, 350, 418, "剩 "_gbk + std::to_string(Remaining) + " 隻"_gbk, 0xFFE0, 0);
    if (SecondsLeft > 0 && Remaining == 0) dask::DrawText24(SceneFramePic, 358, 378, "Winner!", 0xFFE0, 0xF800);
    // Pending lets each outcome be settled once. If later frames set EndAt again, the wait in
    // Update would never run out.
    if (SecondsLeft <= 0 && Remaining > 0 && Pending) {
        Pending = 0;
        dask::PlaySound("sg01");
        MiniGameResult = 0;
        EndAt = now;
    } else if (SecondsLeft >= 0 && Remaining == 0 && Pending) {
        Pending = 0;
        dask::PlaySound("sg17");
        EndAt = now;
    }
    if (Remaining == 0 || SecondsLeft < 0) return;
    if (dask::StepDue(WingAt, now, WingMs) && ++WingFrame > 8) WingFrame = 1;
    for (size_t i = 0; i < static_cast<size_t>(std::min(ActiveCount, BirdCount)); ++i) {
        const BirdRecord& b = Birds[i];
        // A carried bird is not drawn; TryGrab has changed the cursor instead.
        if (b.Caged || b.Carried) continue;
        const int32_t top = b.Row == 1 ? 2 * BirdH : b.Row == 2 ? BirdH : 0;
        dask::DrawClipped(SceneFramePic, b.X + dask::AreaLeft, b.Y + dask::AreaTop, BirdPic,
                          {(WingFrame - 1) * BirdW, top, WingFrame * BirdW, top + BirdH});
    }
    if (dask::StepDue(SecondAt, now, SecondMs)) {
        --SecondsLeft;
        // With SoundEvery 7 this plays at 56, 49 and so on down to 7.
        if (SecondsLeft % SoundEvery == 0 && SecondsLeft > 2) dask::PlaySound("sg12");
    }
    if (SecondsLeft == 60) dask::PlaySound("sg12");
    // Comes after the birds, so the strips lie over whatever reaches past the edge of the area.
    dask::DrawBorderStrips(SceneFramePic, Background);
}
