#pragma once
// Type 183 sub-codes 52 to 55: the poison mines of a running battle. 52 and 53 lay mines (u16 mine
// value, u8 row, u8 column per 4-byte entry), 54 clears them (u16 unused, u8 row, u8 column), 55 names
// the fighter who stepped on one (i32 id). The whole body, sub-code at offset 0; outside a battle
// nothing changes.
#include <string>

void HandleBattleMines(const std::string& body);
void HandleBattleMinesPlaced(const std::string& body);
void HandleBattleMinesRemoved(const std::string& body);
void HandleBattleMineTriggered(const std::string& body);
