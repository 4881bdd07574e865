#pragma once
// The headquarters in the battles: the siege layout furnished from the battle's placement file, its
// pieces drawn by zone record with their damage and hit looks, the guardian beasts' building slots and
// the siege state of the headquarters gates. The slice's door (housing_slice.cpp) answers the battle
// with these.
#include <array>
#include <cstdint>

#include "player/battle_services.h"
#include "world/housing_services.h"

namespace hq_battle {
void SetUpHeadquarters(int32_t map);
void ClearLayout();
void PlaceFurniture(uint8_t kind, uint8_t column, uint8_t row);
void PlaceFixedPieces();
void RebuildBlockingGrid();
std::array<BattlePreset, 12> Presets();
void DrawPiece(int32_t xOffset, int32_t yOffset, uint8_t blend, int32_t piece);
void DrawPieceHit(int32_t x, int32_t y, int32_t piece);
void DrawFloorCell(int32_t x, int32_t y, int32_t column, int32_t row);
void SetFlash(uint8_t flash);
void SetPieceState(int32_t zone, uint8_t state);
int32_t BeastLevel(int32_t slot);
HousingServices::BeastBuilding BeastSlot(int32_t slot);
bool SiegeAt(int32_t hq);
}  // namespace hq_battle
