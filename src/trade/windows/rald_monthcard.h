#pragma once
// The stored-value card market: the cards players offer for sale, one row per offer in parallel lists,
// fourteen rows shown at a time. The player buys the selected offer, takes back his own, puts a card up
// for sale (card_market_sale.h) or goes on to the item mall.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_ScrollButton;

class Trald_MonthCard_info_type : public Tzor_Form {
public:
    static constexpr int32_t Shown = 14, ThumbTop = 42, ThumbBottom = 345;

    Trald_MonthCard_info_type();
    ~Trald_MonthCard_info_type() override;
    // Empties the rows; the top and selected rows are kept (Recount brings them back into the list).
    void ClearLists();
    // The offers just filled: recounted and focused.
    void ShowList();
    // One row's column texts: points "点", days "天", price "两", item count "个", item ("无" for none).
    std::vector<std::string> RowTexts(size_t row) const;

    void OpenSale();
    void CancelOwnOffer();
    void BuyOffer();
    void OpenMall();
    void CloseMarket();
    void ScrollUp();
    void ScrollDown();
    void ThumbMoved();
    void PlaceThumb();
    // Rows counted again; a top row or selection past a shorter list comes back inside it.
    void Recount();
    // The offer index of the row under a screen point, -1 for none.
    int32_t RowAt(int32_t x, int32_t y) const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::vector<std::string> sellerNames;  // GBK
    std::vector<int32_t> saleIds, prices;
    std::vector<uint16_t> cardPoints, cardDays, itemCounts, itemNumbers, values;
    std::vector<uint8_t> bytesA, bytesB;  // item uses, card kind
    int32_t rows = 0, visibleRows = 0;
    int32_t topRow = 0;
    int32_t selectedRow = -1;
    Tzor_ScrollButton* thumb = nullptr;

private:
    int32_t background_ = -1, frame_ = -1, underline_ = -1;
};
