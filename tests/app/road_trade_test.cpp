// The secure trade between two players on the practice server, through the client's real wiring and
// the trade window's own presses: an item and money go over; a dropped or refused answer leaves both
// sides as they were. After each answer the client's bag and purse, with what it has on the table,
// equal the server's books, and the server's log holds each offer's exact bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "road_fixture.h"
#include "second_player.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/global.h"
#include "devserver/practice_pet_skill.h"
#include "devserver/practice_pet_trade.h"
#include "devserver/practice_scene.h"
#include "trade/windows/quen_playertrade.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "world/zor_directory.h"

namespace {

using roadpeer::Raw;
using Key = std::tuple<uint16_t, uint16_t, uint8_t>;

std::string TrId(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

struct TradeRoad : GameRoad {
    roadpeer::SecondPlayer second;
    std::vector<std::string> serverLog;
    static constexpr int64_t SecondMoney = 5000;
    int32_t own = 0;

    void SetUp() override {
        GameRoad::SetUp();
        afterFrame = [this] { second.Frame(); };
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        make<Tzor_OKCancelForm>().SetVisible(false);
        windows->AddForm(&the<Tzor_OKCancelForm>());
    }
    void TearDown() override {
        destroy<TQuen_PlayerTradeHandle>();
        windows->RemoveForm(&the<Tzor_OKCancelForm>());
        destroy<Tzor_OKCancelForm>();
        GameRoad::TearDown();
    }
    // Both players in the world; the server's books start from what the login gave each side.
    void EnterBoth() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game; }));
        second.Start(server.Port());
        auto& players = the<Tzor_PlayerManager>();
        ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && players.IndexOfId(second.ownId) >= 0; }));
        ASSERT_TRUE(RunUntil([&] { return Routed(123) >= 1; }));  // the bag is in
        own = Stage().ownCharacterId;
        // Earlier roads of this program may have moved goods in the server's books of the same ids.
        std::vector<PracticeTradeItem> bag;
        for (const auto& [key, n] : ClientHolds())
            for (int i = 0; i < n; ++i) bag.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key)});
        ThePracticePetTrade().ItemsOf(own) = bag;
        bag.clear();
        for (const PracticeRole::Item& i : ThePracticeRole().bag) bag.push_back({i.item, i.value, i.uses});
        ThePracticePetTrade().ItemsOf(second.ownId) = bag;
        PracticePlayerMoney(own) = the<Tzor_Role>().Money();
        PracticePlayerMoney(second.ownId) = SecondMoney;
        ExpectBooksAgree();
    }
    // What the client holds: the bag and what it has on the table.
    std::map<Key, int> ClientHolds() {
        std::map<Key, int> held;
        const Tzor_Role& role = the<Tzor_Role>();
        for (int32_t page = 1; page <= 5; ++page)
            for (int32_t i = 0; i < role.Page(page).length; ++i)
                if (const InventorySlot& s = role.Page(page).slots[size_t(i)]; s.item != 0) ++held[{s.item, s.value, s.uses}];
        if (const auto* trade = find<TQuen_PlayerTradeHandle>())
            for (const auto& s : trade->OwnOffer)
                if (s.item != 0) ++held[{s.item, s.value, s.uses}];
        return held;
    }
    std::map<Key, int> ServerHolds(int32_t id) {
        std::map<Key, int> held;
        for (const PracticeTradeItem& i : ThePracticePetTrade().ItemsOf(id)) ++held[{i.item, i.value, i.uses}];
        return held;
    }
    void ExpectBooksAgree() {
        EXPECT_EQ(ClientHolds(), ServerHolds(own));
        const auto* trade = find<TQuen_PlayerTradeHandle>();
        EXPECT_EQ(int64_t(the<Tzor_Role>().Money()) + (trade ? trade->OwnMoney : 0), PracticePlayerMoney(own));
    }
    bool Logged(const std::string& text) const {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    void Say(const std::string& line) { the<Tzor_Commute>().QueueMessage(Raw({2, 1, 0}, line)); }
    // Opens the table with the second player and puts one sword of the bag on it by a bag press.
    void OpenAndOfferSword() {
        the<Tzor_MsgSender>().SendTradeRequest(second.ownId);
        ASSERT_TRUE(RunUntil([&] { return find<TQuen_PlayerTradeItemForm>() != nullptr; }));
        ASSERT_TRUE(RunUntil([&] { return !second.OfType(31).empty(); }));
        ExpectBooksAgree();
        const Tzor_Role& role = the<Tzor_Role>();
        const int32_t page = role.PageOfItem(11001);
        int32_t slot = -1;
        for (int32_t i = 0; i < role.Page(page).length && slot < 0; ++i)
            if (role.Page(page).slots[size_t(i)].item == 11001 && role.IsSlotTradable(page, i)) slot = i;
        ASSERT_GE(slot, 0);
        auto& window = the<TQuen_PlayerTradeItemForm>();
        window.bag.SelectPage(page);
        window.bag.rows.ScrollTo(slot / 5);
        StorageGridCell* cell = window.bag.cells[size_t((slot / 5 - window.bag.rows.TopRow()) * 5 + slot % 5)];
        cell->MouseDown(0, 0, 0);
        auto& trade = the<TQuen_PlayerTradeHandle>();
        ASSERT_TRUE(RunUntil([&] { return trade.OwnOfferCount == 1; }));
        EXPECT_TRUE(Logged("trade request 1c 01 03 01 04 00 f9 2a 00 00 32 01"));
        ExpectBooksAgree();
    }
};

TEST_F(TradeRoad, AnItemAndMoneyGoOverAndBothSidesBooksAgreeAfterEveryAnswer) {
    EnterBoth();
    const uint32_t moneyBefore = the<Tzor_Role>().Money();
    const int32_t swordsBefore = the<Tzor_Role>().CountItemSlots(11001);
    const int32_t hatsBefore = the<Tzor_Role>().CountItemSlots(12001);
    OpenAndOfferSword();
    auto& trade = the<TQuen_PlayerTradeHandle>();
    auto& window = the<TQuen_PlayerTradeItemForm>();

    window.MoneyEntered(true, 300);
    ASSERT_TRUE(RunUntil([&] { return trade.OwnMoney == 300; }));
    EXPECT_TRUE(Logged("trade request 1c 01 04 2c 01 00 00"));
    EXPECT_EQ(the<Tzor_Role>().Money(), moneyBefore - 300);
    ExpectBooksAgree();

    // The partner's hat and 200.
    std::string hat = Raw({28, 1, 3, 1});
    bytes::PutU16(hat, 4);
    bytes::PutU16(hat, 12001);
    bytes::PutU16(hat, 0);
    second.link.QueueMessage(hat + Raw({50, 1}));
    second.link.QueueMessage(Raw({28, 1, 4}) + TrId(200));
    ASSERT_TRUE(RunUntil([&] { return trade.PartnerOfferCount == 1 && trade.PartnerMoney == 200; }));
    ExpectBooksAgree();

    // A dropped answer: the offer stays as the server last echoed it.
    Say("/tradedrop");
    ASSERT_TRUE(RunUntil([&] { return Logged("trade script"); }));
    window.MoneyEntered(true, 500);
    ASSERT_TRUE(RunUntil([&] { return Logged("dropped"); }));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(trade.OwnMoney, 300u);
    EXPECT_EQ(the<Tzor_Role>().Money(), moneyBefore - 300);
    ExpectBooksAgree();

    window.ConfirmPressed();
    second.link.QueueMessage(Raw({28, 1, 2, 1}));
    auto& dialog = the<Tzor_OKCancelForm>();
    ASSERT_TRUE(RunUntil([&] { return dialog.visible && dialog.requestId == TQuen_PlayerTradeHandle::CompleteQuestionId; }));
    dialog.OKClick();
    second.link.QueueMessage(Raw({28, 1, 2, 3}));
    ASSERT_TRUE(RunUntil([&] { return find<TQuen_PlayerTradeHandle>() == nullptr; }));
    EXPECT_EQ(the<Tzor_Role>().CountItemSlots(11001), swordsBefore - 1);
    EXPECT_EQ(the<Tzor_Role>().CountItemSlots(12001), hatsBefore + 1);
    EXPECT_EQ(the<Tzor_Role>().Money(), moneyBefore - 300 + 200);
    ExpectBooksAgree();
    // The second side's books: the sword in, the hat out, 300 in and 200 out.
    auto secondHolds = ServerHolds(second.ownId);
    EXPECT_EQ((secondHolds[{11001, 0, 50}]), 3);
    EXPECT_EQ((secondHolds[{12001, 0, 50}]), 0);
    EXPECT_EQ(PracticePlayerMoney(second.ownId), SecondMoney + 100);
    EXPECT_EQ(second.OfType(34).size(), 1u);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(TradeRoad, ARefusedAnswerEndsTheTradeWithBothSidesAsBefore) {
    EnterBoth();
    const auto heldBefore = ClientHolds();
    const uint32_t moneyBefore = the<Tzor_Role>().Money();
    OpenAndOfferSword();
    Say("/traderefuse");
    ASSERT_TRUE(RunUntil([&] { return Logged("trade script"); }));
    the<TQuen_PlayerTradeItemForm>().MoneyEntered(true, 100);
    ASSERT_TRUE(RunUntil([&] { return find<TQuen_PlayerTradeHandle>() == nullptr; }));
    EXPECT_TRUE(Logged("refused by the script"));
    EXPECT_EQ(ClientHolds(), heldBefore);
    EXPECT_EQ(the<Tzor_Role>().Money(), moneyBefore);
    ExpectBooksAgree();
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(35).empty(); }));
    EXPECT_EQ(second.OfType(35).back(), Raw({2}) + TrId(own));
    EXPECT_EQ(PracticePlayerMoney(second.ownId), SecondMoney);
}

}  // namespace
