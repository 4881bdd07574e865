// Two players on the practice server meet at a five-in-a-row table, the first in a real window: the
// hall command of the command panel asks for the kind, a click on an empty table walks the set-up
// pop-up (public, no description, chips, stake, time), the second player joins from its own link, and
// the owner's start button closes both halls and hands the client's game host game 39 with both seats.
#include "hall_road.h"

#include <memory>

#include "base/bytes.h"
#include "world/table_players.h"
#include "world/zor_scene.h"

namespace {

constexpr int HcFiveInARow = 4;

using HallTwoClients = HallRoad;

TEST_F(HallTwoClients, AOpensAFiveInARowTableBJoinsAStartsAndBothHallsClose) {
    maxFrames = 6000;
    InGame();
    SecondPlayerInWorld();
    OpenTableOne(HcFiveInARow, 2, "five-in-a-row", "30");
    SecondJoinsAndStart(HcFiveInARow);
    auto seats = std::make_shared<std::vector<int32_t>>();
    auto own = std::make_shared<int32_t>(0);
    // The host is handed table 1 and both seats for game 39, the five-in-a-row table.
    Then("the hall gone and the host handed the table", [this] {
        const auto* scene = find<Tzor_SceneCtrl>();
        return !find<TDask_Casino>() && scene && scene->TableNumber == 1 && MiniGamePlayers().size() == 2 &&
               MiniGamePlayers()[1] == second.ownId;
    }, [seats, own] {
        *seats = MiniGamePlayers();
        *own = the<Tzor_ManManager>().ownId;
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(*seats, (std::vector<int32_t>{*own, second.ownId}));
    // The second player's hall hears the start of the same table (game 39, table 1) and closes too.
    EXPECT_TRUE(SecondGot(bytes::Of({39, HcFiveInARow, 1}))) << [this] {
        std::string all;
        for (const std::string& l : serverLog)
            if (l.find("hall") != std::string::npos) all += l + "\n";
        return all;
    }();
    EXPECT_TRUE(SecondGot(bytes::Of({36, 1})));
    EXPECT_TRUE(ServerLogged("hall open 98 19 04 01 ******"));
}

}  // namespace
