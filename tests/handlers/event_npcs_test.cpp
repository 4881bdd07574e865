// The events' NPCs: placed at the hidden points, switched in the cities, the map-2885 points, the
// appearance notice and the wandering NPC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "events/event_npcs.h"
#include "handlers/extended_event.h"
#include "handlers/event_npcs.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/table_writer.h"
#include "world/zor_controlform_events.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"

namespace {

// SetUp registers this id as the player's own character, which lets OnMap choose the map the
// handlers compare against.
constexpr int32_t EnOwnId = 7;

// Writes a full table of Count records, three 32-bit numbers each. Places beyond the given points
// get the filler {9999, 1, 1}, so the length is right however few points a test names.
std::string EnPointsFile(const std::vector<EventNpcPoints::Point>& first) {
    std::string data;
    for (int32_t i = 0; i < EventNpcPoints::Count; ++i) {
        const EventNpcPoints::Point p = i < int32_t(first.size()) ? first[size_t(i)] : EventNpcPoints::Point{9999, 1, 1};
        bytes::PutI32(data, p.map);
        bytes::PutI32(data, p.x);
        bytes::PutI32(data, p.y);
    }
    return data;
}

// One nine-byte entry of message 18: number, x, y and an action, where 1 places the NPC and 2
// takes it away. Entries can be joined behind a single sub-code byte.
std::string EnSpot(int32_t number, uint16_t x, uint16_t y, uint8_t action) {
    std::string b;
    bytes::PutI32(b, number);
    bytes::PutU16(b, x);
    bytes::PutU16(b, y);
    return b + static_cast<char>(action);
}

struct EventNpcScene : ::testing::Test {
    Made<Tzor_ManManager> men;
    Made<Tzor_NPCManager> npcs;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ControlEvents> events;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        SeedClientRandom(11);
        men->ownId = EnOwnId;
        men->AddMan(EnOwnId);
        // The own character must have been added before this, since OnMap goes through
        // OwnCharacter().
        OnMap(4000);
        // One point lies on the player's map and one on another, so tests can tell recording a
        // place from moving an NPC in view.
        ASSERT_TRUE(TheEventNpcPoints().Load(EnPointsFile({{4000, 300, 400}, {5000, 500, 600}})));
    }
    // The point table is shared by the whole program, so it is emptied to keep these points out of
    // later tests.
    void TearDown() override { TheEventNpcPoints().Clear(); }
    void OnMap(int32_t map) { men->OwnCharacter()->SetMap(static_cast<uint16_t>(map)); }
    Tzor_NPC& Npc(uint16_t number, int32_t x = 0, int32_t y = 0, uint8_t shown = 0) {
        Tzor_NPC& n = *npcs->At(npcs->AddNpc(0, number, "n"));
        n.PlaceHome(x, y);
        n.FShown = shown;
        return n;
    }
};

TEST(EventNpcPointsTable, KeepsMaskedValuesAndRefusesAFileOfTheWrongLength) {
    EventNpcPoints points;
    SeedClientRandom(5);
    // A negative number and one above 65535 show that the full signed 32-bit range survives
    // loading.
    ASSERT_TRUE(points.Load(EnPointsFile({{4000, -3, 70000}})));
    EXPECT_EQ(points.At(0), (EventNpcPoints::Point{4000, -3, 70000}));
    EXPECT_EQ(points.FindAt(-3, 70000)->map, 4000);
    EXPECT_FALSE(points.FindAt(5, 5));
    // One byte short of Count records. The filler point (1, 1) was in the table loaded before as
    // well, so the lookup below also shows that the earlier contents are gone.
    EXPECT_FALSE(points.Load(EnPointsFile({}).substr(1)));
    EXPECT_FALSE(points.FindAt(1, 1));  // nothing stays of a refused file
}

TEST_F(EventNpcScene, HiddenPointsPlaceAndRemoveTheEventNpcs) {
    Tzor_NPC& here = Npc(59012, 10, 10, 0);
    // 59012 shown at a point of this map, 59001 at a point of map 5000, 61000 (no place) and an unknown point.
    HandleEventMessage(bytes::Of({18}) + EnSpot(59012, 300, 400, 1) + EnSpot(59001, 500, 600, 1) +
                       EnSpot(61000, 300, 400, 1) + EnSpot(59002, 1, 2, 1));
    const auto& spots = players->specialNpcPlaces;
    EXPECT_EQ(spots[6].kind, 59012);
    EXPECT_EQ(spots[6].map, 4000);
    // The place is recorded even though the player is on map 4000, not 5000.
    EXPECT_EQ(spots[1].map, 5000);
    EXPECT_EQ(spots[0].kind, 0);  // an unknown number never takes place 0
    EXPECT_EQ(spots[2].kind, 0);  // a point that is not an event point places nothing
    EXPECT_EQ(here.FX, 300);
    EXPECT_EQ(here.FHomeY, 400);
    EXPECT_EQ(here.FShown, 1);

    // The same spot with action 2 frees the place and hides the NPC.
    HandleEventMessage(bytes::Of({18}) + EnSpot(59012, 300, 400, 2));
    EXPECT_EQ(spots[6].kind, 0);
    EXPECT_EQ(here.FShown, 0);
}

TEST_F(EventNpcScene, CityNpcsSwitchTheirFlagAndShowOnlyOnTheirMap) {
    OnMap(6000);
    Tzor_NPC& n59007 = Npc(59007);
    Tzor_NPC& n59008 = Npc(59008, 0, 0, 1);
    std::string on = bytes::Of({20});
    for (int32_t number : {59007, 59008, 59004}) bytes::PutI32(on, number);
    HandleEventMessage(on);
    EXPECT_EQ(players->EventNpcFlags[2], 1);
    EXPECT_EQ(players->EventNpcFlags[3], 1);
    EXPECT_EQ(n59007.FShown, 1);
    EXPECT_EQ(n59008.FShown, 1);
    std::string off = bytes::Of({19});
    bytes::PutI32(off, 59007);
    HandleEventMessage(off);
    EXPECT_EQ(players->EventNpcFlags[2], 0);
    EXPECT_EQ(n59007.FShown, 0);
    // Comparing the whole array shows that 59004 switched no flag on, and that turning 59007 off
    // left 59008 alone.
    EXPECT_EQ(players->EventNpcFlags, (std::array<uint8_t, 6>{0, 0, 0, 1, 0, 0}));
}

TEST_F(EventNpcScene, Map2885PointsSetValuesAndSkipPointsOutsideTheTable) {
    OnMap(2885);
    Tzor_NPC& guard = Npc(56661, 0, 0, 1);
    Tzor_NPC& atPoint7 = Npc(41000, 720, 1320, 0);
    // Point 3 is not named in the message, so its old value must fall to 0: each message replaces
    // the earlier values.
    events->spotCounters[3] = 9;
    std::string b = bytes::Of({21, 7});
    bytes::PutU16(b, 450);
    // Entries are three bytes, a point and a 16-bit value: here 25 with 1, then 0 with 2. That 2
    // must not reach spotCounters[0].
    b += bytes::Of({25, 1, 0, 0, 2, 0});  // point 25 has no place; point 0 neither
    HandleEventMessage(b);
    EXPECT_EQ(events->spotCounters[7], 450);
    EXPECT_EQ(events->spotCounters[3], 0);
    EXPECT_EQ(events->spotCounters[0], 0);
    EXPECT_EQ(guard.FShown, 0);
    EXPECT_EQ(atPoint7.FShown, 1);
}

TEST_F(EventNpcScene, AppearanceNoticeNamesTheMapInWorldCoordinates) {
    Made<Tzor_NpcData> data;
    data->base[1] = fixtures::NpcRecordBytes({59012, "Li"});
    // The name is found in two steps: the number gives row 1, and row 1 holds the record with
    // "Li".
    data->NpcNumberIndex[59012] = 1;
    data->count = 1;
    struct Case {
        uint16_t map, x, y;
        const char* text;
    };
    // Some maps shift the coordinates: on 4000, 100 + 12800 = 12900 and 50 + 9600 = 9650; on 2000
    // only x moves, 1 + 12800 = 12801. Map 9500 has no name, so the numbers follow the verb
    // directly.
    for (const Case& c : std::vector<Case>{{4000, 100, 50, "Li 出现在衡山12900,9650"},
                                           {1234, 5, 6, "Li 出现在蝴蝶谷5,6"},
                                           {2000, 1, 2, "Li 出现在恒山12801,2"},
                                           {9351, 3, 4, "Li 出现在大里城3,4"},
                                           {9500, 7, 8, "Li 出现在7,8"}}) {
        std::string b = bytes::Of({90});
        for (uint16_t v : {uint16_t(59012), c.map, c.x, c.y}) bytes::PutU16(b, v);
        notes.texts.clear();
        notes.colours.clear();
        HandleEventMessage(b);
        ASSERT_EQ(notes.texts.size(), 1u) << c.map;
        EXPECT_EQ(notes.texts[0], c.text);
    }
    Made<Tzor_Role> role;
    role->gameMaster = 1;
    notes.texts.clear();
    notes.colours.clear();
    // Fields are low byte first, so 0xA0, 0x0F is map 4000. A game master gets a second line with
    // the unshifted 100 and 50.
    HandleEventMessage(bytes::Of({90, 0x0C, 0xE6, 0xA0, 0x0F, 100, 0, 50, 0}));
    ASSERT_EQ(notes.texts.size(), 2u);
    EXPECT_EQ(notes.texts[1], "** 4000-100-50**");
    EXPECT_EQ(notes.colours[1], 1);
}

TEST_F(EventNpcScene, WanderingNpcMovesBetweenItsPoints) {
    OnMap(1302);
    Tzor_NPC& wanderer = Npc(60375, 0, 0, 1);
    HandleEventMessage(bytes::Of({92, 8}));
    EXPECT_EQ(events->eventNpcMap, 1302);
    EXPECT_EQ(wanderer.FX, 2200);
    EXPECT_EQ(wanderer.FShown, 1);
    // The player stays on 1302, so the NPC is hidden once its point is on another map.
    HandleEventMessage(bytes::Of({92, 13}));  // to map 8101
    EXPECT_EQ(events->eventNpcMap, 8101);
    EXPECT_EQ(wanderer.FShown, 0);
    // Shown again by hand, so that the hiding done by point 0 can be seen.
    wanderer.FShown = 1;
    HandleEventMessage(bytes::Of({92, 0}));
    EXPECT_EQ(events->eventNpcMap, 0);
    EXPECT_EQ(wanderer.FShown, 0);
    HandleEventMessage(bytes::Of({92, 25}));  // no such point: nothing moves
    EXPECT_EQ(events->eventNpcMap, 0);
}

}  // namespace
