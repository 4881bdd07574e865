#pragma once
// The organisation messages: nominations, foundings, hand-overs, ranks, money, titles, invitations and
// their answers, expulsions, departures, recall votes (78 to 92), dissolution (133) and the diplomacy,
// merge and rank-title sub-codes of 173, with the answers to the merge question.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Game option 73 accepts merge requests: they are asked only while it is on.
constexpr int AcceptMergeRequestsOption = 73;

void HandleNomination(const std::string& body);       // 78
void HandleOrgFounded(const std::string& body);       // 79
void HandleLeaderHandOver(const std::string& body);   // 80
void HandleOrgRankChange(const std::string& body);    // 81
void HandleOrgMoney(const std::string& body);         // 82
void HandleOrgTitle(const std::string& body);         // 83
void HandleOrgInvitation(const std::string& body);    // 84
void HandleOrgJoinAnswer(const std::string& body);    // 85
void HandleOrgExpel(const std::string& body);         // 86
void HandleOrgLeave(const std::string& body);         // 87
void HandleOrgRankView(const std::string& body);      // 88
void HandleOrgRules(const std::string& body);         // 89
void HandleRecallVote(const std::string& body);       // 90
void HandleLeaderRecalled(const std::string& body);   // 91
void HandleOrgMembersOnline(const std::string& body); // 92
// 78..92 by their type byte, for the routing table.
void HandleOrgMessage(uint8_t type, const std::string& body);

void HandleOrgDissolved(const std::string& body);  // 133
void HandleOrgDiplomacy(const std::string& body);  // 173
// 173 sub-codes 11..15 and 17, the whole body.
void HandleOrgMerge(const std::string& body);
// 173 sub-code 16, the entries after the sub-code.
void ShowOrgRankTitles(std::string_view entries);
// The rank-title lines in the order the list shows them: "第" + rank + "位阶" + "  " + name, ordered by
// the first digit of the rank (rank 10 comes before rank 2).
std::vector<std::string> RankTitleLines(std::string_view entries);

// The merge question's answers. The leader who asked is kept until the next request; the typed
// password goes out once and is never kept.
void OnMergeAnswer(bool accepted);
void OnMergePassword(bool accepted, const std::string& password);
