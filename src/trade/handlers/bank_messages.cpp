/*
 * Applies the bank's answers to the role's money and items and leads the player through
 * withdrawing and storing. A contents message fills the shared BankModule and the open
 * TQuen_BankHandle, then goes on by the handle's Service: 0 asks for an amount of money, 1 lists
 * the stored items. Storing runs from HandleStorageFee through the quantity question and
 * OnStoreCountEntered to the confirmation, with the fee, the name and the largest count kept in
 * BankModule between the steps. An item withdrawal requests the contents again, which leads back
 * to HandleBankContents.
 */
#include "trade/handlers/bank_messages.h"

#include <algorithm>
#include <cstdio>

#include "account/zor_dialogs.h"
#include "account/zor_talkform.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "trade/quen_bank.h"
#include "trade/windows/bank_forms.h"
#include "net/msgsender.h"
#include "player/material_bag.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

constexpr uint16_t MaterialBagItem = 58099;
constexpr size_t TakenLineBytes = 87;
// Item (2), value (2), uses (1) and count (2).
constexpr size_t ContentEntry = 7;
constexpr uint8_t ShortcutLinked = 20;

int32_t NonNegative(const std::string& body, size_t at) {
    const int32_t v = bytes::GetI32(body, at);
    if (v < 0) throw RangeError();
    return v;
}

std::string ItemName(uint16_t item) {
    const auto* items = find<Tzor_ItemTable>();
    return items ? items->NameOf(item) : std::string();
}

void HideTalk() {
    if (auto* talk = find<Tzor_TalkForm>()) talk->SetVisible(false);
}

// The money carried is the role's unsigned 32-bit value: a sum above 2^31 is money, not an error.
void SetMoney(uint32_t money) {
    if (auto* role = find<Tzor_Role>()) role->StoreAttr(60, money);
}

std::string StorePrompt(const std::string& name, int64_t total) {
    return name + " " + "此物品储存的费用共要"_gbk + std::to_string(total) + "元"_gbk + "请问您愿意储存吗"_gbk;
}

// The id handed to the confirmation is the number of pieces to store: 1 for a single item,
// otherwise the number the player typed.
void AskStore(int32_t id, const std::string& prompt) {
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return;
    ask->AskWithId(id, prompt, bankvisit::ConfirmStore);
}

}  // namespace

// Item 10001 with value 5, uses 0 and count 3 gives "10001@5@@0@@@3". The count is part of the
// key, so two entries that differ only in it stay two lines.
std::string BankEntryKey(const BankEntry& e) {
    return std::to_string(e.item) + "@" + std::to_string(e.value) + "@@" + std::to_string(e.uses) + "@@@" +
           std::to_string(e.count);
}

// Builds each key once and sorts the pairs, so the comparison need not format numbers again. The
// sort must come first, because std::unique drops only neighbours with equal keys.
void SortBankEntries(std::vector<BankEntry>& entries) {
    std::vector<std::pair<std::string, BankEntry>> keyed;
    keyed.reserve(entries.size());
    for (const BankEntry& e : entries) keyed.emplace_back(BankEntryKey(e), e);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // A key already listed is dropped: identical entries show as one line, and a withdrawal names the
    // item, value and uses, so nothing stored is lost by it.
    keyed.erase(std::unique(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                keyed.end());
    entries.resize(keyed.size());
    for (size_t k = 0; k < entries.size(); ++k) entries[k] = keyed[k].second;
}

// The body holds kind (0), amount (1), the new money total (5) and, from byte 9 to the end, the
// other player's name. An unknown kind still stores the money and ends the visit, but says
// nothing.
void HandleBankMoneyResult(const std::string& body) {
    const uint8_t kind = bytes::At(body, 0);
    const int32_t amount = NonNegative(body, 1);
    const uint32_t money = bytes::GetU32(body, 5);
    SetMoney(money);
    const std::string name = body.size() > 9 ? body.substr(9) : std::string();
    const std::string sum = std::to_string(amount);
    switch (kind) {
        case 0: notices::Notice("您已经成功存入"_gbk + sum + "元"_gbk, 0); break;
        case 1: notices::Notice("您已经成功提出"_gbk + sum + "元"_gbk, 0); break;
        case 2:
            notices::Notice("你已成功汇款给"_gbk + name + "  " + sum + "元，目前余额："_gbk + std::to_string(money), 0);
            break;
        case 3: notices::ChatLine("你收到"_gbk + name + "汇给你"_gbk + " " + sum + "元"_gbk, 12, -1, 1); break;
        default: break;
    }
    TQuen_BankHandle::Destroy();
}

// Kind 0 confirms storing and kind 1 a withdrawal. Both carry item (1), value (3), count (5) and
// money (7); the uses byte at 11 is read for kind 0 alone.
void HandleBankItemResult(const std::string& body) {
    const uint8_t kind = bytes::At(body, 0);
    if (kind > 1) return;
    const uint16_t item = bytes::GetU16(body, 1), value = bytes::GetU16(body, 3), count = bytes::GetU16(body, 5);
    const uint32_t money = bytes::GetU32(body, 7);
    auto* role = find<Tzor_Role>();
    const std::string name = ItemName(item);
    if (kind == 0) {
        const uint8_t uses = bytes::At(body, 11);
        if (role) {
            // Storing the bag item itself also empties the material bag's contents, once, before
            // the pieces are removed.
            if (item == MaterialBagItem) TheMaterialBag().Clear();
            // Each round takes one piece. It tries state 0 first, and when that returns 0 it tries
            // a piece linked to a shortcut.
            for (uint32_t k = 0; k < count; ++k)
                if (role->RemoveItem(item, value, 0, uses) == 0) role->RemoveItem(item, value, ShortcutLinked, uses);
        }
        notices::ChatLine("钱庄老板:您的"_gbk + name + "已经成功存入钱庄"_gbk, 10, -1, 1);
        SetMoney(money);
        return;
    }
    notices::ChatLine(CutGbkWhole("钱庄老板:您已经成功提出"_gbk + name, TakenLineBytes), 10, -1, 1);
    if (role) {
        const auto* items = find<Tzor_ItemTable>();
        // The uses byte is not read for a withdrawal, so the pieces get the item table's maximum,
        // or 0 when there is no table.
        const uint8_t uses = items ? items->UsesMaxOf(item) : 0;
        for (uint32_t k = 0; k < count; ++k) role->AddItem(item, value, 0, uses);
    }
    // A fresh contents message keeps the list in step with every withdrawal.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendOpenBank();
}

// The body is the balance (4 bytes) followed by entries of seven bytes. The shown list is cleared
// and the balance stored before the entries are read, so a broken entry leaves the handle's
// Entries and EntryCount as they were.
void HandleBankContents(const std::string& body) {
    auto* bank = find<TQuen_BankHandle>();
    if (!bank) return;
    bankvisit::ClearStoredList();
    BankModule& m = TheBankModule();
    m.BankBalance = bytes::GetI32(body, 0);
    std::vector<BankEntry> entries;
    for (size_t at = 4; at < body.size(); at += ContentEntry) {
        // A last entry of six bytes keeps the low byte of its count; a shorter one ends the message.
        if (body.size() - at < ContentEntry - 1) throw RangeError();
        BankEntry e;
        e.item = bytes::GetU16(body, at);
        e.value = bytes::GetU16(body, at + 2);
        e.uses = bytes::At(body, at + 4);
        // The count is low byte first: 2C 01 gives 0x2C + 0x100 = 300. When the message ends after
        // 2C, the count is 44.
        e.count = bytes::At(body, at + 5) | (body.size() - at >= ContentEntry ? bytes::At(body, at + 6) << 8 : 0);
        entries.push_back(e);
    }
    // Sorting and dropping duplicates comes before the limit, so the records kept are the first in
    // key order, not in order of arrival.
    SortBankEntries(entries);
    // The visit keeps 1001 records: a further entry ends the message with the first 1001 stored and no
    // list shown.
    const size_t kept = std::min(entries.size(), TQuen_BankHandle::MaxEntries);
    std::copy_n(entries.begin(), kept, bank->Entries.begin());
    bank->EntryCount = static_cast<int32_t>(kept);
    if (entries.size() > kept) throw RangeError();
    // An entry with count 0 does not count as held: if all are 0, the player is told there are no
    // items.
    m.BankItemsHeld = std::any_of(entries.begin(), entries.end(), [](const BankEntry& e) { return e.count > 0; });
    // Service 0 is the withdrawal of money. With a balance of 0 the visit ends here, and bank is
    // not used again after Destroy.
    if (bank->Service == 0) {
        if (m.BankBalance != 0) return bankvisit::AskWithdrawAmount();
        notices::Notice("您在钱庄没有任何存款"_gbk, 0);
        TQuen_BankHandle::Destroy();
        return HideTalk();
    }
    if (bank->Service != 1) return;
    if (!m.BankItemsHeld) {
        notices::Notice("您没有任何物品"_gbk, 0);
        return bankvisit::HideStoredItems();
    }
    std::vector<std::string> lines;
    // Line k describes bank->Entries[k], as both follow the sorted entries.
    for (const BankEntry& e : entries) {
        char name[64];
        // Pads the name to 15 bytes, not characters: four double-byte characters take 8 bytes and
        // get 7 blanks. A longer name is not padded and is cut only by the buffer, at 63 bytes.
        std::snprintf(name, sizeof name, "%-15s", ItemName(e.item).c_str());
        lines.push_back(name + std::string(" X ") + std::to_string(e.count));
    }
    HideTalk();
    bankvisit::ShowStoredItems(lines);
}

void HandleStorageFee(const std::string& body) {
    // Read leniently, as the cursor reader of this message does: missing bytes read as 0.
    auto field = [&body](size_t at, size_t n) -> uint32_t {
        uint32_t v = 0;
        // Adds the bytes low first: 10 27 gives 0x2710 = 10000, and with the second byte missing
        // the value is 0x10 = 16.
        for (size_t i = 0; i < n && at + i < body.size(); ++i) v |= uint32_t(uint8_t(body[at + i])) << (8 * i);
        return v;
    };
    const uint16_t item = static_cast<uint16_t>(field(0, 2)), value = static_cast<uint16_t>(field(2, 2));
    const uint8_t uses = static_cast<uint8_t>(field(4, 1));
    const uint32_t fee = field(5, 4);
    TQuen_BankHandle& bank = GetBankHandle();
    // Kept on the handle until the player confirms; OnStoreCountEntered clears it when the answer
    // is unusable.
    bank.PendingItem = {item, value, uses};
    BankModule& m = TheBankModule();
    m.StoreFee = fee;
    m.PendingItemName = ItemName(item);
    // A single item needs no quantity question, so the fee for one piece is already the total.
    if (m.StoreSingleItemFlag) return AskStore(1, StorePrompt(m.PendingItemName, fee));
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return;
    input->AskNumber("您将存入"_gbk + m.PendingItemName + "  请输入数量 1.."_gbk + std::to_string(m.StoreMaxCount), 0,
                     OnStoreCountEntered);
}

// Goes on to the confirmation only for a number from 1 to StoreMaxCount. A cancelled question, 0,
// a negative number or one too large clears the pending item, and storing must be started again.
void OnStoreCountEntered(bool accepted, int32_t number) {
    bankvisit::StoreWindowModal();
    BankModule& m = TheBankModule();
    auto clear = [] {
        if (auto* bank = find<TQuen_BankHandle>()) bank->ClearPending();
    };
    if (!accepted || number <= 0) return clear();
    if (number > m.StoreMaxCount) {
        notices::Notice("您没有那么多 "_gbk + m.PendingItemName + " 请重新输入"_gbk, 0);
        return clear();
    }
    // Widened before multiplying, so 50,000 pieces at a fee of 100,000 show as 5,000,000,000,
    // which 32 bits could not hold.
    AskStore(number, StorePrompt(m.PendingItemName, int64_t{number} * m.StoreFee));
}
