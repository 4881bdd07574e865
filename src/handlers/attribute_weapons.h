#pragma once
// Type 50 sub-codes of the attribute weapons: 74 and 105 a weapon gained, 75 and 106 the records of
// weapons, 77 and 107 the equipped weapon's values, 83 and 108 a record removed (first and second
// table), 78 the result of a setting, 109 and 110 the weapon effect shown on players. Each takes the
// whole body (sub-code at offset 0).
#include <string>

void HandleWeaponGained(const std::string& body);    // 74, 105
void HandleWeaponRecords(const std::string& body);   // 75, 106
void HandleWeaponValues(const std::string& body);    // 77, 107
void HandleWeaponRemoved(const std::string& body);   // 83, 108
void HandleWeaponResult(const std::string& body);    // 78
void HandleWeaponEffects(const std::string& body);   // 109, 110
