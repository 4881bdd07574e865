// Moves that are not walks: the jump over the ground plane, placing and firing, mounting, and the
// circling flight of a couple, which rises round eight points until its time runs out and then sinks
// back and lands.
#include <algorithm>
#include <cmath>

#include "base/frametick.h"
#include "base/global.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/man_util.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

constexpr int32_t FlightPointerSlot = 54;

bool FlightIsOwn(const Tzor_Man& man) {
    const auto* men = find<Tzor_ManManager>();
    return men && men->ownId == man.id;
}

void FlightTellFollowers(Tzor_Man& man, ManManagerHooks::FollowerEvent event) {
    if (Tzor_ManManager::Hooks().followers) Tzor_ManManager::Hooks().followers(man, event);
}

// The lift a flight rises to and the circling speeds on the way up: rooms are higher than the open map.
struct FlightCeiling {
    // All three are lifts. NextFlightPoint tests low and mid for equality while the lift climbs
    // from 0 in steps of 2, so they have to be even numbers to be met.
    uint8_t top, low, mid;
};
FlightCeiling CeilingOfScene() {
    const uint8_t kind = CurrentSceneKind();
    if (kind == 1 || kind == 6) return {90, 30, 60};
    return {70, 20, 40};
}

// The flight's seconds: the own role's value for its figure, 10000 for everybody else.
int32_t FlightSecondsOf(const Tzor_Man& man) {
    const auto& value = Tzor_ManManager::Hooks().ownFlightValue;
    if (!FlightIsOwn(man) || !value) return 10000;
    const auto* player = man.Player();
    // Fifty units of the hook's value make one second: 3000 gives a flight of 60 seconds. A
    // missing record counts as figure 0.
    return value(player ? player->figure : 0) / 50;
}

// The own role's flight attribute goes back to 0 when the flight ends: 26 for a female figure, 22 else.
void ResetOwnFlightAttribute(const Tzor_Man& man) {
    auto* role = find<Tzor_Role>();
    const auto* player = man.Player();
    if (role) role->SetAttribute(player && player->figure >= 128 ? 26 : 22, 0);
}

}  // namespace

void Tzor_Man::JumpTo(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    // This compares the present position, not the given start. A call whose two ends are equal can
    // therefore pass, and the length test below catches it before the divisions by length.
    if (toX == x && toY == y) return;
    x = startX = fromX;
    y = startY = fromY;
    destX = toX;
    destY = toY;
    // The flight on the ground plane, where a map point (x, y) lies at (x, 2y).
    const float g0x = static_cast<float>(x), g0y = 2.0f * static_cast<float>(y);
    const float g1x = static_cast<float>(destX), g1y = 2.0f * static_cast<float>(destY);
    const float length = std::sqrt((g1x - g0x) * (g1x - g0x) + (g1y - g0y) * (g1y - g0y));
    if (!(length > 0.0f)) {
        // Both ends on one ground point: there is no flight to make, the character just lands.
        x = startX = destX;
        y = startY = destY;
        return SetAction(Standing, 0, 8, 100);
    }
    // r is the launch speed at 60 degrees: 0.866 r upwards (negative z) and r / 2 along the
    // ground. With StepJump's pull of 0.004 per squared time unit of 5 ticks, the arc comes down
    // exactly after the distance length. For a length of 400, r is about 1.92, the flight lasts
    // about 416 units, or 2081 ticks, and the ground covered is 0.96 * 416 = 400. Changing a
    // constant here or there alone would make jumps fall short or overshoot.
    const float r = std::sqrt(0.008f * length / 0.866f);
    jumpVelocityZ = -r * 1.732f / 2.0f;
    jumpVelocityX = (g1x - g0x) * r / (2.0f * length);
    jumpVelocityY = (g1y - g0y) * r / (2.0f * length);
    // This works out to a third of the whole flight time: about 693 of the 2081 ticks for a length
    // of 400.
    jumpPoseTime = static_cast<int32_t>(-2.0f * jumpVelocityZ * 5.0f / 0.024f);
    jumpOriginX = g0x;
    jumpOriginY = g0y;
    jumpOriginZ = 0;
    SetAction(Jumping, 0, 8, 100);
    direction = DirectionBetween(x, y, destX, destY);
    moveStart = FrameTick;
    FlightTellFollowers(*this, ManManagerHooks::FollowerEvent::Jump);
}

void Tzor_Man::StepJump() {
    // Each position is computed afresh from the origin and the elapsed ticks, so skipped or uneven
    // frames add no error to the path.
    const auto t = static_cast<float>(FrameTick - moveStart);
    const float gx = jumpOriginX + jumpVelocityX * t / 5.0f;
    const float gy = jumpOriginY + jumpVelocityY * t / 5.0f;
    const float gz = jumpVelocityZ * t / 5.0f + 0.004f * t * t / 25.0f;
    // Height is negative in the air, so a positive value means the arc has passed the ground.
    // Setting the destination directly removes what rounding left over.
    if (gz > 0) {
        x = destX;
        y = destY;
        return SetAction(Standing, 0, 8, 100);
    }
    // Seen at an angle: the ground's y is halved and the height lifts the figure.
    x = static_cast<int32_t>(std::trunc(gx));
    y = static_cast<int32_t>(std::trunc(0.5f * gy + 0.866f * gz));
    // Keeps x + y even by moving one pixel right: (101, 200) becomes (102, 200).
    if ((x + y) % 2 != 0) ++x;
}

void Tzor_Man::PlayAction(int32_t px, int32_t py) {
    SetAction(Standing, 0, 8, 100);
    direction = DirectionBetween(x, y, px, py);
    frame = 0;
    oneShotAction = OneShotFire;
    moveStart = FrameTick;
}

void Tzor_Man::Mount() {
    if (!hasHorse) return;
    // Start point and start tick are set together, so the move under way counts from here and now.
    startX = x;
    startY = y;
    moveStart = FrameTick;
    riding = 1;
    FlightTellFollowers(*this, ManManagerHooks::FollowerEvent::Mount);
}

void Tzor_Man::Dismount() {
    riding = 0;
    startX = x;
    startY = y;
    moveStart = FrameTick;
    RebaseMove();
    SetSpeedLevel(20);
    FlightTellFollowers(*this, ManManagerHooks::FollowerEvent::Dismount);
}

void Tzor_Man::NextFlightPoint(bool fromStart) {
    const FlightCeiling ceiling = CeilingOfScene();
    flightPointIndex = static_cast<uint8_t>((flightPointIndex + 1) % 8);
    lift = static_cast<uint8_t>(std::min<int32_t>(lift + 2, ceiling.top));
    // On the open map the climb takes 35 points: the speed value becomes 205 at lift 20, 160 at 40
    // and 100 at 70. The top is tested first and with >=, since the lift stays there for the rest
    // of the flight.
    if (lift >= ceiling.top) circlingSpeed = 100;
    else if (!fromStart && lift == ceiling.mid) circlingSpeed = 160;
    else if (!fromStart && lift == ceiling.low) circlingSpeed = 205;
    const auto [px, py] = flightPoints[flightPointIndex];
    destX = px;
    // The ring points lie at ground level; taking off the lift raises the target on the screen.
    destY = py - lift;
    direction = static_cast<uint8_t>((flightPointIndex + 4) % 8);
    moveStart = FrameTick;
}

void Tzor_Man::StepWhirl() {
    // Has to run before the leg is measured, because it may replace the target with the landing
    // point.
    CheckFlightTime();
    // References, so that everything below moves either the display position or the map position
    // without further tests.
    int32_t& px = FlightAtSea() ? displayX : x;
    int32_t& py = FlightAtSea() ? displayY : y;
    const int32_t dx = destX - startX, dy = destY - startY;
    if (dx == 0 && dy == 0) {
        startX = px;
        startY = py;
        return NextFlightPoint(true);
    }
    // A leg this long is covered in one step instead of being walked; exactly -3000 is still
    // walked, 3000 is not.
    if (dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000) {
        px = destX;
        py = destY;
    } else {
        AdvanceWalk(px, py, circlingSpeed);
    }
    if (px != destX || py != destY) return;
    if (landed) {
        markBits = static_cast<uint8_t>(markBits & ~FlightBit);
        SetAction(Standing, 0, 8, 100);
        const bool own = FlightIsOwn(*this);
        const ManManagerHooks& h = Tzor_ManManager::Hooks();
        // The speed value tells how the landing began: CheckFlightTime leaves 100 when the time
        // ran out, EndFlight leaves 101. The own character whose time ran out sends command 11 and
        // keeps its remaining flight fields here; every other landing clears them at once. The
        // test must precede ClearFlight, which zeroes the speed.
        if (circlingSpeed == 100 && own) {
            if (h.sendActionCommand) h.sendActionCommand(11);
        } else if (auto* men = find<Tzor_ManManager>()) {
            men->ClearFlight(men->IndexOfId(id));
            if (own) ResetOwnFlightAttribute(*this);
        }
        if (own && h.cancelPointerAction) h.cancelPointerAction();
        return;
    }
    startX = px;
    startY = py;
    NextFlightPoint(false);
}

void Tzor_Man::CheckFlightTime() {
    if (landed) {
        // Sinking back: the lift is what remains of the height.
        const int32_t at = FlightAtSea() ? displayY : y;
        // The landing point was set one lift below, so the difference shrinks with the descent:
        // from 330 towards 400 the lift starts at 70 and is 40 at 360.
        if (at < destY) lift = static_cast<uint8_t>(std::clamp(destY - at, 0, 255));
        return;
    }
    const uint32_t flown = FrameTick - flightStart;
    const int64_t limit = static_cast<int64_t>(flightSeconds) * 1000;
    // Covers the last 3.5 seconds: a flight of 60 seconds gets 255 once more than 56,500 ticks
    // have passed. It is set again on each step, which overrides the 100 that NextFlightPoint
    // gives at the top.
    if (static_cast<int64_t>(flown) + 3500 > limit) circlingSpeed = 255;
    if (static_cast<int64_t>(flown) <= limit) return;
    const int32_t px = FlightAtSea() ? displayX : x, py = FlightAtSea() ? displayY : y;
    startX = destX = px;
    startY = py;
    destY = py + lift;
    circlingSpeed = 100;
    // Set when the sinking begins, not when the ground is reached; StepWhirl finishes the flight
    // on arrival at the point straight below.
    landed = 1;
}

// ---- the list's side of the flight ----

void Tzor_ManManager::SetFlightPoints(int32_t slot, int32_t x, int32_t y) {
    Tzor_Man* man = GetMan(slot);
    if (!man) return;
    const RingPoints ring = RingPointsOnEllipse(x, y, 30);
    // Near the map's left or top edge the circle would leave the 16-bit coordinates: it stops there.
    for (size_t i = 0; i < 8; ++i)
        man->flightPoints[i] = {static_cast<uint16_t>(std::clamp(ring.x[i], 0, 0xFFFF)),
                                static_cast<uint16_t>(std::clamp(ring.y[i], 0, 0xFFFF))};
}

void Tzor_ManManager::StartFlight(int32_t slot) {
    Tzor_Man* man = GetMan(slot);
    if (!man) return;
    man->markBits |= Tzor_Man::FlightBit;
    // The place is read before the character is put on ring point 6, because startX and baseX
    // below need the old one.
    const int32_t px = man->FlightAtSea() ? man->displayX : man->x;
    const int32_t py = man->FlightAtSea() ? man->displayY : man->y;
    SetFlightPoints(slot, px - 30, py);
    (man->FlightAtSea() ? man->displayX : man->x) = man->flightPoints[6].first;
    (man->FlightAtSea() ? man->displayY : man->y) = man->flightPoints[6].second;
    man->destX = man->flightPoints[7].first;
    man->destY = man->flightPoints[7].second;
    man->startX = man->baseX = px;
    man->startY = man->baseY = py;
    man->SetAction(Tzor_Man::Circling, 0, 8, 100);
    man->flightFrame = 0;
    man->flightStart = FrameTick;
    man->flightFramePeriod = 100;
    // Matches the target just set, so the first NextFlightPoint goes on to point 0.
    man->flightPointIndex = 7;
    man->direction = 2;
    man->lift = 0;
    man->circlingSpeed = 255;
    man->flightPictureFlag = 1;
    man->flightSeconds = FlightSecondsOf(*man);
    man->landed = 0;
    man->whirled = 0;
    man->flightFrameTick = FrameTick;
    man->moveStart = FrameTick;
}

void Tzor_ManManager::PairFlight(int32_t idA, int32_t idB) {
    Tzor_Man* a = FindMan(idA);
    Tzor_Man* b = FindMan(idB);
    if (!a || !b) return;
    const auto flying = [](const Tzor_Man* m) { return (m->markBits & Tzor_Man::FlightBit) != 0; };
    // Afterwards a is the one already flying, if there is one. When neither flies, the swap makes
    // idB begin the flight and idA join it; when both fly, nothing changes.
    if (!flying(a)) std::swap(a, b);
    if (flying(a) && flying(b)) return;
    if (!flying(a)) StartFlight(IndexOfId(a->id));
    b->flightPoints = a->flightPoints;
    // The partner enters at point 2 heading for 3, while a flight just started goes from 6 to 7:
    // four of eight points apart, so the two circle opposite each other.
    const auto [p2x, p2y] = a->flightPoints[2];
    if (a->crew != 0) {
        b->displayX = b->startX = p2x;
        b->displayY = b->startY = p2y;
    } else {
        b->SetX(p2x);
        b->SetY(p2y);
        b->startX = b->x;
        b->startY = b->y;
    }
    b->destX = a->flightPoints[3].first;
    b->destY = a->flightPoints[3].second;
    b->baseX = b->startX;
    b->baseY = b->startY;
    b->SetAction(Tzor_Man::Circling, 0, 8, 100);
    b->flightPictureFlag = 0;
    b->flightFrame = 3;
    b->flightStart = FrameTick;
    b->flightFramePeriod = 60;
    b->flightPointIndex = 3;
    b->direction = 7;
    b->lift = 0;
    b->circlingSpeed = 255;
    b->flightSeconds = FlightSecondsOf(*b);
    // Joining a partner's flight: the pointer shows the flight and holds its action until landing.
    if (b->id == ownId)
        if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadModeCursor(0, FlightPointerSlot, "cursor\\Cur25_02.ani");
    // FlightSecondsOf knows a real limit only for the own character and gives 10000 for the other.
    // If the own one has 60, both end up with 60, whichever of the two it is.
    if (a->id == ownId) b->flightSeconds = a->flightSeconds;
    a->flightSeconds = b->flightSeconds = std::min(a->flightSeconds, b->flightSeconds);
    b->landed = 0;
    b->markBits |= Tzor_Man::FlightBit;
    b->flightFrameTick = b->moveStart = FrameTick;
    // The clock of a restarts with its partner's, even if it was already flying; with equal
    // seconds both run out together.
    a->flightStart = a->flightFrameTick = FrameTick;
    a->flightFrame = 0;
    // Must follow StartFlight, which sets whirled to 0. EndFlight uses it to recognise a flight
    // made as a couple.
    a->whirled = b->whirled = 1;
}

void Tzor_ManManager::EndFlight(int32_t idA, int32_t idB) {
    Tzor_Man* pair[2] = {FindMan(idA), FindMan(idB)};
    const auto flying = [](const Tzor_Man* m) { return m && (m->markBits & Tzor_Man::FlightBit) != 0; };
    if (flying(pair[0]) && flying(pair[1])) {
        for (Tzor_Man* m : pair) {
            const int32_t px = m->crew != 0 ? m->displayX : m->x, py = m->crew != 0 ? m->displayY : m->y;
            m->startX = m->destX = px;
            m->startY = py;
            m->destY = py + m->lift;
            // 101 instead of 100 makes StepWhirl clear the flight itself on landing, without
            // sending a command.
            m->circlingSpeed = 101;
            m->landed = 1;
        }
        return;
    }
    // With only one of them flying, or one missing, there is no descent: whoever is found is
    // cleared on the spot.
    for (Tzor_Man* m : pair) {
        if (!m) continue;
        // whirled has to be read before ClearFlight resets it.
        if (m->id == ownId && m->whirled) {
            ResetOwnFlightAttribute(*m);
            if (Hooks().cancelPointerAction) Hooks().cancelPointerAction();
        }
        ClearFlight(IndexOfId(m->id));
    }
}

// Resets the flight's own fields only; action and position stay as they are, so StepWhirl sets
// Standing itself before calling this.
void Tzor_ManManager::ClearFlight(int32_t slot) {
    Tzor_Man* m = GetMan(slot);
    if (!m) return;
    m->markBits = static_cast<uint8_t>(m->markBits & ~Tzor_Man::FlightBit);
    m->baseX = m->baseY = 0;
    m->flightFrame = m->flightFramePeriod = m->flightPointIndex = m->lift = m->circlingSpeed = 0;
    m->flightStart = m->flightFrameTick = 0;
    m->flightSeconds = 0;
    m->landed = m->whirled = m->flightPictureFlag = 0;
}
