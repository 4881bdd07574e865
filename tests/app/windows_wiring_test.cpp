// The pointer, the list window, the talk window, the chat channel button and the account-action window
// reach the game through the app's own wiring: the pointer's ends of actions (the role's pending action
// and shortcut link, the misc requests, the scene's effect, the bag), and in the real client against the
// practice server the channel limits, the nearby names and the list window's item tooltip.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "routing_fixture.h"

#include "account/dask_form.h"
#include "app/scene_wiring.h"
#include "platform/surface.h"
#include "account/zor_password.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "sea/windows/dask_ctrlboat.h"
#include "handlers/routing.h"
#include "hud/rald_showmap.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "itemwin/zor_itemform.h"
#include "itemwin/zor_iteminfoform.h"
#include "net/zor_comm.h"
#include "ui/zor_dlgbutton.h"
#include "world/zor_manmanager.h"

namespace {

struct PointerWiring : routing::RoutingBench {
    void SetUp() override {
        RoutingBench::SetUp();
        WirePointerHooks(*cursor);
        men->ownId = role->id;
        men->AddMan(role->id);
    }
    void TearDown() override {
        if (auto* bag = find<Tzor_ItemForm>()) windows->RemoveForm(bag);
        destroy<Tzor_ItemForm>();
        destroy<TDask_Form>();
        destroy<TDask_CtrlBoat>();
        RoutingBench::TearDown();
    }
    bool Noticed(const std::string& text) const {
        for (const auto& line : notes->notices)
            if (line.text == text) return true;
        return false;
    }
};

TEST_F(PointerWiring, AFinishedPickGivesTheActionBackAndRelinksItsShortcutEntry) {
    role->workMark = 1;
    role->pages[2].slots[4].item = 45010;
    role->pages[2].slots[4].uses = 9;
    role->shortcuts[2].toolFlag = 1;
    role->shortcuts[2].bagSlot = 4;
    cursor->mode = 30;
    cursor->shortcutEntry = 2;
    cursor->PickClick(0, 0, 10, 10);
    EXPECT_EQ(role->workMark, 0);
    EXPECT_EQ(role->shortcuts[2].item, 45010);
    EXPECT_EQ(role->shortcuts[2].present, 1);
    EXPECT_EQ(role->pages[2].slots[4].state, 20);
    EXPECT_EQ(cursor->mode, 0);
    EXPECT_EQ(cursor->resumeMode, 30);

    // A use the list window keeps pending for the next step stops the pick from re-arming.
    make<TDask_Form>().pendingUseSlot = 7;
    cursor->mode = 30;
    cursor->PickClick(0, 0, 10, 10);
    EXPECT_EQ(cursor->resumeMode, 0);
    // No shortcut entry (255) or one past the bar links nothing and raises nothing.
    for (uint8_t entry : {uint8_t{255}, uint8_t{8}}) {
        cursor->shortcutEntry = entry;
        cursor->mode = 30;
        EXPECT_NO_THROW(cursor->PickClick(0, 0, 10, 10)) << int(entry);
    }
}

TEST_F(PointerWiring, TheCampfirePickMeasuresFromTheOwnCharacter) {
    Tzor_Man* own = men->OwnCharacter();
    ASSERT_NE(own, nullptr);
    own->SetX(1000);
    own->SetY(1000);
    cursor->mode = 52;
    cursor->PickClick(0, 0, 50, 50);  // the view at 0,0: far from the own character
    EXPECT_TRUE(Noticed("距离太远"_gbk));

    notes->notices.clear();
    own->SetX(60);
    own->SetY(60);
    cursor->mode = 52;
    cursor->PickClick(0, 0, 50, 50);
    EXPECT_FALSE(Noticed("距离太远"_gbk));
}

TEST_F(PointerWiring, FinishedActionsSendTheirRequestsHideTheBagAndEndTheSceneEffect) {
    const struct {
        int32_t mode;
        uint8_t sub;
    } table[] = {{40, 11}, {41, 22}, {60, 7}, {66, 5}};
    for (auto row : table) {
        Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
        cursor->mode = row.mode;
        cursor->FinishAction();
        bool sent = false;
        for (const std::string& m : Sent()) sent |= m.size() >= 2 && uint8_t(m[0]) == 148 && uint8_t(m[1]) == row.sub;
        EXPECT_TRUE(sent) << row.mode;
    }

    auto& bag = make<Tzor_ItemForm>();
    windows->AddForm(&bag);
    windows->SetFormVisible(&bag, true);
    windows->ProcessQueues();
    cursor->mode = 15;
    cursor->FinishAction();
    windows->ProcessQueues();
    EXPECT_FALSE(bag.visible);

    // A refused action ends the running scene effect so the next one can run.
    scene->effectRunning = true;
    cursor->mode = 30;
    cursor->ActionRefused(2);
    EXPECT_FALSE(scene->effectRunning);
    EXPECT_TRUE(Noticed("条件不符，使用失败"_gbk));
}

TEST_F(PointerWiring, LeavingTheCannonPickClearsTheShipPanelsFlag) {
    auto& boat = make<TDask_CtrlBoat>();
    for (bool right : {false, true}) {
        boat.loadingLock = true;
        cursor->mode = 46;
        if (right) cursor->PickRightClick();
        else cursor->PickClick(0, 0, 10, 10);
        EXPECT_FALSE(boat.loadingLock) << right;
    }
}

TEST_F(PointerWiring, AnyKeyOrAPressOnItClosesTheMazeMap) {
    auto& maze = make<Trald_ShowMap>();
    windows->AddForm(&maze);
    for (bool byKey : {true, false}) {
        windows->SetFormVisible(&maze, true);
        windows->mazeMapOpen = true;
        if (byKey) {
            Key('A');
        } else {
            windows->SetUnderPointer(&maze);
            windows->MouseDown(0, 0, 400, 300);
            windows->MouseUp(0, 0, 400, 300);
        }
        windows->ProcessQueues();
        EXPECT_FALSE(windows->mazeMapOpen) << byKey;
        EXPECT_FALSE(maze.visible) << byKey;
    }
    windows->RemoveForm(&maze);
    destroy<Trald_ShowMap>();
}

// The real client in the game stage against the practice server.
struct WindowServicesRoad : GameRoad {
    // Made at start-up in the client, before the stage wires the pointer's hooks.
    Made<Tzor_Cursor> pointer;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    bool ServerGot(const std::string& request) const {
        for (const std::string& line : serverLog)
            if (line.find("request " + request + ",") != std::string::npos) return true;
        return false;
    }
    void Enter() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && find<Tzor_ControlForm>(); }));
    }
};

TEST_F(WindowServicesRoad, TheChannelButtonCyclesSevenNamesUntilTheFullSetIsAnnounced) {
    Enter();
    Tzor_DlgButton* button = the<Tzor_ControlForm>().channelButton;
    ASSERT_NE(button, nullptr);
    // Without edition flags the cycle runs through all eight names; the main window's creation sets two
    // of them, which hold it to the first seven.
    for (bool flagged : {false, true}) {
        form->edition[0] = form->edition[1] = flagged ? 1 : 0;
        button->channel = 0;
        for (int i = 0; i < 7; ++i) button->MouseDown(0, 0, 0);
        EXPECT_EQ(button->channel, flagged ? 0 : 7) << flagged;
    }
    // After a hand-over a new button offers three names, until the server's type 169 announces the full set.
    the<Tzor_Commute>().SetOnSecondLink();
    EXPECT_TRUE(std::make_unique<Tzor_DlgButton>(nullptr)->names[7].empty());
    RouteMessage(169, std::string{char(195)});
    EXPECT_EQ(std::make_unique<Tzor_DlgButton>(nullptr)->names[7], "客服中心"_gbk);
}

TEST_F(WindowServicesRoad, NearbyNamesAndTooltipsComeFromTheGame) {
    Enter();
    // The practice scene's walkers are players near the own character once a frame has drawn them; the
    // text input offers their names.
    platform::Surface back(800, 600);
    ASSERT_TRUE(RunUntil([&] {
        DrawSceneOnStage(back);
        auto* men = find<Tzor_ManManager>();
        return men && !men->ListNearbyIds().empty();
    }, 300));
    TDask_TextInputForm& input = TDask_TextInputForm::Open(3);
    ASSERT_FALSE(input.suggestions.empty());
    for (const std::string& name : input.suggestions) EXPECT_FALSE(name.empty());
    input.Close();

    // An item line of the list window shows the item description window at the pointer.
    ASSERT_TRUE(TheListWindowHooks().showItemTip);
    EXPECT_FALSE(TheListWindowHooks().itemTipVisible());
    TheListWindowHooks().showItemTip(45010, 0, -1, 300, 400, 9);
    EXPECT_TRUE(TheListWindowHooks().itemTipVisible());
    EXPECT_EQ(the<Tzor_ItemInfoForm>().shownItem, 45010);

}

TEST_F(WindowServicesRoad, FinishedPointerActionsReachTheServer) {
    Enter();
    Tzor_Cursor& cursor = *pointer;
    cursor.mode = 40;
    cursor.FinishAction();
    // The answer to the command panel's pending request goes out with its id, which is then forgotten.
    the<Tzor_CommandForm>().pendingRequestId = 77;
    cursor.mode = 78;
    cursor.FinishAction();
    EXPECT_EQ(the<Tzor_CommandForm>().pendingRequestId, 0);
    ASSERT_TRUE(RunUntil([&] { return ServerGot("type 148/11") && ServerGot("type 148/3"); }));
}

}  // namespace
