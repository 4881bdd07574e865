/*
 * Draws the stored-value card market from parallel lists in which one index is one offer, and
 * turns presses into requests to the server. Once the lists are filled, ShowList runs Recount,
 * which derives rows, visibleRows and the thumb position that Draw and RowAt rely on. A press
 * selects an offer by its list index, so the selection stays with the offer while the list
 * scrolls. Buying and withdrawing send one request and close the window without waiting for the
 * reply.
 */
#include "trade/windows/rald_monthcard.h"

#include <algorithm>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "trade/windows/card_market_sale.h"
#include "trade/windows/mall_store.h"
#include "hud/hud_button.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_manmanager.h"

namespace {

// Row geometry relative to the form: 16 pixels of each 21-pixel pitch belong to a row, the other 5
// are a gap that RowAt counts as no row.
constexpr int32_t McRowX = 45, McRowRight = 450, McRowY = 80, McRowPitch = 21, McRowHeight = 16;

int32_t McOwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

void McQueue(std::string m) {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(m));
}

// Builds 0x9B, the code and, when withId is set, the id with its lowest byte first. Id 0x01020304
// adds 04 03 02 01, so a request is 2 or 6 bytes long.
std::string McRequest(uint8_t code, int32_t id, bool withId) {
    std::string m{char(0x9B), static_cast<char>(code)};
    if (withId)
        for (int k = 0; k < 4; ++k) m.push_back(static_cast<char>(static_cast<uint32_t>(id) >> (8 * k)));
    return m;
}

}  // namespace

Trald_MonthCard_info_type::Trald_MonthCard_info_type() {
    SetBounds(280, 40, 500, 450);
    SetBorderWidth(8);
    UseFrameStyle2();
    UiPainter& paint = Painter();
    background_ = paint.FindPic("cser_1");
    frame_ = paint.FindPic("cser_3");
    underline_ = paint.FindPic("Life07");
    MakeHudButton(this, 470, 0, 16, 16, "cls002", [this] { CloseMarket(); });
    MakeHudButton(this, 455, 32, 12, 12, "scr007", [this] { ScrollUp(); });
    MakeHudButton(this, 455, 370, 12, 12, "scr008", [this] { ScrollDown(); });
    thumb = new Tzor_ScrollButton(this);
    thumb->SetBounds(453, ThumbTop, 15, 27);
    thumb->picture = paint.FindPic("cser_2");
    thumb->orientation = Tzor_ScrollButton::Vertical;
    thumb->SetMinPos(ThumbTop);
    thumb->SetMaxPos(ThumbBottom);
    thumb->visible = thumb->enabled = true;
    // Dragging changes topRow; releasing puts the thumb back on the position that belongs to
    // topRow, so it does not rest between two rows.
    thumb->OnMove = [this] { ThumbMoved(); };
    thumb->OnRelease = [this] { PlaceThumb(); };
    visible = true;
}

Trald_MonthCard_info_type::~Trald_MonthCard_info_type() { forget<Trald_MonthCard_info_type>(this); }

// The ten lists are indexed together, so they must be emptied and filled together; a list left out
// would shift its column against the others.
void Trald_MonthCard_info_type::ClearLists() {
    sellerNames.clear();
    saleIds.clear();
    prices.clear();
    cardPoints.clear();
    cardDays.clear();
    itemCounts.clear();
    itemNumbers.clear();
    values.clear();
    bytesA.clear();
    bytesB.clear();
}

void Trald_MonthCard_info_type::ShowList() {
    Recount();
    SetVisible(true);
    if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(this);
}

// Only the length of saleIds is checked, so the other lists must be at least as long. A row past
// the end gives no texts, and without an item table the item number itself is shown.
std::vector<std::string> Trald_MonthCard_info_type::RowTexts(size_t row) const {
    if (row >= saleIds.size()) return {};
    std::string item = "无"_gbk;
    if (itemNumbers[row] != 0) {
        const auto* table = find<Tzor_ItemTable>();
        item = table ? table->NameOf(itemNumbers[row]) : std::to_string(itemNumbers[row]);
    }
    return {sellerNames[row], std::to_string(cardPoints[row]) + "点"_gbk, std::to_string(cardDays[row]) + "天"_gbk,
            std::to_string(prices[row]) + "两"_gbk, std::to_string(itemCounts[row]) + "个"_gbk, item};
}

// Has to run after each change of the lists or of topRow. With 20 offers topRow is held to 0..6;
// with 5 offers it becomes 0 and visibleRows 5.
void Trald_MonthCard_info_type::Recount() {
    rows = static_cast<int32_t>(saleIds.size());
    topRow = std::clamp(topRow, 0, std::max(0, rows - Shown));
    if (selectedRow >= rows) selectedRow = -1;
    visibleRows = std::min(Shown, rows - topRow);
    PlaceThumb();
}

void Trald_MonthCard_info_type::ScrollUp() {
    if (topRow > 0) --topRow;
    Recount();
}

void Trald_MonthCard_info_type::ScrollDown() {
    if (topRow < rows - Shown) ++topRow;
    Recount();
}

void Trald_MonthCard_info_type::ThumbMoved() {
    if (!thumb || rows <= Shown) return;
    // Maps the 303-pixel track to rows, rounding down. With 20 offers a thumb at 200 gives 6 * 158
    // / 303 = 3, and Recount then snaps it to 193.
    topRow = (rows - Shown) * (thumb->top - ThumbTop) / (ThumbBottom - ThumbTop);
    Recount();
}

void Trald_MonthCard_info_type::PlaceThumb() {
    if (!thumb) return;
    // The inverse of ThumbMoved: topRow 3 of 6 gives 42 + 303 * 3 / 6 = 193. The test for a short
    // list also keeps the divisor from being 0.
    thumb->top = rows <= Shown ? ThumbTop : ThumbTop + (ThumbBottom - ThumbTop) * topRow / (rows - Shown);
}

// Checks the money and the demanded items locally before asking the server. Nothing is deducted
// here.
void Trald_MonthCard_info_type::BuyOffer() {
    if (rows == 0) return;
    if (selectedRow < 0 || selectedRow >= rows) return notices::Notice("请选择欲购买的储值卡"_gbk, 0);
    const auto r = static_cast<size_t>(selectedRow);
    const auto* role = find<Tzor_Role>();
    // Without a role both money and held count as 0, so an offer that asks for money or items is
    // refused.
    const uint32_t money = role ? role->Money() : 0;
    const int32_t held = role ? role->CountMatchingItems(itemNumbers[r], values[r], bytesA[r]) : 0;
    if ((prices[r] >= 0 && money < static_cast<uint32_t>(prices[r])) || held < itemCounts[r] || saleIds[r] <= 0)
        return notices::Notice("金额或所需物品数量不足"_gbk, 0);
    // The card kind in bytesB picks the request code here and in CancelOwnOffer; the two choices
    // must stay in step.
    McQueue(McRequest(bytesB[r] == 1 ? 0x43 : 0x3D, saleIds[r], true));
    CloseMarket();
}

// Finds the own offer by comparing saleIds with the player's own id, which is why the request
// itself carries no id. The first match is withdrawn and the search ends.
void Trald_MonthCard_info_type::CancelOwnOffer() {
    const int32_t own = McOwnId();
    for (size_t r = 0; r < saleIds.size(); ++r)
        if (saleIds[r] == own) {
            McQueue(McRequest(bytesB[r] == 1 ? 0x42 : 0x3C, 0, false));
            return CloseMarket();
        }
    notices::Notice("你并未贩卖储值卡"_gbk, 0);
}

void Trald_MonthCard_info_type::OpenSale() { FormInstance<Trald_InputPriceForm>().FocusEditor(0); }

void Trald_MonthCard_info_type::OpenMall() {
    OpenItemMall();
    CloseMarket();
}

void Trald_MonthCard_info_type::CloseMarket() {
    ClearLists();
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
    CloseFormLater(this);
}

// Returns an index into the lists, not a screen row. With topRow 3, a point 101 to 116 pixels
// below the form's top is screen row 1 and gives 4; 117 to 121 is the gap and gives -1.
int32_t Trald_MonthCard_info_type::RowAt(int32_t x, int32_t y) const {
    const int32_t lx = x - left, ly = y - top;
    if (lx < McRowX || lx > McRowRight) return -1;
    for (int32_t r = 0; r < visibleRows; ++r)
        if (ly >= McRowY + McRowPitch * r && ly < McRowY + McRowPitch * r + McRowHeight)
            return topRow + r < rows ? topRow + r : -1;
    return -1;
}

void Trald_MonthCard_info_type::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    paint.DrawPic(frame_, left + 24, top + 40, true);
    paint.DrawText(2, left + 200, top + 15, 0, 0x07FF, 0, 200, 26, "储值交易"_gbk, true);
    if (rows == 0) {
        paint.DrawText(0, left + 180, top + 130, 0, 0xF81F, 0, 200, 16, "尚未有储值卡交易"_gbk, true);
    } else {
        static const std::array<const std::string*, 5> Heads = {&"卖家名称"_gbk, &"点数"_gbk, &"天数"_gbk, &"所需价格"_gbk,
                                                                &"+物品"_gbk};
        static constexpr int32_t HeadX[5] = {84, 210, 270, 330, 410};
        for (size_t k = 0; k < Heads.size(); ++k)
            paint.DrawText(0, left + HeadX[k], top + 55, 0, 0xFE04, 0, 120, 16, *Heads[k], true);
    }
    const auto* m = find<Tzor_MenuHandler>();
    const int32_t under = m ? RowAt(m->pointerX, m->pointerY) : -1;
    const auto* items = find<Tzor_ItemTable>();
    // Right-aligns a text by counting 8 pixels a byte, which fits GBK, where a full-width
    // character has two bytes. "120 点" is 6 bytes, so with endX 224 it starts at 176.
    auto right = [&](int32_t endX, int32_t y, uint16_t colour, const std::string& s) {
        paint.DrawText(0, left + endX - 8 * static_cast<int32_t>(s.size()), y, 0, colour, 0, 200, 16, s, true);
    };
    for (int32_t r = 0; r < visibleRows && topRow + r < rows; ++r) {
        const auto i = static_cast<size_t>(topRow + r);
        const int32_t y = top + McRowY + McRowPitch * r;
        const bool hot = static_cast<int32_t>(i) == under;
        const uint16_t colour = hot || static_cast<int32_t>(i) == selectedRow ? 0xFFE0 : 0xFFFF;
        std::string name = sellerNames[i];
        while (!name.empty() && name.back() == ' ') name.pop_back();
        // The number is the position on the screen, so it starts at 1 again wherever the list is
        // scrolled to.
        paint.DrawText(0, left + 40, y, 0, colour, 0, 160, 16, std::to_string(r + 1) + "." + name, true);
        right(224, y, colour, std::to_string(cardPoints[i]) + " " + "点"_gbk);
        right(284, y, colour, std::to_string(cardDays[i]) + " " + "天"_gbk);
        right(374, y, colour, std::to_string(prices[i]) + " " + "两"_gbk);
        if (itemNumbers[i] == 0) {
            paint.DrawText(0, left + 424, y, 0, colour, 0, 80, 16, "无"_gbk, true);
        } else if (hot) {
            // Only the row under the pointer spells out its demanded item, once in the row and
            // once above the list; other rows that demand one just say so.
            const std::string need = (items ? items->NameOf(itemNumbers[i]) : std::string()) + "x" +
                                     std::to_string(itemCounts[i]) + "个"_gbk;
            paint.DrawText(0, left + 416, y, 0, colour, 0xF800, 80, 16, need, true);
            paint.DrawText(0, left + 316, top + 20, 0, 0x07E0, 0, 200, 16, need, true);
        } else {
            paint.DrawText(0, left + 416, y, 0, colour, 0, 80, 16, "需要"_gbk, true);
        }
    }
    static const std::array<const std::string*, 4> Buttons = {&"贩卖储值卡"_gbk, &"取消贩卖"_gbk, &"购买储值卡"_gbk,
                                                              &"点数兑换宝物"_gbk};
    // The captions are painted text at screen coordinates, not child buttons. MouseDown tests
    // screen coordinates too, so moving the form in SetBounds means changing both places.
    for (int32_t a = 0; a < 4; ++a) {
        paint.DrawText(0, 332 + 104 * a, 456, 0, 0x07E0, 0, 110, 16, *Buttons[static_cast<size_t>(a)], true);
        paint.DrawPicRect(underline_, 332 + 104 * a, 474, UiRect{0, 0, 86, 2}, true);
    }
}

void Trald_MonthCard_info_type::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Trald_MonthCard_info_type::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (y >= 454 && y <= 472) {
        if (x >= 330 && x <= 420) return OpenSale();
        if (x >= 463 && x <= 514) return CancelOwnOffer();
        if (x >= 538 && x <= 626) return BuyOffer();
        if (x >= 643 && x <= 748) return OpenMall();
    }
    // A press beside the rows or in a gap leaves the selection as it was.
    if (const int32_t row = RowAt(x, y); row >= 0) selectedRow = row;
}
