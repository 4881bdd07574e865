// The command panel's organisation commands: recommending and founding, rules, hand-over, diplomacy,
// ranks and titles, funds, mail to all, members, deposing the leader, the lists, headquarters layout and
// stores, merging, dissolving and the purchase amount. Names typed into the questions are checked here
// and every request that answers a question waits for the role's request quota.
#include <string>
#include <string_view>

#include "base/notices.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "ui/form_instance.h"
#include "hud/zor_commandform.h"
#include "hud/zor_channelpop.h"
#include "hud/zor_commandform_rules.h"
#include "hud/zor_controlform.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/headquarters_names.h"
#include "world/housing_services.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/org_state.h"

namespace {

using notices::Notice;

// The list requests share one stamp; each asks for its own quiet time since the last.
constexpr uint32_t OgRulesGapMs = 5000, OgLayoutGapMs = 2000, OgListGapMs = 1000;

// The sender, when the role's request quota lets one more request out now.
Tzor_MsgSender* OgPaced() {
    // The sender is tested first, so the quota is not asked when nothing could be sent. Without a
    // role there is no quota to ask and the request goes out.
    auto* role = find<Tzor_Role>();
    auto* sender = find<Tzor_MsgSender>();
    if (!sender || (role && role->TakeRequestQuota() == 0)) return nullptr;
    return sender;
}

// The sender without the quota, for requests OgRun sends straight from the menu. Answers to
// questions go through OgPaced instead.
Tzor_MsgSender* OgSender() { return find<Tzor_MsgSender>(); }

// 0 stands for no organisation, and a missing role reads the same.
uint16_t OgOwnOrgId() {
    const auto* role = find<Tzor_Role>();
    return role ? role->GetOrganizationId() : 0;
}

// Membership is what the own player record names; leaving (5016) asks the role instead.
bool OgMember() {
    const Tzor_Player* own = OwnDirectoryRecord();
    return own && own->orgId != 0;
}

// Empty when the manager or the organisation is not found. The callers refuse an empty answer
// before they compare, so an empty own name never matches what was typed.
std::string OgOwnOrgName() {
    auto* orgs = find<Tzor_OrgManager>();
    const Tzor_Organization* org = orgs ? orgs->GetOrg(orgs->IndexOfId(OgOwnOrgId())) : nullptr;
    return org ? org->name : std::string{};
}

// 1 leader .. 5, -1 when the own character is not among the members.
int32_t OgOwnRank() { return OwnOrgRank(); }

// The result is a view into the argument, so the text behind it must outlive it. Only the plain
// space is stripped: for "  ab " first is 2, the last other character is at 3, and two characters
// are kept.
std::string_view OgTrim(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    // A text of nothing but spaces ends here; substr from npos would throw.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Without the input form the question is dropped quietly and the callback never runs.
void OgAskText(const std::string& prompt, Tzor_TextInputForm::TextCallback callback) {
    if (auto* ask = find<Tzor_TextInputForm>()) ask->AskText(prompt, std::move(callback));
}

void OgAskNumber(const std::string& prompt, Tzor_TextInputForm::NumberCallback callback) {
    if (auto* ask = find<Tzor_TextInputForm>()) ask->AskNumber(prompt, 0, std::move(callback));
}

// ---- the organisation manager's answers the questions hand on ----

// The organisation manager's answer shows the refusal of a player not on line and marks the own
// nomination as sent.
void OgRecommend(bool ok, const std::string& name) {
    if (!ok || name.empty()) return;
    if (auto* orgs = find<Tzor_OrgManager>()) orgs->OnNominate(ok, name);
}

// Unlike the other name answers, a cancel or an empty name is passed on too, and OnCreate gets the
// flag to tell them apart.
void OgFound(bool ok, const std::string& name) {
    if (auto* orgs = find<Tzor_OrgManager>()) orgs->OnCreate(ok, name);
}

// The manager refuses a player not on line, the own name for the hand-over and a recruit who already
// belongs to an organisation.
void OgHandOver(bool ok, const std::string& name) {
    if (!ok || name.empty()) return;
    if (auto* orgs = find<Tzor_OrgManager>()) orgs->OnAbdicate(ok, name);
}

void OgRecruit(bool ok, const std::string& name) {
    if (!ok || name.empty()) return;
    if (auto* orgs = find<Tzor_OrgManager>()) orgs->OnRecruit(ok, name);
}

// No money moves for nothing or less.
void OgWithdraw(bool ok, int32_t amount) {
    // Only the amount is tested here; the flag goes to the manager with it, so a cancel carrying a
    // positive amount reaches OnWithdraw with ok false.
    if (amount <= 0) return;
    if (auto* orgs = find<Tzor_OrgManager>()) orgs->OnWithdraw(ok, amount);
}

void OgDonate(bool ok, int32_t amount) {
    if (amount <= 0) return;
    if (auto* orgs = find<Tzor_OrgManager>()) orgs->OnDonate(ok, amount);
}

// The answers of war, help and peace: compared trimmed, sent as typed.
void OgDiplomacy(bool ok, const std::string& text, uint8_t action, const std::string& selfRefusal) {
    // Shared by actions 1 to 3, which differ only in the action byte and the refusal shown for the
    // own organisation's name.
    if (!ok) return;
    const std::string_view trimmed = OgTrim(text);
    if (trimmed.empty()) return Notice("组织名字不能空白"_gbk);
    if (trimmed == OgOwnOrgName()) return Notice(selfRefusal);
    // The quota is asked last, so a blank or own name uses none of it.
    if (auto* sender = OgPaced()) {
        sender->SendOrgDiplomacy(action, text);
        // Marked only when a request was handed to the sender; a refusal by the quota leaves the
        // state as it was.
        TheOrgState().diplomacyRequestState = 1;  // organisation diplomacy
    }
}

// A stamp-paced list request: nothing within `gap` of the last or while its window exists.
bool OgStampAllows(const Tzor_CommandForm& form, uint32_t gap, const char* window) {
    // With the last request at tick 10000, the member list (5019) answers again from 11000, the
    // layout (5024) from 12000 and the rules (5002) from 15000. The caller sets the stamp itself
    // once its other checks have passed.
    if (FrameTick - form.lastOrgListRequest < gap) return false;
    // A null window name leaves the gap as the only test, as 5022 and 5024 use it.
    return !(window && cmdrules::WindowExists(window));
}

void OgAllianceQuestion(const std::string& prompt, void (Tzor_CommandForm::*answer)(bool, const std::string&)) {
    // One question of this kind at a time: while the form exists, a second alliance command does
    // nothing.
    if (find<TDask_TextInputForm>()) return;
    TDask_TextInputForm* ask = &TDask_TextInputForm::Open(1);
    // Only the method pointer is captured. The panel is looked up when the answer comes, so a
    // panel that has gone by then is skipped instead of being reached through a stale pointer.
    ask->AskText(prompt, [answer](bool ok, const std::string& text) {
        if (auto* form = find<Tzor_CommandForm>()) (form->*answer)(ok, text);
    });
}

// Wraps a panel method as a text callback that finds the panel at answer time, so the question
// holds no pointer to it.
template <class F> auto OgPanelAnswer(F method) {
    return [method](bool ok, const std::string& text) {
        if (auto* form = find<Tzor_CommandForm>()) (form->*method)(ok, text);
    };
}

// Each case runs its refusals first and then opens a window, asks a question or sends a request.
// The order of the refusals decides which notice the player sees when several apply, so moving one
// changes the answer.
void OgRun(Tzor_CommandForm& form, int32_t command) {
    // Someone outside the member list gets -1, which is never the leader and also fails the 1 to 4
    // tests below.
    const int32_t rank = OgOwnRank();
    const bool leader = rank == 1;
    const auto* role = find<Tzor_Role>();
    switch (command) {
    case 5000:
        if (cmdrules::StaffSilent()) return;
        // A missing role is refused like too little fame; 20 itself passes.
        if (!role || role->Attr(61) < 20) return Notice("名声要20以上才能推举"_gbk);
        return OgAskText("请输入你要推举的人名字"_gbk, OgRecommend);
    case 5001:
        if (cmdrules::StaffSilent()) return;
        if (leader) return Notice("你已经创立过"_gbk);
        if (!role || role->Attr(61) < 150) return Notice("名声要150以上"_gbk);
        // Reports what is still missing: with 12 points the notice ends in 18.
        if (role->nominationPoints < 30)
            return Notice("举荐值尚少"_gbk + std::to_string(30 - role->nominationPoints));
        return OgAskText("请输入组织的名称"_gbk, OgFound);
    case 5002:
        // The quiet time and the open window are tested before the rank, so a quick second click
        // gives no notice at all.
        if (!OgStampAllows(form, OgRulesGapMs, "Tzor_OrgRuleForm")) return;
        if (!leader) return Notice("第一位阶才能订立"_gbk);
        if (auto* sender = OgSender()) {
            sender->SendOptionValue(5, 2);
            sender->SendOrgRuleRequest(3);
        }
        // The stamp is shared, so this request also holds back the lists of 5019, 5021 and 5022
        // for a second and the layout for two.
        form.lastOrgListRequest = FrameTick;
        return;
    case 5003:
        if (!leader) return Notice("组织位阶是帮主才能让位"_gbk);
        return OgAskText("请输入让位给谁的名字"_gbk, OgHandOver);
    case 5004:
    case 5005:
    case 5006:
        // Only the declaration of war is closed to staff; asking for help and offering peace skip
        // this test.
        if (command == 5004 && cmdrules::StaffSilent()) return;
        if (!leader) return Notice("非帮主"_gbk);
        // All three need the leader and differ in the prompt and the panel method that takes the
        // answer.
        if (command == 5004)
            return OgAskText("请输入欲宣战的组织名字(对方若接战，会扣掉组织金钱20万元，不接战则扣一万元)"_gbk,
                             OgPanelAnswer(&Tzor_CommandForm::DeclareWar));
        if (command == 5005)
            return OgAskText("请输入欲求援的组织名字(对方)"_gbk, OgPanelAnswer(&Tzor_CommandForm::AskOrgHelp));
        return OgAskText("请输入欲谈和的组织名字"_gbk, OgPanelAnswer(&Tzor_CommandForm::OfferPeace));
    case 5007:
    case 5008:
        if (command == 5007 && cmdrules::StaffSilent()) return;
        if (!leader) return Notice("非帮主"_gbk);
        if (command == 5007) return OgAllianceQuestion("请输入欲结盟的组织名字"_gbk, &Tzor_CommandForm::ProposeAlliance);
        return OgAllianceQuestion("请输入欲解除结盟的组织名字"_gbk, &Tzor_CommandForm::BreakAlliance);
    case 5009:
    case 5012:
        if (cmdrules::StaffSilent()) return;
        if (!leader) return Notice(command == 5009 ? "第一位阶才能指定"_gbk : "第一位阶才能赠与封号"_gbk);
        // The same window serves both commands; the mode picks ranks (2) or titles (1).
        return cmdrules::OpenWindow("Tzor_OrgRankForm", command == 5009 ? 2 : 1);
    case 5010:
        if (cmdrules::StaffSilent()) return;
        if (!leader) return Notice("第一位阶才能领钱"_gbk);
        return OgAskNumber("请输入要提钱的数目"_gbk, OgWithdraw);
    case 5015:
        if (cmdrules::StaffSilent()) return;
        // Any member may donate, while taking money out above needs the leader.
        if (!OgMember()) return Notice("你不是组织成员"_gbk);
        return OgAskNumber("请输入要捐钱的数目"_gbk, OgDonate);
    case 5011:
        if (!leader) return Notice("非帮主"_gbk);
        // Nothing is sent yet: the request leaves from ConfirmMailAll after the player agrees to
        // the cost.
        if (auto* ask = find<Tzor_OKCancelForm>())
            ask->AskWithId(0, "寄信给全组织人员，每人每封信需花费组织的钱一百两，确定要寄给全组织人员吗？"_gbk,
                           [](bool ok, int32_t) {
                               if (auto* f = find<Tzor_CommandForm>()) f->ConfirmMailAll(ok);
                           });
        return;
    case 5013:
        if (cmdrules::StaffSilent()) return;
        // Ranks 1 to 4 may recruit; 5 and the -1 of a missing member entry are refused.
        if (rank < 1 || rank > 4) return Notice("无权招收帮众"_gbk);
        return OgAskText("请输入要招收的帮众名字"_gbk, OgRecruit);
    case 5014:
        if (rank < 1 || rank > 4) return Notice("无权开除帮众"_gbk);
        return cmdrules::OpenWindow("TRald_ExpelGang");
    case 5016:
        if (cmdrules::StaffSilent()) return;
        if (leader) return Notice("帮主不能脱离组织"_gbk);
        if (OgOwnOrgId() == 0) return Notice("你未加入组织"_gbk);
        if (auto* sender = OgSender()) sender->SendOrgRuleRequest(1);
        return;
    case 5017: {
        const auto* role = find<Tzor_Role>();
        // OnlineKe counts 48 to the hour: 200 hours are 9600, so 9599 is still refused. This runs
        // before the staff test, so staff with too little time do get the notice.
        if (!role || role->OnlineKe() < 9600) return Notice("上线时间未满200小时..."_gbk);
        if (cmdrules::StaffSilent()) return;
        if (!OgMember()) return Notice("你未加入组织"_gbk);
        if (leader) return Notice("帮主无罢免权"_gbk);
        if (auto* ask = find<Tzor_OKCancelForm>())
            ask->AskWithId(0, "你确定要罢免帮主？"_gbk, [](bool ok, int32_t) {
                if (auto* f = find<Tzor_CommandForm>()) f->ConfirmDepose(ok);
            });
        return;
    }
    case 5018:
        if (!OgMember()) return Notice("你未加入组织"_gbk);
        if (leader) return Notice("帮主无罢免权"_gbk);
        // Sent at once with 2, without a question or the quota; the confirmed deposing of 5017
        // sends 1 through the same message.
        if (auto* sender = OgSender()) sender->SendLeaderRecall(2);
        return;
    case 5019:
        if (!OgStampAllows(form, OgListGapMs, "Tzor_OrgManOnLine")) return;
        if (!OgMember()) return Notice("你未加入组织"_gbk);
        if (auto* sender = OgSender()) sender->SendOrgRuleRequest(4);
        form.lastOrgListRequest = FrameTick;
        return;
    case 5020:
        if (!OgMember()) return Notice("你不属于任何组织,无法使用此功能"_gbk);
        // Still needed after the membership test, because the player record may name an
        // organisation while the member list has no entry for the own character, which gives -1.
        if (rank < 1 || rank > 4) return Notice("你在组织里的位阶不够,无法使用此指令"_gbk);
        if (auto* sender = OgSender()) sender->SendLeaveGang();  // the member-list request [79][7]
        return;
    case 5021:
        if (!OgStampAllows(form, OgListGapMs, "Tzor_ViewOrgRankForm")) return;
        if (!OgMember()) return Notice("你未加入组织"_gbk);
        if (auto* sender = OgSender()) {
            // The same pair of messages as 5002 sends, with 1 and 2 in place of 2 and 3.
            sender->SendOptionValue(5, 1);
            sender->SendOrgRuleRequest(2);
        }
        form.lastOrgListRequest = FrameTick;
        return;
    case 5022:
        if (!OgStampAllows(form, OgListGapMs, nullptr)) return;
        if (!OgMember()) return Notice("你未加入组织"_gbk);
        if (auto* sender = OgSender()) sender->SendOrgInfoRequest();
        form.lastOrgListRequest = FrameTick;
        return;
    case 5023:
        if (!OgMember()) return Notice("你未加入组织"_gbk);
        if (auto* sender = OgSender()) sender->SendComposeCommand(1, 0, {});
        return;
    case 5024:
        if (cmdrules::StaffSilent()) return;
        if (!OgStampAllows(form, OgLayoutGapMs, nullptr)) return;
        if (!OgMember()) return Notice("你未加入组织"_gbk);
        if (rank >= 3) return Notice("二阶以上才能布置"_gbk);
        if (CurrentSceneKind() != 6) return Notice("必须在总坛内才可布置"_gbk);
        if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadModeCursor(0, 65, "cursor\\cur40_02.ani");
        TheHousingServices().StartHeadquartersLayout();
        // No list was asked for, yet the shared stamp is set, so the layout command also delays
        // the next list request.
        form.lastOrgListRequest = FrameTick;
        return;
    case 5025: {
        const auto* men = find<Tzor_ManManager>();
        const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
        const int32_t map = own ? own->mapNumber : 0;
        // Integer division takes in whole blocks of maps: 9725 / 100 is 97, so 9600 to 9799 pass,
        // and 2885 is added by itself. Without an own character the map is 0 and is refused.
        if (map / 100 != 96 && map / 100 != 97 && map != 2885) return Notice("在总坛内才能查询"_gbk);
        auto* sender = OgSender();
        // Map 2885 has its own window and sea-zone request, and the window opens even when there
        // is no sender. The other maps send their number, which at 9799 or less fits the 16-bit
        // field.
        if (map == 2885) {
            cmdrules::OpenWindow("TWemo_InquireDepotForm");
            if (sender) sender->SendSeaZoneCommand(6, {});
            return;
        }
        if (sender) sender->SendComposeCommand(6, static_cast<uint16_t>(map), {});
        return;
    }
    case 5026:
        if (cmdrules::StaffSilent()) return;
        if (!OgMember()) return Notice("你不属于任何组织,无法使用此功能"_gbk);
        if (!leader) return Notice("非帮主无法使用此指令"_gbk);
        return AskMergeOrganisation(OgOwnOrgId());
    case 5027:
        if (!OgMember()) return Notice("你不属于任何组织,无法使用此功能"_gbk);
        if (!leader) return Notice("非帮主无法使用此指令"_gbk);
        return AskDissolveOrganisation();  // typed masked, wiped after sending
    case 5028: {
        const auto& hooks = TheSocialCommandServices();
        const uint16_t own = OgOwnOrgId();
        // Stops at the first entry the own organisation holds, since every path past the next test
        // returns. Testing own for 0 keeps a player without an organisation from matching an entry
        // whose holder reads 0.
        for (int32_t entry = 1; entry <= 8; ++entry) {
            if (own == 0 || HeadquartersHolder(entry) != own) continue;
            // Tested only once a holding is found, so a member whose organisation holds none gets
            // the notice after the loop instead.
            if (!leader) return Notice("您不是帮主,无法使用此指令"_gbk);
            if (cmdrules::WindowExists("TInputEditForm")) return;
            // An unset hook counts as not upgraded and opens nothing. The entry number travels as
            // the window's mode.
            if (hooks.headquartersUpgraded && hooks.headquartersUpgraded(entry)) cmdrules::OpenWindow("TInputEditForm", entry);
            return;
        }
        return Notice("未拥有总坛,或未升级,不能使用此指令"_gbk);
    }
    default:
        return;
    }
}

}  // namespace

namespace cmdrules {
void OrgCommandRule(Tzor_CommandForm& form, int32_t command) { OgRun(form, command); }
}  // namespace cmdrules

// The action bytes run on from here: 1 war, 2 help, 3 peace, then 4 to propose and 5 to break an
// alliance.
void Tzor_CommandForm::DeclareWar(bool ok, const std::string& text) { OgDiplomacy(ok, text, 1, "不能跟自己宣战"_gbk); }
void Tzor_CommandForm::AskOrgHelp(bool ok, const std::string& text) { OgDiplomacy(ok, text, 2, "不能跟自己求援"_gbk); }
void Tzor_CommandForm::OfferPeace(bool ok, const std::string& text) { OgDiplomacy(ok, text, 3, "不能跟自己谈和"_gbk); }

// Works on the text as typed, without OgTrim, for both the checks and the request.
void Tzor_CommandForm::ProposeAlliance(bool ok, const std::string& text) {
    if (!ok) return;
    if (text.empty()) return Notice("组织名字不能空白"_gbk);
    if (text == OgOwnOrgName()) return Notice("不能跟自己挡幅"_gbk);
    if (auto* sender = OgPaced()) {
        sender->SendOrgDiplomacy(4, text);
        TheOrgState().diplomacyRequestState = 1;  // organisation diplomacy
    }
}

// The own name ends quietly here, and diplomacyRequestState is left alone, unlike in the other
// diplomacy answers.
void Tzor_CommandForm::BreakAlliance(bool ok, const std::string& text) {
    if (!ok) return;
    const std::string_view trimmed = OgTrim(text);
    if (trimmed.empty()) return Notice("组织名字不能空白"_gbk);
    if (trimmed == OgOwnOrgName()) return;
    if (auto* sender = OgPaced()) sender->SendOrgDiplomacy(5, text);
}

void Tzor_CommandForm::ConfirmMailAll(bool ok) {
    if (!ok) return;
    // The pigeon hangs on the control panel and may be absent by itself, so both are tested.
    if (auto* panel = find<Tzor_ControlForm>(); panel && panel->pigeon) panel->pigeon->mailWindowState = 3;
    if (auto* sender = OgPaced()) sender->SendOrgMailAll();
}

void Tzor_CommandForm::ConfirmDepose(bool ok) {
    if (!ok) return;
    if (auto* sender = OgPaced()) sender->SendLeaderRecall(1);
}
