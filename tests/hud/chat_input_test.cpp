// The control panel's chat input: mode x channel x flags -> bytes sent, echo, notice and editor state;
// the pace, the repetition rule, the history and the talk targets.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "../ui/ui_fixture.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/chat_options.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "text/dirtyword.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/event_services.h"
#include "world/sea_services.h"
#include "world/zor_scene.h"

namespace {

struct ChatInput : ::testing::Test {
    // The clock first: the panel takes its pace stamp when it is made.
    struct ClockStart {
        ClockStart() { FrameTick = 1'000'000; }
    } clockStart;
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_NoteForm> notes;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_Role> role;
    Made<Tzor_ControlForm> panel;
    Tzor_CommuteTestView view{*commute};
    std::array<uint8_t, ChatOptions::OptionCount> options{};
    std::vector<std::string> friendNames, friendMarks, friendIds;
    std::string lastWorld;
    uint8_t repeat = 0;

    ChatInput() {
        options.fill(1);
        ChatOptions& o = TheChatOptions();
        o.options = &options;
        o.friendNames = &friendNames;
        o.friendMarks = &friendMarks;
        o.friendIds = &friendIds;
        o.lastWorldText = &lastWorld;
        o.worldRepeatCount = &repeat;
        role->name = "me";
        Add(OwnId, "me");
        Add(5001, "bob");
        // The own character on map 10 with two men in sight and one beyond the screen's worth of map
        // (a scene without a draw list, where the nearby talk looks round the own character).
        scene->sceneKind = 5;
        men->ownId = OwnId;
        Place(OwnId, 1000, 1000);
        Place(5001, 1100, 1000);
        Place(5002, 1000, 1200);
        Place(5003, 1500, 1000);
        FrameTick = 1'000'000;
    }
    ~ChatInput() override { TheChatOptions() = ChatOptions{}; }
    static constexpr int32_t OwnId = 42;
    void Add(int32_t id, const std::string& name) { players->GetPlayer(players->AddPlayer(id))->name = name; }
    void Place(int32_t id, int32_t x, int32_t y) {
        Tzor_Man& m = *men->GetMan(men->AddMan(id));
        m.SetMap(10);
        m.x = x;
        m.y = y;
    }
    Tzor_Player& Own() { return *players->GetPlayer(players->IndexOfId(OwnId)); }

    // Everything queued since the last call, in list order (priority list first).
    std::vector<std::string> Sent() {
        return view.TakeOutgoing();
    }
    // One Enter 2.1 s after the last, with the text typed on the channel.
    void Send(int32_t channel, const std::string& text) {
        FrameTick += 2100;
        panel->SetChatChannel(static_cast<uint8_t>(channel), "");
        panel->editor->SetText(text);
        panel->SendChat();
    }
};

std::string Bytes(std::initializer_list<int> head, const std::string& tail = "") {
    std::string s;
    for (int b : head) s.push_back(static_cast<char>(b));
    return s + tail;
}

TEST_F(ChatInput, ModeChannelAndFlagsDecideTheRequestTheEchoAndTheEditor) {
    enum M { Normal, Masked, HandOver };
    struct Case {
        const char* name;
        M mode;
        int32_t channel;
        std::function<void(ChatInput&)> setup;
        std::vector<std::string> sent;
        std::string echo;  // empty: none
        int32_t kind;
        std::string notice;  // empty: none
        bool cleared;
    };
    const std::string hi = "hi";
    auto none = [](ChatInput&) {};
    std::string id5001;
    bytes::PutI32(id5001, 5001);
    const std::vector<Case> cases = {
        {"world", Normal, 0, none, {Bytes({2, 1, 0}, hi)}, "<全>me: hi"_gbk, 1, "", true},
        {"world, publicly muted", Normal, 0, [](ChatInput& t) { t.panel->publicTalkAllowed = false; }, {}, "", 0, "", false},
        {"whisper without target", Normal, 1, none, {}, "", 0, "未选定交谈对象"_gbk, true},
        {"whisper to one off line", Normal, 1, [](ChatInput& t) { t.panel->talkTarget = 77; }, {}, "", 0, "此人不在线上"_gbk, true},
        {"whisper, private switch off", Normal, 1,
         [](ChatInput& t) {
             t.panel->talkTarget = 5001;
             t.options[ChatOptions::ChannelSwitchBase + 1] = 0;
         },
         {Bytes({3}, id5001 + Bytes({0}, hi))}, "<密>me->bob: hi"_gbk, 3, "你的密频没有打开喔！"_gbk, true},
        {"nearby on foot: ids first", Normal, 2, none, {Bytes({4, 2}, Bytes({0x89, 0x13, 0, 0, 0x8A, 0x13, 0, 0, 0}, hi))}, "<轻>me: hi"_gbk, 7, "", true},
        {"sect without a sect", Normal, 3, none, {}, "", 0, "", false},
        {"sect, thirsty", Normal, 3,
         [](ChatInput& t) {
             t.Own().sectId = 3;
             t.role->StoreAttr(54, 1);
         },
         {}, "", 0, "饮水度不足"_gbk, true},
        {"sect costs two", Normal, 3, [](ChatInput& t) { t.Own().sectId = 3; },
         {Bytes({2, 4, 0}, hi)}, "<门>me: hi"_gbk, 4, "", true},
        {"sect, thirsty but paying the monthly fee: free", Normal, 3,
         [](ChatInput& t) {
             t.Own().sectId = 3;
             t.role->StoreAttr(54, 1);
             t.role->SetMonthlyFee(true);
         },
         {Bytes({2, 4, 0}, hi)}, "<门>me: hi"_gbk, 4, "", true},
        {"organisation", Normal, 4, [](ChatInput& t) { t.Own().orgId = 8; },
         {Bytes({2, 5, 0}, hi)}, "<组>me: hi"_gbk, 5, "", true},
        {"team needs a team", Normal, 5, none, {}, "", 0, "", false},
        {"team", Normal, 5, [](ChatInput& t) { t.Own().partyId = 2; },
         {Bytes({2, 6, 0}, hi)}, "<队>me: hi"_gbk, 6, "", true},
        {"friends, none marked", Normal, 6, none, {}, "", 0, "请在好友名单设定交谈的朋友"_gbk, true},
        {"friends, marked one on line", Normal, 6,
         [](ChatInput& t) {
             t.friendNames = {"bob", "ann"};
             t.friendMarks = {PartnerMark, PartnerMark};
         },
         {Bytes({4, 255, 1, 0x89, 0x13, 0, 0, 0}, hi)}, "<友>me: hi"_gbk, 13, "", true},
        {"service, even muted", Normal, 7, [](ChatInput& t) { t.panel->talkAllowed = false; }, {Bytes({199, 4}, hi)}, "<客>me: hi"_gbk, 7, "", true},
        {"muted elsewhere", Normal, 2, [](ChatInput& t) { t.panel->talkAllowed = false; }, {}, "", 0, "", false},
        {"game master", Normal, 8, none, {Bytes({2, 2, 0}, hi)}, "<仙>me: hi"_gbk, 0, "", true},
        {"prison", Normal, 4, [](ChatInput& t) { t.scene->sceneNumber = 1206; }, {}, "",
         0, "被关在监狱内的玩家，仅能使用\"传音入密\",\"轻声细语\"和\"好友交谈\"频道"_gbk, false},
        {"masked world costs five above 100 experience", Masked, 0,
         [](ChatInput& t) { t.role->StoreAttr(43, 101); },
         {Bytes({2, 1, 0}, hi)}, "<全>me: hi"_gbk, 1, "", true},
        {"masked nearby hides the name", Masked, 2, none, {Bytes({4, 2}, Bytes({0x89, 0x13, 0, 0, 0x8A, 0x13, 0, 0, 0}, hi))},
         "<轻>蒙面人: hi"_gbk, 7, "", true},
        {"masked team needs nothing", Masked, 5, none, {Bytes({2, 6, 0}, hi)}, "<队>me: hi"_gbk, 6, "", true},
        {"masked service sends nothing", Masked, 7, none, {}, "", 0, "", true},
        {"hand-over world", HandOver, 0, none, {Bytes({0x31, 0x2E, 1}, hi)}, "<全>me: hi"_gbk, 1, "", true},
        {"hand-over table", HandOver, 1, none, {Bytes({0x31, 0x2E, 2}, hi)}, "<桌>me: hi"_gbk, 7, "", true},
        {"hand-over team, muted", HandOver, 2, [](ChatInput& t) { t.panel->publicTalkAllowed = false; }, {}, "", 0, "", false},
        {"hand-over whisper", HandOver, 3, [](ChatInput& t) { t.panel->talkTarget = 5001; },
         {Bytes({0x31, 0x2F}, id5001 + hi)}, "<密>me->bob: hi"_gbk, 3, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state per case.
        Own().sectId = Own().orgId = 0;
        Own().partyId = 0;
        scene->sceneNumber = 10;
        role->StoreAttr(54, 50);
        role->StoreAttr(43, 0);
        panel->talkAllowed = panel->publicTalkAllowed = true;
        panel->talkTarget = 0;
        options.fill(1);
        friendNames.clear();
        friendMarks.clear();
        lastWorld.clear();
        commute->SetRestrictedMode(c.mode == Masked);
        view.onSecondLink = c.mode == HandOver;
        role->SetMonthlyFee(false);
        c.setup(*this);
        const int64_t drinkBefore = role->Attr(54);
        notes->ClearLog();
        notes->notices.clear();
        Sent();

        Send(c.channel, hi);
        EXPECT_EQ(Sent(), c.sent);
        if (c.echo.empty()) {
            EXPECT_TRUE(notes->chatLines.empty());
        } else {
            ASSERT_EQ(notes->chatLines.size(), 1u);
            EXPECT_EQ(notes->chatLines[0].text, c.echo);
            EXPECT_EQ(notes->chatLines[0].kind, c.kind);
            EXPECT_EQ(notes->chatLines[0].senderId, -1);
        }
        if (c.notice.empty()) {
            EXPECT_TRUE(notes->notices.empty());
        } else {
            ASSERT_FALSE(notes->notices.empty());
            EXPECT_EQ(notes->notices.back().text, c.notice);
        }
        EXPECT_EQ(panel->editor->Text().empty(), c.cleared);
        // Drink: two for the sect channel, five for the masked world channel of an experienced player.
        const std::string name = c.name;
        EXPECT_EQ(drinkBefore - role->Attr(54), name == "sect costs two" ? 2 : name.rfind("masked world", 0) == 0 ? 5 : 0);
    }
}

TEST_F(ChatInput, PaceRepetitionAndLinks) {
    Send(0, "same");
    FrameTick += 1999;  // Enter again within two seconds: nothing, the text stays
    panel->editor->SetText("again");
    panel->SendChat();
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(panel->editor->Text(), "again");

    Send(0, "same");
    Send(0, " same ");  // blanks around it count as the same line
    Send(0, "same");    // the fourth in a row
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(notes->notices.back().text, "换个话题吧"_gbk);
    EXPECT_EQ(panel->editor->Text(), "same");
    Send(0, "other");
    EXPECT_EQ(Sent().size(), 1u);

    // The editor's link travels in the block and is shown in the echo.
    Made<Tzor_ItemTable> items;
    items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(7, "blade", 0)));
    Tzor_Editor::itemNameOf = Tzor_NoteForm::ItemName;
    FrameTick += 2100;
    panel->SetChatChannel(0, "");
    panel->editor->SetText("see ");
    panel->editor->InsertItemLink(Bytes({0, 7, 0, 1, 0, 3}));
    panel->SendChat();
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({2, 1, 1, 7, 0, 1, 0, 3}, "see " + Bytes({0, 7, 0, 1, 0, 3}))});
    EXPECT_EQ(notes->chatLines.back().text, "<全>me: see "_gbk + "【blade】"_gbk);
    Tzor_Editor::itemNameOf = nullptr;
}

// A double click on a log line makes its sender the private target through the chat input in use: the
// ship's control window while it shows, else the team battle's window while it shows and the control
// panel does not, else the control panel. A rumour line carries no sender and a continuation row none
// either.
TEST_F(ChatInput, ADoubleClickedLogLineMakesItsSenderThePrivateTarget) {
    struct ChatDoors final : SeaServices, EventServices {
        bool shipShown = false, teamBattleShown = false;
        int32_t ship = 0, teamBattle = 0;
        bool TakeShipTalkTarget(int32_t id) override { return shipShown && (ship = id) != 0; }
        bool TakeTeamBattleTalkTarget(int32_t id) override { return teamBattleShown && (teamBattle = id) != 0; }
    } doors;
    SeaServicesSlot().Install(&doors);
    EventServicesSlot().Install(&doors);
    Made<Tzor_MenuHandler> windows;
    panel->visible = true;
    notes->AddChatLine("<谣>bob: psst"_gbk, 9, 5001, 1);
    notes->AddChatLine("<全>bob: "_gbk + std::string(40, 'x'), 1, 5001, 1);  // two rows
    const auto clickRow = [&](int32_t row) {
        windows->pointerX = notes->left + 30;
        windows->pointerY = notes->top + 32 + row * 16 + 3;
        windows->SetFocus(&*notes);
        windows->DoubleClick();
    };
    clickRow(0);
    clickRow(2);
    EXPECT_EQ(panel->talkTarget, 0);
    doors.shipShown = doors.teamBattleShown = true;
    clickRow(1);
    EXPECT_EQ(doors.ship, 5001);
    EXPECT_EQ(doors.teamBattle, 0) << "the ship's window comes first";
    EXPECT_EQ(panel->talkTarget, 0);
    doors.shipShown = false;
    clickRow(1);
    EXPECT_EQ(doors.teamBattle, 0) << "the team battle's window waits while the control panel shows";
    EXPECT_EQ(panel->talkTarget, 5001);
    EXPECT_EQ(notes->chatLines.back().text, "交谈对象设为 "_gbk + "bob");
    panel->visible = false;
    panel->talkTarget = 0;
    clickRow(1);
    EXPECT_EQ(doors.teamBattle, 5001);
    EXPECT_EQ(panel->talkTarget, 0);
    doors.teamBattleShown = false;
    doors.teamBattle = 0;
    clickRow(1);
    EXPECT_EQ(panel->talkTarget, 0) << "a hidden control panel takes no target";
    // Named from the partner dialog while the ship's window shows, the target goes there too.
    doors.shipShown = true;
    doors.ship = 0;
    panel->SetTalkTargetByName(1, "bob");
    EXPECT_EQ(doors.ship, 5001);
    EXPECT_EQ(panel->talkTarget, 0);
    SeaServicesSlot().Install(nullptr);
    EventServicesSlot().Install(nullptr);
}

// The nearby line goes to the fellow riders only while the role names the vehicle it rides and the vehicle
// manager shows the player inside it; the inside view alone (the player set down at an arrival while it is
// still open) leaves the line to those around. The line is typed into the editor and sent with Enter.
TEST_F(ChatInput, TheNearbyLineGoesToTheFellowRidersOnlyWhileTheRoleRidesAVehicle) {
    struct InsideView final : SeaServices {
        bool RidingView() override { return true; }
        std::vector<int32_t> FellowRiders() override { return {5002}; }
    } vehicle;
    SeaServicesSlot().Install(&vehicle);
    auto type = [&](const std::string& text) {
        FrameTick += 2100;
        panel->SetChatChannel(2, "");
        for (char ch : text) panel->editor->InsertChar(static_cast<uint8_t>(ch));
        uint16_t enter = 13;  // Enter
        panel->editor->KeyDown(enter, 0);
        return Sent();
    };
    EXPECT_EQ(type("hi"), std::vector<std::string>{Bytes({4, 2}, Bytes({0x89, 0x13, 0, 0, 0x8A, 0x13, 0, 0, 0}, "hi"))});
    role->BoardCarriage(201);
    EXPECT_EQ(type("yo"), std::vector<std::string>{Bytes({4, 0, 1, 0x8A, 0x13, 0, 0}, "yo")});
    SeaServicesSlot().Install(nullptr);
}

TEST_F(ChatInput, HistoryAndTalkTargets) {
    Send(2, "one");
    Send(2, "two");
    EXPECT_EQ(men->OwnCharacter()->speech, "two");  // the nearby line stands over the own character
    panel->HistoryBack();
    EXPECT_EQ(panel->editor->Text(), "two");
    panel->HistoryBack();
    EXPECT_EQ(panel->editor->Text(), "one");
    panel->HistoryForward();
    EXPECT_EQ(panel->editor->Text(), "two");

    panel->SetTalkTarget(4242);  // not in the directory: nothing
    EXPECT_EQ(panel->talkTarget, 0);
    panel->SetTalkTarget(5001);
    EXPECT_EQ(panel->talkTarget, 5001);
    EXPECT_EQ(panel->chatChannel, 1);
    EXPECT_EQ(notes->chatLines.back().text, "交谈对象设为 "_gbk + "bob");
    EXPECT_EQ(notes->chatLines.back().kind, 3);
    panel->SetTalkTargetByName(1, "nobody");
    EXPECT_EQ(notes->notices.back().text, "nobody" + " 不在游戏中"_gbk);
    panel->SetChannelQuiet(8);
    EXPECT_EQ(panel->chatChannel, 0);
}

TEST_F(ChatInput, DirtyWordsAreCutOut) {
    Made<DGL_DirtyWord> words;
    words->AddWord("BAD");
    EXPECT_EQ(Tzor_ControlForm::FilterDirtyWords("a bad BAD day", "A BAD BAD DAY"), "a   day");
    EXPECT_EQ(Tzor_ControlForm::FilterDirtyWords("a bad day", "a bad day"), "a bad day");  // no forbidden word in it
    Send(0, "BAD");  // empty once the word is gone: not sent
    EXPECT_TRUE(Sent().empty());
    role->stageLevelValue = 250;  // the worlds of band 3 lift the word list
    Send(0, "BAD");
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({2, 1, 0}, "BAD")});
}

}  // namespace
