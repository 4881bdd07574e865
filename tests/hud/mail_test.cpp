// Mail: the list (62) and the letter (70) read inside their bodies, deleting marked rows, replies, the
// letter bytes of every kind on the manual clock, the receiver line, the saved copies and the friends
// picker.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <fstream>
#include <string>
#include <vector>

#include "account/valent_notepop.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/mail_messages.h"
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
#include "text/display.h"
#include "base/settings.h"
#include "platform/codepage.h"
#include "ui/ui_fixture.h"
#include "ui/vosk_listbox.h"
#include "ui/vosk_memo.h"
#include "ui/zor_edit.h"
#include "ui/zor_label.h"

namespace fs = std::filesystem;

namespace {

std::string ListEntry(const std::string& sender, uint8_t read, const std::string& title) {
    std::string t = title;
    t.resize(30, ' ');
    return std::string(1, static_cast<char>(sender.size())) + sender + static_cast<char>(read) + t;
}

std::string LetterEntry(const std::string& sender, const std::string& title, const std::string& text) {
    std::string t = title;
    t.resize(30, ' ');
    return std::string(1, static_cast<char>(sender.size())) + sender + static_cast<char>(30 + text.size()) + t + text;
}

std::string FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Mail : public uitest::UiBench {
protected:
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_NoteForm> notes;
    Made<Tzor_ControlForm> panel;
    Made<Tzor_Role> role;
    Made<Tzor_CommandForm> commands;
    Tzor_CommuteTestView view{*commute};
    fs::path root = fs::temp_directory_path() / ("ql_mail_" + std::to_string(::getpid()));
    std::vector<std::string> friends;

    Mail() {
        fs::remove_all(root);
        fs::create_directories(root);
        TheChatOptions().dataRoot = root;
        TheChatOptions().friendNames = &friends;
        role->SetOwnId(123);
    }
    ~Mail() override {
        if (auto* w = find<TVosk_ListMailForm>()) w->CloseWindow();
        if (auto* w = find<TVosk_ReadMailForm>()) w->CloseWindow();
        for (MailKind k : {MailKind::Players, MailKind::Organisation, MailKind::Sect, MailKind::Confession})
            if (auto* w = TVosk_EditMailForm::Find(k)) w->CloseWindow();
        manager->ProcessQueues();
        TheChatOptions().dataRoot.clear();
        TheChatOptions().friendNames = nullptr;
        TheConfessionBoardLists().Clear();
        fs::remove_all(root);
    }
    std::vector<std::string> Sent() {
        std::vector<std::string> out(view.normalList.begin(), view.normalList.end());
        view.normalList.clear();
        return out;
    }
    std::string LastNotice() const { return notes->notices.empty() ? std::string() : notes->notices.back().text; }
    uint8_t PigeonState() const { return panel->pigeon->mailWindowState; }
    fs::path SavedFile() const { return root / "prlfile" / "xan0000000123_mail.lst"; }
    // A left click at a screen point, one frame after the last.
    void Click(int32_t x, int32_t y) {
        Advance(300);  // past the pressed look of the last click
        Frame(x, y);
        manager->MouseDown(0, LeftButton, x, y);
        manager->MouseUp(0, LeftButton, x, y);
    }
    // The compose window's Send button (45, 267; 48 x 20) pressed.
    void ClickSend(TVosk_EditMailForm& w) {
        const UiPoint o = w.thumb->Origin();
        Click(o.x + 45 + 24, o.y + 267 + 10);
    }
    // A button of the list window (at x, 315; 48 x 20) pressed.
    void ClickListButton(TVosk_ListMailForm& list, int32_t x) {
        const UiPoint o = list.thumb->Origin();
        Click(o.x + x + 24, o.y + 315 + 10);
    }
    // A letter written in the window of that kind and sent.
    void Write(TVosk_EditMailForm& w, const std::string& to, const std::string& title, const std::string& body) {
        w.receiver->SetText(to);
        w.title->SetText(title);
        w.text->SetText(body + "\r");  // the text area's own end of line
        w.Send();
    }
};

TEST_F(Mail, ListReadsEntriesInsideTheBodyAndCountsUnread) {
    HandleMailList("");
    auto* w = find<TVosk_ListMailForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->countLabel->caption, "0");
    EXPECT_EQ(w->unreadLabel->caption, "0");
    EXPECT_EQ(panel->pigeon->allRead, 1);
    EXPECT_EQ(PigeonState(), 1);

    // The last entry is cut inside its title: it keeps what it had and the body is used up.
    HandleMailList(ListEntry("alice", 1, "hello") + ListEntry("bob", 0, "news") + std::string{char(3), 'e', 'v', 'e', 0, 'h', 'i'});
    const TVosk_Mail& record = *TheMailModule().listRecord;
    ASSERT_EQ(record.Count, 3);
    EXPECT_EQ(record.Senders[2], "eve");
    EXPECT_EQ(record.Titles[2], "hi");
    EXPECT_EQ(w->countLabel->caption, "3");
    EXPECT_EQ(w->unreadLabel->caption, "2");
    EXPECT_EQ(panel->pigeon->allRead, 0);
    EXPECT_EQ(w->rows->lines[0], " " + "已读"_gbk + " hello" + std::string(17, ' ') + "   alice");

    // A name length past the end: the sender is what is there, nothing is read beyond the body.
    HandleMailList(std::string{char(200), 'x'});
    EXPECT_EQ(TheMailModule().listRecord->Count, 1);
    EXPECT_EQ(TheMailModule().listRecord->Senders[0], "x");
}

TEST_F(Mail, ListWhileALetterIsOpenOnlyRefreshesTheRecord) {
    panel->pigeon->mailWindowState = 2;
    HandleMailList(ListEntry("alice", 1, "a"));
    EXPECT_EQ(find<TVosk_ListMailForm>(), nullptr);
    EXPECT_EQ(TheMailModule().listRecord->Count, 1);
    EXPECT_EQ(PigeonState(), 2);
}

// The windows' pictures with written words come in the display's script; the close box and the arrows
// serve both.
TEST_F(Mail, TheListAndLetterTakeThePicturesOfTheDisplayedScript) {
    const int32_t saved = ChineseType;
    for (const auto& [type, suffix] : {std::pair{0, "s"}, std::pair{1, ""}}) {
        SCOPED_TRACE(type);
        ChineseType = type;
        HandleMailList(ListEntry("alice", 1, "a"));
        HandleMailLetter(LetterEntry("bob", "hi", "text"));
        auto* list = find<TVosk_ListMailForm>();
        auto* read = find<TVosk_ReadMailForm>();
        ASSERT_TRUE(list && read);
        EXPECT_EQ(list->background, painter.Pic(std::string("bok015") + suffix));
        EXPECT_EQ(read->background, painter.Pic(std::string("bok006") + suffix));
        std::set<int32_t> drawn;
        painter.Clear();
        Frame(0, 0);
        for (const auto& c : painter.pics) drawn.insert(c.pic);
        for (const char* name : {"bok008", "bok001", "bok002", "bok009", "bok010", "bok011"})
            EXPECT_TRUE(drawn.count(painter.Pic(name + std::string(suffix)))) << name;
        for (const char* name : {"cls002", "bok003", "bok004"}) EXPECT_TRUE(drawn.count(painter.Pic(name))) << name;
        read->CloseWindow();
        list->CloseWindow();
        manager->ProcessQueues();
    }
    ChineseType = saved;
}

TEST_F(Mail, LetterShowsTheFirstEntryAndDropsBadBodies) {
    HandleMailLetter(LetterEntry(" bob", "hi", "text one ") + LetterEntry("eve", "t2", ""));
    auto* w = find<TVosk_ReadMailForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(PigeonState(), 2);
    EXPECT_EQ(w->senderLabel->caption, "\nbob");
    EXPECT_EQ(w->titleLabel->caption.substr(0, 2), "hi");
    EXPECT_EQ(TheMailModule().readRecord->Count, 2);
    EXPECT_EQ(MemoBody(*w->text), "text one");
    w->CloseWindow();
    manager->ProcessQueues();
    panel->pigeon->mailWindowState = 0;

    std::string shortM = LetterEntry("bob", "hi", "");
    shortM[4] = 29;  // title and text shorter than the title alone
    const std::vector<std::string> bad = {"", shortM, LetterEntry("bob", "hi", "abc").substr(0, 36), std::string{char(5), 'b'}};
    for (const std::string& body : bad) {
        EXPECT_THROW(HandleMailLetter(body), RangeError) << body.size();
        EXPECT_EQ(find<TVosk_ReadMailForm>(), nullptr);
        EXPECT_EQ(PigeonState(), 0);
    }
}

TEST_F(Mail, DeleteSendsTheMarkedRowsAndKeepsTheOthersInOrder) {
    std::string body;
    for (char c : std::string("abcde")) body += ListEntry(std::string(1, c), 1, "t");
    HandleMailList(body);
    auto* w = find<TVosk_ListMailForm>();
    w->DeleteMarked();
    EXPECT_EQ(Sent(), std::vector<std::string>{std::string(1, char(66))});
    EXPECT_EQ(TheMailModule().listRecord->Count, 5);

    w->rows->marks[1] = "1";
    w->rows->marks[3] = "1";
    w->DeleteMarked();
    EXPECT_EQ(Sent(), (std::vector<std::string>{std::string{char(66), char(1), char(3)}}));
    EXPECT_EQ(TheMailModule().listRecord->Senders, (std::vector<std::string>{"a", "c", "e"}));
    EXPECT_EQ(w->rows->lines.size(), 3u);
    EXPECT_EQ(w->countLabel->caption, "3");
}

TEST_F(Mail, RepliesCutTheTitleByWholeCharactersAndMarkServiceLetters) {
    EXPECT_EQ(ReplyTitle("short"), "Re:short");
    EXPECT_EQ(ReplyTitle(std::string(30, 'x')), "Re:" + std::string(27, 'x'));
    // A double-byte character over byte 27 stays out whole.
    const std::string title = std::string(26, 'x') + "中"_gbk + "xx";
    EXPECT_EQ(ReplyTitle(title), "Re:" + std::string(26, 'x'));

    HandleMailList(ListEntry("客服中心"_gbk, 1, "help") + ListEntry("bob", 1, "yo"));
    auto* list = find<TVosk_ListMailForm>();
    list->ReplySelected();  // nothing selected
    EXPECT_EQ(TVosk_EditMailForm::Find(MailKind::Players), nullptr);
    list->rows->selected = 1;
    list->ReplySelected();
    TVosk_EditMailForm* w = TVosk_EditMailForm::Find(MailKind::Players);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->receiver->Text(), "bob");
    EXPECT_EQ(w->title->Text(), "Re:yo" + std::string(25, ' '));
}

TEST_F(Mail, CleanSenderNameLooksOnlyAtTheEnds) {
    const std::string mark = "\xA1\xB7";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" ab", "\nab"},          {"a b", "a b"},           {"ab ", "ab\n"},
        {"ab\xA1\x40", "ab" + mark}, {"\xA1\x40" "ab", mark + "ab"}, {"a\xA1\x40" "b", "a\xA1\x40" "b"},
        {"\xA1", ""},             {"", ""},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(CleanSenderName(name), shown) << name;
}

TEST_F(Mail, ALetterGoesOutWithItsTitleBodyAndTheClockTime) {
    OpenNewLetter();
    EXPECT_EQ(PigeonState(), 3);
    Write(*TVosk_EditMailForm::Find(MailKind::Players), "abc", "", "xyz");
    const std::string title = "无标题"_gbk + std::string(30 - "无标题"_gbk.size(), ' ');
    const std::string content = title + "xyz" + " " + "  " + "2026-3-2 9:05:03" + " ";
    EXPECT_EQ(Sent(), (std::vector<std::string>{std::string{char(55), char(255), 1, 3} + "abc" + content}));
    EXPECT_EQ(PigeonState(), 0);
    EXPECT_EQ(TVosk_EditMailForm::Find(MailKind::Players), nullptr);
    EXPECT_EQ(LetterContent(title, "", 0.0).size(), 30u + 1 + 2 + DateTimeToDisplayText(0.0).size() + 1);
}

TEST_F(Mail, EachWindowSendsAsTheKindItWasMadeFor) {
    OpenOrganisationLetter();
    OpenNewLetter();
    TVosk_EditMailForm* org = TVosk_EditMailForm::Find(MailKind::Organisation);
    Write(*TVosk_EditMailForm::Find(MailKind::Players), "abc", "t", "b");
    ASSERT_EQ(Sent().at(0).at(0), char(55));
    ASSERT_EQ(TVosk_EditMailForm::Find(MailKind::Organisation), org);  // the other close left it in place
    Write(*org, "", "t", "b");
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 2), (std::string{char(85), 't'}));

    OpenSectLetter();
    Write(*TVosk_EditMailForm::Find(MailKind::Sect), "", "t", "b");
    EXPECT_EQ(Sent().at(0).substr(0, 3), (std::string{char(161), char(14), 't'}));
}

TEST_F(Mail, ReceiverLineInListMode) {
    using V = std::vector<std::string>;
    const std::vector<std::tuple<std::string, bool, V>> cases = {
        {"ann,bo,", true, V{"ann", "bo"}}, {"ann,bo", true, V{"ann", "bo"}}, {",", true, V{""}},
        {"", true, V{}},                   {"ann,,", true, V{"ann", ""}},   {"ann,bo", false, V{"ann,bo"}},
        {"", false, V{""}},
    };
    for (const auto& [line, listMode, want] : cases) EXPECT_EQ(MailReceivers(line, listMode), want) << line;
}

TEST_F(Mail, SavedCopiesKeepTheLastTenScrambled) {
    ASSERT_FALSE(fs::exists(root / "prlfile"));  // made by the first send
    OpenNewLetter();
    Write(*TVosk_EditMailForm::Find(MailKind::Players), "abc", "first", "hello");
    EXPECT_EQ(fs::file_size(SavedFile()), 514u);
    const std::string bytes = FileBytes(SavedFile());
    EXPECT_EQ(bytes.substr(0, 2), std::string({1, 0}));
    EXPECT_EQ(static_cast<uint8_t>(bytes[2 + 256]), 6u);  // the body and its blank
    EXPECT_EQ(bytes.find("hello"), std::string::npos);
    EXPECT_EQ(ScrambleMailBody(ScrambleMailBody("hello ")), "hello ");

    for (int i = 2; i <= 11; ++i) {
        OpenNewLetter();
        Write(*TVosk_EditMailForm::Find(MailKind::Players), "abc", "t" + std::to_string(i), "b" + std::to_string(i));
    }
    EXPECT_EQ(fs::file_size(SavedFile()), 5122u);
    const std::vector<SavedMail> saved = LoadSavedMails(root, 123);
    ASSERT_EQ(saved.size(), 10u);
    EXPECT_EQ(saved.front().title.substr(0, 2), "t2");
    EXPECT_EQ(saved.back().body, "b11 ");
    EXPECT_EQ(saved.back().title.size(), 30u);

    // The compose window reads them back for its saved-copies window.
    OpenNewLetter();
    TVosk_EditMailForm& w = *TVosk_EditMailForm::Find(MailKind::Players);
    w.OpenSavedMails();
    EXPECT_EQ(w.savedCount, 10);
    EXPECT_EQ(w.savedBodies[0], "b2 ");
    auto* list = find<Tmirv_MailListForm>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->RowAt(299, 71), 0);  // a 30-byte title's row ends 300 pixels in
    EXPECT_EQ(list->RowAt(300, 71), -1);
    // A click on the second title puts that copy's text into the letter (its kept blank ends the text
    // area's line); the window stays.
    manager->ProcessQueues();
    const int32_t x = list->left + 20, y = list->top + 70 + 20 + 5;
    Frame(x, y);
    manager->MouseDown(0, LeftButton, x, y);
    manager->MouseUp(0, LeftButton, x, y);
    EXPECT_EQ(MemoBody(*w.text), "b3");
    EXPECT_EQ(find<Tmirv_MailListForm>(), list);
    list->CloseWindow();
    EXPECT_EQ(w.savedListOpen, 0);
}

// A saved-mail file that cannot be read or is not a sound list keeps the player's old copies byte for
// byte, and the letter still goes out from the Send button, without its copy.
TEST_F(Mail, ABadSavedFileNeverStopsTheLetter) {
    const std::string oneCopy = FormatSavedMails({{"old" + std::string(27, ' '), "kept "}});
    struct Case {
        const char* name;
        std::string bytes;  // empty: a folder stands where the file should be
    };
    const std::vector<Case> cases = {
        {"count above ten", std::string{11, 0} + oneCopy.substr(2) + std::string(10 * 512, 'x')},
        {"shorter than its count", std::string{2, 0} + oneCopy.substr(2)},
        {"no whole count", std::string(1, '\1')},
        {"unreadable", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root / "prlfile");
        fs::create_directories(root / "prlfile");
        if (c.bytes.empty()) fs::create_directories(SavedFile() / "inside");
        else std::ofstream(SavedFile(), std::ios::binary) << c.bytes;
        std::ofstream(root / "prlfile" / "xan00000000123_mail.lst") << "old";
        notes->notices.clear();

        OpenNewLetter();
        TVosk_EditMailForm& w = *TVosk_EditMailForm::Find(MailKind::Players);
        w.receiver->SetText("abc");
        w.title->SetText("t");
        w.text->SetText("b\r");
        manager->ProcessQueues();
        ClickSend(w);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].substr(0, 5), (std::string{char(55), char(255), 1, 3} + "a"));
        EXPECT_EQ(TVosk_EditMailForm::Find(MailKind::Players), nullptr);
        EXPECT_EQ(LastNotice(), "存档信件已损坏，本信未存档"_gbk);
        if (c.bytes.empty()) EXPECT_TRUE(fs::exists(SavedFile() / "inside"));
        else EXPECT_TRUE(FileBytes(SavedFile()) == c.bytes) << "the old copies were rewritten";
        EXPECT_FALSE(fs::exists(root / "prlfile" / "xan00000000123_mail.lst"));
        manager->ProcessQueues();
    }

    // Once the file is sound again, the next letter's copy joins the old one.
    fs::remove_all(SavedFile());
    std::ofstream(SavedFile(), std::ios::binary) << oneCopy;
    OpenNewLetter();
    Write(*TVosk_EditMailForm::Find(MailKind::Players), "abc", "t", "b");
    const std::vector<SavedMail> saved = LoadSavedMails(root, 123);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].body, "kept ");
    EXPECT_EQ(saved[1].body, "b ");

    EXPECT_THROW(ParseSavedMails(std::string{2, 0} + std::string(600, 'x')), RangeError);
    // A negative id names no file at all.
    EXPECT_FALSE(SavedMailPath(root, -5).has_value());
}

// The list window's new-letter and reply buttons reuse the main window even when it was opened as a
// service-centre letter: it becomes a letter to players again, unless the reply goes to the centre.
TEST_F(Mail, TheListButtonsTurnAServiceLetterIntoALetterToPlayers) {
    struct Case {
        const char* name;
        int32_t row;  // the row clicked before the button; -1 for the new-letter button
        std::string receiver;
        uint8_t service;
        std::string head;
    };
    const std::string centre = "客服中心"_gbk;
    const std::vector<Case> cases = {
        {"new letter", -1, "", 0, std::string{char(55), char(255), 1, 3} + "ann"},
        {"reply to a player", 0, "bob", 0, std::string{char(55), char(255), 1, 3} + "bob"},
        {"reply to the centre", 1, centre, 1, std::string{char(199), 3, 'R', 'e', ':'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandleMailList(ListEntry("bob", 1, "yo") + ListEntry(centre, 1, "help"));
        auto* list = find<TVosk_ListMailForm>();
        ASSERT_NE(list, nullptr);
        cmdrules::SystemCommandRule(*commands, 8019);
        TVosk_EditMailForm* w = TVosk_EditMailForm::Find(MailKind::Players);
        ASSERT_NE(w, nullptr);
        ASSERT_FALSE(w->receiver->editable);
        manager->ProcessQueues();
        if (c.row >= 0) {
            // A click on the row's text selects it (and asks for the letter).
            const UiPoint o = list->rows->Origin();
            Click(o.x + list->rows->left + 45, o.y + list->rows->top + 10 + 15 * c.row + 7);
            ASSERT_EQ(list->rows->selected, c.row);
            ClickListButton(*list, 109);
        } else {
            ClickListButton(*list, 251);
        }
        Sent();
        ASSERT_EQ(TVosk_EditMailForm::Find(MailKind::Players), w);
        EXPECT_EQ(commands->serviceMail, c.service);
        EXPECT_TRUE(w->receiver->editable);
        EXPECT_TRUE(w->friendsButton->enabled);
        EXPECT_TRUE(w->savedButton->enabled);
        EXPECT_EQ(w->receiver->Text(), c.receiver);
        if (c.row < 0) w->receiver->SetText("ann");
        w->text->SetText("x\r");
        ClickSend(*w);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].substr(0, c.head.size()), c.head);
        EXPECT_EQ(commands->serviceMail, 0);
        list->CloseWindow();
        manager->ProcessQueues();
    }
}

// After a friends-picker session (a name picked, or none) the list's new-letter and reply buttons open
// a letter whose receiver is typed: the keys reach the line, and the letter goes to what stands there,
// not to the picks of the session before. The picker's next session starts as in a new window.
TEST_F(Mail, AfterTheFriendsPickerTheListButtonsOpenALetterWithATypedReceiver) {
    friends = {"ann", "dan"};
    painter.SetSize("cls002", 16, 16);
    struct Case {
        const char* name;
        bool pick;
        int32_t button;  // 251 new letter, 109 reply (to row 0, "bob")
        std::string receiver;
    };
    const Case cases[] = {
        {"a name picked, then a new letter", true, 251, "cat"},
        {"nothing picked, then a new letter", false, 251, "cat"},
        {"a name picked, then a reply", true, 109, "bobcat"},
    };
    auto openPicker = [this](TVosk_EditMailForm& w) {
        const UiPoint o = w.thumb->Origin();
        Click(o.x + 221 + 12, o.y + 32 + 12);
        auto* picker = find<Tmirv_FriListForm>();
        EXPECT_NE(picker, nullptr);
        return picker;
    };
    auto pickRow = [this](Tmirv_FriListForm& picker, int32_t row) {
        Click(picker.left + 30, picker.top + 85 + 21 * row);
    };
    auto closePicker = [this](Tmirv_FriListForm& picker) {
        const UiPoint o = picker.thumb->Origin();
        Click(o.x + 223 + 2, o.y + 5 + 2);
        manager->ProcessQueues();
        EXPECT_EQ(find<Tmirv_FriListForm>(), nullptr);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteMessage(62, ListEntry("bob", 1, "yo"));
        auto* list = find<TVosk_ListMailForm>();
        ASSERT_NE(list, nullptr);
        manager->ProcessQueues();
        ClickListButton(*list, 251);
        TVosk_EditMailForm* w = TVosk_EditMailForm::Find(MailKind::Players);
        ASSERT_NE(w, nullptr);
        Tmirv_FriListForm* picker = openPicker(*w);
        ASSERT_NE(picker, nullptr);
        if (c.pick) pickRow(*picker, 0);
        ASSERT_EQ(w->receiver->Text(), c.pick ? "ann," : "");
        closePicker(*picker);
        if (c.button == 109) {
            const UiPoint o = list->rows->Origin();
            Click(o.x + list->rows->left + 45, o.y + list->rows->top + 10 + 7);
            ASSERT_EQ(list->rows->selected, 0);
        }
        ClickListButton(*list, c.button);
        Sent();  // the row's click asked for the letter
        ASSERT_EQ(TVosk_EditMailForm::Find(MailKind::Players), w);
        // Typed keys go to the focused editor, as the client's key routing hands them on.
        auto* typed = dynamic_cast<Tzor_Editor*>(manager->focus);
        ASSERT_EQ(typed, w->receiver);
        for (char k : std::string("cat")) typed->InsertChar(static_cast<uint8_t>(k));
        EXPECT_EQ(w->receiver->Text(), c.receiver);
        w->text->SetText("x\r");
        ClickSend(*w);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        const std::string head = std::string{char(55), char(255), 1, char(c.receiver.size())} + c.receiver;
        EXPECT_EQ(sent[0].substr(0, head.size()), head);
        list->CloseWindow();
        manager->ProcessQueues();
    }

    // A new letter after a session that picked "ann": the next session's first pick is the only name.
    RouteMessage(62, ListEntry("bob", 1, "yo"));
    auto* list = find<TVosk_ListMailForm>();
    ASSERT_NE(list, nullptr);
    manager->ProcessQueues();
    ClickListButton(*list, 251);
    TVosk_EditMailForm& w = *TVosk_EditMailForm::Find(MailKind::Players);
    Tmirv_FriListForm* picker = openPicker(w);
    ASSERT_NE(picker, nullptr);
    pickRow(*picker, 0);
    closePicker(*picker);
    ClickListButton(*list, 251);
    picker = openPicker(w);
    ASSERT_NE(picker, nullptr);
    pickRow(*picker, 1);
    EXPECT_EQ(w.receiver->Text(), "dan,");
    closePicker(*picker);
    w.text->SetText("x\r");
    ClickSend(w);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 7), (std::string{char(55), char(255), 1, 3} + "dan"));
}

TEST_F(Mail, ARefusedConfessionIsKeptAndItsWindowCloses) {
    OpenConfessionLetter("情人节告白信"_gbk);
    TVosk_EditMailForm* w = TVosk_EditMailForm::Find(MailKind::Confession);
    Write(*w, "ann", "情人节告白信"_gbk, "love");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(LastNotice(), "您的条件不符合，请参考月老的刊登告白教学。"_gbk);
    EXPECT_EQ(TVosk_EditMailForm::Find(MailKind::Confession), nullptr);
    EXPECT_TRUE(fs::exists(SavedFile()));
    manager->ProcessQueues();

    // A reply to a confession that is not on the board asks for the board mark first.
    OpenConfessionLetter("情人节告白信"_gbk);
    w = TVosk_EditMailForm::Find(MailKind::Confession);
    w->receiver->SetText("ann");
    w->title->SetText(ReplyTitle("情人节告白信"_gbk));
    w->Send();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::string{char(49), char(170), 2, 2}));
    EXPECT_EQ(sent[1].substr(0, 6), (std::string{char(55), char(255), 1, 3} + "an"));
}

TEST_F(Mail, ThePickerAddsAndRemovesExactNames) {
    friends = {"Li", "Lia", "Bo"};
    OpenNewLetter();
    TVosk_EditMailForm& w = *TVosk_EditMailForm::Find(MailKind::Players);
    w.OpenFriendPicker();
    auto* picker = find<Tmirv_FriListForm>();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(w.receiver->editable);
    picker->Pick(1);
    picker->Pick(0);
    EXPECT_EQ(w.receiver->Text(), "Lia,Li,");
    picker->Pick(0);  // unmarks "Li": "Lia" stays whole
    EXPECT_EQ(w.receiver->Text(), "Lia,");
    picker->Pick(2);
    picker->CloseWindow();
    manager->ProcessQueues();
    EXPECT_FALSE(w.receiver->editable) << "a filled receiver line stays the picker's";
    // The next opening starts with no marks and marking takes a name off the line.
    w.OpenFriendPicker();
    picker = find<Tmirv_FriListForm>();
    ASSERT_NE(picker, nullptr);
    picker->Pick(1);
    EXPECT_EQ(w.receiver->Text(), "Bo,");
    picker->Pick(0);  // a name not on the line leaves it as it is
    EXPECT_EQ(w.receiver->Text(), "Bo,");
    picker->Pick(1);  // unmarked again at this opening: back on the line
    EXPECT_EQ(w.receiver->Text(), "Bo,Lia,");
    picker->CloseWindow();
    manager->ProcessQueues();
    w.title->SetText("t");
    w.Send();
    const std::string sent = Sent().at(0);
    EXPECT_EQ(sent.substr(0, 10), (std::string{char(55), char(255), 2, 2} + "Bo" + char(3) + "Lia"));
}


TEST_F(Mail, ThePickerScrollsByArrowsAndThumbAndPicksByClicks) {
    for (int i = 0; i < 20; ++i) friends.push_back("f" + std::to_string(100 + i));
    painter.SetSize("scr007", 12, 12);
    painter.SetSize("scr008", 12, 12);
    painter.SetSize("scr005", 10, 10);
    OpenNewLetter();
    TVosk_EditMailForm& w = *TVosk_EditMailForm::Find(MailKind::Players);
    w.OpenFriendPicker();
    manager->ProcessQueues();
    auto* picker = find<Tmirv_FriListForm>();
    ASSERT_NE(picker, nullptr);
    const int32_t l = picker->left, t = picker->top;
    // The arrows and the thumb stand in the frame's client area; the rows are measured from the window.
    const UiPoint o = picker->thumb->Origin();
    auto click = [&](int32_t x, int32_t y) {
        Advance(300);  // past the pressed look of the last click
        Frame(x, y);
        manager->MouseDown(0, LeftButton, x, y);
        manager->MouseUp(0, LeftButton, x, y);
    };
    auto thumbY = [&] { return picker->thumb->top; };
    EXPECT_EQ(thumbY(), 78);

    // Three steps down: 20 names, 12 rows, so the thumb moves 222 * 3 / 8 pixels.
    for (int i = 0; i < 3; ++i) click(o.x + 232, o.y + 320);
    EXPECT_EQ(picker->topRow, 3);
    EXPECT_EQ(thumbY(), 78 + 222 * 3 / 8);
    // Down stops at the last page; up stops at the first.
    for (int i = 0; i < 9; ++i) click(o.x + 232, o.y + 320);
    EXPECT_EQ(picker->topRow, 8);
    EXPECT_EQ(thumbY(), 300);
    for (int i = 0; i < 9; ++i) click(o.x + 232, o.y + 62);
    EXPECT_EQ(picker->topRow, 0);
    EXPECT_EQ(thumbY(), 78);

    // Dragging the thumb picks the top row from where it stands.
    Frame(o.x + 233, o.y + 80);
    manager->MouseDown(0, LeftButton, o.x + 233, o.y + 80);
    manager->MouseMove(LeftButton, o.x + 233, o.y + 80 + 111);
    EXPECT_EQ(thumbY(), 78 + 111);
    EXPECT_EQ(picker->topRow, 111 * 8 / 222);
    manager->MouseMove(LeftButton, o.x + 233, o.y + 500);
    manager->MouseUp(0, LeftButton, o.x + 233, o.y + 500);
    EXPECT_EQ(picker->topRow, 8);

    // A click on a row marks the name shown there; the selected row is drawn a second time.
    click(l + 30, t + 80 + 21 * 2 + 5);
    EXPECT_EQ(picker->selected, 10);
    EXPECT_EQ(w.receiver->Text(), "f110,");
    painter.Clear();
    Frame(0, 0);
    int drawn = 0;
    for (const auto& call : painter.texts)
        if (call.text == "f110") {
            ++drawn;
            EXPECT_EQ(call.color, 0xFFE0);
        }
    EXPECT_EQ(drawn, 2);
}

// The receiver line is sent as it stands: the picked GBK names reach the letter unchanged in either
// display script, a simplified and a traditional character alike.
TEST_F(Mail, ThePickedReceiversKeepTheirGbkNamesInEitherScript) {
    const int32_t saved = ChineseType;
    for (int32_t type : {0, 1}) {
        SCOPED_TRACE(type);
        ChineseType = type;
        friends = {"张三"_gbk, "張飛"_gbk};
        OpenNewLetter();
        TVosk_EditMailForm& w = *TVosk_EditMailForm::Find(MailKind::Players);
        w.OpenFriendPicker();
        manager->ProcessQueues();
        auto* picker = find<Tmirv_FriListForm>();
        ASSERT_NE(picker, nullptr);
        for (int32_t row : {0, 1}) {
            const int32_t x = picker->left + 30, y = picker->top + 85 + 21 * row;
            Frame(x, y);
            manager->MouseDown(0, LeftButton, x, y);
            manager->MouseUp(0, LeftButton, x, y);
        }
        EXPECT_EQ(w.receiver->Text(), "张三,張飛,"_gbk);
        picker->CloseWindow();
        manager->ProcessQueues();
        w.title->SetText("t");
        w.Send();
        const std::string sent = Sent().at(0);
        EXPECT_EQ(sent.substr(0, 13), (std::string{char(55), char(255), 2, 4} + "张三"_gbk + char(4) + "張飛"_gbk));
        manager->ProcessQueues();
    }
    ChineseType = saved;
}

}  // namespace
