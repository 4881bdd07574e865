#include "app/shark_games_wiring.h"

#include <string>

#include "base/global.h"
#include "games/minigames/bolk_gameunit.h"
#include "handlers/scene.h"
#include "pets/windows/bolk_sharkracemenu.h"
#include "pets/windows/bolk_sharkrecord.h"

void WireSharkGames() {
    SharkGameHooks& h = TheSharkGameHooks();
    h.sharkColour = [] { return TheSharkRecord().Byte(SharkRecord::KindAt); };
    h.entrantName = [](int32_t id) {
        bool found = false;
        return SharkRaceOwnerName(id, found);
    };
    // Walking out of the race room's scene closes the room as its own close button does.
    SceneHooks().sharkRaceSceneEntry = [](uint16_t, uint16_t) {
        if (auto* room = find<TBolk_SharkRaceMenu>()) room->Close();
    };
}

void UnwireSharkGames() {
    SharkGameHooks& h = TheSharkGameHooks();
    h.sharkColour = nullptr;
    h.entrantName = nullptr;
    SceneHooks().sharkRaceSceneEntry = nullptr;
}
