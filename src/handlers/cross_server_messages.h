#pragma once
// Cross-server play, type 50. The lobby's games and places: the own game (47), a player joined (48),
// left (49) or was expelled (52), a camp (50), a place closed or opened (51), the status rule (53), a
// game created (54) or closed (55), the game list (57), a confirmation (60, 61), a game's counts (65).
// The characters of other servers: their values (56, 58), the lobby chat (62), the sect names (63) and
// self-created arts (64) of other servers, the history (59, 68). Each takes the whole body, sub-code
// first.
#include <string>

void HandleLobbyOwnGame(const std::string& body);
void HandleLobbyJoined(const std::string& body);
void HandleLobbyLeft(const std::string& body);  // 49 and 52
void HandleLobbyCamp(const std::string& body);
void HandleLobbyPlaceClosed(const std::string& body);
void HandleLobbyStatusRule(const std::string& body);
void HandleLobbyGameCreated(const std::string& body);
void HandleLobbyGameClosed(const std::string& body);
void HandleLobbyGameList(const std::string& body);
void HandleLobbyConfirmed(const std::string& body);  // 60 and 61
void HandleLobbyGameCounts(const std::string& body);

void HandleCrossServerCharacters(const std::string& body);
void HandleCrossServerValues(const std::string& body);
void HandleCrossServerHistory(const std::string& body);
void HandleCrossServerRecords(const std::string& body);
void HandleLobbyChat(const std::string& body);
void HandleServerSectNames(const std::string& body);
void HandleServerSkills(const std::string& body);
