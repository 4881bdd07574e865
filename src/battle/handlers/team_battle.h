#pragma once
// Type 252: the messages of the team battle mode (battle mode 19), a plain routine called by the
// dispatcher with the body after the type byte.
//
// Only the player record is read so far: sub-code TeamSeatSubCode, then the team slot (u8, 1..14), the
// character id (i32) and the twelve item entries of six bytes (active flag u8, item number u16, three
// further bytes). It fills that slot of the player table and gives the battle's fighter with that id its
// team slot; the own character's record also gives the own fighter its id while the set-up has left it
// open. Every other sub-code is accepted and changes nothing until its layout is settled with the
// server.
#include <cstdint>
#include <string>

struct TeamBattlePlayer;

constexpr uint8_t TeamSeatSubCode = 1;

void HandleTeamBattleMessage(const std::string& body);

// Puts the record into team slot 1..14 of the player table and gives every battle participant with the
// record's character id that team slot (the own fighter without an id takes the own character's). A slot outside 1..14 is refused (false) and changes nothing.
bool TeamBattleSeatPlayer(int32_t teamSlot, const TeamBattlePlayer& record);
