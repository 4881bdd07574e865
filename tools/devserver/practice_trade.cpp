/*
 * Runs one trade at a time between two players, from the opening request to the exchange of goods.
 * Relay reads each request, lets a pending script step catch it, then passes offers to Offer and
 * handles confirmations itself; the second final yes leads into Finish. The two entries of sides_
 * hold the whole state, and a nonzero id in the first means a trade is open, so each ending resets
 * both. Closing messages must be built before that reset, because ToBoth takes its receivers from
 * sides_.
 */
#include "devserver/practice_trade.h"

#include <algorithm>

#include "base/bytes.h"
#include "devserver/practice_pet_skill.h"

namespace {

std::string PtrStateMessage(uint8_t state, std::optional<int32_t> id) {
    std::string m{char(35), static_cast<char>(state)};
    if (id) bytes::PutI32(m, *id);
    return m;
}

// Finds the command anywhere in the line, but it must be followed by the end, a space or a zero
// byte, so "/tradedropped" does not count as "/tradedrop".
bool PtrLine(std::string_view chat, std::string_view command) {
    const size_t at = chat.find(command);
    if (at == std::string_view::npos) return false;
    const std::string_view rest = chat.substr(at + command.size());
    return rest.empty() || rest.front() == ' ' || rest.front() == '\0';
}

}  // namespace

bool PracticeTrade::Script(std::string_view chat) {
    if (PtrLine(chat, "/traderefuse")) next = Next::Refuse;
    else if (PtrLine(chat, "/tradedrop")) next = Next::Drop;
    else return false;
    return true;
}

// Id 0 marks an empty seat and never matches, even when 0 is asked for.
PracticeTrade::Side* PracticeTrade::SideOf(int32_t id) {
    for (Side& s : sides_)
        if (s.id != 0 && s.id == id) return &s;
    return nullptr;
}

std::vector<PracticeRelay> PracticeTrade::ToBoth(std::string message) const {
    return {{std::move(message), false, {sides_[0].id, sides_[1].id}}};
}

// Each accepted offer passes through here and clears the confirmations and final answers of both
// sides. Without it a trader could change the goods after the other had agreed to them.
std::vector<PracticeRelay> PracticeTrade::Unconfirm(std::vector<PracticeRelay> out) {
    for (Side& s : sides_) s.confirmed = s.agreed = false;
    return out;
}

std::vector<PracticeRelay> PracticeTrade::Relay(int32_t senderId, std::string_view request) {
    lastLog = "trade request " + bytes::Hex(request);
    bytes::Cursor c(request);
    if (c.U8() != 28 || c.U8() != 1) return {};
    const uint8_t kind = c.U8();
    if (c.Overrun()) return {};
    if (kind == 1) {
        const int32_t asked = c.I32();
        // One open trade blocks all new ones, whoever asks. Ids of 0 or below are refused, as 0
        // stands for an empty seat.
        if (c.Overrun() || Open() || asked == senderId || asked <= 0) {
            lastLog += " refused";
            return {};
        }
        sides_ = {};
        sides_[0].id = senderId;
        sides_[1].id = asked;
        std::string m(1, char(31));
        bytes::PutI32(m, senderId);
        bytes::PutI32(m, asked);
        return ToBoth(m);
    }
    Side* side = SideOf(senderId);
    if (!side) {
        lastLog += " refused: no open trade";
        return {};
    }
    // The script takes the next change or confirmation; a cancellation always goes through.
    const bool scripted = kind != 2 || (request.size() > 3 && request[3] != 0 && request[3] != 4);
    // The step is set back to Answer before it is carried out, so it affects a single request. A
    // cancellation (kind 2 with action 0 or 4) passes by and leaves the step waiting for the next
    // one.
    if (scripted && next != Next::Answer) {
        const Next what = next;
        next = Next::Answer;
        if (what == Next::Drop) {
            lastLog += " dropped";
            return {};
        }
        lastLog += " refused by the script";
        auto out = ToBoth(PtrStateMessage(2, senderId));
        sides_ = {};
        return out;
    }
    if (kind >= 3) return Offer(*side, kind, request);
    const uint8_t action = c.U8();
    if (c.Overrun()) return {};
    std::vector<PracticeRelay> out;
    auto state = [&](uint8_t st, bool withId) {
        for (auto& r : ToBoth(PtrStateMessage(st, withId ? std::optional<int32_t>(senderId) : std::nullopt)))
            out.push_back(std::move(r));
    };
    if (action == 0 || action == 4) {
        state(0, true);
        sides_ = {};
    } else if (action == 1) {
        side->confirmed = true;
        state(1, true);
        // The final question goes out right behind the echo of the second confirmation, whichever
        // side gave it.
        if (sides_[0].confirmed && sides_[1].confirmed) state(4, false);
    } else if (action == 2) {
        side->confirmed = false;
        state(3, true);
    } else if (action == 3 && sides_[0].confirmed && sides_[1].confirmed) {
        // A final yes counts only while both sides are confirmed; otherwise it changes nothing.
        // The first yes gets no reply, the second returns what Finish builds.
        side->agreed = true;
        if (sides_[0].agreed && sides_[1].agreed) return Finish();
    }
    return out;
}

std::vector<PracticeRelay> PracticeTrade::Offer(Side& side, uint8_t kind, std::string_view request) {
    // Starts behind the two type bytes and the kind, which Relay has already read.
    bytes::Cursor c(request, 3);
    const auto refuse = [&](const char* why) {
        lastLog += std::string(" refused: ") + why;
        return std::vector<PracticeRelay>{};
    };
    if (kind == 3) {
        const uint8_t action = c.U8();
        const std::string_view key = c.Text16();
        const uint8_t uses = c.U8();
        c.U8();  // the count, always 1
        if (c.Overrun() || (action != 1 && action != 2) || key.size() != 4) return refuse("unreadable item offer");
        bytes::Cursor k(key);
        const PracticeTradeItem item{k.U16(), k.U16(), uses};
        if (item.item == 0) return refuse("no item");
        if (action == 1) {
            const auto& held = ThePracticePetTrade().ItemsOf(side.id);
            const auto count = [&](const std::vector<PracticeTradeItem>& v) { return std::count(v.begin(), v.end(), item); };
            if (side.offered.size() >= MaxItems) return refuse("the table is full");
            // Equal items are counted, so duplicates work: with two held and one on the table, 2
            // <= 1 is false and the second may be added; a third try meets 2 <= 2 and is refused.
            if (count(held) <= count(side.offered)) return refuse("not held");
            side.offered.push_back(item);
        } else {
            const auto at = std::find(side.offered.begin(), side.offered.end(), item);
            if (at == side.offered.end()) return refuse("not on the table");
            side.offered.erase(at);
        }
        std::string m{char(32), 1, 1};
        bytes::PutU32(m, static_cast<uint32_t>(side.id));
        m.push_back(static_cast<char>(action));
        bytes::PutU16(m, 4);
        m += std::string(key);
        m.push_back(static_cast<char>(uses));
        m.push_back(0);
        return Unconfirm(ToBoth(m));
    }
    const int32_t amount = c.I32();
    if (c.Overrun() || amount < 0) return refuse("unreadable amount");
    std::string m;
    if (kind == 4) {
        if (amount > PracticePlayerMoney(side.id)) return refuse("money above the purse");
        // The amount replaces the earlier one, so 300 and then 500 offers 500. The purse is not
        // touched before Finish.
        side.money = amount;
        m.push_back(char(33));
        bytes::PutI32(m, side.id);
        bytes::PutI32(m, amount);
    } else if (kind == 5) {
        // Coins, like the points below, are only echoed to both sides; Finish moves items and
        // money.
        m = {char(172), char(51)};
        bytes::PutI32(m, side.id);
        bytes::PutI32(m, amount);
    } else if (kind == 6) {
        // The points travel as 16 bits, so a larger amount would lose its upper part.
        if (amount > 0xFFFF) return refuse("points above 65535");
        m = {char(188), char(93)};
        bytes::PutI32(m, side.id);
        bytes::PutU16(m, static_cast<uint16_t>(amount));
    } else {
        return refuse("unknown request");
    }
    return Unconfirm(ToBoth(m));
}

std::vector<PracticeRelay> PracticeTrade::Finish() {
    // The goods are checked again: what a side no longer holds fails the trade for both.
    PracticePetTrade& ledger = ThePracticePetTrade();
    // Working copies of what each side keeps. Every offered item takes one match out, so two equal
    // offers need two held, and the ledger stays unchanged until both sides have passed.
    std::array<std::vector<PracticeTradeItem>, 2> left;
    bool whole = true;
    for (size_t i = 0; i < 2; ++i) {
        left[i] = ledger.ItemsOf(sides_[i].id);
        if (sides_[i].money > PracticePlayerMoney(sides_[i].id)) whole = false;
        for (const PracticeTradeItem& item : sides_[i].offered) {
            const auto at = std::find(left[i].begin(), left[i].end(), item);
            if (at == left[i].end()) whole = false;
            else left[i].erase(at);
        }
    }
    if (!whole) {
        lastLog += " failed: goods no longer held";
        auto out = ToBoth(PtrStateMessage(2, 0));
        sides_ = {};
        return out;
    }
    for (size_t i = 0; i < 2; ++i) {
        Side& giver = sides_[i];
        Side& taker = sides_[1 - i];
        // Both remainders are stored before any received item is added in the next loop. In a
        // single loop, the second side's remainder would overwrite what it had just been given.
        // Money can move at once, because it is added and subtracted: offers of 100 and 30 leave
        // the first side 70 poorer and the second 70 richer.
        ledger.ItemsOf(giver.id) = left[i];
        PracticePlayerMoney(giver.id) -= giver.money;
        PracticePlayerMoney(taker.id) += giver.money;
    }
    for (size_t i = 0; i < 2; ++i) {
        auto& held = ledger.ItemsOf(sides_[i].id);
        const auto& got = sides_[1 - i].offered;
        held.insert(held.end(), got.begin(), got.end());
    }
    lastLog += " completed";
    auto out = ToBoth(std::string(1, char(34)));
    sides_ = {};
    return out;
}
