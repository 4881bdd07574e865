#pragma once
// The crystal refining window: the bag, three cells for two crystals and an optional third ingredient, and
// the refine button that plays five seconds of fire and smoke before the three items go to the server.
#include <array>
#include <cstdint>
#include <memory>

#include "crafts/mirv_stonemaker.h"
#include "ui/zor_menu.h"

class TDask_Grid;
class Tzor_Button;
class Tzor_PlainPic;

class Tmirv_StoneMaker : public Tzor_Form {
public:
    Tmirv_StoneMaker();
    ~Tmirv_StoneMaker() override;

    // Focus and modal (the window is made and registered by its opener).
    void ShowModal();
    void Close();
    // Cell 1 or 2 empty: a notice. Otherwise the start request, the button hidden and the animation on.
    void StartRefining();
    // The server's start (188/94) gives both start times.
    void RestartAt(uint32_t tick);
    // The drop of an item into cell 1..3: accepted (and kept) or refused with a notice.
    bool DropIntoCell(int32_t cell, uint16_t item, uint8_t slotByte);
    // An item dragged out of a cell: the cell is cleared.
    void ClearCell(int32_t cell);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    struct CellItem {
        uint16_t item = 0;  // 0 empty
        uint8_t slot = 0;
    };
    std::array<CellItem, 3> cells{};
    StoneRefining refining;
    Tzor_Button* refineButton = nullptr;
    TDask_Grid* bagGrid = nullptr;
    std::array<TDask_Grid*, 3> cellGrids{};

private:
    void Finish();
    void LoadFrames();
    std::unique_ptr<Tzor_PlainPic> fire, smoke;
    bool framesLoaded = false;
};
