#pragma once
// The famous-sect battle's war-chest windows, opened by the battle's NPC service: the fighter hire
// (20 famous fighters on three pages) and the battle-item shop (8 items). Both spend the role's war
// chest, which the server keeps: the windows only check it before they ask and never subtract it.
#include <array>
#include <cstdint>
#include <string>

#include "base/hook.h"
#include "ui/zor_menu.h"

class Tzor_Button;

// The role's war chest; 0 without a role.
uint16_t WarChest();

class Trald_FamousSelNpc : public Tzor_Form {
public:
    static constexpr int32_t Pages = 3, RowsPerPage = 9;
    Trald_FamousSelNpc();
    ~Trald_FamousSelNpc() override;

    void Open();
    void Close();
    void HireClick();
    // The fighter shown at row 1.. of the page; 0 past the page's last fighter.
    static int32_t FighterAt(int32_t page, int32_t row);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    uint8_t page = 1;
    uint8_t chosenFighter = 1;
    int32_t animationFrame = 0;
    uint32_t animationTick = 0;
    Tzor_Button* hireButton = nullptr;
    Tzor_Button* closeButton = nullptr;

private:
    // The row band of a fighter's name at row r of the page.
    UiRect RowBand(int32_t row) const;
    void DrawDetails();
    void DrawList(const Tzor_MenuHandler& manager);
};

class Trald_Famous_BuyItem : public Tzor_Form {
public:
    static constexpr size_t NameChars = 30;
    Trald_Famous_BuyItem();
    ~Trald_Famous_BuyItem() override;

    void Open();
    void Close();
    void BuyClick();
    // The name band of item 1..8 (hit bands as the shop lays them out).
    UiRect NameBand(int32_t item) const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int32_t chosenItem = -1;  // -1 none, else 1..8
    std::array<std::string, 8> names;  // from the item table; empty for an item it lacks
    Tzor_Button* buyButton = nullptr;
    Tzor_Button* closeButton = nullptr;

private:
    void DrawItems(const Tzor_MenuHandler& manager);
};
