// The rebirth attribute setting against the practice server: the server's pill opens the window with
// its values, one point moved between two attributes goes out as the setting request, the server's own
// reader accepts it and its attribute list and result land in the role, close the window and show in
// the character panel.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>

#include "app/char_panel_wiring.h"
#include "artwin/quen_transmigration.h"
#include "artwin/rald_exchangepoint.h"
#include "artwin/rald_okcancelform.h"
#include "featurewin/npc_services.h"
#include "artwin/zor_infoform.h"
#include "devserver/practice_rebirth.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_label.h"

namespace {

// Drives two attribute windows from opening to the server's answer and checks both ends: the
// server through its captured log, the client through the role's attributes. In both tests the
// login waits come first, then a request or service opens the window, and a confirmation sends the
// change. The role is checked after a wait for the answer, as the sending call returns before it.
struct RoadRebirth : GameRoad {
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        // The practice state is shared by the whole process, so it is reset here; an accepted
        // 19,21 from an earlier test would break the expected start of 20.
        ThePracticeRebirth() = {};
    }
    void TearDown() override {
        TQuenTransmigration::CloseInstance();
        if (auto* w = find<Trald_ExchangePoint>()) w->Close();
        GameRoad::TearDown();
    }
    bool Logged(const std::string& part) const {
        return std::any_of(serverLog.begin(), serverLog.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST_F(RoadRebirth, OnePointMovedIsSentAcceptedAndShownInThePanel) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));

    the<Tzor_MsgSender>().SendUseItem(PracticeRebirthPill, 0, 0, 1, 0);
    ASSERT_TRUE(RunUntil([] { return find<TQuenTransmigration>() != nullptr; }));
    TQuenTransmigration& w = the<TQuenTransmigration>();
    EXPECT_EQ(w.kind, 1);
    EXPECT_EQ(windows->modalWindow, &w);
    ASSERT_EQ(w.Value(1), 20);
    // Lowering frees the point that raising then spends, so 20,20 becomes 19,21 and no free point
    // is left over when the window is confirmed.
    w.Lower(1);
    w.Raise(2);
    ASSERT_EQ(w.FreePoints(), 0);
    w.Confirm();

    ASSERT_TRUE(RunUntil([] { return find<TQuenTransmigration>() == nullptr; }));
    EXPECT_TRUE(Logged("attribute setting accepted: 19,21,20,20,20,20,20"));
    const Tzor_Role& role = the<Tzor_Role>();
    // The same attribute has three numberings: the window's value 1 is the role's attribute 30 and
    // the panel's entry 0, and value 2 is 31 and entry 1.
    EXPECT_EQ(role.Attr(30), 19);
    EXPECT_EQ(role.Attr(31), 21);

    OpenCharacterPanel(false);
    Tzor_InfoForm* panel = find<Tzor_InfoForm>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->visible);
    EXPECT_EQ(panel->baseAttributes[0]->caption, "19");
    EXPECT_EQ(panel->baseAttributes[1]->caption, "21");
}

TEST_F(RoadRebirth, TheStuntServiceAsksThenSendsAndTheServerTakesTheLearningPoints) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
    Tzor_Role& role = the<Tzor_Role>();
    // This changes the client's copy alone. The last check expects 40000 - 16300 = 23700, the
    // server's own count; a client that subtracted by itself would show 3700.
    role.StoreAttr(40, 20000);

    RunNpcService(130);
    Trald_ExchangePoint* w = find<Trald_ExchangePoint>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(TheWindowOpeners().IsOpen(ServiceWindow::StuntPoints));
    w->AddStuntPoint(2);
    ASSERT_NE(find<Trald_OkCancelForm>(), nullptr);
    // AddStuntPoint has only raised the question so far; confirming it lets the request go out.
    find<Trald_OkCancelForm>()->Confirm();
    ASSERT_TRUE(RunUntil([&] { return Logged("stunt point 2 now 1"); })) << ::testing::PrintToString(serverLog);
    ASSERT_TRUE(RunUntil([&] { return role.Attr(40) == 40000 - 16300; }));
}

}  // namespace
