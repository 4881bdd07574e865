#pragma once
// The practice battles: the hall's wolf catches the character that it was sent after, which the server
// answers with a battle start (209, mode 1); every battle the practice server starts it also ends, as a
// server does, by putting the character back into its scene (8 and 49) after a short scripted time, so
// that a client without the battle messages is never left inside a battle.
#include <cstdint>
#include <string>
#include <vector>

constexpr int64_t PracticeBattleMs = 3000;
// The time the hall's wolf takes from spotting the character to catching it.
constexpr int64_t PracticeWolfCatchMs = 8000;

// The hall's wolf (scene 103, monster 0) spotted the character `ownId` ([130]): the battle start of the
// mode-1 battle against it, which the server sends when the wolf catches the character. Empty for
// anything else.
std::vector<std::string> AnswerWolfCatch(int32_t ownId, uint16_t scene, const std::string& message);

// A running practice battle of one link: when it ends and where the character goes back to.
struct PracticeBattle {
    int64_t startsAt = -1;  // a battle start waiting for the wolf's catch
    std::string start;
    int64_t endsAt = -1;
    uint16_t scene = 0, x = 0, y = 0;
};
// The battle start is sent at `at` (a later spotting sets the time again).
void SchedulePracticeBattle(PracticeBattle& battle, std::string start, int64_t at);
// The battle start whose time has come (once); empty otherwise.
std::vector<std::string> DuePracticeBattle(PracticeBattle& battle, int64_t now);
// Notes a battle start among messages just sent (type 209): the battle ends PracticeBattleMs later in the
// scene and at the place the character stood.
void NotePracticeBattle(PracticeBattle& battle, const std::string& sent, int64_t now, uint16_t scene, uint16_t x,
                        uint16_t y);
// The scene entry that ends a battle whose time has come (and the battle forgotten); empty otherwise.
std::vector<std::string> EndPracticeBattle(PracticeBattle& battle, int64_t now);
