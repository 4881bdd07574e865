/*
 * Keeps one PracticePet per character id and turns it into messages: a greeting on entry, then
 * answers to the status window. Each request is dispatched on its second byte; a change is
 * normally answered with a result message followed by the full attribute block, so the client's
 * figures follow the server's. The pet is handed out by reference, and the skill, money and trade
 * code work on the same object.
 */
#include "devserver/practice_pet_status.h"

#include <cstdio>
#include <map>

#include "base/bytes.h"
#include "platform/codepage.h"

namespace {

std::string PpHead(uint8_t sub) { return std::string{static_cast<char>(183), static_cast<char>(sub)}; }

}  // namespace

std::string PracticePetAttributes(const PracticePet& p) {
    std::string m = PpHead(24);
    bytes::PutU8(m, p.tameness);
    bytes::PutI32(m, p.growth);
    for (uint8_t v : {p.satiety, p.fatigue, p.learning, p.strength, p.stamina, p.speed, p.moodValue, p.sick,
                      p.growthPoints})
        bytes::PutU8(m, v);
    bytes::PutU16(m, p.kind);
    for (int32_t e : p.experiences) bytes::PutI32(m, e);
    // The name has no length byte here, so it must stay the last field: it runs to the end of the
    // message.
    return m + p.name;
}

namespace {

std::string PpAttributes(const PracticePet& p) { return PracticePetAttributes(p); }

std::string PpResult(uint8_t sub, uint8_t result) {
    std::string m = PpHead(sub);
    bytes::PutU8(m, result);
    return m;
}

// The sum is made in int before it is cut to max, so it cannot wrap in a byte: 95 raised by 10
// with max 100 gives 100.
uint8_t PpRaise(uint8_t v, int by, int max) { return static_cast<uint8_t>(v + by > max ? max : v + by); }

}  // namespace

// The name is set when the entry is new, so a rename is kept on later calls. References stay valid
// as further pets are added, because a std::map does not move its elements.
PracticePet& PracticePetOf(int32_t ownId) {
    static std::map<int32_t, PracticePet> pets;
    auto [it, made] = pets.try_emplace(ownId);
    if (made) it->second.name = platform::Utf8ToGbk("小花");
    return it->second;
}

std::vector<std::string> PracticePetGreeting(int32_t ownId, const std::string& account) {
    if (account.rfind("testerpet", 0) != 0) return {};
    const PracticePet& p = PracticePetOf(ownId);
    std::string list = PpHead(22);
    bytes::PutU8(list, 1);
    bytes::PutU8(list, 0);
    bytes::PutU16(list, p.kind);
    // Unlike in the attribute block, more fields follow the name here, so its length goes first.
    // The rename limit of 10 bytes keeps it well inside one byte.
    bytes::PutU8(list, static_cast<uint8_t>(p.name.size()));
    list += p.name;
    bytes::PutU8(list, p.tameness);
    bytes::PutI32(list, p.growth);
    for (uint8_t v : {p.satiety, p.fatigue, p.learning, p.strength, p.stamina, p.speed, p.moodValue, p.sick,
                      p.growthPoints})
        bytes::PutU8(list, v);
    bytes::PutI32(list, 0);  // stabling time
    for (int32_t e : p.experiences) bytes::PutI32(list, e);
    std::string current = PpHead(14);
    bytes::PutU8(current, 1);
    return {list, current};
}

std::vector<std::string> AnswerPetRequest(int32_t ownId, const std::string& request) {
    bytes::Cursor in(request);
    if (in.U8() != 151) return {};
    const uint8_t sub = in.U8();
    if (in.Overrun()) return {};
    PracticePet& p = PracticePetOf(ownId);
    switch (sub) {
        case 25: return {PpAttributes(p)};
        case 13:
        case 15: {
            const uint16_t item = in.U16();
            if (in.Overrun() || item < 54001 || item > 54017) return {PpResult(17, 2)};
            p.satiety = PpRaise(p.satiety, 10, 100);
            return {PpResult(17, 1), PpAttributes(p)};
        }
        case 14:
            p.sick = 0;
            p.fatigue = 0;
            return {PpResult(17, 1), PpAttributes(p)};
        case 16:
        case 17:
            p.tameness = PpRaise(p.tameness, 2, 100);
            return {PpResult(sub == 16 ? 20 : 21, 1), PpAttributes(p)};
        case 8: {
            const std::string name(in.Rest());
            if (name.empty() || name.size() > 10) return {PpResult(11, 2)};
            p.name = name;
            std::string m = PpResult(11, 1);
            // The echoed name is filled with zeros to a fixed ten bytes: a name of four bytes gets
            // six. The size check above keeps the subtraction from going below zero.
            m += name + std::string(10 - name.size(), '\0');
            return {m};
        }
        case 18: {
            // Pairs of (attribute 1..4, points); all or nothing.
            PracticePet next = p;
            // The points are added to the copy, and the pet is replaced once the whole list has
            // passed. With 5 points to spend, the pairs (1,3) and (2,2) turn learning 10 into 13
            // and strength 12 into 14 and leave 0 points.
            std::string answer = PpResult(16, 1);
            int spent = 0;
            while (in.Remaining() >= 2) {
                const uint8_t attribute = in.U8(), points = in.U8();
                uint8_t* field = attribute == 1   ? &next.learning
                                 : attribute == 2 ? &next.strength
                                 : attribute == 3 ? &next.stamina
                                 : attribute == 4 ? &next.speed
                                                  : nullptr;
                // The cap of 200 also keeps the new value inside its byte. An attribute named
                // twice is tested against the sum so far, since the copy already carries the first
                // addition.
                if (!field || *field + points > 200) return {PpResult(16, 2)};
                *field = static_cast<uint8_t>(*field + points);
                spent += points;
                bytes::PutU8(answer, attribute);
                bytes::PutU8(answer, *field);
            }
            // An odd byte left over, an empty list or one that adds nothing, and overspending are
            // refused here, before the subtraction below could go negative.
            if (!in.AtEnd() || spent == 0 || spent > p.growthPoints) return {PpResult(16, 2)};
            next.growthPoints = static_cast<uint8_t>(p.growthPoints - spent);
            p = next;
            return {answer, PpAttributes(p)};
        }
        default: return {};
    }
}

std::string DescribePetRequest(const std::string& request) {
    std::string line = "pet request";
    // At most 24 bytes are logged. The unsigned type matters: a negative char would be widened and
    // print more than the two digits that hex has room for.
    for (unsigned char c : request.substr(0, 24)) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", c);
        line += hex;
    }
    return line;
}
