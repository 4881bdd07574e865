// Two players against the practice server challenge each other to a duel: the challenged client asks
// its player, the answer reaches the server as the client sent it, and the challenger is told.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/dask_notepop.h"
#include "hud/zor_noteform.h"
#include "world/zor_man.h"

namespace {

using roadpeer::Raw;

std::string DuelId(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

struct DuelInviteRoad : GameRoad {
    roadpeer::SecondPlayer second;
    void SetUp() override {
        GameRoad::SetUp();
        afterFrame = [this] { second.Frame(); };
        // The countdown question, as start-up makes it.
        make<TDask_OKCancelForm>().SetVisible(false);
        windows->AddForm(&the<TDask_OKCancelForm>());
    }
    void TearDown() override {
        windows->RemoveForm(&the<TDask_OKCancelForm>());
        destroy<TDask_OKCancelForm>();
        GameRoad::TearDown();
    }
    void EnterBoth() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_NoteForm>(); }));
        second.Start(server.Port());
        auto& players = the<Tzor_PlayerManager>();
        ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && players.IndexOfId(second.ownId) >= 0; }));
    }
    std::string SecondName() {
        auto& players = the<Tzor_PlayerManager>();
        return players.GetPlayer(players.IndexOfId(second.ownId))->GetName();
    }
};

TEST_F(DuelInviteRoad, TheChallengedClientAsksAndItsAcceptanceReachesTheServerAndTheChallenger) {
    EnterBoth();
    const int32_t own = Stage().ownCharacterId;
    // The second player challenges the client's player to a single duel.
    second.link.QueueMessage(Raw({155, 20}) + DuelId(own));
    auto& dialog = the<TDask_OKCancelForm>();
    ASSERT_TRUE(RunUntil([&] { return dialog.visible && dialog.requestId == second.ownId; }));
    EXPECT_EQ(dialog.prompt, SecondName() + "邀请你单人切磋"_gbk);
    EXPECT_EQ(dialog.remainingSeconds, 60);

    dialog.OKClick();
    ASSERT_TRUE(RunUntil([&] { return !server.DuelInvites().answersRead.empty(); }));
    EXPECT_EQ(server.DuelInvites().answersRead, std::vector<std::string>{Raw({155, 21}) + DuelId(second.ownId) + Raw({1})});
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(169).empty(); }));
    EXPECT_EQ(second.OfType(169).back(), Raw({34}) + DuelId(own) + Raw({6}));
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(DuelInviteRoad, TheChatMenuChallengeWaitsUntilTheAnswerArrives) {
    EnterBoth();
    const int32_t own = Stage().ownCharacterId;
    // Outside a team the chat menu's invitation is a single duel (a member who does not lead is refused).
    auto& players = the<Tzor_PlayerManager>();
    players.GetPlayer(players.IndexOfId(own))->partyId = 0;
    auto& notes = the<Tzor_NoteForm>();
    notes.clickedSender = second.ownId;
    notes.menu->RunEntry(4);  // invite to spar
    EXPECT_EQ(Stage().sparWaiting, 1);
    auto& wait = the<TDask_OKCancelForm>();
    EXPECT_TRUE(wait.visible);
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(169).empty(); }));
    EXPECT_EQ(second.OfType(169).back(), Raw({33}) + DuelId(own));

    second.link.QueueMessage(Raw({155, 21}) + DuelId(own) + Raw({1}));
    ASSERT_TRUE(RunUntil([&] { return Routed(169) >= 1; }));
    EXPECT_EQ(notes.notices.back().text, "开战"_gbk);
    EXPECT_EQ(Stage().sparWaiting, 0);
    EXPECT_NE(the<Tzor_MenuHandler>().modalWindow, &wait);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
