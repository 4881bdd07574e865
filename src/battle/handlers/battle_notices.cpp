/*
 * Handles the battle messages that mostly tell the player something or answer the server.
 * BattleNotices picks the case by type; the lag probe is answered at once with a command of the
 * same type. The countdown and the escape result also steer how the battle ends, through the
 * fight's result code, stopwatch and outcome check. Countdown and refusal clear mergeNeeded, which
 * the dispatcher raised just before.
 */
#include "battle/handlers/battle_notices.h"

#include <algorithm>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/fixed_cells.h"
#include "battle/handlers/battle_messages.h"
#include "player/zor_role.h"

namespace {

constexpr uint8_t LagProbe = 237, EndCountdown = 244, TigerTally = 245, Refusal = 246, EscapeResult = 249;
constexpr uint8_t ActionReport = 222;
constexpr uint16_t EscapedOutcome = 6;
// The role's attribute that holds the selected lightness art; a value below this is no art at all.
constexpr int32_t LightnessArtSlot = 95;
constexpr int64_t FirstLightnessArt = 20;
// The exit list of the escape modes, as the battle maps mark it.
constexpr uint8_t ExitListMode = 28, ExitListForm = 2;

void NtCountdown(TKesh_Fight& f, const std::string& body) {
    // The kind is replaced by every such message, but the countdown starts only once, so a
    // repeated message does not restart the stopwatch.
    f.eventKind = BattleFieldByte(body, 0);
    if (!f.eventCountdown) {
        f.eventCountdown = 1;
        // A decided battle's stopwatch already times the result's report; the countdown leaves it alone.
        if (f.resultCode == 0) f.outcomeStopwatch.Restart();
    }
    f.mergeNeeded = 0;
}

void NtTigerTally(TKesh_Fight& f, const std::string& body) {
    const int32_t id = BattleFieldInt32(body, 0);
    const int32_t used = std::min<int32_t>(f.usedFighters, TKesh_Fight::FighterCount);
    for (int32_t i = 0; i < used; ++i) {
        Human& h = f.fighters[static_cast<size_t>(i)];
        if (h.inUse && h.id == id) {
            // Only the fighter found is marked; marks on other fighters are left as they are.
            h.tigerTally = 1;
            return;
        }
    }
}

std::string NtRefusalText(uint8_t code) {
    switch (code) {
        case 1: return "精不足,无法使用"_gbk;
        case 2: return "气不足,无法使用"_gbk;
        case 3: return "神不足,无法使用"_gbk;
        case 4: return "内力不足,无法使用"_gbk;
        case 5: return "使用药品失败"_gbk;
        // Codes outside 1 to 5 give an empty text, and NtRefusal then shows no notice.
        default: return {};
    }
}

void NtRefusal(TKesh_Fight& f, const std::string& body) {
    const std::string text = NtRefusalText(BattleFieldByte(body, 0));
    if (!text.empty()) notices::Notice(text, 0);
    f.mergeNeeded = 0;
}

// Why the escape failed, judged on the cell the own fighter stands on.
std::string NtEscapeFailure(TKesh_Fight& f) {
    const Human& own = f.fighters[0];
    const TKesh_Fight::DeployCell* cell = f.Deploy(own.row, own.column);
    // The cell is judged before the role's art: on an exit cell the failure is reported as a plain
    // one, whatever art is selected. The pointer is tested first because Deploy may give null.
    if ((cell && cell->exit == 1) || BattleIsSpecialCell(&f, own.row, own.column, ExitListMode, ExitListForm))
        return "逃离失败"_gbk;
    const auto* role = find<Tzor_Role>();
    // Without a role the value counts as 0, which is no art. A value of 19 gives the text about
    // the wrong place, 20 the one about lightness art.
    const int64_t art = role ? role->Attr(LightnessArtSlot) : 0;
    if (art < FirstLightnessArt) return "此处非逃离点"_gbk;
    return "使用轻功逃离失败"_gbk;
}

void NtEscape(TKesh_Fight& f, const std::string& body) {
    const uint8_t result = BattleFieldByte(body, 0);
    // A result other than 0 or 1 keeps the earlier mode, so after a successful escape a result of
    // 2 still takes the success branch.
    if (result == 0) f.escapeMode = 0;
    else if (result == 1) f.escapeMode = 1;
    if (f.escapeMode == 1) {
        // The result code and the force flag are set first so that CheckOutcome finds them.
        f.resultCode = EscapedOutcome;
        f.outcomeForce = 1;
        f.CheckOutcome();
        return;
    }
    notices::Notice(NtEscapeFailure(f), 0);
    const uint8_t phase = f.fighters[0].actionPhase;
    // After a failed escape the action report is sent only if the own fighter is in phase 7 or 8.
    if (phase == 7 || phase == 8) BattleSendCommand(ActionReport, 0, 0);
}

}  // namespace

void BattleNotices(TKesh_Fight& fight, uint8_t type, const std::string& body) {
    switch (type) {
        case LagProbe: BattleSendCommand(LagProbe, 0, 0); break;
        case EndCountdown: NtCountdown(fight, body); break;
        case TigerTally: NtTigerTally(fight, body); break;
        case Refusal: NtRefusal(fight, body); break;
        case EscapeResult: NtEscape(fight, body); break;
        default: break;
    }
}
