// The login stage's wire side through the client's own wiring against the practice server: the account
// the login sends, the own character's name that the login answer and the entry message give, and the
// data-file checksum report summed over a data folder the data kit wrote.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "road_fixture.h"
#include "datakit_folder.h"

#include "base/gbk.h"
#include "base/global.h"
#include "devserver/practice_world.h"
#include "handlers/account.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "media/zor_file.h"
#include "platform/codepage.h"
#include "player/zor_role.h"
#include "support/tempdir.h"
#include "ui/zor_edit.h"

namespace {

// ---- the account of the login message ----

struct AccountCase {
    const char* launcher;  // the launcher's account
    const char* typed;     // what the login names
    const char* sent;      // what the server must see
};

struct AccountRoad : GameRoad, ::testing::WithParamInterface<AccountCase> {
    std::string LauncherAccount() const override { return GetParam().launcher; }
};

TEST_P(AccountRoad, TheLoginSendsTheAccountInItsNormalisedForm) {
    const AccountCase& c = GetParam();
    Stage().ConnectAndLogin(c.typed, "secret");
    ASSERT_TRUE(RunUntil([] { return TheLoginRecord().loggedIn != 0; }));
    EXPECT_TRUE(server.KnowsAccount(c.sent)) << c.sent;
    if (std::string(c.sent) != c.typed) { EXPECT_FALSE(server.KnowsAccount(c.typed)); }
}

INSTANTIATE_TEST_SUITE_P(Accounts, AccountRoad,
                         ::testing::Values(
                             // A bare number takes the launcher account's letters and eight digits.
                             AccountCase{"qa00000001", "7", "qa00000007"},
                             // Letters and a short number: blanks go, lower case, eight digits.
                             AccountCase{"tester", "Ab 12", "ab00000012"},
                             // Without digits only blanks and case change.
                             AccountCase{"tester", "New Bie", "newbie"},
                             // A launcher account without digits gives a bare number no letters.
                             AccountCase{"tester", "12345", "00012345"},
                             // Ten digits or more stay as typed.
                             AccountCase{"qa00000001", "1234567890", "1234567890"}));

// ---- the own character's name ----

using OwnNameRoad = GameRoad;

TEST_F(OwnNameRoad, TheOwnRoleIsNamedAndTheEchoOfAnOwnChatLineShowsTheName) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_ControlForm>(); }));
    const std::string name = platform::Utf8ToGbk(ThePracticeWorld().characterName);
    // The login answer named the character; the entry message named it again on the map.
    EXPECT_EQ(TheLoginRecord().characterName, name);
    ASSERT_NE(find<Tzor_Role>(), nullptr);
    EXPECT_EQ(the<Tzor_Role>().GetName(), name);

    auto& panel = the<Tzor_ControlForm>();
    clock.Advance(2100);
    Frame();
    panel.SetChatChannel(0, "");
    panel.editor->SetText("hello all");
    panel.SendChat();
    auto& notes = the<Tzor_NoteForm>();
    bool shown = false;
    for (size_t i = 0; i < notes.chatLines.size(); ++i)
        shown = shown || notes.MessageOfLine(i) == "<全>"_gbk + name + ": hello all";
    EXPECT_TRUE(shown);
}

// ---- the data-file checksum report against the data kit's folder ----

struct DataKitRoad : GameRoad {
    TempDir dir;
    std::string oldData, oldProgram;
    bool rootsSet = false;

    void SetUp() override {
        const auto kit = DataKitBinary();
        if (!std::filesystem::exists(kit)) GTEST_SKIP() << "no data kit at " << kit;
        ASSERT_TRUE(RunDataKit(dir.path()));
        oldData = DataRoot();
        oldProgram = ProgramRoot();
        // The client and the in-process practice server read the same data folder, as on one machine.
        SetRoots(dir.path() / "share", dir.path() / "vizud");
        rootsSet = true;
        GameRoad::SetUp();
    }
    void TearDown() override {
        if (stage) GameRoad::TearDown();
        if (rootsSet) SetRoots(oldData, oldProgram);
    }
};

TEST_F(DataKitRoad, BothChecksumReportsMatchTheServersSumsOfAllSeventeenFiles) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return server.ChecksumReportsMatched() + server.ChecksumReportsDiffering() >= 2; }));
    // The server counts a file it cannot read as a difference, so a match means all 17 exist and agree.
    EXPECT_EQ(server.ChecksumReportsMatched(), 2);
    EXPECT_EQ(server.ChecksumReportsDiffering(), 0);
}

}  // namespace
