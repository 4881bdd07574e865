#pragma once
// The children's and pregnancy messages (191, sub-codes 61 to 87 and 90 to 103): births and marks, the
// naming question, the child list, the own child's block, renames, state changes, the own child's items
// and settings; and the children's disguises (184, sub-code 181).
#include <cstdint>
#include <string>
#include <string_view>

// The sub-code and the payload after it; 88, 89 and the codes outside 61..103 do nothing.
void HandleChildMessage(uint8_t sub, std::string_view payload);
// The answer to the naming question of sub-code 85: a good name goes out with the question's key, an
// empty or refused one asks again.
void ConfirmChildName(bool accepted, const std::string& text);
// 184 sub-code 181, the whole body: entries of i32 child id and u16 figure code (0 ends the disguise).
void HandleChildDisguise(const std::string& body);
