/*
 * Shows, refreshes and closes the lobby windows from the state in TheEventLobby. Functions that
 * only refresh or close use find and do nothing when the window is absent, while those that must
 * show something go through FormInstance.
 */
#include "events/cross_server_windows.h"

#include <string>

#include "base/global.h"
#include "events/event_lobby.h"
#include "events/windows/rald_crosscamp.h"
#include "events/windows/rald_crossgames.h"
#include "events/windows/rald_crossrank.h"
#include "events/windows/rald_pop5.h"
#include "net/zor_comm.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"

namespace {
constexpr int32_t CrossGamesNpc = 41246, CrossConferenceNpc = 41247;
}  // namespace

void RefreshLobbyList() {
    auto* list = find<TRald_WCGForm>();
    if (!list) return;
    if (TheEventLobby().lobbyListVisible && !list->visible) list->ShowList(true);
    list->Refresh();
}

void ShowCampPlaces() {
    if (auto* list = find<TRald_WCGForm>(); list && list->visible) list->ShowList(false);
    TRald_WCGSelParty* camp = find<TRald_WCGSelParty>();
    // Noted before the window is made, since camp is no longer null afterwards and a new window
    // must get its ShowWindow.
    const bool made = camp == nullptr;
    if (made) {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
        camp = &FormInstance<TRald_WCGSelParty>();
    }
    // A visible window showing game 12 is shown anew when the own game becomes 15; for the same
    // game only its slots are refilled.
    if (made || !camp->visible || camp->ownGame != TheEventLobby().ownGame) camp->ShowWindow();
    camp->FillSlots();
}

void CloseCrossServerCampWindow() {
    if (auto* camp = find<TRald_WCGSelParty>()) camp->Close();
}

void ShowHistoryRanking(int32_t mode, int32_t rows) { FormInstance<TRald_WCGHistoryForm>().ShowTable(mode, rows); }

void ShowHistoryRecords(int32_t count) {
    std::string data;
    // Records are joined without a separator; count is passed on as given, not derived from them.
    for (const std::string& record : TheEventLobby().history) data += record;
    FormInstance<TRald_WCGHistoryForm>().ShowRecords(count, data);
}

void CloseCrossServerWindowsForBattle() {
    const auto* link = find<Tzor_Commute>();
    // No link at all is treated like the first link.
    if (!link || !link->OnSecondLink()) return;
    if (auto* camp = find<TRald_WCGSelParty>()) camp->Close();
    if (auto* list = find<TRald_WCGForm>()) list->Close();
}

void OpenCrossServerNpcWindow(int32_t npcKind) {
    if (npcKind == CrossGamesNpc) return OpenCrossServerGames();
    // NPC 41247 asks the conference's results: its query menu of five lines.
    if (npcKind == CrossConferenceNpc) OpenConferenceMenu(255, 5);
}
