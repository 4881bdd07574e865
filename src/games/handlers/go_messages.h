#pragma once
// The Go table's messages (type 184, sub-codes 100..109) and the five-in-a-row table's (110..119), each
// with the body after the sub-code. Nothing happens while the table does not exist; a body too short for
// its fields, a seat byte outside 1..2 or a coordinate above 18 drops the message (RangeError), with what
// was applied before the fault kept.
#include <cstdint>
#include <string>

void HandleGoMessage(uint8_t sub, const std::string& rest);
void HandleGoBangMessage(uint8_t sub, const std::string& rest);
