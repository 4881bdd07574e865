// A flower sent through the practice server: the client, driven headless frame by frame with its own
// stage controller, routing table and handlers, opens the flower window as using the flower does, picks
// a classic phrase and names the other player; the server takes the flower request, and the other
// player's link receives the love line with the receiver's id in front of the phrase.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/fyx_giveflower.h"
#include "hud/gift_texts.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "world/zor_man.h"

namespace road_flower_test {

using roadpeer::Raw;
using roadpeer::SecondPlayer;

struct FlowerRoad : GameRoad {
    SecondPlayer second;
    void SetUp() override {
        GameRoad::SetUp();
        afterFrame = [this] { second.Frame(); };
    }
    void TearDown() override {
        if (auto* form = find<Tfyx_GiveFlowerForm>()) form->Close();
        GameRoad::TearDown();
    }
};

TEST_F(FlowerRoad, APhraseFlowerReachesTheOtherPlayerWithItsReceiver) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_NoteForm>(); }));
    second.Start(server.Port());
    auto& players = the<Tzor_PlayerManager>();
    ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && players.IndexOfId(second.ownId) >= 0; }));
    const int32_t firstId = Stage().ownCharacterId;
    const std::string firstName = "练习生"_gbk, secondName = "练习生2"_gbk;
    (find<Tzor_Role>() ? the<Tzor_Role>() : make<Tzor_Role>()).name = firstName;

    OpenFlowerWindow(40304);
    auto& form = the<Tfyx_GiveFlowerForm>();
    form.TogglePhrases();
    form.ChoosePhrase(0);
    form.SendByName();
    form.AnswerName(true, secondName);

    std::string expected = Raw({11});
    bytes::PutI32(expected, firstId);
    expected += Raw({0});
    bytes::PutI32(expected, second.ownId);
    expected += LovePhrase(0) + " ";
    ASSERT_TRUE(RunUntil([&] {
        const auto chat = second.Chat();
        return std::find(chat.begin(), chat.end(), expected) != chat.end();
    }));
    // The own message window echoes the love line.
    const auto& messages = the<Tzor_NoteForm>().messages;
    EXPECT_NE(std::find(messages.begin(), messages.end(), "<情>"_gbk + firstName + ": " + secondName + "," + LovePhrase(0) + " "),
              messages.end());
}

}  // namespace road_flower_test
