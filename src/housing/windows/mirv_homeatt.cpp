/*
 * Shows the player's house data and carried furniture, and sends or prepares the house commands.
 * Most buttons write a mode into the shared housing controller and then open a dialog that reads
 * it; the door buttons send at once, and selling asks first. Drawing rebuilds furnitureTable from
 * the bag, and the grid cells read that table through ReadyEntryAt with topRow as the scroll
 * offset. The controller's itemSlotsReady flag gates those reads: it is set once the grid exists
 * and dropped when the window is destroyed.
 */
#include "housing/windows/mirv_homeatt.h"

#include <string>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "housing/house_editor.h"
#include "housing/mirv_homehandle.h"
#include "housing/windows/mirv_buystall.h"
#include "housing/windows/mirv_dialogs.h"
#include "housing/windows/mirv_pickup.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// Start and span give the thumb's far end, which the constructor passes as a plain number: 250 +
// 55 = 305 here, and 293 + 155 = 448 for the column thumb. Change them together.
constexpr int32_t RowThumbTop = 250, RowThumbSpan = 55;
constexpr int32_t ColumnThumbLeft = 293, ColumnThumbSpan = 155;
constexpr int32_t GridLeft = 58, GridTop = 225, GridPitch = 40, CellSize = StorageGridCell::Size;

Tmirv_homeHandle* AttHome() { return find<Tmirv_homeHandle>(); }

// 255 for input and a negative confirm or menu leave that field as it is, so (255, 2, -1) changes
// confirmMode alone. Without a controller nothing is stored.
void AttSetModes(uint8_t input, int32_t confirm, int32_t menu) {
    auto* home = AttHome();
    if (!home) return;
    if (input != 255) home->inputMode = input;
    if (confirm >= 0) home->confirmMode = static_cast<uint8_t>(confirm);
    if (menu >= 0) home->menuKind = static_cast<uint8_t>(menu);
}

void AttDoor(uint8_t state) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendHouseRequest10(std::string(1, static_cast<char>(state)));
}

// Floor division, so that a long title's negative offset rounds down as the window centres it.
int32_t AttFloorDiv(int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

Tmirv_homeAttForm::Tmirv_homeAttForm() {
    SetBounds(135, 58, 535, 421);
    picture = orgwin::Pic("pad001");
    housePicture_ = orgwin::Pic("home07");
    using orgwin::PicName;
    rentButton = MakeHudButton(this, 72, 364, 48, 20, PicName("home01", "home01s"), [] {
        // The mode has to be stored before the dialog opens, since the dialog works from the
        // controller's mode. The same order holds for the other buttons below.
        AttSetModes(0, -1, -1);
        Tmirv_InPutForm::Open();
    });
    MakeHudButton(this, 138, 364, 48, 20, PicName("home02", "home02s"), [this] { AskSellHouse(); });
    MakeHudButton(this, 205, 364, 48, 20, PicName("home03", "home03s"), [] {
        AttSetModes(255, -1, 0);
        Tmirv_PickUpForm::Open();
    });
    MakeHudButton(this, 280, 364, 48, 20, PicName("home04", "home04s"), [] {
        AttSetModes(255, -1, 1);
        Tmirv_PickUpForm::Open();
    });
    // The language is read back from the picture name that PicName chose, so the two-pixel shift
    // of the loan button follows the picture in use.
    const bool simplified = std::string(PicName("home06", "home06s")) == "home06s";
    MakeHudButton(this, 419, simplified ? 362 : 364, 48, 20, PicName("home06", "home06s"), [] {
        // The confirmation dialog chooses its layout in its constructor from confirmMode, so
        // setting the mode after Open would be too late for a newly made dialog.
        AttSetModes(255, 2, -1);
        Tmirv_OkCancelForm::Open();
    });
    signButton = MakeHudButton(this, 351, 362, 48, 20, PicName("home08", "home08s"), [] {
        AttSetModes(255, -1, 2);
        Tmirv_PickUpForm::Open();
    });
    MakeHudButton(this, 172, 390, 48, 20, PicName("Market14", "Market15"), [] { AttDoor(1); });
    MakeHudButton(this, 314, 390, 48, 20, PicName("home09", "home09s"), [] { AttDoor(2); });
    MakeHudButton<Tzor_CloseButton>(this, 463, 36, 16, 16, "cls002", [this] { Close(); });
    MakeHudButton(this, 222, 226, 16, 20, "pad002", [this] { ScrollUp(); });
    MakeHudButton(this, 222, 323, 16, 20, "pad003", [this] { ScrollDown(); });
    rowThumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 218, RowThumbTop, 10, 10, RowThumbTop, 305, "scr003");
    MakeHudButton(this, 269, 322, 21, 18, "pad004", [this] { PageLeft(); });
    MakeHudButton(this, 465, 322, 21, 18, "pad005", [this] { PageRight(); });
    columnThumb =
        MakeShownThumb(this, Tzor_ScrollButton::Horizontal, ColumnThumbLeft, 320, 10, 10, ColumnThumbLeft, 448, "scr003");
    visible = true;
    // Lists are reset before the grid is made, because MakeFurnitureGrid ends by letting the cells
    // read them.
    InitLists();
    MakeFurnitureGrid();
}

Tmirv_homeAttForm::~Tmirv_homeAttForm() {
    forget<Tmirv_homeAttForm>(this);
    // The flag is dropped only while the owner mark is still the 1 that MakeFurnitureGrid wrote.
    // With another mark the slots have been claimed elsewhere, and clearing the flag would blank
    // that owner's cells.
    if (auto* home = AttHome(); home && home->itemSlotOwner == 1) home->itemSlotsReady = 0;
}

Tmirv_homeAttForm& Tmirv_homeAttForm::Open() {
    auto& form = FormInstance<Tmirv_homeAttForm>();
    form.Show();
    return form;
}

void Tmirv_homeAttForm::Show() { orgwin::ShowModal(this); }

void Tmirv_homeAttForm::Close() { orgwin::CloseForm(this); }

void Tmirv_homeAttForm::InitLists() {
    pageIndex = 1;
    pageCount = 1;
    topRow = 0;
    rowCount = 0;
    furnitureTable.clear();
}

void Tmirv_homeAttForm::MakeFurnitureGrid() {
    // The cells read the furniture table of this window; a press lays the house out with the piece's kind.
    for (int32_t row = 0; row < ShownRows; ++row)
        for (int32_t column = 0; column < Columns; ++column) {
            auto* cell = new Tmirv_FurnitureItemImage(this, column, row);
            cell->SetBounds(GridLeft + GridPitch * column, GridTop + GridPitch * row, CellSize, CellSize);
            // The callbacks keep a pointer to this window and look the entry up on each call, so a
            // cell follows scrolling and bag changes without being told.
            cell->source = [this](const StorageGridCell& self) -> StorageCellItem {
                const HouseFurnitureEntry* e = ReadyEntryAt(self.column, self.row);
                return e ? StorageCellItem{e->item, e->value, e->uses} : StorageCellItem{};
            };
            cell->priceOf = [this](const Tmirv_FurnitureItemImage& self) -> int32_t {
                const HouseFurnitureEntry* e = ReadyEntryAt(self.column, self.row);
                // -1 marks an empty cell, which keeps it apart from an entry whose price field is
                // 0.
                return e ? e->extra : -1;
            };
            cell->onPress = [this](StorageGridCell& self, bool right) {
                if (!right) FurniturePressed(self.column, self.row);
            };
            cells.push_back(cell);
        }
    if (auto* home = AttHome()) {
        home->itemSlotOwner = 1;
        home->itemSlotsReady = 1;
    }
}

// Runs on every draw, by way of DrawTexts. Clearing and refilling the vector invalidates pointers
// from EntryAt, so no caller may keep one across a draw.
void Tmirv_homeAttForm::RebuildFurniture() {
    furnitureTable.clear();
    if (const auto* role = find<Tzor_Role>()) {
        const BagPage& page = role->Page(3);
        for (const InventorySlot& slot : page.slots) {
            if (furnitureTable.size() >= MaxFurniture) break;
            if (slot.item < FirstFurnitureItem || slot.item > LastFurnitureItem) continue;
            furnitureTable.push_back({slot.item, slot.value, slot.uses, static_cast<int32_t>(slot.price)});
        }
    }
    const auto count = static_cast<int32_t>(furnitureTable.size());
    // Rounds up to full rows and adds 2, which lets the last filled row scroll to the top of the
    // grid: 5 items give 4 rows and a largest topRow of 1, 12 items give 5 rows and a largest
    // topRow of 2. An empty bag gives 2, less than ShownRows, so ScrollDown does nothing.
    rowCount = count % Columns != 0 ? count / Columns + 3 : count / Columns + 2;
}

void Tmirv_homeAttForm::ScrollUp() {
    if (topRow < 1) return;
    --topRow;
    PlaceRowThumb();
}

void Tmirv_homeAttForm::ScrollDown() {
    if (topRow >= rowCount - ShownRows) return;
    ++topRow;
    PlaceRowThumb();
}

void Tmirv_homeAttForm::PlaceRowThumb() {
    // Equal counts would divide by zero below. With 5 rows and topRow 1 the thumb goes to 250 + 55
    // * 1 / 2 = 277.
    if (rowCount == ShownRows) return;
    rowThumb->SetTop(RowThumbTop + RowThumbSpan * topRow / (rowCount - ShownRows));
}

void Tmirv_homeAttForm::PageLeft() {
    if (pageIndex > 1) --pageIndex;
    else if (pageIndex == 0) pageIndex = 1;
    PlaceColumnThumb();
}

void Tmirv_homeAttForm::PageRight() {
    if (pageIndex < pageCount) ++pageIndex;
    // Also pulls the index back when pageCount has become smaller than the current page.
    if (pageIndex > pageCount) pageIndex = pageCount;
    PlaceColumnThumb();
}

void Tmirv_homeAttForm::PlaceColumnThumb() {
    if (pageCount <= 1) return columnThumb->SetLeft(ColumnThumbLeft);
    // Page 1 sits at the left end and the last page at the right: page 3 of 5 gives 293 + 155 * 2
    // / 4 = 370. The early return covers a single page, where the divisor would be 0.
    columnThumb->SetLeft(ColumnThumbLeft + ColumnThumbSpan * (pageIndex - 1) / (pageCount - 1));
}

void Tmirv_homeAttForm::AskSellHouse() {
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return;
    // The answer arrives through a callback that captures nothing and finds the sender at that
    // moment, so it does not depend on this window still existing.
    ask->AskWithId(0, "你确定要卖掉此房屋吗?(注意! 售屋前请先清空屋内家俱, 否则一律没收)"_gbk, [](bool ok, int32_t) {
        if (!ok) return;
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendHouseRequest3();
    });
}

// Each byte moves the title 7 pixels to the left: 9 bytes give 79 + 21 = 100, and 16 bytes give 79
// - 28 = 51.
int32_t Tmirv_homeAttForm::TitleX(int32_t bytes) { return 79 + AttFloorDiv(168 - 14 * bytes, 2); }

const HouseFurnitureEntry* Tmirv_homeAttForm::EntryAt(int32_t column, int32_t row) const {
    if (column < 0 || column >= Columns || row < 0 || row >= ShownRows) return nullptr;
    // Cells map to the table row by row: topRow 1, row 2 and column 3 give (1 + 2) * 4 + 3 = 15.
    // The bounds test then turns cells past the last item into null.
    const int64_t index = (int64_t{topRow} + row) * Columns + column;
    if (index < 0 || index >= static_cast<int64_t>(furnitureTable.size())) return nullptr;
    return &furnitureTable[static_cast<size_t>(index)];
}

void Tmirv_homeAttForm::DrawHousePicture() {
    const auto* home = AttHome();
    if (!home || home->houseKind < 1) return;
    // Kinds count from 1, and the sheet holds seven pictures of 170 by 113 in a row. Kind 9 gives
    // k = 8, column 1 and row 1, hence the area from (170, 113) to (340, 226).
    const int32_t k = home->houseKind - 1;
    const int32_t col = k % 7, row = k / 7;
    Painter().DrawPicRect(housePicture_, 192, 120, UiRect{col * 170, row * 113, col * 170 + 170, row * 113 + 113}, true);
}

void Tmirv_homeAttForm::DrawTexts() {
    RebuildFurniture();
    UiPainter& paint = Painter();
    // Coordinates are relative to the window, and the text width allows 12 pixels for each byte.
    const auto text = [&](int32_t x, int32_t y, uint16_t colour, const std::string& s) {
        paint.DrawText(0, left + x, top + y, 0, colour, 0, static_cast<int32_t>(s.size()) * 12, 12, s, true);
    };
    paint.DrawText(0, left + 124, top + 22, 0, 0x0015, 0, 408, 12, "欲布置家请在家具图形上按下滑鼠左键"_gbk, true);
    const auto* role = find<Tzor_Role>();
    const std::string own = role ? role->GetName() : std::string();
    const std::string title = own + "的家"_gbk;
    paint.DrawText(0, left + TitleX(static_cast<int32_t>(title.size())), top + 194, 1, 0x07FF, 0,
                   static_cast<int32_t>(title.size()) * 12, 24, title, true);
    const auto* home = AttHome();
    // Without a controller the hint and the title still appear, but the labels and values are left
    // out.
    if (!home) return;
    constexpr uint16_t Label = 0xFFE0, Value = 0xFFFF;
    text(280, 75, Label, "房主"_gbk);
    text(385, 75, Value, own);
    text(280, 105, Label, "家的种类"_gbk);
    text(385, 105, Value, home->houseKindName);
    text(280, 135, Label, "家的住址"_gbk);
    text(310, 155, Value, home->houseAddress);
    text(280, 185, Label, "房屋总价"_gbk);
    text(385, 185, Value, std::to_string(home->housePrice) + " 两"_gbk);
    text(280, 215, Label, "房屋税金"_gbk);
    text(385, 215, Value, std::to_string(home->houseTax) + " 两"_gbk);
    text(280, 245, Label, "房屋贷款金额"_gbk);
    text(385, 245, Value, std::to_string(home->loanInstalment) + " 两"_gbk);
    text(280, 275, Label, "贷款期数剩"_gbk);
    text(385, 275, Value, std::to_string(home->loanPeriodsLeft) + "期"_gbk);
}

// Both a closed gate and an empty cell come back as null. FurniturePressed therefore tests the
// flag itself, as it ignores the first case but still sends a request for the second.
const HouseFurnitureEntry* Tmirv_homeAttForm::ReadyEntryAt(int32_t column, int32_t row) const {
    const auto* home = AttHome();
    return home && home->itemSlotsReady == 1 ? EntryAt(column, row) : nullptr;
}

void Tmirv_homeAttForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    DrawHousePicture();
    DrawTexts();
}

void Tmirv_homeAttForm::FurniturePressed(int32_t column, int32_t row) {
    const auto* home = AttHome();
    if (!home || home->itemSlotsReady != 1) return;
    // An empty cell names no kind; the request goes all the same, as for any kind below 23.
    const HouseFurnitureEntry* e = EntryAt(column, row);
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    // A missing own character gives map number 0. The entry is used before Close, while the
    // window's table is still there.
    RequestHouseLayout(Tmirv_FurnitureItemImage::FurnitureKindOf(e ? e->item : 0), own ? own->mapNumber : 0);
    Close();
}

void Tmirv_homeAttForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Drawing refreshes furnitureTable, so the cells updated afterwards read the bag as it is in
    // this pass.
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
