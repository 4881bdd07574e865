#pragma once
// The own horse's record (message 172, sub-code 9): the role keeps it and the own character's horse
// follows it.
#include <string>

void HandleRoleHorseRecord(const std::string& body);
