/*
 * Applies the results of safe box and storage box actions to the bag, the money and the open list
 * window. Deposits and withdrawals carry 7-byte entries, which one reader decodes and which are
 * then added to or removed from the role's bag. A withdrawal also lowers the list entry the player
 * chose, found through the shared StorageLists state, so that choice has to stay the same between
 * request and result. The other safe box codes open a window, pass on a fee or ask a question
 * whose OK sends the next request.
 */
#include "trade/handlers/safebox_messages.h"

#include <algorithm>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/fixed_entries.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "trade/windows/strong_box_window.h"

namespace {

constexpr size_t EntryBytes = 7;
constexpr int32_t SafeBoxLines = 5000, StorageBoxLines = 100;

struct Received {
    uint16_t item, value;
    uint8_t state;
    uint16_t count;
};

Received ReadEntry(std::string_view e) {
    // Fields are read at their packed offsets: the single state byte at 4 puts the count at the
    // odd offset 5, so the struct, which has padding, cannot be laid over the bytes.
    return {bytes::GetU16(e, 0), bytes::GetU16(e, 2), bytes::At(e, 4), bytes::GetU16(e, 5)};
}

int32_t NonNegative(std::string_view body, size_t at) {
    const int32_t v = bytes::GetI32(body, at);
    // Callers read the amount before they change anything, so a negative one ends the message
    // without effect.
    if (v < 0) throw RangeError();
    return v;
}

std::string LineText(const StoredListEntry& e) { return PadRight(e.name, 24) + "x " + std::to_string(e.count); }

// Adds each entry's count to the bag one item at a time; the count of the last entry.
uint16_t AddEntries(std::string_view entries) {
    uint16_t last = 0;
    auto* role = find<Tzor_Role>();
    ForEachEntry(entries, EntryBytes, [&](std::string_view raw) {
        const Received e = ReadEntry(raw);
        if (role)
            for (uint16_t i = 0; i < e.count; ++i) role->AddItem(e.item, e.value, 0, e.state);
        // Two entries with counts 3 and 2 add five items and return 2; with no entries the result
        // is 0. It is set without a role too, so the caller's list still follows the message.
        last = e.count;
    });
    return last;
}

void RemoveEntries(std::string_view entries) {
    auto* role = find<Tzor_Role>();
    ForEachEntry(entries, EntryBytes, [&](std::string_view raw) {
        const Received e = ReadEntry(raw);
        if (role) role->RemoveItems(e.item, e.value, e.count, 0, e.state);
    });
}

// The chosen line's entry: the list's lines map one to one onto the kept entries (the readers keep no
// zero-count entry), so line n is entry n - 1 whatever the server sent before it.
StoredListEntry& ChosenEntry(std::vector<StoredListEntry>& table, int32_t limit) {
    const int32_t line = TheStorageLists().chosenLine;
    // `limit` is the list's fixed maximum, and the table's present size is checked as well,
    // because fewer entries may be held.
    if (line < 1 || line > limit || line > static_cast<int32_t>(table.size())) throw RangeError();
    return table[static_cast<size_t>(line - 1)];
}

void RewriteChosenLine(const StoredListEntry& e) {
    auto* list = find<TDask_Form>();
    // Both callers got their entry from ChosenEntry, so the line is at least 1 and the subtraction
    // cannot go below zero.
    const auto index = static_cast<size_t>(TheStorageLists().chosenLine - 1);
    if (list && index < list->lines.size()) list->lines[index] = LineText(e);
}

void ApplyStart() {
    const auto* role = find<Tzor_Role>();
    // Exactly 3,000,000 is enough. Nothing is deducted here; the check only decides whether the
    // dialog opens.
    if (!role || role->Money() < SafeBoxPrice) return notices::Notice("你的金钱不足 申请保险箱需要300万"_gbk);
    strongbox::ShowDialog(0);
}

void Deposited(const std::string& body) {
    const int32_t money = NonNegative(body, 1);
    // The message carries the new total, not the difference, so it replaces the money held.
    if (auto* role = find<Tzor_Role>()) role->StoreAttr(60, money);
    // The entries start at 5, behind the sub-code and the four money bytes.
    RemoveEntries(std::string_view(body).substr(5));
}

void Withdrawn(const std::string& body) {
    // The bag is filled before the line is checked, so with no valid line chosen the items are
    // still added, and then the RangeError leaves list and window as they were.
    const uint16_t last = AddEntries(std::string_view(body).substr(1));
    StoredListEntry& e = ChosenEntry(TheStorageLists().strongBox, SafeBoxLines);
    // Capped at the entry's count: 4 held and 6 taken gives 0, not a wrapped 65534.
    e.count = static_cast<uint16_t>(e.count - std::min(e.count, last));
    if (e.count > 0) RewriteChosenLine(e);
    else e = StoredListEntry{};  // the line keeps its text; the list closes below
    if (auto* list = find<TDask_Form>(); list && list->IsOpen()) list->Close();
}

void PorterFee(const std::string& body) {
    const uint16_t item = bytes::GetU16(body, 1);
    const int32_t fee = NonNegative(body, 3);
    strongbox::FeeAnswered(item, fee);
}

void RentDue(const std::string& body) {
    const int32_t rent = NonNegative(body, 1);
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return;
    // The rent is handed over as the dialog's id and comes back as `due`, so the callback needs no
    // capture.
    ask->AskWithId(rent, "保险箱的月租费将到期 你是否要续缴月租费"_gbk + std::to_string(rent) + "元"_gbk,
                   [](bool ok, int32_t due) {
                       if (!ok) return;
                       const auto* role = find<Tzor_Role>();
                       // The rent was checked to be non-negative, so the cast keeps its value for
                       // the unsigned comparison.
                       if (!role || role->Money() < static_cast<uint32_t>(due))
                           return notices::Notice("你的金钱不足 缴月租费失败"_gbk);
                       if (auto* sender = find<Tzor_MsgSender>()) sender->SendSafeBoxRent(1);
                   });
}

}  // namespace

void HandleSafeBoxMessage(uint8_t sub, const std::string& body) {
    switch (sub) {
        case 34: ApplyStart(); break;
        case 35: Deposited(body); break;
        case 37: PorterFee(body); break;
        case 38: Withdrawn(body); break;
        case 39: RentDue(body); break;
        case 40:
            strongbox::OpenStore();
            break;
        default: break;
    }
}

void HandleStorageBoxTaken(std::string_view body) {
    // The value is not used; the read demands that the leading byte exists before it is cut off
    // below.
    bytes::At(body, 0);
    StorageLists& s = TheStorageLists();
    const int32_t line = s.chosenLine;
    const bool chosen = line >= 1 && line <= StorageBoxLines && line <= static_cast<int32_t>(s.storage.size());
    // Copied up front for the notices. With no valid line the name is empty and the items are
    // still added; ChosenEntry throws only after that.
    const std::string name = chosen ? s.storage[static_cast<size_t>(line - 1)].name : std::string();
    uint16_t last = 0;
    auto* role = find<Tzor_Role>();
    ForEachEntry(body.substr(1), EntryBytes, [&](std::string_view raw) {
        const Received e = ReadEntry(raw);
        if (role)
            for (uint16_t i = 0; i < e.count; ++i) role->AddItem(e.item, e.value, 0, e.state);
        notices::Notice("已成功提领出:"_gbk + name + "x "_gbk + std::to_string(e.count));
        last = e.count;
    });
    StoredListEntry& e = ChosenEntry(s.storage, StorageBoxLines);
    e.count = static_cast<uint16_t>(e.count - std::min(e.count, last));
    RewriteChosenLine(e);
    // When the line runs out, one kind fewer is stored and shown. The lower bound keeps the
    // counter from dropping below 0.
    if (e.count == 0 && s.storageKinds >= 1 && s.storageKinds <= StorageBoxLines) {
        --s.storageKinds;
        if (auto* list = find<TDask_Form>()) list->third = StorageKindsText(s.storageKinds);
    }
}

void HandleStorageBoxStored(std::string_view body) {
    bytes::At(body, 0);
    // Only the bag changes here; the storage list and its window are left alone.
    RemoveEntries(body.substr(1));
}
