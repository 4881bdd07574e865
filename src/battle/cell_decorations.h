#pragma once
// What some battlefields show on their cells besides the participants: fixed decoration figures, the gate
// figures of the team battle maps, the timed cell effects the server places, the kill count line of the
// kill-count battles and the falling snakes; and the cells the control panel marks in three battles.
#include <array>
#include <cstdint>
#include <string>

#include "base/hook.h"
#include "battle/unit_renderer.h"
#include "player/battle_services.h"

class TKesh_Fight;

// One snake picture frame, copied keyed: picture 1..4, a vertical strip of frames.
struct SnakePictureCall {
    int32_t picture = 1;
    int32_t sourceX = 0, sourceY = 0, width = 0, height = 0;
    int32_t x = 0, y = 0;
    bool operator==(const SnakePictureCall&) const = default;
};

// What the cell decorations draw through.
class CellDecorationCanvas {
  public:
    virtual ~CellDecorationCanvas() = default;
    virtual void DrawFigure(const BattleFigureCall& call) = 0;
    // Battle text kind 1 (GBK).
    virtual void DrawText(int32_t x, int32_t y, uint16_t colour, const std::string& text) = 0;
    // False, drawing nothing, when the picture is not loaded.
    virtual bool DrawSnake(const SnakePictureCall& call) = 0;
    // The map number the own character stands on.
    virtual int32_t SceneMap() = 0;
};
// Null: the figures go to the current sprite composer, the rest into the battle picture.
void SetCellDecorationCanvas(CellDecorationCanvas* canvas);

// A kind-14 battle starting on battle value 17133 or 211200 begins with no marked cells of its own: 17133
// clears the list of battle 1713300; 211200 clears its own list and battle 211400's two lists with their
// selector, keep flag and time. Other values change nothing.
void BattleClearMarkedCells(BattleMarkedCells& cells, int32_t battleValue);


// Once per frame: the decoration figures, the kill count line and the snakes.
void BattleDrawCellDecorations();
// Once per frame: the gate figures of the team battle maps.
void BattleDrawGateFigures();
// Once per frame: every running cell effect is drawn and ages; one past its 101st frame ends.
void BattleDrawCellEffects();
// One effect of kind 5, 6, 7 or 9 centred on (row, column).
void BattleDrawCellEffectPattern(uint8_t kind, int32_t row, int32_t column);
// The snakes fall while the battle's snake display runs; at the end of their fall the pictures go.
void BattleDrawSnakes();
// The control panel marks the cell in the running battle.
bool BattleIsMarkedCell(int32_t row, int32_t column);
// The same for given lists, battle number and millisecond tick.
bool BattleIsMarkedCell(const BattleMarkedCells& cells, int32_t battleNumber, uint32_t now, int32_t row, int32_t column);
