/*
 * Sorts kinds into five sets that never overlap; 48, 49 and anything above 50 belong to none.
 */
#include "player/bag_kinds.h"

bool IsFirstBagItemKind(uint8_t k) { return k < 10; }
bool IsSecondBagItemKind(uint8_t k) { return k >= 10 && k <= 17; }
bool IsThirdBagItemKind(uint8_t k) {
    return (k >= 18 && k <= 33) || (k >= 35 && k <= 39) || k == 44 || k == 46 || k == 47;
}
bool IsFourthBagItemKind(uint8_t k) { return k == 34 || k == 45; }
bool IsFifthBagItemKind(uint8_t k) { return (k >= 40 && k <= 43) || k == 50; }
