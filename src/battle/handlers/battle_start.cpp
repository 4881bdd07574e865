#include "battle/handlers/battle_start.h"

#include "artwin/dask_lightform.h"
#include "artwin/dask_mainwugon.h"
#include "base/call_hook.h"
#include "base/errors.h"
#include "base/global.h"
#include "base/scene_need.h"
#include "battle/battle_files.h"
#include "battle/battle_prep.h"
#include "battle/cell_decorations.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "net/msgsender.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/event_services.h"
#include "world/moving_pic.h"
#include "world/shows/weather.h"
#include "world/vosk_draw.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// The pointer mode that waits with an item command of the command panel, and the bag mark the item
// carries while the command holds it.
constexpr int32_t BstItemCommandMode = 47;
constexpr uint8_t BstCommandMark = 17;

// A battle starting while the pointer waits with an item command: the item loses its bag mark.
void BstReleasePendingItem() {
    auto* cursor = find<Tzor_Cursor>();
    auto* panel = find<Tzor_CommandForm>();
    auto* role = find<Tzor_Role>();
    if (!cursor || cursor->mode != BstItemCommandMode || !panel || !role || panel->pendingItem == 0) return;
    role->ClearSlotMark(panel->pendingItem, panel->pendingItemValue, BstCommandMark, panel->pendingItemUses);
}

// The own character stops where it stands unless it follows a group it does not lead.
void BstStopOwnCharacter() {
    auto* men = find<Tzor_ManManager>();
    if (!men) return;
    const int32_t map = men->OwnMapNumber();
    if (map == 64 || map == 1744 || map == 1755) return;
    if (Tzor_Man* own = men->OwnCharacter(); own && own->IsFreeToAct()) own->StopAndSnap();
}

void BstShowWarKind19() {
    if (auto* control = find<Tzor_ControlForm>()) control->visible = false;
    TheEventServices().ShowTeamBattleBoard();
    // --- the team pictures ---
    // The mode's screen brings the team pictures its fighters' items and marks draw from; nothing else
    // loads them for this mode.
    battlefiles::LoadTwelvePictures(BattleScreen(), 19, 0);
    // --- end of the team pictures ---
}

}  // namespace

BattleStartHooks& TheBattleStartHooks() {
    static BattleStartHooks hooks;
    return hooks;
}

void HandleBattleStart(const std::string& body) {
    // A battle start that does not fit names no battle: dropped before anything changes.
    const std::optional<BattleStart> start = ReadBattleStart(body);
    if (!start) throw RangeError();
    const BattleStartHooks& h = TheBattleStartHooks();
    auto& scene = NeedForMessage<Tzor_SceneCtrl>();
    auto* role = find<Tzor_Role>();
    CallHook(h.stopWork);
    if (role) role->ClearBattlePreparation();
    BstReleasePendingItem();
    BstStopOwnCharacter();

    const uint8_t kind = start->mode;
    const auto value = static_cast<int32_t>(start->map);
    TKesh& screen = BattleScreen();
    screen.battleNumber = start->screenValue;
    screen.battleKind = kind;

    if (role && role->battlePositionLock == 0)
        role->SetBattlePosition((kind == 3 && value >= 5609 && value <= 5708) || kind == 5 || kind == 15 || kind == 19);
    if (kind == 14 && (value == 17133 || value == 211200))
        if (auto* panel = find<Tzor_ControlForm>()) BattleClearMarkedCells(panel->battleMarkedCells, value);
    if (kind == 19) BstShowWarKind19();
    if (const int32_t weather = GetBattleSnowStrength(); weather != 0) {
        // The battle remembers the server's weather switch as "off" when it is on: the end sets it back
        // through the same word.
        scene.battleWeather = scene.serverWeatherFlag ? 1 : 2;
        if (TB_WeatherManager* w = NeedWeatherManager()) w->Start(1, static_cast<uint8_t>(weather));
    }
    if (kind == 8)
        if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(11);
    try {
        CallHook(h.hideWindows);
    } catch (const ClientError&) {
        // A window that fails to hide must not keep the battle from starting.
    }
    if (const auto* cursor = find<Tzor_Cursor>(); cursor && cursor->locked)
        if (auto* panel = find<Tzor_CommandForm>()) panel->ResetOwnCharacterState();
    if (kind == 8) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendShipCommand(40, std::string(1, '\x02'));
        CallHook(h.leaveVehicle);
    }
    // A battle of kind 9 is the self-challenge of a creation: its windows stay for the result.
    if (kind != 9) {
        TDask_MainWugon::CloseInstance();
        if (scene.sceneKind == 11) TDask_LightForm::Close();
    }

    if (!screen.StartBattle()) return;
    if (role) {
        role->ClearCellPlan();
        // Some sects may not fight with other sects' arts: the server clears those selected slots.
        role->DropForeignSectMartialArts();
    }
    try {
        if (start->eventObject == 0) PrepareServerBattle(*start);
        else PrepareEventBattle(*start);
    } catch (...) {
        // A set-up that does not fit leaves no battle state behind a scene that is not a battle.
        if (scene.sceneKind != 2) screen.LeaveBattle();
        throw;
    }
    scene.sceneKind = 2;
    // The battle draws its own field: the world map's pictures wait for the map's reload after it.
    if (auto* terrain = find<TVosk_Draw>()) terrain->ReleaseMapPictures();
    screen.started = true;
    screen.setUpPending = true;
    screen.movingPicture = false;
    if (kind == 14 && value == 645600 && !screen.movingPicture) {
        screen.movingPicture = true;
        if (!find<Tmirv_MovingPic>()) {
            const TKesh_Fight* fight = find<TKesh_Fight>();
            make<Tmirv_MovingPic>(fight ? fight->viewX : 0, fight ? fight->viewY : 0);
        }
    }
}
