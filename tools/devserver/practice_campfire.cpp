/*
 * Turns chat commands into camp-fire and roasting messages and keeps the list of burning fires.
 * Chat tries the commands one after another, and the first that fits builds its relays with the
 * static message builders, for everyone or for the speaker alone. Only the fire commands read or
 * change fires_; the grill commands send their messages and remember nothing. The log is made once
 * at the end from the finished relays, so an empty log means that no command fitted.
 */
#include "devserver/practice_campfire.h"

#include <algorithm>
#include <cstdio>

#include "base/bytes.h"
#include "devserver/practice_conference.h"

namespace {

// The command is the tail of the chat request: everything from its "/" on.
std::string_view PcCommand(std::string_view request, std::string_view name) {
    // The last occurrence counts, so whatever stands in front of the command does not matter.
    const size_t at = request.rfind(name);
    if (at == std::string_view::npos) return {};
    const std::string_view tail = request.substr(at);
    // A longer word that begins with the name is no match: in "/campfires" the name "/campfire" is
    // followed by an "s". This lets Chat test "/campfire" before "/campfires" and "/campfirefull".
    if (tail.size() > name.size() && tail[name.size()] != ' ') return {};
    return tail;
}

bool PcNumbers(std::string_view tail, size_t skip, long& a, long& b, int wanted) {
    // sscanf needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string text(tail.substr(skip));
    char extra = 0;
    // The count of conversions is the check: "7001 2" gives 2, while "7001 2x" also fills extra,
    // gives 3 and fails where two are wanted.
    const int got = std::sscanf(text.c_str(), " %ld %ld%c", &a, &b, &extra);
    return got == wanted;
}

PracticeRelay PcEveryone(std::string m) { return PracticeRelay{std::move(m), true, {}}; }
PracticeRelay PcTo(int32_t id, std::string m) { return PracticeRelay{std::move(m), false, {id}}; }

}  // namespace

std::string PracticeCampfires::FireList(const std::vector<Fire>& fires) {
    // No count is written; each fire takes ten bytes, so two fires make a message of 22 bytes and
    // no fires one of 2.
    std::string m{char(184), char(20)};
    for (const Fire& f : fires) {
        bytes::PutI32(m, f.id);
        bytes::PutU16(m, f.x);
        bytes::PutU16(m, f.y);
        bytes::PutU8(m, f.tag);
        bytes::PutU8(m, f.state);
    }
    return m;
}

std::string PracticeCampfires::FireLit(int32_t id, uint16_t x, uint16_t y) {
    std::string m{char(184), char(21)};
    bytes::PutI32(m, id);
    bytes::PutU16(m, x);
    bytes::PutU16(m, y);
    return m;
}

std::string PracticeCampfires::FireChange(uint8_t sub, int32_t id, int32_t byte) {
    std::string m{char(184), char(sub)};
    bytes::PutI32(m, id);
    // A negative value means that the message has no such byte, as for a fire put out; 0 is a real
    // value and is written.
    if (byte >= 0) bytes::PutU8(m, static_cast<uint8_t>(byte));
    return m;
}

std::string PracticeCampfires::GrillList(const std::vector<uint16_t>& items) {
    std::string m{char(184), char(26)};
    for (uint16_t item : items) bytes::PutU16(m, item);
    return m;
}

std::string PracticeCampfires::GrillItem(uint8_t sub, uint16_t item) {
    std::string m{char(184), char(sub)};
    bytes::PutU16(m, item);
    return m;
}

std::string PracticeCampfires::Food(uint8_t sub, uint16_t item, uint16_t value, uint8_t uses) {
    std::string m{char(184), char(sub)};
    bytes::PutU16(m, item);
    bytes::PutU16(m, value);
    bytes::PutU8(m, uses);
    return m;
}

std::string PracticeCampfires::LightResult(uint8_t kind, uint8_t result) { return {char(184), char(31), char(kind), char(result)}; }

PracticeCampfireAnswer PracticeCampfires::Chat(int32_t speaker, uint16_t x, uint16_t y, std::string_view request) {
    PracticeCampfireAnswer a;
    long n = 0, v = 0;
    if (!PcCommand(request, "/campfire").empty()) {
        // Ids count up from nextId_ and are not handed out again after a fire is put out.
        const Fire f{nextId_++, x, y, 0, 0};
        fires_.push_back(f);
        a.relays = {PcEveryone(FireLit(f.id, x, y)), PcTo(speaker, LightResult(1, 1))};
    } else if (!PcCommand(request, "/campfirefull").empty()) {
        a.relays = {PcTo(speaker, LightResult(1, 0))};
    } else if (!PcCommand(request, "/campfires").empty()) {
        a.relays = {PcTo(speaker, FireList(fires_))};
    } else if (auto t = PcCommand(request, "/firestate"); !t.empty() && PcNumbers(t, 10, n, v, 2) && v >= 0 && v <= 2) {
        // An id that no fire has changes nothing in the list, but the message still goes out to
        // everyone.
        for (Fire& f : fires_)
            if (f.id == n) f.state = static_cast<uint8_t>(v);
        a.relays = {PcEveryone(FireChange(23, static_cast<int32_t>(n), static_cast<int32_t>(v)))};
    } else if (auto t2 = PcCommand(request, "/firetag"); !t2.empty() && PcNumbers(t2, 8, n, v, 2) && v >= 0 && v <= 255) {
        for (Fire& f : fires_)
            if (f.id == n) f.tag = static_cast<uint8_t>(v);
        a.relays = {PcEveryone(FireChange(24, static_cast<int32_t>(n), static_cast<int32_t>(v)))};
    } else if (auto t3 = PcCommand(request, "/fireout"); !t3.empty() && PcNumbers(t3, 8, n, v, 1) && n >= 0) {
        fires_.erase(std::remove_if(fires_.begin(), fires_.end(), [n](const Fire& f) { return f.id == n; }), fires_.end());
        a.relays = {PcEveryone(FireChange(25, static_cast<int32_t>(n)))};
    } else if (!PcCommand(request, "/roast").empty()) {
        a.relays = {PcTo(speaker, GrillList({FirstFood, SecondFood}))};
    } else if (auto t4 = PcCommand(request, "/grilladd"); !t4.empty() && PcNumbers(t4, 9, n, v, 1) && n > 0 && n <= 65535) {
        a.relays = {PcTo(speaker, GrillItem(27, static_cast<uint16_t>(n)))};
    } else if (auto t5 = PcCommand(request, "/grilldel"); !t5.empty() && PcNumbers(t5, 9, n, v, 1) && n > 0 && n <= 65535) {
        a.relays = {PcTo(speaker, GrillItem(28, static_cast<uint16_t>(n)))};
    } else if (auto t6 = PcCommand(request, "/grill"); !t6.empty() && PcNumbers(t6, 6, n, v, 1) && n > 0 && n <= 65535) {
        a.relays = {PcTo(speaker, Food(29, static_cast<uint16_t>(n), 0, 1))};
    } else if (auto t7 = PcCommand(request, "/roasted"); !t7.empty() && PcNumbers(t7, 8, n, v, 1) && n > 0 && n <= 65535) {
        a.relays = {PcTo(speaker, Food(30, static_cast<uint16_t>(n), 0, 1))};
    } else {
        // A known command with a missing or out-of-range number also ends here: "/firestate 7001
        // 3" fails the range 0 to 2 and fits no other branch.
        return a;
    }
    for (const PracticeRelay& r : a.relays) a.log += (a.log.empty() ? "camp fire sent: " : " | ") + PracticeHexBytes(r.message);
    return a;
}
