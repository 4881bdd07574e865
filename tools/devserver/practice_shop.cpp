/*
 * Serves shop and bank requests by changing a per-character ledger and building reply bytes from
 * it. Answer recognises a request by its first bytes, applies the script's dropped answers,
 * fetches or creates the ledger and hands over to the helper for that request type. Helpers that
 * read fields check the request's length first, and a request refused outright gets a log line but
 * no reply. Scripted statuses, drops and refusals are used up as requests meet them, so the order
 * of requests decides which one is affected.
 */
#include "devserver/practice_shop.h"

#include <algorithm>
#include <cstdio>

#include "base/bytes.h"
#include "devserver/practice_scene.h"

namespace {

std::string PsHex(const std::string& bytes) {
    std::string out;
    // Room for a space, two hex digits and the terminating zero. The loop's unsigned char matters
    // too: a sign-extended 0xC1 would print more than two digits.
    char b[4];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, out.empty() ? "%02X" : " %02X", c);
        out += b;
    }
    return out;
}

// Copies of one item with different value or uses are different goods here: they are priced, sold
// and stored separately.
bool Same(const PracticeShopItem& a, const PracticeShopItem& b) {
    return a.item == b.item && a.value == b.value && a.uses == b.uses;
}

// Always five bytes: item, value, then uses. The readers in Sell and Items take their fields in
// this same order.
std::string Item5(const PracticeShopItem& i) {
    std::string s;
    bytes::PutU16(s, i.item);
    bytes::PutU16(s, i.value);
    bytes::PutU8(s, i.uses);
    return s;
}

// The client's requests end in a 32-bit sequence and a check byte the server does not judge here.
constexpr size_t SeqAndCheck = 5;

// Handles each 8-byte entry as one unit against the running ledger, so an early unit can use up
// the money or room a later one needs. A length that doesn't divide into whole entries refuses the
// request before anything changes.
PracticeShopAnswer Buy(PracticeLedger& l, PracticeShopScript& script, const std::string& request) {
    PracticeShopAnswer a{"shop buy " + PsHex(request), {}};
    if ((request.size() - 1) % 8 != 0) return {a.log + ": refused", {}};
    // The parentheses give one byte of value 10; braces would choose the initializer list and make
    // two bytes.
    std::string reply(1, char(10));
    bool full = false;
    for (size_t at = 1; at < request.size(); at += 8) {
        const uint16_t item = bytes::GetU16(request, at), value = bytes::GetU16(request, at + 2);
        const int32_t price = bytes::GetI32(request, at + 4);
        const auto& stock = PracticeShopStock();
        const auto offer = std::find_if(stock.begin(), stock.end(), [&](const PracticeShopOffer& o) {
            return o.item.item == item && o.item.value == value && o.price == price;
        });
        uint8_t status = 1;
        // A scripted status replaces the checks below for this unit, the room check included.
        // Otherwise the first failing check decides: unknown offer or price, then money, then
        // room.
        if (!script.buyStatuses.empty()) {
            status = script.buyStatuses.front();
            script.buyStatuses.pop_front();
        } else if (offer == stock.end()) {
            status = 2;
        } else if (l.money < static_cast<uint32_t>(price)) {
            status = 3;
        } else if (l.bag.size() >= PracticeShop::BagRoom) {
            full = true;  // never sold past the bag's room
            // Skips the reply entry as well, so the result can hold fewer entries than the
            // request. However many units are skipped, one 26/39 message follows.
            continue;
        }
        // The second condition guards offer->item.uses below: a scripted status 1 can meet a unit
        // that matches no offer, and end() must not be dereferenced.
        if (status == 1 && offer != stock.end()) {
            l.money -= static_cast<uint32_t>(price);
            l.bag.push_back({item, value, offer->item.uses});
        }
        bytes::PutU8(reply, status);
        bytes::PutU16(reply, item);
        bytes::PutU16(reply, value);
        // The balance after this unit, not after the whole request: two units at 30 bought from
        // 100 report 70, then 40.
        bytes::PutI32(reply, static_cast<int32_t>(l.money));
    }
    a.replies.push_back(reply);
    if (full) a.replies.push_back(std::string{char(26), char(39)});
    return a;
}

// Works like Buy, but entries carry the uses as well, so an exact copy can be found in the bag.
PracticeShopAnswer Sell(PracticeLedger& l, PracticeShopScript& script, const std::string& request) {
    PracticeShopAnswer a{"shop sell " + PsHex(request), {}};
    if ((request.size() - 1) % 9 != 0) return {a.log + ": refused", {}};
    std::string reply(1, char(52));
    for (size_t at = 1; at < request.size(); at += 9) {
        const PracticeShopItem it{bytes::GetU16(request, at), bytes::GetU16(request, at + 2), bytes::At(request, at + 4)};
        const int32_t price = bytes::GetI32(request, at + 5);
        const auto& buys = PracticeShopPurchases();
        const bool priced = std::any_of(buys.begin(), buys.end(), [&](const PracticeShopOffer& o) {
            return Same(o.item, it) && o.price == price;
        });
        // Searched again for every unit, because the erase below invalidates iterators and a copy
        // already sold must not be found twice.
        const auto held = std::find_if(l.bag.begin(), l.bag.end(), [&](const PracticeShopItem& b) { return Same(b, it); });
        uint8_t status = 1;
        if (!script.sellStatuses.empty()) {
            status = script.sellStatuses.front();
            script.sellStatuses.pop_front();
        } else if (!priced) {
            // The price is judged before possession, so an item that is neither bought at this
            // price nor carried gets 2, not 3.
            status = 2;
        } else if (held == l.bag.end()) {
            status = 3;
        }
        if (status == 1 && held != l.bag.end()) {
            l.bag.erase(held);
            l.money += static_cast<uint32_t>(price);
        }
        bytes::PutU8(reply, status);
        reply += Item5(it);
        bytes::PutI32(reply, static_cast<int32_t>(l.money));
    }
    a.replies.push_back(reply);
    return a;
}

// The balance comes first, then seven bytes per stored kind: the five of the item and a 16-bit
// count.
std::string Contents(const PracticeLedger& l) {
    std::string m(1, char(40));
    bytes::PutI32(m, l.bankBalance);
    for (const PracticeStored& s : l.bank) {
        m += Item5(s.item);
        bytes::PutU16(m, s.count);
    }
    return m;
}

PracticeShopAnswer Money(PracticeLedger& l, const std::string& request) {
    PracticeShopAnswer a{"bank money " + PsHex(request), {}};
    if (request.size() != 6 + SeqAndCheck) return {a.log + ": refused", {}};
    const uint8_t direction = bytes::At(request, 1);
    const int32_t amount = bytes::GetI32(request, 2);
    const bool deposit = direction == 0;
    // The test for a positive amount comes first, so the cast to unsigned cannot turn a negative
    // amount into a huge one. Moving the entire balance is allowed.
    if (amount <= 0 || direction > 1 || (deposit && static_cast<uint32_t>(amount) > l.money) ||
        (!deposit && amount > l.bankBalance))
        return {a.log + ": refused", {}};
    if (deposit) {
        l.money -= static_cast<uint32_t>(amount);
        l.bankBalance += amount;
    } else {
        l.money += static_cast<uint32_t>(amount);
        l.bankBalance -= amount;
    }
    std::string m{char(38), static_cast<char>(direction)};
    bytes::PutI32(m, amount);
    bytes::PutI32(m, static_cast<int32_t>(l.money));
    a.replies.push_back(m);
    return a;
}

PracticeShopAnswer Items(PracticeLedger& l, const std::string& request) {
    PracticeShopAnswer a{"bank items " + PsHex(request), {}};
    if (request.size() != 9 + SeqAndCheck) return {a.log + ": refused", {}};
    const uint8_t direction = bytes::At(request, 1);
    const PracticeShopItem it{bytes::GetU16(request, 2), bytes::GetU16(request, 4), bytes::At(request, 6)};
    const uint16_t count = bytes::GetU16(request, 7);
    // This iterator points into the bank, so it stays valid while the deposit loop erases from the
    // bag.
    auto stored = std::find_if(l.bank.begin(), l.bank.end(), [&](const PracticeStored& s) { return Same(s.item, it); });
    const auto held = std::count_if(l.bag.begin(), l.bag.end(), [&](const PracticeShopItem& b) { return Same(b, it); });
    if (count == 0 || direction > 1) return {a.log + ": refused", {}};
    if (direction == 0) {
        if (held < count) return {a.log + ": refused, not carried", {}};
        // The bag holds one entry per copy, so a deposit of 3 erases three entries. The check on
        // held guarantees that each search finds one.
        for (uint16_t k = 0; k < count; ++k)
            l.bag.erase(std::find_if(l.bag.begin(), l.bag.end(), [&](const PracticeShopItem& b) { return Same(b, it); }));
        if (stored == l.bank.end()) l.bank.push_back({it, count});
        else stored->count = static_cast<uint16_t>(stored->count + count);
    } else {
        if (stored == l.bank.end() || stored->count < count) return {a.log + ": refused, not stored", {}};
        // Checked for the whole count before anything moves: with 514 entries in the bag and room
        // for 515, withdrawing 2 is refused and none is handed out.
        if (l.bag.size() + count > PracticeShop::BagRoom) return {a.log + ": refused, no room", {}};
        l.bag.insert(l.bag.end(), count, it);
        stored->count = static_cast<uint16_t>(stored->count - count);
        // Dropping the emptied entry keeps zero counts out of the bank list. The reply below uses
        // it and count, not the erased entry.
        if (stored->count == 0) l.bank.erase(stored);
    }
    std::string m{char(39), static_cast<char>(direction)};
    bytes::PutU16(m, it.item);
    bytes::PutU16(m, it.value);
    bytes::PutU16(m, count);
    bytes::PutI32(m, static_cast<int32_t>(l.money));
    bytes::PutU8(m, it.uses);
    a.replies.push_back(m);
    return a;
}

PracticeShopAnswer StoreOffer(const std::string& request) {
    PracticeShopAnswer a{"bank store offer " + PsHex(request), {}};
    if (request.size() != 6) return {a.log + ": refused", {}};
    // Returns the request's five bytes after the type unchanged, followed by the fee. The ledger
    // is not touched, so nothing is charged here.
    std::string m = char(136) + request.substr(1, 5);
    bytes::PutU32(m, PracticeShop::StoreFee);
    a.replies.push_back(m);
    return a;
}

std::string Prices() {
    std::string prices(1, char(27));
    for (const PracticeShopOffer& o : PracticeShopPurchases()) {
        prices += Item5(o.item);
        bytes::PutI32(prices, o.price);
    }
    return prices;
}

PracticeShopAnswer OpenShop(const std::string& request) {
    PracticeShopAnswer a{"npc action " + PsHex(request), {}};
    std::string stock{char(9), char(0)};
    for (const PracticeShopOffer& o : PracticeShopStock()) {
        bytes::PutU16(stock, o.item.item);
        bytes::PutU16(stock, o.item.value);
        bytes::PutI32(stock, o.price);
    }
    a.replies = {stock, Prices()};
    return a;
}

// Received objects come as raw [0xC1][1][sub] requests, without the sequence and check byte.
PracticeShopAnswer ReceivedList(PracticeLedger& l, const std::string& request) {
    PracticeShopAnswer a{"received list " + PsHex(request), {}};
    if (request.size() != 4) return {a.log + ": refused", {}};
    // The smallest of the requested room, 50 and the number held wins: room for 80 with 60 held
    // lists 50.
    const size_t room = std::min<size_t>(bytes::At(request, 3), 50);
    const size_t n = std::min(room, l.received.size());
    std::string m{char(93), char(1), char(1), char(1)};
    bytes::PutU16(m, static_cast<uint16_t>(n));
    for (size_t i = 0; i < n; ++i) {
        const PracticeReceived& r = l.received[i];
        bytes::PutU16(m, 16);
        bytes::PutU32(m, r.key);
        bytes::PutU32(m, 0);
        bytes::PutU32(m, r.item);
        bytes::PutU32(m, r.count);
    }
    a.replies.push_back(m);
    return a;
}

// The key alone selects the object; the index is only checked for range. All refusals come before
// the first change, so a refused object stays claimable under its key.
PracticeShopAnswer ReceivedClaim(PracticeLedger& l, PracticeShopScript& script, const std::string& request) {
    PracticeShopAnswer a{"received claim " + PsHex(request), {}};
    if (request.size() != 8) return {a.log + ": refused", {}};
    const uint32_t key = bytes::GetU32(request, 3);
    const uint8_t index = bytes::At(request, 7);
    const auto held = std::find_if(l.received.begin(), l.received.end(), [key](const PracticeReceived& r) { return r.key == key; });
    if (index < 1 || index > 50 || held == l.received.end()) return {a.log + ": refused, not held", {}};
    // Reached only by a claim for a held key, so an invalid claim does not use up a scripted
    // refusal.
    if (script.refuseClaims > 0) {
        --script.refuseClaims;
        return {a.log + ": refused by the script", {}};
    }
    if (l.bag.size() + held->count > PracticeShop::BagRoom) return {a.log + ": refused, no room", {}};
    const PracticeShopItem given{held->item, 0, 1};
    for (uint16_t left = held->count; left > 0;) {  // the bag message counts at most 255 copies
        // A count of 300 goes out as two messages, 255 and then 45.
        const uint8_t n = static_cast<uint8_t>(std::min<uint16_t>(left, 255));
        std::string m(1, char(119));
        m += Item5(given);
        bytes::PutU8(m, n);
        a.replies.push_back(m);
        left = static_cast<uint16_t>(left - n);
    }
    l.bag.insert(l.bag.end(), held->count, given);
    // Must follow the insert, which still reads held->count. The closing message takes its key
    // from the request, not from the erased entry.
    l.received.erase(held);
    std::string done{char(93), char(1), char(3)};
    bytes::PutU32(done, key);
    bytes::PutU8(done, 0);
    a.replies.push_back(done);
    return a;
}

}  // namespace

// Matches on the item number alone, so copies with different value or uses are added together,
// unlike in Same.
int32_t PracticeLedger::Count(uint16_t item) const {
    return static_cast<int32_t>(std::count_if(bag.begin(), bag.end(), [item](const PracticeShopItem& b) { return b.item == item; }));
}

// Built on the first call and shared afterwards, so iterators taken by one caller stay comparable
// with end() from the same reference.
const std::vector<PracticeShopOffer>& PracticeShopStock() {
    static const std::vector<PracticeShopOffer> stock = {{{20001, 3, 1}, 30}, {{12001, 0, 50}, 400}};
    return stock;
}

const std::vector<PracticeShopOffer>& PracticeShopPurchases() {
    // The medicine is bought back on the page the shop's first good (also a medicine) deals with.
    static const std::vector<PracticeShopOffer> buys = {{{45001, 0, 30}, 25}, {{11001, 0, 50}, 300}, {{20001, 3, 1}, 20}};
    return buys;
}

// The ledger is created on first use and kept for the life of this object. Map references survive
// later insertions, so a caller may hold one while other characters' ledgers are added.
PracticeLedger& PracticeShop::LedgerOf(int32_t ownId) {
    auto it = ledgers_.find(ownId);
    if (it != ledgers_.end()) return it->second;
    const PracticeRole& role = ThePracticeRole();
    PracticeLedger l;
    const auto money = role.attrs.find(60);
    l.money = money == role.attrs.end() ? 0 : static_cast<uint32_t>(money->second);
    for (const PracticeRole::Item& i : role.bag) l.bag.push_back({i.item, i.value, i.uses});
    // The entry message lists the worn items in the bag too: each takes one bag copy.
    for (const PracticeRole::Item& w : role.worn) {
        const auto copy = std::find_if(l.bag.begin(), l.bag.end(), [&](const PracticeShopItem& b) {
            return Same(b, {w.item, w.value, w.uses});
        });
        // Removes one matching copy per worn item: two equal copies with one worn leave one in the
        // bag. A worn item without a match changes nothing.
        if (w.item != 0 && copy != l.bag.end()) l.bag.erase(copy);
    }
    // The world's welcome gift (practice_items.cpp, message 119): two more medicines.
    l.bag.insert(l.bag.end(), 2, PracticeShopItem{20001, 3, 1});
    return ledgers_.emplace(ownId, std::move(l)).first->second;
}

PracticeShopAnswer PracticeShop::Answer(int32_t ownId, const std::string& request) {
    if (request.empty()) return {};
    const uint8_t type = bytes::At(request, 0);
    // Also establishes that a 0xC1 request has at least three bytes, which the dispatch below
    // relies on when it reads the third.
    const bool ours = (type == 9 && request.size() == 3 + SeqAndCheck && bytes::GetU16(request, 1) == ShopAction) ||
                      type == 10 || type == 50 || type == 43 || type == 35 || type == 33 || type == 34 ||
                      type == 113 ||
                      (type == 0xC1 && request.size() >= 3 && bytes::At(request, 1) == 1 &&
                       (bytes::At(request, 2) == 2 || bytes::At(request, 2) == 3));
    if (!ours) return {};
    // The refresh answers with the prices again, which lets the shop window close.
    if (type == 43) return {"shop refresh " + PsHex(request), {Prices()}};
    // Runs before the ledger is fetched and before any helper, so a dropped request changes no
    // ledger and uses no scripted status. Opening the bank and the refresh above are never
    // dropped.
    if (script.dropAnswers > 0 && type != 35) {
        --script.dropAnswers;
        return {"answer dropped " + PsHex(request), {}};
    }
    PracticeLedger& l = LedgerOf(ownId);
    switch (type) {
        case 9: return OpenShop(request);
        case 10: return Buy(l, script, request);
        case 50: return Sell(l, script, request);
        case 35: return {"bank open " + PsHex(request), {Contents(l)}};
        case 33: return Money(l, request);
        case 34: return Items(l, request);
        case 113: return StoreOffer(request);
        case 0xC1: return bytes::At(request, 2) == 3 ? ReceivedList(l, request) : ReceivedClaim(l, script, request);
        default: return {};
    }
}
