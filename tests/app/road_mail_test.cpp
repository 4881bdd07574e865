// The real client in the game stage against the practice server: the pigeon asks for the mailbox, a
// letter is read, rows 1 and 3 are deleted, a letter is sent; then the server asks for a pass code and
// the right one reaches it and is accepted.
#include <gtest/gtest.h>

#include <cctype>

#include "road_fixture.h"

#include "base/gbk.h"
#include "hud/bolk_passform.h"
#include "hud/vosk_editmailform.h"
#include "hud/vosk_mailunit.h"
#include "hud/zor_channelform.h"
#include "hud/zor_channelpop.h"
#include "hud/zor_controlform.h"
#include "hud/zor_sysform.h"
#include "text/consttexts.h"
#include "ui/vosk_listbox.h"
#include "ui/vosk_memo.h"
#include "ui/zor_edit.h"
#include "ui/zor_label.h"

namespace {

struct MailRoad : GameRoad {
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    bool ServerLogged(const std::string& text) const {
        for (const std::string& line : serverLog)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    void EnterGame() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && find<Tzor_ControlForm>(); }));
    }
};

TEST_F(MailRoad, ListReadDeleteAndSend) {
    EnterGame();
    Tzor_BirdButton& pigeon = *find<Tzor_ControlForm>()->pigeon;
    pigeon.SetMailAnnounced(1);
    pigeon.MouseDown(0, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return find<TVosk_ListMailForm>() != nullptr; }));
    TVosk_ListMailForm& list = *find<TVosk_ListMailForm>();
    EXPECT_EQ(list.countLabel->caption, "5");
    EXPECT_EQ(list.unreadLabel->caption, "3");
    EXPECT_EQ(pigeon.mailWindowState, 1);

    // A press on the third line's text asks the server for that mail.
    const UiRect rows = list.rows->ScreenRect();
    list.rows->MouseDown(0, rows.left + 45, rows.top + 10 + 15 * 2 + 3);
    ASSERT_TRUE(RunUntil([&] { return find<TVosk_ReadMailForm>() != nullptr; }));
    TVosk_ReadMailForm& read = *find<TVosk_ReadMailForm>();
    EXPECT_EQ(read.senderLabel->caption, "小师妹"_gbk);
    EXPECT_EQ(MemoBody(*read.text).substr(0, 16), "江湖路远，保重。"_gbk);
    EXPECT_EQ(pigeon.mailWindowState, 2);
    read.CloseWindow();

    list.rows->marks[1] = "1";
    list.rows->marks[3] = "1";
    list.DeleteMarked();
    EXPECT_TRUE(RunUntil([&] { return ServerLogged("mail delete 42 01 03, 3 left"); }));
    EXPECT_EQ(list.rows->lines.size(), 3u);

    list.WriteNew();
    TVosk_EditMailForm& compose = *TVosk_EditMailForm::Find(MailKind::Players);
    compose.receiver->SetText("friend");
    compose.title->SetText("greetings");
    compose.text->SetText("see you\r");
    compose.Send();
    EXPECT_TRUE(RunUntil([&] { return ServerLogged("mail sent to 1 (66 72 69 65 6E 64)"); }));
    list.CloseWindow();
    EXPECT_EQ(pigeon.mailWindowState, 0);
}

TEST_F(MailRoad, ARightPassCodeIsSentAndAccepted) {
    EnterGame();
    ASSERT_EQ(server.AskPassCode(3, 7), 1);
    ASSERT_TRUE(RunUntil([&] { return find<TBolk_PassForm>() != nullptr; }));
    TBolk_PassForm& w = *find<TBolk_PassForm>();
    EXPECT_EQ(w.code, PassCode(3, 7));
    w.edit->SetText(PassCode(3, 7));
    w.Submit();
    EXPECT_TRUE(RunUntil([&] { return ServerLogged("pass code 31 AB 02 + 4 bytes accepted"); }));
    EXPECT_EQ(find<TBolk_PassForm>(), nullptr);
}

TEST_F(MailRoad, ThePassCodeChatCommandAsksAndAWrongCaseIsCaughtBeforeTheServer) {
    EnterGame();
    // The player asks the practice server for a pass code in chat, as on a server that asks at any time.
    auto& panel = the<Tzor_ControlForm>();
    clock.Advance(2100);  // past the chat pace
    form->DXTimer1Timer();
    panel.SetChatChannel(0, "");
    panel.editor->SetText("/passcode");
    panel.SendChat();
    ASSERT_TRUE(RunUntil([&] { return find<TBolk_PassForm>() != nullptr && find<TBolk_PassForm>()->visible; }));
    TBolk_PassForm& w = *find<TBolk_PassForm>();
    const uint16_t at = ThePassCodeState().position;
    const std::string code = PassCode(at >> 8, at & 0xFF);
    EXPECT_EQ(w.code, code);

    // The code with its letter case turned is refused here and never reaches the server.
    std::string turned = code;
    for (char& c : turned)
        c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(static_cast<unsigned char>(c))
                                                                           : std::toupper(static_cast<unsigned char>(c)));
    if (turned != code) {
        w.edit->SetText(turned);
        w.Submit();
        EXPECT_EQ(find<TBolk_PassForm>(), &w);
    }
    w.edit->SetText(code);
    w.Submit();
    EXPECT_TRUE(RunUntil([&] { return ServerLogged("pass code 31 AB 02 + 4 bytes accepted"); }));
    EXPECT_FALSE(ServerLogged("refused"));
}

TEST_F(MailRoad, TheChannelWindowsOkReachesTheServerAsThirteenPairs) {
    EnterGame();
    // The system menu's channel entry, a press on channel 3's entry, then OK.
    the<Tzor_SysForm>().RunEntry(Tzor_SysForm::Channels);
    Tzor_ChannelForm& w = the<Tzor_ChannelForm>();
    const UiRect r = w.EntryRect(3);
    w.MouseDown(0, r.left + 5, r.top + 5);
    w.okButton->MouseDown(0, 0, 0);
    ASSERT_EQ(w.switches[2], 0);
    std::string off;
    for (size_t c = 1; c <= 13; ++c)
        if (!w.switches[c - 1]) off += (off.empty() ? "" : ",") + std::to_string(c);
    EXPECT_TRUE(RunUntil([&] { return ServerLogged("channel switches: off " + off); })) << off;
}

}  // namespace
