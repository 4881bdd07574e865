/*
 * Reads one team dice message, a sub-code byte followed by its fields, and turns it into a single
 * call on the open table; with no table open or an unknown sub-code it does nothing.
 */
#include "games/handlers/team_dice_messages.h"

#include "base/bytes.h"
#include "games/tablegames/quen_multidice.h"

void HandleTeamDice(const std::string& body) {
    auto* table = TQuen_MultiDiceHandle::Current();
    if (!table) return;
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    in.Require();
    // Every field is read and checked before the table hears of the message.
    switch (sub) {
    case 1: case 2: case 3: {
        const int32_t id = in.I32();
        // Sub-codes 1 and 2 end after the id, while 3 goes on with two dice bytes, so each path
        // calls Require after its own last read.
        if (sub != 3) {
            in.Require();
            return sub == 1 ? table->PlayerConfirmed(id) : table->PlayerLeft(id);
        }
        const uint8_t d1 = in.U8(), d2 = in.U8();
        in.Require();
        return table->PlayerThrew(id, d1, d2);
    }
    case 4: case 5: {
        const int32_t value = in.I32();
        in.Require();
        if (sub == 4) return table->StakeSet(value);
        // Money is an unsigned amount, as the role keeps it.
        return table->NewMoney(static_cast<uint32_t>(value));
    }
    case 6: return table->OwnTurnBegins();
    case 7: return table->Cancelled();
    case 8: return table->WaitThrows();
    case 9: return table->ShowOutcome();
    case 10: {
        const uint8_t flag = in.U8();
        const int32_t stake = in.I32();
        in.Require();
        return table->StakeChangeAnswer(flag, stake);
    }
    default: return;
    }
}
