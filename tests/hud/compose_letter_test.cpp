// The compose window's sending: the saved copy comes first and a copy that cannot be kept stops the
// letter; the confession's token, money and board checks; the service-centre letter and the pigeon.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "account/valent_notepop.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/routing.h"
#include "hud/chat_options.h"
#include "hud/mirv_maillist.h"
#include "hud/vosk_editmailform.h"
#include "hud/vosk_mailunit.h"
#include "hud/zor_channelpop.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_rules.h"
#include "hud/zor_commandform_system.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "support/wire_fake_socket.h"
#include "ui/ui_fixture.h"
#include "ui/vosk_memo.h"
#include "ui/zor_edit.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t ConfessionToken = 37280;

// Drives the compose windows through the same entry points as the client: routed messages, system
// commands and the pigeon. Results are read from three places, the queued messages, the notices
// and the saved copies on disk, which all work on the one data root set up here.
class ComposeLetter : public uitest::UiBench {
protected:
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_NoteForm> notes;
    Made<Tzor_ControlForm> panel;
    Made<Tzor_Role> role;
    Made<Tzor_CommandForm> commands;
    Tzor_CommuteTestView view{*commute};
    // The process id keeps test processes running side by side out of each other's folder. The
    // constructor still empties it first, since an earlier process with the same id may have left
    // files behind.
    fs::path root = fs::temp_directory_path() / ("ql_compose_" + std::to_string(::getpid()));

    ComposeLetter() {
        fs::remove_all(root);
        fs::create_directories(root);
        TheChatOptions().dataRoot = root;
        role->SetOwnId(77);
        role->SetName("me");
    }
    ~ComposeLetter() override {
        // The windows are closed and the manager's queues run while the fixture's forms still
        // exist, because the members are destroyed only after this body. The data root is released
        // before its folder is deleted.
        if (auto* w = find<TVosk_ReadMailForm>()) w->CloseWindow();
        for (MailKind k : {MailKind::Players, MailKind::Organisation, MailKind::Sect, MailKind::Confession})
            if (auto* w = TVosk_EditMailForm::Find(k)) w->CloseWindow();
        manager->ProcessQueues();
        TheChatOptions().dataRoot.clear();
        TheConfessionBoardLists().Clear();
        fs::remove_all(root);
    }
    std::vector<std::string> Sent() {
        std::vector<std::string> out(view.normalList.begin(), view.normalList.end());
        // The list is cleared after copying, so each call returns what was queued since the
        // previous one, and calling it without using the result discards messages a test does not
        // care about.
        view.normalList.clear();
        return out;
    }
    std::string LastNotice() const { return notes->notices.empty() ? std::string() : notes->notices.back().text; }
    fs::path SavedFile() const { return root / "prlfile" / "xan0000000077_mail.lst"; }
    std::vector<SavedMail> Saved() const { return LoadSavedMails(root, 77); }
    static TVosk_EditMailForm& Window(MailKind kind) {
        TVosk_EditMailForm* w = TVosk_EditMailForm::Find(kind);
        // Throwing ends the test with a readable failure; returning a reference needs a window to
        // refer to.
        if (!w) throw std::logic_error("no compose window of that kind");
        return *w;
    }
    static void Type(TVosk_EditMailForm& w, const std::string& to, const std::string& title, const std::string& body) {
        // An empty receiver means "leave the field alone", which group and service letters need
        // because the window fills or ignores it.
        if (!to.empty()) w.receiver->SetText(to);
        w.title->SetText(title);
        // The closing carriage return ends the memo's line. In the saved and sent text it turns up
        // as a space, which is why the tests expect "love " and "all ".
        w.text->SetText(body + "\r");
    }
    // The board's first list (189/63/1): one 563-byte record per (poster, partner, flag).
    static void PostBoard(const std::vector<std::tuple<std::string, std::string, uint8_t>>& records) {
        std::string body{char(63), char(1)};
        for (const auto& [poster, partner, flag] : records) {
            // The record has a fixed size, and the names are written over its zeros with a length
            // byte in front. The partner's text starts at 273 and the flag sits at 281, so a
            // partner name in these tests can have at most 8 bytes.
            std::string r(563, '\0');
            r[4] = 1;  // an id
            r[8] = static_cast<char>(poster.size());
            r.replace(9, poster.size(), poster);
            r[272] = static_cast<char>(partner.size());
            r.replace(273, partner.size(), partner);
            r[281] = static_cast<char>(flag);
            body += r;
        }
        RouteMessage(189, body);
    }
    // A letter from the sender arrives (70) and its Reply is pressed.
    static void ReplyToLetter(const std::string& from, const std::string& title) {
        std::string t = title;
        // The title field is 30 bytes and is announced with that length below, so a shorter title
        // is filled with spaces and a longer one would be cut.
        t.resize(30, ' ');
        RouteMessage(70, std::string(1, static_cast<char>(from.size())) + from + char(30) + t);
        the<TVosk_ReadMailForm>().Reply();
    }
};

const std::string MarkNew{char(49), char(170), 2, 1};
const std::string MarkReply{char(49), char(170), 2, 2};

TEST_F(ComposeLetter, NewConfessionNeedsTheTokenAndTheMoneyAndIsKeptEitherWay) {
    struct Case {
        const char* name;
        int tokens;
        int64_t money;
        bool sent;
    };
    // The case without a token must come first: the loop adds tokens and has no step that takes
    // them away. The money limit is tested on both sides, 99999 refused and 100000 accepted.
    const std::vector<Case> cases = {
        {"no token", 0, 500000, false},
        {"one short of the money", 1, 99999, false},
        {"token and exactly the money", 1, 100000, true},
    };
    for (const Case& c : cases) {
        // Removes the copies of the previous case, so that the count of one below stands for this
        // letter.
        fs::remove_all(root / "prlfile");
        role->StoreAttr(60, c.money);
        if (c.tokens && role->CompareItemCount(ConfessionToken, 1, 1)) role->AddItem(ConfessionToken, 0, 0, 0);
        notes->notices.clear();
        // What the matchmaker's board opens: the confession window with its fixed title.
        OpenConfessionLetter("情人节告白信"_gbk);
        TVosk_EditMailForm& w = Window(MailKind::Confession);
        Type(w, "ann", w.title->Text(), "love");
        w.Send();
        const auto sent = Sent();
        if (c.sent) {
            ASSERT_EQ(sent.size(), 2u) << c.name;
            // The mark has to leave before the letter itself, so its position is checked and not
            // just its presence.
            EXPECT_EQ(sent[0], MarkNew) << c.name;
            EXPECT_EQ(sent[1].substr(0, 6), (std::string{char(55), char(255), 1, 3} + "an")) << c.name;
        } else {
            EXPECT_TRUE(sent.empty()) << c.name;
            EXPECT_EQ(LastNotice(), "您的条件不符合，请参考月老的刊登告白教学。"_gbk) << c.name;
        }
        // Saved before the kind is chosen, and the window closes in every case.
        ASSERT_EQ(Saved().size(), 1u) << c.name;
        EXPECT_EQ(Saved()[0].body, "love ") << c.name;
        EXPECT_EQ(TVosk_EditMailForm::Find(MailKind::Confession), nullptr) << c.name;
        manager->ProcessQueues();
    }
}

// One record must match in all three points, the poster being the receiver of the reply, the
// partner being the own name, and the flag being set. In the first case the match is the second
// record, so the search may not stop at the first flagged one.
TEST_F(ComposeLetter, AReplyToAConfessionAsksForTheBoardMarkUnlessItsRecordIsFlagged) {
    struct Case {
        const char* name;
        std::vector<std::tuple<std::string, std::string, uint8_t>> board;
        bool mark;
    };
    const std::vector<Case> cases = {
        {"poster, partner and flag", {{"bob", "x", 1}, {"ann", "me", 1}}, false},
        {"flag clear", {{"ann", "me", 0}}, true},
        {"another partner", {{"ann", "you", 1}}, true},
        {"another poster", {{"bob", "me", 1}}, true},
        {"empty board", {}, true},
    };
    for (const Case& c : cases) {
        // Posting replaces the board. Otherwise the flagged record of the first case would still
        // suppress the mark in the second.
        PostBoard(c.board);
        ReplyToLetter("ann", "情人节告白信"_gbk);
        TVosk_EditMailForm& w = Window(MailKind::Confession);
        EXPECT_EQ(w.receiver->Text(), "ann") << c.name;
        Sent();  // the reply's own board refresh
        w.text->SetText("yes\r");
        w.Send();
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), c.mark ? 2u : 1u) << c.name;
        if (c.mark) { EXPECT_EQ(sent[0], MarkReply) << c.name; }
        EXPECT_EQ(sent.back().substr(0, 7), (std::string{char(55), char(255), 1, 3} + "ann")) << c.name;
        manager->ProcessQueues();
    }
}

TEST_F(ComposeLetter, ACopyThatCannotBeKeptStopsTheLetterWithTheWindowOpen) {
    // A file where the folder should be: the copy has nowhere to go.
    std::ofstream(root / "prlfile") << "not a folder";
    OpenNewLetter();
    TVosk_EditMailForm& w = Window(MailKind::Players);
    Type(w, "abc", "hello", "body text");
    w.Send();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(TVosk_EditMailForm::Find(MailKind::Players), &w);
    EXPECT_EQ(w.receiver->Text(), "abc");
    EXPECT_EQ(MemoBody(*w.text), "body text");
    // The body is also held in the compose module while the letter is stopped, and it is released
    // once the second try succeeds.
    EXPECT_EQ(TheComposeModule().pendingBody, "body text");
    EXPECT_EQ(panel->pigeon->mailWindowState, 3);

    // Once the copy can be kept the same window sends, and its copy has the padded title.
    fs::remove(root / "prlfile");
    w.Send();
    ASSERT_EQ(Sent().size(), 1u);
    ASSERT_EQ(Saved().size(), 1u);
    // The title is stored at its full width of 30: five letters and 25 spaces.
    EXPECT_EQ(Saved()[0].title, "hello" + std::string(25, ' '));
    EXPECT_TRUE(TheComposeModule().pendingBody.empty());
}

TEST_F(ComposeLetter, TheServiceFlagEndsWithTheLetterAndThePigeonWritesToPlayersAgain) {
    // Sent: 199/3 with the content and no receivers; the flag is down again.
    cmdrules::SystemCommandRule(*commands, 8019);
    TVosk_EditMailForm* w = TVosk_EditMailForm::Find(MailKind::Players);
    ASSERT_NE(w, nullptr);
    Type(*w, "", "help", "stuck");
    w->Send();
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 6), (std::string{char(199), 3} + "help"));
    EXPECT_EQ(commands->serviceMail, 0);
    manager->ProcessQueues();

    // Cancelled: the flag is down as well.
    cmdrules::SystemCommandRule(*commands, 8019);
    // The flag is up while the service letter is open, so the zero after closing is the effect of
    // the close.
    EXPECT_EQ(commands->serviceMail, 1);
    TVosk_EditMailForm::Find(MailKind::Players)->CloseWindow();
    EXPECT_EQ(commands->serviceMail, 0);
    manager->ProcessQueues();

    // The pigeon pressed while a service letter is open turns it into a letter to players.
    cmdrules::SystemCommandRule(*commands, 8019);
    w = TVosk_EditMailForm::Find(MailKind::Players);
    panel->pigeon->MouseDown(0, 0, 0);
    // The window is reused, not replaced, so everything the service letter had locked must be
    // opened again: the receiver, the friends button and the flag. The message 55 at the end
    // proves that it then sends as an ordinary letter.
    EXPECT_EQ(TVosk_EditMailForm::Find(MailKind::Players), w);
    EXPECT_EQ(commands->serviceMail, 0);
    EXPECT_TRUE(w->receiver->editable);
    EXPECT_TRUE(w->friendsButton->enabled);
    EXPECT_TRUE(w->receiver->Text().empty());
    Type(*w, "bob", "hi", "x");
    w->Send();
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 7), (std::string{char(55), char(255), 1, 3} + "bob"));
}

TEST_F(ComposeLetter, GroupLettersGoOutByTheWindowTheyWereOpenedFor) {
    // Message 152 with result 1 opens the organisation letter and tells its cost.
    RouteMessage(152, std::string{1, 50, 0, 0, 0});
    TVosk_EditMailForm& org = Window(MailKind::Organisation);
    EXPECT_EQ(org.receiver->Text(), "全组织人员"_gbk);
    EXPECT_FALSE(org.receiver->enabled);
    EXPECT_EQ(LastNotice(), "寄信给全组织人员，共需花费："_gbk + "50");
    EXPECT_EQ(panel->pigeon->mailWindowState, 3);
    Type(org, "", "", "all");
    org.Send();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // One command byte and the 30-byte padded title make 31, which is where the body begins in the
    // next check.
    EXPECT_EQ(sent[0].substr(0, 31), std::string(1, char(85)) + PadMailTitle(""));
    EXPECT_EQ(sent[0].substr(31, 4), "all ");
    EXPECT_EQ(panel->pigeon->mailWindowState, 0);
}

}  // namespace
