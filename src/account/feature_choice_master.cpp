/*
 * Turns clicks on the master's menu, the apprentice lists, the inlay list and the duel choice into
 * server requests. A line handler checks the line and the role, then sends through the message
 * sender, refills the same list window, or starts a character pick whose callback reads the picked
 * id later. What has to survive from one click to the next, such as the purpose of the apprentice
 * list, is kept in TheMasterChoiceState and must be set before that list is clicked. A challenge
 * opens a waiting dialog under an id of 0, 1 or 2, and AnswerDuelWait uses that id to withdraw the
 * matching request.
 */
#include "account/feature_choice_master.h"

#include <algorithm>

#include "account/dask_form.h"
#include "account/feature_choice_common.h"
#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/client_options.h"
#include "base/gbk.h"
#include "base/global.h"
#include "martial/quen_kf_unit.h"
#include "net/card_requests.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/ground_pointer.h"
#include "world/scene_events/vosk_effects.h"
#include "world/window_openers.h"
#include "world/org_state.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

using namespace fchoice;

MasterChoiceHooks& TheMasterChoiceHooks() {
    static MasterChoiceHooks hooks;
    return hooks;
}

// Built on the first call and shared by the whole program, so a second choice overwrites what the
// first one left.
MasterChoiceState& TheMasterChoiceState() {
    static MasterChoiceState state;
    return state;
}

namespace {

constexpr int32_t PickPointer = 6, DuelPointer = 1;
constexpr int32_t DuelSeconds = 60;
constexpr int32_t DeathDuelMap = 2807;
constexpr uint16_t DeathDuelTicket = 37840;  // the life-and-death ticket the death-duel map asks for
constexpr int32_t ExpelFame = 2000;

Tzor_MsgSender* Sender() { return find<Tzor_MsgSender>(); }

Tzor_Man* OwnMan() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

// Goes from id to table index to record. The result can be null, at least when there is no player
// manager, so callers test it before use.
const Tzor_Player* PlayerOf(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    return players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
}

// An empty name gives null without a lookup, so a record with a blank name can't be taken for the
// target.
const Tzor_Player* PlayerNamed(const std::string& name) {
    auto* players = find<Tzor_PlayerManager>();
    return players && !name.empty() ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
}

// A merchant is told by the face number alone: 11 to 18 or 138 to 145, so 18 is one and 19 is not.
// An id with no character in the scene counts as no merchant, and the caller goes on.
bool IsMerchant(int32_t id) {
    auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->FindMan(id) : nullptr;
    if (!man) return false;
    const int32_t face = man->GetFace();
    return (face >= 11 && face <= 18) || (face >= 138 && face <= 145);
}

// Team id 0 means no team and is never looked up. Callers treat a null party like a party led by
// someone else.
const Tzor_Party* OwnParty(const Tzor_Role& role) {
    auto* parties = find<Tzor_PartyManager>();
    return parties && role.GetTeamId() ? parties->FindParty(role.GetTeamId()) : nullptr;
}

void ShowTeachingConditions(TDask_Form& list) {
    OpenChoiceList(list, 295, "传 授 武 功 学 习 条 件 设 定"_gbk);
    if (const auto* arts = find<TQuen_KFManager>()) {
        // The first blank name ends the list, as does a full window; arts after a blank one are
        // not shown.
        for (const auto& [art, name] : arts->teachingConditions) {
            if (name.empty() || list.LineCount() >= static_cast<int32_t>(TQuen_KFManager::TeachingConditionCapacity))
                break;
            list.AddLine(name);
            // Value and string are pushed in step with the line, because ChooseTeachingCondition
            // reads both back by the 1-based line number. Skipping one of them would pair later
            // lines with the wrong art.
            list.values1.push_back(art);
            list.lineStrings.push_back(name);
        }
    }
    list.onClick = [&list](int32_t line) { ChooseTeachingCondition(list, line); };
    ShowChoiceList(list);
}

// Shows the notice itself, so a caller only has to return on false.
bool HasApprentices(const Tzor_Role& role) {
    if (role.CountApprentices() > 0) return true;
    Notice("你没有徒弟 无法使用此指令"_gbk);
    return false;
}

}  // namespace

// A missing martial-art manager counts as teaching not set up. Only the player's own side is
// checked here; PickApprentice checks the chosen character once the pick has hit.
void TakeApprentice() {
    const auto* arts = find<TQuen_KFManager>();
    if (!arts || !arts->teachingSetUp) return Notice("你已经达到师父的条件 但你还没有设定武功传授"_gbk);
    if (ClientOption(MasterSwitchOption) == 0) return Notice("请先打开师徒关系开关"_gbk);
    BeginCharacterPick(PickPointer, PickApprentice);
}

void ChooseMasterCommand(TDask_Form& list, int32_t line) {
    const Tzor_Role* role = Role();
    if (!role) return;
    auto& hooks = TheMasterChoiceHooks();
    auto& state = TheMasterChoiceState();
    switch (line) {
        case 1:
            if (auto* s = Sender()) s->SendTeachingRequest20(DWord(static_cast<uint32_t>(role->id)));
            if (hooks.openTeachingWindow) hooks.openTeachingWindow();
            return;
        case 2:
            // The request goes out first, but the list is filled at once from the conditions the
            // manager holds now; nothing here waits for a reply.
            if (auto* s = Sender()) s->SendTeachingRequest20(DWord(static_cast<uint32_t>(role->id)));
            ShowTeachingConditions(list);
            return;
        case 3: return TakeApprentice();
        case 4:
        case 5:
            if (role->GetSect() == 0) return Notice("你没有门派 无法使用此指令"_gbk);
            if (!HasApprentices(*role)) return;
            state.apprenticeListMode = line == 4 ? 2 : 3;
            ShowApprenticeList(list, true);
            return;
        case 6:
            if (!HasApprentices(*role)) return;
            // The fame limit binds only a role with a sect: 1999 is refused, 2000 passes, and a
            // role without a sect passes with any fame.
            if (role->GetSect() != 0 && role->Attr(61) < ExpelFame) return Notice("名声低于2000不能开除徒弟"_gbk);
            state.apprenticeListMode = 1;
            ShowApprenticeList(list, true);
            return;
        // The query skips HasApprentices, so a role without apprentices gets an empty list instead
        // of a notice.
        case 7: ShowApprenticeList(list, false); return;
        default: return;
    }
}

void ShowApprenticeList(TDask_Form& list, bool withClick) {
    const Tzor_Role* role = Role();
    if (!role) return;
    OpenChoiceList(list, 295, "徒弟名单"_gbk);
    // Id 0 ends the list, so the ids must stand without gaps: of 12, 0, 34 only 12 would be shown.
    for (size_t i = 0; i < role->apprentices.size() && role->apprentices[i] != 0; ++i) {
        list.AddLine(role->apprenticeNames[i]);
        list.values1.push_back(role->apprentices[i]);
        list.lineStrings.push_back(role->apprenticeNames[i]);
    }
    if (withClick) list.onClick = [&list](int32_t line) { ChooseApprentice(list, line); };
    ShowChoiceList(list);
    if (!withClick) list.hoverHighlight = false;
}

void ChooseApprentice(TDask_Form& list, int32_t line) {
    auto* s = Sender();
    // Line numbers start at 1, and the range check has to come before the line's value or string
    // is read.
    if (!s || line < 1 || line > list.LineCount()) return;
    switch (TheMasterChoiceState().apprenticeListMode) {
        // Expelling names the apprentice by id, while the two warning requests send the name kept
        // for the line. Mode 0 sends nothing.
        case 1: s->SendTeachingRequest9(DWord(static_cast<uint32_t>(list.Value1(line)))); return;
        case 2: s->SendTeachingRequest10(list.LineString(line)); return;
        case 3: s->SendTeachingRequest11(list.LineString(line)); return;
        default: return;
    }
}

void ChooseTeachingCondition(TDask_Form& list, int32_t line) {
    if (line < 1 || line > list.LineCount()) return;
    const int32_t art = list.Value1(line);
    // Arts 8001 to 8015 keep the system's own conditions, so the restriction window is not opened
    // for them.
    if (art >= 8001 && art <= 8015) return Notice("基本武功学习条件比照系统设定"_gbk);
    if (auto& open = TheMasterChoiceHooks().openLearnRestriction) open(static_cast<uint16_t>(art), list.LineString(line));
}

void StartBecomeApprentice() { BeginCharacterPick(PickPointer, PickMaster); }

void PickMaster() {
    const int32_t id = PickedCharacterId();
    const Tzor_Role* role = Role();
    if (id == 0 || !role || id == role->id) return;
    const Tzor_Player* target = PlayerOf(id);
    // A role with a sect needs a target that is known and of the same sect; a target without a
    // player record is refused too. A role without a sect may ask anyone but itself.
    if (role->GetSect() != 0 && (!target || target->sectId != role->GetSect()))
        return Notice("只能拜同门派的人为师"_gbk);
    if (auto* s = Sender()) s->SendTeachingRequest7(DWord(static_cast<uint32_t>(id)));
}

void PickApprentice() {
    const int32_t id = PickedCharacterId();
    const Tzor_Role* role = Role();
    if (id == 0 || !role || id == role->id) return;
    // The existing apprentices are searched before the merchant test, so a second request for the
    // same character never goes out.
    if (std::find(role->apprentices.begin(), role->apprentices.end(), id) != role->apprentices.end())
        return Notice("他已经是你的徒弟了"_gbk);
    if (IsMerchant(id)) return Notice("商人无法拜师"_gbk);
    if (auto* s = Sender()) s->SendTeachingRequest8(DWord(static_cast<uint32_t>(id)));
}

void AnswerApprenticeRequest(bool ok, int32_t requesterId) {
    // The body is the requester's id followed by one byte, 1 for yes and 2 for no.
    if (auto* s = Sender()) s->SendTeachingRequest16(DWord(static_cast<uint32_t>(requesterId)) + Bytes({ok ? 1 : 2}));
}

void ShowCastrationInfo() {
    const Tzor_Role* role = Role();
    if (!role) return;
    if (role->Attr(64) != 1) return Notice("女生无法使用此功能"_gbk);
    if (role->Attr(37) == 1) return Notice("你已自宫过了"_gbk);
    if (auto& open = TheMasterChoiceHooks().openCastrationInfo) open();
}

void ChooseInlayMode(int32_t line) {
    if (line != 1 && line != 2) return;
    TheWindowOpeners().Open(ServiceWindow::Inlay, line + 2);
}

void ChooseDuelWay(TDask_Form&, int32_t line) {
    if (line == 1) {
        TheMasterChoiceState().duelMode = 0;
        // The near duel picks its partner in the scene with the challenge pointer.
        BeginCharacterPick(DuelPointer, [] {
            // A character found in the scene passes on its target id, which SparWithPicked ignores
            // when it is -1. An id without a character is used as picked.
            const int32_t picked = PickedCharacterId();
            if (picked == 0) return;
            const auto* men = find<Tzor_ManManager>();
            const Tzor_Man* man = men ? men->FindMan(picked) : nullptr;
            SparWithPicked(man ? man->GetTargetId() : picked, false);
        });
    } else if (line == 2) {
        auto& input = TDask_TextInputForm::Open(2);
        input.AskText("请输入对方姓名"_gbk, [](bool ok, const std::string& name) { AnswerDuelName(ok, name); });
    }
}

namespace {

void AskDuelWait(int32_t id, const std::string& prompt, int32_t cancelLeft) {
    auto* wait = find<TDask_OKCancelForm>();
    if (!wait) return;
    wait->AskWithId(id, prompt, [](bool ok, int32_t answeredId) { AnswerDuelWait(ok, answeredId); }, DuelSeconds);
    // The player can only wait or cancel here, since accepting is up to the other side.
    if (wait->okButton) wait->okButton->SetVisible(false);
    if (wait->cancelButton) wait->cancelButton->left = cancelLeft;
}

}  // namespace

void AnswerDuelName(bool ok, const std::string& name) {
    if (!ok) return;
    Tzor_Role* role = Role();
    if (!role) return;
    if (name.empty()) return Notice("姓名不可为空白"_gbk);
    const Tzor_Player* target = PlayerNamed(name);
    if (!target) return Notice("输入名称错误或玩家不在线上"_gbk);
    if (target->id == role->id) return Notice("切磋对象不能是自己"_gbk);
    if (IsMerchant(target->id)) return Notice("无法与商人进行切磋"_gbk);
    auto& state = TheMasterChoiceState();
    auto* s = Sender();
    const std::string targetId = DWord(static_cast<uint32_t>(target->id));
    // In a team only the leader may challenge, with command 23 under dialog id 1; alone it is
    // command 20 under id 0. AnswerDuelWait relies on these pairs, so command and id must change
    // together.
    if (role->GetTeamId() != 0) {
        const Tzor_Party* party = OwnParty(*role);
        if (!party || party->leaderId != role->id) return Notice("你不是队长"_gbk);
        if (party->members.empty()) return Notice("人数不对"_gbk);
        AskDuelWait(1, "等待对方回应中"_gbk, 100);
        if (s) s->SendContestCommand(23, targetId);
    } else {
        const Tzor_Man* own = OwnMan();
        std::string prompt = "等待对方回应中"_gbk;
        if (own && own->mapNumber == DeathDuelMap) prompt += "，需扣除一张生死帖"_gbk;
        AskDuelWait(0, prompt, 70);
        if (s) s->SendContestCommand(20, targetId);
    }
    state.duelMode = 0;
    if (auto& mark = TheMasterChoiceHooks().markDuelWaiting) mark();
}

void SparWithPicked(int32_t targetId, bool duelCard) {
    Tzor_Role* role = Role();
    if (!role || targetId == -1 || targetId == role->id) return;
    if (IsMerchant(targetId)) return Notice("无法与商人进行切磋"_gbk);
    auto* s = Sender();
    const std::string id = DWord(static_cast<uint32_t>(targetId));
    TheMasterChoiceState().duelMode = 0;
    const bool inTeam = role->GetTeamId() != 0;
    // The card counts only outside a team. With a team the call falls through to the team
    // challenge, card or not.
    if (duelCard && !inTeam) {
        AskDuelWait(2, "等待对方回应中，需扣除一张比武帖"_gbk, 70);
        SendDuelInvitation(targetId);
    } else if (inTeam) {
        const Tzor_Party* party = OwnParty(*role);
        if (!party || party->leaderId != role->id) return Notice("你不是队长"_gbk);
        if (party->members.empty()) return Notice("人数不对"_gbk);
        AskDuelWait(1, "等待对方回应中"_gbk, 100);
        if (s) s->SendContestCommand(23, id);
    } else {
        const Tzor_Man* own = OwnMan();
        if (own && own->mapNumber == DeathDuelMap) {
            const BagPage& third = role->Page(3);
            // A slot counts only when it holds the ticket's item number and is marked present.
            const bool ticket = std::any_of(third.slots.begin(), third.slots.end(), [](const InventorySlot& slot) {
                return slot.item == DeathDuelTicket && slot.present != 0;
            });
            if (!ticket) {
                // Nothing went out, so closing this one has no request to withdraw.
                if (auto* wait = find<TDask_OKCancelForm>())
                    wait->AskWithId(0, "没有生死帖，无法进行生死擂台赛"_gbk, [](bool, int32_t) {}, DuelSeconds);
                // Leaves before the mark below, so the stage controller does not start waiting for
                // an answer to a request that was never sent.
                return;
            }
            AskDuelWait(0, "等待对方回应中，需扣除一张生死帖"_gbk, 70);
        } else {
            AskDuelWait(0, "等待对方回应中"_gbk, 70);
        }
        if (s) s->SendContestCommand(20, id);
    }
    if (auto& mark = TheMasterChoiceHooks().markDuelWaiting) mark();
}

void AnswerDuelWait(bool ok, int32_t id) {
    auto* s = Sender();
    // OK needs no message; only a cancelled wait is withdrawn. Id 0 takes back command 20 with 22,
    // id 1 takes back 23 with 25, and id 2 answers the card invitation.
    if (ok || !s) return;
    if (id == 0) s->SendContestCommand(22, {});
    if (id == 1) s->SendContestCommand(25, {});
    if (id == 2) s->SendInvitationAnswer(2, 101);
}
