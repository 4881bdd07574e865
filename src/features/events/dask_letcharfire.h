#pragma once
// A character firework: a typed text spelled in sparks around a point, one per firework slot 1..10.
// It keeps what the scene drawing needs to lay the letters out; the drawing itself reads these fields.
#include <cstdint>
#include <string>

class TDask_LetCharFire {
public:
    explicit TDask_LetCharFire(int32_t aSlot) : slot(aSlot) {}

    // Centres the letters on a map point; mode 1 rises around the own character.
    void Prepare(int32_t aX, int32_t aY, uint8_t aMode) {
        x = aX;
        y = aY;
        mode = aMode;
    }
    // The text (GBK) and the spark style 1..6.
    void SetText(const std::string& aText, uint8_t aStyle) {
        text = aText;
        style = aStyle;
    }

    int32_t slot = 0;
    int32_t x = 0, y = 0;
    uint8_t mode = 0;
    uint8_t style = 0;
    std::string text;
};
