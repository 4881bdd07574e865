#pragma once
// The champion tournament's windows: the team table (the stage's 20 champion teams) and the prize box
// (the stage's champion prizes). Both show what the stage's event state holds; the messages fill it.
#include <cstdint>

#include "ui/zor_menu.h"

class TXan_KingForm : public Tzor_Form {
public:
    ~TXan_KingForm() override;
    // The teams changed: the table is shown again from the stage's teams.
    void Refresh();
    int32_t refreshCount = 0;
};

class TXan_KingBox : public Tzor_Form {
public:
    ~TXan_KingBox() override;
    // Shows the first `count` prizes (the box holds at most the stage's capacity; more rows are not shown).
    void ShowItems(int32_t count);
    // Leaves the window manager and frees the box (called from outside its own handlers).
    void Close();
    int32_t itemCount = 0;   // as the server announced it
    int32_t shownCount = 0;  // what the box can show
};
