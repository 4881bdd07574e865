// The sea road in the real client against the practice server: a sailor enters the sea map 9804 aboard
// its own ship, sees the other players' ships and an NPC ship placed, steers, and the server's move sets
// the ship sailing toward the point.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "road_fixture.h"

#include "base/global.h"
#include "features/sea/dask_boatmanager.h"
#include "features/sea/sea_geometry.h"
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

}  // namespace
