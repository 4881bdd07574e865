// The family and headquarters scripts against the practice server: the wedding messages (174) set the
// spouse's name and take the booking deposit, the spouse's divorce question is answered through the
// shared dialog and the server reads the answer; the headquarters messages (180) and type 185 reach
// the notices, the scene's layout mode and the role.
#include <gtest/gtest.h>

#include <algorithm>

#include "road_fixture.h"

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "devserver/practice_chat.h"
#include "devserver/practice_kin.h"
#include "handlers/wedding_messages.h"
#include "hud/zor_noteform.h"
#include "player/zor_role.h"
#include "world/zor_scene.h"

namespace {

struct RoadKin : GameRoad {
    std::vector<std::string> serverLog;
    std::vector<std::string> seenNotices;  // every notice the ticker held, frame by frame
    bool ownDialog = false;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        afterFrame = [this] {
            if (const auto* notes = find<Tzor_NoteForm>())
                for (const auto& n : notes->notices)
                    if (std::find(seenNotices.begin(), seenNotices.end(), n.text) == seenNotices.end())
                        seenNotices.push_back(n.text);
        };
        if (!find<Tzor_OKCancelForm>()) {
            make<Tzor_OKCancelForm>().SetVisible(false);
            windows->AddForm(&the<Tzor_OKCancelForm>());
            ownDialog = true;
        }
    }
    void TearDown() override {
        GameRoad::TearDown();
        if (ownDialog) {
            if (windows->IsRegistered(find<Tzor_OKCancelForm>())) windows->RemoveForm(find<Tzor_OKCancelForm>());
            destroy<Tzor_OKCancelForm>();
        }
    }
    std::string LauncherAccount() const override { return "testerkin"; }
    size_t Logged(const std::string& part) const {
        size_t n = 0;
        for (const auto& l : serverLog) n += l.find(part) != std::string::npos;
        return n;
    }
    bool Noticed(const std::string& gbk) const {
        for (const auto& n : seenNotices)
            if (n.find(gbk) != std::string::npos) return true;
        return false;
    }
};

TEST_F(RoadKin, WeddingAndHeadquartersScriptsChangeTheClient) {
    Stage().ConnectAndLogin("testerkin", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(185) == 2 && Routed(180) == 2 && Routed(174) == 3; }));
    Tzor_Role& role = the<Tzor_Role>();
    const std::string spouse = PracticeCharacterName(PracticeSpouseId);
    EXPECT_EQ(role.spouseName, spouse);
    EXPECT_EQ(role.SpouseId(), PracticeSpouseId);
    EXPECT_EQ(role.Money(), PracticeKinMoney - WeddingDeposit);
    EXPECT_TRUE(Noticed("预约成功"_gbk));
    EXPECT_TRUE(Noticed("竞标「光明顶」成功，目前最高标价：150000"_gbk));
    EXPECT_TRUE(Noticed(spouse + "正在布置总坛"_gbk));
    EXPECT_EQ(the<Tzor_SceneCtrl>().headquartersLayoutMode, 6);
    EXPECT_EQ(role.itemPoisonText, "抗3等级物品毒"_gbk);
    EXPECT_EQ(role.masterId, PracticeSpouseId);
    EXPECT_EQ(role.masterName, spouse);

    // The divorce question waits in the shared dialog; agreeing sends 138/12 with the asker's id.
    Tzor_OKCancelForm& ask = the<Tzor_OKCancelForm>();
    EXPECT_EQ(ask.prompt, spouse + "提出离婚的要求，你答应吗？"_gbk);
    ask.OKClick();
    ASSERT_TRUE(RunUntil([&] { return Logged("divorce answer " + std::to_string(PracticeSpouseId) + ": agreed") == 1; }));
}

}  // namespace
