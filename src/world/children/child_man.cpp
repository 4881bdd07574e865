/*
 * Moves and animates one child. Starting a move records the start, the target and the tick, and
 * each step computes the place from the time elapsed since then, so a skipped frame loses no
 * distance. Step serves children on land and StepInBoat those aboard, which walk in boat
 * coordinates but share the same walk code. Both advance the animation before the movement. On
 * land, a travelling child that arrives asks the travel records for its next waypoint.
 */
#include "world/children/child_man.h"

#include <cmath>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "world/children/child_manager.h"
#include "world/children/child_services.h"
#include "world/children/kid_manager.h"
#include "world/game_calendar.h"
#include "world/man_util.h"
#include "world/zor_manmanager.h"

namespace {

// The jump's ground plane: a map point (x, y) lies at (x, 2y); a ground point with height is seen at
// (x, y / 2 + 0.866 z).
void Unproject(int32_t x, int32_t y, float& gx, float& gy) {
    gx = static_cast<float>(x);
    gy = 2.0f * static_cast<float>(y);
}

uint16_t ChildSceneMap() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->mapNumber : 0;
}

}  // namespace

TDask_ChildMan::TDask_ChildMan() : frameTick(FrameTick) {}

void TDask_ChildMan::SetAction(uint8_t newAction, uint8_t newFrame, uint16_t period, uint8_t frames) {
    // A child already walking that gets a new target keeps its frame, so its stride does not
    // restart.
    if (action == newAction) return;
    action = newAction;
    frame = newFrame;
    frameCount = frames;
    framePeriod = period;
}

void TDask_ChildMan::PlaceAt(int32_t px, int32_t py, uint8_t dir) {
    x = destX = startX = px;
    y = destY = startY = py;
    moveStart = FrameTick;
    SetAction(Standing, 0, 100, 8);
    direction = dir;
}

void TDask_ChildMan::ReadEntry(std::string_view entry) {
    bytes::Cursor c(entry);
    // The id was read by the caller. The fields then run: looks at 4, worn items at 6, name length
    // at 12, name at 13, state at 29, place at 33 and mount at 37, which ends at 39. The three
    // bytes skipped at 30 are the work item and area that ReadChildList reads itself.
    c.Skip(4);
    figure = c.U8();
    face = c.U8();
    for (ChildWornItem& w : shownEquipment) w.item = c.U16();
    const uint8_t length = c.U8();
    const std::string_view text = c.Bytes(16);
    SetName(text.substr(0, length < 16 ? length : 16));
    state = c.U8();
    c.Skip(3);
    const int32_t ex = c.U16(), ey = c.U16();
    const uint16_t mount = c.U16();
    direction = 4;
    int32_t fx = ex, fy = ey;
    if (!FindFreeSpotAround(ex, ey, 60, 4, fx, fy)) fx = ex, fy = ey;
    x = destX = startX = fx;
    y = destY = startY = fy;
    map = ChildSceneMap();
    if (mount != 0) {
        riding = 1;
        mountLooks = kidsvc::MountLooks(mount);
    }
}

// Starts from the present place, so a new target in the middle of a walk causes no jump.
void TDask_ChildMan::WalkTo(int32_t px, int32_t py) {
    startX = x;
    startY = y;
    destX = px;
    destY = py;
    moveStart = FrameTick;
    SetAction(Walking, 0, 100, 8);
    direction = static_cast<uint8_t>(DirectionTowards(startX, startY, destX, destY));
}

void TDask_ChildMan::SailTo(int32_t px, int32_t py) {
    startX = boatX;
    startY = boatY;
    destX = px;
    destY = py;
    moveStart = FrameTick;
    SetAction(Walking, 0, 100, 8);
    direction = static_cast<uint8_t>(DirectionTowards(startX, startY, destX, destY));
}

void TDask_ChildMan::StartJump(int32_t a, int32_t b, int32_t tx, int32_t ty) {
    if (tx == x && ty == y) return;
    x = startX = a;
    y = startY = b;
    destX = tx;
    destY = ty;
    moveStart = FrameTick;
    direction = static_cast<uint8_t>(DirectionTowards(startX, startY, destX, destY));
    action = Jumping;
    float g, h, l, m;
    Unproject(a, b, g, h);
    Unproject(tx, ty, l, m);
    const float d = std::sqrt((l - g) * (l - g) + (m - h) * (m - h));
    // The first test compares the target with the present place, but a and b may lie elsewhere, so
    // start and target can still coincide here. Without this exit the divisions by d below would
    // fail.
    if (!(d > 0.0f)) {
        // Both ends on one ground point: nothing to fly, the child lands at once.
        x = startX = destX;
        y = startY = destY;
        action = Standing;
        return;
    }
    // Chosen so that the flight ends exactly at the target. For d = 433, r is 2, the rise starts
    // at -1.732 and the ground speed is 1. Step adds 0.004 t², so height is back at 0 when t =
    // 433, after 2165 ticks, just when 433 units are covered. The pose time is a third of that,
    // 721.
    const float r = std::sqrt(0.008f * d / 0.866f);
    jumpVelocityZ = -r * 1.732f / 2.0f;
    jumpVelocityX = (l - g) * r / (2.0f * d);
    jumpVelocityY = (m - h) * r / (2.0f * d);
    jumpPoseTime = static_cast<int32_t>(-2.0f * jumpVelocityZ * 5.0f / 0.024f);
    jumpStartX = g;
    jumpStartY = h;
    jumpStartZ = 0;
}

void TDask_ChildMan::Animate(uint32_t period) {
    if (framePeriod == 0) return;
    // The unsigned difference stays right when the tick counter wraps.
    if (FrameTick - frameTick > period) {
        frameTick = FrameTick;
        if (++frame >= frameCount) frame = 0;
    }
}

bool TDask_ChildMan::WalkStep(int32_t& px, int32_t& py) {
    const int64_t dx = static_cast<int64_t>(destX) - startX, dy = static_cast<int64_t>(destY) - startY;
    // A move without length has arrived; going on would divide by zero.
    if (dx == 0 && dy == 0) return true;
    const int64_t t = static_cast<int64_t>(static_cast<uint32_t>(FrameTick - moveStart));
    if (dx != lengthDx_ || dy != lengthDy_) {
        lengthDx_ = dx;
        lengthDy_ = dy;
        length_ = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    }
    // Speed is the distance covered in 2000 ticks. From (0, 0) to (300, 400) at speed 260 the
    // length is 500, and after 1000 ticks the child is at (78, 104), which is 130 units along.
    const double scale = static_cast<double>(length_) * 2000.0;
    int32_t nx = static_cast<int32_t>(std::trunc(startX + static_cast<double>(dx * speed * t) / scale));
    int32_t ny = static_cast<int32_t>(std::trunc(startY + static_cast<double>(dy * speed * t) / scale));
    // Places on the way keep x + y even. The clamp follows this step, so the end point is met
    // exactly even when its own sum is odd.
    if ((nx + ny) % 2 != 0) ++nx;
    if (destX >= startX ? nx >= destX : nx <= destX) nx = destX;
    if (destY >= startY ? ny >= destY : ny <= destY) ny = destY;
    px = nx;
    py = ny;
    return nx == destX && ny == destY;
}

void TDask_ChildMan::ArriveAtEnd() {
    // Set before asking for the next waypoint, so that a walk started there is not overwritten.
    action = Standing;
    if (Travelling()) {
        if (auto* t = kidsvc::Travels()) t->NextWaypoint(*this);
    }
}

void TDask_ChildMan::Step(bool own) {
    switch (action) {
        case Standing: Animate(framePeriod + 50u); break;
        case Walking: Animate(static_cast<uint32_t>(walkFramePeriod)); break;
        case Jumping: Animate(50); break;
        case 5: Animate(framePeriod + 50u); break;
        default: Animate(framePeriod); break;
    }
    // After more than 300,000 ticks since the last report, the own travelling child stops, reports
    // with command 29 and skips its movement for this frame.
    if (own && Travelling() && FrameTick - travelReportTick > 300'000u) {
        action = Standing;
        kidsvc::SendCommand(29, {});
        travelReportTick = FrameTick;
        return;
    }
    switch (action) {
        case Standing:
            if (effectFlags & FadeBit) StepFade();
            break;
        case Walking: {
            int32_t px = x, py = y;
            const bool arrived = WalkStep(px, py);
            x = px;
            y = py;
            if (arrived) ArriveAtEnd();
            break;
        }
        case Jumping: {
            const float t = static_cast<float>(static_cast<uint32_t>(FrameTick - moveStart)) / 5.0f;
            const float gx = jumpStartX + jumpVelocityX * t;
            const float gy = jumpStartY + jumpVelocityY * t;
            const float gz = jumpVelocityZ * t + jumpStartZ + 0.004f * t * t;
            // Height is negative in the air, so a positive value means the child has come down and
            // is put exactly on the target.
            if (gz > 0) {
                x = destX;
                y = destY;
                action = Standing;
                break;
            }
            x = static_cast<int32_t>(std::trunc(gx));
            y = static_cast<int32_t>(std::trunc(0.5f * gy + 0.866f * gz));
            if ((x + y) % 2 != 0) ++x;
            break;
        }
        default: break;
    }
}

void TDask_ChildMan::StepInBoat() {
    switch (action) {
        case Standing: Animate(framePeriod + 50u); break;
        case Walking: Animate(static_cast<uint32_t>(walkFramePeriod)); break;
        default: Animate(framePeriod); break;
    }
    if (action != Walking) return;
    int32_t px = boatX, py = boatY;
    const bool arrived = WalkStep(px, py);
    boatX = px;
    boatY = py;
    if (arrived) action = Standing;
}

void TDask_ChildMan::StartWork() {
    // The child counts as working even when its area names no plot; only the plot hooks are
    // skipped.
    working = 1;
    workTick = FrameTick;
    workStep = 0;
    ChildHooks& h = TheChildHooks();
    // Plots are numbered 1..20; another area byte names no plot.
    if (workArea < 1 || workArea > 20) return;
    if (h.plantSeed) h.plantSeed(id, workArea, workItem);
    if (h.setPlotUsed) h.setPlotUsed(workArea, 1);
}

void TDask_ChildMan::StopWork() {
    working = 0;
    ChildHooks& h = TheChildHooks();
    if (workArea >= 1 && workArea <= 20 && h.setPlotUsed) h.setPlotUsed(workArea, 0);
}
