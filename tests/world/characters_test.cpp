#include <gtest/gtest.h>

#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "base/settings.h"
#include "player/zor_role.h"
#include "world/man_tints.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

TEST(CharacterTable, SlotsAreReusedAndTheTableIsBounded) {
    Made<Tzor_ManManager> men;
    EXPECT_EQ(men->AddMan(10), 0);
    EXPECT_EQ(men->AddMan(11), 1);
    EXPECT_EQ(men->AddMan(12), 2);
    EXPECT_EQ(men->AddMan(11), 1);  // found, not made again
    men->RemoveMan(11);
    EXPECT_EQ(men->GetMan(1), nullptr);
    EXPECT_EQ(men->UsedCount(), 3);
    EXPECT_EQ(men->AddMan(13), 1);  // the hole is taken first
    men->RemoveMan(12);
    EXPECT_EQ(men->UsedCount(), 2);  // trailing empty slots are given back
    EXPECT_EQ(men->GetMan(-1), nullptr);
    EXPECT_EQ(men->GetMan(5000), nullptr);
    for (int32_t id = 100; men->UsedCount() < static_cast<int32_t>(Tzor_ManManager::Capacity); ++id) men->AddMan(id);
    EXPECT_THROW(men->AddMan(-7), RangeError);
    EXPECT_EQ(men->IndexOfId(-7), -1);
}

// The id lookup stays right through every change of the table: adds, removals, a reused slot, an id
// changed in place, the scene entry that clears all but the own character.
TEST(CharacterTable, IdLookupFollowsAddsRemovalsAndIdChanges) {
    Made<Tzor_ManManager> men;
    for (int32_t id : {10, 11, 12}) men->AddMan(id);
    EXPECT_EQ(men->IndexOfId(11), 1);
    men->RemoveMan(11);
    EXPECT_EQ(men->IndexOfId(11), -1);
    EXPECT_EQ(men->AddMan(13), 1);  // slot 1 again, now for 13
    EXPECT_EQ(men->IndexOfId(13), 1);
    EXPECT_EQ(men->IndexOfId(11), -1);
    men->GetMan(1)->id = 14;         // the id changed where it stands
    EXPECT_EQ(men->IndexOfId(13), -1);
    EXPECT_EQ(men->IndexOfId(14), 1);
    EXPECT_EQ(men->FindMan(14), men->GetMan(1));
    men->ownId = 12;
    men->RefreshForSceneEntry();
    EXPECT_EQ(men->IndexOfId(10), -1);
    EXPECT_EQ(men->IndexOfId(14), -1);
    EXPECT_EQ(men->IndexOfId(12), 2);
    EXPECT_EQ(men->AddMan(10), 0);
    EXPECT_EQ(men->IndexOfId(10), 0);
}

TEST(CharacterTable, CharactersBindTheirDirectoryRecords) {
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Tzor_Man* man = men->GetMan(men->AddMan(42));
    ASSERT_NE(man->Player(), nullptr);
    man->SetFigure(9);
    EXPECT_EQ(players->GetPlayer(players->IndexOfId(42))->figure, 9);
    // Markers: levels 1 and 2 give 1, 3..5 give 7 minus the level, others change nothing.
    for (auto [level, expected] : {std::pair{1, 1}, {2, 1}, {3, 4}, {5, 2}, {6, 2}, {0, 2}}) {
        man->SetMarker(static_cast<uint8_t>(level));
        EXPECT_EQ(man->marker, expected) << level;
    }
    std::string shortEntry(47, '\0');
    EXPECT_THROW(man->ReadShortEntry(shortEntry), RangeError);
}

TEST(PlayerDirectory, IsBoundedAndReadsWholeEntriesOnly) {
    Made<Tzor_PlayerManager> players;
    for (int32_t id = 0; players->players.size() < Tzor_PlayerManager::Capacity; ++id) players->AddPlayer(id);
    EXPECT_THROW(players->AddPlayer(-1), RangeError);
    std::string entry("\x02" "ab" "\x01" "n" "\x01\x02\x03\x00\x04\x00\x05", 12);
    std::string cut = entry;
    EXPECT_THROW(players->ReadPlayer(0, cut), RangeError);
    EXPECT_EQ(cut, entry);  // nothing consumed
    EXPECT_EQ(players->GetPlayer(0)->name, "");
    entry += '\0';
    players->ReadPlayer(0, entry);
    EXPECT_TRUE(entry.empty());
    EXPECT_EQ(players->GetPlayer(0)->name, "ab");
    EXPECT_EQ(players->GetPlayer(0)->partyId, 5);
    EXPECT_THROW(players->ReadPlayer(-1, entry), RangeError);
}

TEST(CharacterTable, StaffCharactersWalkAtTopSpeedOnlyInGameMasterMode) {
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    GameMasterIds ids;
    ids.staff = ParseIdSet("7");
    SetGameMasterIdsForTest(ids);
    EXPECT_EQ(men->GetMan(men->AddMan(7))->GetSpeed(), 260);
    role->gameMaster = 1;
    EXPECT_EQ(men->GetMan(men->AddMan(8))->GetSpeed(), 260);
    EXPECT_EQ(men->GetMan(men->AddMan(7))->GetSpeed(), 260);  // already there: unchanged
    men->RemoveMan(7);
    EXPECT_EQ(men->GetMan(men->AddMan(7))->GetSpeed(), 1000);
    SetGameMasterIdsForTest({});
}

}  // namespace

// Each status bit alone gives its own tint, bit 4 of the second flags none, and extra flag 1 only the
// body; with two the shown tint moves on after 2000 ms.
TEST(CharacterTint, EachStatusBitGivesItsTint) {
    struct Case {
        uint8_t flags1, flags2, extra;
        bool body;
        int32_t tint;
    };
    const Case cases[] = {{0, 0, 0, true, 0},       {0, 0x10, 0, true, 0},     {0, 0x01, 0, true, 2},
                          {0, 0x02, 0, true, 7},    {0, 0x04, 0, true, 3},     {0, 0x08, 0, true, 5},
                          {0, 0x20, 0, true, 1},    {0, 0x40, 0, true, 10},    {0, 0x80, 0, true, 4},
                          {0x40, 0, 0, true, 6},    {0x80, 0, 0, true, 9},     {0x3F, 0, 0, true, 0},
                          {0, 0, 0x01, true, 28},   {0, 0, 0x01, false, 0},    {0, 0, 0x02, false, 24},
                          {0, 0, 0x40, false, 25},  {0, 0, 0x80, true, 0}};
    for (const Case& c : cases) {
        ManTintState state;
        state.extraFlags = c.extra;
        EXPECT_EQ(ChooseTint(state, c.flags1, c.flags2, c.body, 1000), c.tint)
            << int(c.flags1) << " " << int(c.flags2) << " " << int(c.extra) << " " << c.body;
    }
    ManTintState two;
    EXPECT_EQ(ChooseTint(two, 0x40, 0x01, true, 1000), 2);
    EXPECT_EQ(ChooseTint(two, 0x40, 0x01, true, 2999), 2);
    EXPECT_EQ(ChooseTint(two, 0x40, 0x01, true, 3001), 6);
}
