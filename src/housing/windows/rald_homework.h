#pragma once
// The house layout editor's toolbar: the furniture categories with their stock, a page at a time, and
// finish, undo, delete, move, the blocked-cell view and close. It works the house editor of the floor the
// player stands on; the server opens it (187/1) and it frees itself when the editing ends.
#include <cstdint>

#include "ui/zor_menu.h"

class KHouseEditor;
class TVosk_ListBox5;

class TRALD_HomeWorkForm : public Tzor_Form {
public:
    static constexpr int32_t Left = 660, Top = 70, Width = 140, Height = 262;

    TRALD_HomeWorkForm();
    ~TRALD_HomeWorkForm() override;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    void PageUp();
    void PageDown();
    // Asks the question; OK runs Finish.
    void FinishClick();
    void Finish();
    void Close();
    // The category lines as the editor has them now.
    void Refresh();

    int32_t page = 0;
    TVosk_ListBox5* categoryList = nullptr;

private:
    KHouseEditor* Editor() const;
    int32_t background_ = -1;
    // The list hands the chosen row over once per press.
    int32_t pickState_ = 2;
};

// Makes (when absent), registers and shows the toolbar.
TRALD_HomeWorkForm& ShowHouseWorkForm();
