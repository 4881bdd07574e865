/*
 * Lets the player move bag items into a list of offers and send that list to the trade. Dropping a
 * bag cell copies its slot into the first free place and marks the slot; dropping a chosen cell
 * undoes both. The tab and its scroll position decide which slot a bag cell stands for, so drawing
 * and choosing share the same mapping. Marks in the role's bag and entries in the list have to
 * agree, so whoever empties the list must see to it that the marks are lifted as well.
 */
#include "pets/windows/fyx_itemselectform.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "pets/windows/fyx_pettradeform.h"
#include "player/pet_items.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

const char* Pick(const char* simplified, const char* other) { return IsSimplifiedChinese(false) ? simplified : other; }

bool In(uint16_t item, uint16_t first, uint16_t last) { return item >= first && item <= last; }

// Gives 0 when there is no item table or the record is too short to hold a price. A negative price
// is passed on, and ChooseSlot refuses such an item.
int32_t PriceOf(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return 0;
    const std::string& record = table->GetItemRecord(item);
    return record.size() >= itemrec::Price + 4 ? bytes::GetI32(record, itemrec::Price) : 0;
}

}  // namespace

Tfyx_ItemSelectForm::Tfyx_ItemSelectForm() {
    SetBounds(100, 30, 549, 435);
    background_ = Painter().FindPic("ivt001");
    auto* close = MakeHudButton<Tzor_CloseButton>(this, 484, 38, 16, 20, "cls002");
    close->OnClick = [this] { CloseClick(); };
    MakeHudButton(this, 333, 342, 56, 30, "saf001", [this] { OkClick(); });
    MakeHudButton(this, 405, 342, 56, 30, "saf002", [this] { CancelClick(); });
    static const char* const Plainer[4] = {"tab001", "tab002", "tab003", "tab004"};
    static const char* const Simpler[4] = {"tab001s", "tab002s", "tab003s", "tab004s"};
    for (int32_t n = 1; n <= 4; ++n) {
        auto* tab = MakeHudButton<Tzor_TabButton>(this, 16 + 50 * n, 187, 56, 20, Pick(Simpler[n - 1], Plainer[n - 1]));
        tab->id = n;
        // The number is captured by value, so each tab keeps its own after the loop has moved on.
        tab->OnClick = [this, n] {
            currentTab = n;
            TabClick();
        };
        tabs[static_cast<size_t>(n - 1)] = tab;
    }
    const auto dropped = [this](Tzor_Image* cell, Tzor_Object* target) { CellDropped(cell, target); };
    for (int32_t r = 0; r < BagRows; ++r)
        for (int32_t c = 0; c < BagColumns; ++c) {
            // A cell knows just its column and row in the grid; the slot is worked out when
            // needed, so scrolling and changing tabs leave the cells untouched.
            auto* cell = new Tfyx_PetItemImage(this, BagCellKind, c, r);
            cell->SetBounds(66 + 40 * c, 210 + 40 * r, Tfyx_PetItemImage::Size, Tfyx_PetItemImage::Size);
            cell->OnDrop = dropped;
            bagCells.push_back(cell);
        }
    for (int32_t r = 0; r < ChosenRows; ++r)
        for (int32_t c = 0; c < ChosenColumns; ++c) {
            auto* cell = new Tfyx_PetItemImage(this, ChosenCellKind, c, r);
            cell->gridFlag = 1;
            cell->SetBounds(320 + 40 * c, 80 + 40 * r, Tfyx_PetItemImage::Size, Tfyx_PetItemImage::Size);
            cell->OnDrop = dropped;
            chosenCells.push_back(cell);
        }
    scroll = new Tzor_ScrollBar(this);
    scroll->SetBounds(269, 205, 26, 166);
    UseItemListScrollLook(*scroll, 110);
    scroll->OnChange = [this] { ScrollChange(); };
    visible = true;
    currentTab = 1;
    tabs[0]->SetSelected(true);
    // This needs the scroll bar made above, whose range it sets.
    UpdateScrollRanges();
    ClearChosen();
}

Tfyx_ItemSelectForm::~Tfyx_ItemSelectForm() {
    // Another instance may be the registered one by now, and its registration must stay.
    if (find<Tfyx_ItemSelectForm>() == this) forget<Tfyx_ItemSelectForm>(this);
}

void Tfyx_ItemSelectForm::Open() {
    // OkClick lifts the marks but leaves its entries in the list; they are dropped here so that a
    // new pick starts empty.
    ClearChosen();
    UpdateScrollRanges();
    visible = true;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

// Lifts no marks, so a caller with entries still in the list must release them first, as
// CancelClick does.
void Tfyx_ItemSelectForm::Close() {
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->QueueHide(this);
    }
    // The trade window under it takes the modal state back.
    if (auto* trade = find<Tfyx_PetTradeForm>(); trade && trade->visible)
        if (auto* manager = find<Tzor_MenuHandler>()) {
            manager->SetFocus(trade);
            manager->SetModal(true, trade);
        }
}

// Empties the places without touching the bag marks; ReleaseChosen does both.
void Tfyx_ItemSelectForm::ClearChosen() { chosen.fill({}); }

// Works out how far each page scrolls, down to its last row standing at the top: 12 slots fill 3
// rows, so the last top row is 2. An empty page or a missing role gives 0.
void Tfyx_ItemSelectForm::UpdateScrollRanges() {
    const auto* role = find<Tzor_Role>();
    for (int32_t page = 1; page <= 4; ++page)
        tabLastTopRow[static_cast<size_t>(page - 1)] = LastTopRow(role ? role->Page(page).length : 0);
    const auto t = static_cast<size_t>(std::clamp(currentTab, 1, 4) - 1);
    // A page may have become shorter since it was last scrolled. The other tabs keep their old
    // position until they are selected, when TabClick comes through here.
    tabTopRow[t] = std::clamp(tabTopRow[t], 0, tabLastTopRow[t]);
    if (scroll) scroll->SetRange(0, tabLastTopRow[t], tabTopRow[t]);
}

void Tfyx_ItemSelectForm::TabClick() {
    currentTab = std::clamp(currentTab, 1, 4);
    for (int32_t n = 1; n <= 4; ++n) tabs[static_cast<size_t>(n - 1)]->SetSelected(n == currentTab);
    UpdateScrollRanges();
}

void Tfyx_ItemSelectForm::ScrollChange() {
    const auto t = static_cast<size_t>(std::clamp(currentTab, 1, 4) - 1);
    tabTopRow[t] = std::clamp(scroll->position, 0, tabLastTopRow[t]);
}

int32_t Tfyx_ItemSelectForm::BagSlotOf(const Tfyx_PetItemImage& cell) const {
    const auto t = static_cast<size_t>(std::clamp(currentTab, 1, 4) - 1);
    // With top row 3, the cell in row 1, column 2 stands for slot (3 + 1) * 5 + 2 = 22.
    const int32_t slot = (tabTopRow[t] + cell.row) * BagColumns + cell.column;
    return slot >= 0 && slot < BagPage::Slots ? slot : -1;
}

// The drop target is ignored: the kind of the dragged cell alone decides between choosing and
// releasing, wherever it lands.
void Tfyx_ItemSelectForm::CellDropped(Tzor_Image* image, Tzor_Object*) {
    const auto* cell = dynamic_cast<const Tfyx_PetItemImage*>(image);
    if (!cell) return;
    if (cell->cellKind == BagCellKind) {
        if (const int32_t slot = BagSlotOf(*cell); slot >= 0) ChooseSlot(std::clamp(currentTab, 1, 4), slot);
    } else if (cell->cellKind == ChosenCellKind) {
        ReleasePlace(cell->column, cell->row);
    }
}

bool Tfyx_ItemSelectForm::IsHiddenThirdPageItem(uint16_t item) {
    return In(item, 47037, 47072) || In(item, 47085, 47090) || In(item, 47115, 47138) || In(item, 47147, 47160);
}

bool Tfyx_ItemSelectForm::MayShow(int32_t page, uint16_t item, uint8_t state) {
    // The top bit of the state is masked off before the test: an offered slot with that bit set,
    // 0x95, still reads as 21 and is hidden, while 15 is shown.
    if (item == 0 || (state & 0x7F) >= 16) return false;
    return !(page == 3 && IsHiddenThirdPageItem(item));
}

void Tfyx_ItemSelectForm::ChooseSlot(int32_t page, int32_t slot) {
    auto* role = find<Tzor_Role>();
    if (!role || page < 1 || page > 4 || slot < 0 || slot >= BagPage::Slots) return;
    InventorySlot& s = role->Slot(page, slot);
    // Only what the grid shows can be chosen: a marked or hidden slot would be offered twice.
    if (!MayShow(page, s.item, s.state)) return;
    if (!IsItemAuctionable(s.item, 0)) return notices::Notice("此物品不可拍卖"_gbk, 0);
    if (PriceOf(s.item) < 0) return;
    // With every place taken the slot stays unmarked, so it is not hidden without being offered.
    if (!AddChosen(s.item, s.value, s.uses)) return;
    // The top bit survives and the low seven are replaced, so 0x85 becomes 0x95. MayShow then
    // refuses the slot, which hides it and blocks a second choice.
    s.state = static_cast<uint8_t>((s.state & 0x80) | OfferedMark);
}

// Item 0 means a free place, so a gap left by a release is filled before the places after it.
bool Tfyx_ItemSelectForm::AddChosen(uint16_t item, uint16_t value, uint8_t uses) {
    for (ChosenEntry& e : chosen)
        if (e.item == 0) {
            e = {item, value, uses};
            return true;
        }
    return false;
}

void Tfyx_ItemSelectForm::ReleasePlace(int32_t column, int32_t row) {
    if (column < 0 || column >= ChosenColumns || row < 0 || row >= ChosenRows) return;
    ChosenEntry& e = chosen[static_cast<size_t>(row * ChosenColumns + column)];
    if (e.item == 0) return;
    // An entry keeps no page or slot number, so the slot is described by item, value and uses. The
    // call must come before the entry is emptied.
    Tfyx_PetTradeForm::ReleaseOfferedSlot(e.item, e.value, e.uses);
    e = {};
}

void Tfyx_ItemSelectForm::ReleaseChosen() {
    for (ChosenEntry& e : chosen)
        if (e.item != 0) {
            Tfyx_PetTradeForm::ReleaseOfferedSlot(e.item, e.value, e.uses);
            e = {};
        }
}

void Tfyx_ItemSelectForm::OkClick() {
    // Without a trade window nothing is sent or released, and the form stays open.
    if (!find<Tfyx_PetTradeForm>()) return;
    std::string entries;
    // Empty places are packed too, so the message has 24 entries and each keeps its position. A
    // byte 1 follows every packed item.
    for (const ChosenEntry& e : chosen) {
        entries += PackPetWireItem({e.item, e.value, e.uses});
        entries.push_back(1);
        if (e.item != 0) Tfyx_PetTradeForm::ReleaseOfferedSlot(e.item, e.value, e.uses);
    }
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendPetTradeItem(1, entries);
    Close();
}

void Tfyx_ItemSelectForm::CancelClick() {
    // The release comes first because Close leaves the marks in place.
    ReleaseChosen();
    Close();
}

void Tfyx_ItemSelectForm::CloseClick() { CancelClick(); }

bool Tfyx_ItemSelectForm::PetCellEntryAt(const Tfyx_PetItemImage& cell, PetCellEntry& out) const {
    if (cell.cellKind == BagCellKind) {
        const auto* role = find<Tzor_Role>();
        const int32_t page = std::clamp(currentTab, 1, 4);
        const int32_t slot = BagSlotOf(cell);
        if (!role || slot < 0) return false;
        const InventorySlot& s = role->Page(page).slots[static_cast<size_t>(slot)];
        // The same test as in ChooseSlot, so a cell shows an item only where that test would let
        // it be chosen.
        if (!MayShow(page, s.item, s.state)) return false;
        out = {s.item, s.value, s.uses, 0, -1};
        return true;
    }
    if (cell.cellKind == ChosenCellKind) {
        if (cell.column < 0 || cell.column >= ChosenColumns || cell.row < 0 || cell.row >= ChosenRows) return false;
        const ChosenEntry& e = chosen[static_cast<size_t>(cell.row * ChosenColumns + cell.column)];
        // The entry is filled in even for an empty place; the false result tells the caller not to
        // use it.
        out = {e.item, e.value, e.uses, 0, -1};
        return e.item != 0;
    }
    return false;
}

void Tfyx_ItemSelectForm::Draw() { Painter().DrawPic(background_, left, top, true); }

void Tfyx_ItemSelectForm::Update(Tzor_MenuHandler& manager) {
    // While hidden, the form neither draws nor passes the update to its children.
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
