/*
 * Runs the board games between two seats: it parses a player's message, checks it against the
 * stored game, changes the board and queues the replies. Request and Chat are the two ways in;
 * both can put a fresh game in games and hand it to Begin. A later move goes through Move, which
 * applies the rules, and then BotTurn, which answers if the server's player is next. The helpers
 * append to the one Answer passed along, so messages leave in the order of the calls. Move does
 * not check the turn, the colour, the empty point or the ko; its callers do that first.
 */
#include "devserver/practice_go.h"

#include <algorithm>

#include "base/bytes.h"
#include "devserver/practice_conference.h"

// BotTurn plays only for a seat that holds BotId, so a hall that seated another id at its partner
// table would leave the game waiting for a move.
static_assert(PracticeGo::BotId == PracticeHall::BoardPartnerId, "the hall's partner table seats this player");

namespace {

uint16_t PgKey(uint8_t kind, uint8_t table) { return static_cast<uint16_t>(kind << 8 | table); }

bool PgOnBoard(int32_t x, int32_t y) { return x >= 0 && x < PracticeGo::N && y >= 0 && y < PracticeGo::N; }

// Straight steps only: a diagonal point neither joins a group nor counts as a liberty.
constexpr int32_t PgNeighbours[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The points of the group at (x, y).
std::vector<std::pair<int32_t, int32_t>> PgGroup(const std::array<std::array<uint8_t, PracticeGo::N>, PracticeGo::N>& b,
                                                 int32_t x, int32_t y) {
    // Spreads from (x, y), which must be on the board, over touching points of the same value.
    const uint8_t colour = b[size_t(x)][size_t(y)];
    std::vector<std::pair<int32_t, int32_t>> group{{x, y}}, todo{{x, y}};
    std::array<std::array<bool, PracticeGo::N>, PracticeGo::N> seen{};
    seen[size_t(x)][size_t(y)] = true;
    while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        for (const auto& n : PgNeighbours) {
            const int32_t nx = px + n[0], ny = py + n[1];
            if (!PgOnBoard(nx, ny) || seen[size_t(nx)][size_t(ny)] || b[size_t(nx)][size_t(ny)] != colour) continue;
            // Marked when queued, not when visited, so a point reached from two sides is listed
            // once; the group size test for the ko and the removal message depend on that.
            seen[size_t(nx)][size_t(ny)] = true;
            group.emplace_back(nx, ny);
            todo.emplace_back(nx, ny);
        }
    }
    return group;
}

PracticeGo::Game PgNewGame(uint8_t kind, uint8_t table, int32_t first, int32_t second) {
    PracticeGo::Game g;
    g.kind = kind;
    g.table = table;
    g.seats = {first, second};
    return g;
}

std::string PgI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

}  // namespace

// Stops at the first empty point beside the group. The point asked about must hold a stone, as
// PgGroup would otherwise collect an empty area.
bool PracticeGo::GoHasLiberty(const std::array<std::array<uint8_t, N>, N>& board, int32_t x, int32_t y) {
    for (const auto& [px, py] : PgGroup(board, x, y))
        for (const auto& n : PgNeighbours) {
            const int32_t nx = px + n[0], ny = py + n[1];
            if (PgOnBoard(nx, ny) && board[size_t(nx)][size_t(ny)] == 0) return true;
        }
    return false;
}

std::vector<std::pair<int32_t, int32_t>> PracticeGo::GoCaptures(const Game& g, int32_t x, int32_t y, uint8_t colour) {
    // The new stone goes on a copy first, because it may itself fill the last liberty of a
    // neighbouring group.
    auto board = g.board;
    board[size_t(x)][size_t(y)] = colour;
    std::vector<std::pair<int32_t, int32_t>> taken;
    for (const auto& n : PgNeighbours) {
        const int32_t nx = x + n[0], ny = y + n[1];
        if (!PgOnBoard(nx, ny)) continue;
        const uint8_t c = board[size_t(nx)][size_t(ny)];
        if (c == 0 || c == colour || GoHasLiberty(board, nx, ny)) continue;
        for (const auto& p : PgGroup(board, nx, ny)) {
            // Clearing the group from the copy keeps it from being listed twice when the stone
            // touches it on two sides: the second side then reads 0. Separate groups of one colour
            // do not touch, so clearing one gives no liberty to the next.
            board[size_t(p.first)][size_t(p.second)] = 0;
            taken.push_back(p);
        }
    }
    return taken;
}

bool PracticeGo::FiveThrough(const std::array<std::array<uint8_t, N>, N>& board, int32_t x, int32_t y) {
    const uint8_t c = board[size_t(x)][size_t(y)];
    if (c == 0) return false;
    static constexpr int32_t Lines[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const auto& d : Lines) {
        // The point itself counts as one, then the walk goes both ways until the edge or another
        // value. With stones at x 3 to 7 and the point at x 5, run is 1 + 2 + 2 = 5.
        int32_t run = 1;
        for (int32_t sign : {1, -1})
            for (int32_t k = 1; PgOnBoard(x + sign * k * d[0], y + sign * k * d[1]) &&
                                board[size_t(x + sign * k * d[0])][size_t(y + sign * k * d[1])] == c;
                 ++k)
                ++run;
        if (run >= 5) return true;
    }
    return false;
}

void PracticeGo::ToSeat(PracticeHall::Answer& a, const Game& g, uint8_t seat, const std::string& message) {
    // The server's player and an empty seat (0) get no message, so callers can address either seat
    // without looking at who sits there.
    if (g.seats[seat] == BotId || g.seats[seat] == 0) return;
    log.push_back(message);
    a.log += " " + PracticeHexBytes(message);
    a.relays.push_back(PracticeRelay{message, false, {g.seats[seat]}});
}

void PracticeGo::ToSeats(PracticeHall::Answer& a, const Game& g, const std::string& message) {
    ToSeat(a, g, 0, message);
    ToSeat(a, g, 1, message);
}

// Charges the time since turnStart to the seat and restarts the clock, so it must run once per
// finished turn. A Go seat that had used 40 seconds and spends 15 more gets 55, its running total;
// five in a row gives just the 15 of this turn. Both stop at 65535 to fit the two-byte field.
uint16_t PracticeGo::SpendTurn(Game& g, uint8_t seat) {
    const auto now = std::chrono::steady_clock::now();
    const auto spent = std::chrono::duration_cast<std::chrono::seconds>(now - g.turnStart).count();
    g.turnStart = now;
    if (g.kind == FiveKind) return static_cast<uint16_t>(std::clamp<int64_t>(spent, 0, 65535));
    g.secondsUsed[seat] = static_cast<int32_t>(std::clamp<int64_t>(g.secondsUsed[seat] + spent, 0, 65535));
    return static_cast<uint16_t>(g.secondsUsed[seat]);
}

void PracticeGo::Begin(PracticeHall::Answer& a, Game& g, uint8_t mode) {
    // Everything but the kind, the table and the seats is reset, so a first game and a replay
    // start alike. Black moves first, whichever seat holds it.
    g.board = {};
    g.blackSeat = mode == 1 ? 0 : 1;
    g.toMove = g.blackSeat;
    g.over = false;
    g.ko.reset();
    g.pending = {};
    g.again = {};
    g.secondsUsed = {};
    g.turnStart = std::chrono::steady_clock::now();
    const int start = g.kind == GoKind ? 100 : 110;
    // Each seat reads its own score first and the other's second. An id not yet in scores is added
    // with 0.
    for (uint8_t s = 0; s < 2; ++s)
        ToSeat(a, g, s, bytes::Of({184, start, mode}) + PgI32(scores[g.seats[s]]) + PgI32(scores[g.seats[1 - s]]));
    // If the server's player holds black, its first stone is played before Begin returns and
    // follows the start messages in the same answer.
    if (g.seats[g.toMove] == BotId) BotTurn(a, g);
}

// Without a winner, as after an agreed draw or abort, no score changes. The game stays in games
// with over set, so a play-again answer can still find it.
void PracticeGo::End(PracticeHall::Answer& a, Game& g, std::optional<uint8_t> winner) {
    g.over = true;
    if (winner) ++scores[g.seats[*winner]];
    ToSeats(a, g, bytes::Of({184, g.kind == GoKind ? 105 : 114}));
}

void PracticeGo::Move(PracticeHall::Answer& a, Game& g, uint8_t seat, int32_t x, int32_t y) {
    const uint8_t colour = g.Colour(seat);
    const int seatByte = seat + 1;
    std::vector<std::pair<int32_t, int32_t>> taken;
    if (g.kind == GoKind) {
        // Captures come off before the new stone's own group is tested, so a stone set down
        // without a liberty is allowed when its capture opens one. This is worked out on a copy: a
        // refused move leaves the board, the clock, the ko and the turn as they were.
        taken = GoCaptures(g, x, y, colour);
        auto after = g.board;
        after[size_t(x)][size_t(y)] = colour;
        for (const auto& p : taken) after[size_t(p.first)][size_t(p.second)] = 0;
        if (!GoHasLiberty(after, x, y)) {
            a.log += " refused: no liberty";
            return;
        }
        g.board = after;
    } else {
        g.board[size_t(x)][size_t(y)] = colour;
    }
    const uint16_t seconds = SpendTurn(g, seat);
    std::string echo = bytes::Of({184, g.kind == GoKind ? 101 : 111, seatByte, colour, x, y});
    bytes::PutU16(echo, seconds);
    ToSeats(a, g, echo);
    g.toMove = static_cast<uint8_t>(1 - seat);
    // A ko point is barred for one turn only, so the old one is dropped before this move may set
    // its own.
    g.ko.reset();
    if (g.kind == FiveKind) {
        if (FiveThrough(g.board, x, y)) {
            // A five is announced with 112 and scored here, not through End, so no 114 follows it.
            ToSeats(a, g, bytes::Of({184, 112, seatByte}));
            g.over = true;
            ++scores[g.seats[seat]];
        }
        return;
    }
    if (!taken.empty()) {
        std::string removed = bytes::Of({184, 102});
        for (const auto& [px, py] : taken) removed += bytes::Of({px, py});
        ToSeats(a, g, removed);
    }
    // One stone taken by a lone stone left with that one liberty: retaking at once is the ko.
    if (taken.size() == 1 && PgGroup(g.board, x, y).size() == 1) {
        // The point just captured is already one liberty. A count of 1 means it is the only one,
        // so a stone played back there would capture; with 2 or more it would not.
        int32_t liberties = 0;
        for (const auto& n : PgNeighbours)
            if (PgOnBoard(x + n[0], y + n[1]) && g.board[size_t(x + n[0])][size_t(y + n[1])] == 0) ++liberties;
        if (liberties == 1) {
            g.ko = taken.front();
            ToSeats(a, g, bytes::Of({184, 106, taken.front().first, taken.front().second}));
        }
    }
    int32_t stones = 0;
    for (const auto& column : g.board) stones += static_cast<int32_t>(std::count(column.begin(), column.end(), colour));
    // 181 stones are more than half of the 19 * 19 = 361 points. Only stones on the board count,
    // not the empty points they enclose.
    if (stones > 180) {
        ToSeats(a, g, bytes::Of({184, 104, seatByte, 7, 0}));
        End(a, g, seat);
    }
}

void PracticeGo::BotTurn(PracticeHall::Answer& a, Game& g) {
    // Callers need not look at whose turn it is: this returns at once when the game is over or a
    // player is to move, which is also the case after Move refuses that player's stone.
    if (g.over || g.seats[g.toMove] != BotId) return;
    const uint8_t seat = g.toMove;
    int32_t stones = 0;
    for (const auto& column : g.board) stones += static_cast<int32_t>(N * N - std::count(column.begin(), column.end(), 0));
    // A plain walk over the board from a place that moves on with every stone: the first point it may play.
    for (int32_t i = 0; i < N * N; ++i) {
        // On an empty board the walk starts at 3 * 19 + 3 = 60, which is x 3, y 3. With one stone
        // down it starts at 97, which is x 2, y 5. The remainder wraps it round, so each point is
        // tried once.
        const int32_t at = (stones * 37 + 3 * N + 3 + i) % (N * N);
        const int32_t x = at % N, y = at / N;
        if (g.board[size_t(x)][size_t(y)] != 0 || (g.ko && *g.ko == std::pair{x, y})) continue;
        // Move would refuse a stone without a liberty and the turn would stay unplayed, so such
        // points are passed over here. A capturing stone needs no test, since the capture empties
        // a point beside it.
        if (g.kind == GoKind && GoCaptures(g, x, y, g.Colour(seat)).empty()) {
            auto after = g.board;
            after[size_t(x)][size_t(y)] = g.Colour(seat);
            if (!GoHasLiberty(after, x, y)) continue;
        }
        a.log += " | server seat plays " + std::to_string(x) + "," + std::to_string(y) + ":";
        // Move hands the turn over and does not call back here, so one call plays at most one
        // stone.
        return Move(a, g, seat, x, y);
    }
    ToSeats(a, g, bytes::Of({184, g.kind == GoKind ? 103 : 113, seat + 1}));
}

void PracticeGo::Request(PracticeHall::Answer& a, Game& g, uint8_t seat, uint8_t kind, uint8_t answer) {
    const uint8_t other = static_cast<uint8_t>(1 - seat);
    const int reply = g.kind == GoKind ? 104 : 113;
    const int seatByte = seat + 1;
    const bool go = g.kind == GoKind;
    // The same number differs by game: 3 is an abort at the Go table but a time-out at five in a
    // row, where 4 is unknown.
    const bool timeOut = go ? kind == 4 : kind == 3;
    if (kind == 1 || timeOut) {
        // Resigning and a time-out need no consent: the sender loses at once and the other seat
        // gets the point.
        ToSeats(a, g, bytes::Of({184, reply, seatByte, kind, 0}));
        return End(a, g, other);
    }
    // A draw (2) or, at the Go table, an abort (3): asked, or answered by the other seat.
    if (kind != 2 && !(go && kind == 3)) {
        a.log += " refused: unknown kind";
        return;
    }
    if (answer == 0) {
        // Kept so that the other seat's answer can be matched to it; a newer request from the same
        // seat replaces it. The server's player is not asked but agrees here, ending the game
        // without a winner.
        g.pending[seat] = kind;
        if (g.seats[other] == BotId) {
            ToSeat(a, g, seat, bytes::Of({184, reply, other + 1, kind, 1}));
            return End(a, g, std::nullopt);
        }
        return ToSeat(a, g, other, bytes::Of({184, reply, seatByte, kind, 0}));
    }
    if (g.pending[other] != kind) {
        a.log += " refused: nothing asked";
        return;
    }
    // Cleared on the first answer, so one question cannot be answered twice. The asker hears the
    // answer either way, but only 1 ends the game.
    g.pending[other] = 0;
    ToSeat(a, g, other, bytes::Of({184, reply, seatByte, kind, answer}));
    if (answer == 1) End(a, g, std::nullopt);
}

PracticeHall::Answer PracticeGo::Request(int32_t senderId, std::string_view message, PracticeHall& hall) {
    bytes::Cursor in(message);
    if (in.U8() != 152) return {};
    const uint8_t sub = in.U8();
    const bool goSub = sub >= 80 && sub <= 83, fiveSub = sub >= 110 && sub <= 113;
    if (in.Overrun() || !(goSub || fiveSub || sub == 26 || sub == 27 || sub == 190)) return {};
    PracticeHall::Answer a;
    const std::string heard = PracticeHexBytes(message);
    if (sub == 26) {
        // A join at the server's own table, which the hall has just started: the game begins with the
        // server's player in the first seat.
        const uint8_t kind = in.U8(), number = in.U8();
        if (in.Overrun() || (kind != GoKind && kind != FiveKind)) return {};
        const PracticeHall::Table* t = hall.TableOf(senderId);
        // A join sent again finds the game already stored and is ignored, so it cannot restart a
        // board in play.
        if (!t || t->kind != kind || t->number != number || t->state != 2 || !PracticeHall::IsPartnerTable(*t) ||
            games.count(PgKey(kind, number)))
            return {};
        Game& g = games[PgKey(kind, number)] = PgNewGame(kind, number, t->seats[0], t->seats[1]);
        Begin(a, g, 1);
        // Begin has already written its messages to a.log, so the heading is put in front of them.
        a.log = "board table " + std::to_string(number) + " begins with the server's seat:" + a.log;
        return a;
    }
    if (sub == 27) {
        // The hall's start: a Go or five-in-a-row table that is now playing begins its first game.
        const uint8_t kind = in.U8(), number = in.U8();
        if (in.Overrun() || (kind != GoKind && kind != FiveKind)) return {};
        const PracticeHall::Table* t = hall.TableOf(senderId);
        if (!t || t->kind != kind || t->number != number || t->state != 2) return {};
        // Unlike the join, this replaces a game still stored for the table, so an old board does
        // not carry over.
        Game& g = games[PgKey(kind, number)] = PgNewGame(kind, number, t->seats[0], t->seats[1]);
        Begin(a, g, 1);
        a.log = "board table " + std::to_string(number) + " begins:" + a.log;
        return a;
    }
    const uint8_t table = in.U8();
    if (in.Overrun()) return {{}, "board table request " + heard + " refused: unreadable"};
    if (sub == 190) {
        // A player left the table: the other seat hears it, and the game is gone.
        for (uint8_t kind : {GoKind, FiveKind}) {
            auto it = games.find(PgKey(kind, table));
            if (it == games.end()) continue;
            Game& g = it->second;
            const auto seat = std::find(g.seats.begin(), g.seats.end(), senderId);
            if (seat == g.seats.end()) continue;
            const int s = static_cast<int>(seat - g.seats.begin());
            // The message is built before the erase, because g refers to the entry that the erase
            // destroys.
            ToSeat(a, g, static_cast<uint8_t>(1 - s), bytes::Of({184, kind == GoKind ? 104 : 113, s + 1, kind == GoKind ? 6 : 5}));
            games.erase(it);
            a.log = "board table left " + heard + ":" + a.log;
            return a;
        }
        return {};
    }
    const uint8_t kind = goSub ? GoKind : FiveKind;
    auto it = games.find(PgKey(kind, table));
    // Builds a fresh answer, so nothing gathered in a is sent along with a refusal.
    const auto refused = [&](const std::string& why) {
        return PracticeHall::Answer{{}, "board table request " + heard + " refused: " + why};
    };
    if (it == games.end()) return refused("no game at that table");
    Game& g = it->second;
    a.log = "board table request " + heard + ":";
    // Go: 80 move, 81 pass, 82 request, 83 play again; five in a row: 110 move, 111 request, 112 play
    // again, 113 the five the client found.
    const bool isMove = sub == 80 || sub == 110, isPass = sub == 81, isAgain = sub == 83 || sub == 112;
    const bool isFiveReport = sub == 113;
    if (isAgain) {
        // Play again (1) or leave (2).
        const uint8_t answer = in.U8();
        if (in.Overrun() || !in.AtEnd() || answer < 1 || answer > 2) return refused("unreadable");
        const auto seat = std::find(g.seats.begin(), g.seats.end(), senderId);
        if (seat == g.seats.end()) return refused("not seated");
        const uint8_t s = static_cast<uint8_t>(seat - g.seats.begin());
        if (answer == 2) {
            ToSeat(a, g, static_cast<uint8_t>(1 - s), bytes::Of({184, kind == GoKind ? 104 : 113, s + 1, kind == GoKind ? 6 : 5}));
            games.erase(it);
            return a;
        }
        g.again[s] = true;
        // The next game starts once both seats have agreed, or at once against the server's
        // player. Black changes sides: if seat 0 had it, mode 2 gives it to seat 1.
        if (g.again[1 - s] || g.seats[1 - s] == BotId) Begin(a, g, g.blackSeat == 0 ? 2 : 1);
        return a;
    }
    const uint8_t seatByte = in.U8();
    // Messages number the seats 1 and 2, the arrays 0 and 1. The range is tested before the
    // lookup, since a 0 would read in front of the array.
    if (in.Overrun() || seatByte < 1 || seatByte > 2 || g.seats[seatByte - 1] != senderId) return refused("not that seat");
    const uint8_t seat = static_cast<uint8_t>(seatByte - 1);
    if (isMove || isFiveReport) {
        const uint8_t colour = in.U8(), x = in.U8(), y = in.U8();
        if (isFiveReport) in.U8();
        // The coordinates are unsigned, so the upper bound is the only one to test before they
        // index the board.
        if (in.Overrun() || !in.AtEnd() || x >= N || y >= N) return refused("unreadable");
        if (isFiveReport) {
            // This only logs whether the board agrees. Move has already judged the five and set
            // over, so the report is handled before the turn checks, which would refuse it.
            const bool agrees = g.board[x][y] == colour && FiveThrough(g.board, x, y);
            a.log += agrees ? " five confirmed" : " five not found";
            return a;
        }
        if (g.over || g.toMove != seat) return refused("not that seat's turn");
        if (colour != g.Colour(seat)) return refused("not that seat's colour");
        if (g.board[x][y] != 0) return refused("point taken");
        if (g.ko && *g.ko == std::pair<int32_t, int32_t>{x, y}) return refused("the ko point");
        Move(a, g, seat, x, y);
        BotTurn(a, g);
        return a;
    }
    if (isPass) {
        if (!in.AtEnd()) return refused("unreadable");
        if (g.over || g.toMove != seat) return refused("not that seat's turn");
        // A pass uses up time like a move and also lifts the ko, but leaves the stones alone.
        SpendTurn(g, seat);
        g.ko.reset();
        g.toMove = static_cast<uint8_t>(1 - seat);
        ToSeats(a, g, bytes::Of({184, 103, seatByte}));
        BotTurn(a, g);
        return a;
    }
    const uint8_t requestKind = in.U8(), answer = in.U8();
    if (in.Overrun() || !in.AtEnd() || answer > 2) return refused("unreadable");
    // Without this, a resignation sent after the end would add a second win to the scores.
    if (g.over) return refused("the game is decided");
    Request(a, g, seat, requestKind, answer);
    return a;
}

PracticeHall::Answer PracticeGo::Chat(int32_t senderId, std::string_view chatRequest, PracticeHall& hall) {
    const auto words = PracticeCommandWords(chatRequest, "go");
    if (!words) return {};
    if (words->size() != 1 || words->front() != "bot") return {{}, "board table chat refused: only \"/go bot\""};
    PracticeHall::Table* t = nullptr;
    for (auto& table : hall.tables)
        if (table.seats[0] == senderId) t = &table;
    if (!t || (t->kind != GoKind && t->kind != FiveKind) || t->state != 1 || t->seats[1] != 0)
        return {{}, "board table chat refused: not alone at an open Go or five-in-a-row table"};
    PracticeHall::Answer a;
    // The hall's own table is changed first, so it agrees with the two hall messages that follow.
    // Those go to each player listed under the table's kind, ahead of the game's start message.
    t->seats[1] = BotId;
    t->state = 2;
    std::vector<int32_t> hallIds;
    for (const auto& [id, kind] : hall.players)
        if (kind == t->kind) hallIds.push_back(id);
    for (std::string m : {bytes::Of({184, 37, t->kind, t->number}) + PgI32(BotId), bytes::Of({184, 39, t->kind, t->number})}) {
        a.log += " " + PracticeHexBytes(m);
        hall.log.push_back(m);
        a.relays.push_back(PracticeRelay{m, false, hallIds});
    }
    Game& g = games[PgKey(t->kind, t->number)] = PgNewGame(t->kind, t->number, senderId, BotId);
    // Mode 1 gives black to the player in seat 0, so the server's player waits for the first
    // stone.
    Begin(a, g, 1);
    a.log = "board table " + std::to_string(t->number) + " with the server's seat:" + a.log;
    return a;
}
