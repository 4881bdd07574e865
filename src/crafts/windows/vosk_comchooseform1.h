#pragma once
// The category window of the composing tools that make items of several kinds: a drop-down of item
// categories; OK opens the recipe window on the chosen category, Cancel frees the recipe table.
#include <array>
#include <cstdint>

#include "ui/zor_listbox.h"
#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_Label;

// The drop-down of the category window: drawn only while open, a pressed line becomes the category.
class TVosk_ListBox2 : public Tzor_ListBox {
public:
    using Tzor_ListBox::Tzor_ListBox;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    std::function<bool()> isOpen;
    std::function<void(int32_t line)> choose;
    int32_t background = -1;
};

class TVosk_ComChooseForm1 : public Tzor_Form {
public:
    static constexpr size_t Ranges = 6;
    static constexpr size_t Lines = 11;

    TVosk_ComChooseForm1();
    ~TVosk_ComChooseForm1() override;

    void InitCategoryTables();
    void SetUpForTool(int32_t tool);
    void DropDownClick() { dropDownOpen = !dropDownOpen; }
    void OkClick();
    void CancelClick();
    // A line of the drop-down chosen (0..10).
    void ChooseLine(int32_t line);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    uint8_t categoryRange = 0;
    uint8_t category = 25;
    std::array<std::array<uint8_t, Lines>, Ranges> categoryTables{};
    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    Tzor_Button* dropDownButton = nullptr;
    TVosk_ListBox2* dropDown = nullptr;
    Tzor_Label* caption = nullptr;
    bool dropDownOpen = false;
    bool held = false;
};

// Makes and registers the category window when absent, sets it up for the tool and queues it for showing.
TVosk_ComChooseForm1& OpenCategoryWindow(int32_t tool);
