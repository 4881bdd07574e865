/*
 * Carries a repair between two players: Relay checks one request and returns the messages to send
 * with their receivers. Request 11 must come first; it enters the pair in open under both ids, and
 * the later requests find their repair there by the sender's id. A cancel removes the entries
 * again. Each repair request is read to its last byte before it is acted on, and a refused one
 * changes no state and relays nothing.
 */
#include "devserver/practice_repair.h"

#include "base/bytes.h"
#include "base/settings.h"

namespace {

constexpr uint8_t RepairRequest = 160;
constexpr uint8_t SkillNews = 189;

std::string PrNews(uint8_t sub, std::string_view rest = {}) {
    std::string m{char(SkillNews), static_cast<char>(sub)};
    m.append(rest);
    return m;
}

std::string PrId(int32_t id, uint8_t tail) {
    std::string s;
    bytes::PutI32(s, id);
    s.push_back(static_cast<char>(tail));
    return s;
}

}  // namespace

PracticeRepair::Outcome PracticeRepair::Relay(int32_t senderId, std::string_view request) {
    Outcome out;
    const std::string& mark = TheSharedKeys().clientMark;
    // The genuine-client answer: nine configured bytes and six zeros; only whether it matched is logged.
    if (mark.size() == 9 && !request.empty() && request[0] == mark[0] && genuine.count(senderId) && request.size() == 15) {
        const bool ok = request == mark + std::string(6, '\0');
        genuine[senderId] = ok;
        out.log = ok ? "client mark answered: genuine" : "client mark answered: not genuine";
        return out;
    }
    bytes::Cursor c(request);
    if (c.U8() != RepairRequest) return out;
    const uint8_t sub = c.U8();
    if (c.Overrun() || sub < 11 || sub > 17) return out;
    const std::string bytesText = "repair request " + bytes::Hex(request);
    auto refuse = [&](const char* why) {
        out.log = bytesText + " refused: " + why;
        return out;
    };
    if (sub == 11) {
        // The craftsman's pick: the target, then the pick-a-player tool he used (item, value, uses) as the
        // client sends it; a bare target is read as well.
        const int32_t owner = c.I32();
        if (c.Remaining() == 5) c.Skip(5);
        if (c.Overrun() || c.Remaining() != 0) return refuse("malformed");
        if (owner <= 0) return refuse("no player");
        // A player is in one repair at a time, so entering a pair cannot overwrite the entry of
        // another.
        if (open.count(senderId) || open.count(owner)) return refuse("already repairing");
        open[senderId] = open[owner] = Repair{senderId, owner};
        // This entry lets the mark's answer be heard above, and it drops the verdict of an earlier
        // repair.
        genuine[senderId] = false;
        requestsRead.emplace_back(request);
        std::string offer = PrNews(11);
        bytes::PutI32(offer, senderId);
        bytes::PutI32(offer, 0);
        // A craftsman who picked himself repairs his own item: only his window opens.
        if (owner == senderId) {
            out.relays.push_back({offer, false, {senderId}});
            out.log = bytesText + ": own item";
            return out;
        }
        out.relays.push_back({offer, false, {owner, senderId}});
        out.relays.push_back({PrNews(38), false, {senderId}});
        out.log = bytesText;
        return out;
    }
    const auto it = open.find(senderId);
    if (it == open.end()) return refuse("not in a repair");
    // A copy, since a cancel erases the entry while its ids are still in use.
    const Repair r = it->second;
    const int32_t other = senderId == r.craftsman ? r.owner : r.craftsman;
    const std::vector<int32_t> both{r.owner, r.craftsman};
    std::string reply;
    switch (sub) {
    case 12: {
        const std::string_view cell = c.Bytes(5);
        // Read so that the length can be checked; the reply carries the cell alone, followed by 1.
        c.U16();  // the recipe index
        if (c.Overrun() || c.Remaining() != 0) return refuse("malformed");
        reply = PrNews(12, cell) + '\x01';
        break;
    }
    case 13:
    case 14: {
        const std::string_view cell = c.Bytes(5);
        if (c.Overrun() || c.Remaining() != 0) return refuse("malformed");
        // Both directions share 189/15, and its first byte tells them apart: 1 for request 13, 2
        // for request 14.
        reply = PrNews(15, std::string(1, sub == 13 ? '\x01' : '\x02') + std::string(cell) + '\x01');
        break;
    }
    case 15: {
        const uint8_t give = c.U8();
        const std::string_view cell = c.Bytes(5);
        if (c.Overrun() || c.Remaining() != 0 || (give != 1 && give != 2)) return refuse("malformed");
        // The two answers differ in length: 189/13 ends with an extra 1, 189/14 with the cell.
        reply = give == 1 ? PrNews(13, std::string(cell) + '\x01') : PrNews(14, cell);
        break;
    }
    case 16: {
        const uint32_t price = c.U32();
        if (c.Overrun() || c.Remaining() != 0) return refuse("malformed");
        // Prices stay within a signed 32-bit number: 2147483647 passes, 2147483648 is refused.
        if (price > 0x7FFFFFFFu) return refuse("price out of range");
        std::string p;
        bytes::PutU32(p, price);
        reply = PrNews(16, p);
        break;
    }
    case 17: {
        const uint8_t decision = c.U8();
        if (c.Overrun() || c.Remaining() != 0 || (decision != 1 && decision != 2)) return refuse("malformed");
        requestsRead.emplace_back(request);
        out.log = bytesText;
        // This case returns by itself, not through the common end, because the receivers depend on
        // the decision. An agreement leaves the repair open, so either side can still send
        // requests.
        out.relays.push_back({PrNews(17, PrId(senderId, decision)), false,
                              decision == 1 ? std::vector<int32_t>{other} : both});
        if (decision == 2) {
            open.erase(r.owner);
            open.erase(r.craftsman);
        }
        return out;
    }
    default: return refuse("unknown");
    }
    requestsRead.emplace_back(request);
    out.relays.push_back({reply, false, both});
    out.log = bytesText;
    return out;
}
