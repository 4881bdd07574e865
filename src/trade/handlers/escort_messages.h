#pragma once
// The escort agency's and the post office's job messages: the work item handed over (71, 76), items
// collected (75), the reward on delivery (72), a consignment notice (74), the objects consigned to the
// player (73) and the offered jobs (77).
#include <string>

void HandleWorkItemReceived(const std::string& body);   // 71
void HandleJobReward(const std::string& body);          // 72
void HandleConsignedObjects(const std::string& body);   // 73
void HandleConsignmentNotice(const std::string& body);  // 74
void HandleItemsCollected(const std::string& body);     // 75
void HandleEscortWorkItem(const std::string& body);     // 76
void HandleJobLists(const std::string& body);           // 77
// The item table's short description of an item (empty when unknown).
std::string ItemDescription(uint16_t item);
