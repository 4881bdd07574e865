/*
 * Decides which rows and cells of a battle are special: safe and buffer rows, exits, teleports,
 * walls, gates and blocked cells. The cell lists are constant texts keyed by battle or map number;
 * a query picks the entries with its key, has each text turned once into rectangles and tests the
 * cell against them. The safe and buffer rows come from one threshold lookup that the marking and
 * the notices share. Trimming a move mark raises fight.zoneClipped and the refusal notices lower
 * it again, so the trimming has to run before the notice is asked for.
 */
#include "battle/zones.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "base/gbk.h"
#include "battle/kesh_fight.h"

namespace {

// One run of cells: rows r0..r1, columns c0..c1.
struct ZnRun {
    int32_t r0, r1, c0, c1;
};

// One cell list as written in the maps' own notation: "row: columns; row: columns", a row or column
// range a-b includes both ends and a comma separates column groups of one row. `key` is the battle
// number or map number; `gate` names the gate unit (1..4) that must stand for the list to hold, 0 none.
struct ZnList {
    int32_t key;
    const char* cells;
    uint8_t gate = 0;
};

// "a" or "a-b" at p; advances p.
void ZnRange(const char*& p, int32_t& lo, int32_t& hi) {
    // strtol stops at the first character that is not part of the number, so "36-87" gives 36 with
    // p on the dash, and the second call gives 87. It consumes nothing where no digit follows, so
    // a list must have a number in each row and column place, or ZnParse would not advance.
    char* end = nullptr;
    lo = hi = static_cast<int32_t>(std::strtol(p, &end, 10));
    p = end;
    if (*p == '-') {
        ++p;
        hi = static_cast<int32_t>(std::strtol(p, &end, 10));
        p = end;
    }
}

// Each column group becomes a run of its own that repeats the row range: "30: 21-22, 41" gives
// {30, 30, 21, 22} and {30, 30, 41, 41}, and "44-47: 33" gives {44, 47, 33, 33}.
std::vector<ZnRun> ZnParse(const char* text) {
    std::vector<ZnRun> runs;
    const char* p = text;
    while (*p) {
        while (*p == ' ' || *p == ';') ++p;
        // A text ending in a space or semicolon stops here; otherwise the end of the text would be
        // read as row 0, column 0 and add that cell to the list.
        if (!*p) break;
        int32_t r0 = 0, r1 = 0;
        ZnRange(p, r0, r1);
        while (*p == ' ' || *p == ':') ++p;
        for (;;) {
            int32_t c0 = 0, c1 = 0;
            ZnRange(p, c0, c1);
            runs.push_back({r0, r1, c0, c1});
            while (*p == ' ') ++p;
            // Only a comma continues the same rows. The semicolon is left in place for the outer
            // loop, which skips it and reads the next row range.
            if (*p != ',') break;
            ++p;
            while (*p == ' ') ++p;
        }
    }
    return runs;
}

// The runs of a list, parsed on first use (the lists are constant; the unit steps ask per cell).
const std::vector<ZnRun>& ZnRuns(const char* text) {
    // The key is the address of the text, not its content, so only texts that live as long as the
    // program, such as the literals in the tables, may be passed. The returned reference stays
    // valid when later lists are added, because an unordered_map does not move its elements on a
    // rehash.
    static std::unordered_map<const char*, std::vector<ZnRun>> parsed;
    auto it = parsed.find(text);
    if (it == parsed.end()) it = parsed.emplace(text, ZnParse(text)).first;
    return it->second;
}

bool ZnInText(const char* text, int32_t row, int32_t column) {
    for (const ZnRun& r : ZnRuns(text))
        if (row >= r.r0 && row <= r.r1 && column >= r.c0 && column <= r.c1) return true;
    return false;
}

template <size_t N>
bool ZnInLists(const ZnList (&lists)[N], int32_t key, int32_t row, int32_t column, uint8_t gates = 0) {
    // Cells off the grid belong to no list, even where a run is written wide, as the one of map
    // 17339 is.
    if (row < 0 || row > TKesh_Fight::HighestCell || column < 0 || column > TKesh_Fight::HighestCell) return false;
    // Several entries may carry the same key, as 17002 does with one free and two gated lists, so
    // a miss in one entry must not end the search.
    for (const ZnList& l : lists) {
        if (l.key != key) continue;
        // A gated entry holds only if its gate's bit is set: gate 1 needs bit value 2, gate 4
        // needs 16. Callers that leave `gates` at 0 never match a gated entry.
        if (l.gate != 0 && !(gates & (1u << l.gate))) continue;
        if (ZnInText(l.cells, row, column)) return true;
    }
    return false;
}

bool ZnIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool ZnOneOf(int32_t v, std::initializer_list<int32_t> set) {
    for (int32_t s : set)
        if (v == s) return true;
    return false;
}

// ---- the lists ----

constexpr ZnList BaseStrips[] = {
    {1733400, "79: 36-87; 80: 36-87; 81: 36-86"},
    {1733600, "20: 38-69; 21: 37-70; 22: 36-71"},
};

constexpr ZnList ExitCells[] = {
    {1711100, "50: 38-41; 51: 69-72"},
    {1711400, "30: 36-39; 44-47: 33"},
    {1711700, "38: 32-35, 59-62"},
};

constexpr ZnList TeleportCells[] = {
    {1710900, "28: 25-28; 39: 44-45; 40: 44-45"},
    {1711000, "10: 24-25; 11: 24-25; 47: 34-35; 48: 34-35"},
    {1711100, "81: 57-60"},
    {1711200, "24: 23-26; 42: 27-28; 43: 27-28"},
    {1711300, "39: 24-25; 40: 24-25; 63: 47-50"},
    {1711400, "40: 55-56; 41: 55-56"},
    {1711500, "18: 22-25; 59: 52-53; 60: 52-53"},
    {1711600, "34: 45-47; 35: 45; 72: 57-58; 73: 57-58"},
    {1711700, "59: 46-49"},
    {1711800, "14: 23-24; 15: 23-24; 34: 43-44; 35: 43-44; 38: 27; 39: 28; 40: 29; 41: 30"},
    {1711900, "10: 19-20; 11: 19-20; 22: 34; 23: 35; 24: 36; 25: 37; 29: 19; 30: 19-20; 31: 20"},
    {1712000, "27: 39; 28: 40; 29: 41; 30: 42; 31: 24; 32: 25; 33: 26; 34: 27"},
    {1712100, "17: 22-25; 45: 35-36; 46: 35-36"},
    {1712200, "16: 26; 17: 26-27; 18: 27; 28: 39; 29: 40; 30: 21-22, 41; 31: 21-22, 42"},
    {1712300, "15: 23-24; 16: 23-24; 30: 41; 31: 42; 32: 43; 33: 44; 42: 31; 43: 32; 44: 33; 45: 34"},
    {1712400, "30: 21-22; 31: 21-22; 33-36: 43; 43: 32; 44: 33; 45: 34; 46: 35"},
    {1712500, "15: 16-19; 29: 40; 30: 41; 31: 42; 32: 43; 44: 33-34; 45: 33-34"},
    {1712600, "18: 30; 19: 31; 20: 32; 21: 33; 35: 25; 36: 26; 37: 27; 38: 28"},
    {1712700, "21: 14-15; 22: 14-15; 30: 41; 31: 42; 32: 43; 33: 44; 43: 32; 44: 33; 45: 34; 46: 35"},
};

constexpr ZnList ModeTeleportCells[] = {
    {1733700, "21-28: 17; 58: 47-52"},
    {1733800, "21: 31-37; 52: 38-41; 53: 38-41"},
    {1734200, "23: 38-42; 24: 38-42; 103: 68-72"},
    {1734300, "35: 42-44; 36: 42-44; 59: 43-46; 60: 43-46"},
    {1734400, "28: 30-33; 29: 30-33; 56: 38-42; 57: 38-42"},
    {1734500, "39: 42-44; 40: 42-44; 73-77: 91-92"},
    {1734600, "42: 51-59; 77: 58-64"},
    {1735700, "39: 42-46; 89: 56-59; 90: 56-59"},
    {1735800, "12: 17-22; 23: 14-17"},
    {1736100, "45: 44-52; 105: 63-71"},
    {1736200, "45-48: 55-56; 57: 44-48; 58: 44-48"},
    {1736300, "37-40: 31-32; 41-51: 53"},
};

// Keyed by the own map, not by the battle number. Adjacent literals of one entry join into one
// text, so a line that is continued must keep its closing separator.
constexpr ZnList MapTeleportCells[] = {
    {17128, "60-67: 19; 72-75: 98"},
    {17129, "15: 16-20; 16-18: 16; 39-43: 28; 46-50: 95"},
    {17164, "20: 29-31; 21: 29-31; 37-39: 43"},
    {17165, "21: 33; 22: 34; 23: 35; 24: 36; 25: 37; 26: 38; 35-37: 46-47; 45: 34-37; 46: 35-36"},
    {17166, "18: 30; 19: 31; 20: 32; 21: 33; 22: 34; 23: 35; 24: 36; 34: 24; 35: 25; 36: 26; 37: 27; 38: 28; "
            "40: 42; 41: 41; 42: 40; 43: 39"},
    {17167, "29: 22; 30: 21-22; 31: 21-22; 40-44: 38"},
    {17168, "10: 19-21; 11: 19-21; 19: 12-13; 20: 12-13; 21: 12-13, 33; 22: 34; 23: 35; 24: 36; 25: 37; "
            "28: 18; 29: 18-19; 30: 19-20; 31: 20"},
    {17169, "15: 16-20; 16-18: 16; 28: 39; 29: 40; 30: 41; 31: 42; 32: 43; 33: 44; 34: 45"},
    {17170, "18: 29; 19: 30; 20: 31; 21: 14-15, 32; 22: 14-15, 33; 23: 14-15; 33-37: 42-43"},
    {17171, "30: 21-22, 41; 31: 21-22, 41; 32: 21-22, 41-42; 33: 42-43; 34-36: 43; 43: 32; 44: 33; 45: 34; "
            "46: 35; 47: 36"},
    {17172, "15: 23-25; 16: 23-25; 42: 31-32; 43: 32-33; 44: 33-34; 45: 34-35"},
};

// Read in mode 5 only. The battle pairs 9608 and 9612, 9609 and 9613, and 9610 and 9611 have equal
// cells here and equal rows in BattleZoneThresholds.
constexpr ZnList SiegeBlockedCells[] = {
    {9606, "81: 100-106; 82: 100, 103-106; 83: 100, 103-106; 84-88: 100-106"},
    {9607, "82: 99, 102-107; 83: 99, 102-107; 84-88: 99-107"},
    {9608, "86: 104-113; 87: 104, 107-113; 88: 93, 104, 107-113; 89-94: 104-113; 119: 93"},
    {9612, "86: 104-113; 87: 104, 107-113; 88: 93, 104, 107-113; 89-94: 104-113; 119: 93"},
    {9609, "81: 99-106; 82: 99, 102-106; 83: 99, 102-106; 84-88: 99-106"},
    {9613, "81: 99-106; 82: 99, 102-106; 83: 99, 102-106; 84-88: 99-106"},
    {9610, "82: 102-108; 83: 102-108; 84-88: 100-108"},
    {9611, "82: 102-108; 83: 102-108; 84-88: 100-108"},
};

constexpr ZnList ObstacleCells[] = {
    {430200, "23: 32; 24: 26, 36; 25: 30; 26: 30, 34; 27: 27; 29: 30, 38; 30: 27, 29; 31: 24, 39, 43; 33: 30; "
             "34: 26, 42; 35: 26, 29, 34; 36: 38; 37: 30; 38: 30, 37; 39: 35; 40: 32; 42: 36"},
    {460000, "9: 18; 11: 17; 12: 17, 19; 13: 18, 20; 15: 16-17, 20; 16: 21; 17: 24; 18: 17-18, 21, 24; 19: 24; "
             "20: 18, 23; 21: 17; 22: 20, 24; 23: 17, 23; 24: 22"},
    {480200, "45: 60; 47: 58; 48: 59; 49: 57; 50: 49, 52, 56; 51: 53, 60; 52: 56, 58; 53: 53; 54: 52, 60-61; "
             "56: 58-59; 57: 51, 53; 58: 56-57; 59: 50, 55; 60: 53"},
};

constexpr ZnList BarrierCells[] = {
    {645500, "22: 29; 23: 25; 24: 25; 25: 22, 24, 26, 29-30; 26: 21, 27-28; 37: 23"},
    {645600, "22: 29; 23: 25; 24: 25; 25: 22, 24, 26, 29-30; 26: 21, 27-28; 37: 23"},
    {819100, "12: 14, 16-17; 13: 15; 14: 17; 15: 17; 16: 16; 17: 17; 18: 16; 19: 13-17"},
};

// The team battles' gate units: units-table slot and kind of gates 1..4.
struct ZnGate {
    int32_t slot, kind;
};
// Entry 0 is a filler so that a gate number indexes the table directly.
constexpr ZnGate Gates[] = {{0, 0}, {85, 60329}, {86, 60330}, {87, 60331}, {88, 60332}};

// Keyed by the own map. Entries without a gate always hold, the others only while their gate
// stands: on map 17002 the cell (60, 48) is wall as long as slot 85 holds a living unit of kind
// 60329.
constexpr ZnList MapWallCells[] = {
    {17001, "19: 43-69; 73: 43-45; 74: 43-45; 87: 51-58"},
    {17002, "16: 47-66; 96: 75-82"},
    {17002, "59-60: 47-49; 78-79: 45-47", 1},
    {17002, "59-60: 80-82; 78-79: 82-84", 2},
    {17003, "101: 68-75"},
    {17003, "59-60: 47-49; 78-79: 47-49", 3},
    {17003, "59-60: 76-78; 78-79: 77-79", 4},
    {17128, "27: 59-63; 28-36: 76-77; 37-41: 49-50, 76-77"},
    {17129, "70-74: 51; 70-75: 73; 88: 54-58"},
    {17339, "98-250: 0-250"},
};

// The key 0 is not looked up in this and the next two tables: BattleMarkBlockedCells chooses the
// table by mode and reads its first entry only, so further cells belong in that same text.
constexpr ZnList BlockedMode13[] = {
    {0, "20: 51, 66; 26: 69; 27: 57; 30: 51, 54; 33: 72, 78; 36: 54, 77; 39: 55; 40: 52; 41: 76; 43: 51, 80; "
        "48: 49, 58; 51: 54, 57, 83; 53: 49; 58: 58, 72; 59: 83; 62: 54; 67: 57; 68: 55; 71: 83; 73: 51-52; "
        "75: 57, 82, 84; 77: 84; 83: 45; 85: 72; 88: 48, 55; 90: 69"},
};
constexpr ZnList BlockedMode20[] = {
    {0, "28: 55; 29: 60; 31: 55; 32: 70; 33: 51; 42: 65-66; 43: 54, 56; 46: 54; 49: 54, 80; 51: 80; 53: 53, 80; "
        "55: 80; 58: 52; 61: 63-67; 65: 49-51, 76; 66: 72; 74: 74; 75: 62; 77: 55, 68; 79: 60; 80: 54, 74; "
        "82: 53; 90: 73"},
};
constexpr ZnList BlockedMode14[] = {
    {0, "23: 57; 24: 53; 27: 49, 61; 30: 62, 76; 38: 64; 39: 54; 40: 66; 46: 75; 48: 65; 51: 66; 53: 51, 72; "
        "60: 50; 63: 68; 67: 51; 78: 66; 81: 53, 63; 83: 71; 84: 51; 88: 78"},
};

// Which gates stand: bit g for gate g whose unit is alive and of its kind.
uint8_t ZnStandingGates(const TKesh_Fight& f) {
    uint8_t bits = 0;
    for (uint8_t g = 1; g <= 4; ++g) {
        // The kind is tested beside the life because a living unit of another kind in the slot
        // does not count as the gate. With gates 1 and 3 standing the result is 2 + 8 = 10.
        const Human& u = f.units[static_cast<size_t>(Gates[g].slot)];
        if (u.life > 0 && u.kind == Gates[g].kind) bits = static_cast<uint8_t>(bits | (1u << g));
    }
    return bits;
}

bool ZnHoldsTally(const Human& own) { return own.tigerTally != 0; }

}  // namespace

// ---- zones ----

BattleZoneRows BattleZoneThresholds(uint8_t mode, int32_t battleNumber) {
    struct Row {
        int32_t battle, safe, buffer;
    };
    // The columns are battle, safe and buffer, and both rows are exclusive limits. In battle 9606,
    // rows 147 and 148 are buffer only, and the safe zone starts at row 149.
    static constexpr Row Mode5[] = {{9606, 148, 146}, {9607, 152, 150}, {9608, 150, 148}, {9612, 150, 148},
                                    {9609, 151, 149}, {9613, 151, 149}, {9610, 146, 144}, {9611, 146, 144}};
    if (mode == 5)
        for (const Row& r : Mode5)
            if (r.battle == battleNumber) return {true, r.safe, r.buffer};
    // Mode 5 has already found its row for each of these battles, so this line takes the zones
    // away from the other modes, which would otherwise get the general rows below.
    if (ZnIn(battleNumber, 9606, 9613)) return {};
    // For the remaining battles of these modes, rows 88 and 89 are buffer only and the safe zone
    // starts at row 90.
    if (ZnOneOf(mode, {5, 11, 13, 15})) return {true, 89, 87};
    return {};
}

bool BattleIsInSafeZone(const TKesh_Fight& fight, int32_t row) {
    const BattleZoneRows z = BattleZoneThresholds(fight.battleKind, fight.setup.battleNumber);
    return z.present && row > z.safe;
}

bool BattleIsInBufferZone(const TKesh_Fight& fight, int32_t row) {
    const BattleZoneRows z = BattleZoneThresholds(fight.battleKind, fight.setup.battleNumber);
    // The buffer limit lies two rows before the safe limit in every case, so a row of the safe
    // zone answers true here as well. Callers that mean the buffer alone must also rule out the
    // safe zone.
    return z.present && row > z.buffer;
}

// Takes the move mark off a cell the own fighter may not enter from where he stands. In battle
// 9606, a camp 1 fighter at row 140 loses the mark on row 147, while a fighter of another camp
// without the tally keeps it and loses only those from row 149 on. Mode 15 has zones too, but its
// marks are not trimmed here.
void BattleTrimZoneMoveMarks(TKesh_Fight& fight, int32_t row, int32_t column) {
    if (!ZnOneOf(fight.battleKind, {5, 11, 13})) return;
    BattleCell* cell = fight.CellAt(row, column);
    if (!cell) return;
    const Human& own = fight.fighters[0];
    // The rule holds only for a fighter still outside the buffer; one who is already inside keeps
    // his marks there. The mark is tested so that the flag is raised only when something was
    // really taken away.
    if ((own.camp == 1 || ZnHoldsTally(own)) && !BattleIsInBufferZone(fight, own.row) &&
        BattleIsInBufferZone(fight, row) && cell->moveMark) {
        cell->moveMark = 0;
        fight.zoneClipped = 1;
    }
    // This also catches a tally holder of another camp who already stands in the buffer, where the
    // first rule no longer applies: at row 147 of battle 9606 he is still refused row 149. If the
    // first rule has cleared the mark, nothing is left to do here.
    if (own.camp != 1 && !BattleIsInSafeZone(fight, own.row) && BattleIsInSafeZone(fight, row) && cell->moveMark) {
        cell->moveMark = 0;
        fight.zoneClipped = 1;
    }
}

// Returns the notices in the order they are to be told, or none. It compares the fighter's present
// row with the target, so it must be called before the move changes own.row.
std::vector<std::string> BattleNoteZoneLeave(TKesh_Fight& fight, int32_t row, int32_t column) {
    const uint8_t mode = fight.battleKind;
    if (mode != 5 && mode != 15) return {};
    const Human& own = fight.fighters[0];
    const uint8_t command = fight.validatingCommand;
    const BattleCell* cell = fight.CellAt(row, column);
    // Leaving the safe zone and a refused entry are separate notices: a flag left raised by an earlier
    // marking can bring both with one move.
    std::vector<std::string> notes;
    // The target must still carry its move mark, so a cell that was trimmed or never reachable
    // brings no notice of leaving.
    if ((command == 1 || command == 18) && cell && cell->moveMark && BattleIsInSafeZone(fight, own.row) &&
        !BattleIsInSafeZone(fight, row))
        notes.push_back("你已离开安全区域,将不再受到保护"_gbk);
    if (mode == 5 && (own.camp == 1 || ZnHoldsTally(own)) && BattleIsInBufferZone(fight, row) && command == 1 &&
        fight.zoneClipped) {
        // Lowering the flag tells a refusal once per raising, and also keeps the last test below
        // from adding a second refusal for the same move.
        fight.zoneClipped = 0;
        // The tally notice is for holders of other camps aiming at the buffer rows alone. Camp 1,
        // and a holder aiming into the safe zone, get the general refusal.
        if (own.camp != 1 && ZnHoldsTally(own) && !BattleIsInSafeZone(fight, row))
            notes.push_back("持有虎符者无法进入缓冲区域"_gbk);
        else
            notes.push_back("无法进入安全区域"_gbk);
    }
    if (own.camp != 1 && BattleIsInSafeZone(fight, row) && command == 1 && fight.zoneClipped) {
        fight.zoneClipped = 0;
        notes.push_back("无法进入安全区域"_gbk);
    }
    return notes;
}

// An empty string means there is nothing to tell, and the flag then stays as it was. The flag is
// the same one the movement refusals use, so whichever notice is given first uses it up.
std::string BattleNoteSafeZoneAttack(TKesh_Fight& fight, int32_t row) {
    if (!ZnOneOf(fight.battleKind, {5, 11, 13, 15})) return {};
    const uint8_t command = fight.validatingCommand;
    if (BattleIsInSafeZone(fight, row) && (ZnIn(command, 2, 6) || command == 27) && fight.zoneClipped) {
        fight.zoneClipped = 0;
        return "安全区域范围攻击无效"_gbk;
    }
    return {};
}

// ---- cell lists ----

bool BattleIsInBaseStrip(const TKesh_Fight& fight, int32_t row, int32_t column) {
    return ZnInLists(BaseStrips, fight.setup.battleNumber, row, column);
}
bool BattleIsExitCell(const TKesh_Fight& fight, int32_t row, int32_t column) {
    return ZnInLists(ExitCells, fight.setup.battleNumber, row, column);
}
bool BattleIsTeleportCell(const TKesh_Fight& fight, int32_t row, int32_t column) {
    return ZnInLists(TeleportCells, fight.setup.battleNumber, row, column);
}
bool BattleIsModeTeleportCell(const TKesh_Fight& fight, int32_t row, int32_t column) {
    return ZnInLists(ModeTeleportCells, fight.setup.battleNumber, row, column);
}
bool BattleIsMapTeleportCell(int32_t ownMap, int32_t row, int32_t column) {
    return ZnInLists(MapTeleportCells, ownMap, row, column);
}
bool BattleIsSiegeBlockedCell(const TKesh_Fight& fight, int32_t row, int32_t column) {
    // The mode is tested as well as the number, so the same battle numbers in another mode block
    // nothing.
    return fight.battleKind == 5 && ZnInLists(SiegeBlockedCells, fight.setup.battleNumber, row, column);
}
bool BattleIsObstacleCell(const TKesh_Fight& fight, int32_t row, int32_t column) {
    return ZnInLists(ObstacleCells, fight.setup.battleNumber, row, column);
}
bool BattleIsBarrierCell(const TKesh_Fight& fight, int32_t row, int32_t column) {
    return ZnInLists(BarrierCells, fight.setup.battleNumber, row, column);
}

bool BattleIsMapWallCell(const TKesh_Fight& fight, int32_t ownMap, int32_t row, int32_t column) {
    // The gates are read from the units table on each call, so a gated wall opens as soon as its
    // gate unit falls, with no stored state to refresh.
    return ZnInLists(MapWallCells, ownMap, row, column, ZnStandingGates(fight));
}

bool BattleIsGateCell(const TKesh_Fight& fight, int32_t ownMap, int32_t row, int32_t column) {
    if (row < 0 || row > TKesh_Fight::HighestCell || column < 0 || column > TKesh_Fight::HighestCell) return false;
    if (ownMap == 17001) return row == 87 && ZnIn(column, 51, 58);
    // On these two maps the whole wall list counts as gate, and none of its entries depends on a
    // gate unit.
    if (ownMap == 17128 || ownMap == 17129) return BattleIsMapWallCell(fight, ownMap, row, column);
    if (ownMap != 17002 && ownMap != 17003) return false;
    const uint8_t gates = ZnStandingGates(fight);
    // Gates 1 and 3 stand for the first passage, 2 and 4 for the second. The map is not looked at
    // again, so on either map one standing gate of the pair is enough.
    const bool first = gates & ((1u << 1) | (1u << 3));
    const bool second = gates & ((1u << 2) | (1u << 4));
    if (first && row == 71 && ZnIn(column, 56, 58)) return true;
    if (second) {
        if (row == 71 && ZnIn(column, 70, 72)) return true;
        const int32_t ownRow = fight.fighters[0].row;
        // Row 71 is the dividing line. With a second gate standing, a fighter at row 60 finds
        // every cell beyond row 71 in columns 57..77 counted as gate, so (80, 65) is one. A
        // fighter on row 71 itself has no far side.
        const bool farSide = (ownRow < 71 && row > 71) || (ownRow > 71 && row < 71);
        if (farSide && ZnIn(column, 57, 77)) return true;
    }
    return false;
}

// Writes the blocked cells straight into the deployment map over whatever cost was there, so it
// has to run after that map is filled.
void BattleMarkBlockedCells(TKesh_Fight& fight) {
    const uint8_t mode = fight.battleKind;
    const int32_t battle = fight.setup.battleNumber;
    const ZnList* list = nullptr;
    // Modes 13 and 14 are limited to certain battles, while mode 20 takes its list in any battle.
    // Every other case leaves the map untouched.
    if (mode == 13 && ZnIn(battle, 9601, 9605)) list = &BlockedMode13[0];
    else if (mode == 20) list = &BlockedMode20[0];
    else if (mode == 14 && battle == 1713400) list = &BlockedMode14[0];
    if (!list) return;
    // The battle's own extent may be smaller than the grid, so runs are cut at the lower of the
    // two limits.
    const int32_t highest = std::min<int32_t>(fight.highestCell, TKesh_Fight::HighestCell);
    // The key is passed over and the text parsed directly. A cost of 99 closes a cell, since the
    // zone area test takes 98 or less as open; cells without a deployment entry are skipped.
    for (const ZnRun& r : ZnRuns(list->cells))
        for (int32_t row = r.r0; row <= r.r1 && row <= highest; ++row)
            for (int32_t column = r.c0; column <= r.c1 && column <= highest; ++column)
                if (TKesh_Fight::DeployCell* d = fight.Deploy(row, column)) d->moveCost = 99;
}
