#pragma once
// The sect merge vote (188, sub-codes 67 to 73), the wish and riddle lanterns (74 to 77) and the treasure
// box (79 to 81). Each routine takes the whole body, sub-code at offset 0.
#include <cstdint>
#include <string>
#include <string_view>

// The client option switch that lets sect merge invitations ask the player (off by default).
inline constexpr int32_t SectMergeOption = 87;

void HandleSectMergeInvitation(const std::string& body);  // 67
void HandleSectMergeAccepted(const std::string& body);    // 68
void HandleSectMerged(const std::string& body);           // 70
void HandleSectMergeStoreFull(const std::string& body);   // 71
void HandleSectMergeVote(const std::string& body);        // 72
void HandleSectMergeAgreed(const std::string& body);      // 73
void HandleWishLantern(const std::string& body);          // 74
void HandleWishLanternList(const std::string& body);      // 75
void HandleWishEditor(const std::string& body);           // 76
void HandleLanternsEnd(const std::string& body);          // 77
void HandleTreasureBoxOpen(const std::string& body);      // 79
void HandleTreasureBoxMoved(uint8_t sub, const std::string& body);  // 80 placed, 81 taken
