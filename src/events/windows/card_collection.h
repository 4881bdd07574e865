#pragma once
// The card collection window: the card sets on the left, and on the right either the selected set's
// contents (its fourteen card slots, its rewards, the bag's cards as a scrollable grid and the claim
// button) or the completed sets' bonuses. Double-clicking a bag card hands it in to the selected set
// after a question. The files, counting and checks are features/lotteries/card_files.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "events/card_files.h"
#include "itemwin/item_icons.h"
#include "ui/zor_image.h"
#include "ui/zor_menu.h"

class TCard_System;
class TDask_ScrollBar;
class TScrollListBox;
class Tzor_Button;
class Tzor_Editor;

// A card picture of the window: a bag card (bound to a bag slot), a set slot or a reward. It cannot be
// dragged, used or equipped; a double click on a bag card asks to hand it in.
class TCard_ItemImage : public Tzor_Image {
public:
    TCard_ItemImage(TCard_System* window, bool bagCardCell);
    void Draw() override {}
    void Update(Tzor_MenuHandler& manager) override;
    void FireEnter() override { hover.Enter(); }
    void FireLeave() override { hover.Leave(); }
    void DoubleClick() override;
    void MouseDown(uint8_t, int32_t, int32_t) override {}
    void RightMouseDown(uint8_t, int32_t, int32_t) override {}
    // Draws at the screen point (x, y) from now on.
    void PlaceAt(int32_t x, int32_t y);

    int32_t bagSlot = -1;
    uint16_t item = 0;
    uint16_t value = 0;
    uint8_t uses = 0;
    int32_t x = 0, y = 0;
    bool slotCell = false;
    bool bagCard = false;
    uint16_t shownItem = 0;
    ItemCellHover hover;

private:
    TCard_System* window_;
};

class TCard_System : public Tzor_Form {
public:
    static constexpr int32_t BagCells = 300;
    static constexpr int32_t GridPlaces = 20;
    enum Page : uint8_t { CompletedPage = 1, SetPage = 2 };

    explicit TCard_System(CardTables tables);
    ~TCard_System() override;

    // Reads both card files and opens the window (or focuses the open one). A bad file keeps it closed
    // (logged); false then.
    static bool Open();
    void ShowWindow();
    void Close();
    void ShowSetPage();
    void ShowCompletedPage();
    void RebuildSetList();
    void SearchClick();
    void ClaimSetReward();
    // The bag's card items (page 3, slots 0..299) into the bag cells in creation order.
    void FillBagCards();
    // Highest item number first, empty cells last.
    void SortBagCards();
    // The selected line's set; null when nothing valid is selected.
    const CardSetRecord* GetSelectedSet() const;
    // Position of the selected line's set, -1 for none.
    int32_t SelectedPosition() const;
    // A double click on a bag card cell.
    void HandIn(TCard_ItemImage* cell);
    void AddCardConfirmed(bool ok, int32_t slot);
    // The bonus lines as shown this frame (gold for the reached ones).
    std::vector<std::string> ShownBonusLines() const;

    void Draw() override {}
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t, int32_t, int32_t) override {}

    CardTables tables;
    std::vector<std::string> bonusLines;  // built once
    std::array<TCard_ItemImage*, BagCells> bagCells{};
    std::vector<TCard_ItemImage*> cellList;  // the bag cells in display order
    std::array<TCard_ItemImage*, CardSlots> slotCells{};
    std::array<TCard_ItemImage*, 2> rewardCells{};
    uint8_t page = SetPage;
    std::vector<int32_t> lineToSet;
    TCard_ItemImage* chosen = nullptr;
    int32_t cardCount = 0;  // bag cards found by the last fill

    TScrollListBox* setList = nullptr;
    TScrollListBox* bonusList = nullptr;
    TDask_ScrollBar* gridBar = nullptr;
    Tzor_Editor* search = nullptr;
    Tzor_Button* claimButton = nullptr;
    Tzor_Button* sortButton = nullptr;

private:
    void DrawSetPage(Tzor_MenuHandler& manager);
    void DrawCompletedPage(Tzor_MenuHandler& manager);
    int32_t Pic(const char* name) const;
    std::array<int32_t, 12> pics_{};
};
