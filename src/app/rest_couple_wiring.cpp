#include "app/rest_couple_wiring.h"

#include "base/global.h"
#include "handlers/pass_code_messages.h"
#include "handlers/rest_event_messages.h"
#include "hud/zor_commandform.h"
#include "shell/zor_stagectrl_helpers.h"
#include "ui/zor_cursor.h"
#include "world/zor_npc.h"

void WireRestAndCouple() {
    RestEventHooks& h = TheRestEventHooks();
    h.applyRanking = [](std::string_view data) {
        if (auto* rank = find<Tzor_RankUnion>()) rank->ReadMessage(data);
    };
    // The three titled positions of 189/67 are the banner holders of map 2800: their side picks the
    // banner's figure and their name stands under it.
    NpcHooks& npc = Tzor_NPCManager::Hooks();
    npc.bannerSide = [](int32_t place) -> uint8_t {
        return place >= 1 && place <= 3 ? TheTitledPositions().HolderState(static_cast<size_t>(place - 1)) : 0;
    };
    npc.bannerName = [](int32_t place) -> std::string {
        return place >= 1 && place <= 3 ? TheTitledPositions().HolderName(static_cast<size_t>(place - 1)) : std::string();
    };
}

void UnwireRestAndCouple() {
    TheRestEventHooks() = RestEventHooks{};
    Tzor_NPCManager::Hooks().bannerSide = nullptr;
    Tzor_NPCManager::Hooks().bannerName = nullptr;
}

void WireCoupleCursorHooks(Tzor_Cursor& cursor) {
    // After the first pick of a two-step action the pointer arms what the command panel holds for the
    // next step: the second after mode 61 (hearts), the third after mode 101 (flight).
    cursor.hooks.nextPickStep = [](int32_t step) -> std::function<void()> {
        auto* panel = find<Tzor_CommandForm>();
        if (!panel) return {};
        return step == 2 ? panel->secondStep : std::function<void()>(Tzor_CommandForm::ThirdStep);
    };
}
