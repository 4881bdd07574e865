/*
 * Plays Chinese chess at the hall's tables, between two players or against a server-run one. Sync
 * opens a game for each playing table with both seats taken and drops games whose table no longer
 * qualifies; Request then finds its game by table number and acts only for a seated sender. Moves
 * are checked against the server's own board, and a server-run opponent replies within the same
 * call, so one answer can carry both moves. Chat stands apart: it seats a server-run player or
 * relays hand-written messages to the table without changing the game.
 */
#include "devserver/practice_chess.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <random>

#include "base/bytes.h"
#include "devserver/practice_conference.h"

// Chat builds a server-run player's id as the base plus the table number, so the hall's fixed
// partner id has to be that same sum for its partner table.
static_assert(PracticeChess::BotIdBase + PracticeHall::PartnerTable == PracticeHall::ChessPartnerId,
              "the hall's partner table seats this table's player");

namespace {

constexpr uint8_t ChessKind = 2;  // the hall's game kind of Chinese chess

// Start points (side 1's numbering) of pieces 1..32.
constexpr std::array<uint8_t, 33> PcStart = {0,  86, 85, 87, 84, 88, 82, 90, 83, 89, 65, 71, 55, 57, 59, 61, 63,
                                             5,  4,  6,  3,  7,  1,  9,  2,  8,  20, 26, 28, 30, 32, 34, 36};

// A whole number in [low, high] from a word; nothing for anything else.
std::optional<int64_t> ChessWordNumber(const std::string& word, int64_t low, int64_t high) {
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    // The whole word must be used up: "12x" stops before its end and is refused, as are an empty
    // word and a number too large for 64 bits.
    if (ec != std::errc{} || end != word.data() + word.size() || n < low || n > high) return std::nullopt;
    return n;
}

// The words after the verb as numbers in their ranges; nothing when a word is missing, extra or out of range.
std::optional<std::vector<int64_t>> ChessNumbers(const std::vector<std::string>& words, size_t need, size_t optional,
                                                 const std::vector<std::pair<int64_t, int64_t>>& ranges) {
    // The verb itself is not counted, so the list must hold at least that word. The ranges need an
    // entry for each required and optional number.
    const size_t given = words.size() - 1;
    if (given < need || given > need + optional) return std::nullopt;
    std::vector<int64_t> out;
    for (size_t i = 0; i < given; ++i) {
        const auto n = ChessWordNumber(words[i + 1], ranges[i].first, ranges[i].second);
        if (!n) return std::nullopt;
        out.push_back(*n);
    }
    return out;
}

std::string PcI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

// Seats are 0 and 1 and belong to players; sides are 1 and 2 and belong to colours. Side 1 has
// pieces 1 to 16 and side 2 has 17 to 32, so a rematch can swap sides without moving anyone.
uint8_t PcSideOfSeat(const PracticeChess::Game& g, uint8_t seat) { return seat == g.firstSeat ? 1 : 2; }

}  // namespace

// The pointer leads into the stored game and is good only until Sync or a leaving player erases
// that entry.
const PracticeChess::Game* PracticeChess::GameAt(uint8_t table) const {
    const auto it = games_.find(table);
    return it == games_.end() ? nullptr : &it->second;
}

// Server-run players and empty seats are dropped from the receivers, yet the message is still
// recorded and logged when nobody is left to get it.
void PracticeChess::Send(PracticeHall::Answer& a, std::vector<int32_t> ids, std::string message) {
    std::erase_if(ids, [&](int32_t id) { return id == 0 || IsBot(id); });
    sent.push_back(message);
    a.log += " " + PracticeHexBytes(message);
    if (!ids.empty()) a.relays.push_back(PracticeRelay{std::move(message), false, std::move(ids)});
}

// Resets what belongs to one game. Seats, scores, the first seat and the count of rematches stay
// as they are, since they carry over from game to game.
void PracticeChess::StartGame(PracticeHall::Answer& a, Game& g) {
    g.position = chessplain::RefStart();
    g.pieceOn = {};
    // Points count from 1 and the array from 0: piece 1 starts on point 86 and lands in slot 85.
    // These starts must agree with the reference start position, because moves are checked against
    // both.
    for (uint8_t id = 1; id <= 32; ++id) g.pieceOn[PcStart[id] - 1u] = id;
    g.used = {};
    g.moves = {};
    g.again = {};
    g.over = false;
    g.drawAskedBy = 0;
    g.turnStart = std::chrono::steady_clock::now();
    Send(a, {g.seats[0], g.seats[1]},
         bytes::Of({184, 76}) + PcI32(g.seats[g.firstSeat]) + PcI32(g.scores[0]) + PcI32(g.scores[1]));
    // A server-run player with the first move has no request to wait for, so it moves here, after
    // the start message.
    if (IsBot(g.seats[g.firstSeat])) BotTurn(a, g);
}

void PracticeChess::Sync(PracticeHall& hall, PracticeHall::Answer& a) {
    // A game is played at a playing chess table with both seats taken.
    const auto playing = [](const PracticeHall::Table* t) {
        return t && t->kind == ChessKind && t->state == 2 && t->seats[0] != 0 && t->seats[1] != 0;
    };
    // Stale games go first, so a table that stopped playing and is used again gets a new game with
    // new scores.
    std::erase_if(games_, [&](const auto& entry) { return !playing(hall.FindTable(ChessKind, entry.first)); });
    for (const PracticeHall::Table& t : hall.tables) {
        // A table that already has a game is skipped, finished or not, so repeated calls do not
        // restart it.
        if (!playing(&t) || games_.count(t.number)) continue;
        Game& g = games_[t.number];
        g.table = t.number;
        g.seats = {t.seats[0], t.seats[1]};
        a.log += (a.log.empty() ? "" : ";") + std::string(" chess game starts at table ") + std::to_string(t.number) + ":";
        StartGame(a, g);
    }
}

// A winner seat of -1 means a draw and leaves both scores alone. The game stays stored as over,
// waiting for a rematch or for someone to leave.
void PracticeChess::Finish(PracticeHall::Answer& a, Game& g, int32_t winnerSeat) {
    g.over = true;
    if (winnerSeat >= 0) ++g.scores[static_cast<size_t>(winnerSeat)];
    // Server-run seats agree to a rematch in advance, so the other player's consent alone is
    // enough.
    g.again = {IsBot(g.seats[0]), IsBot(g.seats[1])};
    Send(a, {g.seats[0], g.seats[1]}, bytes::Of({184, 77}));
}

// Takes the loser's id and credits the opposite seat: if the loser sits in seat 0, seat 1 gets the
// point. The result message goes out before the closing one that Finish sends.
void PracticeChess::Result(PracticeHall::Answer& a, Game& g, int32_t loser, uint8_t reason) {
    Send(a, {g.seats[0], g.seats[1]}, bytes::Of({184, 74}) + PcI32(loser) + bytes::Of({reason}));
    Finish(a, g, loser == g.seats[0] ? 1 : 0);
}

void PracticeChess::Move(PracticeHall::Answer& a, Game& g, uint8_t seat, uint8_t piece, uint8_t from, uint8_t to,
                         uint8_t captured) {
    const uint8_t side = PcSideOfSeat(g, seat);
    const int32_t player = g.seats[seat];
    const bool ownTurn = (g.position.toMove > 0 ? 1 : 2) == side;
    const bool ownPiece = piece >= 1 && piece <= 32 && (piece <= 16 ? 1 : 2) == side;
    const bool onBoard = from >= 1 && from <= 90 && to >= 1 && to <= 90;
    if (g.over) return;
    bool allowed = false;
    // The board check stands before the lookups because point 0 would index outside the array. The
    // claimed capture must match as well, with 0 for an empty point.
    if (ownTurn && ownPiece && onBoard && g.pieceOn[from - 1u] == piece && g.pieceOn[to - 1u] == captured) {
        const auto moves = chessplain::RefAllowedMoves(g.position);
        allowed = std::any_of(moves.begin(), moves.end(),
                              [&](const chessplain::RefMove& m) { return m.from == from - 1 && m.to == to - 1; });
    }
    if (!allowed) {
        a.log += " illegal move by " + std::to_string(player) + ":";
        // A well-formed but illegal move is not just refused: it loses the game for its sender,
        // with reason 1.
        return Result(a, g, player, 1);
    }
    const auto now = std::chrono::steady_clock::now();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - g.turnStart).count();
    // Whole seconds only: 2.9 seconds adds 2. The total stops at 65535, the most that the two-byte
    // clock field can hold.
    g.used[side] = static_cast<uint16_t>(std::min<int64_t>(65535, g.used[side] + seconds));
    g.turnStart = now;
    ++g.moves[side];
    // The position drives the move rules and pieceOn tells which numbered piece stands where. Both
    // describe one board and must change together, or later moves would fail the check above.
    g.position = chessplain::RefPlay(g.position, {static_cast<int8_t>(from - 1), static_cast<int8_t>(to - 1)});
    g.pieceOn[to - 1u] = piece;
    g.pieceOn[from - 1u] = 0;
    Send(a, {Other(g, seat)}, bytes::Of({184, 70, piece, from, to, captured}));
    // Clocks go out in side order, not seat order: two bytes of seconds and one byte of moves for
    // side 1, then the same for side 2.
    std::string clocks = bytes::Of({184, 75});
    for (uint8_t s = 1; s <= 2; ++s) {
        bytes::PutU16(clocks, g.used[s]);
        clocks.push_back(static_cast<char>(g.moves[s]));
    }
    Send(a, {g.seats[0], g.seats[1]}, clocks);
    if (captured == 1 || captured == 17) {
        // The king is taken: the other side has lost.
        Send(a, {Other(g, seat)}, bytes::Of({184, 71}));
        // Returning here keeps a server-run opponent from replying on a finished board.
        return Finish(a, g, seat);
    }
    if (chessplain::detail::RefInCheck(g.position, g.position.toMove)) Send(a, {Other(g, seat)}, bytes::Of({184, 78}));
    // The reply goes through Move again; that inner call faces the person's seat, so the exchange
    // ends after one answer.
    if (IsBot(Other(g, seat))) BotTurn(a, g);
}

void PracticeChess::BotTurn(PracticeHall::Answer& a, Game& g) {
    // Expects a server-run player at the table: if seat 0 is not one, seat 1 is taken to be.
    const uint8_t seat = IsBot(g.seats[0]) ? 0 : 1;
    std::vector<chessplain::RefMove> moves = chessplain::RefAllowedMoves(g.position);
    const auto takesKing = std::find_if(moves.begin(), moves.end(), [&](const chessplain::RefMove& m) {
        return g.pieceOn[static_cast<size_t>(m.to)] == 1 || g.pieceOn[static_cast<size_t>(m.to)] == 17;
    });
    // Taking a king comes first. Otherwise the legal moves replace the allowed ones, unless there
    // are none; then the allowed ones remain, and the side resigns only when that list is empty
    // too.
    if (takesKing == moves.end()) {
        std::vector<chessplain::RefMove> legal = chessplain::RefLegalMoves(g.position);
        if (!legal.empty()) moves = std::move(legal);
    } else {
        moves = {*takesKing};
    }
    if (moves.empty()) {
        a.log += " the server's side resigns:";
        return Result(a, g, g.seats[seat], 3);
    }
    // The seed depends only on the table, the move counts and the rematches, so the same course of
    // play gets the same replies. Table 3 after 5 and 4 moves in the first rematch gives 3000 + 5
    // + 4 + 7 = 3016.
    std::mt19937 pick(static_cast<uint32_t>(g.table * 1000 + g.moves[1] + g.moves[2] + g.games * 7));
    const chessplain::RefMove m = moves[pick() % moves.size()];
    const uint8_t from = static_cast<uint8_t>(m.from + 1), to = static_cast<uint8_t>(m.to + 1);
    // Piece and capture are read from the server's own board, so they match what Move compares
    // them with.
    Move(a, g, seat, g.pieceOn[static_cast<size_t>(m.from)], from, to, g.pieceOn[static_cast<size_t>(m.to)]);
}

PracticeHall::Answer PracticeChess::Request(int32_t senderId, std::string_view message, PracticeHall& hall) {
    bytes::Cursor in(message);
    if (in.U8() != 152) return {};
    const uint8_t sub = in.U8();
    // Other message types, other subtypes and tables without a game get an empty answer; a sender
    // who is not seated at the table gets a logged refusal.
    if (in.Overrun() || !((sub >= 60 && sub <= 63) || sub == 65 || sub == 66 || sub == 190)) return {};
    const uint8_t table = in.U8();
    const auto it = games_.find(table);
    if (in.Overrun() || it == games_.end()) return {};
    Game& g = it->second;
    const auto seatIt = std::find(g.seats.begin(), g.seats.end(), senderId);
    if (seatIt == g.seats.end()) return {{}, "chess request " + std::to_string(sub) + " refused: not seated at table " + std::to_string(table)};
    const uint8_t seat = static_cast<uint8_t>(seatIt - g.seats.begin());
    const std::string_view body = in.Rest();
    PracticeHall::Answer a;
    a.log = "chess " + std::to_string(sub) + " read: " + PracticeHexBytes(message) + ";";
    const auto refused = [&](const char* why) {
        return PracticeHall::Answer{{}, "chess request " + std::to_string(sub) + " refused: " + why};
    };
    // No bounds check here: each case must test the body's length before reading a byte.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(body[i]); };
    switch (sub) {
        case 60:
            if (body.size() != 4) return refused("unreadable move");
            if (g.over) return refused("the game is over");
            Move(a, g, seat, byte(0), byte(1), byte(2), byte(3));
            break;
        case 61:
            if (!body.empty() || g.over) return refused("unreadable or the game is over");
            g.drawAskedBy = senderId;
            // A server-run opponent answers 2 at once, which leaves the game running; a person is
            // asked instead.
            if (IsBot(Other(g, seat))) Send(a, {senderId}, bytes::Of({184, 73, 2}));
            else Send(a, {Other(g, seat)}, bytes::Of({184, 72}));
            break;
        case 62:
            if (body.size() != 1 || (byte(0) != 1 && byte(0) != 2)) return refused("unreadable answer");
            // Only the opponent of the one who asked may answer. Clearing the offer afterwards
            // means one offer takes one answer.
            if (g.over || g.drawAskedBy != Other(g, seat)) return refused("no draw was offered");
            g.drawAskedBy = 0;
            Send(a, {Other(g, seat)}, bytes::Of({184, 73, byte(0)}));
            if (byte(0) == 1) Finish(a, g, -1);
            break;
        case 63:
            if (body.size() != 1 || (byte(0) != 1 && byte(0) != 2)) return refused("unreadable reason");
            if (g.over) return refused("the game is over");
            // The sender loses either way; the byte only picks the reason, 1 becoming 3 and 2
            // becoming 4.
            Result(a, g, senderId, byte(0) == 1 ? 3 : 4);
            break;
        case 65:
            if (body.size() != 1 || (byte(0) != 1 && byte(0) != 2)) return refused("unreadable answer");
            if (!g.over) return refused("the game is not over");
            if (byte(0) == 2) {
                // Declining a rematch only tells the opponent, with reason 2; scores and the
                // finished game stay untouched.
                Send(a, {Other(g, seat)}, bytes::Of({184, 74}) + PcI32(senderId) + bytes::Of({2}));
                break;
            }
            g.again[seat] = true;
            if (g.again[0] && g.again[1]) {
                ++g.games;
                // Flips between 0 and 1, so the other seat becomes side 1 and moves first. It has
                // to happen before StartGame, which announces the first player.
                g.firstSeat ^= 1u;
                StartGame(a, g);
            }
            break;
        case 66: {
            if (body.size() != 3) return refused("unreadable check");
            const uint8_t piece = byte(0), at = byte(1), king = byte(2);
            const uint8_t side = PcSideOfSeat(g, seat);
            // The range tests come first to keep the lookups inside the board. A side 1 sender
            // must name the point of piece 17, a side 2 sender that of piece 1.
            const bool placed = at >= 1 && at <= 90 && king >= 1 && king <= 90 && piece >= 1 && piece <= 32 &&
                                g.pieceOn[at - 1u] == piece && (piece <= 16 ? 1 : 2) == side &&
                                g.pieceOn[king - 1u] == (side == 1 ? 17 : 1);
            // The claim is tested on a copy with the sender to move, because after the sender's
            // own move the turn has already passed to the opponent.
            chessplain::RefPosition asMover = g.position;
            asMover.toMove = side == 1 ? 1 : -1;
            std::vector<chessplain::RefMove> reach;
            chessplain::detail::RefPseudoMoves(asMover, asMover.toMove, reach);
            const bool gives = placed && std::any_of(reach.begin(), reach.end(), [&](const chessplain::RefMove& m) {
                                   return m.from == at - 1 && m.to == king - 1;
                               });
            if (!gives) return refused("that piece gives no check");
            Send(a, {Other(g, seat)}, bytes::Of({184, 78}));
            break;
        }
        case 190: {
            if (body.size() != 1 || byte(0) != 3) return {};
            // The player leaves: the other seat hears it, the hall stands the player up (or closes the table
            // of its first seat), and the game is over.
            const int32_t other = Other(g, seat);
            Send(a, {other}, bytes::Of({184, 198, ChessKind}) + PcI32(senderId) + bytes::Of({2}));
            // Read before the erase, which ends the life of the game that g refers to.
            const bool owner = g.seats[0] == senderId;
            games_.erase(it);
            // Leaving is handed to the hall as a request of its own: 28 from the first seat, 24
            // from the second. Its relays are added after the chess notice.
            PracticeHall::Answer h = hall.Request(senderId, bytes::Of({152, owner ? 28 : 24, ChessKind, table}));
            a.relays.insert(a.relays.end(), h.relays.begin(), h.relays.end());
            a.log += " " + h.log;
            return a;
        }
        default: return {};
    }
    return a;
}

PracticeHall::Answer PracticeChess::Chat(int32_t senderId, std::string_view chatRequest, PracticeHall& hall) {
    const auto words = PracticeCommandWords(chatRequest, "chess");
    if (!words) return {};
    const PracticeHall::Table* table = hall.TableOf(senderId);
    const std::string verb = words->empty() ? "" : words->front();
    if (verb == "bot") {
        if (!hall.InHall(senderId, ChessKind)) return PracticeHall::NotInHall(senderId, "chess bot", "象棋");
        if (!table || table->kind != ChessKind || table->seats[0] != senderId || table->state != 1 || table->seats[1] != 0)
            return {{}, "chess bot refused: not the first seat of an open chess table with a free seat"};
        // The passcode is sent along only for a table of status 3; otherwise the request ends with
        // the table number.
        const std::string pass = table->status == 3 ? table->passCode : std::string{};
        // The server-run player sits down through the hall's ordinary request, as if it had sent
        // one. No game starts here; that is left to Sync.
        PracticeHall::Answer a = hall.Request(BotIdBase + table->number, bytes::Of({152, 26, ChessKind, table->number}) + pass);
        a.log = "chess bot seated:" + a.log;
        return a;
    }
    if (!table || table->state != 2) return {{}, "chess request refused: not at a playing table"};
    std::string message = bytes::Of({184});
    std::optional<std::vector<int64_t>> n;
    // The numbers are parsed inside the condition, so a known verb with bad numbers falls through
    // to the final refusal. The captured piece is optional: "move 5 84 74" becomes 184, 70, 5, 84,
    // 74, one byte shorter than with a capture.
    if (verb == "move" && (n = ChessNumbers(*words, 3, 1, {{1, 32}, {1, 90}, {1, 90}, {1, 32}}))) {
        message += bytes::Of({70});
        for (int64_t v : *n) message.push_back(static_cast<char>(v));
    } else if (verb == "offer" && (n = ChessNumbers(*words, 1, 0, {{1, 2}}))) {
        message += bytes::Of({73, static_cast<int>((*n)[0])});
    } else if (verb == "flag" && (n = ChessNumbers(*words, 1, 0, {{71, 78}})) &&
               ((*n)[0] == 71 || (*n)[0] == 72 || (*n)[0] == 77 || (*n)[0] == 78)) {
        // Just the types without further data are let through; 73 to 76 carry values and have
        // verbs of their own.
        message += bytes::Of({static_cast<int>((*n)[0])});
    } else if (verb == "result" && (n = ChessNumbers(*words, 2, 0, {{0, INT32_MAX}, {1, 4}}))) {
        message += bytes::Of({74});
        bytes::PutI32(message, static_cast<int32_t>((*n)[0]));
        message.push_back(static_cast<char>((*n)[1]));
    } else if (verb == "clocks" && (n = ChessNumbers(*words, 4, 0, {{0, 65535}, {0, 255}, {0, 65535}, {0, 255}}))) {
        message += bytes::Of({75});
        // The numbers come in pairs, seconds then moves: "clocks 10 1 12 1" writes 10 in two
        // bytes, 1 in one byte, then 12 and 1 likewise.
        for (int i = 0; i < 4; i += 2) {
            bytes::PutU16(message, static_cast<uint16_t>((*n)[i]));
            message.push_back(static_cast<char>((*n)[i + 1]));
        }
    } else if (verb == "times" && (n = ChessNumbers(*words, 3, 0, {{0, INT32_MAX}, {0, INT32_MAX}, {0, INT32_MAX}}))) {
        message += bytes::Of({76});
        for (int64_t v : *n) bytes::PutI32(message, static_cast<int32_t>(v));
    } else {
        return {{}, "chess request " + verb + " not read"};
    }
    PracticeHall::Answer a;
    std::vector<int32_t> seated;
    for (int32_t id : table->seats)
        if (id != 0) seated.push_back(id);
    // The log copy and the hex text are made before the message is moved into the relay, which
    // leaves it without its contents.
    log.push_back(message);
    a.log = "chess " + verb + " relayed: " + PracticeHexBytes(message);
    a.relays.push_back(PracticeRelay{std::move(message), false, std::move(seated)});
    return a;
}
