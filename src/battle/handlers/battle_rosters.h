#pragma once
// The two roster messages of a running battle: the positioned roster (220) fills the fighters and units
// tables with cells, facings, life and statuses; the camp roster (221) fills one camp without positions.
// Both take the message body after its type byte, as the intake hands it on: the layouts' position 1 is
// body[0]. A field past the end of the body, a slot, cell,
// class or status outside its table, or a record count of 0 ends the message: the records already taken
// stay, and the after-roster steps do not run.
#include <cstdint>
#include <string>

// Outside a battle both do nothing.
void BattleReadRoster(const std::string& body);
void BattleReadCampRoster(const std::string& body);
