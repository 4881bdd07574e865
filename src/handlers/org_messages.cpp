/*
 * Applies the server's organisation messages to the directory, the players, the own role and the
 * rank state, and reports them as notices or windows. HandleOrgMessage picks a handler by type,
 * while HandleOrgDiplomacy sorts its sub-codes and passes the merge ones to HandleOrgMerge.
 * Membership is held in several places at once (player, role, member slots, ranks), so the
 * handlers change them together and often compare organisations before overwriting them. A merge
 * request runs over several steps, from dialog to password to reply, linked by the stored leader
 * id.
 */
#include "handlers/org_messages.h"

#include <utility>

#include "account/zor_dialogs.h"
#include "account/zor_newrole.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "account/feature_choice_list.h"
#include "handlers/account.h"
#include "base/scene_need.h"
#include "hud/chat_options.h"
#include "hud/zor_commandform.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "society/windows/org_compete_news.h"
#include "society/windows/zor_orginviteform.h"
#include "society/windows/zor_orgrankform.h"
#include "society/windows/zor_orgruleform.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/org_state.h"

namespace {

constexpr size_t SheetBytes = 1807;
// Counted after the sub-code byte, so the shortest body that holds the news is 704 bytes.
constexpr size_t WarNewsBytes = 703;

// The leader who asked to merge, kept for the answer.
int32_t mergeLeader = 0;

// An id the handlers keep as a non-negative value: a set top bit ends the message.
int32_t IdAt(std::string_view body, size_t offset) {
    const int32_t id = bytes::GetI32(body, offset);
    if (id < 0) throw RangeError("negative id");
    return id;
}

int32_t OwnId() {
    const auto* role = find<Tzor_Role>();
    return role ? role->id : 0;
}

// 0 means no organisation as well as no role yet, so callers comparing against it often rule out 0
// first.
uint16_t OwnOrg() {
    const auto* role = find<Tzor_Role>();
    return role ? role->GetOrganizationId() : 0;
}

// Null for an id that is not among the known players. Many handlers use this as the test for
// whether a name can be shown.
Tzor_Player* PlayerOf(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    return players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
}

std::string NameOf(int32_t id) {
    const Tzor_Player* p = PlayerOf(id);
    return p ? p->GetName() : std::string();
}

// The own character's organisation is kept twice, in the player record and in the role. Both are
// written here so that OwnOrg and the player list agree.
void SetOrgOf(int32_t id, uint16_t org) {
    if (Tzor_Player* p = PlayerOf(id)) p->orgId = org;
    if (id == OwnId())
        if (auto* role = find<Tzor_Role>()) role->SetOrganizationId(org);
}

Tzor_OrgManager& Orgs() { return NeedForMessage<Tzor_OrgManager>(); }

// The record of the organisation; an id the directory does not hold ends the message.
Tzor_Organization& KnownOrg(uint16_t id) {
    Tzor_Organization* org = Orgs().GetOrg(Orgs().IndexOfId(id));
    if (!org) throw RangeError("organisation not in the directory");
    return *org;
}

// Unlike KnownOrg, an unknown id gives an empty name and the message goes on.
std::string OrgName(uint16_t id) {
    Tzor_Organization* org = Orgs().GetOrg(Orgs().IndexOfId(id));
    return org ? org->name : std::string();
}

// The record goes, and every known player of it (the own character too) moves to `to`.
void MoveMembers(uint16_t from, uint16_t to) {
    // Erasing the record means its name can no longer be looked up, so a caller that needs it must
    // fetch it beforehand.
    const int32_t at = Orgs().IndexOfId(from);
    if (at >= 0) Orgs().orgs.erase(Orgs().orgs.begin() + at);
    TheOrgState().Forget(from);
    if (auto* players = find<Tzor_PlayerManager>()) {
        // Target 0 means the members end up without an organisation, as after a dissolution; any
        // other target is a merge.
        if (to == 0) players->ClearOrganization(from);
        else players->ReplaceOrganization(from, to);
    }
    // Without the test for 0, a role that has no organisation would match a `from` of 0 and be
    // moved into `to`.
    if (from != 0 && OwnOrg() == from)
        if (auto* role = find<Tzor_Role>()) role->SetOrganizationId(to);
}

void Notice(const std::string& text) { notices::Notice(text, 0); }

std::string Text(std::string_view body, size_t from) {
    // substr throws when the offset lies past the end, so a body without the text gives an empty
    // string instead.
    return from < body.size() ? std::string(body.substr(from)) : std::string();
}

}  // namespace

void HandleNomination(const std::string& body) {
    const int32_t nominator = IdAt(body, 0), nominee = IdAt(body, 4);
    auto* role = find<Tzor_Role>();
    if (!role) return;
    // Tested first: somebody who nominates himself gets the confirmation and not the nominee's
    // point.
    if (nominator == role->id) {
        role->ClearNominating();
        Notice("推举成功"_gbk);
    } else if (nominee == role->id) {
        // The byte stops at 255 and says so, rather than wrapping to 0.
        role->AddNominationPoint();
        Notice("有人推举你，目前举荐值是"_gbk + std::to_string(role->nominationPoints));
    }
}

void HandleOrgFounded(const std::string& body) {
    const int32_t founder = IdAt(body, 0);
    const uint16_t org = bytes::GetU16(body, 4);
    const std::string name = CutGbkWhole(Text(body, 6), Tzor_Organization::NameBytes);
    if (founder == OwnId())
        if (auto* role = find<Tzor_Role>()) {
            role->SetOrganizationId(org);
            // Points collected while being nominated end with the founding. This happens for the
            // own role only.
            role->ClearNominationPoints();
        }
    // Done apart from the role, as the founder may be another player in view.
    if (Tzor_Player* p = PlayerOf(founder)) p->orgId = org;
    // A known id is the same organisation told again: its record is renewed, never doubled.
    Tzor_Organization& record = *Orgs().GetOrg(Orgs().AddOrg(org));
    record.name = name;
    // Slot 0 is the leader's, and rank 1 goes with it. The hand-over below relies on the same
    // slot.
    record.memberIds[0] = founder;
    TheOrgState().Ranks(org)[0] = 1;
    if (PlayerOf(founder)) Notice(NameOf(founder) + "创立"_gbk + name + "组织"_gbk);
}

void HandleLeaderHandOver(const std::string& body) {
    const int32_t from = IdAt(body, 0), to = IdAt(body, 4);
    // Fetched before any change, so an organisation missing from the directory ends the message
    // with nothing altered.
    Tzor_Organization& org = KnownOrg(bytes::GetU16(body, 8));
    // The new leader's old slot is emptied before slot 0 is written, or he would hold two. With
    // slots {10, 20, 30} and 30 taking over, they become {30, 20, 0}.
    for (int32_t& id : org.memberIds)
        if (id == to) id = 0;
    org.memberIds[0] = to;
    if (PlayerOf(from) && PlayerOf(to))
        Notice("「"_gbk + org.name + "」"_gbk + "的"_gbk + NameOf(from) + "将帮主的位置让给"_gbk + NameOf(to));
}

void HandleOrgRankChange(const std::string& body) {
    const int32_t member = IdAt(body, 0);
    const uint8_t rank = bytes::At(body, 4);
    const uint16_t orgId = bytes::GetU16(body, 5);
    // Comes before the directory lookup, so the player is assigned even if the record turns out to
    // be missing. It also lets the comparison with OwnOrg at the end see the new organisation when
    // the member is the own character.
    SetOrgOf(member, orgId);
    Tzor_Organization& org = KnownOrg(orgId);
    auto& ranks = TheOrgState().Ranks(orgId);
    int32_t matches = 0;
    for (size_t k = 0; k < Tzor_Organization::Members; ++k) {
        if (org.memberIds[k] != member) continue;
        // Counts slots found, not slots changed, so the search for a free slot is skipped for a
        // member who already has one.
        ++matches;
        if (rank == 5) org.memberIds[k] = 0;
        else ranks[k] = rank;
    }
    // Rank 5 takes a member out of the slots: one who holds none is not given one.
    if (matches == 0 && rank != 5)
        for (size_t k = 0; k < Tzor_Organization::Members; ++k)
            if (org.memberIds[k] == 0) {
                // The first empty slot is taken and the loop stops, so the member is entered once.
                // With no empty slot nothing is stored, yet the notice below still appears.
                org.memberIds[k] = member;
                ranks[k] = rank;
                break;
            }
    if (orgId == OwnOrg()) {
        // A member who is not among the known players is named by the name kept in the
        // organisation manager.
        const std::string name = PlayerOf(member) ? NameOf(member) : Orgs().rankChangeName;
        Notice(name + "在帮里的位阶改变"_gbk);
    }
}

void HandleOrgMoney(const std::string& body) {
    const uint32_t own = bytes::GetU32(body, 0);
    const int64_t orgMoney = bytes::GetI64(body, 4);
    // The player's own money is stored in the role; the organisation's amount, a signed 64-bit
    // value, is only shown.
    if (auto* role = find<Tzor_Role>()) role->SetAttribute(60, own);
    Notice("目前尚余："_gbk + std::to_string(own) + " " + "组织尚余："_gbk + std::to_string(orgMoney));
}

void HandleOrgTitle(const std::string& body) {
    const int32_t granter = IdAt(body, 0), receiver = IdAt(body, 4);
    const std::string title = Text(body, 8);
    // The title is announced and not stored, and only when both players are known.
    if (PlayerOf(granter) && PlayerOf(receiver))
        Notice(NameOf(granter) + "赠与"_gbk + NameOf(receiver) + "'" + title + "'" + "封号"_gbk);
}

void HandleOrgInvitation(const std::string& body) {
    const int32_t inviter = IdAt(body, 0);
    // While an invitation window is open, further invitations are dropped without a reply.
    if (find<Tzor_AskJoinOrgForm>()) return;
    // A sheet cut short ends the message: the window reads all 1807 bytes.
    const std::string_view sheet = bytes::Slice(body, 4, SheetBytes);
    // The answer goes back to the inviter by name: without one there is nobody to answer.
    if (!PlayerOf(inviter)) return;
    // Name and sheet travel as one string, with "@#@" marking where the name ends.
    Tzor_AskJoinOrgForm::Open(NameOf(inviter) + "@#@" + std::string(sheet));
}

void HandleOrgJoinAnswer(const std::string& body) {
    const int32_t player = IdAt(body, 0);
    const uint8_t answer = bytes::At(body, 4);
    const uint16_t org = bytes::GetU16(body, 5);
    if (answer == 0) {
        if (PlayerOf(player)) Notice(NameOf(player) + "拒绝加入组织"_gbk);
    } else if (answer == 1) {
        if (!PlayerOf(player)) return;
        // Set before the comparison, so when the own character is the one who joined, OwnOrg
        // already matches and the notice appears. Answers other than 0 and 1 do nothing.
        SetOrgOf(player, org);
        if (org == OwnOrg()) Notice(NameOf(player) + "同意加入组织"_gbk);
    }
}

void HandleOrgExpel(const std::string& body) {
    const int32_t by = IdAt(body, 0), expelled = IdAt(body, 4);
    const Tzor_Player* expeller = PlayerOf(by);
    // Only members of the expeller's organisation are told. This has to run before the expelled
    // player's organisation is cleared: if that is the own character, OwnOrg would be 0 by then
    // and the notice would be lost.
    if (expeller && OwnOrg() != 0 && expeller->orgId == OwnOrg()) {
        // If the expelled player is not known, only the expeller is told, using the name kept in
        // the manager.
        if (PlayerOf(expelled)) Notice(NameOf(by) + "将"_gbk + NameOf(expelled) + "逐出组织"_gbk);
        else if (by == OwnId()) Notice(NameOf(by) + "将"_gbk + Orgs().rankChangeName + "逐出组织"_gbk);
    }
    // Outside the condition, so an expulsion in a foreign organisation updates the player as well.
    SetOrgOf(expelled, 0);
}

void HandleOrgLeave(const std::string& body) {
    const int32_t player = IdAt(body, 0);
    const Tzor_Player* p = PlayerOf(player);
    if (!p) return;
    // The server sends only the player, so the organisation is taken from his record while it
    // still holds it.
    const uint16_t org = p->orgId;
    // Without a directory entry the slots are skipped, but the player still leaves. Slot and rank
    // are zeroed together, so the next holder of the slot does not inherit the rank.
    if (Tzor_Organization* record = Orgs().GetOrg(Orgs().IndexOfId(org))) {
        auto& ranks = TheOrgState().Ranks(org);
        for (size_t k = 0; k < Tzor_Organization::Members; ++k)
            if (record->memberIds[k] == player) record->memberIds[k] = ranks[k] = 0;
    }
    if (org != 0 && org == OwnOrg()) Notice(NameOf(player) + "已经脱离组织"_gbk);
    // Last on purpose: it may reset OwnOrg, which the notice above compares with.
    SetOrgOf(player, 0);
}

void HandleOrgRankView(const std::string& body) {
    if (find<Tzor_ViewOrgRankForm>()) return;
    const uint16_t first = bytes::GetU16(body, 0);
    const int64_t second = bytes::GetI64(body, 2);
    const uint16_t third = bytes::GetU16(body, 10);
    // The fixed fields take 2 + 8 + 2 bytes, so the rest starts at 12. A body of exactly 12 bytes
    // gives an empty rest, not an error.
    Tzor_ViewOrgRankForm::Open(first, second, third, std::string_view(body).substr(12));
}

void HandleOrgRules(const std::string& body) {
    if (find<Tzor_OrgRuleForm>()) return;
    Tzor_OrgRuleForm::Open(body);
}

void HandleRecallVote(const std::string& body) {
    const uint8_t kind = bytes::At(body, 0);
    const auto* role = find<Tzor_Role>();
    const std::string own = role ? role->GetName() : std::string();
    if (kind == 1) Notice(own + "投下罢免票"_gbk);
    else if (kind == 2) Notice(own + "撤销罢免"_gbk);
    else if (kind == 3)
        if (auto* form = find<Tzor_NewRoleForm>()) {
            // Kind 3 is not a vote: it brings new starting values for the character creation form,
            // seven bytes after the kind.
            const std::string_view values = bytes::Slice(body, 1, 7);
            auto& rolled = TheLoginRecord().startingValues;
            // Goes through uint8_t because char may be signed: byte 0xC8 has to arrive as 200, not
            // as a negative number.
            for (size_t i = 0; i < rolled.size(); ++i) rolled[i] = static_cast<uint8_t>(values[i]);
            // Follows the copy, so the reset happens with the new values already in the login
            // record.
            form->ResetAttributes();
        }
}

void HandleLeaderRecalled(const std::string& body) {
    const int32_t recalled = IdAt(body, 0), successor = IdAt(body, 4);
    const uint16_t orgId = bytes::GetU16(body, 8);
    Tzor_Organization& org = KnownOrg(orgId);
    auto& ranks = TheOrgState().Ranks(orgId);
    // The successor's old slot is freed first, then he takes the recalled leader's. In the other
    // order this loop could find him in his new place and wipe it. Slots {10, 20, 30} with 10
    // recalled for 30 become {10, 20, 0} and then {30, 20, 0}, with rank 1 in slot 0.
    for (size_t k = 0; k < Tzor_Organization::Members; ++k)
        if (org.memberIds[k] == successor) {
            org.memberIds[k] = ranks[k] = 0;
            break;
        }
    for (size_t k = 0; k < Tzor_Organization::Members; ++k)
        if (org.memberIds[k] == recalled) {
            // The leader is searched for by id rather than assumed to be in slot 0; if he holds no
            // slot, the successor is not entered.
            org.memberIds[k] = successor;
            ranks[k] = 1;
            break;
        }
    if (PlayerOf(recalled) && PlayerOf(successor))
        Notice(NameOf(recalled) + "的帮主位置被罢免，由"_gbk + NameOf(successor) + "来继任"_gbk);
}

void HandleOrgMembersOnline(const std::string& body) {
    if (find<Tzor_OrgManOnLine>()) return;
    Tzor_OrgManOnLine::Open(body);
}

void HandleOrgMessage(uint8_t type, const std::string& body) {
    using Handler = void (*)(const std::string&);
    // The order is the type order, starting at 78: type 83 is index 5, HandleOrgTitle. A handler
    // inserted in the middle would shift all those behind it.
    static constexpr Handler ByType[] = {
        HandleNomination,    HandleOrgFounded,   HandleLeaderHandOver, HandleOrgRankChange, HandleOrgMoney,
        HandleOrgTitle,      HandleOrgInvitation, HandleOrgJoinAnswer, HandleOrgExpel,      HandleOrgLeave,
        HandleOrgRankView,   HandleOrgRules,     HandleRecallVote,     HandleLeaderRecalled, HandleOrgMembersOnline,
    };
    // The bounds match the 15 entries, so other types are ignored instead of reading outside the
    // table.
    if (type >= 78 && type <= 92) ByType[type - 78](body);
}

void HandleOrgDissolved(const std::string& body) {
    const int32_t by = bytes::GetI32(body, 0);
    const uint16_t org = bytes::GetU16(body, 4);
    // The name comes from the message, so it is still available after MoveMembers has erased the
    // record.
    const std::string name = Text(body, 6);
    MoveMembers(org, 0);
    Notice(NameOf(by) + "解散"_gbk + "了"_gbk + name + "组织"_gbk);
}

// ---- diplomacy (173) ----

void HandleOrgDiplomacy(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    if (sub == 10) {
        const std::string_view news = bytes::Slice(body, 1, WarNewsBytes);
        FormInstance<TDask_OrgsNews>().ShowNews(news);
        return;
    }
    // Sub-codes 11 to 15 and 17 leave here with the whole body, as HandleOrgMerge reads the
    // sub-code again. The diplomacy name and request state stay untouched.
    if ((sub >= 11 && sub <= 15) || sub == 17) return HandleOrgMerge(body);
    if (sub == 16) {
        const std::string_view titles = std::string_view(body).substr(1);
        if (TheOrgState().rankTitleFlag) {
            // The flag works once: the next title list goes to the choice list, and later ones to
            // the member window until it is set again.
            TheOrgState().rankTitleFlag = 0;
            ShowFeatureChoiceList(0, 14, titles);
        } else {
            ShowOrgRankTitles(titles);
        }
        return;
    }
    // These sub-codes carry an answer byte, which moves the name from offset 1 to 2. Those from 18
    // up show nothing below, but their name is still stored.
    const bool answered = (sub >= 4 && sub <= 7) || sub >= 18;
    const uint8_t answer = answered ? bytes::At(body, 1) : 0;
    const std::string name = Text(body, answered ? 2 : 1);
    // The dialog hands back just the kind, so the name of the other side is left on the panel.
    if (auto* panel = find<Tzor_CommandForm>()) panel->pendingDiplomacyName = name;
    uint8_t& requestState = TheOrgState().diplomacyRequestState;
    // State 1 means the request came from our side, which decides who is named as the one
    // answering in sub-codes 4 to 7.
    const bool ownRequest = requestState == 1;
    const std::string word = answer == 1 ? "接受"_gbk : "不接受"_gbk;
    auto ask = [&name](int32_t kind, const std::string& what) {
        auto* dialog = find<Tzor_OKCancelForm>();
        if (!dialog) return;
        dialog->AskWithId(kind, name + what, [](bool ok, int32_t k) {
            // The panel is looked up again when the answer comes, since the one present now may be
            // gone by then.
            if (auto* p = find<Tzor_CommandForm>()) p->AnswerDiplomacy(ok, k);
        });
    };
    switch (sub) {
        case 1: ask(1, "向我方宣战，是否接受？"_gbk); break;
        case 2: ask(2, "向我方求援，是否接受？"_gbk); break;
        case 3: ask(3, "向我方谈和，是否接受？"_gbk); break;
        // The dialog kind is not the sub-code here: an alliance offer, sub-code 8, asks as kind 4.
        case 8: ask(4, "向我方要求结盟，是否接受？"_gbk); break;
        // With our own request the other side is the subject of the sentence (name, accepts or
        // not, our declaration); otherwise we are, answering theirs. The next three follow the
        // same pattern.
        case 4: Notice(ownRequest ? name + word + "我方宣战"_gbk : "我方"_gbk + word + name + "宣战"_gbk); break;
        case 5: Notice(ownRequest ? name + word + "我方求援"_gbk : "我方"_gbk + word + name + "求援"_gbk); break;
        case 6: Notice(ownRequest ? name + word + "我方谈和"_gbk : "我方"_gbk + word + name + "谈和"_gbk); break;
        case 7: Notice(ownRequest ? name + word + "和我方结盟"_gbk : "我方"_gbk + word + name + "結盟"_gbk); break;
        case 9:
            // Without an own organisation in the directory there is no alliance of ours to end.
            if (Orgs().IndexOfId(OwnOrg()) >= 0 && OwnOrg() != 0)
                Notice(name + "与"_gbk + OrgName(OwnOrg()) + "解除同盟"_gbk);
            break;
        default: break;
    }
    // Happens for any sub-code that gets this far, questions included, so a waiting request counts
    // as ours for one message only.
    if (requestState == 1) requestState = 2;
}

// ---- merge requests, dissolution and rank titles (173/11..17) ----

void HandleOrgMerge(const std::string& body) {
    switch (bytes::At(body, 0)) {
        case 11: {
            const uint16_t count = bytes::GetU16(body, 1);
            const int32_t leader = IdAt(body, 3);
            const std::string name = Text(body, 7);
            // Without the options loaded the switch counts as off.
            if (TheChatOptions().Option(AcceptMergeRequestsOption, 0) == 0) return;
            // Kept outside the dialog because OnMergeAnswer and OnMergePassword receive no id. A
            // newer request replaces it.
            mergeLeader = leader;
            auto* dialog = find<Tzor_OKCancelForm>();
            if (!dialog) return;
            // A dialog still showing an earlier question gives up its modal state before it is
            // asked again.
            if (auto* manager = find<Tzor_MenuHandler>(); manager && dialog->visible) manager->SetModal(false, dialog);
            dialog->AskWithKey(
                std::to_string(leader),
                name + "组织"_gbk + "(" + "人数"_gbk + ":" + std::to_string(count) + "人"_gbk + ")" + "的"_gbk +
                    "帮主"_gbk + NameOf(leader) + "询问你是否愿意合并组织?(合并后你的组织会消失!!!)"_gbk,
                [](bool ok, const std::string&) { OnMergeAnswer(ok); });
            break;
        }
        case 12: {
            const uint16_t count = bytes::GetU16(body, 1);
            Notice("你的组织与"_gbk + Text(body, 3) + "(" + "人数"_gbk + ":" + std::to_string(count) + "人"_gbk +
                   ")" + "组织"_gbk + "合并"_gbk);
            break;
        }
        case 13: Notice("双方组织合并后的人数超过最大上限,合并失败!"_gbk); break;
        case 14: Notice("对方帮主不在线上,无法合并组织"_gbk); break;
        case 15: Notice(Text(body, 1) + "组织"_gbk + "拒绝与你们合并"_gbk); break;
        case 17: {
            const uint16_t surviving = bytes::GetU16(body, 1), absorbed = bytes::GetU16(body, 3);
            // Both names are read before MoveMembers erases the absorbed record; afterwards its
            // name would come back empty.
            const std::string survivingName = OrgName(surviving), absorbedName = OrgName(absorbed);
            MoveMembers(absorbed, surviving);
            Notice(survivingName + "组织"_gbk + "合并"_gbk + "了"_gbk + absorbedName + "组织"_gbk);
            break;
        }
        default: break;
    }
}

void OnMergeAnswer(bool accepted) {
    if (!accepted) {
        // Command 6 refuses and needs no password. Acceptance sends nothing yet; it goes on to the
        // password question.
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendOrgMergeCommand(6, {}, mergeLeader);
        return;
    }
    // Typed masked; the input wipes it once answered.
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskPassword("欲合并组织请输入密码"_gbk, [](bool ok, const std::string& text) { OnMergePassword(ok, text); });
}

void OnMergePassword(bool accepted, const std::string& password) {
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    if (accepted) sender->SendOrgMergeCommand(5, password, mergeLeader);
    else sender->SendOrgMergeCommand(6, {}, mergeLeader);
}


std::vector<std::string> RankTitleLines(std::string_view entries) {
    std::vector<std::string> lines;
    std::vector<int32_t> digits;
    // Each entry is a rank byte, a length byte and the name: 2, 3, "abc" moves on by five bytes. A
    // single byte left at the end is not enough for an entry and is skipped.
    for (size_t at = 0; at + 2 <= entries.size();) {
        const uint8_t rank = static_cast<uint8_t>(entries[at]);
        const size_t n = static_cast<uint8_t>(entries[at + 1]);
        at += 2;
        // A name shorter than announced takes what is left, and the list ends with it.
        const std::string_view name = entries.substr(at, n);
        at += name.size();
        const std::string number = std::to_string(rank);
        lines.push_back("第"_gbk + number + "位阶"_gbk + "  " + std::string(name));
        // Only the first digit is kept, so rank 12 sorts as 1 and comes before rank 2.
        digits.push_back(number[0] - '0');
        // The shortened name has already been added, so it is still listed.
        if (name.size() < n) break;
    }
    // The list is ordered by the first digit of each rank, as the server's titles expect.
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t j = i + 1; j < lines.size(); ++j)
            if (digits[j] < digits[i]) {
                // Lines and digits are swapped together, so that digits[k] keeps describing
                // lines[k]. Entries with equal digits may change places: digits 2, 2, 1 swap the
                // first with the last, which puts the two 2s in reverse order.
                std::swap(lines[i], lines[j]);
                std::swap(digits[i], digits[j]);
            }
    return lines;
}

void ShowOrgRankTitles(std::string_view entries) {
    Tfyx_OrgMemberForm::ShowLines(RankTitleLines(entries));
}
