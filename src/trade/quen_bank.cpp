/*
 * Gathers bag units for a bank store request and checks what the player types for storing and
 * withdrawing. GatherCollection fills pendingItems in order of uses and shares the count through
 * the bank module; StoreRuns then cuts that same list into runs, so gathering must come first.
 * Withdrawals read Entries through RecordAt, which holds the bounds check. Refused input gives a
 * null or an empty optional, not an exception.
 */
#include "trade/quen_bank.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "base/global.h"
#include "player/zor_role.h"

// PendingItem and the module's StoreMaxCount keep their last values.
void TQuen_BankHandle::ClearPending() {
    pendingItems.clear();
    pendingSingles.clear();
    pendingPorter.clear();
}

// References taken earlier from GetBankHandle dangle after this; the next call there makes a
// controller with default fields.
void TQuen_BankHandle::Destroy() {
    if (find<TQuen_BankHandle>()) destroy<TQuen_BankHandle>();
}

TQuen_BankHandle& GetBankHandle() {
    if (auto* bank = find<TQuen_BankHandle>()) return *bank;
    return make<TQuen_BankHandle>();
}

// The module outlives the controller, so its values carry over from one bank visit to the next
// unless reset.
BankModule& TheBankModule() {
    static BankModule module;
    return module;
}

// --- the store collection, the withdrawal list and the amounts typed ---

void TQuen_BankHandle::AddToCollection(uint16_t item, uint16_t value, uint8_t uses) {
    // The binary search needs the list already sorted by uses: adding 20 to 10, 20, 20, 30 lands
    // just before the 30.
    auto at = std::upper_bound(pendingItems.begin(), pendingItems.end(), uses,
                               [](uint8_t u, const BankItem& b) { return u < b.uses; });
    pendingItems.insert(at, BankItem{item, value, uses});
}

int32_t TQuen_BankHandle::GatherCollection(int32_t page, uint16_t item, uint16_t value) {
    // Clearing first makes a bad page, item 0 or an absent role report 0 instead of an old count.
    pendingItems.clear();
    auto* role = find<Tzor_Role>();
    if (role && page >= 1 && page <= 4 && item != 0) {
        const BagPage& p = role->Page(page);
        for (int32_t i = 0; i < p.length; ++i) {
            const InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (s.item == item && s.value == value) AddToCollection(s.item, s.value, s.uses);
        }
    }
    // Only the count is capped. With 300 matches the list keeps 300 and 255 is returned;
    // StoreRuns(255) then takes those with the fewest uses.
    const int32_t n = std::min<int32_t>(static_cast<int32_t>(pendingItems.size()), MaxCollected);
    TheBankModule().StoreMaxCount = n;
    return n;
}

std::optional<BankItem> TQuen_BankHandle::FindLowestUses(int32_t page, uint16_t item) {
    auto* role = find<Tzor_Role>();
    if (!role || page < 1 || page > 4 || item == 0) return std::nullopt;
    const BagPage& p = role->Page(page);
    std::optional<BankItem> best;
    for (int32_t i = 0; i < p.length; ++i) {
        const InventorySlot& s = p.slots[static_cast<size_t>(i)];
        // The strict comparison keeps the earliest slot on a tie: uses 255, 40, 12, 12 pick the
        // third slot. The value is not compared.
        if (s.item == item && s.uses < 255 && (!best || s.uses < best->uses)) best = BankItem{s.item, s.value, s.uses};
    }
    return best;
}

std::vector<TQuen_BankHandle::Run> TQuen_BankHandle::StoreRuns(int32_t n) const {
    std::vector<Run> runs;
    // A negative n must be caught before the cast, which would turn it into a huge size and take
    // the whole list.
    const size_t take = n <= 0 ? 0 : std::min(pendingItems.size(), static_cast<size_t>(n));
    for (size_t k = 0; k < take; ++k) {
        const BankItem& b = pendingItems[k];
        // Only neighbours are compared, which suffices because the list is sorted: uses 5, 5, 8
        // give runs of 2 and 1.
        if (!runs.empty() && runs.back().item.uses == b.uses && runs.back().item.item == b.item &&
            runs.back().item.value == b.value)
            ++runs.back().count;
        else
            runs.push_back({b, 1});
    }
    return runs;
}

const BankEntry* TQuen_BankHandle::RecordAt(int32_t line) const {
    if (line < 0 || line >= EntryCount || line >= static_cast<int32_t>(MaxEntries)) return nullptr;
    const BankEntry& e = Entries[static_cast<size_t>(line)];
    return e.item != 0 ? &e : nullptr;
}

std::optional<uint16_t> TQuen_BankHandle::WithdrawCount(int32_t line, int64_t typed) const {
    const BankEntry* e = RecordAt(line);
    // The 16-bit limit matters because a record's count is 32-bit: of 70000 held, a typed 66000 is
    // refused instead of wrapping to 464.
    if (!e || typed < 1 || typed > e->count || typed > UINT16_MAX) return std::nullopt;
    return static_cast<uint16_t>(typed);
}

std::optional<int32_t> TQuen_BankHandle::ParseAmount(const std::string& text, uint32_t limit) {
    // Ten characters can't overflow the 64-bit sum. Leading zeros count towards the length, so
    // "0120" reads as 120 but eleven characters always fail.
    if (text.empty() || text.size() > 10) return std::nullopt;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    // The wire carries a signed 32-bit amount.
    if (v < 1 || v > limit || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
}
