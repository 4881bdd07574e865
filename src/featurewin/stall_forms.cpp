/*
 * Shows the offer of another player's stall and keeps the item lines of the stall's stock and
 * price windows. ShowOffer turns one entry into three texts, which Draw paints together with the
 * item name. The line windows find a line by item and value together, and make it when it is
 * missing. Street and portable windows share this code and differ in the set their constructors
 * pass.
 */
#include "featurewin/stall_forms.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"

namespace {

std::string StallItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

}  // namespace

StallTradeFormBase::StallTradeFormBase(StallSet s) : set(s) {
    SetBounds(250, 150, 300, 160);
    // Buying goes through the stall windows still to come; until then the window only shows the offer.
    MakeHudButton<Tzor_CloseButton>(this, 276, 8, 16, 16, "cls002", [this] { CloseSelf(); });
    visible = true;
}

// Takes the smallest of the count offered, what the money pays for and what the barter goods pay
// for; a price part of 0 sets no limit. With 10 offered, 250 money at 60 each and 7 goods at 3
// each, the limits are 10, 4 and 2, so the result is 2.
int64_t StallTradeFormBase::AffordableCount(const StallEntry& e, int64_t money, int64_t barterHeld) {
    int64_t n = e.count;
    if (e.money > 0) n = std::min<int64_t>(n, money / e.money);
    if (e.barterItem != 0 && e.barterCount > 0) n = std::min<int64_t>(n, barterHeld / e.barterCount);
    return std::max<int64_t>(n, 0);
}

void StallTradeFormBase::ShowOffer(const StallEntry& entry) {
    offer = entry;
    leftText = "还剩"_gbk + std::to_string(entry.count) + "个"_gbk;
    priceText.clear();
    if (entry.barterItem != 0 && entry.barterCount != 0)
        priceText = StallItemName(entry.barterItem) + " x " + std::to_string(entry.barterCount);
    if (entry.money != 0) {
        if (!priceText.empty()) priceText += " + ";
        priceText += "金钱"_gbk + std::to_string(entry.money);
    }
    const auto* role = find<Tzor_Role>();
    // Without a role both money and goods count as 0, so an offer with a price ends in the refusal
    // text.
    const int64_t money = role ? role->Money() : 0;
    const int64_t held = role && entry.barterItem != 0 ? role->CountItemSlots(entry.barterItem) : 0;
    const int64_t n = AffordableCount(entry, money, held);
    prompt = n > 0 ? "请问要买几个？(1.."_gbk + std::to_string(n) + ")" : "没有足够的金钱或物品可购买或负重不足"_gbk;
    visible = true;
}

void StallTradeFormBase::CloseSelf() {
    // The cast relies on set matching the real class: TB_ passes Street and TK_ Portable. Changing
    // set later would cast to the wrong type.
    if (set == StallSet::Street) CloseFormLater(static_cast<TB_StallTradeForm*>(this));
    else CloseFormLater(static_cast<TK_StallTradeForm*>(this));
}

void StallTradeFormBase::Draw() {
    UiPainter& paint = Painter();
    paint.DrawText(0, left + 16, top + 16, 0, 0xFFFF, 0, 268, 18, StallItemName(offer.item), true);
    paint.DrawText(0, left + 16, top + 40, 0, 0xFFFF, 0, 268, 18, leftText, true);
    paint.DrawText(0, left + 16, top + 64, 0, 0xFFFF, 0, 268, 18, priceText, true);
    paint.DrawText(0, left + 16, top + 100, 0, 0xFFE0, 0, 268, 18, prompt, true);
}

TB_StallTradeForm::~TB_StallTradeForm() { forget<TB_StallTradeForm>(this); }
TB_StallTradeForm& TB_StallTradeForm::Open() { return FormInstance<TB_StallTradeForm>(); }
TK_StallTradeForm::~TK_StallTradeForm() { forget<TK_StallTradeForm>(this); }
TK_StallTradeForm& TK_StallTradeForm::Open() { return FormInstance<TK_StallTradeForm>(); }

// The pointer leads into the vector, so adding or erasing lines can invalidate it.
StallLinesFormBase::Line* StallLinesFormBase::FindLine(uint16_t item, uint16_t value) {
    for (Line& l : lines)
        if (l.item == item && l.value == value) return &l;
    return nullptr;
}

void StallLinesFormBase::RefreshItemPrice(uint16_t item, uint16_t value) {
    const auto* stock = find<RoleStallStock>();
    const StallPrice* p = stock ? stock->FindPendingStallPrice(set, item, value) : nullptr;
    // With no pending request the line keeps its old price and colour, and no line is made.
    if (!p) return;
    Line* line = FindLine(item, value);
    if (!line) {
        lines.push_back(Line{});
        line = &lines.back();
        line->item = item;
        line->value = value;
    }
    line->price = *p;
    line->colour = 0xF800;
}

// The count of the entry replaces the line's count in either mode: a line at 5 and an entry of 3
// give 3. Mode is only stored here.
void TK_StallInOutItemForm::RefreshEntry(const StallEntry& entry, int32_t mode) {
    lastMode = mode;
    Line* line = FindLine(entry.item, entry.value);
    if (entry.count == 0) {
        std::erase_if(lines, [&](const Line& l) { return l.item == entry.item && l.value == entry.value; });
        return;
    }
    if (!line) {
        lines.push_back(Line{});
        line = &lines.back();
        line->item = entry.item;
        line->value = entry.value;
    }
    line->count = entry.count;
    line->price = {entry.item, entry.value, entry.barterItem, entry.barterCount, entry.money};
}

TB_StallInOutItemForm::~TB_StallInOutItemForm() { forget<TB_StallInOutItemForm>(this); }
TB_SetItemPriceForm::~TB_SetItemPriceForm() { forget<TB_SetItemPriceForm>(this); }
TK_StallInOutItemForm::~TK_StallInOutItemForm() { forget<TK_StallInOutItemForm>(this); }
TK_SetItemPriceForm::~TK_SetItemPriceForm() { forget<TK_SetItemPriceForm>(this); }
