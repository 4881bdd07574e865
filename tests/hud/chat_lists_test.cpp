// The chat list files and the windows that write them: the block and friends files, their older text
// forms, damaged and overlong records, a missing prlfile folder; the channel switches of message 42.
#include <gtest/gtest.h>

#include <cerrno>

#include "../ui/ui_fixture.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/chat_lists.h"
#include "hud/chat_options.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "ui/zor_cursor.h"
#include "hud/dask_notepop.h"
#include "hud/dask_stoplisten.h"
#include "hud/zor_controlform.h"
#include "hud/zor_channelform.h"
#include "hud/zor_noteform.h"
#include "platform/files.h"
#include "net/msgsender.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"
#include "hud/log_scroll.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using namespace chatlists;

std::string Read(const std::filesystem::path& p) {
    std::string s;
    platform::ReadWholeFile(p, s);
    return s;
}

struct ChatLists : ::testing::Test {
    TempDir dir;
    ChatOptions options;
    std::vector<std::string> blocked, names, marks, ids;

    ChatLists() {
        options.dataRoot = dir.path();
        options.workFolder = dir.path() / "work";
        std::filesystem::create_directories(options.workFolder);
        options.blockedIds = &blocked;
        options.friendNames = &names;
        options.friendMarks = &marks;
        options.friendIds = &ids;
    }
};

TEST_F(ChatLists, FilesRoundTripAndReplaceTheOlderTextForms) {
    std::filesystem::create_directories(dir / "prlfile");
    const auto stp = ListPath(options, ListKind::Block, 42, false);
    EXPECT_EQ(stp, dir / "prlfile" / "xan0000000042.stp");
    EXPECT_EQ(ListPath(options, ListKind::Friends, 42, true), dir / "prlfile" / "xan00000000042.txt");

    // Only the older text exists: it is read, and the first write replaces it.
    dir.Write("prlfile/xan0000000042.txt", "7*ann\r\n\r\nno star\r\n 9*bo b \r\n");
    std::vector<BlockEntry> list;
    ASSERT_TRUE(LoadBlockList(options, 42, list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].id, "9");
    EXPECT_EQ(list[1].name, "bo b");
    list.push_back({"300", std::string(20, 'n')});  // overlong names are cut to 16 bytes
    SaveBlockList(options, 42, list);
    EXPECT_FALSE(std::filesystem::exists(dir / "prlfile" / "xan0000000042.txt"));
    EXPECT_EQ(blocked, (std::vector<std::string>{"7", "9", "300"}));
    const std::string file = Read(stp);
    ASSERT_EQ(file.size(), 2u + 3 * BlockRecordSize);
    EXPECT_EQ(bytes::GetU16(file, 0), 3);
    EXPECT_EQ(bytes::GetI32(file, 2 + 2 * 21), 300);
    EXPECT_EQ(static_cast<uint8_t>(file[6 + 2 * 21]), 16);
    std::vector<BlockEntry> again;
    ASSERT_TRUE(LoadBlockList(options, 42, again));
    EXPECT_EQ(again.back().name, std::string(16, 'n'));

    // Friends: marks, names and ids survive; records with a name length above 16 or a blank name are
    // skipped.
    SaveFriendList(options, 42, {{PartnerMark, "ann", "7"}, {NoPartnerMark, "cat", "0"}});
    EXPECT_EQ(marks, (std::vector<std::string>{PartnerMark, NoPartnerMark}));
    std::string frd = Read(dir / "prlfile" / "xan00000000042.frd");
    ASSERT_EQ(frd.size(), 2u + 2 * FriendRecordSize);
    frd[2 + 45 + 3] = 17;  // the second name's length byte
    auto friends = ReadFriendFile(frd);
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].mark, PartnerMark);
    EXPECT_EQ(friends[0].id, "7");
    EXPECT_EQ(ReadFriendText("ann\r\n" + std::string(17, 'x') + "\r\n  \r\nbob\r\n").size(), 2u);
}

// The friends window reads its file with the directory: a staff player now on line drops out (and
// leaves the file at the next write); an older text line learns the id of a player on line.
TEST_F(ChatLists, TheFriendsWindowReadsItsFileWithTheDirectory) {
    Made<Tzor_PlayerManager> players;
    players->GetPlayer(players->AddPlayer(250))->name = "staff";
    players->GetPlayer(players->AddPlayer(5001))->name = "bob";
    options.ownId = [] { return 42; };
    TheChatOptions() = options;
    std::filesystem::create_directories(dir / "prlfile");
    SaveFriendList(TheChatOptions(), 42, {{PartnerMark, "staff", "250"}, {NoPartnerMark, "bob", "77"}, {NoPartnerMark, "cat", "9"}});
    auto* friends = new TDask_StopListen;
    friends->Open(2);
    EXPECT_EQ(friends->names, (std::vector<std::string>{"bob", "cat"}));
    EXPECT_EQ(friends->ids, (std::vector<std::string>{"77", "9"})) << "stored ids stay";
    friends->Close();
    delete friends;
    EXPECT_EQ(names, (std::vector<std::string>{"bob", "cat"}));

    std::filesystem::remove(dir / "prlfile" / "xan00000000042.frd");
    dir.Write("prlfile/xan00000000042.txt", "staff\r\nbob\r\ncat\r\n");
    friends = new TDask_StopListen;
    friends->Open(2);
    EXPECT_EQ(friends->names, (std::vector<std::string>{"bob", "cat"}));
    EXPECT_EQ(friends->ids, (std::vector<std::string>{"5001", "0"}));
    delete friends;
    TheChatOptions() = ChatOptions{};
}

TEST_F(ChatLists, DamagedFilesKeepWhatWasReadAndMissingFolderMeansWorkFolder) {
    // No prlfile folder: the work folder.
    EXPECT_EQ(ListPath(options, ListKind::Block, 5, false), options.workFolder / "xan0000000005.stp");
    // A count that claims more records than the file holds: the whole records are kept.
    std::string cut;
    bytes::PutU16(cut, 3);
    cut += WriteBlockFile({{"11", "x"}}).substr(2);
    cut += "\x05\x00";
    std::filesystem::create_directories(dir / "prlfile");
    dir.Write("prlfile/xan0000000005.stp", cut);
    std::vector<BlockEntry> list;
    EXPECT_FALSE(LoadBlockList(options, 5, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, "11");
    EXPECT_THROW(ReadBlockFile(cut), RangeError);
    EXPECT_THROW(ReadFriendFile(std::string(1, '\1')), RangeError);
    // Nothing there: empty, not damaged.
    std::vector<FriendEntry> friends;
    EXPECT_TRUE(LoadFriendList(options, 6, friends));
    EXPECT_TRUE(friends.empty());
}

TEST_F(ChatLists, AFailedWriteLeavesTheOldFileWhole) {
    std::filesystem::create_directories(dir / "prlfile");
    SaveBlockList(options, 8, {{"1", "a"}});
    const auto path = ListPath(options, ListKind::Block, 8, false);
    const std::string before = Read(path);
    // The disk fills while the new list is written: the error names the file and the reason.
    platform::SetWriteFault([](platform::WriteStep step, const std::filesystem::path&) {
        return step == platform::WriteStep::Write ? ENOSPC : 0;
    });
    try {
        SaveBlockList(options, 8, {{"2", "b"}, {"3", "c"}});
        ADD_FAILURE() << "the write did not fail";
    } catch (const InOutError& e) {
        EXPECT_EQ(std::string(e.what()), "cannot write " + path.string() + ": No space left on device");
    }
    platform::SetWriteFault({});
    EXPECT_EQ(Read(path), before);
    EXPECT_EQ(blocked, std::vector<std::string>{"1"});
}

TEST_F(ChatLists, TheChatLineMenuBlocksAndBefriendsTheSender) {
    uitest::RecordingPainter painter;
    Made<Tzor_NoteForm> notes;
    Made<Tzor_PlayerManager> players;
    players->GetPlayer(players->AddPlayer(5001))->name = "bob";
    players->GetPlayer(players->AddPlayer(250))->name = "staff";
    options.ownId = [] { return 42; };
    TheChatOptions() = options;
    std::filesystem::create_directories(dir / "prlfile");

    notes->clickedSender = 5001;
    notes->AddSenderToBlockList();
    EXPECT_EQ(blocked, std::vector<std::string>{"5001"});
    notes->AddSenderToBlockList();
    EXPECT_EQ(notes->notices.back().text, "已经设定过"_gbk);
    notes->AddSenderToFriends();
    EXPECT_EQ(names, std::vector<std::string>{"bob"});
    EXPECT_EQ(ids, std::vector<std::string>{"5001"});
    notes->clickedSender = 250;  // staff ids never become friends
    notes->AddSenderToFriends();
    EXPECT_EQ(names.size(), 1u);
    notes->clickedSender = -1;  // a line without sender
    notes->AddSenderToBlockList();
    EXPECT_EQ(blocked.size(), 1u);
    // The friend's on-line notice.
    notes->NotifyFriendOnline(5001, 1);
    EXPECT_EQ(notes->notices.back().text, "好友："_gbk + "bob" + "  上线罗！"_gbk);
    TheChatOptions() = ChatOptions{};
}

TEST_F(ChatLists, TheListsWindowEditsAndWritesOnClose) {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view(*commute);
    Made<Tzor_NoteForm> notes;
    Made<Tzor_PlayerManager> players;
    players->GetPlayer(players->AddPlayer(5001))->name = "bob";
    players->GetPlayer(players->AddPlayer(200))->name = "staff";
    options.ownId = [] { return 42; };
    TheChatOptions() = options;
    std::filesystem::create_directories(dir / "prlfile");

    auto* block = new TDask_StopListen;
    block->Open(1);
    block->Add("  nobody  ");
    EXPECT_EQ(notes->notices.back().text, "此人目前不在线上"_gbk);
    block->Add("bob");
    block->Add("bob");
    EXPECT_EQ(notes->notices.back().text, "已经设定过"_gbk);
    block->Add("   ");
    EXPECT_EQ(notes->notices.back().text, "姓名不能空白"_gbk);
    EXPECT_EQ(blocked, std::vector<std::string>{"5001"});  // blocked at once
    block->Close();
    delete block;
    std::vector<BlockEntry> written;
    ASSERT_TRUE(LoadBlockList(options, 42, written));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].name, "bob");

    auto* friends = new TDask_StopListen;
    friends->Open(2);
    friends->Add(std::string(20, 'o'));  // off line: id 0, cut to 16 bytes
    friends->Add("staff");               // staff: never a friend
    friends->Add("bob");
    ASSERT_EQ(friends->names, (std::vector<std::string>{std::string(16, 'o'), "bob"}));
    EXPECT_EQ(friends->ids, (std::vector<std::string>{"0", "5001"}));
    friends->ToggleMark(1);
    friends->firstVisible = 1;
    friends->Remove(0);
    EXPECT_EQ(friends->firstVisible, 0);  // removing returns to the top
    friends->Close();
    delete friends;
    EXPECT_EQ(names, std::vector<std::string>{"bob"});
    EXPECT_EQ(marks, std::vector<std::string>{PartnerMark});  // the partner mark reaches the options

    // The mail reject list lives on the server: changes are requests, applied when confirmed.
    auto* rejects = new TDask_StopListen;
    rejects->Open(3, bytes::Of({3}) + "ann" + bytes::Of({9}) + "cut");  // a cut entry ends the list
    EXPECT_EQ(rejects->names, std::vector<std::string>{"ann"});
    rejects->RequestReject(std::string(18, 'z'));
    ASSERT_EQ(view.normalList.size(), 1u);
    EXPECT_EQ(view.normalList[0], bytes::Of({163, 4}) + std::string(16, 'z'));
    rejects->ApplyRejectAnswer(bytes::Of({1, 0}));
    EXPECT_EQ(notes->notices.back().text, "新增失败"_gbk);
    rejects->ApplyRejectAnswer(bytes::Of({1, 1}));
    EXPECT_EQ(rejects->names.back(), std::string(16, 'z'));
    rejects->Remove(0);
    EXPECT_EQ(view.normalList.back(), bytes::Of({163, 5}) + "ann");
    rejects->ApplyRejectAnswer(bytes::Of({2, 1}));
    EXPECT_EQ(rejects->names, std::vector<std::string>{std::string(16, 'z')});
    // A picked player is asked for too; the own character never.
    players->GetPlayer(players->AddPlayer(42))->name = "me";
    view.normalList.clear();
    rejects->Pick(42);
    EXPECT_TRUE(view.normalList.empty());
    rejects->Pick(5001);
    ASSERT_EQ(view.normalList.size(), 1u);
    EXPECT_EQ(view.normalList[0], bytes::Of({163, 4}) + "bob");
    delete rejects;
    TheChatOptions() = ChatOptions{};
}

TEST_F(ChatLists, TheListsWindowScrollsLightsRowsAndClosesByItsButton) {
    uitest::RecordingPainter painter;
    Made<Tzor_MenuHandler> windows;
    TheChatOptions() = options;
    TDask_StopListen* lists = TDask_StopListen::OpenNew(2);
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(TDask_StopListen::OpenNew(1), nullptr) << "one list window at a time";
    for (int i = 0; i < 15; ++i) {
        lists->names.push_back("f" + std::to_string(i));
        lists->marks.push_back(NoPartnerMark);
        lists->ids.push_back("0");
    }
    lists->ResetView();
    ASSERT_EQ(lists->visibleRows, 12);

    // Twelve rows: three steps reach the end, where the thumb rests at its lowest.
    struct Step {
        bool down;
        int32_t first, thumb;
    };
    const int32_t max = lists->ThumbMax();
    for (const Step s : {Step{true, 1, 78 + (max - 78) / 3}, Step{true, 2, 78 + (max - 78) * 2 / 3}, Step{true, 3, max},
                         Step{true, 3, max}, Step{false, 2, 78 + (max - 78) * 2 / 3}}) {
        s.down ? lists->ScrollDown() : lists->ScrollUp();
        EXPECT_EQ(lists->firstVisible, s.first);
        EXPECT_EQ(lists->thumbTop, s.thumb);
    }
    lists->thumb->DragTo(78);
    EXPECT_EQ(lists->firstVisible, 0);
    lists->thumb->DragTo(max + 40);  // held to its range
    EXPECT_EQ(lists->firstVisible, 3);

    // The row under the pointer is lit; its mark column tells what a click there does.
    lists->ResetView();
    const int32_t rowY = lists->top + 80 + 21 * 2;
    windows->SetPointer(lists->left + 15, rowY + 3);
    lists->Update(*windows);
    const auto lit = painter.TextsOf("f2");
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_EQ(lit[0].back, 0xF800);
    const auto hint = painter.TextsOf("设定交谈对象"_gbk);
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_EQ(hint[0].x, lists->left + 30);
    EXPECT_EQ(windows->UnderPointer(), lists);

    // The close button writes the list and frees the window at the next queue pass.
    auto* close = dynamic_cast<Tzor_CloseButton*>(lists->Child(0));
    ASSERT_NE(close, nullptr);
    close->OnClick();
    EXPECT_EQ(find<TDask_StopListen>(), nullptr);
    windows->ProcessQueues();
    EXPECT_EQ(names.size(), 15u);
    TheChatOptions() = ChatOptions{};
}

// The labels answer clicks over their long width except in the friends list; the pick label shows the
// picking pointer; a chosen friend's mark keeps its blue cell.
TEST_F(ChatLists, TheLabelsTakeClicksOverTheirWidthsAndAChosenMarkKeepsItsCell) {
    uitest::RecordingPainter painter;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_TextInputForm> ask;
    Made<Tzor_Cursor> cursor;
    TheChatOptions() = options;
    struct Case { int32_t mode, dx; bool asks; };
    for (const Case c : {Case{1, 115, true}, Case{2, 115, false}, Case{2, 100, true}, Case{3, 115, true}}) {
        TDask_StopListen* lists = TDask_StopListen::OpenNew(c.mode);
        ASSERT_NE(lists, nullptr);
        ask->visible = false;
        ask->prompt.clear();
        lists->MouseDown(0, lists->left + c.dx, lists->top + 60);
        EXPECT_EQ(!ask->prompt.empty(), c.asks) << c.mode << " at " << c.dx;
        cursor->SetMode(0);
        lists->MouseDown(0, lists->left + c.dx + 96, lists->top + 60);  // the pick label, as far in
        EXPECT_EQ(cursor->mode == 6, c.asks) << c.mode << " at " << c.dx + 96;
        cursor->pickArmed = false;
        if (c.mode == 2) {
            lists->names = {"ann"};
            lists->marks = {NoPartnerMark};
            lists->ids = {"0"};
            lists->ResetView();
            lists->selected = 0;
            windows->SetPointer(0, 0);
            painter.Clear();
            lists->Update(*windows);
            const auto mark = painter.TextsOf(NoPartnerMark);
            ASSERT_EQ(mark.size(), 1u);
            EXPECT_EQ(mark[0].color, 0xFFE0);
            EXPECT_EQ(mark[0].back, 0x001F);
        }
        lists->Close();
        EXPECT_EQ(cursor->mode, 0);
        windows->ProcessQueues();
    }
    TheChatOptions() = ChatOptions{};
}

TEST(ChatLineMenu, SparInvitationsRespectTheMapAndTheTeam) {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view(*commute);
    Made<Tzor_MenuHandler> windows;
    Made<TDask_OKCancelForm> wait;
    Made<Tzor_NoteForm> notes;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    men->ownId = 42;
    Tzor_Player& own = *players->GetPlayer(players->AddPlayer(42));
    own.name = "me";
    scene->sceneNumber = 2807;
    notes->clickedSender = 5001;

    notes->menu->RunEntry(4);
    std::string invite = bytes::Of({155, 20});
    bytes::PutI32(invite, 5001);
    ASSERT_EQ(view.normalList.size(), 1u);
    EXPECT_EQ(view.normalList[0], invite);
    EXPECT_EQ(wait->prompt, "等待对方回应中"_gbk + "，需扣除一张生死帖"_gbk);
    EXPECT_FALSE(wait->okButton->visible);
    wait->CancelClick();  // withdrawn
    EXPECT_EQ(view.normalList.back(), bytes::Of({155, 22}));

    view.normalList.clear();
    scene->sceneNumber = 1742;
    notes->menu->RunEntry(4);
    EXPECT_EQ(notes->notices.back().text, "特殊场景不能使用此指令"_gbk);
    scene->sceneNumber = 17108;
    notes->menu->RunEntry(4);
    EXPECT_EQ(notes->notices.back().text, "此场景不能使用此指令"_gbk);
    scene->sceneNumber = 100;
    own.partyId = 3;  // in a team it does not lead
    notes->menu->RunEntry(4);
    EXPECT_EQ(notes->notices.back().text, "你不是队长"_gbk);
    EXPECT_TRUE(view.normalList.empty());

    // As the leader of a team with members: merchants, strangers and oneself are not invited; a known
    // player gets the team's invitation; the game rooms and a scene's own rule refuse first.
    Made<Tzor_GroupManager> groups;
    TheChatOptions().ownId = [] { return 42; };
    groups->GetGroup(groups->AddGroup(42, "t"))->AddMan(42);
    players->GetPlayer(players->AddPlayer(7001))->face = 12;
    players->GetPlayer(players->AddPlayer(5001))->name = "bob";
    men->AddMan(7001);
    bool roomOpen = false;
    int sent = 0;
    TDask_NotePop::sparRoomOpen = [&] { return roomOpen; };
    TDask_NotePop::sparSent = [&] { ++sent; };
    struct Case {
        const char* what;
        int32_t sender;
        bool room;
        std::string notice;  // empty: silent
        bool invited;
    };
    const Case cases[] = {
        {"a merchant on the map", 7001, false, "无法与商人进行切磋"_gbk, false},
        {"someone the directory no longer knows", 9999, false, "", false},
        {"oneself", 42, false, "切磋对象不能是自己"_gbk, false},
        {"the game rooms are open", 5001, true, "", false},
        {"a known player", 5001, false, "", true},
    };
    for (const Case& c : cases) {
        view.normalList.clear();
        notes->notices.clear();
        notes->clickedSender = c.sender;
        roomOpen = c.room;
        const int before = sent;
        notes->menu->RunEntry(4);
        EXPECT_EQ(notes->notices.empty() ? std::string() : notes->notices.back().text, c.notice) << c.what;
        EXPECT_EQ(view.normalList.size(), c.invited ? 1u : 0u) << c.what;
        EXPECT_EQ(sent - before, c.invited ? 1 : 0) << c.what;
    }
    std::string teamInvite = bytes::Of({155, 23});
    bytes::PutI32(teamInvite, 5001);
    EXPECT_EQ(view.normalList.back(), teamInvite);
    EXPECT_EQ(wait->cancelButton->left, 100);
    wait->CancelClick();  // the team's invitation has a withdrawal of its own
    EXPECT_EQ(view.normalList.back(), bytes::Of({155, 25}));
    TheChatOptions() = ChatOptions{};
    TDask_NotePop::sparRoomOpen = nullptr;
    TDask_NotePop::sparSent = nullptr;
}

TEST(ChannelSwitches, OkSendsAllThirteenPairsAndCancelKeepsTheStoredOnes) {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Tzor_CommuteTestView view(*commute);
    std::array<uint8_t, ChatOptions::OptionCount> options{};
    options.fill(1);
    options[ChatOptions::ChannelSwitchBase + 6] = 0;  // channel 8, auction
    options[ChatOptions::ChannelSwitchBase + 9] = 0;  // channel 10
    TheChatOptions().options = &options;

    Made<Tzor_ChannelForm> form;
    form->ShowChannels();
    const UiRect ch3 = form->EntryRect(3);
    form->MouseDown(0, ch3.left + 1, ch3.top + 1);  // channel 3 off
    form->SendSwitches();
    ASSERT_EQ(view.normalList.size(), 1u);
    std::string expected(1, char(42));
    for (int c = 1; c <= 13; ++c) {
        expected.push_back(static_cast<char>(c));
        expected.push_back(c == 3 || c == 8 || c == 10 ? 0 : 1);
    }
    EXPECT_EQ(view.normalList[0], expected);
    EXPECT_EQ(view.normalList[0].size(), 27u);
    EXPECT_EQ(options[ChatOptions::ChannelSwitchBase + 1], 0);  // stored in the window's order
    EXPECT_EQ(options[ChatOptions::ChannelOrderBase + 3], 0);   // and in channel order

    // Toggling and not pressing OK changes nothing stored; the next opening shows the stored state.
    form->MouseDown(0, ch3.left + 1, ch3.top + 1);
    form->ShowChannels();
    EXPECT_EQ(form->switches[2], 0);
    const UiRect ch12 = form->EntryRect(11);  // entry 11 is channel 12
    EXPECT_EQ(Tzor_ChannelForm::ChannelOfEntry(11), 12);
    form->MouseDown(0, ch12.left, ch12.top);
    EXPECT_EQ(form->switches[11], 0);

    // Colours: the reset entry writes slots 0..7 only.
    std::array<uint16_t, ChatOptions::ColourCount> colours{};
    colours.fill(1);
    TheChatOptions().chatColours = &colours;
    TDask_SetNoteColor::ResetColours();
    EXPECT_EQ(colours[6], 0xFFE0);
    EXPECT_EQ(colours[7], 0xF816);
    EXPECT_EQ(colours[8], 1);
    TheChatOptions() = ChatOptions{};
}

}  // namespace
