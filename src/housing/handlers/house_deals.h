#pragma once
// Land and house deals (type 188): plots bought and sold, houses built and sold, offers from other
// players to rent a house or buy a plot, and the list of the player's own plots. Each takes the whole
// body (sub-code at offset 0).
#include <string>

void HandleLandBought(const std::string& body);        // 1
void HandleHouseBuilt(const std::string& body);        // 2
void HandleHouseSold(const std::string& body);         // 3
void HandleHouseRentOffer(const std::string& body);    // 11
void HandleHouseRentAnswer(const std::string& body);   // 12
void HandleHouseRentRefused(const std::string& body);  // 13
void HandleOwnHouseList(const std::string& body);      // 31
void HandleLandSold(const std::string& body);          // 32
void HandleLandSaleOffer(const std::string& body);     // 35
void HandleLandSaleAnswer(const std::string& body);    // 36
