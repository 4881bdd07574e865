/*
 * Keeps a house's two stalls in step with the server: the purchase stall, where the owner lists
 * wanted items, and the sales stall, where goods are offered to visitors. List messages fill the
 * housing controller's arrays and show a window; later messages add, remove or unselect single
 * entries. Entries are kept packed from the front, which lets the counts double as the next free
 * position. Messages that carry money give the new balance, which replaces the old one.
 */
#include "housing/handlers/house_stalls.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "housing/house_stall.h"
#include "housing/mirv_homehandle.h"
#include "housing/handlers/house_common.h"
#include "housing/windows/house_windows.h"
#include "player/zor_items.h"

namespace {

// Ten bytes hold five two-byte GBK characters.
constexpr size_t StallNameBytes = 10;
constexpr size_t MaxSoldItems = 12;
constexpr int32_t LastItemRow = 30000;

// A wanted item's slot id indexes the stall's twelve slot ids: any other value ends the message.
uint8_t ReadSlotId(bytes::Cursor& in) {
    const uint8_t id = in.U8();
    in.Require();
    if (!housestall::IsSlotId(id)) throw RangeError();
    return id;
}

std::string StallItemName(uint16_t item) { return CutGbkWhole(house::ItemName(item), StallNameBytes); }

// Yields 0 when the item table is absent or the record is too short to hold the four price bytes,
// so the read never passes the record's end.
int32_t StallTablePrice(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return 0;
    const std::string& record = table->GetItemRecord(item);
    return record.size() >= itemrec::Price + 4 ? bytes::GetI32(record, itemrec::Price) : 0;
}

// Both stalls share this answer; the body carries the id of the player now using the stall.
void BusyNotice(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t id = in.I32();
    in.Require();
    house::Notice(house::PlayerName(id) + "正在使用此摊位, 其他人不能使用"_gbk);
}

// One 9-byte sales entry: item, value, uses, price.
struct SalesWire {
    uint16_t item, value;
    uint8_t uses;
    int32_t price;
};
SalesWire ReadSalesWire(bytes::Cursor& in) {
    SalesWire w{};
    w.item = in.U16();
    w.value = in.U16();
    w.uses = in.U8();
    w.price = in.I32();
    in.Require();
    return w;
}

}  // namespace

// A rented house's stall belongs to the tenant. With owner 7 and tenant 0, player 7 has it; with
// tenant 9, only player 9 does. Without a housing controller nobody does.
bool OwnsHouseStall() {
    const auto* home = find<Tmirv_homeHandle>();
    if (!home) return false;
    const int32_t own = house::OwnId();
    return (home->ownerId == own && home->tenantId == 0) || home->tenantId == own;
}

void HandlePurchaseStallItems(const std::string& body) {
    auto* home = find<Tmirv_homeHandle>();
    bytes::Cursor in(body, 1);
    // Without a housing controller the entries are still read to the end but not stored, and no
    // window opens.
    while (!in.AtEnd()) {
        // The list is not emptied first. The stall holds twelve wanted items: the window takes the first
        // twelve and still opens; what a server sends beyond them has no place.
        if (home && home->purchaseStall.wantedCount >= HousePurchaseStall::Entries) break;
        const uint8_t marker = in.U8();
        const uint16_t item = in.U16();
        const uint16_t count = in.U16();
        const int32_t price = house::NonNegative(in);
        // An entry whose slot id is none of the twelve could be neither sold to nor cancelled: it is left
        // out, and the window opens with the others.
        if (!home || !housestall::IsSlotId(marker)) continue;
        HousePurchaseStall& stall = home->purchaseStall;
        // The count is both the next free position and the number stored, so it grows only for an
        // entry that is kept.
        WantedEntry& e = stall.wanted[stall.wantedCount++];
        e.marker = marker;
        e.item = item;
        e.count = count;
        e.price = price;
    }
    if (!home) return;
    home->purchaseStall.Refresh();
    housewin::ShowPurchaseStall();
}

void HandlePurchaseStallItemAdded(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t result = in.U8();
    // The slot id is checked before the result is looked at, so a refused item must carry a valid
    // one too; it indexes the marker flags below.
    const uint8_t marker = ReadSlotId(in);
    const uint16_t item = in.U16();
    const uint16_t count = in.U16();
    const int32_t money = house::NonNegative(in);
    if (auto* home = find<Tmirv_homeHandle>()) {
        HousePurchaseStall& stall = home->purchaseStall;
        if (result == 1) {
            // Thrown before anything is stored, and before the money is set.
            if (stall.wantedCount >= HousePurchaseStall::Entries) throw RangeError();
            WantedEntry& e = stall.wanted[stall.wantedCount++];
            e.marker = marker;
            e.item = item;
            e.count = count;
            // The message has no name or extra values, so they come from the catalogue row of the
            // same item. The loop does not stop at a match: with two such rows the later one
            // stands.
            for (const Rmirv_BeRegraterType& row : stall.catalogue)
                if (row.item == item) {
                    e.name = CutGbkWhole(row.name, StallNameBytes);
                    e.valueA = row.valueA;
                    e.valueB = row.valueB;
                    e.valueC = row.valueC;
                }
            if (stall.selectedRow >= 0 && static_cast<size_t>(stall.selectedRow) < stall.catalogue.size()) {
                Rmirv_BeRegraterType& row = stall.catalogue[static_cast<size_t>(stall.selectedRow)];
                row.wantedCount = count;
                // The amount set aside is the old balance less the new one: 5000 before and 4200
                // now give 800. This needs the old money, so SetMoney must come after it.
                row.setAside = static_cast<int32_t>(house::Money() - static_cast<uint32_t>(money));
                row.set = 1;
            }
        } else {
            // A refused item releases its slot id's flag, as a removal does.
            stall.markerFlags[marker] = 0;
        }
    }
    house::SetMoney(static_cast<uint32_t>(money));
}

void HandlePurchaseStallItemRemoved(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t marker = ReadSlotId(in);
    const int32_t money = house::NonNegative(in);
    if (auto* home = find<Tmirv_homeHandle>()) {
        HousePurchaseStall& stall = home->purchaseStall;
        auto& wanted = stall.wanted;
        const auto byMarker = std::find_if(wanted.begin(), wanted.end(), [&](const WantedEntry& e) { return e.marker == marker; });
        // Blanking sets the item to 0, which is what the search for a gap below looks for.
        if (byMarker != wanted.end()) *byMarker = WantedEntry{};
        // The catalogue row is found by the item selected in the window, since the message gives
        // only the slot id; the first match is reset.
        for (Rmirv_BeRegraterType& row : stall.catalogue)
            if (row.item == home->selectedWantedItem) {
                row.wantedCount = 0;
                row.setAside = 0;
                row.set = 0;
                break;
            }
        const auto empty = std::find_if(wanted.begin(), wanted.end(), [](const WantedEntry& e) { return e.item == 0; });
        if (empty != wanted.end()) {
            // Closes the gap: A, blank, C becomes A, C, and the last place is blanked because the
            // move leaves its old content there. Without this the next added item, written at
            // wantedCount, could overwrite a live entry.
            std::move(empty + 1, wanted.end(), empty);
            wanted.back() = WantedEntry{};
        }
        if (stall.wantedCount > 0) --stall.wantedCount;
        stall.markerFlags[marker] = 0;
    }
    house::SetMoney(static_cast<uint32_t>(money));
}

void HandlePurchaseStallBusy(const std::string& body) { BusyNotice(body); }

void HandleSoldToPurchaseStall(const std::string& body) {
    bytes::Cursor in(body, 1);
    // The balance already includes the payment, so it is set as it stands and no sum is added.
    const int32_t money = house::NonNegative(in);
    house::SetMoney(static_cast<uint32_t>(money));
    house::Notice("被收购成功 收购总额已付款给你"_gbk);
}

void HandlePurchaseStallRefused(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t reason = in.U8();
    in.Require();
    // Other reasons are passed over without a notice.
    if (reason == 1) house::Notice("你的物品数量不足 交易失败"_gbk);
    else if (reason == 2) house::Notice("主人身上物品超过负重 交易失败"_gbk);
}

// Only tells the owner of the purchase; neither the wanted list nor the money changes here.
void HandlePurchaseStallBought(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t seller = in.I32();
    const uint16_t item = in.U16();
    const uint16_t count = in.U16();
    const int32_t sum = in.I32();
    in.Require();
    house::Notice("你要收购数量"_gbk + std::to_string(count) + "金额"_gbk + std::to_string(sum) + "两的"_gbk +
                  house::ItemName(item) + "已成功向"_gbk + house::PlayerName(seller) + "收购"_gbk);
}

void HandleSalesStallItems(const std::string& body) {
    auto* home = find<Tmirv_homeHandle>();
    if (!home) return;
    const bool owner = OwnsHouseStall();
    // The same message serves both sides: the owner's list goes to salesStall, a visitor's to
    // buyerStall, so browsing another house does not disturb the player's own entries.
    HouseSalesStall& stall = owner ? home->salesStall : home->buyerStall;
    // A reference, so each increment in the loop is at once the controller's count.
    uint8_t& count = owner ? home->salesStallCount : home->buyerStallCount;
    count = 0;
    // The list replaces the one shown before: no entry or pick of an earlier list stays behind it.
    stall.entries.fill(SalesEntry{});
    bytes::Cursor in(body, 1);
    while (!in.AtEnd()) {
        const SalesWire w = ReadSalesWire(in);
        // A 31st entry ends the message with the first 30 already stored and the window not yet
        // shown.
        if (count >= HouseSalesStall::Entries) throw RangeError();
        SalesEntry& e = stall.entries[count];
        e.name = StallItemName(w.item);
        // Numbers start at 1, so the entry at index 0 is number 1; HandleSalesStallPurchaseResult
        // turns them back with number - 1.
        e.number = static_cast<uint8_t>(count + 1);
        e.item = w.item;
        e.value = w.value;
        e.uses = w.uses;
        e.price = w.price;
        e.occupied = 1;
        ++count;
    }
    stall.SetScroll(count);
    stall.visibleRows = stall.entryCount < stall.firstVisibleRow + HouseSalesStall::Rows ? stall.entryCount : HouseSalesStall::Rows;
    housewin::ShowSalesStall(owner);
}

void HandleSalesStallBusy(const std::string& body) { BusyNotice(body); }

void HandleSalesStallItemSet(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t result = in.U8();
    in.U8();
    in.Require();
    // A refusal needs only these two bytes; the sales entry is read after a success alone.
    if (result != 1) return house::Notice("设置贩卖物品失败"_gbk);
    const SalesWire w = ReadSalesWire(in);
    auto* home = find<Tmirv_homeHandle>();
    if (!home) return;
    HouseSalesStall& stall = home->salesStall;
    // With entries packed from the front, the first free place is at index salesStallCount, which
    // is why the number given is the count plus one. A full stall takes nothing.
    const auto free = std::find_if(stall.entries.begin(), stall.entries.end(), [](const SalesEntry& e) { return e.occupied == 0; });
    if (free != stall.entries.end() && home->salesStallCount < HouseSalesStall::Entries) {
        *free = SalesEntry{static_cast<uint8_t>(home->salesStallCount + 1), StallItemName(w.item), w.item, w.value, w.uses,
                           StallTablePrice(w.item), w.price, 1, 0};
        ++home->salesStallCount;
    }
    stall.SetScroll(home->salesStallCount);
    stall.visibleRows = stall.entryCount < stall.firstVisibleRow + HouseSalesStall::Rows ? stall.entryCount : HouseSalesStall::Rows;
}

void HandleSalesStallItemRemoved(const std::string& body) {
    bytes::Cursor in(body, 1);
    // The fields are read only to check the body's length: the entry to drop is the one selected
    // in the window, not one looked up from the message.
    in.U8();
    in.U16();
    in.U16();
    in.U8();
    in.Require();
    auto* home = find<Tmirv_homeHandle>();
    if (!home) return;
    HouseSalesStall& stall = home->salesStall;
    const int32_t s = home->selectedSalesItem;
    // Only a selected entry (1..30) moves the ones after it up.
    if (s >= 1 && s <= HouseSalesStall::Entries) {
        // The selection counts from 1, so index s is the entry after it. With s = 2 and A, B, C, C
        // moves to index 1 and is renumbered 2; the blank places behind it shift and are
        // renumbered likewise.
        for (int32_t i = s; i < HouseSalesStall::Entries; ++i) {
            stall.entries[static_cast<size_t>(i - 1)] = stall.entries[static_cast<size_t>(i)];
            stall.entries[static_cast<size_t>(i - 1)].number = static_cast<uint8_t>(i);
        }
        // The last place was copied forward, so it is blanked to avoid a double, and it keeps its
        // number 30.
        stall.entries.back() = SalesEntry{};
        stall.entries.back().number = HouseSalesStall::Entries;
    }
    // A count at 0 stays 0.
    if (home->salesStallCount > 0) --home->salesStallCount;
    // The view moves up one row with the shorter list, and stays at the top if it is there.
    if (stall.firstVisibleRow > 0) --stall.firstVisibleRow;
    stall.SetScroll(home->salesStallCount);
    stall.visibleRows = stall.entryCount + 1 < stall.firstVisibleRow + HouseSalesStall::Rows ? stall.entryCount : HouseSalesStall::Rows;
}

void HandleSalesStallBought(const std::string&) {
    // The notice appears only if the call reports true; the body is not used.
    if (housewin::CloseSalesStallBuyer()) house::Notice("你已成功买入点选物品"_gbk);
}

void HandleSalesStallPurchaseResult(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t result = in.U8();
    in.Require();
    auto* home = find<Tmirv_homeHandle>();
    while (!in.AtEnd()) {
        const uint8_t number = in.U8();
        in.U16();
        in.U16();
        in.U8();
        in.Require();
        // Checked before indexing: a number of 0 would wrap to a huge index in number - 1u.
        if (number < 1 || number > HouseSalesStall::Entries) throw RangeError();
        if (home) home->buyerStall.entries[number - 1u].selected = 0;
    }
    // The reason is told only once the whole list has passed its checks; a result other than 1 or
    // 2 clears the picks silently.
    if (result == 1) house::Notice("你的金钱不足, 购买失败"_gbk);
    else if (result == 2) house::Notice("你的物品太多放不下 交易失败"_gbk);
    if (home) home->buyerStall.selection.fill(0);
}

void HandleSalesStallSold(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t buyer = in.I32();
    const int32_t money = house::NonNegative(in);
    const auto* table = find<Tzor_ItemTable>();
    std::string names;
    size_t count = 0;
    while (!in.AtEnd()) {
        const uint16_t item = in.U16();
        in.U16();
        in.U8();
        in.Require();
        // Counted before the name is added, so a thirteenth item ends the message with neither
        // notice nor money change.
        if (++count > MaxSoldItems) throw RangeError();
        // The range of the table row is tested only when the item table is present.
        if (table && table->GetItemRecordIndex(item) > LastItemRow) throw RangeError();
        names += house::ItemName(item) + " ";
    }
    house::Notice(house::PlayerName(buyer) + "已成功向你买入"_gbk + names);
    // Set last, so a body refused in the loop leaves the old balance.
    house::SetMoney(static_cast<uint32_t>(money));
}
