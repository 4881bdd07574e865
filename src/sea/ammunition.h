#pragma once
// One flying object on the map: a ship's cannon ball, a thrown snowball or a sea-base shell. It keeps
// its launch speed and flight, works out each frame where the ball and its shadow are, ends its flight
// where the shot lands, and sends the landing report of a shot the client has to report. Its owner
// (the ship manager or the ammunition manager) makes it, steps it every frame and frees it once its
// flight has ended.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Surface;
}

class TDask_Ammunition {
public:
    // Flight modes.
    static constexpr uint8_t Finished = 0, Ballistic = 1, Lob = 4;
    // Launch types: the three cannon classes of ships, a thrown object, a sea-base shell.
    static constexpr uint8_t ThrownLaunch = 4, ShellLaunch = 5;
    static constexpr uint8_t SnowballKind = 11, ShellKind = 13;
    static constexpr int32_t FrameWidth = 21;
    static constexpr uint32_t MaxFlightMs = 60'000;

    // Builds the projectile in mode Finished; the owner sets Id, Mode and the report flags next. A thrown
    // object (launch type 4) whose elevation lies outside 15..45 raises RangeError.
    TDask_Ammunition(uint8_t kind, int32_t elevation, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                     uint8_t launchType, uint32_t now);

    void SetCannonSpeed(int32_t elevation, uint8_t launchType);
    void SetThrowSpeed(int32_t elevation);
    void SetGuideLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // 1 or -1 by the side of the point against the guide line, 7 on it.
    int32_t SideOfGuideLine(int32_t x, int32_t y) const;
    void SetSpriteRows();

    // One step of the flight at the tick; true when the flight ended in this step (the landing has then
    // been reported where it has to be). The owner frees a finished projectile.
    bool Update(uint32_t now);
    // Shadow and ball at their map positions less the view's.
    void Draw(platform::Surface& target, int32_t viewX, int32_t viewY) const;

    int32_t Id = 0;
    int32_t PosX = 0, PosY = 0;
    int32_t ArcLift = 0;
    int32_t StartX = 0, StartY = 0;
    int32_t TargetX = 0, TargetY = 0;
    int32_t GroundStartX = 0, GroundStartY = 0, GroundTargetX = 0, GroundTargetY = 0;
    uint32_t StartTime = 0;
    int32_t Speed = 0;
    uint32_t FrameTime = 0;
    uint8_t Mode = Finished;
    uint8_t Heading = 0;
    uint8_t Frame = 0, FrameCount = 4;
    uint16_t FrameInterval = 100;
    uint8_t Kind = 0;
    int32_t Sprite = -1;
    double SpeedX = 0, SpeedY = 0, SpeedTotal = 0;
    float Height = 0;
    float Gravity = 0;
    int32_t LandLineY = 0;
    uint8_t LandLineSet = 0;
    int8_t AboveSide = 0;
    int32_t GuideX1 = 0, GuideX2 = 0, GuideY1 = 0, GuideY2 = 0;
    uint8_t Reported = 0;
    int32_t ShadowX = 0, ShadowY = 0;
    int16_t RowTop = 0, RowBottom = 0;
    uint8_t ReportShips = 0;
    uint8_t NpcShot = 0;
    int32_t ShadowSprite = -1;
    uint8_t OwnThrow = 0;
    float FlightLength = 0;
    uint16_t ArcHeight = 0;
    // The ship manager's side of a cannon ball: the value 186/51 sends with it.
    uint8_t Variant = 0;

private:
    bool StepBallistic(uint32_t t);
    bool StepLob(uint32_t t);
    void ReportLanding() const;
};

// The one-byte check value added to the coordinates of a landing report and sent after them. Its rule
// is the server's; this is the one place that holds it, and a server with another rule replaces it.
std::function<uint8_t()>& ShotCheckValueRule();
uint8_t ShotCheckValue();
// The landing report's head: id, x + c, y + c (16 bits each, little-endian) and c.
std::string LandingReportHead(int32_t id, int32_t x, int32_t y, uint8_t check);
