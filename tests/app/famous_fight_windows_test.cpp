// The famous-sect camp window and the war-chest windows through their wiring: the match messages open
// and close the camp window, clicks land on the buttons where the window lays them out, and every request
// goes out as the exact bytes the server reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "events/events_slice.h"
#include "events/famous_fight_windows.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "events/event_lobby.h"
#include "featurewin/npc_services.h"
#include "events/windows/rald_famousbuy.h"
#include "events/windows/rald_famousfight.h"
#include "handlers/extended_event.h"
#include "hud/zor_commandform.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "world/event_services.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// Own becomes men->ownId in the fixture, so messages naming it concern the player's own character;
// Other stands for a second player who joins a camp.
constexpr int32_t Own = 7001, Other = 7002;
using Bytes = std::vector<std::string>;

// Each int becomes one byte, so a wider number in an expected message is written out by hand, low
// byte first: 1751 is 0xD7, 0x06, as 215 + 6 * 256.
std::string Msg(std::initializer_list<int> head) { return bytes::Of(head); }
std::string WithI32(std::string s, int32_t v) {
    bytes::PutI32(s, v);
    return s;
}

// Member order matters: commute is built from link's factory and view refers to commute, so both
// must follow what they use. Being destroyed in reverse order, they also go before it.
struct FamousWindows : uitest::UiBench {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_Role> role;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    // The lobby is global and outlives a test, so it is reset here and again in the destructor;
    // otherwise one test's match would still be open in the next.
    FamousWindows() {
        TheEventLobby() = EventLobby{};
        men->ownId = Own;
        OnScene(Own, "me");
        OnScene(Other, "other");
        AttachFamousFightWindows();
        EventServicesSlot().Install(&TheEventsSlice());
    }
    // Some tests end with a window still open. This body runs before the members are destroyed, so
    // the windows go while the role, the character list and the link still exist, and after the
    // wiring that could reopen them is detached.
    ~FamousWindows() override {
        DetachFamousFightWindows();
        EventServicesSlot().Install(nullptr);
        destroy<Trald_FamousFight>();
        destroy<Trald_FamousSelNpc>();
        destroy<Trald_Famous_BuyItem>();
        TheEventLobby() = EventLobby{};
    }
    // The name is written to the player directory's entry for the id, not to the man. The join
    // notice ("other已加入") and the camp lists are expected to show that name.
    void OnScene(int32_t id, const std::string& name) {
        men->GetMan(men->AddMan(id));
        players->GetPlayer(players->IndexOfId(id))->name = name;
    }
    // Taking the bytes also empties the store, so each call returns only what went out since the
    // previous one. A later check for an empty list relies on this.
    Bytes Sent() { return view.TakeOutgoing(); }
    // The command panel's silent stop while the camp window is up, asked of the events door.
    static bool PanelStopsForTheFight() {
        Made<Tzor_CommandForm> panel;
        return panel->GatherCheckState().famousFightOpen;
    }
    // A press as the routing delivers it: a frame with the pointer there, then the control under it.
    void Click(int32_t x, int32_t y) {
        Advance(300);  // past any button's pressed frame
        // The frame has to come before the lookup, because UnderPointer answers for the pointer
        // position the frame delivered.
        Frame(x, y);
        auto* control = dynamic_cast<Tzor_GrBasic*>(manager->UnderPointer());
        // A failed ASSERT leaves only this helper, not the calling test, so the checks after a
        // missed click still run and may fail as well.
        ASSERT_TRUE(control) << x << "," << y;
        control->MouseDown(LeftButton, x, y);
        // Closing a window takes effect when the queues are processed. Tests that call a handler
        // or send a message directly must do this themselves before they expect the window to be
        // gone.
        manager->ProcessQueues();
    }
    static void OpenAsOpener(uint8_t match = 4, uint16_t seconds = 300) {
        std::string m = Msg({32, 1, match});
        bytes::PutU16(m, seconds);
        HandleExtendedEvent(m);
    }
    // The member form carries a list after the seconds: five bytes for each entry, a four-byte id
    // and then the camp byte. With no members the message simply ends after the seconds.
    static void OpenAsMember(uint8_t match = 4, uint16_t seconds = 300, std::vector<std::pair<int32_t, int>> members = {}) {
        std::string m = Msg({33, match});
        bytes::PutU16(m, seconds);
        for (auto [id, camp] : members) m = WithI32(m, id) + char(camp);
        HandleExtendedEvent(m);
    }
    Trald_FamousFight* Camp() { return find<Trald_FamousFight>(); }
};

// ---- the camp window ----

TEST_F(FamousWindows, CountdownTextAndItsClockWaitAtZero) {
    // The values sit on both sides of the minute: 125 is 2 * 60 + 5, 60 gives 1 minute 0 seconds,
    // and 59 still shows its zero minutes.
    const std::pair<int32_t, const char*> texts[] = {
        {125, "离开战时间剩余:2分5秒"}, {60, "离开战时间剩余:1分0秒"}, {59, "离开战时间剩余:0分59秒"}, {0, "离开战时间剩余:0分0秒"}};
    for (auto [seconds, text] : texts) EXPECT_EQ(GbkToUtf8(Trald_FamousFight::CountdownText(seconds)), text) << seconds;

    OpenAsMember(4, 2);
    Frame(0, 0);
    Advance(1000);  // exactly a second: not yet
    Frame(0, 0);
    EXPECT_EQ(TheEventLobby().match.countdownSeconds, 2);
    // Each step passes the second by one millisecond, so it takes one off. Five steps over a count
    // of 2 leave three that must not push it below 0.
    for (int i = 0; i < 5; ++i) {
        Advance(1001);
        Frame(0, 0);
    }
    EXPECT_EQ(TheEventLobby().match.countdownSeconds, 0);
    EXPECT_TRUE(Camp()) << "the window waits at 0 for the server";
    // Below a minute the countdown turns to its warning colours.
    ASSERT_FALSE(painter.TextsOf("离开战时间剩余:0分0秒"_gbk).empty());
    EXPECT_EQ(painter.TextsOf("离开战时间剩余:0分0秒"_gbk).back().color, 0xFFFF);
}

TEST_F(FamousWindows, MemberCampClicksDecideTheJoinBytes) {
    struct Case {
        const char* what;
        std::vector<int> camps;  // camp buttons clicked in order
        int sent;                // the camp the join names
    };
    // The last camp clicked wins, so 1 then 3 joins 3. With no camp clicked the join is still
    // sent, with camp byte 0.
    const Case cases[] = {{"no camp", {}, 0}, {"camp 2", {2}, 2}, {"camp 1 then 3", {1, 3}, 3}, {"camp 3", {3}, 3}};
    for (const Case& c : cases) {
        OpenAsMember(9);
        ASSERT_TRUE(Camp()) << c.what;
        EXPECT_TRUE(PanelStopsForTheFight());
        // The camp buttons start at x 15 and are 107 apart: for camp 2 the press lands at y 23 +
        // 214 + 5 = 242.
        for (int camp : c.camps) Click(15 + 5, 23 + 107 * camp + 5);
        Frame(0, 0);
        EXPECT_EQ(Camp()->chosenCamp, c.sent) << c.what;
        if (c.sent != 0) {
            // The marker is an 18-pixel square placed 5 right and 6 down from its button's corner;
            // for camp 2 it runs from (20, 243) to (38, 261).
            EXPECT_EQ(Camp()->campMarker->ScreenRect(), (UiRect{20, 29 + 107 * c.sent, 38, 47 + 107 * c.sent})) << c.what;
        }
        Click(300 + 5, 450 + 5);  // join
        EXPECT_EQ(Sent(), (Bytes{Msg({0x31, 0x18, 9, c.sent})})) << c.what;
        Click(480 + 5, 450 + 5);  // leave: a member with a camp says so, one without just goes
        EXPECT_EQ(Sent(), c.sent ? Bytes{Msg({0x31, 0x19, 9})} : Bytes{}) << c.what;
        EXPECT_FALSE(Camp()) << c.what;
        EXPECT_FALSE(TheEventLobby().matchOpen) << c.what;
    }
}

TEST_F(FamousWindows, OpenerFormStartsOnlyWithOtherCampsAndLeavesWithCancel) {
    OpenAsOpener(5);
    ASSERT_TRUE(Camp());
    Frame(0, 0);
    Trald_FamousFight& w = *Camp();
    EXPECT_TRUE(w.IsOpener());
    // The opener is in camp 1 from the start, so the other camp buttons and the join button are
    // hidden, and the start button takes the join button's place at (300, 450).
    EXPECT_EQ(w.chosenCamp, 1);
    EXPECT_FALSE(w.joinButton->visible);
    EXPECT_FALSE(w.campButtons[1]->visible);
    EXPECT_FALSE(w.campButtons[2]->visible);
    EXPECT_TRUE(w.startButton->visible);

    Click(305, 455);  // start with nobody in camps 2 and 3
    EXPECT_EQ(notes.texts.back(), "其他阵营人数不足");
    EXPECT_TRUE(Sent().empty());
    ASSERT_TRUE(Camp());

    // Battlefield 1 is in use: its button sends nothing; battlefield 2 asks for 1751.
    Click(137 + 3, 428 + 3);
    EXPECT_TRUE(Sent().empty());
    Click(137 + 3, 465 + 3);
    EXPECT_EQ(Sent(), (Bytes{Msg({0x31, 0x1A, 5, 0xD7, 0x06})}));
    // The battlefield in the lobby is checked after the server's message 36 brings the same number
    // back, here 1751 for battlefield 2.
    HandleExtendedEvent(Msg({36, 0xD7, 0x06}));
    EXPECT_EQ(TheEventLobby().match.battlefield, 2);

    // One player in camp 2 is enough to lift the refusal seen above, so the same click on start
    // now goes out.
    HandleExtendedEvent(WithI32(Msg({34, 1}), Other) + char(2));
    EXPECT_EQ(notes.texts.back(), "other已加入");
    Click(305, 455);
    // Start and cancel share request 0x1B and differ in the last byte: 2 starts the match, 1
    // cancels it, as the close button does below.
    EXPECT_EQ(Sent(), (Bytes{Msg({0x31, 0x1B, 5, 2})}));
    EXPECT_FALSE(Camp());

    OpenAsOpener(6);
    Click(765 + 4, 10 + 4);  // the close button: the opener cancels the match
    EXPECT_EQ(Sent(), (Bytes{Msg({0x31, 0x1B, 6, 1})}));
    EXPECT_FALSE(Camp());
}

TEST_F(FamousWindows, OwnJoinKeepsOnlyTheOwnCampAndSlotClosedSaysGoodbye) {
    OpenAsMember(3, 300, {{Other, 1}});
    Click(20, 23 + 214 + 5);  // camp 2
    // The choice is settled by the server's join message naming the own id, not by the click on
    // the camp button.
    HandleExtendedEvent(WithI32(Msg({34, 1}), Own) + char(2));
    Frame(0, 0);
    Trald_FamousFight& w = *Camp();
    EXPECT_FALSE(w.joinButton->visible);
    EXPECT_EQ(w.joinButton->GetBoundsRect(), UiRect{});
    EXPECT_FALSE(w.campButtons[0]->visible);
    EXPECT_TRUE(w.campButtons[1]->visible);
    EXPECT_FALSE(w.campButtons[2]->visible);
    // Camps are counted from 1 in messages and from 0 in the lobby, so camp 2 is camps[1].
    EXPECT_EQ(TheEventLobby().match.camps[1][0].name, "me");

    HandleExtendedEvent(Msg({37}));
    EXPECT_EQ(notes.texts.back(), "场次关闭");
    // Message 37 carries no match number; the goodbye takes it from the open match, 3.
    EXPECT_EQ(Sent(), (Bytes{Msg({0x31, 0x19, 3})}));
    manager->ProcessQueues();
    EXPECT_FALSE(Camp());
    EXPECT_FALSE(PanelStopsForTheFight());
}

TEST_F(FamousWindows, OpenerIdZeroNeverMakesTheOwnCharacterTheOpener) {
    // Message 33 names no opener, so the opener id stays 0 and would equal an own id of 0.
    // Comparing the two alone would give a member the opener's rights.
    men->ownId = 0;  // before the own record arrives
    OpenAsMember(2);
    ASSERT_TRUE(Camp());
    EXPECT_FALSE(Camp()->IsOpener());
    // The handlers are called directly, past any hidden button, so each must refuse a non-opener
    // by itself.
    Camp()->StartClick();
    Camp()->FieldClick(2);
    EXPECT_TRUE(Sent().empty());
}

// ---- the war-chest windows ----

TEST_F(FamousWindows, HireWithinAndOverTheChest) {
    TheWindowOpeners().Open(ServiceWindow::FighterHire, 1);
    auto* hire = find<Trald_FamousSelNpc>();
    ASSERT_TRUE(hire);
    EXPECT_TRUE(TheWindowOpeners().IsOpen(ServiceWindow::FighterHire));

    // Fighter 1 (cost 200) is chosen from the start.
    role->SpoilsMoney = 199;
    hire->HireClick();
    EXPECT_EQ(notes.texts.back(), "战利金金额不足");
    EXPECT_TRUE(Sent().empty());
    role->SpoilsMoney = 200;
    Click(100 + 165 + 5, 60 + 350 + 5);
    // Fighter n goes out as 57999 + n, low byte first: fighter 1 is 58000 (0xE290) and fighter 19
    // is 58018 (0xE2A2).
    EXPECT_EQ(Sent(), (Bytes{Msg({0x31, 0x1C, 2, 0x90, 0xE2})}));  // 58000
    EXPECT_FALSE(find<Trald_FamousSelNpc>());

    // Back from page 1 is page 3, whose first row is fighter 19 (cost 250).
    TheWindowOpeners().Open(ServiceWindow::FighterHire, 1);
    // The first window is gone after hiring, so the pointer must be fetched again.
    hire = find<Trald_FamousSelNpc>();
    hire->MouseDown(LeftButton, 650, 150);
    EXPECT_EQ(hire->page, 3);
    hire->MouseDown(LeftButton, 100 + 81, 60 + 80 + 25 + 2);
    EXPECT_EQ(hire->chosenFighter, 19);
    hire->MouseDown(LeftButton, 650, 390);
    EXPECT_EQ(hire->page, 1);
    EXPECT_EQ(hire->chosenFighter, 19) << "turning pages keeps the pick";
    role->SpoilsMoney = 249;
    hire->HireClick();
    EXPECT_TRUE(Sent().empty());
    role->SpoilsMoney = 250;
    hire->HireClick();
    EXPECT_EQ(Sent(), (Bytes{Msg({0x31, 0x1C, 2, 0xA2, 0xE2})}));  // 58018
}

TEST_F(FamousWindows, ShopBuysWithinTheChestOnly) {
    Made<Tzor_ItemTable> items;
    std::string record(ItemRecordSize, '\0');
    const std::string name = "大还丹药剂"_gbk;  // 10 bytes: the band runs to left + 160
    record[0] = static_cast<char>(name.size());
    record.replace(1, name.size(), name);
    // The number is stored low byte first: 28168 is 0x6E08, so 0x08 and then 0x6E, the same two
    // bytes the purchase sends.
    record[itemrec::Number] = static_cast<char>(28168 & 0xFF);
    record[itemrec::Number + 1] = static_cast<char>(28168 >> 8);
    record[itemrec::UsesMax] = 3;
    items->SetRecord(1, record);

    TheWindowOpeners().Open(ServiceWindow::WarChestShop, 1);
    auto* shop = find<Trald_Famous_BuyItem>();
    ASSERT_TRUE(shop);
    // Names are indexed from 0 while chosenItem counts from 1, so names[2] belongs to item 3, the
    // only item this table holds.
    EXPECT_EQ(GbkToUtf8(shop->names[2]), "大还丹药剂");
    EXPECT_TRUE(shop->names[0].empty()) << "an item the table lacks has no name";

    shop->BuyClick();
    EXPECT_TRUE(Sent().empty()) << "nothing chosen";
    // Item 3 (28168, 150) sits in the left column's third row.
    shop->MouseDown(LeftButton, 220 + 70, 80 + 53 + 105 + 2);
    EXPECT_EQ(shop->chosenItem, 3);
    role->SpoilsMoney = 149;
    shop->BuyClick();
    EXPECT_EQ(notes.texts.back(), "战利金金额不足");
    EXPECT_TRUE(Sent().empty());
    role->SpoilsMoney = 150;
    shop->BuyClick();
    // The request is the one hiring uses, with 3 instead of 2 before the number.
    EXPECT_EQ(Sent(), (Bytes{Msg({0x31, 0x1C, 3, 0x08, 0x6E})}));
    manager->ProcessQueues();
    EXPECT_FALSE(find<Trald_Famous_BuyItem>());
}

}  // namespace
