/*
 * Keeps one sea base in memory, its layout, device depot, beast and reward, and answers the
 * client's requests to view or change them. Request dispatches on the second byte and builds its
 * replies from the stored state; a new layout is checked in full before layout or depot changes.
 * Chat turns typed commands into the same messages, passing the editor command through Request and
 * playing a fixed siege for another. Both return the replies in sending order, with log lines for
 * what was asked and sent.
 */
#include "devserver/practice_sea_base.h"

#include <algorithm>

#include "base/bytes.h"
#include "devserver/practice_sea.h"

namespace {

constexpr uint8_t SeaBaseType = 166, SeaBaseAnswer = 194, SiegeType = 188;

std::string PsbMessage(uint8_t type, uint8_t sub, std::string_view body = {}) {
    std::string m{static_cast<char>(type), static_cast<char>(sub)};
    m.append(body);
    return m;
}

// The depot row of a layout kind (bunker 30, battery 40, gate 20, mines 50 and 60), -1 for others.
int32_t PsbRow(uint8_t kind) {
    // The row numbers index the depot and the device rows on the wire, so their order has to match
    // FirstDevice + row. The flag, kind 10, gets -1 and therefore never costs stock.
    switch (kind) {
        case 30: return 0;
        case 40: return 1;
        case 20: return 2;
        case 50: return 3;
        case 60: return 4;
        default: return -1;
    }
}

}  // namespace

// These pieces count as already paid for: sending the same layout back takes nothing from the
// depot.
PracticeSeaBase::PracticeSeaBase() {
    // The headquarters' flag, both gates (one damaged) and a bunker stand from the start.
    layout = {{10, 7344, 3936, 50000}, {20, 5344, 5584, 10000}, {20, 4816, 5966, 6000}, {30, 7200, 4300, 5000}};
}

// A 16-bit count, then 9 bytes for each element; the four starting elements make 38 bytes. The
// strict record length matters because the layout request is read in the same form.
std::string PracticeSeaBase::LayoutBytes() const {
    std::string out;
    bytes::PutU16(out, static_cast<uint16_t>(layout.size()));
    for (const Element& e : layout) {
        out.push_back(static_cast<char>(e.kind));
        bytes::PutU16(out, e.x);
        bytes::PutU16(out, e.y);
        bytes::PutI32(out, e.strength);
    }
    return out;
}

PracticeSeaBase::Answer PracticeSeaBase::Request(int32_t fromId, std::string_view message) {
    Answer a;
    // Both leading bytes must exist before they are read; a shorter message or another type gets
    // an empty answer.
    if (message.size() < 2 || static_cast<uint8_t>(message[0]) != SeaBaseType) return a;
    const uint8_t sub = static_cast<uint8_t>(message[1]);
    const std::string_view body = message.substr(2);
    const std::string who = "sea base: " + std::to_string(fromId) + " ";
    // Logged before the move, which leaves m without reliable contents.
    auto reply = [&a](std::string m) {
        a.log.push_back("sea base: sent " + PracticeSeaHex(m));
        a.replies.push_back(std::move(m));
    };
    auto counts = [this] {
        std::string out;
        for (size_t i = 0; i < Devices; ++i) {
            bytes::PutU16(out, static_cast<uint16_t>(FirstDevice + i));
            // The explicit length of 3 is needed because the text begins with zero bytes and would
            // otherwise end up empty. These bytes are the zero word and the mark 200 that a new
            // layout has to repeat.
            out += std::string("\0\0\xC8", 3);
            bytes::PutU16(out, depot[i]);
        }
        return out;
    };
    switch (sub) {
        case 2:  // the editing run opens
            a.log.push_back(who + "opens the layout editor: " + PracticeSeaHex(std::string(message)));
            reply(PsbMessage(SeaBaseAnswer, 1, LayoutBytes()));
            reply(PsbMessage(SeaBaseAnswer, 2, counts()));
            // The byte in this message tells the stages apart: 1 as the editor opens, 3 for a
            // refused layout and 4 for an accepted one.
            reply(PsbMessage(SeaBaseAnswer, 3, std::string(1, '\x01')));
            break;
        case 1: {  // the new layout
            a.log.push_back(who + "sends a layout [166][1]: " + PracticeSeaHex(std::string(message)));
            bytes::Cursor c(body);
            const uint16_t n = c.U16();
            std::vector<Element> next;
            // Stopping at the first overrun keeps a large count in a short message from filling
            // the list with thousands of elements.
            for (uint16_t i = 0; i < n && !c.Overrun(); ++i) {
                Element e;
                e.kind = c.U8();
                e.x = c.U16();
                e.y = c.U16();
                e.strength = c.I32();
                next.push_back(e);
            }
            std::array<uint16_t, Devices> stated{};
            bool devicesOk = true;
            for (size_t i = 0; i < Devices; ++i) {
                const uint16_t item = c.U16();
                const uint16_t zero = c.U16();
                const uint8_t mark = c.U8();
                // The client's stock figure is kept for the log only; the depot is worked out from
                // the two layouts.
                stated[i] = c.U16();
                // Every row must name its own item in order, so swapped or foreign rows spoil the
                // whole layout.
                devicesOk = devicesOk && item == FirstDevice + i && zero == 0 && mark == 200;
            }
            // What the layout uses beyond what stood before comes out of the depot.
            std::array<int32_t, Devices> before{}, after{};
            for (const Element& e : layout)
                if (PsbRow(e.kind) >= 0) ++before[static_cast<size_t>(PsbRow(e.kind))];
            for (const Element& e : next)
                if (PsbRow(e.kind) >= 0) ++after[static_cast<size_t>(PsbRow(e.kind))];
            bool stockOk = true;
            // Only the increase needs stock. With two gates standing, a layout with three needs
            // one gate in the depot, and a layout with one gives -1, which passes.
            for (size_t i = 0; i < Devices; ++i) stockOk = stockOk && after[i] - before[i] <= depot[i];
            // All tests are joined before anything is stored, so a refused layout leaves the base
            // and the depot as they were.
            const bool ok = !c.Overrun() && c.AtEnd() && n <= Capacity && devicesOk && stockOk;
            if (!ok) {
                a.log.push_back(who + "layout refused (count " + std::to_string(n) + ", length, devices or stock)");
                reply(PsbMessage(SeaBaseAnswer, 3, std::string(1, '\x03')));
                break;
            }
            // A negative difference adds to the depot: removing one of two gates returns it to
            // stock.
            for (size_t i = 0; i < Devices; ++i) depot[i] = static_cast<uint16_t>(depot[i] - (after[i] - before[i]));
            // The headquarters' flag is the server's: it stays whatever the client sends.
            layout.erase(std::remove_if(layout.begin(), layout.end(), [](const Element& e) { return e.kind != 10; }), layout.end());
            // Flags sent by the client are skipped, as the stored one has just been kept and stays
            // at the front.
            for (const Element& e : next)
                if (e.kind != 10) layout.push_back(e);
            a.log.push_back(who + "layout of " + std::to_string(n) + " taken; devices stated " + std::to_string(stated[0]) + " " +
                            std::to_string(stated[1]) + " " + std::to_string(stated[2]) + " " + std::to_string(stated[3]) + " " +
                            std::to_string(stated[4]));
            // Sends what is now stored, which may differ from what the client sent, because the
            // flag is the server's own.
            reply(PsbMessage(SeaBaseAnswer, 1, LayoutBytes()));
            reply(PsbMessage(SeaBaseAnswer, 3, std::string(1, '\x04')));
            break;
        }
        // Nothing was changed on the server during editing, so there is nothing to undo and no
        // reply.
        case 3: a.log.push_back(who + "ends the editing unchanged [166][3]: " + PracticeSeaHex(std::string(message))); break;
        case 4: {
            a.log.push_back(who + "opens the holy beast: " + PracticeSeaHex(std::string(message)));
            // The level takes one byte, followed by the value and the reward in 32 bits each.
            std::string b(1, static_cast<char>(beastLevel));
            bytes::PutI32(b, beastValue);
            bytes::PutI32(b, reward);
            reply(PsbMessage(SeaBaseAnswer, 4, b));
            break;
        }
        case 5: {
            bytes::Cursor c(body);
            const uint16_t item = c.U16(), count = c.U16();
            // A refused feeding is logged without a reply, and the beast's value stays put.
            if (c.Overrun() || count == 0) {
                a.log.push_back(who + "feeding refused (short or zero): " + PracticeSeaHex(std::string(message)));
                break;
            }
            a.log.push_back(who + "feeds " + std::to_string(count) + " of item " + std::to_string(item) + ": " + PracticeSeaHex(std::string(message)));
            // Each unit is worth 10, so feeding 3 gains 30.
            const int32_t gained = 10 * count;
            beastValue += gained;
            std::string v;
            bytes::PutI32(v, gained);
            // The gain goes out first, then the beast's full state with the gain already included.
            reply(PsbMessage(SeaBaseAnswer, 5, v));
            std::string b(1, static_cast<char>(beastLevel));
            bytes::PutI32(b, beastValue);
            bytes::PutI32(b, reward);
            reply(PsbMessage(SeaBaseAnswer, 4, b));
            break;
        }
        case 6:
            a.log.push_back(who + "asks the depot: " + PracticeSeaHex(std::string(message)));
            reply(PsbMessage(SeaBaseAnswer, 2, counts()));
            break;
        case 7: {
            bytes::Cursor c(body);
            const int32_t value = c.I32();
            // The limits 1 and 10000 are themselves allowed; anything else leaves the old reward
            // standing.
            if (c.Overrun() || value < 1 || value > 10000) {
                a.log.push_back(who + "reward refused: " + PracticeSeaHex(std::string(message)));
                break;
            }
            // No reply confirms the change; the client sees the new reward in the next beast
            // message.
            reward = value;
            a.log.push_back(who + "sets the reward to " + std::to_string(value) + ": " + PracticeSeaHex(std::string(message)));
            break;
        }
        // An unknown request returns with neither log nor reply.
        default: return a;
    }
    return a;
}

PracticeSeaBase::Answer PracticeSeaBase::Chat(int32_t fromId, std::string_view message) {
    Answer a;
    auto endsWith = [&message](std::string_view tail) {
        // The size test must come first, as the subtraction would wrap for a message shorter than
        // the command. Matching the end lets other bytes stand before the typed text.
        return message.size() >= tail.size() && message.substr(message.size() - tail.size()) == tail;
    };
    auto reply = [&a](std::string m) {
        a.log.push_back("sea base: sent " + PracticeSeaHex(m));
        a.replies.push_back(std::move(m));
    };
    if (endsWith("/seaedit")) {  // as the officer's list entry asks it ([166][2])
        // The braces make a string of these two characters; parentheses would take them as a
        // length and a fill character.
        std::string request{static_cast<char>(SeaBaseType), 2};
        Answer opened = Request(fromId, request);
        // Put in front so that the log tells of the command before the request it caused.
        opened.log.insert(opened.log.begin(), "sea base: the layout editor for " + std::to_string(fromId));
        return opened;
    }
    if (endsWith("/seabase")) {
        a.log.push_back("sea base: the layout for " + std::to_string(fromId));
        reply(PsbMessage(SeaBaseAnswer, 1, LayoutBytes()));
    } else if (endsWith("/seasiege")) {
        // The siege is a fixed run of messages: the stored layout is sent but not altered, so a
        // later layout message still shows the gates standing.
        a.log.push_back("sea base: a siege for " + std::to_string(fromId));
        reply(PsbMessage(SeaBaseAnswer, 1, LayoutBytes()));
        std::string sides;
        bytes::PutI32(sides, fromId);
        sides.push_back(1);
        reply(PsbMessage(SiegeType, 86, sides));
        std::string shots;
        for (uint16_t v : {uint16_t{10000}, uint16_t{7000}, uint16_t{4600}}) bytes::PutU16(shots, v);
        reply(PsbMessage(SiegeType, 82, shots));
        std::string impacts;
        // The same three numbers as in the shot message, so that the impact matches the shot.
        for (uint16_t v : {uint16_t{10000}, uint16_t{7000}, uint16_t{4600}}) bytes::PutU16(impacts, v);
        impacts.push_back(1);
        reply(PsbMessage(SiegeType, 83, impacts));
        std::string strengths;
        bytes::PutU16(strengths, 2);  // gate 1 ruined: its passage opens
        bytes::PutI32(strengths, 0);
        reply(PsbMessage(SiegeType, 84, strengths));
        std::string figure;
        bytes::PutI32(figure, 48000);
        reply(PsbMessage(SiegeType, 90, figure));
    }
    // Ordinary chat reaches this point with an empty answer.
    return a;
}
