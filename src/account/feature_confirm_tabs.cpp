// Item kind groups, and the exchange list's four tabs rebuilt from its stored records.
#include "account/feature_confirm.h"
#include "account/feature_confirm_shared.h"

#include <cstdio>

#include "account/dask_form.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/zor_items.h"
#include "ui/zor_scroll.h"

using namespace fconfirm;

namespace {

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

std::string Padded(const char* format, const std::string& text) {
    char out[64];
    std::snprintf(out, sizeof out, format, text.c_str());
    return out;
}

constexpr size_t ExchangeRecordBytes = 7;

}  // namespace

bool IsWeaponKind(uint8_t kind) { return kind <= 9; }
bool IsArmourKind(uint8_t kind) { return InRange(kind, 10, 17); }
bool IsOtherKind(uint8_t kind) { return InRange(kind, 18, 33) || InRange(kind, 35, 39); }
bool IsMaterialKind(uint8_t kind) { return kind == 34; }

int32_t ExchangeTabOfKind(uint8_t kind) {
    if (IsWeaponKind(kind)) return 1;
    if (IsArmourKind(kind)) return 2;
    if (IsOtherKind(kind) || kind == 44 || kind == 46 || kind == 47) return 3;
    if (IsMaterialKind(kind) || kind == 45) return 4;
    return 0;
}

void ShowExchangeTab(TDask_Form& list, int32_t tab) {
    if (!InRange(tab, 1, 4)) return;
    // The list is rebuilt from a copy: clearing the lines must not touch the records.
    const std::string records = list.exchangeData;
    list.ClearLines();
    list.scrollBar->ScrollToTop();
    const auto* table = find<Tzor_ItemTable>();
    int32_t n = 0;
    for (size_t at = 0; at + ExchangeRecordBytes <= records.size(); at += ExchangeRecordBytes) {
        bytes::Cursor c(std::string_view(records).substr(at, ExchangeRecordBytes));
        const uint16_t item = c.U16();
        const uint8_t count = c.U8();
        const uint16_t points = c.U16();
        const uint16_t remaining = c.U16();
        // An item the table does not know has no kind: it would read row 0's and pass for a weapon.
        if (!table || table->GetItemRecordIndex(item) == 0) continue;
        if (ExchangeTabOfKind(table->KindOf(item)) != tab) continue;
        ++n;
        const std::string name = table->NameOf(item);
        list.AddLine(Padded("%-20s", std::to_string(n) + "." + name) +
                     Padded("%8s", std::to_string(points) + "点"_gbk) + "/" + std::to_string(count) + "个"_gbk +
                     Padded(count < 2 ? "%13s" : "%12s", std::to_string(remaining)));
        list.lineStrings.push_back(name);
        list.values1.push_back(item);
        list.values2.push_back(0);
        list.values3.push_back(table->UsesMaxOf(item));
    }
    list.scrollBar->ScrollToTop();
    list.scrollBar->SetItemCount(n);
}
