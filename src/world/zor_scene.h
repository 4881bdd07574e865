#pragma once
// The scene controller.
#include <cstdint>

class Tzor_SceneCtrl {
public:
    // 0 world map, 1 interior, 2 battle, 3 mini-game, 4 dice, 5 ship building, 6 headquarters,
    // 7 headquarters design, 8 house, 9 house design, 10 martial-arts demonstration, 11 light editor,
    // 12 sea-base editor.
    uint8_t sceneKind = 0;
};
