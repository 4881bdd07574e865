#pragma once
// The small prize windows the server drives: the slot machine's spin and the zodiac ball draw.
#include <cstdint>

#include "ui/zor_menu.h"

// The slot machine: one instance, made by the item or NPC that opens it.
class TDask_Laba : public Tzor_Form {
public:
    ~TDask_Laba() override;
    // The reels start and stop on the prize item the server drew.
    void StartSpin(uint16_t prize);
    uint16_t prize = 0;
    bool spinning = false;
    // --- the bonus pulls the server grants ---
    void SetBonusCount(uint16_t count) { bonusCount = count; }
    uint16_t bonusCount = 0;
};

// The zodiac ball draw: the balls roll and settle on the sign drawn (1..12).
class TBolk_BallForm : public Tzor_Form {
public:
    ~TBolk_BallForm() override;
    void StartDraw(uint8_t result);
    uint8_t result = 0;
    bool drawing = false;
};
