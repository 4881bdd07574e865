/*
 * Reads the bodies for two board tables that share the layouts of their start and move messages.
 * The shared readers return a filled struct or throw, so a start or a move reaches the table whole
 * or not at all. Seats arrive as 1 or 2 and are checked by GoSeatOf, which returns 0 or 1; moves
 * and the winner use that form, while passes and requests get the 1 added back.
 */
#include "games/handlers/go_messages.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "games/tablegames/b_go_game.h"
#include "games/tablegames/b_gobang.h"

namespace {

// Maps 1 to 0 and 2 to 1. The range test must come first, since a 0 would wrap to 255.
uint8_t GoSeatOf(uint8_t seatPlusOne) {
    if (seatPlusOne < 1 || seatPlusOne > 2) throw RangeError();
    return static_cast<uint8_t>(seatPlusOne - 1);
}

// Accepts 0..18, the 19 lines of a board side.
uint8_t GoCoordinate(bytes::Cursor& in) {
    const uint8_t v = in.U8();
    in.Require();
    if (v > 18) throw RangeError();
    return v;
}

struct GoBodyStart {
    uint8_t mode;
    int32_t own, opponent;
};

// The start of a game: mode, own score, opponent's score. A negative opponent's score is no score a
// table can show: the message is dropped and no game starts.
GoBodyStart GoReadStart(const std::string& rest) {
    bytes::Cursor in(rest);
    // The braces matter: a braced list is evaluated left to right, which keeps the three reads in
    // body order.
    GoBodyStart s{in.U8(), in.I32(), in.I32()};
    in.Require();
    if (s.opponent < 0) throw RangeError();
    return s;
}

struct GoBodyMove {
    uint8_t seat, colour, x, y;
    uint16_t seconds;
};

GoBodyMove GoReadMove(const std::string& rest) {
    bytes::Cursor in(rest);
    const uint8_t seatByte = in.U8();
    // Checked before GoSeatOf, so a missing byte is not judged as a seat. The colour is passed on
    // without a range check.
    in.Require();
    const uint8_t seat = GoSeatOf(seatByte);
    const uint8_t colour = in.U8();
    const uint8_t x = GoCoordinate(in), y = GoCoordinate(in);
    const uint16_t seconds = in.U16();
    in.Require();
    return {seat, colour, x, y, seconds};
}

}  // namespace

void HandleGoMessage(uint8_t sub, const std::string& rest) {
    auto* go = find<TB_GoGame>();
    if (!go) return;
    switch (sub) {
        case 100: {
            const GoBodyStart s = GoReadStart(rest);
            return go->StartGame(s.mode, s.own, s.opponent);
        }
        case 101: {
            const GoBodyMove m = GoReadMove(rest);
            go->ApplyMove(m.seat, m.colour, m.x, m.y);
            return go->SetClockFromServer(m.seat, m.seconds);
        }
        case 102: {
            bytes::Cursor in(rest);
            while (in.Remaining() >= 2) {
                const uint8_t x = in.U8(), y = in.U8();
                // Stones go one pair at a time: a body of 5 bytes removes two, then fails on the
                // odd byte below. A refused pair also ends the message, with the earlier removals
                // kept.
                if (!go->RemoveCaptured(x, y)) throw RangeError();
            }
            if (!in.AtEnd()) throw RangeError();
            return;
        }
        case 103: return go->ApplyPass(static_cast<uint8_t>(GoSeatOf(bytes::At(rest, 0)) + 1));
        case 104: {
            const uint8_t seat = GoSeatOf(bytes::At(rest, 0));
            const uint8_t kind = bytes::At(rest, 1);
            // The answer byte is optional for every kind here and counts as 0 when left out.
            const uint8_t answer = rest.size() > 2 ? bytes::At(rest, 2) : 0;
            // Kind 5 and an agreed result may end the table: nothing of it is used afterwards.
            return go->ApplyRequest(static_cast<uint8_t>(seat + 1), kind, answer);
        }
        case 105: return go->ShowGameEnd();
        case 106: {
            bytes::Cursor in(rest);
            const uint8_t x = GoCoordinate(in), y = GoCoordinate(in);
            return go->SetKoPoint(x, y);
        }
        default: return;
    }
}

void HandleGoBangMessage(uint8_t sub, const std::string& rest) {
    auto* five = find<TB_GoBang>();
    if (!five) return;
    switch (sub) {
        case 110: {
            const GoBodyStart s = GoReadStart(rest);
            return five->StartGame(s.mode, s.own, s.opponent);
        }
        case 111: {
            const GoBodyMove m = GoReadMove(rest);
            five->ApplyMove(m.seat, m.colour, m.x, m.y);
            return five->SetClockFromServer(m.seat, m.seconds);
        }
        case 112: return five->AnnounceWinner(GoSeatOf(bytes::At(rest, 0)));
        case 113: {
            const uint8_t seat = GoSeatOf(bytes::At(rest, 0));
            const uint8_t kind = bytes::At(rest, 1);
            // Only kind 5 may leave out the answer, which then counts as 0; the other kinds need
            // the third byte.
            const uint8_t answer = kind == 5 ? (rest.size() > 2 ? bytes::At(rest, 2) : 0) : bytes::At(rest, 2);
            return five->ApplyRequest(static_cast<uint8_t>(seat + 1), kind, answer);
        }
        case 114: return five->ShowGameEnd();
        default: return;
    }
}
