#pragma once
// Land tax, house tax and loans: the payment results (type 188) and the reminders and confiscations
// (type 187). Each takes the whole body (sub-code at offset 0).
#include <cstdint>
#include <string>

void HandleHouseTaxPaid(const std::string& body);   // 188/14
void HandleHouseLoanPaid(const std::string& body);  // 188/15
void HandleLandTaxPaid(const std::string& body);    // 188/37
// 187/14..19: the land tax, house tax and loan reminders, then the three confiscations.
void HandleHousingReminder(const std::string& body);

// "今天日期: " and the game clock's year, month, day, shichen and ke, each shown one higher.
std::string HouseTodayText(uint32_t yearIndex, uint32_t month, uint32_t day, uint32_t shichen, uint32_t ke);
