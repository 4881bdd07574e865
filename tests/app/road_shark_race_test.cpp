// Two players in the practice server's shark race room: the client buys a shark, enters the room, opens
// table 3 for two players with a stake of 1000 money through the real dialogs, and the second player
// joins the table the client sees.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "app/services_wiring.h"
#include "base/bytes.h"
#include "base/global.h"
#include "features/boardgames/bolk_selectform.h"
#include "featurewin/npc_services.h"
#include "pets/windows/bolk_sharkracemenu.h"
#include "pets/windows/bolk_sharkrecord.h"
#include "pets/windows/bolk_smallmenu.h"
#include "player/zor_role.h"

namespace {

using roadpeer::Raw;

struct SharkRaceRoad : GameRoad {
    roadpeer::SecondPlayer second;
    void SetUp() override {
        GameRoad::SetUp();
        // The NPC services read the shark's facts through what start-up wires.
        WireServices();
        afterFrame = [this] { second.Frame(); };
        // The shared dialogs the table opening asks through, as start-up makes them.
        Register(make<Tzor_TextInputForm>());
        Register(make<Tzor_OKCancelForm>());
        Register(make<TBolk_SelectForm>());
    }
    void TearDown() override {
        TheServiceHooks() = ServiceHooks{};
        GameRoad::TearDown();
        destroy<TBolk_SelectForm>();
        destroy<Tzor_OKCancelForm>();
        destroy<Tzor_TextInputForm>();
    }
    void Register(Tzor_Form& dialog) {
        dialog.SetVisible(false);
        windows->AddForm(&dialog);
    }
    void Answer(int32_t n) {
        auto cb = the<Tzor_TextInputForm>().numberCallback;
        ASSERT_TRUE(cb);
        cb(true, n);
    }
};

TEST_F(SharkRaceRoad, ATableOpenedAsRoomThreeIsSentWholeAndTheSecondPlayerJoinsIt) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game; }));
    second.Start(server.Port());
    ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && !second.OfType(1).empty(); }));
    // The purse the shark merchant and the stake check read.
    the<Tzor_Role>().SetAttribute(60, 20000);

    // The shark merchant sells a shark; the race keeper lets its owner into the room.
    RunNpcService(146);
    ASSERT_TRUE(RunUntil([&] { return TheSharkRecord().Id() != 0; }));
    RunNpcService(148);
    auto* room = find<TBolk_SharkRaceMenu>();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->visible);
    ASSERT_TRUE(RunUntil([&] { return Routed(172) >= 2; }));

    // Row 3 is empty: pressing it arms the button for a new table, and the three questions follow.
    room->hoveredRow = 3;
    room->MouseDown(0, 0, 0);
    room->JoinClick();
    Answer(2);
    auto& choices = the<TBolk_SelectForm>();
    ASSERT_TRUE(choices.Shown);
    choices.Selected = 1;
    choices.Choose();
    Answer(1000);
    ASSERT_TRUE(RunUntil([&] { return !server.Sharks().requestsRead.empty(); }));
    EXPECT_EQ(server.Sharks().requestsRead.front(), Raw({0x9F, 0x15, 0x03, 0x00, 0x02, 0x01, 0xE8, 0x03, 0x00, 0x00}));
    ASSERT_TRUE(RunUntil([&] { return room->table && room->table->visible; }));
    EXPECT_TRUE(room->table->host);
    EXPECT_EQ(room->table->rowsShown, 1);

    // The second player buys a shark, enters the room and joins table 3.
    second.link.QueueMessage(Raw({159, 8}));
    second.link.QueueMessage(Raw({159, 19}));
    second.link.QueueMessage(Raw({159, 25, 3, 0}));
    ASSERT_TRUE(RunUntil([&] { return room->table->rowsShown == 2; }));
    EXPECT_EQ(room->table->table.members[1].id, second.ownId);
    EXPECT_FALSE(room->table->allReady);
    EXPECT_TRUE(server.Sharks().refused.empty());
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
