/*
 * Draws the item deposit window and turns its mouse events into calls on the rules object, which
 * holds the lists, the put-on cells and the totals. The cell controls keep only a position and
 * look their item up again at each Draw, so a change in the rules shows on the next frame.
 * OpenItemForm builds the window for a mode and calls ShowStock, which loads the lists before it
 * sets the scroll range. Counts are asked for in a separate window, whose answer comes back later
 * through a callback.
 */
#include "featurewin/dask_itemform.h"

#include <algorithm>
#include <string>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "itemwin/zor_iteminfoform.h"
#include "media/zor_tpu_chin.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

// The first four values place the window on the screen; the others are offsets inside it for the
// grid, the scroll bar and the close button.
struct DifLayout {
    int32_t x, y, w, h;
    int32_t cellX, cellY, barY, closeX, closeY;
};
// Indexed by mode, with an empty entry for 0. Mode 4 is narrower than modes 1 and 3 because Draw
// leaves out the middle of the same background.
constexpr DifLayout DifLayouts[5] = {
    {},
    {130, 40, 549, 435, 66, 210, 205, 484, 40},
    {230, 30, 362, 482, 69, 134, 130, 320, 35},
    {130, 40, 549, 435, 66, 210, 205, 484, 40},
    {256, 40, 373, 435, 66, 210, 205, 307, 40},
};

const DifLayout& DifLayoutOf(uint8_t mode) { return DifLayouts[mode >= 1 && mode <= 4 ? mode : 1]; }

uint32_t DifNow() { return FrameTick; }

// Called every frame by the cells. It fires on the first frame more than 400 ms after the pointer
// entered, then clears the flag so the information window is opened once per hover. The unsigned
// subtraction stays right when the tick counter wraps around.
void DifTooltip(bool& hovering, uint32_t start, int32_t x, int32_t y, uint16_t item, uint16_t value, uint8_t uses) {
    if (!hovering || FrameTick - start <= TDask_ItemImage::TooltipDelayMs) return;
    hovering = false;
    if (auto* info = find<Tzor_ItemInfoForm>()) info->ShowItem(item, value, uses, x, y, -1);
}

std::string DifItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

}  // namespace

// A local static is built on the first call, so the hooks can be filled whatever the order in
// which other globals are set up.
DepositFormHooks& TheDepositFormHooks() {
    static DepositFormHooks hooks;
    return hooks;
}

// ---- grid cells -------------------------------------------------------------------------------------------

TDask_ItemImage::TDask_ItemImage(TDask_ItemForm* form, int32_t aColumn, int32_t aRow)
    : Tzor_Image(form), column(aColumn), row(aRow), form_(form) {
    visible = enabled = true;
    // The form handles the drop because it needs both ends: this cell's entry and the put-on cell
    // it lands on.
    OnDrop = [form](Tzor_Image* source, Tzor_Object* target) { form->ItemDropped(source, target); };
}

void TDask_ItemImage::Draw() {
    // Leaving before the lookup keeps the picture and the hidden flag unchanged for as long as the
    // drag lasts.
    if (dragging) return;
    const ItemFormRules& r = form_->rules;
    const int32_t index = r.IndexAt(column, row);
    // Asked anew each frame, since the shown tab and the scroll position can change under a fixed
    // cell.
    hidden = !r.Shows(r.shownTab, index);
    if (hidden) {
        picture = 0;
        return;
    }
    // Tabs count from 1 and lists from 0. Shows has accepted the index by now, so the entry is
    // read without another test.
    const ItemFormEntry& e = r.lists[static_cast<size_t>(r.shownTab - 1)][static_cast<size_t>(index)];
    picture = e.item;
    const UiPoint o = Origin();
    Painter().DrawItemIcon(o.x + left, o.y + top, e.item, true);
    DifTooltip(hovering, hoverStart, o.x + left, o.y + top, e.item, e.value, e.uses);
}

void TDask_ItemImage::FireEnter() {
    // A repeated enter must not restart the tooltip delay.
    if (hovering) return;
    hoverStart = FrameTick;
    hovering = true;
}

void TDask_ItemImage::FireLeave() {
    hovering = false;
    if (auto* m = find<Tzor_MenuHandler>()) m->OpenPopup(nullptr);
}

void TDask_ItemImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Image::MouseDown(shift, x, y);
    // A press disarms the tooltip until the next FireEnter, so it cannot open in the middle of a
    // drag.
    hovering = false;
}

void TDask_ItemImage::MouseUp(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Image::MouseUp(shift, x, y);
    form_->CellClicked(*this);
}

void TDask_ItemImage::RightMouseDown(uint8_t, int32_t, int32_t) {
    hovering = false;
    form_->CellRightClicked(*this);
}

// ---- put-on cells -----------------------------------------------------------------------------------------

TDask_PutOnImage::TDask_PutOnImage(TDask_ItemForm* form, int32_t aCell) : Tzor_Image(form), cell(aCell), form_(form) {
    visible = enabled = true;
}

void TDask_PutOnImage::Draw() {
    const auto& cells = form_->rules.cells;
    // A cell number outside the rules' list reads as an empty cell instead of running past the
    // vector.
    const ItemFormCell c = cell >= 0 && cell < static_cast<int32_t>(cells.size()) ? cells[static_cast<size_t>(cell)] : ItemFormCell{};
    // Set before the dragging test, unlike in the grid cells, so a cell that is emptied during a
    // drag is hidden at once.
    hidden = c.Empty();
    picture = c.item;
    if (hidden || dragging) return;
    const UiPoint o = Origin();
    Painter().DrawItemIcon(o.x + left, o.y + top, c.item, true);
    DifTooltip(hovering, hoverStart, o.x + left, o.y + top, c.item, c.value, c.uses);
}

void TDask_PutOnImage::FireEnter() {
    if (hovering) return;
    hoverStart = FrameTick;
    hovering = true;
}

void TDask_PutOnImage::FireLeave() {
    hovering = false;
    if (auto* m = find<Tzor_MenuHandler>()) m->OpenPopup(nullptr);
}

void TDask_PutOnImage::MouseUp(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Image::MouseUp(shift, x, y);
    // A click on a laid item is the way to remove just that one; the button for all of them goes
    // through TakeBackAll.
    form_->rules.TakeBack(cell);
}

// ---- the window -------------------------------------------------------------------------------------------

TDask_ItemForm::TDask_ItemForm(uint8_t mode) : rules(mode >= 1 && mode <= 4 ? mode : 1, DifNow()) {
    // Read back from the rules rather than from the argument, so layout and behaviour cannot
    // disagree after the correction.
    const uint8_t m = rules.mode;
    const DifLayout& l = DifLayoutOf(m);
    SetBounds(l.x, l.y, l.w, l.h);
    // TabClicked reads the chosen tab from the form's id, so it has to start equal to the shown
    // tab.
    id = rules.shownTab;
    UiPainter& paint = Painter();
    // Children run last-added first and the last one run wins the pointer: the close button is added
    // first so it is updated last.
    MakeHudButton<Tzor_CloseButton>(this, l.closeX, l.closeY, 16, 20, "cls002", [this] { Close(); });
    const bool buttonsAt2 = m == 2;
    confirmButton = MakeHudButton<Tzor_Button>(this, buttonsAt2 ? 102 : 333, buttonsAt2 ? 384 : 342, 56, 30, "saf001",
                                               [this] { Confirm(); });
    takeBackButton = MakeHudButton<Tzor_Button>(this, buttonsAt2 ? 199 : 405, buttonsAt2 ? 384 : 342, 56, 30,
                                                "saf002", [this] { TakeBackAll(); });
    // Both buttons are built and then hidden, so their pointers stay usable in mode 4 too.
    if (m == 4) confirmButton->visible = takeBackButton->visible = false;
    bar = new Tzor_ScrollBar(this);
    bar->SetBounds(269, l.barY, 26, 166);
    UseItemListScrollLook(*bar, 113);
    bar->OnChange = [this] { ScrollChanged(); };
    for (size_t c = 0; c < rules.cells.size(); ++c) {
        auto* cell = new TDask_PutOnImage(this, static_cast<int32_t>(c));
        // Mode 2 puts its cells side by side under the grid. The other modes use rows of four, 40
        // pixels apart: cell 5 is column 1 of row 1, at 358, 119.
        if (m == 2) cell->SetBounds(c == 0 ? 113 : 208, 326, 36, 36);
        else cell->SetBounds(318 + 40 * static_cast<int32_t>(c % 4), 79 + 40 * static_cast<int32_t>(c / 4), 36, 36);
        putOnCells.push_back(cell);
    }
    // Added row by row, so a cell's place in gridCells is row * Columns + column.
    for (int32_t r = 0; r < ItemFormRules::GridRows; ++r)
        for (int32_t c = 0; c < ItemFormRules::Columns; ++c) {
            auto* cell = new TDask_ItemImage(this, c, r);
            cell->SetBounds(l.cellX + 40 * c, l.cellY + 40 * r, 36, 36);
            gridCells.push_back(cell);
        }
    // Builds one tab button. Simplified Chinese uses the picture whose name ends in s, such as
    // tab004s.
    auto tab = [&](int32_t tabId, int32_t x, int32_t y, const std::string& name) {
        auto* b = new Tzor_TabButton(this);
        b->SetBounds(x, y, 56, 20);
        b->picture = paint.FindPic(IsSimplifiedChinese(false) ? name + "s" : name);
        b->id = tabId;
        b->visible = b->enabled = true;
        b->OnClick = [this] { TabClicked(); };
        tabs.push_back(b);
    };
    // Modes 1 and 3 offer just tab 4, which is why TabClicked does nothing in them.
    if (m == 1 || m == 3) {
        tab(4, 216, 187, "tab004");
    } else {
        static const char* const PoisonTabs[4] = {"psn004", "psn005", "psn003", "psn006"};
        static const char* const StoreTabs[4] = {"tab001", "tab002", "tab003", "tab004"};
        for (int32_t t = 1; t <= 4; ++t)
            tab(t, 66 + 50 * (t - 1), m == 2 ? 112 : 187, (m == 2 ? PoisonTabs : StoreTabs)[t - 1]);
    }
    for (Tzor_TabButton* b : tabs) b->SetSelected(b->id == rules.shownTab);
    background_ = paint.FindPic(m == 2 ? "psn001" : "ivt001");
    if (m == 2) overlay_ = orgwin::Pic("psn002", "psn002s");
}

TDask_ItemForm::~TDask_ItemForm() { forget<TDask_ItemForm>(this); }

// Without a role the answer is false. Confirm and the herb count both pass it to the rules.
bool TDask_ItemForm::ChestKnown() const {
    const auto* role = find<Tzor_Role>();
    return role && role->medicineBoxReceived != 0;
}

// Reads lastFirstRow, so UpdateScrollRanges has to run before it whenever the lists or the tab
// changed.
void TDask_ItemForm::SetBar() {
    const auto t = static_cast<size_t>(rules.shownTab - 1);
    if (bar) bar->SetRange(0, rules.lastFirstRow[t], rules.firstRow[t]);
}

// The order matters: the lists are copies of the bag, so packing comes before LoadLists, and the
// scroll ranges depend on the lists. Mode 2 leaves the bag unpacked.
void TDask_ItemForm::ShowStock(std::string_view text) {
    auto* role = find<Tzor_Role>();
    if (role && rules.mode != 2) role->PackBagPages();
    rules.ReadTotals(text);
    if (role) rules.LoadLists(*role, static_cast<int32_t>(role->Attr(116)));
    rules.UpdateScrollRanges();
    SetBar();
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(false, this);
    }
}

// Refreshes the totals alone; the lists, the laid items and the scroll position are not touched
// here.
void TDask_ItemForm::UpdateStock(std::string_view text) { rules.ReadTotals(text); }

void TDask_ItemForm::Close() { CloseFormLater(this); }

void TDask_ItemForm::TabClicked() {
    if (rules.mode != 2 && rules.mode != 4) return;
    // An id outside the tab range keeps the current tab. The buttons are marked again either way.
    if (id >= 1 && id <= ItemFormRules::Tabs) rules.shownTab = id;
    for (Tzor_TabButton* b : tabs) b->SetSelected(b->id == rules.shownTab);
    rules.UpdateScrollRanges();
    SetBar();
}

void TDask_ItemForm::ScrollChanged() {
    const auto t = static_cast<size_t>(rules.shownTab - 1);
    // The first row is stored per tab. The clamp keeps it within the range even if the bar reports
    // a position beyond it.
    if (bar) rules.firstRow[t] = std::clamp(bar->position, 0, rules.lastFirstRow[t]);
}

void TDask_ItemForm::Confirm() {
    // The window stays open when the rules return false.
    if (rules.Confirm(DifNow(), ChestKnown())) Close();
}

void TDask_ItemForm::TakeBackAll() { rules.TakeBackAll(); }

void TDask_ItemForm::ItemDropped(Tzor_Image* source, Tzor_Object* target) {
    auto* from = dynamic_cast<TDask_ItemImage*>(source);
    auto* onto = dynamic_cast<TDask_PutOnImage*>(target);
    // Only a drop from a grid cell onto a put-on cell counts; with any other pair one of the casts
    // gives null.
    if (!from || !onto) return;
    rules.Dropped(rules.shownTab, rules.IndexAt(from->column, from->row), onto->cell);
}

void TDask_ItemForm::CellClicked(const TDask_ItemImage& cell) {
    rules.Clicked(rules.shownTab, rules.IndexAt(cell.column, cell.row));
}

void TDask_ItemForm::CellRightClicked(const TDask_ItemImage& cell) {
    const int32_t index = rules.IndexAt(cell.column, cell.row);
    // This test has to come before Entry, whose result is used below without a null check.
    if (!rules.Shows(rules.shownTab, index)) return;
    const ItemFormEntry* e = rules.Entry(rules.shownTab, index);
    const auto& restricted = TheDepositFormHooks().restrictedItem;
    // When no test is hooked in, no item is refused. A refused item still goes to RightClicked, so
    // the rules decide what follows.
    const bool refused = rules.mode == 4 && restricted && restricted(e->item);
    const ItemFormPrompt prompt = rules.RightClicked(rules.shownTab, index, DifItemName(e->item), refused);
    auto* input = find<Tzor_TextInputForm>();
    if (prompt.kind == 0 || !input) return;
    // The answer may come after the window closed: it goes to the window open then, if any.
    if (prompt.kind == 1) {
        input->AskNumber(prompt.text, 0, [](bool ok, int32_t n) {
            if (auto* w = find<TDask_ItemForm>()) w->rules.DonateCountEntered(ok, n);
        });
        return;
    }
    const bool herbs = prompt.kind == 3;
    // The flag is captured by value because the prompt is gone by the time the answer arrives.
    // Kind 3 goes to the herb count and the remaining kinds to the sect count.
    input->AskNumber(prompt.text, 0, [herbs](bool ok, int32_t n) {
        auto* w = find<TDask_ItemForm>();
        if (!w) return;
        const bool modal = herbs ? w->rules.HerbCountEntered(ok, n, w->ChestKnown()) : w->rules.SectCountEntered(ok, n);
        if (modal)
            if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(true, w);
    });
}

void TDask_ItemForm::Draw() {
    UiPainter& paint = Painter();
    const int32_t l = left, t = top;
    if (rules.mode == 4) {
        // Two strips of the wide background are joined: columns 0 to 305, then columns 484 to 548
        // moved left to 306. Columns 306 to 483 are skipped.
        paint.DrawPicRect(background_, l, t, {0, 0, 306, 435}, true);
        paint.DrawPicRect(background_, l + 306, t, {484, 0, 549, 435}, true);
    } else {
        paint.DrawPic(background_, l, t, true);
    }
    if (rules.mode == 2) paint.DrawPic(overlay_, l + 90, t + 43, true);
    if (rules.mode == 1) {
        paint.DrawText(0, l + 100, t + 45, 0, 0x07FF, 0, 300, 20, "目前组织总坛物资总量"_gbk, true);
        paint.DrawText(2, l + 348, t + 45, 0, 0x07FF, 0, 192, 20, "组织情报"_gbk, true);
        paint.DrawText(0, l + 66, t + 70, 0, 0x07FF, 0, 300, 20, " 种类       数量       捐量"_gbk, true);
        static const std::string* const Kinds[4] = {&"木材"_gbk, &"石头"_gbk, &"钢铁"_gbk, &"炭火"_gbk};
        for (size_t k = 0; k < 4; ++k) {
            const int32_t y = t + 90 + 20 * static_cast<int32_t>(k);
            paint.DrawText(0, l + 66, y, 0, 0xFFE0, 0, 32, 20, *Kinds[k], true);
            const std::string total = std::to_string(rules.totals[k]), given = std::to_string(rules.points[k]);
            // Right-aligned by stepping back 8 pixels per digit: 1250 has four digits and starts
            // at 206 - 32 = 174.
            paint.DrawText(0, l + 206 - 8 * static_cast<int32_t>(total.size()), y, 0, 0xFFFF, 0, 192, 20, total, true);
            paint.DrawText(0, l + 290 - 8 * static_cast<int32_t>(given.size()), y, 0, 0xFFFF, 0, 192, 20, given, true);
        }
    } else if (rules.mode == 4) {
        paint.DrawText(2, l + 132, t + 40, 0, 0x07FF, 0, 192, 20, "门派物品"_gbk, true);
        paint.DrawText(0, l + 65, t + 379, 0, 0xFE04, 0, 300, 20, "按右键可输入数量"_gbk, true);
    }
}

// If the window is already open in this mode it only gets the focus; its lists are not loaded
// again.
TDask_ItemForm& OpenItemForm(uint8_t mode) {
    if (auto* open = find<TDask_ItemForm>()) {
        if (open->rules.mode == mode) {
            if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(open);
            return *open;
        }
        open->Close();
    }
    TDask_ItemForm& w = FormInstance<TDask_ItemForm>(mode);
    w.ShowStock({});
    return w;
}
