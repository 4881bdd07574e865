#pragma once
// The practice server's sect records: a sect set up by the test's script (its master, its members and
// their standing), with its fifteen rules, five automatic punishments, four duties of two places, ten
// feature values and fifteen notes. It reads the sect requests itself and answers with what it holds:
// 161/8 → 191/6 (rules block), 161/9 → 191/7 (status), 161/22 → 191/20 (features), 161/24 → 191/27
// (notes); the master's changes (161/2, 3, 4 rules and punishments, 161/7 duties, 161/20 features,
// 161/25 notes) are checked as the client's pre-checks are and refused when they fail, and the rules
// block goes back to the master after a change. Every request is kept as the client sent it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeSectRules {
public:
    struct Member {
        int32_t id = 0;
        std::string name;  // at most 16 bytes
        uint8_t formal = 1;
        std::string title;  // at most 8 bytes
    };
    struct Punishment {
        uint8_t enabled = 0;
        int32_t low = 0, high = 0;
        uint8_t kind = 0, minutes = 0;
    };
    struct Sect {
        uint16_t id = 0;
        std::string name;  // at most 8 bytes
        int32_t master = 0;
        std::vector<Member> members;
        std::array<std::string, 15> rules;
        std::array<Punishment, 5> punishments;
        std::array<int32_t, 8> duties{};
        uint8_t pool = 0;
        std::array<int16_t, 10> features{};
        std::array<std::string, 15> notes;  // the note's text: title in 16 bytes + body
        uint32_t money = 0;
    };
    struct Outcome {
        std::vector<PracticeRelay> relays;
        bool read = false;     // a sect request of this server's, kept in requestsRead
        bool refused = false;  // read and refused
    };

    // The sect of the script: its faction record (67) and every member's sect (191/10) go to everyone.
    std::vector<PracticeRelay> Script(Sect sect);
    Outcome Relay(int32_t senderId, std::string_view request);
    // The chat line "/practicesect": the speaker leads a sect of its own (made on the first line and told
    // to everyone as Script does) and is sent its status, as a status request would bring it, so the
    // status window opens. Empty for any other line.
    std::vector<PracticeRelay> Chat(int32_t speaker, const std::string& speakerName, std::string_view chatRequest);

    // The payloads this server sends (after type and sub-code).
    std::string RulesBlock(const Sect& s) const;
    std::string StatusBody(const Sect& s) const;
    std::string NotesBlock(const Sect& s) const;

    const Sect* SectOf(int32_t playerId) const;
    std::vector<Sect> sects;
    std::vector<std::string> requestsRead;
    std::vector<std::string> refusals;

private:
    Sect* MutableSectOf(int32_t playerId);
};
