// A house appears while the player looks on: the player in the window stands in the village when a
// second player takes plot 2 with /ownhouse. The plot update reaches the window, the house on plot 2
// is known and its house element shows the new house, and no message is dropped on the way.
#include "xvfb_two_clients.h"

#include <memory>

#include "housing/handlers/house_plots.h"
#include "housing/mirv_homehandle.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;

int32_t PlotUpdateMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene && scene->sceneLoading == 0 ? scene->sceneNumber : 0;
}

TEST_F(XvfbTwoClients, AHouseTakenByAnotherPlayerAppearsInTheVillage) {
    maxFrames = 4000;
    auto dropped = std::make_shared<uint32_t>(0);
    InGame();
    Do("to the village", [] { the<Tzor_SceneCtrl>().RequestSceneChange(21000, 910, 370, 0); });
    Then("the village with its plots", [] {
        const auto* home = find<Tmirv_homeHandle>();
        return PlotUpdateMap() == 21000 && home && !home->plotEntries.empty() && !HouseElementValues().empty();
    });
    Do("the second player logs in", [this] {
        second.Start(server->Port());
        secondStarted = true;
    });
    Then("the second player in the world", [this] { return second.ownId != 0 && !second.OfType(30).empty(); });
    Do("the second player takes plot 2", [this, dropped] {
        *dropped = the<Tzor_StageCtrl>().droppedMessages;
        second.link.QueueMessage(Raw({2}, "/ownhouse"));
    });
    Then("the house known in the window", [] {
        const auto* home = find<Tmirv_homeHandle>();
        return home && home->IsHouseBuilt(23003);
    });
    Do("shown without a dropped message", [dropped] {
        EXPECT_EQ(the<Tzor_StageCtrl>().droppedMessages, *dropped);
        // Plot 2's house element on a village map: a large village house, style 1.
        ASSERT_GT(HouseElementValues().size(), 1u);
        EXPECT_EQ(HouseElementValues()[1], 2'100'201);
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
