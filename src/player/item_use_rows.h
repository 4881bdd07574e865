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
    ClayRefusal,          // the clay-figure test gives a text (shown by Refuse)
    Merchant,             // the own character's face is a merchant's
    NotMerchant,
    MerchantFigure,       // the own character's figure is a merchant's
    NotMerchantFigure,
    Riding,               // a horse follows the own character
    NotRiding,
    MerchantItemInUse,    // the in-use flag of the merchant items
    EquipmentHolds,       // equipment slot a holds item b
    JadeInEffect,         // the stage controller's jade flag
    PillBusy,             // the pill slot of busy-text entry a works (the defence pills: b = 1, slot a 0..3)
    AnyPillBusy,          // one of the entries a..b works
    EatenTwice,           // the eaten count of 28219 + a is 2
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
    bool Has(uint16_t item) const;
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

const std::vector<IuRow>& ItemUseTable(IuTable table);
// The first row of the table that holds the item, or null.
const IuRow* FindItemUseRow(IuTable table, uint16_t item);
// Runs the item's row of the table (Continue when it has none).
IuFlow RunItemUseTable(IuTable table, Tzor_Role& role, const ItemClick& click, const ItemUseWorld& world);
