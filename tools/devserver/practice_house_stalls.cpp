/*
 * Runs the two stalls of a house: one where the resident buys wanted items and one where the
 * resident sells from the bag. Request finds the house and its resident from the map, checks the
 * message, then changes bags, purses and stall lists together and reports to both sides. The
 * stalls hold their stakes differently. Money for a wanted item leaves the resident's purse when
 * it is set, while goods on sale stay in the resident's bag and are looked for again at the
 * purchase.
 */
#include "devserver/practice_house_stalls.h"

#include <algorithm>
#include <string_view>

#include "base/bytes.h"

namespace {

using Outcome = PracticeHousing::Outcome;

std::string HsU16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}
std::string HsI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
std::string HsMsg(uint8_t sub, const std::string& rest = {}) { return std::string{char(188), char(sub)} + rest; }
PracticeRelay HsTo(int32_t id, std::string m) { return {std::move(m), false, {id}}; }

std::string HsPurse(uint32_t money) {
    std::string m{char(123), char(60), char(1)};
    bytes::PutU32(m, money);
    return m;
}

// One unit takes five bytes: item and value with two each, then one for the uses.
std::string HsUnit(const PracticeShopItem& i) { return HsU16(i.item) + HsU16(i.value) + char(i.uses); }

// A chat line (types 2..4) that is exactly `command`, trailing zero bytes aside.
bool HsIsChatLine(std::string_view r, std::string_view command) {
    while (!r.empty() && r.back() == '\0') r.remove_suffix(1);
    if (r.empty() || uint8_t(r[0]) < 2 || uint8_t(r[0]) > 4) return false;
    const size_t slash = r.find('/');
    return slash != std::string_view::npos && r.substr(slash) == command;
}

// Builds the outcome from the log text, the request's bytes and each answer's bytes. The log is
// complete before the relays are moved into the result.
Outcome HsDone(const std::string& what, const std::string& request, std::vector<PracticeRelay> relays) {
    std::string log = "house stall " + what + " [" + bytes::Hex(request) + "]";
    for (const PracticeRelay& r : relays) log += " -> " + bytes::Hex(r.message);
    return {log, std::move(relays)};
}

}  // namespace

// Each case does its checks before its first change, so a refused request leaves purses, bags and
// stalls as they were. Keep that order when adding a step, since nothing here rolls a change back.
PracticeHousing::Outcome PracticeHouseStalls::Request(int32_t ownId, uint16_t map, const std::string& request,
                                                      PracticeHousing& housing, const PracticeHousing::Ledgers& ledgerOf) {
    if (HsIsChatLine(request, "/purchasegoods")) {
        PracticeLedger& own = ledgerOf(ownId);
        // Room for all three units is checked first, so the goods are given completely or not at
        // all.
        if (own.bag.size() + 3 > PracticeShop::BagRoom) return HsDone("purchase goods refused: the bag is full", request, {});
        std::vector<PracticeRelay> out;
        for (const uint16_t item : {GoodsSword, GoodsSword, GoodsGuard}) {
            const PracticeShopItem unit{item, 0, GoodsUses};
            own.bag.push_back(unit);
            out.push_back(HsTo(ownId, std::string(1, char(119)) + HsUnit(unit) + char(1)));
        }
        return HsDone("purchase goods given", request, std::move(out));
    }
    if (request.size() < 2 || uint8_t(request[0]) != 158) return {};
    const uint8_t sub = uint8_t(request[1]);
    // Sub-codes 16..23, 28 and 29 pass. The others get an empty outcome rather than a logged
    // refusal.
    if (sub < 16 || sub > 29 || sub == 24 || sub == 25 || sub == 26 || sub == 27) return {};
    const std::string body = request.substr(2);
    const uint8_t plot = PracticeHousing::PlotOfFloor(map);
    // A refusal made this way is only logged and sends the player nothing. Refusals that the
    // player is told about are built in their own cases with a result byte.
    auto refuse = [&](const std::string& why) { return HsDone("refused: " + why, request, {}); };
    if (plot == 0 || housing.plots[plot - 1u].style == 0) return refuse("the speaker stands in no house");
    const PracticeHousing::Plot& house = housing.plots[plot - 1u];
    // While the house is let, the tenant runs the stalls in the owner's place. Wanted items are
    // filed by plot, but sale entries by the resident's id.
    const int32_t resident = house.tenant != 0 ? house.tenant : house.owner;
    const bool isResident = housing.IsResident(ownId, plot);
    std::vector<WantedItem>& wants = wanted[plot];
    std::vector<PracticeHousing::StallEntry>& sales = housing.stalls[resident];
    // Later cases fetch a second ledger while still using this reference, so ledgerOf must return
    // references that stay valid across calls.
    PracticeLedger& own = ledgerOf(ownId);

    switch (sub) {
        case 16: {
            if (!body.empty()) return refuse("158/16 carries nothing");
            // Any player standing in the house may look; only the cases that change a stall test
            // who is asking.
            std::string m = HsMsg(17);
            for (const WantedItem& w : wants) m += char(w.slot) + HsU16(w.item) + HsU16(w.count) + HsI32(w.money);
            return HsDone("purchase stall shown", request, {HsTo(ownId, m)});
        }
        case 29:
        case 28:
            if (!body.empty()) return refuse("a close carries nothing");
            return HsDone(sub == 29 ? "purchase stall left" : "sales stall left", request, {});
        case 17: {
            if (body.size() != 9) return refuse("158/17 is 9 bytes");
            if (!isResident) return refuse("only the resident sets wanted items");
            const uint8_t slot = uint8_t(body[0]);
            const uint16_t item = bytes::GetU16(body, 1), count = bytes::GetU16(body, 3);
            const int32_t money = bytes::GetI32(body, 5);
            // A slot in use and an item already wanted both block the entry, so an item is wanted
            // in one slot at most.
            const bool taken = std::any_of(wants.begin(), wants.end(), [&](const WantedItem& w) { return w.slot == slot || w.item == item; });
            const bool ok = slot >= 1 && slot <= Wanted && !taken && wants.size() < Wanted && item != 0 && count <= MostQuantity &&
                            money >= 0 && money <= MostMoney && static_cast<uint32_t>(money) <= own.money;
            if (ok) {
                // The price is set aside now, after the checks for a negative amount and for
                // enough money. From a purse of 1000, an entry of 300 leaves 700, and cancelling
                // it brings back 1000.
                own.money -= static_cast<uint32_t>(money);
                wants.push_back({slot, item, count, money});
            }
            // The same answer serves both results. After a refusal it carries the unchanged purse.
            const std::string m = HsMsg(18, std::string{char(ok ? 1 : 0), char(slot)} + HsU16(item) + HsU16(count) +
                                                HsI32(static_cast<int32_t>(own.money)));
            return HsDone(ok ? "wanted item set" : "wanted item refused", request, {HsTo(ownId, m)});
        }
        case 18: {
            if (body.size() != 1) return refuse("158/18 is 1 byte");
            if (!isResident) return refuse("only the resident cancels wanted items");
            const auto w = std::find_if(wants.begin(), wants.end(), [&](const WantedItem& x) { return x.slot == uint8_t(body[0]); });
            if (w == wants.end()) return refuse("no wanted item in that slot");
            // The refund and the answer's slot are taken care of without reading the entry after
            // its erasure, which makes `w` invalid.
            own.money += static_cast<uint32_t>(w->money);
            wants.erase(w);
            return HsDone("wanted item cancelled", request,
                          {HsTo(ownId, HsMsg(19, std::string(1, body[0]) + HsI32(static_cast<int32_t>(own.money))))});
        }
        case 19: {
            if (body.size() != 1) return refuse("158/19 is 1 byte");
            // The owner is shut out even when the house is let and the stall belongs to the
            // tenant.
            if (isResident || ownId == house.owner) return refuse("the house's own people do not sell to its stall");
            const auto w = std::find_if(wants.begin(), wants.end(), [&](const WantedItem& x) { return x.slot == uint8_t(body[0]); });
            if (w == wants.end()) return refuse("no wanted item in that slot");
            PracticeLedger& buyer = ledgerOf(resident);
            // Positions of the first matching units, up to the wanted count. Only the item number
            // has to match; value and uses may differ and go over to the buyer unchanged.
            std::vector<size_t> units;
            for (size_t i = 0; i < own.bag.size() && units.size() < w->count; ++i)
                if (own.bag[i].item == w->item) units.push_back(i);
            // Result 1 tells the seller that too few units are in the bag, result 2 that the
            // resident's bag has no room for them.
            if (units.size() < w->count) return HsDone("sale refused", request, {HsTo(ownId, HsMsg(22, std::string(1, char(1))))});
            if (buyer.bag.size() + units.size() > PracticeShop::BagRoom)
                return HsDone("sale refused", request, {HsTo(ownId, HsMsg(22, std::string(1, char(2))))});
            std::vector<PracticeRelay> out;
            // Going from the highest position down keeps the remaining positions right. With units
            // at 1 and 4, erasing 1 first would move the other to 3.
            for (auto i = units.rbegin(); i != units.rend(); ++i) {
                const PracticeShopItem unit = own.bag[*i];
                own.bag.erase(own.bag.begin() + static_cast<std::ptrdiff_t>(*i));
                buyer.bag.push_back(unit);
                out.push_back(HsTo(ownId, std::string(1, char(11)) + HsUnit(unit) + char(1)));
                out.push_back(HsTo(resident, std::string(1, char(119)) + HsUnit(unit) + char(1)));
            }
            // The resident's purse is not touched here, because the amount left it when the wanted
            // item was set.
            own.money += static_cast<uint32_t>(w->money);
            out.push_back(HsTo(ownId, HsPurse(own.money)));
            out.push_back(HsTo(ownId, HsMsg(21, HsI32(static_cast<int32_t>(own.money)))));
            out.push_back(HsTo(resident, HsMsg(23, HsI32(ownId) + HsU16(w->item) + HsU16(w->count) + HsI32(w->money))));
            // The entry goes last, since the payment and the message to the resident still read
            // from it.
            wants.erase(w);
            return HsDone("sold to the purchase stall", request, std::move(out));
        }
        case 20: {
            if (!body.empty()) return refuse("158/20 carries nothing");
            // Entries are sent without a number. Their place in the list, counted from 1, is the
            // number that later requests use.
            std::string m = HsMsg(24);
            for (const PracticeHousing::StallEntry& e : sales) m += HsU16(e.item) + HsU16(e.value) + char(e.uses) + HsI32(e.price);
            return HsDone("sales stall shown", request, {HsTo(ownId, m)});
        }
        case 21: {
            if (body.size() != 10) return refuse("158/21 is 10 bytes");
            if (!isResident) return refuse("only the resident sells at the stall");
            const PracticeShopItem item{bytes::GetU16(body, 1), bytes::GetU16(body, 3), uint8_t(body[5])};
            const int32_t price = bytes::GetI32(body, 6);
            // Item, value and uses must all match a unit in the bag. The unit stays there, so
            // listing it does not reserve it.
            const bool held = std::any_of(own.bag.begin(), own.bag.end(), [&](const PracticeShopItem& b) {
                return b.item == item.item && b.value == item.value && b.uses == item.uses;
            });
            if (!held) return refuse("the resident does not hold that item");
            // Entries can only be added at the end: with two on the stall, the request must name
            // number 3.
            const bool ok = sales.size() < PracticeHousing::StallEntries && uint8_t(body[0]) == sales.size() + 1 && price >= 0 &&
                            price <= MostMoney;
            if (ok) sales.push_back({item.item, item.value, item.uses, price});
            return HsDone(ok ? "sale entry set" : "sale entry refused", request,
                          {HsTo(ownId, HsMsg(26, std::string{char(ok ? 1 : 2), 0} + HsUnit(item) + HsI32(price)))});
        }
        case 22: {
            if (body.size() != 1) return refuse("158/22 is 1 byte");
            if (!isResident) return refuse("only the resident takes entries back");
            const uint8_t k = uint8_t(body[0]);
            if (k < 1 || k > sales.size()) return refuse("no such entry");
            // The entry is copied because the answer needs it after the erasure. Later entries
            // move down by one, so taking back 2 of 3 makes the old third entry number 2. The bag
            // is unchanged, as the goods had stayed there.
            const PracticeHousing::StallEntry e = sales[k - 1u];
            sales.erase(sales.begin() + (k - 1));
            return HsDone("sale entry taken back", request,
                          {HsTo(ownId, HsMsg(27, std::string(1, char(k)) + HsUnit({e.item, e.value, e.uses})))});
        }
        case 23: {
            if (body.empty() || body.size() % 6 != 0 || body.size() / 6 > PickLimit) return refuse("158/23 is 1 to 12 entries of 6 bytes");
            if (ownId == house.owner || isResident) return refuse("the house's own people do not buy at its stall");
            std::vector<uint8_t> numbers;
            // Several prices may add up to more than 32 bits hold, so the sum is kept in 64.
            int64_t total = 0;
            for (size_t at = 0; at < body.size(); at += 6) {
                const uint8_t k = uint8_t(body[at]);
                const PracticeShopItem unit{bytes::GetU16(body, at + 1), bytes::GetU16(body, at + 3), uint8_t(body[at + 5])};
                // Each entry can be picked once per request, since it stands for a single unit.
                if (k < 1 || k > sales.size() || std::count(numbers.begin(), numbers.end(), k) != 0) return refuse("an entry is not on the stall");
                const PracticeHousing::StallEntry& e = sales[k - 1u];
                // Numbers shift when entries are removed. Comparing the contents refuses a pick
                // made from an outdated list instead of selling whatever now has that number.
                if (e.item != unit.item || e.value != unit.value || e.uses != unit.uses) return refuse("an entry does not match the stall");
                numbers.push_back(k);
                total += e.price;
            }
            PracticeLedger& seller = ledgerOf(resident);
            uint8_t refusal = 0;
            // Finds a separate bag position for each picked entry. Two equal entries need two
            // equal units, because a position already in `held` is passed over.
            std::vector<size_t> held;
            for (const uint8_t k : numbers) {
                const PracticeHousing::StallEntry& e = sales[k - 1u];
                for (size_t i = 0; i < seller.bag.size(); ++i) {
                    const PracticeShopItem& b = seller.bag[i];
                    if (b.item == e.item && b.value == e.value && b.uses == e.uses && std::count(held.begin(), held.end(), i) == 0) {
                        held.push_back(i);
                        break;
                    }
                }
            }
            // Too little money gives 1 and takes precedence. Result 2 covers goods the resident no
            // longer holds, a buyer's bag without room, and a seller's purse that would pass
            // INT32_MAX, as it is sent as a signed number.
            if (total > own.money) refusal = 1;
            else if (held.size() != numbers.size() || own.bag.size() + numbers.size() > PracticeShop::BagRoom ||
                     seller.money + static_cast<uint64_t>(total) > INT32_MAX)
                refusal = 2;
            if (refusal != 0) {
                std::string m = HsMsg(29, std::string(1, char(refusal)));
                // The picked entries are sent back unchanged after the result byte.
                for (size_t at = 0; at < body.size(); at += 6) m += body.substr(at, 6);
                return HsDone("purchase refused", request, {HsTo(ownId, m)});
            }
            std::vector<PracticeRelay> out;
            std::string units;
            // Sorting through reverse iterators puts the highest position first, so each erasure
            // leaves the positions still to come in place.
            std::sort(held.rbegin(), held.rend());
            for (const size_t i : held) seller.bag.erase(seller.bag.begin() + static_cast<std::ptrdiff_t>(i));
            // This still reads the sale entries by number, so it must come before they are erased.
            // The units go out in the order the buyer picked them.
            for (const uint8_t k : numbers) {
                const PracticeHousing::StallEntry& e = sales[k - 1u];
                const PracticeShopItem unit{e.item, e.value, e.uses};
                own.bag.push_back(unit);
                units += HsUnit(unit);
                out.push_back(HsTo(ownId, std::string(1, char(119)) + HsUnit(unit) + char(1)));
                out.push_back(HsTo(resident, std::string(1, char(11)) + HsUnit(unit) + char(1)));
            }
            own.money -= static_cast<uint32_t>(total);
            seller.money += static_cast<uint32_t>(total);
            // Highest first again, for the same reason as the bag: for picks 1 and 3, erasing
            // entry 1 first would turn entry 3 into entry 2.
            std::sort(numbers.rbegin(), numbers.rend());
            for (const uint8_t k : numbers) sales.erase(sales.begin() + (k - 1));
            out.push_back(HsTo(ownId, HsPurse(own.money)));
            out.push_back(HsTo(ownId, HsMsg(28)));
            // The resident gets the buyer's id, the new purse and all units sold, five bytes each,
            // in one message.
            out.push_back(HsTo(resident, HsMsg(30, HsI32(ownId) + HsI32(static_cast<int32_t>(seller.money)) + units)));
            return HsDone("bought at the sales stall", request, std::move(out));
        }
        default: return {};
    }
}
