#pragma once
// The own child's window: one page per opening (status, skills, equipment, sale, deposit, withdrawal,
// kept resources, picked-up items, the player's own gathering filter), modal while open. It reads the
// child model when it opens and sends the child commands (type 164); the server's answers change the
// model and the bag. One window at a time: an opener finds the open one and leaves it be.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/hook.h"
#include "society/windows/child_menu_rules.h"
#include "ui/zor_menu.h"

class TDask_Grid;
class TDask_ScrollBar;
class Tzor_Button;
class Tzor_CloseButton;
class Tzor_RandomPath;

// What the window needs of the options and the stage; app/ fills them.
struct ChildMenuHooks {
    // Items that may not go into storage or onto the child.
    Hook<bool(uint16_t item)> isRestricted{"ChildMenuHooks.isRestricted"};
    // The client options' keep flags of the own gathering filter (null: none loaded); the discard list
    // rebuilt from them after a change.
    Hook<uint8_t*()> ownFilterFlags{"ChildMenuHooks.ownFilterFlags"};
    Hook<void()> rebuildDiscardList{"ChildMenuHooks.rebuildDiscardList"};
};
ChildMenuHooks& TheChildMenuHooks();

class TDask_ChildMenu : public Tzor_Form {
public:
    enum Page : uint8_t {
        StatusPage = 1, SkillsPage, EquipPage, SalePage, DepositPage, WithdrawPage, KeepPage, PickPage, OwnFilterPage
    };
    static constexpr uint32_t EquipClockMs = 500;

    explicit TDask_ChildMenu(uint8_t page);
    ~TDask_ChildMenu() override;

    // Every opener: nothing when a child window exists; else made, registered and shown on the page.
    static TDask_ChildMenu* Open(uint8_t page);
    void ShowPage();
    void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // ---- page 2 ----
    void PreviousSubPage();
    void NextSubPage();

    // ---- pages 3 to 6 ----
    void EquipClicked(uint16_t item, uint16_t value, uint8_t uses, int32_t cell);
    void UnequipClicked(uint16_t item, uint16_t value, uint8_t uses);
    // p: the equipment position less one.
    void EquipConfirmed(uint16_t item, uint16_t value, int32_t p, uint8_t uses);
    void UnequipConfirmed(int32_t p);
    void SellClicked(uint16_t item, uint16_t value, uint8_t uses, int32_t cell);
    void UnsellClicked(uint16_t item, uint16_t value, uint8_t uses, int32_t cell);
    void ConfirmSale();
    void TransferClicked(uint16_t item, uint16_t value, uint8_t uses, int32_t cell);
    void ReturnClicked(uint16_t item, uint16_t value, uint8_t uses, int32_t cell);
    void TransferCountEntered(bool ok, int32_t count);
    void ReturnCountEntered(bool ok, int32_t count);
    void ConfirmTransfer();
    void ResetTransferList();
    bool IsRestricted(uint16_t item) const;
    bool IsOverweight(int32_t added) const;
    int32_t SlotCapacity() const;

    // ---- pages 7 to 9 ----
    void BuildFilterList();
    void BuildPickList();
    void RowClicked(int32_t row);
    void TabClicked(int32_t tab);
    void ConfirmKeepList();
    void ClearGroup();
    void ConfirmPickList();
    void ClearPickList();
    void SaveOwnFilter();
    void KeepAllAnswered(bool ok);
    void PickAllAnswered(bool ok);
    void ItemNameEntered(bool ok, const std::string& text);

    const uint8_t page;
    uint16_t group = 1;
    uint8_t subPage = 1;
    Tzor_CloseButton* closeButton = nullptr;
    std::unique_ptr<Tzor_RandomPath> wanderingPath;
    int32_t portraitPicture = -1;
    std::array<int32_t, 6> pagePictures{-1, -1, -1, -1, -1, -1};
    int32_t background = -1, scrollTrackPicture = -1;
    TDask_Grid* leftGrid = nullptr;
    TDask_Grid* rightGrid = nullptr;
    std::array<TDask_Grid*, 8> slotGrids{};
    Tzor_Button* confirmButton = nullptr;
    Tzor_Button* secondButton = nullptr;
    Tzor_Button* leftArrow = nullptr;
    Tzor_Button* rightArrow = nullptr;
    TDask_ScrollBar* listBar = nullptr;
    std::vector<std::string> names;
    // Pages 7 and 9 one list per group; page 8 uses the first.
    std::array<childmenu::CheckList, 4> lists;
    int32_t markedCount = 0;
    uint8_t pendingEquipTab = 0, pendingEquipCell = 0;
    std::string genderText, birthText, guardianText, usedSlotsText, weightText;
    uint32_t lastRequestTime = 0;
    bool requestMade = false;
    int32_t baseLoad = 0, baseUsedSlots = 0;
    std::vector<std::string> keptNames, pickNames;
    struct PendingTransfer {
        uint16_t item = 0, value = 0;
        uint8_t uses = 0;
        int32_t tab = 0, cell = 0;
    } pending;
    int32_t transferMaximum = -1, returnMaximum = -1;
    uint8_t promptResult = 0;

private:
    void MakeItemPage();
    void MakeFilterPage();
    void MakeArrows();
    void DrawStatus();
    void DrawSkills();
    void DrawItemPage();
    void DrawFilterPage(int32_t px, int32_t py);
    void DrawNameColumn(const std::vector<std::string>& list, uint8_t all, const std::string& allText);
    bool WithinEquipClock() const;
    childmenu::ChildCapacity Capacity() const;
    int32_t ListedWeight() const;
    int32_t CountInRight(uint16_t item, uint8_t uses) const;
    int32_t CountInLeft(uint16_t item, uint8_t uses, int32_t tab) const;
    int32_t LeftWeight() const;
    void RefreshListBar();
    void AskCount(const std::string& prompt, bool forReturn);
    void TakeModalBack();
};

// The twelve labels of the kids menu (0..11); the child window and the list window take titles from it.
const std::string& KidsMenuLabel(int32_t index);
// A 16-pixel text of the child's windows at a screen point.
void ChildMenuText(int32_t x, int32_t y, uint16_t colour, const std::string& text);
// A trip from the route city: its three lines stored in the child model (step 0); the first line's code.
uint16_t StoreChildTrip(int32_t city);
// The first line of the trip copied into the own child's travel record; a city without a line leaves
// the record as it was.
void CopyChildTripLine(uint16_t firstLine);
// The model and item-table reads the pages share.
std::string ChildItemName(uint16_t item);
int32_t ChildItemWeight(uint16_t item);
int32_t ChildItemPosition(uint16_t item);
