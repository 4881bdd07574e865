/*
 * Keeps the battle's formations and arrays. A command stores the chosen formation and tells the
 * server; marking writes it onto the cells around the fighter; counting then checks who stands
 * correctly on marked cells and sets inFormation, which the formation skill relies on. Arrays are
 * separate: they raise counters on five cells, which removal lowers again. Ids are built as art *
 * 100 + 1 throughout, and fighter 0 is the own fighter.
 */
#include "battle/formations.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/highlight.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "net/msgsender.h"
#include "world/zor_manmanager.h"

namespace {

// One row of the formation table: its pattern as five lines of five positions, '1' where a member stands.
struct FmFormation {
    // The id holds both art and family: 101901 is art 1019, family 10. The size equals the number
    // of '1' positions, and the centre is '1' in each row of the table, so the fighter's own cell
    // belongs to its formation. The slots name the two weapon slots allowed.
    int32_t id;
    uint8_t size;
    uint16_t family;
    uint8_t slotA, slotB;
    const char* lines[5];
};

constexpr FmFormation Formations[] = {
    {101901, 3, 10, 3, 3, {"00000", "01010", "00100", "00000", "00000"}},
    {111301, 7, 11, 2, 11, {"00000", "00000", "10101", "01010", "10001"}},
    {230601, 7, 23, 2, 11, {"00100", "10001", "00100", "10001", "00100"}},
    {261501, 7, 26, 4, 11, {"00000", "01010", "10101", "01010", "00000"}},
    {190701, 5, 19, 2, 2, {"00000", "00000", "00100", "01010", "10001"}},
    {121201, 4, 12, 2, 11, {"00000", "00000", "00100", "01010", "00100"}},
    {361101, 3, 36, 11, 11, {"00000", "00000", "00100", "01010", "00000"}},
    {212301, 3, 21, 2, 2, {"00000", "00000", "00100", "01010", "00000"}},
    {223301, 5, 22, 11, 11, {"00000", "01010", "00100", "01010", "00000"}},
};
// Stands in for an unknown id: its empty pattern marks no cell and its size 0 can never be
// fulfilled.
constexpr FmFormation NoFormation{0, 0, 0, 10, 10, {"00000", "00000", "00000", "00000", "00000"}};

const FmFormation& FmFind(int32_t id) {
    for (const FmFormation& f : Formations)
        if (f.id == id) return f;
    return NoFormation;
}

// The array patterns of kinds 1..4, as (column offset, row offset) from the fighter's cell.
struct FmOffset {
    int8_t column, row;
};
// The column comes first here, unlike the (row, column) order of the cell functions.
constexpr FmOffset ArrayPatterns[4][5] = {
    {{0, 0}, {-2, 0}, {-1, -1}, {1, 1}, {2, 2}},
    {{0, 0}, {-2, 0}, {-1, -1}, {1, -1}, {2, 0}},
    {{0, 0}, {-2, -2}, {-1, -1}, {1, 1}, {1, 2}},
    {{0, 0}, {-1, 1}, {-1, 2}, {1, -1}, {1, -2}},
};
// The four arts stand for array kinds 1..4, kind = art - 4126.
constexpr int32_t FirstArrayArt = 4127, LastArrayArt = 4130;
constexpr uint8_t FormationCommand = 16;

// Throws on an index outside the fighter list, so the functions taking a fighter index can fail
// this way.
Human& FmFighter(TKesh_Fight& fight, int32_t index) {
    if (index < 0 || index >= TKesh_Fight::FighterCount) throw RangeError();
    return fight.fighters[static_cast<size_t>(index)];
}

int32_t FmFighterCount(const TKesh_Fight& fight) {
    return std::min<int32_t>(fight.usedFighters, TKesh_Fight::FighterCount);
}

// A slot outside the array is ignored.
void FmClearSlot(Human& h, int32_t slot) {
    if (slot >= 0 && slot < static_cast<int32_t>(h.slotArts.size())) h.slotArts[static_cast<size_t>(slot)] = 0;
}

// The arts of the two weapon slots of the formation under the fighter's cell are chosen again.
void FmClearFormationSlots(TKesh_Fight& fight, Human& h) {
    // The id is read from the cell, not from the fighter, so this still works after the fighter's
    // own formationId has been set to 0.
    const int32_t id = fight.Cell(h.row, h.column).formationId;
    FmClearSlot(h, FormationSlotA(id));
    FmClearSlot(h, FormationSlotB(id));
}

// The targeting of command 3 or 27 ends when the formation it counted on is gone.
void FmEndTargetingIfAiming(TKesh_Fight& fight) {
    const uint8_t c = fight.selectedCommand;
    // Applies while the own fighter is idle and ready to act; in another state the targeting is
    // left as it is.
    if (fight.fighters[0].actionState == 0 && (c == 3 || c == 27) && fight.IsReadyToAct()) fight.ClearTargeting();
}

// The weapon a character in view shows (its worn item of equipment slot 6), as a weapon code.
int32_t FmShownWeaponCode(const Tzor_ManManager& men, int32_t index) {
    const Tzor_Man* man = men.GetMan(index);
    return man ? TKesh_Fight::WeaponCode(static_cast<uint16_t>(man->looks[2])) : 0;
}

// Defeated and unused fighters do not count as company on the cell.
bool FmAlone(const TKesh_Fight& fight, int32_t j, int32_t count) {
    const Human& f = fight.fighters[static_cast<size_t>(j)];
    for (int32_t i = 0; i < count; ++i) {
        const Human& o = fight.fighters[static_cast<size_t>(i)];
        if (i != j && o.inUse && !o.defeated && o.row == f.row && o.column == f.column) return false;
    }
    return true;
}

}  // namespace

uint8_t FormationSize(int32_t formation) { return FmFind(formation).size; }
uint16_t FormationFamily(int32_t formation) { return FmFind(formation).family; }
uint8_t FormationSlotA(int32_t formation) { return FmFind(formation).slotA; }
uint8_t FormationSlotB(int32_t formation) { return FmFind(formation).slotB; }

// An unlisted slot gives 20, a code that WeaponCodeSlot maps back to slot 0.
int32_t SlotWeaponCode(int32_t slot) {
    switch (slot) {
    case 2: return 12;
    case 3: return 15;
    case 4: return 13;
    case 11: return 0;
    default: return 20;
    }
}

// Slot 11 accepts two codes, 0 and 18; for the other slots both functions agree.
int32_t SlotWeaponCodeAlt(int32_t slot) { return slot == 11 ? 18 : SlotWeaponCode(slot); }

// The reverse of the two functions above. Unknown codes go to slot 0, whose art
// BattleCountFormations sets to 0 for the own fighter, so such a weapon does not count there.
int32_t WeaponCodeSlot(int32_t code) {
    switch (code) {
    case 0:
    case 18: return 11;
    case 12: return 2;
    case 13: return 4;
    case 15: return 3;
    default: return 0;
    }
}

uint8_t BattleFormationPatternAt(TKesh_Fight& fight, int32_t row, int32_t column, int32_t fighter) {
    const Human& f = FmFighter(fight, fighter);
    if (BattleCellDistance(row, column, f.row, f.column) > 4) return 0;
    // Shifts the offsets -2..2 to the indices 0..4, with the fighter at the centre (2, 2).
    const int32_t r = row - f.row + 2, c = column - f.column + 2;
    if (r < 0 || r > 4 || c < 0 || c > 4) return 0;
    int32_t line = 0, position = 0;
    // Each facing reads the one pattern another way round: transposed, flipped by rows, anti-transposed
    // or as it stands.
    switch (f.facing) {
    case 0:
    case 1: line = c, position = r; break;
    case 2:
    case 3: line = 4 - r, position = c; break;
    case 4:
    case 5: line = 4 - c, position = 4 - r; break;
    case 6:
    case 7: line = r, position = c; break;
    default: return 0;
    }
    return FmFind(f.formationId).lines[line][position] == '1' ? 1 : 0;
}

// Handles one cell for one fighter: it either writes the formation's mark or takes an old one off.
// It has to be called for each cell of interest, and cells outside the usable ground are skipped.
void BattleMarkFormationCell(TKesh_Fight& fight, int32_t row, int32_t column, int32_t fighter) {
    const TKesh_Fight::DeployCell* ground = fight.Deploy(row, column);
    if (!ground || !ground->usable) return;
    const Human& f = FmFighter(fight, fighter);
    if (!f.inUse || f.defeated) return;
    BattleCell& cell = fight.Cell(row, column);
    if (f.formationId == 0 || BattleFormationPatternAt(fight, row, column, fighter) == 0) {
        // Not one of the fighter's cells: a mark of its own camp's other formations goes.
        if (f.formationId != 0 && f.formationId == cell.formationId) return;
        // Marks of another camp are left alone.
        if (cell.formationCamp != f.camp) return;
        cell.formationMark = 0;
        cell.formationId = 0;
        cell.formationCamp = 0;
        cell.membersNeeded = 0;
        cell.formationFamily = 0;
        cell.weaponSlotA = cell.weaponSlotB = 10;
        return;
    }
    // A marked cell is not overwritten, whoever's mark it is; the flag reports the conflict, and
    // marks set on other cells stay.
    if (cell.formationMark) {
        fight.formationBlocked = 1;
        return;
    }
    const uint8_t ground2 = cell.objectKind;
    if (cell.totalOccupancy >= 99 && ((ground2 >= 2 && ground2 <= 7) || ground2 == 9)) {
        fight.formationBlocked = 1;
        return;
    }
    const FmFormation& form = FmFind(f.formationId);
    cell.formationMark = 1;
    cell.formationCamp = f.camp;
    cell.formationId = f.formationId;
    // Size, family and slots are copied onto the cell, so the counting below works from the cell
    // without the table.
    cell.membersNeeded = form.size;
    cell.formationFamily = form.family;
    cell.weaponSlotA = form.slotA;
    cell.weaponSlotB = form.slotB;
    fight.formationMarked = 1;
}

// Counts, for each camp, the members standing correctly, then sets every fighter's state from the
// totals. It tells the server when the own fighter's state changes. Without a character list
// nobody is counted, so everyone falls out of formation.
void BattleCountFormations(TKesh_Fight& fight) {
    Human& own = fight.fighters[0];
    own.slotArts[0] = 0;
    for (int32_t slot : {2, 3, 4}) own.slotArts[static_cast<size_t>(slot)] = static_cast<int16_t>(BattleSelectedSkill(slot));
    const int32_t unarmed = BattleSelectedSkill(11);
    // Art 3800 counts as 2307 here, which puts it into family 23.
    own.slotArts[11] = static_cast<int16_t>(unarmed == 3800 ? 2307 : unarmed);
    const int32_t formationArt = BattleSelectedSkill(10);
    own.formationKnown = formationArt != 0 ? formationArt * 100 + 1 : 0;

    // One counter for each camp value; camp 255 is skipped in both loops.
    std::array<int32_t, 256> members{};
    const int32_t count = FmFighterCount(fight);
    const Tzor_ManManager* men = find<Tzor_ManManager>();
    for (int32_t j = 0; j < count && men; ++j) {
        const Human& f = fight.fighters[static_cast<size_t>(j)];
        if (f.camp == 255 || !f.inUse || f.defeated) continue;
        const int32_t seen = men->IndexOfId(f.id);
        if (seen < 0) continue;
        const int32_t v = FmShownWeaponCode(*men, seen);
        // The own fighter is judged by the weapon in hand, the others by the weapon they show. The
        // art below is still picked by the shown one for everybody.
        const int32_t w = j == 0 ? TKesh_Fight::WeaponCode(BattleWeaponInHand().first) : v;
        const BattleCell& cell = fight.Cell(f.row, f.column);
        if (!cell.formationMark || cell.formationCamp != f.camp || f.formationKnown == 0 ||
            cell.formationId != f.formationKnown)
            continue;
        const int32_t art = f.slotArts[static_cast<size_t>(WeaponCodeSlot(v))];
        // The art for the weapon must belong to the formation's family: art 2307 fits 230601, as
        // both give 23.
        if (art == 0 || art / 100 != cell.formationFamily) continue;
        // Two fighters on one cell both fail this test.
        if (!FmAlone(fight, j, count)) continue;
        if (w != SlotWeaponCode(cell.weaponSlotA) && w != SlotWeaponCode(cell.weaponSlotB) &&
            w != SlotWeaponCodeAlt(cell.weaponSlotA) && w != SlotWeaponCodeAlt(cell.weaponSlotB))
            continue;
        ++members[f.camp];
    }

    // Taken before the loop resets the flag, since the messages depend on the change.
    const bool wasIn = own.inFormation != 0;
    for (int32_t k = 0; k < count; ++k) {
        Human& f = fight.fighters[static_cast<size_t>(k)];
        if (f.camp == 255) continue;
        f.campMembers = static_cast<uint8_t>(std::min(members[f.camp], 255));
        f.inFormation = 0;
        const BattleCell& cell = fight.Cell(f.row, f.column);
        // The number must match exactly; a camp with more counted members than needed is not in
        // formation either.
        if (cell.membersNeeded != 0 && cell.formationCamp == f.camp && cell.membersNeeded == f.campMembers)
            f.inFormation = 1;
        if (k == 0 && !wasIn && f.inFormation && f.formationId != 0) BattleSendCommand(232, 1, 0);
    }
    if (wasIn && !own.inFormation) {
        BattleSendCommand(232, 0, 0);
        FmEndTargetingIfAiming(fight);
    }
}

// Takes the formation from the fighter and resets the whole camp's formation state, since no
// member can keep it alone.
void BattleCancelFormation(TKesh_Fight& fight, int32_t fighter) {
    Human& a = FmFighter(fight, fighter);
    a.formationId = 0;
    a.campMembers = 0;
    a.formationKnown = 0;
    FmClearFormationSlots(fight, a);
    a.inFormation = 0;
    fight.formationBlocked = 0;
    fight.formationMarked = 0;
    // Runs after the fighter's formationId is 0 and both flags are reset, so it works on the new
    // state.
    BattleHighlightRange(fight, 4, fighter);
    const int32_t count = FmFighterCount(fight);
    for (int32_t i = 0; i < count; ++i) {
        Human& h = fight.fighters[static_cast<size_t>(i)];
        if (h.camp != a.camp) continue;
        h.campMembers = 0;
        h.formationKnown = 0;
        FmClearFormationSlots(fight, h);
        h.inFormation = 0;
        // The server hears of it only if the own fighter is in that camp.
        if (i == 0) BattleSendCommand(232, 0, 0);
    }
    if (a.camp == fight.fighters[0].camp) FmEndTargetingIfAiming(fight);
}

void BattleFormationCommand(TKesh_Fight& fight) {
    const TableStructure& list = fight.buttons[FormationCommand];
    // Entries 1..count are in use; a count beyond the list names no entry.
    if (list.skillCount == 0 || list.skillCount >= list.skills.size()) return;
    // The entry at the count is the one used: with three entries it is skills[3], and skills[0] is
    // not part of the list.
    const int32_t s = list.skills[list.skillCount].skill;
    Human& own = fight.fighters[0];
    if (s >= FirstArrayArt && s <= LastArrayArt) {
        // An array and a formation exclude each other here, so the one is given up before the
        // other is asked for.
        if (own.formationId != 0) {
            own.formationId = 0;
            BattleSendCommand(236, 0, 0);
        }
        // Choosing the array already laid takes it down and returns without ending the command.
        if (own.arrayLaid == s * 100 + 1) {
            BattleSendArrayRequest(0);
            return;
        }
        if (own.arrayLaid != 0) BattleSendArrayRequest(0);
        BattleSendArrayRequest(s * 100 + 1);
        fight.EndCommand(true);
        return;
    }
    if (own.arrayLaid != 0) BattleSendArrayRequest(0);
    BattleSendCommand(231, 0, 0);
    // Changing to a different formation first reports the old one as given up. In each case
    // formationId is changed before command 236 is sent.
    if (own.formationId != 0 && own.formationId != s * 100 + 1) {
        own.formationId = 0;
        BattleSendCommand(236, 0, 0);
    }
    own.formationId = s * 100 + 1;
    BattleSendCommand(236, 0, 0);
    fight.EndCommand(true);
}

void BattleUseFormationSkill(TKesh_Fight& fight, int32_t art) {
    Human& own = fight.fighters[0];
    if (!own.inFormation) return;
    const int32_t f = fight.Cell(own.row, own.column).formationId;
    const int32_t family = FormationFamily(f);
    // Within a matching family the formation's own art replaces the chosen one: art 2307 on a cell
    // of 230601 becomes 2306, so the action number is 230601. The level is then read for the
    // replaced art.
    if (family == art / 100 || (art == 3800 && family == 23)) art = f / 100;
    own.actionNumber = art * 100 + 1;
    own.actionLevel = static_cast<int16_t>(BattleSkillLevel(art));
}

// Raises the array's counter on its cells and notes them for removal. It does not set arrayLaid,
// which BattleRemoveArrayMarks needs to find the counter.
void BattlePlaceArrayMarks(TKesh_Fight& fight, int32_t fighter, int32_t kind) {
    if (kind < 1 || kind > 4) return;
    Human& f = FmFighter(fight, fighter);
    for (size_t i = 0; i < f.arrayCells.size(); ++i) {
        const FmOffset o = ArrayPatterns[kind - 1][i];
        const int32_t c = f.column + o.column, r = f.row + o.row;
        Human::ArrayCell& entry = f.arrayCells[i];
        if (c < 0 || c > TKesh_Fight::HighestCell || r < 0 || r > TKesh_Fight::HighestCell) {
            // Beyond the field: nothing to count, and nothing to take off later.
            entry.column = entry.row = ArrayCellUnused;
            continue;
        }
        // A count rather than a flag, so overlapping arrays of one kind can be removed one by one.
        ++fight.Cell(r, c).effects[static_cast<size_t>(kind - 1)];
        entry.column = static_cast<uint8_t>(c);
        entry.row = static_cast<uint8_t>(r);
    }
}

void BattleRemoveArrayMarks(TKesh_Fight& fight, int32_t fighter) {
    Human& f = FmFighter(fight, fighter);
    if (f.arrayLaid < 412701 || f.arrayLaid > 413001) return;
    // 412701 gives index 0 and 413001 gives 3, the same as kind - 1 at placing.
    const size_t k = static_cast<size_t>(f.arrayLaid / 100 - 4126 - 1);
    f.arrayLaid = 0;
    f.arrayState = {};
    for (Human::ArrayCell& entry : f.arrayCells) {
        // The range test keeps entries that fell outside the field from touching a counter.
        if (entry.column <= TKesh_Fight::HighestCell && entry.row <= TKesh_Fight::HighestCell) {
            int32_t& counter = fight.Cell(entry.row, entry.column).effects[k];
            if (counter > 0) --counter;
        }
        // Entries and arrayLaid are both cleared, so a second call changes nothing.
        entry = {};
    }
}

// Sends the array's id, or 0 to take it down, as four bytes, low byte first: 412701 becomes 1D 4C
// 06 00. Nothing is sent without a sender.
void BattleSendArrayRequest(int32_t array) {
    Tzor_MsgSender* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    const uint32_t v = static_cast<uint32_t>(array);
    std::string payload;
    for (int shift = 0; shift < 32; shift += 8) payload.push_back(static_cast<char>((v >> shift) & 0xFF));
    // The check byte also covers the command number 236, which is not in the payload itself, but
    // not the final 1, so it must be added before that.
    payload.push_back(static_cast<char>(Tzor_MsgSender::CheckByte(std::string(1, char(236)) + payload)));
    payload.push_back(1);
    sender->SendBattleCommand(236, payload);
}
