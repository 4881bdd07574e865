#pragma once
// The player's own record: the bag contents (36), items the server gives (119), the learnt martial
// arts (170), equipment wear (147), the art of a battle slot (110), leaving a sect (124) and how strong
// a looked-at opponent is (117).
#include <string>

void HandleBagContents(const std::string& body);
void HandleItemsGiven(const std::string& body);
void HandleMartialArtsList(const std::string& body);
void HandleEquipmentWear(const std::string& body);
void HandleArtSlot(const std::string& body);
void HandleLeaveSect(const std::string& body);
void HandleOpponentRating(const std::string& body);
