#pragma once
// The practice server's prize machines: the big/small machine (the nine picks 49/0x3F, start, collect and
// leave), the treasure-box machine (start, play again, leave), the key treasure-box machine (start, open,
// again, raise, next box, leave), the poke board (poke, leave) and the treasure-box leaderboard. Its own
// reader checks each request's length and fields; the answers are type-50 messages whose prizes a seeded
// generator picks from the board the server sent (or the picks the client sent). Chat commands open the
// machines: "/laba", "/labaguess", "/boxlaba", "/keylaba", "/poke" and "/boxboard". Every request and every
// answer is logged with its exact bytes.
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class PracticeCatalogue;

// The catalogue rows of the machines' requests.
void AddMachinesCatalogue(PracticeCatalogue& catalogue);

class PracticeMachines {
public:
    struct Entry {
        uint8_t kind = 0;
        uint16_t item = 0;
        uint8_t count = 0;
    };
    struct Answer {
        std::vector<std::string> replies;  // to the sender, type byte first
        std::string log;                   // empty: not a machine request
    };
    struct Player {
        std::vector<uint16_t> picks;  // the big/small picks, each once per board copy
        std::vector<Entry> treasureBoard, keyBoard;
        Entry lastPrize;
        uint16_t bigSmallPrize = 0;  // the big/small machine's last drawn item
        uint16_t boxesOpened = 0;
    };

    explicit PracticeMachines(uint32_t seed = 2026) : random_(seed) {}

    Answer Request(int32_t id, std::string_view request);
    Answer Chat(int32_t id, std::string_view chatRequest);

    static std::string Message(std::initializer_list<int> bytes);
    std::map<int32_t, Player> players;
    // The poke board shared by every player.
    uint16_t pokeNumber = 1;
    uint32_t pokeSerial = 0x5EED0001;
    std::array<uint8_t, 100> pokeCells{};  // column-major, 1 poked
    uint8_t blanks = 40, consolations = 55, grands = 5;

private:
    uint32_t Roll(uint32_t n);
    Answer Prize(const char* what, std::vector<Entry>& board, Entry& last, uint8_t sub);
    Answer Poke(std::string_view request);
    std::mt19937 random_;
};
