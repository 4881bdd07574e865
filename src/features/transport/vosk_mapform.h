#pragma once
// The world map window.
#include <cstdint>

#include "ui/zor_menu.h"

class TVosk_MapForm : public Tzor_Form {
public:
    ~TVosk_MapForm() override;
    bool pageFlag = false;

    // Where the world map draws the maps with an offset page of their own: maps 1368, 1640 and
    // 15935..15950 at (215 - x, 86 - y), maps 16081..16100 at (-x - 250, 110 - y); false and (0, 0) for
    // every other map.
    static bool GetMapOffset(int32_t map, int32_t x, int32_t y, UiPoint& point);
};
