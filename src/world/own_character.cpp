/*
 * Reads the own id from the character directory, 0 without one.
 */
#include "world/own_character.h"

#include "base/global.h"
#include "world/zor_manmanager.h"

int32_t OwnCharacterId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}
