// Walks of fighters (211) and units (212): the walker's cell, footprint, facing and stand point, the
// formation a fighter leads, and what a walk makes the own fighter ask of the server from the cell it
// stands on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/formations.h"
#include "battle/kesh_fight.h"
#include "battle/handlers/battle_messages.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t WkOwnId = 501, WkOtherId = 502, WkThirdId = 503;
constexpr int32_t WkViewX = 10, WkViewY = 20;

int32_t WkUnitId(int32_t slot, int32_t kind) { return 100'000'000 + slot * 100'000 + kind; }

std::string WkBody(int32_t id, int row, int column) {
    std::string b;
    bytes::PutI32(b, id);
    bytes::PutU8(b, static_cast<uint8_t>(row));
    bytes::PutU8(b, static_cast<uint8_t>(column));
    return b;
}
std::string WkStyled(int32_t id, int row, int column, uint8_t style) {
    return WkBody(id, row, column) + static_cast<char>(style);
}

struct WalkBench : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_ManManager> men;
    Made<Tzor_SceneCtrl> scene;
    Made<TKesh_Fight> fight;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        men->ownId = WkOwnId;
        fight->highestCell = 40;
        fight->highestCamp = 3;
        fight->viewX = WkViewX;
        fight->viewY = WkViewY;
        // Open ground whose cells stand 20 pixels apart across and 10 down per column and row.
        for (int32_t r = 0; r <= 40; ++r)
            for (int32_t c = 0; c <= 40; ++c) {
                fight->Deploy(r, c)->usable = 1;
                fight->Deploy(r, c)->moveCost = 1;
                BattleCell& cell = fight->Cell(r, c);
                cell.screenX = 400 + 20 * (c - r);
                cell.screenY = 100 + 10 * (c + r);
            }
        Stand(Fighter(0, WkOwnId, 1), 3, 3);
        Stand(Fighter(1, WkOtherId, 2), 5, 5);
        fight->UpdateUnitCounts();
    }
    Human& Fighter(size_t slot, int32_t id, uint8_t camp) {
        Human& h = fight->fighters[slot];
        h.inUse = 1;
        h.id = h.kind = id;
        h.camp = camp;
        return h;
    }
    Human& Stand(Human& h, int32_t row, int32_t column, uint8_t shape = 0) {
        h.row = static_cast<uint8_t>(row);
        h.column = static_cast<uint8_t>(column);
        fight->AddFootprint(row, column, shape, h.camp, 1);
        return h;
    }
    uint16_t Weight(int32_t row, int32_t column, uint8_t camp) { return fight->Occupancy(row, column)[camp]; }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
};

TEST_F(WalkBench, AFighterWalksToItsCellTurnedTowardItWithItsFootprintAndAnEmptyGauge) {
    Human& f = fight->fighters[1];
    f.gauge = 20;
    f.facing = 0;
    f.restX = 0, f.restY = 0;
    f.arcKind = 7, f.jumpTotal = 99;
    fight->fightersMoved = 0;
    BattleHandleMessage(211, WkBody(WkOtherId, 3, 7));
    EXPECT_EQ(f.row, 3);
    EXPECT_EQ(f.column, 7);
    EXPECT_EQ(f.facing, 6) << "the new cell lies to the right on the screen";
    const BattleCell& to = fight->Cell(3, 7);
    EXPECT_EQ(f.targetX, to.screenX - 81 - WkViewX);
    EXPECT_EQ(f.targetY, to.screenY - 91 - WkViewY);
    EXPECT_EQ(f.gauge, 0);
    EXPECT_EQ(f.actionState, 1);
    EXPECT_EQ(f.atRest, 0);
    EXPECT_EQ(f.actionPhase, 0);
    EXPECT_EQ(f.path[0].row, 3);
    EXPECT_EQ(f.path[0].column, 7);
    EXPECT_EQ(Weight(5, 5, 2), 0) << "the footprint left the old cell";
    EXPECT_GT(Weight(3, 7, 2), 0) << "and stands on the new one at once";
    EXPECT_EQ(fight->fightersMoved, 1);
    // A six-byte walk has no style: the walk's style, its step and its length stay.
    EXPECT_EQ(f.arcKind, 7);
    EXPECT_EQ(f.jumpTotal, 99);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(WalkBench, OnlyASevenByteBodyCarriesTheMoveStyleAndTheWalkLength) {
    Human& f = fight->fighters[1];
    struct Case {
        std::string tail;
        bool styled;
    };
    for (const Case& c : {Case{"", false}, Case{"\x02", true}, Case{std::string("\x02\x00", 2), false}}) {
        SCOPED_TRACE(c.tail.size());
        f.arcKind = 9, f.lift = 33, f.jumpTotal = 77;
        BattleHandleMessage(211, WkBody(WkOtherId, 6, 6) + c.tail);
        EXPECT_EQ(f.arcKind, c.styled ? 2 : 9);
        EXPECT_EQ(f.lift, c.styled ? 0 : 33);
        EXPECT_EQ(f.jumpTotal != 77, c.styled);
    }
}

TEST_F(WalkBench, TheWalkLengthIsTheRoundedDistanceFromWhereTheLastWalkEnded) {
    Human& f = fight->fighters[1];
    const BattleCell& to = fight->Cell(7, 8);
    const int32_t x = to.screenX - 81 - WkViewX, y = to.screenY - 91 - WkViewY;
    struct Case {
        int32_t dx, dy, length;
    };
    for (const Case c : {Case{0, 0, 0}, Case{3, 4, 5}, Case{1, 1, 1}, Case{1, 2, 2}, Case{2, 3, 4}, Case{-300, 400, 500},
                         Case{-7, -24, 25}, Case{100'000, 0, 100'000}}) {
        f.restX = x - c.dx;
        f.restY = y - c.dy;
        BattleHandleMessage(211, WkStyled(WkOtherId, 7, 8, 1));
        EXPECT_EQ(f.jumpTotal, c.length) << c.dx << "," << c.dy;
    }
}

TEST_F(WalkBench, AWalkToTheOwnCellKeepsGaugeAndFacingAndADownFighterLeavesNoFootprint) {
    Human& f = fight->fighters[1];
    f.gauge = 20;
    f.facing = 3;
    BattleHandleMessage(211, WkBody(WkOtherId, 5, 5));
    EXPECT_EQ(f.gauge, 20);
    EXPECT_EQ(f.facing, 3);
    EXPECT_GT(Weight(5, 5, 2), 0);

    f.defeated = 1;
    BattleHandleMessage(211, WkBody(WkOtherId, 8, 8));
    EXPECT_EQ(f.row, 8);
    EXPECT_EQ(Weight(5, 5, 2), 0);
    EXPECT_EQ(Weight(8, 8, 2), 0) << "a fighter that is down stamps no footprint";
}

TEST_F(WalkBench, TheEchoOfTheOwnWalkAndAnUnknownIdMoveNobody) {
    Human& own = fight->fighters[0];
    own.gauge = 30;
    for (int32_t id : {WkOwnId, WkThirdId}) {
        fight->fightersMoved = 0;
        BattleHandleMessage(211, WkStyled(id, 9, 9, 1));
        EXPECT_EQ(own.row, 3);
        EXPECT_EQ(own.gauge, 30);
        EXPECT_EQ(fight->fighters[1].row, 5);
        EXPECT_EQ(fight->fightersMoved, 0);
    }
}

// The own fighter's cell when a walk arrives: the request for the cell's action goes out for the own
// character; another character in slot 0 (a watched fighter) is only told about.
TEST_F(WalkBench, TheOwnCellAsksTheServerForItsActionByteForByte) {
    Human& own = fight->fighters[0];
    struct Case {
        const char* what;
        int32_t scene;
        uint8_t mode;
        int32_t battle;
        uint8_t camp, row, column;
        std::vector<std::string> sent;
        int32_t outcome;
    };
    const std::string portal = bytes::Of({49, 28, 5}), escape = bytes::Of({155, 27}), home = bytes::Of({155, 17});
    const Case cases[] = {
        {"camp 1's portal", 1750, 0, 0, 1, 117, 113, {portal}, 0},
        {"camp 2's portal", 1751, 0, 0, 2, 38, 67, {portal}, 0},
        {"camp 3's portal", 1750, 0, 0, 3, 70, 54, {portal}, 0},
        {"camp 1 on camp 2's portal", 1750, 0, 0, 1, 38, 67, {}, 0},
        {"a portal cell of another scene", 1752, 0, 0, 2, 38, 67, {}, 0},
        {"camp 1's escape line", 0, 13, 9601, 1, 85, 61, {escape}, 0},
        {"camp 2's escape line", 0, 13, 9601, 2, 27, 70, {escape}, 0},
        {"past the line's end", 0, 13, 9601, 2, 27, 71, {}, 0},
        {"another battle", 0, 13, 9602, 1, 85, 65, {}, 0},
        {"another mode", 0, 12, 9601, 1, 85, 65, {}, 0},
        {"camp 1 brings guardian 2 home", 0, 11, 0, 1, 12, 13, {home}, 11},
        {"camp 2 brings guardian 1 home", 0, 11, 0, 2, 22, 23, {home}, 11},
        {"camp 2 on camp 1's guardian cell", 0, 11, 0, 2, 12, 13, {}, 0},
        {"the guardian cell in mode 13", 0, 13, 0, 1, 12, 13, {}, 0},
    };
    fight->guardianCell1 = {12, 13};
    fight->guardianCell2 = {22, 23};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->sceneNumber = c.scene;
        fight->battleKind = c.mode;
        fight->setup.battleNumber = c.battle;
        fight->resultCode = 0;
        own.camp = c.camp;
        own.row = c.row;
        own.column = c.column;
        // The own player holds the other camp's guardian.
        fight->guardianHolder1 = c.camp == 2 ? WkOwnId : WkOtherId;
        fight->guardianHolder2 = c.camp == 1 ? WkOwnId : WkOtherId;
        // The answer goes out on every walk, whoever walks, until the own fighter leaves the cell.
        for (int32_t id : {WkOtherId, WkOwnId}) {
            BattleHandleMessage(211, WkBody(id, 6, 6));
            EXPECT_EQ(Sent(), c.sent);
        }
        EXPECT_EQ(fight->resultCode, c.outcome);
        EXPECT_EQ(own.row, c.row) << "the own fighter stays where it stands";
    }
    // The guardian home asks the own player to hold the other camp's guardian.
    fight->battleKind = 11;
    own.camp = 1;
    own.row = 12, own.column = 13;
    fight->guardianHolder2 = WkThirdId;
    BattleHandleMessage(211, WkBody(WkOtherId, 6, 6));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(notes.texts.empty());
}

TEST_F(WalkBench, SlotZeroOfAnotherCharacterOnASpecialCellIsToldAboutNotAskedFor) {
    Human& own = fight->fighters[0];
    own.kind = WkThirdId;
    own.name = "远客"_gbk;
    own.camp = 2;
    own.row = 38, own.column = 67;
    scene->sceneNumber = 1751;
    BattleHandleMessage(211, WkBody(WkOtherId, 6, 6));
    own.row = 27, own.column = 64;
    fight->battleKind = 13;
    fight->setup.battleNumber = 9601;
    BattleHandleMessage(211, WkBody(WkOtherId, 6, 6));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"远客传送至补给场", "远客逃离战场"}));
    EXPECT_EQ(notes.colours, (std::vector<uint8_t>{0, 0}));
    // A long name is cut whole-charactered to the notice's length.
    own.name = std::string(21, 'n');
    BattleHandleMessage(211, WkBody(WkOtherId, 6, 6));
    EXPECT_EQ(notes.texts.back(), std::string(21, 'n') + "逃离战");
}

TEST_F(WalkBench, AUnitWalksByItsIdsSlotWithItsOwnFootprintShape) {
    Human& u = fight->units[7];
    u.inUse = 1;
    u.id = WkUnitId(7, 4321);
    u.camp = 2;
    u.footprintShape = 3;
    u.gauge = 10;
    Stand(u, 10, 10, 3);
    fight->UpdateUnitCounts();
    BattleHandleMessage(212, WkStyled(u.id, 14, 10, 2));
    EXPECT_EQ(u.row, 14);
    EXPECT_EQ(u.column, 10);
    EXPECT_EQ(u.facing, 3) << "down the screen and to the left";
    EXPECT_EQ(u.gauge, 0);
    EXPECT_EQ(u.arcKind, 2);
    EXPECT_EQ(u.actionState, 1);
    EXPECT_EQ(u.atRest, 0);
    EXPECT_EQ(Weight(10, 10, 2), 0);
    EXPECT_GT(Weight(14, 10, 2), 0);
    EXPECT_EQ(fight->unitsMoved, 1);
    EXPECT_EQ(fight->fightersMoved, 0);
    EXPECT_TRUE(Sent().empty()) << "a unit's walk never looks at the own cell";

    // A fighter's id in 212 names the unit slot id div 100,000 and moves nothing unless that slot holds it.
    for (int32_t id : {700'001, WkUnitId(7, 4322)}) {
        BattleHandleMessage(212, WkBody(id, 20, 20));
        EXPECT_EQ(u.row, 14);
        EXPECT_EQ(fight->unitsMoved, 0);
    }
}

TEST_F(WalkBench, ASlotOrCellOutsideTheTablesEndsTheMessageBeforeTheWalkerIsTouched) {
    Human& f = fight->fighters[1];
    struct Case {
        const char* what;
        uint8_t type;
        std::string body;
    };
    const Case cases[] = {
        {"unit slot 253", 212, WkBody(125'300'001, 6, 6)},
        {"unit slot 250", 212, WkBody(WkUnitId(250, 1), 6, 6)},
        {"a negative unit id", 212, WkBody(-100'000, 6, 6)},
        {"row 251", 211, WkBody(WkOtherId, 251, 6)},
        {"column 255", 211, WkBody(WkOtherId, 6, 255)},
        {"no column", 211, WkBody(WkOtherId, 6, 6).substr(0, 5)},
        {"no row", 211, WkBody(WkOtherId, 6, 6).substr(0, 4)},
        {"an empty body", 211, ""},
        {"an empty unit body", 212, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleHandleMessage(c.type, c.body);
        EXPECT_EQ(f.row, 5);
        EXPECT_EQ(f.column, 5);
        EXPECT_GT(Weight(5, 5, 2), 0);
        EXPECT_EQ(fight->fightersMoved + fight->unitsMoved, 0);
    }
    // A unit walk that names a unit in use but a row off the grid leaves it standing too.
    Human& u = fight->units[3];
    u.inUse = 1;
    u.id = WkUnitId(3, 5);
    u.camp = 2;
    Stand(u, 12, 12);
    BattleHandleMessage(212, WkBody(u.id, 251, 3));
    EXPECT_EQ(u.row, 12);
    EXPECT_GT(Weight(12, 12, 2), 0);
    // A short id reads its missing bytes as 0: one byte 0x02 is fighter id 2, which nobody carries.
    BattleHandleMessage(211, std::string("\x02", 1) + std::string(3, '\0') + bytes::Of({9, 9}));
    EXPECT_EQ(f.row, 5);
}

// A formation (battle array) led by a fighter of the own camp follows the leader's walk: its five cells
// leave the cell counters and are counted again around the new cell.
TEST_F(WalkBench, AnOwnCampArrayFollowsItsLeaderAndOthersStay) {
    constexpr int32_t Pattern = 2;
    auto sum = [&](size_t k) {
        int64_t n = 0;
        for (int32_t r = 0; r <= 40; ++r)
            for (int32_t c = 0; c <= 40; ++c) n += fight->Cell(r, c).effects[k];
        return n;
    };
    Human& ally = Stand(Fighter(2, WkThirdId, 1), 10, 10);
    fight->UpdateUnitCounts();
    ally.arrayLaid = (4126 + Pattern) * 100 + 1;
    BattlePlaceArrayMarks(*fight, 2, Pattern);
    const int64_t laid = sum(Pattern - 1);
    ASSERT_GT(laid, 0);
    BattleHandleMessage(211, WkBody(WkThirdId, 25, 25));
    EXPECT_EQ(sum(Pattern - 1), laid) << "as many cells counted as before";
    for (const Human::ArrayCell& c : ally.arrayCells) {
        EXPECT_LE(std::abs(c.row - 25) + std::abs(c.column - 25), 4);
        EXPECT_EQ(fight->Cell(c.row, c.column).effects[Pattern - 1], 1);
    }
    for (int32_t r = 5; r <= 15; ++r)
        for (int32_t c = 5; c <= 15; ++c) EXPECT_EQ(fight->Cell(r, c).effects[Pattern - 1], 0) << r << "," << c;

    // The other camp's array is not its own: it stays where it was laid.
    Human& other = fight->fighters[1];
    other.arrayLaid = ally.arrayLaid;
    BattlePlaceArrayMarks(*fight, 1, Pattern);
    const auto before = other.arrayCells;
    BattleHandleMessage(211, WkBody(WkOtherId, 30, 30));
    EXPECT_EQ(other.row, 30);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(other.arrayCells[i].row, before[i].row);

    // An array number no pattern belongs to ends the message after the walk, its counters untouched.
    ally.arrayLaid = 413101;  // pattern 5
    const int64_t counted = sum(Pattern - 1);
    BattleHandleMessage(211, WkBody(WkThirdId, 26, 26));
    EXPECT_EQ(ally.row, 26);
    EXPECT_EQ(sum(Pattern - 1), counted);
}

}  // namespace
