#pragma once
// The recipe window: a paged list of the recipes offered for the value it was opened on, the chosen
// recipe's requirements, and compose, auto-compose and cancel. The checks refuse at once with a notice;
// the server composes and its item messages change the bag. Auto-compose sends one request per finished
// work animation until a check refuses.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "crafts/recipe_rules.h"
#include "ui/zor_menu.h"

class Tzor_Button;
class TVosk_ListBox3;
class TVosk_ListBox4;

// What composition reads of the game that the window's own models do not hold. The base answers from the
// role, the pointer, the scene, the gathering work and the panels where they keep the value; the client
// replaces it at start-up only for what lies above the slice (the headquarters beasts, the sea beast).
class CompositionFacts : public RecipeListFacts {
public:
    int32_t HeldTool() const override;
    int32_t LifeSkillValue(int32_t group, int32_t skill) const override;
    bool HasSkillLevel(int32_t tier, int32_t skill, int32_t level) const override;
    int32_t EventPhase() const override;
    int32_t SceneNumber() const override;
    uint8_t BeastBranch(int32_t) const override { return 0; }
    uint8_t BeastLevel(int32_t) const override { return 0; }
    bool IsExcludedCraftItem(uint16_t) const override { return false; }
    // Occupied entries (of 20) of the weapon-record table.
    virtual int32_t WeaponRecordCount() const;
    // The sea headquarters' holy beast level the beast messages keep (0 until one arrived).
    virtual int32_t DragonBeastLevel() const { return 0; }
    // Slot 1..24 of the control panel's beast table.
    virtual uint16_t BeastSlot(int32_t) const { return 0; }
    virtual uint8_t OwnFigure() const;
    // Uses spirit-restoring items from the shortcut pages; true when anything was used.
    virtual bool AutoUseSpiritItems();
    // Stops the gathering work's activity while composing.
    virtual void StopGatheringActivity();
};
// The facts in use (a base instance until one is set; the setter keeps ownership with the caller).
CompositionFacts& TheCompositionFacts();
void SetCompositionFacts(CompositionFacts* facts);

// One entry of the base-item choice.
struct SpecialArmorType {
    uint16_t item = 0;
    uint16_t value = 0;
    uint8_t uses = 0;
    std::string name;
};

class TVosk_ComChooseForm2 : public Tzor_Form {
public:
    static constexpr int32_t RowsPerPage = 14;
    static constexpr uint32_t ComposeGuardMs = 1500;
    static constexpr uint16_t MedicineChest = 58099;
    static constexpr uint16_t Talisman = 58419;

    TVosk_ComChooseForm2();
    ~TVosk_ComChooseForm2() override;

    // ---- the list (selector rules in recipe_rules) ----
    void SelectCategory(uint16_t selector);
    void BuildRecipeList(uint16_t selector);
    void CacheProductInfo();
    // ---- the window ----
    void ShowRequirements(uint16_t product);
    void PageUpClick();
    void PageDownClick();
    void CancelClick();
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    // ---- composing ----
    void ComposeClick();
    void AutoComposeClick();
    void AutoComposeAnswered(bool yes);
    void TalismanAnsweredAuto(bool yes);
    void TalismanAnswered(bool yes);
    void ComposeNext();
    void CollectBaseItemsPage1(uint16_t key);
    void CollectBaseItemsPage2(uint16_t key);
    void ShowBaseItemChoice();
    void BaseItemChosen(int32_t line);
    static bool IsLoadChecked(uint32_t product) { return product >= 49501 && product <= 49530; }

    // The record number of the current product's recipe, 0 when none.
    int32_t CurrentRecordNumber() const;

    bool automatic = false;
    std::string workPointerFile;
    bool talismanChosen = false;
    RecipeRecord currentRecord;
    uint16_t selector = 0;
    int32_t page = 0;
    int32_t rowsPerPage = RowsPerPage;
    uint32_t currentProduct = 0;
    int32_t lastShownIndex = 255;
    bool freeFlag = false;
    std::array<uint16_t, RecipeList::Capacity> productList{};
    std::array<uint8_t, RecipeList::Capacity> productInfo{};
    // The hold mark of the item rows: while set the window is neither drawn nor hit.
    bool held = false;

    Tzor_Button* pageUpButton = nullptr;
    Tzor_Button* pageDownButton = nullptr;
    Tzor_Button* composeButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    Tzor_Button* autoComposeButton = nullptr;
    TVosk_ListBox3* recipeList = nullptr;
    TVosk_ListBox4* requirementList = nullptr;
    std::vector<SpecialArmorType> baseItems;

    // The practice flag of the composition under way, and the last composition time (kept for the whole
    // client, as the pointer keeps it).
    static bool practiceFlag;
    static std::optional<uint32_t> lastComposeTime;

private:
    void EndComposition();
    bool HasEnoughSpirit();
    bool MaterialsFromChest(const RecipeRecord& r, int32_t recordNumber) const;
    void CollectBaseItems(int32_t page, uint16_t key);
    void StartBaseItemChoice(const BaseItemRule& rule);
    void SendCompose(int32_t record, uint16_t item = 0, uint16_t value = 0, uint8_t uses = 0);
    void Refuse(const std::string& text, bool stopAutomatic);
};

// Makes and registers the recipe window when absent, selects the category and queues it for showing.
TVosk_ComChooseForm2& OpenRecipeWindow(uint16_t category);
// Frees the recipe table and clears its global.
void FreeRecipeTable();
// The pointer gives back the shortcut entry it carries: the role links the entry's slot again.
void RelinkPointerShortcut();
