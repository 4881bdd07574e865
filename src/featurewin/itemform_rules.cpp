/*
 * Keeps the state of an item window that hands bag items over in four modes: donating materials,
 * pairing poison ingredients, storing herbs and storing items with a sect. LoadLists copies bag
 * slots into tab lists; Dropped and Clicked lay entries into cells for Confirm to send, while
 * RightClicked picks a selection whose count one of the CountEntered methods sends. An entry's
 * mark ties these together: Available entries can be picked, Laid ones sit in a cell, HandedOver
 * ones went into a message. The lists are copies, so the bag itself isn't changed here.
 */
#include "featurewin/itemform_rules.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "player/item_guards.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

// points[i] belongs to item first + i, so a range may span at most 14 items; the places a shorter
// range leaves out are 0.
struct IfrMaterialRange {
    uint16_t first, last;
    int32_t kind;
    std::array<int32_t, 14> points;
};
// Wood, stone, steel and charcoal with the points each item gives, in item-number order.
constexpr IfrMaterialRange IfrMaterials[] = {
    {44151, 44156, 1, {60, 30, 15, 8, 4, 1}},
    {44001, 44007, 2, {60, 30, 16, 8, 4, 2, 1}},
    {44008, 44021, 3, {60, 30, 16, 8, 4, 2, 1, 200, 100, 50, 25, 13, 7, 4}},
    {44157, 44161, 4, {10, 40, 80, 150, 300}},
    {44168, 44168, 4, {300}},
};

bool IfrRefusedClass(uint8_t c, bool withNine) { return c == 4 || c == 5 || c == 8 || c == 12 || (withNine && c == 9); }

void IfrSend(auto send) {
    if (auto* sender = find<Tzor_MsgSender>()) send(*sender);
}

const std::string& IfrCannotGive() {
    static const std::string text = "此物品不能捐"_gbk;
    return text;
}

}  // namespace

// Row 0 counts as not found. Such an item gets class 0, which IfrRefusedClass doesn't refuse.
uint8_t ItemFormClassOf(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return 0;
    const int32_t row = table->GetItemRecordIndex(item);
    return row > 0 ? table->ClassAt(row) : 0;
}

// The hand-over clock starts at creation, so Confirm refuses until HandOverGapMs have passed. Mode
// 2 has one cell for each half of the pair; mode 4 has none and works by counts alone.
ItemFormRules::ItemFormRules(uint8_t aMode, uint32_t now) : mode(aMode), lastHandOver(now) {
    shownTab = (mode == 1 || mode == 3) ? 4 : 1;
    cells.resize(mode == 2 ? 2 : (mode == 4 ? 0 : CellRows * CellColumns));
}

// Each total takes four bytes. A short last group is filled up with zero bytes, so 6 bytes of text
// set two totals, and totals beyond the text keep their old value.
void ItemFormRules::ReadTotals(std::string_view text) {
    for (size_t k = 0; k < totals.size() && !text.empty(); ++k) {
        std::string group(text.substr(0, 4));
        group.resize(4, '\0');
        totals[k] = static_cast<int64_t>(bytes::GetU32(group, 0));
        text.remove_prefix(std::min<size_t>(4, text.size()));
    }
}

// Modes 1 and 4 copy empty slots as well, and Shows hides them later; modes 2 and 3 copy only the
// items that fit. Mode 2 fills tab 1 from bag pages 1 and 2 and the other three tabs from page 3.
void ItemFormRules::LoadLists(const Tzor_Role& role, int32_t poisonLevel) {
    for (auto& l : lists) l.clear();
    auto add = [this](int32_t tab, const InventorySlot& s) {
        auto& list = List(tab);
        // A page holds more slots than a list: what does not fit stays out of the window.
        if (static_cast<int32_t>(list.size()) >= ListCapacity) return;
        // Only the low seven bits count: state 0x80 is still available, 0x01 is busy.
        const uint8_t mark = (s.state & 0x7F) == 0 ? ItemFormEntry::Available : ItemFormEntry::Busy;
        list.push_back({s.item, s.value, s.uses, s.state, mark});
    };
    auto each = [&role](int32_t page, auto visit) {
        const BagPage& p = role.Page(page);
        const int32_t n = std::clamp(p.length, 0, BagPage::Slots);
        for (int32_t i = 0; i < n; ++i) visit(p.slots[static_cast<size_t>(i)]);
    };
    switch (mode) {
        case 1: each(4, [&](const InventorySlot& s) { add(4, s); }); break;
        case 2:
            for (int32_t page : {1, 2})
                each(page, [&](const InventorySlot& s) {
                    if (s.item != 0 && PoisonTabOf(1, s.item, poisonLevel) == 1) add(1, s);
                });
            each(3, [&](const InventorySlot& s) {
                if (s.item == 0) return;
                if (PoisonTabOf(2, s.item, poisonLevel) == 2) add(2, s);
                if (PoisonTabOf(1, s.item, poisonLevel) == 3) add(3, s);
                if (PoisonTabOf(2, s.item, poisonLevel) == 4) add(4, s);
            });
            break;
        case 3:
            for (int32_t page : {3, 4})
                each(page, [&](const InventorySlot& s) {
                    if (IsHerbItem(s.item)) add(4, s);
                });
            break;
        case 4:
            for (int32_t page = 1; page <= Tabs; ++page) each(page, [&](const InventorySlot& s) { add(page, s); });
            break;
        default: break;
    }
}

// The last row may scroll up to the top of the grid. One entry more than two full rows makes three
// rows, so firstRow may go up to 2; an empty list gives 0.
void ItemFormRules::UpdateScrollRanges() {
    for (size_t t = 0; t < lists.size(); ++t) {
        const int32_t rows = (static_cast<int32_t>(lists[t].size()) + Columns - 1) / Columns;
        lastFirstRow[t] = rows > 0 ? rows - 1 : 0;
        firstRow[t] = std::clamp(firstRow[t], 0, lastFirstRow[t]);
    }
}

int32_t ItemFormRules::IndexAt(int32_t column, int32_t row) const {
    if (shownTab < 1 || shownTab > Tabs || column < 0 || column >= Columns || row < 0 || row >= GridRows) return -1;
    const int32_t index = (firstRow[static_cast<size_t>(shownTab - 1)] + row) * Columns + column;
    return index < static_cast<int32_t>(lists[static_cast<size_t>(shownTab - 1)].size()) ? index : -1;
}

ItemFormEntry* ItemFormRules::Entry(int32_t tab, int32_t index) {
    if (tab < 1 || tab > Tabs) return nullptr;
    auto& list = List(tab);
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
    return &list[static_cast<size_t>(index)];
}

// The cast only reaches the non-const Entry; nothing is changed. Tab 3 also hides items
// 47037..47072, which can get there only in mode 4.
bool ItemFormRules::Shows(int32_t tab, int32_t index) const {
    auto* self = const_cast<ItemFormRules*>(this);
    const ItemFormEntry* e = self->Entry(tab, index);
    if (!e || e->item == 0 || e->mark != ItemFormEntry::Available || (e->state & 0x7F) >= 16) return false;
    return !(tab == 3 && e->item >= 47037 && e->item <= 47072);
}

// Group 1 sorts by number range and the record's group byte into tabs 1 and 3, group 2 by range
// into tabs 4 and 2. For group 2 the record holds the needed level low byte first: bytes 44 and 1
// make 300, so a poison level of 299 gets -1. A byte past the record's end reads as 0.
int32_t ItemFormRules::PoisonTabOf(int32_t group, uint16_t item, int32_t poisonLevel) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table || table->GetItemRecordIndex(item) <= 0) return -1;
    const std::string& record = table->GetItemRecord(item);
    auto byteAt = [&record](size_t at) { return at < record.size() ? static_cast<uint8_t>(record[at]) : uint8_t{0}; };
    if (group == 1) {
        const uint8_t g = byteAt(itemrec::Group);
        if (item >= 11001 && item <= 19999 && g == 1) return 1;
        if (item >= 31001 && item <= 34999 && g == 2) return 3;
        return -1;
    }
    if (group != 2) return -1;
    const int32_t need = byteAt(itemrec::Amount) | byteAt(itemrec::Amount + 1) << 8;
    if (need > poisonLevel) return -1;
    if (item >= 43001 && item <= 43999) return 4;
    if (item >= 46001 && item <= 46999) return 2;
    return -1;
}

// Tabs 1 and 2 form a pair, as do 3 and 4. Only the opposite cell is tested, because the item
// would replace whatever its own cell holds: with an item of tab 4 in cell 1, tab 3 is allowed and
// tab 1 isn't. A source tab of 0 stands for an empty cell.
bool ItemFormRules::PoisonPairAllowed(int32_t tab) const {
    if (cells.size() < 2) return false;
    const uint8_t zero = cells[0].sourceTab, one = cells[1].sourceTab;
    switch (tab) {
        case 1: return one == 0 || one == 2;
        case 2: return zero == 0 || zero == 1;
        case 3: return one == 0 || one == 4;
        case 4: return zero == 0 || zero == 3;
        default: return false;
    }
}

// Covers the same numbers as IfrMaterials; an item accepted here but absent there would be donated
// for 0 points.
bool ItemFormRules::IsDonatable(uint16_t item) {
    return (item >= 44001 && item <= 44021) || (item >= 44151 && item <= 44161) || item == 44168;
}

bool ItemFormRules::IsHerbItem(uint16_t item) {
    return (item >= 40805 && item <= 40813) || (item >= 44213 && item <= 44217) || (item >= 55004 && item <= 55027) ||
           (item >= 55601 && item <= 55605) || (item >= 55701 && item <= 55717);
}

int32_t ItemFormRules::MaterialKind(uint16_t item) {
    for (const auto& m : IfrMaterials)
        if (item >= m.first && item <= m.last) return m.kind;
    return 0;
}

// Item 44010 is at place 2 of the range from 44008 and gives 16 points.
int32_t ItemFormRules::PointsOf(uint16_t item) {
    for (const auto& m : IfrMaterials)
        if (item >= m.first && item <= m.last) return m.points[static_cast<size_t>(item - m.first)];
    return 0;
}

// A negative n takes points back. Kinds start at 1 and the array at 0, so one 44151, kind 1, adds
// 60 to points[0]; an item of kind 0 changes nothing.
void ItemFormRules::AddDonationPoints(uint16_t item, int32_t n) {
    const int32_t kind = MaterialKind(item);
    if (kind > 0) points[static_cast<size_t>(kind - 1)] += static_cast<int64_t>(PointsOf(item)) * n;
}

// A cell keeps no list index, so its entry is found again by item, value and uses among the Laid
// ones. Equal entries are interchangeable, and stopping at the first frees one entry per cell.
// Donation points are taken back only on a return to Available; entries handed over keep theirs.
void ItemFormRules::MarkPlacedEntry(uint16_t item, uint16_t value, uint8_t newMark, int32_t tab, uint8_t uses) {
    if (tab < 1 || tab > Tabs) return;
    for (ItemFormEntry& e : List(tab)) {
        if (e.item != item || e.value != value || e.uses != uses || e.mark != ItemFormEntry::Laid) continue;
        e.mark = newMark;
        if (mode == 1 && newMark == ItemFormEntry::Available) AddDonationPoints(item, -1);
        return;
    }
}

bool ItemFormRules::LaysInMode(int32_t tab, uint16_t item) const {
    if (IfrRefusedClass(ItemFormClassOf(item), true)) return false;
    switch (mode) {
        case 1: return tab == 4 && IsDonatable(item);
        case 2: return true;
        case 3: return tab == 4;
        default: return false;
    }
}

bool ItemFormRules::PutEntryInCell(int32_t cell, int32_t index, int32_t tab) {
    ItemFormEntry* e = Entry(tab, index);
    if (!e || cell < 0 || cell >= static_cast<int32_t>(cells.size()) || mode == 4) return false;
    if (!LaysInMode(tab, e->item)) {
        notices::Notice(IfrCannotGive(), 0);
        return false;
    }
    ItemFormCell& c = cells[static_cast<size_t>(cell)];
    // The item the cell held goes back to the grid only once the new one is taken, so a refused drop
    // never leaves a cell showing an item whose entry is available again.
    if (!c.Empty()) MarkPlacedEntry(c.item, c.value, ItemFormEntry::Available, c.sourceTab, c.uses);
    c = {e->item, e->value, static_cast<uint8_t>(tab), e->uses};
    e->mark = ItemFormEntry::Laid;
    // Replacing a 44151 with a 44152 takes off 60 above and adds 30 here, so the points follow the
    // cells.
    if (mode == 1) AddDonationPoints(e->item, 1);
    return true;
}

// Lays nothing itself: it notes the target cell in dropRow and dropColumn, and a following Clicked
// call does the laying.
void ItemFormRules::Dropped(int32_t tab, int32_t index, int32_t cell) {
    if (cell < 0 || cell >= static_cast<int32_t>(cells.size()) || !Shows(tab, index)) return;
    if (mode == 1 || mode == 3) {
        dropRow = static_cast<int8_t>(cell / CellColumns);
        dropColumn = static_cast<uint8_t>(cell % CellColumns);
        return;
    }
    if (mode != 2) return;
    const int32_t want = (tab == 1 || tab == 3) ? 0 : 1;
    if (cell != want || !PoisonPairAllowed(tab)) return;
    ItemFormCell& c = cells[static_cast<size_t>(cell)];
    // The cell is emptied now because Clicked lays only into an empty cell in mode 2.
    if (!c.Empty()) MarkPlacedEntry(c.item, c.value, ItemFormEntry::Available, c.sourceTab, c.uses);
    c = {};
    dropRow = 0;
    dropColumn = static_cast<uint8_t>(cell);
}

// A dropRow of -1 means no drop is waiting, so in modes 1 and 3 a plain click fills the first
// empty cell. It is set back after use, or the next click would go to the old target.
void ItemFormRules::Clicked(int32_t tab, int32_t index) {
    if (!Shows(tab, index)) return;
    if (mode == 1 || mode == 3) {
        if (dropRow >= 0) {
            PutEntryInCell(dropRow * CellColumns + dropColumn, index, tab);
        } else {
            for (size_t c = 0; c < cells.size(); ++c)
                if (cells[c].Empty()) {
                    PutEntryInCell(static_cast<int32_t>(c), index, tab);
                    break;
                }
        }
        dropRow = -1;
    } else if (mode == 2) {
        const int32_t cell = (tab == 1 || tab == 3) ? 0 : 1;
        if (cells[static_cast<size_t>(cell)].Empty() && PoisonPairAllowed(tab)) PutEntryInCell(cell, index, tab);
        dropRow = -1;
    } else if (mode == 4) {
        notices::Notice("按右键可输入数量"_gbk, 0);
    }
}

void ItemFormRules::TakeBack(int32_t cell) {
    if (cell < 0 || cell >= static_cast<int32_t>(cells.size())) return;
    ItemFormCell& c = cells[static_cast<size_t>(cell)];
    if (c.Empty()) return;
    // The entry is released before the cell is cleared, since the search needs the cell's values.
    MarkPlacedEntry(c.item, c.value, ItemFormEntry::Available, c.sourceTab, c.uses);
    c = {};
}

void ItemFormRules::TakeBackAll() {
    for (size_t c = 0; c < cells.size(); ++c) TakeBack(static_cast<int32_t>(c));
}

int32_t ItemFormRules::CountSelected(int32_t tab) const {
    if (tab < 1 || tab > Tabs) return 0;
    const auto& list = lists[static_cast<size_t>(tab - 1)];
    return static_cast<int32_t>(std::count_if(list.begin(), list.end(), [this](const ItemFormEntry& e) {
        return e.mark == ItemFormEntry::Available && e.item == selection.item && e.value == selection.value &&
               e.uses == selection.uses;
    }));
}

// Returns how many were really marked, which is less than count when the list runs out: asked for
// 10 with 3 available, it marks 3. A count of 0 or less marks none.
int32_t ItemFormRules::MarkByCount(int32_t tab, int32_t count, bool withPoints) {
    if (tab < 1 || tab > Tabs || selection.item == 0) return 0;
    int32_t marked = 0;
    for (ItemFormEntry& e : List(tab)) {
        if (marked >= count) break;
        if (e.mark != ItemFormEntry::Available || e.item != selection.item || e.value != selection.value ||
            e.uses != selection.uses)
            continue;
        e.mark = ItemFormEntry::HandedOver;
        ++marked;
        if (withPoints) AddDonationPoints(e.item, 1);
    }
    return marked;
}

// Remembers the clicked item in selection, which the answer to the count prompt uses later. The
// prompt's number repeats the mode, and a default prompt means there is nothing to ask. Leaving
// the switch by break shows the refusal notice.
ItemFormPrompt ItemFormRules::RightClicked(int32_t tab, int32_t index, const std::string& name, bool restricted) {
    if (!Shows(tab, index)) return {};
    const ItemFormEntry* e = Entry(tab, index);
    if (!e || e->item == 0) return {};
    selection = {e->item, e->value, e->uses, 0, 0};
    const uint8_t itemClass = ItemFormClassOf(e->item);
    // The count prompt tests the classes without 9: a class-9 item laid into a cell is refused, yet the
    // prompt lets the server decide on it.
    switch (mode) {
        case 1:
            if (!IsDonatable(e->item) || IfrRefusedClass(itemClass, false)) break;
            return {1, "请输入要捐「"_gbk + name + "」的数量"_gbk};
        case 3:
            if (IfrRefusedClass(itemClass, false)) break;
            return {3, "请输入要存放「"_gbk + name + "」的数量"_gbk + "(1.." + std::to_string(CountSelected(4)) + ")"};
        case 4: {
            if (restricted) {
                notices::Notice("此物品不可储存"_gbk, 0);
                return {};
            }
            if (RefuseActivatedItem(e->item, e->value, e->uses)) return {};
            pendingMax = CountSelected(shownTab);
            return {4, "请输入要存放「"_gbk + name + "」的数量"_gbk + "(1.." + std::to_string(pendingMax) + ")"};
        }
        default: return {};
    }
    notices::Notice(IfrCannotGive(), 0);
    return {};
}

// The count travels in one byte, hence the limit of 255. The number marked is sent, not the number
// typed.
void ItemFormRules::DonateCountEntered(bool ok, int32_t count) {
    if (!ok || count < 0) return;
    if (count > 255) return notices::Notice("数量过多"_gbk, 0);
    const int32_t marked = MarkByCount(4, count, true);
    if (marked < 1) return;
    std::string payload;
    bytes::PutU16(payload, selection.item);
    bytes::PutU16(payload, selection.value);
    bytes::PutU8(payload, selection.uses);
    bytes::PutU8(payload, static_cast<uint8_t>(marked));
    IfrSend([&](Tzor_MsgSender& s) { s.SendComposeCommand(14, 0, payload); });
}

// Returns false only for a number over 255, after the notice; cancelling, or finding nothing to
// mark, returns true. Command 151 goes ahead of 152 when the chest isn't known yet.
bool ItemFormRules::HerbCountEntered(bool ok, int32_t count, bool chestKnown) {
    if (!ok) return true;
    if (count >= 256) {
        notices::Notice("数量过多"_gbk, 0);
        return false;
    }
    const int32_t marked = MarkByCount(4, count, false);
    if (marked < 1) return true;
    std::string payload;
    bytes::PutU16(payload, selection.item);
    bytes::PutU8(payload, static_cast<uint8_t>(marked));
    IfrSend([&](Tzor_MsgSender& s) {
        if (!chestKnown) s.SendGameCommand(151, {});
        s.SendGameCommand(152, payload);
    });
    return true;
}

// A number above pendingMax, the count RightClicked offered, is lowered and not refused: 50 with a
// pendingMax of 12 sends 12.
bool ItemFormRules::SectCountEntered(bool ok, int32_t count) {
    if (!ok) return true;
    const int32_t n = static_cast<int32_t>(std::min<int64_t>(count, pendingMax));
    if (n <= 0) return true;
    MarkByCount(shownTab, n, false);
    std::string payload;
    bytes::PutU16(payload, selection.item);
    bytes::PutU16(payload, selection.value);
    bytes::PutU8(payload, selection.uses);
    bytes::PutU16(payload, static_cast<uint16_t>(n));
    IfrSend([&](Tzor_MsgSender& s) { s.SendSectCommand(17, payload); });
    return true;
}

// Returns true only after the mode 2 pair was passed on for sending. The unsigned difference stays
// right when the clock wraps: from 0xFFFFFFF0 to 0x10 it is 32.
bool ItemFormRules::Confirm(uint32_t now, bool chestKnown) {
    if (now - lastHandOver < HandOverGapMs) return false;
    if (mode == 1) {
        std::string payload;
        for (const ItemFormCell& c : cells) {
            if (c.Empty()) continue;
            bytes::PutU16(payload, c.item);
            bytes::PutU16(payload, c.value);
            bytes::PutU8(payload, c.uses);
            MarkPlacedEntry(c.item, c.value, ItemFormEntry::HandedOver, c.sourceTab, c.uses);
        }
        if (payload.empty()) return false;
        IfrSend([&](Tzor_MsgSender& s) { s.SendComposeCommand(2, 0, payload); });
        lastHandOver = now;
        // The cells are cleared without TakeBack: their entries are marked HandedOver already and
        // must not return to the grid.
        std::fill(cells.begin(), cells.end(), ItemFormCell{});
        return false;
    }
    if (mode == 2) {
        if (cells.size() < 2 || cells[0].Empty() || cells[1].Empty()) return false;
        std::string payload;
        for (const ItemFormCell& c : cells) {
            bytes::PutU16(payload, c.item);
            bytes::PutU16(payload, c.value);
            bytes::PutU8(payload, c.uses);
        }
        IfrSend([&](Tzor_MsgSender& s) { s.SendGameCommand(2, payload); });
        return true;
    }
    if (mode != 3) return false;
    // Cells are summed by item number alone; value and uses aren't sent. Two cells with 55004 and
    // one with 55005 give the pairs (55004, 2) and (55005, 1), in order of first appearance.
    std::vector<std::pair<uint16_t, uint16_t>> counts;
    for (const ItemFormCell& c : cells) {
        if (c.Empty()) continue;
        auto it = std::find_if(counts.begin(), counts.end(), [&c](const auto& p) { return p.first == c.item; });
        if (it == counts.end()) counts.emplace_back(c.item, 1);
        else ++it->second;
        MarkPlacedEntry(c.item, c.value, ItemFormEntry::HandedOver, c.sourceTab, c.uses);
    }
    if (counts.empty()) return false;
    std::string payload;
    for (const auto& [item, n] : counts) {
        bytes::PutU16(payload, item);
        bytes::PutU16(payload, n);
    }
    IfrSend([&](Tzor_MsgSender& s) {
        if (!chestKnown) s.SendGameCommand(151, {});
        s.SendGameCommand(152, payload);
    });
    lastHandOver = now;
    std::fill(cells.begin(), cells.end(), ItemFormCell{});
    return false;
}
