#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "handlers/routing.h"
#include "handlers/scene_fixture.h"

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

// Characters come into view (97), leave (98) and come back, their slots reused, and a scene entry (8)
// clears all but the own character: after every message each id finds its own character, and every id
// that left finds none. Ids a multiple of 8192 apart share their place in the id index, so leaving ones
// move the others of their run.
struct CharacterLookup : scenetest::SceneBench {
    std::map<int32_t, uint16_t> shown;  // id -> the x its last entry gave

    void Enter(std::initializer_list<int32_t> ids, uint16_t x) {
        std::string body;
        for (int32_t id : ids) {
            body += scenetest::CompactEntry(id, 100, x, 20);
            shown[id] = x;
        }
        RouteMessage(97, body);
    }
    void Leave(int32_t id) {
        std::string body;
        bytes::PutI32(body, id);
        RouteMessage(98, body);
        shown.erase(id);
    }
    void ExpectLookups(const std::vector<int32_t>& ids, const char* step) {
        for (int32_t id : ids) {
            const Tzor_Man* man = men().FindMan(id);
            const auto want = shown.find(id);
            if (want == shown.end()) {
                EXPECT_EQ(man, nullptr) << step << ": id " << id;
                EXPECT_EQ(men().IndexOfId(id), -1) << step << ": id " << id;
                continue;
            }
            ASSERT_NE(man, nullptr) << step << ": id " << id;
            EXPECT_EQ(man->id, id) << step;
            EXPECT_EQ(man->x, want->second) << step << ": id " << id;
        }
        EXPECT_EQ(men().LiveCount(), static_cast<int32_t>(shown.size())) << step;
    }
};

TEST_F(CharacterLookup, EveryLookupFindsItsCharacterAsCharactersLeaveAndComeBack) {
    constexpr int32_t Run = 8192;
    const std::vector<int32_t> ids = {5, 5 + Run, 4 + 2 * Run, 7 + 3 * Run, 6, 9, scenetest::OwnId, 1000, -5};
    Enter({scenetest::OwnId, 5, 5 + Run, 4 + 2 * Run, 7 + 3 * Run, 6, 9}, 10);
    ExpectLookups(ids, "all in view");
    Leave(5);  // the head of its run in the index
    ExpectLookups(ids, "5 left");
    Enter({1000}, 11);  // takes the slot 5 had
    EXPECT_EQ(men().IndexOfId(1000), 1);
    ExpectLookups(ids, "1000 in 5's slot");
    Leave(4 + 2 * Run);
    Leave(9);  // the last slot: the table shrinks
    Leave(1000);
    ExpectLookups(ids, "three left");
    Enter({9, 5, 4 + 2 * Run}, 12);  // back, in other slots
    ExpectLookups(ids, "back");
    Leave(-5);  // never shown: nothing changes
    Leave(5 + Run);
    Leave(5 + Run);
    ExpectLookups(ids, "5+Run left twice");

    // A long churn over ids that crowd a few places of the index.
    std::vector<int32_t> crowd;
    for (int32_t k = 0; k < 40; ++k) crowd.push_back(k * Run + k % 5);
    uint32_t r = 12345;
    for (int step = 0; step < 600; ++step) {
        r = r * 1103515245u + 12345u;
        const int32_t id = crowd[(r >> 16) % crowd.size()];
        if (shown.count(id)) Leave(id);
        else Enter({id}, static_cast<uint16_t>(step));
        ExpectLookups(crowd, "churn");
        if (HasFailure()) return;
    }
    ExpectLookups(ids, "after the churn");

    std::string entry;
    for (uint16_t v : {uint16_t(100), uint16_t(30), uint16_t(40)}) bytes::PutU16(entry, v);
    entry += '\x02';
    RouteMessage(8, entry);
    for (auto it = shown.begin(); it != shown.end();) it = it->first == scenetest::OwnId ? std::next(it) : shown.erase(it);
    shown[scenetest::OwnId] = 30;  // placed where the entry puts it
    ExpectLookups(ids, "scene entry");
    ExpectLookups(crowd, "scene entry");
    Enter({5, 6 + Run}, 13);
    ExpectLookups(ids, "after the scene entry");
    ExpectLookups(crowd, "after the scene entry");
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
