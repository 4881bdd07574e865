#pragma once
// Readers of the storage lists the server sends and the list windows that show them: the strong box
// (185/36), the storage boxes (169/177) and the logistics centre (188/46, 48, 50, 51). Readers take whole
// entries only, stop at the end of the body and keep at most the list's capacity.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "account/list_actions.h"

// 7-byte entries (item u16, value u16, uses u8, count u16) to the end of the body, each named from the
// item table. Entries with count 0 are left out, so line n is always entry n - 1. RangeError for an item
// the item table does not know (the list is then not replaced).
std::vector<StoredListEntry> ReadStoredEntries(std::string_view body, size_t capacity);
// A u16 count, then that many 6-byte entries (item u16, value u16, count u16) as far as the body holds.
std::vector<StoredListEntry> ReadLogisticsEntries(std::string_view body, size_t capacity);
// A u16 count, then that many 17-byte names (a length byte and 16 bytes); an empty name ends the list.
std::vector<std::string> ReadAuthoriserNames(std::string_view body, size_t capacity);

// Message bodies after their sub-code.
void ShowStrongBoxMessage(std::string_view body);
// The kind byte when the body has one, then the entries; kept sorted by item number.
void ShowStorageBoxMessage(std::string_view body);
// Sub-codes 46 (own logistics centre), 48 (bank items to deposit), 50 (authorisers), 51 (an
// authoriser's logistics items); others are not ours.
void ShowLogisticsMessage(uint8_t subCode, std::string_view body);
