#pragma once
// The own mercenaries as message 183 reports them: hired (1), stored (2), following (4), dismissed (5),
// the stored list (sub-code 3 shows it in the
// mercenary window, 7 refreshes it and hides the window) and the following mercenary's attributes (8).
#include <cstdint>
#include <string>

inline constexpr uint8_t MercenaryListSubCode = 3, MercenaryListRefreshSubCode = 7, MercenaryAttributesSubCode = 8;

// Body: sub-code, count, then per mercenary: type 1..10, name (length byte + text), level, experience,
// qi, maximum qi (i32 each), action mode. Fills role slots 1..4 and the window's records; a damaged
// entry stops the list with a range error, the slots filled before it keep their values.
void HandleMercenaryList(const std::string& body);
// Sub-codes 1, 2, 4 and 5: the money and a waiting slot after a hire, the follower stored, the follower's
// slot number (0..4), a dismissed slot; each answer with its message box.
void HandleMercenaryAnswer(const std::string& body);
// Body: sub-code, level, experience, qi, maximum qi.
void HandleMercenaryAttributes(const std::string& body);
