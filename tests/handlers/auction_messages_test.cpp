// The auction house's messages: the offer in a channel (55), the results (56), bids (58) and counters
// (60), against the channel records and the bag's state-21 slots.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/frametick.h"
#include "trade/quen_sells.h"
#include "trade/handlers/auction_messages.h"
#include "trade/windows/auction_house.h"
#include "handlers/routing.h"
#include "itemwin/zor_iteminfoform.h"
#include "itemwin/zor_itemform.h"
#include "ui/form_instance.h"
#include "service_bench.h"
#include "player/rule_tables.h"
#include "world/role_scene.h"  // the abort of pending actions
#include "trade/trade_slice.h"
#include "world/trade_services.h"

namespace svcbench {
namespace {

constexpr uint8_t Offered = TQuen_SellsHandle::Offered;

std::string Offer(uint8_t channel, uint16_t item, uint8_t flag, int32_t leader, uint8_t counter, int32_t price) {
    return U8(channel) + U16(item) + U16(2) + U8(5) + U8(flag) + I32(leader) + U8(counter) + I32(price);
}
std::string Extra(uint16_t item) { return U16(item) + U16(1) + U8(3) + U8(0); }
std::string Result(uint8_t kind, uint16_t item, uint8_t count, int32_t money, uint8_t channel = 0) {
    return U8(kind) + U8(channel) + U16(item) + U16(6) + U8(9) + U8(count) + I32(money) + I32(0);
}

struct Auction : ServiceBench {
    void SetUp() override {
        ServiceBench::SetUp();
        // The auction command opens the visit; the server's own-lots list (181/32) fills the pop-up, which
        // the frame's queue pass shows: one lot third in the queue of each channel.
        OpenAuctionHouse();
        std::string lots;
        for (uint8_t channel = 1; channel <= 4; ++channel) lots += U8(channel) + U16(Herb) + U8(3);
        RouteMessage(181, U8(32) + lots);
        the<Tzor_MenuHandler>().ProcessQueues();
        TakeSent();
    }
    // The place of the own lot in the queue of channel 1..4.
    int32_t Place(uint8_t channel) { return the<TQuen_SellsMainForm>().ownLots[channel - 1u].at(0).position; }
    void TearDown() override {
        CloseAuctionHouse();  // as the close button: the windows and the controller go
        CloseFormLater(find<TDask_MySellPop>());  // left behind when a test freed the main window itself
        ServiceBench::TearDown();
    }
    AuctionChannel& Channel(uint8_t n) { return the<TQuen_SellsHandle>().Channel(n); }
};

TEST_F(Auction, AnOfferReplacesItsChannelAndItsExtraItems) {
    NamePlayer(900, "Lan");
    HandleAuctionChannel(Offer(2, Herb, 1, 900, 4, 300) + Extra(Sword) + Extra(Herb));
    EXPECT_EQ(Channel(2).ItemName, "i45001");
    EXPECT_EQ(Channel(2).LeaderName, "Lan");
    EXPECT_EQ(Channel(2).Price, 300);
    EXPECT_EQ(Channel(2).Counter, 4);
    EXPECT_EQ(Channel(2).ExtraItems[1].name, "i45001");
    EXPECT_EQ(Place(2), 3);  // a flag that is not 0 leaves the queue
    // The offer alone clears every extra slot; an unknown leader leaves the name empty; flag 0 moves on.
    RouteMessage(55, Offer(2, Sword, 0, 901, 0, 10));
    EXPECT_EQ(Channel(2).ExtraItems[0].item, 0);
    EXPECT_EQ(Channel(2).ExtraItems[1].name, "");
    EXPECT_EQ(Channel(2).LeaderName, "");
    EXPECT_EQ(Place(2), 2);
    EXPECT_EQ(Place(1), 3);
}

// A channel cell draws the current lot the offer brought and, after 400 ms under the pointer, its
// tooltip; a channel without a lot draws and shows nothing.
TEST_F(Auction, AChannelCellShowsItsLotsTooltipAfterTheHoverDelay) {
    Made<Tzor_ItemInfoForm> info;
    RouteMessage(55, Offer(2, Herb, 1, 900, 4, 300));
    Tzor_MenuHandler& windows = the<Tzor_MenuHandler>();
    const auto frame = [&](int32_t x, int32_t y) {
        windows.SetPointer(x, y);
        windows.FireEnterLeave();
        painter.Clear();
        windows.DrawAll();
    };
    const int32_t x2 = 168 + 167 + 18, x1 = 168 + 18, y = 98 + 18;
    FrameTick = 10'000;
    frame(x2, y);
    EXPECT_EQ(painter.icons.size(), 1u);
    ASSERT_FALSE(painter.icons.empty());
    EXPECT_EQ(std::make_tuple(painter.icons[0].pic, painter.icons[0].x, painter.icons[0].y), std::make_tuple(int32_t{Herb}, 335, 98));
    frame(x2, y);  // the pointer enters the cell
    FrameTick += 400;
    frame(x2, y);
    EXPECT_FALSE(info->visible);
    FrameTick += 1;
    frame(x2, y);
    ASSERT_TRUE(info->visible);
    EXPECT_EQ(std::make_tuple(info->shownItem, info->shownValue, info->shownUses, info->shownPrice),
              std::make_tuple(Herb, uint16_t{2}, uint8_t{5}, -1));
    // Off the cell the tooltip closes; the empty channel 1 gives none however long the pointer rests.
    info->SetVisible(false);
    frame(x1, y);
    frame(x1, y);
    FrameTick += 1000;
    frame(x1, y);
    EXPECT_FALSE(info->visible);
    FrameTick = 0;
}

TEST_F(Auction, BadOffersEndTheMessage) {
    Channel(1).Price = 77;
    EXPECT_THROW(HandleAuctionChannel(Offer(5, Herb, 1, 1, 0, 10)), RangeError);
    EXPECT_THROW(HandleAuctionChannel(Offer(1, Herb, 1, -3, 0, 10)), RangeError);
    EXPECT_THROW(HandleAuctionChannel(Offer(1, Herb, 1, 1, 0, 10).substr(0, 12)), RangeError);
    EXPECT_EQ(Channel(1).Price, 77);
    // A sixth extra item ends the message; the five before it stay.
    std::string six = Offer(1, Herb, 1, 1, 0, 10);
    for (int k = 0; k < 6; ++k) six += Extra(Sword);
    EXPECT_THROW(HandleAuctionChannel(six), RangeError);
    EXPECT_EQ(Channel(1).ExtraItems[4].item, Sword);
}

TEST_F(Auction, ResultsReleaseRemoveOrAddTheOfferedUnits) {
    struct Case {
        uint8_t kind;
        int32_t offeredAfter, releasedAfter, boughtAfter;
        uint32_t money;
        const char* notice;
    };
    const Case cases[] = {
        {2, 0, 2, 0, 5, "该频道的拍卖物品已满"},
        {3, 0, 2, 0, 5, "您的钱不够喔"},
        {4, 0, 0, 0, 800, "您的i45001已经拍卖成功"},
        {5, 0, 2, 0, 5, "拍卖失败"},
        {6, 0, 0, 0, 5, "拍卖失败您的物品将存放于镖局"},
        {7, 0, 0, 0, 5, "拍卖失败"},
        {9, 2, 0, 2, 800, "您已经成功买到i45001"},
        {10, 2, 0, 0, 800, "您已经成功买到i45001您的物品将存放于镖局"},
        {11, 2, 0, 0, 800, "您已经成功买到"},
        {12, 2, 0, 0, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        role().ClearBag();
        notes->texts.clear();
        role().StoreAttr(60, 5);
        Fill(Herb, 2, Offered, 6, 9);
        Fill(Herb, 1, Offered, 7, 9);  // another value: never touched
        RouteMessage(56, Result(c.kind, Herb, 2, 800));
        EXPECT_EQ(Held(Herb, Offered), c.offeredAfter + 1);
        EXPECT_EQ(Held(Herb, 0), c.releasedAfter + c.boughtAfter);
        EXPECT_EQ(role().Money(), c.money);
        EXPECT_EQ(notes->texts.empty() ? "" : notes->texts.back(), c.notice);
    }
}

TEST_F(Auction, AnUnsoldBeltBagShortensTheInventoryLayout) {
    Made<Tzor_ItemForm> bag;
    bag->ArrangeLayout(2);
    Fill(BeltBag, 1, Offered, 6, 9);
    RouteMessage(56, Result(5, Herb, 1, 0));
    EXPECT_EQ(bag->layout, 2);  // another item leaves the layout alone
    RouteMessage(56, Result(5, BeltBag, 1, 0));
    EXPECT_EQ(bag->layout, 1);
    EXPECT_EQ(Held(BeltBag, 0), 1);
}

TEST_F(Auction, ListingAndQueueingNameTheChannel) {
    RouteMessage(56, Result(1, Herb, 1, 0, 3));
    EXPECT_EQ(notes->texts.back(), "您的i45001已经列入第3拍卖频道");
    RouteMessage(56, Result(8, Herb, 1, 0, 4));
    EXPECT_EQ(notes->texts.back(), "您的i45001将在第4频道拍卖");
    EXPECT_EQ(Place(4), 1);  // the named lot is next
    EXPECT_EQ(Place(3), 3);
    EXPECT_THROW(HandleAuctionResult(Result(2, Herb, 1, -1)), RangeError);
    // Both read only the channel and the item: a body cut after the item, or with negative numbers in
    // the fields after it, still gives its notice and moves the queue.
    const std::string listed = U8(1) + U8(2) + U16(Herb) + U16(6);
    const std::string queued = U8(8) + U8(3) + U16(Herb) + U16(6);
    for (const std::string& body : {listed, listed + U8(9) + U8(1) + I32(-5) + I32(-7), queued,
                                    queued + U8(9) + U8(1) + I32(-5)}) {
        notes->texts.clear();
        RouteMessage(56, body);
        ASSERT_EQ(notes->texts.size(), 1u) << body.size();
        EXPECT_EQ(notes->texts[0], body[0] == 1 ? "您的i45001已经列入第2拍卖频道" : "您的i45001将在第3频道拍卖");
    }
    EXPECT_EQ(Place(3), 1);
    EXPECT_THROW(HandleAuctionResult(U8(8) + U8(3) + U16(Herb)), RangeError);  // the item's value is missing
}

TEST_F(Auction, AFinalResultAfterABattleClosedTheWindowClearsTheMark) {
    AuctionClosedByFight() = true;
    RouteMessage(60, U8(1) + U8(9));
    EXPECT_EQ(Channel(1).Counter, 0);  // ignored while the battle flag is set
    Fill(Herb, 1, Offered, 6, 9);
    RouteMessage(56, Result(4, Herb, 1, 50));
    EXPECT_EQ(Held(Herb, Offered), 0);
    EXPECT_FALSE(AuctionClosedByFight());
    EXPECT_NE(find<TQuen_SellsHandle>(), nullptr);  // the window was opened again: its controller stays
    // Without a window the result frees the controller the battle left behind.
    destroy<TQuen_SellsMainForm>();
    AuctionClosedByFight() = true;
    RouteMessage(56, Result(7, Herb, 1, 50));
    EXPECT_EQ(find<TQuen_SellsHandle>(), nullptr);
}

// An aborted activity (a battle's start, a map entry) closes the open house as its close button does and
// marks it closed by the fight: reopened before the final result, the house takes no counter.
TEST_F(Auction, AnAbortClosesTheHouseAndTheCountersWaitForTheFinalResult) {
    TradeServicesSlot().Install(&TheTradeSlice());
    struct Uninstall {
        ~Uninstall() { TradeServicesSlot().Install(nullptr); }
    } uninstall;
    AbortPendingActions();
    the<Tzor_MenuHandler>().ProcessQueues();
    EXPECT_EQ(find<TQuen_SellsMainForm>(), nullptr);
    EXPECT_EQ(find<TQuen_SellsHandle>(), nullptr);
    // The abort's stall request goes first, then the house's close.
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{std::string{char(160), char(25)}, std::string{char(36), char(2)}}));
    EXPECT_TRUE(AuctionClosedByFight());
    OpenAuctionHouse();
    RouteMessage(60, U8(1) + U8(9));
    EXPECT_EQ(Channel(1).Counter, 0);
    // Without the house open the abort leaves the mark alone.
    CloseAuctionHouse();
    AuctionClosedByFight() = false;
    AbortPendingActions();
    EXPECT_FALSE(AuctionClosedByFight());
}

TEST_F(Auction, BidsAndCountersUpdateTheirChannel) {
    NamePlayer(900, "Lan");
    Channel(3).Counter = 7;
    RouteMessage(58, I32(900) + U8(3) + I32(450));
    EXPECT_EQ(Channel(3).LeaderName, "Lan");
    EXPECT_EQ(Channel(3).Price, 450);
    EXPECT_EQ(Channel(3).Counter, 0);
    RouteMessage(58, I32(901) + U8(3) + I32(999));  // a bidder not in the directory
    EXPECT_EQ(Channel(3).Price, 999);
    EXPECT_EQ(Channel(3).LeaderName, "");
    EXPECT_THROW(HandleAuctionBid(I32(900) + U8(0) + I32(1)), RangeError);
    RouteMessage(60, U8(3) + U8(12));
    EXPECT_EQ(Channel(3).Counter, 12);
    EXPECT_THROW(HandleAuctionCounter(U8(5) + U8(1)), RangeError);
}

}  // namespace
}  // namespace svcbench
