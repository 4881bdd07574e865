/*
 * Keeps the players' counts of words 1 to 22 and referees gift exchanges, wildcard changes and
 * trades between two players. Request checks the type, then handles the sub-codes that need no
 * trade, then those that do. A trade is two entries, one under each player's id naming the other;
 * it opens when an ask is accepted, takes offers, needs both confirmations and then both trade
 * requests, and EndTrade removes the pair. An offer leaves the cards alone until settlement. An
 * Outcome carries a log line and the messages to relay, and an ignored request gives an empty one.
 */
#include "devserver/practice_colour_ball_cards.h"

#include "base/bytes.h"

namespace {

constexpr uint8_t PcRequest = 162, PcCard = 151;

PracticeRelay PcTo(std::vector<int32_t> ids, std::string message) { return {std::move(message), false, std::move(ids)}; }

std::string PcMessage(uint8_t sub, std::string_view tail = {}) {
    std::string m{char(PcCard), char(sub)};
    m += tail;
    return m;
}

std::string PcId(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

// Word entries to the end; false when a word is outside 1..22 or the entries do not fill the body.
bool PcEntries(bytes::Cursor& in, std::vector<std::pair<uint8_t, uint16_t>>& out) {
    while (!in.AtEnd()) {
        const uint8_t word = in.U8();
        const uint16_t count = in.U16();
        if (in.Overrun() || word < 1 || word > 22) return false;
        out.emplace_back(word, count);
    }
    return true;
}

std::string PcCardEntries(const PracticeColourBallCards::Card& card) {
    std::string out;
    for (int32_t w = 1; w <= 22; ++w) {
        // Words with a count of 0 are left out, so a new card gives 22 entries of three bytes and
        // a spent one gives none.
        if (card[static_cast<size_t>(w)] <= 0) continue;
        out.push_back(static_cast<char>(w));
        bytes::PutU16(out, static_cast<uint16_t>(card[static_cast<size_t>(w)]));
    }
    return out;
}

}  // namespace

PracticeColourBallCards::Card& PracticeColourBallCards::CardOf(int32_t id) {
    // try_emplace adds a card on a player's first use only, so the starting two of each word are
    // given once and later counts are kept.
    auto [it, made] = cards.try_emplace(id);
    if (made)
        for (int32_t w = 1; w <= 22; ++w) it->second[static_cast<size_t>(w)] = 2;
    return it->second;
}

PracticeColourBallCards::Outcome PracticeColourBallCards::Chat(int32_t speaker, std::string_view line) {
    if (line.find("/topup") == std::string_view::npos) return {};
    const uint8_t word = nextWord;
    // The words go round 1 to 18: 17 is followed by 18, and 18 by 1.
    nextWord = static_cast<uint8_t>(nextWord % 18 + 1);
    ++CardOf(speaker)[word];
    // The card follows, so that the gift window shows what the top-up won.
    return {"colour-ball top-up won word " + std::to_string(word),
            {PcTo({speaker}, PcMessage(12, std::string{char(1), char(word)})),
             PcTo({speaker}, PcMessage(11, PcCardEntries(CardOf(speaker))))}};
}

PracticeColourBallCards::Outcome PracticeColourBallCards::EndTrade(int32_t id, uint8_t result, const std::string& log) {
    // The partner's id is copied first, since erasing the side takes it away.
    const int32_t partner = trades[id].partner;
    trades.erase(id);
    trades.erase(partner);
    return {log, {PcTo({id, partner}, PcMessage(19, std::string(1, char(result))))}};
}

PracticeColourBallCards::Outcome PracticeColourBallCards::Request(int32_t ownId, std::string_view request,
                                                                  const std::map<int32_t, int32_t>& asks) {
    bytes::Cursor in(request);
    if (in.U8() != PcRequest) return {};
    const uint8_t sub = in.U8();
    const std::string logged = bytes::Hex(request);
    Card& card = CardOf(ownId);
    switch (sub) {
        case 1:
            if (!in.AtEnd()) return {"colour-ball card request malformed: " + logged, {}};
            return {"colour-ball card request: " + logged, {PcTo({ownId}, PcMessage(11, PcCardEntries(card)))}};
        case 2: {
            const uint8_t code = in.U8();
            std::vector<std::pair<uint8_t, uint16_t>> entries;
            if (in.Overrun() || !PcEntries(in, entries) || entries.empty())
                return {"colour-ball gift exchange malformed: " + logged, {}};
            Card need{};
            // Repeated words add up before the check: word 4 sent three times with 1 needs 3, and
            // a new card with 2 is refused.
            for (auto [w, n] : entries) need[w] += n;
            for (int32_t w = 1; w <= 22; ++w)
                if (need[static_cast<size_t>(w)] > card[static_cast<size_t>(w)])
                    return {"colour-ball gift " + std::to_string(code) + " refused (words missing): " + logged,
                            {PcTo({ownId}, PcMessage(14, std::string(1, char(2))))}};
            // Words are taken after the whole list has passed, so a refusal leaves the card as it
            // was.
            for (int32_t w = 1; w <= 22; ++w) card[static_cast<size_t>(w)] -= need[static_cast<size_t>(w)];
            return {"colour-ball gift " + std::to_string(code) + ": " + logged, {PcTo({ownId}, PcMessage(14, std::string(1, char(1))))}};
        }
        case 3: {
            const uint8_t word = in.U8();
            // Word 18 is the wildcard and is spent here; 22 cannot be chosen.
            if (in.Overrun() || !in.AtEnd() || word < 1 || word > 21 || card[18] <= 0)
                return {"colour-ball word choice malformed or without a wildcard: " + logged, {}};
            --card[18];
            ++card[word];
            return {"colour-ball wildcard became word " + std::to_string(word) + ": " + logged, {}};
        }
        case 5: {
            const int32_t asker = in.I32();
            const uint8_t answer = in.U8();
            const auto it = asks.find(ownId);
            // asks maps the asked player to the asker. With 3 stored under 7, player 7 must name 3
            // and answer 1.
            if (in.Overrun() || answer != 1 || it == asks.end() || it->second != asker) return {};
            trades[ownId] = Side{asker};
            trades[asker] = Side{ownId};
            return {"colour-ball trade opened between " + std::to_string(asker) + " and " + std::to_string(ownId), {}};
        }
        default: break;
    }
    // What is left, 6, 7, 8, 9 and 11, needs an open trade; other sub-codes are ignored without a
    // log line.
    if (sub < 6 || sub > 11 || sub == 10) return {};
    const auto own = trades.find(ownId);
    if (own == trades.end()) return {"colour-ball trade request without a trade: " + logged, {}};
    Side& side = own->second;
    const int32_t partner = side.partner;
    switch (sub) {
        case 6: {
            std::vector<std::pair<uint8_t, uint16_t>> entries;
            if (!PcEntries(in, entries) || side.confirmed) return {"colour-ball offer malformed or locked: " + logged, {}};
            Card offer{};
            for (auto [w, n] : entries) {
                if (n > card[w]) return {"colour-ball offer above the card: " + logged, {}};
                offer[w] = n;
            }
            // A new offer replaces the last one, and a body without entries clears it.
            side.offer = offer;
            return {"colour-ball offer: " + logged, {PcTo({partner}, PcMessage(17, request.substr(2)))}};
        }
        case 11: {
            const int32_t amount = in.I32();
            if (in.Overrun() || !in.AtEnd() || amount < 0 || side.confirmed) return {"colour-ball money malformed: " + logged, {}};
            side.money = amount;
            return {"colour-ball money offer: " + logged, {PcTo({partner}, PcMessage(22, PcId(amount)))}};
        }
        case 7:
            side.confirmed = true;
            return {"colour-ball confirm: " + logged, {PcTo({ownId, partner}, PcMessage(20, PcId(ownId)))}};
        case 8: {
            Side& other = trades[partner];
            if (!side.confirmed || !other.confirmed) return {"colour-ball trade before both confirmed: " + logged, {}};
            side.traded = true;
            // The first of the two requests marks its side and tells the partner; the second
            // settles the trade.
            if (!other.traded) return {"colour-ball trade: " + logged, {PcTo({partner}, PcMessage(18))}};
            Card& theirs = CardOf(partner);
            // The cards are checked again because a gift exchange or a wildcard change may have
            // spent offered words since the offer.
            for (int32_t w = 1; w <= 22; ++w)
                if (side.offer[static_cast<size_t>(w)] > card[static_cast<size_t>(w)] ||
                    other.offer[static_cast<size_t>(w)] > theirs[static_cast<size_t>(w)])
                    return EndTrade(ownId, 2, "colour-ball trade refused (a card no longer holds its offer): " + logged);
            for (int32_t w = 1; w <= 22; ++w) {
                const size_t k = static_cast<size_t>(w);
                // Gains and losses both come from the stored offers: 2 of word 5 against 1 of word
                // 5 leaves this card 1 down and the other 1 up.
                card[k] += other.offer[k] - side.offer[k];
                theirs[k] += side.offer[k] - other.offer[k];
            }
            // The log text is built before EndTrade runs, which erases both sides and their money.
            Outcome done = EndTrade(ownId, 1, "colour-ball trade done (money " + std::to_string(side.money) + " for " +
                                                  std::to_string(other.money) + "): " + logged);
            // 18 goes in front so that the partner hears of the trade before the result in 19.
            done.relays.insert(done.relays.begin(), PcTo({partner}, PcMessage(18)));
            return done;
        }
        case 9: return EndTrade(ownId, 2, "colour-ball trade cancelled: " + logged);
        default: return {};
    }
}
