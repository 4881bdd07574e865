#pragma once
// The two house stalls (type 188 sub-codes 17 to 30): the purchase stall, where the owner lists wanted
// items and other players sell them to him, and the sales stall, where other players buy the owner's
// items. Each takes the whole body (sub-code at offset 0).
#include <string>

void HandlePurchaseStallItems(const std::string& body);        // 17
void HandlePurchaseStallItemAdded(const std::string& body);    // 18
void HandlePurchaseStallItemRemoved(const std::string& body);  // 19
void HandlePurchaseStallBusy(const std::string& body);         // 20
void HandleSoldToPurchaseStall(const std::string& body);       // 21
void HandlePurchaseStallRefused(const std::string& body);      // 22
void HandlePurchaseStallBought(const std::string& body);       // 23
void HandleSalesStallItems(const std::string& body);           // 24
void HandleSalesStallBusy(const std::string& body);            // 25
void HandleSalesStallItemSet(const std::string& body);         // 26
void HandleSalesStallItemRemoved(const std::string& body);     // 27
void HandleSalesStallBought(const std::string& body);          // 28
void HandleSalesStallPurchaseResult(const std::string& body);  // 29
void HandleSalesStallSold(const std::string& body);            // 30

// The player keeps the stall of the house he stands in: its owner when it is not let, or its tenant.
bool OwnsHouseStall();
