// The chat lists as a player reaches them in the running client: the command panel's list commands open
// the block list, the friends list and the hot-key window, and the server's mail reject list (message
// 190) opens its window and confirms a change through the routing table.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "base/global.h"
#include "handlers/routing.h"
#include "hud/dask_stoplisten.h"
#include "hud/zor_channelform.h"
#include "hud/zor_commandform.h"

namespace {

struct ChatListsRoad : GameRoad {
    void Enter() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_CommandForm>(); }));
    }
    // A list window of modes 1 and 2 writes its file on close; the test drops it unwritten.
    void DropLists() {
        if (auto* lists = find<TDask_StopListen>()) {
            windows->SetModal(false, lists);
            windows->RemoveForm(lists);
            destroy<TDask_StopListen>();
        }
    }
};

TEST_F(ChatListsRoad, TheListCommandsOpenTheirWindowsOneAtATime) {
    Enter();
    Tzor_CommandForm& panel = the<Tzor_CommandForm>();
    for (const auto& [command, mode] : {std::pair{1007, 1}, std::pair{1008, 2}}) {
        ASSERT_TRUE(panel.RunCommandRule(command));
        auto* lists = find<TDask_StopListen>();
        ASSERT_NE(lists, nullptr) << command;
        EXPECT_EQ(lists->mode, mode);
        EXPECT_TRUE(lists->visible);
        EXPECT_TRUE(panel.RunCommandRule(1007));  // a second opener leaves the open list alone
        EXPECT_EQ(find<TDask_StopListen>(), lists);
        EXPECT_EQ(lists->mode, mode);
        DropLists();
    }
    ASSERT_TRUE(panel.RunCommandRule(1011));
    auto* keys = find<TDask_ChannelHotKey>();
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->visible);
    ASSERT_TRUE(panel.RunCommandRule(1011));  // the same window again
    EXPECT_EQ(find<TDask_ChannelHotKey>(), keys);
    EXPECT_TRUE(panel.HasCommandRule(1009));
}

TEST_F(ChatListsRoad, TheServersRejectListOpensAndAConfirmedAdditionJoinsIt) {
    Enter();
    const std::string list = std::string("\x04\x03" "abc\x02" "xy", 8);
    RouteMessage(190, list);
    auto* lists = find<TDask_StopListen>();
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(lists->mode, 3);
    EXPECT_EQ(lists->names, (std::vector<std::string>{"abc", "xy"}));
    RouteMessage(190, std::string("\x04\x01z", 3));  // already open: not replaced
    EXPECT_EQ(lists->names.size(), 2u);

    lists->RequestReject("zed");
    RouteMessage(190, std::string("\x05\x01\x01", 3));
    EXPECT_EQ(lists->names.back(), "zed");
    RouteMessage(190, std::string("\x05\x01", 2));  // a cut answer changes nothing
    EXPECT_EQ(lists->names.size(), 3u);
    lists->Close();
    EXPECT_EQ(find<TDask_StopListen>(), nullptr);
    RouteMessage(190, std::string("\x05\x01\x01", 3));  // no window: the answer is dropped
}

}  // namespace
