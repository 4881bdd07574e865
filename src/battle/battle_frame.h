#pragma once
// One battle picture per frame: the scene ground, the battlefield cells, what stands on them in depth
// order, the overlays, the scene's foreground and the panels, then the animation clock that plays the
// skill effects and moves every frame counter the other battle drawings read. The zone records keep their
// own layout, which the zone steps hand out through the slots here.
#include <cstdint>
#include <vector>

#include "base/hook.h"

struct ElementDrawPoint;

// A headquarters piece's zone record as the hit flash and the clock read and write it.
struct BattleZoneState {
    uint8_t present = 0;
    uint16_t kind = 0;           // the NPC number of the piece
    uint16_t row = 0, column = 0;  // the piece's cell
    uint8_t height = 0;
    uint8_t state = 0;  // 2 = destroyed
    int32_t life = 0;
    uint8_t hit = 0;  // 2 = just hit
    uint8_t targetRow = 0, targetColumn = 0;
    uint8_t flash = 0;  // frames of the hit flash so far
};


// The scene controller's drawing in battle mode: one whole battle frame (a no-op without a battle
// state or a battle screen).
void BattleFrameDraw();
// The main window's step after its windows: the battle talk window.
void BattleDrawTalkWindow();
// The command panel's rule that runs whether or not the panel is drawn: a strip asked to reopen opens
// once the own gauge is full. False while the panel is hidden (a server-run battle before the server has
// confirmed the own fighter), which also leaves the strip as it is.
bool BattleCommandPanelStep();
// The main window's battle step for a frame it cannot draw (no display, or minimised): the animation
// clock, so that effects end and their messages go out, and the command panel's rule, so that the strip
// still reopens for the next command. A drawn frame runs both inside its own drawing instead.
void BattleUndrawnFrame();
// The upper-layer scene elements the ground pass found this frame, kept for the whole run; the depth
// list reads the first (battle state's) scene element count of them.
std::vector<ElementDrawPoint>& BattleSceneElements();
