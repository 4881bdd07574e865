/*
 * Turns the server's storage messages into lists and shows them in the shared list window. The
 * readers cut a body into entries and name the items from the item table; the message functions
 * pick a reader, keep the result in the shared StorageLists and then fill the window if one
 * exists. The strong box and storage boxes are replaced only after their body was read without
 * error. The kept logistics lists are emptied first instead, so an empty or broken message leaves
 * no old entries behind.
 */
#include "account/storage_lists.h"

#include <algorithm>

#include "account/dask_form.h"
#include "account/list_fills.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "player/zor_items.h"

namespace {

constexpr size_t SlEntryBytes = 7, SlLogisticsBytes = 6, SlNameBytes = 17;
constexpr size_t SlNameLimit = 20;
constexpr size_t SlOwnLogisticsCapacity = 500, SlBankCapacity = 100;

void SlNotice(const std::string& text) {
    notices::Notice(text, 0);
}

std::string SlName(const Tzor_ItemTable* table, uint16_t item) {
    std::string name = table ? table->NameOf(item) : std::string();
    // The limit counts bytes, not characters. It stays below the 24 that SlLine pads to, so the
    // longest name still leaves four columns before the count.
    if (name.size() > SlNameLimit) name.resize(SlNameLimit);
    return name;
}

std::string SlLine(const StoredListEntry& e) { return PadRight(e.name, 24) + "x " + std::to_string(e.count); }

// The logistics lines' tooltip: the line's item with value 0 and its full uses, left of the list.
void SlShowLineTip(const TDask_Form& list, int32_t index) {
    const ListWindowHooks& h = TheListWindowHooks();
    // The same line is not shown again while its tip is up. When no itemTipVisible hook is set,
    // each call shows the tip.
    if (!h.showItemTip || (h.itemTipVisible && h.itemTipVisible() && index == list.hoveredLine)) return;
    const auto item = static_cast<uint16_t>(list.Value1(index + 1));
    const auto* table = find<Tzor_ItemTable>();
    h.showItemTip(item, 0, -1, list.top, list.left - 100, table ? table->UsesMaxOf(item) : 0);
}

// The item list window of the logistics lists: get003, white lines under the title.
void SlShowItems(TDask_Form& list, const std::string& title, const std::vector<StoredListEntry>& entries,
                 void (*rightClick)(TDask_Form&, int32_t)) {
    list.CloseForRefill();
    list.SetBounds(280, 85, 382, 324);
    list.backgroundName = "get003";
    list.title = title;
    list.titleColor = 1397;
    list.titleY = 18;
    list.largeTitle = true;
    list.lineColor = 0xFFFF;
    list.lineMargin = 45;
    list.closeOnRightClick = false;
    // Sub-code 46 passes nullptr and so gets a list without a right-click action.
    if (rightClick) list.onRightClick = [&list, rightClick](int32_t n) { rightClick(list, n); };
    for (const StoredListEntry& e : entries) {
        list.AddLine(SlLine(e));
        // One value is pushed for each line added; SlShowLineTip relies on this pairing to find a
        // line's item.
        list.values1.push_back(e.item);
    }
    list.onHover = [&list](int32_t i) { SlShowLineTip(list, i); };
    list.ShowList(TDask_Form::ScrollMode);
}

// A list announcing more entries than it may hold ends its message once the entries it holds are kept:
// the window does not open on a list the server overfilled.
void SlRefuseOverfull(std::string_view countedBody, size_t capacity) {
    // This tests the announced count, not the entries read: with a capacity of 100, 100 passes and
    // 101 throws. It must run after the list is kept, or the entries that fit would be lost.
    if (bytes::GetU16(countedBody, 0) > capacity) throw RangeError();
}

void SlShowAuthorisers(TDask_Form& list, const std::vector<std::string>& names) {
    OpenChoiceList(list, 295, "玩家名单"_gbk);
    for (const std::string& n : names) list.AddLine(n);
    list.onClick = [&list](int32_t n) { ShowAuthoriserActions(list, n); };
    ShowChoiceList(list);
}

}  // namespace

std::vector<StoredListEntry> ReadStoredEntries(std::string_view body, size_t capacity) {
    const auto* table = find<Tzor_ItemTable>();
    std::vector<StoredListEntry> out;
    bytes::Cursor c(body);
    // A tail shorter than an entry is ignored: 16 bytes give two entries and leave 2 bytes unread.
    // Only entries that are kept count towards the capacity.
    while (c.Remaining() >= SlEntryBytes && out.size() < capacity) {
        StoredListEntry e;
        e.item = c.U16();
        e.value = c.U16();
        e.uses = c.U8();
        e.count = c.U16();
        // The item is checked before the count, so an unknown item rejects the whole list even
        // when its count is 0.
        if (table && table->GetItemRecordIndex(e.item) == 0) throw RangeError();
        if (e.count == 0) continue;
        e.name = SlName(table, e.item);
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<StoredListEntry> ReadLogisticsEntries(std::string_view body, size_t capacity) {
    const auto* table = find<Tzor_ItemTable>();
    std::vector<StoredListEntry> out;
    bytes::Cursor c(body);
    const size_t n = c.U16();
    // Count, capacity and body length each end the loop. A count of 3 followed by 12 bytes gives
    // two entries and no error.
    while (out.size() < std::min(n, capacity) && c.Remaining() >= SlLogisticsBytes) {
        StoredListEntry e;
        e.item = c.U16();
        e.value = c.U16();
        e.count = c.U16();
        e.name = SlName(table, e.item);
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<std::string> ReadAuthoriserNames(std::string_view body, size_t capacity) {
    std::vector<std::string> out;
    bytes::Cursor c(body);
    const size_t n = c.U16();
    while (out.size() < std::min(n, capacity) && c.Remaining() >= SlNameBytes) {
        const std::string_view field = c.Bytes(SlNameBytes);
        // A length byte above 16 is cut to 16, which keeps the name inside its own field.
        const size_t length = std::min<size_t>(static_cast<uint8_t>(field[0]), SlNameBytes - 1);
        if (length == 0) break;
        out.emplace_back(field.substr(1, length));
    }
    return out;
}

void ShowStrongBoxMessage(std::string_view body) {
    // The reader finishes before Keep is entered, so a RangeError leaves the previous strong box
    // untouched.
    StorageLists::Keep(TheStorageLists().strongBox, ReadStoredEntries(body, StorageLists::StrongBoxCapacity),
                       StorageLists::StrongBoxCapacity);
    if (auto* list = find<TDask_Form>()) ShowStrongBoxList(*list);
}

void ShowStorageBoxMessage(std::string_view body) {
    bytes::Cursor c(body);
    // The kind must be taken before Rest, which then starts at the first entry. An empty body
    // gives kind 0 and an empty list, and the window still opens.
    const int32_t kind = body.empty() ? 0 : c.U8();
    std::vector<StoredListEntry> entries = ReadStoredEntries(c.Rest(), StorageLists::StorageCapacity);
    // Stable sorting leaves entries with the same item number in the order the server sent them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const StoredListEntry& a, const StoredListEntry& b) { return a.item < b.item; });
    StorageLists::Keep(TheStorageLists().storage, std::move(entries), StorageLists::StorageCapacity);
    if (auto* list = find<TDask_Form>()) ShowStorageBoxList(*list, std::clamp(kind, 0, 2));
}

void ShowLogisticsMessage(uint8_t subCode, std::string_view body) {
    StorageLists& s = TheStorageLists();
    auto* list = find<TDask_Form>();
    switch (subCode) {
        case 46: {
            if (bytes::GetU16(body, 0) == 0) return SlNotice("物流中心没有任何物品"_gbk);
            const auto entries = ReadLogisticsEntries(body, SlOwnLogisticsCapacity);
            SlRefuseOverfull(body, SlOwnLogisticsCapacity);
            if (list) SlShowItems(*list, "物流中心所有物品"_gbk, entries, nullptr);
            break;
        }
        case 48:
            s.logisticsBank.clear();
            if (bytes::GetU16(body, 0) == 0) return SlNotice("钱庄没有任何物品"_gbk);
            StorageLists::Keep(s.logisticsBank, ReadLogisticsEntries(body, SlBankCapacity), SlBankCapacity);
            SlRefuseOverfull(body, SlBankCapacity);
            if (list) SlShowItems(*list, "请选择欲存放物品"_gbk, s.logisticsBank, AskLogisticsDeposit);
            break;
        case 50:
            s.authorisers.clear();
            if (bytes::GetU16(body, 0) == 0) return SlNotice("没有任何人授权给你"_gbk);
            s.authorisers = ReadAuthoriserNames(body, StorageLists::AuthoriserCapacity);
            SlRefuseOverfull(body, StorageLists::AuthoriserCapacity);
            if (list) SlShowAuthorisers(*list, s.authorisers);
            break;
        case 51: {
            bytes::Cursor c(body);
            // Emptied before the id is checked, so a malformed message cannot leave one grantor's
            // items on show for another.
            s.logistics.clear();
            const int32_t grantor = c.I32();
            if (c.Overrun() || grantor < 0) throw RangeError();
            s.grantorId = grantor;
            // The text is read only to move the cursor past it; the entry count follows directly
            // behind.
            c.Text8();
            if (c.Overrun()) throw RangeError();
            const std::string_view entries = c.Rest();
            if (bytes::GetU16(entries, 0) == 0) return SlNotice("此人的物流中心没有任何物品"_gbk);
            StorageLists::Keep(s.logistics, ReadLogisticsEntries(entries, SlOwnLogisticsCapacity),
                               SlOwnLogisticsCapacity);
            SlRefuseOverfull(entries, SlOwnLogisticsCapacity);
            if (list) SlShowItems(*list, "请选择欲提领物品"_gbk, s.logistics, AskAuthorisedWithdraw);
            break;
        }
        default: break;
    }
}
