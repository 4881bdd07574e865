// A challenge and a lobby table between two players through the practice server: the client, driven
// headless frame by frame through the real wiring, and a second player's raw link. The second player
// challenges; the client's question names the challenger; the client accepts, both sit at one lobby
// game, and the second player's table chat reaches the client's lobby state.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "events/event_lobby.h"
#include "hud/zor_noteform.h"
#include "shell/zor_stagectrl.h"
#include "world/zor_man.h"

namespace {

using roadpeer::Raw;
using roadpeer::SecondPlayer;

struct EventLobbyRoad : GameRoad {
    SecondPlayer second;
    void SetUp() override {
        GameRoad::SetUp();
        afterFrame = [this] { second.Frame(); };
        // The shared question, as start-up makes it.
        make<Tzor_OKCancelForm>().SetVisible(false);
        windows->AddForm(&the<Tzor_OKCancelForm>());
    }
    void TearDown() override {
        windows->RemoveForm(&the<Tzor_OKCancelForm>());
        destroy<Tzor_OKCancelForm>();
        GameRoad::TearDown();
    }
};

TEST_F(EventLobbyRoad, ChallengeAcceptedSeatsBothAtOneLobbyGame) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game; }));
    second.Start(server.Port());
    ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && !second.received.empty(); }));

    second.link.QueueMessage(Raw({2, 1, 0}, "/challenge"));
    auto* ask = find<Tzor_OKCancelForm>();
    ASSERT_TRUE(ask);
    ASSERT_TRUE(RunUntil([&] { return !ask->prompt.empty(); }));
    EXPECT_EQ(GbkToUtf8(ask->prompt), "练习生2想向你挑战，接战否？");
    EXPECT_EQ(ask->requestId, second.ownId);
    ask->OKClick();

    ASSERT_TRUE(RunUntil([&] { return TheEventLobby().ownGame != 0; }));
    const LobbyGame& game = TheEventLobby().games[TheEventLobby().ownGame];
    EXPECT_EQ(game.creatorId, second.ownId);
    EXPECT_EQ(game.places[1].memberId, Stage().ownCharacterId);
    ASSERT_TRUE(RunUntil([&] { return second.OfType(50).size() >= 3; }));  // the second player sits there too
    EXPECT_EQ(server.Lobby().table, (std::vector<int32_t>{second.ownId, Stage().ownCharacterId}));

    second.link.QueueMessage(Raw({2, 1, 0}, "/table hello"));
    auto tableLine = [] {
        auto* notes = find<Tzor_NoteForm>();
        for (size_t i = 0; notes && i < notes->chatLines.size(); ++i)
            if (notes->MessageOfLine(i).find("hello") != std::string::npos) return notes->MessageOfLine(i);
        return std::string();
    };
    ASSERT_TRUE(RunUntil([&] { return !tableLine().empty(); }));
    EXPECT_EQ(tableLine().substr(0, 4), "<桌>"_gbk);
}

}  // namespace
