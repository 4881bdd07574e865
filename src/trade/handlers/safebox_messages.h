#pragma once
// The safe box and the porter (type 185, sub-codes 34 to 40) and the storage boxes' results (169/178,
// 169/179). Lists and results carry 7-byte entries (item u16, value u16, state u8, count u16); a result
// applies to the line the player chose in the list window. The lists themselves (185/36, 169/177) are
// read by the storage lists' readers.
#include <cstdint>
#include <string>
#include <string_view>

// Opening a safe box costs this much money.
inline constexpr uint32_t SafeBoxPrice = 3'000'000;

// Type 185 sub-codes 34, 35, 37, 38, 39, 40: the whole body, sub-code at offset 0.
void HandleSafeBoxMessage(uint8_t sub, const std::string& body);
// 169/178 and 169/179: the body after the sub-code (its first byte is skipped).
void HandleStorageBoxTaken(std::string_view body);
void HandleStorageBoxStored(std::string_view body);
