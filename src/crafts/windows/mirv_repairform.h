#pragma once
// The repair window: a craftsman repairs an advanced weapon, armour, accessory or tool with repair crystals.
// The server opens it on both sides and keeps its grids in step; the window only asks (place the item, add
// or take back a crystal, give items or money, repair or cancel) and shows what the server answered.
#include <cstdint>
#include <string>
#include <vector>

#include "base/hook.h"
#include "features/stalls/vosk_compos.h"
#include "ui/zor_menu.h"

class TDask_Grid;
class Tzor_Button;
class Tzor_Editor;

namespace repairrules {

// The repair kind of a recipe: its first skill number div 10,000 (21 sun, 22 moon, 23 star, 25 ice).
int32_t KindOf(const RecipeRecord& recipe);
// The item whose recipe repairs the item: the first of its block of eight in 34481..34888, else itself.
uint16_t RecipeItemOf(uint16_t item);
// The ice crystal an item of kind 25 takes, with its name; item 0 when the item is not in the table.
struct IceCrystal {
    uint16_t item = 0;
    std::string name;
};
IceCrystal IceCrystalOf(uint16_t repaired);
// The crystal a recipe asks for: kinds 21..23 the crystal of its grade, kind 25 the ice crystal of the
// repaired item; 0 when any item is accepted (another kind, a kind-25 item outside the table, a grade
// outside 1..5).
uint16_t CrystalFor(const RecipeRecord& recipe, uint16_t repaired);
// The index in the second life-skill table of the skill that repairs one's own item: 7 sword casting,
// 3 tailoring, 1 craftsman; -1 for an item that no skill repairs.
int32_t OwnRepairSkillOf(uint16_t item);
// The hint under the crystal grid; empty for kinds without one.
std::string Hint(const RecipeRecord& recipe, uint16_t repaired);
// The money text: a whole number from 0 to the money carried, else -1 (nothing is sent).
int64_t MoneyToSend(const std::string& text, uint32_t moneyCarried);

}  // namespace repairrules

// One item as the session grids show it.
struct RepairCellView {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    bool operator==(const RepairCellView&) const = default;
};

// What the server last answered for the window: the item placed, the crystals, the given items, the
// money offered and the recipe of the placed item (product 0: none).
struct RepairView {
    std::vector<RepairCellView> item, crystals, given;
    std::string money;
    RecipeRecord recipe{};
};

class Tmirv_HighLevelSkillRepair : public Tzor_Form {
public:
    static constexpr int32_t MostCrystals = 12;

    Tmirv_HighLevelSkillRepair();
    ~Tmirv_HighLevelSkillRepair() override;

    // Shows the window modal; in the owner's mode the focus goes to the money editor.
    void Open();
    // Modal off, removed and freed (also when the server ends the repair).
    void Close();

    // The craftsman's mode: the first pick flag of the advanced-skill object is set.
    bool CraftsmanMode() const;
    bool RepairsOwnItem() const;

    // The drop checks and their requests; true accepts the drop (the grids still change only when the
    // server answers).
    bool PlaceItem(uint16_t item, uint16_t value, uint8_t uses);
    bool AddCrystal(uint16_t item, uint16_t value, uint8_t uses);
    bool GiveItem(uint16_t item, uint16_t value, uint8_t uses);
    // A drop into the bag grid from the crystal grid or the given-items grid takes the item back.
    bool TakeBack(const std::string& fromCaption, uint16_t item, uint16_t value, uint8_t uses);
    void SendMoney();
    void Repair();
    // The cancel and close buttons.
    void Cancel();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    // The recipe of the placed item (product 0: none) and the item it was placed for.
    RecipeRecord recipe{};
    uint16_t placedItem = 0;

    Tzor_Button* repairButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    Tzor_Button* moneyButton = nullptr;
    Tzor_Editor* moneyEditor = nullptr;
    TDask_Grid* bagGrid = nullptr;
    TDask_Grid* itemGrid = nullptr;
    TDask_Grid* crystalGrid = nullptr;
    TDask_Grid* givenGrid = nullptr;

    // Refills the grids from what the server last answered (nothing changes when nothing did).
    void Sync(const RepairView& view);
    RepairView shown;

private:
    void ApplyMode();
};
