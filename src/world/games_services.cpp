// The scene controller's mini-game and dice entry points: each goes to the installed host.
#include "world/games_services.h"

#include "world/zor_scene.h"

namespace {

// Looked up afresh on every call, so a host installed later gets the next call without anything
// here being updated.
GamesServices& Host() { return GamesServicesSlot().Get(); }

}  // namespace

HostSlot<GamesServices>& GamesServicesSlot() {
    // Declared before the slot that falls back on it, so it is constructed first and destroyed
    // last. Both are built on the first call, which lets start-up code use the slot early.
    static NoGamesServices none;
    static HostSlot<GamesServices> slot{"GamesServices", none};
    return slot;
}

void Tzor_SceneCtrl::StartMiniGame(int32_t id) { Host().StartMiniGame(id); }
void Tzor_SceneCtrl::EndMiniGame() { Host().EndMiniGame(); }
void Tzor_SceneCtrl::TickMiniGame() { Host().TickMiniGame(); }
void Tzor_SceneCtrl::DrawMiniGame() { Host().DrawMiniGame(); }
void Tzor_SceneCtrl::DrawDiceGame() { Host().DrawDiceGame(); }
void Tzor_SceneCtrl::PassMouseDownToMiniGame(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    Host().MouseDown(button, shift, x, y);
}
void Tzor_SceneCtrl::PassMouseUpToMiniGame(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    Host().MouseUp(button, shift, x, y);
}
// No key code passes through here: the shift state and pointer position go to the host's
// MouseMove.
void Tzor_SceneCtrl::PassKeyToMiniGame(uint8_t shift, int32_t x, int32_t y) { Host().MouseMove(shift, x, y); }
void Tzor_SceneCtrl::PassMouseDownToDice(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    Host().DiceMouseDown(button, shift, x, y);
}
void Tzor_SceneCtrl::PassMouseUpToDice(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    Host().DiceMouseUp(button, shift, x, y);
}
// Like the mini-game version, this reports pointer movement, but to the dice game's own handler.
void Tzor_SceneCtrl::PassKeyToDice(uint8_t shift, int32_t x, int32_t y) { Host().DiceMouseMove(shift, x, y); }
