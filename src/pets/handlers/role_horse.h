#pragma once
// The own horse's record (message 172, sub-code 9): the role keeps it and the own character's horse
// follows it.
#include <string>

void HandleRoleHorseRecord(const std::string& body);
// Message 172, sub-code 11: a character of the scene jumps from one point to another (a horse jump, the
// light-foot leap): i32 id, u16 from x, from y, to x, to y, then i32 the own role's horse value.
void HandleCharacterJump(const std::string& body);
