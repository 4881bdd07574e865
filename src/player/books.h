#pragma once
// Classifiers of the martial manuals and treasure books that the binding and restoring items read.
#include <cstdint>

// The manuals that cannot be bound into a book.
bool IsUnbindableManual(uint16_t item);
// The manual a treasure book is made from; 0 when none is known.
uint16_t GetBookSourceManual(uint16_t item);
