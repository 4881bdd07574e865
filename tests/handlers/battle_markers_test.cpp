// Battlefield markers (210): the marker lists the kinds 1..3 fill and empty, the values kind 4 gives the
// third list, a fighter's maximum life (kind 5), and the bodies that end early.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/handlers/battle_messages.h"

namespace {

constexpr uint8_t Markers = 210;

std::string MkBody(uint8_t kind, std::initializer_list<int> fields) {
    return std::string(1, static_cast<char>(kind)) + bytes::Of(fields);
}

struct BattleMarkersTest : ::testing::Test {
    Made<TKesh_Fight> fight;

    // The live entries of list 1..3 as (row, column, value).
    struct Entry {
        int row, column, value;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> List(int list) const {
        std::vector<Entry> out;
        const auto& entries = fight->markers[static_cast<size_t>(list - 1)];
        for (int i = 0; i < fight->markerCounts[static_cast<size_t>(list - 1)]; ++i)
            out.push_back({entries[static_cast<size_t>(i)].row, entries[static_cast<size_t>(i)].column,
                           entries[static_cast<size_t>(i)].value});
        return out;
    }
    Human& Fighter(size_t slot, int32_t id, int32_t maxLife) {
        Human& h = fight->fighters[slot];
        h.inUse = 1;
        h.id = h.kind = id;
        h.maxLife = maxLife;
        return h;
    }
};

TEST_F(BattleMarkersTest, OneMarkerShowsTheStationPictureOnlyOnTheTwoStationCells) {
    BattleHandleMessage(Markers, MkBody(1, {32, 35}));  // row 32, column 35
    BattleHandleMessage(Markers, MkBody(1, {53, 52}));
    BattleHandleMessage(Markers, MkBody(1, {35, 32}));  // the first cell with row and column swapped
    BattleHandleMessage(Markers, MkBody(1, {7, 9, 99}));  // a byte past the fields is not read
    EXPECT_EQ(List(1), (std::vector<Entry>{{32, 35, 41131}, {53, 52, 41131}, {35, 32, 41132}, {7, 9, 41132}}));
    EXPECT_TRUE(List(2).empty());
}

TEST_F(BattleMarkersTest, EachPairLaysAFourByFourBlockRowByRow) {
    BattleHandleMessage(Markers, MkBody(2, {10, 20, 0, 250, 3}));  // the odd last byte is no pair
    const std::vector<Entry> got = List(2);
    ASSERT_EQ(got.size(), 32u);
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(got[static_cast<size_t>(k)], (Entry{10 + k / 4, 20 + k % 4, 5})) << k;
        EXPECT_EQ(got[static_cast<size_t>(16 + k)], (Entry{k / 4, 250 + k % 4, 5})) << "past the field: stored as is";
    }
}

TEST_F(BattleMarkersTest, ABlockPastTheLastCellNumberEndsTheMessageAfterTheBlocksBeforeIt) {
    BattleHandleMessage(Markers, MkBody(2, {1, 1, 253, 0, 2, 2}));
    EXPECT_EQ(List(2).size(), 16u) << "only the first block; the one reaching row 256 and all after it are dropped";
    BattleHandleMessage(Markers, MkBody(2, {0, 252}));
    EXPECT_EQ(List(2).size(), 32u) << "a block up to column 255 fits";
    BattleHandleMessage(Markers, MkBody(2, {0, 253}));
    EXPECT_EQ(List(2).size(), 32u);
}

TEST_F(BattleMarkersTest, AFullListIgnoresFurtherMarkers) {
    // Six blocks would be 96 markers, a seventh would pass the 100 a list holds.
    BattleHandleMessage(Markers, MkBody(2, {0, 0, 0, 4, 0, 8, 0, 12, 0, 16, 0, 20, 0, 24}));
    EXPECT_EQ(fight->markerCounts[1], 100);
    EXPECT_EQ(List(2).back(), (Entry{0, 27, 5})) << "the seventh block stops where the list is full";
    BattleHandleMessage(Markers, MkBody(2, {40, 40}));
    EXPECT_EQ(fight->markerCounts[1], 100);
    EXPECT_EQ(List(2).back(), (Entry{0, 27, 5}));
}

TEST_F(BattleMarkersTest, SwitchesAddWithFlagOneAndTakeTheFirstMatchingMarkerOffOtherwise) {
    BattleHandleMessage(Markers, MkBody(1, {1, 1}));
    // (5, 6) twice on, (7, 8) on, then one removal of (5, 6) and one of a cell the list does not hold.
    BattleHandleMessage(Markers, MkBody(3, {5, 6, 1, 5, 6, 1, 7, 8, 1}));
    ASSERT_EQ(List(1).size(), 4u);
    BattleHandleMessage(Markers, MkBody(3, {5, 6, 0, 9, 9, 2, 4}));  // flag 2 removes too; "4" is no triple
    const std::vector<Entry> got = List(1);
    ASSERT_EQ(got.size(), 3u);
    int left56 = 0;
    for (const Entry& e : got) left56 += e.row == 5 && e.column == 6;
    EXPECT_EQ(left56, 1) << "one removal takes one of the two markers of the cell";
    EXPECT_EQ(got[0], (Entry{1, 1, 41132}));
    for (const Entry& e : got) EXPECT_EQ(e.value, e.row == 1 ? 41132 : 0);
    // The freed entry past the list is cleared: nothing of the removed marker stays behind.
    EXPECT_EQ(fight->markers[0][3].active, 0);
    EXPECT_EQ(fight->markers[0][3].value, 0);
}

TEST_F(BattleMarkersTest, HolderValuesChangeOnlyTheValuesOfTheFirstFourEntries) {
    auto& holders = fight->markers[2];
    for (int k = 0; k < 5; ++k) holders[static_cast<size_t>(k)].value = 77;
    fight->markerCounts[2] = 0;
    std::string body(1, char(4));
    bytes::PutI32(body, 123456789);
    body += bytes::Of({1, 2});  // six bytes: one value and a cut one
    BattleHandleMessage(Markers, body);
    EXPECT_EQ(holders[0].value, 123456789);
    EXPECT_EQ(holders[1].value, 0);
    EXPECT_EQ(holders[2].value, 0);
    EXPECT_EQ(holders[3].value, 0);
    EXPECT_EQ(holders[4].value, 77);
    EXPECT_EQ(fight->markerCounts[2], 0);
    EXPECT_EQ(holders[0].active, 0);

    body.assign(1, char(4));
    for (int32_t v : {-1, 2, 3, 4, 5}) bytes::PutI32(body, v);
    BattleHandleMessage(Markers, body);
    EXPECT_EQ(holders[0].value, -1);
    EXPECT_EQ(holders[3].value, 4);
    EXPECT_EQ(holders[4].value, 77) << "a fifth value has no entry";
}

TEST_F(BattleMarkersTest, MaximumLifeGoesToEveryFighterInUseWithTheIdButNeverToUnits) {
    Fighter(0, 501, 100);
    Fighter(1, 502, 100);
    Fighter(3, 502, 100);
    Human& idle = Fighter(2, 502, 100);
    idle.inUse = 0;
    Human& far = Fighter(40, 502, 100);
    fight->unitCap = 4;  // slot 40 lies beyond the combatants in use
    Human& unit = fight->units[1];
    unit.inUse = 1;
    unit.id = 100'100'000 + 7;
    unit.maxLife = 100;

    std::string body(1, char(5));
    bytes::PutI32(body, 502);
    bytes::PutI32(body, 9000);
    BattleHandleMessage(Markers, body);
    EXPECT_EQ(fight->fighters[1].maxLife, 9000);
    EXPECT_EQ(fight->fighters[3].maxLife, 9000);
    EXPECT_EQ(fight->fighters[0].maxLife, 100);
    EXPECT_EQ(idle.maxLife, 100);
    EXPECT_EQ(far.maxLife, 100);

    body.assign(1, char(5));
    bytes::PutI32(body, unit.id);
    bytes::PutI32(body, 9000);
    BattleHandleMessage(Markers, body);
    EXPECT_EQ(unit.maxLife, 100);

    // A cut value reads its missing bytes as 0.
    body.assign(1, char(5));
    bytes::PutI32(body, 501);
    body += bytes::Of({0x10});
    BattleHandleMessage(Markers, body);
    EXPECT_EQ(fight->fighters[0].maxLife, 0x10);
}

TEST_F(BattleMarkersTest, EmptyCutAndUnknownBodiesChangeNoList) {
    const std::vector<std::string> bodies = {"", MkBody(0, {1, 2, 3}), MkBody(1, {}), MkBody(1, {9}),
                                             MkBody(6, {1, 2}), MkBody(255, {1, 2}), MkBody(2, {7}),
                                             MkBody(3, {1, 2})};
    for (const std::string& body : bodies) BattleHandleMessage(Markers, body);
    EXPECT_TRUE(List(1).empty());
    EXPECT_TRUE(List(2).empty());
    EXPECT_EQ(fight->mergeNeeded, 1);
}

}  // namespace
