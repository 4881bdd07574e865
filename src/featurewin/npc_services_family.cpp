// Family, pets, mounts and personal-training services.
#include <string>
#include <vector>

#include "account/dask_form.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/service_rows.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/zor_man.h"

namespace svc {
namespace {

using F = ServiceFact;
using R = RoleValue;

constexpr const char* FamNoPet = "目前无Q宝跟随,无法使用此指令";
constexpr const char* FamPetsFull = "你目前拥有的Q宝已达最大数量,无法再雇用!";
constexpr const char* FamPetOnHand = "身上已有一只Q宝,无法再购买,请先寄养";
constexpr const char* FamNoSilver = "银两不足,无法使用此功能";
constexpr const char* FamLayman = "俗家弟子才能结婚";
// Shared by the growth, money, mood and fatigue checks of services 79 and 80, so it names every
// possible cause rather than the one that failed.
constexpr const char* FamTraining = "Q宝成长值不足或修行学费不足也有可能太疲劳或情绪不好 无法修行";
constexpr const char* FamDivorceAsk = "你确定要离婚吗？";
constexpr const char* FamNoMaterial = "所需原料不足";

// Takes UTF-8 text and hands the dialog GBK. Without the hook nothing is asked and the answer
// never runs, so the step it guards is not taken.
void FamAsk(const char* utf8, std::function<void(bool)> answer) {
    if (auto& h = TheServiceHooks(); h.askOkCancel) h.askOkCancel(platform::Utf8ToGbk(utf8), std::move(answer));
}

// Only starts the pick; the calling function goes on at once, and the handler of the chosen kind
// takes over when a player is picked.
void FamPick(PlayerPick pick) {
    if (auto& h = TheServiceHooks(); h.pickPlayer) h.pickPlayer(pick);
}

// Sect 23 marries only with its token; without it the player is warned that marrying leaves the sect.
bool FamSectWarns() {
    Tzor_Role& role = the<Tzor_Role>();
    // Code 2 tests for an exact count, as Passes uses it for Eq: one token lets the marriage go on
    // without the warning, while none or two bring it up.
    return role.GetSect() == 23 && !role.CompareItemCount(50606, 2, 1);
}

void FamMarry(const Row&, const Ctx&) {
    // With the warning, this function stops after asking: the role handles the answer, told apart
    // by 1 here and 0 in FamBookWedding, and a refusal reaches it too because ok is passed on.
    if (FamSectWarns())
        return FamAsk("贵门派结婚会触发叛派，确定要结婚吗？",
                      [](bool ok) { the<Tzor_Role>().AnswerSectMarriage(ok, 1); });
    FamPick(PlayerPick::Proposal);
    NoticeUtf8("请慎重点选你的结婚对象");
}

void FamDivorce(const Row&, const Ctx&) {
    FamAsk(FamDivorceAsk, [](bool ok) {
        if (!ok) return;
        // The divorce asks for the spouse by name: only a spouse the player directory knows is on line.
        const auto* role = find<Tzor_Role>();
        // Both lookups wait for the answer, so a spouse who left while the question was open is
        // not addressed through an old pointer.
        auto* players = find<Tzor_PlayerManager>();
        // An empty name is not searched for and ends in the same notice as a spouse who is not
        // found.
        const Tzor_Player* spouse = role && players && !role->spouseName.empty()
                                        ? players->GetPlayer(players->IndexOfName(role->spouseName))
                                        : nullptr;
        if (!spouse) return NoticeUtf8("此人目前不在线上");
        Sender().SendDivorce(spouse->id);
    });
}

void FamBookWedding(const Row&, const Ctx&) {
    if (FamSectWarns())
        return FamAsk("贵门派结婚会触发叛派，确定要结婚吗？",
                      [](bool ok) { the<Tzor_Role>().AnswerSectMarriage(ok, 0); });
    Sender().SendWeddingCommand(std::string(1, char(1)));
}

// A service whose whole effect is one request of the message builder.
template <void (Tzor_MsgSender::*Send)()>
void FamSend(const Row&, const Ctx&) {
    (Sender().*Send)();
}

// Unlike FamDivorce this needs no spouse on line: command 18 is sent without looking anyone up.
// The row checks the money before the question is asked.
void FamPaidDivorce(const Row&, const Ctx&) {
    FamAsk(FamDivorceAsk, [](bool ok) {
        if (ok) Sender().SendFamilyCommand(18);
    });
}

void FamMercenaryList(const Row&, const Ctx&) {
    Open(ServiceWindow::MercenaryWindow, 2);
    Sender().SendMercenaryRequest3();
}

void FamJailList(const Row& r, const Ctx&) {
    Open(ServiceWindow::JailList, r.arg);
    // Without an NPC there is no sect to ask about, so the window opens and nothing is requested.
    if (!FactOf(F::HasNpc)) return;
    auto& h = TheServiceHooks();
    // With the hook not wired the request still goes out with map 0, as 139, 1, 0, 0.
    const uint16_t map = h.prisonMapOfSect ? h.prisonMapOfSect(static_cast<int32_t>(FactOf(F::NpcSect))) : 0;
    QueueBytes(std::string{char(139), char(1)} + Le16(map));
}

void FamPickRow(const Row& r, const Ctx&) { FamPick(static_cast<PlayerPick>(r.arg)); }

void FamStableHorse(const Row&, const Ctx&) {
    // A rider sends two messages, 159, 2, 2 and then 159, 4; on foot only the second is sent.
    if (FactOf(F::Riding)) QueueBytes({char(159), char(2), char(2)});
    QueueBytes({char(159), char(4)});
}

void FamSharkRace(const Row&, const Ctx&) {
    QueueBytes({char(159), char(19)});
    Open(ServiceWindow::SharkRace, 0);
}

// Raised weapons are found by the equipped weapon's value word among the four table entries.
void FamRaisedWeapon(const Row& r, const Ctx&) {
    auto& h = TheServiceHooks();
    // The value word is compared, not the item number; the FamWeapon check of both rows has
    // already made sure that slot 6 holds one of 15901 to 15906.
    const uint16_t value = the<Tzor_Role>().equipment[6].value;
    for (int32_t e = 1; e <= 4 && h.attributeWeaponKey; ++e) {
        const std::optional<uint16_t> key = h.attributeWeaponKey(e);
        // The row's arg is the second byte, 57 for service 143 and 58 for 144. Entries that answer
        // nothing are passed over, and without a match the service ends with no message.
        if (key && *key == value) return QueueBytes(std::string{char(49), static_cast<char>(r.arg)} + Le16(*key));
    }
}

void FamAncientWeapon(const Row&, const Ctx&) {
    auto& h = TheServiceHooks();
    const EquipmentSlot& w = the<Tzor_Role>().equipment[6];
    for (int32_t e = 1; e <= 20 && h.ancientWeapon; ++e) {
        const auto entry = h.ancientWeapon(e);
        // Item number and value must match the same entry: second holds the item and first the
        // key. The key is what the request sends, low byte first.
        if (entry && entry->second == w.item && entry->first == w.value)
            return QueueBytes(std::string{char(49), char(117)} + Le16(entry->first));
    }
    NoticeUtf8("请先装备上古武器");
}

constexpr ListSpec FamHeavenList{"add004", 302, 228, 196, 144, nullptr, 0, -1, 31, -1,
    {"制作天勤武器", "强化天勤武器", nullptr, nullptr}, TDask_Form::FixedMode, 30, 50};
constexpr ListSpec FamElixirList{"add005", 280, 120, 238, 210, "选择五行内丹", 2113, 16, 31, -1,
    {nullptr, nullptr, nullptr, nullptr}, TDask_Form::FixedMode, 30, 50};
// Same as FamElixirList except for the caption.
constexpr ListSpec FamConvertList{"add005", 280, 120, 238, 210, "选择要转换的五行内丹", 2113, 16, 31, -1,
    {nullptr, nullptr, nullptr, nullptr}, TDask_Form::FixedMode, 30, 50};
// The five elixirs are 37309 to 37313, numbered 1 to 5 in the requests. FamConvertElixir also uses
// 37308 + k, so both places must change together.
constexpr uint16_t FamFirstElixir = 37309;

// Without the item table the callers still add the line, with an empty text, so the line numbers
// keep matching the elixirs.
std::string FamItemName(uint16_t item) {
    const Tzor_ItemTable* t = find<Tzor_ItemTable>();
    return t ? t->NameOf(item) : std::string();
}

void FamHeavenWeapons(const Row&, const Ctx&) {
    TDask_Form* list = FillList(FamHeavenList);
    if (!list) return;
    list->onClick = [](int32_t line) {
        if (line == 1) Open(ServiceWindow::ComposeCategory, 201);
        if (line == 2) Open(ServiceWindow::Inlay, 2);
    };
    list->ShowList(FamHeavenList.mode);
}

void FamElixirs(const Row&, const Ctx&) {
    TDask_Form* list = FillList(FamElixirList);
    if (!list) return;
    for (uint16_t i = 0; i < 5; ++i) list->AddLine(FamItemName(static_cast<uint16_t>(FamFirstElixir + i)));
    list->onClick = [](int32_t line) {
        // All five lines are added in order, so the line number is the elixir number and needs no
        // mapping as in FamConvertElixir.
        if (line >= 1 && line <= 5) QueueBytes({char(49), char(175), char(1), static_cast<char>(line)});
    };
    list->ShowList(FamElixirList.mode);
}

// The list shows the elixirs not held; each line keeps its own elixir number, so any number of held
// elixirs maps back correctly.
void FamConvertElixir(const Row&, const Ctx&) {
    TDask_Form* list = FillList(FamConvertList);
    if (!list) return;
    Tzor_Role& role = the<Tzor_Role>();
    std::vector<int32_t> shown;
    for (int32_t k = 1; k <= 5; ++k) {
        const uint16_t item = static_cast<uint16_t>(FamFirstElixir + k - 1);
        if (role.CompareItemCount(item, 0, 1)) continue;
        shown.push_back(k);
        list->AddLine(FamItemName(item));
    }
    // The copy is needed because the click comes after this function has returned and its own
    // shown is gone.
    list->onClick = [shown](int32_t line) {
        if (line < 1 || line > static_cast<int32_t>(shown.size())) return;
        const int32_t k = shown[static_cast<size_t>(line - 1)];
        // The bag can change while the list is open, so the elixir is tested again; if it is held
        // by now, the click does nothing.
        if (!the<Tzor_Role>().CompareItemCount(static_cast<uint16_t>(37308 + k), 0, 1))
            QueueBytes({char(49), char(175), char(7), static_cast<char>(k)});
    };
    list->ShowList(FamConvertList.mode);
}

constexpr CheckRow FamNotMarried = NeedRole(R::Married, Cmp::Eq, 0, "你已婚");
// For players of other sects this check passes, so a row can list it beside FamSect19. The count
// must be exactly one.
constexpr CheckRow FamSect10 = ForSect(10, HoldsExactly(50060, 1, FamLayman));
constexpr CheckRow FamSect19 = ForSect(19, HoldsExactly(50521, 1, FamLayman));
constexpr CheckRow FamPetCarried = NeedRole(R::PetCarried, Cmp::Ne, 0, FamNoPet);
constexpr CheckRow FamWeapon = NeedRole(R::AttributeWeaponEquipped, Cmp::Ne, 0, "请先装备属性武器");
constexpr CheckRow FamShark = Need(F::SharkPresent, Cmp::Ne, 0, "你没有鲨鱼了！");

// The order of checks chooses the notice. In 42 a player without a pet passes PetHoldsNothing and
// is stopped by FamPetCarried; in 79 and 80 the pet checks come before the pet's values, which
// read 0 without one. Limits are whole numbers: growth above 4999 means 5000 or more, and fatigue
// below 200 is the same as at most 199. In 114 Holds with Lt and 1 passes only when no 58384 is
// held.
const Row kFamilyRows[] = {
    {20, {FamNotMarried, FamSect10, FamSect19}, FamMarry},
    {21, {NeedRole(R::MarriedFully, Cmp::Ne, 0, "你不是已婚者")}, FamDivorce},
    {23, {NeedRole(R::MercenaryFollows, Cmp::Ne, 0, "目前无佣兵跟随,无法使用此指令")},
     FamSend<&Tzor_MsgSender::SendMercenaryRequest2>},
    {24, {}, FamMercenaryList},
    {28, {FamSect10, FamSect19, Money(1999, "钱不够"), NeedRole(R::Married, Cmp::Eq, 0, "已婚者不能预约婚礼")},
     FamBookWedding},
    {29, {}, QueueRowBytes, ServiceWindow{}, 0, false, {138, 9}},
    {32, {}, FamJailList, ServiceWindow::JailList, 0},
    {34, {}, FamJailList, ServiceWindow::JailList, 2},
    {35, {}, OpenRow, ServiceWindow::FaceOff},
    {36, {}, FamPickRow, ServiceWindow{}, static_cast<int32_t>(PlayerPick::Wedding)},
    {38, {NeedRole(R::PetsFull, Cmp::Eq, 0, FamPetsFull), NeedRole(R::PetCarried, Cmp::Eq, 0, FamPetOnHand)},
     OpenRow, ServiceWindow::PetStore},
    {39, {}, QueueRowBytes, ServiceWindow{}, 0, false, {138, 13}},
    {42, {NeedRole(R::PetHoldsNothing, Cmp::Ne, 0, "目前Q宝还有金钱或物品,无法寄养"), FamPetCarried,
          Need(F::PetAway, Cmp::Eq, 0, "目前Q宝外出,无法寄放Q宝"), Money(999, FamNoSilver)},
     QueueRowBytes, ServiceWindow{}, 0, false, {151, 10}},
    {43, {NeedRole(R::PetWithPlayer, Cmp::Ne, 0, "目前无Q宝可供领取"),
          NeedRole(R::PetCarried, Cmp::Eq, 0, "身上已有一只Q宝,无法再领取,请先寄养")},
     QueueRowBytes, ServiceWindow{}, 0, false, {151, 9}},
    {44, {NeedRole(R::PetsFull, Cmp::Eq, 0, FamPetsFull), NeedRole(R::PetCarried, Cmp::Eq, 0, FamPetOnHand)},
     QueueRowBytes, ServiceWindow{}, 0, false, {151, 7, 2}},
    {45, {FamPetCarried, Need(F::PetAway, Cmp::Eq, 0, "目前Q宝外出,无法治疗"), Money(499, FamNoSilver)},
     QueueRowBytes, ServiceWindow{}, 0, false, {151, 19}},
    {46, {FamPetCarried, Need(F::PetAway, Cmp::Eq, 0, "目前Q宝外出,无法休息"), Money(99, FamNoSilver)},
     QueueRowBytes, ServiceWindow{}, 0, false, {151, 20}},
    {67, {Need(F::HasMount, Cmp::Eq, 0, "已有马匹跟随")}, FamSend<&Tzor_MsgSender::SendHorseRequest3>},
    {68, {Need(F::HasMount, Cmp::Ne, 0, "无马匹跟随")}, FamStableHorse},
    {79, {Need(F::HasPetObject, Cmp::Ne, 0, FamNoPet), Need(F::PetAway, Cmp::Eq, 0, "Q宝外出或修行去,无法使用此指令"),
          FamPetCarried, NeedRole(R::PetKind, Cmp::Ne, 52009, "猫头鹰和蝙蝠不能开发职业技能"),
          NeedRole(R::PetInnateExperience, Cmp::Eq, 0, "你的Q宝已开发过职业技能"),
          NeedRole(R::PetGrowth, Cmp::Ge, 30000, FamTraining), NeedRole(R::PetMoney, Cmp::Ge, 30000, FamTraining),
          NeedRole(R::PetMood, Cmp::Ge, 50, FamTraining), NeedRole(R::PetFatigue, Cmp::Le, 199, FamTraining)},
     QueueRowBytes, ServiceWindow{}, 0, false, {151, 27, 0}},
    {80, {Need(F::HasPetObject, Cmp::Ne, 0, FamNoPet), Need(F::PetAway, Cmp::Eq, 0, "Q宝外出或修行去,无法使用此指令"),
          FamPetCarried, NeedRole(R::PetGrowth, Cmp::Gt, 4999, FamTraining),
          NeedRole(R::PetMoney, Cmp::Gt, 2999, FamTraining), NeedRole(R::PetMood, Cmp::Gt, 49, FamTraining),
          NeedRole(R::PetFatigue, Cmp::Lt, 200, FamTraining)},
     OpenRow, ServiceWindow::PetSkillChoice},
    {81, {}, FamSend<&Tzor_MsgSender::SendPetRequest33>},
    {83, {Money(2999999, "身上钱不够")}, FamPaidDivorce},
    {114, {Need(F::MerchantFigure, Cmp::Ne, 0, "不是商人 无法购买枭"),
           CheckRow{Check::Holds, Cmp::Lt, 58384, 1, "已经有一支枭了"},
           Need(F::LevelValue, Cmp::Gt, 75, "等级过低 无法购买枭"),
           NeedRole(R::BagItemsExceptFifth, Cmp::Lt, 300, "空间或负重不足")},
     FamSend<&Tzor_MsgSender::SendServiceRequest50>},
    {118, {Need(F::MeridianRelaxed, Cmp::Eq, 0, "你已经是舒精活脉状态 还来找我做什么"),
           NeedAttr(43, Cmp::Gt, 19999999, "实战经验不足 无法舒精活脉"), NeedAttr(61, Cmp::Gt, 499, "名声不足 无法舒精活脉"),
           NeedAttr(68, Cmp::Gt, 499, "江湖历练不足 无法舒精活脉"),
           // The skill groups' levels are the even codes from 100 in group order: inner power (6th),
           // lightness (8th), dodging (13th) and parrying (14th).
           NeedAttr(110, Cmp::Gt, 119, "基本内功等级不足 无法舒精活脉"),
           NeedAttr(114, Cmp::Gt, 119, "基本身法等级不足 无法舒精活脉"),
           NeedAttr(124, Cmp::Gt, 119, "基本内功等级不足 无法舒精活脉"),
           NeedAttr(126, Cmp::Gt, 119, "基本内功等级不足 无法舒精活脉"),
           NeedRole(R::InnerArtAllowed, Cmp::Ne, 0, "勾选影响精气神的内功,无法舒精活脉")},
     FamSend<&Tzor_MsgSender::SendServiceRequest56>},
    {130, {NeedRole(R::StuntPointsLeft, Cmp::Ge, 0, "无剩余绝技点数")}, OpenRow, ServiceWindow::StuntPoints},
    {142, {Online("上线时数不足"), Need(F::MerchantFigure, Cmp::Eq, 0, "商人不能拥有此武器"),
           Need(F::AttributeWeaponsFull, Cmp::Eq, 0, "养成武器数量上限已满"), Holds(44025, 2, FamNoMaterial),
           Holds(44015, 3, FamNoMaterial), Holds(44170, 5, FamNoMaterial)},
     OpenRow, ServiceWindow::FeatureChoiceList, 5},
    {143, {FamWeapon, Money(299999, "金钱不足"), Holds(44015, 1, FamNoMaterial)}, FamRaisedWeapon, ServiceWindow{}, 57},
    {144, {FamWeapon, Money(499999, "金钱不足"), NeedRole(R::EssenceBreathSpiritThird, Cmp::Ne, 0, "精气神不足")},
     FamRaisedWeapon, ServiceWindow{}, 58},
    {146, {Money(9999, "金钱不足！"), Need(F::SharkPresent, Cmp::Eq, 0, "你已经有鲨鱼了！")}, QueueRowBytes,
     ServiceWindow{}, 0, false, {159, 8}},
    {147, {FamShark}, OpenRow, ServiceWindow::SharkMenu},
    {148, {FamShark, Need(F::SharkSatiety, Cmp::Gt, 10, "饱食度不足，无法参与比赛...")}, FamSharkRace},
    {183, {}, FamAncientWeapon},
    {201, {CheckRow{Check::Slots, Cmp::Ge, 44091, 10, "条件不足"}, CheckRow{Check::Slots, Cmp::Ge, 37185, 3, "条件不足"},
           NeedAttr(60, Cmp::Ge, 3600000, "条件不足")},
     OpenRow, ServiceWindow::FeatureChoiceList, 34},
    {202, {Need(F::GuardianHeld, Cmp::Ne, 0, "没有寄祀的守护神")}, OpenRow, ServiceWindow::FeatureChoiceList, 35},
    {214, {}, FamHeavenWeapons},
    {215, {}, FamElixirs},
    {216, {Need(F::ForceEffectActive, Cmp::Eq, 0, "请先卸劲")}, FamConvertElixir},
    {219, {Online("上线时数不足"), Money(9998, "钱不够")}, FamPickRow, ServiceWindow{},
     static_cast<int32_t>(PlayerPick::Treasure)},
};

}  // namespace

// Searched after StorageRows and before the organisation and event tables, so a number repeated
// there would run the row from here.
std::span<const Row> FamilyRows() { return kFamilyRows; }

}  // namespace svc
