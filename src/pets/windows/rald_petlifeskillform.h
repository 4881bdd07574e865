#pragma once
// The pet errand window: the player prepares one errand for a pet that has learnt life skills (buy in
// town, sell, deposit or repair at the money shop, deliver to a friend, find a friend). A source grid
// (the shop stock when buying, else the pet's items) and a grid of chosen items, the money and load sums
// of the errand as the window's own working copies, and one request when sent. The friend pop-up fills
// the name of the deliver and find errands from the friends list.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "featurewin/friend_pick_pop.h"
#include "pets/windows/fyx_petitemimage.h"
#include "player/pet_items.h"
#include "ui/zor_menu.h"
#include "ui/zor_popform.h"

class Tzor_Editor;
class Tzor_Image;
class Tzor_Object;
class Tzor_ScrollBar;
class Tzor_Button;

// Errand prices: the purchase price is price x 1.1 and the sale value price x 0.7, each rounded to the
// nearest integer with exact halves going to the even one, in integers (never through a double).
int64_t PetPurchasePrice(int32_t price);
int64_t PetSaleValue(int32_t price);

class Trald_PetLifeSkillForm : public Tzor_Form, public PetCellOwner {
public:
    static constexpr int32_t Errands = 6, GridColumns = 3, GridRows = 6;
    static constexpr int32_t SourceCellKind = 6, ChosenCellKind = 7;
    static constexpr int32_t MaxChosen = 100, MaxPetItems = 100;
    static constexpr int64_t PetMoneyLimit = 1'000'000;
    static constexpr size_t NameBytes = 16;
    enum Errand : int32_t { Buy, Sell, Deposit, Repair, Deliver, Find };
    // The errand code sent, also the pet's flag and life skill number of the errand.
    static int32_t CodeOf(int32_t errand);

    Trald_PetLifeSkillForm();
    ~Trald_PetLifeSkillForm() override;

    // The pet skill window's opener: makes, registers and shows the one window; the friend list button
    // only for the deliver and find errands.
    static Trald_PetLifeSkillForm& OpenInstance(bool friendList);

    void Open();
    void ResetSourceScroll();
    void ResetChosenScroll();
    void PrevModeClick();
    void NextModeClick();
    void ClearLists();
    void EnterMode();
    void LoadPetItems();
    void AddStock(uint16_t item, int32_t price, uint8_t uses, const std::string& name);
    void AddPetItem(const Rfyx_ItemType& e);
    void AddChosen(const Rfyx_ItemType& e);
    void CellDropped(Tzor_Image* cell, Tzor_Object* target);
    void SourceDropped(int32_t block, int32_t entry);
    void ChosenDropped(int32_t block, int32_t entry);
    void SendClick();
    void CloseClick();
    void CancelClick();
    void Close();
    void ClearErrandFlags();
    void FriendListClick();
    void PickFriend(int32_t index);
    void KeepOneErrandFlag();
    void ShowFriendButton(bool on);
    static bool IsSellable(uint16_t item);
    static bool InBuyList(uint16_t item);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    bool PetCellEntryAt(const Tfyx_PetItemImage& cell, PetCellEntry& out) const override;

    int32_t errand = Buy;
    std::array<bool, Errands> learnt{};
    PetItemGrid<3, 80> stock;
    PetErrandGrid petItems, chosen;
    int32_t petItemCount = 0, chosenCount = 0;
    int32_t petLoad = 0;
    uint32_t petMoney = 0, total = 0;
    int32_t sourceTopRow = 0, chosenTopRow = 0;
    Tmirv_SearchFriPop* friendPop = nullptr;
    Tzor_Editor* editor = nullptr;
    Tzor_Button* friendButton = nullptr;
    Tzor_ScrollBar* sourceScroll = nullptr;
    Tzor_ScrollBar* chosenScroll = nullptr;

private:
    void Discard();
    int32_t SourceMaximum() const;
    int32_t background_ = -1, icons_ = -1, editorBox_ = -1;
};
