/*
 * Answers type-156 requests with type-186 messages, moving ships and money between players.
 * Request routes each code to ShipList, which lists a player's own ships, to Market, which shows,
 * describes and sells consigned ships, or to Pick, which acts on one ship or orders a new one.
 * Fleets come into being through ShipsOf on first use. A consigned ship moves from its owner's
 * fleet to market and from there to the buyer's fleet. Players enter watchers with 66 and leave it
 * with 69, and while in it they are told of arrivals and sales.
 */
#include "devserver/practice_harbour.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"

namespace {

std::string HarbourReply(uint8_t sub, const std::string& body = {}) {
    return std::string{static_cast<char>(186), static_cast<char>(sub)} + body;
}

// One length byte comes first, then the name; names given by players are limited to 16 bytes, so
// their length fits.
std::string HarbourName(const std::string& name) { return std::string(1, static_cast<char>(name.size())) + name; }

std::string HarbourI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

std::string HarbourLine(int32_t fromId, std::string_view message, const std::string& verdict) {
    return "harbour " + std::to_string(fromId) + " [" + bytes::Hex(message) + "]: " + verdict;
}

}  // namespace

// The first call for a player creates the starting fleet, later ones return the stored one. Its
// order must be kept: Pick finds some ships by their row, which is their place in this vector.
std::vector<PracticeHarbour::Ship>& PracticeHarbour::ShipsOf(int32_t id) {
    auto it = fleets_.find(id);
    if (it != fleets_.end()) return it->second;
    std::vector<Ship> fleet = {
        {1, 2, "海燕"_gbk, 0, 80'000, 2'000},
        {2, 3, "青岚"_gbk, 1, 150'000, 12'000},
        {3, 4, "苍龙"_gbk, 0, 400'000, 0},
    };
    return fleets_.emplace(id, std::move(fleet)).first->second;
}

PracticeHarbour::Answer PracticeHarbour::Request(int32_t fromId, std::string_view message) {
    bytes::Cursor in(message);
    if (in.U8() != 156) return {};
    const uint8_t sub = in.U8();
    // Has to come before substr(2), which throws for a message of one byte.
    if (in.Overrun()) return {};
    const std::string_view payload = message.substr(2);
    switch (sub) {
        case 9: return ShipList(fromId, sub, 14);
        case 11: return ShipList(fromId, sub, 15);
        case 24: return ShipList(fromId, sub, 44);
        case 27: return ShipList(fromId, sub, 47);
        case 22: return ShipList(fromId, sub, 49);
        case 66: case 67: case 68: case 69: return Market(fromId, sub, payload);
        case 10: case 12: case 25: case 28: case 45: case 51: case 53: case 65: return Pick(fromId, sub, payload);
        default: return {};
    }
}

PracticeHarbour::Answer PracticeHarbour::ShipList(int32_t fromId, uint8_t sub, uint8_t answer) {
    Answer a;
    const std::vector<Ship>& fleet = ShipsOf(fromId);
    std::string body;
    for (const Ship& s : fleet) {
        // Answer 14 leaves out the id, so its ships are known by their place in the list, and it
        // ends each with the repair flag. 47 adds the value that a sale (28) pays and 49 the cost
        // that a repair (45) takes; 15 and 44 stop at the name.
        const bool byRow = answer == 14;
        if (!byRow) body.push_back(static_cast<char>(s.id));
        body.push_back(static_cast<char>(s.kind));
        body += HarbourName(s.name);
        if (byRow) body.push_back(static_cast<char>(s.waitsForRepair));
        else if (answer == 47) body += HarbourI32(s.value);
        else if (answer == 49) body += HarbourI32(s.repairCost);
    }
    a.toSender.push_back(HarbourReply(answer, body));
    a.log.push_back(HarbourLine(fromId, std::string{char(156), char(sub)}, "own ships as 186/" + std::to_string(answer) +
                                                                         " [" + bytes::Hex(a.toSender.back()) + "]"));
    return a;
}

PracticeHarbour::Answer PracticeHarbour::Market(int32_t fromId, uint8_t sub, std::string_view payload) {
    Answer a;
    const std::string request = std::string{char(156), static_cast<char>(sub)} + std::string(payload);
    // Gives the end of market when no entry matches; both users test for that before they read the
    // entry.
    auto entryWithId = [this](uint8_t id) {
        return std::find_if(market.begin(), market.end(), [id](const Entry& e) { return e.id == id; });
    };
    bytes::Cursor in(payload);
    switch (sub) {
        case 66: {
            // From here on the player also receives the changes to this list, 105 for a new entry
            // and 106 for a sold one.
            watchers.insert(fromId);
            std::string body;
            for (const Entry& e : market)
                body += std::string{static_cast<char>(e.id), static_cast<char>(e.ship.kind)} + HarbourI32(e.price) + HarbourName(e.ship.name);
            a.toSender.push_back(HarbourReply(104, body));
            a.log.push_back(HarbourLine(fromId, request, "market of " + std::to_string(market.size()) + " ships"));
            return a;
        }
        case 69:
            watchers.erase(fromId);
            a.log.push_back(HarbourLine(fromId, request, "left the market"));
            return a;
        case 68: {
            const uint8_t id = in.U8();
            const auto it = entryWithId(id);
            if (in.Overrun() || !in.AtEnd() || it == market.end()) {
                a.log.push_back(HarbourLine(fromId, request, "refused: no such entry"));
                return a;
            }
            // Two fitted parts, as a ship of the yard carries them: {slot, item id, durability}.
            std::string body = std::string(1, static_cast<char>(it->ship.kind)) + HarbourName(it->ship.name);
            body += std::string{1, 11, 90, 2, 21, 75};
            a.toSender.push_back(HarbourReply(107, body));
            a.log.push_back(HarbourLine(fromId, request, "equipment of entry " + std::to_string(id)));
            return a;
        }
        case 67: {
            const uint8_t id = in.U8();
            const std::string name(in.Text8());
            const std::string newName(in.Rest());
            const auto it = entryWithId(id);
            std::string verdict;
            // The first failing test decides. A missing entry has to be ruled out first, as the
            // later tests read through it. The name must match as well, so an entry id alone does
            // not buy a ship.
            if (in.Overrun() || it == market.end()) verdict = "refused: no such entry";
            else if (it->ship.name != name) verdict = "refused: the name is not the entry's";
            else if (newName.empty() || newName.size() > 16) verdict = "refused: the new name is empty or too long";
            else if (it->owner == fromId) verdict = "refused: the buyer owns it";
            else if (money_(fromId) < static_cast<uint32_t>(it->price)) verdict = "refused: not enough money";
            if (!verdict.empty()) {
                a.log.push_back(HarbourLine(fromId, request, verdict));
                return a;
            }
            // Both balances are settled while the entry still exists: at a price of 5,000 the
            // buyer loses and the owner gains 5,000. The money test above keeps this unsigned
            // subtraction from wrapping.
            money_(fromId) -= static_cast<uint32_t>(it->price);
            money_(it->owner) += static_cast<uint32_t>(it->price);
            // Copied because the entry is erased below. The copy gets the buyer's name and a new
            // id, since ship ids count within one fleet.
            Ship bought = it->ship;
            bought.name = newName;
            std::vector<Ship>& fleet = ShipsOf(fromId);
            // New ships go to the back, so the last one has the highest id: a fleet of 1, 2, 3
            // gets 4, and still 4 after ship 2 was sold. An empty fleet starts at 1 again.
            bought.id = static_cast<uint8_t>(fleet.empty() ? 1 : fleet.back().id + 1);
            fleet.push_back(bought);
            market.erase(it);
            // The buyer is among the receivers too if still watching the market.
            std::vector<int32_t> others(watchers.begin(), watchers.end());
            a.relays.push_back({HarbourReply(106, std::string(1, static_cast<char>(id))), false, others});
            a.log.push_back(HarbourLine(fromId, request, "bought entry " + std::to_string(id)));
            return a;
        }
        default: return a;
    }
}

PracticeHarbour::Answer PracticeHarbour::Pick(int32_t fromId, uint8_t sub, std::string_view payload) {
    Answer a;
    const std::string request = std::string{char(156), static_cast<char>(sub)} + std::string(payload);
    std::vector<Ship>& fleet = ShipsOf(fromId);
    // A reference, so the sums below change the stored balance itself.
    uint32_t& money = money_(fromId);
    bytes::Cursor in(payload);
    auto byId = [&fleet](uint8_t id) {
        return std::find_if(fleet.begin(), fleet.end(), [id](const Ship& s) { return s.id == id; });
    };
    // Returns a copy of a, so replies and relays have to be added before it is called.
    auto log = [&](const std::string& verdict) {
        a.log.push_back(HarbourLine(fromId, request, verdict));
        return a;
    };
    // The payload of 51 is a bare name, so it is dealt with before the cursor reads a pick from
    // it.
    if (sub == 51) {
        const std::string name(payload);
        if (name.empty() || name.size() > 16) return log("refused: the name is empty or too long");
        if (money < NewShipCost) return log("refused: not enough money");
        money -= NewShipCost;
        fleet.push_back({static_cast<uint8_t>(fleet.empty() ? 1 : fleet.back().id + 1), 1, name, 0, 50'000, 1'000});
        a.toSender.push_back(HarbourReply(48, HarbourI32(static_cast<int32_t>(money))));
        return log("new ship ordered");
    }
    const uint8_t pick = in.U8();
    // Just 65 carries four more bytes for a price; the others consist of the pick alone, and extra
    // bytes make them malformed.
    const int32_t price = sub == 65 ? in.I32() : 0;
    if (in.Overrun() || !in.AtEnd()) return log("refused: malformed");
    // Rebuild, shells and consignment name the ship by its 1-based row, the others by its id.
    const bool byRow = sub == 10 || sub == 53 || sub == 65;
    // With three ships, rows 1 to 3 are found while 0 and 4 give end(). Rows shift and ids do not:
    // once ship 1 is sold, ship 2 is in row 1 but keeps id 2.
    const auto ship = byRow ? (pick >= 1 && pick <= fleet.size() ? fleet.begin() + (pick - 1) : fleet.end()) : byId(pick);
    if (ship == fleet.end()) return log("refused: not the player's ship");
    switch (sub) {
        case 10:
            if (ship->kind == 7 || ship->waitsForRepair) return log("refused: this ship cannot be rebuilt now");
            if (money < RebuildCost) return log("refused: not enough money");
            money -= RebuildCost;
            return log("rebuild of row " + std::to_string(pick));
        case 12: return log("launch of ship " + std::to_string(pick));
        case 25: return log("supply of ship " + std::to_string(pick));
        case 53: return log("thunderbolt shells for row " + std::to_string(pick));
        case 28: {
            // The value is read before the erase, which makes the iterator invalid. Reply 48
            // carries the new balance, not the sum paid.
            money += static_cast<uint32_t>(ship->value);
            fleet.erase(ship);
            a.toSender.push_back(HarbourReply(48, HarbourI32(static_cast<int32_t>(money))));
            return log("sold ship " + std::to_string(pick));
        }
        case 45: {
            // Tested first because the balance is unsigned and would wrap below zero. Reply 42
            // again carries the balance that remains.
            if (money < static_cast<uint32_t>(ship->repairCost)) return log("refused: not enough money");
            money -= static_cast<uint32_t>(ship->repairCost);
            ship->waitsForRepair = 0;
            a.toSender.push_back(HarbourReply(42, HarbourI32(static_cast<int32_t>(money))));
            return log("repaired ship " + std::to_string(pick));
        }
        case 65: {
            // Kinds from 4 up cannot be consigned, which rules out the third ship of the starting
            // fleet. Refusing a negative price here lets Market treat it as unsigned. Reply 103
            // carries 2 for this refusal and 1 for success.
            if (ship->kind >= 4 || price < 0 || price > MaxConsignPrice) {
                a.toSender.push_back(HarbourReply(103, std::string(1, char(2))));
                return log("refused: this ship or price cannot be consigned");
            }
            // Entry ids come from one counter for all players and are separate from ship ids. The
            // ship is copied into the entry before it leaves the fleet, so it is never in both
            // places once the request ends.
            Entry e{nextEntry_++, fromId, *ship, price};
            fleet.erase(ship);
            market.push_back(e);
            a.toSender.push_back(HarbourReply(103, std::string(1, char(1))));
            std::vector<int32_t> others(watchers.begin(), watchers.end());
            if (!others.empty()) {
                // Laid out like one entry of the list that 66 returns: entry id, kind, price,
                // name.
                const std::string record = std::string{static_cast<char>(e.id), static_cast<char>(e.ship.kind)} +
                                           HarbourI32(e.price) + HarbourName(e.ship.name);
                a.relays.push_back({HarbourReply(105, record), false, others});
            }
            return log("consigned row " + std::to_string(pick) + " for " + std::to_string(price));
        }
        default: return a;
    }
}
