#include "handlers/battle_start.h"

#include "base/errors.h"
#include "base/global.h"
#include "battle/battle_files.h"
#include "battle/kesh.h"
#include "events/windows/rald_warkind19form.h"
#include "base/call_hook.h"
#include "handlers/helpers.h"
#include "base/scene_need.h"
#include "hud/zor_controlform.h"
#include "net/msgsender.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "battle/battle_prep.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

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
    auto* manager = find<Tzor_MenuHandler>();
    Trald_Warkind_19_Form* window = &Trald_Warkind_19_Form::Open();
    if (manager) manager->SetFormVisible(window, true);
    else window->visible = true;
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
    StopWorkForBattle();
    CallHook(h.clearBattleValues);
    CallHook(h.releasePendingItem);
    BstStopOwnCharacter();

    const uint8_t kind = start->mode;
    const auto value = static_cast<int32_t>(start->map);
    TKesh& screen = BattleScreen();
    screen.battleNumber = start->screenValue;
    screen.battleKind = kind;

    if (!(h.battlePositionLocked && h.battlePositionLocked()))
        CallHook(h.setBattlePosition, (kind == 3 && value >= 5609 && value <= 5708) || kind == 5 || kind == 15 || kind == 19);
    if (kind == 14 && (value == 17133 || value == 211200)) CallHook(h.resetKind14Tables, value);
    if (kind == 19) BstShowWarKind19();
    if (const int32_t weather = GetBattleSnowStrength(); weather != 0) {
        scene.battleWeather = h.weatherOff && h.weatherOff() ? 1 : 2;
        CallHook(h.startWeather, 1, weather);
    }
    if (kind == 8) CallHook(h.setPointerMode, 11);
    try {
        HideWindowsForBattle();
    } catch (const ClientError&) {
        // A window that fails to hide must not keep the battle from starting.
    }
    if (h.pointerResetPending && h.pointerResetPending()) CallHook(h.resetOwnCharacterState);
    if (kind == 8) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendShipCommand(40, std::string(1, '\x02'));
        CallHook(h.leaveVehicle);
    }
    if (kind != 9) CallHook(h.closeArtWindows, scene.sceneKind == 11);

    if (!screen.StartBattle()) return;
    if (auto* role = find<Tzor_Role>()) role->ClearCellPlan();
    try {
        if (start->eventObject == 0) scene.PrepareServerBattle(*start);
        else scene.PrepareEventBattle(*start);
    } catch (...) {
        // A set-up that does not fit leaves no battle state behind a scene that is not a battle.
        if (scene.sceneKind != 2) screen.LeaveBattle();
        throw;
    }
    scene.sceneKind = 2;
    screen.started = true;
    screen.setUpPending = true;
    screen.movingPicture = false;
    if (kind == 14 && value == 645600 && !screen.movingPicture) {
        screen.movingPicture = true;
        CallHook(h.makeMovingPicture);
    }
}
