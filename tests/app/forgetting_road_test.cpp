// Forgetting two martial arts as a player does it against the practice server: the NPC's service opens
// the forgetting window, the martial-art tab lists the arts, two ticks and the delete button hand over to
// the password window, and the server's answer (122) takes the arts off the character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "road_fixture.h"

#include "account/zor_password.h"
#include "artwin/quen_delskillform.h"
#include "base/gbk.h"
#include "devserver/practice_equip_services.h"
#include "featurewin/npc_services.h"
#include "hud/zor_commandform.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"

namespace {

struct ForgettingRoad : GameRoad {
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        // The last request is kept outside the fixture, so one left by an earlier test would break
        // the check that cancelling sends nothing.
        ClearLastPracticeForgetRequest();
    }
    // The press goes straight to the control, two pixels inside its corner, without the pointer
    // lookup.
    static void Click(Tzor_GrBasic& c) {
        const UiRect r = c.ScreenRect();
        c.MouseDown(0, r.left + 2, r.top + 2);
    }
};

TEST_F(ForgettingRoad, TwoMartialArtsForgottenThroughThePasswordWindow) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_CommandForm>(); }));
    CapturedNotices notes(CapturedNotices::Keep::Utf8);
    Tzor_Role& role = the<Tzor_Role>();
    // The whole table is replaced, so the rows and the count depend only on the arts set here. The
    // last value of each entry is the art's id.
    role.skills = {};
    role.skills[0] = {0, 12, 0, 1050};
    role.skills[1] = {0, 30, 0, 1051};
    role.skills[2] = {0, 5, 0, 2130};
    // The attribute starts at 3, one for each art above, and the server's answer must bring it
    // down to 1 when two are forgotten.
    role.StoreAttr(180, 3);

    RunNpcService(17);
    auto* w = find<TQuen_DelSKillForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->visible);
    Click(*w->artTab);
    ASSERT_EQ(w->mode, TQuen_DelSKillForm::ArtTab);
    ASSERT_EQ(w->listBox->lineCount, 3);
    const UiRect box = w->listBox->ScreenRect();
    // Rows are 15 pixels apart, so the presses land 12 and 27 below the top of the list, ticking
    // arts 1050 and 1051.
    for (int32_t k : {0, 1}) w->listBox->MouseDown(0, box.left + 25, box.top + 12 + 15 * k);
    Click(*w->deleteButton);
    // The window is only hidden while the password is asked: confirming destroys it, and
    // cancelling shows it again with its ticks.
    EXPECT_FALSE(w->visible);

    auto* password = find<Tzor_DeleteRoleForm>();
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->action, Tzor_DeleteRoleForm::ForgetLifeSkills);
    password->passwordField->SetText("abc123");
    password->secondPasswordField->SetText("code9");
    Click(*password->okButton);
    EXPECT_EQ(find<TQuen_DelSKillForm>(), nullptr);

    // The answer arrives over later frames, so the skills may be read only after this wait.
    ASSERT_TRUE(RunUntil([&] { return role.Attr(180) == 1; }));
    // The remaining art moves up from the third row to the first, leaving no gap; an id of 0 marks
    // an empty row.
    EXPECT_EQ(role.skills[0].skill, 2130);
    EXPECT_EQ(role.skills[1].skill, 0);
    EXPECT_NE(std::find(notes.texts.begin(), notes.texts.end(), "删除成功"), notes.texts.end());

    // 6A 02, each password upper-cased behind its length byte, then the two art ids in row order.
    const auto& sent = LastPracticeForgetRequest();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->kind, 2);
    EXPECT_EQ(sent->password.length, 6u);
    EXPECT_TRUE(sent->password.upperCased);
    EXPECT_EQ(sent->secondPassword.length, 5u);
    EXPECT_TRUE(sent->secondPassword.upperCased);
    EXPECT_EQ(sent->arts, (std::vector<uint16_t>{1050, 1051}));

    bool described = false;
    for (const std::string& line : serverLog) {
        // Both spellings are searched because the request carries the passwords upper-cased, so a
        // log of the raw bytes would show those.
        for (const char* secret : {"abc123", "ABC123", "code9", "CODE9"}) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        described = described || line.find("forgetting request (106)") != std::string::npos;
    }
    // Without this the search for passwords would also pass on a log that never mentioned the
    // request.
    EXPECT_TRUE(described);
}

// Cancelling must lose nothing: the same window object returns, its tick is kept, and nothing
// reaches the server.
TEST_F(ForgettingRoad, CancellingThePasswordBringsTheWindowBackWithItsTicks) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_CommandForm>(); }));
    Tzor_Role& role = the<Tzor_Role>();
    role.skills = {};
    role.skills[0] = {0, 12, 0, 1050};
    role.StoreAttr(180, 1);
    RunNpcService(17);
    auto* w = find<TQuen_DelSKillForm>();
    ASSERT_NE(w, nullptr);
    Click(*w->artTab);
    const UiRect box = w->listBox->ScreenRect();
    w->listBox->MouseDown(0, box.left + 25, box.top + 12);
    Click(*w->deleteButton);
    auto* password = find<Tzor_DeleteRoleForm>();
    ASSERT_NE(password, nullptr);
    Click(*password->cancelButton);
    EXPECT_TRUE(w->visible);
    EXPECT_EQ(w->listBox->entries[0].ticked, 1);
    // The next use of the service finds the same window.
    RunNpcService(17);
    EXPECT_EQ(find<TQuen_DelSKillForm>(), w);
    // A few frames give a request sent by mistake time to arrive before its absence is checked.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(LastPracticeForgetRequest().has_value());
}

}  // namespace
