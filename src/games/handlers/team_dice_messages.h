#pragma once
// The team dice table's messages (171): one table step per sub-code; ignored without an open table.
#include <string>

void HandleTeamDice(const std::string& body);  // 171
