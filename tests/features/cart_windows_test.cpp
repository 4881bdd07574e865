// The carriage station windows (ticket, destination, timetable) and the horse stable: what they list,
// what they charge, which ticket they choose and the bytes they send.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "account/zor_dialogs.h"
#include "app/cart_windows_wiring.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "sea/transport/cart_goal.h"
#include "sea/transport/cart_lines.h"
#include "sea/transport/cart_manager.h"
#include "sea/transport/cart_schedule.h"
#include "sea/transport/cart_ticket.h"
#include "pets/handlers/horse_messages.h"
#include "battle/kesh.h"
#include "support/scripted_scene_host.h"
#include "world/scene_change_effect.h"
#include "world/scene_events/vosk_event.h"
#include "world/zor_followers.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "pets/windows/zor_horseform.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace cart_windows_test {

// The other characters of the tests sit close to this id: 4101 and 4102 are group members, 4200 a
// foreign leader.
constexpr int32_t CwOwnId = 4100;

// Taking ints lets a test write values above 127, such as 0xF5, inside braces without a cast; each
// is narrowed to one byte.
std::string Bytes(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s += static_cast<char>(b);
    return s;
}

// The windows hold GBK texts while the literals here are UTF-8, so both sides must be brought to
// UTF-8 before comparing.
std::vector<std::string> Utf8(const std::vector<std::string>& gbk) {
    std::vector<std::string> out;
    for (const std::string& s : gbk) out.push_back(GbkToUtf8(s));
    return out;
}

// Packs a ticket's value: boarding place in bits 3..7, persons in bits 8..10, last place in bits
// 11..15, the low three bits zero. TicketValue(1, 7, 10) is 8 + 1792 + 20480 = 0x5708, which
// travels as 08 57. Persons above 7 would spill into the last place.
uint16_t TicketValue(int from, int persons, int to) { return static_cast<uint16_t>(from << 3 | persons << 8 | to << 11); }

// Keeps the texts drawn and where.
struct CwTextPainter : UiPainter {
    struct Placed {
        std::string text;
        int32_t x, y;
    };
    std::vector<Placed> texts;
    // Reports each picture as not found; the tests that paint look at texts alone.
    int32_t FindPic(std::string_view) override { return -1; }
    void DrawPic(int32_t, int32_t, int32_t, bool) override {}
    void DrawPicRect(int32_t, int32_t, int32_t, const UiRect&, bool) override {}
    bool IsOpaqueAt(int32_t, int32_t, int32_t) override { return false; }
    int32_t DrawText(int32_t, int32_t x, int32_t y, int32_t, uint16_t, uint16_t, int32_t, int32_t, std::string_view text,
                     bool) override {
        texts.push_back({GbkToUtf8(text), x, y});
        // Each line counts as 16 high, whatever font or wrapping was asked for.
        return y + 16;
    }
    // Eight per GBK byte, so "1/1" is 24 wide and a two-byte character 16. The stable's counter
    // check depends on this number.
    int32_t TextWidth(int32_t, std::string_view text, int32_t) override { return 8 * int32_t(text.size()); }
    void FillRect(const UiRect&, uint16_t) override {}
    void DrawItemIcon(int32_t, int32_t, uint32_t, bool) override {}
};

struct CartWindows : ::testing::Test {
    // Must stay ahead of commute, which is built from its factory and, since members go in reverse
    // order, is destroyed before it.
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_GroupManager> groups;
    Made<Tzor_ItemTable> items;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    CartWindows() {
        men->ownId = CwOwnId;
        men->AddMan(CwOwnId);
        role->SetOwnId(CwOwnId);
        // The ticket of line n costs 10 × n.
        for (int line = 1; line <= 6; ++line) {
            // A blank record of full size, into which the fields this test needs are written at
            // their offsets.
            std::string record(ItemRecordSize, '\0');
            record[0] = 1;
            record[1] = 'T';
            // The item number goes low byte first: 38001 is 0x9471, stored as 71 94.
            record[itemrec::Number] = static_cast<char>((38000 + line) & 0xFF);
            record[itemrec::Number + 1] = static_cast<char>((38000 + line) >> 8);
            std::string price;
            bytes::PutI32(price, 10 * line);
            // Four bytes replace four, so the record keeps its size and later fields their
            // offsets.
            record.replace(itemrec::Price, 4, price);
            // The table index (101..106) is not the item number (38001..38006); the number exists
            // just inside the record.
            items->SetRecord(100 + line, record);
        }
    }
    // The body runs while all members are still alive, so windows can close through the manager
    // and role they use. A test may therefore end with a window open. The queues are processed
    // last, after each close has been asked for.
    ~CartWindows() override {
        if (auto* w = find<TDask_CartTicket>()) w->CloseWindow();
        if (auto* w = find<TDask_CartGoal>()) w->CloseWindow();
        if (auto* w = find<TDask_CartSchedule>()) w->CloseClick();
        destroy<Tzor_HorseForm>();
        destroy<Tzor_HorseNameForm>();
        manager->ProcessQueues();
    }
    // Takes the messages out of the link, so each call returns what was sent since the previous
    // one; the tests compare whole lists on that ground.
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    // Writes straight into the next slot of bag page 3, without the role's own adding rules.
    // Length and count must both grow, and there is no check for a full page. Assigning an empty
    // BagPage resets it.
    void Hold(uint16_t item, uint16_t value, uint8_t uses = 1) {
        BagPage& p = role->Page(3);
        InventorySlot& s = p.slots[static_cast<size_t>(p.length++)];
        s.item = item;
        s.value = value;
        s.uses = uses;
        ++p.count;
    }
    // The own character leads (or follows) a walking group with these other members.
    void Group(int32_t leader, std::vector<int32_t> others) {
        // The characters have to exist first, because the loop further down dereferences what
        // FindMan returns for each of them.
        for (int32_t id : others) men->AddMan(id);
        if (leader != CwOwnId) men->AddMan(leader);
        Tzor_Group* g = groups->GetGroup(groups->AddGroup(leader, "g"));
        // The own character joins as a member when somebody else leads; when it leads, its id
        // already went to AddGroup.
        if (leader != CwOwnId) g->AddMan(CwOwnId);
        for (int32_t id : others) g->AddMan(id);
        for (int32_t id : others) men->FindMan(id)->groupLeader = leader;
        men->FindMan(leader)->groupLeader = leader;
        // Needed for the following case: the own id is then neither the leader nor among the
        // others, so the lines above leave it unset.
        men->OwnCharacter()->groupLeader = leader;
    }
    TDask_CartTicket& Ticket(uint8_t station) {
        // Closing takes the window from find at once, but the tests still process the manager's
        // queues before they open the next one.
        TDask_CartTicket& w = FormInstance<TDask_CartTicket>();
        w.OpenAtStation(station);
        return w;
    }
    // Stands in for a click that hit this row: the selection is set first because the callback
    // reads it, and may also take it back, as a refused line does. The row is not range-checked.
    static void Choose(TDask_CartFixedPop& pop, int32_t row) {
        pop.selected = row;
        if (pop.OnChoose) pop.OnChoose();
    }
    static void Choose(TDask_CartScrollPop& pop, int32_t index) {
        pop.selected = index;
        if (pop.OnChoose) pop.OnChoose();
    }
};

// ---- the ticket window ----

TEST_F(CartWindows, LinesOfferedByStation) {
    struct Case {
        uint8_t station;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {1, {"京华上行线", "京衡下行线", "西雁下行线", "西高上行线"}},
        {2, {"京华上行线", "京衡下行线"}},
        {5, {"京华上行线", "京衡下行线"}},
        {14, {"扬州艋舯线", "扬州赤嵌线"}},
        {15, {"扬州赤嵌线"}},
        {16, {"扬州艋舯线"}},
    };
    for (const Case& c : cases) {
        TDask_CartTicket& w = Ticket(c.station);
        EXPECT_EQ(Utf8(w.linePop->rows), c.lines) << int(c.station);
        w.CloseWindow();
        manager->ProcessQueues();
    }
}

TEST_F(CartWindows, DestinationsFollowTheStationOnTheLine) {
    TDask_CartTicket& w = Ticket(1);
    Choose(*w.linePop, 0);
    ASSERT_EQ(w.destinations.size(), 9u);
    EXPECT_EQ(GbkToUtf8(w.destinations.front()), "扬 州 站");
    EXPECT_EQ(GbkToUtf8(w.destinations.back()), "京 城 站");
    EXPECT_EQ(Utf8(w.kindPop->rows), (std::vector<std::string>{"个人票", "七人团体票"}));
    EXPECT_EQ(w.destinationPop->itemCount, 9);
    w.CloseWindow();
    manager->ProcessQueues();

    // A port's far side only goes home, with the single ticket alone.
    TDask_CartTicket& port = Ticket(15);
    // On this line the port is place 2 of three, so place 3, the home port, is all that remains.
    Choose(*port.linePop, 0);
    EXPECT_EQ(Utf8(port.destinations), std::vector<std::string>{"扬州港"});
    EXPECT_EQ(Utf8(port.kindPop->rows), std::vector<std::string>{"个人票"});
    // Below the only kind row nothing is chosen.
    port.kindPop->MouseDown(0, port.kindPop->left + 30, port.kindPop->top + 10 + 20 + 4);
    // Rows begin 10 below the top and are 20 high, so 34 down would be row 1, which this list
    // lacks; 14 down in the next click is row 0.
    EXPECT_EQ(port.kindPop->selected, -1);
    port.kindPop->MouseDown(0, port.kindPop->left + 30, port.kindPop->top + 14);
    EXPECT_EQ(port.kindPop->selected, 0);
}

TEST_F(CartWindows, ALineNotServingTheStationIsRefusedAndCleared) {
    TDask_CartTicket& w = Ticket(6);  // 高昌迷宫站 lies on the west lines only
    Choose(*w.linePop, 2);
    // A copy, so that the refusal can be shown to leave the earlier line's destinations in place
    // while the selection itself is cleared.
    const auto before = w.destinations;
    ASSERT_FALSE(before.empty());
    Choose(*w.linePop, 0);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"本站无售此路线的票"});
    EXPECT_EQ(w.destinations, before);
    EXPECT_EQ(w.linePop->selected, -1);
    // With the choice gone a purchase asks for a line instead of sending a place the line lacks.
    w.BuyClick();
    EXPECT_EQ(notes.texts.back(), "请选择路线");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CartWindows, PricesAndPurchases) {
    // Attribute 60 is the money a purchase is checked against; this is ample for all the cases.
    role->SetAttribute(60, 100000);
    struct Case {
        uint8_t station;
        int32_t line, destination, kind, price;
        std::string request;
    };
    const Case cases[] = {
        {1, 0, 2, 0, 10 * 3, Bytes({153, 5, 1, 1, 4, 1})},      // three stops, single
        {1, 0, 2, 1, 10 * 21, Bytes({153, 5, 1, 1, 4, 7})},     // three stops, group of seven
        {1, 0, 8, 0, 90, Bytes({153, 5, 1, 1, 10, 1})},         // back to the start
        {4, 2, 0, 0, 30, Bytes({153, 5, 3, 1, 2, 1})},          // 西夏站: its first place on line 3
        {14, 1, 1, 0, 120, Bytes({153, 5, 6, 1, 3, 1})},        // Yangzhou, line 6, home again
        {15, 0, 0, 0, 60, Bytes({153, 5, 6, 2, 3, 1})},
        {16, 0, 0, 0, 50, Bytes({153, 5, 5, 2, 3, 1})},
    };
    for (const Case& c : cases) {
        TDask_CartTicket& w = Ticket(c.station);
        Choose(*w.linePop, c.line);
        Choose(*w.destinationPop, c.destination);
        // Line and destination alone give no price, since the number of persons comes from the
        // kind.
        EXPECT_EQ(w.price, 0) << "no kind yet";
        Choose(*w.kindPop, c.kind);
        EXPECT_EQ(w.price, c.price) << int(c.station) << "/" << c.destination;
        w.BuyClick();
        EXPECT_EQ(Sent(), std::vector<std::string>{c.request}) << int(c.station) << "/" << c.destination;
        // The window is gone as soon as the request is out, even before the queues are processed.
        EXPECT_EQ(find<TDask_CartTicket>(), nullptr);
        manager->ProcessQueues();
    }
    EXPECT_TRUE(notes.texts.empty());
}

TEST_F(CartWindows, RefusedPurchasesCloseTheWindow) {
    role->SetAttribute(60, 29);
    TDask_CartTicket& empty = Ticket(1);
    empty.BuyClick();
    EXPECT_EQ(find<TDask_CartTicket>(), nullptr);
    manager->ProcessQueues();

    TDask_CartTicket& w = Ticket(1);
    Choose(*w.linePop, 0);
    w.BuyClick();
    manager->ProcessQueues();

    TDask_CartTicket& poor = Ticket(1);
    Choose(*poor.linePop, 0);
    Choose(*poor.destinationPop, 2);
    Choose(*poor.kindPop, 0);
    poor.BuyClick();
    // One notice per attempt, in the order of the checks: line, destination, money. Each attempt
    // fills in more than the one before, so each reaches a later check.
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"请选择路线", "请选择讫站", "钱不够"}));
    EXPECT_TRUE(Sent().empty());
}

// ---- the destination window ----

TEST_F(CartWindows, DestinationsAfterTheVehiclesStop) {
    TDask_CartGoal& w = FormInstance<TDask_CartGoal>();
    w.OpenForVehicle(305, 3, 1);  // line 3 standing at 京城站, place 9
    EXPECT_EQ(w.position, 9);
    EXPECT_EQ(GbkToUtf8(w.currentName), "京城站");
    EXPECT_EQ(Utf8(w.names), (std::vector<std::string>{"丐帮山洞站", "雁门马洞站", "西夏站"}));
    EXPECT_EQ(w.positions, (std::vector<int32_t>{10, 11, 12}));
    // Opening again without closing replaces the place and the lists of the earlier vehicle.
    w.OpenForVehicle(601, 6, 15);
    EXPECT_EQ(w.position, 2);
    EXPECT_EQ(w.positions, std::vector<int32_t>{3});
}

TEST_F(CartWindows, TheTicketChosen) {
    struct Held {
        uint16_t item, value;
    };
    struct Case {
        const char* what;
        int32_t leader;  // 0 alone
        std::vector<int32_t> others;
        std::vector<Held> bag;
        int32_t destination;
        bool found;
        uint16_t item, value;
        uint8_t passDestination;
    };
    // All three start at place 1. The short one ends at place 6, which still covers the
    // destination 5 used in the cases.
    const uint16_t single = TicketValue(1, 1, 10), group = TicketValue(1, 7, 10), shortGroup = TicketValue(1, 7, 6);
    // A ticket fits when it is for the vehicle's line, reaches the destination and suits the
    // persons. Of several that fit, the one ending sooner wins: place 6 before place 10. A pass
    // serves when no ticket fits, the higher number first (38104 before 38101), and it alone sets
    // passDestination.
    const Case cases[] = {
        {"alone: the single ticket", 0, {}, {{38001, group}, {38001, single}}, 5, true, 38001, single, 0},
        {"alone: a group ticket is no candidate", 0, {}, {{38001, group}}, 5, false, 0, 0, 0},
        {"leading three: the group ticket", CwOwnId, {4101, 4102}, {{38001, single}, {38001, group}}, 5, true, 38001, group, 0},
        {"leading three: the cheaper group ticket", CwOwnId, {4101, 4102}, {{38001, group}, {38001, shortGroup}}, 5, true,
         38001, shortGroup, 0},
        {"following: any kind", 4200, {}, {{38001, group}}, 5, true, 38001, group, 0},
        {"the trip outruns the ticket", 0, {}, {{38001, TicketValue(1, 1, 4)}}, 5, false, 0, 0, 0},
        {"no persons never fits", 4200, {}, {{38001, TicketValue(1, 0, 10)}}, 5, false, 0, 0, 0},
        {"another line, then a pass", 0, {}, {{38002, single}, {38102, 77}}, 5, true, 38102, 77, 5},
        {"the highest pass", 0, {}, {{38104, 4}, {38101, 1}}, 7, true, 38104, 4, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Bag, groups and leader survive from one case to the next within the test, so each case
        // starts by emptying them.
        role->Page(3) = BagPage{};
        groups->Clear();
        men->OwnCharacter()->groupLeader = 0;
        if (c.leader != 0) Group(c.leader, c.others);
        for (const Held& h : c.bag) Hold(h.item, h.value);
        TDask_CartGoal& w = FormInstance<TDask_CartGoal>();
        w.OpenForVehicle(101, 1, 1);
        const OwnWalkingGroup g = FindOwnWalkingGroup();
        // The leader counts itself on top of the members, two others giving 3. A follower asks for
        // one person, yet may use a group ticket.
        const int32_t persons = g.leads ? static_cast<int32_t>(g.members.size()) + 1 : 1;
        EXPECT_EQ(w.FindTicket(c.destination, persons), c.found);
        EXPECT_EQ(w.ticketItem, c.item);
        EXPECT_EQ(w.ticketValue, c.value);
        EXPECT_EQ(w.passDestination, c.passDestination);
    }
}

TEST_F(CartWindows, BoardingRequests) {
    // The fixture has no vehicle manager. This test needs one because confirming marks the
    // boarding as pending on it; the tables can stay empty.
    Made<TDask_CartManager> carts{cartfile::CartTables{}};
    Hold(38001, TicketValue(1, 7, 10), 3);
    Group(CwOwnId, {4101, 4102});
    TDask_CartGoal& w = FormInstance<TDask_CartGoal>();
    w.OpenForVehicle(0x0102, 1, 1);
    // The vehicle stands at place 1, so row 0 is place 2 and row 1 is place 3.
    Choose(*w.pop, 1);  // 衡 山 站, place 3
    w.ConfirmClick();
    // The group request is sub-code 3: vehicle 0x0102 low byte first, station 1, item 38001 as 71
    // 94, the ticket's value 0x5708 and its 3 uses. The ids follow without a count, the leader
    // first and the members in the order they joined.
    std::string expected = Bytes({153, 3, 2, 1, 1}) + Bytes({0x71, 0x94}) + Bytes({0x08, 0x57, 3});
    for (int32_t id : {CwOwnId, 4101, 4102}) bytes::PutI32(expected, id);
    EXPECT_EQ(Sent(), std::vector<std::string>{expected});
    EXPECT_TRUE(carts->BoardingPending) << "further boarding clicks wait for the answer";
    // Cleared by hand in place of an answer, so that the check at the end of the test sees the
    // flag set by the pass request.
    carts->BoardingPending = false;
    EXPECT_EQ(find<TDask_CartGoal>(), nullptr);
    manager->ProcessQueues();

    // Alone with a pass: the destination goes after the uses byte.
    groups->Clear();
    men->OwnCharacter()->groupLeader = 0;
    role->Page(3) = BagPage{};
    Hold(38105, 9, 2);
    TDask_CartGoal& alone = FormInstance<TDask_CartGoal>();
    alone.OpenForVehicle(501, 5, 14);
    Choose(*alone.pop, 0);
    alone.ConfirmClick();
    // Alone the sub-code is 1 and no ids follow. Vehicle 501 is F5 01, pass 38105 is D9 94, its
    // value 9 and uses 2; the final 2 is the destination, row 0 after place 1.
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({153, 1, 0xF5, 1, 14, 0xD9, 0x94, 9, 0, 2, 2})});
    manager->ProcessQueues();

    // No row chosen: closed, nothing sent, nothing said; no ticket: the notice.
    FormInstance<TDask_CartGoal>().OpenForVehicle(101, 1, 1);
    the<TDask_CartGoal>().ConfirmClick();
    manager->ProcessQueues();
    role->Page(3) = BagPage{};
    TDask_CartGoal& none = FormInstance<TDask_CartGoal>();
    none.OpenForVehicle(101, 1, 1);
    Choose(*none.pop, 0);
    none.ConfirmClick();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(notes.texts, std::vector<std::string>{"身上无符合的票"});
    // Set by the pass request above; neither the close without a row nor the missing ticket takes
    // it back.
    EXPECT_TRUE(carts->BoardingPending);
}

// ---- the timetable ----

struct ScheduleRow {
    std::string stop, time;
};

// Pairs the two lists by index, so timeTexts must be at least as long as stopTexts.
std::vector<ScheduleRow> Rows(const TDask_CartSchedule& w) {
    std::vector<ScheduleRow> out;
    for (size_t i = 0; i < w.stopTexts.size(); ++i) out.push_back({GbkToUtf8(w.stopTexts[i]), GbkToUtf8(w.timeTexts[i])});
    return out;
}

TEST_F(CartWindows, CapitalDepartures) {
    TDask_CartSchedule& w = FormInstance<TDask_CartSchedule>();
    w.OpenAtStation(1);
    // The entries up to 17 name a departure hour, as the first and last of them show. Entries 18
    // and 19 are the west lines, listed once each because their run is picked by the clock.
    ASSERT_EQ(w.pop->entries.size(), 20u);
    EXPECT_EQ(GbkToUtf8(w.pop->entries[0]), "京华上行线(丑)");
    EXPECT_EQ(GbkToUtf8(w.pop->entries[17]), "京衡下行线(酉)");
    EXPECT_EQ(GbkToUtf8(w.pop->entries[18]), "西高上行线");
    // At the capital nothing is shown until an entry is chosen, whereas the port opens with its
    // first line already listed.
    EXPECT_EQ(w.rowCount, 0);

    w.ChooseEntry(0);
    EXPECT_EQ(GbkToUtf8(w.title), "京华上行(丑)");
    const auto up = Rows(w);
    ASSERT_EQ(up.size(), 10u);
    // Eight 刻 make one 时, so the ninth row, at 卯时 0 刻, lies 16 刻 after the departure at 丑时 0 刻.
    const char* upTimes[] = {"约 丑时 0 刻", "约 丑时 1 刻", "约 丑时 2 刻", "约 丑时 5 刻", "约 丑时 6 刻",
                             "约 寅时 0 刻", "约 寅时 2 刻", "约 寅时 5 刻", "约 卯时 0 刻", "约 卯时 1 刻"};
    for (size_t i = 0; i < up.size(); ++i) EXPECT_EQ(up[i].time, upTimes[i]) << i;
    EXPECT_EQ(up[0].stop, "1.京 城 站");
    EXPECT_EQ(up[9].stop, "10.京 城 站");
    // Counted from 1, with 0 free for no row. The capital stands in rows 1 and 10, and the first
    // match is taken.
    EXPECT_EQ(w.highlighted, 1);  // the first row red, not the last
    EXPECT_EQ(w.headerFlag, 1);
    EXPECT_EQ(w.visibleRows, 7);

    w.ChooseEntry(17);
    EXPECT_EQ(GbkToUtf8(w.title), "京衡下行(酉)");
    // The same 16 刻 as on the up line, here from 酉, while the last row is 18 刻 out instead of 17.
    EXPECT_EQ(Rows(w)[8].time, "约 亥时 0 刻");
    EXPECT_EQ(Rows(w)[9].time, "约 亥时 2 刻");
    EXPECT_EQ(w.headerFlag, 2);
}

TEST_F(CartWindows, WestLinesFollowTheClock) {
    TDask_CartSchedule& w = FormInstance<TDask_CartSchedule>();
    w.OpenAtStation(1);
    w.ShowLine(4, 6);  // 西雁下行线 at 午 from 京城站: the run of 巳
    EXPECT_EQ(GbkToUtf8(w.title), "西雁下行线");
    auto rows = Rows(w);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0].time, "约 巳时 2 刻");
    EXPECT_EQ(rows[4].time, "约 巳时 7 刻");
    EXPECT_EQ(rows[5].time, "约 午时 0 刻");
    EXPECT_EQ(rows[11].time, "约 午时 7 刻");
    EXPECT_EQ(w.highlighted, 9);

    w.ShowLine(3, 0);  // 西高上行线 at 子: the first run of 丑
    rows = Rows(w);
    EXPECT_EQ(GbkToUtf8(w.title), "西高上行线");
    EXPECT_EQ(rows[0].time, "约 丑时 2 刻");
    EXPECT_EQ(rows[8].time, "约 寅时 4 刻");
    EXPECT_EQ(w.highlighted, 4);

    // Seven rows shown of twelve: the view scrolls five rows down and no further.
    for (int i = 0; i < 8; ++i) w.ScrollDownClick();
    // Twelve rows less the seven visible leave 5 as the last top row, so three of the eight clicks
    // change nothing.
    EXPECT_EQ(w.topRow, 5);
    EXPECT_EQ(w.thumb->top, w.height - 50);
}

TEST_F(CartWindows, FerryTimesAtThePort) {
    struct Case {
        int32_t shichen, choice;
        const char* first;
        const char* second;
    };
    // 戌 has a single sailing, and after it (亥, then 子) the window shows the morning sailings from
    // 丑. Within the day the asked hour itself is listed, as 辰 shows.
    const Case cases[] = {
        {10, 1, "约 戌时0刻", "约 戌时3刻"},
        {11, 1, "约 丑时0,4刻", "约 丑时3,6刻"},
        {0, 2, "约 丑时0,4刻", "约 丑时3,7刻"},
        {4, 2, "约 辰时0,4刻", "约 辰时3,7刻"},
    };
    TDask_CartSchedule& w = FormInstance<TDask_CartSchedule>();
    w.OpenAtStation(14);
    EXPECT_EQ(Utf8(w.pop->entries), (std::vector<std::string>{"扬州艋舯线", "扬州赤嵌线"}));
    EXPECT_EQ(w.highlighted, 1);
    EXPECT_EQ(GbkToUtf8(w.title), "扬州艋舯线");
    for (const Case& c : cases) {
        w.ShowLine(c.choice, c.shichen);
        const auto rows = Rows(w);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].time, c.first) << c.shichen;
        EXPECT_EQ(rows[1].time, c.second) << c.shichen;
    }
    // The loop ended on choice 2, so the far port is that of the second line.
    EXPECT_EQ(Rows(w)[1].stop, "2.赤嵌港");
}

TEST_F(CartWindows, ScheduleListPages) {
    TDask_CartSchedule& w = FormInstance<TDask_CartSchedule>();
    w.OpenAtStation(3);
    TDask_CartSchedulePop& pop = *w.pop;
    // Ten entries to a page make 20 entries pages 0 and 1, so the second click on next has nowhere
    // to go.
    pop.NextPageClick();
    EXPECT_EQ(pop.page, 1);
    pop.NextPageClick();
    EXPECT_EQ(pop.page, 1);
    // Row 9 of the second page is entry 19, the down line of the west.
    pop.MouseDown(0, pop.left + 20, pop.top + 10 + 18 * 9 + 2);
    EXPECT_EQ(GbkToUtf8(w.title), "西雁下行线");
    pop.PrevPageClick();
    // Rows are 18 high from 10 below the top. Two pixels into row 0 of the first page is entry 0,
    // where the same row on the second page would be entry 10.
    pop.MouseDown(0, pop.left + 20, pop.top + 10 + 2);
    EXPECT_EQ(GbkToUtf8(w.title), "京华上行(丑)");
    EXPECT_EQ(w.highlighted, 4);  // 大理站 on line 1
}

// ---- the horse stable ----

std::string HorseEntry(uint8_t id, uint8_t kind, const std::string& name, uint16_t stamina, uint16_t maximum, uint8_t tame) {
    // Builds one stable record of 22 bytes: id, kind, name length, the name padded with zeros to
    // offset 17, stamina, maximum and tameness. The name field thus holds 14 bytes; a longer name
    // would be cut while its length byte still gave the full size.
    std::string s{static_cast<char>(id), static_cast<char>(kind), static_cast<char>(name.size())};
    s += name;
    s.resize(17, '\0');
    bytes::PutU16(s, stamina);
    bytes::PutU16(s, maximum);
    s += static_cast<char>(tame);
    return s;
}

TEST_F(CartWindows, StableCollectsForTheFee) {
    Tzor_HorseForm& w = FormInstance<Tzor_HorseForm>();
    w.SetHorses(HorseEntry(9, 2, "Swift", 300, 1400, 80));
    EXPECT_EQ(w.HorseCount, 1);
    EXPECT_EQ(w.Horses[0].name, "Swift");
    EXPECT_EQ(w.Horses[0].staminaMax, 1400);
    EXPECT_EQ(w.HorseFees[0], 1000u);
    // With a single horse both buttons must leave the index at 0. LastHorse is the last valid
    // index, one below the count.
    w.NextHorse();
    w.PrevHorse();
    EXPECT_EQ(w.CurrentHorse, 0u);
    EXPECT_EQ(w.LastHorse, 0);
    CwTextPainter paint;
    UiPainter* before = SetPainter(&paint);
    w.Draw();
    // The painter is a local object, so the former one goes back right after drawing, before an
    // assertion can leave the test.
    SetPainter(before);
    const auto counter = std::find_if(paint.texts.begin(), paint.texts.end(), [](const auto& t) { return t.text == "1/1"; });
    ASSERT_NE(counter, paint.texts.end());
    EXPECT_EQ(counter->x, w.left + 515 - 24);  // right-aligned to end at 515
    EXPECT_EQ(counter->y, w.top + 90);

    // One below the fee. The refusal leaves the window usable, and exactly the fee is then enough.
    role->SetAttribute(60, 999);
    w.CollectClicked();
    EXPECT_EQ(notes.texts, std::vector<std::string>{"钱不够"});
    EXPECT_TRUE(Sent().empty());
    role->SetAttribute(60, 1000);
    w.CollectClicked();
    // The last byte is the stable's own id for the horse, 9, not its index 0 in the window.
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({159, 6, 9})});
}

TEST_F(CartWindows, StableTakesWholeRecordsIntoFourSlots) {
    Tzor_HorseForm& w = FormInstance<Tzor_HorseForm>();
    std::string list;
    // Five whole records and three stray bytes: the first four fill the slots, the fifth and the
    // remainder are dropped.
    for (uint8_t i = 1; i <= 5; ++i) list += HorseEntry(i, i, "h", 1, 2, 3);
    w.SetHorses(list + "xyz");
    EXPECT_EQ(w.HorseCount, 4);
    EXPECT_EQ(w.LastHorse, 3);
    EXPECT_EQ(w.Horses[3].stableId, 4);
    // 21 zero bytes are one short of a record, so they must not appear as a second horse.
    w.SetHorses(HorseEntry(1, 7, "odd", 1, 2, 3) + std::string(21, '\0'));
    EXPECT_EQ(w.HorseCount, 1);
    EXPECT_EQ(w.HorseFees[0], 0u);  // a kind outside 1..6: no fee, no figure
    // With a fee of 0 the money check passes although this test gives the role no money.
    w.CollectClicked();
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({159, 6, 1})});
}

TEST_F(CartWindows, StableListThroughTheWiring) {
    // The wiring sets hooks that outlive the fixture, so the test has to undo it at its end.
    WireCartWindows();
    // Less than one whole horse lists none: no window whose collect would name a horse not there.
    HandleHorseAndShark(std::string(1, char(8)) + "short");
    EXPECT_EQ(find<Tzor_HorseForm>(), nullptr);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"没有马匹可领"});
    // After the sub-code 8 comes one full record; the two bytes left over are ignored.
    HandleHorseAndShark(std::string(1, char(8)) + HorseEntry(4, 1, "Dawn", 5, 6, 7) + "xy");
    ASSERT_NE(find<Tzor_HorseForm>(), nullptr);
    EXPECT_EQ(the<Tzor_HorseForm>().HorseCount, 1);
    EXPECT_TRUE(the<Tzor_HorseForm>().visible);
    UnwireCartWindows();
}

TEST_F(CartWindows, TheMountAtSceneChangesAndBattles) {
    WireCartWindows();
    // A door of the scene: the scene change goes to the (scripted) host, the stable to the wire.
    ScriptedSceneHost host;
    Made<Tzor_SceneCtrl> scene;
    auto door = [&](int32_t map) {
        TVosk_Effect e;
        e.kind = 3;
        e.targetMap = map;
        // The helper runs several times on one scene, so each door starts with no scene change
        // pending.
        scene->sceneChangePending = false;
        scene->AddEffect(nullptr) = e;
        scene->RunEffect();
    };
    Tzor_Man& own = *men->OwnCharacter();
    own.SetMap(1000);
    door(3001);  // no mount: nothing to stable
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(notes.texts.empty());
    // Creates the horse that the next line names; riding and the mount kind are set separately,
    // and riding is what makes getting off necessary.
    own.SetHorse(1);
    own.horse->SetName("Bay");
    own.riding = 1;
    role->mountKind = 2;
    door(3000);  // a city keeps the horse, carried over
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(TheKeptMount().kept);
    // The kept mount is global state. Dropping it here lets the next door be judged by itself.
    TheKeptMount() = {};
    door(3001);  // a map beyond the cities stables it, got off first
    // The order matters: the request to get off goes out before the one that stables the horse.
    EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({159, 2, 2}), Bytes({159, 4})}));
    EXPECT_EQ(notes.texts, std::vector<std::string>{"马匹寄放至马厩"});
    // The horse asks through the followers' sender, as the running client wires it.
    TheFollowerHooks().sendHorseCommand = [](uint8_t v) { the<Tzor_MsgSender>().SendHorseCommand(v); };
    // The character still has its horse, since the door sent requests without removing it, so a
    // battle can ask again to get off.
    TheBattleScreenHooks().dismount();
    TheFollowerHooks().sendHorseCommand = nullptr;
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({159, 2, 2})});
    // Kept across the race map (the entry handler remembers it): the entry puts back what the character had.
    RememberOwnMount();
    EXPECT_TRUE(TheKeptMount().kept);
    EXPECT_EQ(TheKeptMount().name, "Bay");
    own.RemoveHorse();
    RestoreOwnMount();
    ASSERT_TRUE(own.horse);
    EXPECT_EQ(own.horse->GetName(), "Bay");
    // Restoring uses up the kept mount, so a second restore has nothing to put back.
    EXPECT_FALSE(TheKeptMount().kept);
    UnwireCartWindows();
}

TEST_F(CartWindows, StableFigures) {
    struct Case {
        int32_t kind;
        uint8_t figure;
        int32_t drawn;
    };
    // The usual figure is 20580 plus the kind: kind 3 gives 20583 even with figure 9. Kind 2 with
    // figure 7 and kind 1 with figure 134 have pictures of their own, 20588 and 20587. Kinds 0 and
    // 7 lie outside 1..6 and give 0.
    const Case cases[] = {{1, 1, 20581}, {6, 0, 20586}, {2, 7, 20588}, {1, 134, 20587}, {3, 9, 20583}, {0, 1, 0}, {7, 7, 0}};
    for (const Case& c : cases) EXPECT_EQ(StableHorseFigure(c.kind, c.figure), c.drawn) << c.kind << "/" << int(c.figure);
}

TEST_F(CartWindows, HorseMenuOptions) {
    Tzor_HorseNameForm& w = FormInstance<Tzor_HorseNameForm>();
    // The option's text starts 40 from the left and is 16 wide per byte, so it covers 40 up to
    // 167; 168, tried next, is already outside.
    EXPECT_EQ(w.OptionAt(w.left + 41, w.top + 66), 1);
    EXPECT_EQ(w.OptionAt(w.left + 40 + 16 * 8, w.top + 66), -1);  // past "丢弃马匹"'s eight bytes
    w.MouseDown(0, w.left + 50, w.top + 70);
    EXPECT_EQ(w.SelectedOption, Tzor_HorseNameForm::Discard);
    // A click beside the options keeps the earlier choice instead of clearing it.
    w.MouseDown(0, w.left + 5, w.top + 5);
    EXPECT_EQ(w.SelectedOption, Tzor_HorseNameForm::Discard);
    // Discarding asks first: Cancel sends nothing, OK the discard.
    Made<Tzor_OKCancelForm> ask;
    // The question opens and nothing is sent yet; the request depends on which button of the form
    // made above is clicked. After Cancel the option is still selected, so a second OK asks again.
    w.OkClicked();
    ask->CancelClick();
    EXPECT_TRUE(Sent().empty());
    w.OkClicked();
    ask->OKClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({159, 5})});
}

}  // namespace cart_windows_test
