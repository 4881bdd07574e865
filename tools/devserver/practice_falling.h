#pragma once
// The practice server's own reader of the catch-the-falling games' report: [152][163] with the check
// byte and the disguised count (five bytes). The check byte must be the one of the character that sent
// it (its id and its sect; practice characters have no sect).
#include <cstdint>
#include <optional>
#include <string>

#include "net/catch_rule.h"

// A log line with the count and the exact bytes, or the reason it was refused; nothing for any other
// message.
std::optional<std::string> ReadPracticeCatchCount(const std::string& message, int32_t ownId, int32_t sect, uint16_t mask);
// The count behind the disguise, or -1 when the check byte is not the one of that character.
int32_t RevealCatchScore(const CatchManWire& wire, int32_t roleA, int32_t roleB, uint16_t mask);
