#pragma once
// The number picker of the ticket window: fifty cells, the numbers 1..49 and a blank one that clears
// the cell the ticket window asked about. One global instance (find<TB_SelectNumPop>()), made hidden
// by TB_SelectNumForm::Open, shown modal for each cell click, only hidden afterwards.
#include <array>
#include <cstdint>

#include "ui/zor_menu.h"

class TB_Image;
class Tzor_Button;

class TB_SelectNumPop : public Tzor_Form {
public:
    static constexpr int32_t CellCount = 50;

    TB_SelectNumPop();
    ~TB_SelectNumPop() override;

    // Makes, stores and registers the picker when there is none; a new picker is hidden.
    static TB_SelectNumPop& Open();
    void ShowPicker();
    void ClosePicker();
    // Cell i gives the number i + 1; the last cell gives 0 (clears). Then the picker closes.
    void NumberClick(int32_t cell);
    void CloseClick();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::array<TB_Image*, CellCount> Cells{};
    Tzor_Button* CloseButton = nullptr;
    int32_t BackgroundPic = -1;  // "add005"
};
