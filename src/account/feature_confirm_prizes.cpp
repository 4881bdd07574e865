// Treasure box, practice dummies, prize exchange, rebirth treasure, the poke game's top prize and the
// pet merchant's scroll.
#include "account/feature_confirm.h"
#include "account/feature_confirm_shared.h"

#include <array>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "account/feature_choice_list.h"
#include "net/msgsender.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/trade_services.h"
#include "world/window_openers.h"
#include "world/zor_manmanager.h"

using namespace fconfirm;

namespace {

constexpr int32_t PracticeDummyBase = 12020;
constexpr uint32_t BattleSeedRange = 99999;  // a seed 0..99998
// Indexed by line - 1 for the prompt's item name; the message carries the line number, not these
// item values.
constexpr uint16_t RewardPair[2] = {58591, 58592};
// Compared with the role's money before a request goes out; nothing is deducted here.
constexpr uint32_t HealCost = 500, BoardCost = 1000, RestCost = 100;

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The chosen line of a treasure list in the prompt's own words.
std::string TreasureName(int32_t line) {
    // The caller must have checked that the line is 1..6, since the array is indexed without a
    // test. The names are UTF-8 and are converted to GBK for the prompt.
    static const char* const names[6] = {"任督丹", "生日祝福", "属性提升", "气血涌现", "浴火重生", "随机财富"};
    return Gbk(names[line - 1]);
}

bool OwnInTrio() {
    const auto* players = find<Tzor_PlayerManager>();
    const auto* role = Role();
    return players && role && players->IsInTrio(role->id);
}

bool PetFollowing() {
    const auto* role = Role();
    return role && role->currentPet != 0;
}

bool PetAway() {
    auto& away = TheFeatureConfirmHooks().petAway;
    // A hook that is not wired counts as a pet that is not away.
    return away && away();
}

uint32_t Money() {
    const auto* role = Role();
    // Without a role the money reads as 0, so the priced services are refused as unaffordable.
    return role ? role->Money() : 0;
}

// The pet services' refusals in their order; the first that applies is the notice.
struct PetCheck {
    // Returns true when the service must be refused; a null pointer marks an unused place in the
    // array of four.
    bool (*refused)();
    const char* notice;
};

bool PetsFull() { return Role() && Role()->HasMaxPets(); }
bool NoPetFollowing() { return !PetFollowing(); }
bool PetCarriesSomething() {
    const auto* role = Role();
    const PetRecord* pet = role ? role->CurrentPet() : nullptr;
    // Without a current pet this is false, so boarding moves on to the next check and its notice
    // about having no pet.
    return pet && (pet->money != 0 || role->PetHasItems());
}
bool NoPetToCollect() { return !Role() || !Role()->HasPetWithPlayer(); }
// Having exactly the price is enough: 500 passes and 499 is refused.
bool HealUnaffordable() { return Money() < HealCost; }
bool BoardUnaffordable() { return Money() < BoardCost; }
bool RestUnaffordable() { return Money() < RestCost; }

constexpr const char* NoPet = "目前无Q宝跟随,无法使用此指令";
constexpr const char* NoSilver = "银两不足,无法使用此功能";

// Pairs the checks with the request they guard. Places beyond those listed are value-initialised
// to null and skipped by DoPetService.
struct PetService {
    std::array<PetCheck, 4> checks;
    void (*act)(TDask_Form& list);
};

void BuyPet(TDask_Form&) {
    TheWindowOpeners().Open(ServiceWindow::PetStore, 0);
}
void HealPet(TDask_Form&) {
    if (auto* s = Sender()) s->SendPetRequest19();
}
void BoardPet(TDask_Form&) {
    if (auto* s = Sender()) s->SendPetRequest10();
}
void CollectPet(TDask_Form&) {
    if (auto* s = Sender()) s->SendPetRequest9();
}
void BuyPetGoods(TDask_Form&) {
    TheTradeServices().PrepareNpcShop();
    if (auto* s = Sender()) s->SendNpcAction(145);
}
void RestPet(TDask_Form&) {
    if (auto* s = Sender()) s->SendPetRequest20();
}

const PetService PetServices[6] = {
    {{{{PetsFull, "你目前拥有的Q宝已达最大数量,无法再雇用!"}, {PetFollowing, "身上已有一只Q宝,无法再购买,请先寄养"}}}, BuyPet},
    {{{{NoPetFollowing, NoPet}, {PetAway, "目前Q宝外出,无法治疗"}, {HealUnaffordable, NoSilver}}}, HealPet},
    {{{{PetCarriesSomething, "目前Q宝还有金钱或物品,无法寄养"}, {NoPetFollowing, NoPet},
       {PetAway, "目前Q宝外出,无法寄放Q宝"}, {BoardUnaffordable, NoSilver}}},
     BoardPet},
    {{{{NoPetToCollect, "目前无Q宝可供领取"}, {PetFollowing, "身上已有一只Q宝,无法再领取,请先寄养"}}}, CollectPet},
    {{}, BuyPetGoods},
    {{{{NoPetFollowing, NoPet}, {PetAway, "目前Q宝外出,无法休息"}, {RestUnaffordable, NoSilver}}}, RestPet},
};

}  // namespace

// ---- the treasure box ----

void AskTreasure(TDask_Form& list, int32_t line) {
    if (!InRange(line, 1, 6)) return;
    Ask(line + 10, "确定选择「"_gbk + TreasureName(line) + "」"_gbk,
        [&list](bool ok, int32_t id) { SendTreasure(list, ok, id); });
}

void SendTreasure(TDask_Form& list, bool ok, int32_t id) {
    // A cancel returns before the wipe, so the list keeps its lines for another choice.
    if (!ok || !InRange(id - 10, 1, 6)) return;
    Raw(Bytes({155, 56, id - 10}));
    WipeListStrings(list);
}

// ---- practice dummies ----

void AskPracticeDummy(TDask_Form& list, int32_t line) {
    static const char* const grades[6] = {"一", "二", "三", "四", "五", "六"};
    if (!InRange(line, 1, 6)) return;
    Ask(line + 11, "确定选择「"_gbk + Gbk(grades[line - 1]) + "级"_gbk + "练功木偶"_gbk + "」"_gbk,
        [&list](bool ok, int32_t id) { StartDummyPractice(list, ok, id); });
}

// Ids run from 12 to 17. After an OK the list is wiped whether or not a battle was requested; a
// cancel leaves it alone.
void StartDummyPractice(TDask_Form& list, bool ok, int32_t id) {
    if (!ok) return;
    const int32_t line = id - 11;
    // A list opened without a dummy in the bag (slot -1) starts nothing.
    if (InRange(line, 1, 6) && list.userValue1 != -1) {
        // The slot must be read before userValue1 is cleared below. The dummy's use is requested
        // ahead of the battle.
        UseBagItem(list.userValue1);
        Tzor_MsgSender::BattleSetup setup;
        setup.kind = 1;
        setup.optionA = 1;
        setup.mode = 3;
        setup.battlegroundId = PracticeDummyBase + line;
        setup.randomSeed = ClientRandom(BattleSeedRange);
        if (auto* s = Sender()) s->SendBattleRequest(0, setup, 0, 0);
        list.userValue1 = 0;
    }
    WipeListStrings(list);
}

// ---- prizes ----

void AfterPrizeChoice(bool ok, int32_t id) {
    const int32_t prize = id - 30;
    if (!ok || !InRange(prize, 1, 10)) return;
    // In a trio nothing is sent yet: the prize number goes as text to the mode 4 list, whose
    // answer in SendPrizePair sends both messages. Outside a trio the prize is sent at once.
    if (OwnInTrio()) return ShowFeatureChoiceList(0, 4, std::to_string(prize));
    Raw(Bytes({49, 50, prize}));
}

void AskSecondPrize(TDask_Form& list, int32_t line) {
    if (!InRange(line, 1, 2)) return;
    Ask(line + 30, ChosenItemPrompt(ItemName(RewardPair[line - 1])),
        [&list](bool ok, int32_t id) { SendPrizePair(list, ok, id); });
}

void SendPrizePair(TDask_Form& list, bool ok, int32_t id) {
    if (!ok || !InRange(id - 30, 1, 2)) return;
    // The first prize comes from the list's userValue1 and goes out before the second pick, so
    // that value must stay intact until the answer.
    Raw(Bytes({49, 50, list.userValue1}));
    Raw(Bytes({49, 52, id - 30}));
}

void AskGiftPrize(TDask_Form&, int32_t line) {
    if (!InRange(line, 1, 2)) return;
    Ask(line + 30, ChosenItemPrompt(ItemName(RewardPair[line - 1])), SendGiftPrize);
}

void SendGiftPrize(bool ok, int32_t id) {
    if (!ok || !InRange(id - 30, 1, 2)) return;
    // The gift list has a fixed first prize of 1 where SendPrizePair reads it from the list, so
    // this answer needs no list.
    Raw(Bytes({49, 50, 1}));
    Raw(Bytes({49, 52, id - 30}));
}

// ---- the rebirth treasure ----

void AskRebirthTreasure(TDask_Form& list, int32_t line) {
    static const char* const names[3] = {"人物三转", "属性提升", "随机财富"};
    if (!InRange(line, 1, 3)) return;
    // The line itself is the id here, without an offset, and SendRebirthTreasure compares it with
    // 1..3 directly.
    Ask(line, "确定选择「"_gbk + Gbk(names[line - 1]) + "」"_gbk,
        [&list](bool ok, int32_t id) { SendRebirthTreasure(list, ok, id); });
}

namespace {

// The conditions are tested in turn, and the first that fails shows its notice and ends the choice
// before anything is sent or marked.
void ChooseThirdRebirth() {
    const Tzor_Role* role = Role();
    auto& h = TheFeatureConfirmHooks();
    if (!role || role->meridiansOpened == 0) return Notice("尚未舒精活脉"_gbk);
    if (h.thirdRebirthDone && h.thirdRebirthDone()) return Notice("选项不符,你已完成人物三转"_gbk);
    if (!MeetsThirdRebirthSkillNeeds()) return Notice("条件不足"_gbk);
    // Shares the 155, 56 message with the treasure box, whose choices are 1..6; the rebirth
    // treasure continues with 7 here and 8 and 9 for its other two lines.
    Raw(Bytes({155, 56, 7}));
    // The appearance window opened for the third rebirth marks the role's turn, unless it is open already.
    if (!(h.faceOffOpen && h.faceOffOpen()))
        if (auto* own = find<Tzor_Role>()) own->SetThirdTurn(1);
    // Without an own character the window is opened with face 0 and figure 0.
    const Tzor_Man* own = Own();
    if (h.openFaceOff) h.openFaceOff(own ? own->GetFace() : 0, own ? own->GetFigure() : 0, 3);
}

}  // namespace

void SendRebirthTreasure(TDask_Form& list, bool ok, int32_t id) {
    if (!ok) return;
    if (id == 1) ChooseThirdRebirth();
    if (id == 2 || id == 3) Raw(Bytes({155, 56, id + 6}));
    // Reached after each OK, so the list is wiped even when the third rebirth was turned down with
    // a notice.
    WipeListStrings(list);
}

// ---- the poke game's top prize ----

void AskPokePrize(TDask_Form& list, int32_t line) {
    // The upper bound is the list's present line count, so an empty list accepts no line.
    if (!InRange(line, 1, list.LineCount())) return;
    Ask(line + 10, "确定选择「"_gbk + list.LineString(line) + "」？"_gbk,
        [&list](bool ok, int32_t id) { SendPokePrize(list, ok, id); });
}

void SendPokePrize(TDask_Form& list, bool ok, int32_t id) {
    const int32_t line = id - 10;
    // The line is checked again because the count is read afresh at the time of the answer, and
    // both the value and the line must still belong together.
    if (!ok || !InRange(line, 1, list.LineCount())) return;
    // The line's stored value is sent as a 16-bit word, not the line number.
    Raw(Bytes({49, 69}) + Word(list.Value1(line)));
    WipeListStrings(list);
}

// ---- the pet merchant's scroll ----

void DoPetService(TDask_Form& list, bool ok, int32_t id) {
    const int32_t line = id - 30;
    if (!ok || !InRange(line, 1, 6)) return;
    const PetService& service = PetServices[line - 1];
    for (const PetCheck& check : service.checks)
        if (check.refused && check.refused()) return Notice(Gbk(check.notice));
    // Comes after the checks, so a refused service does not use up the scroll. Use of the scroll
    // is requested before the service itself.
    UseBagItem(list.userValue1);
    service.act(list);
}
