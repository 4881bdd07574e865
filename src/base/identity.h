#pragma once
// The resident identity number check of the real-name registration.
#include <string_view>

// 0 valid and of age (from the day after the 18th birthday); 1 length; 2 century; 3 month; 4..6 day; 7 check
// character; 8 under age. ConvertError for a non-digit among the first 17 characters.
int CheckIdentityNumber(std::string_view number);
// The check character of the first 17 digits.
char IdCheckCharacter(std::string_view number);
