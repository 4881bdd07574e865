/*
 * Plays two table games, a climbing card game and chess-piece mahjong, for one human while the
 * code plays the other seats. Request is the entry: it fills a table's empty seats, starts a game
 * from the hall's table and lets later messages through only when they suit the game's phase.
 * Games are kept by the human's id, and each step adds its messages to the answer through To. The
 * server's seats move within the same call, but after each play or discard the game halts until
 * the client responds. Judge and Beats decide card plays, ChessMjWins decides mahjong hands.
 */
#include "devserver/practice_cards.h"

#include <algorithm>

#include "base/bytes.h"
#include "devserver/practice_conference.h"
#include "platform/codepage.h"

namespace {

std::string CardsMsg(std::initializer_list<int> head) { return bytes::Of(head); }
std::string CardsI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

// A directory entry (type 64) for one of the server's seats, so that the table can name it.
std::string CardsSeatRecord(int32_t id, int32_t index) {
    static const char* const names[] = {"牌友甲", "牌友乙", "牌友丙"};
    const std::string name = platform::Utf8ToGbk(names[index % 3]);
    std::string m(1, char(64));
    bytes::PutI32(m, id);
    // The length counts the converted bytes: three Chinese characters take 6 bytes in GBK, not the
    // 9 of UTF-8.
    m.push_back(static_cast<char>(name.size()));
    m += name;
    m.push_back(0);
    m.push_back(1);
    m.push_back(static_cast<char>(index % 2 ? 129 : 2));
    bytes::PutU16(m, 1);
    bytes::PutU16(m, 1);
    bytes::PutU16(m, 1);
    return m;
}

std::string CardsList(const std::vector<uint8_t>& codes) { return std::string(codes.begin(), codes.end()); }

}  // namespace

// Gives the climbing order, in which 3 is lowest and 2 highest: code 3 gives 1, a king 11, an ace
// 12 and a two 13. Codes run through 1 to 52, thirteen to a suit, so code 16 is again a three.
int32_t PracticeCards::ValueOf(uint8_t code) {
    const int32_t rank = (code - 1) % 13 + 1;  // A=1 .. K=13
    return rank == 1 ? 12 : rank == 2 ? 13 : rank - 2;
}

// Suits are 1 to 4 and a higher one wins a tie: code 3 gives 1, code 16 gives (16 - 1) / 13 + 1 =
// 2.
int32_t PracticeCards::SuitOf(uint8_t code) { return (code - 1) / 13 + 1; }

// Sorts a set of cards into a type: 1 single, 2 pair, 3 straight, 4 full house, 5 four of a kind,
// 6 straight flush, with the value and suit of the card that decides ties. An empty result, type
// 0, means no combination. Repeated codes are not looked for here; Request refuses them before a
// play counts.
PracticeCards::Combo PracticeCards::Judge(const std::vector<uint8_t>& codes) {
    // The codes may come straight from a client, and the rank and suit arithmetic holds only for 1
    // to 52.
    for (uint8_t c : codes)
        if (c < 1 || c > 52) return {};
    const auto best = [](uint8_t a, uint8_t b) { return SuitOf(a) > SuitOf(b) ? a : b; };
    if (codes.size() == 1) return {1, static_cast<uint8_t>(ValueOf(codes[0])), static_cast<uint8_t>(SuitOf(codes[0]))};
    if (codes.size() == 2) {
        if ((codes[0] - 1) % 13 != (codes[1] - 1) % 13) return {};
        // A pair is as strong as its card of the higher suit.
        const uint8_t k = best(codes[0], codes[1]);
        return {2, static_cast<uint8_t>(ValueOf(k)), static_cast<uint8_t>(SuitOf(k))};
    }
    if (codes.size() != 5) return {};
    // Count the ranks (A = 1 .. K = 13).
    std::map<int32_t, std::vector<uint8_t>> byRank;
    for (uint8_t c : codes) byRank[(c - 1) % 13 + 1].push_back(c);
    // Returns the highest-suited card of the first rank held n times, or 0, which is no card code
    // and so fails the tests below.
    const auto pick = [&](size_t n) -> uint8_t {
        for (auto& [r, cs] : byRank)
            if (cs.size() == n) return *std::max_element(cs.begin(), cs.end(), [](uint8_t a, uint8_t b) { return SuitOf(a) < SuitOf(b); });
        return 0;
    };
    // Five cards of two ranks split 4 + 1 or 3 + 2, so one of the two picks finds its group.
    if (byRank.size() == 2) {
        if (uint8_t k = pick(4)) return {5, static_cast<uint8_t>(ValueOf(k)), static_cast<uint8_t>(SuitOf(k))};
        if (uint8_t k = pick(3)) return {4, static_cast<uint8_t>(ValueOf(k)), static_cast<uint8_t>(SuitOf(k))};
    }
    // With three or four ranks there is a repeated rank but no combination; only five different
    // ranks can still be a straight.
    if (byRank.size() != 5) return {};
    std::vector<int32_t> ranks;
    for (auto& [r, cs] : byRank) ranks.push_back(r);
    // The map yields the ranks in rising order with the ace as 1, so 10 to ace appears as 1, 10,
    // 11, 12, 13 and fails the plain run test.
    const bool broadway = ranks == std::vector<int32_t>{1, 10, 11, 12, 13};
    bool run = true;
    for (size_t i = 1; i < 5; ++i) run = run && ranks[i] == ranks[i - 1] + 1;
    if (!broadway && !run) return {};
    // The key: the ace of 10-A, the 2 of 2-6, else the highest card.
    const int32_t keyRank = broadway ? 1 : ranks[0] == 2 ? 2 : ranks[4];
    // Every rank holds exactly one card here. A-2-3-4-5 is keyed by its 5 (value 3), 2-3-4-5-6 by
    // its 2 (value 13), which makes it the strongest straight.
    const uint8_t key = byRank[keyRank][0];
    bool flush = true;
    for (uint8_t c : codes) flush = flush && SuitOf(c) == SuitOf(codes[0]);
    return {static_cast<uint8_t>(flush ? 6 : 3), static_cast<uint8_t>(ValueOf(key)), static_cast<uint8_t>(SuitOf(key))};
}

// Tells whether p may be played on t. Type 0 on the table is a free lead that any combination
// takes. Types 5 and 6 beat all lower types, so four 3s beat a pair of 2s; other types must match
// the type on the table.
bool PracticeCards::Beats(const Combo& p, const Combo& t) {
    if (p.type == 0) return false;
    if (t.type == 0) return true;
    if (p.type == 6) return t.type != 6 || p.value > t.value || (p.value == t.value && p.suit > t.suit);
    // Suits need no look here: with one deck, two fours of a kind cannot share a value.
    if (p.type == 5) return t.type != 6 && (t.type != 5 || p.value > t.value);
    if (p.type != t.type) return false;
    if (p.type == 4) return p.value > t.value;
    return p.value > t.value || (p.value == t.value && p.suit > t.suit);
}

// The member log collects the messages of all calls, apart from a.log, which describes one
// request.
void PracticeCards::To(Answer& a, const Game& g, std::string message) {
    log.push_back(PracticeHexBytes(message));
    a.relays.push_back(PracticeRelay{std::move(message), false, {g.human}});
}

void PracticeCards::Begin(Answer& a, Game& g) {
    // The seat records go out before the message that lists the seats, so the ids in it can
    // already be named.
    for (size_t s = 0; s < 4; ++s)
        if (g.seats[s] >= FirstSeatId) To(a, g, CardsSeatRecord(g.seats[s], static_cast<int32_t>(s)));
    std::string seats = CardsMsg({184, 199});
    for (int32_t id : g.seats) seats += CardsI32(id);
    seats += CardsI32(g.turnSeconds) + CardsMsg({g.chipKind}) + CardsI32(g.stake) + CardsMsg({g.table});
    To(a, g, seats);
    std::string chips = CardsMsg({184, 201});
    for (size_t s = 0; s < 4; ++s) chips += CardsI32(g.seats[s]) + CardsI32(g.chips[s]);
    To(a, g, chips);
    g.phase = Game::Washing;
    // No seat has the number -1, so NextTurn cannot mistake the first turn for a round that came
    // back to its leader.
    g.leader = -1;
    g.onTable = {};
    g.waitingSeen = false;
    To(a, g, CardsMsg({184, 200, 1}));
}

void PracticeCards::Deal(Answer& a, Game& g) {
    std::vector<uint8_t> deck(52);
    for (uint8_t c = 1; c <= 52; ++c) deck[c - 1] = c;
    // The seed depends only on the table and the deal number, so the same pair repeats its cards:
    // table 1 with deal 0 gives 7919 + 17 = 7936. Raising deals is what changes the next hand.
    std::mt19937 rng(static_cast<uint32_t>(g.table * 7919 + g.deals * 104729 + 17));
    std::shuffle(deck.begin(), deck.end(), rng);
    for (size_t s = 0; s < 4; ++s) {
        // Each seat takes a slice of thirteen; seat 2 gets deck places 26 to 38.
        g.hands[s].assign(deck.begin() + static_cast<std::ptrdiff_t>(13 * s), deck.begin() + static_cast<std::ptrdiff_t>(13 * s + 13));
        // NextTurn relies on this order: the front card is the lowest, equal ranks lie side by
        // side, and the first card that beats the table is the cheapest one.
        std::sort(g.hands[s].begin(), g.hands[s].end(), [](uint8_t x, uint8_t y) {
            return ValueOf(x) != ValueOf(y) ? ValueOf(x) < ValueOf(y) : SuitOf(x) < SuitOf(y);
        });
    }
    const uint8_t cut = deck[static_cast<size_t>(rng() % 52)];
    const size_t own = static_cast<size_t>(std::find(g.seats.begin(), g.seats.end(), g.human) - g.seats.begin());
    To(a, g, CardsMsg({184, 202, cut}) + CardsList(g.hands[own]));
    g.phase = Game::Dealt;
}

// Announces whose turn it is and, for a server's seat, also makes its move. For the human it
// stops, and the next request brings the play. It does not loop through the seats, since Show
// leaves the game waiting for the client.
void PracticeCards::NextTurn(Answer& a, Game& g) {
    // If seat 2 leads and seats 3, 0 and 1 pass, the turn is 2 again and equals the leader.
    if (g.leader == g.turn) g.onTable = {};  // everybody else passed: a free lead
    To(a, g, CardsMsg({184, 203}) + CardsI32(g.seats[static_cast<size_t>(g.turn)]));
    if (g.seats[static_cast<size_t>(g.turn)] == g.human) return;
    // The server's seat: the 3 of clubs or the lowest single on a free lead, else the lowest single or pair
    // that beats the table, else a pass.
    std::vector<uint8_t>& hand = g.hands[static_cast<size_t>(g.turn)];
    std::vector<uint8_t> play;
    if (g.onTable.type == 0) {
        // The club three can be held on a free lead only by the seat that opens the deal, and it
        // must be played there.
        play = {std::find(hand.begin(), hand.end(), 3) != hand.end() ? uint8_t{3} : hand.front()};
    } else if (g.onTable.type == 1) {
        for (uint8_t c : hand)
            if (Beats(Judge({c}), g.onTable)) {
                play = {c};
                break;
            }
    } else if (g.onTable.type == 2) {
        // Neighbours of different rank judge as type 0 and beat nothing, so only true pairs are
        // chosen. Against any five-card type play stays empty and the seat passes.
        for (size_t i = 0; i + 1 < hand.size() && play.empty(); ++i)
            if (Beats(Judge({hand[i], hand[i + 1]}), g.onTable)) play = {hand[i], hand[i + 1]};
    }
    // Type 7 stands for a pass; Judge itself does not return it.
    Show(a, g, g.turn, play.empty() ? Combo{7, 0, 0} : Judge(play), play);
}

// Carries out a play or pass that was already checked: takes the cards from the hand and tells the
// client. It neither tests for an empty hand nor moves the turn; Request does both once the client
// has seen the play.
void PracticeCards::Show(Answer& a, Game& g, int32_t seat, const Combo& c, const std::vector<uint8_t>& codes) {
    std::vector<uint8_t>& hand = g.hands[static_cast<size_t>(seat)];
    for (uint8_t code : codes) hand.erase(std::remove(hand.begin(), hand.end(), code), hand.end());
    // A pass leaves the table and its leader as they are, so the next seat still has to beat the
    // earlier play.
    if (c.type != 7) {
        g.onTable = c;
        g.leader = seat;
    }
    g.lastPlayer = seat;
    g.waitingSeen = true;
    To(a, g, CardsMsg({184, 205}) + CardsI32(g.seats[static_cast<size_t>(seat)]) +
                 CardsMsg({c.type, c.type == 5 || c.type == 6 ? 1 : 0, c.value, c.suit}) + CardsList(codes));
}

// Settles a deal: each loser pays for the cards left, and the winner gets the sum, so the total of
// the chips stays the same.
void PracticeCards::Finish(Answer& a, Game& g, int32_t winner) {
    std::string result = CardsMsg({184, 204}) + CardsI32(g.seats[static_cast<size_t>(winner)]);
    std::string losers;
    int32_t won = 0;
    for (size_t s = 0; s < 4; ++s) {
        if (static_cast<int32_t>(s) == winner) continue;
        const int32_t left = static_cast<int32_t>(g.hands[s].size());
        const uint8_t mask = left == 13 ? 4 : left >= 10 ? 2 : 0;
        // Ten or more cards left double the loss and all thirteen make it fourfold. At stake 100,
        // nine cards cost 9 * 100 / 10 = 90, ten cost 200 and thirteen cost 520.
        const int32_t lost = left * g.stake * (mask == 4 ? 4 : mask == 2 ? 2 : 1) / 10;
        won += lost;
        g.chips[s] -= lost;
        losers += CardsI32(g.seats[s]) + CardsMsg({left, mask}) + CardsI32(lost);
    }
    g.chips[static_cast<size_t>(winner)] += won;
    // The winner's sum stands before the losers' entries, which is why those were gathered in a
    // string of their own.
    To(a, g, result + CardsI32(won) + losers);
    g.phase = Game::Results;
}

PracticeCards::Answer PracticeCards::Request(int32_t senderId, std::string_view message, PracticeHall& hall) {
    bytes::Cursor in(message);
    if (in.U8() != 152) return {};
    const uint8_t sub = in.U8();
    if (in.Overrun()) return {};
    Answer a;
    // Filling the seats: only the player in seat 0 of a table in state 1 can ask for it.
    if (sub == 25) {
        const uint8_t kind = in.U8(), number = in.U8();
        if (in.Overrun() || (kind != Kind && kind != ChessMjKind)) return {};
        for (PracticeHall::Table& t : hall.tables) {
            if (t.kind != kind || t.number != number || t.seats[0] != senderId || t.state != 1) continue;
            // This game is not stored; it only gives To the player to address.
            Game opener;
            opener.human = senderId;
            int32_t filled = 0;
            for (size_t s = 1; s < 4; ++s) {
                if (t.seats[s] != 0) continue;
                // Seats 1 to 3 get FirstSeatId to FirstSeatId + 2; the id follows the seat, so a
                // taken seat leaves its number unused.
                t.seats[s] = FirstSeatId + static_cast<int32_t>(s) - 1;
                To(a, opener, CardsMsg({184, 37, kind, number}) + CardsI32(t.seats[s]));
                ++filled;
            }
            a.log = std::string(kind == Kind ? "card" : "chess-piece mahjong") + " table " + std::to_string(number) + ": " +
                    std::to_string(filled) + " seats for the server's players";
        }
        return a;
    }
    if (sub == 27) {
        const uint8_t kind = in.U8(), number = in.U8();
        const PracticeHall::Table* t = hall.TableOf(senderId);
        // Both games take the table's seats, chips, stake and time the same way.
        const auto seat = [&](auto& g) {
            // The table pointer is followed without a test, so this may run only after the checks
            // below have ruled out null.
            g.human = senderId;
            g.table = number;
            g.seats = t->seats;
            g.chipKind = t->chipKind >= 1 && t->chipKind <= 2 ? t->chipKind : 1;
            // The table's stake is a step from 1 to 4, giving 100 to 400; anything outside is
            // pulled to the nearer end.
            g.stake = 100 * std::clamp(t->stake, 1, 4);
            g.chips.fill(100'000);
            if (t->time != 0) g.turnSeconds = t->time;
        };
        if (!in.Overrun() && kind == ChessMjKind && t && t->kind == kind && t->number == number && t->state == 2) {
            MjGame& g = mjGames[senderId];
            // Starting again replaces a game still stored for this player, along with its chips
            // and deal count.
            g = MjGame{};
            seat(g);
            MjBegin(a, g);
            a.log = "chess-piece mahjong table " + std::to_string(number) + " begins";
            return a;
        }
        if (in.Overrun() || kind != Kind || !t || t->kind != Kind || t->number != number || t->state != 2) return {};
        Game& g = games[senderId];
        g = Game{};
        seat(g);
        Begin(a, g);
        a.log = "card table " + std::to_string(number) + " begins";
        return a;
    }
    // Type and sub bytes are cut off here, so MjRequest reads from the table number on.
    if (sub >= 183 && sub <= 187) return MjRequest(senderId, sub, message.substr(2));
    if (sub < 189 || sub > 192) return {};
    auto it = games.find(senderId);
    const uint8_t table = in.U8(), what = in.U8();
    if (it == games.end() || in.Overrun() || table != it->second.table) return {};
    Game& g = it->second;
    // Replaces the log line but returns the answer with its messages, so a turn notice sent just
    // before a refusal still reaches the player.
    const auto refused = [&](std::string why) {
        a.log = "card table request " + PracticeHexBytes(message) + " refused: " + why;
        return a;
    };
    a.log = "card table request " + PracticeHexBytes(message);
    const size_t own = static_cast<size_t>(std::find(g.seats.begin(), g.seats.end(), g.human) - g.seats.begin());
    if (sub == 189) {
        // The client drives the start in two steps: 1 deals after the washing, 2 opens the play.
        // Each fits just one phase, so a repeated request cannot deal twice.
        if (what == 1 && g.phase == Game::Washing) Deal(a, g);
        else if (what == 2 && g.phase == Game::Dealt) {
            g.phase = Game::Playing;
            To(a, g, CardsMsg({184, 200, 2}));
            // All 52 cards are dealt, so exactly one seat holds code 3, and that seat opens.
            for (size_t s = 0; s < 4; ++s)
                if (std::find(g.hands[s].begin(), g.hands[s].end(), 3) != g.hands[s].end()) g.turn = static_cast<int32_t>(s);
            NextTurn(a, g);
        } else {
            return refused("out of step");
        }
        return a;
    }
    if (sub == 190) {
        if (what == 3) {
            // Erasing the entry leaves g dangling, so nothing may touch the game after this.
            games.erase(it);
            a.log += ": left";
            return a;
        }
        if (g.phase != Game::Playing) return refused("no deal being played");
        if (what == 4 || what == 5) {
            if (!g.waitingSeen) return refused("no play to have seen");
            // Cleared before going on, because the next server move sets it again through Show.
            g.waitingSeen = false;
            // The deal ends here and not at the play itself, so the client sees the last cards
            // before the result.
            if (g.hands[static_cast<size_t>(g.lastPlayer)].empty()) {
                Finish(a, g, g.lastPlayer);
                return a;
            }
            g.turn = (g.turn + 1) % 4;
            NextTurn(a, g);
            return a;
        }
        if (g.waitingSeen || g.turn != static_cast<int32_t>(own)) return refused("not the player's turn");
        const bool freeLead = g.onTable.type == 0;
        if (what == 2) {
            if (freeLead) {
                // The turn is announced again, so that the client can try another play.
                To(a, g, CardsMsg({184, 203}) + CardsI32(g.human));
                return refused("a free lead cannot be passed");
            }
            Show(a, g, g.turn, {7, 0, 0}, {});
            return a;
        }
        if (what != 1) return refused("unknown request");
        // The rest is the type the client claims and then the card codes to the end of the
        // message.
        const uint8_t type = in.U8();
        std::vector<uint8_t> codes;
        while (!in.AtEnd()) codes.push_back(in.U8());
        const std::vector<uint8_t>& hand = g.hands[own];
        bool held = !codes.empty();
        // Each card must be in the hand and named once, so an empty play or a doubled code is
        // refused.
        for (uint8_t c : codes) held = held && std::count(hand.begin(), hand.end(), c) == 1 && std::count(codes.begin(), codes.end(), c) == 1;
        // While the club three is in the hand, a play has to include it. It goes out with the
        // opening play, so this binds only the opener.
        const bool clubThree = std::find(hand.begin(), hand.end(), 3) == hand.end() || std::find(codes.begin(), codes.end(), 3) != codes.end();
        const Combo c = Judge(codes);
        // The claimed type must equal the judged one. Type 0 never passes, because Beats refuses
        // it even on a free lead.
        if (in.Overrun() || !held || !clubThree || c.type != type || !Beats(c, g.onTable)) {
            To(a, g, CardsMsg({184, 203}) + CardsI32(g.human));
            return refused("not a play the table allows");
        }
        Show(a, g, g.turn, c, codes);
        return a;
    }
    if (sub == 191) {
        if (g.phase != Game::Results) return refused("no result shown");
        if (what == 2) {
            // The new number changes the shuffle seed, while chips and seats carry over.
            ++g.deals;
            std::string chips = CardsMsg({184, 201});
            for (size_t s = 0; s < 4; ++s) chips += CardsI32(g.seats[s]) + CardsI32(g.chips[s]);
            To(a, g, chips);
            g.phase = Game::Washing;
            // waitingSeen needs no reset, as it was cleared before Finish ran.
            g.leader = -1;
            g.onTable = {};
            To(a, g, CardsMsg({184, 200, 1}));
        } else {
            g.phase = Game::Over;
            games.erase(it);
            a.log += ": over";
        }
        return a;
    }
    // An emote: the seat on the player's right answers with the same one.
    To(a, g, CardsMsg({184, 206}) + CardsI32(g.seats[(own + 1) % 4]) + CardsMsg({what}));
    return a;
}

// ---- chess-piece mahjong ----

bool PracticeCards::ChessMjWins(std::vector<uint8_t> tiles) {
    // A winning hand is one triple from the list plus a pair of equal tiles or the pair 1 and 8.
    // Each triple is tried on a fresh copy, so 4, 5, 6, 1, 8 wins and so do five 7s.
    if (tiles.size() != 5) return false;
    static const std::vector<std::vector<uint8_t>> triples{{1, 2, 3}, {8, 9, 10}, {4, 5, 6}, {11, 12, 13}, {7, 7, 7}, {14, 14, 14}};
    for (const auto& t : triples) {
        std::vector<uint8_t> rest = tiles;
        bool all = true;
        for (uint8_t c : t) {
            auto it = std::find(rest.begin(), rest.end(), c);
            if (it == rest.end()) {
                all = false;
                break;
            }
            // Erasing one tile at a time makes 7, 7, 7 ask for three separate 7s.
            rest.erase(it);
        }
        if (!all) continue;
        // Sorting puts the mixed pair in the order 1, 8, so one comparison covers both orders.
        std::sort(rest.begin(), rest.end());
        if (rest[0] == rest[1] || (rest[0] == 1 && rest[1] == 8)) return true;
    }
    return false;
}

void PracticeCards::To(Answer& a, const MjGame& g, std::string message) {
    log.push_back(PracticeHexBytes(message));
    a.relays.push_back(PracticeRelay{std::move(message), false, {g.human}});
}

// Opens the first deal and each later one. Unlike the card game, a further deal sends the seats
// again, and the chips are kept.
void PracticeCards::MjBegin(Answer& a, MjGame& g) {
    for (size_t s = 0; s < 4; ++s)
        if (g.seats[s] >= FirstSeatId) To(a, g, CardsSeatRecord(g.seats[s], static_cast<int32_t>(s)));
    std::string seats = CardsMsg({184, 186});
    for (int32_t id : g.seats) seats += CardsI32(id);
    seats += CardsI32(g.turnSeconds) + CardsMsg({g.chipKind}) + CardsI32(g.stake) + CardsI32(g.stake / 2) + CardsMsg({g.table});
    To(a, g, seats);
    std::string chips = CardsMsg({184, 189});
    for (size_t s = 0; s < 4; ++s) chips += CardsI32(g.seats[s]) + CardsI32(g.chips[s]);
    To(a, g, chips);
    // The opening seat moves on with each deal: deal 0 starts at seat 0, deal 5 at seat 1.
    g.turn = g.deals % 4;
    To(a, g, CardsMsg({184, 188}) + CardsI32(g.seats[static_cast<size_t>(g.turn)]));
    g.phase = MjGame::Washing;
    // Tile codes start at 1, so 0 can mean that there is no discard to take.
    g.lastDiscard = 0;
    g.discarder = -1;
    g.waitingAnswer = false;
    To(a, g, CardsMsg({184, 187}));
}

void PracticeCards::MjDeal(Answer& a, MjGame& g) {
    std::vector<uint8_t> tiles;
    for (uint8_t c = 1; c <= 14; ++c) {
        // That makes 2 tiles of codes 1 and 8, 10 of 7 and 14, and 20 of the other ten: 32 in all.
        // Sixteen are dealt and sixteen form the wall.
        const int n = c == 1 || c == 8 ? 1 : c == 7 || c == 14 ? 5 : 2;
        for (int i = 0; i < n; ++i) tiles.push_back(c);
    }
    std::mt19937 rng(static_cast<uint32_t>(g.table * 6151 + g.deals * 92821 + 5));
    std::shuffle(tiles.begin(), tiles.end(), rng);
    for (size_t s = 0; s < 4; ++s) g.hands[s].assign(tiles.begin() + static_cast<std::ptrdiff_t>(4 * s), tiles.begin() + static_cast<std::ptrdiff_t>(4 * s + 4));
    g.wall.assign(tiles.begin() + 16, tiles.end());
    const size_t own = static_cast<size_t>(std::find(g.seats.begin(), g.seats.end(), g.human) - g.seats.begin());
    To(a, g, CardsMsg({184, 190}) + CardsList(g.hands[own]));
    g.phase = MjGame::Playing;
    MjTurn(a, g);
}

// Announces the turn and plays it if the seat is the server's. That seat ends its turn with a win,
// an empty wall or a discard; after a discard the game waits for the human.
void PracticeCards::MjTurn(Answer& a, MjGame& g) {
    const size_t seat = static_cast<size_t>(g.turn);
    To(a, g, CardsMsg({184, 191}) + CardsI32(g.seats[seat]));
    if (g.seats[seat] == g.human) return;
    // The server's seat takes the last discard when it wins with it, else draws; it discards the tile it
    // took unless that wins.
    if (g.lastDiscard != 0 && g.discarder >= 0) {
        // The win is tried on a copy, so the hand keeps its four tiles when the discard does not
        // help.
        std::vector<uint8_t> five = g.hands[seat];
        five.push_back(g.lastDiscard);
        if (ChessMjWins(five)) {
            To(a, g, CardsMsg({184, 193}) + CardsI32(g.seats[seat]) + CardsMsg({1}));
            g.hands[seat] = five;
            return MjFinish(a, g, g.turn, g.discarder);
        }
    }
    if (g.wall.empty()) {
        // An empty wall ends the deal without a winner: the seat id is 0, the kind is 3, and
        // MjFinish is not called.
        To(a, g, CardsMsg({184, 193}) + CardsI32(0) + CardsMsg({3}));
        g.phase = MjGame::Results;
        return;
    }
    const uint8_t tile = g.wall.back();
    g.wall.pop_back();
    To(a, g, CardsMsg({184, 193}) + CardsI32(g.seats[seat]) + CardsMsg({2}));
    std::vector<uint8_t> five = g.hands[seat];
    five.push_back(tile);
    if (ChessMjWins(five)) {
        g.hands[seat] = five;
        return MjFinish(a, g, g.turn, -1);
    }
    // The drawn tile was never put into the hand, so the hand stays at four.
    MjDiscard(a, g, g.turn, tile);
}

void PracticeCards::MjDiscard(Answer& a, MjGame& g, int32_t seat, uint8_t tile) {
    g.lastDiscard = tile;
    g.discarder = seat;
    // The next seat moves only after the client's answer, also when the discard is the human's
    // own.
    g.waitingAnswer = true;
    To(a, g, CardsMsg({184, 195}) + CardsI32(g.seats[static_cast<size_t>(seat)]) + CardsMsg({tile}));
}

// Shows all hands and then the win. A discarder of -1 means that the winner drew the tile, which
// writes id 0 and raises tai from 1 to 2.
void PracticeCards::MjFinish(Answer& a, MjGame& g, int32_t winner, int32_t discarder) {
    std::string hands = CardsMsg({184, 196});
    for (size_t s = 0; s < 4; ++s) {
        std::vector<uint8_t> h = g.hands[s];
        // Losers hold four tiles and the winner five; padding with 0 gives each seat nine bytes,
        // the id included.
        h.resize(5, 0);
        hands += CardsI32(g.seats[s]) + CardsList(h);
    }
    To(a, g, hands);
    // Patterns: a self-drawn win (bit 6); one tai a pattern and one for the win.
    const uint8_t patterns = discarder < 0 ? 0x40 : 0;
    const uint8_t tai = static_cast<uint8_t>(1 + (patterns ? 1 : 0));
    To(a, g, CardsMsg({184, 192}) + CardsI32(g.seats[static_cast<size_t>(winner)]) +
                 CardsI32(discarder < 0 ? 0 : g.seats[static_cast<size_t>(discarder)]) + CardsMsg({patterns, tai}));
    g.phase = MjGame::Results;
}

PracticeCards::Answer PracticeCards::MjRequest(int32_t senderId, uint8_t sub, std::string_view rest) {
    auto it = mjGames.find(senderId);
    bytes::Cursor in(rest);
    const uint8_t table = in.U8();
    if (it == mjGames.end() || in.Overrun() || table != it->second.table) return {};
    MjGame& g = it->second;
    Answer a;
    // The caller cut off the first two bytes, so they are put back to log the whole request.
    a.log = "chess-piece mahjong request " + PracticeHexBytes(std::string(1, char(152)) + std::string(1, char(sub)) + std::string(rest));
    const auto refused = [&](const char* why) {
        a.log += " refused: ";
        a.log += why;
        return a;
    };
    const size_t own = static_cast<size_t>(std::find(g.seats.begin(), g.seats.end(), g.human) - g.seats.begin());
    const uint8_t what = in.U8();
    if (sub == 183) {
        // This request ends after the table number, so here the read of a further byte must fail;
        // a byte that is present is refused.
        if (g.phase != MjGame::Washing || !in.Overrun()) return refused("out of step");
        MjDeal(a, g);
        return a;
    }
    // This test has to follow the one above, since the other requests do need the byte.
    if (in.Overrun()) return refused("unreadable");
    if (sub == 186) {
        if (g.phase != MjGame::Results) return refused("no result shown");
        if (what == 2) {
            ++g.deals;
            MjBegin(a, g);
        } else {
            // The erase ends the life of g, so only the answer is used afterwards.
            mjGames.erase(it);
            a.log += ": over";
        }
        return a;
    }
    if (sub == 187) {
        To(a, g, CardsMsg({184, 197}) + CardsI32(g.seats[(own + 1) % 4]) + CardsMsg({what}));
        return a;
    }
    if (sub == 184 && what == 3) {
        mjGames.erase(it);
        a.log += ": left";
        return a;
    }
    if (g.phase != MjGame::Playing) return refused("no deal being played");
    std::vector<uint8_t>& hand = g.hands[own];
    if (sub == 184 && (what == 6 || what == 4) && g.waitingAnswer) {
        g.waitingAnswer = false;
        // A discard of the human's own cannot be claimed; the answer then just passes the turn on,
        // as 6 does.
        if (what == 4 && g.discarder != static_cast<int32_t>(own)) {
            std::vector<uint8_t> five = hand;
            five.push_back(g.lastDiscard);
            if (!ChessMjWins(five)) return refused("no winning hand");
            hand = five;
            MjFinish(a, g, static_cast<int32_t>(own), g.discarder);
            return a;
        }
        g.turn = (g.turn + 1) % 4;
        MjTurn(a, g);
        return a;
    }
    if (g.turn != static_cast<int32_t>(own) || g.waitingAnswer) return refused("not the player's turn");
    // Four tiles mean that nothing was taken yet this turn; with five, only a win or a discard is
    // left.
    if (sub == 184 && (what == 1 || what == 2) && hand.size() == 4) {
        uint8_t tile = 0;
        if (what == 1) {
            if (g.lastDiscard == 0) return refused("no discard to take");
            tile = g.lastDiscard;
            // Emptying the discard keeps it from being taken a second time; the discarder is kept
            // for the result.
            g.lastDiscard = 0;
        } else {
            if (g.wall.empty()) {
                To(a, g, CardsMsg({184, 193}) + CardsI32(0) + CardsMsg({3}));
                g.phase = MjGame::Results;
                return a;
            }
            tile = g.wall.back();
            g.wall.pop_back();
        }
        g.drewFromWall = what == 2;
        hand.push_back(tile);
        // The first message says who took a tile and from where, the second which tile it was. For
        // the server's seats only the first kind is sent.
        To(a, g, CardsMsg({184, 193}) + CardsI32(g.human) + CardsMsg({what}));
        To(a, g, CardsMsg({184, 194, tile}));
        return a;
    }
    if (sub == 184 && (what == 4 || what == 5) && hand.size() == 5) {
        if (!ChessMjWins(hand)) return refused("no winning hand");
        MjFinish(a, g, static_cast<int32_t>(own), what == 4 && g.discarder >= 0 ? g.discarder : -1);
        return a;
    }
    if (sub == 185 && hand.size() == 5) {
        auto at = std::find(hand.begin(), hand.end(), what);
        if (at == hand.end()) return refused("no such tile in the hand");
        // Only one copy goes, so a second equal tile stays, and the hand is back at four.
        hand.erase(at);
        MjDiscard(a, g, static_cast<int32_t>(own), what);
        return a;
    }
    return refused("not a request of this turn");
}
