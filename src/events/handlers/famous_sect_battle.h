#pragma once
// The famous-sect camp battle of type 50: the match list (31), the open result (32), the join view (33),
// the join result (34), a player who left the match (35), the battlefield (36), the match closed (37),
// the battle mates (38), a player who left the battle (40) and the refusals (41, 46). Each takes the
// whole body, sub-code first.
#include <string>

void HandleFamousMatchList(const std::string& body);
void HandleFamousOpenResult(const std::string& body);
void HandleFamousJoinView(const std::string& body);
void HandleFamousJoinResult(const std::string& body);
void HandleFamousPlayerLeft(const std::string& body);
void HandleFamousBattlefield(const std::string& body);
void HandleFamousMatchClosed(const std::string& body);
void HandleFamousBattleMates(const std::string& body);
void HandleFamousLeftBattle(const std::string& body);
void HandleFamousRefusal(const std::string& body);
void HandleFamousFull(const std::string& body);
