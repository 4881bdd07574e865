#pragma once
// What the battlefield view and the battle dialogue reach above the battle engine: the event texts of the
// talk lines, the control panel hidden while a dialogue plays, and the zone records' pointer marks.
#include <cstdint>
#include <string>

#include "base/hook.h"

class TKesh_Fight;

struct BattleViewHooks {
    // The event text of the number; empty for a number without text.
    Hook<std::string(int32_t number)> eventText{"BattleViewHooks.eventText"};
    // The control panel queued for showing (true) or hiding (false).
    Hook<void(bool show)> showControlPanel{"BattleViewHooks.showControlPanel"};
    // The zone records under the pointer cell are marked.
    Hook<void(TKesh_Fight& fight)> markZonesUnderPointer{"BattleViewHooks.markZonesUnderPointer"};
};
BattleViewHooks& TheBattleViewHooks();
