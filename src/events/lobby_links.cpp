#include "events/lobby_links.h"

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "events/event_lobby.h"

void WireEventLobby() {
    TheEventLobby() = EventLobby{};
    // The kill list of the kill-count maps: the eight battle mates of the famous-sect battle.
    TKesh_Fight::ThePanelHooks().killRecords = [] {
        std::vector<TKesh_Fight::PanelHooks::KillRecord> records;
        for (const BattleMate& mate : TheEventLobby().battleMates) records.push_back({mate.value, mate.name});
        return records;
    };
}

void UnwireEventLobby() {
    TKesh_Fight::ThePanelHooks().killRecords = nullptr;
    TheEventLobby() = EventLobby{};
}
