#pragma once
// The board-game hall and its pop-up menu. The hall shows one game kind's tables (up to 96, four seats
// each) and the players in the hall; the server's hall messages keep it current.
//
// Layouts of the hall messages' rests (after the sub-code):
//   tables:       u8 count, then per table u8 table number, u8 state (0 free, 1 open, 2 playing),
//                 four i32 seat ids (0 empty)
//   opened table: u8 table number, i32 id of the player who opened it (seat 1)
//   seat/unseat:  u8 kind, u8 table number, i32 character id
//   game starts:  u8 kind, u8 table number
//   table closed: u8 kind, u8 table number
//   players in:   u8 kind, then i32 character ids to the end
//   player out:   u8 kind, i32 character id, u8 flag (1 adds the player instead)
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class TDask_Casino : public Tzor_Form {
public:
    static constexpr size_t MaxTables = 96;
    struct Table {
        uint8_t number = 0;
        uint8_t state = 0;  // 0 free, 1 open, 2 playing
        std::array<int32_t, 4> seats{};
    };

    ~TDask_Casino() override;

    // The game kind of the hall (1..6) from the command panel's last choice, which is cleared.
    void TakeGameKind();
    void SetTables(const std::string& rest);
    void OpenTable(const std::string& rest);
    void SeatPlayer(const std::string& rest);
    void UnseatPlayer(const std::string& rest);
    void StartTableGame(const std::string& rest);
    void CloseTable(const std::string& rest);
    void AddPlayers(const std::string& rest);
    void RemovePlayer(const std::string& rest);

    // The table of that number, null when the hall has none.
    Table* FindTable(uint8_t number);
    // The mini-game a table of this hall's kind starts (36..39, 55, 56; 0 for an unknown kind).
    static int32_t MiniGameOfKind(uint8_t kind);

    uint8_t gameKind = 0;
    std::vector<Table> tables;
    std::vector<int32_t> players;
    uint16_t chosenTable = 0;
    bool waitingForAnswer = false;
    bool lastRequestFailed = false;
    uint8_t grantedSeat = 0;
};

class TDask_CasinoMenu : public Tzor_Form {
public:
    ~TDask_CasinoMenu() override;
    // Fills the pop-up for its mode and shows it (mode 2: the owner of a new table is asked to start).
    void ShowMode();
    uint8_t mode = 0;
};
