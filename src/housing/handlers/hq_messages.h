#pragma once
// Type 180: the bids for the eight headquarters sites, the organisation's donated materials, laying out
// the headquarters, its building stock and the items stored in its boxes.
#include <cstdint>
#include <string>
#include <string_view>

// Asks the server to lay out the headquarters the own character stands in (a notice outside one): the
// command panel's layout command, and again after a failed layout.
void StartHeadquartersLayout();

// Site names by number 1..8; RangeError outside.
const std::string& BidTargetName(uint8_t site);
// The headquarters buildings' maps, where part of the toolbar and of the stock is hidden.
bool IsHeadquartersBuildingMap(int32_t map);
bool IsHiddenStoreKind(uint8_t kind);

void HandleHeadquartersMessage(const std::string& body);
