#pragma once
// The server lists shown in the shared list window: the bounty list (115), the game masters on line
// (121), the mentors (144), the sect members and apprentices (185, sub-code 46), the strong box (185,
// sub-code 36) and the sect lists of message 191 (sub-codes 8,
// 17, 24, 43, 48, 49, 63, 64). Other sub-codes of 185, 186 and 191 belong to their features and are
// dropped here.
#include <cstdint>
#include <string>
#include <string_view>

void HandleBountyList(const std::string& body);
void HandleGameMasterList(const std::string& body);
void HandleMentorList(const std::string& body);
void HandleSectMemberList(const std::string& body);
void HandleSectList(const std::string& body);
// A storage box's contents, withdrawals and deposits (169, sub-codes 177..179; the type-169 routing
// passes the sub-code and the whole body).
void HandleStorageBoxList(uint8_t sub, std::string_view body);
void HandleStorageBoxWithdrawn(uint8_t sub, std::string_view body);
void HandleStorageBoxDeposited(uint8_t sub, std::string_view body);
