#pragma once
// The stall rules that hold without a window: what a line's price means, how many kinds a trade-skill
// level may sell, how many units a buyer may take, where a stall may stand, which bag items may go into
// it, what the price input and the stall-money window accept, and the bytes of the stall requests (the
// payload after the sub-code of message 0xA0).
#include <cstdint>
#include <functional>
#include <string>

#include "player/role_stalls.h"

namespace stallrules {

constexpr uint16_t StreetStallItem = 58257;
constexpr uint16_t PortableStallItem = 37148;
constexpr uint16_t AlwaysStallable = 58276;
constexpr uint16_t BeltBag = 40943;
constexpr int32_t MostCarried = 300;
constexpr int64_t MostPlayerMoney = 6'000'000;
constexpr int32_t MarketMap = 2465;

// A line is for sale when any part of its price is set.
bool IsStallEntryPriced(const StallEntry& e);
// How many kinds may carry a price at a trade-skill level (0 outside 1..100).
int32_t SellableKindsForLevel(int32_t level);
// Lines of the store that carry a price.
int32_t CountPricedStallKinds(const RoleStallStock& stock);
int32_t CountStallKinds(const RoleStallStock& stock);

// What the buyer has: complete price items in the bag, money, carried items, load.
struct BuyerMeans {
    int64_t priceItemsHeld = 0;
    int64_t money = 0;
    int64_t carriedItems = 0;
    int64_t maxLoad = 0;
    int64_t carriedWeight = 0;
    int64_t itemWeight = 0;  // of the offered item, 0 = weightless
};
// Units the buyer may ask for: 0 when not even one unit is affordable, else the smaller of the free
// bag places and what the load still bears (the server judges the money itself). Never negative.
int64_t MaxBuyable(const StallEntry& offer, const BuyerMeans& means);

// Where the own character would set up: the scene kind (0 world map, 1 interior, others refused), the
// map and the point in pixels. `blocked(column, row)` answers for the scene's own cells (16 pixels on
// the world map, 20 in interiors); `placeTaken` tells whether a world object's footprint takes the point.
struct StallPlace {
    int32_t sceneKind = 0;
    int32_t map = 0;
    int32_t x = 0, y = 0;
    std::function<bool(int32_t column, int32_t row)> blocked;
    std::function<bool(int32_t x, int32_t y)> placeTaken;
};
// Empty when the stall may stand there, else the refusal ("此地不宜摆摊" or "这个地方太小了"). The
// portable stall uses a wider interior footprint and may stand on the market map.
std::string StallPlaceRefusal(const StallPlace& place, StallSet set);

// A bag item offered to the stall (left click: one unit).
struct StallPutItem {
    uint16_t item = 0;
    uint16_t value = 0;
    uint8_t uses = 0;
    uint8_t usesMax = 0;
    uint8_t itemClass = 0;
    int32_t specialClass = -1;
    bool beltHoldsItems = false;
};
// Checks 2..5 of a put-in (kinds, belt bag, item class, special items): empty when the item may go in.
std::string StallPutKindRefusal(const RoleStallStock& stock, const StallPutItem& put);

// The price input's three texts and what the typed name found (0: no such item; its class byte).
struct PriceInputText {
    std::string name, count, money;
};
struct PriceInputResult {
    std::string refusal;  // non-empty: nothing is set
    uint16_t priceItem = 0;
    uint16_t priceCount = 0;
    int32_t money = 0;
};
bool IsAllDigits(const std::string& text);
PriceInputResult CheckPriceInput(const PriceInputText& text, uint16_t foundItem, uint8_t foundClass);

// The stall-money window's amount: refusal text (empty text means refused without a notice), or the
// amount (0 sends nothing).
struct WithdrawResult {
    bool ok = false;
    std::string refusal;
    int64_t amount = 0;
};
WithdrawResult CheckWithdraw(const std::string& text, int64_t ownMoney, int64_t stallMoney);

// Request payloads (after the sub-code byte).
std::string PutPayload(uint16_t item, uint16_t value, uint8_t uses, uint16_t count);
std::string TakePayload(uint16_t item, uint16_t value, uint16_t count);
std::string PricePayload(uint16_t item, uint16_t value, uint16_t priceItem, uint16_t priceCount, int32_t money);
std::string HawkPayload(uint8_t line, const std::string& text);
std::string BuyPayload(int32_t seller, uint8_t slot, uint16_t count);

// Sub-codes of the two stalls.
struct StallCodes {
    uint8_t put, take, price, hawk, buy;
};
StallCodes CodesOf(StallSet set);

}  // namespace stallrules
