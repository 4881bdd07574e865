// The command panel's social and service commands: begging and alms, the Q-pet and mercenary windows,
// home status and house tax, the board-game hall, the mail reject list, the couple's affection action,
// porters, servants and page boys, and inlay. Each rule answers from the role before anything is sent.
#include <algorithm>
#include <array>
#include <utility>

#include "base/notices.h"
#include "account/dask_form.h"
#include "account/feature_choice_master.h"
#include "base/client_options.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_rules.h"
#include "hud/pettrade_pick.h"
#include "player/pet_services.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "itemwin/zor_itemform.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/games_services.h"
#include "world/housing_services.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_mapobject.h"
#include "world/zor_npc.h"
#include "world/sea_services.h"
#include "world/zor_scene.h"
#include "world/trade_services.h"

SocialCommandServices& TheSocialCommandServices() {
    static SocialCommandServices services;
    return services;
}

namespace {

using notices::Notice;

SocialCommandServices& SoHooks() { return TheSocialCommandServices(); }

template <class R, class... A> R SoAsk(const Hook<R(A...)>& hook, R fallback, A... args) {
    return hook ? hook(args...) : fallback;
}

Tzor_MsgSender* SoSender() { return find<Tzor_MsgSender>(); }

const Tzor_Man* SoOwn() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

// Figures 11..18 and 138..145 are merchants, who hire a servant instead of a porter.
bool SoMerchantFigure() {
    const Tzor_Man* own = SoOwn();
    const uint8_t f = own ? own->GetFigure() : 0;
    return (f >= 11 && f <= 18) || (f >= 138 && f <= 145);
}

int32_t SoOwnMap() {
    if (const Tzor_Man* own = SoOwn()) return own->mapNumber;
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

// The NPC under the pointer at the pick: its number and sect byte.
struct SoPickedNpc {
    int32_t number = -1;
    int32_t sect = 0;
};

// The begging and alms picks send the NPC's kind number and test its sect byte, as the attack pick
// does; the scene number alone would always pass the number check and never find a monk.
SoPickedNpc SoPickNpc() {
    auto* manager = find<Tzor_MenuHandler>();
    const auto* npc = manager ? dynamic_cast<Tzor_NPC*>(manager->UnderPointer()) : nullptr;
    if (!npc) return {};
    return {int32_t{npc->FKind}, int32_t{npc->data.FTag}};
}

// Begging and alms share the beggar's pointer.
void SoBeggarPointer(std::function<void()> handler) {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadPicture(45, "cursor\\cur48_01.ani");
    cmdrules::Pick(45, std::move(handler));
}

bool SoNpcNumberPickable(int32_t number) { return number >= 0 && number < 40001; }

// Pet windows need a companion that is at home.
bool SoPetCompanionHere() {
    // The companion object itself: the current-pet message makes it without touching the view entry's
    // pet kind, which only a character entry carries.
    const Tzor_Man* own = SoOwn();
    if (!own || !own->pet) {
        Notice("目前无Q宝跟随,无法使用此指令"_gbk);
        return false;
    }
    if (ThePetServices().PetAway()) {
        Notice("Q宝外出或修行去,无法使用此指令"_gbk);
        return false;
    }
    return true;
}

bool SoInTable(int32_t map, std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [map](auto r) { return map >= r.first && map <= r.second; });
}

// Scenes where a porter cannot come.
bool SoPorterBarredScene(int32_t map) {
    return SoInTable(map, {{2885, 2885}, {9116, 9124}, {9134, 9134}, {9140, 9141}, {9801, 9825}, {10100, 10109},
                           {10200, 10201}, {10300, 10311}, {10400, 10404}});
}

// The shared list window made ready for a fresh use.
TDask_Form* SoListWindow(int32_t left, int32_t top, int32_t width, int32_t height, const char* background) {
    auto* list = find<TDask_Form>();
    if (!list) return nullptr;
    list->SetBounds(left, top, width, height);
    list->ClearLines();
    list->backgroundName = background;
    return list;
}

}  // namespace

namespace cmdrules {

void OpenWindow(std::string_view window, int32_t mode) {
    if (auto& open = SoHooks().openWindow) return open(window, mode);
    // Every window the panel names has its owner in a slice; a name without one is the panel's fault.
    LogError("command panel: no window is named " + std::string(window) + " (mode " + std::to_string(mode) + ")");
}

bool WindowExists(std::string_view window) { return SoHooks().windowExists && SoHooks().windowExists(window); }

void BegRule(Tzor_CommandForm&, int32_t) {
    if (StaffSilent()) return;
    const auto* role = find<Tzor_Role>();
    if (!role || role->GetSect() != 26) return Notice("非丐帮"_gbk);
    SoBeggarPointer([] {
        if (auto* form = find<Tzor_CommandForm>()) form->PickBeg();
    });
}

void AlmsRule(Tzor_CommandForm&, int32_t) {
    if (StaffSilent()) return;
    const auto* role = find<Tzor_Role>();
    if (!role || role->GetSect() != 10) return Notice("非少林弟子"_gbk);
    // a fifth of the maximum, compared without dividing so that 4 of 21 is short too
    if (role->Attr(22) * 5 < role->Attr(21)) return Notice("精不足"_gbk);
    if (role->Attr(26) * 5 < role->Attr(25)) return Notice("神不足"_gbk);
    SoBeggarPointer([] {
        if (auto* form = find<Tzor_CommandForm>()) form->PickAlms();
    });
}

void PetStatusRule(Tzor_CommandForm&, int32_t) {
    if (StaffSilent() || !SoPetCompanionHere()) return;
    const auto* role = find<Tzor_Role>();
    if (!role || !role->CurrentPet()) return Notice("目前无Q宝跟随,无法使用此指令"_gbk);
    if (auto* sender = SoSender()) sender->SendPetRequest25();
    OpenWindow("Tfyx_PetForm");
}

void PetTradeRule(Tzor_CommandForm&, int32_t) {
    if (StaffSilent()) return;
    if (Tzor_Role::Host().ContestRunning()) return Notice("比赛中无法使用本指令"_gbk);
    const auto* role = find<Tzor_Role>();
    if (role && (role->GetPetMoney() > 0 || role->PetHasItems()))
        return Notice("目前Q宝还有金钱或物品,无法进行Q宝交易"_gbk);
    if (!SoPetCompanionHere()) return;
    if (ClientOption(PetTradeSwitchOption) == 0) return Notice("请先打开Q宝交易开关"_gbk);
    Pick(6, PickPetTradeTarget);
}

void MercenaryRule(Tzor_CommandForm&, int32_t) {
    if (StaffSilent()) return;
    const auto* role = find<Tzor_Role>();
    if (!role || !role->CurrentMercenary()) return Notice("目前无佣兵跟随,无法使用此指令"_gbk);
    ThePetServices().OpenOwnMercenary(CurrentSceneKind() == 2);
    if (auto* sender = SoSender()) sender->SendPetRequest26();
}

void HomeStatusRule(Tzor_CommandForm&, int32_t) {
    const int32_t map = SoOwnMap();
    if (!SoInTable(map, {{23001, 23946}, {24001, 24644}}))
        return Notice("目前你不在家里面或没有任何房子 无法使用此指令"_gbk);
    const HousingServices::Occupants home = TheHousingServices().CurrentHouseOccupants();
    const int32_t own = OwnId();
    if (home.known && home.tenantId != 0) {
        if (home.tenantId != own) return Notice("此屋已出租...你不是租贷人 无法使用此指令"_gbk);
    } else if (!home.known || home.ownerId != own) {
        return Notice("你不是屋主 无法使用此指令"_gbk);
    }
    OpenWindow("Tmirv_homeAttForm");
}

void HouseTaxRule(Tzor_CommandForm&, int32_t) {
    if (auto* sender = SoSender()) sender->SendHomeRequest();
    TheHousingServices().NoteHouseTaxRequest();
}

void BoardGameHallRule(Tzor_CommandForm&, int32_t) {
    if (StaffSilent()) return;
    if (TeamMember()) return Notice("组队中 无法进入小游戏"_gbk);
    const auto* role = find<Tzor_Role>();
    if (role && role->shipId != 0) return Notice("目前状态无法使用"_gbk);
    TheGamesServices().OpenHall(1);
}

void RejectListRule(Tzor_CommandForm&, int32_t) {
    if (auto* sender = SoSender()) sender->SendActionCommand(3, {});
}

void AffectionRule(Tzor_CommandForm&, int32_t) {
    const auto* items = find<Tzor_ItemForm>();
    if (items && items->GetActivityBlocker(2) != 0) return Notice("请勿携带非相关者"_gbk);
    const auto* role = find<Tzor_Role>();
    if (!role) return;
    if (role->Attr(64) == 1 && role->Attr(22) < 50) return Notice("精不足,无法使用"_gbk);
    if (role->Attr(64) == 2 && role->Attr(26) < 50) return Notice("神不足,无法使用"_gbk);
    if (role->statuses[9] >= 31) return Notice("昏迷中......"_gbk);
    const Tzor_Man* own = SoOwn();
    const auto* map = find<Tzor_MapCtrl>();
    const auto [width, height] = map ? std::pair{map->mapWidth, map->mapHeight} : std::pair<int32_t, int32_t>{0, 0};
    // At sea the ship's place counts, as the view follows it.
    const auto [x, y] = !own ? std::pair<int32_t, int32_t>{0, 0}
                        : role->shipId != 0 ? TheSeaServices().ViewFocus(*own) : std::pair{own->x, own->y};
    // The circle needs room around the couple on every side.
    if (x > 149 && y > 149 && x < width - 149 && y < height - 149) {
        if (auto* sender = SoSender()) sender->SendActionCommand(13, {});
        return;
    }
    Notice("此位置不行"_gbk);
}

void HirePorterRule(Tzor_CommandForm&, int32_t) {
    auto* skills = find<Tmirv_HighLevelSkill>();
    if (!skills) return;
    auto* sender = SoSender();
    if (SoMerchantFigure()) {
        if (skills->servantHired) return Notice("已经有雇用仆人了"_gbk);
        if (sender) sender->SendServiceRequest52();
        skills->servantHired = true;
        return Notice("已经成功雇用仆人了"_gbk);
    }
    if (skills->porterHired) return Notice("脚夫雇用中..."_gbk);
    const auto* scene = find<Tzor_SceneCtrl>();
    if (SoPorterBarredScene(scene ? scene->sceneNumber : 0)) return Notice("此处不可使用脚夫指令"_gbk);
    const auto* role = find<Tzor_Role>();
    const auto* men = find<Tzor_ManManager>();
    if (CurrentSceneKind() == 2 || TeamMember() || (role && role->shipId != 0) || (men && men->OwnHasMount()))
        return Notice("目前状态无法使用"_gbk);
    if (auto* list = SoListWindow(300, 200, 194, 133, "add009")) {
        list->title = "请选择要存放的方式"_gbk;
        list->titleColor = 0x001F;
        list->lineColor = 0x0841;
        list->lineMargin = 25;
        list->AddLine("1."_gbk + "存放钱庄"_gbk);
        list->AddLine("2."_gbk + "存放保险箱"_gbk);
        list->SetRowHeight(30);
        list->SetFirstLineTop(56);
        list->onClick = [](int32_t line) { TheTradeServices().ChoosePorterStore(line); };
        list->ShowList(TDask_Form::FixedMode);
    }
    if (sender) sender->SendServiceRequest37();
}

void CancelPorterRule(Tzor_CommandForm&, int32_t) {
    auto* skills = find<Tmirv_HighLevelSkill>();
    if (!skills) return;
    auto* sender = SoSender();
    if (SoMerchantFigure()) {
        if (skills->servantHired) Notice("脚夫功能已取消"_gbk);
        skills->servantHired = false;
        if (sender) sender->SendServiceRequest53();
        return;
    }
    if (!skills->porterHired) return;
    skills->porterTimer = 0;
    skills->porterHired = false;
    skills->porterRecord.fill(0);
    if (sender) sender->SendCancelPorter();
    Notice("成功取消雇用脚夫"_gbk);
}

void InlayRule(Tzor_CommandForm&, int32_t) {
    auto* list = SoListWindow(280, 120, 238, 130, "add005");
    if (!list) return;
    list->title = "镶嵌强化"_gbk;
    list->largeTitle = true;
    list->titleColor = 0x0841;
    list->titleY = 30;
    list->lineColor = 0x001F;
    list->AddLine("武防镶嵌"_gbk);
    list->AddLine("石头强化"_gbk);
    list->SetRowHeight(30);
    list->SetFirstLineTop(75);
    list->onClick = [](int32_t line) { ChooseInlayMode(line); };
    list->ShowList(TDask_Form::FixedMode);
}

void PageBoyRule(Tzor_CommandForm&, int32_t command) {
    auto* role = find<Tzor_Role>();
    auto* sender = SoSender();
    if (!role) return;
    if (command == 2037) {
        if (!role->pageBoyHired) return;
        if (sender) sender->SendServiceRequest55(2);
        role->SetPageBoyHired(false);
        return;
    }
    if (role->Money() <= 999) return Notice("金钱不足 无法雇用书僮"_gbk);
    if (role->pageBoyHired) return Notice("已经有雇用书僮了"_gbk);
    if (sender) sender->SendServiceRequest55(1);
    role->SetPageBoyHired(true);
}

}  // namespace cmdrules

// ---- the picks ----

void Tzor_CommandForm::PickBeg() {
    const SoPickedNpc npc = SoPickNpc();
    if (!SoNpcNumberPickable(npc.number)) return;
    if (auto* sender = SoSender()) sender->SendBeg(npc.number);
}

void Tzor_CommandForm::PickAlms() {
    const SoPickedNpc npc = SoPickNpc();
    if (npc.number < 0) return;
    // monks and sect masters do not give alms to their own kind
    if (npc.sect >= 10 && npc.sect <= 37) return notices::Notice("你找错对象了"_gbk);
    if (!SoNpcNumberPickable(npc.number)) return;
    if (auto* sender = SoSender()) sender->SendAlms(npc.number);
}

// The twin of ResetOwnCharacterState: the affection's end is told to the server and the pick dropped.
void Tzor_CommandForm::EndAffection() { ResetOwnCharacterState(); }

void Tzor_CommandForm::PickSpouse() {
    const int32_t target = cmdrules::Picked();
    const auto* role = find<Tzor_Role>();
    auto* men = find<Tzor_ManManager>();
    const Tzor_Man* other = (target != 0 && men) ? men->FindMan(target) : nullptr;
    if (!other || !role) return EndAffection();
    if (target != role->SpouseId()) {
        notices::Notice("对方必须是自己的配偶"_gbk);
        return EndAffection();
    }
    if (target == cmdrules::OwnId()) return EndAffection();
    const Tzor_Man* own = SoOwn();
    if (!own) return EndAffection();
    if (((own->GetFigure() ^ other->GetFigure()) & 0x80) == 0) {
        notices::Notice("请选择适当人选"_gbk);
        return EndAffection();
    }
    // At sea the two ships' places count: a character's place on the map stays where it boarded.
    const bool atSea = role->shipId != 0;
    const auto place = [atSea](const Tzor_Man& m) {
        return atSea ? TheSeaServices().ShipPlace(m) : std::pair{m.x, m.y};
    };
    const auto [ownX, ownY] = place(*own);
    const auto [otherX, otherY] = place(*other);
    const int64_t dx = int64_t{otherX} - ownX, dy = int64_t{otherY} - ownY;
    if (dx * dx + dy * dy >= 12101) {
        notices::Notice("距离太远"_gbk);
        return EndAffection();
    }
    if (dx > 85 || dx < -85 || dy >= 41 || dy <= -41) {
        notices::Notice("对方要站在圈圈内"_gbk);
        return EndAffection();
    }
    if (auto* sender = SoSender()) sender->SendActionCommand(9, PackDWord(static_cast<uint32_t>(target)));
    notices::Notice("爱的讯息已送出，请耐心等候"_gbk);
}
