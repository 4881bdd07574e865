#pragma once
// Type 187, the house interior: furnishing (1 to 4), the storage cabinet and the bookcase (5 to 8: the
// answer to using a piece, its contents, and the store and withdrawal results), the rights to single
// pieces (9 to 13), the tax and loan reminders (14 to 19) and the genuine-client answer (20); other
// sub-codes are dropped.
#include <cstdint>
#include <string>

// The piece the last permitted use named (0 before any).
uint8_t& CurrentFurniturePiece();

// The whole body, sub-code at offset 0.
void HandleHomeFurniture(const std::string& body);
