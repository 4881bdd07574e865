#pragma once
// The practice server's answers to the once-per-stage list requests: 193/6/1 (the practice-point
// exchange list) is answered with 93/9/1, 193/6/2 (the item-mall catalogue) with 93/9/2. Each answer is a
// whole message (type byte first); other requests have none.
#include <cstdint>
#include <string>
#include <vector>

// The mall's practice goods: item and the points it costs (the number under its icon), by series. The
// catalogue the client shows and the purchase check read this one table, so the two cannot disagree.
struct PracticeMallGoods {
    uint16_t item = 0, price = 0;
};
struct PracticeMallSeries {
    const char* name;  // UTF-8
    std::vector<PracticeMallGoods> goods;
};
const std::vector<PracticeMallSeries>& PracticeMallSeriesList();
// The goods of every series, or null for an item the mall doesn't sell.
const PracticeMallGoods* PracticeMallGoodsOf(uint16_t item);

std::vector<std::string> AnswerItemListRequest(const std::string& request);
