#pragma once
// The treasure-map window: the sea area and the spot where a treasure lies.
#include <cstdint>

#include "ui/form_instance.h"
#include "ui/zor_menu.h"

class TDask_Treasure : public Tzor_Form {
public:
    ~TDask_Treasure() override;
    // The sea-area map and the spot; the last argument is the display style (0 the plain spot).
    void ShowTreasureSpot(uint16_t aMap, uint16_t aX, uint16_t aY, uint8_t aStyle);
    void Close() { CloseFormLater(this); }

    uint16_t seaMap = 0, spotX = 0, spotY = 0;
    uint8_t style = 0;
};
