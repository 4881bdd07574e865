/*
 * Lets the player arrange a place's prizes by dragging them between a grid of 18 cells and three
 * order cells, then sends the three chosen item numbers. Fill lays out the prizes, SwapCells
 * changes the arrangement, and ConfirmClick reads the order cells. An empty cell is always kept
 * hidden by these methods, and ConfirmClick relies on that flag to find a missing choice.
 */
#include "events/windows/prize_choice.h"

#include <algorithm>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

uint8_t PrizeUsesOf(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->UsesMaxOf(item) : 0;
}

}  // namespace

// ---- cells -----------------------------------------------------------------------------------------------

void Tzor_PrizeImage::SetItem(uint16_t number) {
    item = number;
    picture = number;
}

void Tzor_PrizeImage::DrawIconAndTip() {
    picture = item;
    const UiPoint o = Origin();
    Painter().DrawItemIcon(o.x + left, o.y + top, item, true);
    hover.ShowTipWhenRested(*this, ItemCellContent{item, 0, PrizeUsesOf(item), 0});
}

void Tzor_PrizeImage::Draw() {
    if (dragging || item == 0) return;
    DrawIconAndTip();
}

void Tzor_PrizeImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Image::MouseDown(shift, x, y);
    hover.hovering = false;
}

void Tzor_OrderImage::Draw() {
    if (item == 0) return;
    hidden = false;
    DrawIconAndTip();
}

// ---- window ----------------------------------------------------------------------------------------------

Tzor_PrizeForm::Tzor_PrizeForm() {
    SetBounds(140, 60, 511, 413);
    picture = Painter().FindPic(IsSimplifiedChinese(false) ? "gif001s" : "gif001");
    for (int c = 0; c < CellCount; ++c) {
        auto* cell = new Tzor_PrizeImage(this);
        // The grid is numbered down its columns: cell 4 is column 1, row 1, at 168, 131. Fill
        // computes its cells from this numbering, so the two must agree.
        if (c < FirstOrderCell) cell->SetBounds(128 + 40 * (c / 3), 91 + 40 * (c % 3), 36, 36);
        else cell->SetBounds(118 + 40 * (c - FirstOrderCell), 275, 36, 36);
        cell->id = c;
        cell->visible = true;
        cell->hidden = true;
        cell->OnDrop = [this](Tzor_Image* source, Tzor_Object* target) { SwapCells(source, target); };
        cells[static_cast<size_t>(c)] = cell;
    }
    // The thumb and the arrows have no rows to move.
    MakeShownThumb(this, Tzor_ScrollButton::Vertical, 369, 115, 24, 20, 115, 115, "scr003");
    MakeHudButton(this, 373, 91, 16, 18, "gif004");
    MakeHudButton(this, 373, 192, 16, 18, "gif005");
    okButton = MakeHudButton(this, 102, 337, 97, 30, "gif002", [this] { ConfirmClick(); });
    cancelButton = MakeHudButton<Tzor_ModalButton>(this, 316, 337, 97, 30, "gif003");
    visible = true;
}

Tzor_PrizeForm::~Tzor_PrizeForm() { forget<Tzor_PrizeForm>(this); }

void Tzor_PrizeForm::Draw() { Painter().DrawPic(picture, left, top, true); }

void Tzor_PrizeForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tzor_PrizeForm::Clear() {
    for (Tzor_PrizeImage* c : cells) {
        c->SetItem(0);
        c->hidden = true;
    }
}

void Tzor_PrizeForm::Fill(int32_t count, std::span<const uint16_t> values, uint8_t aPlace, int32_t high) {
    Clear();
    place = aPlace;
    // The clearing comes before this test, so a bad place still removes the old prizes. After it,
    // aPlace - 1 is a valid table row.
    if (aPlace < 1 || aPlace > 3) return;
    const auto& row = PrizeChoiceTable[aPlace - 1u];
    const auto put = [this](int cell, uint16_t number) {
        cells[static_cast<size_t>(cell)]->SetItem(number);
        cells[static_cast<size_t>(cell)]->hidden = number == 0;
    };
    // Cuts count to the values that may be read: count 5 with high 2 and ten values gives 3.
    count = std::clamp<int32_t>(count, 0, std::min<int32_t>(high + 1, static_cast<int32_t>(values.size())));
    if (count == 0) {
        // Row items 0 to 2 become the order, 3 to 8 the top grid row and 9 to 14 the second.
        for (int i = 0; i < 3; ++i) put(FirstOrderCell + i, row[static_cast<size_t>(i)]);
        for (int i = 0; i < 6; ++i) put(3 * i, row[static_cast<size_t>(3 + i)]);
        for (int i = 0; i < 6; ++i) put(3 * i + 1, row[static_cast<size_t>(9 + i)]);
        return;
    }
    // Marks the row items already taken as a preference, which drops repeats and keeps them out of
    // the grid. For place 1 the values 11025, 11025, 12020 fill cells 18 and 19 and leave 20
    // hidden; the grid then starts with 12021 in cell 0 and 14013 in cell 3.
    std::array<bool, 15> used{};
    int p = 0;
    for (int32_t k = 0; k < count && p < 3; ++k) {
        const uint16_t v = values[static_cast<size_t>(k)];
        const auto* it = std::find(row.begin(), row.end(), v);
        if (v == 0 || it == row.end()) continue;
        const auto l = static_cast<size_t>(it - row.begin());
        if (used[l]) continue;
        used[l] = true;
        put(FirstOrderCell + p++, v);
    }
    int n = 0;
    for (size_t l = 0; l < row.size() && n < FirstOrderCell; ++l) {
        if (used[l] || row[l] == 0) continue;
        // n counts along the rows while cells count down the columns: n = 7 is column 1, row 1, so
        // cell 3 * 1 + 1 = 4.
        put(3 * (n % 6) + n / 6, row[l]);
        ++n;
    }
}

void Tzor_PrizeForm::SwapCells(Tzor_Image* source, Tzor_Object* target) {
    auto* from = dynamic_cast<Tzor_PrizeImage*>(source);
    auto* to = dynamic_cast<Tzor_PrizeImage*>(target);
    // A drop on something other than a prize cell, or on the same cell, changes nothing; the two
    // searches below also refuse cells of another window.
    if (!from || !to || from == to) return;
    if (std::find(cells.begin(), cells.end(), from) == cells.end()) return;
    if (std::find(cells.begin(), cells.end(), to) == cells.end()) return;
    const uint16_t item = from->item;
    // The flag travels with the item, so an order cell that receives an empty one becomes hidden
    // and ConfirmClick refuses until it is filled.
    const bool hiddenFlag = from->hidden;
    from->SetItem(to->item);
    from->hidden = to->hidden;
    to->SetItem(item);
    to->hidden = hiddenFlag;
}

void Tzor_PrizeForm::ConfirmClick() {
    for (int i = 0; i < 3; ++i)
        if (cells[static_cast<size_t>(FirstOrderCell + i)]->hidden) return notices::Notice("请设定前三顺位奖品"_gbk, 0);
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendContestCommand(6, PrizeChoicePayload(Item(18), Item(19), Item(20)));
    if (auto* m = find<Tzor_MenuHandler>()) m->QueueHide(this);
}

std::string PrizeChoicePayload(uint16_t first, uint16_t second, uint16_t third) {
    std::string out;
    // Low byte first: 11025 is 0x2B11 and goes out as 11 2B.
    for (uint16_t v : {first, second, third}) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    }
    return out;
}
