// The holy beast fed as a player does it against the practice server: the building menu's fourth line
// asks for the feeding data and opens the beast window; the leader's feeding unit goes out as
// [155][32] with the amount, and the server's 169/53 and 54 write the new total into the open window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "road_fixture.h"

#include "featurewin/hq_building_menu.h"
#include "featurewin/rald_holygrowitem.h"
#include "featurewin/rald_newholy.h"
#include "handlers/helpers.h"
#include "support/captured_notices.h"
#include "ui/zor_edit.h"
#include "world/zor_manmanager.h"

namespace {

struct HqMenuRoad : GameRoad {
    std::vector<std::string> serverLog;
    StageHelperState saved = HelperState();
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    void TearDown() override {
        HelperState() = saved;
        GameRoad::TearDown();
    }
    bool Logged(const std::string& part) const {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST_F(HqMenuRoad, TheBeastIsFedAndTheOpenWindowShowsTheNewTotal) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_ManManager>(); }));
    ASSERT_TRUE(RunUntil([&] { return the<Tzor_ManManager>().OwnCharacter() != nullptr; }));
    CapturedNotices notes(CapturedNotices::Keep::Utf8);
    the<Tzor_ManManager>().OwnCharacter()->mapNumber = 9603;
    HelperState().beastGrown[3] = 1;
    HelperState().beastStage[3] = 2;

    ASSERT_TRUE(Trald_ZoneCompound_Pop::OpenForBuilding(95));
    auto& menu = *find<Trald_ZoneCompound_Pop>();
    menu.MouseDown(0, menu.left + 30, menu.top + 45 + 25 * 3);
    auto* beast = find<Trald_NewHoly>();
    ASSERT_NE(beast, nullptr);
    EXPECT_EQ(beast->headquartersId, 3);
    ASSERT_TRUE(RunUntil([&] { return Logged("feeding data asked [9b 21]"); }));

    auto& amount = TInputEditForm::Open();
    amount.editor->SetText("500");
    amount.Confirm();
    ASSERT_TRUE(RunUntil([&] { return find<Trald_NewHoly>() && find<Trald_NewHoly>()->experienceShown == 500; }));
    EXPECT_TRUE(Logged("feeding unit value 500 [9b 20 f4 01 00 00]"));
    // The total's notice comes with 54, which may arrive a frame after the 53 that set the window.
    EXPECT_TRUE(RunUntil([&] { return std::find(notes.texts.begin(), notes.texts.end(), "圣兽累计喂养值:500") != notes.texts.end(); }));
    EXPECT_EQ(find<TInputEditForm>(), nullptr);
}

}  // namespace
