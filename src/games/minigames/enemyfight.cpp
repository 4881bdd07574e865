/*
 * Plays a dodging game: archers walk between waypoints and shoot arrows diagonally while the
 * player's figure follows the pointer. TDodgeArrows owns the shared Archers array, the TPlayer and
 * the TEnemyFight, which creates the TArrow. Update moves the figure, then the archers and their
 * arrows; Draw steps the clock and the animations, tests for a hit and settles the result, so the
 * two have to run in turn. The first hit loses, reaching 0 on the clock wins, and
 * TEnemyFight::Update ends the game EndMs after EndAt.
 */
#include "games/minigames/enemyfight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/random.h"
#include "media/zor_file.h"
#include "world/games_services.h"

const MiniGameClass DodgeArrowsClass = MiniGameClassOf<TDodgeArrows>("TEnemyFight");

namespace {

// Waypoint splits this table by index: archers 0 to 2 use entries 0 to 19, archers 3 to 5 entries
// 20 to 40, the others 41 to 54. Inserting or moving a pair shifts these groups, so the bounds
// there must follow.
constexpr std::array<std::pair<int16_t, int16_t>, 55> Waypoints{{
    {316, 90}, {374, 66}, {429, 31}, {480, 1}, {503, -38}, {589, -68}, {481, -90}, {293, 27}, {455, -46}, {187, 92},
    {380, -53}, {350, -86}, {358, -2}, {291, -44}, {205, 47}, {163, 65}, {229, -19}, {171, 38}, {217, 24}, {179, 143},
    {285, 112}, {117, 68}, {61, 34}, {25, 65}, {99, 25}, {144, 24}, {120, 45}, {100, 112}, {49, 1}, {133, 97},
    {65, 64}, {26, 29}, {29, 156}, {72, 159}, {25, 122}, {102, 137}, {191, 73}, {68, 95}, {148, 113}, {228, 105},
    {-72, 360},
    {49, 143}, {31, 171}, {77, 145}, {-30, 190}, {-39, 188}, {38, 184}, {-65, 240}, {52, 170}, {29, 146}, {-72, 300},
    {-54, 280}, {53, 117}, {78, 123}, {127, 137},
}};

constexpr uint32_t EndMs = 3000, ArrowDelayMs = 2000, ShotStepMs = 60, WalkStepMs = 50, PlayerWalkMs = 40,
                   HitStepMs = 100, SecondMs = 1000;
constexpr int32_t WalkCell = 108, ShotCell = 144;
constexpr PicRect ArrowCell{295, 140, 383, 185};

// The offset along one axis of a leg of direction (dx, dy) after `distance` pixels along it.
int32_t Along(int32_t axis, double distance, double length) {
    // A leg without length has no direction; this also avoids dividing by zero. Otherwise the sign
    // comes from the axis: -30 of a leg of length 50 gives -6 after 10 pixels.
    if (length <= 0) return 0;
    const auto d = static_cast<int32_t>(std::trunc(std::fabs(axis * distance) / length));
    return axis > 0 ? d : axis < 0 ? -d : 0;
}

// Left and top belong to the box, right and bottom do not.
bool Inside(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

}  // namespace

// ---- the archers ----

std::pair<int32_t, int32_t> TEnemyFight::Waypoint(size_t archer) {
    uint32_t i = 0;
    if (archer <= 2) {
        i = ClientRandom(20);
    } else if (archer <= 5) {
        do i = ClientRandom(41);
        while (i < 20);
    } else {
        do i = ClientRandom(55);
        while (i < 41);
    }
    return {Waypoints[i].first, Waypoints[i].second};
}

TEnemyFight::TEnemyFight(ArcherArray& archers, TPlayer& player) : archers_(archers), player_(player) {
    dask::LoadBackground(dask::BackgroundArchive, "Dodge", Background);
    dask::LoadSprite(dask::SpriteArchive, "Dodge01", ArcherPic);
    const uint32_t now = FrameTick;
    SecondAt = WalkFrameAt = now;
    for (size_t i = 0; i < archers_.size(); ++i) {
        ArcherRecord& a = archers_[i];
        const auto [sx, sy] = Waypoint(i);
        a.X = a.StartX = sx;
        a.Y = a.StartY = sy;
        std::pair<int32_t, int32_t> dest;
        // The destination must differ from the start in both x and y, which also rules out drawing
        // the same waypoint again.
        do dest = Waypoint(i);
        while (dest.first == sx || dest.second == sy);
        a.DestX = dest.first, a.DestY = dest.second;
        // The direction is taken from a point 54 pixels, half a walking cell, inside the figure's
        // corner. From (316, 90) to (374, 66) it is (4, -78), almost straight up.
        a.DirX = a.DestX - a.StartX - 54;
        a.DirY = a.DestY - a.StartY - 54;
        a.LegAt = now;
        a.ShotCount = 0;
        a.Shooting = 0;
    }
    // The single -1 marks the order as not sorted yet; Draw tests for it after a hit.
    DrawOrder.assign(1, -1);
    Board.BoardX = 86;
    Board.BoardY = 16;
    // Comes after the loop because the TArrow constructor places the arrows by the archers'
    // positions.
    Arrows = std::make_unique<TArrow>(archers_);
}

void TEnemyFight::NewDestination(ArcherRecord& a, size_t index, uint32_t now) {
    std::pair<int32_t, int32_t> dest;
    do dest = Waypoint(index);
    while (dest.first == a.DestX || dest.second == a.DestY);
    a.DestX = dest.first, a.DestY = dest.second;
    a.DirX = a.DestX - a.X - 54;
    a.DirY = a.DestY - a.Y - 54;
    // The new leg starts where the archer stands, not at the old destination, so the figure does
    // not jump. With LegAt at now, the distance walked in this update is 0.
    a.StartX = a.X, a.StartY = a.Y;
    a.LegAt = now;
}

void TEnemyFight::Update() {
    const uint32_t now = FrameTick;
    // EndAt is set by the hit or by the win in TPlayer::Draw, before the next update can get here,
    // so the wait never counts from the constructor's time.
    if (SecondsLeft <= 0 || player_.Hit) {
        if (now - player_.EndAt > EndMs) {
            // The host frees the game after this call.
            GamesServicesSlot().Get().EndMiniGame();
            return;
        }
    }
    // At exactly 0 seconds the archers walk on during the final wait; after a hit they stand
    // still.
    if (player_.Hit || SecondsLeft < 0) return;
    for (size_t i = 0; i < archers_.size(); ++i) {
        ArcherRecord& a = archers_[i];
        // Passing the destination on one axis is enough. On the leg (4, -78) from (316, 90) to
        // (374, 66) the archer turns at about (317, 66), long before x gets to 374.
        const bool arrived = (a.DirX > 0 && a.X >= a.DestX) || (a.DirX < 0 && a.DestX >= a.X) ||
                             (a.DirY > 0 && a.Y >= a.DestY) || (a.DirY < 0 && a.DestY >= a.Y);
        if (arrived) NewDestination(a, i, now);
        const double d = static_cast<double>(now - a.LegAt) * WalkSpeed * 0.007;
        const double len = std::sqrt(double(a.DirX) * a.DirX + double(a.DirY) * a.DirY);
        if (a.DirX != 0) a.X = a.StartX + Along(a.DirX, d, len);
        if (a.DirY != 0) a.Y = a.StartY + Along(a.DirY, d, len);
    }
    Arrows->Update(SecondsLeft);
}

void TEnemyFight::SortArchersByDepth() {
    DrawOrder.clear();
    for (size_t i = 0; i < archers_.size(); ++i) DrawOrder.push_back(static_cast<int32_t>(i));
    // Archers further down the screen are drawn later and cover those behind them; equal heights
    // keep their index order.
    std::stable_sort(DrawOrder.begin(), DrawOrder.end(),
                     [&](int32_t l, int32_t r) { return archers_[size_t(l)].Y < archers_[size_t(r)].Y; });
}

void TEnemyFight::DrawArcher(const ArcherRecord& a, bool walking) {
    const int32_t x = a.X + dask::AreaLeft, y = a.Y + dask::AreaTop;
    if (walking || !a.Shooting) {
        // Walking cells are 108 pixels square in the top row of the sheet; shooting cells are 144
        // wide in the row below.
        dask::DrawClipped(SceneFramePic, x, y, ArcherPic, {(WalkFrame - 1) * WalkCell, 0, WalkFrame * WalkCell, WalkCell});
        return;
    }
    // Between the launch and the first shooting step the frame is still 0, which has no cell: it shows
    // the first shooting frame.
    const int32_t f = std::clamp<int32_t>(a.ShotFrame, 1, 3);
    dask::DrawClipped(SceneFramePic, x, y, ArcherPic, {(f - 1) * ShotCell, WalkCell, f * ShotCell, 2 * WalkCell});
}

void TEnemyFight::Draw() {
    const uint32_t now = FrameTick;
    if (Background.Loaded) SceneFramePic.Draw(dask::AreaLeft, dask::AreaTop, Background, false);
    if (SecondsLeft < 61) Board.Draw(SceneFramePic, SecondsLeft);
    if (dask::StepDue(WalkFrameAt, now, WalkStepMs) && ++WalkFrame > 6) WalkFrame = 1;
    if (player_.Hit) {
        // One sort is enough, since no archer moves after a hit.
        if (!DrawOrder.empty() && DrawOrder.front() < 0) SortArchersByDepth();
        for (int32_t i : DrawOrder)
            if (i >= 0) DrawArcher(archers_[size_t(i)], true);
    } else {
        for (ArcherRecord& a : archers_) {
            if (a.Shooting && now - a.ShotAt > ShotStepMs) {
                // The count runs 1, 2, 3 and then back to 0, which ends the shooting. The frames
                // shown are 1, 2 and 2 again, then the walking picture returns.
                if (++a.ShotCount > 3) a.ShotCount = 0, a.Shooting = 0;
                a.ShotFrame = static_cast<uint8_t>(a.ShotCount < 3 ? a.ShotCount : 2);
                a.ShotAt = now;
                dask::PlaySound("sg05");
            }
            DrawArcher(a, false);
        }
    }
    // The clock steps here and not in Update, so that TPlayer::Draw, called right after, sees the
    // 0 at once and stamps EndAt.
    if (SecondsLeft > 0 && !player_.Hit && dask::StepDue(SecondAt, now, SecondMs)) --SecondsLeft;
    if (!player_.Hit && SecondsLeft > 0) Arrows->Draw();
}

// ---- the arrows ----

TArrow::TArrow(ArcherArray& archers) : archers_(archers) {
    dask::LoadSprite(dask::SpriteArchive, "Dodge01", ArrowPic);
    for (ArcherRecord& a : archers_) {
        a.ArrowX = a.X + 20;
        a.ArrowY = a.Y + 15;
        a.ArrowOut = 0;
    }
    StartedAt = FrameTick;
}

void TArrow::Update(int32_t secondsLeft) {
    const uint32_t now = FrameTick;
    // The first volley waits for 2 seconds or for the clock to show 60, whichever comes first. At
    // 0 the arrows freeze where they are.
    if (secondsLeft <= 0 || (now - StartedAt < ArrowDelayMs && secondsLeft > 60)) return;
    auto launch = [now](ArcherRecord& a) {
        a.ArrowX = a.ArrowStartX = a.X + 20;
        a.ArrowY = a.ArrowStartY = a.Y + 15;
        a.Shooting = 1;
        a.FlightAt = now;
    };
    if (!Started) {
        Started = 1;
        for (ArcherRecord& a : archers_) {
            launch(a);
            // Only the first launch sets ShotAt. Later ones keep the time of the last shooting
            // step, so their first step is due at the next draw once 60 ms have passed since then.
            a.ShotAt = now;
        }
    }
    for (ArcherRecord& a : archers_) {
        // An archer has one arrow: it flies out of the area, is skipped by Draw for that frame and
        // starts again at the next update from where the archer then stands.
        if (a.ArrowOut) {
            launch(a);
            a.ArrowOut = 0;
            continue;
        }
        const auto d = static_cast<int32_t>(std::trunc(static_cast<double>(now - a.FlightAt) * Speed * 0.007));
        // The same offset on both axes makes the flight a diagonal down to the right, for which
        // the arrow picture needs no turning.
        a.ArrowX = a.ArrowStartX + d;
        a.ArrowY = a.ArrowStartY + d;
        if (a.ArrowX > 710 || a.ArrowY > 480) a.ArrowOut = 1;
    }
}

void TArrow::Draw() {
    if (!Started) return;
    for (const ArcherRecord& a : archers_)
        if (!a.ArrowOut) dask::DrawClipped(SceneFramePic, a.ArrowX + dask::AreaLeft, a.ArrowY + dask::AreaTop, ArrowPic, ArrowCell);
}

// ---- the player's figure ----

TPlayer::TPlayer(const ArcherArray& archers) : archers_(archers) {
    dask::LoadSprite(dask::SpriteArchive, "Dodge02", PlayerPic);
    do {
        do X = static_cast<int32_t>(ClientRandom(640));
        while (X < 1 || X > 669);
        do Y = static_cast<int32_t>(ClientRandom(480));
        while (Y < 1 || Y > 399);
    } while (!(560 - (3 * X / 4) < Y));
    OldX = X, OldY = Y;
    DrawnAt = WalkFrameAt = HitFrameAt = EndAt = FrameTick;
}

void TPlayer::Update(int32_t x, int32_t y, int32_t secondsLeft) {
    if (secondsLeft < 1 || Hit) return;
    const int32_t tx = std::clamp(x, 135, 600);
    // The slanted limit can lie below 435, and then 435 wins: at tx 400 the range is 270 to 435,
    // at 180 or less y is always 435. std::clamp would not do here, as it needs its lower bound
    // not to exceed the upper.
    const int32_t ty = std::min(std::max(y, 570 - (3 * tx / 4)), 435);
    OldX = X, OldY = Y;
    // The step covers the time since the last Draw, which sets DrawnAt. Two updates without a draw
    // between them would count that time twice.
    const double step = static_cast<double>(FrameTick - DrawnAt) * Speed * 0.007;
    DX = tx - OldX - AnchorX;
    DY = ty - OldY - AnchorY;
    const double len = std::sqrt(double(DX) * DX + double(DY) * DY);
    X = OldX + Along(DX, step, len);
    Y = OldY + Along(DY, step, len);
    // Overshooting in x snaps the figure to the target, and y only if it has passed as well;
    // otherwise y goes on in the next updates.
    if ((DX > 0 && tx < X + AnchorX) || (DX < 0 && tx > X + AnchorX)) {
        X = tx - AnchorX;
        if ((DY > 0 && ty < Y + AnchorY) || (DY < 0 && ty > Y + AnchorY)) Y = ty - AnchorY;
    } else if (DX == 0) {
        // With no x distance the test above cannot catch an overshoot, so y is checked alone. The
        // extra pixel keeps an upward move going when the step truncates to 0.
        if (DY < 0 && ty != Y + AnchorY) Y -= 1;
        if ((DY > 0 && Y + AnchorY > ty + 1) || (DY < 0 && Y + AnchorY <= ty)) Y = ty - AnchorY;
    }
}

void TPlayer::CheckArrowHit() {
    for (const ArcherRecord& a : archers_) {
        // The tip lies near the lower right corner of the 88 x 45 arrow cell. A figure at (300,
        // 250) is hit in x 337 to 365 and y 286 to 334, so an arrow at (260, 250) with its tip at
        // (346, 294) hits.
        const int32_t tipX = a.ArrowX + 86, tipY = a.ArrowY + 44;
        if (!Inside(tipX, tipY, X + 37, Y + 36, X + 66, Y + 85)) continue;
        Hit = 1;
        MiniGameResult = 0;
        dask::PlaySound("sg11");
        EndAt = FrameTick;
        return;
    }
}

void TPlayer::Draw(const TEnemyFight& fight) {
    const uint32_t now = FrameTick;
    if (dask::StepDue(WalkFrameAt, now, PlayerWalkMs) && ++WalkFrame > 6) WalkFrame = 1;
    if (Hit) {
        if (HitFrame < 3 && dask::StepDue(HitFrameAt, now, HitStepMs)) ++HitFrame;
        if (HitFrame == 3 && Pending) {
            dask::PlaySound("sg01");
            Pending = 0;
        }
    }
    const int32_t x = X + dask::AreaLeft, y = Y + dask::AreaTop;
    if (Hit) {
        // Until the first step is due the count may still be below 1, and the first cell is shown.
        const int32_t f = std::max<int32_t>(HitFrame, 1);
        dask::DrawClipped(SceneFramePic, x, y, PlayerPic, {(f - 1) * ShotCell, 216, f * ShotCell, 360});
    } else {
        if (PlayerPic.Loaded)
            SceneFramePic.DrawRect(x, y, PlayerPic, {(WalkFrame - 1) * WalkCell, 0, WalkFrame * WalkCell, WalkCell}, true);
        // Tested before the win below, so a hit in the very draw where the clock gets to 0 still
        // loses. Later draws cannot undo a win, because figure and arrows no longer move.
        CheckArrowHit();
    }
    if (fight.SecondsLeft <= 0 && !Hit) dask::DrawText24(SceneFramePic, 364, 404, "Winner!", 0xFFE0, 0xF800);
    else if (Hit) dask::DrawText24(SceneFramePic, 364, 404, "Loser!", 0xFFE0, 0xF800);
    // Pending lets this run once; otherwise EndAt would be renewed with each draw and the wait
    // would never end.
    if (fight.SecondsLeft <= 0 && !Hit && Pending) {
        dask::PlaySound("sg17");
        MiniGameResult = 1;
        Pending = 0;
        EndAt = now;
    }
    dask::DrawBorderStrips(SceneFramePic, fight.Background);
    DrawnAt = now;
}

// ---- the game as the host holds it ----

TDodgeArrows::TDodgeArrows(const MiniGameArgs&) {
    // The player comes first because the fight keeps a reference to it. Both refer to Archers,
    // which must outlive them.
    Player = std::make_unique<TPlayer>(Archers);
    Fight = std::make_unique<TEnemyFight>(Archers, *Player);
}

void TDodgeArrows::Update(const MiniGamePointer& pointer) {
    Player->Update(pointer.areaX, pointer.areaY, Fight->SecondsLeft);
    // This call may end the game, so no member is used after it.
    Fight->Update();
}

void TDodgeArrows::Draw() {
    // The fight goes first: its clock step must come before the player's win test, and the figure
    // is drawn over archers and arrows.
    Fight->Draw();
    Player->Draw(*Fight);
}
