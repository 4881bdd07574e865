// Against the practice server: a practice pill's window asks for the caps, takes the numbers typed in
// the number dialog and sends the whole distribution, which the server's own reader receives intact.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "artwin/rald_drillwugon.h"
#include "player/zor_role.h"
#include "ui/zor_edit.h"

namespace {

struct RoadPracticeDistribution : GameRoad {
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        // The two shared dialogs the window asks with.
        if (!find<Tzor_TextInputForm>()) windows->AddForm(&make<Tzor_TextInputForm>()), madeInput = true;
        if (!find<Tzor_OKCancelForm>()) windows->AddForm(&make<Tzor_OKCancelForm>()), madeAsk = true;
    }
    bool madeInput = false, madeAsk = false;
    void TearDown() override {
        Trald_DrillWugon::CloseInstance();
        if (madeInput) windows->RemoveForm(find<Tzor_TextInputForm>()), destroy<Tzor_TextInputForm>();
        if (madeAsk) windows->RemoveForm(find<Tzor_OKCancelForm>()), destroy<Tzor_OKCancelForm>();
        GameRoad::TearDown();
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : serverLog)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // The player chooses the row of the art and types the number.
    void Give(Trald_DrillWugon& w, int32_t art, int32_t points) {
        const auto at = std::find(w.arts.begin(), w.arts.end(), art);
        ASSERT_NE(at, w.arts.end());
        w.ChooseEntry(static_cast<int32_t>(at - w.arts.begin()));
        auto& input = the<Tzor_TextInputForm>();
        ASSERT_NE(input.editor, nullptr);
        input.editor->SetText(std::to_string(points));
        input.OK();
    }
};

TEST_F(RoadPracticeDistribution, TheServerReceivesTheDistributionBytes) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1 && Routed(119) >= 1; }));
    Tzor_Role& role = the<Tzor_Role>();
    role.skills = {};
    role.skills[0] = {0, 120, 0, 1050};
    role.skills[1] = {0, 80, 0, 1051};
    role.StoreAttr(180, 2);

    Trald_DrillWugon::OpenForItem(5);
    auto* w = find<Trald_DrillWugon>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->count, 2);
    ASSERT_TRUE(RunUntil([&] { return w->caps[1].art == 1051; }));
    EXPECT_TRUE(Logged("practice caps asked (49/16)"));

    Give(*w, 1050, 300);
    Give(*w, 1051, 200);
    EXPECT_EQ(w->remaining, 2'000'000 - 500);
    w->Confirm();  // points are left: the player is asked first
    auto& ask = the<Tzor_OKCancelForm>();
    ask.OKClick();
    EXPECT_EQ(find<Trald_DrillWugon>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Logged("practice distribution (49/160)"); }));
    EXPECT_TRUE(Logged("1050=300 1051=200 bytes 31 A0 1A 04 2C 01 00 00 1B 04 C8 00 00 00"));
}

}  // namespace
