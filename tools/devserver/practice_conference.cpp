/*
 * Builds the conference and slot messages and reads the requests that belong to them. Chat matches
 * the end of a chat line and pushes a result screen to the speaker or a fresh slot list to
 * everyone; Answer sorts a request by type, sub-type and exact size, then records and logs it.
 * Both work on `slots`: /sectslots rewrites it, opening a battle adds to it, and joining looks a
 * slot up in it. Some requests are logged without a reply.
 */
#include "devserver/practice_conference.h"

#include <bit>
#include <cstdio>

#include "base/bytes.h"
#include "devserver/practice_catalogue.h"

namespace {

// Commands are matched at the end of the line, so what precedes them in the chat request does not
// matter.
bool ConferenceEndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The conference's next match: 5 March 2024, 20:00:00, in days since 30 December 1899.
constexpr double NextMatchDay = 45356.0 + 20.0 / 24.0;

// One length byte, then the text: "hero" becomes 04 and four letters. The length has to fit that
// byte, so a name is at most 255 bytes.
std::string Name(std::string_view n) { return std::string(1, static_cast<char>(n.size())) + std::string(n); }

// The last two numbers of a row agree with the sizes Answer takes; 3 to 5 for 0x5A also spans 4,
// which Answer turns down.
constexpr PracticeCatalogueRow ConferenceRows[] = {
    PracticeSubRow(49, 0x16, 0x16, 2, 2),  // open a famous-sect battle
    PracticeSubRow(49, 0x17, 0x17, 3, 3),  // join slot n
    PracticeSubRow(49, 0x43, 0x43, 2, 2),  // the token exchange
    PracticeSubRow(49, 0x2B, 0x2B, 3, 3),  // leaderboard or personal record
    PracticeSubRow(49, 0x5A, 0x5A, 3, 5),  // the conference's three result queries
};

}  // namespace

void AddConferenceCatalogue(PracticeCatalogue& catalogue) { catalogue.Add(ConferenceRows); }

std::string PracticeHexBytes(std::string_view bytes) {
    std::string out;
    char pair[4];
    for (unsigned char b : bytes) {
        std::snprintf(pair, sizeof pair, out.empty() ? "%02x" : " %02x", b);
        out += pair;
    }
    return out;
}

std::string PracticeConference::ResultScreen(uint8_t screen, uint16_t edition) {
    std::string m{char(50), char(86), static_cast<char>(screen)};
    if (screen == 1) {
        // The double's bit pattern goes out as 8 bytes, low byte first; 20:00 makes the day
        // 45356.8333.
        bytes::PutLE(m, std::bit_cast<uint64_t>(NextMatchDay), 8);
        m += "practice rival";
    } else if (screen == 2) {
        for (const char* n : {"first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth"}) m += Name(n);
    } else {
        bytes::PutU16(m, EditionsHeld);
        bytes::PutU16(m, edition);
        for (const char* n : {"hero", "rival", "third"}) m += Name(n);
    }
    return m;
}

std::string PracticeConference::SlotList(const std::vector<Slot>& list) {
    std::string m{char(50), char(31)};
    for (const Slot& s : list) {
        // Nine bytes a slot: number 1, opener 4, players 1, two zeros, state 1.
        m += static_cast<char>(s.number);
        bytes::PutI32(m, s.opener);
        m += static_cast<char>(s.players);
        m += std::string(2, '\0');
        m += static_cast<char>(s.state);
    }
    return m;
}

std::vector<PracticeRelay> PracticeConference::Chat(int32_t senderId, std::string_view chatRequest,
                                                    const std::vector<int32_t>& others) {
    for (uint8_t screen = 1; screen <= 3; ++screen)
        if (ConferenceEndsWith(chatRequest, "/conference " + std::to_string(screen)))
            return {{ResultScreen(screen), false, {senderId}}};
    if (!ConferenceEndsWith(chatRequest, "/sectslots")) return {};
    // Starts the list afresh: battles added through Answer are forgotten.
    slots = {{1, senderId, 1, 0}};
    if (!others.empty()) slots.push_back({2, others.front(), 3, 1});
    return {{SlotList(slots), true, {}}};
}

PracticeConferenceAnswer PracticeConference::Answer(int32_t senderId, std::string_view request) {
    PracticeConferenceAnswer a;
    if (request.size() < 2) return a;
    const uint8_t type = static_cast<uint8_t>(request[0]), sub = static_cast<uint8_t>(request[1]);
    bytes::Cursor in(request, 2);
    std::string what;
    if (type == 49 && sub == 0x43 && request.size() == 2) {
        what = "token exchange";
    } else if (type == 49 && sub == 0x2B && request.size() == 3) {
        what = request[2] == 0x64 ? "leaderboard query" : "personal record query";
    } else if (type == 49 && sub == 0x5A && (request.size() == 3 || request.size() == 5)) {
        const uint8_t screen = in.U8();
        // The edition comes with screen 3 and no other: screen 3 in 3 bytes, or screen 1 in 5, is
        // left with an empty log and goes unrecorded.
        if (screen < 1 || screen > 3 || (screen == 3) != (request.size() == 5)) return a;
        const uint16_t edition = screen == 3 ? in.U16() : 1;
        what = "conference query " + std::to_string(screen);
        a.relays.push_back({ResultScreen(screen, edition), false, {senderId}});
    } else if (type == 155 && sub == 0x04 && request.size() == 5) {
        what = "hero list of division " + std::to_string(static_cast<uint8_t>(request[4]));
    } else if (type == 155 && sub == 0x05 && request.size() == 3) {
        what = "prize exchange " + std::to_string(static_cast<uint8_t>(request[2]));
    } else if (type == 155 && sub == 0x1C && request.size() == 4) {
        what = std::string(request[2] == 1 ? "task continued " : "task ended ") +
               std::to_string(static_cast<uint8_t>(request[3]));
    } else if (type == 49 && sub == 0x16 && request.size() == 2) {
        what = "famous-sect battle opened";
        // Finds the lowest free number from 1 to 10: with 1, 2 and 4 taken it stops at 3; with all
        // ten taken it runs to 11, which gives the refusal.
        uint8_t number = 1;
        while (number <= 10 && [&] {
            for (const Slot& s : slots)
                if (s.number == number) return true;
            return false;
        }())
            ++number;
        if (number > 10) {
            a.relays.push_back({std::string{char(50), char(32), char(2)}, false, {senderId}});  // every slot taken
        } else {
            slots.push_back({number, senderId, 1, 0});
            std::string m{char(50), char(32), char(1), static_cast<char>(number)};
            bytes::PutU16(m, CountdownSeconds);
            a.relays.push_back({m, false, {senderId}});
        }
    } else if (type == 49 && sub == 0x17 && request.size() == 3) {
        const uint8_t number = static_cast<uint8_t>(request[2]);
        what = "famous-sect slot " + std::to_string(number) + " joined";
        // A slot that is unknown or in state 1 gets no reply, yet the request is still logged; the
        // stored slot is not changed by a join.
        for (const Slot& s : slots)
            if (s.number == number && s.state != 1) {
                std::string m{char(50), char(33), static_cast<char>(number)};
                bytes::PutU16(m, CountdownSeconds);
                bytes::PutI32(m, s.opener);
                m += char(1);
                a.relays.push_back({m, false, {senderId}});
            }
    } else {
        return a;
    }
    // Reached by recognised requests alone, so `requestsRead` and the log agree.
    requestsRead.emplace_back(request);
    a.log = what + " [" + PracticeHexBytes(request) + "]";
    return a;
}
