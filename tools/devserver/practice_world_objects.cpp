/*
 * Holds grills, sand castles and work areas, and turns client requests and chat commands into
 * relay messages. Request and Chat share the same maps: a castle built by chat is finished through
 * requests, and a grill set either way takes food through requests. The static builders only
 * encode bytes, while PwoEveryone and PwoTo settle who receives them. The server ignores an answer
 * whose log is empty.
 */
#include "devserver/practice_world_objects.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "base/bytes.h"
#include "devserver/practice_conference.h"

namespace {

PracticeRelay PwoEveryone(std::string m) { return PracticeRelay{std::move(m), true, {}}; }
PracticeRelay PwoTo(int32_t id, std::string m) { return PracticeRelay{std::move(m), false, {id}}; }

// The last occurrence counts, so text in front of the command doesn't matter, and it must end the
// request or be followed by a space. That keeps "/workareas" from matching inside "/workareasoff".
bool PwoIs(std::string_view request, std::string_view command) {
    const size_t at = request.rfind(command);
    if (at == std::string_view::npos) return false;
    const std::string_view tail = request.substr(at + command.size());
    return tail.empty() || tail.front() == ' ';
}

std::string PwoHead(uint8_t sub) { return std::string{char(184), char(sub)}; }

}  // namespace

std::string PracticeWorldObjects::CastleBuilt(int32_t id, uint16_t x, uint16_t y, uint8_t variant) {
    std::string m = PwoHead(92);
    bytes::PutI32(m, id);
    bytes::PutU16(m, x);
    bytes::PutU16(m, y);
    bytes::PutU8(m, variant);
    return m;
}

std::string PracticeWorldObjects::CastleProgress(int32_t id, uint8_t value) {
    std::string m = PwoHead(91);
    bytes::PutI32(m, id);
    bytes::PutU8(m, value);
    return m;
}

std::string PracticeWorldObjects::CastleFinished(int32_t id, int32_t totalTimes100) {
    std::string m = PwoHead(95);
    bytes::PutI32(m, id);
    bytes::PutI32(m, totalTimes100);
    return m;
}

std::string PracticeWorldObjects::WishTree(uint16_t map, uint16_t x, uint16_t y, uint16_t seconds) {
    std::string m = PwoHead(162);
    for (uint16_t v : {map, x, y, seconds}) bytes::PutU16(m, v);
    return m;
}

std::string PracticeWorldObjects::Wish(int32_t player, std::string_view text) {
    std::string m = PwoHead(163);
    bytes::PutI32(m, player);
    m += text;
    return m;
}

// Records are 13 bytes each with no count in front, so three areas make a 41-byte message and an
// empty list just the two head bytes.
std::string PracticeWorldObjects::WorkAreas(const std::vector<Area>& areas) {
    std::string m{char(189), char(2)};
    for (const Area& a : areas) {
        bytes::PutU16(m, a.item);
        bytes::PutI32(m, a.owner);
        bytes::PutU16(m, a.area);
        bytes::PutU16(m, a.x);
        bytes::PutU16(m, a.y);
        bytes::PutU8(m, a.operation);
    }
    return m;
}

// Zero also stands for a finished castle, since reaching 100 erases its entry.
uint8_t PracticeWorldObjects::CastleValue(int32_t id) const {
    const auto it = castles_.find(id);
    return it == castles_.end() ? 0 : it->second;
}

PracticeWorldObjects::Answer PracticeWorldObjects::Request(int32_t speaker, std::string_view message) {
    Answer a;
    if (message.size() < 2 || static_cast<uint8_t>(message[0]) != 152) return a;
    const uint8_t sub = static_cast<uint8_t>(message[1]);
    bytes::Cursor in(message.substr(2));
    switch (sub) {
        case 17: {
            const int32_t fire = in.I32();
            if (!!in.Overrun() || fire != speaker) return a;
            // Indexing creates an empty grill if there is none and keeps the food on an existing
            // one.
            grills_[fire];
            a.relays = {PwoEveryone({char(184), char(22), char(fire), char(fire >> 8), char(fire >> 16), char(fire >> 24)}),
                        PwoTo(speaker, {char(184), char(31), char(2), char(1)})};
            break;
        }
        case 18: {
            const int32_t fire = in.I32();
            if (!!in.Overrun()) return a;
            std::string m = PwoHead(26);
            for (uint16_t item : grills_[fire]) bytes::PutU16(m, item);
            a.relays = {PwoTo(speaker, m)};
            break;
        }
        case 20: {
            const int32_t fire = in.I32();
            const uint16_t item = in.U16(), value = in.U16();
            const uint8_t uses = in.U8();
            // A grill holds ten foods at most; the eleventh is refused without a reply.
            if (!!in.Overrun() || grills_[fire].size() >= 10) return a;
            // The list stores roasted numbers: 44051 goes in as 44060, and that is the number
            // request 21 must name to take it off.
            const uint16_t roasted = static_cast<uint16_t>(item + RoastedStep);
            grills_[fire].push_back(roasted);
            std::string placed = PwoHead(29), lies = PwoHead(27);
            bytes::PutU16(placed, item);
            bytes::PutU16(placed, value);
            bytes::PutU8(placed, uses);
            bytes::PutU16(lies, roasted);
            a.relays = {PwoTo(speaker, placed), PwoTo(speaker, lies)};
            break;
        }
        case 21: {
            const int32_t fire = in.I32();
            const uint16_t item = in.U16();
            auto& list = grills_[fire];
            // Just the first match is removed, so of two equal foods one stays.
            const auto at = std::find(list.begin(), list.end(), item);
            if (!!in.Overrun() || at == list.end()) return a;
            list.erase(at);
            std::string off = PwoHead(28), back = PwoHead(30);
            bytes::PutU16(off, item);
            bytes::PutU16(back, item);
            bytes::PutU16(back, 0);
            bytes::PutU8(back, 1);
            a.relays = {PwoTo(speaker, off), PwoTo(speaker, back)};
            break;
        }
        case 19:
            // Returns directly, because the common tail would log messages as sent and there are
            // none.
            a.log = "world objects: the grill window closed";
            return a;
        case 91: {
            const int32_t castle = in.I32();
            // Tested with count first, since indexing would create a castle for an unknown id. The
            // castle need not be the speaker's own.
            if (!!in.Overrun() || !castles_.count(castle)) return a;
            uint8_t& value = castles_[castle];
            // From the 15 set at building, successive requests give 35, 55, 75, 95 and 100, the
            // cap; the fifth also sends the finish message and removes the castle.
            value = static_cast<uint8_t>(std::min(100, value + 20));
            a.relays = {PwoEveryone(CastleProgress(castle, value))};
            if (value >= 100) {
                a.relays.push_back(PwoEveryone(CastleFinished(castle, CastleTotalTimes100)));
                castles_.erase(castle);
            }
            break;
        }
        case 162:
            a.relays = {PwoEveryone(Wish(speaker, message.substr(2)))};
            break;
        default: return a;
    }
    a.log = "world objects sent:";
    for (const PracticeRelay& r : a.relays) a.log += " " + PracticeHexBytes(r.message);
    return a;
}

PracticeWorldObjects::Answer PracticeWorldObjects::Chat(int32_t speaker, uint16_t x, uint16_t y, uint16_t map,
                                                        std::string_view request) {
    Answer a;
    if (PwoIs(request, "/worlditems")) {
        std::string m(1, char(119));
        for (const auto& [item, uses, count] : {std::tuple<uint16_t, uint8_t, uint8_t>{45028, 200, 1}, {45029, 200, 1},
                                                 {63012, 200, 3}, {44051, 1, 3}, {44052, 1, 2}}) {
            bytes::PutU16(m, item);
            bytes::PutU16(m, 0);
            bytes::PutU8(m, uses);
            bytes::PutU8(m, count);
        }
        a.relays = {PwoTo(speaker, m)};
    } else if (const size_t at = request.rfind("/grillon "); at != std::string_view::npos) {
        // Nine is the length of "/grillon " with its space. The number must fill the rest of the
        // request: "/grillon 12" is taken, "/grillon 12 x" and a missing number are not.
        const std::string number(request.substr(at + 9));
        char* end = nullptr;
        const long fire = std::strtol(number.c_str(), &end, 10);
        if (end == number.c_str() || *end != 0 || fire < 0 || fire > 0x7FFFFFFF) return a;
        grills_[static_cast<int32_t>(fire)];
        std::string m = PwoHead(22);
        bytes::PutI32(m, static_cast<int32_t>(fire));
        a.relays = {PwoEveryone(m)};
    } else if (PwoIs(request, "/sandcastle")) {
        // Building again puts the speaker's castle back to 15, as there is one entry per builder.
        castles_[speaker] = 15;
        a.relays = {PwoEveryone(CastleBuilt(speaker, x, static_cast<uint16_t>(y + 40), 1)),
                    PwoTo(speaker, {char(184), char(94), char(1)})};
    } else if (PwoIs(request, "/wishtree")) {
        a.relays = {PwoTo(speaker, WishTree(map, x, y, 60))};
    } else if (PwoIs(request, "/workareas")) {
        // The one list is shared by all speakers, so a new call replaces the previous areas.
        areas_ = {{59340, speaker, 301, static_cast<uint16_t>(x + 200), y, 1},
                  {59520, speaker, 302, static_cast<uint16_t>(x - 200), y, 1},
                  {59001, speaker, 303, x, static_cast<uint16_t>(y + 200), 1}};
        a.relays = {PwoTo(speaker, WorkAreas(areas_))};
    } else if (PwoIs(request, "/workareasoff")) {
        // The same records go out again with operation 2. The message is built from the list, so
        // clearing it must come last.
        for (Area& area : areas_) area.operation = 2;
        a.relays = {PwoTo(speaker, WorkAreas(areas_))};
        areas_.clear();
    } else {
        return a;
    }
    a.log = "world objects sent:";
    for (const PracticeRelay& r : a.relays) a.log += " " + PracticeHexBytes(r.message);
    return a;
}
