/*
 * Lists the bag items that a repair box or pack can restore, lets the player tick some of them,
 * and queues one message with the choice. OpenFor sets the box item and its uses through Refresh,
 * then FillList scans the bag into entries. FillRows copies the current page of entries into rows,
 * which serve drawing and hit tests, while ticks are kept in entries and so survive page changes.
 * Update paints the face first and then calls Refresh, which draws the texts over it and claims
 * focus and modal state again.
 */
#include "base/texthelpers.h"
#include "artwin/rald_repairbox.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "text/consttexts.h"
#include "ui/uipaint.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr size_t RepairClassOffset = 150;  // i32 of the item record

struct Box {
    uint16_t item;
    int32_t kind;
    const char* title;
    uint32_t colour;
    bool single;  // a pack used once, whatever the slot's count
};

// Each kind is the repair class wanted on bag page 1; FillList adds one to it for page 2.
constexpr Box Boxes[] = {
    {48030, 2101, "日 光 宝 盒", 0xFC00, false},    {48031, 2201, "月 光 宝 盒", 16777215, false},
    {48032, 2301, "星 光 宝 盒", 16776960, false},  {48041, 2501, "冰 系 修 复 盒", 16777215, false},
    {58536, 2101, "日 光 修 复 包", 0xFC00, true},  {58537, 2201, "月 影 修 复 包", 16777215, true},
    {58538, 2301, "星 河 修 复 包", 16776960, true},
};

const Box* FindBox(uint16_t item) {
    for (const Box& b : Boxes)
        if (b.item == item) return &b;
    return nullptr;
}

// Rows count from 1 and the result is in screen coordinates: row 3 spans top + 154 to top + 181.
UiRect RowRect(const Tzor_GrBasic& w, int32_t i) {
    return {w.left + 100, w.top + 100 + 27 * (i - 1), w.left + 390, w.top + 127 + 27 * (i - 1)};
}

// The division rounds down, so 199 of 200 gives 99 and is not full. The first test prevents a
// division by zero and makes an item without a maximum count as not full.
bool Full(const RepairEntry& e) { return e.maxYield > 0 && e.yield * 100 / e.maxYield == 100; }

}  // namespace

Trald_RepairBox::Trald_RepairBox() {
    SetBounds(90, 60, 640, 414);
    UiPainter& paint = Painter();
    background = paint.FindPic("market02");
    listPanel = paint.FindPic("market04");
    tickPicture = paint.FindPic("seaf75");
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 600, 20, 16, 16, "cls002", [] { CloseInstance(); });
    previousButton = MakeHudButton(this, 400, 105, 17, 20, "pad018", [this] { PreviousPage(); });
    nextButton = MakeHudButton(this, 400, 352, 17, 20, "pad019", [this] { NextPage(); });
    confirmButton = MakeHudButton(this, 475, 350, 56, 30, "saf001", [this] { Confirm(); });
}

Trald_RepairBox::~Trald_RepairBox() { forget<Trald_RepairBox>(this); }

int32_t Trald_RepairBox::RepairKindOf(uint16_t item) {
    const Box* b = FindBox(item);
    return b ? b->kind : 0;
}

// A pack gives one use even from a slot of five, while a box with a slot count of five gives five.
uint8_t Trald_RepairBox::UsesOf(uint16_t item, uint8_t slotCount) {
    const Box* b = FindBox(item);
    return b && b->single ? 1 : slotCount;
}

// Returns null when a window already exists, leaving that window and its choice untouched.
Trald_RepairBox* Trald_RepairBox::OpenFor(uint16_t item, uint8_t slotCount) {
    if (find<Trald_RepairBox>()) return nullptr;
    auto* w = new Trald_RepairBox;
    adopt<Trald_RepairBox>(w);
    w->SetVisible(true);
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(w);
    // Refresh has to come before FillList, which reads the repairKind set there.
    w->Refresh(item, UsesOf(item, slotCount));
    w->FillList();
    return w;
}

void Trald_RepairBox::CloseInstance() {
    // The close can come from the window's own button.
    CloseFormLater(find<Trald_RepairBox>());
}

void Trald_RepairBox::FillList() {
    static constexpr int32_t Kinds[] = {2101, 2102, 2201, 2202, 2301, 2302, 2501, 2502};
    // An item outside the Boxes table has kind 0 and stops here, with entries, rows and page count
    // left as they were.
    if (std::find(std::begin(Kinds), std::end(Kinds), repairKind) == std::end(Kinds)) return;
    // Refilling discards every tick, since the ticks are stored in the entries.
    entries.clear();
    const Tzor_Role* role = find<Tzor_Role>();
    const Tzor_ItemTable* table = find<Tzor_ItemTable>();
    if (role && table) {
        for (int32_t p = 1; p <= 2; ++p) {
            const BagPage& bag = role->Page(p);
            // A box of kind 2101 takes class 2101 from page 1 and class 2102 from page 2.
            const int32_t wanted = repairKind + (p - 1);
            // Keeps the loop inside the slot array whatever length the bag page reports.
            const int32_t used = std::clamp(bag.length, 0, BagPage::Slots);
            for (int32_t s = 0; s < used; ++s) {
                const InventorySlot& slot = bag.slots[static_cast<size_t>(s)];
                if (slot.item == 0) continue;
                const std::string& record = table->GetItemRecord(slot.item);
                if (bytes::GetI32(record, RepairClassOffset) != wanted) continue;
                RepairEntry e;
                e.item = bytes::GetU16(record, itemrec::Number);
                e.name = CutGbkWhole(table->NameOf(slot.item), 20);
                e.value = slot.value;
                e.yield = slot.uses;
                e.maxYield = bytes::At(record, itemrec::UsesMax);
                // An item without a maximum yield has no percentage to show.
                if (e.maxYield > 0) e.yieldText = std::to_string(e.yield * 100 / e.maxYield) + "％"_gbk;
                entries.push_back(std::move(e));
            }
        }
    }
    const int32_t n = static_cast<int32_t>(entries.size());
    // The subtraction stops an exactly filled last page from adding an empty one: RowsPerPage
    // entries make one page, one more makes two. An empty list still has one page, which keeps the
    // clamp below valid.
    pageCount = n / RowsPerPage + 1 - (n >= RowsPerPage && n % RowsPerPage == 0 ? 1 : 0);
    page = std::clamp(page, 1, pageCount);
    FillRows();
}

// Has to run after any change to page, entries or a tick, because rows holds copies. The selected
// count covers all pages, not just the one shown.
void Trald_RepairBox::FillRows() {
    rows.clear();
    const int32_t n = static_cast<int32_t>(entries.size());
    int32_t shown = n <= RowsPerPage ? n : RowsPerPage;
    // The last page shows the remainder, or a full page when the remainder is zero.
    if (n > RowsPerPage && page == pageCount) shown = n % RowsPerPage == 0 ? RowsPerPage : n % RowsPerPage;
    for (int32_t i = 1; i <= shown; ++i) {
        const int32_t at = (page - 1) * RowsPerPage + i - 1;
        if (at >= 0 && at < n) rows.push_back(entries[static_cast<size_t>(at)]);
    }
    selectedCount = static_cast<int32_t>(
        std::count_if(entries.begin(), entries.end(), [](const RepairEntry& e) { return e.item != 0 && e.selected == 1; }));
}

void Trald_RepairBox::PreviousPage() {
    page = std::max(1, page - 1);
    FillRows();
}

void Trald_RepairBox::NextPage() {
    page = std::min(pageCount, page + 1);
    FillRows();
}

// Takes screen coordinates, as RowRect gives them. The tick is changed in entries, and FillRows
// then renews the copies and the count.
void Trald_RepairBox::ToggleRow(int32_t x, int32_t y) {
    for (int32_t i = 1; i <= static_cast<int32_t>(rows.size()); ++i) {
        if (!RowRect(*this, i).Holds(x, y) || rows[static_cast<size_t>(i - 1)].item == 0) continue;
        const size_t at = static_cast<size_t>((page - 1) * RowsPerPage + i - 1);
        if (at >= entries.size()) return;
        RepairEntry& e = entries[at];
        if (!e.selected) {
            // With three uses left and three items ticked a fourth is refused. Removing a tick
            // skips both checks.
            if (usesLeft < selectedCount + 1) return notices::Notice("修复数量已达上限"_gbk, 0);
            if (Full(e)) return notices::Notice("此物品良率完整,无须修复"_gbk, 0);
        }
        e.selected = e.selected ? 0 : 1;
        FillRows();
        return;
    }
}

// With nothing ticked the window stays open. Otherwise the message holds the two leading bytes,
// the box item, a zero word and the uses left, followed by item, value and yield for each ticked
// entry, in list order and from all pages.
void Trald_RepairBox::Confirm() {
    if (selectedCount == 0) return;
    std::string m{char(155), char(29)};
    bytes::PutU16(m, boxItem);
    bytes::PutU16(m, 0);
    m += static_cast<char>(usesLeft);
    for (const RepairEntry& e : entries) {
        if (!e.selected || e.item == 0) continue;
        bytes::PutU16(m, e.item);
        bytes::PutU16(m, e.value);
        m += static_cast<char>(e.yield);
    }
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(m));
    CloseInstance();
}

// Compares by multiplication, so a maximum of zero causes no division. With a maximum of 10, a
// yield of 8 gives 佳, 6 and 7 give 良好, 4 and 5 give 普通, 2 and 3 give 不佳, and 1 gives 快坏了. The
// comma in each return sets the colour before the word is returned.
std::string Trald_RepairBox::ConditionWord(int32_t y, int32_t m, uint16_t& colour) {
    if (y == m) return colour = 0x07FF, "极佳"_gbk;
    if (5 * y >= 4 * m) return colour = 0x07FF, "佳"_gbk;
    if (5 * y >= 3 * m) return colour = 0x07E0, "良好"_gbk;
    if (5 * y >= 2 * m) return colour = 0xFFFF, "普通"_gbk;
    if (5 * y < m) return colour = 0xF800, "快坏了"_gbk;
    return colour = 0xFFE0, "不佳"_gbk;
}

// Update calls this every frame with the stored values, so it must not touch the ticks or the
// page.
void Trald_RepairBox::Refresh(uint16_t item, uint8_t uses) {
    boxItem = item;
    usesLeft = uses;
    repairKind = RepairKindOf(item);
    DrawRefreshed();
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void Trald_RepairBox::DrawRefreshed() {
    if (!visible) return;
    UiPainter& paint = Painter();
    if (const Box* b = FindBox(boxItem)) {
        // The 48030 to 48032 titles are one character shorter and start 40 pixels further right.
        const int32_t x = boxItem >= 48030 && boxItem <= 48032 ? 250 : 210;
        // The cast keeps the low 16 bits of the table's colour, so 16777215 is drawn as 0xFFFF.
        // The titles are plain UTF-8 literals and are converted to GBK here.
        paint.DrawText(2, left + x, top + 40, 1, static_cast<uint16_t>(b->colour), 0, 300, 24, platform::Utf8ToGbk(b->title), true);
    }
    paint.DrawText(0, left + 400, top + 50, 0, 0x07E0, 0, 200, 16, "剩余使用次数:"_gbk + std::to_string(usesLeft), true);
    for (int32_t i = 1; i <= static_cast<int32_t>(rows.size()); ++i) {
        const RepairEntry& e = rows[static_cast<size_t>(i - 1)];
        if (e.item == 0) continue;
        // The text starts 8 pixels below the top of the row's hit rectangle; both use the same
        // 27-pixel step and must change together.
        const int32_t y = top + 108 + 27 * (i - 1);
        paint.DrawText(0, left + 135, y, 0, 0xFFFF, 0, 160, 16, e.name, true);
        paint.DrawText(0, left + 288, y, 0, 0xFFFF, 0, 60, 16, e.yieldText, true);
        if (e.selected) paint.DrawPic(tickPicture, left + 105, y, true);
        uint16_t colour = 0;
        const std::string word = ConditionWord(e.yield, e.maxYield, colour);
        paint.DrawText(0, left + 332, y, 0, colour, 0, 60, 16, word, true);
    }
}

void Trald_RepairBox::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    paint.DrawPic(listPanel, left + 100, top + 100, true);
    static constexpr int32_t HeadingX[] = {95, 165, 288, 345};
    for (int32_t i = 0; i < 4; ++i)
        paint.DrawText(0, left + HeadingX[i], top + 80, 0, 0xF800, 0, 80, 16, RepairBoxHeadings[i], true);
}

void Trald_RepairBox::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    Refresh(boxItem, usesLeft);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Trald_RepairBox::MouseDown(uint8_t, int32_t x, int32_t y) { ToggleRow(x, y); }
