#pragma once
// The house attributes window: the current house's owner, kind, address, price, tax and loan, the
// furniture items carried in the bag, and the buttons of every house command (rent out, sell, authorise,
// withdraw, pay loan, signboard, door). The command window opens it only inside a house and only for the
// owner or the tenant; what it shows is read live from the housing controller and the bag.
#include <cstdint>
#include <vector>

#include "ui/zor_menu.h"

class Tmirv_FurnitureItemImage;
class Tzor_Button;
class Tzor_ScrollButton;

// A furniture item of the bag as the window lists it.
struct HouseFurnitureEntry {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    int32_t extra = 0;
};

class Tmirv_homeAttForm : public Tzor_Form {
public:
    static constexpr size_t MaxFurniture = 240;
    static constexpr int32_t Columns = 4, ShownRows = 3;
    static constexpr uint16_t FirstFurnitureItem = 49501, LastFurnitureItem = 49522;

    Tmirv_homeAttForm();
    ~Tmirv_homeAttForm() override;
    // Made and registered when absent, then shown modally.
    static Tmirv_homeAttForm& Open();
    void Show();
    void Close();
    void InitLists();
    void MakeFurnitureGrid();
    // The furniture items of the third bag page, in slot order, at most MaxFurniture; then the row count.
    void RebuildFurniture();
    void ScrollUp();
    void ScrollDown();
    void PlaceRowThumb();
    void PageLeft();
    void PageRight();
    void PlaceColumnThumb();
    // Asks whether to sell the house; OK sends the sale.
    void AskSellHouse();
    // The x of the title of `bytes` bytes (centred over the house picture, rounding down).
    static int32_t TitleX(int32_t bytes);
    // The entry the grid cell (column, row) shows; null for an empty cell.
    const HouseFurnitureEntry* EntryAt(int32_t column, int32_t row) const;

    // A left press on the furniture cell (column, row) asks to lay the house out with that piece's kind
    // and closes the window.
    void FurniturePressed(int32_t column, int32_t row);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::vector<HouseFurnitureEntry> furnitureTable;
    int32_t topRow = 0, rowCount = 0;
    uint8_t pageIndex = 1, pageCount = 1;
    Tzor_Button* rentButton = nullptr;
    Tzor_Button* signButton = nullptr;
    Tzor_ScrollButton* rowThumb = nullptr;
    Tzor_ScrollButton* columnThumb = nullptr;
    // The twelve furniture cells, row by row; each shows EntryAt(its column, its row) and, after 400 ms
    // of hovering, its tooltip with the entry's price field.
    std::vector<Tmirv_FurnitureItemImage*> cells;

private:
    void DrawHousePicture();
    void DrawTexts();
    // EntryAt while the controller lets the cells read their table.
    const HouseFurnitureEntry* ReadyEntryAt(int32_t column, int32_t row) const;
    int32_t housePicture_ = -1;
};
