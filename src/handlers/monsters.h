#pragma once
// The server's roaming-monster messages. Each takes the body (the bytes after the type byte).
#include <string>

// Type 161: 7-byte entries (u16 monster id, u8 type, i32 character id); a short entry at the end is
// ignored.
void HandleMonsterStates(const std::string& body);
// Type 162: u16 monster ids that now chase the own character.
void HandleMonstersChasing(const std::string& body);
