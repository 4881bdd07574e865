// The sea road in the real client against the practice server: a sailor enters the sea map 9804 aboard
// its own ship, sees the other players' ships and an NPC ship placed, clicks on the sea and the server's
// move sets the ship sailing toward the point, stopping it at the island's coast; the NPC ship takes the
// sailor as its target and chases and fires at it from the sailor's client.
#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <string>
#include <vector>

#include "road_fixture.h"

#include "app/mouse_routing.h"
#include "devserver/practice_sea.h"
#include "world/zor_mapctrl.h"

#include "base/global.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_geometry.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

struct SeaRoad : GameRoad {
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    bool Logged(const std::string& part) const {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    std::string LauncherAccount() const override { return "sailor"; }
    // Logged in and aboard, with the NPC ship in view.
    TDask_BoatManager& Aboard() {
        Stage().ConnectAndLogin("sailor", "secret");
        EXPECT_TRUE(RunUntil([&] {
            const auto* boats = find<TDask_BoatManager>();
            return Stage().currentStage == Tzor_StageCtrl::Game && boats && boats->npcCount == 1 && boats->boardedShip;
        }));
        return the<TDask_BoatManager>();
    }
    // A left click on the map point, as the player makes it.
    void ClickMap(int32_t mapX, int32_t mapY) {
        const auto* map = find<Tzor_MapCtrl>();
        const int32_t vx = map ? map->viewX : 0, vy = map ? map->viewY : 0;
        RouteMouseDown(0, 0, mapX - vx, mapY - vy);
    }
};

TEST_F(SeaRoad, ASailorIsAboardItsShipAmongTheOtherShipsAndSteers) {
    Stage().ConnectAndLogin("sailor", "secret");
    ASSERT_TRUE(RunUntil([&] {
        const auto* boats = find<TDask_BoatManager>();
        return Stage().currentStage == Tzor_StageCtrl::Game && boats && boats->npcCount == 1;
    }));
    const int32_t own = the<Tzor_ManManager>().ownId;
    ASSERT_NE(own, 0);
    EXPECT_EQ(the<Tzor_SceneCtrl>().sceneNumber, 9804);
    TDask_BoatManager& boats = the<TDask_BoatManager>();
    EXPECT_EQ(boats.boardedShipId, own);
    ASSERT_NE(boats.boardedShip, nullptr);
    EXPECT_EQ(boats.boardedShip->type, 3);
    EXPECT_EQ(boats.boardedShip->hull, 1500) << "the ships in view give the boarded ship its hull";
    EXPECT_EQ(the<Tzor_Role>().shipId, own);
    for (int32_t other : {90001, 90002}) {
        const TDask_Boat* b = boats.FindBoat(other);
        ASSERT_NE(b, nullptr) << other;
        EXPECT_TRUE(b->drawable);
    }
    EXPECT_EQ(boats.FindBoat(90002)->picture, 20607) << "a hull at 24 % shows the damaged figure";
    // The ships stand in the view around the own ship.
    const auto visible = boats.VisibleEntries(boats.boardedShip->x - 400, boats.boardedShip->y - 300, 0);
    EXPECT_EQ(std::count_if(visible.begin(), visible.end(), [](const auto& e) { return e.kind == TDask_BoatManager::DrawEntry::Player; }), 3);

    // Steering east: the server answers with the move, which sets the ship sailing there.
    the<Tzor_MsgSender>().SendShipCommand(16, sea::PackWordLE(90) + sea::PackWordLE(2100) + sea::PackWordLE(1500) + std::string(1, '\x06'));
    ASSERT_TRUE(RunUntil([&] { return boats.boardedShip && boats.boardedShip->destX == 2100; }));
    EXPECT_EQ(boats.boardedShip->state, TDask_Boat::Sailing);
    EXPECT_EQ(boats.boardedShip->velocityX, 100);
    EXPECT_TRUE(Logged("156/16 steer heading 90 to 2100,1500"));
}

TEST_F(SeaRoad, AClickOnTheSeaSteersTheShipWhichStopsAtTheCoast) {
    TDask_BoatManager& boats = Aboard();
    TDask_Boat& ship = *boats.boardedShip;
    for (int i = 0; i < 15; ++i) Frame();  // the walk waits a moment after entering the map
    // A first leg east toward the island, in the view.
    ClickMap(2150, 1500);
    ASSERT_TRUE(RunUntil([&] { return Logged("156/16 steer heading 90 to 2150,1500"); }));
    ASSERT_TRUE(RunUntil([&] { return ship.destX == 2150 && ship.velocityX > 0; }));
    ASSERT_TRUE(RunUntil([&] { return ship.state == TDask_Boat::Idle; }, 800));
    EXPECT_EQ(ship.x, 2150);
    EXPECT_EQ(the<Tzor_ManManager>().OwnCharacter()->x, ship.x) << "the sailor stands on the own ship";
    // Then onto the island: the request goes out, the server's answer ends the course off its coast.
    for (int i = 0; i < 15; ++i) Frame();
    ClickMap(2500, 1300);
    ASSERT_TRUE(RunUntil([&] { return Logged("to 2500,1300 (the coast stops it at"); }));
    ASSERT_TRUE(RunUntil([&] { return ship.destX != 2150 && ship.velocityX > 0; }));
    EXPECT_LT(ship.destX, 2400 - 48) << "the course ends before the island's first cell";
    const int32_t endX = ship.destX;
    ASSERT_TRUE(RunUntil([&] { return ship.state == TDask_Boat::Idle; }, 800));
    EXPECT_EQ(ship.x, endX);
    EXPECT_FALSE(PracticeSea::IsLand(ship.x, ship.y));
    // Clicking twice more at the same point sends at most one request: the second turns nothing.
    auto steerings = [&] {
        return std::count_if(serverLog.begin(), serverLog.end(), [](const std::string& l) { return l.find("156/16 steer") != std::string::npos; });
    };
    const auto steers = steerings();
    ClickMap(2500, 1300);
    ClickMap(2500, 1300);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_LE(steerings(), steers + 1);
}

TEST_F(SeaRoad, TheNpcShipChasesAndFiresFromTheSailorsClient) {
    TDask_BoatManager& boats = Aboard();
    const int32_t own = the<Tzor_ManManager>().ownId;
    // The zone report makes the sailor the NPC ship's target; this client then steers and aims it.
    ASSERT_TRUE(RunUntil([&] { return Logged("156/63 entered the zone of NPC 100000123"); }, 400));
    ASSERT_TRUE(RunUntil([&] { return Logged("156/60 NPC 100000123 steers"); }, 400));
    ASSERT_TRUE(RunUntil([&] { return Logged("156/62 NPC 100000123 fires at"); }, 400));
    const TDask_NpcBoat* pirate = boats.NpcBoatAt(boats.IndexOfNpcBoat(PracticeSea::NpcShip));
    ASSERT_NE(pirate, nullptr);
    EXPECT_EQ(pirate->targetId, own);
    EXPECT_TRUE(pirate->chase);
    ASSERT_TRUE(RunUntil([&] { return pirate->velocityX != 0 || pirate->velocityY != 0; }));
    const TDask_Boat& ship = *boats.boardedShip;
    EXPECT_TRUE(Logged("steers heading") && Logged(" to " + std::to_string(ship.x) + "," + std::to_string(ship.y)))
        << "the chase heads for the sailor's ship";
    EXPECT_FALSE(std::abs(pirate->destX - ship.x) < PracticeSea::BerthAcross && std::abs(pirate->destY - ship.y) < PracticeSea::BerthDown)
        << "the server stops it at the ship's berth, not over the ship";
    // The server judges the shot: it lands on the sailor's ship and lowers its hull.
    ASSERT_TRUE(RunUntil([&] { return boats.boardedShip->hull < 1500; }, 200));
}

}  // namespace
