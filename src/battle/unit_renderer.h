#pragma once
// The battlefield's participants drawn into the battle picture: the player-type fighters and the NPC
// units (kind 0), the figure units (kind 1) and the giant units (kind 2), with their shadows, worn
// looks, recolours and the effects that go with them.
#include <cstdint>

#include "base/hook.h"

// Draws one participant (merged index) at (x, y) with its animation frame and facing.
void BattleDrawField(int32_t kind, int32_t merged, int32_t x, int32_t y, int32_t frame, int32_t facing);
// The action code the sprite composer draws the participant with, for the requested one.
int32_t BattleFigureAction(int32_t requested, int32_t merged);
// The recolour code of the participant (mode 0, 1 or 2).
int32_t BattleUnitRecolour(int32_t mode, int32_t merged);

// ---- figure units (figure_units.cpp) ----
// The double of a participant (merged index), drawn beside its owner.
void BattleDrawDouble(int32_t ownerMerged, int32_t merged, int32_t facing, int32_t frame, int32_t y, int32_t x);
// Adds the level-dependent offset of a building figure to the draw point.
void BattleBuildingOffset(int32_t figure, int32_t& x, int32_t& y);
// The level-dependent offset as BattleBuildingOffset applies it, for a building slot of `level`.
void BattleBuildingOffsetAt(int32_t figure, int32_t level, int32_t& x, int32_t& y);
// Draw kind 1 of BattleDrawField: the figure unit (merged index).
void BattleDrawFigureUnit(int32_t merged, int32_t x, int32_t y, int32_t frame, int32_t facing);
// The level (1..5) of organisation building slot 1..8, held by the stage controller; 0 for none.
struct FigureUnitHooks {
    Hook<int32_t(int32_t slot)> buildingLevel{"FigureUnitHooks.buildingLevel"};
};
FigureUnitHooks& TheFigureUnitHooks();

// ---- giant units (giant_units.cpp) ----
// The three giant effects, started and stepped by the giant drawing and the per-frame pass.
void BattleDrawFireEffect(int32_t giantFrame, int32_t x, int32_t y);
void BattleDrawSmokeEffect(bool alpha, int32_t giantFrame, int32_t y, int32_t x);
void BattleDrawWoodEffect(int32_t giantFrame, int32_t x, int32_t y);
// Once per frame from the battle frame: the giant effects still running.
void BattleDrawGiantEffects();
// The row a giant's picture draws: figure 50001, 50003 or 50002 (part = its units-table index 0..8) by
// action state and action counter; `passed` for any other figure or part.
int32_t BattleGiantFrame(int32_t kind, int32_t part, uint8_t actionState, int32_t counter, int32_t passed);
// Draw kind 2 of BattleDrawField: the giant (merged index) at its foot point.
void BattleDrawGiant(int32_t merged, int32_t x, int32_t y, int32_t frame);
