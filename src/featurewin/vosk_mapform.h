#pragma once
// The world map window.
#include <array>
#include <cstdint>
#include <functional>
#include "base/hook.h"

#include "ui/zor_menu.h"

class TVosk_MapForm : public Tzor_Form {
public:
    ~TVosk_MapForm() override;
    bool pageFlag = false;

    // Where the world map draws the maps with an offset page of their own: maps 1368, 1640 and
    // 15935..15950 at (215 - x, 86 - y), maps 16081..16100 at (-x - 250, 110 - y); false and (0, 0) for
    // every other map.
    static bool GetMapOffset(int32_t map, int32_t x, int32_t y, UiPoint& point);

    // 1 the world map, 2 a city map shown instead.
    uint8_t viewState = 0;
    // The city map window (made and registered when absent) shows the map's city plan when it has one;
    // true when it did. Wired by app/; unset: no city maps.
    Hook<bool(int32_t ownMap)> showCityMapOf{"TVosk_MapForm.showCityMapOf"};
    // In an interior of the cities whose map number divided by 100 is 0, 13, 28, 33, 81 or 82, the
    // update shows the city map instead of the world map.
    void ShowCityMap(uint8_t sceneKind, int32_t ownMap);
    // --- the server's marks (message 149): at most 10 (scene number, x, y) ---
    struct Mark {
        int32_t scene = 0, x = 0, y = 0;
    };
    static constexpr size_t MarkCapacity = 10;
    std::array<Mark, MarkCapacity> marks{};
    size_t markCount = 0;
};
