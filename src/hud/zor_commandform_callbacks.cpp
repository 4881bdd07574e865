// The answers the command panel gives to questions that message handlers, NPC services and item use
// ask, and the picks they arm. Answers go as 1 for yes and 2 for no unless a request says otherwise.
#include "account/list_item_use.h"
#include "base/notices.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_combat.h"
#include "hud/zor_commandform_rules.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"
#include "world/scene_events/vosk_event.h"
#include "hud/zor_controlform.h"

namespace {

using notices::Notice;

uint8_t CbAnswer(bool ok) { return ok ? 1 : 2; }

// Both ranges include their ends: 18 and 138 match, 19 and 137 do not. PickProposal turns down a
// target whose figure number matches.
bool CbMerchant(int32_t face) { return (face >= 11 && face <= 18) || (face >= 138 && face <= 145); }

// Null when no character manager exists, so callers test the result before they read position, map
// or figure.
const Tzor_Man* CbMan(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->FindMan(id) : nullptr;
}

// Index 0 is a valid entry, hence the test against 0 or more. Without a player directory nobody
// counts as known, and the picks below then send nothing.
bool CbKnownPlayer(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    return players && players->IndexOfId(id) >= 0;
}

void CbCancelPointer() {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
}

}  // namespace

void Tzor_CommandForm::AnswerChallenge(bool ok, int32_t challengerId) {
    if (auto* sender = cmdrules::Sender()) sender->SendChallengeAnswer(CbAnswer(ok), challengerId);
}

// The kind goes out as the request's first byte, followed by the answer and pendingDiplomacyName,
// so that name must be set before the question is answered.
void Tzor_CommandForm::AnswerDiplomacy(bool ok, int32_t kind) {
    if (kind < 1 || kind > 4) return;
    if (auto* sender = cmdrules::Sender()) sender->SendQuestionAnswer(static_cast<uint8_t>(kind), CbAnswer(ok), pendingDiplomacyName);
}

void Tzor_CommandForm::AnswerDivorce(bool ok, int32_t askerId) {
    if (auto* sender = cmdrules::Sender()) sender->SendDivorceAnswer(askerId, CbAnswer(ok));
}

// A refusal sends nothing. The map is tested when the answer comes, so a yes given after leaving
// map 4345 has no effect.
void Tzor_CommandForm::AnswerDieForLove(bool ok) {
    const Tzor_Man* own = CbMan(cmdrules::OwnId());
    if (!ok || !own || own->mapNumber != 4345) return;
    // Event 17 of the scene's first NPC.
    auto* npcs = find<Tzor_NPCManager>();
    auto* pack = find<TVosk_EventPack>();
    Tzor_NPC* first = npcs ? npcs->At(0) : nullptr;
    if (pack && first) pack->RunEvent(17, static_cast<Tzor_Object*>(first));
}

void Tzor_CommandForm::AnswerJointPractice(bool ok, int32_t askerId) {
    if (auto* sender = cmdrules::Sender()) sender->SendMiscRequest(2, askerId, CbAnswer(ok), {});
}

void Tzor_CommandForm::ConfirmRename(bool ok, const std::string& name) {
    if (!ok) return;
    // An empty name is refused here too, because TextHasNoBlanks is false for empty text.
    if (ChatHasForbiddenWord(name) || !TextHasNoBlanks(name)) return Notice("不正确的新名称"_gbk);
    if (auto* sender = cmdrules::Sender()) sender->SendRawMessage(std::string{char(49), char(59)} + PackWord(37750) + name);
}

// The dolls go into a cart as the item kept by its use (number, value, uses).
void Tzor_CommandForm::ConfirmDollCart(bool ok) {
    // The item is read from the shared used-item record at the moment of the answer, not when the
    // question was asked.
    if (!ok) return;
    const UsedItem& used = TheUsedItem();
    std::string payload = PackWord(used.item) + PackWord(used.value);
    payload.push_back(static_cast<char>(used.uses));
    if (auto* sender = cmdrules::Sender()) sender->SendServiceRequest82(payload);
}

void Tzor_CommandForm::ConfirmCastration(bool ok) {
    // Going through RunCommand applies the common refusal checks at the time of the answer.
    if (ok) RunCommand(3011);
}

void Tzor_CommandForm::PickProposal() {
    const int32_t picked = cmdrules::Picked();
    if (picked == 0 || picked == cmdrules::OwnId()) return;
    // A character that is not found skips this test and is left to the directory check below.
    if (const Tzor_Man* man = CbMan(picked); man && CbMerchant(man->GetFigure())) return Notice("选择的对象无法联姻"_gbk);
    if (!CbKnownPlayer(picked)) return;
    if (auto* sender = cmdrules::Sender()) sender->SendProposeMarriage(picked);
    Notice("讯息已送出等待回应"_gbk);
}

void Tzor_CommandForm::PickFamilyTarget() {
    const int32_t picked = cmdrules::Picked();
    if (picked == 0 || picked == cmdrules::OwnId() || !CbKnownPlayer(picked)) return;
    if (auto* sender = cmdrules::Sender()) sender->SendFamilyTarget14(picked);
}

void Tzor_CommandForm::PickGiftTarget() {
    const int32_t picked = cmdrules::Picked();
    // No pick, the own character and an unknown id all end as a null target, so one test covers
    // them.
    const Tzor_Man* target = picked != 0 && picked != cmdrules::OwnId() ? CbMan(picked) : nullptr;
    const Tzor_Man* own = CbMan(cmdrules::OwnId());
    if (!target || !own) return CbCancelPointer();
    const int64_t dx = target->x - own->x, dy = target->y - own->y;
    // Squares are compared to avoid a root. An offset of 109, 0 gives 11881 and passes; 66, 88
    // gives 12100 and is too far.
    if (dx * dx + dy * dy > GiftReach2) {
        Notice("距离太远"_gbk);
        return CbCancelPointer();
    }
    const auto* role = find<Tzor_Role>();
    const uint16_t worn = role ? role->equipment[8].item : 0;
    const auto* cursor = find<Tzor_Cursor>();
    const uint16_t item = cursor ? cursor->PendingItemNumber : 0;
    // Wearing either item in equipment slot 8 blocks offering both. Without a role the worn item
    // counts as 0, which blocks nothing.
    if (worn != 23045 && worn != 23046 && (item == 23045 || item == 23046)) {
        if (auto* sender = cmdrules::Sender())
            sender->SendRawMessage(std::string{char(155), char(51)} + PackDWord(static_cast<uint32_t>(picked)) + PackWord(item));
        Notice("询问讯息已送出，请耐心等候"_gbk);
    }
    // The pointer action ends on every path here, whether or not a request went out, so another
    // try needs the pick armed again.
    CbCancelPointer();
}
