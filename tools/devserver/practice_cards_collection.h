#pragma once
// The practice server's side of the card collection, the daily login gift and the item exchange, with
// its own readers of what the client sends; every request is logged with its exact bytes.
// - Card sets are the practice sets below (the data kit writes them as dat\Xancard1.dat). "/cardkit" gives
//   the speaker one of each practice card (119). A hand-in [12][5][set u16][slot] of a card the speaker
//   holds, in a slot of the set that names it and is not yet in, sets the card flag (169 [151][53]) and
//   takes the card; a claim [12][4][set u16] of a whole set not yet claimed sets the reward flag
//   (169 [151][55]) and gives the reward; anything else is refused in the log.
// - Daily gift: accounts whose name holds "gift" ("testergift") enter with today's gift waiting (93 [4][1]: streak 3, not
//   taken), "/dailygift [N]" sends the same state with streak N; a claim [193][4][2] of a waiting gift
//   gives the day's items (item 30000 + day, day pieces, as the data kit's gift table) and answers the
//   new state, a second claim the same day is refused.
// - Item exchange: [150][15][recipe u16] is logged and answered with nothing (the practice server keeps
//   no recipes).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class PracticeCatalogue;
// The item exchange's row (150/15, 4 bytes).
void AddCardCollectionCatalogue(PracticeCatalogue& catalogue);

struct PracticeCollectionSet {
    uint16_t number;
    const char* name;  // UTF-8
    std::array<uint16_t, 14> cards;
    uint16_t rewardItem;
    uint8_t rewardCount;
    int32_t amount;
};
// The practice sets: set 1 of three cards, set 2 naming one card twice.
const std::vector<PracticeCollectionSet>& PracticeCollectionSets();
inline constexpr std::array<uint16_t, 4> PracticeCollectionCards{16101, 16102, 16103, 16104};
inline constexpr int32_t PracticeGiftDays = 7;

struct PracticeCollectionAnswer {
    std::string log;  // empty: not a request of these windows
    std::vector<std::string> replies;
};

class PracticeCardCollection {
public:
    // What a player entering the world gets: the waiting gift for "...gift..." accounts, nothing else.
    std::vector<std::string> Greeting(int32_t player, std::string_view account, int32_t today);
    PracticeCollectionAnswer Chat(int32_t player, std::string_view message, int32_t today);
    PracticeCollectionAnswer Answer(int32_t player, std::string_view request, int32_t today);
    // Today's day number (days since 30 December 1899) of the local clock.
    static int32_t Today();

    struct Player {
        std::array<uint8_t, 800> cardFlags{};
        std::array<uint8_t, 50> rewardFlags{};
        std::map<uint16_t, int32_t> cards;  // held practice cards
        uint8_t streak = 0;
        bool taken = true;
        int32_t loginDate = 0;
    };
    std::map<int32_t, Player> players;

private:
    std::string LoginState(const Player& p) const;
};
