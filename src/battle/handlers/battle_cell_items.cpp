#include "battle/handlers/battle_cell_items.h"

#include <algorithm>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "battle/item_cells.h"
#include "battle/kesh_fight.h"
#include "battle/handlers/battle_messages.h"
#include "martial/kf_sprites.h"
#include "martial/quen_kf_unit.h"
#include "player/zor_items.h"

namespace {

constexpr uint8_t CellItems = 228, JointSkill = 229, PickUp = 232;
constexpr size_t ItemRecord = 4;
// The picked-up notice never grows past this many bytes (cut at a whole character).
constexpr size_t PickUpNoticeBytes = 68;
// The cell byte the team battle's pick-up request carries back: the item's class byte.
constexpr size_t ItemClassByte = 2;
constexpr uint8_t JointLightKind = 0;

// A cell named by a message: a row or column past the grid ends the message.
BattleCell& CiCell(TKesh_Fight& fight, uint8_t row, uint8_t column) {
    if (row > TKesh_Fight::HighestCell || column > TKesh_Fight::HighestCell) throw RangeError();
    return fight.Cell(row, column);
}

// Only fighters show joint skills and pick items up: the first fighter in use with the id (unit ids
// never match), and its slot.
int32_t CiFighterSlot(const TKesh_Fight& fight, int32_t id) {
    if (id >= FirstUnitId) return -1;
    const int32_t used = std::min<int32_t>(fight.usedFighters, TKesh_Fight::FighterCount);
    for (int32_t i = 0; i < used; ++i) {
        const Human& h = fight.fighters[static_cast<size_t>(i)];
        if (h.inUse && h.id == id) return i;
    }
    return -1;
}

const Tzor_ItemTable* CiItems() { return find<Tzor_ItemTable>(); }

void CiPlaceItems(TKesh_Fight& fight, const std::string& body) {
    const Tzor_ItemTable* items = CiItems();
    // A tail shorter than a record is no record.
    const size_t n = body.size() / ItemRecord;
    for (size_t k = 0; k < n; ++k) {
        const size_t at = k * ItemRecord;
        const uint8_t row = BattleFieldByte(body, at), column = BattleFieldByte(body, at + 1);
        const auto item = static_cast<uint16_t>(BattleFieldByte(body, at + 2) | BattleFieldByte(body, at + 3) << 8);
        BattleCell& cell = CiCell(fight, row, column);
        cell.item = item;
        // Item 0 clears the cell; it still takes the class of the table's first record, as every item does.
        cell.itemBytes[ItemClassByte] = items ? items->UsesMaxOf(item) : 0;
        // Flagged at once: a later record that ends the message leaves this one in place.
        fight.cellItemsChanged = 1;
        BattleNoteItemPlaced(fight, row, column);
    }
    fight.cellItemsChanged = 1;
}

bool CiGuardian(uint16_t item) { return (item >= 40421 && item <= 40425) || (item >= 33731 && item <= 33733); }

void CiPickUp(TKesh_Fight& fight, const std::string& body) {
    const int32_t id = BattleFieldInt32(body, 0);
    const uint8_t row = BattleFieldByte(body, 4), column = BattleFieldByte(body, 5);
    BattleCell& cell = CiCell(fight, row, column);
    const int32_t slot = CiFighterSlot(fight, id);
    if (slot < 0) return;
    const Human& picker = fight.fighters[static_cast<size_t>(slot)];
    const Tzor_ItemTable* items = CiItems();
    const std::string itemName = items ? items->NameOf(cell.item) : std::string{};
    const std::string plain = "捡到"_gbk + itemName;
    if (fight.battleKind == 11 || fight.battleKind == 13) {
        // The tournaments tell everyone who took which guardian.
        const std::string text = CiGuardian(cell.item) ? picker.name + " " + "捡到"_gbk + " 守护神"_gbk : plain;
        notices::Notice(CutGbkWhole(text, PickUpNoticeBytes), 0);
    } else if (slot == 0) {
        notices::Notice(CutGbkWhole(plain, PickUpNoticeBytes), 0);
    }
    BattleNoteItemRemoved(fight, row, column);
    cell.item = 0;
    cell.itemCamp = 0;
}

void CiJointSkill(TKesh_Fight& fight, const std::string& body) {
    const int32_t id = BattleFieldInt32(body, 0);
    const auto value = static_cast<int16_t>(BattleFieldByte(body, 4) | BattleFieldByte(body, 5) << 8);
    const uint8_t flag = BattleFieldByte(body, 6), start = BattleFieldByte(body, 7);
    const int32_t slot = CiFighterSlot(fight, id);
    if (slot < 0) return;
    // The light is made once and kept; the battlefield renderer starts it over the fighter.
    if (!find<TRALD_CooperateLight>()) make<TRALD_CooperateLight>().LoadPicture(JointLightKind);
    Human& h = fight.fighters[static_cast<size_t>(slot)];
    h.jointSkill = value * 100 + 1;
    const TQuen_KFManager* arts = find<TQuen_KFManager>();
    h.jointSkillName = arts ? arts->GetSkillName(h.jointSkill) : std::string{};
    h.cooperation = flag;
    h.cooperationStart = start;
}

}  // namespace

void BattleCellItems(TKesh_Fight& fight, uint8_t type, const std::string& body) {
    switch (type) {
        case CellItems: CiPlaceItems(fight, body); return;
        case JointSkill: CiJointSkill(fight, body); return;
        case PickUp: CiPickUp(fight, body); return;
        default: return;
    }
}
