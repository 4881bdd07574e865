#pragma once
// The item-number rows of the bag's right click: ordered tables, each row a list of item ranges and a
// list of steps "when <condition> do <action>", read by one interpreter. A gate table's row that lets
// the item pass goes on to the next table; a stage table's row ends the click unless a step says
// otherwise (on to the next table, or on to the kind dispatch).
#include <cstdint>
#include <string>
#include <vector>

#include "player/item_ranges.h"

class Tzor_Role;
struct ItemClick;
struct ItemUseWorld;

enum class IuWhen : uint8_t {
    Always,
    InBattle,
    OutsideBattle,
    Status10InBattle,     // in battle while role status 10 is non-zero
    TeamMemberNotLeader,
    InTeam,
    Unconscious,          // role status 9 above 30
    Status12Zero,
    BattleKindIn,         // in battle, kind bit set in a (bit k = kind k)
    OwnMapIn,             // own map a..b
    SpecialCampaign,      // in battle and a special campaign battle
    ShipUnberthed,
    NoAdvancedSkill,      // a: 0 first test, 1 second test
    BattleModeRefuses,    // mode a outside battle, b in battle (-1: no test there); shows its own text
    NoPermissionA,
    NoPermissionB,
    AttrAtLeast,          // role attribute a >= b
    AttrAbove,            // role attribute a > b
    OnlineHoursBelow,     // accumulated online time below a hours
    InOrganisation,
    NoOrganisation,
    LoadShort,            // maximum load below carried weight + a
    HoldsItem,            // at least one item a
    HolyBeastBelow,       // the control panel's holy-beast value below a
    SkillCapacityAbove,   // the control panel's martial-art capacity above a
    ClayRefusal,          // the clay-figure test gives a text (shown by Refuse)
    Merchant,             // the own character's face is a merchant's
    NotMerchant,
    MerchantFigure,       // the own character's figure is a merchant's
    NotMerchantFigure,
    Riding,               // a horse follows the own character
    NotRiding,
    MerchantItemInUse,    // the in-use flag of the merchant items
    EquipmentHolds,       // equipment slot a holds item b
    PillBusy,             // the pill slot of busy-text entry a works (the defence pills: b = 1, slot a 0..3)
    AnyPillBusy,          // one of the entries a..b works
    SceneMapIn,           // scene map a..b
    PracticeWithheld,     // the own character's id is one the practice items are withheld from
    PointerBusy,          // an action armed on the pointer, or the scene controller busy
    EventHours,           // the server clock between 20:00 and 22:00, both included
    Blocker,              // the activity blocker is a
    SceneKindNot0,
    OnFerry,
    OnFerryOrShip,
    OwnsObject,           // the player's world object of kind a stands
    SkillAtMost,          // skill level a (ItemUseHooks.skillLevel) at most b
    BasicSkillBelow,      // basic skill a below b
    SeedRefused,          // the planting test of the seed's position and group refuses
    AttrBelow,            // role attribute a < b
    AttrNot,              // role attribute a != b
    SectIn,               // own sect a..b
    SectNot,              // own sect is not a
    MapNotMultiple,       // own map not a multiple of a
    FlowerTooSoon,        // fewer than a ms since the last flower
    SlotBusy,             // the clicked slot's state is not 0
    WindowExists,         // the window named by the step's text
    SceneRefuses,         // the scene check refuses the item (it shows its own notice)
    SceneRefusesUnless1624Battle,
    NotCaptainAtSea,
    GhostShip,
    HoldsAtLeast,         // at least b of item a
    LacksItem,            // no item a in the bag
    HandOver,             // the transport's hand-over flag
    MoneyLocked,          // the role's money lock is on
    SlotsBelow,           // fewer than b slots hold item a
    GodsFull,             // both guardian-god records in use
    GodInUse,             // a guardian-god record in use
    NoGodForItem,         // no record's god number + 37185 is the item
    GodHoused,            // the record of the item's god is housed elsewhere
    HasSkill,             // the role knows martial art a
    AnyBasicSkill,        // one of the 15 basic skills has a level
    BaseAttributesAbove,  // the seven base attributes add up to more than a
    CastrationSet,
    NoAncientRecord,      // no ancient-weapon record 1..a holds the equipped weapon (number and value)
    NoAttributeRecord,    // neither own attribute-weapon record holds the equipped weapon's value
    WeaponNotIn,          // the equipped weapon is not in a..b
    EditionOrNewcomer,    // the fourth edition switch set, or online time at most 192000 units
    SkillSetRefusal,      // the scroll test of martial art a gives a text (shown by Refuse)
    UltimateBookRefusal,  // the ultimate-art book test of the item gives a text (shown by Refuse)
    SkillRoomRefusal,     // every martial-art slot holds an art (the text shown by Refuse)
};

enum class IuDo : uint8_t {
    Refuse,        // the step's notice (none when empty), end the click
    Notice,        // the step's notice, go on with the row
    Nothing,       // end the click silently
    Stop,          // end the click (after earlier actions)
    Use,           // use request of kind a (3 when 0)
    CloseBag,
    KindDispatch,  // on to the kind dispatch
    NextTable,     // on to the next table
    ItemAction,    // request 87/a
    ClearStatuses, // role statuses 0..27 except 17
    ClayFigure,    // use request, and the battle's clay-figure item := the item
    Feature,       // a window or pointer mode of a feature built elsewhere, named by the text; a = mode
    MarkInUse,     // the merchant items' in-use flag := 1
    GameItem,      // request 152/150 with sub-code a, then the item leaves the bag locally
    StorePill,     // item, value and uses into the pill slot of busy-text entry a
    PillRequest,   // request 158/a (74: pill number b, 1; 80: pill number b, 1, item, value, uses)
    SeaZone,       // request 166/9 with b
    Book,          // the book check of a skill book: a the test (1 training 2, 2 NPC sect, 3 training 0, 4 the
                   // event book, 5 the master book), b the use kind
    Window,        // a window, question or pick of the item families, by name (text), mode a
    Remember,      // the command panel remembers item, value and uses (and the slot)
    MarkSlot,      // the slot's state := (state AND 0x80) OR a
    ClearSlot,     // the slot's state := 0
    ToolWork,      // the role's tool work with the slot's item
    ClearWorkTool, // the role's work-tool value := 0
    CombineTarget, // the role's combine targeting with the slot's item
    CombineItem,   // the role's combine item, value and uses := the slot's
    WorkState,     // the advanced-skill work state := a
    Send,          // request (a >> 8)/(a AND 0xFF); b: -1 nothing, 0..255 one byte, 256 item, value and uses
    Fireworks,     // the map's fireworks display; a 1: at the pointer
    GiveFlower,    // 138/10 with item, value and uses; the flower time := now
    RemoveOne,     // one of the item with value, state 0 and uses leaves the bag locally
    PointerFile,   // pointer file (text) into screen cursor slot a, mode a
    ConfirmUse,    // confirm(slot, text); OK sends use request of kind a (3 when 0)
    ConfirmDo,     // confirm(id a, text); OK runs the answer named b (IuAnswer)
    UseOnTarget,   // request 95 with the item, value and uses
    ManualQuestion, // the level the manual grants now: 0 refuses, else confirm(slot) and OK sends use kind 3
};

// The answers of the questions that ConfirmDo asks.
enum IuAnswer : int32_t {
    AnswerStorePoints10000 = 1, AnswerTakePoints10000, AnswerStorePoints25000, AnswerTakePoints25000,
    AnswerMemoriseAll, AnswerStoreAura, AnswerTakeAura, AnswerConvertBooks, AnswerClassicKey, AnswerUltimateKey,
    AnswerGoldenKey,
};

struct IuStep {
    IuWhen when = IuWhen::Always;
    int64_t a = 0, b = 0;
    IuDo act = IuDo::Stop;
    std::string text;
};

struct IuRow {
    std::vector<ItemRange> items;
    std::vector<IuStep> steps;
};

enum class IuTable : uint8_t {
    FirstGates,     // before the timed-effect items
    MazeCommand,    // 33780
    StageOne,
    StageTwo,
    Permissions,
    StageThreeFirst,
    GroupGates,
    StageThree,
};

enum class IuFlow : uint8_t { Continue, Stop, KindDispatch };

// The table's rows in order (the item-row benchmark builds its reference from them).
const std::vector<IuRow>& ItemUseTable(IuTable table);
// The first row of the table that holds the item, or null.
const IuRow* FindItemUseRow(IuTable table, uint16_t item);
// Runs the item's row of the table (Continue when it has none).
IuFlow RunItemUseTable(IuTable table, Tzor_Role& role, const ItemClick& click, const ItemUseWorld& world);

// The rows of the item families (books, tools, festival, equipment, boxes and travel) by table; the
// tables above take them after their own rows.
std::vector<IuRow> ItemFamilyRows(IuTable table);

// The own character ids the practice-window items are withheld from ([GameMaster] PracticeWithheld of
// setting\Setting.ini, 71..400 unless it says otherwise).
struct IuIdRange {
    int32_t first, last;
};
std::vector<IuIdRange>& PracticeWithheldIds();

// The timed-pill rows 0..16 and the four defence pills, as the role's host keeps them (the server's
// start and end messages set and clear their busy values); the item rows and the shortcut bar read and
// fill them through these.
bool PillRowBusy(int64_t row);
// One of the rows first..last works.
bool AnyPillRowBusy(int64_t first, int64_t last);
// Defence pill 0..3 (28216, 28217, 28218, 28282) works.
bool DefencePillBusy(int64_t index);
// The pill taken goes into its row from the moment its request is sent; a non-zero `start` also starts
// the row's own time (28322 and 28323, which the client times itself).
void StorePillRow(int64_t row, uint16_t item, uint16_t value, uint8_t uses, uint32_t start = 0);
