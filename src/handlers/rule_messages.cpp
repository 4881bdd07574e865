/*
 * Strips the leading byte from each message and applies the remainder: character flags are decoded
 * here record by record, while the other payloads go on undecoded as views into the body, valid
 * only as long as that body lives.
 */
#include "handlers/rule_messages.h"

#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "hud/dask_stoplisten.h"
#include "player/rule_tables.h"
#include "world/zor_manmanager.h"

void HandleCharacterFlags(const std::string& body) {
    constexpr size_t record = 6;
    (void)bytes::At(body, 0);
    const std::string_view rest = std::string_view(body).substr(1);
    // Checked before the loop so that a cut message changes no fighter: a 13-byte body leaves 12
    // bytes, two records, but a 14-byte one leaves 13 and is refused whole.
    if (rest.size() % record != 0) throw RangeError("character flags: a cut record");
    const auto* men = find<Tzor_ManManager>();
    const int32_t own = men ? men->ownId : 0;
    for (size_t at = 0; at < rest.size(); at += record) {
        const int32_t id = bytes::GetI32(rest, at);
        const uint8_t kind = bytes::At(rest, at + 4), value = bytes::At(rest, at + 5);
        // Kind 3 passes the raw value and also reaches the own character. Kinds 4 to 10 skip it
        // and land in slots 21 to 27, where a value other than 1 counts as 0.
        if (kind == 3)
            BattleSetFighterStateFlag(id, value);
        else if (kind >= 4 && kind <= 10 && id != own)
            BattleSetFighterStatusSlot(id, value == 1 ? 1 : 0, static_cast<uint8_t>(kind + 17));
    }
}

void HandleEffectValues(const std::string& body) {
    (void)bytes::At(body, 0);
    BattleApplyEffectValues(std::string_view(body).substr(1));
}

void HandleBattleRuleEvent(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    const std::string_view rest = std::string_view(body).substr(1);
    switch (sub) {
        // A list arriving while the object exists is ignored, and answers (5) are dropped until it
        // does.
        case 4: if (!find<TDask_StopListen>()) TDask_StopListen::OpenNew(3, rest); break;  // the mail reject list
        case 5: if (auto* lists = find<TDask_StopListen>()) lists->ApplyRejectAnswer(rest); break;
        case 18: BattleEndFighterStateFlags(); break;
        case 22: ReplaceBrokenMusket(rest); break;
        case 23: ReplaceBrokenKite(rest); break;
        default: break;
    }
}
