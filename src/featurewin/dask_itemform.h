#pragma once
// The item deposit window in four modes: 1 the headquarters donation of building materials, 2 poison
// making (an item and a poison laid into two cells), 3 the medicine chest, 4 the sect store. The player
// picks items from copies of the bag into put-on cells or by count, and the window hands them to the
// server; the bag changes only when the server's item messages arrive.
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/hook.h"
#include "featurewin/itemform_rules.h"
#include "ui/zor_image.h"
#include "ui/zor_menu.h"

class TDask_ItemForm;
class Tzor_Button;
class Tzor_ScrollBar;
class Tzor_TabButton;

// What the window asks of the layers above it.
struct DepositFormHooks {
    // The options' special-item test with the class test (belt bag, listed items, classes 4, 5, 8..12).
    Hook<bool(uint16_t item)> restrictedItem{"DepositFormHooks.restrictedItem"};
};
DepositFormHooks& TheDepositFormHooks();

class TDask_ItemImage : public Tzor_Image {
public:
    static constexpr uint32_t TooltipDelayMs = 400;
    TDask_ItemImage(TDask_ItemForm* form, int32_t column, int32_t row);

    void Draw() override;
    void FireEnter() override;
    void FireLeave() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int32_t column = 0, row = 0;
    bool hovering = false;
    uint32_t hoverStart = 0;

private:
    TDask_ItemForm* form_;
};

class TDask_PutOnImage : public Tzor_Image {
public:
    TDask_PutOnImage(TDask_ItemForm* form, int32_t cell);

    void Draw() override;
    void FireEnter() override;
    void FireLeave() override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

    int32_t cell = 0;
    bool hovering = false;
    uint32_t hoverStart = 0;

private:
    TDask_ItemForm* form_;
};

class TDask_ItemForm : public Tzor_Form {
public:
    explicit TDask_ItemForm(uint8_t mode);
    ~TDask_ItemForm() override;

    // Modes 1, 3 and 4 pack the bag first; the totals come from the text (mode 1's message body).
    void ShowStock(std::string_view text);
    void UpdateStock(std::string_view text);
    void Close();
    void TabClicked();
    void ScrollChanged();
    void Confirm();
    void TakeBackAll();
    void ItemDropped(Tzor_Image* source, Tzor_Object* target);
    void CellClicked(const TDask_ItemImage& cell);
    void CellRightClicked(const TDask_ItemImage& cell);

    void Draw() override;

    ItemFormRules rules;
    std::vector<TDask_ItemImage*> gridCells;
    std::vector<TDask_PutOnImage*> putOnCells;
    std::vector<Tzor_TabButton*> tabs;
    Tzor_ScrollBar* bar = nullptr;
    Tzor_Button* confirmButton = nullptr;
    Tzor_Button* takeBackButton = nullptr;

private:
    void SetBar();
    bool ChestKnown() const;
    int32_t background_ = -1, overlay_ = -1;
};

// Opens the window in a mode, or gives the open one: at most one exists. An open window of another mode
// is closed first, so a list entry never leaves a registered window behind.
TDask_ItemForm& OpenItemForm(uint8_t mode);
