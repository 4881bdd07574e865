/*
 * Advances two independent machines from the global FrameTick: the frame sequence and the walk
 * along the waypoints. Update calls Tick and then Draw, so a picture shows the position of its own
 * tick. Each leg is computed from its start place and start tick, which is why a new path or a new
 * speed goes through StartLeg. Both machines call their events from inside the step.
 */
#include "ui/kit_animation.h"

#include <cmath>

#include "base/frametick.h"
#include "ui/kit_paint.h"
#include "ui/uipaint.h"

TB_Animation::TB_Animation(Tzor_GrBasic* parent) : Tzor_GrBasic(parent) {
    enabled = true;
    visible = true;
}

// Installs the plain sequence 0, 1, 2 and so on, and rewinds to its start; playing begins only
// with StartFrames or RestartFrames.
void TB_Animation::SetupFrames(uint8_t mode, int16_t frameCount, uint32_t interval, std::vector<int32_t> pictures) {
    DrawMode = mode;
    FrameCount = frameCount;
    FrameSequence.clear();
    for (int16_t i = 0; i < frameCount; ++i) FrameSequence.push_back(static_cast<uint16_t>(i));
    FramePos = 0;
    LastFrameTick = FrameTick;
    Pictures = std::move(pictures);
    FrameInterval = interval;
}

void TB_Animation::SetFrameSequence(std::vector<uint16_t> frames) {
    // The position is one byte: a longer sequence is played up to its 256th frame.
    if (frames.size() > 256) frames.resize(256);
    FrameSequence = std::move(frames);
    FrameCount = static_cast<int16_t>(FrameSequence.size());
}

void TB_Animation::StartFrames() {
    FramesRunning = true;
    LastFrameTick = FrameTick;
}

void TB_Animation::RestartFrames() {
    FramePos = Backward && !FrameSequence.empty() ? static_cast<uint8_t>(FrameSequence.size() - 1) : 0;
    StartFrames();
}

void TB_Animation::SetPath(std::vector<UiPoint> points) {
    // WaypointIndex has 16 bits and must be able to reach the size of the list, which is how the
    // end of the path is recognised.
    if (points.size() > 0xFFFF) points.resize(0xFFFF);
    Waypoints = std::move(points);
    WaypointIndex = 0;
    Moving = true;
    StartLeg();
}

void TB_Animation::SetSpeed(uint8_t pixelsPerSecond) {
    Speed = pixelsPerSecond;
    // A new leg begins at the current place; otherwise the new speed would apply to the time
    // already travelled and the picture would jump.
    if (Moving) StartLeg();
}

void TB_Animation::StartLeg() {
    if (WaypointIndex >= Waypoints.size()) {
        Moving = false;
        return;
    }
    LegStart = FrameTick;
    LegFrom = {X, Y};
    auto distanceTo = [this](const UiPoint& t) {
        const double dx = t.x - X, dy = t.y - Y;
        return KitRound(std::sqrt(dx * dx + dy * dy));
    };
    LegDistance = distanceTo(Waypoints[WaypointIndex]);
    // Waypoints at the current place are passed over without an event, as a zero distance would be
    // a divisor below.
    while (LegDistance == 0) {
        if (++WaypointIndex >= Waypoints.size()) {
            Moving = false;
            return;
        }
        LegDistance = distanceTo(Waypoints[WaypointIndex]);
    }
    const UiPoint& t = Waypoints[WaypointIndex];
    // The steps are the share of each axis per pixel travelled: from (0, 0) to (30, 40) the
    // distance is 50, StepX 0.6 and StepY 0.8.
    StepY = static_cast<double>(t.y - Y) / LegDistance;
    StepX = static_cast<double>(t.x - X) / LegDistance;
    if (t.x == X && t.y == Y)
        Direction = 0;
    else if (t.x >= X)
        Direction = t.y <= Y ? 1 : 2;
    else
        Direction = t.y >= Y ? 3 : 4;
}

// Passing the target counts as reaching it, so a long gap between ticks cannot miss a waypoint.
// Direction tells which side of the target is beyond it on each axis.
bool TB_Animation::Reached(const UiPoint& p, const UiPoint& t) const {
    switch (Direction) {
        case 1: return p.x >= t.x && p.y <= t.y;
        case 2: return p.x >= t.x && p.y >= t.y;
        case 3: return p.x <= t.x && p.y >= t.y;
        case 4: return p.x <= t.x && p.y <= t.y;
        default: return true;
    }
}

void TB_Animation::StepFrames() {
    if (!FramesRunning || LastFrameTick >= FrameTick || FrameCount == 0 || Pictures.empty()) return;
    // At most one frame is advanced per tick, however late; an interval of 150 advances at a
    // difference of 151.
    if (FrameTick - LastFrameTick <= FrameInterval) return;
    LastFrameTick = FrameTick;
    const auto last = static_cast<uint8_t>(FrameSequence.empty() ? 0 : FrameSequence.size() - 1);
    const uint8_t end = Backward ? 0 : last;
    if (FramePos != end) {
        FramePos = Backward ? FramePos - 1 : FramePos + 1;
        return;
    }
    if (Loop) {
        FramePos = Backward ? last : 0;
        if (OnLoop) OnLoop(id);
        return;
    }
    FramesRunning = false;
    if (OnFramesEnd) OnFramesEnd(id);
}

void TB_Animation::StepMovement() {
    if (!Moving || LegStart >= FrameTick || WaypointIndex >= Waypoints.size()) return;
    // At speed 10, 1500 ms give 15 pixels from LegFrom.
    const int32_t travelled = KitRound((FrameTick - LegStart) / 1000.0 * Speed);
    const UiPoint next{LegFrom.x + KitRound(travelled * StepX), LegFrom.y + KitRound(travelled * StepY)};
    const UiPoint target = Waypoints[WaypointIndex];
    if (!Reached(next, target)) {
        X = next.x;
        Y = next.y;
        return;
    }
    // The exact target replaces the computed point, so overshoot is not carried into the next leg.
    X = target.x;
    Y = target.y;
    const int32_t reached = WaypointIndex;
    if (OnWaypoint) OnWaypoint(id, reached);
    if (reached + 1u == Waypoints.size() && OnPathEnd) OnPathEnd(id);
    ++WaypointIndex;
    StartLeg();
}

void TB_Animation::Tick() {
    if (!enabled) return;
    StepFrames();
    StepMovement();
}

void TB_Animation::Draw() {
    if (FramePos >= FrameSequence.size() || DrawMode != 1 || Pictures.empty() || Pictures[0] < 0) return;
    const int32_t f = FrameSequence[FramePos];
    const UiPoint o = Origin();
    // Frames lie side by side in the first picture: width 32 and frame 3 take the columns from 96
    // to 128.
    Painter().DrawPicRect(Pictures[0], o.x + X, o.y + Y, {width * f, 0, width * (f + 1), height}, true);
}

void TB_Animation::Update(Tzor_MenuHandler&) {
    if (!visible) return;
    Tick();
    Draw();
}
