#pragma once
// Roaming monsters: visible monsters of a scene that wander around their home point. When the own
// character comes close inside a monster's home area the client reports it (spotted, [130]); the server
// may send the monster after a character, and when it reaches the own character the monster's event
// fires (usually a battle). The server ends chases, sends monsters into fights or out of sight, and
// resets them with its game-clock message.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "base/hook.h"

#include "world/zor_findpath.h"
#include "world/zor_mapobject.h"

class Tzor_Man;
namespace platform {
class Surface;
}
class Tzor_PlainPic;

// One monster entry of the scene's event data (45 bytes): the event object index, the kind, the name,
// the home cell, the direction and two groups of five time bytes.
struct HunterEntry {
    static constexpr size_t Bytes = 45;
    int16_t eventIndex = 0;
    uint16_t kind = 0;
    std::string name;
    int32_t cellX = 0, cellY = 0;
    uint8_t direction = 4;
    std::array<uint8_t, 10> timeBytes{};
};

// What the monsters need of the subsystems above or beside them; app/ wires them. An empty hook answers
// "no" (or 0) and does nothing.
struct HunterHooks {
    // The monster entries of the scene just entered.
    Hook<std::vector<HunterEntry>()> sceneEntries{"HunterHooks.sceneEntries"};
    // The scene's event object may fire for the own character / fires it.
    Hook<bool(int32_t eventIndex)> canHappen{"HunterHooks.canHappen"};
    Hook<void(int32_t eventIndex)> happen{"HunterHooks.happen"};
    // The game clock's shichen 0..11; empty: taken from the scene controller's clock.
    Hook<int32_t()> shichen{"HunterHooks.shichen"};
    // The control panel's event scene (monsters wear the event figures).
    Hook<bool()> eventSceneActive{"HunterHooks.eventSceneActive"};
    // The advanced-skill state flag: monsters rest and trigger sooner.
    Hook<bool()> advancedSkill{"HunterHooks.advancedSkill"};
    // The own role sails a boat of type 7 / rides a carriage: monsters do not notice it.
    Hook<bool()> sailingHiddenBoat{"HunterHooks.sailingHiddenBoat"};
    Hook<bool()> ridingCarriage{"HunterHooks.ridingCarriage"};
    // The tag line of an NPC tag (empty when none).
    Hook<std::string(int32_t tag)> tagText{"HunterHooks.tagText"};
};

class Tzor_Hunter {
public:
    // What the sprite blits record as under the pointer when they hit this monster's figure: the window
    // manager knows only map objects.
    Tzor_MapObject pointerHandle{Tzor_MapObject::Kind::Monster};

    enum State : uint8_t { Resting = 0, LostSent = 1, Wandering = 2, Spotted = 3, Chasing = 4, EventStarted = 5,
                           Fighting = 6, Gone = 7 };

    // The monster's kind on the scene's map (0 world, 1 interior; others have no monster walks).
    void Step(uint8_t sceneKind, int32_t ownMap);
    void SetState(uint8_t type, int32_t characterId);
    void Reset();
    void UpdateShown();
    void StopMotion();
    void AttackWithPointer();
    void DrawFigure(int32_t vx, int32_t vy, uint8_t sceneKind) const;
    void DrawFightMark(int32_t vx, int32_t vy, uint8_t sceneKind);
    void DrawLabel(int32_t vx, int32_t vy, platform::Surface& back) const;
    bool IsSeaMonster() const { return FKind == 50012 || (FKind >= 50016 && FKind <= 50020); }

    // The chased character's id (0 none); looked up in the scene list at every step, so a character
    // that left the scene ends the chase instead of leaving a dangling reference.
    int32_t FChased = 0;
    uint16_t FId = 0;
    uint16_t FKind = 0;
    uint16_t dataValue = 0;
    uint16_t FFigure = 0;
    std::string FName;
    int32_t FX = 0, FY = 0;
    int32_t FTargetX = 0, FTargetY = 0;
    int32_t FWanderSpeed = 200, FChaseSpeed = 330;
    uint32_t FWalkTime = 0;
    int32_t FFrameTime = 0;
    uint32_t FStateTime = 0;
    int32_t FPause = 900;
    uint32_t FTriggerTime = 0;
    uint32_t FMarkTime = 0;
    uint32_t FMarkFrameTime = 0;
    int32_t FMarkFrame = 0;
    int32_t FStartX = 0, FStartY = 0;
    int32_t FChaseX = 0, FChaseY = 0;
    uint8_t FState = Resting;
    uint8_t FDir = 4;
    uint8_t FFrame = 0, FFrameCount = 8;
    int16_t FFrameStep = 120;
    uint8_t FShown = 1;
    int32_t FHomeX = 0, FHomeY = 0;
    std::array<uint8_t, 10> FTimeBytes{};
    uint8_t FTag = 0;
    int16_t FRepute = 0;
    int32_t FOrigFigure = 0;
    uint16_t FEventIndex = 0;

private:
    friend class Tzor_HunterManager;
    void Animate();
    void Spot();
    void Lose();
    void Catch();
    // The monster stops, the others chasing the own character go home, and its event fires.
    void StartEvent();
    void ChooseWanderTarget(uint8_t kind);
    void Repath(uint8_t kind, const Tzor_Man& chased);
    bool CheckTrigger(uint8_t kind, int32_t ownMap);
    // One interpolated step toward the target; true when it arrived or the walk ended.
    bool WalkStep(int32_t speed, bool& ended);
    void StepChase(uint8_t kind);
};

class Tzor_HunterManager {
public:
    static constexpr int32_t Capacity = 3200;
    static constexpr size_t MaxEntries = 501;

    static HunterHooks& Hooks();

    ~Tzor_HunterManager();
    void LoadScene();
    void Clear();
    void StepAll();
    void AddToDrawList(int32_t vx, int32_t vy);
    int32_t AddHunter(uint16_t id, uint16_t eventIndex, uint16_t kind);
    int32_t IndexOfId(uint16_t id) const;
    Tzor_Hunter* GetHunter(int32_t slot);
    void SetHunterState(uint16_t id, uint8_t type, int32_t characterId);
    void ResetAll();
    void ReleaseOthers(uint16_t id);

    // The local path of a wander walk or a chase, in the grid of the scene kind: the point the monster
    // walks to next, or false when none.
    bool LocalPath(uint8_t kind, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, bool seaMonster,
                   int32_t& outX, int32_t& outY);
    bool ChasePath(uint8_t kind, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t& outX,
                   int32_t& outY);

    int32_t FLiveCount = 0;
    int32_t FCount = 0;
    std::vector<std::unique_ptr<Tzor_Hunter>> FItems;
    int32_t FCurrentId = 0;

private:
    Tzor_FindPath worldFinder_, interiorFinder_;
    bool FillWindow(uint8_t kind, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, bool seaMonster,
                    bool limit, int32_t& originColumn, int32_t& originRow);
};

// A scene walking blocks the cell at the pixel point for a monster of that kind (sea monsters walk on
// sea cells).
bool HunterCellBlocked(uint8_t sceneKind, int32_t x, int32_t y, bool seaMonster);
