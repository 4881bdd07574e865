/*
 * Simulates the wear of items for each character and hands out test goods on chat commands. Note
 * remembers the weapon from an equip request, and WearMessages uses that record up, whether called
 * by the timer in Due or by "/durability". Chat switches the timer, and Due, called with the
 * current time, decides when a period has passed. Without an equip request seen by Note there is
 * no weapon to report, only the tick and the decay.
 */
#include "devserver/practice_items_wear.h"

#include <charconv>

#include "base/bytes.h"

namespace {

constexpr uint16_t PiBodyguardCargo = 47150;

bool PiCommand(std::string_view line, std::string_view command, std::string_view& rest) {
    const size_t at = line.find(command);
    if (at == std::string_view::npos) return false;
    rest = line.substr(at + command.size());
    // The command must end the line or be followed by a space, so "/wear" does not match
    // "/wearing".
    return rest.empty() || rest.front() == ' ';
}

// Items given (119): one entry of item, value, uses and count.
std::string PiGive(uint16_t item, uint8_t uses) {
    std::string m(1, static_cast<char>(119));
    bytes::PutU16(m, item);
    bytes::PutU16(m, 0);
    bytes::PutU8(m, uses);
    bytes::PutU8(m, 1);
    return m;
}

// The race: seven runners (the odd lanes the server's horses), then the own lane.
std::vector<std::string> PiRace(int32_t ownId) {
    std::string lineup{char(169), char(81)};
    for (int32_t k = 1; k <= 7; ++k) {
        bytes::PutI32(lineup, k == 2 ? ownId : 100'000'000 + k);
        bytes::PutU8(lineup, 5);
        bytes::PutU8(lineup, static_cast<uint8_t>(k));
    }
    return {lineup, std::string{char(169), char(83), char(1)}};
}

}  // namespace

std::string PracticeWearTick() { return std::string{char(138), char(1)}; }

std::string PracticeDecay(int32_t units) {
    std::string m{char(20), char(4)};
    bytes::PutI32(m, 0);
    bytes::PutI32(m, units);
    bytes::PutI32(m, 0);
    return m;
}

std::string PracticeDurability(uint16_t item, uint16_t value, uint8_t before, uint8_t now) {
    std::string m(1, static_cast<char>(147));
    bytes::PutU16(m, item);
    bytes::PutU16(m, value);
    bytes::PutU8(m, before);
    bytes::PutU8(m, now);
    return m;
}

std::string PracticeItemWear::Note(int32_t ownId, std::string_view request) {
    bytes::Cursor in(request);
    const uint8_t type = in.U8();
    if (type == 95) {
        const uint16_t item = in.U16(), value = in.U16();
        const uint8_t uses = in.U8();
        if (in.Overrun() || in.Remaining() != 0) return "combine tool request of the wrong length";
        return "combine tool " + std::to_string(item) + "/" + std::to_string(value) + "/" + std::to_string(uses);
    }
    if (type != 21) return {};
    const uint8_t slot = in.U8();
    const uint16_t item = in.U16(), value = in.U16();
    const uint8_t uses = in.U8();
    // Tested before anything is stored, so a cut request leaves the remembered weapon as it was.
    // Other slots are ignored.
    if (in.Overrun() || slot != 6) return {};
    Own& o = own_[ownId];
    o.weapon = item;
    o.weaponValue = value;
    o.weaponUses = uses;
    return {};
}

std::vector<std::string> PracticeItemWear::WearMessages(Own& o, int32_t units) const {
    std::vector<std::string> out = {PracticeWearTick(), PracticeDecay(units)};
    // Weapons with 0 or 200 uses get no report and keep their count.
    if (o.weapon != 0 && o.weaponUses != 0 && o.weaponUses != 200) {
        // Built before the decrement because it carries both counts: 3 uses are reported as 3 and
        // 2, then 2 is stored. At 1 the report says 1 and 0, and the weapon is then cleared, so
        // later ticks carry no durability message.
        out.push_back(PracticeDurability(o.weapon, o.weaponValue, o.weaponUses, static_cast<uint8_t>(o.weaponUses - 1)));
        if (--o.weaponUses == 0) o.weapon = 0;
    }
    return out;
}

PracticeItemWear::Answer PracticeItemWear::Chat(int32_t ownId, std::string_view line) {
    Answer a;
    std::string_view rest;
    Own& o = own_[ownId];
    // Must come before the plain "/wear" test, which would match "/wear on" as well, with " on" as
    // its rest.
    if (PiCommand(line, "/wear on", rest) || PiCommand(line, "/wear off", rest)) {
        o.timer = line.find("/wear on") != std::string_view::npos;
        // Makes Due start a fresh period, also when "/wear on" is repeated.
        o.nextTick = -1;
        a.log = o.timer ? "items: the wear timer runs" : "items: the wear timer stops";
    } else if (PiCommand(line, "/wear", rest)) {
        a.replies = {PracticeWearTick()};
        a.log = "items: wear tick";
    } else if (PiCommand(line, "/decay", rest)) {
        int32_t units = 1;
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        // from_chars accepts no leading spaces, hence the loop above, and leaves units at 1 when
        // it finds no number or one too large: "/decay" and "/decay x" both decay by 1.
        std::from_chars(rest.data(), rest.data() + rest.size(), units);
        a.replies = {PracticeDecay(units)};
        a.log = "items: decay by " + std::to_string(units);
    } else if (PiCommand(line, "/durability", rest)) {
        if (o.weapon == 0) {
            a.log = "items: no weapon worn for a durability report";
        } else {
            a.replies = WearMessages(o, 0);
            // WearMessages puts the tick and the decay first; dropping these two leaves the
            // durability report, or nothing if the weapon has 0 or 200 uses. Its order must not
            // change without this line.
            a.replies.erase(a.replies.begin(), a.replies.begin() + 2);
            a.log = "items: the worn weapon loses a use";
        }
    } else if (PiCommand(line, "/escort", rest)) {
        a.replies = {PiGive(PiBodyguardCargo, 1)};
        a.log = "items: a bodyguard's cargo with one use";
    } else if (PiCommand(line, "/familygoods", rest)) {
        // One item of four families: a pill, a learning-point book, a combine tool and a teleport scroll.
        a.replies = {PiGive(28280, 1), PiGive(58265, 1), PiGive(45003, 10), PiGive(48022, 5)};
        a.log = "items: a pill, a book, a tool and a teleport scroll";
    } else if (PiCommand(line, "/race", rest)) {
        a.replies = PiRace(ownId);
        a.log = "items: the race line-up and lane 1";
    }
    return a;
}

std::vector<std::string> PracticeItemWear::Due(int32_t ownId, int64_t nowMs) {
    const auto found = own_.find(ownId);
    if (found == own_.end() || !found->second.timer) return {};
    Own& o = found->second;
    // The first call after switching on only sets the time: at 5000 ms the first messages are due
    // at 25000.
    if (o.nextTick < 0) o.nextTick = nowMs + PracticeWearPeriodMs;
    if (nowMs < o.nextTick) return {};
    // Counted from now, not from the missed time, so a late call sends one set of messages and
    // does not catch up.
    o.nextTick = nowMs + PracticeWearPeriodMs;
    return WearMessages(o, 1);
}
