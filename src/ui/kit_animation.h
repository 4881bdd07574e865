#pragma once
// The kit's frame animation: plays a frame sequence from a horizontal picture strip and, independently,
// moves itself along a path of waypoints at a fixed speed in pixels per second, reporting each waypoint,
// the end of the path and the end (or each loop) of the sequence. Positions are computed from the leg's
// start tick, so a late frame never slows the movement.
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/zor_menu.h"

class TB_Animation : public Tzor_GrBasic {
public:
    using IdEvent = std::function<void(int32_t id)>;

    explicit TB_Animation(Tzor_GrBasic* parent = nullptr);

    void SetupFrames(uint8_t mode, int16_t frameCount, uint32_t interval, std::vector<int32_t> pictures);
    void SetFrameSequence(std::vector<uint16_t> frames);
    void StartFrames();
    void StopFrames() { FramesRunning = false; }
    void RestartFrames();
    void SetPath(std::vector<UiPoint> points);
    void StopMoving() { Moving = false; }
    void SetSpeed(uint8_t pixelsPerSecond);
    void SetX(int32_t x) { X = x; }
    void SetY(int32_t y) { Y = y; }
    // The frame and movement step of one frame (Update runs it before drawing).
    void Tick();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::vector<UiPoint> Waypoints;
    uint16_t WaypointIndex = 0;
    uint32_t FrameInterval = 150;
    uint8_t DrawMode = 1;
    uint32_t LastFrameTick = 0;
    uint8_t Direction = 0;
    uint32_t LegStart = 0;
    int32_t LegDistance = 0;
    double StepY = 0;
    double StepX = 0;
    UiPoint LegFrom;
    int16_t FrameCount = 0;
    std::vector<int32_t> Pictures;
    bool FramesRunning = false;
    bool Moving = false;
    std::vector<uint16_t> FrameSequence;
    uint8_t Speed = 10;
    int32_t X = 0;
    int32_t Y = 0;
    bool Loop = false;
    IdEvent OnLoop, OnFramesEnd, OnPathEnd;
    // Set by the window that owns the control, as the other events are.
    std::function<void(int32_t id, int32_t waypoint)> OnWaypoint;
    uint8_t FramePos = 0;
    bool Backward = false;

private:
    void StartLeg();
    void StepFrames();
    void StepMovement();
    bool Reached(const UiPoint& p, const UiPoint& target) const;
};
