// The stall sub-codes of message 189: the own stock, the bag, the price answers of each stall's own
// waiting requests, the stalls on the map and the portable stall's panel.
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>

#include "base/errors.h"
#include "base/gbk.h"
#include "devserver/practice_looks.h"
#include "crafts/windows/stall_forms.h"
#include "crafts/handlers/stall_messages.h"
#include "handlers/ground.h"
#include "items_fixture.h"
#include "platform/codepage.h"
#include "ui/zor_menuhandler.h"
#include "world/dask_itemnpcmanager.h"
#include "world/zor_gditemmanager.h"

namespace stall_messages_test {

using namespace itemstest;
using namespace std::string_literals;

constexpr uint16_t Cloth = 11001, Ore = 20001, Rental = 23062;

std::string U8(uint8_t v) { return std::string(1, char(v)); }
std::string U16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}
std::string I32(int32_t v) { return Id(v); }
std::string Days(double d) {
    uint64_t raw = 0;
    std::memcpy(&raw, &d, sizeof raw);
    std::string s;
    bytes::PutLE(s, raw, 8);
    return s;
}
std::string Sub(uint8_t sub, const std::string& rest = {}) { return U8(sub) + rest; }

struct StallMessages : ItemBench {
    std::unique_ptr<Made<Tzor_MenuHandler>> manager;
    void SetUp() override {
        ItemBench::SetUp();
        manager = std::make_unique<Made<Tzor_MenuHandler>>();
    }
    void TearDown() override {
        for (Tzor_GrBasic* w : {static_cast<Tzor_GrBasic*>(find<TB_StallTradeForm>()),
                                static_cast<Tzor_GrBasic*>(find<TK_StallTradeForm>())})
            if (w) {
                the<Tzor_MenuHandler>().RemoveForm(w);
                delete w;
            }
        manager.reset();
        ItemBench::TearDown();
    }
    void Street(const std::string& body) { HandleStreetStallMessage(body); }
    void Portable(const std::string& body) { HandlePortableStallMessage(body); }
    RoleStallStock& stock() { return the<RoleStallStock>(); }
    const StallEntry* Stock(uint16_t item, uint16_t value = 0) { return stock().Entry(item, value); }
    static std::string Record7(uint16_t item, uint16_t value, uint16_t count) {
        return U16(item) + U16(value) + U16(count) + U8(0);
    }
    // An item priced at `barterCount` of `barter` and `money`, already in the stock.
    void Stocked(uint16_t item, uint16_t count, uint16_t barter = 0, uint16_t barterCount = 0, int32_t money = 0) {
        StallEntry e{item, 0, 100, count, barter, barterCount, money};
        stock().AddStallItem(e);
        stock().SetStallItemPrice(e);
    }
};

TEST_F(StallMessages, StockListTakesWholeRecordsAndIgnoresTheRest) {
    Street(Sub(21, Record7(Cloth, 0, 7) + std::string(6, '\x09')));
    ASSERT_NE(Stock(Cloth), nullptr);
    EXPECT_EQ(Stock(Cloth)->count, 7);
    EXPECT_EQ(Stock(Cloth)->uses, 100);  // the item's uses maximum
    // More of one kind than 1000 is capped with the notice; a new kind with none free is refused.
    Portable(Sub(41, Record7(Cloth, 0, 995)));
    EXPECT_EQ(Stock(Cloth)->count, 1000);
    EXPECT_EQ(Notices().back(), "再也放不下这样物品"_gbk);
    for (uint16_t v = 1; v < RoleStallStock::Entries; ++v) Street(Sub(21, Record7(Cloth, v, 1)));
    Street(Sub(21, Record7(Ore, 0, 1)));
    EXPECT_EQ(Stock(Ore), nullptr);
    EXPECT_EQ(Notices().back(), "随身摊内的物品种类已达上限"_gbk);
}

// Goods are told apart by number and value; a count stops at 1000 with one notice; an emptied entry is
// the first a new kind takes.
TEST_F(StallMessages, StockKindsCapsAndFreedEntries) {
    Street(Sub(21, Record7(Cloth, 0, 600) + Record7(Cloth, 1, 5) + Record7(Ore, 0, 3)));
    EXPECT_EQ(stock().FindStallItem(Cloth, 0), 0);
    EXPECT_EQ(stock().FindStallItem(Cloth, 1), 1);
    const size_t before = Notices().size();
    Street(Sub(21, Record7(Cloth, 0, 500)));
    EXPECT_EQ(Stock(Cloth)->count, 1000);
    ASSERT_EQ(Notices().size(), before + 1);
    EXPECT_EQ(Notices().back(), "再也放不下这样物品"_gbk);
    // The practice server's stock lines read the same.
    Portable(PracticePortableStockMessage(Cloth, 1, 2, 50).substr(1));
    EXPECT_EQ(Stock(Cloth, 1)->count, 7);
    stock().TakeStallItems(Cloth, 1, 1, 9, 0);  // more than it holds: down to 0, freed
    EXPECT_EQ(Stock(Cloth, 1), nullptr);
    Street(Sub(21, Record7(Rental, 0, 2)));
    EXPECT_EQ(stock().FindStallItem(Rental, 0), 1);
}

TEST_F(StallMessages, PutAndTakeMoveBetweenBagAndStock) {
    for (int i = 0; i < 3; ++i) role().AddItem(Cloth, 0, 0, 100);
    Street(Sub(22, Triple(Cloth, 0, 100) + U16(2)));
    EXPECT_EQ(Held(Cloth), 1);
    EXPECT_EQ(Stock(Cloth)->count, 2);
    EXPECT_EQ(Notices().back(), "已将2个"_gbk + "i11001" + "放入随身摊"_gbk);
    Portable(Sub(43, Triple(Cloth, 0, 100) + U16(2)));
    EXPECT_EQ(Held(Cloth), 3);
    EXPECT_EQ(Stock(Cloth), nullptr);  // an entry at 0 is freed
    EXPECT_EQ(Notices().back(), "已将2个"_gbk + "i11001" + "放入身上"_gbk);
}

// Each stall answers from its own list of waiting price requests; a result other than 1 or 2 keeps it,
// and only the portable stall's queue gives up its oldest record on an answer.
TEST_F(StallMessages, PriceAnswersUseTheirOwnStallsRequests) {
    Stocked(Cloth, 5);
    stock().streetPending.push_back({Cloth, 0, Ore, 2, 300});
    stock().portablePending.push_back({Cloth, 0, Ore, 9, 900});
    Street(Sub(24, U16(Cloth) + U16(0) + U8(3)));
    EXPECT_EQ(stock().streetPending.size(), 1u);
    EXPECT_TRUE(Notices().empty());
    Street(Sub(24, U16(Cloth) + U16(0) + U8(1)));
    EXPECT_EQ(Notices().back(), "变更价格成功"_gbk);
    EXPECT_EQ(Stock(Cloth)->money, 300);
    EXPECT_EQ(Stock(Cloth)->barterCount, 2);
    // The street stall's one waiting price of the pair stays until the next request replaces it.
    EXPECT_EQ(stock().streetPending.size(), 1u);
    EXPECT_EQ(stock().portablePending.size(), 1u);
    Portable(Sub(44, U16(Cloth) + U16(0) + U8(2)));
    EXPECT_EQ(Notices().back(), "变更价格失败"_gbk);
    EXPECT_EQ(Stock(Cloth)->money, 300);
    EXPECT_TRUE(stock().portablePending.empty());
}

TEST_F(StallMessages, SaleAddsTheBarterGoodsCappedAndPurchaseFillsTheBag) {
    Stocked(Cloth, 10, Ore, 3);
    Street(Sub(29, U8(1) + U16(Cloth) + U16(0) + U16(4)));
    EXPECT_EQ(Stock(Cloth)->count, 6);
    ASSERT_NE(Stock(Ore), nullptr);
    EXPECT_EQ(Stock(Ore)->count, 12);
    // A product beyond 16 bits neither wraps nor passes the cap.
    Stocked(12183, 60000, 27173, 60000);
    Portable(Sub(49, U8(1) + U16(12183) + U16(0) + U16(60000)));
    EXPECT_EQ(Stock(27173)->count, 1000);
    Street(Sub(29, U8(2) + U16(Ore) + U16(0) + U16(2)));
    EXPECT_EQ(Held(Ore), 2);
    EXPECT_EQ(Notices().back(), "购买2个"_gbk + "i20001" + "成功"_gbk);
    Street(Sub(29, U8(2) + U16(Ore) + U16(0) + U16(0)));
    EXPECT_EQ(Notices().back(), "购买失败"_gbk);
}

TEST_F(StallMessages, ShoutLinesAndTheirAnswers) {
    Street(Sub(31, U8(2) + U8(3) + "abc" + U8(5) + U8(25) + std::string(25, 'x')));
    EXPECT_EQ(stock().shoutLines[1], "abc");
    EXPECT_EQ(stock().shoutLines[4], std::string(20, 'x'));
    EXPECT_EQ(stock().shoutLineCount, 2);
    EXPECT_THROW(Portable(Sub(51, U8(6) + U8(1) + "a")), RangeError);
    EXPECT_THROW(Portable(Sub(51, U8(0) + U8(1) + "a")), RangeError);
    for (auto [result, suffix] : {std::pair{1, "成功"}, {2, "失败"}, {0, ""}}) {
        Street(Sub(25, U8(3) + U8(uint8_t(result))));
        EXPECT_EQ(Notices().back(), "设定第3句对话"_gbk + platform::Utf8ToGbk(suffix));
    }
}

TEST_F(StallMessages, OfferOpensTheBuyerWindowOnlyWhenWhole) {
    const std::string offer = U16(Cloth) + U16(0) + U16(8) + U16(Ore) + U16(2) + I32(50);
    Street(Sub(28, offer.substr(0, 13)));
    EXPECT_EQ(find<TB_StallTradeForm>(), nullptr);
    Street(Sub(28, offer));
    ASSERT_NE(find<TB_StallTradeForm>(), nullptr);
    EXPECT_EQ(find<TB_StallTradeForm>()->leftText, "还剩8个"_gbk);
    EXPECT_EQ(find<TB_StallTradeForm>()->priceText, "i20001 x 2 + "s + "金钱 50"_gbk);
    EXPECT_EQ(find<TB_StallTradeForm>()->prompt, "没有足够的金钱或物品可购买或负重不足"_gbk);
}

TEST_F(StallMessages, StallsOnTheMapAndTheirEnd) {
    Man(OtherId)->PlaceAt(400, 300, 0);
    const std::string goods = U8(1) + U16(Cloth) + U8(2) + U16(Ore);
    Street(Sub(26, I32(OtherId) + U8(3) + U8(0) + U8(2) + goods + U8(1) + U8(2) + "hi" + I32(999) + U8(1) + U8(0) +
                       U8(1) + U8(1) + U16(Cloth) + U8(0)));
    const auto* objects = find<TDask_ItemNpcManager>();
    ASSERT_NE(objects, nullptr);
    ASSERT_NE(objects->FindStall(OtherId), nullptr);
    EXPECT_EQ(objects->FindStall(OtherId)->goods.size(), 2u);
    const TDask_ItemNpcManager::StallSign& sign = objects->signs.at(OtherId);
    EXPECT_TRUE(sign.marked);
    EXPECT_EQ(sign.labelColour, 0x001F);
    EXPECT_EQ(sign.x, 400);
    EXPECT_EQ(sign.lines[0], "hi");
    EXPECT_EQ(objects->FindStall(999), nullptr);  // nobody of that id on the map: skipped
    // The owner carries the stall mark and turns to face his goods.
    EXPECT_TRUE(Man(OtherId)->IsAtStall());
    EXPECT_EQ(Man(OtherId)->direction, 4);
    // The carpet stands 60 below the owner; its goods lie on the places of the carpet's row (kind 3: the
    // third row), as stall goods of kind byte 200.
    const TDask_ItemNpc* carpet = objects->GetObject(objects->FindObject(OtherId, TDask_ItemNpc::Stall));
    ASSERT_NE(carpet, nullptr);
    EXPECT_EQ(std::pair(carpet->X, carpet->Y), std::pair(400 - 140, 300 + 60 - 70));
    const Tzor_GdItemManager& ground = the<Tzor_GdItemManager>();
    const auto goodAt = [&](int32_t n) {
        const int32_t slot = ground.FindStallGood(OtherId, n);
        if (slot < 0) return std::tuple(-1, -1, -1);
        const Tzor_GroundItem& g = ground.Items()[static_cast<size_t>(slot)];
        return std::tuple(int32_t{g.x}, int32_t{g.y}, int32_t{g.uses});
    };
    EXPECT_EQ(goodAt(1), std::tuple(400 + 21 - 115, 300 + 34 + 25, 200));
    EXPECT_EQ(goodAt(2), std::tuple(400 + 67 - 115, 300 + 9 + 25, 200));
    // Twelve goods on a carpet of kind 10 (the sixth row): the first ten lie on its ten places, the
    // stall's earlier goods are gone.
    std::string twelve;
    for (uint8_t n = 1; n <= 12; ++n) twelve += U8(n) + U16(Cloth);
    Man(OtherId)->PlaceAt(400, 300, 2);
    Street(Sub(26, I32(OtherId) + U8(10) + U8(0) + U8(12) + twelve + U8(0)));
    EXPECT_EQ(Man(OtherId)->direction, 2);  // already marked: the owner keeps facing where he faced
    int32_t shown = 0;
    for (const Tzor_GroundItem& g : ground.Items()) shown += g.item != 0 && g.owner == OtherId;
    EXPECT_EQ(shown, 10);
    EXPECT_EQ(goodAt(1), std::tuple(400 + 89 - 115, 300 + 0 + 25, 200));
    EXPECT_EQ(goodAt(10), std::tuple(400 + 42 - 115, 300 + 15 + 25, 200));
    EXPECT_EQ(goodAt(11), std::tuple(-1, -1, -1));
    // A kind outside 1..10 and a negative owner end the message; what came before stays.
    EXPECT_THROW(Street(Sub(26, I32(OtherId) + U8(11) + U8(0) + U8(0) + U8(0) + std::string(6, '\0'))), RangeError);
    EXPECT_THROW(Street(Sub(27, I32(OtherId) + I32(-1))), RangeError);
    EXPECT_EQ(objects->FindStall(OtherId), nullptr);
    EXPECT_FALSE(objects->signs.at(OtherId).marked);
    EXPECT_FALSE(Man(OtherId)->IsAtStall());
}

// An item list that arrives while a stall stands replaces the lying items but keeps the goods laid out
// around the stall: they come with the stall's own message, which is not sent again.
TEST_F(StallMessages, TheGroundItemListKeepsTheGoodsOfAStandingStall) {
    Man(OtherId)->PlaceAt(400, 300, 0);
    Street(Sub(26, I32(OtherId) + U8(3) + U8(0) + U8(2) + U8(1) + U16(Cloth) + U8(2) + U16(Ore) + U8(0)));
    const Tzor_GdItemManager& ground = the<Tzor_GdItemManager>();
    ASSERT_GE(ground.FindStallGood(OtherId, 2), 0);
    const auto lying = [](uint16_t item, uint16_t x) { return Triple(item, 4, 1) + Xy(x, 700); };
    HandleGroundItems(lying(20001, 100));
    HandleGroundItems(lying(45001, 200));
    EXPECT_GE(ground.FindStallGood(OtherId, 1), 0);
    EXPECT_GE(ground.FindStallGood(OtherId, 2), 0);
    int32_t lyingItems = 0;
    for (const Tzor_GroundItem& g : ground.Items()) lyingItems += g.item != 0 && !g.IsStallGood();
    EXPECT_EQ(lyingItems, 1);
    EXPECT_EQ(ground.Count(), 3);
}

TEST_F(StallMessages, PortableStallsAndThePanel) {
    PortableStallPanel& panel = stock().portable;
    // Without a world-object table the own id still clears the open flag.
    panel.open = 1;
    Portable(Sub(47, I32(scenetest::OwnId)));
    EXPECT_EQ(panel.open, 0);
    Portable(Sub(46, I32(scenetest::OwnId) + I32(10) + I32(20) + U8(10) + U8(1) + U8(0) + U8(1) + U8(3) + "abc" +
                         U8(2) + "tt"));
    EXPECT_EQ(panel.open, 1);
    // A stall with its lines marks its owner without turning him.
    ASSERT_NE(Man(scenetest::OwnId), nullptr);
    EXPECT_TRUE(Man(scenetest::OwnId)->IsAtStall());
    EXPECT_TRUE(OwnStandsAtStall());
    EXPECT_EQ(the<TDask_ItemNpcManager>().title, "tt");
    EXPECT_EQ(the<TDask_ItemNpcManager>().stallLabelColour, 0xA800);
    // The owner's sign over the stall carries the lines at the stall's place.
    const TDask_ItemNpcManager::StallSign& sign = the<TDask_ItemNpcManager>().signs.at(scenetest::OwnId);
    EXPECT_TRUE(sign.marked);
    EXPECT_EQ(std::tuple(sign.x, sign.y, sign.labelColour, sign.lineCount), std::tuple(10, 20, uint16_t{0xA800}, uint8_t{1}));
    EXPECT_EQ(sign.lines[0], "abc");
    FrameTick = 5000;
    Portable(Sub(54, Days(1.5)));
    EXPECT_EQ(panel.secondsLeft, 129600);
    EXPECT_EQ(panel.secondsTick, 5000u);
    EXPECT_EQ(panel.state, 0);  // no rental item in the bag
    role().AddItem(Rental, 0, 0, 1);
    Portable(Sub(54, Days(1e12)));
    EXPECT_EQ(panel.secondsLeft, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(panel.state, 1);
    for (double bad : {std::nan(""), -1.0, std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(Portable(Sub(55, Days(bad))), RangeError);
        EXPECT_EQ(panel.secondState, 0);
    }
    Portable(Sub(53, I32(700)));
    EXPECT_THROW(Portable(Sub(53, I32(-5))), RangeError);
    EXPECT_EQ(panel.money, 700);
    const PortableStallPanel before = panel;
    Portable(Sub(59, I32(1)));
    Portable(Sub(60));
    EXPECT_EQ(panel.money, before.money);
    EXPECT_EQ(panel.open, before.open);
}

}  // namespace stall_messages_test
