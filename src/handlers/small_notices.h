#pragma once
// Direct types that each do one small thing: a tool's result (106), failed escort or delivery items
// taken back (107), a challenge mark (126), a mentor recommendation (145), the letter to the whole
// organisation (152), lottery tips (166), fireworks (177) and the data-file checksum request (142).
#include <string>

void HandleToolResult(const std::string& body);        // 106
void HandleEscortFailure(const std::string& body);     // 107
void HandleChallengeMark(const std::string& body);     // 126
void HandleMentorRecommend(const std::string& body);   // 145
void HandleOrgMailResult(const std::string& body);     // 152
void HandleLotteryTip(const std::string& body);        // 166
void HandleFireworks(const std::string& body);         // 177
void HandleChecksumRequest(const std::string& body);   // 142
// The failure text of an escort or delivery item, empty for other items.
std::string EscortFailureText(uint16_t item);
