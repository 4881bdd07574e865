/*
 * Runs two modal windows that spend the war chest, one hiring a fighter and one buying an item. In
 * both, a click in MouseDown stores a 1-based choice, and the confirm button looks up its record,
 * compares the price with WarChest, queues a request and closes the window. Too small a chest
 * gives a notice and leaves the window open. The chest is only read here, so the amount shown
 * changes when the role's value does. The hit bands in RowBand and NameBand serve both clicks and
 * hover colours, and must stay in step with the text positions used for drawing.
 */
#include "events/windows/rald_famousbuy.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "events/famous_fighters.h"
#include "events/windows/figure_draw.h"
#include "hud/hud_button.h"
#include "net/zor_comm.h"
#include "player/rule_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"

namespace {

// These two bytes open both requests; the third byte tells a hire (2) from a purchase (3), and a
// 16-bit number follows.
constexpr uint8_t EventRequest = 0x31, WarChestRequest = 0x1C;
constexpr int32_t Bold = 1, BigFont = 2;
constexpr uint16_t FirstHireNumber = 58000;

void Send(std::string bytes) {
    // Without a connection the message is dropped silently, and the callers still close their
    // window.
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(bytes));
}

// Visibility is set even when no menu handler exists; focus and the modal state need one.
void ModalFront(Tzor_GrBasic* w) {
    w->visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(w);
        m->SetModal(true, w);
    }
}

std::string Num(int64_t v) { return std::to_string(v); }

const std::string& ItemRecord(uint16_t item) {
    // The function returns a reference, so the empty result must outlive the call. Index 0 counts
    // as an item the table lacks.
    static const std::string none;
    const auto* table = find<Tzor_ItemTable>();
    if (!table || table->GetItemRecordIndex(item) == 0) return none;
    return table->GetItemRecord(item);
}

// The length-prefixed text of a record field; a length past the record is held to it.
std::string RecordText(const std::string& record, size_t at) {
    // Needed before the subtraction below: with a size equal to at, the unsigned size - at - 1
    // would wrap to a huge number. The empty record of an unknown item ends here too.
    if (record.size() <= at) return {};
    // The cast keeps a length byte above 127 from becoming a negative char and then an enormous
    // size.
    const size_t n = std::min<size_t>(static_cast<uint8_t>(record[at]), record.size() - at - 1);
    return record.substr(at + 1, n);
}

}  // namespace

uint16_t WarChest() {
    const auto* role = find<Tzor_Role>();
    return role ? role->SpoilsMoney : 0;
}

// ---- the fighter hire ----

Trald_FamousSelNpc::Trald_FamousSelNpc() {
    SetBounds(100, 60, 599, 422);
    visible = enabled = true;
    picture = Painter().FindPic("merc02");
    hireButton = MakeHudButton(this, 165, 350, 56, 30, "saf001", [this] { HireClick(); });
    closeButton = MakeHudButton(this, 365, 350, 56, 30, "saf002", [this] { Close(); });
    // Starting from the current tick gives the first animation frame its full time.
    animationTick = FrameTick;
}

Trald_FamousSelNpc::~Trald_FamousSelNpc() { forget<Trald_FamousSelNpc>(this); }

// Takes focus and the modal state once, on opening; the shop below renews them with each update.
void Trald_FamousSelNpc::Open() { ModalFront(this); }

void Trald_FamousSelNpc::Close() { CloseFormLater(this); }

int32_t Trald_FamousSelNpc::FighterAt(int32_t page, int32_t row) {
    if (page < 1 || page > Pages || row < 1 || row > RowsPerPage) return 0;
    // Pages and rows count from 1. Page 3, row 2 is 2 + 9 * 2 = 20, the last of the 20 fighters;
    // row 3 would be 21 and gives 0.
    const int32_t n = row + RowsPerPage * (page - 1);
    return n <= famous::FighterCount ? n : 0;
}

void Trald_FamousSelNpc::HireClick() {
    const FamousFighterRecord* f = famous::Fighter(chosenFighter);
    if (!f) return;
    // The check only spares a request the chest cannot pay for. Nothing is deducted here, because
    // the server keeps the amount.
    if (WarChest() < f->cost) return notices::Notice("战利金金额不足"_gbk);
    std::string m{char(EventRequest), char(WarChestRequest), char(2)};
    // Fighter 1 is sent as 58000 and fighter 20 as 58019.
    bytes::PutU16(m, static_cast<uint16_t>(FirstHireNumber + chosenFighter - 1));
    Send(std::move(m));
    Close();
}

// The width is 16 pixels per byte of the name, the same measure DrawList gives the text. Row 1
// starts at top + 105 and each row is 16 high, leaving a gap of 9. Callers that act on a row first
// make sure FighterAt is not 0.
UiRect Trald_FamousSelNpc::RowBand(int32_t row) const {
    const int32_t len = static_cast<int32_t>(famous::FighterName(FighterAt(page, row)).size());
    return {left + 80, top + 80 + 25 * row, left + 80 + 16 * len, top + 96 + 25 * row};
}

void Trald_FamousSelNpc::MouseDown(uint8_t, int32_t x, int32_t y) {
    // The arrows use fixed screen positions that must match those in Draw; they do not follow left
    // and top. Pages wrap, so 3 goes to 1 and 1 goes back to 3.
    if (UiRect{640, 380, 665, 405}.Holds(x, y)) page = page >= Pages ? 1 : page + 1;
    else if (UiRect{640, 140, 665, 165}.Holds(x, y)) page = page <= 1 ? Pages : page - 1;
    // Runs after the page change, so the click is tested against the new page. Turning the page
    // keeps the chosen fighter, which may then be out of sight in the list but is still the one
    // hired.
    for (int32_t row = 1; row <= RowsPerPage; ++row)
        if (const int32_t n = FighterAt(page, row); n != 0 && RowBand(row).Holds(x, y)) chosenFighter = static_cast<uint8_t>(n);
}

void Trald_FamousSelNpc::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, false);
    paint.DrawPicRect(paint.FindPic("map013"), 640, 140, UiRect{0, 0, 25, 25}, true);
    paint.DrawPicRect(paint.FindPic("map014"), 640, 380, UiRect{0, 0, 25, 25}, true);
    // The 3 is written out here and must follow Pages if that changes.
    paint.DrawText(0, 586, 155, 0, 0xFFFF, 0, 40, 12, Num(page) + "/3", true);
    paint.DrawText(0, 540, 420, 0, 0x07E0, 0, 100, 12, "累计战利金:"_gbk + Num(WarChest()), true);
}

void Trald_FamousSelNpc::DrawDetails() {
    UiPainter& paint = Painter();
    paint.DrawText(BigFont, left + 240, top + 50, 0, 0xFFE0, 0, 132, 20, "名 门 之 战"_gbk, true);
    const FamousFighterRecord* f = famous::Fighter(chosenFighter);
    if (!f) return;
    paint.DrawText(BigFont, 390, 170, 0, 0x07E0, 0, 200, 24, famous::FighterName(chosenFighter), true);
    paint.DrawText(0, 400, 320, 0, 0xFD55, 0, 96, 12, "比武特技"_gbk, true);
    paint.DrawText(BigFont, 460, 340, 0, 0xFD55, 0, 200, 24, famous::FighterSkill(chosenFighter), true);
    // Advances at most one frame per draw, through 0 to 6 and back to 0. The tick is set to now,
    // so after a long pause the animation goes on from where it was without catching up.
    if (FrameTick - animationTick > 150) {
        animationFrame = animationFrame >= 6 ? 0 : animationFrame + 1;
        animationTick = FrameTick;
    }
    DrawEventFigure(f->figure, 525, 300, animationFrame);
    paint.DrawText(0, 460, 370, 0, 0xFFFF, 0, 200, 20, "HP:" + Num(f->hitPoints), true);
}

void Trald_FamousSelNpc::DrawList(const Tzor_MenuHandler& manager) {
    UiPainter& paint = Painter();
    for (int32_t row = 1; row <= RowsPerPage; ++row) {
        const int32_t n = FighterAt(page, row);
        // Fighter numbers run on without gaps, so the first empty row means the rest of the page
        // is empty too.
        if (n == 0) break;
        const std::string name = famous::FighterName(n);
        const int32_t wrap = 16 * static_cast<int32_t>(name.size());
        const bool lit = RowBand(row).Holds(manager.pointerX, manager.pointerY);
        const int32_t y = top + 80 + 25 * row;
        paint.DrawText(0, left + 80, y, 0, lit || n == chosenFighter ? 0xF800 : 0xFFE0, 0, wrap, 12, name, true);
        // The record is used without a null check, relying on FighterAt to return only numbers
        // from 1 to FighterCount.
        paint.DrawText(0, left + 190, y, 0, 0xFFFF, 0, 100, 12, Num(famous::Fighter(n)->cost), true);
    }
    paint.DrawText(0, left + 170, top + 92, 0, 0xFD55, 0, 176, 12, "所需战利金:"_gbk, true);
}

void Trald_FamousSelNpc::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    DrawDetails();
    DrawList(manager);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- the shop ----

Trald_Famous_BuyItem::Trald_Famous_BuyItem() {
    SetBounds(220, 80, 357, 217);
    SetBorderWidth(8);
    visible = enabled = true;
    picture = Painter().FindPic("amuse21");
    buyButton = MakeHudButton(this, 110, 315, 56, 30, "saf001", [this] { BuyClick(); });
    closeButton = MakeHudButton(this, 265, 315, 56, 30, "saf002", [this] { Close(); });
    // Names are read once, when the window is built, and later give both the drawn text and the
    // width of the hit bands. The names array holds 8 entries, so ShopItemCount must not exceed
    // that.
    for (int32_t i = 1; i <= famous::ShopItemCount; ++i)
        names[static_cast<size_t>(i - 1)] =
            CutGbkWhole(RecordText(ItemRecord(static_cast<uint16_t>(famous::ShopItem(i)->item)), itemrec::Name), NameChars);
}

Trald_Famous_BuyItem::~Trald_Famous_BuyItem() { forget<Trald_Famous_BuyItem>(this); }

void Trald_Famous_BuyItem::Open() { ModalFront(this); }

void Trald_Famous_BuyItem::Close() { CloseFormLater(this); }

void Trald_Famous_BuyItem::BuyClick() {
    const WarChestShopItem* item = famous::ShopItem(chosenItem);
    // Ends the click when nothing is chosen, as chosenItem starts at -1.
    if (!item) return;
    if (WarChest() < item->price) return notices::Notice("战利金金额不足"_gbk);
    const auto number = static_cast<uint16_t>(item->item);
    const std::string& record = ItemRecord(number);
    // The size check guards the index: an item without a record, or with a short one, is passed on
    // with 0 uses.
    const uint8_t uses = record.size() > itemrec::UsesMax ? static_cast<uint8_t>(record[itemrec::UsesMax]) : 0;
    // Called before the request is queued and without waiting for an answer; a refused purchase
    // has already returned above.
    AddItemShortcut(number, 0, uses);
    std::string m{char(EventRequest), char(WarChestRequest), char(3)};
    bytes::PutU16(m, number);
    Send(std::move(m));
    Close();
}

// The bands as the shop has always laid them out: the left column's band starts at left + 68 but ends at
// left + 16 x length, so its short names are hard to hit; players know the shop this way.
UiRect Trald_Famous_BuyItem::NameBand(int32_t i) const {
    // A number outside the shop gets an empty rectangle, and names is not indexed with it.
    if (i < 1 || i > famous::ShopItemCount) return {};
    const int32_t len = static_cast<int32_t>(names[static_cast<size_t>(i - 1)].size());
    if (i <= 4) return {left + 68, top + 53 + 35 * i, left + 16 * len, top + 70 + 35 * i};
    // Items 5 to 8 form the right column beside 1 to 4: item 5 starts at 35 * 5 - 87 = 88 below
    // top, the same as item 1 at 53 + 35. DrawItems repeats these offsets for its text, so change
    // both together.
    return {left + 268, top + 35 * i - 87, left + 200 + 16 * len, top + 35 * i - 70};
}

void Trald_Famous_BuyItem::MouseDown(uint8_t, int32_t x, int32_t y) {
    for (int32_t i = 1; i <= famous::ShopItemCount; ++i)
        if (NameBand(i).Holds(x, y)) {
            // The first band that holds the point wins; a click outside them all keeps the earlier
            // choice.
            chosenItem = i;
            return;
        }
}

void Trald_Famous_BuyItem::Draw() {
    // The 357 x 217 picture widened to a 417 x 382 panel: two column halves, each in three row bands.
    UiPainter& paint = Painter();
    // With width 357 the left part covers source x 0 to 287 and the right part 200 to 357, drawn
    // at 260, which ends at 417. The right part is drawn second and covers the overlap from 260 to
    // 287.
    const UiRect columns[2] = {{0, 0, width - 70, 0}, {200, 0, width, 0}};
    const int32_t at[2] = {left, left + 260};
    for (int32_t k = 0; k < 2; ++k) {
        const UiRect c = columns[k];
        paint.DrawPicRect(picture, at[k], top, UiRect{c.left, 0, c.right, height - 55}, false);
        paint.DrawPicRect(picture, at[k], top + 160, UiRect{c.left, 55, c.right, height - 55}, false);
        // With height 217 the three bands cover 0 to 162, 160 to 267 and 220 to 382. Each overlaps
        // the one before, so no gap shows; the middle one leaves out the picture's top 55 rows and
        // its bottom edge.
        paint.DrawPicRect(picture, at[k], top + 220, UiRect{c.left, 55, c.right, height}, false);
    }
}

void Trald_Famous_BuyItem::DrawItems(const Tzor_MenuHandler& manager) {
    UiPainter& paint = Painter();
    int32_t hovered = -1;
    for (int32_t i = 1; i <= famous::ShopItemCount; ++i) {
        const WarChestShopItem* item = famous::ShopItem(i);
        const std::string& name = names[static_cast<size_t>(i - 1)];
        const bool leftColumn = i <= 4;
        const int32_t iconX = leftColumn ? left + 20 : left + 220, iconY = leftColumn ? top + 35 + 36 * i : top + 36 * i - 106;
        const int32_t textX = leftColumn ? left + 68 : left + 268, textY = leftColumn ? top + 53 + 35 * i : top + 35 * i - 87;
        const int32_t priceX = leftColumn ? left + 158 : left + 358;
        const bool under = NameBand(i).Holds(manager.pointerX, manager.pointerY);
        if (under && hovered < 0) hovered = i;
        uint16_t text = 0x0841, back = 0;
        // The choice is tested before the pointer, so a chosen item keeps its colours while
        // hovered. A back of 0 stands for no backdrop and sets the last argument of DrawText to
        // true.
        if (i == chosenItem) text = 0x07E0, back = 0xF800;
        else if (under) text = 0x001F, back = 0x07E0;
        paint.DrawItemIcon(iconX, iconY, item->item, true);
        paint.DrawText(0, textX, textY, 0, text, back, 16 * static_cast<int32_t>(name.size()), 16, name, back == 0);
        paint.DrawText(0, priceX, textY, 0, 0xFFFF, 0, 100, 12, Num(item->price), true);
    }
    // A chosen item's description takes precedence over the hovered one's. With neither, the
    // number is -1, no record is found and the text area stays empty.
    const int32_t described = chosenItem > 0 ? chosenItem : hovered;
    if (const WarChestShopItem* item = famous::ShopItem(described)) {
        paint.DrawText(0, left + 50, top + 220, 0, 0x001F, 0, 200, 12, "物品说明:"_gbk, true);
        const std::string text = RecordText(ItemRecord(static_cast<uint16_t>(item->item)), itemrec::Description);
        paint.DrawText(0, left + 100, top + 250, 0, 0x001F, 0, 280, 16, text, true);
    }
}

void Trald_Famous_BuyItem::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // Repeated with each update while visible, so the shop takes focus and the modal state back if
    // another window took them.
    ModalFront(this);
    UiPainter& paint = Painter();
    paint.DrawText(BigFont, left + 140, top + 25, Bold, 0xFC00, 0, 242, 12, "名 门 之 战"_gbk, true);
    paint.DrawText(0, left + 50, top + 60, Bold, 0xFD55, 0, 80, 12, "物品:"_gbk, true);
    paint.DrawText(0, left + 130, top + 60, Bold, 0xFD55, 0, 120, 12, "所需战利金:"_gbk, true);
    // The chest is read afresh for each draw, so a new amount appears without reopening the shop.
    paint.DrawText(0, left + 270, top + 300, 0, 0x001F, 0x07E0, 200, 12, "剩余战利金:"_gbk + Num(WarChest()), false);
    DrawItems(manager);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
