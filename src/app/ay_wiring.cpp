#include "app/ay_wiring.h"

#include "base/global.h"
#include "handlers/rest_event_messages.h"
#include "hud/zor_commandform.h"
#include "shell/zor_stagectrl_helpers.h"
#include "ui/zor_cursor.h"

void WireRestAndCouple() {
    RestEventHooks& h = TheRestEventHooks();
    h.applyRanking = [](std::string_view data) {
        if (auto* rank = find<Tzor_RankUnion>()) rank->ReadMessage(data);
    };
}

void UnwireRestAndCouple() { TheRestEventHooks() = RestEventHooks{}; }

void WireCoupleCursorHooks(Tzor_Cursor& cursor) {
    // After the first pick of a two-step action the pointer arms what the command panel holds for the
    // next step: the second after mode 61 (hearts), the third after mode 101 (flight).
    cursor.hooks.nextPickStep = [](int32_t step) -> std::function<void()> {
        auto* panel = find<Tzor_CommandForm>();
        if (!panel) return {};
        return step == 2 ? panel->secondStep : panel->thirdStep;
    };
}
