#include "games/minigames/dask_event.h"

#include <array>
#include <cstdint>

#include "base/global.h"
#include "hud/zor_controlform.h"
#include "net/event_game_result.h"
#include "world/zor_controlform_events.h"

bool QueueEventGameResult(bool won) {
    const Tzor_ControlEvents* events = ControlEvents();
    if (!events || events->state != 3) return false;
    // Without the panel that keeps the event's values the report would name another event: nothing goes out.
    const auto* panel = find<Tzor_ControlForm>();
    if (!panel) return false;
    std::array<uint16_t, 3> values{};
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint16_t>(panel->GameValues[i]);
    SendEventGameResult(values, won);
    return true;
}
