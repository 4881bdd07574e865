#pragma once
// After the third rebirth the practise command opens this window instead of the practice window: the
// player picks at most one ultimate art, one ultimate inner art and one blocking art to be practised
// automatically. Closing it in any way then opens the practice window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class TRald_ThreeTurnRoleWugon : public Tzor_Form {
public:
    static constexpr uint8_t NoSelection = 250;
    static constexpr int32_t Columns = 3;
    // The level from which an art of the column can no longer be chosen.
    static constexpr std::array<int32_t, Columns> LevelCaps = {500, 250, 400};

    TRald_ThreeTurnRoleWugon();
    ~TRald_ThreeTurnRoleWugon() override;

    // The practise command's opener: makes, registers and fills the window when none is open.
    static TRald_ThreeTurnRoleWugon& OpenInstance();
    void ShowModal();
    void FillLists();
    void Confirm();
    // Closes the open window, then opens the practice window.
    static void CloseAndPractise();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    UiRect RowRect(int32_t column, int32_t row) const;
    // The column an art is listed in at this level (-1: not eligible); the castration flag applies the
    // exclusion list.
    static int32_t EligibleColumn(uint16_t art, int32_t level, bool castrated);

    std::array<uint8_t, Columns> selected{NoSelection, NoSelection, NoSelection};
    std::array<std::vector<std::string>, Columns> names;
    std::array<std::vector<uint16_t>, Columns> ids;
    std::array<std::vector<int32_t>, Columns> levels;
    int32_t background = -1;
};
