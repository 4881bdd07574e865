/*
 * Shows a line of text for each facility kind with the total and the amount left in the depot. The
 * constructor counts the placed facilities from the stored layout; SetStock later supplies the
 * remaining amounts, and BuildRows adds the two and formats the result. Until then the rows hold
 * bare names. The names, DpRowOfKind, the item numbers and `counts` share one order, so a change
 * to one must be made in all.
 */
#include "sea/windows/depot.h"

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "sea/sea_base.h"
#include "hud/hud_button.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {

const std::array<std::string, TWemo_InquireDepotForm::Facilities>& DpNames() {
    static const std::array<std::string, TWemo_InquireDepotForm::Facilities> names{
        "炮塔碉堡"_gbk, "炮台"_gbk, "水闸门"_gbk, "大水雷"_gbk, "小水雷"_gbk};
    return names;
}

// The depot row of a placed element's kind, -1 for kinds the depot does not hold.
int32_t DpRowOfKind(uint8_t kind) {
    switch (kind) {
        case 30: return 0;
        case 40: return 1;
        case 20: return 2;
        case 50: return 3;
        case 60: return 4;
        default: return -1;
    }
}

// Widths count bytes, and a Chinese character takes two in GBK: a two-character name gets 16
// spaces to reach 20. Longer text is not cut.
std::string DpPad(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

TWemo_InquireDepotForm::TWemo_InquireDepotForm() {
    SetBounds(101, 45, 0, 0);
    background = Painter().FindPic("alf001");
    MakeHudButton(this, 559, 25, 17, 17, "cls002", [this] { Close(); });
    MakeHudButton(this, 516, 85, 17, 20, "Scr001", [this] { PageUp(); });
    MakeHudButton(this, 516, 307, 17, 20, "Scr002", [this] { PageDown(); });
    for (int32_t i = 0; i < Facilities; ++i) rows[static_cast<size_t>(i)] = DpNames()[static_cast<size_t>(i)];
    CountPlaced(TheSeaBaseState().facilityList);
}

TWemo_InquireDepotForm::~TWemo_InquireDepotForm() { forget<TWemo_InquireDepotForm>(this); }

// A record takes nine bytes, the kind and eight skipped ones; kind 20 adds one to row 2. The
// counts are not reset here, so passing the same layout twice would double them.
void TWemo_InquireDepotForm::CountPlaced(std::string_view layout) {
    bytes::Cursor c(layout);
    const uint16_t n = c.U16();
    for (uint16_t i = 0; i < n && c.Remaining() >= 9; ++i) {
        const int32_t row = DpRowOfKind(c.U8());
        c.Skip(8);
        if (row >= 0) ++counts[static_cast<size_t>(row)].placed;
    }
}

void TWemo_InquireDepotForm::SetStock(std::string_view records) {
    bytes::Cursor c(records);
    while (c.Remaining() >= 7) {
        const uint16_t item = c.U16();
        c.Skip(3);
        const uint16_t remaining = c.U16();
        // Item 49055 lands at index 2.
        if (item >= FirstItem && item < FirstItem + Facilities) counts[item - FirstItem].remaining = remaining;
    }
    BuildRows();
}

void TWemo_InquireDepotForm::BuildRows() {
    for (size_t i = 0; i < Facilities; ++i) {
        Counts& k = counts[i];
        k.total = static_cast<uint16_t>(k.placed + k.remaining);
        // A kind with nothing placed and nothing in stock shows its name without numbers.
        rows[i] = k.total == 0 ? DpNames()[i]
                               : DpPad(DpNames()[i], 20) + DpPad(std::to_string(k.total), 14) + DpPad(std::to_string(k.remaining), 14);
    }
}

void TWemo_InquireDepotForm::Show() {
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void TWemo_InquireDepotForm::Close() { CloseFormLater(this); }

void TWemo_InquireDepotForm::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(background, left, top, true);
    p.DrawText(0, left + 130, top + 88, 0, 0xFFE0, 0, 400, 15, "物品名称        全部数量       剩余数量"_gbk, true);
    for (int32_t j = 0; j < 10; ++j) {
        // Page 1 reads rows 10 to 19, which BuildRows never fills, so it comes out blank.
        const std::string& row = rows[static_cast<size_t>(page * 10 + j)];
        if (!row.empty()) p.DrawText(0, left + 130, top + 110 + 22 * j, 0, 0xFFFF, 0, 320, 15, row, true);
    }
}

void TWemo_InquireDepotForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UpdateChildren(manager);
}
