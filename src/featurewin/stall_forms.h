#pragma once
// The stall windows as far as the stall messages reach them: the buyer window of another player's
// stall (street `TB_` and portable `TK_`), the stall's stock window and its price window, each able to
// show the line of one item with the price request that waits for the server.
#include <cstdint>
#include <string>
#include <vector>

#include "player/role_stalls.h"
#include "ui/zor_menu.h"

// The buyer window: one offered item, its price and how many the player may buy.
class StallTradeFormBase : public Tzor_Form {
public:
    explicit StallTradeFormBase(StallSet set);
    // "还剩" + count + "个", the price (barter item name + " x " + count, " + ", "金钱" + money) and
    // the question "请问要买几个？(1..n)", or "没有足够的金钱或物品可购买或负重不足" when n is 0.
    void ShowOffer(const StallEntry& entry);
    // How many of the offer the own money and goods pay for, at most the count offered.
    static int64_t AffordableCount(const StallEntry& entry, int64_t money, int64_t barterHeld);
    void Draw() override;
    void CloseSelf();

    StallSet set;
    StallEntry offer;
    std::string leftText, priceText, prompt;
};

class TB_StallTradeForm : public StallTradeFormBase {
public:
    TB_StallTradeForm() : StallTradeFormBase(StallSet::Street) {}
    ~TB_StallTradeForm() override;
    // Made and registered when absent.
    static TB_StallTradeForm& Open();
};

class TK_StallTradeForm : public StallTradeFormBase {
public:
    TK_StallTradeForm() : StallTradeFormBase(StallSet::Portable) {}
    ~TK_StallTradeForm() override;
    static TK_StallTradeForm& Open();
};

// A stock or price window: one line per stock item, coloured 0xF800 once a price request waits for it.
class StallLinesFormBase : public Tzor_Form {
public:
    struct Line {
        uint16_t item = 0, value = 0;
        StallPrice price;
        uint16_t colour = 0;
        int32_t count = 0;
    };
    explicit StallLinesFormBase(StallSet set) : set(set) {}
    // The pending price request of the set for the item is copied into its line.
    void RefreshItemPrice(uint16_t item, uint16_t value);
    Line* FindLine(uint16_t item, uint16_t value);

    StallSet set;
    std::vector<Line> lines;
};

class TB_StallInOutItemForm : public StallLinesFormBase {
public:
    TB_StallInOutItemForm() : StallLinesFormBase(StallSet::Street) {}
    ~TB_StallInOutItemForm() override;
};
class TB_SetItemPriceForm : public StallLinesFormBase {
public:
    TB_SetItemPriceForm() : StallLinesFormBase(StallSet::Street) {}
    ~TB_SetItemPriceForm() override;
};
class TK_StallInOutItemForm : public StallLinesFormBase {
public:
    TK_StallInOutItemForm() : StallLinesFormBase(StallSet::Portable) {}
    ~TK_StallInOutItemForm() override;
    // One stock line follows the entry (mode 1 a line added to, else taken from); a line at 0 goes.
    void RefreshEntry(const StallEntry& entry, int32_t mode);
    int32_t lastMode = 0;
};
class TK_SetItemPriceForm : public StallLinesFormBase {
public:
    TK_SetItemPriceForm() : StallLinesFormBase(StallSet::Portable) {}
    ~TK_SetItemPriceForm() override;
};
