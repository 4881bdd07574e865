#pragma once
// The item exchange window: the recipes of dat\Exchange.dat in seven tabs, three rows at a time, each row
// showing what the player holds against what one exchange needs, with an exchange button for the
// recipes he can make; the button asks a quantity (1..99) and sends one request per unit once the
// quantity passes the checks of features/lotteries/exchange_recipes.
#include <array>
#include <cstdint>
#include <vector>

#include "events/exchange_recipes.h"
#include "ui/zor_menu.h"

class TDask_ScrollBar;
class Tzor_Button;
class Tzor_OrderImage;
class Tzor_Role;
class Tzor_ItemTable;

// The exchange checks' view of the own role and the item table.
class RoleExchangeSubject : public ExchangeSubject {
public:
    RoleExchangeSubject(const Tzor_Role* role, const Tzor_ItemTable* items) : role_(role), items_(items) {}
    int64_t OnlineUnits() const override;
    int64_t CombatExperience() const override;
    int64_t Reputation() const override;
    int64_t JianghuExperience() const override;
    uint8_t TaskItemUses(uint16_t item) const override;
    int64_t Money() const override;
    bool Holds(uint16_t item, int64_t count, bool fullUsesOnly) const override;
    bool ItemKnown(uint16_t item) const override;
    int32_t ItemWeight(uint16_t item) const override;
    int64_t CarriedWeight() const override;
    int64_t MaxLoad() const override;
    int64_t CarriedItems() const override;

private:
    const Tzor_Role* role_;
    const Tzor_ItemTable* items_;
};

class TItem_Exchange : public Tzor_Form {
public:
    static constexpr int32_t Rows = 3;
    static constexpr uint16_t MoneyIcon = 33090;
    TItem_Exchange();
    ~TItem_Exchange() override;

    // Focus and modal, the row controls hidden until the first frame fills them.
    void Open();
    void Close();
    // Reads the recipe file (none when it is missing); false when it is bad (logged).
    bool LoadRecipes();
    void FilterRecipes();
    void HideRowControls();
    void ShowRows();
    void AskQuantity(int32_t row);
    void QuantityEntered(bool ok, int32_t quantity, int32_t row);
    // The recipe of a shown row, null when the row is empty.
    const ExchangeRecipe* RowRecipe(int32_t row) const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::vector<ExchangeRecipe> recipes;
    std::vector<const ExchangeRecipe*> list;
    int32_t tab = 1;
    bool autoFilter = false;
    int32_t topIndex = -1;
    bool loadFailed = false;
    std::array<std::array<Tzor_OrderImage*, 4>, Rows> ingredientCells{};
    std::array<Tzor_OrderImage*, Rows> productCells{};
    std::array<Tzor_Button*, Rows> exchangeButtons{};
    TDask_ScrollBar* scrollBar = nullptr;

private:
    int32_t background_ = -1;
};

// Opens the window the command panel asks for (a bad recipe file keeps it closed, logged).
void OpenItemExchange();
