/*
 * Keeps the games of the cross-server lobby and turns each player's request into messages for the
 * players concerned. Request checks the sender's place, changes the `games` map and returns
 * relays, each a message with the ids that should get it; it sends nothing itself. The DevServer
 * methods at the end supply the list of players in the lobby, pass messages in and deliver the
 * relays. CrossRequest tells whether a message was a lobby request by whether the shared log grew.
 * A player is in one game at most, which create and join check first.
 */
#include "devserver/practice_crossserver.h"

#include <algorithm>

#include "base/bytes.h"

namespace {

constexpr uint8_t ClassOne = 0x31, Event = 50;

std::string Ev(uint8_t sub) { return std::string{char(Event), static_cast<char>(sub)}; }

// A fixed-width text: a length byte, the text cut to width - 1 bytes, then zeros. "practice" in
// width 16 gives the byte 8, eight letters and seven zeros. The width must be at least 1, since
// width - 1 is unsigned.
std::string Field(std::string_view text, size_t width) {
    std::string f(1, static_cast<char>(std::min(text.size(), width - 1)));
    f += text.substr(0, width - 1);
    f.resize(width, '\0');
    return f;
}

std::string WithId(uint8_t sub, int32_t id) {
    std::string m = Ev(sub);
    bytes::PutI32(m, id);
    return m;
}

// The text of a chat request (type, channel, then the text), without trailing zeros.
std::string_view ChatText(std::string_view request) {
    while (!request.empty() && request.back() == '\0') request.remove_suffix(1);
    // Skips the type and channel bytes. The result is a view into the caller's buffer and lives no
    // longer than that.
    return request.size() > 2 ? request.substr(2) : std::string_view();
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Builds one 59-byte record: the id (4), two zeros, a 16-byte field, the rank (4), a 17-byte name
// and wins and losses (4 each) make 51 bytes, and the final resize adds eight zeros. Keep the
// total fixed, as the records follow each other without separators.
std::string RankRecord(int32_t id, int32_t rank, int32_t wins, int32_t losses) {
    std::string r;
    bytes::PutI32(r, id);
    r += std::string(2, '\0') + Field("practice", 16);
    bytes::PutI32(r, rank);
    r += Field("fighter" + std::to_string(id), 17);
    bytes::PutI32(r, wins);
    bytes::PutI32(r, losses);
    r.resize(59, '\0');
    return r;
}

}  // namespace

std::string PracticeCrossServerBytes(std::string_view request) {
    static const char* const Hex = "0123456789ABCDEF";
    std::string out;
    // Reads the bytes as unsigned, since a byte from 0x80 up in a signed char would give a
    // negative index after the shift. The bytes 0x31 0x27 come out as "31 27".
    for (unsigned char c : request) {
        if (!out.empty()) out += ' ';
        out += Hex[c >> 4];
        out += Hex[c & 15];
    }
    return out;
}

// An id of 0 marks an empty place. A closed place is empty too and is not counted.
int32_t PracticeCrossServer::Game::Present() const {
    return static_cast<int32_t>(std::count_if(places.begin(), places.end(), [](const Place& p) { return p.id != 0; }));
}

// Takes a fresh copy of the ids in place order, so a list fetched before a place is cleared still
// includes the player who goes.
std::vector<int32_t> PracticeCrossServer::Members(const Game& g) const {
    std::vector<int32_t> out;
    for (const Place& p : g.places)
        if (p.id != 0) out.push_back(p.id);
    return out;
}

// Returns the creator's id, which is also the game's key, or 0 when the player is in no game. Must
// not be asked about id 0, which empty places hold.
int32_t PracticeCrossServer::GameOf(int32_t playerId) const {
    for (const auto& [creator, g] : games)
        for (const Place& p : g.places)
            if (p.id == playerId) return creator;
    return 0;
}

// The full state of one game: 41 bytes of heading, then seven for each of the 16 places, 153 in
// all. The game must exist, because at() throws for an unknown creator.
std::string PracticeCrossServer::Record(int32_t creator) const {
    const Game& g = games.at(creator);
    std::string r{char(0), static_cast<char>(g.mode)};
    bytes::PutI32(r, creator);
    r += Field("practice", 16) + Field(g.name, 17);
    r += static_cast<char>(g.Present());
    r += char(16);
    // Empty places are written too, so a record's position gives the place number: the first is
    // place 1.
    for (const Place& p : g.places) {
        bytes::PutI32(r, p.id);
        r += static_cast<char>(p.camp);
        r += static_cast<char>(p.confirmed);
        r += static_cast<char>(p.closed);
    }
    return r;
}

// Lists the open games for the newcomer alone: a 16-bit count and 39 bytes per game, so one game
// makes a message of 43 bytes. With no games, a list with count 0 is still sent.
std::vector<PracticeRelay> PracticeCrossServer::Arrive(int32_t playerId) {
    std::string m = Ev(57);
    bytes::PutU16(m, static_cast<uint16_t>(games.size()));
    for (const auto& [creator, g] : games) {
        bytes::PutI32(m, creator);
        m += Field("practice", 16) + Field(g.name, 17);
        m += static_cast<char>(g.Present());
        m += char(16);
    }
    return {{m, false, {playerId}}};
}

// Works in three steps: reject what is not a lobby request, find the sender's game, then let the
// case for the code check everything before it changes anything. The relays must go out in the
// order they are returned.
std::vector<PracticeRelay> PracticeCrossServer::Request(int32_t sender, std::string_view request,
                                                        const std::vector<int32_t>& lobby) {
    if (request.size() < 2 || bytes::At(request, 0) != ClassOne) return {};
    const uint8_t code = bytes::At(request, 1);
    // Codes outside the table, with the gap at 0x2A and 0x2B, return without a log line, which
    // tells CrossRequest that the message was not for the lobby.
    if (code < 0x21 || code > 0x2D || code == 0x2A || code == 0x2B) return {};
    const std::string_view rest = request.substr(2);
    std::vector<PracticeRelay> out;
    auto note = [&](const std::string& what) { log.push_back(PracticeCrossServerBytes(request) + " " + what); };
    // A refusal returns no relays, so the client gets no answer, but the log line still marks the
    // request as read.
    auto refuse = [&](const char* why) {
        note(std::string("refused: ") + why);
        return std::vector<PracticeRelay>{};
    };
    // Tells the whole lobby, not just the members, how many of the 16 places are taken. Call it
    // after the place has changed and while the game still exists.
    auto counts = [&](int32_t creator) {
        std::string m = WithId(65, creator);
        m += static_cast<char>(games.at(creator).Present());
        m += char(16);
        out.push_back({m, false, lobby});
    };
    const int32_t own = GameOf(sender);
    // Turns the 1-based place byte at offset `at` into a place of the sender's own game, or null.
    // The test of `own` must come before games[own], which would otherwise create a game under key
    // 0. It does not check who sits there; the cases do that.
    auto place = [&](size_t at) -> Place* {
        if (rest.size() <= at || own == 0) return nullptr;
        const uint8_t k = bytes::At(rest, at);
        if (k < 1 || k > 16) return nullptr;
        return &games[own].places[k - 1u];
    };
    switch (code) {
    case 0x27: {  // create
        // Sixteen bytes is the longest name that the 17-byte field of the game list can hold.
        if (rest.empty() || rest.size() > 16) return refuse("game name of 1..16 bytes");
        if (own != 0) return refuse("already in a game");
        // The lookup inserts the new game, so the refusals stand above it. The sender cannot own
        // an older one, because a creator keeps place 1 until the game is erased.
        Game& g = games[sender];
        g.name = std::string(rest);
        g.places[0] = {sender, 1, 0, 0};
        // The name goes out here without length or padding, unlike in the list, so it runs to the
        // end of the message.
        std::string created = WithId(54, sender) + char(1) + g.name;
        out.push_back({created, false, {sender}});
        std::vector<int32_t> others;
        for (int32_t id : lobby)
            if (id != sender) others.push_back(id);
        // The rest of the lobby gets a list with just the new game, in the same form that Arrive
        // uses.
        std::string list = Ev(57);
        bytes::PutU16(list, 1);
        bytes::PutI32(list, sender);
        list += Field("practice", 16) + Field(g.name, 17) + char(1) + char(16);
        if (!others.empty()) out.push_back({list, false, others});
        out.push_back({Ev(47) + Record(sender), false, {sender}});
        note("created");
        return out;
    }
    case 0x21: {  // join
        if (rest.size() != 4) return refuse("join without a game id");
        const int32_t creator = bytes::GetI32(rest, 0);
        // Uses find, not the index operator, so that an unknown id does not create a game.
        const auto it = games.find(creator);
        if (it == games.end()) return refuse("no such game");
        if (own != 0) return refuse("already in a game");
        Game& g = it->second;
        // Takes the lowest place that is both empty and open.
        auto free = std::find_if(g.places.begin(), g.places.end(), [](const Place& p) { return p.id == 0 && !p.closed; });
        if (free == g.places.end()) return {{Ev(46) + char(1), false, {sender}}};
        *free = {sender, 1, 0, 0};
        const auto k = static_cast<char>(free - g.places.begin() + 1);
        // The sender already sits in the game here and has to be taken out of the list: the others
        // hear of one new player, while the sender gets the whole record.
        std::vector<int32_t> before = Members(g);
        before.erase(std::remove(before.begin(), before.end(), sender), before.end());
        out.push_back({WithId(48, sender) + k, false, before});
        out.push_back({Ev(47) + Record(creator), false, {sender}});
        counts(creator);
        note("joined place " + std::to_string(int(k)));
        return out;
    }
    case 0x23: {  // camp
        Place* p = rest.size() == 2 ? place(1) : nullptr;
        const uint8_t camp = bytes::At(rest, 0);
        // Players can change the camp of their own place only, and camps are 1 and 2.
        if (!p || p->id != sender || (camp != 1 && camp != 2)) return refuse("camp of another place");
        p->camp = camp;
        // The request has camp then place, the answer place then camp: 02 05 is answered with 05
        // 02 after the id.
        out.push_back({WithId(50, sender) + rest[1] + static_cast<char>(camp), false, Members(games[own])});
        note("camp " + std::to_string(camp));
        return out;
    }
    case 0x2C:
    case 0x2D: {  // confirm, withdraw
        Place* p = rest.size() == 1 ? place(0) : nullptr;
        if (!p || p->id != sender) return refuse("confirmation of another place");
        // The place keeps this flag until it is withdrawn or the place is vacated; starting the
        // game depends on it.
        p->confirmed = code == 0x2C ? 1 : 0;
        out.push_back({WithId(code == 0x2C ? 60 : 61, sender) + rest[0], false, Members(games[own])});
        note(code == 0x2C ? "confirmed" : "withdrawn");
        return out;
    }
    case 0x22: {  // leave
        Place* p = rest.size() == 1 ? place(0) : nullptr;
        // The creator cannot leave, since the game is stored under the creator's id and would stay
        // without an owner. Dissolving it (0x28) is the creator's way out.
        if (!p || p->id != sender || own == sender) return refuse("leave of another place");
        // Taken before the place is cleared, so the player who leaves gets the message as well.
        // Clearing resets camp and confirmation but keeps the closed flag.
        const std::vector<int32_t> members = Members(games[own]);
        *p = {0, 1, 0, p->closed};
        out.push_back({WithId(49, sender) + rest[0], false, members});
        counts(own);
        note("left");
        return out;
    }
    case 0x24:
    case 0x25:
    case 0x26:
    case 0x28:
    case 0x29: {  // the owner's controls
        // The creator's id is the game's key, so the sender is the owner exactly when both are
        // equal.
        if (own == 0 || own != sender) return refuse("not the game's owner");
        Game& g = games[own];
        if (code == 0x24) {
            Place* p = rest.size() == 2 ? place(1) : nullptr;
            const uint8_t how = bytes::At(rest, 0);
            // Place 1 is the creator's and stays as it is, and an occupied place can be neither
            // closed nor opened; its player has to be expelled first.
            if (!p || bytes::At(rest, 1) == 1 || (how != 1 && how != 2) || p->id != 0) return refuse("close or open");
            p->closed = how == 2 ? 1 : 0;
            out.push_back({Ev(51) + rest[1] + static_cast<char>(how), false, Members(g)});
        } else if (code == 0x25) {
            Place* p = rest.size() == 5 ? place(4) : nullptr;
            // Id and place must agree, so a request sent before the place changed hands cannot hit
            // its new player. The creator cannot expel himself.
            if (!p || p->id == 0 || p->id != bytes::GetI32(rest, 0) || p->id == sender) return refuse("expel");
            const std::vector<int32_t> members = Members(g);
            // Must be built before the place is cleared, as it reads the id from there. The
            // expelled player is still in the list and is told too.
            out.push_back({WithId(52, p->id) + rest[4], false, members});
            *p = {0, 1, 0, p->closed};
            counts(own);
        } else if (code == 0x26) {
            const uint8_t mode = bytes::At(rest, 0);
            // Accepts modes 0 to 2 and 10 to 12; 3 and 13, for example, are refused.
            if (rest.size() != 1 || (mode > 2 && (mode < 10 || mode > 12))) return refuse("mode");
            g.mode = mode;
            out.push_back({Ev(53) + static_cast<char>(mode), false, Members(g)});
        } else {
            if (!rest.empty()) return refuse("trailing bytes");
            if (code == 0x29) {
                // A start needs a player in each camp and a confirmation from everyone seated, the
                // creator included. Two confirmed players who are both in camp 1 are refused.
                // Empty places do not count.
                bool one = false, two = false, all = true;
                for (const Place& p : g.places)
                    if (p.id != 0) one |= p.camp == 1, two |= p.camp == 2, all &= p.confirmed == 1;
                if (!one || !two || !all) return refuse("camps not ready");
            }
            // Dissolving and starting end alike: the whole lobby is told that the game is gone
            // from the list, then it is erased. Erasing comes last because `g` refers into the map
            // and is invalid afterwards.
            out.push_back({WithId(55, own), false, lobby});
            games.erase(own);
        }
        note("owner control");
        return out;
    }
    default: return refuse("unknown lobby request");
    }
}

// Answers the sender alone and leaves the games and the log untouched. An empty result means that
// the chat line holds neither command.
std::vector<PracticeRelay> PracticeCrossServer::Chat(int32_t senderId, std::string_view chatRequest) {
    const uint8_t type = bytes::At(chatRequest, 0);
    if (type < 2 || type > 4) return {};
    const std::string_view text = ChatText(chatRequest);
    if (EndsWith(text, "/crossrank")) {
        std::string m = Ev(59);
        // The entries are made up from their number: the first is id 100001 with 1999 wins and 1
        // loss, the last id 101000 with 1000 wins and 6 losses. At 59 bytes each, the message
        // comes to 59004 bytes.
        bytes::PutU16(m, static_cast<uint16_t>(RankEntries));
        for (size_t i = 1; i <= RankEntries; ++i)
            m += RankRecord(static_cast<int32_t>(100000 + i), static_cast<int32_t>(i), static_cast<int32_t>(2000 - i), static_cast<int32_t>(i % 7));
        return {{m, false, {senderId}}};
    }
    if (EndsWith(text, "/crossrecords")) {
        std::string m = Ev(68);
        bytes::PutU16(m, 3);
        // Three records under the sender's own id, with ranks 10, 20 and 30; wins and losses add
        // up to 3 in each.
        for (int32_t i = 1; i <= 3; ++i) m += RankRecord(senderId, i * 10, i, 3 - i);
        return {{m, false, {senderId}}};
    }
    return {};
}

// ---- the server's side: who is in the lobby, and the log ----

#include "devserver/wire_devserver.h"

// Uses the same three conditions as DeliverCross, so a player listed here is one that a relay can
// reach.
std::vector<int32_t> DevServer::CrossLobby() const {
    std::vector<int32_t> ids;
    for (const auto& s : sessions_)
        if (!s->closed && s->inWorld && s->handedOver) ids.push_back(s->ownId);
    return ids;
}

// Goes relay by relay, so each player gets the messages in the order in which Request made them.
// Ids without a matching session are passed over.
void DevServer::DeliverCross(const std::vector<PracticeRelay>& relays) {
    for (const PracticeRelay& r : relays)
        for (auto& other : sessions_) {
            if (other->closed || !other->inWorld || !other->handedOver) continue;
            // Encoded once per recipient, since each session has its own codec.
            if (r.toEveryone || std::find(r.ids.begin(), r.ids.end(), other->ownId) != r.ids.end())
                Send(*other, other->codec.Encode(r.message));
        }
}

bool DevServer::CrossRequest(Session& s, const std::string& message) {
    if (!s.handedOver || !s.inWorld) return false;
    // Remembered before the call, because an empty relay list alone cannot tell a refused request
    // from a message that is none of the lobby's.
    const size_t logged = cross_.log.size();
    const std::vector<PracticeRelay> relays = cross_.Request(s.ownId, message, CrossLobby());
    if (cross_.log.size() == logged) return false;
    // A request adds one line at most, so the last line is the one for this message.
    Log(s, "cross-server lobby: " + cross_.log.back());
    DeliverCross(relays);
    return true;
}

bool DevServer::CrossChat(Session& s, const std::string& message) {
    if (!s.handedOver || !s.inWorld) return false;
    const std::vector<PracticeRelay> relays = cross_.Chat(s.ownId, message);
    // Chat writes no log, so here the relays themselves show whether a command was found.
    if (relays.empty()) return false;
    DeliverCross(relays);
    Log(s, "cross-server ranking sent");
    return true;
}
