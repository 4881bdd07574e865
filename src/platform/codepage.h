#pragma once
// Code pages and script conversion. Code page numbers as the client names them: 936 (GBK), 950 (Big5),
// 65001 (UTF-8). Characters that have no place in the target code page become '?', one per character.
#include <string>
#include <string_view>

namespace platform {

std::string ConvertCodePage(std::string_view text, int fromCodePage, int toCodePage);
std::string Utf8ToGbk(std::string_view utf8);
std::string GbkToUtf8(std::string_view gbk);
// A text the system handed the program (its command line) in the encoding of the user's locale, as GBK:
// a GB locale's bytes stay as they are, a UTF-8 or plain C locale's are read as UTF-8, any other is
// converted from the locale's code set.
std::string SystemTextToGbk(std::string_view text);

// Simplified <-> traditional characters (the Taiwan standard forms Big5 holds), on UTF-8 text
// (phrase-aware).
std::string SimplifiedToTraditional(std::string_view utf8);
std::string TraditionalToSimplified(std::string_view utf8);

}  // namespace platform
