/*
 * Holds the market's rows as parallel lists and turns one row into its column texts on request.
 */
#include "featurewin/rald_monthcard.h"

#include "base/gbk.h"
#include "base/global.h"
#include "player/zor_items.h"

Trald_MonthCard_info_type::~Trald_MonthCard_info_type() { forget<Trald_MonthCard_info_type>(this); }

// All lists go together because one index names a sale in each of them.
void Trald_MonthCard_info_type::ClearLists() {
    sellerNames.clear();
    saleIds.clear();
    prices.clear();
    cardPoints.clear();
    cardDays.clear();
    itemCounts.clear();
    itemNumbers.clear();
    values.clear();
    bytesA.clear();
    bytesB.clear();
    topRow = 0;
}

void Trald_MonthCard_info_type::ShowList() {
    topRow = 0;
    SetVisible(true);
}

std::vector<std::string> Trald_MonthCard_info_type::RowTexts(size_t row) const {
    // Only saleIds is tested, so the lists read below must be at least as long.
    if (row >= saleIds.size()) return {};
    std::string item = "无"_gbk;
    if (itemNumbers[row] != 0) {
        const auto* table = find<Tzor_ItemTable>();
        // Without an item table the bare number stands in for the name.
        item = table ? table->NameOf(itemNumbers[row]) : std::to_string(itemNumbers[row]);
    }
    return {sellerNames[row], std::to_string(cardPoints[row]) + "点"_gbk, std::to_string(cardDays[row]) + "天"_gbk,
            std::to_string(prices[row]) + "两"_gbk, std::to_string(itemCounts[row]) + "个"_gbk, item};
}
