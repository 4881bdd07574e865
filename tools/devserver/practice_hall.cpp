/*
 * Request parses one binary message, checks it and hands it to Enter, Leave, Open, Join, Stand,
 * Close or Start, which change players and tables and queue what they send through ToHall and
 * ToOne. Chat turns a text line into the same binary messages, so both ways in meet the same
 * checks; its reset works on the tables directly. A stake message waits in stakes_, one per
 * player, until that player's next accepted open. A player must have entered a hall before opening
 * a table. Pointers into tables do not outlast an insertion or removal.
 */
#include "devserver/practice_hall.h"

#include <algorithm>
#include <charconv>

#include "base/bytes.h"
#include "devserver/practice_conference.h"
#include "platform/codepage.h"

namespace {

std::string HallI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

std::string HallMsg(std::initializer_list<int> head) { return bytes::Of(head); }

// The server's own table of kinds: seats and tables per kind 1..6, none for others.
uint8_t HallSeats(uint8_t kind) { return kind == 1 || kind == 2 || kind == 4 ? 2 : kind == 3 || kind == 5 || kind == 6 ? 4 : 0; }
// Both counts are multiples of eight because the list is paged by eight: 16 tables make 2 pages,
// 40 make 5. An unknown kind has no seats and so no tables, which makes any table number fail the
// range check in Open.
uint8_t HallTables(uint8_t kind) { return HallSeats(kind) == 2 ? 16 : HallSeats(kind) == 4 ? 40 : 0; }

// A table number 1..96 from a word; nothing for anything else.
std::optional<uint8_t> HallTableNumber(const std::string& word) {
    // The number has to use up the whole word: "12" gives 12, while "12a" stops before the end,
    // "97" is over the limit and a number too big for int sets ec.
    int n = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (ec != std::errc{} || end != word.data() + word.size() || n < 1 || n > PracticeHall::MaxTableNumber)
        return std::nullopt;
    return static_cast<uint8_t>(n);
}

// The server's own player of a two-seat kind, 0 for the kinds it does not play.
int32_t HallPartnerOf(uint8_t kind) {
    if (kind == 1 || kind == 4) return PracticeHall::BoardPartnerId;
    return kind == 2 ? PracticeHall::ChessPartnerId : 0;
}

}  // namespace

// Searches from the end, so in "/hall start /hall open 5" the last command counts and gives
// {"open", "5"}. The key has to end the line or be followed by a blank: "/hallway" gives nothing,
// a bare "/hall" an empty list.
std::optional<std::vector<std::string>> PracticeCommandWords(std::string_view chatRequest, std::string_view word) {
    const std::string key = "/" + std::string(word);
    const size_t at = chatRequest.rfind(key);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = chatRequest.substr(at + key.size());
    if (!rest.empty() && rest.front() != ' ') return std::nullopt;
    std::vector<std::string> words;
    while (!rest.empty()) {
        const size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const size_t end = std::min(rest.find(' '), rest.size());
        words.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    return words;
}

// Halls number their tables alike, so when two halls use the same number this gives the one that
// comes first in tables.
const PracticeHall::Table* PracticeHall::FindTable(uint8_t number) const {
    for (const Table& t : tables)
        if (t.number == number) return &t;
    return nullptr;
}

bool PracticeHall::IsPartnerTable(const Table& t) {
    return t.number == PartnerTable && HallPartnerOf(t.kind) != 0 && t.seats[0] == HallPartnerOf(t.kind);
}

// Runs on each Enter and adds the table once; when it exists already, or the kind has no partner,
// nothing happens. The insertion may move the elements of tables, so no Table pointer may be held
// across the call.
void PracticeHall::EnsurePartner(uint8_t kind) {
    const int32_t partner = HallPartnerOf(kind);
    if (partner == 0 || Find(kind, PartnerTable)) return;
    Table t;
    t.kind = kind;
    t.number = PartnerTable;
    t.state = 1;
    t.status = 2;
    // Minutes of thinking for Go and chess, seconds a move for five in a row.
    t.time = kind == 4 ? 30 : 10;
    t.passCode = std::string(6, ' ');
    t.seats[0] = partner;
    tables.push_back(t);
}

const PracticeHall::Table* PracticeHall::FindTable(uint8_t kind, uint8_t number) const {
    for (const Table& t : tables)
        if (t.kind == kind && t.number == number) return &t;
    return nullptr;
}

PracticeHall::Table* PracticeHall::Find(uint8_t kind, uint8_t number) {
    for (Table& t : tables)
        if (t.kind == kind && t.number == number) return &t;
    return nullptr;
}

const PracticeHall::Table* PracticeHall::TableOf(int32_t id) const {
    // Id 0 marks an empty seat, so it must not match, or any table with a free seat would be
    // found.
    for (const Table& t : tables)
        if (id != 0 && std::find(t.seats.begin(), t.seats.end(), id) != t.seats.end()) return &t;
    return nullptr;
}

std::vector<int32_t> PracticeHall::HallOf(uint8_t kind) const {
    std::vector<int32_t> ids;
    for (const auto& [id, k] : players)
        if (k == kind) ids.push_back(id);
    return ids;
}

// The receivers are taken from players as it stands at the call. The message enters log once
// however many receive it, and its bytes also go to a.log, in front of which Request later puts
// its heading.
void PracticeHall::ToHall(Answer& a, uint8_t kind, std::string message) {
    log.push_back(message);
    a.log += " " + PracticeHexBytes(message);
    a.relays.push_back(PracticeRelay{std::move(message), false, HallOf(kind)});
}

void PracticeHall::ToOne(Answer& a, int32_t id, std::string message) {
    log.push_back(message);
    a.log += " " + PracticeHexBytes(message);
    a.relays.push_back(PracticeRelay{std::move(message), false, {id}});
}

// A table as the list (32) and the open result (35) carry it: number, status, time, the stake by kind,
// the description; the list adds the seats.
std::string PracticeHall::Entry(const Table& t) const {
    std::string e = HallMsg({t.number, t.status, t.time});
    // Kinds 5 and 6 send the stake as one byte, kind 3 sends none, and the others send the chip
    // kind and four bytes. Chinese chess table 16, with no stake and no description, becomes 16,
    // 2, 10, 1, four zero bytes and a length of 0.
    if (t.kind == 5 || t.kind == 6) e += HallMsg({t.chipKind, t.stake});
    else if (t.kind != 3) e += HallMsg({t.chipKind}) + HallI32(t.stake);
    e += HallMsg({static_cast<int>(t.description.size())}) + t.description;
    return e;
}

// Serves both the first entry and later page requests: a player already in this hall gets just the
// list, a newcomer also gets the ids of those present, and each of them gets the newcomer's.
// Coming from another hall, the player leaves that one first.
void PracticeHall::Enter(Answer& a, int32_t id, uint8_t kind, uint8_t page) {
    const bool newcomer = players.find(id) == players.end() || players[id] != kind;
    if (newcomer && players.count(id)) Leave(a, id, players[id]);
    players[id] = kind;
    EnsurePartner(kind);
    std::string list = HallMsg({184, 32});
    for (const Table& t : tables) {
        // Table 8 gives 7 / 8 + 1 = 1 and table 9 gives 8 / 8 + 1 = 2, so a page covers eight
        // numbers whether or not they are open.
        if (t.kind != kind || (t.number - 1) / 8 + 1 != page) continue;
        list += Entry(t);
        for (uint8_t s = 0; s < HallSeats(kind); ++s) list += HallI32(t.seats[s]);
    }
    ToOne(a, id, list);
    if (!newcomer) return;
    std::string others = HallMsg({184, 41, kind});
    for (int32_t other : HallOf(kind))
        if (other != id) others += HallI32(other);
    ToOne(a, id, others);
    for (int32_t other : HallOf(kind))
        if (other != id) ToOne(a, other, HallMsg({184, 41, kind}) + HallI32(id));
}

// Gives up the seat first: a first seat closes the table, another one just stands. The player is
// still in players while that is announced, but is erased before 42 goes out, so 42 reaches those
// who remain.
void PracticeHall::Leave(Answer& a, int32_t id, uint8_t kind) {
    if (Table* t = const_cast<Table*>(TableOf(id))) {
        if (t->seats[0] == id) Close(a, *t);
        else Stand(a, id, *t);
    }
    players.erase(id);
    ToHall(a, kind, HallMsg({184, 42, kind}) + HallI32(id) + HallMsg({0}));
}

void PracticeHall::Open(Answer& a, int32_t id, uint8_t kind, uint8_t number, std::string_view pass, uint8_t time,
                        std::string_view description) {
    // A taken number is answered with 33 and the id in its first seat, so it is tested ahead of
    // the general refusal, which is 35 with 0.
    if (const Table* taken = Find(kind, number)) {
        ToOne(a, id, HallMsg({184, 33, 0, 0}) + HallI32(taken->seats[0]) + HallMsg({0}));
        return;
    }
    if (number < 1 || number > HallTables(kind) || TableOf(id) || players.find(id) == players.end()) {
        ToOne(a, id, HallMsg({184, 35, 0}));
        return;
    }
    Table t;
    t.kind = kind;
    t.number = number;
    t.state = 1;   // open
    t.status = 2;  // public until a pass code says otherwise
    t.time = time;
    t.passCode = std::string(pass);
    if (pass.find_first_not_of(' ') != std::string_view::npos) t.status = 3;
    t.description = std::string(description.substr(0, 100));
    // The stake counts when it named this kind and table: one sent for table 5 is not used for
    // table 6. Without a match, kinds 5 and 6 fall back to index 1, as 0 is outside the range of 1
    // to 4 that Request accepts for them.
    if (auto s = stakes_.find(id); s != stakes_.end() && s->second.kind == kind && s->second.table == number) {
        t.chipKind = s->second.chipKind;
        t.stake = s->second.stake;
    } else if (kind == 5 || kind == 6) {
        t.stake = 1;
    }
    // An accepted open uses up the stored stake even if it did not match, so it cannot turn up at
    // a later table. A refused open has returned above and keeps it.
    stakes_.erase(id);
    t.seats[0] = id;
    tables.push_back(t);
    ToHall(a, kind, HallMsg({184, 35, 1, kind}) + Entry(t) + HallI32(id));
}

void PracticeHall::Join(Answer& a, int32_t id, uint8_t kind, uint8_t number, std::string_view pass) {
    Table* t = Find(kind, number);
    const uint8_t n = HallSeats(kind);
    // seats holds four entries whatever the kind, so the search stops after the n this kind uses;
    // otherwise a full two-seat table would still offer its unused zeros as free seats.
    auto seat = t ? std::find(t->seats.begin(), t->seats.begin() + n, 0) : nullptr;
    const bool passes = t && (t->status == 2 || (t->status == 3 && pass == t->passCode));
    // The test of t has to come first, because the later ones read through it.
    if (!t || TableOf(id) || t->state != 1 || !passes || seat == t->seats.begin() + n) {
        ToOne(a, id, HallMsg({184, 36, 0}));
        return;
    }
    *seat = id;
    ToOne(a, id, HallMsg({184, 36, 1}));
    ToHall(a, kind, HallMsg({184, 37, kind, number}) + HallI32(id));
    // The server's own player starts its table as soon as someone sits down with it.
    if (IsPartnerTable(*t)) Start(a, t->seats[0], *t);
}

// Frees the seat and leaves the state of an ordinary table alone: one that was playing stays at 2,
// and Join refuses it.
void PracticeHall::Stand(Answer& a, int32_t id, Table& t) {
    std::replace(t.seats.begin(), t.seats.end(), id, 0);
    ToHall(a, t.kind, HallMsg({184, 38, t.kind, t.number}) + HallI32(id));
    // Its player left: the server's own table waits for the next one.
    if (IsPartnerTable(t)) t.state = 1;
}

void PracticeHall::Close(Answer& a, Table& t) {
    // The table goes with its first seat.
    for (size_t s = 1; s < t.seats.size(); ++s)
        if (t.seats[s] != 0) Stand(a, t.seats[s], t);
    // Copied because t is itself an element of tables: erase_if moves elements while it compares,
    // so t must not be read from there on.
    const uint8_t kind = t.kind, number = t.number;
    ToHall(a, kind, HallMsg({184, 40, kind, number}));
    std::erase_if(tables, [&](const Table& x) { return x.kind == kind && x.number == number; });
}

// A refusal sets a.log and sends nothing; Request recognises it by the empty relays and keeps that
// log line as it is.
void PracticeHall::Start(Answer& a, int32_t id, Table& t) {
    const uint8_t n = HallSeats(t.kind);
    const bool full = std::count(t.seats.begin(), t.seats.begin() + n, 0) == 0;
    if (t.seats[0] != id || t.state != 1 || !full) {
        a.log = "hall start refused: not the table's first seat, not open or not full";
        return;
    }
    t.state = 2;
    ToHall(a, t.kind, HallMsg({184, 39, t.kind, t.number}));
}

namespace {

// Open and join requests carry a private table's pass code right after kind and table number: the log
// keeps every other byte exact and never the code.
std::string HallMaskedHex(std::string_view message, size_t passBytes) {
    constexpr size_t passAt = 4;
    if (passBytes == 0 || message.size() < passAt + passBytes) return PracticeHexBytes(message);
    return PracticeHexBytes(message.substr(0, passAt)) + " ******" +
           (message.size() > passAt + passBytes ? " " + PracticeHexBytes(message.substr(passAt + passBytes)) : "");
}

}  // namespace

// An empty Answer means the message was not the hall's, while a refused request has a log line and
// no relays. Lengths and ranges are checked before anything changes.
PracticeHall::Answer PracticeHall::Request(int32_t senderId, std::string_view message) {
    bytes::Cursor in(message);
    if (in.U8() != 152) return {};
    const uint8_t sub = in.U8();
    if (sub == 190) {
        // Leaving a Go or five-in-a-row game: at the server's own table the player stands up and the
        // table opens again (the chess referee stands its own leaving players); every other table keeps
        // what it was.
        const uint8_t number = in.U8(), how = in.U8();
        Table* t = const_cast<Table*>(TableOf(senderId));
        if (in.Overrun() || !in.AtEnd() || how != 3 || !t || t->number != number || !IsPartnerTable(*t) || t->kind == 2)
            return {};
        Answer a;
        Stand(a, senderId, *t);
        a.log = "hall partner table " + std::to_string(number) + " opens again " + PracticeHexBytes(message) + ":" + a.log;
        return a;
    }
    const bool hallRequest = sub == 22 || (sub >= 24 && sub <= 28) || sub == 182 || sub == 188 || sub == 193;
    if (in.Overrun() || !hallRequest) return {};
    Answer a;
    const auto refused = [&](const char* why) { return Answer{{}, "hall request " + std::to_string(sub) + " refused: " + why}; };
    // These two messages carry no kind, it follows from the code: 182 means kind 5 and 188 means
    // kind 6. They are therefore handled before the kind byte is read below.
    if (sub == 182 || sub == 188) {
        const uint8_t table = in.U8(), index = in.U8(), chip = in.U8();
        if (in.Overrun() || !in.AtEnd() || index < 1 || index > 4 || chip < 1 || chip > 2) return refused("unreadable stake");
        stakes_[senderId] = {static_cast<uint8_t>(sub == 182 ? 5 : 6), table, chip, index};
        return {{}, "hall stake: " + PracticeHexBytes(message)};
    }
    const uint8_t kind = in.U8();
    if (sub == 193) {
        const uint8_t table = in.U8(), chip = in.U8();
        const int32_t amount = in.I32();
        // Chip kind 1 allows up to 6,000,000 and chip kind 2 up to 6,000, the limits themselves
        // included.
        if (in.Overrun() || !in.AtEnd() || chip < 1 || chip > 2 || amount < 0 || amount > (chip == 1 ? 6'000'000 : 6'000))
            return refused("unreadable stake");
        stakes_[senderId] = {kind, table, chip, amount};
        return {{}, "hall stake: " + PracticeHexBytes(message)};
    }
    // For 22 this byte is a page, with 0 meaning leave; for the remaining codes it is a table
    // number.
    const uint8_t number = in.U8();
    if (in.Overrun() || HallSeats(kind) == 0) return refused("unreadable or unknown kind");
    if (sub == 22) {
        if (!in.AtEnd()) return refused("unreadable");
        if (number == 0) {
            if (players.count(senderId)) Leave(a, senderId, players[senderId]);
        } else if (number <= HallTables(kind) / 8) {
            Enter(a, senderId, kind, number);
        } else {
            return refused("no such page");
        }
        a.log = "hall page " + PracticeHexBytes(message) + ":" + a.log;
        return a;
    }
    if (sub == 25) {
        const std::string_view pass = in.Bytes(6);
        const uint8_t time = in.U8();
        if (in.Overrun() || in.Remaining() > 100) return refused("unreadable open");
        Open(a, senderId, kind, number, pass, time, in.Rest());
        a.log = "hall open " + HallMaskedHex(message, 6) + ":" + a.log;
        return a;
    }
    if (sub == 26) {
        const std::string_view pass = in.Rest();
        // A join without a code is enough for a public table; at a private one the empty text does
        // not equal the six stored bytes, and Join refuses it.
        if (!pass.empty() && pass.size() != 6) return refused("unreadable join");
        Join(a, senderId, kind, number, pass);
        a.log = "hall join " + HallMaskedHex(message, pass.size()) + ":" + a.log;
        return a;
    }
    if (!in.AtEnd()) return refused("unreadable");
    Table* t = Find(kind, number);
    if (!t || std::find(t->seats.begin(), t->seats.end(), senderId) == t->seats.end()) return refused("not at that table");
    // The first seat cannot stand up with 24, as that would leave the table without its owner; it
    // closes the table with 28. Start tests the seat itself. Close removes the element t points
    // at, so t must not be used after this chain.
    if (sub == 24 && t->seats[0] != senderId) Stand(a, senderId, *t);
    else if (sub == 28 && t->seats[0] == senderId) Close(a, *t);
    else if (sub == 27) Start(a, senderId, *t);
    else return refused("not the table's first seat");
    if (a.relays.empty()) return a;
    a.log = "hall " + std::to_string(sub) + " " + PracticeHexBytes(message) + ":" + a.log;
    return a;
}

// The text is converted to GBK and sent to this one player behind the bytes 20 and 3. As a static
// method it can also serve refusals for other halls.
PracticeHall::Answer PracticeHall::NotInHall(int32_t id, const std::string& what, const std::string& hallName) {
    const std::string line = platform::Utf8ToGbk("练习场：请先在命令面板的娱乐场选择" + hallName + "进入大厅");
    return {{PracticeRelay{std::string{char(20), char(3)} + line, false, {id}}}, what + " refused: not in the hall"};
}

bool PracticeHall::InHall(int32_t id, uint8_t kind) const {
    const auto in = players.find(id);
    return in != players.end() && in->second == kind;
}

PracticeHall::Answer PracticeHall::Chat(int32_t senderId, std::string_view chatRequest) {
    const auto words = PracticeCommandWords(chatRequest, "hall");
    if (!words) return {};
    const std::string verb = words->empty() ? "" : words->front();
    const auto ask = [&](std::initializer_list<int> head, std::string_view tail = {}) {
        return Request(senderId, HallMsg(head) + std::string(tail));
    };
    // A client shows the hall of the kind its player chose in its own menu only: the chat lines act for a
    // player in the chess hall, and anyone else is told how to enter it.
    if (!InHall(senderId, Kind))
        return NotInHall(senderId, "hall request " + (verb.empty() ? std::string("page") : verb), "象棋");
    if (verb.empty()) return ask({152, 22, Kind, 1});
    // Exactly one word has to follow the verb: "open 5 6" leaves number empty and is refused like
    // "open x".
    const std::optional<uint8_t> number = words->size() == 2 ? HallTableNumber((*words)[1]) : std::nullopt;
    if (verb == "open" || verb == "join") {
        if (!number) return {{}, "hall request " + verb + " refused: no table number"};
        if (verb == "join") return ask({152, 26, Kind, *number});
        // Overwrites any stake stored earlier with chip kind 1 and amount 0, so the open that
        // follows takes no old stake along. The answer is dropped because it holds a log line and
        // no relays.
        ask({152, 193, Kind, *number, 1, 0, 0, 0, 0});
        return ask({152, 25, Kind, *number}, std::string(6, ' ') + HallMsg({10}));
    }
    const Table* own = TableOf(senderId);
    if (!own) return {{}, "hall request " + verb + " refused: not seated"};
    const bool owner = own->seats[0] == senderId;
    if (verb == "start") return ask({152, 27, own->kind, own->number});
    // One verb covers both cases: the first seat closes the table, anyone else stands up.
    if (verb == "leave") return ask({152, static_cast<uint8_t>(owner ? 28 : 24), own->kind, own->number});
    if (verb == "reset") {
        // Only the first seat resets: every other player stands up and the table opens anew, not playing.
        if (!owner) return {{}, "hall reset refused: not the table's first seat"};
        // A copy is needed since Close removes the element own points at. The hall sees 38 for
        // each other player, then 40, then 35 as for a new table; number, pass code, stake and
        // description stay the same.
        Table copy = *own;
        Answer a;
        Close(a, *Find(copy.kind, copy.number));
        copy.state = 1;
        copy.seats = {senderId, 0, 0, 0};
        tables.push_back(copy);
        ToHall(a, copy.kind, HallMsg({184, 35, 1, copy.kind}) + Entry(copy) + HallI32(senderId));
        a.log = "hall reset:" + a.log;
        return a;
    }
    return {{}, "hall request " + verb + " not known"};
}
