#pragma once
// The practice server's side of the conference menu and the famous-sect slot choice, with its own
// reader of what the client sends. "/conference N" (N 1..3) sends the conference result screen N (50/86);
// "/sectslots" sends every player in the world the famous-sect slot list (50/31): slot 1 opened by the
// speaker, slot 2 by another player and already fighting. The client's answers are read here and logged
// with their exact bytes: the conference queries (49/43, 49/2B, 49/5A), the contest requests of the
// conference (155/04, 155/05, 155/1C), opening a battle (49/16) and joining a slot (49/17).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeCatalogue;
// The catalogue rows of the requests above (type 49), ahead of the general rows.
void AddConferenceCatalogue(PracticeCatalogue& catalogue);

// The bytes as lower-case hex pairs separated by blanks.
std::string PracticeHexBytes(std::string_view bytes);

struct PracticeConferenceAnswer {
    std::string log;  // empty: not a request of these windows
    std::vector<PracticeRelay> relays;
};

class PracticeConference {
public:
    static constexpr uint16_t EditionsHeld = 5;
    static constexpr uint16_t CountdownSeconds = 60;
    // What a chat line ending in one of the commands pulls; nothing for any other line.
    std::vector<PracticeRelay> Chat(int32_t senderId, std::string_view chatRequest, const std::vector<int32_t>& others);
    // A request of the conference menu or the slot window; an empty log for any other message.
    PracticeConferenceAnswer Answer(int32_t senderId, std::string_view request);

    // [50][86] the result screen 1..3.
    static std::string ResultScreen(uint8_t screen, uint16_t edition = 1);
    // [50][31] + the 9-byte slot entries.
    struct Slot {
        uint8_t number = 0;
        int32_t opener = 0;
        uint8_t players = 0;
        uint8_t state = 0;
    };
    static std::string SlotList(const std::vector<Slot>& slots);

    std::vector<std::string> requestsRead;  // every request taken, type byte first
    std::vector<Slot> slots;                // the list last sent
};
