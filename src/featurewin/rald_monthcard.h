#pragma once
// The stored-value card market: the cards players offer for sale, one row per sale in parallel lists.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class Trald_MonthCard_info_type : public Tzor_Form {
public:
    ~Trald_MonthCard_info_type() override;
    void ClearLists();
    // Shows the rows the lists hold, the first row on top.
    void ShowList();
    // One row's column texts: points "点", days "天", price "两", item count "个", item ("无" for none).
    std::vector<std::string> RowTexts(size_t row) const;

    std::vector<std::string> sellerNames;  // GBK
    std::vector<int32_t> saleIds, prices;
    std::vector<uint16_t> cardPoints, cardDays, itemCounts, itemNumbers, values;
    std::vector<uint8_t> bytesA, bytesB;
    int32_t topRow = 0;
};
