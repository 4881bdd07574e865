// The tournament windows that NPCs and NPC services open. The service rows go through the services'
// open and isOpen slots: the tournament windows answer here and every other window goes on to the
// services' own wiring (WireServices runs before the handler wiring, so it is in place to be kept).
#include <functional>

#include "app/contest_wiring.h"
#include "app/service_open_chain.h"
#include "base/global.h"
#include "featurewin/npc_services.h"
#include "featurewin/tournament_forms.h"
#include "media/zor_tpu_chin.h"
#include "ui/form_instance.h"
#include "world/zor_npc.h"

namespace {

ServiceOpenLink otherOpen;
ServiceIsOpenLink otherIsOpen;

// True when the window is one of the tournament windows (and was opened).
bool OpenTournamentWindow(ServiceWindow w, int32_t arg) {
    switch (w) {
        case ServiceWindow::Tournament:
            if (!find<Trald_Pop_5>()) FormInstance<Trald_Pop_5>().ShowMode(3, arg);
            return true;
        case ServiceWindow::NpcHeroRace:
            // The hero-role tournament runs on the traditional display only: otherwise the service ends unopened.
            if (!IsSimplifiedChinese(false)) FormInstance<Trald_NpcRaceForm>().Open();
            return true;
        case ServiceWindow::FactionRace: FormInstance<Tzor_FactionRaceForm>().ShowFor(arg); return true;
        case ServiceWindow::DuelCharacters: {
            if (find<TEminentFight_SelectNpc>()) return true;
            auto& form = FormInstance<TEminentFight_SelectNpc>();
            if (arg == 21) form.eventValue = 22;
            form.ShowMode(arg / 10, arg % 10);
            return true;
        }
        default: return false;
    }
}

bool TournamentWindowOpen(ServiceWindow w, bool& answer) {
    switch (w) {
        case ServiceWindow::Tournament: answer = find<Trald_Pop_5>() != nullptr; return true;
        case ServiceWindow::NpcHeroRace: answer = find<Trald_NpcRaceForm>() != nullptr; return true;
        case ServiceWindow::FactionRace: answer = find<Tzor_FactionRaceForm>() != nullptr; return true;
        case ServiceWindow::DuelCharacters: answer = find<TEminentFight_SelectNpc>() != nullptr; return true;
        default: return false;
    }
}

}  // namespace

void WireContestTournaments() {
    // The tournament NPC of the prize hall opens the tournament window on its second mode, page 251.
    Tzor_NPCManager::Hooks().openTournament = [] {
        if (!find<Trald_Pop_5>()) FormInstance<Trald_Pop_5>().ShowMode(2, 251);
    };
    ServiceHooks& h = TheServiceHooks();
    otherOpen.Wire(h.open, [](ServiceWindow w, int32_t arg) {
        if (OpenTournamentWindow(w, arg)) return;
        otherOpen.Next(w, arg);
    });
    otherIsOpen.Wire(h.isOpen, [](ServiceWindow w) {
        bool answer = false;
        if (TournamentWindowOpen(w, answer)) return answer;
        return otherIsOpen.Next(w);
    });
}

void UnwireContestTournaments() {
    Tzor_NPCManager::Hooks().openTournament = nullptr;
    ServiceHooks& h = TheServiceHooks();
    otherOpen.Unwire(h.open);
    otherIsOpen.Unwire(h.isOpen);
}
