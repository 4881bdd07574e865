/*
 * Answers the supply list command and the three supply requests for one practice ship. Request
 * reads the entries, works out the cost and makes its checks before it touches the player's money
 * or the ship's amounts, so a refused request changes neither. The reply to a request carries the
 * money left, read through the reference that the money_ callback returns.
 */
#include "devserver/practice_ship_supply.h"

#include <map>

#include "base/bytes.h"
#include "devserver/practice_conference.h"

namespace {

struct PracticeSupplyEntry {
    uint8_t row = 0;
    uint16_t added = 0;
};

// The entries of a supply request: whole 3-byte records, rows 1..maxRow, each row once and added > 0.
bool ReadPracticeSupplyEntries(std::string_view bytes, uint8_t maxRow, std::vector<PracticeSupplyEntry>& out,
                               std::string& why) {
    // The comma form stores the reason and returns false in one statement. Entries read before a
    // later failure stay in out, so a caller must not use them after false.
    if (bytes.empty()) return why = "no entries", false;
    if (bytes.size() % 3 != 0) return why = "entries cut short", false;
    // Indexed by row, so maxRow may be at most 8, and the range test below has to run before the
    // lookup.
    bool seen[9] = {};
    for (size_t i = 0; i < bytes.size(); i += 3) {
        PracticeSupplyEntry e;
        e.row = static_cast<uint8_t>(bytes[i]);
        // Low byte first: 44, 1 reads as 300. The inner casts keep bytes above 127 from turning
        // negative.
        e.added = static_cast<uint16_t>(static_cast<uint8_t>(bytes[i + 1]) | static_cast<uint8_t>(bytes[i + 2]) << 8);
        if (e.row < 1 || e.row > maxRow) return why = "row " + std::to_string(e.row) + " outside 1.." + std::to_string(maxRow), false;
        if (seen[e.row]) return why = "row " + std::to_string(e.row) + " twice", false;
        if (e.added == 0) return why = "row " + std::to_string(e.row) + " adds nothing", false;
        seen[e.row] = true;
        out.push_back(e);
    }
    return true;
}

std::string PracticeSupplyResult(uint32_t money, uint8_t result) {
    std::string m{static_cast<char>(186), 46};
    bytes::PutU32(m, money);
    m += static_cast<char>(result);
    return m;
}

}  // namespace

std::string PracticeShipSupply::SupplyList() const {
    std::string m{static_cast<char>(186), 45};
    for (uint8_t r = 1; r <= 8; ++r) {
        m += static_cast<char>(r);
        bytes::PutU16(m, limit[r]);
        bytes::PutU16(m, amount[r]);
    }
    return m;
}

PracticeShipSupply::Answer PracticeShipSupply::Chat(int32_t, std::string_view message) {
    Answer a;
    constexpr std::string_view command = "/supplylist";
    if (message.size() < command.size() || message.substr(message.size() - command.size()) != command) return a;
    a.replies.push_back(SupplyList());
    a.log.push_back("ship supply: list sent " + PracticeHexBytes(a.replies.back()));
    return a;
}

PracticeShipSupply::Answer PracticeShipSupply::Request(int32_t fromId, std::string_view message) {
    Answer a;
    if (message.size() < 2 || static_cast<uint8_t>(message[0]) != 156) return a;
    const uint8_t sub = static_cast<uint8_t>(message[1]);
    if (sub != 21 && sub != 26 && sub != 44) return a;
    a.log.push_back("ship supply: 156/" + std::to_string(sub) + " " + PracticeHexBytes(message));
    uint32_t& money = money_(fromId);
    auto refuse = [&](const std::string& why) {
        a.replies.push_back(PracticeSupplyResult(money, 2));
        a.log.push_back("ship supply: refused (" + why + "); sent " + PracticeHexBytes(a.replies.back()));
        return a;
    };
    std::string_view rest = message.substr(2);
    if (sub == 44) {
        if (rest.size() < 4) return refuse("no receiving ship");
        bytes::Cursor c(rest);
        const int32_t receiver = c.I32();
        if (receiver == 0 || receiver == fromId) return refuse("receiving ship " + std::to_string(receiver));
        rest = rest.substr(4);
    }
    std::vector<PracticeSupplyEntry> entries;
    std::string why;
    // Row 8 is taken only in an aid, which costs nothing. The priced requests stop at row 7, the
    // last index of UnitPrices.
    if (!ReadPracticeSupplyEntries(rest, sub == 44 ? 8 : 7, entries, why)) return refuse(why);
    uint64_t cost = 0;
    if (sub != 44)
        for (const PracticeSupplyEntry& e : entries) cost += uint64_t{e.added} * UnitPrices[e.row];
    if (cost > money) return refuse("costs " + std::to_string(cost) + ", has " + std::to_string(money));
    // Only this request changes the amounts. The sums are made in a 32-bit copy, so they cannot
    // wrap and a refusal leaves the ship as it was.
    if (sub == 26) {
        std::array<uint32_t, 9> after{};
        for (uint8_t r = 1; r <= 8; ++r) after[r] = amount[r];
        for (const PracticeSupplyEntry& e : entries) after[e.row] += e.added;
        for (uint8_t r = 1; r <= 2; ++r)
            if (after[r] > limit[r]) return refuse("row " + std::to_string(r) + " above its limit");
        uint32_t shells = 0;
        // The five shell rows share one room: from the starting 30, adding 50 to row 4 and 20 to
        // row 5 gives exactly 100 and passes; one more is refused.
        for (uint8_t r = 3; r <= 7; ++r) shells += after[r];
        if (shells > limit[3]) return refuse("shells above the room of " + std::to_string(limit[3]));
        for (uint8_t r = 1; r <= 8; ++r) amount[r] = static_cast<uint16_t>(after[r]);
    }
    // The cost was checked against the money above, so neither the cast nor the subtraction can
    // wrap.
    money -= static_cast<uint32_t>(cost);
    a.replies.push_back(PracticeSupplyResult(money, 1));
    a.log.push_back("ship supply: supplied for " + std::to_string(cost) + "; sent " + PracticeHexBytes(a.replies.back()));
    return a;
}
