// The secure trade: the server's echo moves the goods on the client, every end of a trade gives the
// own goods back or takes the partner's, and nothing of a trade outlives it.
#include "account/zor_dialogs.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "featurewin/quen_playertrade.h"
#include "handlers/trade.h"
#include "items_fixture.h"
#include "trade_bench.h"
#include "ui/zor_menuhandler.h"

namespace {

using namespace itemstest;
constexpr int32_t TradeOwn = scenetest::OwnId;

struct Trade : TradeBench {
    TQuen_PlayerTradeHandle* trade() { return find<TQuen_PlayerTradeHandle>(); }
    static std::string Start(int32_t asker, int32_t asked) { return Id(asker) + Id(asked); }
    static std::string Item(int32_t owner, uint8_t action, uint16_t item, uint8_t uses = 1) {
        std::string s{1, 1};
        bytes::PutU32(s, static_cast<uint32_t>(owner));
        bytes::PutU8(s, action);
        bytes::PutU16(s, 4);
        bytes::PutU16(s, item);
        bytes::PutU16(s, 0);
        bytes::PutU8(s, uses);
        bytes::PutU8(s, 0);
        return s;
    }
    static std::string State(uint8_t state, int32_t id) { return std::string(1, char(state)) + Id(id); }
};

TEST_F(Trade, AShutGateOpensNothingAndTellsWhoAsked) {
    TheTradeHooks().secureTradeOn = [] { return false; };
    HandleTradeStart(Start(OtherId, TradeOwn));
    HandleTradeStart(Start(TradeOwn, OtherId));
    EXPECT_EQ(trade(), nullptr);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"bob"_gbk + "要求进行安全交易"_gbk, "对方没空进行安全交易"_gbk}));
    EXPECT_THROW(HandleTradeStart(Start(-1, TradeOwn)), RangeError);
}

TEST_F(Trade, ItemsAndMoneyMoveOnlyByTheEchoAndCompletionBringsThePartnersGoods) {
    role().AddItem(11001, 0, 0, 1);
    HandleTradeStart(Start(355, TradeOwn));
    ASSERT_NE(trade(), nullptr);
    EXPECT_EQ(trade()->PartnerName, "GM355");
    EXPECT_NE(find<TQuen_PlayerTradeItemForm>(), nullptr);

    HandleTradeItem(Item(TradeOwn, 1, 11001));
    EXPECT_EQ(Held(11001), 0);
    EXPECT_EQ(trade()->OwnOfferCount, 1);
    HandleTradeItem(Item(TradeOwn, 2, 11001));
    EXPECT_EQ(Held(11001), 1);
    HandleTradeItem(Item(TradeOwn, 1, 11001));
    for (int i = 0; i < 13; ++i) HandleTradeItem(Item(355, 1, 12183));
    EXPECT_EQ(trade()->PartnerOfferCount, 12);

    HandleTradeMoney(Id(TradeOwn) + Id(500));
    EXPECT_EQ(role().Money(), 500u);
    // A changed offer takes only the difference.
    HandleTradeMoney(Id(TradeOwn) + Id(700));
    EXPECT_EQ(role().Money(), 300u);
    EXPECT_THROW(HandleTradeMoney(Id(TradeOwn) + Id(2000)), RangeError);
    HandleTradeMoney(Id(355) + Id(40));
    EXPECT_EQ(trade()->PartnerMoney, 40u);

    HandleTradeState(State(1, TradeOwn));
    EXPECT_EQ(trade()->PartnerConfirmed, 0);
    HandleTradeState(State(1, 355));
    EXPECT_EQ(trade()->PartnerConfirmed, 1);

    HandleTradeComplete({});
    EXPECT_EQ(trade(), nullptr);
    EXPECT_EQ(find<TQuen_PlayerTradeItemForm>(), nullptr);
    EXPECT_EQ(role().Money(), 340u);
    EXPECT_EQ(Held(11001), 0);
    EXPECT_GE(Held(12183), 1);
    EXPECT_EQ(Notices().back(), "交易完成"_gbk);
}

TEST_F(Trade, CancelsGiveTheOwnGoodsBack) {
    HandleTradeState(State(0, OtherId));
    EXPECT_EQ(Notices(), std::vector<std::string>{"交易取消"_gbk});

    role().AddItem(11001, 0, 0, 1);
    HandleTradeStart(Start(OtherId, TradeOwn));
    HandleTradeItem(Item(TradeOwn, 1, 11001));
    HandleTradeMoney(Id(TradeOwn) + Id(250));
    HandleTradeState(State(2, OtherId));
    EXPECT_EQ(trade(), nullptr);
    EXPECT_EQ(Held(11001), 1);
    EXPECT_EQ(role().Money(), 1000u);
    EXPECT_EQ(Notices().back(), "Server取消交易"_gbk);

    // A new start while a trade is open ends the old one first, its goods back.
    HandleTradeStart(Start(OtherId, TradeOwn));
    HandleTradeItem(Item(TradeOwn, 1, 11001));
    HandleTradeMoney(Id(TradeOwn) + Id(100));
    auto* oldWindow = find<TQuen_PlayerTradeItemForm>();
    HandleTradeStart(Start(OtherId, TradeOwn));
    EXPECT_EQ(Held(11001), 1);
    EXPECT_EQ(role().Money(), 1000u);
    EXPECT_NE(find<TQuen_PlayerTradeItemForm>(), oldWindow);
    EXPECT_EQ(trade()->OwnOfferCount, 0);
}

TEST_F(Trade, ACancelWhileTheFinalQuestionIsUpAnswersItNo) {
    auto& dialog = make<Tzor_OKCancelForm>();
    the<Tzor_MenuHandler>().AddForm(&dialog);
    HandleTradeStart(Start(OtherId, TradeOwn));
    HandleTradeState(std::string(1, 4));
    EXPECT_EQ(dialog.requestId, TQuen_PlayerTradeHandle::CompleteQuestionId);
    EXPECT_TRUE(dialog.visible);
    HandleTradeState(State(0, OtherId));
    EXPECT_EQ(trade(), nullptr);
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({28, 1, 2, 4})});
    the<Tzor_MenuHandler>().RemoveForm(&dialog);
}

}  // namespace
