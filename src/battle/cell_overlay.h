#pragma once
// The marker layer over the battlefield's cells, drawn before anything that stands on them: the ranges of
// the aimed command, the exits and special cells of some battle modes and maps with their captions, placed
// objects, the cells' effect counters; and, over the finished field, the pointer cell with the name of an
// item lying there. The layer's walk also stores every cell's screen position for the renderer and the
// hit tests that run after it.
#include <cstdint>
#include <string>
#include <vector>

#include "base/hook.h"

class TKesh;
class TKesh_Fight;

// What the layer asks of the code above and beside it.
struct CellOverlayHooks {
    // The team-battle panel's hide flag.
    Hook<bool()> teamPanelHidden{"CellOverlayHooks.teamPanelHidden"};
};
CellOverlayHooks& TheCellOverlayHooks();

// One thing the layer draws, in order: a cell of a battle picture slot (row 0, `column`, taken from
// (0, originY), width x height), a caption (16-pixel text, line step 15), an item's ground picture, a
// figure, or a 194 x 410 frame of twelve-under picture `picture` taken at (sourceX, 0), all keyed.
struct CellOverlayDraw {
    enum Kind : uint8_t { Cell, Caption, GroundItem, Figure, Sheet } kind = Cell;
    int32_t slot = 0, column = 0, originY = 0, height = 33;
    int32_t x = 0, y = 0;
    std::string text;
    uint16_t colour = 0xFFFF;
    int32_t value = 0;  // the item, the figure or the twelve-under picture (5..7)
    int32_t sourceX = 0;
    bool operator==(const CellOverlayDraw&) const = default;
};

// The per-frame walk of the field: stores each cell's screen position and on-screen flag and works out the
// markers of the cells on screen. May load the twelve pictures when a marked cell of battle 1736603 needs
// them.
std::vector<CellOverlayDraw> CellOverlayDraws(TKesh& screen, TKesh_Fight& fight);
// The pointer cell's marker and item name, over the finished field.
std::vector<CellOverlayDraw> PointerCellDraws(TKesh& screen, TKesh_Fight& fight);

// The battle frame's two steps: the draws above carried out into the battle picture (nothing without a
// battle screen and state).
void DrawCellOverlay();
void DrawPointerCell();
// The depth list's animated cells of the event battles, into the battle picture: frame `frame` (194 x 410)
// of twelve-under picture `picture` keyed at (x, y), nothing when that picture is not loaded; and a figure
// (animation frame 0, facing 0, action 1) at (x, y).
void DrawCellAnimationFrame(int32_t picture, int32_t frame, int32_t x, int32_t y);
void DrawCellFigure(int32_t x, int32_t y, int32_t figure);
