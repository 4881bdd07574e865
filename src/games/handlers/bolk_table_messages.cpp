/*
 * Turns a message body into calls on one of two tables, looked up afresh for each message. The
 * sub-code picks the layout: a cursor walks the fields in order, Require confirms that they were
 * all there, and only then is the table called. Apart from the banker message, repeated records
 * are applied one by one, so a fault further on leaves the earlier ones in force. An operation
 * that returns false ends the handling at once, and the table is not touched after it.
 */
#include "games/handlers/bolk_table_messages.h"

#include <array>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "games/tablegames/bolk_chessmj.h"
#include "games/tablegames/bolk_poker.h"

namespace {

// Require comes before the sign test, so the value of a read that ran out of bytes is never
// judged. Zero passes.
int32_t BolkNonNegative(bytes::Cursor& in) {
    const int32_t v = in.I32();
    in.Require();
    if (v < 0) throw RangeError();
    return v;
}

// Makes no length check itself: both callers go on with BolkNonNegative, whose Require covers
// these sixteen bytes too. Negative ids are passed on as they are.
std::array<int32_t, 4> BolkSeatIds(bytes::Cursor& in) {
    std::array<int32_t, 4> ids{};
    for (int32_t& id : ids) id = in.I32();
    return ids;
}

// Running out of bytes is no fault here: the list just comes out shorter, or empty. Bytes beyond
// the limit stay unread.
std::vector<uint8_t> BolkBytes(bytes::Cursor& in, size_t most) {
    std::vector<uint8_t> out;
    while (!in.AtEnd() && out.size() < most) out.push_back(in.U8());
    return out;
}

// Chip records (id, chips) while bytes remain; a record the table refuses ends the message.
template <class Table> void BolkReadChips(bytes::Cursor& in, Table& table) {
    while (!in.AtEnd()) {
        const int32_t id = in.I32();
        const int32_t chips = in.I32();
        // Keeps half a record from the table: of 12 bytes, the first 8 are applied and the other 4
        // fail here.
        in.Require();
        if (!table.SetChips(id, chips)) return;
    }
}

// Emote records (id, emote) while bytes remain; a record the table refuses ends the message.
template <class Table> void BolkReadEmotes(bytes::Cursor& in, Table& table) {
    while (!in.AtEnd()) {
        const int32_t id = in.I32();
        const uint8_t emote = in.U8();
        in.Require();
        if (!table.ShowEmote(id, emote)) return;
    }
}

}  // namespace

void HandleChessMahjongMessage(uint8_t sub, const std::string& rest) {
    auto* table = find<TBolk_ChessMJ>();
    if (!table) return;
    bytes::Cursor in(rest);
    switch (sub) {
    case 186:
        // Repeated while bytes remain; the last record counts.
        do {
            const std::array<int32_t, 4> ids = BolkSeatIds(in);
            const int32_t seconds = BolkNonNegative(in);
            const uint8_t currency = in.U8();
            const int32_t base = BolkNonNegative(in);
            const int32_t perTai = BolkNonNegative(in);
            const uint8_t number = in.U8();
            in.Require();
            if (!table->SetSeats(ids, seconds, currency, base, perTai, number)) return;
        } while (!in.AtEnd());
        return;
    case 187: return table->NewDeal();
    case 188: {
        int32_t last = 0;
        do last = in.I32();
        while (!in.AtEnd());
        // One check after the loop covers every id read, so an incomplete body sets no banker, not
        // even from its complete ids.
        in.Require();
        return table->SetBanker(last);
    }
    case 189:
        return BolkReadChips(in, *table);
    case 190: return table->SetOwnTiles(BolkBytes(in, 4));
    case 191:
        do {
            const int32_t id = in.I32();
            in.Require();
            if (!table->SetTurn(id)) return;
        } while (!in.AtEnd());
        return;
    case 192:
        while (true) {
            const int32_t winner = in.I32();
            const int32_t discarder = in.I32();
            const uint8_t patterns = in.U8();
            const uint8_t tai = in.U8();
            in.Require();
            table->ShowResult(winner, discarder, patterns, tai);
            if (in.AtEnd()) return;
        }
    case 193:
        // Cleared ahead of the loop, so an empty body resets it too, and a fault in a record does
        // not bring it back.
        table->DrewFromWall = false;
        while (!in.AtEnd()) {
            const int32_t id = in.I32();
            const uint8_t event = in.U8();
            in.Require();
            // Events 3 and 4 may come without a valid id: -1 with event 3 goes on to the table, -1
            // with event 1 ends the message.
            if (id < 0 && event != 3 && event != 4) throw RangeError();
            // Events 3 and 4 end the handling (event 4 may have freed the table).
            if (!table->TileEvent(id, event)) return;
        }
        return;
    case 194: {
        const uint8_t tile = in.U8();
        in.Require();
        return table->OfferTile(tile);
    }
    case 195:
        table->DrewFromWall = false;
        while (!in.AtEnd()) {
            const int32_t id = BolkNonNegative(in);
            const uint8_t tile = in.U8();
            in.Require();
            if (!table->Discarded(id, tile)) return;
        }
        return;
    case 196:
        while (!in.AtEnd()) {
            const int32_t id = in.I32();
            std::array<uint8_t, 4> tiles{};
            for (uint8_t& t : tiles) t = in.U8();
            const uint8_t fifth = in.U8();
            in.Require();
            if (!table->RevealHand(id, tiles, fifth)) return;
        }
        // Reached once every record was accepted, or when there were none; a refused hand returns
        // above and skips this step.
        return table->HandsRevealed();
    case 197:
        return BolkReadEmotes(in, *table);
    default: return;
    }
}

void HandlePokerMessage(uint8_t sub, const std::string& rest) {
    auto* table = find<TBolk_Poker>();
    if (!table) return;
    bytes::Cursor in(rest);
    switch (sub) {
    case 199: {
        const std::array<int32_t, 4> ids = BolkSeatIds(in);
        const int32_t seconds = BolkNonNegative(in);
        const uint8_t currency = in.U8();
        const int32_t base = BolkNonNegative(in);
        const uint8_t number = in.U8();
        in.Require();
        table->SetSeats(ids, seconds, currency, base, number);
        return;
    }
    case 200: {
        const uint8_t phase = in.U8();
        in.Require();
        return table->SetPhase(phase);
    }
    case 201:
        return BolkReadChips(in, *table);
    case 202: {
        const uint8_t cut = in.U8();
        in.Require();
        const std::vector<uint8_t> cards = BolkBytes(in, 13);
        // A card outside the deck is no deal this table can show.
        for (uint8_t c : cards)
            if (c < 1 || c > 52) throw RangeError();
        // The cards are checked before this call, so one bad code means that nothing is dealt.
        // Fewer than 13 cards are accepted.
        return table->DealOwnCards(cut, cards);
    }
    case 203:
        do {
            const int32_t id = in.I32();
            in.Require();
            if (!table->SetTurn(id)) return;
        } while (!in.AtEnd());
        return;
    // The table gets the raw body: nothing has been read or checked here.
    case 204: return table->ShowRoundResult(rest);
    case 205: {
        const int32_t id = in.I32();
        const uint8_t type = in.U8();
        const uint8_t variant = in.U8();
        const uint8_t value = in.U8();
        const uint8_t suit = in.U8();
        in.Require();
        // Zero to five codes may follow the fixed fields, and all must be in 1..52 before the play
        // is shown.
        const std::vector<uint8_t> codes = BolkBytes(in, 5);
        for (uint8_t c : codes)
            if (c < 1 || c > 52) throw RangeError();
        table->ShowPlay(id, type, variant, value, suit, codes);
        return;
    }
    case 206:
        return BolkReadEmotes(in, *table);
    default: return;
    }
}
