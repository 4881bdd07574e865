/*
 * Holds the rules behind the combat and martial-art commands of the panel. A rule first turns away
 * unsuitable maps and role states, mostly with a notice, and then opens a window, sends a request,
 * or passes a handler to cmdrules::Pick. The handlers read what lies under the pointer, test the
 * target, and send their own message or go through the shared battle request. Lookups through find
 * may yield nothing, so the helpers fall back to neutral values. The order of tests decides which
 * notice appears.
 */
#include "base/notices.h"
#include "features/world/pick_actions.h"
#include "hud/zor_commandform_combat.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "account/dask_form.h"
#include "account/account_hooks.h"
#include "account/feature_choice_master.h"
#include "account/zor_dialogs.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/battle_services.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_rules.h"
#include "net/msgsender.h"
#include "player/rule_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "media/zor_tpu_chin.h"
#include "ui/zor_menuhandler.h"
#include "hud/zor_controlform.h"
#include "world/trade_services.h"
#include "world/zor_directory.h"
#include "world/zor_followers.h"
#include "world/zor_npc.h"
#include "world/monsters.h"
#include "world/zor_manmanager.h"
#include "world/zor_man.h"
#include "world/sea_services.h"
#include "world/zor_scene.h"

namespace combatcommands {

// The function-local static is built on first use, so the opener can be installed regardless of
// static initialisation order. It is returned by reference, so what is set here is what CcOpen
// later calls.
CombatCommandServices& Services() {
    static CombatCommandServices services;
    return services;
}

namespace {

using notices::Notice;

// Role attribute codes these rules read.
constexpr int32_t CcMaxEssence = 21, CcEssence = 22, CcQi = 24, CcMaxSpirit = 25, CcSpirit = 26;
constexpr int32_t CcInnerForce = 27, CcCombatExperience = 43, CcSect = 65;

template <class R, class... A> R CcAsk(const Hook<R(A...)>& hook, R fallback, A... args) {
    return hook ? hook(args...) : fallback;
}

// Both ends are inclusive.
bool CcIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

template <size_t N> bool CcListed(const std::array<int32_t, N>& list, int32_t v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Without a role the value is 0. Ratio tests such as 0 * 5 < 0 are then false and do not refuse,
// so callers need another test, such as the sect or chosen skill, to stop the command.
int64_t CcAttr(int32_t code) {
    const auto* role = find<Tzor_Role>();
    return role ? role->Attr(code) : 0;
}

bool CcTeam() { return OwnPartyId() != 0; }
bool CcLeader() { return LeadsOwnParty(); }

bool CcBattleRunning() { return TheBattleServices().InBattle(); }

// The walking group the own party's leader leads, with someone in it besides the leader.
bool CcGroupHasMembers() {
    // Walks from the own record to its party, from there to the leader's id, and from that to the
    // group. A missing link at any stage counts as no members.
    const Tzor_Player* own = OwnDirectoryRecord();
    auto* parties = find<Tzor_PartyManager>();
    const Tzor_Party* party = own && own->partyId != 0 && parties ? parties->FindParty(static_cast<uint16_t>(own->partyId)) : nullptr;
    auto* groups = find<Tzor_GroupManager>();
    if (!party || !groups) return false;
    const Tzor_Group* group = groups->GetGroup(groups->IndexOfGroup(party->leaderId));
    // A group listing just the leader yields false, since at least one other id is needed.
    return group && std::any_of(group->members.begin(), group->members.end(), [&](int32_t id) { return id != party->leaderId; });
}

// The own character's effect bits (circling flight and the like): any of them keeps it from games.
int32_t CcOwnKindBits() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? int32_t{own->markBits} : 0;
}

// The inner-force art equipped in the skill lantern (category 6, 0 none) and the basic inner force (基本内功,
// art 6) learnt at all: its level or proficiency not 0.
constexpr int32_t CcEquippedInnerArt = 90, CcBasicInnerLevel = 110, CcBasicInnerProficiency = 111;
// 0 means no art is chosen, which the practice and use-force rules turn into a notice.
int32_t CcChosenInnerSkill() { return static_cast<int32_t>(CcAttr(CcEquippedInnerArt)); }
bool CcHasBasicInnerForce() { return CcAttr(CcBasicInnerLevel) != 0 || CcAttr(CcBasicInnerProficiency) != 0; }

bool CcThirdRebirth() {
    const auto* role = find<Tzor_Role>();
    return role && role->thirdTurn != 0;
}

// With no own character loaded the answer is true, so this test alone does not block. Actions 2
// and 3 count as occupied even when IsFreeToAct agrees.
bool CcOwnFreeToAct() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return !own || (own->IsFreeToAct() && own->action != 2 && own->action != 3);
}

// True means the scene has claimed the action and the calling rule must stop; without a scene
// controller the rule carries on.
bool CcSceneNotice(uint8_t action) {
    auto* scene = find<Tzor_SceneCtrl>();
    return scene && scene->ShowSceneNotice(action);
}

int32_t CcPointerPicture() {
    const auto* cursor = find<Tzor_Cursor>();
    return cursor ? cursor->mode : 0;
}

// The scene's plain state: pointer picture 0 and the scene controller not busy.
bool CcPlainPointer() {
    // A missing cursor reads as picture 0 and a missing scene as not busy, so neither holds a
    // command back.
    if (CcPointerPicture() != 0) return false;
    const auto* scene = find<Tzor_SceneCtrl>();
    return !scene || !scene->busy;
}

bool CcMerchantFace(int32_t face) { return CcIn(face, 11, 18) || CcIn(face, 138, 145); }

// An unknown id gives face 0, which lies outside both merchant ranges and so passes as a
// non-merchant.
uint8_t CcFaceOf(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->FindMan(id) : nullptr;
    return man ? man->GetFace() : 0;
}

// The id a player command addresses for the picked character, -1 for none.
int32_t CcTargetId(int32_t picked) {
    // When the character cannot be found the picked id itself is used, so -1 comes from a
    // character that is found but offers no target.
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->FindMan(picked) : nullptr;
    return man ? man->GetTargetId() : picked;
}

std::optional<PickedNpc> CcPickedNpc() {
    auto* windows = find<Tzor_MenuHandler>();
    // The cast gives null for an object of another type as well as for no object, so both end as
    // "no NPC".
    const auto* npc = windows ? dynamic_cast<const Tzor_NPC*>(windows->UnderPointer()) : nullptr;
    if (!npc) return std::nullopt;
    return PickedNpc{npc->FKind, npc->FNumber, npc->data.FTag};
}

// The roaming monster whose figure the pointer found, nullptr for none.
Tzor_Hunter* CcPickedMonster() {
    // The object under the pointer is the monster's pointerHandle member, not the monster, so the
    // owner is found by comparing addresses slot by slot. Empty slots are skipped.
    auto* windows = find<Tzor_MenuHandler>();
    auto* monsters = find<Tzor_HunterManager>();
    const Tzor_Object* under = windows ? windows->UnderPointer() : nullptr;
    if (!under || !monsters) return nullptr;
    for (int32_t slot = 0; slot < monsters->FCount; ++slot)
        if (Tzor_Hunter* m = monsters->GetHunter(slot); m && under == &m->pointerHandle) return m;
    return nullptr;
}

void CcCancelPointer() {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
}

void CcStopOwn() {
    auto* men = find<Tzor_ManManager>();
    if (Tzor_Man* own = men ? men->OwnCharacter() : nullptr) own->StopAndSnap();
}

// The panel's battles: options B, A, C and D of the scene's battle set-up (kind 1, one target). Option A 0
// marks an NPC target, whose id the set-up raises past the players' ids; option D is the battle kind the
// server starts.
struct CcBattleKind {
    // The fields run B, A, C, D, not alphabetically, and the initialisers below follow that order:
    // CcWatch{0, 1, 2, 6} means B 0, A 1, C 2, D 6.
    uint8_t optionB, optionA, optionC, optionD;
};
constexpr CcBattleKind CcAttackNpc{1, 0, 0, 1}, CcAttackPlayer{1, 1, 0, 1}, CcChallenge{1, 1, 0, 2},
                       CcJoin{1, 1, 0, 5}, CcMultiJoin{1, 1, 0, 8}, CcWatch{0, 1, 2, 6};

// Stops the own character, cancels the pointer action, fills the battle set-up for the target and sends
// the battle request (48); an NPC's request names its number as the scene object.
void CcBattleRequest(const CcBattleKind& kind, int32_t target, uint16_t npcNumber = 0) {
    // Stopping and cancelling come before the scene lookup, so both happen even when no request
    // can follow.
    CcStopOwn();
    CcCancelPointer();
    auto* scene = find<Tzor_SceneCtrl>();
    if (!scene) return;
    // The request below is sent with this variable as it stands after the set-up, not with the
    // target parameter.
    int32_t id = target;
    TheBattleServices().FillBattleSetup(*scene, id, 1, kind.optionB, kind.optionA, kind.optionC, kind.optionD);
    TheBattleServices().SendRequestedBattle(id, npcNumber, 0);
}

// The martial windows sit above the panel; start-up names an opener for each, so without one (a panel
// made alone) the command opens nothing.
void CcOpen(const std::string& window) {
    if (Services().openWindow) Services().openWindow(window);
}

// Without the dialog the question is not shown and the answer callback is not called, so the
// action simply does not happen. The id travels with the question and comes back as the callback's
// second argument.
void CcConfirm(int32_t id, const std::string& prompt, std::function<void(bool, int32_t)> answer) {
    if (auto* ask = find<Tzor_OKCancelForm>()) ask->AskWithId(id, prompt, std::move(answer));
}

// ---- the pick handlers ----

void ConfirmAttackPlayer(bool ok, int32_t id) {
    // Reached from the player question, from the cart question, and directly on map 1801 with ok
    // set to true. The tests below therefore apply to all three routes and belong here, not in the
    // callers.
    if (!ok) return;
    // The target may have left the scene or turned busy while the question was up: then nothing.
    const auto* scene = find<Tzor_ManManager>();
    const Tzor_Man* target = scene ? scene->FindMan(id) : nullptr;
    if (!target || target->actionState != 0 || target->actionSubState != 0) return;
    if (CcMerchantFace(target->GetFace())) return Notice("无法攻击商人"_gbk);
    // These are the own role's timers, not the target's; either one still running blocks the
    // attack.
    if (const auto* role = find<Tzor_Role>())
        if (role->pillTimers[0].IsRunning(FrameTick) || role->pillTimers[1].IsRunning(FrameTick))
            return Notice("药效期间内，不得PK其他玩家"_gbk);
    const auto* men = find<Tzor_ManManager>();
    // An unreachable target ends the command without a notice.
    if (men && !men->CanReach(id)) return;
    CcBattleRequest(CcAttackPlayer, id);
}

void ConfirmAttackNpc(bool ok, int32_t npcId, int32_t npcNumber) {
    if (!ok) return;
    // Cancelled before the number test, so the pointer action ends even for an NPC numbered below
    // 10000, which starts no fight.
    CcCancelPointer();
    if (npcNumber < 10000) return;
    CcBattleRequest(CcAttackNpc, npcId, static_cast<uint16_t>(npcNumber));
}

constexpr std::array<int32_t, 10> CcNoAttackMaps{1312, 1315, 2804, 2827, 3312, 3315, 8107, 8116, 8117, 8122};

// Servers of type 3 (the type the login answer names) allow no attack on players.
bool CcPlayerAttackServer() {
    // The list is indexed from 0, so entry 2 stands for type 3. With no hook installed attacks are
    // allowed.
    const auto& kinds = TheAccountHooks().serverKinds;
    return !kinds || kinds()[2] == 0;
}

// Robbing an escort needs the combat experience the escort agency asks for.
constexpr int64_t CcRobberyExperience = 100'000;
// The sense is inverted: true means the role is still short of the required experience.
bool CcLacksRobberyExperience() { return !TheTradeServices().EscortExperienceReached(CcRobberyExperience); }

// The escort cart under the pointer, nullptr for none.
Tzor_Car* CcPickedCart() {
    auto* windows = find<Tzor_MenuHandler>();
    return windows ? dynamic_cast<Tzor_Car*>(windows->UnderPointer()) : nullptr;
}

// A cart answers the attack pointer only when it carries an escort (kind 0) or a rich passenger (6):
// robbing it attacks its owner.
void PickCart(const Tzor_Car& cart) {
    // Other cart classes are ignored without a notice.
    if (cart.placementClass != 0 && cart.placementClass != 6) return;
    if (CcLacksRobberyExperience()) return Notice("实战经验不足100000,无法劫镖"_gbk);
    const int32_t map = cmdrules::SceneMap();
    if (map == 1309 || map == 3309 || map == 3320) return Notice("客栈内无法攻击"_gbk);
    if (Tzor_Role::Host().ContestRunning()) return Notice("比赛中无法PK其他玩家"_gbk);
    // A cart without an owner gives -1 and ends the command before the character is stopped or the
    // pointer cancelled.
    const int32_t target = cart.owner ? cart.owner->GetTargetId() : -1;
    if (target == -1) return;
    CcStopOwn();
    CcCancelPointer();
    // The owner's id, not the cart, goes into the question, so the answer runs the same target
    // checks as a direct attack on a player.
    CcConfirm(target, "是否要劫走玩家的镖?"_gbk, ConfirmAttackPlayer);
}

void PickAttack() {
    // Targets are tried in a fixed order: a picked character, then an NPC, then a roaming monster,
    // and last a cart. A picked character ends the search even when its attack is refused.
    if (cmdrules::SceneMap() == 66) return Notice("港口禁止战斗"_gbk);
    const int32_t picture = CcPointerPicture();
    if (const int32_t picked = cmdrules::Picked(); picked != 0) {
        // The wrong pointer picture or a server without player attacks ends here silently, ahead
        // of the notices below.
        if (picture != 2 || !CcPlayerAttackServer()) return;
        if (TheTradeServices().EscortState() == 2 && CcLacksRobberyExperience())
            return Notice("实战经验不足100000,无法劫镖"_gbk);
        const int32_t map = cmdrules::SceneMap();
        if (IsInnMap(map)) return Notice("客栈内无法攻击"_gbk);
        if (CcListed(CcNoAttackMaps, map) || CcIn(map, 10710, 10713)) return Notice("该场景无法攻击"_gbk);
        if (Tzor_Role::Host().ContestRunning()) return Notice("比赛中无法PK其他玩家"_gbk);
        const int32_t target = CcTargetId(picked);
        if (target == -1) return;
        // Map 1801 skips the question, but the merchant, timer, busy and reach tests still run
        // inside the handler.
        if (map == 1801) return ConfirmAttackPlayer(true, target);
        CcStopOwn();
        CcCancelPointer();
        return CcConfirm(target, "PK其它玩家会有严重后果，确定要攻击吗？"_gbk, ConfirmAttackPlayer);
    }
    const auto npc = CcPickedNpc();
    if (!npc) {
        // A roaming monster answers the attack pointer itself: its event starts the fight.
        if (Tzor_Hunter* monster = CcPickedMonster()) return monster->AttackWithPointer();
        if (const Tzor_Car* cart = CcPickedCart()) PickCart(*cart);
        return;
    }
    // Both ends of this number range are included, and these NPCs give no reaction.
    if (CcIn(npc->number, 60028, 60063)) return;
    // The test for 0 matters: a role without a sect also reads 0 and would otherwise count as a
    // fellow member of every sectless NPC.
    if (npc->sect != 0 && npc->sect == CcAttr(CcSect)) {
        if (picture != 2) return;
        CcStopOwn();
        // The question carries just the id, and npc is a local that is gone by the time the answer
        // arrives, so the number is captured by value.
        const int32_t number = npc->number;
        return CcConfirm(npc->id, "PK同门派NPC会有严重后果，确定要攻击吗？"_gbk,
                     [number](bool ok, int32_t id) { ConfirmAttackNpc(ok, id, number); });
    }
    if (picture != 2 && picture != 10) return;
    // Sects 10 to 40 and 56 to 64 can be fought; an NPC of sect 45, for example, is ignored. An
    // NPC of the own sect has already left through the branch above and is not held to these
    // ranges.
    if (!CcIn(npc->sect, 10, 40) && !CcIn(npc->sect, 56, 64)) return;
    ConfirmAttackNpc(true, npc->id, npc->number);
}

// Unlike the attack, a challenge asks no question: once the tests pass the battle request goes out
// at once.
void PickChallenge() {
    const int32_t map = cmdrules::SceneMap();
    if (map == 66) return Notice("港口禁止战斗"_gbk);
    const int32_t picked = cmdrules::Picked();
    if (picked == 0) return;
    if (IsInnMap(map)) return Notice("客栈内无法攻击"_gbk);
    const int32_t target = CcTargetId(picked);
    if (target == -1) return;
    // The face is read from the picked character, while the request below uses the translated
    // target id.
    if (CcMerchantFace(CcFaceOf(picked))) return Notice("无法对商人进行叫战"_gbk);
    CcBattleRequest(CcChallenge, target);
}

// The id a join or watch aims at: the battle of the picked character's group (its leader's id) or its
// own; -1 for the own character and a busy one.
int32_t CcJoinTargetId(int32_t picked) {
    if (picked == 0 || picked == cmdrules::OwnId()) return -1;
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->FindMan(picked) : nullptr;
    // A character that cannot be found is addressed by the picked id as it is.
    if (!man) return picked;
    if (man->StatusMarkKind() != 0) return -1;
    // For example, picking member 520 of a group led by 500 aims at 500; an ungrouped 520 aims at
    // itself.
    return man->groupLeader != 0 ? man->groupLeader : man->id;
}

// Shared by join, multi-join and watch, which differ just in the battle kind passed in.
void PickBattleJoin(const CcBattleKind& kind) {
    const int32_t target = CcJoinTargetId(cmdrules::Picked());
    if (target == -1) return;
    CcBattleRequest(kind, target);
}

void PickIntimidate() {
    const auto npc = CcPickedNpc();
    if (!npc) return;
    // The panel keeps the NPC's number and id before the number test, so they are stored even for
    // 40001 and above, where no message is sent.
    if (auto* panel = find<Tzor_CommandForm>()) {
        panel->intimidateNpc = static_cast<uint16_t>(npc->number);
        panel->targetId = static_cast<uint16_t>(npc->id);
    }
    if (npc->number < 40001)
        if (auto* sender = cmdrules::Sender()) sender->SendIntimidate(npc->number);
}

void PickRapport() {
    const int32_t picked = cmdrules::Picked();
    if (picked == 0 || picked == cmdrules::OwnId()) return;
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->FindMan(picked) : nullptr;
    // The invite id comes from its own method, not from the GetTargetId used for battles; -1 again
    // means the character cannot be addressed.
    const int32_t id = man ? man->GetInviteTargetId() : picked;
    if (id == -1) return;
    if (auto* sender = cmdrules::Sender()) sender->SendPartnerInvite(id);
}

// The talisman-removal pick: keeps the target's name on the panel and asks the server.
void PickTalismanRemoval(uint8_t subCode) {
    const int32_t picked = cmdrules::Picked();
    if (picked == 0) return;
    // Done before sending. If the player record is not found, the panel keeps the name from an
    // earlier pick, and the request still goes out.
    if (auto* panel = find<Tzor_CommandForm>())
        if (auto* players = find<Tzor_PlayerManager>())
            if (const auto* p = players->GetPlayer(players->IndexOfId(picked))) panel->lastEvaluatedName = p->name;
    if (auto* sender = cmdrules::Sender()) sender->SendMiscRequest(subCode, picked, 0, {});
}

}  // namespace

// ---- map classes ----

bool IsJailMap(int32_t map) {
    // Map 1802 is not in this list; rules that refuse it test it separately, often with a
    // different notice.
    static constexpr std::array<int32_t, 12> jails{1206, 2106, 2206, 2446, 2505, 3102, 4103, 4306, 4385, 5102, 5202, 17108};
    return CcIn(map, 6460, 6462) || CcListed(jails, map);
}
bool IsConferenceMap(int32_t map) { return map == 64 || map == 1744 || map == 1755; }
bool IsHeadquartersMap(int32_t map) { return CcIn(map, 9601, 9613) || CcIn(map, 9701, 9705) || CcIn(map, 9711, 9713); }
bool IsHomeMap(int32_t map) { return CcIn(map, 21000, 21009) || CcIn(map, 22000, 22006) || CcIn(map, 23001, 24500); }
bool IsGuardedMap(int32_t map) { return CcIn(map, 1706, 1721); }
bool IsInnMap(int32_t map) {
    static constexpr std::array<int32_t, 8> inns{1309, 1310, 2822, 2823, 3309, 3310, 3320, 3321};
    return CcListed(inns, map);
}

// ---- combat commands ----

void AttackRule(Tzor_CommandForm&, int32_t) {
    // The first matching map test returns, so a map that fits several classes shows the earliest
    // text. Tests of the role and its items follow the map tests, and the pointer changes only
    // after all have passed.
    if (cmdrules::GmSilent()) return;
    const int32_t map = cmdrules::SceneMap();
    if (map == 2700) return Notice("比武场内只能切磋"_gbk);
    if (map == 1802) return Notice("监狱内无法战斗"_gbk);
    if (IsConferenceMap(map)) return Notice("武林大会中无法PK"_gbk);
    if (IsJailMap(map)) return Notice("此场景不能使用此指令"_gbk);
    if (IsHeadquartersMap(map) || map == 2885 || map == 9141) return Notice("总坛内无法战斗"_gbk);
    if (IsHomeMap(map)) return Notice("玩家的家内无法战斗"_gbk);
    if (IsGuardedMap(map)) return Notice("此处不能私自战斗"_gbk);
    if (CcSceneNotice(1)) return;
    if (!CcOwnFreeToAct()) return Notice("目前无法攻击别人"_gbk);
    if (TheSeaServices().GhostShipBoarded()) return Notice("幽灵船不能肉搏"_gbk);
    // Carrying one of these items keeps a player below its experience from attacking anyone.
    static constexpr std::array<std::pair<uint16_t, int64_t>, 3> guardedItems{{
        {58528, 10'000'000}, {37714, 300'000'000}, {37715, 500'000'000}}};
    // Carrying item 58528 with experience 9,999,999 is refused and 10,000,000 passes, since the
    // comparison is strict. Each carried item is tested against its own limit.
    if (const auto* role = find<Tzor_Role>())
        for (const auto& [item, experience] : guardedItems)
            if (role->CompareItemCount(item, 0, 1) && role->Attr(CcCombatExperience) < experience) {
                // Without the item table the notice still appears, with an empty name in the
                // middle.
                const auto* table = find<Tzor_ItemTable>();
                const std::string name = table ? table->NameOf(item) : std::string();
                return Notice("你身上有"_gbk + name + " 无法攻击别人"_gbk);
            }
    cmdrules::Pick(10, PickAttack);
}

void ChallengeRule(Tzor_CommandForm&, int32_t) {
    if (cmdrules::GmSilent()) return;
    const int32_t map = cmdrules::SceneMap();
    if (map == 2700) return Notice("比武场内只能切磋"_gbk);
    if (IsJailMap(map)) return Notice("此场景不能使用此指令"_gbk);
    if (IsConferenceMap(map)) return Notice("武林大会中无法叫战"_gbk);
    if (map == 1802) return Notice("监狱内无法战斗"_gbk);
    if (IsHeadquartersMap(map)) return Notice("总坛内无法战斗"_gbk);
    if (IsHomeMap(map)) return Notice("玩家的家内无法战斗"_gbk);
    if (IsGuardedMap(map)) return Notice("此处不能私自战斗"_gbk);
    // The busy test comes before the scene notice here, the reverse of AttackRule, so a busy
    // character sees the busy text first.
    if (!CcOwnFreeToAct()) return Notice("目前无法攻击别人"_gbk);
    if (CcSceneNotice(7)) return;
    cmdrules::Pick(1, PickChallenge);
}

void SparRule(Tzor_CommandForm&, int32_t) {
    // The map and scene tests precede the GM test, so their notices can appear even where the GM
    // test would end the command silently.
    const int32_t map = cmdrules::SceneMap();
    if (IsConferenceMap(map)) return Notice("武林大会中无法切磋"_gbk);
    if (IsJailMap(map)) return Notice("此场景不能使用此指令"_gbk);
    if (CcSceneNotice(2)) return;
    if (cmdrules::GmSilent()) return;
    auto* list = find<TDask_Form>();
    if (!list) return;
    list->SetBounds(300, 200, 194, 133);
    // The list form is looked up, not created here, so lines left from an earlier use must go
    // before the two choices are added.
    list->ClearLines();
    list->backgroundName = "add009";
    list->title = "请选择要切磋的方式"_gbk;
    list->titleColor = 0x001F;
    list->lineColor = 0x0841;
    list->lineMargin = 25;
    list->AddLine("1.近距离切磋"_gbk);
    list->AddLine("2.远距离切磋"_gbk);
    list->SetFirstLineTop(56);
    list->SetRowHeight(30);
    // The callback runs after this rule has returned. It looks the form up again instead of
    // holding the pointer, and does nothing if it is gone.
    list->onClick = [](int32_t line) {
        if (auto* shown = find<TDask_Form>()) ChooseDuelWay(*shown, line);
    };
    list->ShowList(TDask_Form::FixedMode);
}

void JoinBattleRule(Tzor_CommandForm&, int32_t command) {
    if (cmdrules::StaffSilent()) return;
    const int32_t map = cmdrules::SceneMap();
    if (IsConferenceMap(map)) return Notice(command == 2005 ? "武林大会中无法交战"_gbk : "武林大会中无法参战"_gbk);
    if (IsHeadquartersMap(map)) return Notice("总坛内无法战斗"_gbk);
    if (IsHomeMap(map)) return Notice("玩家的家内无法战斗"_gbk);
    // Command 2005 uses pointer code 31 and the multi-join kind; any other number routed here
    // becomes a plain join.
    if (command == 2005) return cmdrules::Pick(31, [] { PickBattleJoin(CcMultiJoin); });
    cmdrules::Pick(6, [] { PickBattleJoin(CcJoin); });
}

void WatchRule(Tzor_CommandForm&, int32_t) {
    const int32_t map = cmdrules::SceneMap();
    // Own ids up to 400 may watch on headquarters and home maps, but the jail test below applies
    // to them too.
    if (cmdrules::OwnId() > 400) {
        if (IsHeadquartersMap(map)) return Notice("总坛内无法战斗"_gbk);
        if (IsHomeMap(map)) return Notice("玩家的家内无法战斗"_gbk);
    }
    if (IsJailMap(map)) return Notice("此场景不能使用此指令"_gbk);
    cmdrules::Pick(12, [] { PickBattleJoin(CcWatch); });
}

void IntimidateRule(Tzor_CommandForm&, int32_t) {
    if (cmdrules::StaffSilent()) return;
    const int32_t map = cmdrules::SceneMap();
    if (IsHeadquartersMap(map)) return Notice("总坛内无法威吓"_gbk);
    if (IsHomeMap(map)) return Notice("玩家的家内无法威吓"_gbk);
    if (CcAttr(CcSect) != 32) return Notice("你不具备此项技能"_gbk);
    // Multiplying avoids a rounding division: at least a fifth is needed. With a maximum of 1000,
    // 199 gives 995 and is refused, while 200 gives 1000 and passes.
    if (CcAttr(CcEssence) * 5 < CcAttr(CcMaxEssence)) return Notice("精不足"_gbk);
    if (CcAttr(CcSpirit) * 5 < CcAttr(CcMaxSpirit)) return Notice("神不足"_gbk);
    if (CcTeam()) return Notice("组队不能威吓"_gbk);
    cmdrules::Pick(6, PickIntimidate);
}

void ArrestRule(Tzor_CommandForm&, int32_t) {
    if (cmdrules::GmSilent()) return;
    const int32_t map = cmdrules::SceneMap();
    if (map == 2700) return Notice("比武场内只能切磋"_gbk);
    // The maps are listed here directly instead of through IsJailMap and IsConferenceMap, so a
    // change to those functions does not reach this command.
    if (map == 64 || map == 1744 || IsGuardedMap(map) || CcIn(map, 6460, 6462) || map == 17108)
        return Notice("特殊场景不能使用此指令"_gbk);
    if (map == 1802) return Notice("监狱内无法战斗"_gbk);
    if (!CcOwnFreeToAct()) return Notice("目前无法攻击别人"_gbk);
    if (CcSceneNotice(6)) return;
    cmdrules::Pick(10, pick::OnCaptureTargetPicked);
}

void TeamDiceRule(Tzor_CommandForm&, int32_t) {
    if (cmdrules::StaffSilent()) return;
    // Both conditions must hold: a leader walking alone gets the same notice as a member who does
    // not lead.
    if (!CcLeader() || !CcGroupHasMembers()) return Notice("非队长或无队员"_gbk);
    if (CcBattleRunning() || CcOwnKindBits() != 0) return Notice("目前无法进行康乐活动"_gbk);
    if (auto* sender = cmdrules::Sender()) sender->SendDiceCommand(2);
}

// ---- martial-art commands ----

void InnerPracticeRule(Tzor_CommandForm&, int32_t) {
    if (cmdrules::StaffSilent() || !CcPlainPointer()) return;
    // The flag lets the first practice through whatever lastInnerPractice holds. A repeat within
    // the gap is dropped without a notice.
    if (innerPractised && FrameTick - lastInnerPractice < InnerPracticeGapMs) return;
    if (CcChosenInnerSkill() == 0) return Notice("请在武功灯笼先指定使用内功"_gbk);
    // 12 is the lowest value that passes.
    if (CcAttr(CcQi) <= 11) return Notice("气不足"_gbk);
    // Each value must reach half its maximum: with a maximum of 300, 149 gives 298 and is refused,
    // 150 passes.
    if (CcAttr(CcEssence) * 2 < CcAttr(CcMaxEssence) || CcAttr(CcSpirit) * 2 < CcAttr(CcMaxSpirit))
        return Notice("精或神比例不足"_gbk);
    if (!CcHasBasicInnerForce()) return Notice("基本内功不足"_gbk);
    // Stamped after all tests, so a refused attempt does not start the waiting time. It is set
    // even when there is no sender.
    innerPractised = true;
    lastInnerPractice = FrameTick;
    if (auto* sender = cmdrules::Sender()) sender->SendInnerForceCommand(1, 0);
}

void DrillRule(Tzor_CommandForm&, int32_t) {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    // The own character's map is preferred, with the scene's map as the fallback. The 1802 test
    // further down reads the scene's map directly.
    const int32_t ownMap = own ? own->mapNumber : cmdrules::SceneMap();
    if (IsAdvancedDrillMap(static_cast<uint16_t>(ownMap))) return Notice("此场景不得执行本指令！"_gbk);
    if (cmdrules::StaffSilent()) return;
    if (cmdrules::SceneMap() == 1802) return Notice("此处无法修练武功"_gbk);
    if (!CcPlainPointer()) return;
    // Returns here so that a third-rebirth role gets its own practice window instead of the
    // ordinary one.
    if (CcThirdRebirth()) return CcOpen("third-rebirth practice");
    CcOpen("practice");
}

void InnerShareRule(Tzor_CommandForm&, int32_t) {
    if (cmdrules::StaffSilent()) return;
    CcOpen("inner-force share");
}

void UseForceRule(Tzor_CommandForm&, int32_t) {
    if (cmdrules::StaffSilent() || !CcPlainPointer()) return;
    // Exactly 20 passes.
    if (CcAttr(CcInnerForce) < 20) return Notice("内力需20点以上"_gbk);
    if (CcChosenInnerSkill() == 0) return Notice("请在武功灯笼先指定使用内功"_gbk);
    CcOpen("use inner force");
}

void RapportRule(Tzor_CommandForm&, int32_t) {
    if (cmdrules::StaffSilent()) return;
    cmdrules::Pick(7, PickRapport);
}

void TalismanRule(Tzor_CommandForm&, int32_t command) {
    // Two flags cover four cases. For 3010, making is false and mystic true, so it checks skills
    // 1331 and 1337, needs inner force 40 and sends sub-code 23. For 3007 it is skills 3607 and
    // 3616, inner force 30 and cursor 40.
    const bool making = command == 3007 || command == 3009;
    const bool mystic = command == 3009 || command == 3010;
    // The staff test applies to making alone; removal goes on to the skill tests.
    if (making && cmdrules::StaffSilent()) return;
    const auto* role = find<Tzor_Role>();
    const uint16_t first = mystic ? 1331 : 3607, second = mystic ? 1337 : 3616;
    // One of the two skills passing is enough; a missing role counts as having neither.
    if (!role || (!role->TestSkillLevel(first, 60, 2) && !role->TestSkillLevel(second, 60, 2)))
        return Notice(mystic ? "北冥逍遥掌等级不足"_gbk : "天山六阳掌等级不足"_gbk);
    if (CcAttr(CcInnerForce) < (making ? 30 : 40)) return Notice("内力不足"_gbk);
    if (!making) {
        // Captured by value, because the pick handler outlives this call.
        const uint8_t subCode = mystic ? 23 : 12;
        return cmdrules::Pick(6, [subCode] { PickTalismanRemoval(subCode); });
    }
    // The pointer takes the talisman picture in action mode; its scene kind stamps the scene's action start
    // and sets its action flag, which the scene keeps for the click that follows.
    if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadModeCursor(2, mystic ? 41 : 40, "cursor\\cur31_02.ani");
}

void CastrationRule(Tzor_CommandForm&, int32_t) {
    if (cmdrules::StaffSilent()) return;
    // The two windows are alternatives; the return keeps the second from opening as well.
    if (IsSimplifiedChinese(false)) return CcOpen("castration information");
    CcOpen("castration animation");
}

}  // namespace combatcommands
