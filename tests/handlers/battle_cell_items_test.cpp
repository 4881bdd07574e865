// Items put on and cleared from battlefield cells (228), picked up by a fighter (232), and the joint skill
// a fighter shows (229).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/handlers/battle_messages.h"
#include "martial/kf_sprites.h"
#include "martial/quen_kf_unit.h"
#include "player/zor_items.h"
#include "support/captured_notices.h"
#include "support/table_writer.h"

namespace {

// Lays items on battlefield cells through messages or by hand, lets fighters pick them up, and
// checks the cells, the notices and the cells noted for special items. The three builders write
// the message bodies byte by byte, so tests can cut them short or put rows and columns off the
// grid. Item records supply the names and classes that the handlers look up, and the fight holds
// the cells and fighters that all tests share. The joint skill test also needs a skill table,
// which it makes itself, and a global light that the fixture removes.
constexpr int32_t CiOwnId = 501, CiOtherId = 502;
constexpr uint16_t CiPlainItem = 11001, CiGuardian = 40423;

// A record is 4 bytes with no lead byte, so records can be joined directly to form a 228 body.
// Item 0 clears the cell.
std::string CiCellRecord(uint8_t row, uint8_t column, uint16_t item) {
    std::string b{static_cast<char>(row), static_cast<char>(column)};
    bytes::PutU16(b, item);
    return b;
}
// Six bytes in all; a cut to five loses the column.
std::string CiPick(int32_t id, uint8_t row, uint8_t column) {
    std::string b;
    bytes::PutI32(b, id);
    return b + static_cast<char>(row) + static_cast<char>(column);
}
// Eight bytes in all: id 4, value 2, then the flag and the start byte.
std::string CiJoint(int32_t id, uint16_t value, uint8_t flag, uint8_t start) {
    std::string b;
    bytes::PutI32(b, id);
    bytes::PutU16(b, value);
    return b + static_cast<char>(flag) + static_cast<char>(start);
}

struct CellItemBench : ::testing::Test {
    Made<Tzor_ItemTable> items;
    Made<TKesh_Fight> fight;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        // A record for item number 0 of its own, so that a cleared cell shows whose class it takes.
        items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(0, "", 0, 7)));
        // The last number given to MakeItem is the class a cell is expected to take over, 3 here.
        items->SetRecord(2, fixtures::ItemRecordBytes(fixtures::MakeItem(CiPlainItem, "i11001", 1, 3)));
        items->SetRecord(3, fixtures::ItemRecordBytes(fixtures::MakeItem(CiGuardian, "g40423", 1, 1)));
        fight->highestCell = 40;
        Fighter(0, CiOwnId, "Own");
        Fighter(1, CiOtherId, "Bob");
        // Runs after the fighters are in their slots, since it counts from the tables.
        fight->UpdateUnitCounts();
    }
    // The 229 handler creates the light as a global object; left alive, it would break the check
    // that none exists at the start.
    void TearDown() override { destroy<TRALD_CooperateLight>(); }
    Human& Fighter(size_t slot, int32_t id, const char* name) {
        Human& h = fight->fighters[slot];
        h.inUse = 1;
        h.id = h.kind = id;
        h.name = name;
        return h;
    }
    BattleCell& Cell(int32_t row, int32_t column) { return fight->Cell(row, column); }
    // The camp is set to a non-zero value so that a pick-up can be seen to clear it along with the
    // item.
    void Lay(int32_t row, int32_t column, uint16_t item) {
        Cell(row, column).item = item;
        Cell(row, column).itemCamp = 2;
    }
};

// ---- 228: items on cells ----

TEST_F(CellItemBench, ItemsArePutAndClearedWithTheirClassAndAShortTailIsNoRecord) {
    Lay(6, 7, 999);
    fight->cellItemsChanged = 0;
    // The last three bytes would name cell (8, 8) but lack the item's second byte, so that cell
    // stays empty.
    BattleHandleMessage(228, CiCellRecord(4, 5, CiPlainItem) + CiCellRecord(6, 7, 0) + "\x08\x08\x01");
    EXPECT_EQ(Cell(4, 5).item, CiPlainItem);
    EXPECT_EQ(Cell(4, 5).itemBytes[2], 3) << "the item record's byte 173";
    EXPECT_EQ(Cell(6, 7).item, 0);
    EXPECT_EQ(Cell(6, 7).itemBytes[2], 7) << "item 0 takes the class of item 0's record";
    EXPECT_EQ(Cell(8, 8).item, 0);
    EXPECT_EQ(fight->cellItemsChanged, 1);
}

TEST_F(CellItemBench, ACellPastTheGridEndsTheMessage) {
    BattleHandleMessage(228, CiCellRecord(4, 5, CiPlainItem) + CiCellRecord(251, 0, CiPlainItem) +
                                 CiCellRecord(9, 9, CiPlainItem));
    EXPECT_EQ(Cell(4, 5).item, CiPlainItem) << "what came before stays";
    // This cell is valid, but its record comes after the one with row 251 and is not reached.
    EXPECT_EQ(Cell(9, 9).item, 0);
    EXPECT_EQ(fight->cellItemsChanged, 1) << "the item that was put is drawn";

    Lay(2, 2, CiPlainItem);
    // Neither pick-up takes effect: the first names column 251, the second lacks its last byte.
    // The item at (2, 2) therefore stays.
    BattleHandleMessage(232, CiPick(CiOwnId, 2, 251));
    BattleHandleMessage(232, CiPick(CiOwnId, 2, 2).substr(0, 5));
    EXPECT_EQ(Cell(2, 2).item, CiPlainItem);
    EXPECT_TRUE(notes.texts.empty());
}

TEST_F(CellItemBench, TheModesNoteWhereTheirSpecialItemsLie) {
    fight->battleKind = 11;
    // In mode 11 each of the two items has its own noted cell: 40421 sets the first and 40422 the
    // second.
    BattleHandleMessage(228, CiCellRecord(12, 13, 40421) + CiCellRecord(14, 15, 40422));
    EXPECT_EQ(fight->guardianCell1.row, 12);
    EXPECT_EQ(fight->guardianCell1.column, 13);
    EXPECT_EQ(fight->guardianCell2.row, 14);
    // Taking a guardian leaves its cell noted: it is brought home there.
    BattleHandleMessage(232, CiPick(CiOtherId, 12, 13));
    EXPECT_EQ(Cell(12, 13).item, 0);
    EXPECT_EQ(fight->guardianCell1.row, 12);

    fight->battleKind = 5;
    BattleHandleMessage(228, CiCellRecord(20, 21, CiGuardian));
    EXPECT_EQ(fight->specialCellRow, 20);
    EXPECT_EQ(fight->specialCellColumn, 21);
    BattleHandleMessage(232, CiPick(CiOtherId, 20, 21));
    // Unlike in mode 11, a pick-up in mode 5 resets the noted cell to 0, 0.
    EXPECT_EQ(fight->specialCellRow, 0);
    EXPECT_EQ(fight->specialCellColumn, 0);
}

// ---- 232: pick-up ----

TEST_F(CellItemBench, APickUpEmptiesTheCellAndIsToldByMode) {
    struct Case {
        uint8_t mode;
        int32_t picker;
        uint16_t item;
        const char* notice;  // null: none
    };
    // Modes 11 and 13 name the picker for a guardian item, without using the item's own name:
    // 33731 has no record here. Mode 5 stays silent when another fighter takes the guardian. The
    // remaining cases give the item's name, even when someone else picked it up.
    const Case cases[] = {
        {13, CiOtherId, CiGuardian, "Bob 捡到 守护神"},
        {11, CiOtherId, 33731, "Bob 捡到 守护神"},
        {13, CiOtherId, CiPlainItem, "捡到i11001"},
        {5, CiOtherId, CiGuardian, nullptr},
        {5, CiOwnId, CiPlainItem, "捡到i11001"},
        {0, CiOwnId, CiGuardian, "捡到g40423"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.item));
        // Notices pile up, so they are cleared to compare one case at a time.
        notes.texts.clear();
        fight->battleKind = c.mode;
        Lay(3, 4, c.item);
        BattleHandleMessage(232, CiPick(c.picker, 3, 4));
        EXPECT_EQ(Cell(3, 4).item, 0);
        EXPECT_EQ(Cell(3, 4).itemCamp, 0);
        EXPECT_EQ(notes.texts, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    }
    // Nobody in the fighters table picked it up (a unit id never does): the item stays.
    for (const int32_t id : {777, 100'000'000 + CiPlainItem}) {
        Lay(3, 4, CiPlainItem);
        BattleHandleMessage(232, CiPick(id, 3, 4));
        EXPECT_EQ(Cell(3, 4).item, CiPlainItem);
    }
}

// ---- 229: joint skill ----

TEST_F(CellItemBench, AJointSkillNamesTheFighterSkillAndMakesTheLightOnce) {
    Made<TQuen_KFManager> arts;
    arts->SkillNames.push_back({4127, "Array"});
    ASSERT_EQ(find<TRALD_CooperateLight>(), nullptr);
    BattleHandleMessage(229, CiJoint(CiOtherId, 4127, 1, 1));
    Human& h = fight->fighters[1];
    // The number is the value x 100 + 1: 4127 becomes 412701. The name is found under the plain
    // 4127.
    EXPECT_EQ(h.jointSkill, 412701);
    EXPECT_EQ(h.jointSkillName, "Array");
    EXPECT_EQ(h.cooperation, 1);
    EXPECT_EQ(h.cooperationStart, 1);
    TRALD_CooperateLight* light = find<TRALD_CooperateLight>();
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(light->Active) << "the renderer starts it over the fighter";
    // A mark on the existing light: a newly made one would not carry the 77.
    light->X = 77;
    BattleHandleMessage(229, CiJoint(CiOwnId, 4128, 1, 0));
    EXPECT_EQ(find<TRALD_CooperateLight>()->X, 77) << "the same light, not a new one";
    // 4128 has no entry in the name table, yet the skill number is still set.
    EXPECT_EQ(fight->fighters[0].jointSkill, 412801);
    EXPECT_EQ(fight->fighters[0].cooperationStart, 0);

    // A message one byte short, or for no fighter, changes nobody.
    h.jointSkill = 0;
    BattleHandleMessage(229, CiJoint(CiOtherId, 4127, 1, 1).substr(0, 7));
    BattleHandleMessage(229, CiJoint(100'000'000 + CiOtherId, 4127, 1, 1));
    // Seven bytes instead of eight, and then an id from the unit range, both leave the 0 in place.
    EXPECT_EQ(h.jointSkill, 0);
}

}  // namespace
