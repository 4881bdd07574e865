/*
 * Turns a duel invitation into an OK/Cancel dialog, and the reply to a challenge into a notice.
 * HandleDuelInvitation stores the kind of duel in the command panel's DuelKind; AnswerDuel, handed
 * to the dialog as its callback, reads it back when the player decides. HandleDuelAnswer works on
 * the challenger's side and ends the waiting dialog through the hooks. Managers and forms are
 * looked up on each use, and a missing one skips its step or gives a neutral value.
 */
#include "battle/handlers/battle_duels.h"

#include <algorithm>
#include <array>
#include <string>

#include "account/dask_form.h"
#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/zor_commandform.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_button.h"
#include "world/known_players.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t LifeAndDeathArena = 2807;

const Tzor_Man* OwnMan() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

// Without a manager the map is 0, which is neither the arena nor a duel-free map, so no map rule
// applies.
int32_t CurrentMap() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->OwnMapNumber() : 0;
}

bool OwnIsMerchant() {
    const Tzor_Man* own = OwnMan();
    return own && IsMerchantFigure(own->GetFigure());
}

// The own team as the role forwards it from the own player record.
uint16_t OwnTeam() {
    const auto* role = find<Tzor_Role>();
    return role ? role->GetTeamId() : 0;
}

// The members of the walking group of the own team: the group led by the team's leader when the party
// is known, else the one the own character leads.
size_t OwnTeamMemberCount() {
    auto* groups = find<Tzor_GroupManager>();
    const auto* men = find<Tzor_ManManager>();
    if (!groups || !men) return 0;
    int32_t leader = men->ownId;
    if (auto* parties = find<Tzor_PartyManager>())
        if (const Tzor_Party* party = parties->FindParty(OwnTeam())) leader = party->leaderId;
    // A leader without a group gives 0 members, which the invitation words as a single duel.
    const Tzor_Group* group = groups->GetGroup(groups->IndexOfGroup(leader));
    return group ? group->members.size() : 0;
}

}  // namespace

bool IsDuelFreeMap(int32_t map) {
    static constexpr std::array<int32_t, 15> maps{1206, 2106, 2206, 2446, 2505, 3102, 4103, 4306,
                                                  4385, 5102, 5202, 6460, 6461, 6462, 17108};
    return std::find(maps.begin(), maps.end(), map) != maps.end();
}

DuelHooks& TheDuelHooks() {
    static DuelHooks hooks;
    return hooks;
}

void HandleDuelInvitation(uint8_t sub, std::string_view body) {
    const int32_t inviter = bytes::GetI32(body, 1);
    // An inviter who is not a known player is dropped without a dialog or a reply.
    const Tzor_Player* player = KnownPlayer(inviter);
    if (!player) return;
    std::string prompt = player->GetName();
    auto* panel = find<Tzor_CommandForm>();
    if (sub == 33) {
        prompt += "邀请你单人切磋"_gbk;
        if (CurrentMap() == LifeAndDeathArena) prompt += "，需扣除一张生死帖"_gbk;
        if (panel) panel->DuelKind = 0;
    } else {
        // Only the wording depends on the member count: with 0 members the prompt speaks of a
        // single duel, yet DuelKind is 1 and the reply goes out as 24.
        if (OwnTeam() != 0) prompt += OwnTeamMemberCount() >= 1 ? "邀请你团体切磋"_gbk : "邀请你单人切磋"_gbk;
        if (panel) panel->DuelKind = 1;
    }
    if (OwnIsMerchant()) return;
    auto* dialog = find<TDask_OKCancelForm>();
    if (!dialog) return;
    if (dialog->cancelButton) dialog->cancelButton->SetLeft(100);
    // The challenger's own waiting dialog hides OK; the invitee must be able to accept.
    if (dialog->okButton) dialog->okButton->visible = true;
    dialog->AskWithId(inviter, prompt, &AnswerDuel, 60);
    if (auto* list = find<TDask_Form>(); list && list->visible) list->Close();
}

void HandleDuelAnswer(uint8_t, std::string_view body) {
    const int32_t answerer = bytes::GetI32(body, 1);
    const uint8_t answer = bytes::At(body, 5);
    const std::string name = KnownPlayerName(answerer);
    std::string text;
    // Codes outside 1 to 9 leave the text empty: no notice appears, but a pending challenge is
    // still ended below.
    switch (answer) {
        case 1: text = name + "不同意切磋"_gbk; break;
        case 2: text = name + "不在线上"_gbk; break;
        case 3: text = name + "切磋叫战开关关闭"_gbk; break;
        case 4: text = name + "取消切磋"_gbk; break;
        case 5: text = "对方状态忙碌中,稍后再试"_gbk; break;
        case 6: text = "开战"_gbk; break;
        case 7: text = name + "没有生死帖，不能进行生死擂台"_gbk; break;
        case 8: text = name + "取消比武"_gbk; break;
        case 9: text = name + "不同意比武"_gbk; break;
        default: break;
    }
    if (!text.empty()) notices::Notice(text, 0);
    auto& hooks = TheDuelHooks();
    // The same dialog form also carries invitations, so without this check an answer could press
    // Cancel on an invitation being shown. An unset hook counts as nothing pending.
    if (!hooks.challengePending || !hooks.challengePending()) return;
    if (auto* wait = find<TDask_OKCancelForm>(); wait && wait->cancelButton) wait->cancelButton->MouseDown(0, 0, 0);
    if (hooks.clearChallengePending) hooks.clearChallengePending();
}

void AnswerDuel(bool accepted, int32_t inviterId) {
    bool yes = accepted;
    const Tzor_Man* own = OwnMan();
    if (own && inviterId == own->id && IsMerchantFigure(own->GetFigure())) yes = false;
    // The map is read when the answer is given, so walking onto a duel-free map with the dialog
    // open still refuses.
    if (IsDuelFreeMap(CurrentMap())) yes = false;
    const auto* panel = find<Tzor_CommandForm>();
    // Without a panel the kind is 0, a single duel.
    const uint8_t kind = panel ? panel->DuelKind : 0;
    if (kind > 1) return;
    std::string payload;
    bytes::PutI32(payload, inviterId);
    // Refusal is 2, not 0: declining inviter 500 in a team duel sends sub-code 24 with the id 500
    // and then 2.
    bytes::PutU8(payload, yes ? 1 : 2);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendContestCommand(kind == 0 ? 21 : 24, payload);
}
