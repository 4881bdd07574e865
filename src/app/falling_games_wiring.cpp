// The scene's key routing into the catch-the-falling game and the falling-ball duel, and the needle
// game's lives for the game master's test key: each reaches the running game object of the host only
// while that game's class runs.
#include "games/minigames/fyx_carvebee.h"
#include "games/minigames/fyx_magicball.h"
#include "games/minigames/minigame_host.h"
#include "games/minigames/quen_catchman.h"
#include "app/minigame_wiring.h"
#include "world/scene_input.h"

namespace {

template <class Game>
Game* FallingGameRunning(const MiniGameClass& cls) {
    MiniGameHost* host = InstalledMiniGameHost();
    if (!host || host->GameClass() != &cls || !host->Game()) return nullptr;
    return static_cast<Game*>(host->Game());
}

}  // namespace

void WireFallingGames() {
    MiniGameInputHooks& input = TheMiniGameInputHooks();
    input.carveBeeLives = []() -> uint8_t* {
        auto* game = FallingGameRunning<Tfyx_CarveBee>(CarveBeeClass);
        return game ? &game->Lives : nullptr;
    };
    input.catchMan = [](uint16_t key) {
        if (auto* game = FallingGameRunning<TQuen_CatchManHandle>(CatchManClass)) game->KeyDown(key);
    };
    input.magicBallDown = [](uint16_t key, uint8_t shift) {
        if (auto* game = FallingGameRunning<Tfyx_MagicBall>(MagicBallClass)) game->KeyDown(key, shift);
    };
}

void UnwireFallingGames() {
    MiniGameInputHooks& input = TheMiniGameInputHooks();
    input.carveBeeLives = nullptr;
    input.catchMan = nullptr;
    input.magicBallDown = nullptr;
}
