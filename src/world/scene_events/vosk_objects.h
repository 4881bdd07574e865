#pragma once
// The event objects of a scene: trigger and encounter areas, NPCs and roaming monsters, each with its
// area and the events it fires, read per scene from the object archives. The NPC and monster lists the
// character managers make their figures from are built from them by the event pack.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "base/hook.h"

#include "ui/zor_menu.h"

class Tzor_MrgFile;

struct AccessRequirement {
    uint8_t code = 0;  // attribute code; 0 = none
    uint8_t comparison = 0;
    int32_t value = 0;
};

// One slot of the scene's objects. It is a pointer-recordable object so that the effect queue can keep
// it as the object an effect runs for.
class TVosk_Object : public Tzor_Object {
public:
    int32_t x = 0, y = 0;  // object cells
    uint8_t display = 1;
    int32_t npcNumber = -1;  // -1: free slot
    std::string name;
    int32_t slot = 0;
    int32_t secondNumber = -1;
    uint8_t objType = 0;  // 0 trigger area, 1 encounter area, 2 NPC, 3 roaming monster
    int32_t width = 0, height = 0;
    uint8_t npcByte = 0;
    int32_t npcValue1 = 0, npcValue2 = 0;
    uint8_t npcBytesA[5]{255, 255, 255, 255, 255};
    uint8_t npcBytesB[5]{255, 255, 255, 255, 255};
    std::vector<int32_t> events;  // tried in list order
    uint8_t flag = 0;
    uint8_t encounterRate = 0;
    int32_t extraValue = -1;
    AccessRequirement requirement[2];

    bool InUse() const { return npcNumber != -1; }
    // Copies what a server NPC carries; NPC values, NPC bytes, encounter rate and extra value stay.
    void Assign(const TVosk_Object& source);
    // Map pixels; the cell size follows the pack's interior flag.
    bool HitTest(int32_t px, int32_t py) const;
    // The access test of a roaming monster.
    bool CanTrigger() const;
};

struct NpcListEntry {
    uint16_t slot = 0, npcNumber = 0;
    std::string name;
    int32_t x = 0, y = 0;
    uint8_t display = 0, flag = 0, npcByte = 0;
    int32_t npcValue1 = 0, npcValue2 = 0;
    uint8_t npcBytesA[5]{}, npcBytesB[5]{};
    int32_t idleTexts[9]{};  // 0 = none
};
struct MonsterListEntry {
    uint16_t slot = 0, npcNumber = 0;
    std::string name;
    int32_t x = 0, y = 0;
    uint8_t display = 0, flag = 0;
    uint8_t npcBytesA[5]{}, npcBytesB[5]{};
};

// What the event objects and triggers ask of subsystems above or beside them; app/ wires them. An empty
// hook answers "no" (or 0).
struct EventWorldHooks {
    Hook<int32_t()> ownId{"EventWorldHooks.ownId"}, ownMap{"EventWorldHooks.ownMap"}, ownFigure{"EventWorldHooks.ownFigure"}, sceneHour{"EventWorldHooks.sceneHour"};
    Hook<bool()> actionAnimation{"EventWorldHooks.actionAnimation"}, inTeam{"EventWorldHooks.inTeam"}, teamLeader{"EventWorldHooks.teamLeader"}, hasMount{"EventWorldHooks.hasMount"}, aboardShip{"EventWorldHooks.aboardShip"};
    // Terrain under the pointer: the sea, a blocked 16-pixel walk cell (column, row), a blocked interior
    // cell (row, column).
    Hook<bool(int32_t x, int32_t y)> seaAt{"EventWorldHooks.seaAt"};
    Hook<bool(int32_t column, int32_t row)> cellBlocked{"EventWorldHooks.cellBlocked"};
    Hook<bool(int32_t row, int32_t column)> interiorBlocked{"EventWorldHooks.interiorBlocked"};
    // The NPC manager makes the NPC of an NPC-list entry.
    Hook<void(int32_t listIndex)> makeNpc{"EventWorldHooks.makeNpc"};
    // Encounters: the advanced-skill item-58524 state; the own sailing ship's walk counter (null when the
    // own character does not sail its own ship) and kind.
    Hook<int32_t()> item58524State{"EventWorldHooks.item58524State"};
    Hook<float*()> sailingShipCounter{"EventWorldHooks.sailingShipCounter"};
    Hook<int32_t()> sailingShipKind{"EventWorldHooks.sailingShipKind"};
    // Conditions the role alone cannot answer.
    Hook<bool()> isSectMaster{"EventWorldHooks.isSectMaster"}, mazeMarksComplete{"EventWorldHooks.mazeMarksComplete"};
    // The pointer's map point (the event pointer shows over trigger areas).
    Hook<std::pair<int32_t, int32_t>()> pointerMapPoint{"EventWorldHooks.pointerMapPoint"};
    // Whether the message window's notice list already holds exactly that text.
    Hook<bool(const std::string&)> noticeListHolds{"EventWorldHooks.noticeListHolds"};
    // The first NPC of the NPC manager (the context of a game master's event test).
    Hook<Tzor_Object*()> firstNpc{"EventWorldHooks.firstNpc"};
    // Whether too little memory is free to start a battle: an event battle is refused then.
    Hook<bool()> battleMemoryShort{"EventWorldHooks.battleMemoryShort"};
};
EventWorldHooks& TheEventWorldHooks();

class TVosk_objArray {
public:
    static constexpr int32_t Capacity = 3200;

    // Opens both object archives under the data root.
    TVosk_objArray();
    // No archives: the empty slots the constructor above starts from (tests and the fuzzer use it alone).
    struct NoArchives {};
    explicit TVosk_objArray(NoArchives);
    ~TVosk_objArray();
    TVosk_objArray(const TVosk_objArray&) = delete;
    TVosk_objArray& operator=(const TVosk_objArray&) = delete;

    // Loads the scene's objects, then its event tables (which build the NPC and monster lists).
    void LoadScene(int32_t map);
    // Reads an unpacked object entry; false when a record is malformed (the records before it stay).
    bool ReadObjects(std::string_view unpacked);
    void ClearAll();
    void ClearSlot(int32_t slot);
    int32_t FindFreeSlot() const;
    // RangeError outside 0..3199. A slot handed out for writing may be taken through it, so it counts
    // as possibly taken until it is cleared; reading through a const array leaves the slot as it was.
    TVosk_Object& At(int32_t slot);
    const TVosk_Object& At(int32_t slot) const;
    // The first slot from `slot` on that may be in use (every slot in use is one), or Capacity: the
    // tick's walk over the objects visits these in slot order instead of thousands of free slots.
    int32_t NextMaybeTaken(int32_t slot) const;

    int32_t count = 0;
    TVosk_Object spare;

private:
    void NoteMaybeTaken(int32_t slot) { maybeTaken_[size_t(slot) / 64] |= uint64_t{1} << (slot % 64); }

    std::vector<TVosk_Object> items_;
    // One bit per slot: set wherever a slot was read in, handed out for writing or given to a server
    // NPC; cleared only with the slot itself.
    std::array<uint64_t, (Capacity + 63) / 64> maybeTaken_{};
    std::unique_ptr<Tzor_MrgFile> npc2_, npc3_;
};

// "0501" for map 501; four digits or more unchanged.
std::string SceneKey(int32_t map);
// A game-master character (id 71..400) and a merchant figure (11..18, 138..145).
bool IsGameMasterId(int32_t id);
bool IsMerchantFigure(int32_t figure);
