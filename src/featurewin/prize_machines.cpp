/*
 * Stores the result the server sent and raises the flag that marks the spin or draw as running.
 */
#include "featurewin/prize_machines.h"

#include "base/global.h"

TDask_Laba::~TDask_Laba() { forget<TDask_Laba>(this); }

void TDask_Laba::StartSpin(uint16_t item) {
    prize = item;
    spinning = true;
}

TBolk_BallForm::~TBolk_BallForm() { forget<TBolk_BallForm>(this); }

void TBolk_BallForm::StartDraw(uint8_t drawn) {
    result = drawn;
    drawing = true;
    SetVisible(true);
}
