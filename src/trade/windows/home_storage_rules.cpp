/*
 * Decides what the home storage windows may do and does their table and scroll arithmetic, without
 * drawing or sending. Shelves, carried manuals and jewel entries are fixed arrays in which item 0
 * marks a free place, and they are filled from packed bytes or from the role's bag. The refusal
 * functions return a GBK notice, or nothing when the action may go ahead, and the first test that
 * fails picks the notice. Item names, weights and classes come from an item table that may be
 * null.
 */
#include "trade/windows/home_storage_rules.h"

#include <cstdio>

#include "base/bytes.h"
#include "base/gbk.h"
#include "platform/codepage.h"
#include "player/item_guards.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

// Refused by the storage bag outright, but by the cabinet only from page 3 while it carries
// something.
constexpr uint16_t HsBeltBag = 40943;

// Both ends belong to the range.
bool HsIn(uint16_t v, uint16_t from, uint16_t to) { return v >= from && v <= to; }

}  // namespace

// ---- cabinet and bookcase ----

FurnitureUse FurnitureUseOf(int32_t kind) {
    if (kind >= 1 && kind <= 8) return FurnitureUse::Cabinet;
    if (kind >= 9 && kind <= 16) return FurnitureUse::Bookcase;
    return FurnitureUse::None;
}

int32_t ShelfLayoutOf(int32_t kind) {
    // Has to come first: for kind 0 the remainder below would be -1, which is under 4 and would
    // give layout 2.
    if (FurnitureUseOf(kind) == FurnitureUse::None) return 0;
    // The pattern repeats every eight kinds: kind 12 gives 11 % 8 = 3 and layout 2, kind 13 gives
    // 12 % 8 = 4 and layout 1.
    return ((kind - 1) % 8) < 4 ? 2 : 1;
}

bool IsManualItem(uint16_t item) {
    // 57700 lies between two of the ranges and is not a manual.
    return HsIn(item, 56001, 56999) || HsIn(item, 57001, 57699) || HsIn(item, 57701, 57999) ||
           HsIn(item, 33553, 33557) || HsIn(item, 33624, 33635);
}

FurnitureSlot* HomeShelves::At(int32_t shelf, int32_t row) {
    if (shelf < 0 || shelf >= Shelves || row < 0 || row >= Rows) return nullptr;
    // Records run row by row, so shelf 2 in row 3 is record 3 * 5 + 2 = 17.
    return &slots[static_cast<size_t>(row * Shelves + shelf)];
}

const FurnitureSlot* HomeShelves::At(int32_t shelf, int32_t row) const {
    // The cast lets both versions share one range check; the other At changes nothing, and the
    // result goes out as const again.
    return const_cast<HomeShelves*>(this)->At(shelf, row);
}

// Goes by the records and not by the count, so a place freed by a withdrawal is used again at
// once, even before the answer lowers the count.
bool HomeShelves::Store(uint16_t item, uint16_t value, uint8_t uses) {
    for (FurnitureSlot& s : slots)
        if (s.item == 0) {
            s = {item, value, uses, 0};
            ++count;
            return true;
        }
    return false;
}

int32_t HomeShelves::Fill(std::string_view entries) {
    // A second contents answer replaces the first: the count never drifts from the records.
    Clear();
    int32_t n = 0;
    // Twelve bytes give two entries and leave two bytes unread. The view is a copy, so the
    // caller's own view does not move.
    for (; entries.size() >= 5 && n < Capacity; entries.remove_prefix(5), ++n) {
        slots[static_cast<size_t>(n)] = {bytes::GetU16(entries, 0), bytes::GetU16(entries, 2),
                                         static_cast<uint8_t>(entries[4]), 0};
        ++count;
    }
    return n;
}

FurnitureSlot* CarriedManuals::At(int32_t column, int32_t row) {
    if (column < 0 || column >= Columns || row < 0 || row >= Rows) return nullptr;
    return &slots[static_cast<size_t>(row * Columns + column)];
}

const FurnitureSlot* CarriedManuals::At(int32_t column, int32_t row) const {
    return const_cast<CarriedManuals*>(this)->At(column, row);
}

bool CarriedManuals::Put(uint16_t item, uint16_t value, uint8_t state, uint8_t uses) {
    for (FurnitureSlot& s : slots)
        if (s.item == 0) {
            s = {item, value, uses, state};
            return true;
        }
    return false;
}

void CarriedManuals::Load(const Tzor_Role& role) {
    Clear();
    // The order of the tests matters: Put runs only for a manual, so other items are passed over,
    // and the loop stops at the first manual that finds no room.
    for (const InventorySlot& s : role.Page(3).slots)
        if (s.item != 0 && IsManualItem(s.item) && !Put(s.item, s.value, s.state, s.uses)) break;
}

std::optional<std::string> CabinetStoreRefusal(const Tzor_Role& role, int32_t page, uint16_t item) {
    // The movement guard comes first, so an item it stops gets this notice even when it is also a
    // manual.
    if (!IsItemMovable(item, itemguard::Strict)) return "此物品不可存放"_gbk;
    if (page == 3 && (item == 48012 || item == 48013 || item == 48015)) return "此物品不可存放"_gbk;
    if (page == 3 && item == HsBeltBag && role.HasBeltItems()) return "请先卸下霹雳腰包上的东西"_gbk;
    if (IsManualItem(item)) return "秘笈手札只能存放于书柜"_gbk;
    return std::nullopt;
}

// ---- jewel box ----

bool IsJewelItem(uint16_t item) { return HsIn(item, 59201, 59300) || HsIn(item, 61766, 61810); }

int32_t JewelBoxTable::Parse(std::string_view contents, const Tzor_ItemTable* table) {
    // Everything is reset, selection included, so a number typed for the earlier contents finds no
    // entry selected.
    entries = {};
    used = 0;
    top = 0;
    selected = -1;
    for (; contents.size() >= 3 && used < Capacity; contents.remove_prefix(3)) {
        JewelEntry& e = entries[static_cast<size_t>(used++)];
        e.item = bytes::GetU16(contents, 0);
        e.count = static_cast<uint8_t>(contents[2]);
        // Without a table the names stay empty and the weights 0.
        if (table) {
            e.name = table->NameOf(e.item);
            e.unitWeight = table->WeightOf(e.item);
        }
    }
    return used;
}

std::optional<int32_t> JewelBoxTable::DepositEntry(uint16_t item, const Tzor_ItemTable* table) {
    for (int32_t i = 0; i < Capacity; ++i) {
        JewelEntry& e = entries[static_cast<size_t>(i)];
        // Selecting is part of the lookup: the number typed later is applied to `selected`. When
        // the box is full the earlier selection stays.
        if (e.item == item) return selected = i;
        if (e.item == 0) {
            // The new entry has count 0 and does not raise `used`, so it is not among the shown
            // lines until contents are parsed again.
            e = {item, 0, table ? table->NameOf(item) : std::string(), table ? table->WeightOf(item) : 0};
            return selected = i;
        }
    }
    return std::nullopt;
}

void JewelBoxTable::ScrollBy(int32_t step) {
    // With ten entries the last top line is 10 - 6 = 4, which fills all six lines.
    const int32_t last = used > Lines ? used - Lines : 0;
    top += step;
    if (top < 0) top = 0;
    if (top > last) top = last;
}

int32_t JewelBoxTable::ThumbPosition() const {
    if (used <= Lines) return 280;
    // Multiplied before dividing, to keep the fraction: twelve entries with top 3 give 280 + 132 *
    // 3 / 6 = 346. The return above keeps the divisor from being zero.
    return 280 + (412 - 280) * top / (used - Lines);
}

void JewelBoxTable::ThumbMovedTo(int32_t position) {
    if (used <= Lines) return;
    if (position < 280) position = 280;
    if (position > 412) position = 412;
    // Rounds down: with twelve entries 346 gives 6 * 66 / 132 = 3, while 345 gives 2. The last top
    // line is reached only at 412.
    top = (used - Lines) * (position - 280) / (412 - 280);
}

JewelVerdict JewelDepositVerdict(int64_t n, uint8_t stored, int32_t slotsInBag) {
    if (n <= 0) return {};
    const int64_t room = JewelBoxTable::PerKind - static_cast<int64_t>(stored);
    // With 3 stored there is room for 2, so 3 is refused even when the bag holds more.
    if (n > room || n > slotsInBag) return {false, "输入数量不符"_gbk};
    return {true, {}};
}

JewelVerdict JewelWithdrawVerdict(int64_t n, const JewelEntry& entry, int64_t maxLoad, int64_t carried) {
    if (n <= 0) return {};
    if (n > entry.count) return {false, "输入数量不符"_gbk};
    // A load that exactly reaches the maximum passes: with 900 carried, unit weight 40 and a
    // maximum of 1000, two units make 980 and pass, three make 1020 and do not.
    if (maxLoad < n * static_cast<int64_t>(entry.unitWeight) + carried) return {false, "负重不足"_gbk};
    return {true, {}};
}

// ---- storage bag ----

namespace storagebag {

bool IsUnstorable(uint16_t item, const Tzor_ItemTable* table) {
    // Tested before the class, so these three can be stored whatever class the table gives them.
    if (item == 58404 || item == 58405 || item == 58406) return false;
    if (item == HsBeltBag) return true;
    // Without a table the class counts as 0, and only the belt bag is refused.
    const uint8_t cls = table ? table->ClassAt(table->GetItemRecordIndex(item)) : 0;
    return cls == 4 || cls == 8 || cls == 12;
}

std::optional<std::string> StoreRefusal(uint16_t item, int32_t stored, int32_t chosen, const Tzor_ItemTable* table) {
    // The pick itself is not yet in `chosen`: 60 stored and 39 chosen still pass and make 100.
    if (stored + chosen >= Places) return "数量过多"_gbk;
    if (IsUnstorable(item, table)) return "此物品不可存放"_gbk;
    return std::nullopt;
}

std::optional<std::string> TakeClickRefusal(int64_t carriedWeight, int64_t chosenWeight, int64_t itemWeight,
                                            int64_t maxLoad, int32_t carriedItems, int32_t chosen) {
    if (carriedWeight + chosenWeight + itemWeight > maxLoad) return "身上负重已满"_gbk;
    // Same limit as in TakeDropRefusal, written without the + 1: 299 passes and 300 does not.
    if (carriedItems + chosen >= CarriedLimit) return "空间不足"_gbk;
    return std::nullopt;
}

std::optional<std::string> TakeDropRefusal(int64_t carriedWeight, int64_t chosenWeight, int64_t itemWeight,
                                           int64_t maxLoad, int32_t carriedItemsNoFifth, int32_t chosen) {
    if (carriedWeight + chosenWeight + itemWeight > maxLoad) return "负重不足"_gbk;
    if (carriedItemsNoFifth + chosen + 1 > CarriedLimit) return "空间不足"_gbk;
    return std::nullopt;
}

std::string StoredKey(uint16_t item, uint16_t value, uint8_t uses) {
    // Five, five and three digits and the closing zero take 14 bytes. The padding fixes where each
    // part starts: item 58404, value 7, uses 3 gives "5840400007003".
    char key[16];
    std::snprintf(key, sizeof key, "%.5d%.5d%.3d", int{item}, int{value}, int{uses});
    return key;
}

}  // namespace storagebag

// ---- portable service menus ----

const PortableMenuText& PortableMenuOf(PortableMenu menu) {
    // Built at the first call and kept, so the returned reference stays valid.
    static const PortableMenuText bank{"便 利 钱 庄",
                                       {"1. 我想把辛苦赚的钱存起来.", "2. 我想提领一些现金.", "3. 我想寄放物品到钱庄",
                                        "4. 我想领取寄放的物品", "5. 我想汇钱给别人", "6. 我想要离开"}};
    static const PortableMenuText logistics{"随 身 物 流",
                                            {"1. 存放物品.", "2. 授权可领取物品的玩家.", "3. 取消授权可领取物品的玩家",
                                             "4. 领取其他玩家寄放的物品", "5. 查询已寄放物品", "6. 查询授权人名单",
                                             "7. 我想要离开"}};
    static const PortableMenuText escort{"随 身 镖 局",
                                         {"1. 我想托镖 可以帮我处理一下吗?", "2. 请问有托运给我的物品吗?", "3. 我想要离开"}};
    switch (menu) {
        case PortableMenu::Bank: return bank;
        case PortableMenu::Logistics: return logistics;
        case PortableMenu::Escort: break;
    }
    return escort;
}

int32_t PortableMenuLineAt(const std::vector<std::string>& gbkLines, int32_t x, int32_t y) {
    int32_t hit = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(gbkLines.size()); ++i) {
        // Counts bytes, so the lines must already be GBK: a Chinese character there has two bytes
        // and adds 20 pixels. An empty line ends at 70, left of where the area starts, and cannot
        // be hit.
        const int32_t right = 70 + 10 * static_cast<int32_t>(gbkLines[static_cast<size_t>(i)].size());
        if (x >= 80 && x <= right && y >= 100 + 28 * i && y <= 113 + 28 * i) hit = i;
    }
    return hit;
}
