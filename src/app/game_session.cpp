#include "app/game_session.h"
#include "housing/house_editor_scene.h"
#include "app/scene_wiring.h"

#include <iterator>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "features/events/feature_event_state.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "features/stalls/vosk_work.h"
#include "features/vosk_kbuildingnpc.h"
#include "games/tablegames/quen_dice.h"
#include "games/tablegames/quen_multidice.h"
#include "handlers/account.h"
#include "housing/house_editor.h"
#include "housing/housing_scene.h"
#include "housing/hq_editor_scene.h"
#include "housing/hq_interior.h"
#include "housing/mirv_homehandle.h"
#include "housing/rald_house_interior.h"
#include "media/zor_file.h"
#include "player/role_stalls.h"
#include "player/zor_role.h"
#include "sea/dask_boatmanager.h"
#include "sea/transport/cart_manager.h"
#include "sea/windows/dask_ctrlboat.h"
#include "shell/zor_stagectrl.h"
#include "world/children/child_manager.h"
#include "world/children/child_route.h"
#include "world/children/kid_manager.h"
#include "world/dask_itemnpcmanager.h"
#include "world/dask_itemnpcmanager.h"
#include "world/flash_drawers.h"
#include "world/interior.h"
#include "world/monsters.h"
#include "world/org_state.h"
#include "world/scene_elements.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_events/vosk_objects.h"
#include "world/shows/cash_gift.h"
#include "world/shows/guess_lights.h"
#include "world/shows/particle_system.h"
#include "world/shows/sky_lanterns.h"
#include "world/shows/weather.h"
#include "world/vosk_draw.h"
#include "world/world_terrain.h"
#include "world/zor_body.h"
#include "world/zor_controlform_events.h"
#include "world/zor_directory.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

template <class T> void Free() { destroy<T>(); }

struct Part {
    const char* name;
    void (*free)();
};

// The freeing order of the game stage's end: the interior scene handler, the path finders and the
// terrain first; then the corpses, the ground items and the own role, the groups, teams and the
// character list before the directories of organisations, sects and players they name; the NPCs (with
// the panel's event state they read) and the monsters, the map controller, the event objects with their
// event pack, the housing and advanced-skill state, the flash pictures; the scene controller last, since
// a freed NPC still tells it to forget its queued effects.
constexpr Part FreeOrder[] = {
    // --- map shows made by messages: the money shower, the riddle lanterns, the rocket fireworks ---
    {"TDask_LetCashGift", &Free<TDask_LetCashGift>},
    {"TDask_GuessLightHandler", &Free<TDask_GuessLightHandler>},
    {"TParticleSystem", &Free<TParticleSystem>},
    {"TQuen_SceneHandle", &Free<TQuen_SceneHandle>},
    {"WalkFinders", &Free<WalkFinders>},
    {"TVosk_Draw", &Free<TVosk_Draw>},
    {"Tzor_BodyManager", &Free<Tzor_BodyManager>},
    // --- the world objects (stalls, camp fires, wish trees, sand castles) before the ground goods they lay ---
    {"TDask_ItemNpcManager", &Free<TDask_ItemNpcManager>},
    {"TDask_CartManager", &Free<TDask_CartManager>},  // --- carriages and ferries ---
    {"Tzor_GdItemManager", &Free<Tzor_GdItemManager>},
    // --- travelling children: records and routes, freed before the children ---
    {"TDask_KidManager", &Free<TDask_KidManager>},
    {"TChild_Route", &Free<TChild_Route>},
    {"TDask_ChildManager", &Free<TDask_ChildManager>},
    {"RoleStallStock", &Free<RoleStallStock>},  // the own stall stock, beside the role
    {"Tzor_Role", &Free<Tzor_Role>},
    {"Tzor_GroupManager", &Free<Tzor_GroupManager>},
    {"Tzor_PartyManager", &Free<Tzor_PartyManager>},
    {"Tzor_ManManager", &Free<Tzor_ManManager>},
    {"Tzor_OrgManager", &Free<Tzor_OrgManager>},
    {"Tzor_FactionManager", &Free<Tzor_FactionManager>},
    {"Tzor_PlayerManager", &Free<Tzor_PlayerManager>},
    {"Tzor_NPCManager", &Free<Tzor_NPCManager>},
    {"Tzor_ControlEvents", &Free<Tzor_ControlEvents>},
    {"Tzor_HunterManager", &Free<Tzor_HunterManager>},
    {"Tzor_MapCtrl", &Free<Tzor_MapCtrl>},
    {"TVosk_objArray", &Free<TVosk_objArray>},
    {"TVosk_EventPack", &Free<TVosk_EventPack>},
    {"Tmirv_homeHandle", &Free<Tmirv_homeHandle>},
    {"TVosk_KBuildingNPC", &Free<TVosk_KBuildingNPC>},
    {"KHouseEditor", &Free<KHouseEditor>},  // the house layout editor, on the house drawer
    {"TRALD_KBuildingNPC", &Free<TRALD_KBuildingNPC>},  // the house floors and their drawer
    {"TRALD_KDraw", &Free<TRALD_KDraw>},
    {"TVosk_KDraw", &Free<TVosk_KDraw>},  // the headquarters drawer
    {"Tmirv_HighLevelSkill", &Free<Tmirv_HighLevelSkill>},
    {"TVosk_Work", &Free<TVosk_Work>},  // --- the gathering work ---
    {"TFlashPicManager", &Free<TFlashPicManager>},
    // --- weather and sky lanterns ---
    {"SceneWeather", &Free<SceneWeather>},
    {"Tfyx_AirLightManager", &Free<Tfyx_AirLightManager>},
    {"FeatureEventState", &Free<FeatureEventState>},
    {"Tzor_SceneCtrl", &Free<Tzor_SceneCtrl>},
};
constexpr int PartCount = static_cast<int>(std::size(FreeOrder));

template <class T> int PlaceOf() {
    for (int i = 0; i < PartCount; ++i)
        if (FreeOrder[i].free == &Free<T>) return i;
    // A type the session makes must have its place in the freeing order.
    throw std::logic_error(std::string("game session: no freeing place for ") + typeid(T).name());
}

}  // namespace

template <class T, class... A> T& GameSession::Make(A&&... args) {
    const int place = PlaceOf<T>();
    T& made = make<T>(std::forward<A>(args)...);
    Record(place);
    return made;
}

template <class T> void GameSession::Own() {
    const int place = PlaceOf<T>();
    if (find<T>()) Record(place);
}

void GameSession::Record(int index) { made_[static_cast<size_t>(index)] = true; }

GameSession::GameSession(std::optional<int32_t> ownId) : made_(static_cast<size_t>(PartCount), false) {
    try {
        ResetOrgState();  // organisation ranks and sect flags start afresh with the stage
        Make<Tzor_SceneCtrl>();
        // The path finders, then the terrain with its picture budget (a data folder without the
        // component catalogue leaves the finders alone: world maps read as open ground).
        MakeSceneTerrain();
        Own<WalkFinders>();
        Own<TVosk_Draw>();
        Make<TFlashPicManager>().LoadFromFile();
        // The interior scene handler needs the data folder; without one interiors stay unloaded.
        if (!DataRoot().empty()) {
            try {
                if (!ElementArchives().slots[SceneElementArchives::PicSlot]) OpenScenePicArchive();
                Make<TQuen_SceneHandle>();
            } catch (const ClientError& e) {
                LogError(std::string("interior scenes: ") + e.what());
            }
        }
        Make<Tzor_PlayerManager>();
        Make<Tzor_FactionManager>();
        Make<Tzor_OrgManager>();
        Make<Tzor_PartyManager>();
        // The character list starts with the own character, the manager's own-character reference.
        Tzor_ManManager& men = Make<Tzor_ManManager>();
        men.Create();
        if (ownId) {
            men.ownId = *ownId;
            men.AddMan(*ownId);
        }
        // The one own role of the stage: the entry message fills it, and it lives until the stage ends.
        Tzor_Role& role = Make<Tzor_Role>();
        if (ownId) role.SetOwnId(*ownId);
        Make<RoleStallStock>();
        Make<Tzor_NPCManager>();
        Make<Tzor_ControlEvents>();
        Make<Tzor_HunterManager>();
        Make<TDask_ChildManager>();
        Make<TChild_Route>();  // --- travelling children ---
        Make<TDask_KidManager>();
        Make<Tzor_GroupManager>();
        Make<Tzor_MapCtrl>();
        Make<TVosk_objArray>();
        Make<TVosk_EventPack>();
        Make<Tzor_GdItemManager>();
        Make<Tzor_BodyManager>();
        Make<Tmirv_homeHandle>();
        Make<TVosk_KBuildingNPC>();
        Make<TRALD_KBuildingNPC>();
        Make<TRALD_KDraw>().LoadFiles(DataRoot());
        Make<KHouseEditor>(the<TRALD_KDraw>());
        Make<TVosk_KDraw>().LoadFiles(DataRoot());
        Make<Tmirv_HighLevelSkill>();
        Make<TVosk_Work>();  // --- the gathering work ---
        Make<SceneWeather>();  // --- weather and sky lanterns ---
        Make<Tfyx_AirLightManager>();
        Make<TDask_ItemNpcManager>();
        Make<TDask_CartManager>();  // --- carriages and ferries: the three route files are read once ---
        Make<FeatureEventState>();
        Make<TParticleSystem>();
        // a shower or riddle-lantern event still running when the stage ends goes with it
        Record(PlaceOf<TDask_LetCashGift>());
        Record(PlaceOf<TDask_GuessLightHandler>());
    } catch (...) {
        // The terrain's maker may have made the finders before it failed.
        Own<WalkFinders>();
        Own<TVosk_Draw>();
        FreeAll();
        throw;
    }
}

GameSession::~GameSession() { FreeAll(); }

void GameSession::FreeAll() noexcept {
    // A battle still running when the game stage ends goes first: its end reads the scene and the role.
    try {
        if (auto* screen = find<TKesh>(); screen && find<TKesh_Fight>()) screen->LeaveBattle();
        destroy<TKesh_Fight>();
    } catch (const std::exception& e) {
        TryLogError(std::string("battle end at the session's end: ") + e.what());
    }
    // --- ships at sea: the ship message makes the manager and the control window on demand; they end
    // with the session ---
    destroy<TDask_CtrlBoat>();
    destroy<TDask_BoatManager>();
    // --- the dice tables: one open when the game stage ends goes with it, or the next game's table
    // would find it still open ---
    DiscardNpcDiceTable();
    DiscardTeamDiceTable();
    for (int i = 0; i < PartCount; ++i)
        if (made_[static_cast<size_t>(i)]) {
            made_[static_cast<size_t>(i)] = false;
            FreeOrder[i].free();
        }
}

std::vector<const char*> GameSession::Owned() const {
    std::vector<const char*> names;
    for (int i = 0; i < PartCount; ++i)
        if (made_[static_cast<size_t>(i)]) names.push_back(FreeOrder[i].name);
    return names;
}

std::vector<const char*> GameSession::FreeingOrder() {
    std::vector<const char*> names;
    for (const Part& p : FreeOrder) names.push_back(p.name);
    return names;
}

void StartGameSession() {
    const auto* stage = find<Tzor_StageCtrl>();
    make<GameSession>(stage ? std::optional<int32_t>(stage->ownCharacterId) : std::nullopt);
    // An existing character is named by the login answer already; a new one only by the entry message.
    if (auto* role = find<Tzor_Role>()) role->SetName(TheLoginRecord().characterName);
    WireSessionDirectories();
    AttachHousingSession();
    AttachHouseEditor();
    AttachHeadquartersEditor();
}

void NameOwnRoleFromMap() {
    auto* role = find<Tzor_Role>();
    auto* men = find<Tzor_ManManager>();
    if (!role || !men) return;
    if (const Tzor_Man* own = men->OwnCharacter()) {
        const std::string name = own->GetName();
        if (!name.empty()) role->SetName(name);
    }
}

void EndGameSession() { destroy<GameSession>(); }
