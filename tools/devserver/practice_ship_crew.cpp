/*
 * Runs one ship and its crew. Request reads a type 156 message, checks it against the captain,
 * crew and invitations held here, changes them, and collects the 186 messages together with the
 * players who get them. Chat turns a typed command into the bytes of such a request and hands them
 * to Request, so both ways in meet the same checks. An invitation has to come first, since it sets
 * the captain that boarding, jobs, sailing and guns are checked against.
 */
#include "devserver/practice_ship_crew.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"
#include "devserver/practice_sea.h"

namespace {

std::string CrewOf(uint8_t sub) { return std::string{char(186), static_cast<char>(sub)}; }

}  // namespace

std::string PracticeShipCrew::Parts() {
    // Two masts (slots 4 and 5), two cannons, a repair room and the sail gear of mast 1.
    const uint8_t parts[][3] = {{4, 11, 100}, {5, 12, 100}, {7, 20, 120}, {8, 21, 120}, {9, 50, 80}, {1, 60, 40}};
    std::string s;
    for (const auto& p : parts) s += std::string{static_cast<char>(p[0]), static_cast<char>(p[1]), static_cast<char>(p[2])};
    return s;
}

std::string PracticeShipCrew::ShipName() { return "青岚号"_gbk; }

PracticeShipCrew::Answer PracticeShipCrew::Request(int32_t from, std::string_view message) {
    Answer a;
    bytes::Cursor c(message);
    if (c.U8() != 156) return a;
    const uint8_t sub = c.U8();
    auto toCrew = [&](std::string m) { a.relays.push_back({std::move(m), false, crew}); };
    auto to = [&](int32_t id, std::string m) { a.relays.push_back({std::move(m), false, {id}}); };
    // Serves short messages and forbidden ones alike: relays queued so far are dropped, and the
    // answer leaves with this single log line, since the caller returns before the common logging
    // at the end.
    auto unreadable = [&] {
        a.log.push_back("ship crew: [156][" + std::to_string(sub) + "] unreadable: " + PracticeSeaHex(std::string(message)));
        a.relays.clear();
        return a;
    };
    auto ammunitionMessage = [&] {
        std::string m = CrewOf(76);
        for (size_t k = 1; k <= 6; ++k) bytes::PutU16(m, ammunition[k]);
        return m;
    };
    switch (sub) {
    case 13: {  // invite a player aboard
        const int32_t id = c.I32();
        if (c.Overrun() || !c.AtEnd() || id == from) return unreadable();
        // The first valid invitation makes its sender captain. The check above comes first, so a
        // malformed message or an invitation to oneself cannot claim an empty ship.
        if (captain == 0) {
            captain = from;
            crew = {from};
        }
        if (from != captain) return unreadable();
        invited.push_back(id);
        std::string m = CrewOf(17);
        bytes::PutI32(m, from);
        to(id, m + ShipName());
        break;
    }
    case 14: {  // the answer to an invitation
        const int32_t inviter = c.I32();
        const uint8_t yes = c.U8();
        if (c.Overrun() || !c.AtEnd() || inviter != captain ||
            std::find(invited.begin(), invited.end(), from) == invited.end())
            return unreadable();
        invited.erase(std::find(invited.begin(), invited.end(), from));
        std::string answer = CrewOf(16);
        bytes::PutI32(answer, from);
        bytes::PutU8(answer, yes);
        to(captain, answer);
        // The captain has already been told the answer. A no ends here, and so does a yes when
        // seven are aboard, the captain included: that player is not boarded.
        if (yes != 1 || crew.size() >= 7) break;
        crew.push_back(from);
        std::string board = CrewOf(30);
        bytes::PutI32(board, captain);
        bytes::PutU8(board, ShipType);
        bytes::PutU8(board, static_cast<uint8_t>(ShipName().size()));
        to(from, board + ShipName() + Parts());
        std::string list = CrewOf(31);
        // The newcomer was added above, so his own id is in the list; the captain's is left out,
        // as 186/30 already carried it.
        for (int32_t id : crew)
            if (id != captain) bytes::PutI32(list, id);
        to(from, list);
        std::string aboard = CrewOf(18);
        bytes::PutI32(aboard, from);
        to(captain, aboard);
        break;
    }
    case 15: {  // the captain's job list
        if (from != captain) return unreadable();
        std::string m = CrewOf(20);
        bytes::PutU8(m, 1);
        // Entries are five bytes, id then job, up to the end. A shorter tail refuses the whole
        // list; an empty list still sends the result.
        while (!c.AtEnd()) {
            const int32_t id = c.I32();
            const uint8_t job = c.U8();
            if (c.Overrun()) return unreadable();
            bytes::PutI32(m, id);
            bytes::PutU8(m, job);
        }
        toCrew(m);
        break;
    }
    case 18: {  // setting out
        const uint8_t go = c.U8();
        if (c.Overrun() || from != captain) return unreadable();
        if (go != 1) break;
        toCrew(CrewOf(25) + char(1));
        std::string wind = CrewOf(61);
        bytes::PutU16(wind, Wind);
        toCrew(wind);
        std::string status = CrewOf(74);
        bytes::PutU16(status, 300);  // food
        bytes::PutU16(status, 40);   // sailors
        bytes::PutU8(status, 1);
        bytes::PutU16(status, 560);  // durability
        toCrew(status);
        toCrew(ammunitionMessage());
        break;
    }
    case 17: {  // a mast worker's sail
        const int32_t owner = c.I32();
        const uint8_t mast = c.U8();
        const uint16_t angle = c.U16();
        // The owner field must name the captain, not the sender, because a mast worker sends this
        // for the captain's ship. Anchor, sails and oars below are the captain's own orders.
        if (c.Overrun() || owner != captain) return unreadable();
        std::string m = CrewOf(24);
        bytes::PutU8(m, mast);
        bytes::PutU16(m, angle);
        toCrew(m);
        break;
    }
    case 40: case 41: case 42: {  // anchor, sails, oars
        const uint8_t v = c.U8();
        if (c.Overrun() || from != captain) return unreadable();
        const uint8_t reply = sub == 40 ? 70 : sub == 41 ? 71 : 72;
        // The anchor's 2 stops the ship (70/0: anchored); sails and oars answer 1 for on.
        toCrew(CrewOf(reply) + static_cast<char>(sub == 40 ? (v == 2 ? 0 : 1) : v));
        break;
    }
    case 30: {  // load a gun
        const int32_t owner = c.I32();
        const uint8_t gun = c.U8(), kind = c.U8();
        // The range test has to precede the array lookup. With the starting counts, kinds 1, 2 and
        // 4 can be loaded while 3, 5 and 6 are refused. Loading takes nothing from the count;
        // firing does.
        if (c.Overrun() || owner != captain || kind < 1 || kind > 6 || ammunition[kind] == 0) return unreadable();
        toCrew(CrewOf(50) + static_cast<char>(gun) + static_cast<char>(kind));
        lastKind = kind;
        break;
    }
    case 31: {  // fire the loaded gun at a point
        const int32_t owner = c.I32();
        const uint8_t gun = c.U8();
        const uint16_t x = c.U16(), y = c.U16();
        const uint8_t elevation = c.U8(), gunClass = c.U8();
        if (c.Overrun() || owner != captain) return unreadable();
        // The request carries no ammunition kind, so the shot uses that of the latest load,
        // whichever gun it was for; before a first load that is 2.
        const uint8_t kind = lastKind;
        // The test keeps an unsigned count of 0 from wrapping to 65535.
        if (ammunition[kind] > 0) --ammunition[kind];
        const uint16_t shot = nextShot++;
        std::string fired = CrewOf(51);
        bytes::PutI32(fired, owner);
        bytes::PutU8(fired, gun);
        bytes::PutU16(fired, shot);
        bytes::PutU16(fired, x);
        bytes::PutU16(fired, y);
        bytes::PutU8(fired, elevation);
        bytes::PutU8(fired, kind);
        bytes::PutU8(fired, gunClass);
        toCrew(fired);
        std::string landed = CrewOf(52);
        bytes::PutU16(landed, shot);
        // The landing point is sent shifted by 30000 and cut to 16 bits: x 100 becomes 30100, and
        // 40000 becomes 4464.
        bytes::PutU16(landed, static_cast<uint16_t>(x + 30000));
        bytes::PutU16(landed, static_cast<uint16_t>(y + 30000));
        bytes::PutI32(landed, 0);
        bytes::PutU8(landed, ShipType);
        bytes::PutU8(landed, 0);
        toCrew(landed);
        toCrew(ammunitionMessage());
        break;
    }
    case 52: {  // going ashore
        c.U16();
        c.U16();
        if (c.Overrun()) return unreadable();
        to(from, CrewOf(26));
        crew.erase(std::remove(crew.begin(), crew.end(), from), crew.end());
        // When the captain lands, the others are dropped from the crew too, and the next inviter
        // becomes captain. Ammunition and shot numbers carry on from where they stood.
        if (from == captain) {
            captain = 0;
            crew.clear();
        }
        break;
    }
    default: return a;
    }
    a.log.insert(a.log.begin(), "ship crew: [156][" + std::to_string(sub) + "] from " + std::to_string(from) + ": " +
                                    PracticeSeaHex(std::string(message)));
    for (const PracticeRelay& r : a.relays) a.log.push_back("ship crew: sent " + PracticeSeaHex(r.message));
    return a;
}

PracticeShipCrew::Answer PracticeShipCrew::Chat(int32_t from, std::string_view message, const std::vector<int32_t>& others) {
    const size_t at = message.rfind('/');
    if (at == std::string_view::npos) return {};
    const std::string_view command = message.substr(at);
    const int32_t other = others.empty() ? 0 : others.front();
    std::string request{char(156)};
    if (command == "/shipinvite" && other != 0) {
        request += char(13);
        bytes::PutI32(request, other);
    } else if (command.starts_with("/shipjob ") && crew.size() >= 2) {
        int job = 0;
        for (char ch : command.substr(9)) {
            // The bound stops the number before it can overflow: 100 may still take a digit and
            // reach 1009, but a further digit gives up.
            if (ch < '0' || ch > '9' || job > 100) return {};
            job = job * 10 + (ch - '0');
        }
        request += char(15);
        bytes::PutI32(request, crew[1]);
        bytes::PutU8(request, static_cast<uint8_t>(job));
        bytes::PutI32(request, captain);
        bytes::PutU8(request, 1);
    } else if (command == "/shipout") {
        request += std::string{char(18), char(1)};
    } else {
        return {};
    }
    return Request(from, request);
}
