/*
 * Returns the registered battle screen, creating it when none is found.
 */
#include "battle/kesh.h"

#include "base/global.h"

TKesh& BattleScreen() {
    if (TKesh* screen = find<TKesh>()) return *screen;
    return make<TKesh>();
}
