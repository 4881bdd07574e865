#include "housing/windows/rald_homestock.h"

#include <algorithm>

#include "base/global.h"
#include "housing/house_kinds.h"
#include "hud/hud_button.h"
#include "ui/bound_listbox.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {

std::string HomeStockPadded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

TRALD_HomeStoreForm::TRALD_HomeStoreForm() {
    SetBounds(Left, Top, Width, Height);
    background_ = Painter().FindPic("alf001");
    stockList = new TVosk_ListBox6(this);
    stockList->SetBounds(120, 100, 350, 100);
    stockList->SetRowHeight(18);
    stockList->SetAutoSize(false);
    stockList->visible = true;
    stockList->pageOf = [this] { return page; };
    MakeHudButton(this, 516, 85, 17, 20, "Scr001", [this] { PageUp(); });
    MakeHudButton(this, 516, 305, 17, 20, "Scr002", [this] { PageDown(); });
    MakeHudButton(this, 559, 25, 17, 17, "cls002", [this] { Close(); });
    visible = true;
}

TRALD_HomeStoreForm::~TRALD_HomeStoreForm() { forget<TRALD_HomeStoreForm>(this); }

void TRALD_HomeStoreForm::ClearEntries() {
    entries.fill({});
    page = 0;
}

void TRALD_HomeStoreForm::AddStockEntry(int32_t kind, int32_t count) {
    for (HomeStockEntry& e : entries)
        if (e.kind == 0) {
            e = {kind, count, 0};
            return;
        }
}

void TRALD_HomeStoreForm::FillStockList(const std::vector<KCategoryRow>& categories) {
    if (!stockList) return;
    stockList->lines.clear();
    for (const HomeStockEntry& e : entries) {
        if (e.kind == 0) continue;
        const auto row = std::find_if(categories.begin(), categories.end(),
                                      [&](const KCategoryRow& c) { return c.Kinds > 0 && c.First == e.kind; });
        if (row == categories.end()) continue;
        stockList->lines.push_back(HomeStockPadded(row->Name, 20) + HomeStockPadded(std::to_string(e.total), 14) +
                                   HomeStockPadded(std::to_string(e.total - e.used), 14));
    }
    const int32_t last = std::max(stockList->Count() - 1, 0) / TVosk_ListBox6::PerPage;
    page = std::min(page, last);
}

void TRALD_HomeStoreForm::PageUp() { page = std::max(page - 1, 0); }

void TRALD_HomeStoreForm::PageDown() {
    const int32_t last = stockList ? std::max(stockList->Count() - 1, 0) / TVosk_ListBox6::PerPage : 0;
    page = std::min(page + 1, last);
}

void TRALD_HomeStoreForm::Close() { CloseFormLater(this); }

void TRALD_HomeStoreForm::Draw() { Painter().DrawPic(background_, left, top, true); }

void TRALD_HomeStoreForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
