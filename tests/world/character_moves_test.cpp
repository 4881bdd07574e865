#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "support/cursor_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/tempdir.h"
#include "world/children/child_manager.h"
#include "world/housing_services.h"
#include "world/man_pictures.h"
#include "handlers/routing.h"
#include "handlers/walking.h"
#include "world/man_util.h"
#include "world/world_terrain.h"
#include "world/zor_man.h"
#include "world/interior.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

TEST(CharacterHelpers, ItemLinksBecomeNamesOrVanish) {
    ItemLinkHooks& links = TheItemLinkHooks();
    links.nameOf = [](uint16_t item) { return item == 0x0102 ? std::string("sword") : std::string("?"); };
    links.known = [](const chattext::Descriptor&) { return false; };  // no message window holds it
    const std::string link = std::string("\0\x02\x01\x05\x00\x01", 6);
    const std::string text = "a" + link + "b" + link;
    EXPECT_EQ(ResolveItemLinks(text, false), "a" + "【"_gbk + "sword" + "】"_gbk + "b" + "【"_gbk + "sword" + "】"_gbk);
    // Without the message window holding the link it leaves no trace, the rest stays.
    EXPECT_EQ(ResolveItemLinks(text, true), "ab");
    // A link cut short ends the walk: the text so far and the cut bytes stay as they are.
    const std::string cut = "x" + link + "y" + link.substr(0, 4);
    EXPECT_EQ(ResolveItemLinks(cut, true), "xy" + link.substr(0, 4));
    EXPECT_EQ(ResolveItemLinks("plain", true), "plain");
    links = ItemLinkHooks{};
}

// The housing door as the map controller asks it: the test's building in house scenes (kind 8).
struct HouseBuildingDoor final : HousingServices {
    explicit HouseBuildingDoor(const BuildingGrid& b) : building(b) { HousingServicesSlot().Install(this); }
    ~HouseBuildingDoor() override { HousingServicesSlot().Install(nullptr); }
    const BuildingGrid* InteriorBuilding(uint8_t kind) override { return kind == 8 ? &building : nullptr; }
    const BuildingGrid& building;
};

// A building of plain rectangular cells, 48 x 16 pixels each, whose blocked cells the test sets.
class BoxBuilding : public BuildingGrid {
public:
    BuildingCell MapPosToCell(int32_t x, int32_t y) const override { return {x / 48, y / 16}; }
    std::pair<int32_t, int32_t> CellToMapPos(int32_t u, int32_t v) const override { return {u * 48 + 24, v * 16 + 8}; }
    bool IsCellBlocked(int32_t u, int32_t v) const override {
        return u < 0 || v < 0 || u >= 300 || v >= 300 || blocked.count({u, v}) != 0;
    }
    std::set<std::pair<int32_t, int32_t>> blocked;
};

constexpr int32_t BuildOwnId = 91;

class HouseWalk : public ::testing::Test {
protected:
    void SetUp() override {
        FrameTick = 50'000;
        scene->sceneKind = 8;
        men->ownId = BuildOwnId;
        men->AddMan(BuildOwnId);
        ManManagerHooks& h = Tzor_ManManager::Hooks();
        h.requestWalk = [this](uint16_t x, uint16_t y) { requests.emplace_back(x, y); };
    }
    void TearDown() override {
        Tzor_MapCtrl::Hooks() = {};
        Tzor_ManManager::Hooks() = {};
    }
    Tzor_Man& Own() { return *men->OwnCharacter(); }
    // Frames until the own character stands with no path left; it never steps onto a blocked cell.
    void WalkOut() {
        for (int frame = 0; frame < 3000 && (Own().action != Tzor_Man::Standing || men->pathIndex >= 1); ++frame) {
            FrameTick += 20;
            men->Tick();
            ASSERT_FALSE(house.IsBlockedAtMapPos(Own().x, Own().y)) << Own().x << "," << Own().y;
        }
    }
    void Wall(int32_t u, int32_t v0, int32_t v1) {
        for (int32_t v = v0; v <= v1; ++v) house.blocked.insert({u, v});
    }

    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> map;
    Made<WalkFinders> finders;
    BoxBuilding house;
    HouseBuildingDoor door{house};
    std::vector<std::pair<int32_t, int32_t>> requests;
};

TEST_F(HouseWalk, ReachInsideTheWindowAgreesWithABreadthFirstSearch) {
    std::mt19937 random(11);
    for (int round = 0; round < 150; ++round) {
        house.blocked.clear();
        std::uniform_int_distribution<int32_t> cell(0, 39), density(0, 99);
        for (int32_t u = 0; u < 40; ++u)
            for (int32_t v = 0; v < 40; ++v)
                if (density(random) < 20 + round % 30) house.blocked.insert({u, v});
        const int32_t su = cell(random), sv = cell(random), gu = cell(random), gv = cell(random);
        bool expected = su == gu && sv == gv;
        const int32_t du = std::abs(su - gu), dv = std::abs(sv - gv);
        if (!expected && !house.IsCellBlocked(su, sv) && !house.IsCellBlocked(gu, gv) && du <= 27 && dv <= 27) {
            const int32_t u0 = std::min(su, gu) - (28 - du) / 2, v0 = std::min(sv, gv) - (28 - dv) / 2;
            std::set<std::pair<int32_t, int32_t>> seen{{su, sv}};
            std::deque<std::pair<int32_t, int32_t>> queue{{su, sv}};
            while (!queue.empty() && !expected) {
                const auto [u, v] = queue.front();
                queue.pop_front();
                for (int32_t a = -1; a <= 1; ++a)
                    for (int32_t b = -1; b <= 1; ++b) {
                        const std::pair next{u + a, v + b};
                        if (next.first < u0 || next.first >= u0 + 28 || next.second < v0 || next.second >= v0 + 28) continue;
                        if (next == std::pair{gu, gv}) expected = true;
                        if (house.IsCellBlocked(next.first, next.second) || !seen.insert(next).second) continue;
                        queue.push_back(next);
                    }
            }
        }
        ASSERT_EQ(map->CanReachInBuilding(sv, su, gv, gu), expected) << "round " << round;
    }
    house.blocked.clear();
    EXPECT_TRUE(map->CanReachInBuilding(10, 10, 10, 37));   // 27 apart: both inside the window
    EXPECT_FALSE(map->CanReachInBuilding(10, 10, 10, 38));  // 28 apart: no search at all
    // The character list asks the same question for two characters in the house.
    Tzor_Man& other = *men->GetMan(men->AddMan(5));
    Own().PlaceAt(10 * 48, 10 * 16, 0);
    other.PlaceAt(20 * 48, 12 * 16, 0);
    EXPECT_TRUE(men->CanReach(5));
    Wall(15, 0, 40);
    EXPECT_FALSE(men->CanReach(5));
    scene->sceneKind = 6;  // a headquarters without a building loaded
    EXPECT_FALSE(men->CanReach(5));
}

TEST_F(HouseWalk, FollowersKeepToTheLeadersSideOfAWall) {
    auto at = [](int32_t u, int32_t v) { return std::pair<uint16_t, uint16_t>(u * 48 + 10, v * 16 + 3); };
    auto [x, y] = at(12, 10);
    const auto [fx, fy] = at(10, 10);
    EXPECT_TRUE(map->KeepReachableInBuilding(x, y, fx, fy));  // open ground: kept
    EXPECT_EQ(std::pair(x, y), at(12, 10));
    // A wall between them with no way round inside the 6 x 6 window: the nearest reached cell.
    Wall(11, 0, 40);
    EXPECT_TRUE(map->KeepReachableInBuilding(x, y, fx, fy));
    EXPECT_EQ(std::pair(x, y), at(10, 10));
    // More than five cells apart: the caller snaps by itself.
    auto far = at(16, 10);
    EXPECT_FALSE(map->KeepReachableInBuilding(far.first, far.second, fx, fy));
    EXPECT_EQ(far, at(16, 10));
    // A gap in the wall within reach: kept.
    house.blocked.erase({11, 12});
    std::tie(x, y) = at(12, 10);
    EXPECT_TRUE(map->KeepReachableInBuilding(x, y, fx, fy));
    EXPECT_EQ(std::pair(x, y), at(12, 10));
}

TEST_F(HouseWalk, StoppingOnABlockedCellStepsToTheNearestFreeNeighbour) {
    house.blocked = {{5, 5}, {6, 5}};
    int32_t x = 5 * 48 + 40, y = 5 * 16 + 8;
    map->WalkToFreeNeighbour(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(5 * 48 + 24, 4 * 16 + 8));  // the cell above, 16 pixels away
    int32_t fx = 100, fy = 300;  // a free cell stays as it is
    map->WalkToFreeNeighbour(fx, fy);
    EXPECT_EQ(std::pair(fx, fy), std::pair(100, 300));
    Own().PlaceAt(5 * 48 + 30, 5 * 16 + 8, 0);
    Own().StopAndSnap();
    EXPECT_EQ(std::pair(Own().x, Own().y), std::pair(5 * 48 + 24, 4 * 16 + 8));
    EXPECT_EQ(men->pathIndex, -1);
}

TEST_F(HouseWalk, FreeSpotsNextToACharacterMustBeWalkableFromTheChild) {
    const int32_t x = 10 * 48 + 24, y = 10 * 16 + 8;
    const RingPoints ring = RingPointsOnEllipse(x, y, 90);
    int32_t fx = -1, fy = -1;
    ASSERT_TRUE(FindFreeSpotAround(x, y, 90, 0, fx, fy));
    EXPECT_EQ(std::pair(fx, fy), std::pair(ring.x[3], ring.y[3]));  // behind the character, south-west
    // Point 3 walled off from the child: the next in the facing's order, point 5.
    const BuildingCell p3 = house.MapPosToCell(ring.x[3], ring.y[3]);
    for (int32_t du = -1; du <= 1; ++du)
        for (int32_t dv = -1; dv <= 1; ++dv)
            if (du != 0 || dv != 0) house.blocked.insert({p3.u + du, p3.v + dv});
    // The own child stands on the character's point.
    Made<TDask_ChildManager> kids;
    kids->AddChild(men->ownId + TDask_ChildMan::IdOffset);
    ASSERT_NE(kids->ownChild, nullptr);
    kids->ownChild->PlaceAt(x, y, 0);
    ASSERT_TRUE(FindFreeSpotAround(x, y, 90, 0, fx, fy));
    EXPECT_EQ(std::pair(fx, fy), std::pair(ring.x[5], ring.y[5]));
    scene->sceneKind = 6;  // no headquarters building: nothing is free
    EXPECT_FALSE(FindFreeSpotAround(x, y, 90, 0, fx, fy));
}

TEST_F(HouseWalk, AClickWalksRoundAWallByStraightenedWaypoints) {
    map->viewX = 0;
    map->viewY = 0;  // the window: cells u 0..27, v -9..18
    Wall(8, 0, 14);
    Own().PlaceAt(4 * 48 + 24, 6 * 16 + 8, 0);
    men->ClickWalkBuilding(12 * 48 + 24, 6 * 16 + 8);
    ASSERT_GE(men->ownPath.waypoints.size(), 2u);
    EXPECT_EQ(men->ownPath.waypoints.back(), std::pair(12 * 48 + 24, 6 * 16 + 8));
    EXPECT_EQ(men->pathIndex, 1);
    WalkOut();
    EXPECT_EQ(std::pair(Own().x, Own().y), std::pair(12 * 48 + 24, 6 * 16 + 8));
    EXPECT_EQ(requests.size(), men->ownPath.waypoints.size());
    EXPECT_EQ(men->pathIndex, -1);

    // A walk order of a group member in the house walks the same way.
    Own().groupLeader = 500;
    std::string order;
    order += static_cast<char>((4 * 48 + 24) & 0xFF);
    order += static_cast<char>((4 * 48 + 24) >> 8);
    order += static_cast<char>(6 * 16 + 8);
    order += '\0';
    HandleWalkOrder(order);
    EXPECT_EQ(men->pathTargetX, 4 * 48 + 24);
    EXPECT_EQ(men->pathIndex, 1);
    WalkOut();
    EXPECT_EQ(std::pair(Own().x, Own().y), std::pair(4 * 48 + 24, 6 * 16 + 8));
    Own().groupLeader = 0;

    // A target below the window is refused: no walk, no request.
    requests.clear();
    men->ClickWalkBuilding(12 * 48 + 24, 25 * 16 + 8);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(Own().action, Tzor_Man::Standing);
    // Walled in on the target's side (the own character stands west of the first wall again): as far as
    // the straight line stays free.
    Wall(14, 0, 40);
    Wall(15, 0, 40);
    house.blocked.insert({16, 6});
    men->ClickWalkBuilding(16 * 48 + 24, 6 * 16 + 8);
    ASSERT_EQ(men->ownPath.waypoints.size(), 1u);
    EXPECT_EQ(men->ownPath.waypoints[0].second, 6 * 16 + 8);
    EXPECT_LT(men->ownPath.waypoints[0].first, 8 * 48);  // the last free step before the first wall
    EXPECT_GE(men->ownPath.waypoints[0].first, 8 * 48 - 6);
}

// An open world map with the own character and the follower events recorded.
class OpenMap : public ::testing::Test {
protected:
    void SetUp() override {
        FrameTick = 80'000;
        scene->sceneKind = 0;
        men->ownId = BuildOwnId;
        men->AddMan(BuildOwnId);
        Tzor_ManManager::Hooks().followers = [this](Tzor_Man& m, ManManagerHooks::FollowerEvent e) {
            if (e != ManManagerHooks::FollowerEvent::Step) events.emplace_back(m.id, e);
        };
    }
    void TearDown() override { Tzor_ManManager::Hooks() = {}; }
    Tzor_Man& Add(int32_t id, int32_t x, int32_t y) {
        Tzor_Man& m = *men->GetMan(men->AddMan(id));
        m.PlaceAt(x, y, 0);
        return m;
    }
    void Frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            FrameTick += 20;
            men->Tick();
        }
    }

    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> map;
    std::vector<std::pair<int32_t, ManManagerHooks::FollowerEvent>> events;
};

// A stop in an interior steps the own character off a blocked cell and reports where it now stands;
// another character stays where it is.
TEST_F(OpenMap, StoppingInAnInteriorStepsOffABlockedCell) {
    scene->sceneKind = 1;
    Made<TQuen_SceneHandle> interior;
    interior->columns = interior->rows = 40;
    interior->pixelWidth = interior->pixelHeight = 800;
    interior->loaded = 1;
    interior->blockedGrid[10 * TQuen_SceneHandle::GridSide + 10] = 1;
    std::vector<std::tuple<uint16_t, uint16_t, uint8_t>> sent;
    Tzor_ManManager::Hooks().sendWalkTarget = [&](uint16_t x, uint16_t y, uint8_t f) { sent.emplace_back(x, y, f); };
    Tzor_Man& own = *men->OwnCharacter();
    own.PlaceAt(210, 215, 2);
    men->pathIndex = 4;
    own.StopAndSnap();
    EXPECT_EQ(std::pair(own.x, own.y), std::pair(190, 215));  // the free cell to the west
    EXPECT_EQ(men->pathIndex, -1);
    EXPECT_EQ(sent, (std::vector<std::tuple<uint16_t, uint16_t, uint8_t>>{{190, 215, 2}}));
    Tzor_Man& other = Add(5, 210, 215);
    other.StopAndSnap();
    EXPECT_EQ(std::pair(other.x, other.y), std::pair(210, 215));
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(OpenMap, AJumpArcsOverTheGroundAndLandsOnItsTarget) {
    Tzor_Man& m = Add(5, 0, 0);
    m.JumpTo(100, 300, 500, 300);
    EXPECT_EQ(m.action, Tzor_Man::Jumping);
    EXPECT_EQ(std::pair(m.x, m.y), std::pair(100, 300));
    EXPECT_EQ(m.direction, 6);
    EXPECT_GT(m.jumpPoseTime, 0);
    int32_t highest = 300;
    for (int i = 0; i < 500 && m.action == Tzor_Man::Jumping; ++i) {
        Frames(1);
        highest = std::min(highest, m.y);
        if (m.action == Tzor_Man::Jumping) {
            EXPECT_EQ((m.x + m.y) % 2, 0);
        }
    }
    EXPECT_EQ(m.action, Tzor_Man::Standing);
    EXPECT_EQ(std::pair(m.x, m.y), std::pair(500, 300));
    EXPECT_LT(highest, 300);  // it rose on the way
    // A jump to where it stands is no jump; both ends on one ground point lands at once.
    m.JumpTo(0, 0, 500, 300);
    EXPECT_EQ(m.action, Tzor_Man::Standing);
    EXPECT_EQ(m.x, 500);
    m.JumpTo(20, 40, 20, 40);
    EXPECT_EQ(std::pair(m.x, m.y), std::pair(20, 40));
    EXPECT_EQ(m.action, Tzor_Man::Standing);
}

TEST_F(OpenMap, FollowersHearOfEveryMoveOfTheirOwner) {
    using E = ManManagerHooks::FollowerEvent;
    Tzor_Man& m = Add(5, 100, 100);
    m.WalkTo(200, 100);
    m.MoveToward(100, 100, 300, 100);
    m.StopAndSnap();
    m.SetSpeedLevel(25);
    m.JumpTo(100, 100, 300, 300);
    EXPECT_EQ(events, (std::vector<std::pair<int32_t, E>>{
                          {5, E::Walk}, {5, E::WalkPetAlways}, {5, E::Stop}, {5, E::Speed}, {5, E::Jump}}));
    m.x = 100;
    m.y = 0;
    m.PlayAction(200, 0);
    EXPECT_EQ(m.direction, 6);
    EXPECT_EQ(m.oneShotAction, Tzor_Man::OneShotFire);
}

TEST_F(OpenMap, ACoupleCirclesTogetherRisesAndLandsWhenTheTimeIsUp) {
    Tzor_Man& a = Add(5, 200, 300);
    Tzor_Man& b = Add(6, 400, 400);
    men->StartFlight(men->IndexOfId(5));
    EXPECT_EQ(std::pair(a.x, a.y), std::pair(200, 300));  // point 6 of the circle round (170, 300)
    const std::pair<int32_t, int32_t> point7{a.flightPoints[7].first, a.flightPoints[7].second};
    EXPECT_EQ(std::pair(a.destX, a.destY), point7);
    EXPECT_EQ(a.action, Tzor_Man::Circling);
    EXPECT_EQ(a.whirled, 0);
    a.flightSeconds = 60;
    men->PairFlight(6, 5);  // the one already flying leads
    const std::pair<int32_t, int32_t> point2{a.flightPoints[2].first, a.flightPoints[2].second};
    EXPECT_EQ(std::pair(b.x, b.y), point2);
    EXPECT_EQ(a.flightSeconds, 60);
    EXPECT_EQ(b.flightSeconds, 60);
    EXPECT_EQ(a.whirled + b.whirled, 2);
    // They circle and rise until the time is up, then sink back and land.
    Frames(500);
    EXPECT_GT(a.lift, 10);
    EXPECT_EQ(a.action, Tzor_Man::Circling);
    Frames(3500);
    EXPECT_EQ(a.action, Tzor_Man::Standing);
    EXPECT_EQ(b.action, Tzor_Man::Standing);
    EXPECT_EQ(a.markBits & Tzor_Man::FlightBit, 0);
    EXPECT_EQ(a.whirled, 0);
    // Ending a pair of which one has gone clears the other at once.
    men->StartFlight(men->IndexOfId(6));
    men->EndFlight(6, 999);
    EXPECT_EQ(b.markBits & Tzor_Man::FlightBit, 0);
    EXPECT_EQ(b.circlingSpeed, 0);
}

TEST_F(OpenMap, FlightPointsStopAtTheMapsEdge) {
    Tzor_Man& a = Add(5, 10, 5);
    men->StartFlight(men->IndexOfId(5));
    for (const auto& [px, py] : a.flightPoints) {
        EXPECT_LT(px, 100);  // no wrap to 65000-odd
        EXPECT_LT(py, 100);
    }
    EXPECT_EQ(a.flightPoints[2].first, 0);  // the west point lies left of the map: kept at 0
}

TEST_F(OpenMap, NearbyIdsCountTheScreenInBattlesAndTheDrawListElsewhere) {
    Tzor_Man& own = *men->OwnCharacter();
    own.PlaceAt(1000, 1000, 0);
    for (int32_t i = 0; i < 300; ++i) Add(100 + i, 700 + (i % 30) * 20, 800 + (i / 30) * 20);
    Add(90, 1400, 1000);          // the right edge is outside
    Add(91, 1000, 1000).cart = 7;  // riding a carriage
    scene->sceneKind = 2;
    const auto inBattle = men->ListNearbyIds();
    EXPECT_EQ(inBattle.size(), 250u);
    EXPECT_EQ(inBattle.front(), 100);
    scene->sceneKind = 0;
    map->drawList.Clear();
    map->drawList.Add(MapDrawKind::Man, &own, 0, 0, 0);
    for (int32_t i = 0; i < 300; ++i) map->drawList.Add(MapDrawKind::Man, men->FindMan(100 + i), 0, i, i);
    const auto drawn = men->ListNearbyIds();
    EXPECT_EQ(drawn.size(), 251u);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), BuildOwnId), 0);
}

TEST_F(OpenMap, TheRecordShowsItsNameReachesAndWornItems) {
    Tzor_Man& m = Add(5, 300, 200);
    m.SetName(" ab\xA1\x40");
    EXPECT_EQ(m.GetName(), " ab\xA1\x40");
    EXPECT_EQ(m.GetDisplayName(), "\nab\xA1\xB7");  // a blank in front breaks the line; the mask at the end
    m.SetName("a\xA1\x40z");
    EXPECT_EQ(m.GetDisplayName(), "a\xA1\x40z");  // inside the name the character stays
    Tzor_ManManager::Hooks().crossServer = [] { return true; };
    Tzor_ManManager::Hooks().shortenName = [](std::string_view s) { return std::string(s.substr(0, 2)); };
    m.homeServer = "north";
    EXPECT_EQ(m.GetDisplayName(), "no a\xA1\x40z");

    map->viewX = 100;
    map->viewY = 100;  // the character shows at screen (200, 100)
    struct Reach {
        uint16_t item;
        int32_t sx, sy;
        bool inside;
    };
    for (const Reach r : {Reach{41003, 200 + 159, 100, true}, Reach{41003, 200 + 160, 100, false},
                          Reach{42116, 200, 100 - 100, true}, Reach{41004, 200, 100, false}})
        EXPECT_EQ(m.InItemReach(r.item, r.sx, r.sy), r.inside) << r.item << " " << r.sx;
    {
        // The work tool and the compose item the role holds pick their own reach; the limit itself is
        // still within it.
        Made<Tzor_Role> role;
        for (const Reach r : {Reach{16121, 200 + 60, 100, true}, Reach{16121, 200 + 61, 100, false},
                              Reach{45001, 200, 100 + 150, true}, Reach{45001, 200, 100 + 151, false},
                              Reach{45425, 200 - 180, 100, true}, Reach{45038, 200 + 80, 100, true},
                              Reach{45038, 200 + 81, 100, false}, Reach{45005, 200, 100, false}}) {
            role->ArmToolWork(r.item, 0, 1);
            EXPECT_EQ(m.InToolReach(r.sx, r.sy), r.inside) << r.item << " " << r.sx << "," << r.sy;
        }
        for (const Reach r : {Reach{45025, 200 + 160, 100, true}, Reach{45025, 200 + 161, 100, false},
                              Reach{45003, 200, 100, true}, Reach{45010, 200, 100, false}}) {
            role->BeginCombineTargeting(r.item, 0, 1);
            EXPECT_EQ(m.InComposeReach(r.sx, r.sy), r.inside) << r.item << " " << r.sx;
        }
    }

    std::vector<std::tuple<uint16_t, uint16_t, uint8_t, uint8_t>> told;
    Tzor_ManManager::Hooks().wornItemChanged = [&](uint16_t i, uint16_t v, uint8_t b, uint8_t a) { told.emplace_back(i, v, b, a); };
    m.SetWornItem(3, 1234, 9, 2);
    m.SetWornItem(2, 999, 9, 2);  // not a worn kind
    EXPECT_EQ(m.looks, (std::array<int16_t, 3>{0, 1234, 0}));
    m.ClearWornItem(3);
    EXPECT_EQ(m.looks[1], 0);
    EXPECT_EQ(told, (std::vector<std::tuple<uint16_t, uint16_t, uint8_t, uint8_t>>{{1234, 9, 2, 0}, {1234, 9, 2, 1}}));

    m.StartItemEffect(40305);
    EXPECT_EQ(std::tuple(m.overlayId, m.overlayOffsetX, m.overlayOffsetY, m.overlayDuration), std::tuple(900004, -1, -35, 45000u));
    m.StartItemEffect(1);
    EXPECT_EQ(m.overlayId, 900004);
}

TEST_F(OpenMap, AStateEntryWithZeroFollowerKindsKeepsTheFollowers) {
    Tzor_Man& m = Add(5, 300, 200);
    auto entry = [](uint16_t pet, std::string_view name) {
        std::string e(48, '\0');
        e[0] = 10;
        e[2] = 20;
        e[34] = static_cast<char>(pet & 0xFF);
        e[35] = static_cast<char>(pet >> 8);
        e[36] = static_cast<char>(name.size());
        e.replace(37, name.size(), name);
        return e;
    };
    std::string payload = entry(7, "rex") + entry(0, "");
    m.ReadStateEntry(payload);
    EXPECT_EQ(m.petKind, 7);
    EXPECT_EQ(m.petName, "rex");
    m.ReadStateEntry(payload);
    EXPECT_EQ(m.petKind, 7);
    EXPECT_EQ(m.petName, "rex");
    EXPECT_TRUE(payload.empty());
    std::string shortEntry(47, '\0');
    EXPECT_THROW(m.ReadStateEntry(shortEntry), RangeError);
    EXPECT_EQ(shortEntry.size(), 47u);
}

// The teleport action of the own character: it casts, rises by up to 100 pixels, plays its release and
// then asks the server once; with no answer it is freed after 10 seconds. A battle cancels it.
TEST_F(OpenMap, TheTeleportActionRisesReleasesAndAsksTheServerOnce) {
    TempDir dir;
    const std::string oldData = DataRoot(), oldProgram = ProgramRoot();
    SetRoots(dir.path(), dir.path());
    const std::vector<uint16_t> palette{0, 0xF800};
    const std::vector<uint8_t> dots(12, 1);
    const std::string pic = fixtures::RlePictureEntry(4, 3, 0, 0, palette, dots);
    Made<Tzor_Role> role;
    Made<Tzor_Cursor> cursor;
    std::vector<std::string> boxes;
    std::vector<std::pair<int32_t, int32_t>> requests;
    int32_t released = 0;
    bool battle = false;
    ManManagerHooks& h = Tzor_ManManager::Hooks();
    h.messageBox = [&](const std::string& text) { boxes.push_back(text); };
    h.sendTeleportRequest = [&](uint8_t sub, uint8_t value) { requests.emplace_back(sub, value); };
    h.releaseModal = [&] { ++released; };
    h.battleExists = [&] { return battle; };
    Tzor_Man& own = *men->OwnCharacter();
    own.PlaceAt(400, 300, 0);
    // Without the casting or release archive nothing starts, and the own character is let go at once.
    own.SetActionEffect(1, 0);
    EXPECT_EQ(boxes, std::vector<std::string>{"No Kongfu3.mrg"});
    EXPECT_EQ(std::tuple(own.action, own.teleportFlag, released), std::tuple(Tzor_Man::Standing, 0, 1));
    fixtures::WriteMrg(dir / "pic/KongFu3.mrg", {{"179", pic}});
    own.SetActionEffect(1, 0);
    EXPECT_EQ(boxes.back(), "No Kongfu4.mrg");
    EXPECT_EQ(std::tuple(own.teleportFlag, released), std::tuple(0, 2));
    released = 0;
    fixtures::WriteMrg(dir / "pic/KongFu4.mrg", {{"242", pic}});
    role->teleportDestination = 7;
    role->teleportFlag = 1;
    own.SetActionEffect(1, 0);
    EXPECT_EQ(role->teleportFlag, 0);
    ASSERT_EQ(own.action, Tzor_Man::Teleporting);
    ASSERT_TRUE(own.castingPicture && own.releasePicture);
    const uint32_t start = FrameTick;
    // The server's second start (185/33) for a character already casting leaves the cast as it runs.
    FrameTick = start + 500;
    std::string again{char(33)};
    bytes::PutI32(again, BuildOwnId);
    again.push_back(2);
    RouteMessage(185, again);
    EXPECT_EQ(std::tuple(own.teleportStart, own.teleportKind), std::tuple(start, uint8_t{0}));
    auto at = [&](uint32_t ms) {
        FrameTick = start + ms;
        own.Step();
    };
    at(1000);
    EXPECT_EQ(own.castingFrame, 15 - 12);  // 1000 / 65 = 15 wraps into the cycle 3..14
    EXPECT_EQ(own.liftedY, 300);
    at(2000);
    EXPECT_EQ(own.liftedY, 300 - 87);  // sin(pi/3) x 100 = 86.6
    at(2500);
    EXPECT_EQ(own.releaseFrame, 5);
    EXPECT_TRUE(requests.empty());
    at(3600);  // release frame 16: the request goes once
    at(3700);
    EXPECT_EQ(requests, (std::vector<std::pair<int32_t, int32_t>>{{30, 7}}));
    EXPECT_EQ(role->teleportFlag, 1);
    EXPECT_FALSE(own.releasePicture);
    at(9999);
    EXPECT_EQ(own.action, Tzor_Man::Teleporting);
    at(10000);
    EXPECT_EQ(own.action, Tzor_Man::Standing);
    EXPECT_EQ(std::tuple(own.teleportFlag, role->teleportFlag, released), std::tuple(0, 0, 1));
    // A second cast of kind 1 is cut short by a battle.
    fixtures::WriteMrg(dir / "pic/KongFu.mrg", {{"002", pic}});
    own.SetActionEffect(1, 1);
    battle = true;
    FrameTick += 500;
    own.Step();
    EXPECT_EQ(std::tuple(own.action, own.teleportFlag, released), std::tuple(Tzor_Man::Standing, 0, 2));
    // A state entry for a character in the middle of its cast ends the action and stands it at the
    // entry's point.
    battle = false;
    own.SetActionEffect(1, 0);
    ASSERT_EQ(own.teleportFlag, 1);
    std::string state(48, '\0');
    state[0] = 10;
    state[2] = 20;
    own.ReadStateEntry(state);
    EXPECT_EQ(std::tuple(own.teleportFlag, own.action, own.x, own.y), std::tuple(0, Tzor_Man::Standing, 10, 20));
    SetRoots(oldData, oldProgram);
}

// The server's start of the own character's cast (185/33) holds the window manager only while the cast
// runs: an unknown kind byte or a missing archive starts nothing, and nothing would ever let it go.
TEST_F(OpenMap, TheOwnCastHoldsTheWindowsOnlyWhileItRuns) {
    TempDir dir;
    const std::string oldData = DataRoot(), oldProgram = ProgramRoot();
    SetRoots(dir.path(), dir.path());
    Made<Tzor_Role> role;
    Made<Tzor_MenuHandler> windows;
    ManManagerHooks& h = Tzor_ManManager::Hooks();
    h.releaseModal = [&] { windows->SetModal(false, nullptr); };
    Tzor_Man& own = *men->OwnCharacter();
    own.PlaceAt(400, 300, 0);
    auto start = [](uint8_t kindByte) {
        std::string body{char(33)};
        bytes::PutI32(body, BuildOwnId);
        body.push_back(static_cast<char>(kindByte));
        RouteMessage(185, body);
    };
    start(1);  // no casting archive in the data folder
    EXPECT_EQ(std::tuple(own.teleportFlag, windows->modal), std::tuple(0, false));
    const std::vector<uint16_t> palette{0, 0xF800};
    const std::string pic = fixtures::RlePictureEntry(4, 3, 0, 0, palette, std::vector<uint8_t>(12, 1));
    fixtures::WriteMrg(dir / "pic/KongFu3.mrg", {{"179", pic}});
    fixtures::WriteMrg(dir / "pic/KongFu.mrg", {{"002", pic}});
    start(9);  // no such kind
    EXPECT_EQ(std::tuple(own.teleportFlag, own.action, windows->modal), std::tuple(0, Tzor_Man::Standing, false));
    start(2);  // kind 1: its release archive is there
    EXPECT_EQ(std::tuple(own.teleportFlag, own.action, own.teleportKind, windows->modal),
              std::tuple(1, Tzor_Man::Teleporting, uint8_t{1}, true));
    SetRoots(oldData, oldProgram);
}

// The own character's walk counts on the role, and on the race map the view stays centred on it.
TEST_F(OpenMap, TheOwnWalkIsCountedAndTheRaceMapViewCentresOnIt) {
    Made<Tzor_Role> role;
    map->SetMapSize(4000, 4000);
    Tzor_Man& own = *men->OwnCharacter();
    own.PlaceAt(1000, 1000, 0);
    own.WalkTo(1260, 1000);
    Frames(50);
    EXPECT_EQ(own.action, Tzor_Man::Walking);
    EXPECT_NEAR(role->walkedDistance, 130, 2);
    Frames(60);
    EXPECT_NEAR(role->walkedDistance, 260, 0.01);
    own.WalkTo(1260, 4260);  // too far to walk: one jump that counts 1000
    Frames(1);
    EXPECT_NEAR(role->walkedDistance, 1260, 0.01);
    // Someone else's walk counts nothing.
    Add(5, 100, 100).WalkTo(300, 100);
    Frames(10);
    EXPECT_NEAR(role->walkedDistance, 1260, 0.01);
    role->aspectFlags[0] = 1;
    own.PlaceAt(2000, 2000, 0);
    own.WalkTo(2100, 2000);
    Frames(5);
    EXPECT_EQ(map->viewX, own.x - Tzor_MapCtrl::ViewWidth / 2);
    EXPECT_EQ(map->viewY, own.y - Tzor_MapCtrl::ViewHeight / 2);
}

// Joining a partner's flight shows the flight pointer and holds the pointer's action.
TEST_F(OpenMap, JoiningAFlightShowsTheFlightPointer) {
    const fixtures::PointerFileRoot files{{"cursor\\Cur25_02.ani", "cursor\\Cur24_02.ani"}};
    Made<Tzor_Cursor> cursor;
    Add(5, 200, 300);
    men->PairFlight(BuildOwnId, 5);  // the own character joins 5
    EXPECT_EQ(files.In(cursor->pictures, 54), "cursor\\Cur25_02.ani");
    EXPECT_EQ(cursor->mode, 54);
    EXPECT_TRUE(cursor->actionMode);
    Add(6, 400, 300);
    Add(7, 500, 300);
    men->PairFlight(6, 7);  // others leave the pointer alone
    EXPECT_EQ(cursor->mode, 54);
}

TEST(SharedPictures, DecodeEachGroupOnFirstUseFromWhatTheArchivesHold) {
    TempDir dir;
    const std::string oldData = DataRoot(), oldProgram = ProgramRoot();
    SetRoots(dir.path(), dir.path());
    const std::vector<uint16_t> palette{0, 0xF800};
    const std::vector<uint8_t> dots(4 * 3, 1);
    const std::string pic = fixtures::RlePictureEntry(4, 3, 0, 0, palette, dots);
    fixtures::WriteMrg(dir / "pic/BolkFlash01.mrg", {{"Flash01", pic}, {"Flash07", pic}});
    fixtures::WriteMrg(dir / "pic/FlashPic02.mrg", {{"615", pic}});
    fixtures::WriteMrg(dir / "pic/KongFu3.mrg", {{"207", pic}, {"184", pic}});
    fixtures::WriteMrg(dir / "pic/EP15.mrg", {{"God_bmp2", pic}});
    Tzor_ManManager men;
    men.Create();
    ManSharedPictures& p = *men.pictures;
    // Made with the list: the numbers and the leap tile, but no picture decoded yet.
    ASSERT_EQ(std::pair(p.leapTile.Width, p.leapTile.Height), std::pair(16, 16));
    EXPECT_EQ(p.leapTile.Row(15)[15], ManSharedPictures::LeapTileColour);
    EXPECT_EQ(p.effectNumbers[1], -1);  // no picture cache
    EXPECT_FALSE(p.buffs[0].picture.Loaded);
    EXPECT_FALSE(p.gods[1].Loaded);
    EXPECT_FALSE(p.flash[5].Loaded);

    EXPECT_EQ(std::tuple(p.Buff(0).frameCount, p.Buff(0).layout, p.Buff(0).frameWidth), std::tuple(24, 1, 320));
    EXPECT_TRUE(p.buffs[0].picture.KeyFlag);
    EXPECT_FALSE(p.buffs[6].picture.Loaded);  // each animation waits for its own first use
    EXPECT_EQ(std::tuple(p.Buff(6).frameCount, p.Buff(6).layout, p.Buff(6).frameHeight), std::tuple(13, 2, 150));
    EXPECT_EQ(p.Buff(3).frameCount, 0);  // missing: an empty record
    EXPECT_FALSE(p.buffs[3].picture.Loaded);
    p.Ensure(ManSharedPictures::Group::Gods);
    EXPECT_TRUE(p.gods[1].Loaded && p.gods[1].KeyFlag);
    EXPECT_FALSE(p.gods[0].Loaded);
    p.Ensure(ManSharedPictures::Group::Marks);
    EXPECT_TRUE(p.flash[5].Loaded);  // "615" from the second archive
    EXPECT_FALSE(p.flash[4].Loaded);
    EXPECT_TRUE(p.badges[10].Loaded);
    EXPECT_TRUE(p.unionLeader.Loaded);
    EXPECT_FALSE(p.badges[4].Loaded);
    p.Ensure(ManSharedPictures::Group::Ranks);
    EXPECT_FALSE(p.topThree[0].Loaded);  // no archive at all
    SetRoots(oldData, oldProgram);
}

}  // namespace
