// The stall rules that need no window: sellable kinds per trade level, the buyer's maximum, the place
// test, the price input and withdrawal checks, and the request bytes.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "base/bytes.h"
#include "base/gbk.h"
#include "crafts/stall_rules.h"

namespace stall_rules_test {

using namespace stallrules;

// Levels 1 to 9 give one kind and each further ten adds one, so 20 gives 20 / 10 + 1 = 3. Level
// 100 would reach 11 by that count but stays at 10, and levels below 1 or above 100 give none.
TEST(StallRules, SellableKindsForLevel) {
    const std::pair<int32_t, int32_t> cases[] = {{-1, 0}, {0, 0},  {1, 1},   {9, 1},   {10, 2},  {15, 2},   {19, 2},
                                                 {20, 3}, {49, 5}, {50, 6},  {89, 9},  {90, 10}, {100, 10}, {101, 0}};
    for (auto [level, kinds] : cases) EXPECT_EQ(SellableKindsForLevel(level), kinds) << level;
}

// In each row the offer ends with the price item, its count and the money; the means are price
// items held, money, units carried, load limit, load and unit weight. The answer is the smaller of
// the room left out of 300 and the load left over the weight: 300 - 297 = 3, or (100 - 40) / 20 =
// 3. A weight of 0 puts no bound on the count, and the price decides only between that answer and
// 0.
TEST(StallRules, MaxBuyableIsRoomAndLoadOnceOneUnitIsAffordable) {
    struct Case {
        const char* what;
        StallEntry offer;
        BuyerMeans means;
        int64_t want;
    };
    const Case cases[] = {
        {"one affordable, 297 carried", {1, 0, 1, 12, 0, 0, 100}, {0, 100, 297, 1000, 0, 0}, 3},
        {"affordability does not lower the maximum", {1, 0, 1, 12, 0, 0, 100}, {0, 200, 0, 1000, 0, 0}, 300},
        {"not even one unit", {1, 0, 1, 12, 0, 0, 100}, {0, 99, 0, 1000, 0, 0}, 0},
        {"load bounds a heavy item", {1, 0, 1, 12, 0, 0, 1}, {0, 50, 0, 100, 40, 20}, 3},
        {"full load", {1, 0, 1, 12, 0, 0, 1}, {0, 50, 0, 100, 100, 20}, 0},
        {"full bag", {1, 0, 1, 12, 0, 0, 1}, {0, 50, 300, 100, 0, 0}, 0},
        {"overfull bag never goes negative", {1, 0, 1, 12, 0, 0, 1}, {0, 50, 310, 100, 0, 0}, 0},
        {"items only", {1, 0, 1, 12, 7, 3, 0}, {3, 0, 0, 100, 0, 0}, 300},
        {"items short", {1, 0, 1, 12, 7, 3, 0}, {2, 1000, 0, 100, 0, 0}, 0},
        {"items and money, money short", {1, 0, 1, 12, 7, 3, 50}, {30, 49, 0, 100, 0, 0}, 0},
        {"items and money, both there", {1, 0, 1, 12, 7, 3, 50}, {3, 50, 0, 100, 0, 0}, 300},
        {"no price", {1, 0, 1, 12, 0, 0, 0}, {3, 50, 0, 100, 0, 0}, 0},
        {"negative price buys nothing", {1, 0, 1, 12, 0, 0, -5}, {3, 50, 0, 100, 0, 0}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MaxBuyable(c.offer, c.means), c.want) << c.what;
}

// A 16-pixel world mask with one blocked cell, and interiors on 20-pixel cells.
TEST(StallRules, PlaceRefusals) {
    const std::set<std::pair<int32_t, int32_t>> wall = {{40, 20}};
    const auto blocked = [&](int32_t c, int32_t r) { return wall.count({c, r}) > 0; };
    const std::string ok, small = "这个地方太小了"_gbk, unfit = "此地不宜摆摊"_gbk;
    struct Case {
        const char* what;
        int32_t kind, map, x, y;
        StallSet set;
        std::string want;
    };
    // The first two rows stand one 16-pixel cell apart, at x 500 and 484, and so pin the right
    // edge of the footprint: it must reach 640 from the first and stop short of 640 from the
    // second.
    const Case cases[] = {
        // Cell (40, 20) covers x 640..655, y 320..335.
        {"world, cell right at the edge", 0, 1, 640 - 140, 320 - 140, StallSet::Street, small},
        {"world, just beyond the right edge", 0, 1, 640 - 156, 320 - 140, StallSet::Street, ok},
        {"world, cell below the depth", 0, 1, 640, 180, StallSet::Street, small},
        {"world, cell above the stall", 0, 1, 640, 336, StallSet::Street, ok},
        {"interior street", 1, 7, 100, 100, StallSet::Street, ok},
        {"interior on the market map, street", 1, MarketMap, 100, 100, StallSet::Street, unfit},
        {"interior on the market map, portable", 1, MarketMap, 100, 100, StallSet::Portable, ok},
        {"other scene kind", 2, 1, 100, 100, StallSet::Street, unfit},
        {"other scene kind, portable", 6, 1, 100, 100, StallSet::Portable, unfit},
    };
    for (const Case& c : cases) {
        // The last member is the test for world objects; null leaves it out, so in this table the
        // scene kind, the map and the blocked cells decide.
        StallPlace p{c.kind, c.map, c.x, c.y, blocked, nullptr};
        EXPECT_EQ(StallPlaceRefusal(p, c.set), c.want) << c.what;
    }
    // Interiors: the street footprint is 125 either side and 150 down, the portable one 140 and 140.
    const std::set<std::pair<int32_t, int32_t>> room = {{17, 5}};  // x 340..359, y 100..119
    const auto roomBlocked = [&](int32_t c, int32_t r) { return room.count({c, r}) > 0; };
    // The same point gives both results. The street stall reaches 210 + 125 = 335, still in column
    // 16, while the portable one reaches 210 + 140 = 350, inside the blocked column 17.
    EXPECT_EQ(StallPlaceRefusal({1, 7, 210, 100, roomBlocked, nullptr}, StallSet::Street), ok);
    EXPECT_EQ(StallPlaceRefusal({1, 7, 210, 100, roomBlocked, nullptr}, StallSet::Portable), small);
    // Left of the map's origin the footprint's cells are negative, never wrapped to column 0.
    const auto originOnly = [](int32_t c, int32_t r) { return c == 0 && r == 0; };
    // A reach of 140 ends at -150 + 140 = -10. Rounded down that is column -1, but plain integer
    // division by 16 gives 0, which is the blocked column, so the division must round down.
    EXPECT_EQ(StallPlaceRefusal({0, 1, -150, 0, originOnly, nullptr}, StallSet::Street), ok);
    // A world object's footprint on the point.
    EXPECT_EQ(StallPlaceRefusal({0, 1, 100, 100, nullptr, [](int32_t, int32_t) { return true; }}, StallSet::Street), small);
}

// An empty text means the item may be put in. The last three values of each put are the class, the
// special class (-1 for an ordinary item) and whether the item holds others. The stock is empty
// during the table, so the limit on kinds plays no part there.
TEST(StallRules, PutKindRefusals) {
    RoleStallStock stock;
    const std::string notThis = "随身摊不能摆这种东西"_gbk;
    struct Case {
        const char* what;
        StallPutItem put;
        std::string want;
    };
    const Case cases[] = {
        {"class 1", {11001, 0, 9, 9, 1, -1, false}, ""},
        {"class 11", {11001, 0, 9, 9, 11, -1, false}, ""},
        {"class 3", {11001, 0, 9, 9, 3, -1, false}, notThis},
        {"the stall item itself", {StreetStallItem, 0, 9, 9, 1, -1, false}, notThis},
        {"58276 whatever its class", {AlwaysStallable, 0, 9, 9, 0, -1, false}, ""},
        {"special class 1", {11001, 0, 9, 9, 1, 1, false}, notThis},
        {"belt bag holding items", {BeltBag, 0, 9, 9, 1, -1, true}, "请先卸下霹雳腰包上的东西"_gbk},
    };
    for (const Case& c : cases) EXPECT_EQ(StallPutKindRefusal(stock, c.put), c.want) << c.what;
    // Fills each entry with the same item number and a different second value, so an entry is
    // known by the pair. After this 20001 is a new kind and is refused, while 11001 with 7 matches
    // an entry already held.
    for (uint16_t v = 0; v < RoleStallStock::Entries; ++v) stock.stock[v] = StallEntry{11001, v, 9, 1, 0, 0, 0};
    EXPECT_EQ(StallPutKindRefusal(stock, {20001, 0, 9, 9, 1, -1, false}), "随身摊内的物品种类已达上限"_gbk);
    EXPECT_EQ(StallPutKindRefusal(stock, {11001, 7, 9, 9, 1, -1, false}), "");  // a held kind gains more
}

// The texts are the item name, the count and the money; found is the item number the name led to,
// 0 for none. A count of 0 is refused beside a name but ignored without one, whereas a count of 2
// without a name asks for the name.
TEST(StallRules, PriceInputChecks) {
    const std::string whole = "请输入大于1的整数"_gbk;
    struct Case {
        const char* what;
        PriceInputText text;
        uint16_t found;
        uint8_t cls;
        PriceInputResult want;
    };
    const Case cases[] = {
        {"all empty stops the sale", {"", "", ""}, 0, 0, {"", 0, 0, 0}},
        {"money only", {"", "", "250"}, 0, 0, {"", 0, 0, 250}},
        {"item and count", {"ore", "3", ""}, 20001, 10, {"", 20001, 3, 0}},
        {"both", {"ore", "3", "9999999"}, 20001, 1, {"", 20001, 3, 9999999}},
        {"unknown name", {"xx", "3", ""}, 0, 0, {"无此样物品,请输入正确的物品名称"_gbk}},
        {"untradable class", {"ore", "3", ""}, 20001, 5, {"此样物品不能交易"_gbk}},
        {"name without count", {"ore", "", ""}, 20001, 1, {"请输入物品数量"_gbk}},
        {"name with count 0", {"ore", "0", ""}, 20001, 1, {whole}},
        {"name with count not digits", {"ore", "-1", ""}, 20001, 1, {whole}},
        {"count without name", {"", "2", ""}, 0, 0, {"请输入物品名称"_gbk}},
        {"count 0 without name", {"", "0", ""}, 0, 0, {"", 0, 0, 0}},
        {"money not digits", {"", "", "1e5"}, 0, 0, {whole}},
        {"money beyond the editor", {"", "", "99999999999"}, 0, 0, {whole}},
    };
    for (const Case& c : cases) {
        const PriceInputResult r = CheckPriceInput(c.text, c.found, c.cls);
        EXPECT_EQ(r.refusal, c.want.refusal) << c.what;
        // After a refusal the other fields are not compared, so their values are left open.
        if (!c.want.refusal.empty()) continue;
        EXPECT_EQ(r.priceItem, c.want.priceItem) << c.what;
        EXPECT_EQ(r.priceCount, c.want.priceCount) << c.what;
        EXPECT_EQ(r.money, c.want.money) << c.what;
    }
}

// A failure with an empty refusal is a silent one: the withdrawal stops and there is no text to
// show. The player's limit is inclusive, as 5,999,990 + 10 = 6,000,000 passes and 6,000,000 + 1
// does not. Ten digits fail silently although the stall holds only 10, so that check comes before
// the balance check.
TEST(StallRules, WithdrawChecks) {
    struct Case {
        std::string text;
        int64_t own, stall;
        WithdrawResult want;
    };
    const Case cases[] = {
        {"", 0, 10, {false, "请输入正确数字"_gbk, 0}},
        {"1a", 0, 10, {false, "", 0}},
        {"1", 6'000'000, 10, {false, "玩家金额上限已满"_gbk, 0}},
        {"11", 0, 10, {false, "随身摊内无那么多金额！"_gbk, 0}},
        {"0", 0, 10, {true, "", 0}},
        {"10", 5'999'990, 10, {true, "", 10}},
        {"9999999999", 0, 10, {false, "", 0}},
    };
    for (const Case& c : cases) {
        const WithdrawResult r = CheckWithdraw(c.text, c.own, c.stall);
        EXPECT_EQ(r.ok, c.want.ok) << c.text;
        EXPECT_EQ(r.refusal, c.want.refusal) << c.text;
        EXPECT_EQ(r.amount, c.want.amount) << c.text;
    }
}

// Numbers go low byte first: 0x2AF9 becomes F9 2A, and 9999999, which is 0x0098967F, becomes 7F 96
// 98 00. Widths differ between fields, so a changed width shifts all the bytes after it.
TEST(StallRules, RequestPayloadBytes) {
    EXPECT_EQ(PutPayload(0x2AF9, 0x0102, 100, 12), bytes::Of({0xF9, 0x2A, 0x02, 0x01, 100, 12, 0}));
    EXPECT_EQ(TakePayload(0x2AF9, 0, 1000), bytes::Of({0xF9, 0x2A, 0, 0, 0xE8, 0x03}));
    EXPECT_EQ(PricePayload(0x2AF9, 0, 0x4E21, 3, 9999999),
              bytes::Of({0xF9, 0x2A, 0, 0, 0x21, 0x4E, 3, 0, 0x7F, 0x96, 0x98, 0x00}));
    EXPECT_EQ(BuyPayload(500, 3, 5), bytes::Of({0xF4, 0x01, 0, 0, 3, 5, 0}));
    EXPECT_EQ(HawkPayload(2, "abc"), bytes::Of({2, 'a', 'b', 'c'}));
    // One leading byte and at most 20 bytes of text: 25 characters are cut to 20, giving 21.
    EXPECT_EQ(HawkPayload(5, std::string(25, 'x')).size(), 21u);
    EXPECT_EQ(CodesOf(StallSet::Street).buy, 27);
    EXPECT_EQ(CodesOf(StallSet::Portable).price, 43);
}

}  // namespace stall_rules_test
