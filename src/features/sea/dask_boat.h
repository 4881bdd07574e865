#pragma once
// One ship afloat on a sea map: a player ship (owner's character id) or an NPC ship (id above
// 100,000,000, its last digit the type). The server sends positions, velocities and destinations; the
// ship steps itself toward its destination in 100 ms steps between messages.
#include <cstdint>
#include <string>

class TDask_Boat {
public:
    enum State : uint8_t { Idle = 0, Sailing = 1, Sinking = 3 };
    static constexpr uint32_t StepPeriod = 100;
    static constexpr float StepScale = 0.1259f;
    // A type outside 1..8 raises RangeError: no ship is made.
    explicit TDask_Boat(uint8_t type);
    virtual ~TDask_Boat() = default;

    // Stores the state; a change restarts the figure at frame 0.
    void SetState(uint8_t s);
    // One frame: at most one 100 ms movement step, then the figure and light animation. A step clock
    // ahead of the tick (a clock that went back) skips the ship for this frame and returns false.
    bool Step(uint32_t tick);
    bool IsSinkingPicture() const { return picture == 41094 || picture == 41095; }

    int32_t id = 0;
    int32_t x = 0, y = 0;
    int32_t destX = 0, destY = 0;
    int32_t prevDestX = 0, prevDestY = 0;
    uint32_t stepClock = 0, frameClock = 0, lightClock = 0;
    uint8_t state = Idle;
    uint8_t direction = 7;
    uint8_t frame = 0;
    uint8_t lightFrame = 0;
    uint8_t frameCount = 4;
    uint16_t frameTime = 0;
    bool drawable = false;
    int32_t picture = 0;
    uint8_t type = 0;
    uint8_t lightFrameMax = 1;
    int16_t width = 0, height = 0;
    int16_t offsetX = 0, offsetY = 0;
    std::string name;  // GBK
    uint16_t hull = 0, maxHull = 0;
    uint16_t heading = 45;
    int32_t velocityX = 0, velocityY = 0;
    uint8_t insideBunker = 0;
    int16_t bunker = 0;
    uint8_t side = 0;
    bool contactReported = false;
    int32_t stepX = 0, stepY = 0;

    // The deck scene of the type (9903 for 1, 2 and 7, 9902 for 3..6), 0 for type 8.
    static int32_t DeckSceneOf(uint8_t type);
    // The figure of the type at full hull.
    static int32_t BasePictureOf(uint8_t type);
};

// An NPC ship: the player ship's figure and motion, with what the chase needs of it.
class TDask_NpcBoat : public TDask_Boat {
public:
    // A type outside 1..6 raises RangeError.
    explicit TDask_NpcBoat(uint8_t type);
    static uint16_t MaxHullOf(uint8_t type);
    static uint8_t GunsOf(uint8_t type);

    int32_t targetId = 0;
    uint32_t sinkTime = 0;
    bool removeMark = false;  // the manager frees it on its next update
    uint8_t gunCount = 1;
    uint8_t shotIndex = 1;
    int32_t homeX = 0, homeY = 0;
    struct Rect {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    } zone, patrol;
};

// A piece of sea-base equipment on the siege map (filled by the siege handlers).
struct Tmirv_SeaZoneEqu {
    int32_t kind = 0;
    uint16_t x = 0, y = 0;
    int32_t picture = 0;
    bool active = false;
};

// The marked region of the sea headquarters' zone.
struct Tmirv_SeaZoneMark {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
