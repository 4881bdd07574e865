/*
 * Lists the pets on sale, shows the one picked and asks the server to buy it. ShowStore clears the
 * last visit's state, then FillList rebuilds the shared list from SaleList and the item table, and
 * the cells read that list through PetCellEntryAt. A click goes from PetCellSelect to SelectEntry,
 * which sets the figure, the price and a selection counted from 1; BuyClick turns that selection
 * into a purchase code. The code depends on list order, so SaleList and PetCode have to change
 * together.
 */
#include "pets/windows/fyx_petstoreform.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "pets/windows/fyx_petform.h"
#include "pets/windows/pet_figure_offsets.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

void Tfyx_PetStore::Add(uint16_t item, uint16_t value, uint8_t uses, int32_t price) {
    // Past 100 entries the new one is dropped without a sign to the caller.
    if (Count() < Capacity) entries.push_back({item, value, uses, price});
}

// The pointer leads into the vector, so a later Add or Clear can make it invalid: use it at once
// and don't keep it.
const ShopEntry* Tfyx_PetStore::At(int32_t position) const {
    return position >= 0 && position < Count() ? &entries[static_cast<size_t>(position)] : nullptr;
}

Tfyx_PetStore& ThePetStore() {
    static Tfyx_PetStore store;
    return store;
}

Tfyx_PetStoreForm::Tfyx_PetStoreForm() {
    SetBounds(130, 60, 536, 425);
    UiPainter& paint = Painter();
    background_ = paint.FindPic("pad017");
    MakeHudButton<Tzor_CloseButton>(this, 471, 44, 16, 16, "cls002");
    MakeHudButton(this, 249, 135, 17, 20, "pad018", [this] { ListUp(); });
    MakeHudButton(this, 249, 274, 17, 20, "pad019", [this] { ListDown(); });
    thumb_ = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 245, ThumbMin, 10, 10, ThumbMin, ThumbMax,
                            "scr003");
    thumb_->OnMove = [this] {
        if (rowCount <= visibleRows) return;
        // Scales thumb travel to rows: with 6 rows and 4 in view, a thumb at 205 gives (205 - 155)
        // * 2 / 100 = row 1. The division rounds down, so the last row is reached only at 255.
        topRow = std::max(0, (thumb_->Position() - ThumbMin) * (rowCount - visibleRows) / (ThumbMax - ThumbMin));
    };
    MakeHudButton(this, 136, 348, 74, 30, "pad020", [this] { BuyClick(); });
    MakeHudButton(this, 324, 348, 74, 30, "pad021", [this] { ClearSelectionClick(); });
    for (int32_t r = 0; r < VisibleRows; ++r)
        for (int32_t c = 0; c < Columns; ++c) {
            auto* cell = new Tfyx_PetItemImage(this, 0, c, r);
            cell->SetBounds(45 + 40 * c, 133 + 40 * r, Tfyx_PetItemImage::Size, Tfyx_PetItemImage::Size);
            cells.push_back(cell);
        }
    visible = true;
    Reset();
}

Tfyx_PetStoreForm::~Tfyx_PetStoreForm() {
    if (find<Tfyx_PetStoreForm>() == this) forget<Tfyx_PetStoreForm>(this);
}

void Tfyx_PetStoreForm::ShowStore() {
    Reset();
    FillList();
    visible = true;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

void Tfyx_PetStoreForm::Reset() {
    topRow = 0;
    selection = 0;
    figure = 0;
    interval = 150;
    lastTick = FrameTick;
    frame = 0;
    direction = 5;
    price = 0;
    const auto* role = find<Tzor_Role>();
    moneyLabel = std::to_string(role ? role->Money() : 0);
    priceLabel.clear();
    PlaceThumb();
}

void Tfyx_PetStoreForm::FillList() {
    Tfyx_PetStore& store = ThePetStore();
    store.Clear();
    const auto* table = find<Tzor_ItemTable>();
    for (uint16_t kind : SaleList) {
        int32_t itemPrice = 0;
        uint8_t uses = 0;
        if (table) {
            const std::string& record = table->GetItemRecord(kind);
            // Four bytes are read at the price offset, so a shorter record keeps the price at 0.
            // The pet is still listed, which holds the positions PetCode counts on.
            if (record.size() >= itemrec::Price + 4) itemPrice = bytes::GetI32(record, itemrec::Price);
            uses = table->UsesMaxOf(kind);
        }
        store.Add(kind, 0, uses, itemPrice);
    }
    visibleRows = VisibleRows;
    const int32_t count = store.Count();
    // Rows needed plus three spare ones: 14 pets give 14 / 5 + 4 = 6 rows, and 15 would give 3 + 3
    // = 6 as well. With 4 in view the list scrolls by 2.
    rowCount = count % Columns != 0 ? count / Columns + 4 : count / Columns + 3;
    PlaceThumb();
}

void Tfyx_PetStoreForm::SelectEntry(int32_t position) {
    const ShopEntry* e = ThePetStore().At(position);
    figure = e ? Tzor_Role::GetPetFigure(e->item) : 0;
    price = e ? static_cast<uint32_t>(std::max(0, e->price)) : 0;
    priceLabel = std::to_string(price);
    // Counted from 1 because 0 means nothing is selected; the clamp keeps the value within one
    // byte.
    selection = static_cast<uint8_t>(std::clamp(position + 1, 0, 255));
}

// Follows the gaps in SaleList so that the code equals the kind less 52000: selection 5 is 52006
// and gives 6, selection 7 is 52011 and gives 11, selection 12 is 52017 and gives 17.
uint8_t Tfyx_PetStoreForm::PetCode(int32_t p) {
    if (p <= 4) return static_cast<uint8_t>(p);
    if (p <= 6) return static_cast<uint8_t>(p + 1);
    if (p <= 11) return static_cast<uint8_t>(p + 4);
    return static_cast<uint8_t>(p + 5);
}

void Tfyx_PetStoreForm::BuyClick() {
    // Any selected cell sends its code, an empty one too: the server alone knows what it sells, and a
    // code it does not sell comes back as a failed purchase.
    if (selection != 0)
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendPetStoreCommand(1, PetCode(selection));
    Close();
}

void Tfyx_PetStoreForm::ClearSelectionClick() {
    figure = 0;
    selection = 0;
    priceLabel.clear();
}

void Tfyx_PetStoreForm::Close() {
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->QueueHide(this);
    }
}

void Tfyx_PetStoreForm::ListUp() {
    if (topRow >= 1) --topRow;
    PlaceThumb();
}

void Tfyx_PetStoreForm::ListDown() {
    if (topRow < rowCount - visibleRows) ++topRow;
    PlaceThumb();
}

void Tfyx_PetStoreForm::PlaceThumb() {
    if (!thumb_) return;
    // The reverse of the thumb's OnMove: row 1 of 2 scroll steps stands at 155 + 100 * 1 / 2 =
    // 205. The test also keeps the divisor above zero.
    thumb_->top = rowCount > visibleRows ? ThumbMin + (ThumbMax - ThumbMin) * topRow / (rowCount - visibleRows) : ThumbMin;
}

bool Tfyx_PetStoreForm::PetCellEntryAt(const Tfyx_PetItemImage& cell, PetCellEntry& out) const {
    // The cells stay put and topRow shifts what they show: with topRow 1, the cell at row 1,
    // column 2 is position (1 + 1) * 5 + 2 = 12, kind 52018.
    const ShopEntry* e = ThePetStore().At((topRow + cell.row) * Columns + cell.column);
    if (!e) return false;
    out = {e->item, e->value, e->uses, 0, e->price};
    return true;
}

void Tfyx_PetStoreForm::PetCellSelect(const Tfyx_PetItemImage& cell) {
    SelectEntry((topRow + cell.row) * Columns + cell.column);
}

void Tfyx_PetStoreForm::Draw() { Painter().DrawPic(background_, left, top, true); }

void Tfyx_PetStoreForm::DrawFigure() {
    if (figure <= 0) return;
    interval = 150;
    if (FrameTick - lastTick > interval) {
        frame = frame >= 7 ? 0 : frame + 1;
        lastTick = FrameTick;
    }
    const auto [dx, dy] = PetFigureOffset(PetFigureWindow::Shop, figure);
    DrawPetFigure(figure, frame, 5, 2, left + dx, top + dy);
}

void Tfyx_PetStoreForm::DrawInfo() {
    UiPainter& paint = Painter();
    const auto text = [&](int32_t x, int32_t y, int32_t wrap, uint16_t colour, const std::string& s) {
        paint.DrawText(0, left + x, top + y, 0, colour, 0, std::max(wrap, paint.TextWidth(0, s, 0)), 12, s, true);
    };
    text(170, 33, 264, 0xA815, "欲购买Q宝请点选Q宝小图"_gbk);
    text(73, 91, 48, 0x001F, "钱财"_gbk);
    text(216, 91, 24, 0x001F, "两"_gbk);
    text(110 + 100 - paint.TextWidth(0, moneyLabel, 0), 91, 100, 0x0841, moneyLabel);
    if (selection != 0) {
        text(320, 270, 48, 0x001F, "价钱"_gbk);
        text(464, 270, 24, 0x001F, "两"_gbk);
        if (!priceLabel.empty()) text(355 + 100 - paint.TextWidth(0, priceLabel, 0), 270, 100, 0x0841, priceLabel);
    }
}

void Tfyx_PetStoreForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    DrawFigure();
    DrawInfo();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
