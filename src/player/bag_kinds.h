#pragma once
// Which of the bag's five pages an item kind sorts onto; the role's page choice and the windows that
// filter the bag by page share these.
#include <cstdint>

bool IsFirstBagItemKind(uint8_t kind);
bool IsSecondBagItemKind(uint8_t kind);
bool IsThirdBagItemKind(uint8_t kind);
bool IsFourthBagItemKind(uint8_t kind);
bool IsFifthBagItemKind(uint8_t kind);
