// The mercenary window and its messages: the stored list filling the role and the window, the attribute
// refresh, paging and counters, the hire, collect, dismiss and house requests, and what the window
// refuses to show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "housing/housing_slice.h"
#include "housing/mirv_homehandle.h"
#include "pets/handlers/mercenary_list.h"
#include "handlers/routing.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "pets/windows/fyx_mercenaryform.h"
#include "world/housing_services.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Drives the mercenary window from two sides: message bodies come in as if from the server, and
// clicks, paging and dialog answers come in as if from the player. Results are read from the
// role's four slots, the window's own records and buttons, the notices and the bytes queued for
// sending. Role and window keep separate copies of the mercenaries, so a list has to fill both.
// The mode passed to ShowMode decides what a click on OK asks and sends. The last two tests check
// the line breaking and the lookup tables without the fixture.
std::string MercEntry(uint8_t type, const std::string& name, uint8_t level, int32_t exp, int32_t qi, int32_t maxQi,
                      uint8_t mode) {
    std::string e{char(type), char(name.size())};
    e += name;
    e.push_back(char(level));
    bytes::PutI32(e, exp);
    bytes::PutI32(e, qi);
    bytes::PutI32(e, maxQi);
    e.push_back(char(mode));
    return e;
}

// The count byte is taken from the entries given. A test that wants a count larger than its data
// therefore cuts the finished body afterwards.
std::string MercList(uint8_t sub, const std::vector<std::string>& entries) {
    std::string b{char(sub), char(entries.size())};
    for (const auto& e : entries) b += e;
    return b;
}

// The link comes first because the commute is built with its factory, and being first it is also
// destroyed last.
struct MercenaryWindow : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    Made<Tzor_Role> role;
    Made<Tmirv_homeHandle> homes;
    Made<Tzor_OKCancelForm> ask;
    Made<Tzor_TextInputForm> input;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    // The house list reads the clicked plot through the housing slice's door, as the client installs it.
    void SetUp() override { HousingServicesSlot().Install(&TheHousingSlice()); }
    // The housing slot is global and would keep its pointer into later tests. Both windows are
    // made on demand and are not members, so they are destroyed here, while the fixture's objects
    // still exist.
    void TearDown() override {
        HousingServicesSlot().Install(nullptr);
        destroy<Tfyx_MercenaryForm>();
        destroy<Tfyx_ListForm>();
    }
    // Taking the messages empties the queue, so a call returns just what was sent since the
    // previous one.
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    Tfyx_MercenaryForm& Window() { return MercenaryFormInstance(); }
    // Plot and kind must be set before ShowMode(6), which clamps the kind into the plot's group. A
    // failed ASSERT_TRUE leaves this helper but not the test that called it.
    void ShowHouses(int32_t plotIndex, uint16_t plotNo, int32_t kind) {
        homes->clickedPlotIndex = plotIndex;
        homes->clickedPlotNo = plotNo;
        Window().currentIndex = kind;
        ASSERT_TRUE(Window().ShowMode(6));
    }
};

TEST_F(MercenaryWindow, StoredListFillsRoleSlotsAndShowsThePendingMode) {
    Window().pendingMode = 2;
    // The type byte is added to 43000, so 2 becomes kind 43002 and 10 becomes 43010. The second
    // name has twelve bytes and is cut to ten.
    RouteMessage(183, MercList(3, {MercEntry(2, "abc", 9, 100, 50, 60, 3), MercEntry(10, "0123456789XY", 1, 0, 0, 0, 7)}));
    const Tfyx_MercenaryForm& w = Window();
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.mode, 2);
    ASSERT_EQ(w.records.size(), 2u);
    EXPECT_EQ(w.records[0].kind, 43002u);
    EXPECT_EQ(w.records[1].kind, 43010u);
    EXPECT_EQ(w.records[1].name, "0123456789");
    EXPECT_EQ(role->mercenaries[1].name, "abc");
    EXPECT_EQ(role->mercenaries[1].level, 9);
    EXPECT_EQ(role->mercenaries[1].maxQi, 60);
    // Mode 7 is the entry's last byte. Reading it correctly shows that all twelve name bytes were
    // skipped, not just the ten that were kept. Role slots count from 1 and window records from 0,
    // so this is the record at index 1.
    EXPECT_EQ(role->mercenaries[2].mode, 7);
    EXPECT_EQ(role->mercenaries[2].state, 1);
    EXPECT_EQ(w.PageCounter(), "");  // collect mode counts no pages
    EXPECT_FALSE(w.previous->enabled);
    EXPECT_TRUE(w.next->enabled);

    // The refresh variant hides the window.
    RouteMessage(183, MercList(7, {MercEntry(1, "a", 1, 0, 0, 0, 0)}));
    // A new list replaces the records: two become one.
    EXPECT_EQ(Window().records.size(), 1u);
}

// A value out of range throws, in contrast to a body that is merely too short, which ends quietly.
// Entries before the bad one stay in both role and window, but the window is not shown.
TEST_F(MercenaryWindow, DamagedListsStopWhereTheDamageIsAndKeepWhatCameBefore) {
    const std::string good = MercEntry(1, "a", 3, 1, 1, 1, 0);
    struct Case {
        const char* what;
        std::string body;
        size_t kept;
    };
    const Case cases[] = {
        {"type 0", MercList(3, {good, MercEntry(0, "b", 1, 1, 1, 1, 0)}), 1},
        {"type 11", MercList(3, {MercEntry(11, "b", 1, 1, 1, 1, 0)}), 0},
        {"negative experience", MercList(3, {good, good, MercEntry(1, "b", 1, -1, 1, 1, 0)}), 2},
        {"negative maximum qi", MercList(3, {MercEntry(1, "b", 1, 1, 1, -5, 0)}), 0},
    };
    for (const Case& c : cases) {
        // Window and slots are emptied for each case, or the entries of the previous one would be
        // counted again.
        destroy<Tfyx_MercenaryForm>();
        for (auto& m : role->mercenaries) m = {};
        EXPECT_THROW(HandleMercenaryList(c.body), RangeError) << c.what;
        size_t filled = 0;
        // A filled slot has state 1, so the sum is the number of filled slots.
        for (size_t i = 1; i <= 4; ++i) filled += role->mercenaries[i].state;
        EXPECT_EQ(filled, c.kept) << c.what;
        EXPECT_EQ(Window().records.size(), c.kept) << c.what;
        EXPECT_FALSE(Window().visible) << c.what;
    }
}

TEST_F(MercenaryWindow, ListsEndQuietlyAtTheFourthOrLastWholeEntry) {
    const std::string good = MercEntry(1, "a", 3, 1, 1, 1, 0);
    struct Case {
        const char* what;
        std::string body;
        size_t kept;
    };
    // An entry with a one-letter name is 17 bytes long. The second body keeps the two head bytes,
    // one whole entry and 5 bytes of the next, so one mercenary remains. The third claims a
    // 40-byte name with one byte left. The first has more entries than the role has slots, and
    // reading stops after four.
    const Case cases[] = {
        {"a fifth mercenary", MercList(3, {good, good, good, good, MercEntry(2, "e", 1, 1, 1, 1, 0)}), 4},
        {"cut inside an entry", MercList(3, {good, good}).substr(0, 2 + good.size() + 5), 1},
        {"a name longer than the body", std::string{char(3), char(1), char(1), char(40), 'x'}, 0},
    };
    for (const Case& c : cases) {
        destroy<Tfyx_MercenaryForm>();
        for (auto& m : role->mercenaries) m = {};
        EXPECT_NO_THROW(HandleMercenaryList(c.body)) << c.what;
        size_t filled = 0;
        for (size_t i = 1; i <= 4; ++i) filled += role->mercenaries[i].state;
        EXPECT_EQ(filled, c.kept) << c.what;
        EXPECT_EQ(Window().records.size(), c.kept) << c.what;
    }
}

TEST_F(MercenaryWindow, EmptyListsShowAndSendNothing) {
    for (uint8_t pending : {1, 2}) {
        // An empty list comes in two forms: the sub-code alone, and the sub-code with a count of
        // 0. Both must behave alike.
        for (const std::string& body : {std::string(1, char(3)), std::string{char(3), char(0)}}) {
            notes.texts.clear();
            Window().records.clear();
            Window().SetVisible(false);
            Window().pendingMode = pending;
            RouteMessage(183, body);
            EXPECT_FALSE(Window().visible);
            // Only a player waiting to collect (mode 2) is told that there is nothing to fetch.
            // Hiring mode stays silent, and neither mode can be opened without records.
            EXPECT_EQ(notes.texts, pending == 2 ? std::vector<std::string>{"目前无多余佣兵可供领取..."}
                                                : std::vector<std::string>{});
            EXPECT_FALSE(Window().ShowMode(pending));
            EXPECT_FALSE(Window().visible);
        }
    }
    // The refresh variant of an empty list says nothing.
    notes.texts.clear();
    RouteMessage(183, std::string{char(7), char(0)});
    EXPECT_TRUE(notes.texts.empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MercenaryWindow, AttributesRefreshTheFollowingMercenaryAndTheFirstRecord) {
    std::string body{char(8), char(12)};
    bytes::PutI32(body, 500);
    bytes::PutI32(body, 70);
    bytes::PutI32(body, 80);
    // Nobody follows: nothing changes, and an empty window is not touched.
    Window();
    RouteMessage(183, body);
    // Slot 1 keeps level 0 because currentMercenary is 0, which means that nobody follows.
    EXPECT_EQ(role->mercenaries[1].level, 0);

    role->mercenaries[1] = {"m", 43001, 0, 1, 0, 0, 2, 3, 4, 0, 1};
    role->currentMercenary = 1;
    // The record starts with values unlike those in the message, so the checks below see the
    // refresh reach the window's copy as well as the role's.
    Window().records = {Tfyx_Mercenary{43001, "m", 1, 2, 3, 4, 0, 0}};
    RouteMessage(183, body);
    EXPECT_EQ(role->GetMercenaryLevel(), 12);
    EXPECT_EQ(role->GetMercenaryMaxQi(), 80);
    EXPECT_EQ(Window().records[0].experience, 500u);
    EXPECT_EQ(Window().records[0].qi, 70u);
    // Nine bytes hold the sub-code, the level, the experience and three of the four bytes of the
    // qi, so reading the qi throws.
    EXPECT_THROW(RouteMessage(183, body.substr(0, 9)), RangeError);
}

TEST_F(MercenaryWindow, HireListPagesWithCounterAndSendsTheShownKindsIndex) {
    Window().records = HireRecords();
    ASSERT_TRUE(Window().ShowMode(1));
    EXPECT_EQ(Window().PageCounter(), "1/10");
    EXPECT_FALSE(Window().previous->enabled);
    // Paging back from the first record stays there instead of wrapping round.
    Window().PrevPage();
    EXPECT_EQ(Window().currentIndex, 0);
    // The index runs from 0 and the counter from 1: four steps lead to index 4, shown as "5/10".
    for (int i = 0; i < 4; ++i) Window().NextPage();
    EXPECT_EQ(Window().PageCounter(), "5/10");
    Window().OkClicked();
    EXPECT_EQ(GbkToUtf8(ask->prompt), "是否花费8000雇用佣兵");
    // Hiring takes two dialogs. Confirming the price only opens the name input, and the message
    // goes out when that input calls back with a name.
    ask->OKClick();
    ASSERT_TRUE(input->textCallback);
    input->textCallback(true, "hero");
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The bytes are message 151, sub-code 1, the kind's number counted from 1 and the name. Index
    // 4 is sent as 5.
    EXPECT_EQ(sent[0].substr(0, 7), std::string("\x97\x01\x05hero", 7));
    // Twenty steps are more than the list has, so paging has to stop at the tenth record.
    for (int i = 0; i < 20; ++i) Window().NextPage();
    EXPECT_EQ(Window().PageCounter(), "10/10");
    EXPECT_FALSE(Window().next->enabled);
}

TEST_F(MercenaryWindow, CollectSendsThePageAndTheListPicksTheModeAction) {
    Window().records = {Tfyx_Mercenary{43001, "a", 1, 0, 0, 0, 0, 0}, Tfyx_Mercenary{43003, "b", 1, 0, 0, 0, 0, 0}};
    ASSERT_TRUE(Window().ShowMode(2));
    Window().NextPage();
    Window().OkClicked();
    EXPECT_EQ(GbkToUtf8(ask->prompt), "是否领取佣兵-b");
    ask->OKClick();
    std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The last byte is the record's place in the list counted from 1, not its kind: the second
    // record sends 2 although its kind is 43003.
    EXPECT_EQ(sent[0].substr(0, 3), std::string("\x97\x04\x02", 3));

    Tfyx_ListForm& list = *Window().modeList;
    list.ShowList(0);
    // The entries are 21 high and begin 43 below the top, so two whole rows and one pixel land in
    // the third row.
    list.MouseDown(0, list.left + 131, list.top + 43 + 21 * 2 + 1);  // right column, third entry: mode 6
    list.MouseDown(0, list.left + 5, list.top + 5);                  // outside the entries
    sent = Sent();
    // One message for two clicks: the click outside the entries sends nothing.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 3), std::string("\x97\x06\x06", 3));
}

TEST_F(MercenaryWindow, FollowingMercenaryShowsTextButtonsOnlyAndDismissesItsSlot) {
    role->mercenaries[2] = {"zz", 43004, 0, 7, 0, 0, 1, 1, 1, 5, 1};
    role->currentMercenary = 2;
    // The window's record has to be filled as well as the role's slot. The record is what mode 0
    // shows, while the dismissal sends the slot number from currentMercenary.
    Window().records = {Tfyx_Mercenary{43004, "zz", 7, 1, 1, 1, 5, 0}};
    ASSERT_TRUE(Window().ShowMode(0));
    Window().Update(*manager);
    for (Tzor_Button* b : {Window().ok, Window().cancel, Window().previous, Window().next}) EXPECT_FALSE(b->visible);
    // The four button objects are hidden in this mode, so the dismissal is reached by clicking the
    // text at this position in the window.
    Window().MouseDown(0, Window().left + 150, Window().top + 355);
    EXPECT_EQ(GbkToUtf8(ask->prompt), "是否解雇佣兵-zz?");
    ask->OKClick();
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Message 151, sub-code 5, slot 2. The role changes when the server's answer arrives, as the
    // test of the answers shows.
    EXPECT_EQ(sent[0].substr(0, 3), std::string("\x97\x05\x02", 3));
    // The OK button does nothing in this mode.
    Window().OkClicked();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MercenaryWindow, ShownValuesRefuseKindsAndModesBeyondTheTables) {
    struct Case {
        uint32_t kind;
        uint8_t mode;
        bool shown;
    };
    // Kind 43010 and mode 7 are the last accepted values, and the next one up is refused for each.
    // ShowMode still succeeds with a bad record, so the refusal has to come from ShownMercenary.
    for (const Case& c : {Case{43010, 7, true}, Case{43011, 0, false}, Case{43001, 8, false}, Case{99999, 255, false}}) {
        Window().records = {Tfyx_Mercenary{c.kind, "x", 1, 0, 0, 0, c.mode, 100}};
        ASSERT_TRUE(Window().ShowMode(1));
        Tfyx_Mercenary m;
        EXPECT_EQ(Window().ShownMercenary(m), c.shown) << c.kind << " " << int(c.mode);
        Window().Draw();  // nothing out of range is read
        Window().OkClicked();
        if (!c.shown) {
            // Pressing OK on a record that cannot be shown must not leave a visible question
            // behind.
            EXPECT_TRUE(ask->prompt.empty() || !ask->visible) << c.kind;
        }
    }
    // The records are still filled here, so it is the mode itself that is refused and not an empty
    // list.
    for (uint8_t mode : {3, 4, 5, 7, 8, 200}) EXPECT_FALSE(Window().ShowMode(mode)) << int(mode);
    EXPECT_EQ(MercenaryDescription(43011), "");
    // Kind 0 falls back to the description of the first kind, whereas a kind past the end has
    // none.
    EXPECT_EQ(MercenaryDescription(0), MercenaryDescription(43001));
}

TEST_F(MercenaryWindow, HousePagesStayInsideThePlotGroup) {
    struct Case {
        // The starting kind, then the kind expected after one step back and after one step
        // forward. At a group's edge one of these equals the start.
        int32_t plotIndex, from, prevTo, nextTo;
    };
    const Case cases[] = {
        {19, 7, 7, 8},      // group B starts at 7
        {320, 12, 12, 13},  // group C starts at 12
        {20, 11, 10, 11},   // group B ends at 11
        {384, 20, 19, 20},  // group D
        {1, 1, 1, 2},       // group A
    };
    for (const Case& c : cases) {
        ShowHouses(c.plotIndex, 5, c.from);
        EXPECT_EQ(Window().currentIndex, c.from);
        Window().PrevPage();
        EXPECT_EQ(Window().currentIndex, c.prevTo) << c.plotIndex;
        // The step back may have moved the kind, so the window is shown again from the same start
        // before stepping forward.
        ShowHouses(c.plotIndex, 5, c.from);
        Window().NextPage();
        EXPECT_EQ(Window().currentIndex, c.nextTo) << c.plotIndex;
    }
    ShowHouses(19, 5, 7);
    // The counter runs over all twenty kinds, although paging is held to the group's 7 to 11.
    EXPECT_EQ(Window().PageCounter(), "7/20");
    // Kind 7 has index 6, the last cell of the first row: six cells of 170 give 1020. Kind 8 has
    // index 7 and starts the second row, at left 0 and top 113.
    EXPECT_EQ(Window().pictureRect.left, 1020);  // seven cells to a row
    EXPECT_EQ(Window().pictureRect.top, 0);
    Window().NextPage();
    EXPECT_EQ(Window().pictureRect.left, 0);
    EXPECT_EQ(Window().pictureRect.top, 113);
    // A kind from another group is clamped into the plot's group when shown.
    ShowHouses(19, 5, 3);
    EXPECT_EQ(Window().currentIndex, 7);
}

TEST_F(MercenaryWindow, BuyingChecksTheGroupAndTheDownPaymentExactly) {
    men->ownId = 77;
    men->GetMan(men->AddMan(77))->mapNumber = 0x1234;
    // Attribute 60 holds the money that the purchase checks. One below 3,600,000 is refused and
    // the exact amount is enough.
    role->SetAttribute(60, 3'599'999);
    ShowHouses(19, 0x0105, 9);
    Window().OkClicked();
    EXPECT_EQ(notes.texts.back(), "你的金钱不足, 购买失败");
    EXPECT_TRUE(Sent().empty());
    role->SetAttribute(60, 3'600'000);
    Window().OkClicked();
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Message 158, sub-code 2, the map number 0x1234 with its low byte first, then the low byte of
    // plot number 0x0105 and house kind 9.
    EXPECT_EQ(sent[0].substr(0, 6), std::string("\x9e\x02\x34\x12\x05\x09", 6));
    // A plot outside every group takes no house.
    ShowHouses(400, 9, 9);
    Window().OkClicked();
    EXPECT_EQ(notes.texts.back(), "此房屋款式不能在此空地建造 请注意家的种类及家的方向");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MercenaryWindow, HireStoreFollowAndDismissAnswersKeepTheSlotsInStep) {
    Made<Tzor_MessageForm> box;
    // The answer is sub-code 1, a zero byte, the result, four bytes of money and the name as the
    // rest of the body.
    auto hired = [](uint8_t result, int32_t money) {
        std::string b{char(1), char(0), char(result)};
        bytes::PutI32(b, money);
        return b + "Mo";
    };
    for (size_t i = 1; i <= 3; ++i) role->mercenaries[i].state = 1;
    RouteMessage(183, hired(1, 1234));
    // The money in the answer is the new total and replaces the old one. The new mercenary takes
    // the first free slot, here the fourth.
    EXPECT_EQ(role->Money(), 1234u);
    EXPECT_EQ(role->mercenaries[4].state, 1);
    EXPECT_EQ(GbkToUtf8(box->caption), "雇用佣兵Mo成功,欲使用佣兵请至佣兵商人处领取");
    // All four taken: the message, and no flag changes.
    RouteMessage(183, hired(1, 1000));
    EXPECT_TRUE(role->HasMaxMercenaries());
    RouteMessage(183, hired(2, 999));
    // Result 2 reports a failure but still brings the money up to date. Result 3 changes no money
    // and leaves an empty caption.
    EXPECT_EQ(role->Money(), 999u);
    EXPECT_EQ(GbkToUtf8(box->caption), "雇用佣兵Mo失败!");
    RouteMessage(183, hired(3, 5));
    EXPECT_EQ(role->Money(), 999u);
    EXPECT_EQ(box->caption, "");

    for (size_t i = 1; i <= 4; ++i) role->mercenaries[i].name = std::string(1, char('a' + i - 1));
    RouteMessage(183, std::string{char(4), char(3)});
    EXPECT_EQ(role->currentMercenary, 3);
    RouteMessage(183, std::string{char(4), char(9)});  // past the four slots
    EXPECT_EQ(role->currentMercenary, 3);
    // Slot 2 goes while slot 3 follows: "c" moves down to slot 2 and is still the follower, and
    // "d" moves to slot 3.
    RouteMessage(183, std::string{char(5), char(2), char(1)});
    EXPECT_EQ(role->currentMercenary, 2);
    EXPECT_EQ(role->GetMercenaryName(), "c");
    EXPECT_EQ(role->mercenaries[4].state, 0);
    EXPECT_EQ(GbkToUtf8(box->caption), "解雇佣兵成功");
    // This time slot 2 is the follower itself, so nobody follows afterwards. "a" and "d" are left
    // in slots 1 and 2.
    RouteMessage(183, std::string{char(5), char(2), char(1)});
    EXPECT_EQ(role->currentMercenary, 0);
    RouteMessage(183, std::string{char(5), char(7), char(1)});  // no such slot: only the message
    EXPECT_EQ(role->mercenaries[3].state, 0);
    EXPECT_EQ(role->mercenaries[2].name, "d");

    role->currentMercenary = 1;
    // Sub-code 2 answers the storing of the follower: result 2 leaves it following, and result 1
    // ends that.
    RouteMessage(183, std::string{char(2), char(2)});
    EXPECT_EQ(role->currentMercenary, 1);
    EXPECT_EQ(GbkToUtf8(box->caption), "存放佣兵失败");
    RouteMessage(183, std::string{char(2), char(1)});
    EXPECT_EQ(role->currentMercenary, 0);
    // After the result there is one byte where the money needs four.
    EXPECT_THROW(RouteMessage(183, std::string{char(1), char(0), char(1), char(2)}), RangeError);
}

TEST(MercenaryLines, BreakAtWholeCharactersPastTheLimit) {
    const std::string twenty(40, '\xB0');  // twenty two-byte characters
    std::vector<size_t> sizes;
    for (const auto& l : BreakMercenaryLines(twenty, 20)) sizes.push_back(l.size());
    // A line ends once it has grown past 20 bytes, and a two-byte character is never split. Ten
    // characters make exactly 20, so an eleventh is added to give 22, and nine are left for 18.
    // Single-byte text breaks at 21.
    EXPECT_EQ(sizes, (std::vector<size_t>{22, 18}));
    sizes.clear();
    for (const auto& l : BreakMercenaryLines(std::string(45, 'a'), 20)) sizes.push_back(l.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{21, 21, 3}));
    EXPECT_EQ(BreakMercenaryLines("abc", 20), std::vector<std::string>{"abc"});
    EXPECT_TRUE(BreakMercenaryLines("", 20).empty());
    // A lead byte at the very end takes no byte beyond the text.
    const std::string cut = std::string(20, 'a') + "\xB0";
    // Twenty letters are not yet past the limit, so the lone lead byte still joins the same line.
    EXPECT_EQ(BreakMercenaryLines(cut, 20), std::vector<std::string>{cut});
}

// A pair gives the first and last house kind allowed on a plot, and a pair of zeros means that the
// plot belongs to no group. Paging and buying depend on these bounds.
TEST(MercenaryTables, PlotGroupsFigureBaselines) {
    EXPECT_EQ(PlotGroupKinds(18), std::make_pair(1, 6));
    EXPECT_EQ(PlotGroupKinds(23), std::make_pair(7, 11));
    EXPECT_EQ(PlotGroupKinds(185), std::make_pair(12, 16));
    EXPECT_EQ(PlotGroupKinds(206), std::make_pair(17, 20));
    EXPECT_EQ(PlotGroupKinds(0), std::make_pair(0, 0));
    EXPECT_EQ(PlotGroupKinds(385), std::make_pair(0, 0));
    EXPECT_EQ(FigureBaseline(MercenaryFigure(43002)), 315);
    EXPECT_EQ(FigureBaseline(MercenaryFigure(43009)), 290);
    EXPECT_EQ(FigureBaseline(MercenaryFigure(43001)), 300);
    // A kind past the table has no figure, which is reported as -1 and must not be used as an
    // index.
    EXPECT_EQ(MercenaryFigure(43011), -1);
}

}  // namespace
