#include "devserver/practice_stalls.h"

#include <algorithm>
#include <cstring>

#include "base/bytes.h"

namespace {

std::string StallSub(uint8_t sub) { return {char(189), static_cast<char>(sub)}; }

std::string StockRecord(uint8_t sub, uint16_t item, uint16_t count) {
    std::string m = StallSub(sub);
    bytes::PutU16(m, item);
    bytes::PutU16(m, 0);
    bytes::PutU16(m, count);
    m.push_back('\0');
    return m;
}

std::string PriceRecord(uint8_t sub, uint16_t item, uint16_t barter, uint16_t barterCount, int32_t price) {
    std::string m = StallSub(sub);
    bytes::PutU16(m, item);
    bytes::PutU16(m, 0);
    bytes::PutU16(m, barter);
    bytes::PutU16(m, barterCount);
    bytes::PutI32(m, price);
    return m;
}

std::string TradeResult(uint8_t sub, uint8_t result, uint16_t item, uint16_t count) {
    std::string m = StallSub(sub);
    m.push_back(static_cast<char>(result));
    bytes::PutU16(m, item);
    bytes::PutU16(m, 0);
    bytes::PutU16(m, count);
    return m;
}

std::string PriceAnswer(uint8_t sub, uint16_t item, uint8_t result) {
    std::string m = StallSub(sub);
    bytes::PutU16(m, item);
    bytes::PutU16(m, 0);
    m.push_back(static_cast<char>(result));
    return m;
}

}  // namespace

PracticeStallAnswer PracticeStalls::Chat(int32_t ownId, std::string_view request) {
    const auto has = [&](const char* c) {
        const size_t at = request.find(c);
        return at != std::string_view::npos && at + std::strlen(c) == request.size();
    };
    constexpr uint8_t Portable = 20;  // the portable stall's sub-codes lie 20 above the street stall's
    if (has("/stall") || has("/stallstreet")) {
        const uint8_t shift = has("/stall") ? Portable : 0;
        std::vector<std::string> m;
        if (shift != 0) {
            std::string money = StallSub(53), days = StallSub(54);
            bytes::PutI32(money, Money);
            const double d = 1.5;
            uint64_t raw = 0;
            std::memcpy(&raw, &d, sizeof raw);
            bytes::PutLE(days, raw, 8);
            m = {StallSub(56), money, days};
            this->money = Money;
            open = true;
        }
        m.push_back(StockRecord(21 + shift, Cloth, 5));
        m.push_back(PriceRecord(32 + shift, Cloth, Ore, 3, 0));
        stock[{Cloth, 0}] += 5;
        return {shift != 0 ? "portable stall opened" : "street stall stocked", m};
    }
    if (has("/stallsell")) {
        const int32_t sold = std::min(4, stock[{Cloth, 0}]);
        stock[{Cloth, 0}] -= sold;
        stock[{Ore, 0}] = std::min(1000, stock[{Ore, 0}] + 3 * sold);
        return {"stall sale of " + std::to_string(sold), {TradeResult(49, 1, Cloth, static_cast<uint16_t>(sold))}};
    }
    if (has("/stallbuy")) {
        bag[{Ore, 0}] += 2;
        return {"stall purchase", {TradeResult(49, 2, Ore, 2)}};
    }
    if (has("/stallrefuse")) return {"price change refused", {PriceAnswer(44, Cloth, 2)}};
    if (has("/stalldrop")) return {"price answer to be dropped", {PriceAnswer(44, Cloth, 3)}};
    if (has("/stallclose")) {
        std::string m = StallSub(47);
        bytes::PutI32(m, ownId);
        open = false;
        return {"portable stall closed", {m}};
    }
    return {};
}
