#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <tuple>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "handlers/walking.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "player/zor_role.h"
#include "world/man_util.h"
#include "world/world_terrain.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t WalkOwnId = 77;
std::pair<int32_t, int32_t> Pt(int32_t x, int32_t y) { return {x, y}; }

// An interior scene (20-pixel cells) whose blocked cells the test sets, with the own character on it and
// the walk requests recorded.
class InteriorWalk : public ::testing::Test {
protected:
    void SetUp() override {
        FrameTick = 10'000;
        scene->sceneKind = 1;
        map->SetMapSize(4000, 3000);
        men->ownId = WalkOwnId;
        men->AddMan(WalkOwnId);
        Tzor_MapCtrl::Hooks().interiorBlocked = [this](int32_t row, int32_t column) {
            return blocked.count({column, row}) != 0;
        };
        ManManagerHooks& h = Tzor_ManManager::Hooks();
        h.requestWalk = [this](uint16_t x, uint16_t y) { requests.emplace_back(x, y); };
        h.sendWalkTarget = [this](uint16_t x, uint16_t y, uint8_t) { stops.emplace_back(x, y); };
    }
    void TearDown() override {
        Tzor_MapCtrl::Hooks() = {};
        Tzor_ManManager::Hooks() = {};
    }
    Tzor_Man& Own() { return *men->OwnCharacter(); }
    // Runs frames of 20 ms until the own character stands with no path left (or the budget runs out).
    void WalkOut(int32_t frames = 2000) {
        for (int32_t i = 0; i < frames; ++i) {
            FrameTick += 20;
            men->Tick();
            if (Own().action == Tzor_Man::Standing && men->pathIndex < 1) return;
        }
    }

    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> map;
    Made<WalkFinders> finders;
    std::set<std::pair<int32_t, int32_t>> blocked;  // (column, row)
    std::vector<std::pair<int32_t, int32_t>> requests, stops;
};

TEST(CharacterHelpers, DirectionsRingsAndSmallTables) {
    struct Dir {
        int32_t x2, y2, expected;
    };
    for (const Dir& d : {Dir{200, 100, 6}, Dir{100, 0, 0}, Dir{0, 200, 3}, Dir{100, 100, 4}})
        EXPECT_EQ(DirectionBetween(100, 100, d.x2, d.y2), d.expected) << d.x2 << "," << d.y2;
    EXPECT_EQ(DirectionBetween(0, 0, 100000, -41421), 6);  // on the border: the clockwise sector
    const RingPoints ring = RingPointsOnEllipse(100, 100, 30);
    EXPECT_EQ(std::pair(ring.x[0], ring.y[0]), std::pair(100, 85));
    EXPECT_EQ(std::pair(ring.x[2], ring.y[2]), std::pair(70, 100));
    EXPECT_EQ(std::pair(ring.x[4], ring.y[4]), std::pair(100, 115));
    EXPECT_EQ(std::pair(ring.x[6], ring.y[6]), std::pair(130, 100));
    EXPECT_EQ(std::pair(ring.x[5], ring.y[5]), std::pair(121, 110));
    for (auto [m, g] : {std::pair{1305, 13}, {2000, 2}, {9852, 98}, {9804, 7}, {1204, -1}}) EXPECT_EQ(CityGroupOfMap(m), g) << m;
    for (auto [v, mood] : {std::pair{24, 3}, {25, 4}, {75, 0}, {76, 2}, {101, 0}})
        EXPECT_EQ(PetMoodFromValue(static_cast<uint8_t>(v)), mood) << v;
    EXPECT_TRUE(IsThirdBagItemKind(44));
    EXPECT_FALSE(IsThirdBagItemKind(34));
    EXPECT_TRUE(IsFourthBagItemKind(34));
}

TEST(CharacterHelpers, NamesAreCleanedOfForbiddenAndBrokenCharacters) {
    // A refused character shows as the symbols of its lead and trail bytes' bands; a refused single
    // byte as the trail symbol of its own value.
    const std::pair<std::string, std::string> cases[] = {
        {"A\xA1\x40" "B", "A!&B"},               // the full-width blank: lead 161, trail 64
        {"\xFC\xF8", "}{"},                      // a table pair: lead 252, trail 248
        {"\xFA\x50", "}("},                      // lead 0xFA with a trail above 29
        {"\xC7\x3E\xC8\x58", "\\&\\("},          // leads 199 and 200 share a band; trails 62 and 88
        {"a b", "a$b"},                            // the blank (32)
        {std::string("a\0b", 3), "a!b"},          // the zero byte
        {"ab\xB0", ""},                           // a lone lead byte at the end
        {"\xB0\xA1", "\xB0\xA1"},                  // an ordinary character stays
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Tzor_ManManager::CleanName(in), out) << in;
}

TEST(CharacterMovement, WalksByTheInterpolationTable) {
    FrameTick = 5000;
    Tzor_Man man(1);
    man.PlaceAt(100, 101, 0);
    man.WalkTo(360, 101);  // speed 260: 130 pixels a second
    EXPECT_EQ(man.direction, 6);
    struct Frame {
        uint32_t after;
        int32_t x;
    };
    // x + y stays even: x is raised by one where the sum would be odd.
    for (const Frame f : {Frame{0, 101}, Frame{500, 165}, Frame{1000, 231}, Frame{1999, 359}, Frame{2000, 360}}) {
        Tzor_Man probe = man;
        FrameTick = 5000 + f.after;
        probe.Step();
        EXPECT_EQ(probe.x, std::min(f.x, 360)) << f.after;
    }
    FrameTick = 7000;
    man.Step();
    EXPECT_EQ(man.action, Tzor_Man::Standing);
    // A move of 3000 pixels or more in one axis ends in one step.
    man.WalkTo(360, 101 + 3000);
    FrameTick += 20;
    man.Step();
    EXPECT_EQ(man.y, 3101);
    // Speed levels: at least 20, and the walk animation quickens with the speed.
    for (auto [level, speed, period] : {std::tuple{0, 20, 100u}, {2, 20, 100u}, {20, 260, 100u}, {30, 400, 65u}}) {
        man.SetSpeedLevel(static_cast<uint8_t>(level));
        EXPECT_EQ(man.speed, speed) << level;
        EXPECT_EQ(man.walkFramePeriod, period) << level;
    }
}

TEST_F(InteriorWalk, OthersStepOntoAWallSnapBackAndStop) {
    Tzor_Man& other = *men->GetMan(men->AddMan(5));
    other.PlaceAt(110, 110, 0);
    blocked = {{6, 5}, {7, 5}, {8, 5}};
    other.WalkTo(170, 110);  // the destination cell is blocked too: back to where it stood
    FrameTick += 200;
    men->Tick();
    EXPECT_EQ(other.action, Tzor_Man::Standing);
    EXPECT_LT(other.x, 120);
    EXPECT_TRUE(stops.empty());  // only the own character reports where it stopped
}

TEST_F(InteriorWalk, TheViewCentresAndFollowsWithItsMarginsAndScrollStops) {
    map->SetMapSize(600, 2000);
    map->CenterOn(300, 1000);
    EXPECT_EQ(map->viewX, -100);
    map->FollowView(550, 1200);
    EXPECT_EQ(map->viewX, -100);
    map->SetMapSize(4000, 3000);
    map->CenterOn(100, 100);
    EXPECT_EQ(std::pair(map->viewX, map->viewY), std::pair(0, 0));
    map->CenterOn(3990, 2990);
    EXPECT_EQ(std::pair(map->viewX, map->viewY), std::pair(3200, 2400));
    // Option off: the character stays in the middle.
    map->CenterOn(2000, 1500);
    map->FollowView(2100, 1500);
    EXPECT_EQ(2100 - map->viewX, 400);
    // Option on: a standing character near the left edge is kept 40 pixels in, a walking one 100.
    map->followViewOption = true;
    Tzor_MapCtrl::Hooks().pointer = [] { return std::pair(400, 300); };
    map->viewX = 1000;
    map->FollowView(1020, 1500);
    EXPECT_EQ(1020 - map->viewX, 40);
    Own().action = Tzor_Man::Walking;
    Own().direction = 2;
    map->viewX = 1000;
    map->FollowView(1020, 1500);
    EXPECT_EQ(1020 - map->viewX, 100);
    Own().action = Tzor_Man::Standing;
    // The arrow key pushes the view 32 pixels a frame until the character is 80 pixels from the left.
    map->viewX = 1600;
    map->scrollDirection = 2;
    for (int i = 0; i < 40; ++i) map->FollowView(2000, 1500);
    EXPECT_EQ(2000 - map->viewX, 80);
}

TEST_F(InteriorWalk, RingsAreSearchedInOrderAndDestinationsCountAsTaken) {
    // Own cell (50, 50) free, every neighbour but (51, 51) blocked.
    for (int32_t dc = -1; dc <= 1; ++dc)
        for (int32_t dr = -1; dr <= 1; ++dr)
            if ((dc || dr) && !(dc == 1 && dr == 1)) blocked.insert({50 + dc, 50 + dr});
    uint16_t x = 1013, y = 1004;
    ASSERT_TRUE(map->FindFreeCellNear(x, y, 50));
    EXPECT_EQ(Pt(x, y), std::pair(51 * 20 + 13, 51 * 20 + 4));
    // A character walking to that cell takes it: ring 2 starts at its top-left corner.
    men->GetMan(men->AddMan(9))->destX = 51 * 20 + 1;
    men->GetMan(men->AddMan(9))->destY = 51 * 20 + 1;
    x = 1013, y = 1004;
    ASSERT_TRUE(map->FindFreeCellNear(x, y, 50));
    EXPECT_EQ(Pt(x, y), std::pair(48 * 20 + 13, 48 * 20 + 4));
    // Reserving twice on one grid: kept, then the first free cell of ring 1.
    Own().PlaceAt(3000, 2000, 0);
    map->BuildWalkGridAroundOwn();
    uint16_t rx = 3210, ry = 2010;
    map->ReserveCellNear(rx, ry, 50);
    EXPECT_EQ(Pt(rx, ry), std::pair(3210, 2010));
    map->ReserveCellNear(rx, ry, 50);
    EXPECT_EQ(Pt(rx, ry), std::pair(3190, 1990));
    // A point outside the grid is left alone.
    uint16_t far = 10, farY = 10;
    map->ReserveCellNear(far, farY, 50);
    EXPECT_EQ(far, 10);
}

TEST_F(InteriorWalk, AClickWalksAroundAWallLegByLegOnItsOwnCopyOfThePath) {
    for (int32_t row = 5; row <= 25; ++row) blocked.insert({10, row});
    Own().PlaceAt(110, 310, 0);
    men->ClickWalkInterior(310, 310);
    ASSERT_EQ(men->pathIndex, 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0], std::pair(310, 310));  // the first leg ends at the first turn
    // Another search on the shared finder between two legs must not change the own path.
    finders->Interior[0].StraightPath(0, 0, 3, 3);
    finders->Interior[0].BuildTurnList();
    WalkOut();
    EXPECT_EQ(std::pair(Own().x, Own().y), std::pair(310, 310));
    EXPECT_EQ(men->pathIndex, -1);
    EXPECT_GE(requests.size(), 3u);
    EXPECT_EQ(requests.back(), std::pair(310, 310));
    for (auto [x, y] : requests) EXPECT_EQ(blocked.count({x / 20, y / 20}), 0u) << x << "," << y;
}

TEST_F(InteriorWalk, ClicksOnTheOwnCellBlockedTargetsAndFarOrders) {
    Own().PlaceAt(110, 310, 0);
    men->ClickWalkInterior(115, 305);  // inside the own cell: straight there
    EXPECT_EQ(requests.back(), std::pair(115, 305));
    EXPECT_EQ(men->pathIndex, -1);
    // A blocked target behind two free cells of the line: to the centre of the second one.
    blocked = {{8, 15}, {9, 15}};
    Own().PlaceAt(110, 310, 0);
    men->ClickWalkInterior(190, 310);
    EXPECT_EQ(requests.back(), std::pair(7 * 20 + 10, 15 * 20 + 10));
    // A walk order more than the window apart walks straight.
    requests.clear();
    men->WalkToInterior(110 + 41 * 20, 310);
    EXPECT_EQ(requests.back(), std::pair(110 + 41 * 20, 310));
    // A click outside the window the view holds is refused.
    Own().PlaceAt(110, 310, 0);
    requests.clear();
    map->viewX = 2000;
    men->ClickWalkInterior(2100, 310);
    EXPECT_TRUE(requests.empty());
}

TEST_F(InteriorWalk, WalkOrdersMoveOnlyMembersThatDoNotLead) {
    Own().PlaceAt(110, 310, 0);
    const std::string order{"\x2D\x01\x36\x01", 4};  // (301, 310): odd sum, x raised to 302
    HandleWalkOrder(order);  // in no group
    EXPECT_TRUE(requests.empty());
    Own().groupLeader = WalkOwnId;  // the leader itself
    HandleWalkOrder(order);
    EXPECT_TRUE(requests.empty());
    Own().groupLeader = 500;
    HandleWalkOrder(order);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], Pt(302, 310));
    EXPECT_THROW(HandleWalkOrder(order.substr(0, 3)), RangeError);
}

TEST_F(InteriorWalk, ReachabilityAgreesWithABreadthFirstSearch) {
    std::mt19937 random(7);
    Tzor_Man& other = *men->GetMan(men->AddMan(5));
    for (int round = 0; round < 200; ++round) {
        blocked.clear();
        std::uniform_int_distribution<int32_t> cell(0, 59), density(0, 99);
        const int32_t percent = 25 + round % 30;
        for (int32_t c = 0; c < 60; ++c)
            for (int32_t r = 0; r < 60; ++r)
                if (density(random) < percent) blocked.insert({c, r});
        const int32_t oc = cell(random), orow = cell(random), tc = cell(random), tr = cell(random);
        Own().PlaceAt(oc * 20 + 5, orow * 20 + 5, 0);
        other.PlaceAt(tc * 20 + 5, tr * 20 + 5, 0);
        // The reference: 8-neighbour breadth-first search inside the window's inner 43 x 32 cells.
        bool expected = false;
        if (oc == tc && orow == tr) {
            expected = true;
        } else if (std::abs(oc - tc) <= 42 && std::abs(orow - tr) <= 31) {
            const int32_t c0 = std::min(oc, tc) - (43 - std::abs(oc - tc)) / 2, r0 = std::min(orow, tr) - (32 - std::abs(orow - tr)) / 2;
            std::set<std::pair<int32_t, int32_t>> seen{{oc, orow}};
            std::deque<std::pair<int32_t, int32_t>> queue{{oc, orow}};
            while (!queue.empty() && !expected) {
                auto [c, r] = queue.front();
                queue.pop_front();
                for (int32_t dc = -1; dc <= 1; ++dc)
                    for (int32_t dr = -1; dr <= 1; ++dr) {
                        const std::pair next{c + dc, r + dr};
                        if (next.first < c0 || next.first >= c0 + 43 || next.second < r0 || next.second >= r0 + 32) continue;
                        if (next == std::pair{tc, tr}) expected = true;
                        if (blocked.count(next) || !seen.insert(next).second) continue;
                        queue.push_back(next);
                    }
            }
        }
        ASSERT_EQ(men->CanReach(5), expected) << "round " << round;
    }
    other.SetMap(9);  // another map: never
    EXPECT_FALSE(men->CanReach(5));
    EXPECT_FALSE(men->CanReach(12345));
}

TEST_F(InteriorWalk, SharedCountersStepOnTheirOwnPeriods) {
    std::vector<int32_t> seenB;
    for (int i = 0; i < 30; ++i) {
        FrameTick += 201;
        if (i == 3) players->topThree[0] = 42;
        men->Tick();
        if (i >= 3) seenB.push_back(men->counters[1]);
    }
    EXPECT_EQ(men->counters[2], 0);  // no second featured player: C keeps its value
    EXPECT_EQ(seenB.front(), 1);
    EXPECT_EQ(seenB[12], 5);  // after 12 the cycle goes back to 5
    EXPECT_LE(men->counters[0], 5);
    EXPECT_LE(men->counters[5], 3);
}

TEST(Leaping, RangeTableAndTheLeapClick) {
    struct Case {
        int32_t kind, level, range;
    };
    for (const Case c : {Case{2, 30, 2}, {2, 31, 4}, {5, 100, 15}, {5, 99, 13}, {0, 30, 0}, {4, 600, 20}, {4, 601, 0}, {6, 50, 0}})
        EXPECT_EQ(Tzor_ManManager::LeapRangeFor(c.kind, c.level), c.range) << c.kind << "/" << c.level;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    men->ownId = 3;
    men->AddMan(3);
    men->OwnCharacter()->PlaceAt(808, 808, 0);
    std::vector<std::string> notices;
    WireFakeLink link;
    Made<Tzor_Commute> commute(link.Factory());
    Made<Tzor_MsgSender> sender;
    const auto sent = [&] { return Tzor_CommuteTestView(*commute).Outgoing(); };
    Tzor_ManManager::Hooks().notice = [&](const std::string& t) { notices.push_back(t); };
    Tzor_ManManager::Hooks().lightnessArt = [] { return std::optional(std::pair(2, 31)); };
    men->leapFlag = true;
    EXPECT_EQ(men->ComputeLeapRadius(), 8);
    EXPECT_EQ(men->LeapCells().size(), 2u * 8 * 9);  // a diamond of radius 8 without its centre
    men->LeapTo(808 + 9 * 16, 808);  // one cell too far: used up, nothing sent
    EXPECT_FALSE(men->leapFlag);
    EXPECT_EQ(men->leapRadius, 0);
    EXPECT_TRUE(sent().empty());
    men->ComputeLeapRadius();
    men->LeapTo(808 + 8 * 16, 808);
    // [159][7], the own point and the target, 16 bits each.
    std::string leap{char(159), char(7)};
    for (uint16_t v : {808, 808, 808 + 8 * 16, 808}) bytes::PutU16(leap, v);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].substr(0, leap.size()), leap);
    Tzor_ManManager::Hooks().lightnessArt = nullptr;
    EXPECT_EQ(men->ComputeLeapRadius(), 0);
    EXPECT_EQ(notices.size(), 1u);
    // The sight item worn in slot 3 gives twice its sight range, without asking for the lightness art.
    Made<Tzor_Role> role;
    role->equipment[3].item = 45307;
    EXPECT_EQ(men->ComputeLeapRadius(), 12);
    EXPECT_EQ(notices.size(), 1u);
    Tzor_ManManager::Hooks() = {};
}

}  // namespace

namespace {

TEST(PlayerDirectory, SlotsStayPutAndBulkUpdatesReachEveryRecord) {
    Made<Tzor_PlayerManager> players;
    for (int32_t id : {1, 2, 3}) players->AddPlayer(id);
    EXPECT_EQ(players->AddPlayer(2), 1);  // a known id is updated in place, never added twice
    players->RemovePlayer(2);
    EXPECT_EQ(players->GetPlayer(1), nullptr);
    EXPECT_EQ(players->IndexOfId(3), 2);  // later slots keep their indexes
    EXPECT_EQ(players->AddPlayer(4), 1);  // the hole is reused
    players->RemovePlayer(3);
    players->RemovePlayer(4);
    EXPECT_EQ(players->players.size(), 1u);  // the used part shrinks past the empty slots
    EXPECT_TRUE(players->players[0].present);

    for (int32_t id : {5, 6, 7}) players->AddPlayer(id);
    auto rec = [&](int32_t id) { return players->GetPlayer(players->IndexOfId(id)); };
    rec(5)->orgId = 9;
    rec(6)->orgId = 9;
    rec(7)->orgId = 4;
    players->ReplaceOrganization(9, 11);
    players->ClearOrganization(4);
    EXPECT_EQ(rec(5)->orgId, 11);
    EXPECT_EQ(rec(7)->orgId, 0);
    rec(5)->sectId = rec(6)->sectId = 3;
    rec(5)->SetSectName("abc");
    players->LeaveSect(0, 3);
    EXPECT_EQ(rec(6)->sectId, 0);
    EXPECT_TRUE(rec(5)->sectName.empty());
    // Titles: 2 bytes skipped, 13-byte records; a cut record is ignored.
    std::string titles = "xx";
    titles += std::string("\x06\x00\x00\x00\x03" "TopXXXXX", 13);
    titles += std::string("\x05\x00\x00", 3);
    players->ReadTitles(titles);
    EXPECT_EQ(rec(6)->sectTitle, "Top");
    EXPECT_TRUE(rec(5)->sectTitle.empty());
    // Display names: the full-width blank is shown as a dot; a lone lead byte at the end empties it.
    rec(5)->name = "A\xA1\x40";
    EXPECT_EQ(rec(5)->GetDisplayName(), "A\xA1\xB7");
    rec(5)->name = "AB\xA1";
    EXPECT_EQ(rec(5)->GetDisplayName(), "");
}

}  // namespace

namespace {

// Ids that share the lookup's remembered slot (the same low bits), and ids removed and added again
// elsewhere, are still found at their own record and nowhere else.
TEST(PlayerDirectory, LookupsFollowRecordsThatMoveOrShareAHint) {
    Made<Tzor_PlayerManager> players;
    for (int32_t id : {7, 7 + 4096, -4089, 9}) players->AddPlayer(id);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(players->IndexOfId(7), 0);
        EXPECT_EQ(players->IndexOfId(7 + 4096), 1);
        EXPECT_EQ(players->IndexOfId(-4089), 2);
        EXPECT_EQ(players->IndexOfId(7 + 8192), -1);
    }
    players->RemovePlayer(7);
    EXPECT_EQ(players->IndexOfId(7), -1);
    players->RemovePlayer(7 + 4096);
    EXPECT_EQ(players->AddPlayer(7 + 4096), 0);  // the lowest empty slot, where 7 was
    EXPECT_EQ(players->IndexOfId(7 + 4096), 0);
    EXPECT_EQ(players->AddPlayer(7), 1);
    EXPECT_EQ(players->IndexOfId(7), 1);
    players->players.clear();  // a new scene empties the directory wholesale
    EXPECT_EQ(players->IndexOfId(7), -1);
    EXPECT_EQ(players->AddPlayer(9), 0);
    EXPECT_EQ(players->IndexOfId(9), 0);
}

}  // namespace

namespace {

TEST(CharacterRecord, TargetsGroupsAndGlows) {
    Made<Tzor_ManManager> men;
    men->ownId = 1;
    men->AddMan(1);
    Tzor_Man& other = *men->GetMan(men->AddMan(500));
    EXPECT_EQ(men->OwnCharacter()->GetTargetId(), -1);
    EXPECT_EQ(other.GetTargetId(), 500);
    other.groupLeader = 600;  // addressed by its group
    EXPECT_EQ(other.GetTargetId(), 600);
    EXPECT_EQ(other.GetInviteTargetId(), -1);
    men->OwnCharacter()->groupLeader = 600;  // the own group: nobody to address
    EXPECT_EQ(other.GetTargetId(), -1);
    other.groupLeader = 0;
    other.actionState = 0x42;  // status mark kind 2
    EXPECT_EQ(other.GetTargetId(), -1);
    EXPECT_EQ(other.GetActorId(), -1);
    Tzor_Man staff(150);
    EXPECT_EQ(staff.GetTargetId(), -1);
    EXPECT_EQ(staff.GetInviteTargetId(), 150);

    FrameTick = 4000;
    other.StartGlow(3);
    EXPECT_EQ(std::tuple(other.glowKind, other.glowDuration, other.glowStart), std::tuple(4, 1'000'000u, 4000u));
    FrameTick = 5000;
    other.StartGlow(9);  // only the start moves
    EXPECT_EQ(std::tuple(other.glowKind, other.glowStart), std::tuple(4, 5000u));
    other.StartGlowFromItem(37006);
    EXPECT_EQ(std::tuple(other.glowKind, other.glowDuration), std::tuple(1, 300'000u));
    // Another character's timed marker goes out when its time is up, marker and glow together.
    other.SetMarker(4);
    FrameTick = 5000 + 300'000;
    other.Step();
    EXPECT_EQ(std::tuple(other.glowKind, other.marker), std::tuple(1, uint8_t{3}));
    FrameTick += 1;
    other.Step();
    EXPECT_EQ(std::tuple(other.glowKind, other.marker), std::tuple(0, uint8_t{0}));
}

}  // namespace
