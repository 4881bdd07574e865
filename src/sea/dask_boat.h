#pragma once
// One ship afloat on a sea map: a player ship (owner's character id) or an NPC ship (id above
// 100,000,000, its last digit the type). The server sends positions, velocities and destinations; the
// ship steps itself toward its destination in 100 ms steps between messages.
#include <array>
#include <cstdint>
#include <string>

#include "sea/sea_base_facility.h"
#include "world/zor_mapobject.h"

class TDask_Boat;
class TDask_BoatManager;

// What the pointer finds over a drawn ship figure; a click on it is the ship's click.
class TDask_BoatPointer : public Tzor_MapObject {
public:
    explicit TDask_BoatPointer(TDask_Boat& ship) : Tzor_MapObject(Kind::Ship), ship_(ship) {}
    void Click() override;
    TDask_Boat& Ship() const { return ship_; }

private:
    TDask_Boat& ship_;
};

// The ship whose figure the pointer is over; nullptr over anything else.
TDask_Boat* ShipOf(Tzor_Object* underPointer);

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
    virtual bool Step(uint32_t tick);
    bool IsSinkingPicture() const { return picture == 41094 || picture == 41095; }

    // The player's click on the sea aimed at this ship's course: the ship sets sail and turns; only the
    // boarded ship, a new point and a turn of 3 degrees or more send the steering request [156][16].
    void SteerTo(int32_t tx, int32_t ty);
    // The player's click on the ship figure: the boarded ship at sea takes the player onto its deck.
    void Click();
    // Figure at its position (scene kind 0 only), its night light, its name plate.
    virtual void Draw(int32_t viewX, int32_t viewY);
    void DrawLight(int32_t viewX, int32_t viewY) const;
    virtual void DrawName(int32_t viewX, int32_t viewY) const;
    // A type-8 ship's first contact near the own character (x, y): [158][69] once per ship.
    void CheckContact(int32_t ownX, int32_t ownY);
    // The two sea-base gates of the siege map open while a ship lies in their zone.
    void UpdateGates();
    // The point ahead of the position that must stay on open water, by type and direction.
    struct Offset {
        int32_t dx = 0, dy = 0;
    };
    static Offset BowPoint(uint8_t type, uint8_t direction);
    // The bow point or the position lies on a blocked cell inside the map (the terrain's ship mask).
    bool BowBlocked() const;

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
    TDask_BoatPointer pointer{*this};

    // One stepping coordinate: at + velocity x 0.1259, summed in single precision, rounded half to even.
    static int32_t Stepped(int32_t at, int32_t velocity);
    // The figure's frame after its frame time, the light's frame after 150 ms.
    void AnimateFigure(uint32_t tick);
    void AnimateLight(uint32_t tick);

    // The effect value the figure is drawn with (the ghost ships' look).
    virtual int32_t EffectValue() const;
    // The light picture slot of the manager: 0 "AFire", 2 "BFire", 4 "CFire".
    int32_t LightSlot() const;
    // Shichen 11, 0 and 1 are night.
    static bool IsNight();

    TDask_Boat(const TDask_Boat&) = delete;
    TDask_Boat& operator=(const TDask_Boat&) = delete;

    // The deck scene of the type (9903 for 1, 2 and 7, 9902 for 3..6), 0 for type 8.
    static int32_t DeckSceneOf(uint8_t type);
    // The figure of the type at full hull.
    static int32_t BasePictureOf(uint8_t type);
};

// An NPC ship: the player ship's figure and motion, with what the chase needs of it. Its patrol, chase,
// aim and fire run only on the client of the player it chases.
class TDask_NpcBoat : public TDask_Boat {
public:
    // A type outside 1..6 raises RangeError.
    explicit TDask_NpcBoat(uint8_t type);
    static uint16_t MaxHullOf(uint8_t type);
    static uint8_t GunsOf(uint8_t type);

    struct Rect {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
        bool operator==(const Rect&) const = default;
    };

    // One frame: a step without arrival test, the bow test and, on the driving client, the way-points,
    // the target scan and the salvo. A step clock ahead of the tick skips the ship (false).
    bool Step(uint32_t tick) override;
    // Steers to the point and sends [156][60].
    void SteerTo(int32_t tx, int32_t ty);
    // The next way-point: the chased ship (sailing past it when close) or a random point of the next
    // patrol cell. False when the chased ship is not afloat here.
    bool ChooseDestination(uint32_t tick);
    // Row 1 of the gun targets is the chased ship, rows 2 and 3 other ships in the zone.
    void ScanTargets(uint32_t tick);
    // Gun `shotIndex` fires [156][62] at every target row; the next gun a second later.
    void FireSalvo(uint32_t tick);
    // The elevation 15..85 for a shot at (x, y), or -1 when the range table has no band for it.
    int32_t Elevation(int32_t tx, int32_t ty) const;
    // The elevation of distance `distance` in sector `sector` for mode 1, 2 or 3; -1 out of every band.
    static int32_t ElevationFor(uint8_t sector, int32_t distance, int32_t mode);
    // The border cells of a 4 x 4 division of the patrol rectangle.
    void MakePatrolCells();
    static Rect ClampRect(Rect r);
    // The five cells that can follow cell 1..12.
    static const std::array<uint8_t, 5>& NextCells(uint8_t cell);
    // This client runs the ship's logic: it chases the own character.
    bool DrivenHere() const;

    // A wreck drawn 4 s after sinking is marked for removal and no longer drawn.
    void Draw(int32_t viewX, int32_t viewY) override;
    void DrawName(int32_t viewX, int32_t viewY) const override;
    int32_t EffectValue() const override { return 0; }

    int32_t legStartX = 0, legStartY = 0;
    std::array<std::array<int32_t, 3>, 3> gunTargetX{}, gunTargetY{};  // [row][gun]
    int32_t targetId = 0;
    uint32_t sinkTime = 0;
    bool removeMark = false;  // the manager frees it on its next update
    uint8_t gunCount = 1;
    uint8_t shotIndex = 1;
    bool salvoDone = false;
    uint32_t lastShotClock = 0, targetScanClock = 0, wayPointClock = 0;
    bool chase = false;  // the chased ship has been inside the zone; never cleared
    int32_t namePlate = -1;
    int32_t homeX = 0, homeY = 0;
    bool hasHome = false;  // the ship's id has a server ship record
    std::array<Rect, 12> cells{};
    uint8_t currentCell = 12;
    Rect zone, patrol;
};

