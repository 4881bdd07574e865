#pragma once
// The bank controller of the bank's NPC services: the service the dialogue chose, the bank's stored
// items as the server last listed them and the item whose storage is being asked; and the bank module's
// variables that the bank windows and the bank's messages share.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BankEntry {
    uint16_t item = 0;
    int32_t count = 0;
    uint16_t value = 0;
    uint8_t uses = 0;
};

struct BankItem {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
};

class TQuen_BankHandle {
public:
    static constexpr size_t MaxEntries = 1001;

    // Empties the three pending store lists.
    void ClearPending();
    // Frees the one controller and clears its global (nothing when none exists).
    static void Destroy();

    int32_t Service = -1;  // -1 none, 0 withdraw money, 1 take stored items out
    std::array<BankEntry, MaxEntries> Entries{};
    int32_t EntryCount = 0;
    BankItem PendingItem;
    // The items picked for storage, waiting for the fee answer.
    std::vector<BankItem> pendingItems, pendingSingles, pendingPorter;

    // --- the store collection, the withdrawal list and the amounts typed ---
    static constexpr int32_t MaxCollected = 255;
    struct Run {
        BankItem item;
        uint16_t count = 0;
    };
    // The collection is pendingItems: bag units gathered for one store request, ordered by uses.
    // A unit goes after the units of equal uses.
    void AddToCollection(uint16_t item, uint16_t value, uint8_t uses);
    // Every slot of bag page 1..4 holding the item with that value joins the collection; the count
    // gathered, at most 255, is the module's collected count and is returned.
    int32_t GatherCollection(int32_t page, uint16_t item, uint16_t value);
    // The item's slot of the page with the fewest uses below 255.
    static std::optional<BankItem> FindLowestUses(int32_t page, uint16_t item);
    // The first n units of the collection in runs of equal uses, in collection order.
    std::vector<Run> StoreRuns(int32_t n) const;
    // The record at a list line that holds an item; null otherwise.
    const BankEntry* RecordAt(int32_t line) const;
    // A withdrawal count typed for a line: 1 up to the record's count.
    std::optional<uint16_t> WithdrawCount(int32_t line, int64_t typed) const;
    // An amount typed as text: digits only, from 1 to `limit` (taken as unsigned 32-bit).
    static std::optional<int32_t> ParseAmount(const std::string& text, uint32_t limit);

    std::string Payee;
    int32_t SelectedLine = -1;
    uint32_t lastListPress = 0;  // the withdrawal list lets one left press through per second
    bool listPressed = false;
};

// The controller, made when none exists.
TQuen_BankHandle& GetBankHandle();

struct BankModule {
    int32_t BankBalance = 0;
    bool BankItemsHeld = false;
    uint32_t StoreFee = 0;            // for one item
    int32_t StoreMaxCount = 0;        // how many of the picked item the bag holds (at most 255)
    bool StoreSingleItemFlag = false;  // a porter storage window picked one item
    std::string PendingItemName;      // of the last storage-fee offer, for the quantity question
    // --- the portable bank ---
    bool PortableBank = false;  // the bank was opened by the portable bank item (its bag slot: the role's)
};
BankModule& TheBankModule();
