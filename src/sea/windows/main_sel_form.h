#pragma once
// The shipyard and harbour menu an NPC opens (build, rebuild, repair; launch, buy, sell, supply,
// consign) and the consignment market the server sends: a small window with a column of text rows.
// Most rows only send a ship request; the server answers with a list of the player's ships, which the
// ship choice list shows. A few open the new-ship window, the supply window or the shared list window.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_CloseButton;
class TDask_ScrollBar;
struct ShipItemRecord;

class TDask_MainSelForm : public Tzor_Form {
public:
    enum Mode : uint8_t { Shipyard = 1, Harbour = 2, Market = 3 };
    static constexpr int32_t RowHeight = 16;
    static constexpr int32_t MarketRowsShown = 16;
    static constexpr int32_t MarketRowPitch = 21;
    static constexpr int32_t LaunchMoney = 200'000;
    static constexpr int32_t BuyFishingLevel = 5;

    // One consigned ship: its id, asking price, the byte length of its name (which starts the row) and
    // its row text. One record per entry keeps the four together through additions and removals.
    struct MarketRow {
        uint8_t id = 0;
        int32_t price = 0;
        uint8_t nameLength = 0;
        std::string text;
    };

    // mode 1..3 and the menu kind 1..5 (which rows a harbour shows).
    TDask_MainSelForm(uint8_t mode, uint8_t kind);
    ~TDask_MainSelForm() override;

    // The menu an NPC service asks for: "menu" is mode × 10 + kind. Made, registered and opened when no
    // menu is open.
    static void OpenFromService(int32_t menu);
    // Message 186 sub-code 104: the market, filled from the body after the sub-code. An open market is
    // filled again, an open harbour menu gives way. A malformed entry raises after the menu is shown with
    // the entries read before it.
    static void OpenMarket(std::string_view payload);

    // Fills the rows (the market from its payload), takes the focus and goes modal.
    void Open(std::string_view payload);
    // Sub-codes 105 and 106: one entry added at the end; the entry with the id removed (unknown: nothing).
    void AddMarketEntry(std::string_view record);
    void RemoveMarketEntry(std::string_view record);
    // The name of a ship item of the menu's own copy of the item table; empty when none has the id.
    std::string GetShipItemName(uint8_t id) const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    void NewShipNameEntered(bool ok, const std::string& text);
    void BoughtShipNameEntered(bool ok, const std::string& text);
    // The shared list's checks before it asks for the bought ship's name: the selected market row still
    // holds the entry whose equipment was asked for.
    bool SelectedStillAsked() const;
    void Close();

    // The row under a screen point: modes 1 and 2 by their click band, the market by its highlight band
    // (clicked: its click band); -1 for none. The market answers the entry index.
    int32_t RowAt(int32_t x, int32_t y, bool clicked) const;
    // Modes 1 and 2: the row's rectangle on the screen.
    UiRect MenuRow(int32_t i) const;

    uint8_t mode = 1;
    uint8_t kind = 1;
    uint8_t rowPitch = 21;
    uint8_t firstRowTop = 135;
    uint16_t normalColour = 0x001F;
    uint16_t hoverColour = 0xFFFF, hoverBackground = 0x001F;
    std::vector<std::string> rows;  // modes 1 and 2
    std::vector<MarketRow> market;  // mode 3
    int32_t selectedRow = -1;
    uint8_t askedId = 0;
    std::string askedName;
    std::vector<ShipItemRecord> shipItems;
    Tzor_CloseButton* closeButton = nullptr;
    TDask_ScrollBar* scrollBar = nullptr;

private:
    void LayOut();
    void LoadShipItems();
    void FinishOpen();
    void ShipyardRow(int32_t row);
    void HarbourRow(int32_t row);
    void SeaSupplyRow(int32_t row);
    void MarketClick(int32_t entry);
    void DrawRow(int32_t x, int32_t y, int32_t width, const std::string& text, bool lit);
    bool closed_ = false;
};
