#pragma once
// The map controller: the view origin and the scroll direction the arrow keys set.
#include <cstdint>

class Tzor_MapCtrl {
public:
    int32_t viewX = 0, viewY = 0;   // map point of the screen's top-left corner
    uint8_t scrollDirection = 0;    // 0 none, 1 down, 2 right, 3 up, 4 left
};
