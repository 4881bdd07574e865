#pragma once
// The practice server's tournaments, with readers of its own for what the client sends: the queries of
// the individual tournament, its past editions and the sect competition ([155][3], [155][4], [155][7],
// answered with [169][5], [169][6], [169][8]); the hero-role teams ([155][13] answered with [169][18] or
// [169][19]) and choice ([155][15] answered with the entrant's new role [169][22], [155][19]); the champion
// tournament's team table ([49]['f'], ['g'], ['h'], every change sent to everyone as [169][170]) and prize
// box ([49]['j'][1], answered with a new list [169][175] or the close [169][176]). The chat command
// PracticeTournamentCommand sends a sign-up ([169][1]), the roster, the prize list and the hero-role
// entrants ([169][21]). Passwords are compared here; the roster the clients get carries them as the
// game's wire does.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

inline constexpr char PracticeTournamentCommand[] = "#tourn";
inline constexpr uint16_t PracticeTournamentSect = 23;
inline constexpr uint16_t PracticeTournamentHeld = 3;
inline constexpr double PracticeTournamentDate = 46000.5;

struct PracticeChampionTeam {
    std::string password;
    std::array<std::string, 10> members;  // 0: the captain
};

class PracticeTournaments {
public:
    PracticeTournaments();
    // What a client's message calls for (nothing for a message this module does not read).
    std::vector<PracticeRelay> Answer(int32_t id, const std::string& name, std::string_view message);

    std::array<PracticeChampionTeam, 20> teams;
    struct Prize {
        uint16_t item = 0, count = 0;
    };
    std::vector<Prize> prizes;
    std::vector<uint8_t> rolesChosen;  // every hero role a client sent
    std::vector<std::string> log;      // what was read, one line each

    std::string Roster() const;
    std::string PrizeList() const;
};
PracticeTournaments& ThePracticeTournaments();
