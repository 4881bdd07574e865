#pragma once
// The dice tables and the locked-player list (154), the single-player dice throw (155), the word-flower
// lottery's ticket and draw (164, 165) and the bounty-hunter licence (116).
#include <string>

void HandleDiceOrLockList(const std::string& body);       // 154
void HandleDiceThrow(const std::string& body);            // 155
void HandleLotteryTicketBought(const std::string& body);  // 164
void HandleLotteryDraw(const std::string& body);          // 165
void HandleBountyLicence(const std::string& body);        // 116
