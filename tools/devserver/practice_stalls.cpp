/*
 * Runs stalls in two ways: Chat plays scripted stall scenes for one client, and Request serves
 * trading between players. Both share the stalls kept by owner id, so a portable stall opened by a
 * chat command can be viewed through Request. A stall holds priced lines and a list of shown
 * goods; PsShownStall builds that list when the stall opens, and view and buy requests name a good
 * by its slot in it. Request checks everything before it moves goods or money, then returns
 * messages for one player or for all. Chat also sets counters that Request uses up: goods still to
 * be given, and purchases to refuse or drop.
 */
#include "devserver/practice_stalls.h"

#include <algorithm>
#include <cstring>

#include "base/bytes.h"

#include <algorithm>

namespace {

std::string StallSub(uint8_t sub) { return {char(189), static_cast<char>(sub)}; }

std::string StockRecord(uint8_t sub, uint16_t item, uint16_t count) {
    std::string m = StallSub(sub);
    bytes::PutU16(m, item);
    bytes::PutU16(m, 0);
    bytes::PutU16(m, count);
    m.push_back('\0');
    return m;
}

std::string PriceRecord(uint8_t sub, uint16_t item, uint16_t barter, uint16_t barterCount, int32_t price) {
    std::string m = StallSub(sub);
    bytes::PutU16(m, item);
    bytes::PutU16(m, 0);
    bytes::PutU16(m, barter);
    bytes::PutU16(m, barterCount);
    bytes::PutI32(m, price);
    return m;
}

// The result byte tells the side of the trade: the scripts and the real purchase both use 1 for
// goods sold and 2 for goods bought.
std::string TradeResult(uint8_t sub, uint8_t result, uint16_t item, uint16_t count) {
    std::string m = StallSub(sub);
    m.push_back(static_cast<char>(result));
    bytes::PutU16(m, item);
    bytes::PutU16(m, 0);
    bytes::PutU16(m, count);
    return m;
}

std::string PriceAnswer(uint8_t sub, uint16_t item, uint8_t result) {
    std::string m = StallSub(sub);
    bytes::PutU16(m, item);
    bytes::PutU16(m, 0);
    m.push_back(static_cast<char>(result));
    return m;
}

}  // namespace

namespace {
// Declared ahead because Chat calls it before its definition, which stands with the helpers for
// stalls between players.
std::string PsShownStall(int32_t owner, PracticeStalls::Stall& st, const std::pair<int32_t, int32_t>& at);
}  // namespace

PracticeStallAnswer PracticeStalls::Chat(int32_t ownId, std::string_view request, std::pair<int32_t, int32_t> at) {
    // True only when the first match ends the request, so "/stall" does not also catch
    // "/stallsell" or "/stallstreet", and the order of the tests below does not matter.
    const auto has = [&](const char* c) {
        const size_t at = request.find(c);
        return at != std::string_view::npos && at + std::strlen(c) == request.size();
    };
    constexpr uint8_t Portable = 20;  // the portable stall's sub-codes lie 20 above the street stall's
    if (has("/stall") || has("/stallstreet")) {
        // The shift turns stock sub-code 21 into 41 and price sub-code 32 into 52 for the portable
        // stall; the street stall keeps 21 and 32.
        const uint8_t shift = has("/stall") ? Portable : 0;
        std::vector<std::string> m;
        if (shift != 0) {
            std::string money = StallSub(53), days = StallSub(54);
            bytes::PutI32(money, Money);
            const double d = 1.5;
            uint64_t raw = 0;
            std::memcpy(&raw, &d, sizeof raw);
            bytes::PutLE(days, raw, 8);
            m = {StallSub(56), money, days};
            // Needs this->, because the local message string of the same name hides the member.
            this->money = Money;
            open = true;
        }
        m.push_back(StockRecord(21 + shift, Cloth, 5));
        m.push_back(PriceRecord(32 + shift, Cloth, Ore, 3, 0));
        // The scripted stock is keyed by item and value only, without the character id, and is
        // separate from the lines in stalls_ filled below.
        stock[{Cloth, 0}] += 5;
        if (shift == 0) return {"street stall stocked", m};
        // The same stall stands in the books between players: it shows on every client where the speaker
        // stands, and the others can view and buy its cloth.
        Stall& own = stalls_[ownId];
        const auto line = std::find_if(own.lines.begin(), own.lines.end(), [](const Line& l) { return l.item == Cloth && l.value == 0; });
        if (line == own.lines.end()) own.lines.push_back({Cloth, 0, GoodsUses, 5, Ore, 3, 0});
        else line->count = std::min(line->count + 5, 1000), line->priceItem = Ore, line->priceCount = 3, line->money = 0;
        own.open = own.portable = true;
        return {"portable stall opened", m, {PsShownStall(ownId, own, at)}};
    }
    if (has("/stallsell")) {
        // Sells at most four pieces and earns three Ore for each. From a stock of 5 the first call
        // sells 4 for 12 Ore, the next sells 1 for 3, and a further one reports a sale of 0.
        const int32_t sold = std::min(4, stock[{Cloth, 0}]);
        stock[{Cloth, 0}] -= sold;
        stock[{Ore, 0}] = std::min(1000, stock[{Ore, 0}] + 3 * sold);
        return {"stall sale of " + std::to_string(sold), {TradeResult(49, 1, Cloth, static_cast<uint16_t>(sold))}};
    }
    if (has("/stallbuy")) {
        bag[{Ore, 0}] += 2;
        return {"stall purchase", {TradeResult(49, 2, Ore, 2)}};
    }
    if (has("/stallrefuse")) return {"price change refused", {PriceAnswer(44, Cloth, 2)}};
    if (has("/stalldrop")) return {"price answer to be dropped", {PriceAnswer(44, Cloth, 3)}};
    if (has("/stallgoods")) {
        // Chat has no ledger to write to, so the pieces are only noted here; the next stall
        // request of this character puts them in the bag.
        granted_[ownId] += GoodsGiven;
        std::string given(1, char(119));
        bytes::PutU16(given, Cloth);
        bytes::PutU16(given, 0);
        bytes::PutU8(given, GoodsUses);
        bytes::PutU8(given, GoodsGiven);
        std::string level = StallSub(33);
        bytes::PutU16(level, 10);
        bytes::PutI32(level, 0);
        return {"stall goods given", {given, level}};
    }
    if (has("/stallbuyrefuse")) {
        // A counter and not a flag: giving the command twice refuses two purchases.
        ++refuseBuys;
        return {"the next stall purchase is refused", {}};
    }
    if (has("/stallbuydrop")) {
        ++dropBuys;
        return {"the next stall purchase's answers are dropped", {}};
    }
    if (has("/stallclose")) {
        std::string m = StallSub(47);
        bytes::PutI32(m, ownId);
        open = false;
        Stall& own = stalls_[ownId];
        own.open = false;
        // Without shown goods no slot number is valid any more. The priced lines stay, so the
        // stall can open again with its stock.
        own.shown.clear();
        return {"portable stall closed", {}, {m}};
    }
    return {};
}

// ---- stalls between players ----

namespace {

constexpr int32_t PsMostOfOneKind = 1000;
constexpr size_t PsMostKinds = 50;
constexpr size_t PsMostShown = 10;
constexpr int64_t PsMostPurse = 6'000'000;
constexpr size_t PsMostCarried = 300;

std::string PsPurse(int64_t money) {
    std::string m(1, char(123));
    bytes::PutU8(m, 60);
    bytes::PutU8(m, 1);
    bytes::PutU32(m, static_cast<uint32_t>(money));
    return m;
}

// A message goes either to the listed ids, with the flag false, or to everyone, with the flag true
// and the list empty.
PracticeRelay PsTo(int32_t id, std::string m) { return {std::move(m), false, {id}}; }
PracticeRelay PsToAll(std::string m) { return {std::move(m), true, {}}; }

// Each bag entry is a single piece, so the number of matching entries is the number held. The uses
// must match as well as item and value.
int32_t PsHeld(const PracticeLedger& l, uint16_t item, uint16_t value, uint8_t uses) {
    return static_cast<int32_t>(std::count_if(l.bag.begin(), l.bag.end(), [&](const PracticeShopItem& b) {
        return b.item == item && b.value == value && b.uses == uses;
    }));
}

void PsTakeFromBag(PracticeLedger& l, uint16_t item, uint16_t value, uint8_t uses, int32_t count) {
    for (auto it = l.bag.begin(); it != l.bag.end() && count > 0;) {
        if (it->item == item && it->value == value && it->uses == uses) {
            // Erasing yields the iterator to the next entry, so only the other branch steps
            // forward. The caller has checked with PsHeld that enough pieces exist; otherwise this
            // would quietly take fewer.
            it = l.bag.erase(it);
            --count;
        } else {
            ++it;
        }
    }
}

// The stall as the map shows it: the priced lines laid out (at most ten) and the hawking lines.
std::string PsShownStall(int32_t owner, PracticeStalls::Stall& st, const std::pair<int32_t, int32_t>& at) {
    // Slot numbers sent by clients index this list, so it is rebuilt only when a stall is shown
    // anew. It stores item and value, not a position in the lines, because lines are erased when
    // they sell out.
    st.shown.clear();
    for (const PracticeStalls::Line& l : st.lines)
        if (st.shown.size() < PsMostShown && l.count > 0 && (l.priceItem != 0 || l.priceCount != 0 || l.money != 0))
            st.shown.push_back({l.item, l.value});
    std::string m = StallSub(st.portable ? 46 : 26);
    bytes::PutI32(m, owner);
    // Only the portable message carries the position, so for a street stall the coordinates passed
    // in have no effect.
    if (st.portable) {
        bytes::PutI32(m, at.first);
        bytes::PutI32(m, at.second);
    }
    bytes::PutU8(m, 1);  // kind
    bytes::PutU8(m, 0);
    bytes::PutU8(m, static_cast<uint8_t>(st.shown.size()));
    for (size_t i = 0; i < st.shown.size(); ++i) {
        bytes::PutU8(m, static_cast<uint8_t>(i + 1));
        bytes::PutU16(m, st.shown[i].first);
    }
    uint8_t lines = 0;
    // Gathered apart, because the number of lines must be written before their text and empty
    // lines are not counted.
    std::string text;
    for (const std::string& h : st.hawking)
        if (!h.empty()) {
            ++lines;
            bytes::PutU8(text, static_cast<uint8_t>(h.size()));
            text += h;
        }
    bytes::PutU8(m, lines);
    m += text;
    if (st.portable) bytes::PutU8(m, 0);  // no title
    return m;
}

}  // namespace

// Reads the type and sub-code, settles goods still owed, then serves the sub-codes with their own
// layout (47, 50 and 45) before the switch that street and portable stalls share. An empty log in
// the result means the request was not for a stall.
PracticeStalls::Outcome PracticeStalls::Request(int32_t ownId, const std::string& request, const Ledgers& ledgerOf,
                                                std::pair<int32_t, int32_t> at) {
    Outcome out;
    bytes::Cursor c(request);
    if (c.U8() != 0xA0) return out;
    const uint8_t sub = c.U8();
    if (c.Overrun()) return out;
    const bool portable = sub >= 41;
    // Sub-codes 45, 47 and 50 must return before the switch, as this mapping does not suit them:
    // 45 would become 24, the street set-up.
    const uint8_t base = portable ? static_cast<uint8_t>(sub - 21) : sub;  // 41..44 -> 20..23, 48 -> 27
    const bool mine = (sub >= 20 && sub <= 25) || sub == 27 || (sub >= 41 && sub <= 48) || sub == 50;
    if (!mine) return out;
    out.log = "stall request " + bytes::Hex(request);
    // The reason goes to the log only; the client gets no message. Cases that owe the client an
    // answer build a result byte of their own.
    const auto refuse = [&](const char* why) {
        out.log += " refused: " + std::string(why);
        out.relays.clear();
        return out;
    };
    const uint8_t answerShift = portable ? 20 : 0;
    Stall& own = stalls_[ownId];
    PracticeLedger& ledger = ledgerOf(ownId);
    // Runs before any sub-code is served, so goods given by the chat command can already be put in
    // the stall by this very request.
    for (; granted_[ownId] > 0; --granted_[ownId]) ledger.bag.push_back({Cloth, 0, GoodsUses});
    const auto findLine = [](Stall& st, uint16_t item, uint16_t value) {
        return std::find_if(st.lines.begin(), st.lines.end(), [&](const Line& l) { return l.item == item && l.value == value; });
    };
    if (sub == 47) {
        const int32_t seller = c.I32();
        const uint8_t slot = c.U8();
        if (c.Overrun() || c.Remaining() != 0) return refuse("malformed");
        // An unknown seller gets a new entry here; its list of shown goods is empty, so the slot
        // test refuses it.
        Stall& st = stalls_[seller];
        if (!st.open || slot < 1 || slot > st.shown.size()) return refuse("no such stall good");
        const auto line = findLine(st, st.shown[slot - 1u].first, st.shown[slot - 1u].second);
        // A sold-out good keeps its slot but loses its line, so the lookup through the slot can
        // fail here.
        if (line == st.lines.end()) return refuse("sold out");
        // The answer follows the kind of the seller's stall, since this one request serves both
        // kinds.
        std::string m = StallSub(st.portable ? 48 : 28);
        bytes::PutU16(m, line->item);
        bytes::PutU16(m, line->value);
        bytes::PutU16(m, static_cast<uint16_t>(line->count));
        bytes::PutU16(m, line->priceItem);
        bytes::PutU16(m, line->priceCount);
        bytes::PutI32(m, line->money);
        out.relays.push_back(PsTo(ownId, m));
        return out;
    }
    if (sub == 50) {
        const uint32_t amount = c.U32();
        if (c.Overrun() || c.Remaining() != 0) return refuse("malformed");
        // The sum is made in 64 bits so it cannot wrap before the comparison. A purse of 5,999,000
        // can take 1,000 more but not 1,001.
        if (amount == 0 || amount > own.takings || ledger.money + int64_t{amount} > PsMostPurse) return refuse("not held");
        own.takings -= amount;
        ledger.money += amount;
        std::string takings = StallSub(53);
        bytes::PutI32(takings, static_cast<int32_t>(own.takings));
        out.relays = {PsTo(ownId, takings), PsTo(ownId, PsPurse(ledger.money))};
        return out;
    }
    if (sub == 45) {
        // The two bytes must be present, but their values are not used.
        c.U8();
        c.U8();
        if (c.Overrun() || c.Remaining() != 0) return refuse("malformed");
        if (own.open) return refuse("already set up");
        own.open = own.portable = true;
        out.relays = {PsTo(ownId, StallSub(56)), PsToAll(PsShownStall(ownId, own, at))};
        return out;
    }
    switch (base) {
        case 20: {  // put in
            const uint16_t item = c.U16(), value = c.U16();
            const uint8_t uses = c.U8();
            const uint16_t count = c.U16();
            if (c.Overrun() || c.Remaining() != 0) return refuse("malformed");
            // Goods and prices change only while the stall is closed, so what buyers were shown
            // keeps matching the lines.
            if (own.open) return refuse("at a stall");
            auto line = findLine(own, item, value);
            if (count == 0 || PsHeld(ledger, item, value, uses) < count) return refuse("not in the bag");
            if (line == own.lines.end() && own.lines.size() >= PsMostKinds) return refuse("no free kind");
            // With 998 pieces already in the line, two more fit and three are refused.
            if (line != own.lines.end() && line->count + count > PsMostOfOneKind) return refuse("more than 1000");
            PsTakeFromBag(ledger, item, value, uses, count);
            // A new line has no price, so it is not shown until the price request sets one.
            if (line == own.lines.end()) own.lines.push_back({item, value, uses, count, 0, 0, 0});
            else line->count += count;
            std::string m = StallSub(22 + answerShift);
            // The client gets back the body of its own request, without the two leading bytes.
            m += request.substr(2);
            out.relays.push_back(PsTo(ownId, m));
            return out;
        }
        case 21: {  // take back
            const uint16_t item = c.U16(), value = c.U16(), count = c.U16();
            if (c.Overrun() || c.Remaining() != 0) return refuse("malformed");
            if (own.open) return refuse("at a stall");
            auto line = findLine(own, item, value);
            if (line == own.lines.end() || count == 0 || line->count < count) return refuse("not in the stall");
            // Kept aside because the line may be erased before the bag and the answer need it.
            const uint8_t uses = line->uses;
            line->count -= count;
            if (line->count == 0) own.lines.erase(line);
            for (int32_t i = 0; i < count; ++i) ledger.bag.push_back({item, value, uses});
            std::string m = StallSub(23 + answerShift);
            bytes::PutU16(m, item);
            bytes::PutU16(m, value);
            bytes::PutU8(m, uses);
            bytes::PutU16(m, count);
            out.relays.push_back(PsTo(ownId, m));
            return out;
        }
        case 22: {  // price
            const uint16_t item = c.U16(), value = c.U16(), priceItem = c.U16(), priceCount = c.U16();
            const int32_t money = c.I32();
            if (c.Overrun() || c.Remaining() != 0) return refuse("malformed");
            auto line = findLine(own, item, value);
            // The barter item and its count must be both zero or both set. All zeros are accepted
            // too and take the line off sale.
            const bool ok = !own.open && line != own.lines.end() && money >= 0 && (priceItem == 0) == (priceCount == 0);
            if (ok) {
                line->priceItem = priceItem;
                line->priceCount = priceCount;
                line->money = money;
            } else {
                out.log += " refused";
            }
            std::string m = StallSub(24 + answerShift);
            bytes::PutU16(m, item);
            bytes::PutU16(m, value);
            bytes::PutU8(m, ok ? 1 : 2);
            out.relays.push_back(PsTo(ownId, m));
            return out;
        }
        case 23: {  // hawking line
            const uint8_t n = c.U8();
            if (c.Overrun()) return refuse("malformed");
            const std::string text(c.Bytes(c.Remaining()));
            // Line n is stored at index n - 1, so n must be 1 to 5. An empty text is valid and
            // removes the line, as PsShownStall skips empty ones.
            const bool ok = n >= 1 && n <= 5 && text.size() <= 20 && !own.open;
            if (ok) own.hawking[n - 1u] = text;
            std::string m = StallSub(25 + answerShift);
            bytes::PutU8(m, n);
            bytes::PutU8(m, ok ? 1 : 2);
            out.relays.push_back(PsTo(ownId, m));
            return out;
        }
        case 24: {  // set up (street)
            if (c.Remaining() != 0) return refuse("malformed");
            if (own.open) return refuse("already set up");
            // Unlike the portable stall, a street stall opens only with at least one priced line.
            const bool priced = std::any_of(own.lines.begin(), own.lines.end(), [](const Line& l) {
                return l.priceItem != 0 || l.money != 0;
            });
            if (!priced) return refuse("nothing for sale");
            own.open = true;
            own.portable = false;
            out.relays.push_back(PsToAll(PsShownStall(ownId, own, {0, 0})));
            return out;
        }
        case 25: {  // pack up
            if (c.Remaining() != 0) return refuse("malformed");
            if (!own.open) return refuse("no stall");
            // Lines and takings survive packing up, so the owner can still take goods back and
            // draw the money.
            own.open = false;
            own.shown.clear();
            std::string m = StallSub(portable ? 47 : 27);
            bytes::PutI32(m, ownId);
            out.relays.push_back(PsToAll(m));
            return out;
        }
        case 27: {  // buy
            const int32_t seller = c.I32();
            const uint8_t slot = c.U8();
            const uint16_t count = c.U16();
            if (c.Overrun() || c.Remaining() != 0) return refuse("malformed");
            // Tested before the scripted refusal, so with both counters set the purchase is
            // dropped first. A malformed request uses up neither.
            if (dropBuys > 0) {
                --dropBuys;
                return refuse("answer dropped by script");
            }
            Stall& st = stalls_[seller];
            std::string bought = StallSub(29 + answerShift);
            bytes::PutU8(bought, 2);
            // Completes the message started above with three zero fields, so it may run only
            // before the item, value and count of a good sale are added.
            const auto refuseBuy = [&](const char* why) {
                bytes::PutU16(bought, 0);
                bytes::PutU16(bought, 0);
                bytes::PutU16(bought, 0);
                out.log += " refused: " + std::string(why);
                out.relays = {PsTo(ownId, bought)};
                return out;
            };
            if (refuseBuys > 0) {
                --refuseBuys;
                return refuseBuy("refused by script");
            }
            if (seller == ownId || !st.open || st.portable != portable || slot < 1 || slot > st.shown.size())
                return refuseBuy("no such stall good");
            const auto line = findLine(st, st.shown[slot - 1u].first, st.shown[slot - 1u].second);
            if (line == st.lines.end() || count == 0 || line->count < count) return refuseBuy("not that many in stock");
            if (line->priceItem != 0 || line->money <= 0) return refuseBuy("only money prices are served here");
            // In 64 bits, since 1000 pieces at 3,000,000 make 3,000,000,000, more than a signed
            // 32-bit number holds.
            const int64_t total = int64_t{count} * line->money;
            PracticeLedger& sellerLedger = ledgerOf(seller);
            if (ledger.money < total) return refuseBuy("not enough money");
            if (ledger.bag.size() + count > PsMostCarried) return refuseBuy("no room");
            // Only a street sale pays straight into the seller's purse; a portable one goes to the
            // takings, so the limit does not apply there.
            if (!portable && sellerLedger.money + total > UINT32_MAX) return refuseBuy("the seller's purse cannot hold it");
            // Copied out because the line is erased when it sells out, while the messages below
            // still need its values.
            const uint16_t item = line->item, value = line->value;
            const uint8_t uses = line->uses;
            ledger.money -= static_cast<uint32_t>(total);
            for (int32_t i = 0; i < count; ++i) ledger.bag.push_back({item, value, uses});
            line->count -= count;
            const bool soldOut = line->count == 0;
            if (soldOut) st.lines.erase(line);
            bytes::PutU16(bought, item);
            bytes::PutU16(bought, value);
            bytes::PutU16(bought, count);
            std::string sold = StallSub(29 + answerShift);
            bytes::PutU8(sold, 1);
            bytes::PutU16(sold, item);
            bytes::PutU16(sold, value);
            bytes::PutU16(sold, count);
            out.relays = {PsTo(ownId, bought), PsTo(ownId, PsPurse(ledger.money)), PsTo(seller, sold)};
            if (portable) {
                st.takings += total;
                std::string takings = StallSub(53);
                // Only the number sent is capped to the signed 32-bit range; the stored takings
                // keep the full sum.
                bytes::PutI32(takings, static_cast<int32_t>(std::min<int64_t>(st.takings, INT32_MAX)));
                out.relays.push_back(PsTo(seller, takings));
            } else {
                sellerLedger.money += static_cast<uint32_t>(total);
                out.relays.push_back(PsTo(seller, PsPurse(sellerLedger.money)));
            }
            // Everyone is told which slot is gone. The list of shown goods is left alone, so the
            // other slots keep their numbers: after slot 2 sells out, slot 3 is still slot 3.
            if (soldOut) {
                std::string gone = StallSub(portable ? 50 : 30);
                bytes::PutI32(gone, seller);
                bytes::PutU8(gone, slot);
                out.relays.push_back(PsToAll(gone));
            }
            out.log += ": " + std::to_string(count) + " sold for " + std::to_string(total);
            return out;
        }
        default: return refuse("not served");
    }
}

std::vector<std::string> PracticeStallKeeperGreeting(const std::string& account) {
    // Only accounts whose name contains "stall", in lower case, get these messages; others get an
    // empty list.
    if (account.find("stall") == std::string::npos) return {};
    std::string days = StallSub(54);
    const double d = 1.5;
    uint64_t raw = 0;
    std::memcpy(&raw, &d, sizeof raw);
    bytes::PutLE(days, raw, 8);
    std::string level = StallSub(33);
    bytes::PutU16(level, 10);
    bytes::PutI32(level, 0);
    return {days, level};
}
