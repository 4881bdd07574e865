#pragma once
// The bank controller of the bank's NPC services: the service the dialogue chose, the bank's stored
// items as the server last listed them and the item whose storage is being asked; and the bank module's
// variables that the bank windows and the bank's messages share.
#include <array>
#include <cstdint>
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
};
BankModule& TheBankModule();
