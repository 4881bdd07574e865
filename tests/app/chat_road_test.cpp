// Chat between two players through the practice server: the client, driven headless frame by frame on
// the manual tick with its own stage controller, routing table, handlers and chat input, and a second
// player's link (its own transport, speaking raw requests). Both see each other's lines.
#include <gtest/gtest.h>

#include <optional>

#include "road_fixture.h"
#include "second_player.h"

#include "account/dask_form.h"
#include "app/handler_wiring.h"
#include "app/scene_wiring.h"
#include "app/stage_wiring.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "devserver/practice_chat.h"
#include "devserver/wire_devserver.h"
#include "handlers/account.h"
#include "handlers/routing.h"
#include "hud/chat_options.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "app/main_form.h"
#include "shell/zor_stagectrl.h"
#include "support/wire_client.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

using roadpeer::Raw;
using roadpeer::SecondPlayer;

struct ChatRoad : GameRoad {
    SecondPlayer second;

    void SetUp() override {
        GameRoad::SetUp();
        afterFrame = [this] { second.Frame(); };
    }
    void TearDown() override {
        madeItems.reset();
        GameRoad::TearDown();
    }
    // Types a line into the panel's chat input on a channel and presses Enter, the pace kept.
    void Type(int32_t channel, const std::string& text, const std::string& link = "") {
        auto& panel = the<Tzor_ControlForm>();
        clock.Advance(2100);
        form->DXTimer1Timer();
        panel.SetChatChannel(static_cast<uint8_t>(channel), "");
        panel.editor->SetText(text);
        if (!link.empty()) panel.editor->InsertItemLink(link);
        panel.SendChat();
    }
    // The item the links carry, named in the item table (made here when the client made none): one row
    // after the last one in use.
    std::optional<Made<Tzor_ItemTable>> madeItems;
    void NameWater() {
        if (!find<Tzor_ItemTable>()) madeItems.emplace();
        auto& items = the<Tzor_ItemTable>();
        if (items.NameOf(31142) == "矿泉水"_gbk) return;
        items.SetRecord(items.count + 1, fixtures::ItemRecordBytes(fixtures::MakeItem(31142, "矿泉水"_gbk, 0)));
    }
    bool Shows(const std::string& text) const {
        auto* notes = find<Tzor_NoteForm>();
        if (!notes) return false;
        for (size_t i = 0; i < notes->chatLines.size(); ++i)
            if (notes->MessageOfLine(i) == text) return true;
        return false;
    }
};

TEST_F(ChatRoad, TwoPlayersChatOnSeveralChannelsWithAnItemLink) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_NoteForm>(); }));
    second.Start(server.Port());
    // Each learns the other's name from the directory entries of the world.
    auto& players = the<Tzor_PlayerManager>();
    ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && players.IndexOfId(second.ownId) >= 0; }))
        << second.ownId << " " << second.received.size() << " " << players.players.size() << " " << Stage().droppedMessages;
    const int32_t firstId = Stage().ownCharacterId;
    const std::string firstName = "练习生"_gbk, secondName = "练习生2"_gbk;
    EXPECT_EQ(players.GetPlayer(players.IndexOfId(second.ownId))->name, secondName);
    // The own record's name stands in for the player record the world entry fills.
    (find<Tzor_Role>() ? the<Tzor_Role>() : make<Tzor_Role>()).name = firstName;
    NameWater();

    // The second player speaks on the world, sect and team channels and whispers; the first player's
    // message window shows each line under its channel's tag.
    std::string whisper = Raw({3});
    bytes::PutI32(whisper, firstId);
    second.link.QueueMessage(Raw({2, 1, 0}, "hello"));
    second.link.QueueMessage(Raw({2, 4, 0}, "sect"));
    second.link.QueueMessage(Raw({2, 6, 0}, "team"));
    second.link.QueueMessage(whisper + Raw({0}, "psst"));
    second.link.QueueMessage(Raw({2, 2, 0}, "gm"));  // not a game master: not relayed
    ASSERT_TRUE(RunUntil([&] { return Shows("<密>"_gbk + secondName + ": psst"); }));
    EXPECT_TRUE(Shows("<全>"_gbk + secondName + ": hello"));
    EXPECT_TRUE(Shows("<门>"_gbk + secondName + ": sect"));
    EXPECT_TRUE(Shows("<队>"_gbk + secondName + ": team"));
    EXPECT_FALSE(Shows("<仙>"_gbk + secondName + ": gm"));

    // The first player answers from the chat input (its team comes with its directory entry): the world
    // channel with an item link, a whisper and the team channel; the line is echoed at once and comes
    // back from the server with its link.
    std::string water = Raw({0});
    bytes::PutU16(water, 31142);
    water += Raw({1, 0, 3});
    Type(0, "drink ", water);
    ASSERT_TRUE(RunUntil([&] { return !second.Chat().empty() && second.Chat().back().find("drink") != std::string::npos; }));
    std::string expected = Raw({1});
    bytes::PutI32(expected, firstId);
    expected += Raw({1}) + water.substr(1) + "drink " + water;
    EXPECT_EQ(second.Chat().back(), expected);
    EXPECT_TRUE(Shows("<全>"_gbk + firstName + ": drink " + "【矿泉水】"_gbk));
    EXPECT_EQ(the<Tzor_NoteForm>().chatLines.back().links[0].text, "【矿泉水】"_gbk);

    // The whisper's partner is chosen in the mentors' list the server sends: a click on the name.
    Made<TDask_Form> list;
    windows->AddForm(&*list);
    RouteMessage(144, Raw({static_cast<int>(secondName.size())}) + secondName);
    ASSERT_TRUE(list->IsOpen());
    ASSERT_EQ(list->LineText(1), secondName);
    const UiRect line = list->LineRect(0);
    list->MouseDown(LeftButton, line.left + 2, line.top + 4);
    EXPECT_EQ(the<Tzor_ControlForm>().talkTarget, second.ownId);
    windows->RemoveForm(&*list);
    Type(1, "bye");
    Type(5, "team too");
    ASSERT_TRUE(RunUntil([&] { return second.Chat().size() >= 6; }));
    std::string whisperIn = Raw({3});
    bytes::PutI32(whisperIn, firstId);
    EXPECT_NE(std::find(second.Chat().begin(), second.Chat().end(), whisperIn + Raw({0}, "bye")), second.Chat().end());
    EXPECT_TRUE(Shows("<密>"_gbk + firstName + "->" + secondName + ": bye"));
    std::string teamIn = Raw({6});
    bytes::PutI32(teamIn, firstId);
    EXPECT_NE(std::find(second.Chat().begin(), second.Chat().end(), teamIn + Raw({0}, "team too")), second.Chat().end());
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(ChatRoad, SpeechBubblesShowItemLinksByName) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_NoteForm>(); }));
    second.Start(server.Port());
    auto second_man = [&]() -> Tzor_Man* {
        auto* men = find<Tzor_ManManager>();
        return men && second.ownId != 0 ? men->FindMan(second.ownId) : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return second_man() != nullptr; }));
    NameWater();
    std::string water = Raw({0});
    bytes::PutU16(water, 31142);
    water += Raw({1, 0, 3});

    // The own line to the players around stands over the own character, its link by name.
    Type(2, "look ", water);
    EXPECT_EQ(the<Tzor_ManManager>().OwnCharacter()->speech, "look " + "【矿泉水】"_gbk);

    // The other player's line: the link its message announced shows by name, one it did not goes.
    std::string talk = Raw({4, 1});
    bytes::PutI32(talk, Stage().ownCharacterId);
    talk += Raw({1}) + water.substr(1) + "hi " + water + Raw({0, 7, 7, 0, 0, 1}) + "!";
    second.link.QueueMessage(talk);
    ASSERT_TRUE(RunUntil([&] { return !second_man()->speech.empty(); }));
    EXPECT_EQ(second_man()->speech, "hi " + "【矿泉水】"_gbk + "!");
}

TEST(PracticeChat, RequestsBecomeIncomingChatForTheRightPlayers) {
    std::string why;
    std::string sender;
    bytes::PutI32(sender, 77);
    auto world = RelayChatRequest(77, false, Raw({2, 1, 1, 1, 2, 3, 4, 5}, "x"), why);
    ASSERT_TRUE(world);
    EXPECT_TRUE(world->toEveryone);
    EXPECT_EQ(world->message, Raw({4, 1}) + sender + Raw({1, 1, 2, 3, 4, 5}, "x"));
    auto whisper = RelayChatRequest(77, false, Raw({3, 9, 0, 0, 0, 0}, "w"), why);
    ASSERT_TRUE(whisper);
    EXPECT_FALSE(whisper->toEveryone);
    EXPECT_EQ(whisper->ids, std::vector<int32_t>{9});
    auto local = RelayChatRequest(77, false, Raw({4, 2, 5, 0, 0, 0, 6, 0, 0, 0, 0}, "n"), why);
    ASSERT_TRUE(local);
    EXPECT_EQ(local->ids, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(local->message, Raw({4, 7}) + sender + Raw({0}, "n"));
    auto friends = RelayChatRequest(77, false, Raw({4, 255, 1, 5, 0, 0, 0, 0}, "f"), why);
    ASSERT_TRUE(friends);
    EXPECT_EQ(friends->message, Raw({4, 12}) + sender + Raw({0}, "f"));

    struct Refused {
        std::string request;
        bool gameMaster;
    };
    const Refused refused[] = {
        {Raw({2, 2, 0}, "gm"), false},               // the game-master channel needs the right
        {Raw({2, 1, 6}) + std::string(30, 'l'), false},  // six links
        {Raw({2, 1, 2, 1, 2, 3}), false},            // links cut short
        {Raw({2, 9, 0}, "x"), false},                // a channel not relayed
        {Raw({2, 11, 0, 1, 2}), false},              // a flower without its receiver
        {Raw({3, 1, 2}), false},                     // a whisper without its target
        {Raw({4, 3, 1, 0, 0, 0}), false},            // a talk list cut short
        {Raw({7}), false},
    };
    for (const auto& r : refused) EXPECT_FALSE(RelayChatRequest(77, r.gameMaster, r.request, why)) << bytes::Hex(r.request);
    EXPECT_TRUE(RelayChatRequest(77, true, Raw({2, 2, 0}, "gm"), why));
}

}  // namespace
