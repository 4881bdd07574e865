/*
 * Turns chat commands and binary requests about cards, gifts and exchanges into reply messages and
 * a log line. Greeting and Chat set up per-player state in the players map (a waiting gift, held
 * cards), and Answer later checks that state and uses it up. Each branch of Answer makes its
 * checks before it changes cards, flags or gift, so a refusal leaves them as they were. Handing in
 * sets card flags, and a claim is judged by those flags, not by the cards still held.
 */
#include "devserver/practice_cards_collection.h"

#include <cstdlib>

#include "base/bytes.h"
#include "devserver/practice_catalogue.h"
#include "platform/clock.h"

namespace {

constexpr PracticeCatalogueRow CardCollectionRows[] = {
    PracticeSubRow(150, 15, 15, 4, 4),  // an item exchange by recipe
};

std::string PcollU16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// A bag gift (119): item, value, uses, count.
std::string PcollGive(uint16_t item, uint8_t count) { return std::string{char(119)} + PcollU16(item) + PcollU16(0) + char(1) + char(count); }

// Flag numbers start at 1: the byte comes from n - 1, the bit from n % 8. Number 7 is bit 7 of
// byte 0, 8 is bit 0 of the same byte, 9 is bit 1 of byte 1. Numbers out of range read as not set.
bool PcollFlag(const std::array<uint8_t, 800>& set, int32_t n) { return n >= 1 && n <= 6400 && (set[(n - 1) / 8] >> (n % 8) & 1) != 0; }
// Has no range check of its own, so callers must pass 1 to 6400.
void PcollSetFlag(std::array<uint8_t, 800>& set, int32_t n) { set[static_cast<size_t>((n - 1) / 8)] |= static_cast<uint8_t>(1u << (n % 8)); }

std::string_view PcollChatCommand(std::string_view r) {
    while (!r.empty() && r.back() == '\0') r.remove_suffix(1);
    // Only messages whose first byte is 2 to 4 can carry a command; the command then runs from the
    // first slash, skipping whatever precedes it.
    if (r.empty() || uint8_t(r[0]) < 2 || uint8_t(r[0]) > 4) return {};
    const size_t slash = r.find('/');
    return slash == std::string_view::npos ? std::string_view{} : r.substr(slash);
}

const PracticeCollectionSet* PcollSet(uint16_t number) {
    for (const PracticeCollectionSet& s : PracticeCollectionSets())
        if (s.number == number) return &s;
    return nullptr;
}

}  // namespace

void AddCardCollectionCatalogue(PracticeCatalogue& catalogue) { catalogue.Add(CardCollectionRows); }

const std::vector<PracticeCollectionSet>& PracticeCollectionSets() {
    // Unnamed slots are filled with 0, which the readers take as no card. Set 2 needs two pieces
    // of 16104, so one "/cardkit" is not enough to complete it.
    static const std::vector<PracticeCollectionSet> sets = {
        {1, "练习卡组", {16101, 16102, 16103}, 20001, 2, 1000},
        {2, "练习双卡", {16104, 16104}, 0, 0, 500},
    };
    return sets;
}

int32_t PracticeCardCollection::Today() {
    const int64_t days = platform::LocalEpochMs() / 86'400'000;
    return static_cast<int32_t>(25569 + days);
}

std::string PracticeCardCollection::LoginState(const Player& p) const {
    // The streak fills the low byte and bit 8 says taken: streak 3 is 0x0003 while waiting and
    // 0x0103 once claimed.
    const uint16_t word = static_cast<uint16_t>(p.streak | (p.taken ? 0x100 : 0));
    return std::string{char(93), char(4), char(1)} + PcollU16(word) + PcollU16(static_cast<uint16_t>(p.loginDate));
}

std::vector<std::string> PracticeCardCollection::Greeting(int32_t player, std::string_view account, int32_t today) {
    if (account.find("gift") == std::string_view::npos) return {};
    Player& p = players[player];
    p.streak = 3;
    p.taken = false;
    p.loginDate = today;
    return {LoginState(p)};
}

PracticeCollectionAnswer PracticeCardCollection::Chat(int32_t player, std::string_view message, int32_t today) {
    PracticeCollectionAnswer a;
    const std::string_view line = PcollChatCommand(message);
    Player& p = players[player];
    if (line == "/cardkit") {
        // The type byte stands once, followed by one record for each card, so the whole kit is a
        // single message.
        std::string give{char(119)};
        for (uint16_t card : PracticeCollectionCards) {
            give += PcollU16(card) + PcollU16(0) + char(1) + char(1);
            ++p.cards[card];
        }
        a.replies.push_back(give);
        a.log = "cards: kit " + bytes::Hex(give);
    } else if (line == "/dailygift" || line.rfind("/dailygift ", 0) == 0) {
        int streak = 3;
        // "/dailygift " is 11 characters long, so only a longer line has a number; text that is no
        // number gives 0.
        if (line.size() > 11) streak = std::atoi(std::string(line.substr(11)).c_str());
        p.streak = static_cast<uint8_t>(streak < 0 ? 0 : streak > 255 ? 255 : streak);
        p.taken = false;
        p.loginDate = today;
        a.replies.push_back(LoginState(p));
        a.log = "daily gift: state " + bytes::Hex(a.replies.back());
    }
    return a;
}

PracticeCollectionAnswer PracticeCardCollection::Answer(int32_t player, std::string_view request, int32_t today) {
    PracticeCollectionAnswer a;
    if (request.size() < 2) return a;
    const uint8_t type = static_cast<uint8_t>(request[0]), sub = static_cast<uint8_t>(request[1]);
    Player& p = players[player];
    const std::string bytesSeen = bytes::Hex(request);
    bytes::Cursor in(request, 2);
    if (type == 12 && sub == 5) {
        const uint16_t set = in.U16();
        const uint8_t slot = in.U8();
        if (in.Overrun() || !in.AtEnd()) return {"cards: hand-in of a wrong length refused: " + bytesSeen, {}};
        const PracticeCollectionSet* s = PcollSet(set);
        if (!s || slot < 1 || slot > 14 || s->cards[slot - 1u] == 0)
            return {"cards: hand-in into no such set or slot refused: " + bytesSeen, {}};
        const uint16_t card = s->cards[slot - 1u];
        // Each set owns 16 flag numbers, though only 14 are slots: set 2, slot 1 is flag 17. The
        // two equal cards of set 2 therefore have separate flags.
        const int32_t flag = (set - 1) * 16 + slot;
        if (PcollFlag(p.cardFlags, flag)) return {"cards: card already in refused: " + bytesSeen, {}};
        if (p.cards[card] < 1) return {"cards: card not held refused: " + bytesSeen, {}};
        --p.cards[card];
        PcollSetFlag(p.cardFlags, flag);
        a.replies.push_back(std::string{char(169), char(151), char(53)} + PcollU16(static_cast<uint16_t>(flag)));
        a.log = "cards: hand-in " + bytesSeen + " taken, flag " + std::to_string(flag);
        return a;
    }
    if (type == 12 && sub == 4) {
        const uint16_t set = in.U16();
        if (in.Overrun() || !in.AtEnd()) return {"cards: claim of a wrong length refused: " + bytesSeen, {}};
        const PracticeCollectionSet* s = PcollSet(set);
        if (!s || set > 400) return {"cards: claim of no such set refused: " + bytesSeen, {}};
        // The 50 reward bytes are copied into the larger array PcollFlag expects. They hold 400
        // flags, which is why higher set numbers are refused above.
        std::array<uint8_t, 800> rewards{};
        for (size_t i = 0; i < p.rewardFlags.size(); ++i) rewards[i] = p.rewardFlags[i];
        if (PcollFlag(rewards, set)) return {"cards: reward already taken refused: " + bytesSeen, {}};
        for (int j = 1; j <= 14; ++j)
            if (s->cards[j - 1u] != 0 && !PcollFlag(p.cardFlags, (set - 1) * 16 + j))
                return {"cards: claim of an incomplete set refused: " + bytesSeen, {}};
        // Must use the same byte and bit rule as PcollFlag, or a second claim would not be
        // recognised.
        p.rewardFlags[static_cast<size_t>((set - 1) / 8)] |= static_cast<uint8_t>(1u << (set % 8));
        a.replies.push_back(std::string{char(169), char(151), char(55)} + PcollU16(set));
        if (s->rewardItem != 0) a.replies.push_back(PcollGive(s->rewardItem, s->rewardCount));
        a.log = "cards: claim " + bytesSeen + " granted";
        return a;
    }
    if (type == 193 && sub == 4) {
        if (request.size() != 3 || static_cast<uint8_t>(request[2]) != 2) return a;
        if (p.taken || p.loginDate != today) return {"daily gift: claim refused, nothing waiting: " + bytesSeen, {}};
        const int day = p.streak < 1 ? 1 : p.streak;
        p.taken = true;
        // Streak 3 gives three of item 30003. Streak 0 counts as day 1; beyond PracticeGiftDays
        // the claim is still marked taken, but no item is sent.
        if (day <= PracticeGiftDays) a.replies.push_back(PcollGive(static_cast<uint16_t>(30000 + day), static_cast<uint8_t>(day)));
        a.replies.push_back(LoginState(p));
        a.log = "daily gift: claim " + bytesSeen + " granted for day " + std::to_string(day);
        return a;
    }
    if (type == 150 && sub == 15) {
        const uint16_t recipe = in.U16();
        if (in.Overrun() || !in.AtEnd()) return {"exchange: request of a wrong length: " + bytesSeen, {}};
        a.log = "exchange: recipe " + std::to_string(recipe) + " asked: " + bytesSeen;
    }
    return a;
}
