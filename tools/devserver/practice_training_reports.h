#pragma once
// The practice server's own readers of what the training games report besides the skill award: the
// item-paid paper game's outcome ([155][55][1 won / 2 lost]) and an event game's result ([49][124], the
// three 16-bit event values low byte first, then 0 won / 1 lost).
#include <string>

// A log line for either report read byte for byte; empty for any other message, and a "refused" line for
// one of these types whose length or outcome byte is wrong.
std::string ReadTrainingReport(const std::string& message);
