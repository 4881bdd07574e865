#pragma once
// The strong box (a rented safe on the server, opened with a password), the porter who carries named
// items to the bank or the strong box, and the logistics store: the password dialog and the two store
// windows over the bag grid. A store or withdrawal changes the bag and the money only when the server's
// answer arrives (type 185), never at the press. The password is typed masked, sent once as typed and
// wiped; it is never logged or kept.
#include <cstdint>
#include <string>
#include <vector>

#include "trade/storage_rules.h"
#include "itemwin/storage_grid.h"
#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_PasswdEditor;

// The password dialog. Modes: 0 rent, 1 withdraw one unit, 2 withdraw the chosen quantity, 3 end the rent.
class Tmirv_ApplyStrongBox : public Tzor_Form {
public:
    static constexpr int32_t PasswordBytes = 10;
    Tmirv_ApplyStrongBox();
    ~Tmirv_ApplyStrongBox() override;
    void ShowMode(uint8_t aMode);
    // Sends the mode's request with the typed password, then closes.
    void Confirm();
    void Close();
    void Draw() override;

    Tzor_PasswdEditor* edit = nullptr;
    uint8_t mode = 0;

private:
    int32_t background_ = -1;
};

// What the two store windows share: the bag grid, the pressed item, the fee answer and the table of
// units gathered by the last right press.
class StrongBoxStoreCore : public Tzor_Form {
public:
    StrongBoxStoreCore();
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    // Fills the table from the page; the number of units.
    int32_t CountUnits(int32_t page, uint16_t item);
    // The item's name for prompts.
    std::string PressedName() const;

    StorageGrid bag;
    StorageCellItem pressed;
    int64_t fee = 0;
    std::string feeItemName;
    UnitCount units;
    int32_t quantity = 0;
    bool singleUnit = false;
    uint8_t mode = 0;

protected:
    // The tests of a press: an empty or busy slot, the refusals of the storage grid; the slot when it may
    // be stored (`activation` also asks the switchable items).
    const InventorySlot* PressedSlot(int32_t page, int32_t slot, bool activation);
    void MakeModal();
    int32_t background_ = -1;
};

// The strong-box (mode 0) and porter (mode 1) store window.
class Tmirv_SaveStuffForm : public StrongBoxStoreCore {
public:
    Tmirv_SaveStuffForm();
    ~Tmirv_SaveStuffForm() override;
    void ShowMode(uint8_t aMode);
    void CellPressed(int32_t page, int32_t slot, bool right);
    // The fee answer (185/37) for the item: asks the player what to store.
    void FeeAnswered(uint16_t item, int32_t aFee);
    void QuantityEntered(bool ok, int32_t n);
    void ConfirmStore(bool ok, int32_t n);
    void Close();
    bool PorterMode() const;
};

// The logistics store window: no fee, no porter; the category of the list it came from.
class Trald_SaveStuffForm : public StrongBoxStoreCore {
public:
    Trald_SaveStuffForm();
    ~Trald_SaveStuffForm() override;
    void ShowMode(uint8_t aMode);
    void CellPressed(int32_t page, int32_t slot, bool right);
    void QuantityEntered(bool ok, int32_t n);
    void ConfirmStore(bool ok, int32_t n);
    void Close();
    uint8_t category = 0;
};

namespace strongbox {
// The password dialog in a mode (made when missing).
void ShowDialog(uint8_t mode);
// The store window in strong-box mode (185/40).
void OpenStore();
// The porter's store choice: 1 carry to the bank, 2 to the strong box (which the player must have).
void ChoosePorterStore(int32_t line);
// The logistics store window for the list's category.
void OpenLogisticsStore(uint8_t category);
// The fee answer (185/37).
void FeeAnswered(uint16_t item, int32_t fee);
// The hired porter and its cancellation (clears it and asks the server to end it).
bool PorterHired();
void CancelPorter();
}  // namespace strongbox
