#pragma once
// Using an item from the bag with a right click. The click only pre-checks: every use ends in a
// refusal notice, a request to the server, a question whose answer sends the request, or a window of
// its own. The item-number rules are ordered tables of rows (item_use_rows.cpp) read by one small
// interpreter; what follows the rows looks at the item record (kind, then use class).
//
// Edges: the role and the item table (player), the effect tables; everything else the click reads of
// the world comes in one snapshot, and what it does beyond the role goes through ItemUseHooks, which
// app/ wires (an empty hook means the neighbour is not there, and the click logs what it skipped).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "base/hook.h"
#include "base/name_dispatch.h"

class Tzor_Role;

// What one right click reads of the world besides the role; built afresh for each click.
struct ItemUseWorld {
    int32_t sceneMap = 0;  // the scene controller's map number
    int32_t ownMap = 0;    // the own character's map number
    uint8_t ownFace = 0, ownFigure = 0;
    bool inTeam = false, teamLeader = false;
    // The battle state, while one exists.
    bool inBattle = false;
    uint8_t battleKind = 0;
    int32_t battleMap = 0;
    uint16_t clayFigure = 0;  // the clay-figure item in force, 0 none
    bool attributeWeaponEffect = false;
    bool readyToAct = true;
    bool actionLocked = false;  // no message sets the battle's action lock; the shortcut bar still reads it
    bool specialCampaignBattle = false, battleSafeZone = false;
    // The transport's hand-over and restriction flags.
    bool handOver = false, restricted = false;
    bool shipUnberthed = false;  // at sea on an active ship that is not berthed
    bool iceTalismanSkill = false;
    bool riding = false;       // a horse follows the own character
    int64_t onlineUnits = 0;      // accumulated online time, 48 units an hour
    int32_t holyBeastValue = 0;   // the control panel's holy-beast value
    int32_t skillCapacity = 16;   // the control panel's martial-art capacity (16 until raised)
    uint32_t readingTimeMs = 0;   // the pointer's reading time
    bool readingTimeSet = false;  // false until a book was read this run
    int32_t ownId = 0;
    uint8_t sceneKind = 0;        // the scene controller's kind (0 the world map)
    int32_t serverSecond = -1;    // second of the day of the server's clock, -1 while unknown
    int32_t activityBlocker = 0;  // 0 free, 1 riding, 2 in a carriage, 3 sailing, 4 another state
    bool onFerry = false, inShip = false;
    bool pointerBusy = false;     // an action is armed on the pointer, or the scene controller is busy
    uint32_t nowMs = 0;           // the frame clock
};

// The click context: the inventory window's tab (bag page 1..4) and the slot 0..514 in it.
struct ItemClick {
    int32_t page = 0, slot = 0;
    uint16_t item = 0, value = 0;
    uint8_t uses = 0, state = 0;  // state: low seven bits of the slot's state byte
};

struct ItemUseHooks {
    Hook<ItemUseWorld()> world{"ItemUseHooks.world"};
    // The shared list window's and the pointer's pending slots go back to "none" at each click.
    Hook<void()> resetPendingSlots{"ItemUseHooks.resetPendingSlots"};
    // Hides the inventory window at the next housekeeping.
    Hook<void()> closeBag{"ItemUseHooks.closeBag"};
    // The shared OK/Cancel dialog with an id.
    Hook<void(int32_t id, const std::string& text, std::function<void(bool ok, int32_t id)> answer)> confirm{"ItemUseHooks.confirm"};
    // The shared list window with the exchange components of a prize item; its answer sends the choice.
    Hook<void(uint16_t item)> exchangeList{"ItemUseHooks.exchangeList"};
    // The advanced-skill manager: whether it has the tool's skill (second test for 45401..45440).
    Hook<bool(uint16_t item, bool secondTest)> hasAdvancedSkill{"ItemUseHooks.hasAdvancedSkill"};
    // The map's fireworks display (counter 70); at the pointer's map position when `atPointer`.
    Hook<void(bool atPointer)> fireworks{"ItemUseHooks.fireworks"};
    // Windows and pointer modes of features built elsewhere, by name, with the item: each feature
    // registers its names.
    NameDispatch<void(std::string_view what, uint16_t item, int32_t slot)> openFeature{"ItemUseHooks.openFeature"};
    // The windows, questions and pointer picks of the item families, by name with a mode; false when
    // the window is not in this client (the row then ends after its checks, logged).
    NameDispatch<bool(std::string_view window, int32_t mode, const ItemClick& click)> openWindow{"ItemUseHooks.openWindow"};
    Hook<bool(std::string_view window)> windowExists{"ItemUseHooks.windowExists"};
    // Skill levels: 0..10 the advanced life skills, 11 the second fishing, 12 farming, 13 trade; the
    // planting test of seed position and grade.
    Hook<int32_t(int32_t skill)> skillLevel{"ItemUseHooks.skillLevel"};
    Hook<bool(int32_t position, int32_t grade)> plantLevelOk{"ItemUseHooks.plantLevelOk"};
    // The player's own world object of a kind (1 campfire, 2 pumpkin, 5 tree) stands on the map.
    Hook<bool(int32_t kind)> ownObjectExists{"ItemUseHooks.ownObjectExists"};
    // Whether the item may be used in the scene now; a refusal shows its own notice.
    Hook<bool(uint16_t item)> sceneRefuses{"ItemUseHooks.sceneRefuses"};
    // The own character is the captain of the ship it is aboard at sea; the ship shown is a ghost ship.
    Hook<bool()> captainAtSea{"ItemUseHooks.captainAtSea"};
    Hook<bool()> ghostShip{"ItemUseHooks.ghostShip"};
    // The guardian gods: 0 when record 1..2 is free, else its god number 1..6; its housing time.
    Hook<int32_t(int32_t record)> guardianGod{"ItemUseHooks.guardianGod"};
    Hook<bool(int32_t record)> guardianHoused{"ItemUseHooks.guardianHoused"};
};

// Values the kind dispatch keeps for the command panel and the advanced-skill manager.
struct ItemUseState {
    bool quickRemovalRunning = false;
    uint32_t quickRemovalStart = 0;
    uint16_t quickRemovalItem = 0;
    int32_t quickRemovalAmount = 0;
    uint32_t quickRemovalExpiryStart = 0;  // 63555 only: the tick its eight minutes count from
    uint8_t doubling = 0;  // proficiency doubling 0 none, 1..4 by item
    uint32_t doublingStart = 0;
    uint8_t breadFlag = 0, waterFlag = 0;
    uint8_t merchantItemInUse = 0;    // the merchant items' in-use flag
    // The pointer's reading time: when the study pointer last showed (a book is read again 5 s later).
    uint32_t readingTimeMs = 0;
    bool readingTimeSet = false;  // false until a book was read this run
    // 28219..28221: the counts of the pills eaten, which no message sets; the shortcut bar still reads them.
    std::array<uint8_t, 3> eatenCounts{};
    // The remembered item of the last row that asks for it (item, value, uses).
    uint16_t rememberedItem = 0, rememberedValue = 0;
    uint8_t rememberedUses = 0;
    int32_t rememberedSlot = -1;
    // The last flower sent with 40386 (frame clock), once one was.
    uint32_t lastFlowerMs = 0;
    bool flowerSent = false;
};

class Tzor_ItemUse {
public:
    static ItemUseHooks& Hooks();
    static ItemUseState& State();

    // A right click on bag page 1..4 at a slot 0..514: equips (pages 1, 2) or uses (pages 3, 4).
    // Pages and slots outside these stop silently.
    static void UseBagItem(Tzor_Role& role, int32_t page, int32_t slot);

    // The stages that look at the item record; exposed for the rows that go on to them.
    static void TimedEffectItem(Tzor_Role& role, const ItemClick& click, const ItemUseWorld& world);
    static void KindDispatch(Tzor_Role& role, const ItemClick& click, const ItemUseWorld& world);
    static void ClassDispatch(Tzor_Role& role, const ItemClick& click, const ItemUseWorld& world);

    static bool IsMerchantFace(uint8_t face);
};
