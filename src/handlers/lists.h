#pragma once
// The server lists shown in the shared list window: the bounty list (115), the game masters on line
// (121), the mentors (144), the sect members and apprentices (185, sub-code 46), the strong box (185,
// sub-code 36), a ship's equipment (186, sub-code 107) and the sect lists of message 191 (sub-codes 8,
// 17, 24, 43, 48, 49, 63, 64). Other sub-codes of 185, 186 and 191 belong to their features and are
// dropped here.
#include <string>

void HandleBountyList(const std::string& body);
void HandleGameMasterList(const std::string& body);
void HandleMentorList(const std::string& body);
void HandleSectMemberList(const std::string& body);
void HandleShipEquipmentList(const std::string& body);
void HandleSectList(const std::string& body);
// The logistics centre's lists (188, sub-codes 46, 48, 50, 51) and a storage box's contents (169,
// sub-code 177); other sub-codes of 169 and 188 belong to their features and are dropped here.
void HandleStorageLists188(const std::string& body);
void HandleStorageBoxList169(const std::string& body);
