#pragma once
// The house command menu: one small modal window of numbered lines showing one of six menus by the
// housing controller's menu type (0 authorise in the house, 1 withdraw, 2 signboard, 3 rights of a piece
// of furniture, 4 the house tax list over the own plots, 5 the own bare plot). A press on a line runs its
// command: a request, another housing dialog, or the house catalogue.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/uipaint.h"
#include "ui/zor_menu.h"

class Tzor_Button;

namespace housemenu {

// The class byte the house tax request names for a house kind.
uint8_t HouseClassOfKind(uint8_t kind);
// Whether the house deed with item value `value` belongs to plot `plot` of housing map `map` (either
// floor of the house matches).
bool DeedMatches(uint16_t value, uint16_t map, uint8_t plot);

}  // namespace housemenu

class Tmirv_PickUpForm : public Tzor_Form {
public:
    // A line of the menu: its text and its press rectangle relative to the window.
    struct MenuLine {
        std::string text;
        UiRect hit;
        int32_t x = 0, y = 0;
        int32_t row = 0;  // the own plot record of a tax line; the line number otherwise
    };

    // Lays itself out for the controller's menu type now (menus 2 and 3 have the taller background).
    Tmirv_PickUpForm();
    ~Tmirv_PickUpForm() override;
    // Made when absent, registered, then shown modally with the controller's current menu type.
    static Tmirv_PickUpForm& Open();
    void Show();
    void Close();
    // The lines of the menu shown.
    std::vector<MenuLine> Lines() const;
    // Runs line `index` of Lines().
    void RunLine(size_t index);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The menu this window shows: the controller's menu type when it was opened, so that an own-plot list
    // arriving meanwhile does not turn an open menu into another.
    uint8_t shownType = 0;
    bool deedFlag = false;
    Tzor_Button* cancelButton = nullptr;

private:
    void PayHouseTax(int32_t row);
    void OwnPlotLine(int32_t line);
    int32_t pointerX_ = -1, pointerY_ = -1;
};
