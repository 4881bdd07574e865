// The NPC ship's own logic: patrol cells, way-points, the chase, aiming and the salvo. It runs only on the
// client of the player the ship chases; every other client only moves and draws it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/random.h"
#include "sea/dask_boat.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_geometry.h"
#include "media/zor_db_cachepic.h"
#include "platform/surface.h"
#include "net/msgsender.h"

namespace {

// Distance bands of the range table, by sector 0..7: band k is T[k] <= d < T[k + 1].
constexpr std::array<std::array<int16_t, 31>, 8> NpcRangeTable{{
    {70, 74, 81, 82, 89, 91, 98, 100, 108, 109, 117, 123, 126, 133, 134, 190, 194, 202, 206, 210, 278, 283, 288, 289, 290, 351, 356, 357, 360, 361, 396},
    {130, 133, 136, 132, 134, 138, 139, 142, 145, 147, 148, 151, 154, 154, 153, 204, 210, 209, 214, 215, 279, 281, 278, 281, 282, 341, 338, 340, 340, 343, 441},
    {283, 284, 289, 294, 295, 296, 297, 298, 299, 300, 301, 302, 303, 303, 304, 403, 405, 406, 407, 408, 500, 502, 503, 504, 505, 548, 557, 559, 561, 562, 605},
    {210, 212, 209, 217, 214, 212, 209, 208, 214, 211, 210, 207, 204, 212, 208, 283, 277, 274, 270, 276, 353, 348, 341, 348, 342, 406, 398, 392, 384, 389, 459},
    {70, 73, 69, 79, 76, 83, 82, 90, 100, 97, 94, 104, 101, 111, 109, 156, 167, 163, 173, 170, 232, 227, 239, 235, 247, 295, 289, 293, 298, 292, 307},
    {198, 204, 202, 201, 198, 204, 202, 201, 199, 196, 193, 200, 197, 196, 192, 262, 258, 254, 261, 257, 339, 334, 329, 323, 318, 377, 370, 364, 371, 364, 425},
    {304, 307, 309, 311, 310, 316, 313, 319, 316, 322, 319, 323, 322, 326, 323, 430, 427, 429, 426, 427, 527, 519, 521, 521, 515, 582, 581, 573, 570, 569, 618},
    {129, 133, 135, 137, 140, 143, 144, 147, 150, 152, 155, 157, 159, 161, 160, 217, 219, 221, 223, 224, 293, 291, 294, 296, 298, 358, 354, 359, 361, 355, 465},
}};

// Row n - 1 lists the cells that may follow cell n. No row names its own cell, so each new
// way-point lies in a different part of the patrol box.
constexpr std::array<std::array<uint8_t, 5>, 12> NpcCellTransitions{{
    {6, 8, 10, 11, 12}, {8, 9, 10, 11, 12}, {7, 9, 10, 11, 12}, {5, 7, 9, 10, 11},
    {4, 6, 8, 11, 12},  {1, 5, 7, 9, 10},   {3, 4, 6, 8, 12},   {1, 2, 5, 7, 9},
    {2, 3, 4, 6, 8},    {1, 2, 3, 4, 6},    {1, 2, 3, 4, 5},    {1, 2, 3, 5, 7},
}};

// A whole number strictly between the two bounds, uniform; 0 when there is none.
int32_t NpcStrictlyBetween(int32_t low, int32_t high) {
    // Counted in 64 bits so that far-apart bounds cannot overflow. Bounds 10 and 14 give a span of
    // 3 and the results 11 to 13.
    const int64_t span = int64_t(high) - int64_t(low) - 1;
    if (span <= 0) return 0;
    return low + 1 + static_cast<int32_t>(ClientRandom(static_cast<uint32_t>(span)));
}

// The cast would wrap a value outside 16 bits, so callers test with NpcFitsWord first.
std::string NpcWord(int32_t v) { return sea::PackWordLE(static_cast<uint16_t>(v)); }

bool NpcFitsWord(int32_t v) { return v >= 0 && v <= 0xFFFF; }

}  // namespace

// The check sits in the base initializer, so a bad type throws before any part of the ship is
// built.
TDask_NpcBoat::TDask_NpcBoat(uint8_t t) : TDask_Boat(t < 1 || t > 6 ? throw RangeError("NPC ship type outside 1..6") : t) {
    gunCount = GunsOf(t);
    maxHull = MaxHullOf(t);
    if (const auto* pictures = find<Tzor_CachePicDB>()) namePlate = pictures->FindPic("seaf78");
}

uint16_t TDask_NpcBoat::MaxHullOf(uint8_t type) { return type >= 1 && type <= 6 ? static_cast<uint16_t>(type * 500) : 0; }
// Types 1 and 2 have one gun, 3 and 4 two, 5 and 6 three, which fits the three columns of gun
// targets.
uint8_t TDask_NpcBoat::GunsOf(uint8_t type) { return type >= 1 && type <= 6 ? static_cast<uint8_t>((type + 1) / 2) : 0; }

// Cells are numbered from 1 while the table starts at 0; cell 0 would otherwise read far outside
// it.
const std::array<uint8_t, 5>& TDask_NpcBoat::NextCells(uint8_t cell) {
    if (cell < 1 || cell > 12) throw RangeError("patrol cell " + std::to_string(cell) + " outside 1..12");
    return NpcCellTransitions[cell - 1u];
}

// A right or bottom edge past the map is pulled to 50 short of the map size, not just to the last
// point.
TDask_NpcBoat::Rect TDask_NpcBoat::ClampRect(Rect r) {
    if (r.left < 0) r.left = 0;
    if (r.top < 0) r.top = 0;
    if (r.right > sea::MapWidth - 1) r.right = sea::MapWidth - 50;
    if (r.bottom > sea::MapHeight - 1) r.bottom = sea::MapHeight - 50;
    return r;
}

// Divides the patrol box into a 4 by 4 grid and keeps the twelve outer squares: 1 to 4 on top, 5
// and 7 on the left, 6 and 8 on the right, 9 to 12 at the bottom. The four middle squares are left
// out. A box from 750, 600 to 1250, 1000 has squares of 125 by 100, so cell 6 is 1125, 700 to
// 1250, 800.
void TDask_NpcBoat::MakePatrolCells() {
    const int32_t l = patrol.left, t = patrol.top;
    const int32_t w = (patrol.right - patrol.left) / 4, h = (patrol.bottom - patrol.top) / 4;
    for (int32_t i = 1; i <= 4; ++i) cells[static_cast<size_t>(i - 1)] = {l + w * (i - 1), t, l + w * i, t + h};
    cells[4] = {l, t + h, l + w, t + 2 * h};
    cells[5] = {l + 3 * w, t + h, l + 4 * w, t + 2 * h};
    cells[6] = {l, t + 2 * h, l + w, t + 3 * h};
    cells[7] = {l + 3 * w, t + 2 * h, l + 4 * w, t + 3 * h};
    for (int32_t i = 9; i <= 12; ++i) cells[static_cast<size_t>(i - 1)] = {l + w * (i - 9), t + 3 * h, l + w * (i - 8), t + 4 * h};
    for (Rect& c : cells) c = ClampRect(c);
}

// True just on the client whose character is the target, so a ship is steered and fired from one
// place. The test for 0 covers the time before the own character is known.
bool TDask_NpcBoat::DrivenHere() const {
    const int32_t own = TDask_BoatManager::OwnId();
    return targetId != 0 && own != 0 && targetId == own;
}

bool TDask_NpcBoat::Step(uint32_t tick) {
    // The clocks are unsigned; without this a clock ahead of the tick would give a huge elapsed
    // time.
    if (stepClock > tick) return false;
    const uint32_t elapsed = tick - stepClock;
    const bool driven = DrivenHere();
    if (state == Sailing) {
        if (elapsed >= StepPeriod) {
            x = Stepped(x, velocityX);
            y = Stepped(y, velocityY);
            stepX = x;
            stepY = y;
            // Equals the old clock plus one StepPeriod. Time left over counts toward the next
            // step, and after a slow frame the ship catches up one step per call.
            stepClock = tick - (elapsed - StepPeriod);
        }
        if (x < 0 || y < 0) {
            if (x < 0) x = stepX = 0;
            if (y < 0) y = stepY = 0;
            SetState(Idle);
        }
        const bool blocked = BowBlocked();
        if (blocked) velocityX = velocityY = 0;
        // Way-points are reconsidered at most every 4000 ticks, so the ship does not send a new
        // course each frame.
        if (driven && tick - wayPointClock > 4000) {
            if (blocked) {
                // Run aground: back to the home point, unless that is already the way there.
                if (hasHome && homeX != destX && homeY != destY) {
                    SteerTo(homeX, homeY);
                    wayPointClock = tick;
                }
            } else if (!(patrol.Contains(x, y) && state == Sailing) || (velocityX == 0 && velocityY == 0)) {
                // Reached when the ship has left its patrol box, lies still or was just stopped at
                // the map edge. Within the box and under way it keeps its course.
                if (ChooseDestination(tick)) {
                    SteerTo(destX, destY);
                    wayPointClock = tick;
                } else {
                    SetState(Idle);
                }
            }
        }
    }
    // A wreck neither animates here nor fires.
    if (state == Sinking) return true;
    AnimateFigure(tick);
    if (driven) {
        // Each scan loads the guns again. A type 5 ship then fires its three guns about a second
        // apart and stays quiet until the next scan.
        if (tick - targetScanClock > 8000) ScanTargets(tick);
        if (!salvoDone && tick - lastShotClock > 1000) FireSalvo(tick);
    }
    AnimateLight(tick);
    return true;
}

bool TDask_NpcBoat::ChooseDestination(uint32_t tick) {
    if (chase) {
        const auto* boats = find<TDask_BoatManager>();
        const TDask_Boat* target = boats ? boats->FindBoat(targetId) : nullptr;
        // The caller answers this with Idle, so a ship whose target is gone stops instead of
        // sailing to an old point.
        if (!target) return false;
        const int32_t tx = target->x, ty = target->y;
        // Aiming at the target itself would end the run beside it. With the target 60 to the right
        // and 20 above, the new point is 100 further right and 100 further up than the target.
        if (std::abs(tx - x) < 100 && std::abs(ty - y) < 100) {
            // Close by: sail on past the target.
            destX = tx >= x ? tx + 100 : tx - 100;
            destY = ty < y ? ty - 100 : ty + 100;
        } else {
            destX = tx;
            destY = ty;
        }
        return true;
    }
    // Each row has five entries, so a draw from 0 to 4 is always a valid index.
    const uint8_t next = NextCells(currentCell)[ClientRandom(5)];
    const Rect& c = cells[next - 1u];
    destX = NpcStrictlyBetween(c.left, c.right);
    destY = NpcStrictlyBetween(c.top, c.bottom);
    currentCell = next;
    wayPointClock = tick;
    return true;
}

// Turns the ship here first and then reports the course, so the local figure changes even when
// nothing can be sent.
void TDask_NpcBoat::SteerTo(int32_t tx, int32_t ty) {
    destX = tx;
    destY = ty;
    legStartX = x;
    legStartY = y;
    SetState(Sailing);
    direction = sea::Direction8(x, y, tx, ty);
    heading = sea::HeadingTo(direction, x, y, tx, ty);
    // The request's fields are 16-bit: a point outside them is not sent.
    if (!NpcFitsWord(tx) || !NpcFitsWord(ty)) return;
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendShipCommand(60, sea::PackIntLE(id) + sea::PackWordLE(heading) + NpcWord(tx) + NpcWord(ty) +
                                        std::string(1, static_cast<char>(direction)));
}

// Stores where each gun will aim: row 0 is the chased ship, rows 1 and 2 the first two other
// player ships inside the zone. The positions are those of this moment, so a ship that sails on is
// fired at where it was.
void TDask_NpcBoat::ScanTargets(uint32_t tick) {
    const auto* boats = find<TDask_BoatManager>();
    const TDask_Boat* target = boats ? boats->FindBoat(targetId) : nullptr;
    if (target)
        for (size_t g = 0; g < gunCount && g < 3; ++g) {
            gunTargetX[0][g] = target->x;
            gunTargetY[0][g] = target->y;
        }
    size_t row = 1;
    for (int32_t i = 0; boats && i < boats->boatTop && row < 3; ++i) {
        const TDask_Boat* b = boats->BoatAt(i);
        // The chased ship already has row 0 and must not take a second one.
        if (!b || b == target || !zone.Contains(b->x, b->y)) continue;
        for (size_t g = 0; g < gunCount && g < 3; ++g) {
            gunTargetX[row][g] = b->x;
            gunTargetY[row][g] = b->y;
        }
        ++row;
    }
    shotIndex = 1;
    salvoDone = false;
    targetScanClock = tick;
}

// One call fires one gun, at up to three stored points, and moves on to the next gun. After the
// last gun salvoDone blocks firing until ScanTargets resets it.
void TDask_NpcBoat::FireSalvo(uint32_t tick) {
    const size_t g = shotIndex - 1u;
    if (shotIndex >= 1 && shotIndex <= gunCount && g < 3) {
        auto* sender = find<Tzor_MsgSender>();
        for (size_t row = 0; row < 3; ++row) {
            const int32_t tx = gunTargetX[row][g], ty = gunTargetY[row][g];
            // The pair 0, 0 marks an empty entry.
            if (tx == 0 && ty == 0) continue;
            const int32_t e = Elevation(tx, ty);
            // Out of range: nothing is sent and the entry stays stored.
            if (e == -1) continue;
            if (sender && NpcFitsWord(tx) && NpcFitsWord(ty))
                sender->SendShipCommand(62, sea::PackIntLE(id) + NpcWord(tx) + NpcWord(ty) + std::string(1, static_cast<char>(e)) +
                                                std::string(1, '\x03'));
            // Emptied so that a row the next scan does not fill is not fired at again.
            gunTargetX[row][g] = gunTargetY[row][g] = 0;
        }
    }
    if (++shotIndex > gunCount) salvoDone = true;
    lastShotClock = tick;
}

// The band's index sets the angle. Sector 0 at distance 100 falls in band 7, which gives 22 in
// mode 1, 32 in mode 3, and in mode 2 a 12 raised to 15. The rows do not rise steadily, so the
// first matching band counts and a binary search would go wrong. Distances outside the bands
// return -1.
int32_t TDask_NpcBoat::ElevationFor(uint8_t sector, int32_t distance, int32_t mode) {
    const auto& t = NpcRangeTable[sector & 7u];
    for (size_t k = 0; k + 1 < t.size(); ++k) {
        if (t[k] <= distance && distance < t[k + 1]) {
            const int32_t base = mode == 2 ? 5 : (mode == 3 ? 25 : 15);
            return std::clamp(base + static_cast<int32_t>(k), 15, 85);
        }
    }
    return -1;
}

int32_t TDask_NpcBoat::Elevation(int32_t tx, int32_t ty) const {
    static constexpr char Modes[] = "1131112111";
    // Eight of the ten digits are 1, so modes 2 and 3 come up once in ten each and scatter the
    // shots around the usual angle.
    const int32_t mode = Modes[ClientRandom(10)] - '0';
    const double dx = double(tx) - x, dy = double(ty) - y;
    const auto d = static_cast<int32_t>(std::lround(std::sqrt(dx * dx + dy * dy)));
    return ElevationFor(sea::Direction8(x, y, tx, ty), d, mode);
}

void TDask_NpcBoat::Draw(int32_t viewX, int32_t viewY) {
    if (state == Sinking && FrameTick >= sinkTime && FrameTick - sinkTime > 4000) {
        // Only marks the wreck, because the ship cannot be destroyed inside its own method; Update
        // removes it on a later pass.
        removeMark = true;
        return;
    }
    TDask_Boat::Draw(viewX, viewY);
}

void TDask_NpcBoat::DrawName(int32_t viewX, int32_t viewY) const {
    // Drawn before the name so that the text lies on top of the plate. A negative index means
    // there is no plate, and the name is drawn alone.
    if (auto* pictures = find<Tzor_CachePicDB>(); pictures && namePlate >= 0)
        pictures->DrawPic(namePlate, platform::BackSurface(), x - viewX - 14, y - viewY - 120, true);
    TDask_Boat::DrawName(viewX, viewY);
}
