#pragma once
// The attribute upgrade of an ancient weapon ("属性升级"): one ancient weapon of the player's map and one
// attribute crystal are dragged from the bag grid into two cells; OK asks the server for the upgrade.
// Only weapons the server announced as attribute weapons are taken.
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class TDask_Grid;
class Tzor_Button;

namespace weaponpower {
// The forge map of an ancient weapon (9606..9610 by its place in its series), 0 for any other item.
int32_t ForgeMapOf(uint16_t item);
bool IsAncientWeapon(uint16_t item);
bool IsAttributeCrystal(uint16_t item);
// One of the 40 attribute-weapon records of the stage has this item value and item number.
bool IsAnnouncedAttributeWeapon(uint16_t item, uint16_t value);
// The upgrade request: "1r", the weapon's item value, the crystal's item number.
std::string UpgradeRequest(uint16_t weaponValue, uint16_t crystalItem);
}  // namespace weaponpower

class Trald_WeapPowerAdd : public Tzor_Form {
public:
    struct Chosen {
        uint16_t item = 0, value = 0;
        uint8_t uses = 0;
    };
    Trald_WeapPowerAdd();
    ~Trald_WeapPowerAdd() override;

    // Fills the bag grid, focuses and makes the window modal.
    void Show();
    // Tab 1: the first bag page's ancient weapons forged on the own map; tab 4: the fourth page's crystals.
    void FillBagGrid();
    bool CheckWeaponDrop(uint16_t item, uint16_t value, uint8_t uses);
    bool CheckCrystalDrop(uint16_t item, uint16_t value, uint8_t uses);
    bool CheckBagDrop(uint16_t item);
    // Sends the upgrade when both are chosen; closes in every case.
    void Confirm();
    void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    Chosen weapon, crystal;
    TDask_Grid* bagGrid = nullptr;
    TDask_Grid* weaponCell = nullptr;
    TDask_Grid* crystalCell = nullptr;
    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    int32_t backgroundPic = -1;
};

// Opens the window unless it is open: made, registered and shown.
void OpenWeaponPowerAdd();
