#pragma once
// The sect sub-codes of 191: founding (the apprentices' support vote, the name, the announcement),
// leadership, membership and the own sect flags; discipline, warning letters, rights, titles, funds,
// the item store and the sect windows the server fills.
#include <cstdint>
#include <string>
#include <string_view>

// The sect sub-codes of 191, the payload after the sub-code (its offset 0 is body offset 1). False for a
// sub-code that is not a sect one.
bool HandleSectMessage(uint8_t sub, std::string_view payload);

// The apprentice's answer to the founder's support question (also its Cancel and its time-out).
void AnswerFoundingSupport(bool accepted, int32_t founderId);
// The founder's answer to the name prompt.
void ConfirmSectName(bool accepted, const std::string& text);
// The names no new sect may take.
bool IsReservedSectName(std::string_view name);

// What the founder pays for a sect.
constexpr uint32_t SectFoundingPrice = 5'000'000;
