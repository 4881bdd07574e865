#pragma once
// The battle's hold on the own mercenary: while the mercenary command's order 9 is in force the
// mercenary no longer steps on its own. Made with the battle state and freed with it.
#include <cstdint>

class TNpcCtrl {
public:
    uint8_t active = 0;     // order 9 is in force
    uint8_t unitIndex = 0;  // the own mercenary's units-table index, 0..249
};
