#pragma once
// The children's messages: the child list, the own child's block, renames and state changes (191), and
// the children's disguises (184, sub-code 181).
#include <cstdint>
#include <string>
#include <string_view>

// Sub-codes 65, 68, 76 to 79, 82 and 94 of 191, the payload after the sub-code; others are left to
// their features.
void HandleChildMessage(uint8_t sub, std::string_view payload);
// 184 sub-code 181, the whole body: entries of i32 child id and u16 figure code (0 ends the disguise).
void HandleChildDisguise(const std::string& body);
