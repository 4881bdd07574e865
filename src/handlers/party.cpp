/*
 * Applies the server's party messages to three records that must agree: the party directory, each
 * player's party id and the walking groups of the characters in view. Expulsion and departure
 * share PtyMemberGoes, told apart by a flag, while joins, refusals, switches and honour lists are
 * split up by sub-code in HandlePartyAndHonours. An invitation passes a chain of checks and ends
 * in a dialog whose callback, AnswerPartyInvite, sends the reply. A player can be in the directory
 * without being on the scene, so the party steps and the group steps are guarded separately.
 */
#include "base/notices.h"
#include "handlers/party.h"

#include <string_view>

#include "account/zor_dialogs.h"
#include "artwin/dask_studywugon.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "handlers/helpers.h"
#include "base/scene_need.h"
#include "hud/zor_commandform.h"
#include "net/msgsender.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// The answer to a party invitation: Cancel refuses; OK on horseback refuses with a notice; OK while the
// inviter on the scene is busy in its first status flags sends nothing; OK otherwise accepts and closes an
// open martial-arts learning window with all its closing steps.
void AnswerPartyInvite(bool ok, int32_t inviterId) {
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    const auto* men = find<Tzor_ManManager>();
    if (ok && men && men->OwnHasMount()) {
        sender->SendTeamInviteAnswer(0, inviterId);
        notices::Notice("骑马不可组队"_gbk, 0);
        return;
    }
    // The inviter is looked up only for OK, so a refusal goes out even while he is busy.
    if (const Tzor_Man* inviter = ok && men ? men->FindMan(inviterId) : nullptr; inviter && inviter->actionState != 0)
        return;
    sender->SendTeamInviteAnswer(ok ? 1 : 0, inviterId);
    if (ok) TDask_StudyWugon::CloseNow();
}

}  // namespace

namespace {

Tzor_Player* PtyPlayer(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    return players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
}

// An unknown id gives an empty name, not an error, so a caller that must not show a nameless
// notice checks PtyPlayer first, as PtyRefused does.
std::string PtyName(int32_t id) {
    const Tzor_Player* p = PtyPlayer(id);
    return p ? p->GetName() : std::string();
}

bool PtyInView(int32_t id) {
    auto* men = find<Tzor_ManManager>();
    return men && men->IndexOfId(id) >= 0;
}

// Shared by the messages that begin with one character id: a short or negative id throws before
// anything is changed, while 0 passes.
int32_t PtyReadId(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t id = in.I32();
    in.Require();
    if (id < 0) throw RangeError();
    return id;
}

// The member leaves his party and, in view, his walking group; a leader who leaves takes the party with him.
void PtyMemberGoes(int32_t member, bool leaderEndsParty, const std::string& ownNotice) {
    bool partyEnded = false;
    if (Tzor_Player* p = PtyPlayer(member)) {
        auto& parties = NeedForMessage<Tzor_PartyManager>();
        // The player keeps the party id as a signed 16-bit number and the directory takes it
        // unsigned. Party 40000 is held as -25536, and this cast turns it back into 40000; without
        // it, ids above 32767 would not match.
        const auto partyId = static_cast<uint16_t>(p->partyId);
        if (Tzor_Party* party = parties.FindParty(partyId)) {
            // Read the leader before removing anything: the flag decides here between ending the
            // whole party and dropping one member, and it is needed again for the walking group
            // below.
            partyEnded = leaderEndsParty && party->leaderId == member;
            if (partyEnded) parties.RemoveParty(partyId);
            else party->RemoveMember(member);
        }
        // Cleared even when the directory has no such party, so the player does not keep a stale
        // id.
        p->partyId = 0;
    }
    auto* groups = find<Tzor_GroupManager>();
    // The group of a departing leader goes with his party, also when he is not on this scene.
    if (groups && partyEnded) groups->RemoveGroup(member);
    if (auto* men = find<Tzor_ManManager>())
        if (Tzor_Man* man = men->FindMan(member); man && man->groupLeader != 0 && groups) {
            // This also covers a leader whose party was not in the directory: partyEnded stayed
            // false then, but his walking group still has to go.
            if (leaderEndsParty && man->groupLeader == member) groups->RemoveGroup(member);
            else if (Tzor_Group* g = groups->GetGroup(groups->IndexOfGroup(man->groupLeader))) g->RemoveMember(member);
        }
    if (member == OwnCharacterId()) notices::Notice(ownNotice, 0);
}

// The message names the joiner first, then the leader. The party is found through the leader's
// player record, since the message carries no party id.
void PtyJoined(bytes::Cursor& in) {
    const int32_t joiner = in.I32(), leader = in.I32();
    in.Require();
    const Tzor_Player* lead = PtyPlayer(leader);
    // 0 stands for no party. With an unknown leader the joiner's id becomes 0 as well, and the
    // test below keeps him from being added to a party numbered 0.
    const int16_t partyId = lead ? lead->partyId : 0;
    if (Tzor_Player* p = PtyPlayer(joiner)) p->partyId = partyId;
    if (auto* parties = find<Tzor_PartyManager>())
        if (Tzor_Party* party = parties->FindParty(static_cast<uint16_t>(partyId)); party && partyId != 0)
            party->AddMember(joiner);
    auto* groups = find<Tzor_GroupManager>();
    Tzor_Group* group = groups ? groups->GetGroup(groups->IndexOfGroup(leader)) : nullptr;
    // Walking groups hold characters on this scene, so a joiner out of view is entered in the
    // party but not in the group.
    if (group && PtyInView(joiner)) group->AddMan(joiner);
    // The own player hears of his joining even when the leader's group is not on this scene.
    const int32_t own = OwnCharacterId();
    if (joiner == own) notices::Notice("你已经加入队伍"_gbk, 0);
    else if (group && PtyInView(joiner) &&
             (leader == own || std::find(group->members.begin(), group->members.end(), own) != group->members.end()))
        notices::Notice(PtyName(joiner) + " 加入你方队伍"_gbk, 0);
}

void PtyRefused(bytes::Cursor& in) {
    const int32_t refuser = in.I32(), inviter = in.I32();
    in.Require();
    // The notice is for the inviter alone, and is left out when the refuser is not in the player
    // directory.
    if (inviter == OwnCharacterId() && PtyPlayer(refuser)) notices::Notice(PtyName(refuser) + " 拒绝加入你的队伍"_gbk, 0);
}

void PtySwitch(bytes::Cursor& in, bool keyed) {
    const uint8_t state = in.U8();
    const uint16_t key = keyed ? in.U16() : 0;
    // The fields are checked before the state is judged, so a short message throws even when its
    // state would be ignored.
    in.Require();
    if (state != 1 && state != 2) return;
    auto& factions = NeedForMessage<Tzor_FactionManager>();
    if (!keyed) {
        factions.competitionClosed = state == 1 ? 1 : 0;
        return;
    }
    // The loop does not stop at the first match: each switch with this sect number takes the
    // state, 1 for on and 2 for off. A number that matches none changes nothing.
    for (Tzor_FactionManager::Switch& s : factions.switches)
        if (s.sect == key) s.on = state == 1;
}

}  // namespace

// Both ranges include their ends: 11 and 18 are merchant figures, 10 and 19 are not.
bool IsMerchantFigure(uint8_t figure) {
    return (figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145);
}

void HandlePartyFormed(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t leader = in.I32();
    const uint16_t partyId = in.U16();
    in.Require();
    if (leader < 0) throw RangeError();
    const std::string_view name = in.Rest();
    auto& parties = NeedForMessage<Tzor_PartyManager>();
    Tzor_Party* party = parties.GetParty(parties.AddParty(partyId));
    // The party starts with leader 0 and gets the real id only if the leader is in the player
    // directory. Its name is set either way.
    if (party) party->SetLeaderAndName(0, name);
    if (Tzor_Player* p = PtyPlayer(leader)) {
        if (party) party->leaderId = leader;
        p->partyId = static_cast<int16_t>(partyId);
    }
    // The walking group depends on the leader being in view, not on his player record, and falls
    // back on the name from the message when there is no party entry.
    if (PtyInView(leader))
        if (auto* groups = find<Tzor_GroupManager>()) groups->AddGroup(leader, party ? party->name : std::string(name));
}

void HandlePartyDissolved(const std::string& body) {
    const int32_t leader = PtyReadId(body);
    // The message gives the leader's id only, so the party number has to come from his player
    // record. If that is unknown, just the walking group is removed.
    if (const Tzor_Player* p = PtyPlayer(leader))
        NeedForMessage<Tzor_PartyManager>().RemoveParty(static_cast<uint16_t>(p->partyId));
    // A group the scene's members formed keeps to its leader's id even when he is not on the scene.
    if (auto* groups = find<Tzor_GroupManager>()) groups->RemoveGroup(leader);
}

void HandlePartyExpelled(const std::string& body) {
    // With false, an expulsion removes one member and leaves the party standing, even if the id is
    // the leader's.
    PtyMemberGoes(PtyReadId(body), false, "你已被踢出队伍"_gbk);
}

void HandlePartyLeft(const std::string& body) {
    PtyMemberGoes(PtyReadId(body), true, "你已经离开队伍"_gbk);
}

void HandlePartyInvitation(const std::string& body) {
    const int32_t inviter = PtyReadId(body);
    auto& men = NeedForMessage<Tzor_ManManager>();
    // The order of these checks decides what the inviter hears: out of reach sends a refusal,
    // while a merchant figure, an inviter not on the scene or an open busy window sends no answer
    // at all.
    if (!men.CanReach(inviter)) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendTeamInviteAnswer(0, inviter);
        return;
    }
    if (const Tzor_Man* own = men.OwnCharacter(); own && IsMerchantFigure(own->GetFigure())) return;
    if (men.IndexOfId(inviter) < 0) return;
    if (IsBusyWindowOpen()) {
        notices::Notice(PtyName(inviter) + "邀你加入队伍失败"_gbk, 0);
        return;
    }
    auto* groups = find<Tzor_GroupManager>();
    const Tzor_Group* group = groups ? groups->GetGroup(groups->IndexOfGroup(inviter)) : nullptr;
    auto* dialog = find<Tzor_OKCancelForm>();
    // The question quotes the group's name, so without the inviter's walking group there is
    // nothing to ask.
    if (!group || !dialog) return;
    dialog->SetLeft(150 + static_cast<int32_t>(ClientRandom(350)));
    dialog->SetTop(100 + static_cast<int32_t>(ClientRandom(200)));
    // The inviter's id travels with the dialog and comes back to AnswerPartyInvite, so no pending
    // id is kept here.
    dialog->AskWithId(inviter, group->name + "小队队长"_gbk + PtyName(inviter) + " 想邀你加入队伍，接受吗？"_gbk,
                      &AnswerPartyInvite);
}

void HandlePartyAndHonours(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    in.Require();
    // The same bytes the cursor has yet to read, for the managers that parse their own lists.
    // Require has proved that the sub-code is there, so substr(1) is valid and may be empty.
    const std::string_view payload = std::string_view(body).substr(1);
    switch (sub) {
    case 1: PtyJoined(in); break;
    case 2: PtyRefused(in); break;
    case 3: {
        const uint16_t guild = in.U16();
        in.Require();
        NeedForMessage<Tzor_OrgManager>().topGuildId = guild;
        break;
    }
    case 4:
    case 9:
    case 10: NeedForMessage<Tzor_PlayerManager>().ReadHonourIds(sub, payload); break;
    case 5:
        // The champion is replaced only when ReadHonours returns one; otherwise the former value
        // stays.
        if (auto champion = NeedForMessage<Tzor_FactionManager>().ReadHonours(payload))
            NeedForMessage<Tzor_PlayerManager>().selfMadeChampion = *champion;
        break;
    case 6: PtySwitch(in, false); break;
    case 7: PtySwitch(in, true); break;
    case 8: NeedForMessage<Tzor_PlayerManager>().SetFigureOverride(bytes::At(payload, 0)); break;
    case 11: NeedForMessage<Tzor_PlayerManager>().ReadHonourList(payload); break;
    case 12: NeedForMessage<Tzor_PlayerManager>().ReadSecondHonourList(payload); break;
    default: break;
    }
}
