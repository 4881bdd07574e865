// The scene and directory handlers over any sequence of bodies: each record of the input is a handler
// number, a u16 length and that many body bytes. Every handler either applies the body or raises a
// ClientError (the dispatcher's guard drops the message); nothing reads past a body, and the scene's
// tables stay within their capacities whatever the counts and ids the bodies carry.
#include <cstddef>
#include <cstdint>
#include <memory>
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
#include "world/man_pictures.h"
#include "world/monsters.h"
#include "world/org_state.h"
#include "world/zor_body.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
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

// What the scene and directory handlers write: the scene controller, the directories, the characters and
// their groups, the own role, the corpses and the monsters. Made afresh for each input, in the session's
// making order after freeing in its freeing order, so that an input runs as if it were the first. The
// rest of the game session (terrain, drawers, event objects, housing: hundreds of file look-ups and large
// tables) is made once; these handlers only read it.
void RemakeWhatHandlersWrite() {
    destroy<Tzor_BodyManager>();
    destroy<Tzor_Role>();
    destroy<Tzor_GroupManager>();
    destroy<Tzor_PartyManager>();
    // The characters' shared pictures are read from the data folder once and outlive the list.
    std::unique_ptr<ManSharedPictures> pictures = std::move(the<Tzor_ManManager>().pictures);
    destroy<Tzor_ManManager>();
    destroy<Tzor_OrgManager>();
    destroy<Tzor_FactionManager>();
    destroy<Tzor_PlayerManager>();
    destroy<Tzor_HunterManager>();
    destroy<Tzor_MapCtrl>();
    destroy<Tzor_SceneCtrl>();

    ResetOrgState();
    make<Tzor_SceneCtrl>();
    make<Tzor_PlayerManager>();
    make<Tzor_FactionManager>();
    make<Tzor_OrgManager>();
    make<Tzor_PartyManager>();
    Tzor_ManManager& men = make<Tzor_ManManager>();
    men.pictures = std::move(pictures);
    men.ownId = 77;
    make<Tzor_Role>().id = 77;
    make<Tzor_HunterManager>();
    make<Tzor_GroupManager>();
    make<Tzor_MapCtrl>();
    make<Tzor_BodyManager>();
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
    // The windows and the game session are made once and kept until the process ends.
    static const bool made = [] {
        make<Tzor_MenuHandler>();
        BuildGameWindows();
        make<GameSession>(std::nullopt);
        return true;
    }();
    (void)made;
    RemakeWhatHandlersWrite();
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
    return 0;
}
