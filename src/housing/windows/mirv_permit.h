#pragma once
// The authorisation list: the names a house or a piece of furniture is lent to, and whether the owner's
// organisation may use it. The housing messages fill the controller's list; this window shows it.
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_ScrollButton;

class Tmirv_PermitFriListForm : public Tzor_Form {
public:
    static constexpr int32_t Rows = 12, RowStep = 21, ThumbMin = 78, ThumbMax = 300;

    Tmirv_PermitFriListForm();
    ~Tmirv_PermitFriListForm() override;
    // Made and registered when absent, then opened over the controller's current list.
    static Tmirv_PermitFriListForm& Show();
    void Open();
    void Close();
    void ScrollUp();
    void ScrollDown();
    void PlaceThumb();
    void ThumbDragged();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    int32_t nameCount = 0, firstRow = 0, shownRows = 0;
    Tzor_ScrollButton* thumb = nullptr;

private:
    int32_t track_ = -1;
};
