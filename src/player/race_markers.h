#pragma once
// The race event as the own character sees it: the animated course markers of its course group and the
// lane figures of the server's horses at the start, plus small questions on the role's skills and gear.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "base/hook.h"

class Tzor_Role;
class Tzor_Mem8bit;
class Tzor_PlainPic;

struct AspectPoint {
    int32_t x = 0, y = 0;
    uint8_t picture = 255;  // 0 the finish, 1..12 a checkpoint marker, 255 no point
};
inline constexpr int32_t AspectGroups = 4, AspectPoints = 75;
// Group 1..4, point 1..75; nothing outside.
std::optional<AspectPoint> AspectPointAt(int32_t group, int32_t point);

struct LanePosition {
    int32_t x = 0, y = 0;
};
// Lane 1..7.
std::optional<LanePosition> LanePositionOf(int32_t lane);

// The marker animation and the lane slide of the own role's race; one per game session.
struct RaceMarkers {
    std::array<std::unique_ptr<Tzor_Mem8bit>, 13> pictures;
    uint8_t frameA = 0, frameB = 0;  // 0..3 checkpoint frames, 0..1 finish frames
    uint32_t animationMs = 0;
    uint8_t startFlag = 0;  // 1 once the horses are off
    uint8_t slide = 0;
};
RaceMarkers& TheRaceMarkers();

// What the race drawing needs above the role.
struct RaceMarkerHooks {
    // Draws a character figure at a scene point facing a composer direction (5 stand, 6 right, 2 left).
    Hook<void(int32_t figure, int32_t x, int32_t y, int32_t direction)> drawFigure{"RaceMarkerHooks.drawFigure"};
};
RaceMarkerHooks& TheRaceMarkerHooks();

// On every scene change: the thirteen marker pictures of pic\Aspect.mrg not yet loaded, then the
// animation starts again at course point 1.
void LoadAspectPictures(Tzor_Role& role, uint32_t nowMs);
// The marker frames advance on frames more than 100 ms apart.
void StepAspectAnimation(uint32_t nowMs);
// Where the own course's current marker lands on the scene picture, and the frame it shows; none when
// it lies outside the view (800 × 540 from the view origin) or the point has no marker.
struct AspectDraw {
    int32_t x = 0, y = 0;  // on the scene picture
    int32_t frameX = 0, width = 0, height = 0;
    uint8_t picture = 0;
};
std::optional<AspectDraw> PlaceAspectMarker(const Tzor_Role& role, int32_t viewX, int32_t viewY);
void DrawAspectMarker(const Tzor_Role& role, int32_t viewX, int32_t viewY, uint32_t nowMs, Tzor_PlainPic& target);
// The server's horses at the start line (course point 0 or 1): standing, then sliding off once started.
void DrawLaneFigures(const Tzor_Role& role, int32_t viewX, int32_t viewY);
