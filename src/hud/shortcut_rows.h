#pragma once
// The shortcut bar's item rows: for the items with rules of their own, an ordered list of steps
// "when <condition> do <action>" read by one interpreter (shortcut_rows.cpp). The rows themselves are
// data, in three tables by item number (shortcut_rows_low/mid/high.cpp). A step whose condition holds
// runs its action; a refusal shows its notice and ends the use, and nothing goes to the server before
// the row's own checks have passed.
//
// What the rows need of windows and managers that are not built here goes through ItemRowHooks, which
// app/ wires for the game stage; a step whose hook is empty (no game stage) does nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"
#include "player/item_ranges.h"

class Tzor_Role;

enum class ScWhen : uint8_t {
    Always,
    InBattle,
    OutsideBattle,
    BattleKindIn,       // in battle, kind bit set in a (bit k = kind k)
    Unconscious,        // role status 9 above 30
    Status12Zero,
    BattleGate,         // CheckBattleItemGate(a) refuses (it shows its own notice); b: 0 always, 1 in battle only, 2 outside battle only
    PillBusy,           // timed-pill row a is active
    AnyPillBusy,        // one of the timed-pill rows a..b is active
    DefenceBusy,        // elemental-defence value a is active
    EatenTwice,         // the eaten counter of 28219 + (item - 28219) is 2
    NoAncientRecord,    // no attribute-weapon record 1..20 holds the equipped weapon's number and value
    NoAttributeRecord,  // neither of the four-entry table's records 1 and 2 holds the equipped weapon's value
    CardOpen,           // the greeting card is open
    HandOver,           // the transport is in hand-over mode
    FlowerTooSoon,      // fewer than a ms since the last flower request
    SectNot,            // sect number is not a
    MapNotMultiple,     // own map number is not a multiple of a
    HoldsItem,          // at least one item a in the bag
    NoHorse,            // no horse follows the own character
    SkillBelow,         // life-skill level a (ItemRowSkill) below b
    SkillAtMost,        // life-skill level a at most b
    NoOrganisation,
    OwnObject,          // the player's own world object of kind a exists
    KnowsSkill,         // the role knows martial art a
    AttrBelow,          // attribute a below b
    AttrAbove,          // attribute a above b
    AttrNot,            // attribute a is not b
    BasicBelow,         // basic skill a below b
    OnlineHoursBelow,   // with edition mark a set, fewer than b on-line hours
    NotHengShan,        // sect number neither 0, nor 19, nor 100 or more
    SceneKindNot0,
    Blocker,            // the activity blocker of check 1 is a
    MerchantFigure,
    NotMerchantFigure,
    InUseByte,          // the role's already-in-use byte of 58641 is 1
    FigureInEffect,     // the battle's ultimate-figure field is set
    FigureRefusal,      // CheckUltimateFigureUse gives a text (shown by Refuse)
    InTeam,
    PlantLevelFails,    // the advanced-skill level test of skill group 9 for the item fails
    OnFerry,
    OnFerryOrShip,
    NotCaptain,         // not the captain aboard an own ship
    WindowExists,       // the window named by the text exists (the row's text is its name)
    SceneRefuses,       // Tzor_Role.UseItemInScene refuses (the check shows its own notice)
    SceneRefusesUnless1624Battle,
    Found,              // the linked slot was found by an earlier FindSlot
    NotFound,
    LifeGate,           // a group-B tool's life-skill gate fails
};

enum class ScDo : uint8_t {
    Refuse,          // the step's notice (none when empty), end the use
    Notice,          // the step's notice, go on
    Nothing,         // end the use silently
    Stop,            // end the use after the actions before it
    ByKind,          // on to the handling by kind
    Use, UseOrReset, Consume, ConsumeOrEmpty, ConsumeOrReset, Unlink, UsePage3, Drop, Empty,
    FindSlot,        // find the linked slot (read by Found / NotFound and the actions that need it)
    SendFoundUse,    // when found: use request (3, found slot)
    MarkBusy, MarkNormal,
    ToolWork,        // a: 1 page-4 state 17, else busy
    WorkState,       // the advanced-skill work state := a
    PickTarget,      // text: cursor file, a: cursor slot, b: ItemRowPick handler (0 none)
    LoadCursor,      // text: cursor file, a: slot; switch to it and turn the action mode on
    LoadPicture,     // text: cursor file, a: slot; only loaded
    PointerItem,     // the pointer's pending item number := the item
    RememberEntry, SetPending, PendingUses, ArmFireworks, FireworkBurst,
    StartPill,       // timed-pill row a with start sub-code b
    StorePill,       // (item, value, uses) into timed-pill row a
    DefencePill,     // 158/74 with a, 1
    SeaZone,         // 166/9 with item - 28218
    GameCommand,     // 152/a; b: -1 no payload, 256 item fields, else one byte
    GameItem,        // 152/150 with a, 0, uses
    GiveFlower,      // the flower request and its time
    MiscRequest,     // 148/a
    ServiceRequest64,
    ItemAction,      // 87/5 (a 0) or 87/6 (a 1)
    ClearStatuses,   // out of battle: role statuses 0..27 except 17
    ClayFigure,      // when found: unlink, use request, the battle's figure := item; else empty
    MarkInUse,       // when found: unlink, use request, in-use byte := 1; else empty
    Window,          // a window of another part, by name (text), with mode a
    StoreAsk,        // the learning-point / killing-intent store of row a
    SectBook,        // the sect skill books
    AncientWeapons,  // the ancient-weapon list
    Composition,     // copy into the composition source fields; a: 1 first window, 2 second; b: category (0 = item)
    UseOnTarget,     // the target request with (item, value, uses)
    ToolGroup,       // the tool handling of group a ('A'..'G', 'Q')
    Castration,      // 58005 without the mark: the question
    LinkEntry,       // the entry's bag slot := the found slot, linked flag := 1
    TargetRequest,   // 45003-like: state 4, target request, hold mark, combine targeting
};

struct ScStep {
    ScWhen when = ScWhen::Always;
    int64_t a = 0, b = 0;
    ScDo act = ScDo::Nothing;
    std::string text;
};

struct ScRow {
    std::vector<ItemRange> items;
    std::vector<ScStep> steps;
    bool Has(uint16_t item) const;
};

// The skill levels the rows read: 0..10 the advanced life skills, then these.
enum ItemRowSkill : int32_t {
    ItemRowFishing = 9,
    ItemRowSecondFishing = 11,
    ItemRowFarming = 12,
    ItemRowTrade = 13,
    ItemRowToolSkill = 14,  // the life skill of the 16121..16125 tools
};

// Target handlers a picking row arms (owned by the command panel and the advanced-skill manager).
enum ItemRowPick : int32_t { PickNone = 0, PickPlanting = 1, PickCampfire = 2, PickRoasting = 3, PickWorkTarget = 4 };

// The clicked entry and what the row found of it.
struct ItemRowUse {
    int32_t entry = 0;
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    bool found = false;
    int32_t page = 0, slot = 0;
};

struct ItemRowHooks {
    // Any other window a row opens, by name, with its mode.
    Hook<void(std::string_view window, int32_t mode, const ItemRowUse& use)> openWindow{"ItemRowHooks.openWindow"};
    Hook<bool(std::string_view window)> windowExists{"ItemRowHooks.windowExists"};
    // The advanced life-skill levels and the other skill levels of ItemRowSkill.
    Hook<int32_t(int32_t skill)> skillLevel{"ItemRowHooks.skillLevel"};
    // The planting level test: skill group 9 at position 1..30 and grade 1..3; true passes.
    Hook<bool(int32_t position, int32_t grade)> plantLevelOk{"ItemRowHooks.plantLevelOk"};
    // true refuses (the check shows its own notice).
    Hook<bool(uint16_t item)> sceneRefuses{"ItemRowHooks.sceneRefuses"};
    Hook<bool()> onShip{"ItemRowHooks.onShip"};
    Hook<bool()> captainAboard{"ItemRowHooks.captainAboard"};
    // The item form's sect skill-book check: its refusal text, empty when the book may be used.
    Hook<std::string(uint16_t skill)> sectBookRefusal{"ItemRowHooks.sectBookRefusal"};
};
ItemRowHooks& TheItemRowHooks();

// The click on the target a row's pick armed: the planting, campfire, roasting or work target of the
// item used (the bag's items of these families arm the same handlers).
void RunItemRowPick(int32_t handler, const ItemRowUse& use);

// What the rows read of the role and the scene, shared with the item use of the bag.
// The own character already has a scene object of this kind (a planted tree, a campfire).
bool ItemRowOwnObjectExists(int32_t kind);
// The role rides a ferry (ridden vehicle ids above 500 are the ferries).
bool ItemRowOnFerry();

const std::vector<ScRow>& ShortcutRowsLow();   // 16121..44234
const std::vector<ScRow>& ShortcutRowsMid();   // 45001..55048
const std::vector<ScRow>& ShortcutRowsHigh();  // 58005..64807
// The item's row, or null.
const ScRow* FindShortcutRow(uint16_t item);

enum class ScEnd : uint8_t { Refused, Silent, Done, ByKind };
// Runs the row for the live entry 0..7 of the role.
ScEnd RunShortcutRow(const ScRow& row, Tzor_Role& role, int32_t entry);
