/*
 * Connects the housing controller to the scene, the pointer and drawing through hooks that look up
 * their objects at each call, so a missing object gives a neutral answer instead of a failure.
 * Entry checks ask whether a house stands on the map, leaving turns a house floor into its plot's
 * exit, and presses go to the plots. Pointing at a door sets a mark that the next housing text
 * drawing uses for the owner label and then clears.
 */
#include "app/housing_interior_wiring.h"

#include <optional>
#include <string>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "features/events/vosk_objects.h"
#include "features/housing/mirv_homehandle.h"
#include "featurewin/npc_services.h"
#include "handlers/house_common.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "petwin/fyx_mercenaryform.h"
#include "player/zor_role.h"
#include "platform/surface.h"
#include "world/scene_change_effect.h"
#include "world/scene_input.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

// The command panel's toy flag: item 58464 started the jigsaw.
bool ItemGameFlag = false;

int32_t HiOwnId() {
    const auto* role = find<Tzor_Role>();
    return role ? role->id : 0;
}

int32_t HiSceneMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

bool HiHouseBuilt(int32_t map) {
    const auto* home = find<Tmirv_homeHandle>();
    // The range test comes before the narrowing cast, because a larger number would wrap onto a
    // real house map: 88537 would become 23001.
    return home && map >= 0 && map <= 0xFFFF && home->IsHouseBuilt(static_cast<uint16_t>(map));
}

// Handed to OwnerLabel as its name lookup; an id without a directory record gives nullopt, not an
// empty name.
std::optional<std::string> HiPlayerName(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return std::nullopt;
    const Tzor_Player* p = players->GetPlayer(players->IndexOfId(id));
    if (!p) return std::nullopt;
    return p->name;
}

// The NPC service that shows the player out: the exit in front of the plot's door, on the plot's map.
void HiLeaveHouse() {
    auto* home = find<Tmirv_homeHandle>();
    auto* scene = find<Tzor_SceneCtrl>();
    if (!home || !scene) return;
    const int32_t map = scene->sceneNumber;
    // Outside the house floors, 23000 to 24999, the request is ignored.
    if (map < 23000 || map > 24999) return;
    // An upper floor has no door of its own: the way out is the ground floor's.
    const auto ground = static_cast<uint16_t>(map % 2 == 1 ? map : map - 1);
    // Both lookups work on the ground floor's number, so map 23004 is looked up as 23003. A
    // RangeError from either one is logged and ends the call before any scene change is requested,
    // leaving the player where they are.
    try {
        home->HouseMapToPlot(ground);
        home->FindHouseExit(ground);
    } catch (const RangeError&) {
        LogError("leaving house map " + std::to_string(map) + ": no plot has that floor");
        return;
    }
    scene->RequestSceneChange(home->housePlotMap, static_cast<int16_t>(home->exitX), static_cast<uint16_t>(home->exitY),
                              home->exitFacing);
}

// Draws nothing while the font object is missing, and skips labels with empty text. The large flag
// chooses the 24 text routine; position, colour and wrapping are passed the same way to both.
void HiDrawLabels(const std::vector<HouseLabel>& labels, platform::Surface& back) {
    auto* font = find<Tzor_Chinese>();
    if (!font) return;
    for (const HouseLabel& l : labels) {
        if (l.text.empty()) continue;
        if (l.large) font->DrawText24ToSurface(l.x, l.y, 0, l.colour, 0, l.wrapWidth, l.lineStep, l.text, back, true);
        else font->DrawTextToSurface(l.x, l.y, 0, l.colour, 0, l.wrapWidth, l.lineStep, l.text, back, true);
    }
}

}  // namespace

void SetItemGameFlag() { ItemGameFlag = true; }

bool HousingSceneLoaded(uint8_t kind, int32_t map) {
    auto* home = find<Tmirv_homeHandle>();
    if (home) {
        // Integer division keeps the thousands, so maps 21000 to 22999 count as housing maps and
        // 23001 does not. DrawHousingTexts reads this flag to decide on sold labels and
        // signboards.
        home->housingMapShown = map / 1000 == 21 || map / 1000 == 22;
        // The attributes window belongs to the house just left.
        if (home->housingMapShown) TheHousingWindowHooks().closeHouseAttributes();
    }
    (void)kind;
    return false;
}

// The sold labels and signboards need a housing map, while the owner label depends only on the
// pointed door, so it can appear on other maps too.
void DrawHousingTexts(platform::Surface& back) {
    auto* home = find<Tmirv_homeHandle>();
    auto* map = find<Tzor_MapCtrl>();
    if (!home || !map) return;
    if (home->housingMapShown) {
        HiDrawLabels(home->SoldLabels(map->viewX, map->viewY), back);
        HiDrawLabels(home->Signboards(map->viewX, map->viewY), back);
    }
    if (home->pointedHouseValid) {
        const auto* role = find<Tzor_Role>();
        // The game master flag is passed as false when there is no role, so the label is then
        // built as for an ordinary player.
        HiDrawLabels(home->OwnerLabel(map->viewX, map->viewY, role && role->gameMaster != 0, HiPlayerName), back);
    }
    // The mark lasts for one drawing: setHouseDoor has to set it again before the next one, or the
    // owner label disappears once the pointer leaves the door.
    home->pointedHouseValid = false;
}

void WireHousingInterior() {
    // --- doors into houses: a house map opens only where a house stands ---
    EventWorldHooks& ev = TheEventWorldHooks();
    ev.mayEnterHouse = [](int32_t map) { return HiHouseBuilt(map); };
    // Remembers the pointed door for the next drawing. Numbers outside 23000 to 24999 and exact
    // hundreds such as 23100 are ignored, leaving the earlier mark untouched.
    ev.setHouseDoor = [](int32_t map) {
        auto* home = find<Tmirv_homeHandle>();
        if (!home || map < 23000 || map > 24999 || map % 100 == 0) return;
        home->pointedHouseMap = static_cast<uint16_t>(map);
        home->pointedHouseValid = true;
    };
    // The scene change effect gets the same test as the event world hook above, so both ways of
    // asking agree on which houses can be entered.
    TheSceneChangeEffectHooks().mayEnterHouse = [](int32_t map) { return HiHouseBuilt(map); };
    TheServiceHooks().leaveHouse = HiLeaveHouse;
    // --- presses on the housing maps ---
    ManManagerHooks& men = Tzor_ManManager::Hooks();
    // Answers whether the plots used the press. PlotMouseDown reports this through
    // plotClickConsumed, which is cleared beforehand so an old press cannot count, and again
    // afterwards so this one does not linger. The own id is refreshed first, so the press is
    // judged for the current role.
    men.housingClick = [](int32_t x, int32_t y) {
        auto* home = find<Tmirv_homeHandle>();
        if (!home) return false;
        home->ownId = HiOwnId();
        home->plotClickConsumed = false;
        home->PlotMouseDown(x, y, HiSceneMap());
        const bool used = home->plotClickConsumed;
        home->plotClickConsumed = false;
        return used;
    };
    // On the second server's link, names carry their home server's short name.
    men.crossServer = [] {
        const auto* link = find<Tzor_Commute>();
        return link && link->OnSecondLink();
    };
    // --- the house purchase list opened from the plot menu ---
    Tmirv_homeHandle::Hooks().openHouseCatalogue = [](uint8_t kind) {
        Tfyx_MercenaryForm& w = MercenaryFormInstance();
        // The kind is stored before ShowMode, so it is already in place when the window switches
        // to mode 6.
        w.currentIndex = kind;
        w.ShowMode(6);
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->EndEffect();
    };
    // --- the toy flag of the command panel ---
    MiniGameInputHooks& games = TheMiniGameInputHooks();
    // Reading leaves the flag set; it falls only through clearItemGameFlag or unwiring.
    games.itemGameFlag = [] { return ItemGameFlag; };
    games.clearItemGameFlag = [] { ItemGameFlag = false; };
}

void UnwireHousingInterior() {
    EventWorldHooks& ev = TheEventWorldHooks();
    ev.mayEnterHouse = nullptr;
    ev.setHouseDoor = nullptr;
    TheSceneChangeEffectHooks().mayEnterHouse = nullptr;
    TheServiceHooks().leaveHouse = nullptr;
    ManManagerHooks& men = Tzor_ManManager::Hooks();
    men.housingClick = nullptr;
    men.crossServer = nullptr;
    Tmirv_homeHandle::Hooks().openHouseCatalogue = nullptr;
    MiniGameInputHooks& games = TheMiniGameInputHooks();
    games.itemGameFlag = nullptr;
    games.clearItemGameFlag = nullptr;
    // The flag outlives the hooks as a file variable, so it is lowered here; otherwise a jigsaw
    // start left unread would show up after the next wiring.
    ItemGameFlag = false;
}
