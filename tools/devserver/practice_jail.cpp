/*
 * Keeps the list of prisoners and builds the jail messages around it. Answer serves the client's
 * 139 requests, to list or to rescue, and Chat lets a tester jail or free the speaker or trigger
 * single messages; both work on the same prisoners_. Each outgoing message becomes a relay,
 * addressed to one character through PjTo or, for looks and lamps, flagged true with no ids. What
 * is sent is also written to the log in hex.
 */
#include "devserver/practice_jail.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "base/bytes.h"
#include "devserver/practice_conference.h"

namespace {

// The numbers after a command at the chat request's tail; -1 when the command is not there.
int PjNumbers(std::string_view request, std::string_view name, long* values, int most) {
    // The last occurrence counts, since the text stands at the request's end. The result is the
    // number of values read, or -1 if the command is absent, runs into other text, has a word that
    // is no number or has too many.
    const size_t at = request.rfind(name);
    if (at == std::string_view::npos) return -1;
    std::string_view tail = request.substr(at + name.size());
    if (!tail.empty() && tail[0] != ' ') return -1;
    int got = 0;
    // Allows one word more than wanted so that a surplus is noticed: "/jail 5 6" with most 1
    // reaches 2 and returns -1. The surplus value is counted but not stored, so values needs room
    // for only `most` numbers.
    while (!tail.empty() && got <= most) {
        while (!tail.empty() && tail[0] == ' ') tail.remove_prefix(1);
        if (tail.empty()) break;
        const std::string word(tail.substr(0, tail.find(' ')));
        char* end = nullptr;
        const long v = std::strtol(word.c_str(), &end, 10);
        // Refuses words without digits as well as those with a tail, such as "12x".
        if (end == word.c_str() || *end != 0) return -1;
        if (got < most) values[got] = v;
        ++got;
        tail.remove_prefix(std::min(tail.size(), word.size()));
    }
    return got <= most ? got : -1;
}

PracticeRelay PjTo(int32_t id, std::string m) { return PracticeRelay{std::move(m), false, {id}}; }

}  // namespace

PracticeJail::PracticeJail() : prisoners_{{9001, 30}, {9002, 200}} {}

std::string PracticeJail::ListMessage(const std::vector<Prisoner>& prisoners) {
    // Four header bytes, then 8 for each prisoner. No count is written, so two prisoners make 20
    // bytes and an empty jail 4.
    std::string m{char(175), char(1), char(0), char(0)};
    for (const Prisoner& p : prisoners) {
        bytes::PutI32(m, p.id);
        bytes::PutI32(m, p.timeValue);
    }
    return m;
}

std::string PracticeJail::RescueResult(int32_t prisoner, uint8_t result) {
    std::string m{char(175), char(2), char(0), char(0)};
    bytes::PutI32(m, prisoner);
    bytes::PutU8(m, result);
    return m;
}

// Four zero bytes put the answer at offset 6.
std::string PracticeJail::ArrestAnswer(uint8_t answer) { return {char(175), char(3), 0, 0, 0, 0, char(answer)}; }

std::string PracticeJail::Rescued(int32_t rescuer) {
    std::string m{char(175), char(4)};
    bytes::PutI32(m, rescuer);
    return m;
}

std::string PracticeJail::Looks(int32_t id, uint8_t figure, uint8_t face) {
    std::string m{char(175), char(5)};
    bytes::PutI32(m, id);
    bytes::PutU8(m, figure);
    bytes::PutU8(m, face);
    return m;
}

std::string PracticeJail::Lamp(uint16_t item, int32_t id) {
    std::string m{char(158)};
    bytes::PutU16(m, item);
    m += std::string(3, '\0');
    bytes::PutI32(m, id);
    return m;
}

PracticeJailAnswer PracticeJail::Answer(int32_t sender, std::string_view request) {
    PracticeJailAnswer a;
    if (bytes::At(request, 0) != 139) return a;
    const uint8_t sub = bytes::At(request, 1);
    if (sub == 1 && request.size() == 4) {
        a.relays = {PjTo(sender, ListMessage(prisoners_))};
    } else if (sub == 3 && request.size() == 6) {
        const int32_t prisoner = bytes::GetI32(request, 2);
        const auto at = std::find_if(prisoners_.begin(), prisoners_.end(), [&](const Prisoner& p) { return p.id == prisoner; });
        // Kept in a variable because the erase invalidates the iterator, and the result and the
        // prisoner's message are chosen afterwards. A second rescue of the same prisoner gets
        // result 3, and the prisoner is told nothing more.
        const bool listed = at != prisoners_.end();
        if (listed) prisoners_.erase(at);
        a.relays = {PjTo(sender, RescueResult(prisoner, listed ? 1 : 3))};
        if (listed) a.relays.push_back(PjTo(prisoner, Rescued(sender)));
    } else {
        a.log = "jail request refused: " + PracticeHexBytes(request);
        return a;
    }
    a.log = "jail request " + PracticeHexBytes(request) + " answered:";
    for (const PracticeRelay& r : a.relays) a.log += " " + PracticeHexBytes(r.message) + ";";
    return a;
}

PracticeJailAnswer PracticeJail::Chat(int32_t speaker, std::string_view request) {
    PracticeJailAnswer a;
    long v[2] = {0, 0};
    if (PjNumbers(request, "/jail", v, 1) == 1 && v[0] >= 0 && v[0] <= INT32_MAX) {
        // The old entry goes first, so a character is listed once: "/jail 50" after "/jail 200"
        // leaves only 50, at the end of the list.
        prisoners_.erase(std::remove_if(prisoners_.begin(), prisoners_.end(), [&](const Prisoner& p) { return p.id == speaker; }),
                         prisoners_.end());
        prisoners_.push_back({speaker, static_cast<int32_t>(v[0])});
        a.relays = {PjTo(speaker, ListMessage(prisoners_))};
    } else if (PjNumbers(request, "/escape", v, 0) == 0) {
        const auto at = std::find_if(prisoners_.begin(), prisoners_.end(), [&](const Prisoner& p) { return p.id == speaker; });
        if (at == prisoners_.end()) a.log = "escape refused: not in jail";
        else if (!EscapeAllowed(at->timeValue)) a.log = "escape refused: time value " + std::to_string(at->timeValue) + " above 96";
        else {
            prisoners_.erase(at);
            a.log = "escape allowed";
        }
        // Returns early because the code at the end would replace this log. An escape sends no
        // message.
        return a;
    } else if (PjNumbers(request, "/arrest", v, 1) == 1 && v[0] >= 0 && v[0] <= 255) {
        a.relays = {PjTo(speaker, ArrestAnswer(static_cast<uint8_t>(v[0])))};
    } else if (PjNumbers(request, "/looks", v, 2) == 2 && v[0] >= 0 && v[0] <= 255 && v[1] >= 0 && v[1] <= 255) {
        a.relays = {PracticeRelay{Looks(speaker, static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1])), true, {}}};
    } else if (const int n = PjNumbers(request, "/lamp", v, 1); n == 0 || (n == 1 && v[0] > 0 && v[0] <= 65535)) {
        const uint16_t item = n == 1 ? static_cast<uint16_t>(v[0]) : DefaultLamp;
        a.relays = {PracticeRelay{Lamp(item, speaker), true, {}}};
    } else {
        return a;
    }
    a.log = "jail sent:";
    for (const PracticeRelay& r : a.relays) a.log += " " + PracticeHexBytes(r.message) + ";";
    return a;
}
