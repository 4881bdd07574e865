/*
 * Keeps a working copy of one stored headquarters layout and writes building states to both.
 */
#include "features/vosk_kbuildingnpc.h"

#include <string>

#include "base/filelog.h"

void TVosk_KBuildingNPC::LoadLayout(int32_t k) {
    // Set even when the load fails, so SetItemState rechecks the number before it indexes stored.
    current = k;
    if (k < 0 || static_cast<size_t>(k) >= stored.size() || stored[static_cast<size_t>(k)].empty()) {
        working.clear();
        LogError("headquarters layout " + std::to_string(k) + " is not stored: the working layout is empty");
        return;
    }
    working = stored[static_cast<size_t>(k)];
}

void TVosk_KBuildingNPC::SetItemState(int32_t record, uint8_t state) {
    if (record < 0) return;
    const auto r = static_cast<size_t>(record);
    if (r < working.size()) working[r].state = state;
    // Stored as well, so loading this layout again brings back the changed state.
    if (current >= 0 && static_cast<size_t>(current) < stored.size()) {
        Layout& layout = stored[static_cast<size_t>(current)];
        if (r < layout.size()) layout[r].state = state;
    }
}
