#include "featurewin/dask_barbecue.h"

#include <algorithm>

#include "base/global.h"
#include "player/zor_items.h"
#include "ui/zor_menuhandler.h"

namespace {
std::string GrillItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}
}  // namespace

TDask_Barbecue::~TDask_Barbecue() { forget<TDask_Barbecue>(this); }

void TDask_Barbecue::Open(const std::vector<uint16_t>& list, int32_t campfireId) {
    SetItems(list);
    fireId = campfireId;
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void TDask_Barbecue::SetItems(const std::vector<uint16_t>& list) {
    items.clear();
    names.clear();
    for (uint16_t item : list) AppendItem(item);
}

void TDask_Barbecue::AppendItem(uint16_t item) {
    items.push_back(item);
    names.push_back(GrillItemName(item));
}

void TDask_Barbecue::DeleteItem(uint16_t item) {
    const auto at = std::find(items.begin(), items.end(), item);
    if (at == items.end()) return;
    names.erase(names.begin() + (at - items.begin()));
    items.erase(at);
}
