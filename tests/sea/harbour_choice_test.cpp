// The own-ship choice list: which list each ship message opens, the records of each action, and what a
// click on a ship does (the money pre-checks, the ghost and explosive ships, selling after a question and
// consigning after a price).
#include <gtest/gtest.h>

#include "sea/build_ship.h"
#include "sea/handlers/ship_messages.h"
#include "harbour_fixture.h"

namespace harbourtest {
namespace {

// Rebuild and shell records: kind, name, repair flag.
std::string ByRow(uint8_t kind, const std::string& name, uint8_t repair = 0) {
    // The length goes into a single byte ahead of the name, so names in these records must stay
    // below 256 bytes.
    return std::string{static_cast<char>(kind), static_cast<char>(name.size())} + name + static_cast<char>(repair);
}
// Launch and supply records: ship id, kind, name.
std::string ById(uint8_t id, uint8_t kind, const std::string& name) {
    return std::string{static_cast<char>(id), static_cast<char>(kind), static_cast<char>(name.size())} + name;
}
// Sell, consign and repair records: ship id, kind, name, value or cost.
std::string Valued(uint8_t id, uint8_t kind, const std::string& name, int32_t value) {
    std::string r = ById(id, kind, name);
    bytes::PutI32(r, value);
    return r;
}
std::string Byte(int v) { return std::string(1, static_cast<char>(v)); }

// Some clicks and messages here create the construction model, which the bench does not own. The
// destructor removes it while the windows of the bench still exist, since a derived destructor
// runs before the base members go.
struct HarbourChoice : HarbourBench {
    ~HarbourChoice() override {
        if (find<TDask_BuildShip>()) destroy<TDask_BuildShip>();
    }
    TDask_SelReBuildShip* List(uint8_t sub, const std::string& records) {
        // The message goes through the real handler, so a call also covers the choice of action.
        // The result is null when no list is open afterwards.
        HandleShipMessage(Byte(sub) + records);
        return find<TDask_SelReBuildShip>();
    }
    void ClickShip(int32_t row) {
        auto& w = *find<TDask_SelReBuildShip>();
        const UiRect r = w.Row(row);
        // Rows count from 0, and the offset of two pixels puts the click inside the row and off
        // its edge.
        w.MouseDown(0, r.left + 2, r.top + 2);
    }
    bool ListOpen() { return find<TDask_SelReBuildShip>() != nullptr; }
};

TEST_F(HarbourChoice, MessagesOpenTheirActionsAndReadTheirRecords) {
    struct Case {
        uint8_t sub;
        std::string records;
        TDask_SelReBuildShip::Action action;
        const char* prompt;
    };
    using A = TDask_SelReBuildShip::Action;
    // The rebuild case has to come first. The lists are not closed between cases, and message 14
    // keeps a list that is already open, so later in the table it would find the action of the
    // case before.
    const Case cases[] = {
        {14, ByRow(2, "Aa", 1), A::Rebuild, "请选择要改造的船只"},
        {15, ById(5, 3, "Bb"), A::Launch, "请选择要启航的船只"},
        {44, ById(5, 3, "Bb"), A::Supply, "请选择要補給的船只"},
        {47, Valued(5, 3, "Bb", 900), A::Sell, "请选择要變賣的船只"},
        {49, Valued(5, 3, "Bb", 900), A::Repair, "请选择要修理的船只"},
        {83, ByRow(2, "Aa"), A::LoadShells, "请选择要装霹雳弹的船只"},
    };
    for (const Case& c : cases) {
        // The message has no record count: records are read until it ends, so sending the same one
        // twice lists two ships.
        TDask_SelReBuildShip* w = List(c.sub, c.records + c.records);
        ASSERT_NE(w, nullptr) << int(c.sub);
        EXPECT_EQ(w->action, c.action);
        EXPECT_EQ(w->ships.size(), 2u) << int(c.sub);
        EXPECT_EQ(GbkToUtf8(w->prompt), c.prompt);
        EXPECT_TRUE(IsModal(w));
        manager->ProcessQueues();
    }
    // A record outside the kinds, with a negative value or cut short ends the message; the ships read
    // before it stay listed.
    for (const std::string& bad : {Valued(1, 9, "x", 5), Valued(1, 0, "x", 5), Valued(1, 2, "x", -1), ById(1, 2, "xyz").substr(0, 4)}) {
        EXPECT_THROW(List(49, Valued(6, 1, "ok", 1) + bad), RangeError);
        ASSERT_TRUE(ListOpen());
        EXPECT_EQ(find<TDask_SelReBuildShip>()->ships.size(), 1u);
        manager->ProcessQueues();
    }
}

TEST_F(HarbourChoice, AnOpenListIsKeptForTheRebuildListAndReplacedByOthers) {
    TDask_SelReBuildShip* first = List(15, ById(1, 1, "A"));
    // The same pointer and the unchanged Launch action show that the rebuild message neither
    // replaces the open list nor turns it into a rebuild list.
    EXPECT_EQ(List(14, ByRow(1, "B")), first);
    EXPECT_EQ(first->action, TDask_SelReBuildShip::Action::Launch);
    manager->ProcessQueues();
    TDask_SelReBuildShip* second = List(44, ById(1, 1, "A"));
    EXPECT_EQ(second->action, TDask_SelReBuildShip::Action::Supply);
    EXPECT_EQ(second->ships.size(), 1u);
}

// Exactly 10,000 is enough. A ghost ship (kind 7) or a damaged one gives a notice and leaves the
// list open for another choice, whereas too little money closes it.
TEST_F(HarbourChoice, RebuildNeedsTenThousandAndARepairedShip) {
    SetMoney(10'000);
    List(14, ByRow(7, "Ghost") + ByRow(3, "Broken", 1) + ByRow(3, "Good"));
    ClickShip(0);
    ClickShip(1);
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"幽灵船不能改造", "待修复，修理好才能改造"}));
    EXPECT_TRUE(ListOpen());
    ClickShip(2);
    // The request names the ship by its row counted from 1, so the third row sends 3. The pending
    // value then carries the own id, which the model takes as captain when the rebuild is entered.
    EXPECT_EQ(Sent(), std::vector<std::string>{Ship(10, Byte(3))});
    EXPECT_EQ(PendingShipValue(), harbourtest::OwnId);
    EXPECT_NE(find<TDask_BuildShip>(), nullptr);
    EXPECT_FALSE(ListOpen());

    manager->ProcessQueues();
    SetMoney(9'999);
    List(14, ByRow(3, "Good"));
    ClickShip(0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(notes.texts.back(), "改造费要一万元，身上钱不够");
    EXPECT_FALSE(ListOpen());
}

TEST_F(HarbourChoice, ShipsAreNamedByIdOrRowAsTheirRequestsWant) {
    struct Case {
        uint8_t sub;
        std::string records;
        int32_t click;
        std::string sent;
        int32_t pending;
    };
    SetMoney(1'000);
    // Launch, supply and repair send the ship id, while loading shells sends the row counted from
    // 1. The ids differ from the rows so that a mix-up shows. Launch and supply also leave the
    // ship's kind in the pending value. The repair cost of 1,000 equals the money and is accepted.
    const Case cases[] = {
        {15, ById(4, 2, "A") + ById(9, 6, "B"), 1, Ship(12, Byte(9)), 6},
        {44, ById(4, 2, "A"), 0, Ship(25, Byte(4)), 2},
        {49, Valued(4, 2, "A", 0) + Valued(8, 3, "B", 1'000), 1, Ship(45, Byte(8)), 0},
        {83, ByRow(1, "A") + ByRow(5, "B"), 1, Ship(53, Byte(2)), 0},
    };
    for (const Case& c : cases) {
        // Launch and supply leave a kind behind. Without this reset it would still be there for
        // the repair and shell cases, which expect 0.
        PendingShipValue() = 0;
        List(c.sub, c.records);
        ClickShip(c.click);
        EXPECT_EQ(Sent(), std::vector<std::string>{c.sent}) << int(c.sub);
        EXPECT_EQ(PendingShipValue(), c.pending) << int(c.sub);
        EXPECT_FALSE(ListOpen());
        manager->ProcessQueues();
    }
}

TEST_F(HarbourChoice, RepairAndShellRefusalsCloseTheList) {
    struct Case {
        uint8_t sub;
        std::string record;
        const char* notice;
    };
    SetMoney(999);
    // The ghost ship has a repair cost of 0, so it is refused for its kind and not for the money.
    // The second ship costs 1,000 against 999. Unlike the rebuild refusals, each of these closes
    // the list.
    const Case cases[] = {
        {49, Valued(1, 7, "G", 0), "幽灵船不能修复"},
        {49, Valued(1, 2, "P", 1'000), "修理费要1000"},
        {83, ByRow(7, "G"), "幽灵船不能补给弹药"},
        {83, ByRow(8, "E"), "爆炸船不能补给弹药"},
    };
    for (const Case& c : cases) {
        List(c.sub, c.record);
        ClickShip(0);
        EXPECT_EQ(notes.texts.back(), c.notice);
        EXPECT_TRUE(Sent().empty());
        EXPECT_FALSE(ListOpen());
        manager->ProcessQueues();
    }
}

TEST_F(HarbourChoice, SellingAsksFirstAndCancelKeepsTheList) {
    TDask_SelReBuildShip* w = List(47, Valued(3, 2, "A", 5'000));
    ClickShip(0);
    EXPECT_TRUE(IsModal(&*ask));
    EXPECT_EQ(GbkToUtf8(ask->prompt), "你的船价值:5000 两，确定要卖吗？");
    ask->CancelClick();
    // Cancelling makes the list modal again, so the same ship can be clicked a second time.
    EXPECT_TRUE(IsModal(w));
    EXPECT_TRUE(Sent().empty());
    ClickShip(0);
    ask->OKClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{Ship(28, Byte(3))});
    // The list closes when the request is sent, without waiting for the answer.
    EXPECT_FALSE(ListOpen());
    // The server's answer carries the new money, an unsigned 32-bit sum that may pass 2^31.
    std::string sold = Byte(48);
    // The amount replaces the money and is not added to it. It lies above 2,147,483,647, so
    // reading it as a signed number would turn it negative.
    bytes::PutU32(sold, 2'500'080'000u);
    HandleShipMessage(sold);
    EXPECT_EQ(role->Money(), 2'500'080'000u);
    EXPECT_EQ(notes.texts.back(), "卖船成功");
}

TEST_F(HarbourChoice, ConsigningTakesSmallShipsAndPricesUpToTwelveMillion) {
    // The shared list's sell choice marks the next sell list as a consignment list, once.
    list->values1 = {156};
    TDask_SelReBuildShip* w = List(47, Valued(3, 4, "Big", 1) + Valued(5, 3, "Tiger", 1));
    EXPECT_EQ(w->action, TDask_SelReBuildShip::Action::Consign);
    EXPECT_TRUE(list->values1.empty());
    ClickShip(0);
    EXPECT_EQ(notes.texts.back(), "此等级的船不能寄卖");
    EXPECT_FALSE(IsModal(&*input));

    ClickShip(1);
    ASSERT_TRUE(IsModal(&*input));
    EXPECT_EQ(GbkToUtf8(input->prompt), "请输入要卖虎级战船_Tiger」号的价钱");
    EXPECT_EQ(input->editor->maxLength, 8);
    // This price has eight digits and so passes the editor's limit, but it is one above the
    // highest price. The refusal returns to the list and sets the shared editor back to sixteen
    // characters for its other users.
    Type("12000001");
    EXPECT_EQ(notes.texts.back(), "金额不正确");
    EXPECT_TRUE(IsModal(w));
    EXPECT_EQ(input->editor->maxLength, 16);
    EXPECT_TRUE(Sent().empty());

    ClickShip(1);
    Type("12000000");
    // The payload is the row counted from 1 followed by the price. Tiger has id 5 but stands in
    // the second row, so 2 is sent; a plain sale sends the ship id instead.
    std::string payload = Byte(2);
    bytes::PutI32(payload, 12'000'000);
    EXPECT_EQ(Sent(), std::vector<std::string>{Ship(65, payload)});
    EXPECT_FALSE(ListOpen());

    // Without the mark the same message is a sell list.
    manager->ProcessQueues();
    EXPECT_EQ(List(47, Valued(5, 3, "Tiger", 1))->action, TDask_SelReBuildShip::Action::Sell);
}

}  // namespace
}  // namespace harbourtest
