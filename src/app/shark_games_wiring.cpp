/*
 * Fills two shark game hooks with lambdas that read the shark record and the race's owner names at
 * call time, and empties both again on unwiring.
 */
#include "app/shark_games_wiring.h"

#include <string>

#include "base/global.h"
#include "games/minigames/bolk_gameunit.h"
#include "pets/windows/bolk_sharkracemenu.h"
#include "pets/windows/bolk_sharkrecord.h"

void WireSharkGames() {
    SharkGameHooks& h = TheSharkGameHooks();
    h.sharkColour = [] { return TheSharkRecord().Byte(SharkRecord::KindAt); };
    h.entrantName = [](int32_t id) {
        bool found = false;
        return SharkRaceOwnerName(id, found);
    };
}

void UnwireSharkGames() {
    SharkGameHooks& h = TheSharkGameHooks();
    h.sharkColour = nullptr;
    h.entrantName = nullptr;
}
