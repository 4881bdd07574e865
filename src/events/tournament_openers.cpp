// The tournament windows that NPCs and NPC services open; the service rows reach them through the
// window openers' table.
#include "events/tournament_openers.h"

#include "base/global.h"
#include "events/session_window.h"
#include "events/windows/box_leaderboard.h"
#include "events/windows/prize_choice.h"
#include "events/windows/tournament_forms.h"
#include "media/zor_tpu_chin.h"
#include "ui/form_instance.h"
#include "world/window_openers.h"

namespace {

// Tests that the window exists, not that it is visible: a hidden instance counts as shown.
template <class W> bool ContestShown() { return find<W>() != nullptr; }

// An existing window is left as it is, so a second request does not change its mode. The tens and
// units of arg are passed separately: 21 gives ShowMode(2, 1), and eventValue is set to 22 before
// that call.
void OpenDuelCharacters(int32_t arg) {
    if (find<TEminentFight_SelectNpc>()) return;
    auto& form = FormInstance<TEminentFight_SelectNpc>();
    if (arg == 21) form.eventValue = 22;
    form.ShowMode(arg / 10, arg % 10);
}

}  // namespace

void AttachTournamentWindows() {
    WindowOpeners& openers = TheWindowOpeners();
    openers.Register(
        ServiceWindow::Tournament,
        [](int32_t arg) {
            if (!find<Trald_Pop_5>()) FormInstance<Trald_Pop_5>().ShowMode(3, arg);
        },
        ContestShown<Trald_Pop_5>);
    // The hero-role tournament runs on the traditional display only: otherwise the service ends unopened.
    openers.Register(
        ServiceWindow::NpcHeroRace,
        [](int32_t) {
            if (!IsSimplifiedChinese(false)) FormInstance<Trald_NpcRaceForm>().Open();
        },
        ContestShown<Trald_NpcRaceForm>);
    openers.Register(
        ServiceWindow::FactionRace, [](int32_t sect) { FormInstance<Tzor_FactionRaceForm>().ShowFor(sect); },
        ContestShown<Tzor_FactionRaceForm>);
    openers.Register(ServiceWindow::DuelCharacters, OpenDuelCharacters, ContestShown<TEminentFight_SelectNpc>);
}

// The list has to match the services registered above; one left out would keep its opener after
// detaching.
void DetachTournamentWindows() {
    TheWindowOpeners().Unregister({ServiceWindow::Tournament, ServiceWindow::NpcHeroRace, ServiceWindow::FactionRace,
                                   ServiceWindow::DuelCharacters});
}

// A window that does not exist is skipped, so the call works in whatever state the game ends. The
// others are deleted on the spot, so this must not run from a handler of one of these windows.
void FreeTournamentWindows() {
    FreeSessionWindow<Tzor_JoinRaceForm>();
    FreeSessionWindow<Tzor_WugonRaceForm>();
    FreeSessionWindow<Tzor_FactionRaceForm>();
    FreeSessionWindow<Trald_NpcRaceForm>();
    FreeSessionWindow<Tzor_WugonHistoryForm>();
    FreeSessionWindow<Tzor_FactionHistoryForm>();
    FreeSessionWindow<Trald_SelectNpcRole>();
    FreeSessionWindow<TEminentFight_SelectNpc>();
    FreeSessionWindow<Tzor_PrizeForm>();
    FreeSessionWindow<TPrux_KeyKing>();
}
