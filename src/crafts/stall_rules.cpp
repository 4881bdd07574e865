/*
 * Decides stall questions from the arguments alone: prices, kinds per level, buyable units,
 * placement, put-in checks, typed input and request bytes. Nothing is remembered between calls, so
 * a window must ask again when its facts change. Refusals come back as text to show, and the
 * payload functions append their fields in a fixed order that must not be rearranged.
 */
#include "crafts/stall_rules.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/texthelpers.h"

namespace stallrules {

bool IsStallEntryPriced(const StallEntry& e) { return e.barterItem != 0 || e.barterCount != 0 || e.money != 0; }

// Levels 1 to 9 give 1 kind, 10 gives 2 and 89 gives 9. From 90 on the result stays at 10; without
// that cap level 100 would give 11.
int32_t SellableKindsForLevel(int32_t level) {
    if (level < 1 || level > 100) return 0;
    return level >= 90 ? 10 : level / 10 + 1;
}

int32_t CountPricedStallKinds(const RoleStallStock& stock) {
    return static_cast<int32_t>(
        std::count_if(stock.stock.begin(), stock.stock.end(), [](const StallEntry& e) { return e.item != 0 && IsStallEntryPriced(e); }));
}

int32_t CountStallKinds(const RoleStallStock& stock) {
    return static_cast<int32_t>(std::count_if(stock.stock.begin(), stock.stock.end(), [](const StallEntry& e) { return e.item != 0; }));
}

int64_t MaxBuyable(const StallEntry& offer, const BuyerMeans& m) {
    // A negative money price never comes from a sound server; it buys nothing here.
    if (offer.money < 0) return 0;
    const bool byItems = offer.barterCount != 0, byMoney = offer.money != 0;
    int64_t affordable = 0;
    // When both prices are set, one unit must be affordable in each. With 7 price items held at 3
    // apiece and 400 money against a price of 500, the quotients are 2 and 0, so nothing can be
    // bought.
    if (byItems && byMoney) {
        const int64_t a = m.priceItemsHeld / offer.barterCount, b = m.money / offer.money;
        affordable = a == 0 || b == 0 ? 0 : std::min(a, b);
    } else if (byItems) {
        affordable = m.priceItemsHeld / offer.barterCount;
    } else if (byMoney) {
        affordable = m.money / offer.money;
    }
    if (affordable <= 0) return 0;
    const int64_t room = MostCarried - m.carriedItems;
    // With 290 items carried there is room for 10; a load of 940 out of 1000 bears 3 more units of
    // weight 20, so the answer is 3. An overloaded buyer gets a negative load, which the last line
    // turns into 0.
    const int64_t load = m.itemWeight != 0 ? (m.maxLoad - m.carriedWeight) / m.itemWeight : room;
    return std::max<int64_t>(0, std::min(room, load));
}

namespace {

// Floor division for pixel coordinates left of or above the origin.
int32_t StallCellOf(int32_t pixels, int32_t cell) {
    // For cells of 16, pixel -1 and pixel -16 both give -1, and -17 gives -2. Plain division would
    // put -1 into cell 0.
    return pixels >= 0 ? pixels / cell : -((-pixels + cell - 1) / cell);
}

// The point is the middle of the area's upper edge. At x 200, y 100 with cells of 16 and both
// sizes 140, columns 3 to 21 and rows 6 to 15 must be free.
bool StallAreaFree(const StallPlace& p, int32_t cell, int32_t halfWidth, int32_t depth) {
    if (!p.blocked) return true;
    for (int32_t row = StallCellOf(p.y, cell); row <= StallCellOf(p.y + depth, cell); ++row)
        for (int32_t col = StallCellOf(p.x - halfWidth, cell); col <= StallCellOf(p.x + halfWidth, cell); ++col)
            if (p.blocked(col, row)) return false;
    return true;
}

}  // namespace

std::string StallPlaceRefusal(const StallPlace& p, StallSet set) {
    const std::string& unfit = "此地不宜摆摊"_gbk;
    const std::string& tooSmall = "这个地方太小了"_gbk;
    bool free = false;
    if (p.sceneKind == 0) {
        free = StallAreaFree(p, 16, 140, 140);
    } else if (p.sceneKind == 1) {
        // The market map is ruled out before any cell is examined, and only for the street stall.
        if (set == StallSet::Street && p.map == MarketMap) return unfit;
        free = set == StallSet::Street ? StallAreaFree(p, 20, 125, 150) : StallAreaFree(p, 20, 140, 140);
    } else {
        return unfit;
    }
    if (!free) return tooSmall;
    if (p.placeTaken && p.placeTaken(p.x, p.y)) return tooSmall;
    return {};
}

// An item and value already in the store need no free slot, so a full store still accepts more of
// them. AlwaysStallable skips the class check but not the one for specialClass 1.
std::string StallPutKindRefusal(const RoleStallStock& stock, const StallPutItem& put) {
    if (stock.FindStallItem(put.item, put.value) < 0 && stock.FindFreeStallSlot() < 0)
        return "随身摊内的物品种类已达上限"_gbk;
    if (put.item == BeltBag && put.beltHoldsItems) return "请先卸下霹雳腰包上的东西"_gbk;
    const bool classOk = put.itemClass == 1 || put.itemClass == 2 || put.itemClass == 10 || put.itemClass == 11;
    if (put.item != AlwaysStallable && (put.item == StreetStallItem || !classOk)) return "随身摊不能摆这种东西"_gbk;
    if (put.specialClass == 1) return "随身摊不能摆这种东西"_gbk;
    return {};
}

bool IsAllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

namespace {

// A digit text of at most `most` digits as a number; -1 when it is longer (never typed into the editor).
int64_t StallNumber(const std::string& text, size_t most) {
    // The length test comes before the conversion, so std::stoll cannot overflow. Callers run
    // IsAllDigits first, because text without digits would make it throw.
    if (text.empty()) return 0;
    if (text.size() > most) return -1;
    return std::stoll(text);
}

}  // namespace

// A named item needs a count of 1 to 9999, while a count without a name may only be 0. Empty money
// counts as 0, and seven digits at most keep it within int32. Each refusal leaves the price fields
// at 0.
PriceInputResult CheckPriceInput(const PriceInputText& t, uint16_t foundItem, uint8_t foundClass) {
    PriceInputResult r;
    const std::string& wholeNumber = "请输入大于1的整数"_gbk;
    if (!t.name.empty()) {
        if (foundItem == 0) return {"无此样物品,请输入正确的物品名称"_gbk};
        if (foundClass != 1 && foundClass != 2 && foundClass != 10 && foundClass != 11) return {"此样物品不能交易"_gbk};
        if (t.count.empty()) return {"请输入物品数量"_gbk};
        if (!IsAllDigits(t.count) || StallNumber(t.count, 4) <= 0) return {wholeNumber};
        r.priceItem = foundItem;
    }
    if (!t.count.empty()) {
        if (!IsAllDigits(t.count) || StallNumber(t.count, 4) < 0) return {wholeNumber};
        if (StallNumber(t.count, 4) > 0 && t.name.empty()) return {"请输入物品名称"_gbk};
    }
    if (!t.money.empty() && (!IsAllDigits(t.money) || StallNumber(t.money, 7) < 0)) return {wholeNumber};
    r.priceCount = static_cast<uint16_t>(StallNumber(t.count, 4));
    r.money = static_cast<int32_t>(StallNumber(t.money, 7));
    return r;
}

WithdrawResult CheckWithdraw(const std::string& text, int64_t ownMoney, int64_t stallMoney) {
    if (text.empty()) return {false, "请输入正确数字"_gbk, 0};
    if (!IsAllDigits(text) || text.size() > 9) return {false, {}, 0};
    const int64_t amount = std::stoll(text);
    // With 5,999,000 in hand, 1000 reaches the limit exactly and passes, but 2000 is refused,
    // whatever the stall holds.
    if (amount + ownMoney > MostPlayerMoney) return {false, "玩家金额上限已满"_gbk, 0};
    if (amount > stallMoney) return {false, "随身摊内无那么多金额！"_gbk, 0};
    return {true, {}, amount};
}

std::string PutPayload(uint16_t item, uint16_t value, uint8_t uses, uint16_t count) {
    std::string p;
    bytes::PutU16(p, item);
    bytes::PutU16(p, value);
    p.push_back(static_cast<char>(uses));
    bytes::PutU16(p, count);
    return p;
}

std::string TakePayload(uint16_t item, uint16_t value, uint16_t count) {
    std::string p;
    bytes::PutU16(p, item);
    bytes::PutU16(p, value);
    bytes::PutU16(p, count);
    return p;
}

std::string PricePayload(uint16_t item, uint16_t value, uint16_t priceItem, uint16_t priceCount, int32_t money) {
    std::string p;
    bytes::PutU16(p, item);
    bytes::PutU16(p, value);
    bytes::PutU16(p, priceItem);
    bytes::PutU16(p, priceCount);
    // A negative price is sent as 0.
    bytes::PutI32(p, std::max(money, 0));
    return p;
}

std::string HawkPayload(uint8_t line, const std::string& text) {
    std::string p(1, static_cast<char>(line));
    p += CutGbkWhole(text, RoleStallStock::ShoutLineBytes);
    return p;
}

std::string BuyPayload(int32_t seller, uint8_t slot, uint16_t count) {
    std::string p;
    bytes::PutI32(p, seller);
    p.push_back(static_cast<char>(slot));
    bytes::PutU16(p, count);
    return p;
}

StallCodes CodesOf(StallSet set) {
    return set == StallSet::Street ? StallCodes{20, 21, 22, 23, 27} : StallCodes{41, 42, 43, 44, 48};
}

}  // namespace stallrules
