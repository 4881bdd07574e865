#pragma once
// The practice server's board-game hall: one hall of Chinese chess tables shared by every player who
// enters it. A player's hall requests are chat lines ("/hall", "/hall open N", "/hall join N",
// "/hall start", "/hall leave", "/hall reset"), read here with the server's own reader; the answers are
// the hall messages of type 184 (sub-codes 32..41), each logged with its exact bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeHall {
public:
    static constexpr uint8_t Kind = 2;          // the hall's game: Chinese chess
    static constexpr uint8_t MaxTableNumber = 96;

    struct Table {
        uint8_t number = 0;
        uint8_t state = 0;  // 1 open, 2 playing
        std::array<int32_t, 4> seats{};
    };
    struct Answer {
        std::vector<PracticeRelay> relays;
        std::string log;  // empty: not a hall request
    };

    // A chat message of the speaker: the hall's answers, or nothing for a line that is no hall request.
    Answer Chat(int32_t senderId, std::string_view chatRequest);
    // The table the player sits at, if any.
    const Table* TableOf(int32_t id) const;
    const Table* FindTable(uint8_t number) const;

    std::vector<int32_t> players;  // in the hall
    std::vector<Table> tables;
    std::vector<std::string> log;  // every answer's exact bytes, in order

private:
    Table* Find(uint8_t number);
    void ToHall(Answer& a, std::string message);
    void ToOne(Answer& a, int32_t id, std::string message);
};

// The words of a chat command: the text after the last "/word" in the line, split at blanks; nothing
// when the line holds no such command.
std::optional<std::vector<std::string>> PracticeCommandWords(std::string_view chatRequest, std::string_view word);
