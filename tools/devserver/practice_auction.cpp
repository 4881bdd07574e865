/*
 * Runs an auction house of four channels, an item mall, a card market and bounty requests in
 * memory, turning each client request into a log line and messages addressed to character ids.
 * Answer dispatches on the first bytes; money and bags live in the ledgers of the PracticeShop
 * passed in, while lots, watchers, card offers and mall points are kept here. Listing and bidding
 * move neither goods nor money: Settle does that and then brings up the next queued lot. Opening
 * the house adds a character to watching, the set that hears of channel changes.
 */
#include "devserver/practice_auction.h"

#include <algorithm>
#include <cstdio>

#include "base/bytes.h"
#include "devserver/practice_itemlists.h"

namespace {

constexpr uint16_t PaLicence = 40147;

std::string PaHex(const std::string& bytes) {
    std::string out;
    char b[4];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02X", c);
        if (!out.empty()) out += ' ';
        out += b;
    }
    return out;
}

// Units that differ in value or uses do not count as the same goods, either when free units are
// counted or when sold ones are removed.
bool PaSame(const PracticeShopItem& a, const PracticeShopItem& b) {
    return a.item == b.item && a.value == b.value && a.uses == b.uses;
}

PracticeRelay PaTo(int32_t id, std::string message) { return {std::move(message), false, {id}}; }

// 56: kind, a byte (the channel), item, value, uses, count, amount, then four spare bytes.
std::string PaResult(uint8_t kind, uint8_t channel, const PracticeShopItem& item, uint8_t count, uint32_t amount) {
    // The message is 17 bytes long whatever the kind. Callers here pass the receiver's own money
    // as the amount, except for kind 8, which carries 0.
    std::string m{char(56), static_cast<char>(kind), static_cast<char>(channel)};
    bytes::PutU16(m, item.item);
    bytes::PutU16(m, item.value);
    bytes::PutU8(m, item.uses);
    bytes::PutU8(m, count);
    bytes::PutI32(m, static_cast<int32_t>(amount));
    bytes::PutI32(m, 0);
    return m;
}

std::string PaMoney(uint32_t money) {
    std::string m{char(50), char(111)};
    bytes::PutI32(m, static_cast<int32_t>(money));
    return m;
}

// The bag holds one entry per unit, so a count of 3 erases three equal entries. erase returns the
// following position, which is why only the other branch advances. The walk ends at the bag's end
// if fewer are held.
void PaRemoveUnits(PracticeLedger& l, const PracticeShopItem& item, int32_t count) {
    for (auto it = l.bag.begin(); it != l.bag.end() && count > 0;) {
        if (PaSame(*it, item)) {
            it = l.bag.erase(it);
            --count;
        } else {
            ++it;
        }
    }
}

// Adds count separate entries to the bag but returns a single message that announces them
// together.
std::string PaAddUnits(PracticeLedger& l, const PracticeShopItem& item, uint8_t count) {
    l.bag.insert(l.bag.end(), count, item);
    std::string m(1, char(119));
    bytes::PutU16(m, item.item);
    bytes::PutU16(m, item.value);
    bytes::PutU8(m, item.uses);
    bytes::PutU8(m, count);
    return m;
}

}  // namespace

// A character asked about for the first time gets StartPoints; later calls find the stored value.
// The result is a reference, so a subtraction by the caller is kept.
uint32_t& PracticeAuction::PointsOf(int32_t id) { return points.try_emplace(id, StartPoints).first->second; }

// Listed units stay in the seller's bag, so those promised on any channel, on offer or queued, are
// subtracted here. With 5 held, 2 on offer and 2 queued, 1 is free and a further lot of 2 is
// refused.
int32_t PracticeAuction::FreeUnits(int32_t seller, const PracticeShopItem& item, PracticeShop& shop) const {
    int32_t held = 0;
    for (const PracticeShopItem& b : shop.LedgerOf(seller).bag) held += PaSame(b, item) ? 1 : 0;
    for (const Channel& c : channels) {
        if (c.current && c.lot.seller == seller && PaSame(c.lot.item, item)) held -= c.lot.count;
        for (const Lot& q : c.queue)
            if (q.seller == seller && PaSame(q.item, item)) held -= q.count;
    }
    return held;
}

// The channel must be 1 to 4, since it becomes an index here without a test; the callers in this
// file see to that first.
std::string PracticeAuction::ChannelState(int32_t channel) const {
    const Channel& c = channels[static_cast<size_t>(channel - 1)];
    std::string m{char(55), static_cast<char>(channel)};
    const Lot none;
    // An idle channel sends an empty lot in place of a real one, so the part before the queue
    // keeps its length.
    const Lot& lot = c.current ? c.lot : none;
    bytes::PutU16(m, lot.item.item);
    bytes::PutU16(m, lot.item.value);
    bytes::PutU8(m, lot.item.uses);
    bytes::PutU8(m, lot.count);
    // A holder of 0 means no bid yet, and the seller's id goes out instead.
    bytes::PutI32(m, lot.holder != 0 ? lot.holder : lot.seller);
    bytes::PutU8(m, lot.counter);
    bytes::PutI32(m, lot.price);
    // A queued lot takes 6 bytes and shows neither its seller nor its price.
    for (const Lot& q : c.queue) {
        bytes::PutU16(m, q.item.item);
        bytes::PutU16(m, q.item.value);
        bytes::PutU8(m, q.item.uses);
        bytes::PutU8(m, q.count);
    }
    return m;
}

PracticeRelay PracticeAuction::ToWatchers(std::string message) const {
    // The receivers are fixed when the message is built; a character who opens the house
    // afterwards is not among them.
    return {std::move(message), false, std::vector<int32_t>(watching.begin(), watching.end())};
}

PracticeAuctionAnswer PracticeAuction::Answer(int32_t ownId, const std::string& ownName, const std::string& request,
                                              PracticeShop& shop) {
    if (request.empty()) return {};
    const auto type = static_cast<uint8_t>(request[0]);
    // A lone type byte also gives sub 0, so the branches that need more bytes test the size
    // themselves.
    const uint8_t sub = request.size() > 1 ? static_cast<uint8_t>(request[1]) : 0;
    PracticeAuctionAnswer a;
    // ---- the auction house ----
    if (type == 52 && request.size() == 1) {
        a.log = "auction open " + PaHex(request);
        // The four states below go to the opener alone; later changes reach it through this set.
        watching.insert(ownId);
        for (int32_t c = 1; c <= 4; ++c) a.relays.push_back(PaTo(ownId, ChannelState(c)));
        return a;
    }
    if (type == 36 && request.size() == 2 && sub == 2) {
        watching.erase(ownId);
        return {"auction close " + PaHex(request), {}};
    }
    if (type == 53) {
        a.log = "auction list " + PaHex(request);
        if (request.size() != 13) return {a.log + ": refused, 13 bytes expected", {}};
        const uint8_t channel = sub;
        const PracticeShopItem item{bytes::GetU16(request, 2), bytes::GetU16(request, 4), bytes::At(request, 6)};
        const uint8_t count = bytes::At(request, 7);
        const int32_t price = bytes::GetI32(request, 8);
        if (channel < 1 || channel > 4 || count == 0 || price <= 0 || price >= 12000000)
            return {a.log + ": refused, out of range", {}};
        // This follows the range checks, so a malformed listing does not use up a scripted drop. A
        // dropped listing creates no lot and sends nothing.
        if (script.dropAnswers > 0) {
            --script.dropAnswers;
            return {a.log + ": answer dropped", {}};
        }
        Channel& c = channels[channel - 1u];
        const PracticeLedger& l = shop.LedgerOf(ownId);
        // A channel holds one lot on offer and up to five queued. A scripted refusal, a full queue
        // and too few free units all give the same kind 2 answer.
        if (script.refuseLots > 0 || c.queue.size() >= 5 || FreeUnits(ownId, item, shop) < count) {
            if (script.refuseLots > 0) --script.refuseLots;
            a.relays.push_back(PaTo(ownId, PaResult(2, channel, item, count, l.money)));
            return {a.log + ": refused", a.relays};
        }
        const Lot lot{ownId, item, count, price, 0, 0};
        if (!c.current) {
            c.current = true;
            c.lot = lot;
        } else {
            c.queue.push_back(lot);
        }
        a.relays.push_back(PaTo(ownId, PaResult(1, channel, item, count, l.money)));
        // The result above goes to the seller alone, while the new state goes to whoever is
        // watching.
        a.relays.push_back(ToWatchers(ChannelState(channel)));
        return a;
    }
    if (type == 54) {
        a.log = "auction bid " + PaHex(request);
        if (request.size() != 7) return {a.log + ": refused, 7 bytes expected", {}};
        const uint8_t channel = sub;
        const int32_t amount = bytes::GetI32(request, 2);
        if (channel < 1 || channel > 4) return {a.log + ": refused, no channel", {}};
        Channel& c = channels[channel - 1u];
        // A bid must exceed the price, so a lot at 100 needs at least 101, the first bid included.
        // Listed prices are positive, so an amount that passes that test is positive too and the
        // cast to unsigned is exact. The money is only compared here, not set aside.
        if (!c.current || c.lot.seller == ownId || amount <= c.lot.price ||
            shop.LedgerOf(ownId).money < static_cast<uint32_t>(amount))
            return {a.log + ": refused", {}};
        c.lot.holder = ownId;
        c.lot.price = amount;
        c.lot.counter = 0;
        std::string m(1, char(58));
        bytes::PutI32(m, ownId);
        bytes::PutU8(m, channel);
        bytes::PutI32(m, amount);
        a.relays.push_back(ToWatchers(m));
        return a;
    }
    if (type == 148 && sub == 19 && request.size() == 2) {
        a.log = "auction own lots " + PaHex(request);
        std::string m{char(181), char(32)};
        // Position 0 is the lot on offer and the queue counts from 1. Each own lot adds 4 bytes:
        // channel, item, position.
        for (uint8_t c = 1; c <= 4; ++c) {
            const Channel& ch = channels[c - 1u];
            auto put = [&](const Lot& lot, uint8_t position) {
                if (lot.seller != ownId) return;
                bytes::PutU8(m, c);
                bytes::PutU16(m, lot.item.item);
                bytes::PutU8(m, position);
            };
            if (ch.current) put(ch.lot, 0);
            for (size_t q = 0; q < ch.queue.size(); ++q) put(ch.queue[q], static_cast<uint8_t>(q + 1));
        }
        a.relays.push_back(PaTo(ownId, m));
        return a;
    }
    // ---- the item mall ----
    if (type == 0xC1 && request.size() == 3 && sub == 6 && static_cast<uint8_t>(request[2]) == 2) {
        a.log = "mall catalogue " + PaHex(request);
        // The catalogue itself is the item-list answer's (practice_itemlists.h); the mall shows the points.
        a.relays.push_back(PaTo(ownId, PaMoney(PointsOf(ownId))));
        return a;
    }
    if (type == 49 && request.size() == 2 && sub == 119) {
        a.log = "mall open " + PaHex(request);
        a.relays.push_back(PaTo(ownId, PaMoney(PointsOf(ownId))));
        return a;
    }
    if (type == 159 && sub == '3') {
        a.log = "mall buy " + PaHex(request);
        // A sub-code of '3' implies at least two bytes, so the subtraction cannot wrap.
        if ((request.size() - 2) % 4 != 0 || request.size() == 2) return {a.log + ": refused, whole pairs expected", {}};
        uint64_t total = 0;
        // The first pass only checks and adds up, so one unsold item or a count outside 1 to 50
        // refuses the whole order before points or bag change.
        for (size_t at = 2; at + 4 <= request.size(); at += 4) {
            const uint16_t item = bytes::GetU16(request, at), count = bytes::GetU16(request, at + 2);
            const PracticeMallGoods* g = PracticeMallGoodsOf(item);
            if (!g || count == 0 || count > 50) {
                a.relays.push_back(PaTo(ownId, std::string{char(50), char(95), char(8)}));
                return {a.log + ": refused, not sold", a.relays};
            }
            // The sum is 64 bits wide so that a long order does not wrap below the points test.
            // Once it has passed, it is at most a 32-bit balance and the cast below loses nothing.
            total += uint64_t{count} * g->price;
        }
        uint32_t& have = PointsOf(ownId);
        if (total > have) {
            a.relays.push_back(PaTo(ownId, std::string{char(50), char(95), char(6)}));
            return {a.log + ": refused, points", a.relays};
        }
        have -= static_cast<uint32_t>(total);
        PracticeLedger& l = shop.LedgerOf(ownId);
        // The second pass hands out the goods, with one message per pair. Counts were held to 50
        // above, so they fit the single byte.
        for (size_t at = 2; at + 4 <= request.size(); at += 4)
            a.relays.push_back(PaTo(ownId, PaAddUnits(l, {bytes::GetU16(request, at), 0, 1},
                                                      static_cast<uint8_t>(bytes::GetU16(request, at + 2)))));
        a.relays.push_back(PaTo(ownId, std::string{char(50), char(95), char(1)}));
        a.relays.push_back(PaTo(ownId, PaMoney(have)));
        return a;
    }
    // ---- the card market ----
    if (type == 0x9B && (sub == 0x3B || sub == 0x41)) {
        // id, number, password, money u32, count u16, item u16, u16 0, uses u8
        const size_t number = sub == 0x3B ? 10 : 16;
        // The password has no length field: it is what remains beyond the fixed 27 bytes, or 33
        // for 0x41. A 0x3B request of 35 bytes thus carries 8 password bytes, and a 0x41 request
        // must be 49 bytes long.
        const size_t fixed = 2 + 4 + number + 4 + 2 + 2 + 2 + 1;
        if (request.size() <= fixed) return {"card sell (short, not logged): refused", {}};
        const size_t password = request.size() - fixed;
        const size_t passwordAt = 6 + number;
        // Only the parts before and after the password are turned into hex. Both cuts depend on
        // the layout above, and a shift of either would put password bytes into the log.
        a.log = "card sell " + PaHex(request.substr(0, passwordAt)) + " [password not logged] " +
                PaHex(request.substr(passwordAt + password));
        if (sub == 0x41 && password != 16) return {a.log + ": refused", {}};
        const size_t tail = passwordAt + password;
        // A seller may have one offer at a time, whichever kind it is; a second is answered with
        // code 5.
        const bool already = std::any_of(offers.begin(), offers.end(), [&](const CardOffer& o) { return o.seller == ownId; });
        if (already) {
            a.relays.push_back(PaTo(ownId, std::string{char(169), char(106), char(5)}));
            return a;
        }
        CardOffer o;
        o.seller = ownId;
        o.name = ownName.substr(0, 16);
        // Counted from the end of the password: price at 0, count at 4, item at 6, two bytes
        // passed over at 8, uses at 10.
        o.price = bytes::GetI32(request, tail);
        o.count = bytes::GetU16(request, tail + 4);
        o.item = bytes::GetU16(request, tail + 6);
        o.uses = bytes::At(request, tail + 10);
        o.kind = sub == 0x41 ? 1 : 0;
        if (o.price == 0) o.price = -1;  // no money asked
        offers.push_back(o);
        a.relays.push_back(PaTo(ownId, std::string{char(169), char(106), char(1)}));
        return a;
    }
    if (type == 0x9B && (sub == 0x3D || sub == 0x43)) {
        a.log = "card buy " + PaHex(request);
        if (request.size() != 6) return {a.log + ": refused", {}};
        const int32_t seller = bytes::GetI32(request, 2);
        const uint8_t kind = sub == 0x43 ? 1 : 0;
        const auto o = std::find_if(offers.begin(), offers.end(),
                                    [&](const CardOffer& x) { return x.seller == seller && x.kind == kind; });
        PracticeLedger& l = shop.LedgerOf(ownId);
        // The test for end must come first, as the others read the offer. A price of -1 skips both
        // the money test and the transfer below. Buying one's own offer fails like a missing one.
        if (o == offers.end() || seller == ownId || (o->price > 0 && l.money < static_cast<uint32_t>(o->price))) {
            a.relays.push_back(PaTo(ownId, std::string{char(169), char(108), char(2)}));
            return a;
        }
        if (o->price > 0) {
            l.money -= static_cast<uint32_t>(o->price);
            shop.LedgerOf(seller).money += static_cast<uint32_t>(o->price);
        }
        // The offer is erased only after its price has been used, since erasing invalidates o.
        offers.erase(o);
        a.relays.push_back(PaTo(ownId, std::string{char(169), char(108), char(1)}));
        return a;
    }
    if (type == 0x9B && (sub == 0x3C || sub == 0x42) && request.size() == 2) {
        a.log = "card cancel " + PaHex(request);
        const uint8_t kind = sub == 0x42 ? 1 : 0;
        // Seller and kind must both match, so 0x3C leaves an offer made with 0x41 in place and is
        // answered with 2.
        const auto o = std::find_if(offers.begin(), offers.end(),
                                    [&](const CardOffer& x) { return x.seller == ownId && x.kind == kind; });
        const bool found = o != offers.end();
        if (found) offers.erase(o);
        a.relays.push_back(PaTo(ownId, std::string{char(169), char(107), char(found ? 1 : 2)}));
        return a;
    }
    // ---- bounties ----
    if (type == 0x64) {
        a.log = "bounty post " + PaHex(request);
        // The second byte counts the variable part: with 5 there, the request must be 2 + 5 + 4 =
        // 11 bytes long. A good post is only logged.
        if (request.size() < 2 || request.size() != 2u + sub + 4u) return {a.log + ": refused", {}};
        return a;
    }
    if (type == 0x65 && request.size() == 1) {
        a.log = "bounty licence " + PaHex(request);
        PracticeLedger& l = shop.LedgerOf(ownId);
        // A character who already holds the licence gets code 2 and no second one.
        if (l.Count(PaLicence) > 0) {
            a.relays.push_back(PaTo(ownId, std::string{char(116), char(2)}));
            return a;
        }
        l.bag.push_back({PaLicence, 0, 1});
        a.relays.push_back(PaTo(ownId, std::string{char(116), char(1)}));
        return a;
    }
    return {};
}

// A lot ends only through this call, as neither listing nor bidding closes one. The sale is booked
// first, then the next lot is brought up, and the watchers are told last.
PracticeAuctionAnswer PracticeAuction::Settle(int32_t channel, PracticeShop& shop) {
    if (channel < 1 || channel > 4) return {"auction settle: no channel " + std::to_string(channel), {}};
    Channel& c = channels[static_cast<size_t>(channel - 1)];
    if (!c.current) return {"auction settle: channel " + std::to_string(channel) + " has no lot", {}};
    PracticeAuctionAnswer a{"auction settle " + std::to_string(channel), {}};
    const Lot lot = c.lot;
    PracticeLedger& seller = shop.LedgerOf(lot.seller);
    if (lot.holder != 0 && lot.holder != lot.seller) {
        PracticeLedger& buyer = shop.LedgerOf(lot.holder);
        // Here the units leave the seller's bag for the first time. The result messages below are
        // built after the booking, so they carry the new balances.
        PaRemoveUnits(seller, lot.item, lot.count);
        seller.money += static_cast<uint32_t>(lot.price);
        // The bid set no money aside, so the buyer may hold less by now. Taking the smaller amount
        // keeps the unsigned balance from wrapping: with 80 left and a price of 100 it ends at 0.
        buyer.money -= std::min(buyer.money, static_cast<uint32_t>(lot.price));
        buyer.bag.insert(buyer.bag.end(), lot.count, lot.item);
        a.relays.push_back(PaTo(lot.seller, PaResult(4, static_cast<uint8_t>(channel), lot.item, lot.count, seller.money)));
        a.relays.push_back(PaTo(lot.holder, PaResult(9, static_cast<uint8_t>(channel), lot.item, lot.count, buyer.money)));
        a.log += ": sold to " + std::to_string(lot.holder) + " for " + std::to_string(lot.price);
    } else {
        // The units never left the bag, so an unsold lot needs no return; replacing the lot below
        // makes them free to list again.
        a.relays.push_back(PaTo(lot.seller, PaResult(5, static_cast<uint8_t>(channel), lot.item, lot.count, seller.money)));
        a.log += ": unsold";
    }
    c.current = !c.queue.empty();
    // The front lot is copied out before it is erased from the queue. With an empty queue the
    // blank lot clears the old seller and holder.
    c.lot = c.current ? c.queue.front() : Lot{};
    if (c.current) {
        c.queue.erase(c.queue.begin());
        a.relays.push_back(PaTo(c.lot.seller, PaResult(8, static_cast<uint8_t>(channel), c.lot.item, c.lot.count, 0)));
    }
    // Sent after the change of lots, so watchers see the next lot or an idle channel, not the one
    // just settled.
    a.relays.push_back(ToWatchers(ChannelState(channel)));
    return a;
}

PracticeAuctionAnswer PracticeAuction::CardOffers(int32_t ownId) const {
    std::string m{char(169), char(105)};
    // No count is sent: each offer takes 37 bytes, and an empty market is the two header bytes
    // alone.
    for (const CardOffer& o : offers) {
        bytes::PutI32(m, o.seller);
        bytes::PutU16(m, 300);  // points
        bytes::PutU16(m, 30);   // days
        bytes::PutI32(m, o.price);
        bytes::PutU16(m, o.count);
        bytes::PutU16(m, o.item);
        bytes::PutU16(m, 0);
        bytes::PutU8(m, o.uses);
        bytes::PutU8(m, static_cast<uint8_t>(o.name.size()));
        std::string name = o.name;
        // Zero bytes fill the name up to 16 so that the records keep equal length; the byte before
        // it gives the true length. Names were cut to 16 when the offer was made, so nothing is
        // lost here.
        name.resize(16, '\0');
        m += name;
        bytes::PutU8(m, o.kind);
    }
    return {"card offers " + std::to_string(offers.size()), {PaTo(ownId, m)}};
}
