/*
 * Shows an item's name and price in a small box. ShowItem stores the values that Draw later
 * paints.
 */
#include "player/zor_iteminfoform.h"

#include <algorithm>
#include <string>

#include "base/global.h"
#include "player/zor_items.h"
#include "ui/uipaint.h"

Tzor_ItemInfoForm::~Tzor_ItemInfoForm() { forget<Tzor_ItemInfoForm>(this); }

void Tzor_ItemInfoForm::ShowItem(uint16_t item, uint16_t value, uint8_t uses, int32_t x, int32_t y, int32_t price) {
    shownItem = item;
    shownValue = value;
    shownUses = uses;
    shownPrice = price;
    // The left edge stays within 20..620 and the top within 20..520: x = 790 gives 620 instead of
    // 710.
    SetBounds(std::clamp(x - BoxWidth / 2, ScreenMargin, 800 - ScreenMargin - BoxWidth),
              std::clamp(y - BoxHeight / 2, ScreenMargin, 600 - ScreenMargin - BoxHeight), BoxWidth, BoxHeight);
    SetVisible(true);
}

void Tzor_ItemInfoForm::Draw() {
    UiPainter& paint = Painter();
    paint.FillRect({left, top, left + width, top + height}, 0x0841);
    std::string name;
    if (const Tzor_ItemTable* table = find<Tzor_ItemTable>()) name = table->NameOf(shownItem);
    // Without a table or a stored name, the item's number stands in.
    if (name.empty()) name = std::to_string(shownItem);
    paint.DrawText(0, left + 8, top + 8, 0, 0xFFE0, 0, width - 16, 16, name, true);
    if (shownPrice >= 0) paint.DrawText(0, left + 8, top + 28, 0, 0xFFFF, 0, width - 16, 16, std::to_string(shownPrice), true);
}
