// The scene-change effect: doors, gates and portals. What the server would refuse anyway is refused
// here first; the scene is entered when the server answers.
#include "world/scene_change_effect.h"

#include <cstdio>

#include "base/notices.h"
#include "base/frametick.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "world/housing_services.h"
#include "world/kept_mount.h"
#include "world/map_names.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"
#include "world/scene_host.h"
#include "world/trade_services.h"

namespace {

// Both ends of a range belong to it, so a single map is written as a pair of equal numbers.
bool ScxIn(int32_t v, std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    for (auto [a, b] : ranges)
        if (v >= a && v <= b) return true;
    return false;
}

void ScxNotice(const std::string& text) {
    notices::Notice(text, 0);
}

Tzor_Man* ScxOwn() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

}  // namespace

SceneChangeEffectHooks& TheSceneChangeEffectHooks() {
    static SceneChangeEffectHooks hooks;
    return hooks;
}

// Gives the middle of the cell. Cell 10 becomes 10 * 48 + 24 = 504 on map 2000, but 10 * 20 + 10 =
// 210 on map 2100. Maps 9360 to 9363 use the small cells although their neighbours are world maps.
void SceneChangeTargetPoint(int32_t map, int32_t cellX, int32_t cellY, int32_t& x, int32_t& y) {
    const bool world = (map % 1000 == 0 && map >= 1000 && map <= 8000) ||
                       ScxIn(map, {{9000, 9359}, {9364, 9999}});
    const int32_t c = world ? 48 : 20;
    x = cellX * c + c / 2;
    y = cellY * c + c / 2;
}

// Resolves the target map, runs the refusals, and then either moves the character within its map
// or asks the server for another scene. Each way out calls EndEffect, so the queue is not held up
// by a refused door.
void Tzor_SceneCtrl::RunSceneChangeEffect(const TVosk_Effect& e) {
    const SceneChangeEffectHooks& h = TheSceneChangeEffectHooks();
    SceneHost& sh = TheSceneHost();
    // A walking group passes with its leader only: a member stays where it is.
    Tzor_Man* own = ScxOwn();
    const bool inTeam = own && own->groupLeader != 0, leader = inTeam && own->groupLeader == own->id;
    if (inTeam && !leader) return EndEffect();
    if (battlePending || sceneKind == 2) return EndEffect();
    if (h.clearAutoWork) h.clearAutoWork();
    // Without an own character the scene number stands in for its map.
    const int32_t ownMap = own ? own->mapNumber : sceneNumber;
    int32_t target = uint16_t(e.targetMap);
    if (ScxIn(target, {{9116, 9124}, {9134, 9134}, {9141, 9141}, {9801, 9825}, {10100, 10109}, {10200, 10201},
                       {10300, 10311}, {10400, 10404}}) &&
        TheTradeServices().PorterHired()) {
        TheTradeServices().CancelPorter();
        ScxNotice("此地不能雇用脚夫 脚夫功能已被取消"_gbk);
    }
    // Inside a house the listed targets give a direction, not a map: from 23050, target 23001
    // becomes 23049 and 23002 becomes 23051. This comes before the range checks so that they see
    // the real map.
    if (inHouseScene) {
        // House floors lead one map down or up from the one the character stands on.
        for (int32_t t : {23001, 23004, 23006, 23037, 24001, 24003, 24007, 24025})
            if (target == t) target = ownMap - 1;
        for (int32_t t : {23002, 23038, 24002, 24026})
            if (target == t) target = ownMap + 1;
    }
    // Applies to the leader as well, since any non-zero group leader counts as being in a group.
    if (ScxIn(target, {{21000, 21009}, {22000, 22006}, {23001, 24500}}) && sh.OwnGroupLeader() != 0) {
        ScxNotice("组队中,无法进入玩家的家"_gbk);
        return EndEffect();
    }
    if (ScxIn(target, {{10600, 10609}, {16001, 16100}})) return EndEffect();
    const bool ferry = sceneNumber == 66 && target == 2885;
    if (ferry) {
        auto* role = find<Tzor_Role>();
        // The first reason that fits is the one shown, in the order pet, mercenary, escort, mount.
        const std::string* refusal = nullptr;
        if (role && role->HasPetWithPlayer()) refusal = &"宠物不能带上船"_gbk;
        else if (role && role->CurrentMercenary()) refusal = &"佣兵不能带上船"_gbk;
        else if (role && role->GetEscortKind() != 0) refusal = &"运镖不能上船"_gbk;
        else if (role && role->mountKind != 0) refusal = &"带马不能上船"_gbk;
        if (refusal) {
            ScxNotice(*refusal);
            return EndEffect();
        }
    }
    if (target / 100 == 96 || target / 100 == 97) {
        int32_t hq = target % 100;
        // Numbers 6 to 10 fold onto 1 to 5, and 11 to 13 become 6 to 8: 9603 and 9608 both mean
        // headquarters 3, and 9613 means 8. 9600 and 9614 fall outside and are refused.
        if (hq > 5) hq -= 5;
        if (hq < 1 || hq > 8) return EndEffect();
        if (TheHousingServices().SiegeAt(hq)) {
            const std::string text = "开战期间,请找总坛看守员"_gbk;
            // The line is left out when the notice list already holds it, so standing at the gate
            // does not repeat it.
            if (!(h.noticeListHolds && h.noticeListHolds(text)) && h.addNoticeLine) h.addNoticeLine(text);
            return EndEffect();
        }
        if (inTeam) {
            ScxNotice("组队不能进入"_gbk);
            return EndEffect();
        }
        // Without the owner table nobody is taken for the owner.
        const int32_t owner = sh.HeadquartersOwner(hq).value_or(0);
        const int32_t mine = sh.OwnOrganisation();
        // Owner 0 is refused on its own, because an own organisation of 0 would otherwise match an
        // unowned headquarters.
        if (owner == 0 || owner != mine) return EndEffect();
    }
    lastSceneChangeTarget = uint32_t(target);
    if (h.prepareWeather) h.prepareWeather(target);
    // Only odd map numbers from 23001 to 24999 need the housing service's permission here.
    if (target % 2 == 1 && target >= 23000 && target <= 25000 && !TheHousingServices().MayEnterHouse(target))
        return EndEffect();
    int32_t x = 0, y = 0;
    SceneChangeTargetPoint(target, e.cellX, e.cellY, x, y);
    // While an earlier change awaits its answer, neither a move nor a second request goes out.
    if (sceneChangePending) return EndEffect();
    const uint16_t map = uint16_t(target);
    // A door within the same map needs no new scene: the server is told, the character and the
    // view are placed at once, and sceneChangePending stays false.
    if (target == ownMap) {
        sh.SendSceneState(3);
        sh.SendWalkTo(uint16_t(x), uint16_t(y), e.facing);
        if (own) own->PlaceAt(x, y, e.facing);
        if (auto* view = find<Tzor_MapCtrl>()) view->SetFocusPoint(x, y);
        if (leader && h.moveTeamInScene) h.moveTeamInScene(x, y, e.facing);
        return EndEffect();
    }
    // Records the destination and the time, and stops the character. Both paths below call it
    // before sending their request, so the pending state is in place when the answer arrives.
    auto setPending = [&] {
        sh.SendOptionByte(2);
        sceneChangePending = true;
        pendingMap = map;
        pendingX = int16_t(x);
        pendingY = uint16_t(y);
        pendingFacing = e.facing;
        sceneChangeTick = FrameTick;
        if (own) own->StopAndSnap();
    };
    if (SameMapGroup(target, ownMap)) {
        setPending();
        char line[128];
        const std::string account = sh.AccountName();
        std::snprintf(line, sizeof line, "Tzor_SceneCtrl.RunEffect(ChangeScene)! map=%d, account=%s", target,
                      account.c_str());
        LogInfo(line);
        sh.SendSceneChangeInGroup(map, int16_t(x), e.facing, uint16_t(y));
        if (leader && h.changeTeamScene) h.changeTeamScene(true, map, int16_t(x), e.facing, uint16_t(y));
        return EndEffect();
    }
    auto* role = find<Tzor_Role>();
    if (role && role->MustStableHorse(target)) {
        // The horse goes to the stable: ridden, it is got off first.
        if (auto* sender = find<Tzor_MsgSender>()) {
            if (own && own->riding) sender->SendHorseCommand(2);
            ScxNotice("马匹寄放至马厩"_gbk);
            sender->SendHorseRequest4();
        }
    } else if (role && role->mountKind != 0) {
        RememberOwnMount();
    }
    setPending();
    sh.RequestSceneChange(map, int16_t(x), e.facing, uint16_t(y));
    if (leader && h.changeTeamScene) h.changeTeamScene(false, map, int16_t(x), e.facing, uint16_t(y));
    // An empty owner answer sends nothing, so a missing table is not mistaken for ownership.
    if (ferry && h.sendSeaZoneEntry)
        if (const std::optional<int32_t> owner = sh.HeadquartersOwner(9); owner && *owner == sh.OwnOrganisation())
            h.sendSeaZoneEntry();
    EndEffect();
}
