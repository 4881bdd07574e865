/*
 * Answers a chat command and the type 151 requests, keeping one devil per player id in devils_.
 * Chat only builds messages and touches no state. Request creates the entry when a name is
 * accepted, and feeding works only on an entry that exists. Both return finished messages plus a
 * log line, which stays empty when the input was not taken up.
 */
#include "devserver/practice_devil.h"

#include <algorithm>

#include "base/bytes.h"

namespace {

constexpr uint8_t PdHungerFull = 24, PdFoodHunger = 6;
constexpr uint16_t PdFoodGrowth = 24;
constexpr int32_t PdHealth = 100;

std::string PdGive(uint16_t item, uint8_t uses, uint8_t count) {
    std::string m(1, static_cast<char>(119));
    bytes::PutU16(m, item);
    bytes::PutU16(m, 0);
    bytes::PutU8(m, uses);
    bytes::PutU8(m, count);
    return m;
}

std::string PdName(const std::string& name) { return std::string{static_cast<char>(183), 51} + name; }

std::string PdValue(uint8_t selector) { return std::string{static_cast<char>(183), 50, static_cast<char>(selector)}; }

std::string PdGrowth(uint16_t growth) {
    std::string m = PdValue(1);
    bytes::PutU16(m, growth);
    return m;
}

std::string PdNumber(uint8_t selector, int32_t value) {
    std::string m = PdValue(selector);
    bytes::PutI32(m, value);
    return m;
}

std::string PdHunger(uint8_t hunger) {
    std::string m = PdValue(3);
    bytes::PutU8(m, hunger);
    return m;
}

}  // namespace

PracticeDevil::Answer PracticeDevil::Chat(int32_t, std::string_view line) {
    Answer a;
    // The command counts wherever it stands in the line, so a speaker prefix or trailing text does
    // not matter.
    if (line.find("/littledevil") == std::string_view::npos) return a;
    a.replies = {PdGive(DevilItem, 1, 1), PdGive(EmbryoFood, 1, 3)};
    a.log = "little devil: the devil item and three foods";
    return a;
}

PracticeDevil::Answer PracticeDevil::Request(int32_t ownId, std::string_view request) {
    Answer a;
    bytes::Cursor in(request);
    if (in.U8() != 151) return a;
    const uint8_t sub = in.U8();
    if (in.Overrun()) return a;
    switch (sub) {
        case 40:
        case 42: {
            const std::string name(in.Rest());
            if (name.empty() || name.size() > 10) {
                a.log = "little devil: a name of " + std::to_string(name.size()) + " bytes refused";
                return a;
            }
            // Must be worked out before the next line, because operator[] inserts a missing entry.
            // A rename (42) from a player without a devil therefore counts as a first name.
            const bool first = sub == 40 || devils_.find(ownId) == devils_.end();
            Devil& d = devils_[ownId];
            d.name = name;
            a.replies = {PdName(name)};
            if (first) {
                // Naming again with 40 starts the devil over: growth returns to 0 and hunger to
                // 12, and the full set of values is sent.
                d = Devil{name};
                a.replies.push_back(PdGrowth(d.growth));
                a.replies.push_back(PdNumber(6, PdHealth));
                a.replies.push_back(PdNumber(2, PdHealth));
                a.replies.push_back(PdNumber(5, 0));
                a.replies.push_back(PdHunger(d.hunger));
            }
            a.log = std::string("little devil: ") + (sub == 40 ? "named " : "renamed ") + name;
            return a;
        }
        case 43: {
            const uint16_t item = in.U16(), value = in.U16();
            const uint8_t uses = in.U8();
            (void)value, (void)uses;
            const auto found = devils_.find(ownId);
            // The value and uses fields are read only so that a short message shows as an overrun;
            // a refusal leaves the devil unchanged.
            if (in.Overrun() || found == devils_.end() || item < 46010 || item > 46012) {
                a.log = "little devil: food " + std::to_string(item) + " refused";
                return a;
            }
            Devil& d = found->second;
            // The sum is formed as int and capped before narrowing: 12 becomes 18, then 24, and
            // further food leaves it at 24.
            d.hunger = static_cast<uint8_t>(std::min<int32_t>(PdHungerFull, d.hunger + PdFoodHunger));
            d.growth = static_cast<uint16_t>(d.growth + PdFoodGrowth);
            a.replies = {PdHunger(d.hunger), PdGrowth(d.growth)};
            a.log = "little devil: fed " + std::to_string(item) + ", hunger " + std::to_string(d.hunger);
            return a;
        }
        case 41:
            devils_.erase(ownId);
            a.log = "little devil: discarded";
            return a;
        default: return a;
    }
}
