/*
 * Turns an item picked for use into an aimed battle action and keeps the item state that lasts
 * through a battle. BeginItemUse stores the item in slot 0 of the fighters, picks a command from
 * the item's number and kind, then either executes a bomb at once or hands over to
 * PrepareItemTargeting, which reads the stored item back to mark the cells in reach.
 * ClearTargeting drops the pending choice and its marking, while ClearCarryOver resets what would
 * outlast a battle. The free functions that take a pointer accept null and then answer false or do
 * nothing.
 */
#include "battle/battle_items.h"

#include <algorithm>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/command_buttons.h"
#include "battle/highlight.h"
#include "battle/kesh_fight.h"
#include "battle/movement.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

constexpr uint16_t SummonPictureItem = 48007;
constexpr uint16_t BodyguardItem = 48005;
constexpr uint8_t SpectatorEntry = 6;
// The item record's byte that gives an item action its area.
constexpr size_t ItemAreaByte = itemrec::Battle;

// The role's skill-group levels the item actions use: poison 8, medicine 9, hidden weapons 14.
constexpr int32_t PoisonGroup = 8, MedicineGroup = 9, HiddenWeaponGroup = 14;

// Group levels sit at every second attribute from 100, so poison group 8 reads attribute 116 and
// hidden weapons, group 14, read 128. The clamp comes before the narrowing, so a level above 32767
// stays at 32767 instead of wrapping negative. Without a role the level is 0.
int16_t BiGroupLevel(int32_t group) {
    const auto* role = find<Tzor_Role>();
    if (!role) return 0;
    const int64_t level = role->Attr(100 + 2 * group);
    return static_cast<int16_t>(std::clamp<int64_t>(level, 0, INT16_MAX));
}

}  // namespace

namespace battleitems {

bool IsSpecialUseItem(uint16_t item) { return (item >= 58027 && item <= 58031) || item == 58179; }

bool IsBombItem(uint16_t item) {
    switch (item) {
        case 28267: case 28268: case 28271: case 28272: case 28331: case 30004: return true;
        default: return false;
    }
}

bool IsClayFigureItem(uint16_t item) { return item >= 58603 && item <= 58635; }

bool ItemUseBlocked(const TKesh_Fight* fight) { return fight && fight->groundItemFlag; }

bool AttributeWeaponEffect(const TKesh_Fight* fight) {
    return fight && std::any_of(fight->attributeWeaponEffects.begin(), fight->attributeWeaponEffects.end(),
                                [](uint8_t on) { return on != 0; });
}

bool ClayFigureEffect(const TKesh_Fight* fight) { return fight && fight->clayFigure != 0; }

// A later figure replaces the one in force; a number outside the figure range leaves it standing.
void SetClayFigure(TKesh_Fight* fight, uint16_t item) {
    if (fight && IsClayFigureItem(item)) fight->clayFigure = item;
}

void ClearCarryOver(TKesh_Fight* fight) {
    if (!fight) return;
    fight->fighters[0].hiddenWeapon = {};
    fight->specialUseItem = 0;
    fight->summonPictureFrame = 0;
    fight->bodyguardCalled = false;
    fight->clayFigure = 0;
    fight->attributeWeaponEffects = {};
    fight->groundItemFlag = false;
    fight->continuousArmed = false;
}

// The item must already be in hiddenWeapon, because its record supplies the area.
void PrepareItemTargeting(TKesh_Fight& fight, uint8_t leastReach) {
    Human& own = fight.fighters[0];
    fight.ComputeActionReach(0, 0);
    // This has to follow ComputeActionReach, whose result it raises: a reach of 2 with a least
    // reach of 3 becomes 3, while 5 stays 5.
    own.attackReach = std::max(own.attackReach, leastReach);
    const auto* table = find<Tzor_ItemTable>();
    const std::string_view record = table ? std::string_view(table->GetItemRecord(own.hiddenWeapon.item)) : std::string_view{};
    // A missing or too short record gives area 0. The cast reads the byte as 0 to 255, so 0x90
    // counts as 144 even where char is signed.
    own.areaSize = record.size() > ItemAreaByte ? static_cast<uint8_t>(record[ItemAreaByte]) : 0;
    BattleMarkReach(fight, own.row, own.column, own.camp, own.attackReach, static_cast<uint8_t>(own.areaShape));
    BattleHighlightRange(fight, 2, 0);
    BattleHighlightRange(fight, 5, 0);
    fight.RefreshTargetFlags();
}

}  // namespace battleitems

void TKesh_Fight::ClearTargeting() {
    entrySelection = {};
    // A spectator gets no reopen request for the command strip.
    if (setup.typeByte != SpectatorEntry) stripReopenRequest = true;
    validatingCommand = 0;
    entryState = 0;
    ClearRangeMarking(*this);
    specialUseItem = 0;
}

void TKesh_Fight::BeginItemUse(uint16_t item, uint16_t value, uint8_t uses) {
    Human& own = fighters[0];
    // Leaving here, before the first write, keeps the current targeting and held item intact when
    // the fighter cannot act yet.
    if (!IsReadyToAct()) return;
    continuousArmed = false;
    for (int32_t row = 0; row <= highestCell; ++row)
        for (int32_t column = 0; column <= highestCell; ++column) {
            BattleCell& cell = Cell(row, column);
            cell.targetMark = 0;
            cell.areaMark = 0;
        }
    const auto* table = find<Tzor_ItemTable>();
    const uint8_t kind = table ? table->KindOf(item) : 0;
    own.hiddenWeapon.item = item;
    own.hiddenWeapon.value = value;
    own.hiddenWeapon.uses = uses;
    own.hiddenWeapon.tableRow = static_cast<uint16_t>(table ? table->GetItemRecordIndex(item) : 0);
    own.hiddenWeapon.kind = kind;
    own.hiddenWeapon.count = 1;

    if (battleitems::IsSpecialUseItem(item)) {
        specialUseItem = item;
        validatingCommand = 5;
    }
    // The kind is tested after the special-use number and so has the last word: a special-use item
    // of kind 6 ends as command 4, with specialUseItem still set.
    if (kind == 6) validatingCommand = 4;
    else if (kind >= 18 && kind <= 20) validatingCommand = 6;
    else if (kind == 32) validatingCommand = 5;

    stripShown = 0;
    switch (validatingCommand) {
        case 4:
            own.actionNumber = battleitems::HiddenWeaponAction;
            own.actionLevel = BiGroupLevel(HiddenWeaponGroup);
            break;
        case 5:
            own.actionNumber = battleitems::PoisonAction;
            own.actionLevel = BiGroupLevel(PoisonGroup);
            break;
        case 6:
            own.actionNumber = battleitems::HealingAction;
            own.actionLevel = BiGroupLevel(MedicineGroup);
            break;
        default: break;
    }

    // The bomb items go straight into the special attack, as the player's own choice.
    if (battleitems::IsBombItem(item)) {
        selectedCommand = 3;
        // Replaces the action number the switch may have set; the return below skips the reach
        // marking.
        own.actionNumber = battleitems::HealingAction;
        ExecuteCommand(true);
        return;
    }
    const uint8_t leastReach = validatingCommand == 4 ? 3 : (validatingCommand == 5 || validatingCommand == 6) ? 2 : 0;
    battleitems::PrepareItemTargeting(*this, leastReach);
}

void TKesh_Fight::MarkSummonItemUsed(uint16_t item) {
    if (item == SummonPictureItem) {
        // Only a picture at frame 0 is started, so using the item again does not restart one
        // already running.
        if (summonPictureFrame == 0) summonPictureFrame = 1;
    } else if (item == BodyguardItem) {
        if (bodyguardCalled) notices::Notice("贴身护卫己经被召唤"_gbk);
        else bodyguardCalled = true;
    }
}
