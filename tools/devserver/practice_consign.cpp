/*
 * Moves single bag units between players' ledgers and a per-receiver store. Request picks a
 * handler by the type byte: consigning takes units and the fee from the sender and puts the units
 * in `held`, listing shows that store, taking moves chosen lines into the bag, and taking off
 * moves a piece from `worn` into the bag. The handlers check the whole request before they move
 * anything, so a refusal leaves bags, money and stored objects unchanged. Line numbers in a take
 * refer to the order the list shows.
 */
#include "devserver/practice_consign.h"

#include <algorithm>
#include <set>

#include "base/bytes.h"

namespace {

using ConsignOutcome = PracticeConsignments::Outcome;

PracticeRelay PcTo(int32_t id, std::string message) { return {std::move(message), false, {id}}; }

std::string PcResult(uint8_t code) { return std::string{char(26), char(code)}; }

// The five-byte item form shared by the handed-over notice (26/14), the list (73) and the take
// answer (75).
std::string PcItem(const PracticeShopItem& i) {
    std::string s;
    bytes::PutU16(s, i.item);
    bytes::PutU16(s, i.value);
    s.push_back(char(i.uses));
    return s;
}

// 74: the consignor, a flag, three spare bytes and the addressee's money.
std::string PcNotice(int32_t consignor, uint32_t money) {
    std::string m(1, char(74));
    bytes::PutI32(m, consignor);
    bytes::PutU16(m, 1);
    m.append(3, '\0');
    bytes::PutU32(m, money);
    return m;
}

// Units are told apart by these three fields; copies equal in all of them are interchangeable.
bool PcSame(const PracticeShopItem& a, const PracticeShopItem& b) {
    return a.item == b.item && a.value == b.value && a.uses == b.uses;
}

ConsignOutcome PcConsign(PracticeConsignments& pc, int32_t ownId, std::string_view r,
                         const PracticeConsignments::Ledgers& ledgers, const PracticeConsignments::FindPlayer& find,
                         const PracticeConsignments::NameOf& nameOf) {
    const std::string logged = bytes::Hex(r);
    bytes::Cursor c(r, 1);
    const std::string_view name = c.Text8();
    // The braces matter: they fix left-to-right evaluation, so the three reads follow the wire
    // order item, value, uses.
    const PracticeShopItem item{c.U16(), c.U16(), c.U8()};
    const uint8_t count = c.U8();
    if (c.Overrun() || !c.AtEnd() || name.empty() || count == 0 || item.item == 0)
        return {"consignment malformed: " + logged, {}};
    const int32_t receiver = find(name);
    if (receiver == 0) return {"consignment refused (no such player): " + logged, {PcTo(ownId, PcResult(18))}};
    // Creates an empty store for a new receiver even if the request is refused below; PcList
    // treats an empty store like a missing one.
    std::vector<PracticeConsignments::Held>& waiting = pc.held[receiver];
    // All or nothing: with 238 held, 2 more fit and 3 are refused.
    if (waiting.size() + count > PracticeConsignments::HeldLimit)
        return {"consignment refused (receiver full): " + logged, {PcTo(ownId, PcResult(15))}};
    PracticeLedger& sender = ledgers(ownId);
    const auto units = std::count_if(sender.bag.begin(), sender.bag.end(), [&](const PracticeShopItem& b) { return PcSame(b, item); });
    if (units < count) return {"consignment refused (bag): " + logged, {}};
    // 3 units cost 300; a one-byte count keeps the fee at 25500 or less.
    const uint32_t fee = PracticeConsignments::FeePerUnit * count;
    if (sender.money < fee) return {"consignment refused (money): " + logged, {PcTo(ownId, PcResult(17))}};

    sender.money -= fee;
    for (int n = 0; n < count; ++n) {
        // The count above guarantees a match in each round. Each unit becomes its own line in the
        // store, which is why the limit is in units.
        sender.bag.erase(std::find_if(sender.bag.begin(), sender.bag.end(), [&](const PracticeShopItem& b) { return PcSame(b, item); }));
        waiting.push_back({nameOf(ownId), item});
    }
    std::string handed = PcResult(14);
    handed.push_back(char(count));
    handed += PcItem(item);
    ConsignOutcome o{"consignment: " + logged, {}};
    o.relays.push_back(PcTo(ownId, std::move(handed)));
    o.relays.push_back(PcTo(ownId, PcNotice(ownId, sender.money)));
    // A player consigning to himself already has this notice.
    if (receiver != ownId) o.relays.push_back(PcTo(receiver, PcNotice(ownId, ledgers(receiver).money)));
    return o;
}

ConsignOutcome PcList(PracticeConsignments& pc, int32_t ownId, std::string_view r) {
    const std::string logged = bytes::Hex(r);
    if (r.size() != 1) return {"consignment list malformed: " + logged, {}};
    const auto it = pc.held.find(ownId);
    if (it == pc.held.end() || it->second.empty()) return {"consignment list empty: " + logged, {PcTo(ownId, PcResult(16))}};
    std::string m(1, char(73));
    for (const PracticeConsignments::Held& h : it->second) {
        // The length is one byte, so a longer name is cut to fit.
        const std::string name = h.sender.substr(0, 255);
        m.push_back(char(name.size()));
        m += name + PcItem(h.item);
    }
    return {"consignment list: " + logged, {PcTo(ownId, std::move(m))}};
}

ConsignOutcome PcTake(PracticeConsignments& pc, int32_t ownId, std::string_view r, const PracticeConsignments::Ledgers& ledgers) {
    const std::string logged = bytes::Hex(r);
    std::vector<PracticeConsignments::Held>& waiting = pc.held[ownId];
    // The check byte at 1 is the client's; the line numbers follow it.
    if (r.size() < 3) return {"consignment take malformed: " + logged, {}};
    std::set<size_t> lines;
    for (size_t at = 2; at < r.size(); ++at) {
        const size_t line = uint8_t(r[at]);
        // Numbers become 0-based indexes in a sorted set: 3, 1 is kept as 0, 2, while 2, 2 fails
        // on the second insert. Nothing has moved yet at this point.
        if (line == 0 || line > waiting.size() || !lines.insert(line - 1).second)
            return {"consignment take refused: " + logged, {}};
    }
    std::string m(1, char(75));
    PracticeLedger& bag = ledgers(ownId);
    for (size_t line : lines) {
        bag.bag.push_back(waiting[line].item);
        m += PcItem(waiting[line].item);
    }
    // Erased from the highest index down, since erasing 0 first would shift index 2 to 1.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(*line));
    return {"consignment take: " + logged, {PcTo(ownId, std::move(m))}};
}

// 22 slot: the piece worn on the slot goes into the books' bag, where a consignment can take it; the
// answer (24) is the bag's.
ConsignOutcome PcTakeOff(PracticeConsignments& pc, int32_t ownId, std::string_view r, const PracticeConsignments::Ledgers& ledgers) {
    const std::string logged = bytes::Hex(r);
    bytes::Cursor c(r, 1);
    const uint8_t slot = c.U8();
    if (c.Overrun() || !c.AtEnd() || slot < 1 || slot > PracticeConsignments::WornSlots)
        return {"worn piece malformed: " + logged, {}};
    const auto it = pc.worn.find(ownId);
    // Slot 1 is index 0; item number 0 marks an empty slot.
    if (it == pc.worn.end() || it->second[slot - 1].item == 0) return {"worn piece taken off (nothing worn): " + logged, {}};
    ledgers(ownId).bag.push_back(it->second[slot - 1]);
    it->second[slot - 1] = {};
    return {"worn piece taken off: " + logged, {}};
}

}  // namespace

PracticeConsignments::Outcome PracticeConsignments::Request(int32_t ownId, std::string_view r, const Ledgers& ledgers,
                                                            const FindPlayer& find, const NameOf& nameOf) {
    if (r.empty()) return {};
    switch (uint8_t(r[0])) {
        case 61: return PcConsign(*this, ownId, r, ledgers, find, nameOf);
        case 62: return PcList(*this, ownId, r);
        case 63: return PcTake(*this, ownId, r, ledgers);
        case 22: return PcTakeOff(*this, ownId, r, ledgers);
        default: return {};
    }
}
