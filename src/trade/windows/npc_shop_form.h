#pragma once
// The NPC shop window: the bag page the shop deals with and the shop's stock as 5 x 4 item grids, the
// buy and sell baskets (one shown at a time, by the mode tabs), the totals and the trade, clear and close
// buttons. It shows the shop's data object (features/trade/vosk_store.h) and sends through it; the bag
// and money change only when the server's answers arrive.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_image.h"
#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_ScrollButton;
class TVosk_Store;
class TVosk_Store_Form;

// One 36 x 36 cell of the shop window; it reads what it shows from the window every frame.
class TVosk_ItemImage : public Tzor_Image {
public:
    enum Kind : uint8_t { Bag = 0, Stock = 1, BuyBasket = 2, SellBasket = 3 };
    static constexpr int32_t Size = 36;
    static constexpr uint32_t TooltipDelayMs = 400;

    TVosk_ItemImage(TVosk_Store_Form* owner, Kind kind, int32_t column, int32_t row);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void FireEnter() override;
    void FireLeave() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

    Kind kind;
    int32_t column = 0, row = 0;
    bool hovering = false;
    uint32_t hoverStart = 0;

private:
    TVosk_Store_Form* owner_;
};

class TVosk_Store_Form : public Tzor_Form {
public:
    static constexpr int32_t Columns = 5, VisibleRows = 4, Pitch = 40;
    // The headquarters dialogue's shop marks the command panel's pending item with this value.
    static constexpr uint16_t HeadquartersShopMark = 58204;

    TVosk_Store_Form();
    ~TVosk_Store_Form() override;

    // The shop opens (message 27): makes, shows, focuses and makes modal the window; an open one takes
    // the new offers instead, its page following a new first good.
    static void Open();

    // The cell's item, value, uses and price (price -1: none); item 0 when the cell shows nothing.
    struct Shown {
        uint16_t item = 0, value = 0;
        uint8_t uses = 0;
        int32_t price = -1;
    };
    Shown CellContent(const TVosk_ItemImage& cell) const;
    // The 0-based bag slot or stock position a bag or stock cell shows now; the basket index otherwise.
    int32_t CellIndex(const TVosk_ItemImage& cell) const;

    void CellClicked(const TVosk_ItemImage& cell);
    void CellRightClicked(const TVosk_ItemImage& cell);
    void SetMode(uint8_t mode);
    void Confirm();
    void ClearBasket();
    void Close();
    void RefreshRows();
    void ScrollRows(bool stock, int32_t delta);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::array<int32_t, 2> topRow{};    // bag grid, stock grid
    std::array<int32_t, 2> rowCount{};  // ceil(n / 5) + 3
    std::string totalLabel, moneyLabel;
    std::vector<TVosk_ItemImage*> cells;

private:
    void AskBuyQuantity(int32_t position);
    void AskSellQuantity(int32_t slot);
    void PlaceThumbs();
    int32_t background_ = -1;
    std::array<Tzor_ScrollButton*, 2> thumbs_{};
    Tzor_Button* buyTab_ = nullptr;
    Tzor_Button* sellTab_ = nullptr;
};
