#pragma once
// The auction house controller: the lot now on sale in each of the four channels and the lot the player
// is putting together. Items the player puts into a lot stay in the bag in state 21 until a result
// removes or releases them.
#include <array>
#include <cstdint>
#include <string>

class Tzor_Role;

struct AuctionExtraItem {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0, flag = 0, cleared = 0;
    std::string name;
};

struct AuctionChannel {
    uint16_t ItemNumber = 0, ItemValue = 0;
    uint8_t Uses = 0, OfferFlag = 0;  // OfferFlag: the lot's count
    std::string ItemName, LeaderName;
    uint8_t Counter = 0;
    int32_t Price = 0;
    std::array<AuctionExtraItem, 5> ExtraItems{};
};

// One unit chosen for the lot being prepared; item 0 is a free record.
struct AuctionPick {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
};

// What a prepared lot sends: its item and how many units.
struct AuctionLot {
    AuctionPick item;
    uint8_t count = 0;
};

class TQuen_SellsHandle {
public:
    static constexpr uint8_t Offered = 21;  // the bag state of an item at auction
    static constexpr int32_t PickColumns = 4, PickRows = 6, Picks = PickColumns * PickRows;
    static constexpr int32_t AskingLimit = 12000000;  // an asking price must stay below it
    static constexpr int32_t BidMargin = 100;         // a bid must pass the channel's counter by more

    TQuen_SellsHandle() = default;
    TQuen_SellsHandle(const TQuen_SellsHandle&) = delete;
    TQuen_SellsHandle& operator=(const TQuen_SellsHandle&) = delete;
    // Units still chosen go back to the bag.
    ~TQuen_SellsHandle();

    // Channel 1..4; RangeError for another number.
    AuctionChannel& Channel(uint8_t number);
    // The first slot of the item's page holding the item with that value and uses in state 21 goes back
    // to state 0; false when none does.
    static bool ReleaseItem(uint16_t item, uint16_t value, uint8_t uses);
    // A bag slot the selection may offer: an item in a state below 16, and on page 3 none of the items
    // that never go to auction.
    static bool IsSlotListable(const Tzor_Role& role, int32_t page, int32_t slot);

    // A bid on channel 0..3 passes when it is above the channel's counter plus the margin.
    bool BidHighEnough(int32_t channel, int64_t amount) const;
    // A lot is one batch: every record in use must hold exactly this item, value and uses.
    bool IsSameAsBatch(uint16_t item, uint16_t value, uint8_t uses) const;
    // The first free record (column by column) takes the unit; false when all 24 are in use.
    bool AddSelection(uint16_t item, uint16_t value, uint8_t uses);
    // Record index = column x 6 + row; its unit goes back to the bag and the record is freed.
    void FreePick(int32_t index);
    // Every record in use released and freed.
    void ReleaseSelection();
    // Every record in use counted and freed (the bag keeps them in state 21); the lot's item is the last
    // one counted.
    AuctionLot TakeLot();

    uint8_t channel = 0;  // 0..3, for the pending bid or listing
    std::array<AuctionPick, Picks> selection{};
    int32_t selectedCount = 0;
    std::array<AuctionChannel, 4> Channels{};
};

// The unit of a freed record goes back to state 0 (see TQuen_SellsHandle::ReleaseItem).
inline void ReleasePendingSlot(uint16_t item, uint16_t value, uint8_t uses) {
    TQuen_SellsHandle::ReleaseItem(item, value, uses);
}

// The stage controller's mark that a player-kill battle closed the auction window: the next final
// auction result then frees a controller left without its window.
bool& AuctionClosedByFight();
