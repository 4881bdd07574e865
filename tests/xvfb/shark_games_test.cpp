// The pet shark's games in a real window against the practice server. Training: the shark bought and its
// window opened, the training button starts the 30 s game, the pointer steers the shark and a right press
// attacks; at the end the count reaches the server (its log holds the exact bytes) and the training value
// it grants comes back. The race: a second player opens a table in the race room, the first joins it and
// marks himself ready, the host starts it; the race view counts down, shows the server's race with the
// ranks, the bite and the results with the prize line, and closes itself afterwards.
#include "xvfb_two_clients.h"

#include "base/bytes.h"
#include "base/gbk.h"
#include "games/minigames/bolk_sharkrace.h"
#include "games/tablegames/bolk_ani.h"
#include "featurewin/npc_services.h"
#include "pets/windows/bolk_sharkmenu.h"
#include "pets/windows/bolk_sharkracemenu.h"
#include "pets/windows/bolk_sharkrecord.h"
#include "pets/windows/bolk_smallmenu.h"
#include "player/zor_role.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;

bool SharkGameRunning(int32_t id) {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene && scene->sceneKind == 3 && scene->miniGameId == id;
}

struct SharkTrainingRoad : XvfbRoad {};

TEST_F(SharkTrainingRoad, TheTrainingButtonStartsTheGameAndItsCountReachesTheServer) {
    maxFrames = 4000;
    InGame();
    Do("the shark merchant sells a shark", [] {
        the<Tzor_Role>().SetAttribute(60, 20000);
        RunNpcService(146);
    });
    Then("the shark record", [] { return TheSharkRecord().Id() != 0; });
    Do("the shark keeper opens the shark window", [] { RunNpcService(147); });
    Then("the shark window", [] {
        auto* menu = find<TBolk_SharkMenu>();
        return menu && menu->visible;
    });
    Click("train", 133 + 28 + 36, 90 + 367 + 14);
    Then("the training runs", [] { return SharkGameRunning(57); });
    Then("the server read the start", [this] { return ServerLogged("shark training started: 9f 09"); });
    Do("steer the shark", [] { PushMove(500, 150); });
    Click("attack", 500, 150, SDL_BUTTON_RIGHT);
    Do("steer it back", [] { PushMove(200, 350); });
    Then("the count sent after 30 s", [this] { return ServerLogged("shark training count "); });
    Then("the game closed 3 s later and the granted training arrived", [] {
        return !SharkGameRunning(57) && TheSharkRecord().Byte(SharkRecord::TrainedTodayAt) == 1;
    });
    EXPECT_EQ(Run(), 0);
}

struct SharkRaceTwoClients : XvfbTwoClients {};

TEST_F(SharkRaceTwoClients, TwoSharksRaceFromTheRoomToRanksAndAPrizeLine) {
    maxFrames = 6000;
    InGame();
    SecondLogsIn();
    Do("both buy a shark; the first enters the race room", [] {
        the<Tzor_Role>().SetAttribute(60, 20000);
        RunNpcService(146);
    });
    Then("the first player's shark", [] { return TheSharkRecord().Id() != 0; });
    Do("the race keeper lets the first in", [] { RunNpcService(148); });
    Do("the second player opens table 3 for two at 1000", [this] {
        second.link.QueueMessage(Raw({159, 8}));
        second.link.QueueMessage(Raw({159, 19}));
        second.link.QueueMessage(Raw({159, 21, 3, 0, 2, 1, 0xE8, 0x03, 0, 0}));
    });
    Then("the room shows table 3", [] {
        auto* room = find<TBolk_SharkRaceMenu>();
        return room && room->visible && room->FindRoom(3) >= 0;
    });
    Do("the first joins it", [] {
        auto& room = the<TBolk_SharkRaceMenu>();
        room.hoveredRow = 3;  // the rows are the room numbers
        room.MouseDown(0, 0, 0);
        room.JoinClick();
    });
    Then("the table window with both", [] {
        auto* room = find<TBolk_SharkRaceMenu>();
        return room && room->table && room->table->visible && room->table->rowsShown == 2;
    });
    Do("the first marks himself ready", [] { the<TBolk_SharkRaceMenu>().table->ActionClick(); });
    Then("the server has him ready", [this] { return server->Sharks().tables[3].ready.size() == 1; });
    Do("the host starts the race", [this] { second.link.QueueMessage(Raw({159, 24, 3, 0})); });
    Then("the race view counts down with both sharks, the room closed", [this] {
        TBolk_SharkRace* race = RunningSharkRace();
        const auto* room = find<TBolk_SharkRaceMenu>();
        return race && race->EntrantCount == 2 && race->Entrants[0].playerId == second.ownId &&
               race->OwnIndex == 1 && !(room && room->visible);
    });
    Then("the race runs with ranks", [] {
        TBolk_SharkRace* race = RunningSharkRace();
        return race && race->RaceState == TBolk_SharkRace::Racing && race->OwnRank >= 1 && race->Remaining > 0;
    });
    Then("the bite shown", [] {
        TBolk_SharkRace* race = RunningSharkRace();
        return race && race->Bite->Running;
    });
    Then("the results with the prize", [] {
        TBolk_SharkRace* race = RunningSharkRace();
        return race && race->RaceState == TBolk_SharkRace::Finished;
    });
    Do("the lines name the places and the prize", [] {
        const TBolk_SharkRace& race = *RunningSharkRace();
        ASSERT_EQ(race.ResultLines.size(), 5u);
        EXPECT_EQ(race.ResultLines[0].substr(0, 6), "第一名"_gbk);
        EXPECT_EQ(race.ResultLines[1].substr(0, 6), "第二名"_gbk);
        EXPECT_EQ(race.ResultLines.back(), "恭喜第一名获得青岚币  2000两"_gbk);
    });
    Then("the race view closes itself", [] { return !RunningSharkRace() && !SharkGameRunning(59); });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
