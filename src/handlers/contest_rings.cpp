/*
 * Handles ring offers and summons from another player, and the answers that come back to one's
 * own. An offer or summons opens a yes/no dialog whose callback passes the choice and the id to
 * the role, while an answer only shows a notice. A summons that comes while the own character is
 * busy is answered at once through QueueContestReply, with no dialog.
 */
#include "handlers/contest_rings.h"

#include <string>

#include "account/zor_dialogs.h"
#include "artwin/dask_drillwugon.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "featurewin/dask_npctalk.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/known_players.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint8_t SummonsStateBit = 8;

// Summons and ring answers are raw contest commands: [155][sub] + id + the rest.
void QueueContestReply(uint8_t sub, int32_t id, const std::string& rest) {
    // The bytes go out in this order: 155, the sub-code, the id as i32, then rest. Without a link
    // the answer is dropped.
    std::string m{char(155), static_cast<char>(sub)};
    bytes::PutI32(m, id);
    m += rest;
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(m));
}

std::string Quoted(const std::string& name) { return "『"_gbk + name + "』"_gbk; }

}  // namespace

void HandleRingOffer(uint8_t, std::string_view body) {
    const int32_t inviter = bytes::GetI32(body, 1);
    const uint16_t ring = bytes::GetU16(body, 5);
    // The dialog callback gets only the choice and the id, so the ring's number is left on the
    // cursor.
    if (auto* cursor = find<Tzor_Cursor>()) cursor->PendingItemNumber = ring;
    const std::string prompt = Quoted(KnownPlayerName(inviter)) + "询问你是否愿意接受他的对戒"_gbk;
    if (auto* dialog = find<Tzor_OKCancelForm>())
        dialog->AskWithId(inviter, prompt, [](bool ok, int32_t id) {
            if (auto* role = find<Tzor_Role>()) role->AnswerRingOffer(ok, id);
        });
}

void HandleRingAnswer(uint8_t, std::string_view body) {
    const int32_t player = bytes::GetI32(body, 1);
    const uint8_t answer = bytes::At(body, 5);
    const Tzor_Player* known = KnownPlayer(player);
    if (!known) return;
    if (answer == 1) notices::Notice(Quoted(known->GetName()) + "同意收下你的对戒"_gbk, 2);
    else if (answer == 2) notices::Notice(Quoted(known->GetName()) + "拒绝收下你的对戒"_gbk, 2);
}

void HandleSummons(uint8_t, std::string_view body) {
    const int32_t summoner = bytes::GetI32(body, 1);
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    const auto* role = find<Tzor_Role>();
    // Busy means an open window of either kind, a team or the state bit. The 3 sent below is the
    // answer code that HandleSummonsAnswer shows as busy.
    const bool busy = find<TDask_DrillWugon>() || find<TDask_NpcTalk>() || (role && role->GetTeamId() != 0) ||
                      (own && (own->actionState & SummonsStateBit) != 0);
    if (busy) return QueueContestReply(54, summoner, std::string(1, char(3)));
    if (auto* dialog = find<Tzor_OKCancelForm>())
        dialog->AskWithId(summoner, "是否愿意接受"_gbk + Quoted(KnownPlayerName(summoner)) + "的召唤"_gbk, [](bool ok, int32_t id) {
            if (auto* role = find<Tzor_Role>()) role->AnswerSummons(ok, id);
        });
}

void HandleSummonsAnswer(uint8_t, std::string_view body) {
    const int32_t player = bytes::GetI32(body, 1);
    const uint8_t answer = bytes::At(body, 5);
    const Tzor_Player* known = KnownPlayer(player);
    if (!known) return;
    // An unknown player has already ended the call, even for code 4, whose text names nobody.
    switch (answer) {
        case 2: notices::Notice(Quoted(known->GetName()) + "不同意被召唤"_gbk, 2); break;
        case 3: notices::Notice(Quoted(known->GetName()) + "忙碌中..."_gbk, 2); break;
        case 4: notices::Notice("场景位置不对"_gbk, 0); break;
        default: break;
    }
}
