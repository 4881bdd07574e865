/*
 * Runs a practice mahjong table for one player in seat 1 against three server seats that discard
 * whatever they draw. Chat or the hall's open request (25) makes a Game, request 41 deals it, and
 * from then on `wait` decides what is accepted: Own for the player's turn, Claim while a server
 * seat's discard is on offer, Result after a hand, Over after leaving. A discard or a pass passes
 * control to BotTurns or PlayerDraws, which append their messages and set the next wait. Due,
 * called with the same clock as Request, reminds a player who leaves a discard unanswered.
 */
#include "devserver/practice_mahjong.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "base/bytes.h"
#include "devserver/practice_conference.h"
#include "devserver/practice_hall.h"

namespace {

std::string PmMsg(std::initializer_list<int> head) { return bytes::Of(head); }
std::string PmI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
std::string PmByte(int v) { return std::string(1, static_cast<char>(static_cast<uint8_t>(v))); }

// Flowers have the highest tile numbers, so in a sorted hand they stand at the end; Deal relies on
// this.
bool PmFlower(uint8_t t) { return t >= 41 && t <= 49; }

// Removes one copy; false when the hand has none.
bool PmTake(std::vector<uint8_t>& hand, uint8_t t) {
    const auto it = std::find(hand.begin(), hand.end(), t);
    if (it == hand.end()) return false;
    hand.erase(it);
    return true;
}
// Keeps the hand sorted. Deal looks for flowers at its end only, and the win request compares it
// with a sorted list.
void PmGive(std::vector<uint8_t>& hand, uint8_t t) { hand.insert(std::upper_bound(hand.begin(), hand.end(), t), t); }
size_t PmCount(const std::vector<uint8_t>& hand, uint8_t t) {
    return static_cast<size_t>(std::count(hand.begin(), hand.end(), t));
}

// Tells whether the counts split fully into triplets and runs, using them up on the way. It goes
// up from the lowest tile: after a triplet is taken, what is left of that tile can only begin
// runs. With four 1s, a 2 and a 3, the triplet leaves one 1, which makes 1-2-3.
bool PmSets(std::array<int, 40>& c) {
    for (size_t t = 1; t < c.size(); ++t) {
        if (c[t] >= 3) c[t] -= 3;
        if (c[t] == 0) continue;
        // Tiles from 30 up form no runs, and an 8 or 9 cannot begin one. Two left of tile 5 need
        // at least two 6s and two 7s.
        if (t >= 30 || t % 10 > 7 || c[t + 1] < c[t] || c[t + 2] < c[t]) return false;
        c[t + 1] -= c[t];
        c[t + 2] -= c[t];
        c[t] = 0;
    }
    return true;
}

}  // namespace

// Judges the concealed tiles only. Each meld stands for three tiles outside the hand, so a
// complete hand has 14, 11, 8, 5 or 2 left, always 2 more than a multiple of 3. A flower still in
// the hand makes it no win.
bool PracticeMahjongWins(std::vector<uint8_t> tiles) {
    std::array<int, 40> counts{};
    for (uint8_t t : tiles) {
        if (t == 0 || t >= 38) return false;
        ++counts[t];
    }
    if (tiles.size() % 3 != 2) return false;
    for (size_t p = 1; p < counts.size(); ++p) {
        if (counts[p] < 2) continue;
        // A fresh copy for each candidate pair, because PmSets uses up the counts it is given.
        std::array<int, 40> rest = counts;
        rest[p] -= 2;
        if (PmSets(rest)) return true;
    }
    // Seven pairs and the thirteen orphans win as well.
    if (tiles.size() == 14) {
        // Sorting brings equal tiles side by side, so each even place must match the next. Four
        // alike pass as two pairs.
        std::sort(tiles.begin(), tiles.end());
        bool pairs = true;
        for (size_t i = 0; i < 14; i += 2) pairs = pairs && tiles[i] == tiles[i + 1];
        if (pairs) return true;
        static const uint8_t orphans[] = {1, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36, 37};
        bool all = true;
        for (uint8_t o : orphans) all = all && counts[o] >= 1;
        // All thirteen kinds are present by now; this makes the fourteenth tile a double of one of
        // them.
        if (all && std::all_of(tiles.begin(), tiles.end(), [](uint8_t t) {
                return t == 1 || t == 9 || t == 11 || t == 19 || t == 21 || t == 29 || t >= 31;
            }))
            return true;
    }
    return false;
}

PracticeMahjong::Answer PracticeMahjong::Chat(int32_t senderId, std::string_view line) {
    const size_t at = line.rfind("/mahjong");
    if (at == std::string_view::npos) return {};
    const std::string rest(line.substr(at + 8));
    Game g;
    // "/mahjong 7" gives seed 7 and a bare "/mahjong" seed 1. Text that is no number gives 0, as
    // strtoul does.
    g.seed = rest.empty() ? 1u : static_cast<uint32_t>(std::strtoul(rest.c_str(), nullptr, 10));
    // Replaces any game this player had, its scores included.
    games[senderId] = g;
    Answer a;
    // The mahjong hall opens with the player's own table (public, 15 seconds a turn, no description),
    // the server's three sit down, and the table's game starts.
    a.replies.push_back(PmMsg({184, 32}));
    a.replies.push_back(PmMsg({184, 35, 1, Kind, Table, 2, 15, 0}) + PmI32(senderId));
    for (int32_t bot : Bots) a.replies.push_back(PmMsg({184, 37, Kind, Table}) + PmI32(bot));
    a.replies.push_back(PmMsg({184, 39, Kind, Table}));
    a.log = "mahjong table for the player, seed " + std::to_string(g.seed);
    return a;
}

// Returns 0 for an empty wall; no tile has that number, so callers test for it.
uint8_t PracticeMahjong::Draw(Game& g) {
    if (g.wall.empty()) return 0;
    const uint8_t t = g.wall.back();
    g.wall.pop_back();
    return t;
}

void PracticeMahjong::Deal(int32_t id, Game& g, std::vector<std::string>& out) {
    g.wall.clear();
    for (int t = 1; t <= 37; ++t)
        if (t % 10 != 0)
            for (int k = 0; k < 4; ++k) g.wall.push_back(static_cast<uint8_t>(t));
    for (int f = 41; f <= 48; ++f) g.wall.push_back(static_cast<uint8_t>(f));
    // The hand number goes into the start value, so a seed always gives the same series of hands,
    // yet each hand of the series differs. This needs the wall filled in the same order every
    // time.
    uint32_t x = g.seed * 2654435761u + static_cast<uint32_t>(g.hands_played);
    for (size_t i = g.wall.size(); i > 1; --i) {
        x = x * 1103515245u + 12345u;
        // The shift leaves out the lowest bits, which repeat after short cycles in a generator of
        // this kind.
        std::swap(g.wall[i - 1], g.wall[(x >> 8) % i]);
    }
    for (auto& h : g.hands) h.clear();
    g.melds.clear();
    g.flowers.clear();
    for (int round = 0; round < 13; ++round)
        for (auto& h : g.hands) PmGive(h, Draw(g));
    // Seat 1 begins, so it holds a 14th tile and discards without drawing. Its flowers stay in the
    // hand until the player lays them with request 43.
    PmGive(g.hands[0], Draw(g));
    // The server's seats keep no flowers: each is shown and replaced.
    for (uint8_t seat = 2; seat <= 4; ++seat) {
        auto& h = g.hands[seat - 1];
        // The replacement can be a flower too, hence the loop; sorting puts it at the end again.
        while (!h.empty() && PmFlower(h.back())) {
            const uint8_t f = h.back();
            h.pop_back();
            PmGive(h, Draw(g));
            (void)f;
        }
    }
    // Must stay the first message pushed here: request 51 drops the front reply when a hand is
    // continued.
    out.push_back(PmMsg({184, 51, 3, 4, 5}));
    std::string deal = PmMsg({184, 52}) + PmI32(id) + PmMsg({1}) + PmI32(0);
    for (int32_t s : g.scores) deal += PmI32(60000 + s);
    for (uint8_t t : g.hands[0]) deal += PmByte(t);
    out.push_back(deal);
    out.push_back(PmMsg({184, 61, 1, static_cast<int>(std::min<size_t>(g.wall.size(), 255))}));
    g.wait = Wait::Own;
}

// An empty wall ends the hand with winner 0 and no change to the scores. A drawn flower goes into
// the hand like any tile.
void PracticeMahjong::PlayerDraws(Game& g, std::vector<std::string>& out) {
    const uint8_t t = Draw(g);
    if (t == 0) {
        out.push_back(PmMsg({184, 54, 0}));
        g.wait = Wait::Result;
        return;
    }
    PmGive(g.hands[0], t);
    out.push_back(PmMsg({184, 58, 1, 1, t}));
    g.wait = Wait::Own;
}

// Plays one server seat up to its discard. Its hand never changes, since the drawn tile goes
// straight out; flowers drawn are shown and replaced first. Every discard then waits for the
// player's claim, win or pass, even when the player has no use for it.
void PracticeMahjong::BotTurns(int32_t, Game& g, uint8_t seat, std::vector<std::string>& out) {
    uint8_t t = Draw(g);
    while (PmFlower(t)) {
        out.push_back(PmMsg({184, 53, seat, 1, 0, t}));
        t = Draw(g);
    }
    if (t == 0) {
        out.push_back(PmMsg({184, 54, 0}));
        g.wait = Wait::Result;
        return;
    }
    out.push_back(PmMsg({184, 58, 1, seat}));
    // The server's seats discard what they drew.
    const uint8_t next = static_cast<uint8_t>(seat % 4 + 1);
    out.push_back(PmMsg({184, 61, next, static_cast<int>(std::min<size_t>(g.wall.size(), 255))}));
    out.push_back(PmMsg({184, 59, 1, seat, t}));
    g.discarder = seat;
    g.discard = t;
    g.wait = Wait::Claim;
    g.asked = false;
}

// `winner` is a seat from 1 to 4. The message lists every seat's concealed kongs and hand, of
// which only seat 1 can have kongs, as the server's seats make no melds.
void PracticeMahjong::Result(int32_t, Game& g, uint8_t winner, uint8_t tai, const std::vector<uint8_t>& fans,
                             std::vector<std::string>& out) {
    std::string body = PmMsg({184, 54, winner, tai, static_cast<int>(fans.size())});
    for (uint8_t f : fans) body += PmByte(f);
    for (size_t seat = 0; seat < 4; ++seat) {
        std::vector<uint8_t> kongs;
        if (seat == 0)
            for (const Meld& m : g.melds)
                if (m.kind == 5) kongs.push_back(m.tile);
        body += PmByte(static_cast<int>(kongs.size()));
        for (uint8_t k : kongs) body += PmByte(k);
        const auto& h = g.hands[seat];
        body += PmByte(static_cast<int>(std::min<size_t>(h.size(), 26)));
        for (size_t i = 0; i < h.size() && i < 26; ++i) body += PmByte(h[i]);
    }
    out.push_back(body);
    std::array<int32_t, 4> change{};
    // The winner gets tai from each of the other three, so the changes add up to 0: with tai 4,
    // +12 and three times -4.
    for (size_t s = 0; s < 4; ++s) change[s] = s + 1 == winner ? 3 * tai : -static_cast<int32_t>(tai);
    std::string scores = PmMsg({184, 64});
    for (size_t s = 0; s < 4; ++s) {
        // Here the client gets 60000 plus this hand's change alone; the running total goes out
        // with the next Deal.
        scores += PmI32(60000 + change[s]);
        g.scores[s] += change[s];
    }
    out.push_back(scores);
    g.wait = Wait::Result;
}

// The try block covers the whole body, so a message that ends too early lands in the handler at
// the bottom. The handler undoes nothing, so a new case should read its fields and call Require
// before it changes the game.
PracticeMahjong::Answer PracticeMahjong::Request(int32_t id, std::string_view message, PracticeHall& hall,
                                                 int64_t nowMs) try {
    Answer a;
    bytes::Cursor in(message);
    if (in.U8() != 152) return a;
    const uint8_t action = in.U8();
    // The hall's open of a mahjong table: the server takes the three empty seats.
    if (action == 25) {
        // The table must already be in the hall with this player in the first seat and state 1;
        // otherwise the answer stays empty.
        const auto t = std::find_if(hall.tables.begin(), hall.tables.end(), [&](const PracticeHall::Table& x) {
            return x.kind == Kind && x.seats[0] == id && x.state == 1;
        });
        if (t == hall.tables.end()) return a;
        for (size_t s = 1; s < 4; ++s)
            if (t->seats[s] == 0) {
                t->seats[s] = Bots[s - 1];
                a.replies.push_back(PmMsg({184, 37, Kind, t->number}) + PmI32(Bots[s - 1]));
            }
        games[id] = Game{};
        a.log = "mahjong table " + std::to_string(t->number) + ": the server's three seats sat down";
        return a;
    }
    if (action != 41 && (action < 43 || action > 53)) return a;
    const uint8_t game = in.U8();
    const uint8_t table = in.U8();
    in.Require();
    if (game != 3) return a;
    read.emplace_back(message);
    a.log = "mahjong request " + std::to_string(action) + ": " + PracticeHexBytes(message);
    auto it = games.find(id);
    if (it == games.end()) {
        a.log += " (no table)";
        return a;
    }
    Game& g = it->second;
    (void)table;
    // Used as `return refuse(...), a`: the comma runs the refusal first, so the returned answer
    // already has the reason in its log.
    const auto refuse = [&](const char* why) {
        ++refused;
        a.log += std::string(" (refused: ") + why + ")";
        std::string hand;
        for (uint8_t t : it->second.hands[0]) hand += " " + std::to_string(t);
        refusals.push_back(a.log + " hand" + hand);
    };
    auto& hand = g.hands[0];
    switch (action) {
    case 41:
        if (g.wait != Wait::Start) return refuse("already started"), a;
        Deal(id, g, a.replies);
        break;
    case 43: {  // flowers: own seat, the flowers
        const uint8_t seat = in.U8();
        std::vector<uint8_t> flowers;
        while (!in.AtEnd()) flowers.push_back(in.U8());
        if (seat != 1 || flowers.empty()) return refuse("not the own seat"), a;
        std::vector<uint8_t> fresh;
        for (uint8_t f : flowers) {
            if (!PmFlower(f) || !PmTake(hand, f)) return refuse("a flower not in the hand"), a;
            g.flowers.push_back(f);
            const uint8_t t = Draw(g);
            // A 0 from an empty wall is kept in the list, so the message has as many replacements
            // as flowers. A replacement that is a flower needs another request 43.
            fresh.push_back(t);
            if (t) PmGive(hand, t);
        }
        std::string m = PmMsg({184, 53, 1, static_cast<int>(flowers.size())});
        for (uint8_t t : fresh) m += PmByte(t);
        for (uint8_t f : flowers) m += PmByte(f);
        a.replies.push_back(m);
        break;
    }
    case 49: {  // discard
        const uint8_t t = in.U8();
        in.Require();
        // PmTake changes the hand, so it comes last in the chain and runs only when the other
        // tests have passed.
        if (g.wait != Wait::Own || PmFlower(t) || !PmTake(hand, t))
            return refuse("not the own turn, a flower or not in the hand"), a;
        a.replies.push_back(PmMsg({184, 61, 2, static_cast<int>(std::min<size_t>(g.wall.size(), 255))}));
        a.replies.push_back(PmMsg({184, 59, 1, 1, t}));
        BotTurns(id, g, 2, a.replies);
        break;
    }
    case 52: {  // pass
        const uint8_t seat = in.U8();
        in.Require();
        if (seat != 1 || g.wait != Wait::Claim) return refuse("no discard on offer"), a;
        // Turns go round 1, 2, 3, 4: a pass on seat 2's discard lets seat 3 play, and after seat 4
        // the player draws.
        if (g.discarder == 4) PlayerDraws(g, a.replies);
        else BotTurns(id, g, static_cast<uint8_t>(g.discarder + 1), a.replies);
        break;
    }
    case 47:
    case 45: {  // pung or kong of the discard
        const uint8_t t = in.U8();
        in.Require();
        // The discard itself is the remaining tile. A pung takes 13 tiles to 11; a kong takes them
        // to 10 and draws one back to 11, so either way the player must now discard.
        const size_t need = action == 47 ? 2 : 3;
        if (g.wait != Wait::Claim || t != g.discard || PmCount(hand, t) < need) return refuse("the hand cannot"), a;
        for (size_t i = 0; i < need; ++i) PmTake(hand, t);
        g.melds.push_back({static_cast<uint8_t>(action == 47 ? 2 : 4), t});
        if (action == 47) {
            a.replies.push_back(PmMsg({184, 57, 1, 1, t}));
        } else {
            const uint8_t r = Draw(g);
            if (r) PmGive(hand, r);
            a.replies.push_back(PmMsg({184, 55, 1, 1, t, r}));
        }
        a.replies.push_back(PmMsg({184, 61, 1, static_cast<int>(std::min<size_t>(g.wall.size(), 255))}));
        g.wait = Wait::Own;
        break;
    }
    case 50: {  // chow: the discard and two own tiles
        const uint8_t d = in.U8(), x = in.U8(), y = in.U8();
        in.Require();
        std::array<uint8_t, 3> run = {d, x, y};
        std::sort(run.begin(), run.end());
        // Only the suits below 30 have runs. A run over a suit's edge, such as 9-10-11, fails at
        // PmTake, because no tile 10 is ever in the wall.
        const bool isRun = run[0] < 30 && run[1] == run[0] + 1 && run[2] == run[0] + 2;
        if (g.wait != Wait::Claim || g.discarder != 4 || d != g.discard || !isRun || !PmTake(hand, x))
            return refuse("no chow of the left seat's discard"), a;
        if (!PmTake(hand, y)) {
            // Puts the first tile back so that the refusal leaves the hand as it was.
            PmGive(hand, x);
            return refuse("the second tile is not in the hand"), a;
        }
        g.melds.push_back({3, run[0]});
        a.replies.push_back(PmMsg({184, 60, 1, 1, d, x, y}));
        a.replies.push_back(PmMsg({184, 61, 1, static_cast<int>(std::min<size_t>(g.wall.size(), 255))}));
        g.wait = Wait::Own;
        break;
    }
    case 46: {  // concealed kong
        const uint8_t t = in.U8();
        in.Require();
        if (g.wait != Wait::Own || PmCount(hand, t) < 4) return refuse("no four alike"), a;
        for (int i = 0; i < 4; ++i) PmTake(hand, t);
        // Kind 5 keeps a concealed kong apart from kind 4, and Result lists only kind 5.
        g.melds.push_back({5, t});
        const uint8_t r = Draw(g);
        if (r) PmGive(hand, r);
        a.replies.push_back(PmMsg({184, 56, 1, 1, t, r}));
        break;
    }
    case 53: {  // added kong: own seat, tile
        const uint8_t seat = in.U8(), t = in.U8();
        in.Require();
        auto pung = std::find_if(g.melds.begin(), g.melds.end(), [&](const Meld& m) { return m.kind == 2 && m.tile == t; });
        if (seat != 1 || g.wait != Wait::Own || pung == g.melds.end() || !PmTake(hand, t))
            return refuse("no pung to add to"), a;
        // The pung becomes a kong in place, so the number of melds stays the same; the replacement
        // tile makes up for the one taken from the hand.
        pung->kind = 4;
        const uint8_t r = Draw(g);
        if (r) PmGive(hand, r);
        a.replies.push_back(PmMsg({184, 63, 1, t, r}));
        break;
    }
    case 44: {  // win: tai, n tiles, kongs (or 0), fans
        const uint8_t tai = in.U8();
        const uint8_t n = in.U8();
        in.Require();
        std::vector<uint8_t> tiles;
        for (uint8_t i = 0; i < n; ++i) tiles.push_back(in.U8());
        const uint8_t kongs = in.U8();
        in.Require();
        for (uint8_t i = 0; i < kongs; ++i) in.U8();
        in.Require();
        std::vector<uint8_t> fans;
        while (!in.AtEnd()) fans.push_back(in.U8());
        // On a claim the discard completes the hand; on the own turn the drawn tile is already in
        // it. Both lists are sorted, so the client may send its tiles in any order. The kong bytes
        // read above are not compared.
        std::vector<uint8_t> own = hand;
        if (g.wait == Wait::Claim) PmGive(own, g.discard);
        else if (g.wait != Wait::Own) return refuse("not the time to win"), a;
        std::vector<uint8_t> sorted = tiles;
        std::sort(sorted.begin(), sorted.end());
        if (sorted != own || !PracticeMahjongWins(own) || tai == 0 || fans.size() > 40)
            return refuse("the tiles are not the hand or do not win"), a;
        // Result sends the hands as stored, so the winning discard has to be in the hand by then.
        if (g.wait == Wait::Claim) hand = own;
        Result(id, g, 1, tai, fans, a.replies);
        break;
    }
    case 51: {  // after the hand: continue, or leave
        const uint8_t seat = in.U8(), what = in.U8();
        in.Require();
        if (seat != 1) return refuse("not the own seat"), a;
        if (what == 1 && g.wait == Wait::Result) {
            // Raised before Deal, which mixes it into the shuffle; otherwise the same tiles would
            // be dealt again.
            ++g.hands_played;
            Deal(id, g, a.replies);
            a.replies.erase(a.replies.begin());  // a continued hand has no dice
        } else if (what == 2 || what == 3) {
            a.replies.push_back(PmMsg({184, 62, what}));
            // Request 41 deals only from Start, so playing on takes a new Game from Chat or the
            // hall's open request.
            g.wait = Wait::Over;
        }
        break;
    }
    default: return refuse("not taken"), a;
    }
    // BotTurns has no clock, so the wait for an answer is timed from here. Refused requests have
    // returned before this line and do not put the reminder off.
    if (g.wait == Wait::Claim) g.claimSince = nowMs;
    return a;
} catch (const std::exception&) {
    ++refused;
    return {{}, "mahjong request cut short: " + PracticeHexBytes(message)};
}

std::vector<std::pair<int32_t, std::string>> PracticeMahjong::Due(int64_t nowMs) {
    std::vector<std::pair<int32_t, std::string>> out;
    // `asked` limits this to one reminder per discard, and BotTurns clears it with the next one.
    // The game stays in Claim, so the player can still claim, win or pass.
    for (auto& [id, g] : games)
        if (g.wait == Wait::Claim && !g.asked && nowMs - g.claimSince >= ClaimWaitMs) {
            g.asked = true;
            out.emplace_back(id, PmMsg({184, 65}));
        }
    return out;
}
