#pragma once
// The stall windows, street (`TB_`) and portable (`TK_`) alike: the stock window (own bag on the left,
// the stall's contents on the right, four or five text actions), the price list, the price input of one
// line, the five hawking lines, the buyer window of another player's offered line, and the portable
// stall's money window. Every move goes to the server as a stall request; the bag, the money and the
// stall's store change only when the server's answers arrive.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "crafts/stall_rules.h"
#include "player/role_stalls.h"
#include "ui/zor_menu.h"

class TDask_Grid;
class TB_ListBox;
class Tzor_Editor;
class Tzor_Button;

// The own character stands at its stall (the world-object table holds a stall of its id).
bool OwnStandsAtStall();
// Where the own character stands: scene kind, map, point, the blocked-cell test and the world objects'
// footprints.
stallrules::StallPlace OwnStallPlace();

// Sends one stall request (0xA0, sub-code, payload); nothing without a sender.
void SendStallRequest(uint8_t subCode, const std::string& payload);

// ---- the stock window ----
class StallStockFormBase : public Tzor_Form {
public:
    struct Action {
        std::string text;
        UiRect rect;  // relative to the window
    };
    explicit StallStockFormBase(StallSet set);
    ~StallStockFormBase() override = default;

    // Refill, then focus and modal.
    void Show();
    // Ends the modal state, unregisters and frees the window, clears its global.
    void Close();
    void Refill();
    // Adds, rewrites or deletes the line of the entry; with returnToBag a lowered count goes back into
    // the bag grid one unit at a time.
    void UpdateLine(const StallEntry& entry, bool returnToBag);
    // The store's change reported by the role (mode 1: items came back to the owner).
    void RefreshEntry(const StallEntry& entry, int32_t mode) { UpdateLine(entry, mode == 1); }
    // A confirmed price: the pair's waiting price goes into its line copy.
    void RefreshPrice(uint16_t item, uint16_t value);
    void RefreshItemPrice(uint16_t item, uint16_t value) { RefreshPrice(item, value); }

    void PutOne(uint16_t item, uint16_t value, uint8_t uses, int32_t tab, int32_t cell);
    void AskPutCount(uint16_t item, uint16_t value, uint8_t uses);
    // The count dialog's answer for the remembered pair.
    void PutCountChosen(bool ok, int32_t number);
    void TakeOne(int32_t line);
    void AskTakeCount(int32_t line);
    void TakeCountChosen(bool ok, int32_t number);
    void ShowLineInfo(int32_t line);
    void DoAction(int32_t action);

    // At a stall: the own stall flag, or (portable) the open flag.
    bool AtStall() const;
    // The actions drawn and clickable now.
    std::vector<int32_t> ActiveActions() const;
    std::string LineText(const StallEntry& e) const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    StallSet set;
    TDask_Grid* grid = nullptr;
    TB_ListBox* list = nullptr;
    std::vector<StallEntry> copies;
    int32_t hovered = -1;
    std::string priceText1, priceText2;
    StallEntry asked;  // the count dialog's pair and its uses
    int32_t askedMax = 0;
    std::vector<Action> actions;

protected:
    virtual void Forget() = 0;
    bool TermRefuses() const;
    bool MovesBlocked(bool& silent) const;
    int32_t background = -1;
};

class TB_StallInOutItemForm : public StallStockFormBase {
public:
    TB_StallInOutItemForm() : StallStockFormBase(StallSet::Street) {}
    ~TB_StallInOutItemForm() override;
    static TB_StallInOutItemForm& Open();

protected:
    void Forget() override;
};

class TK_StallInOutItemForm : public StallStockFormBase {
public:
    TK_StallInOutItemForm() : StallStockFormBase(StallSet::Portable) {}
    ~TK_StallInOutItemForm() override;
    static TK_StallInOutItemForm& Open();

protected:
    void Forget() override;
};

// ---- the price list ----
class StallPriceFormBase : public Tzor_Form {
public:
    explicit StallPriceFormBase(StallSet set);
    ~StallPriceFormBase() override = default;
    void Show();
    void Close();
    void Fill();
    void AskPrice(int32_t line);
    void AskCancel(int32_t line);
    void CancelConfirmed(bool ok, int32_t line);
    void PriceChosen(int32_t line, uint16_t priceItem, int32_t money, uint16_t count);
    void RefreshPrice(uint16_t item, uint16_t value);
    void RefreshItemPrice(uint16_t item, uint16_t value) { RefreshPrice(item, value); }
    void ShowLineInfo(int32_t line);
    void Draw() override;

    StallSet set;
    TB_ListBox* list = nullptr;
    std::vector<StallEntry> copies;
    int32_t hovered = -1;
    std::string priceText1, priceText2;

protected:
    virtual void Forget() = 0;
    void SendPrice(const StallEntry& line, uint16_t priceItem, uint16_t count, int32_t money);
    int32_t background = -1;
};

class TB_SetItemPriceForm : public StallPriceFormBase {
public:
    TB_SetItemPriceForm() : StallPriceFormBase(StallSet::Street) {}
    ~TB_SetItemPriceForm() override;
    static TB_SetItemPriceForm& Open();

protected:
    void Forget() override;
};

class TK_SetItemPriceForm : public StallPriceFormBase {
public:
    TK_SetItemPriceForm() : StallPriceFormBase(StallSet::Portable) {}
    ~TK_SetItemPriceForm() override;
    static TK_SetItemPriceForm& Open();

protected:
    void Forget() override;
};

// ---- the price input ----
class StallInputPriceFormBase : public Tzor_Form {
public:
    using Chosen = std::function<void(int32_t line, uint16_t priceItem, int32_t money, uint16_t count)>;
    explicit StallInputPriceFormBase(StallSet set);
    ~StallInputPriceFormBase() override = default;
    void Ask(int32_t line, const std::string& title, int32_t money, int32_t count, const std::string& priceItemName,
             Chosen callback);
    void Confirm();
    void Close();
    void Draw() override;

    StallSet set;
    Tzor_Editor *nameEditor = nullptr, *countEditor = nullptr, *moneyEditor = nullptr;
    int32_t line = -1;
    std::string title;
    Chosen chosen;

protected:
    virtual void Forget() = 0;
    int32_t background = -1;
};

class TB_InputPriceForm : public StallInputPriceFormBase {
public:
    TB_InputPriceForm() : StallInputPriceFormBase(StallSet::Street) {}
    ~TB_InputPriceForm() override;
    static TB_InputPriceForm& Open();

protected:
    void Forget() override;
};

class TK_InputPriceForm : public StallInputPriceFormBase {
public:
    TK_InputPriceForm() : StallInputPriceFormBase(StallSet::Portable) {}
    ~TK_InputPriceForm() override;
    static TK_InputPriceForm& Open();

protected:
    void Forget() override;
};

// ---- the hawking lines ----
class StallHawkFormBase : public Tzor_Form {
public:
    explicit StallHawkFormBase(StallSet set);
    ~StallHawkFormBase() override = default;
    void Show();
    void Send();
    void Close();
    void Draw() override;

    StallSet set;
    std::vector<Tzor_Editor*> editors;

protected:
    virtual void Forget() = 0;
    int32_t background = -1;
};

class TB_SetHawkString : public StallHawkFormBase {
public:
    TB_SetHawkString() : StallHawkFormBase(StallSet::Street) {}
    ~TB_SetHawkString() override;
    static TB_SetHawkString& Open();

protected:
    void Forget() override;
};

class TK_SetHawkString : public StallHawkFormBase {
public:
    TK_SetHawkString() : StallHawkFormBase(StallSet::Portable) {}
    ~TK_SetHawkString() override;
    static TK_SetHawkString& Open();

protected:
    void Forget() override;
};

// ---- the buyer window ----
class StallTradeFormBase : public Tzor_Form {
public:
    explicit StallTradeFormBase(StallSet set);
    ~StallTradeFormBase() override = default;
    // "还剩" + count + "个", the price, and the question "请问要买几个？(1..n)" with the count editor, or
    // "没有足够的金钱或物品可购买或负重不足" with editor and buy button disabled.
    void ShowOffer(const StallEntry& entry);
    // What the own character may buy of the offer (the role's bag, money and load).
    static int64_t MaxBuyable(const StallEntry& entry);
    void Buy();
    void CloseSelf();
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    StallSet set;
    StallEntry offer;
    int64_t offeredMax = 0;
    std::string leftText, priceText, prompt;
    Tzor_Editor* countEditor = nullptr;
    Tzor_Button* buyButton = nullptr;
    bool tooltipUp = false;

protected:
    virtual void Forget() = 0;
    int32_t background = -1;
};

class TB_StallTradeForm : public StallTradeFormBase {
public:
    TB_StallTradeForm() : StallTradeFormBase(StallSet::Street) {}
    ~TB_StallTradeForm() override;
    static TB_StallTradeForm& Open();

protected:
    void Forget() override;
};

class TK_StallTradeForm : public StallTradeFormBase {
public:
    TK_StallTradeForm() : StallTradeFormBase(StallSet::Portable) {}
    ~TK_StallTradeForm() override;
    static TK_StallTradeForm& Open();

protected:
    void Forget() override;
};

// ---- the portable stall's money window ----
class Trald_InputEditForm_Money : public Tzor_Form {
public:
    Trald_InputEditForm_Money();
    ~Trald_InputEditForm_Money() override;
    // Made, registered, focused and modal when absent; otherwise nothing.
    static void OpenOnce();
    void Confirm();
    void Close();
    void Draw() override;

    Tzor_Editor* editor = nullptr;

private:
    void Refuse(const std::string& text, bool clear);
    int32_t background = -1;
};

// Closes the street stall's stock, price, price input and buyer windows when open (map entry, reset).
void CloseStreetStallWindows();
