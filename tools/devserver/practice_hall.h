#pragma once
// The practice server's board-game hall, shared by every player who enters it. It reads the hall's
// game commands (type 152: 22 page or leave, 24 leave the seat, 25 open, 26 join, 27 start, 28 close,
// and the stakes 182, 188 and 193 that come before an open) with the server's own reader and answers
// with the hall messages of type 184 (sub-codes 32..42), each logged with its exact bytes. The chat
// lines "/hall", "/hall open N", "/hall join N", "/hall start", "/hall leave" and "/hall reset" do the
// same for a Chinese chess table, for a speaker in the chess hall. A player alone finds a partner in the
// Go, chess and five-in-a-row halls: table 16 (the last of page 2) is held open by the server's own
// player, and a join there fills the table and starts it at once, as its owner would; when the player
// leaves it the table opens again.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeHall {
public:
    static constexpr uint8_t Kind = 2;  // the chat lines' game: Chinese chess
    static constexpr uint8_t MaxTableNumber = 96;
    // The table the server's own player keeps open in the two-seat halls, and who sits there: the Go and
    // five-in-a-row player of practice_go.h, the chess player of table 16 of practice_chess.h.
    static constexpr uint8_t PartnerTable = 16;
    static constexpr int32_t BoardPartnerId = 990001, ChessPartnerId = 990016;

    struct Table {
        uint8_t kind = 0;
        uint8_t number = 0;
        uint8_t state = 0;   // 1 open, 2 playing
        uint8_t status = 0;  // 1 being set up, 2 public, 3 private
        uint8_t time = 0;
        uint8_t chipKind = 1;
        int32_t stake = 0;
        std::string passCode;  // six bytes, blanks for a public table
        std::string description;
        std::array<int32_t, 4> seats{};
    };
    struct Answer {
        std::vector<PracticeRelay> relays;
        std::string log;  // empty: not a hall request
    };

    // A chat message of the speaker: the hall's answers, or nothing for a line that is no hall request.
    Answer Chat(int32_t senderId, std::string_view chatRequest);
    // A type-152 message (type byte first): the hall's answers, or nothing when it is no hall request.
    Answer Request(int32_t senderId, std::string_view message);
    // A chat command refused for a player who is not in the hall of its kind: the log line, and a system
    // line to the player saying how to get there (the client opens a hall only for the kind its player
    // chose in its own menu).
    static Answer NotInHall(int32_t id, const std::string& what, const std::string& hallName);
    // Whether the player stands in the hall of that kind, that is: its client chose that kind.
    bool InHall(int32_t id, uint8_t kind) const;
    // The table the player sits at, if any.
    const Table* TableOf(int32_t id) const;
    const Table* FindTable(uint8_t number) const;
    // The table of that number in the hall of that kind (halls of different kinds number alike).
    const Table* FindTable(uint8_t kind, uint8_t number) const;
    // Whether the table is the one the server's own player keeps open for its kind.
    static bool IsPartnerTable(const Table& t);

    std::map<int32_t, uint8_t> players;  // in the hall: id -> the kind whose tables they see
    std::vector<Table> tables;
    std::vector<std::string> log;  // every answer's exact bytes, in order

private:
    struct Stake {
        uint8_t kind = 0, table = 0, chipKind = 0;
        int32_t stake = 0;
    };
    std::map<int32_t, Stake> stakes_;  // the last stake message of a player, for the open that follows

    Table* Find(uint8_t kind, uint8_t number);
    void EnsurePartner(uint8_t kind);
    std::vector<int32_t> HallOf(uint8_t kind) const;
    void ToHall(Answer& a, uint8_t kind, std::string message);
    void ToOne(Answer& a, int32_t id, std::string message);
    std::string Entry(const Table& t) const;
    void Enter(Answer& a, int32_t id, uint8_t kind, uint8_t page);
    void Leave(Answer& a, int32_t id, uint8_t kind);
    void Open(Answer& a, int32_t id, uint8_t kind, uint8_t number, std::string_view pass, uint8_t time,
              std::string_view description);
    void Join(Answer& a, int32_t id, uint8_t kind, uint8_t number, std::string_view pass);
    void Stand(Answer& a, int32_t id, Table& t);
    void Close(Answer& a, Table& t);
    void Start(Answer& a, int32_t id, Table& t);
};

// The words of a chat command: the text after the last "/word" in the line, split at blanks; nothing
// when the line holds no such command.
std::optional<std::vector<std::string>> PracticeCommandWords(std::string_view chatRequest, std::string_view word);
