// Walking groups in formation: the table lookups, the places sent for a walk ([46]) and a stop ([7][2]),
// the reservations that keep two members off one cell, and groups and sects met twice under one id.
#include "handlers/items_fixture.h"
#include "support/scripted_scene_host.h"
#include "world/zor_directory.h"
#include "world/zor_formation.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

using namespace itemstest;
using Off = FormationOffset;

// The arguments are scene kind, number of followers, direction and the follower's place in line.
// The expected rows use 1 to 6 followers, directions 0 to 7 and a place counted from 1 that may
// not exceed the number of followers.
TEST(FormationTables, LookUpEverySceneKindAndRefuseWhatLiesOutside) {
    struct Case {
        uint8_t kind;
        int32_t n, direction, k;
        std::optional<Off> expected;
    };
    const Case cases[] = {
        {0, 1, 2, 1, Off{45, 0}},      // alone behind a leader facing west
        {0, 1, 0, 1, Off{0, 45}},      // facing north: below it
        {0, 6, 4, 5, Off{0, -78}},     // a row that is no mirror of its neighbours
        {0, 5, 3, 1, Off{42, -16}},
        {0, 2, 2, 1, Off{37, 23}},
        {1, 6, 2, 4, Off{105, 29}},    // the interior table
        {6, 3, 7, 3, Off{-10, 60}},    // houses and headquarters use it too
        {8, 4, 5, 4, Off{-58, -80}},
        {2, 1, 0, 1, std::nullopt},    // no formation in battle
        {0, 0, 0, 1, std::nullopt},
        {0, 7, 0, 1, std::nullopt},
        {0, 3, 8, 1, std::nullopt},
        {0, 3, -1, 1, std::nullopt},
        {0, 3, 0, 4, std::nullopt},
        {0, 3, 0, 0, std::nullopt},
    };
    // The refused rows leave one range at a time: with 3 followers, place 4 and place 0 both give
    // nullopt, and so do directions 8 and -1. A refusal is an empty optional, so a caller can tell
    // it from a real offset of (0, 0).
    for (const Case& c : cases)
        EXPECT_EQ(FormationSlot(c.kind, c.n, c.direction, c.k), c.expected)
            << int(c.kind) << " n" << c.n << " d" << c.direction << " k" << c.k;
    // The ring has six places, also counted from 1, and takes neither direction nor scene kind.
    EXPECT_EQ(RingSlot(1), (Off{8, 0}));
    EXPECT_EQ(RingSlot(6), (Off{4, -6}));
    EXPECT_EQ(RingSlot(0), std::nullopt);
    EXPECT_EQ(RingSlot(7), std::nullopt);
}

TEST(FormationTables, PlacesAreClampedBelowAndRefusedBeyondSixteenBits) {
    // Facing east, one member goes 45 to the west: from x 10 that is -35, sent as 0.
    auto places = FormationPlaces({9}, 0, 10, 100, 6, nullptr);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].id, 9);
    EXPECT_EQ(places[0].x, 0);
    EXPECT_EQ(places[0].y, 100);
    // Facing west the single follower stands 45 to the east: 65500 + 45 = 65545 no longer fits the
    // 16-bit field. Values below zero are pulled up to 0, but values too large throw.
    EXPECT_THROW(FormationPlaces({9}, 0, 65500, 100, 2, nullptr), RangeError);
    // In a building the destination itself must fit, before any place is made.
    EXPECT_THROW(FormationPlaces({9}, 8, 70000, 100, 6, nullptr), RangeError);
    // Ring place 1 is (8, 0), so 65530 + 8 = 65538 passes 65535.
    EXPECT_THROW(RingPlaces({9}, 65530, 10), RangeError);
    // Member 2 sits at (-8, 0): from x 4 it would leave the map.
    EXPECT_THROW(RingPlaces({9, 10}, 4, 10), RangeError);
}

// Gives the own character a group of two followers. A is added before B, and that order decides
// the places: A takes place 1 and B place 2 in both the formation table and the ring.
struct Formation : ItemBench {
    static constexpr int32_t A = 600, B = 601;
    Tzor_Group& OwnGroup() {
        auto& groups = the<Tzor_GroupManager>();
        Tzor_Group* g = groups.GetGroup(groups.AddGroup(scenetest::OwnId, "team"));
        men().AddMan(A);
        men().AddMan(B);
        g->AddMan(A);
        g->AddMan(B);
        return *g;
    }
    // One follower's entry as it stands in the messages, 8 bytes: the id in four, then x and y in
    // two each.
    static std::string Entry(int32_t id, uint16_t x, uint16_t y) {
        std::string s;
        bytes::PutI32(s, id);
        bytes::PutU16(s, x);
        bytes::PutU16(s, y);
        return s;
    }
};

TEST_F(Formation, AWalkSendsTheMembersPlacesBehindTheDestination) {
    Tzor_Group& group = OwnGroup();
    Tzor_Man& own = *Man(scenetest::OwnId);
    own.PlaceAt(1000, 1000, 4);
    // Going from x 1000 to 800 turns the leader west, and the places are looked up for that new
    // direction 2. The offsets expected below would not fit if the direction were set after the
    // lookup.
    WalkGroupInFormation(group, 800, 1000, 0);  // westwards
    EXPECT_EQ(own.destX, 800);
    ASSERT_EQ(own.direction, 2);
    ASSERT_EQ(Sent().size(), 1u);
    const std::string m = Sent()[0];
    // One code byte and 8 bytes for A and B each, 17 in total. The leader has no entry, since the
    // others are placed around the leader's own destination.
    ASSERT_EQ(m.size(), 1u + 2 * 8);
    EXPECT_EQ(uint8_t(m[0]), 46);
    // Table (2, west): (37, 23) and (30, -18), each moved at most to a neighbouring free cell.
    bytes::Cursor in(std::string_view(m).substr(1));
    for (auto [id, dx, dy] : {std::tuple{A, 37, 23}, std::tuple{B, 30, -18}}) {
        EXPECT_EQ(in.I32(), id);
        const int32_t x = in.U16(), y = in.U16();
        // Walk cells are 16 pixels wide, so a point moved into a neighbouring cell stays within 32
        // of where the table put it, wherever in the cell it lands.
        EXPECT_NEAR(x, 800 + dx, 32) << id;
        EXPECT_NEAR(y, 1000 + dy, 32) << id;
    }
}

TEST_F(Formation, ABuildingWalkUsesTheInteriorTableWithoutReservations) {
    Tzor_Group& group = OwnGroup();
    Man(scenetest::OwnId)->PlaceAt(1000, 1000, 4);
    WalkGroupInFormation(group, 800, 1000, 8);  // westwards, no building loaded: the places stand as listed
    ASSERT_EQ(Sent().size(), 1u);
    // The interior offsets for two followers facing west are (50, 30) and (40, -24). They can be
    // compared exactly because nothing moves them to a free cell.
    EXPECT_EQ(Sent()[0], std::string(1, char(46)) + Entry(A, 850, 1030) + Entry(B, 840, 976));
}

TEST_F(Formation, AReservedCellIsNotGivenTwice) {
    Man(scenetest::OwnId)->PlaceAt(1000, 1000, 4);
    auto& map = the<Tzor_MapCtrl>();
    // The grid is laid around the own character, so the character has to be placed first.
    map.BuildWalkGridAroundOwn();
    // Both calls work out the same place: 955 + 45 = 1000 at y 1000. The first call leaves its
    // reservation in the map, and that is what pushes the second one elsewhere.
    const auto first = FormationPlaces({A}, 0, 955, 1000, 6, &map);
    const auto second = FormationPlaces({B}, 0, 955, 1000, 6, &map);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Cells are compared, not points: x 1000 and x 1005 differ but both lie in cell 62, which
    // would still be a clash.
    EXPECT_FALSE(first[0].x / 16 == second[0].x / 16 && first[0].y / 16 == second[0].y / 16);
}

TEST_F(Formation, AStopReportsTheRingAndALoneLeaderReportsNothing) {
    Tzor_Group& group = OwnGroup();
    ReportGroupStop(group, 500, 400, 3);
    ASSERT_EQ(Sent().size(), 1u);
    std::string expected = bytes::Of({7, 2});
    bytes::PutU16(expected, 500);
    bytes::PutU16(expected, 400);
    expected.push_back(3);
    // Ring places 1 and 2 are (8, 0) and (-8, 0), which around x 500 gives 508 for A and 492 for
    // B.
    expected += Entry(A, 508, 400) + Entry(B, 492, 400);
    EXPECT_EQ(Sent()[0], expected);
    // The leader is the sole member here, so there is nobody to place.
    Tzor_Group alone;
    alone.leaderId = scenetest::OwnId;
    alone.AddMan(scenetest::OwnId);
    ReportGroupStop(alone, 500, 400, 3);
    WalkGroupInFormation(alone, 600, 400, 0);
    // Reading Sent() does not empty it, so the count of 1 is still the first report, and neither
    // call for the lone leader added a message.
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(Formation, TheOwnLeadersStopGoesOutForTheGroupOnly) {
    // Without a group the call returns false and sends nothing; the single message counted below
    // comes from the second call.
    EXPECT_FALSE(ReportOwnGroupStop(500, 400, 3));
    OwnGroup();
    EXPECT_TRUE(ReportOwnGroupStop(500, 400, 3));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].substr(0, 2), bytes::Of({7, 2}));
}

TEST_F(Formation, TheSceneControllersRequestIsFollowedByTheGroupsOwn) {
    ScriptedSceneHost host;
    std::vector<std::string> requests;
    // The two callbacks stand for the two routes a scene change can take. Both write into one
    // list, so the test sees which route was used and that the other stayed silent.
    host.sendSceneChangeInGroup = [&](uint16_t map, int16_t, uint8_t, uint16_t) {
        requests.push_back("builder " + std::to_string(map));
    };
    host.requestSceneChange = [&](uint16_t map, int16_t, uint8_t, uint16_t) {
        requests.push_back("stage " + std::to_string(map));
    };
    // The route depends on the map the character is on: from 101, map 102 belongs to the same map
    // group and goes to the builder, while 2400 goes to the stage.
    Man(scenetest::OwnId)->SetMap(101);
    struct Case {
        const char* what;
        bool grouped, leads;
        uint16_t map;
        const char* request;
        bool groupSent;
    };
    const Case cases[] = {
        {"alone", false, false, 2400, "stage 2400", false},
        {"leader, another map group", true, true, 2400, "stage 2400", true},
        {"leader, same map group", true, true, 102, "builder 102", true},
        {"member only", true, false, 2400, "stage 2400", false},
    };
    for (const Case& c : cases) {
        auto& groups = the<Tzor_GroupManager>();
        // A group left from the previous row would turn the next case into a leader's request.
        groups.Clear();
        if (c.grouped && c.leads) OwnGroup();
        // The own character is a plain member of A's group here. The scene request still goes out,
        // but the group message is left to the leader.
        if (c.grouped && !c.leads) {
            men().AddMan(A);
            Tzor_Group* g = groups.GetGroup(groups.AddGroup(A, "theirs"));
            g->AddMan(scenetest::OwnId);
            g->AddMan(B);
        }
        requests.clear();
        // Drops what earlier rows sent, so that the count below belongs to this request alone.
        Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
        scene().RequestSceneChange(c.map, 500, 400, 3);
        EXPECT_EQ(requests, std::vector<std::string>{c.request}) << c.what;
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), c.groupSent ? 1u : 0u) << c.what;
        if (!c.groupSent) continue;
        const std::string& m = sent[0];
        ASSERT_GE(m.size(), 9u) << c.what;
        EXPECT_EQ(uint8_t(m[0]), 47) << c.what;
        EXPECT_EQ(bytes::GetU16(m, 5), c.map) << c.what;
        EXPECT_EQ(uint8_t(m[7]), 3) << c.what;
        // The entries start at byte 9 and use the ring around the requested point (500, 400), the
        // same places as in a stop report.
        EXPECT_EQ(m.substr(9), Entry(A, 508, 400) + Entry(B, 492, 400)) << c.what;
    }
    // A repeated request carries the group again.
    the<Tzor_GroupManager>().Clear();
    OwnGroup();
    requests.clear();
    Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
    // The request repeated is the one from the last table row, map 2400. The group is looked up
    // anew: that row had the character as a member, and now as leader the group message follows.
    scene().RechangeScene();
    EXPECT_EQ(requests, std::vector<std::string>{"stage 2400"});
    const auto again = Sent();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(uint8_t(again[0][0]), 47);
}

TEST_F(Formation, IdsMetTwiceKeepOneRecord) {
    auto& groups = the<Tzor_GroupManager>();
    const int32_t slot = groups.AddGroup(700, "a");
    // Adding a known leader id returns the existing slot, so callers may add without searching
    // first.
    EXPECT_EQ(groups.AddGroup(700, "b"), slot);
    Tzor_Group* g = groups.GetGroup(slot);
    g->AddMan(701);
    g->AddMan(701);
    EXPECT_EQ(std::count(g->members.begin(), g->members.end(), 701), 1);

    auto& sects = the<Tzor_FactionManager>();
    const size_t before = sects.factions.size();
    const int32_t at = sects.AddFaction(300);
    EXPECT_EQ(sects.AddFaction(300), at);
    std::string record;
    bytes::PutI32(record, 42);
    bytes::PutU16(record, 300);
    bytes::PutU8(record, 2);
    // The explicit length keeps the zero bytes, which a plain literal would cut off at the first
    // one. The name read back ends there too, as "xy".
    record += std::string("xy\0\0\0\0\0\0", 8);
    record += std::string(32, '\0');
    // Both records carry id 300, which AddFaction already created. They fill that entry instead of
    // adding to the list, so the size has grown by one since it was taken.
    sects.ReadFactions(2, record + record);
    EXPECT_EQ(sects.factions.size(), before + 1);
    EXPECT_EQ(sects.GetFaction(at)->masterId, 42);
    EXPECT_EQ(sects.GetFaction(at)->name, "xy");

    auto& orgs = the<Tzor_OrgManager>();
    EXPECT_EQ(orgs.AddOrg(5), orgs.AddOrg(5));
}

}  // namespace
