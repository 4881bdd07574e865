#pragma once
// Type 169, contest and event news: the entry (the match account of sub-code 1 and the failed
// sign-up of sub-code 2) and the routing of every other sub-code to its routine.
#include <cstdint>
#include <string>
#include <string_view>

using ContestRoutine = void (*)(uint8_t sub, std::string_view body);

void HandleContestMessage(const std::string& body);
// The body with its sub-code at offset 0; an empty body is a range error.
void HandleContestSubCode(std::string_view body);
// The routine of a sub-code; null for the sub-codes that do nothing.
ContestRoutine ContestRoutineOf(uint8_t sub);
