#include "app/cross_server_wiring.h"

#include <string>

#include "app/mouse_routing.h"
#include "base/global.h"
#include "base/hook.h"
#include "events/event_lobby.h"
#include "events/windows/rald_crosscamp.h"
#include "events/windows/rald_crossgames.h"
#include "events/windows/rald_crossrank.h"
#include "events/windows/rald_pop5.h"
#include "handlers/helpers.h"
#include "net/zor_comm.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"

namespace {

constexpr int32_t GamesNpc = 41246, ConferenceNpc = 41247;

void RefreshGameList() {
    auto* list = find<TRald_WCGForm>();
    if (!list) return;
    if (TheEventLobby().lobbyListVisible && !list->visible) list->ShowList(true);
    list->Refresh();
}

// The own game's record arrived (or one of its places changed): the list steps aside, the camp window is
// made when absent and shows the places.
void ShowCampPlaces() {
    if (auto* list = find<TRald_WCGForm>(); list && list->visible) list->ShowList(false);
    TRald_WCGSelParty* camp = find<TRald_WCGSelParty>();
    const bool made = camp == nullptr;
    if (made) {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
        camp = &FormInstance<TRald_WCGSelParty>();
    }
    if (made || !camp->visible || camp->ownGame != TheEventLobby().ownGame) camp->ShowWindow();
    camp->FillSlots();
}

void ShowRecords(int32_t count) {
    std::string data;
    for (const std::string& record : TheEventLobby().history) data += record;
    FormInstance<TRald_WCGHistoryForm>().ShowRecords(count, data);
}

void CrossServerNpc(int32_t kind) {
    if (kind == GamesNpc) return OpenCrossServerGames();
    // NPC 41247 asks the conference's results: its query menu of five lines.
    if (kind == ConferenceNpc) OpenConferenceMenu(255, 5);
}

}  // namespace

void CloseCrossServerWindowsForBattle() {
    const auto* link = find<Tzor_Commute>();
    if (!link || !link->OnSecondLink()) return;
    if (auto* camp = find<TRald_WCGSelParty>()) camp->Close();
    if (auto* list = find<TRald_WCGForm>()) list->Close();
}

void WireCrossServer() {
    EventLobbyHooks& hooks = TheEventLobbyHooks();
    hooks.refreshLobbyList = RefreshGameList;
    hooks.showCampPlaces = ShowCampPlaces;
    hooks.closeCampWindow = [] {
        if (auto* camp = find<TRald_WCGSelParty>()) camp->Close();
    };
    hooks.showHistoryRanking = [](int32_t mode, int32_t rows) { FormInstance<TRald_WCGHistoryForm>().ShowTable(mode, rows); };
    hooks.showHistoryRecords = ShowRecords;
    TheCrossServerWindowFacts().shortenName = [](std::string_view name) { return ShortenName(name); };
    CrossServerWindowHook() = CrossServerNpc;
}

void UnwireCrossServer() {
    EventLobbyHooks& hooks = TheEventLobbyHooks();
    hooks.refreshLobbyList = nullptr;
    hooks.showCampPlaces = nullptr;
    hooks.closeCampWindow = nullptr;
    hooks.showHistoryRanking = nullptr;
    hooks.showHistoryRecords = nullptr;
    TheCrossServerWindowFacts() = CrossServerWindowFacts{};
    CrossServerWindowHook() = nullptr;
}
