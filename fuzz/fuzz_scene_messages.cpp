// The scene and directory handlers over any sequence of bodies: each record of the input is a handler
// number, a u16 length and that many body bytes. Every handler either applies the body or raises a
// ClientError (the dispatcher's guard drops the message); nothing reads past a body, and the scene's
// tables stay within their capacities whatever the counts and ids the bodies carry.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "app/game_session.h"
#include "app/game_windows.h"
#include "base/errors.h"
#include "base/global.h"
#include "handlers/directory.h"
#include "handlers/scene.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using Handler = void (*)(const std::string&);
constexpr Handler Handlers[] = {
    HandleCharacterRecords, HandleCharactersInView, HandleMoves, HandlePlaceCharacter, HandleSceneEntry,
    HandleEnterWorld, HandlePlaceCharacterOnMap, HandleCharactersInViewCompact, HandleCharacterGone,
    HandleCharacterDied, HandlePlayerState, HandleClock, HandlePlayersOnline, HandlePlayerSect,
    HandleItemWear, HandleSceneReady, HandleCharacterEmote, HandleNicknameChange, HandlePlayerRecords,
    HandleFactionRecord, HandleOrgRecords, HandlePartyRecords,
};
constexpr size_t HandlerCount = sizeof(Handlers) / sizeof(Handlers[0]);

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

void MakeScene() {
    make<GameSession>(std::nullopt);
    the<Tzor_ManManager>().ownId = 77;
    the<Tzor_Role>().id = 77;
}

void CheckTables() {
    Tzor_ManManager& men = the<Tzor_ManManager>();
    Check(static_cast<size_t>(men.UsedCount()) <= Tzor_ManManager::Capacity);
    std::set<int32_t> ids;
    for (int32_t i = 0; i < men.UsedCount(); ++i)
        if (Tzor_Man* man = men.GetMan(i)) Check(ids.insert(man->id).second);
    Check(the<Tzor_PlayerManager>().players.size() <= Tzor_PlayerManager::Capacity);
    Check(the<Tzor_FactionManager>().factions.size() <= Tzor_FactionManager::Capacity);
    Check(the<Tzor_PartyManager>().parties.size() <= Tzor_PartyManager::Capacity);
    for (const Tzor_Group& g : the<Tzor_GroupManager>().groups) Check(g.members.size() <= Tzor_Group::MaxMembers);
    for (const Tzor_Player& p : the<Tzor_PlayerManager>().players) {
        Check(p.name.size() <= Tzor_Player::NameBytes);
        Check(p.nickname.size() <= Tzor_Player::NameBytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool windows = [] {
        make<Tzor_MenuHandler>();
        BuildGameWindows();
        return true;
    }();
    (void)windows;
    MakeScene();
    size_t at = 0;
    while (size - at >= 3) {
        const size_t which = data[at] % HandlerCount;
        const size_t length = data[at + 1] | static_cast<size_t>(data[at + 2]) << 8;
        at += 3;
        const size_t n = length < size - at ? length : size - at;
        // An exact-size copy, so that a read past the body is caught.
        const std::string body(reinterpret_cast<const char*>(data + at), n);
        at += n;
        try {
            Handlers[which](body);
        } catch (const ClientError&) {
            // The guard drops the message; the next one runs.
        }
        CheckTables();
    }
    destroy<GameSession>();
    return 0;
}
