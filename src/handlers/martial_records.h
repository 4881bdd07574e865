#pragma once
// The martial-arts record (184 sub-code 5) and the practice caps (50 sub-code 23).
#include <cstdint>
#include <string>


// The whole body, sub-code first: 4-byte entries (art u16, level u16) after it. Without a whole entry
// the player is told there is no record; otherwise the record window is made (or refilled) and shown.
void HandleArtRecord(const std::string& body);
// The whole body, sub-code first: 8-byte entries (art u16, level cap u16, value cap i32) into cap-table
// slots 0, 1, ...; a 51st entry, a cut entry or a negative value cap ends the message (RangeError) with
// the entries before it stored.
void HandlePracticeCaps(const std::string& body);
constexpr int32_t PracticeCapSlots = 50;
