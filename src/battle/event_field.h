#pragma once
// An event battle's battlefield, taken from one battle layer of the scene the event names: the field's
// size and origin as the field map takes them, the layer's own grid size as the highest cell, and the
// layer's four attribute bytes of every cell copied as they stand (no battle mode changes them). The view
// and the cells' screen positions stay as the battle had them.
struct InteriorArea;
class TKesh_Fight;

// Cells past the layer's stored grid read as cleared cells (0, 0, 0, 1); a grid size past the battle
// state's last cell is held to that cell.
void BattleEventSceneLayer(TKesh_Fight& fight, const InteriorArea& layer);
