#pragma once
// The auction house windows: the main window with the four channels, the window that puts a lot
// together from the bag, and the pop-up list of the player's own queued lots. The controller
// (features/trade/quen_sells.h) holds the channels and the lot; these windows live while it does.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "itemwin/storage_grid.h"
#include "ui/zor_menu.h"
#include "ui/zor_popform.h"

class TQuen_SellsHandle;

// One line of the own-lots list: the item's name and its place in the channel's queue.
struct AuctionOwnLot {
    std::string name;  // GBK
    int32_t position = 0;
};

// The pop-up list of own lots: headers in cyan, lot lines in white; a press selects a line.
class TDask_MySellPop : public TDask_PopForm {
public:
    TDask_MySellPop();
    ~TDask_MySellPop() override;
    void BuildScrollControls() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    int32_t RowAt(int32_t x, int32_t y) const;

    std::vector<std::string> lines;
    std::vector<bool> headers;

private:
    int32_t background_ = -1;
};

class TQuen_SellsMainForm : public Tzor_Form {
public:
    static constexpr int32_t Width = 800, Height = 548;
    static constexpr uint32_t QueryPauseMs = 3000;

    TQuen_SellsMainForm();
    ~TQuen_SellsMainForm() override;

    void ShowModal();
    // The whole visit ends: the server is told, every auction window and the controller are freed.
    void Close();
    // The own lots' places are asked for at most once in 3 s.
    void QueryOwnLots(uint32_t now);
    // Channel 1..4. With a name the lot of that name is next; without one the channel's queue moved on.
    void UpdateOwnLots(uint8_t channel, const std::string& name);
    // Lines of 181/32 ("%-22s%3s") into the four lists, then the pop-up.
    void FillOwnLots(const std::array<std::vector<std::string>, 4>& lists);
    void BuildOwnLotsList();
    void ShowOwnLots();
    // The index 0..4 of the one queued lot of channel 1..4 with that name; 0 when none or several.
    int32_t FindQueuedLot(uint8_t channel, const std::string& name) const;
    bool OwnLotsShowing() const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    TDask_MySellPop* pop = nullptr;
    std::array<Tzor_GrBasic*, 4> bidButtons{}, listButtons{};
    // Kind 2: each shows its channel's current lot and its tooltip; a press does nothing.
    std::array<StorageGridCell*, 4> channelCells{};
    std::array<std::vector<AuctionOwnLot>, 4> ownLots;
    std::vector<std::string> combined;
    std::array<int32_t, 4> headerIndex{-1, -1, -1, -1};
    uint32_t lastQuery = 0;
    bool queried = false;

private:
    int32_t background_ = -1;
};

class TQuen_SellsSelectObjForm : public Tzor_Form {
public:
    static constexpr int32_t Width = 549, Height = 435;
    TQuen_SellsSelectObjForm();
    ~TQuen_SellsSelectObjForm() override;

    // Page 1..4, slot of that page.
    void CellClicked(int32_t page, int32_t slot, bool right);
    void SelectSlot(int32_t page, int32_t slot);
    void AskQuantity(int32_t page, int32_t slot);
    void QuantityEntered(bool ok, int32_t quantity);
    // Slots of the page holding the asked item, value and uses that may still go into the lot (at most 24).
    void CollectMatchingSlots(int32_t page);
    void PickPressed(int32_t index);
    void OkPressed();
    void ClearPressed();
    void ClosePressed();

    void Draw() override;

    StorageGrid grid;
    std::vector<StorageGridCell*> pickCells;
    Tzor_GrBasic* okButton = nullptr;
    uint16_t askedItem = 0, askedValue = 0;
    uint8_t askedUses = 0;
    int32_t askedPage = 0, largest = 0;
    std::vector<int32_t> matching;

private:
    int32_t background_ = -1;
};

// The auction command: the controller and the main window, unless the visit is already open.
void OpenAuctionHouse();
// Closes the visit as its close button does; nothing without one.
void CloseAuctionHouse();
bool AuctionHouseOpen();
// The auction search (command panel): the suggestion dialog asks an item's name; "0" cancels the last
// search. An item that cannot go to auction is refused before anything is sent.
void AskAuctionSearch(const std::string& prompt);
void AuctionSearchEntered(bool ok, const std::string& text);
// The bid and listing prompts' steps, for channel 0..3.
void AuctionAskBid(int32_t channel);
void AuctionBidEntered(bool ok, int32_t amount);
void AuctionOpenListing(int32_t channel);
void AuctionListingPriceEntered(bool ok, int32_t price);
