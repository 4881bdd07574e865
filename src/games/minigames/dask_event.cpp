#include "games/minigames/dask_event.h"

#include "net/event_game_result.h"
#include "world/zor_controlform_events.h"

DaskEventHooks& TheDaskEventHooks() {
    static DaskEventHooks hooks;
    return hooks;
}

bool QueueEventGameResult(bool won) {
    const Tzor_ControlEvents* events = ControlEvents();
    if (!events || events->state != 3) return false;
    auto& values = TheDaskEventHooks().eventValues;
    // Without the event's values the report would name another event: nothing goes out.
    if (!values) return false;
    SendEventGameResult(values(), won);
    return true;
}
