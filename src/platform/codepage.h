#pragma once
// Code pages and script conversion. Code page numbers as the client names them: 936 (GBK), 950 (Big5),
// 65001 (UTF-8). Characters that have no place in the target code page become '?', one per character.
#include <string>
#include <string_view>

namespace platform {

std::string ConvertCodePage(std::string_view text, int fromCodePage, int toCodePage);
std::string Utf8ToGbk(std::string_view utf8);
std::string GbkToUtf8(std::string_view gbk);

// Simplified <-> traditional characters (the Taiwan standard forms Big5 holds), on UTF-8 text
// (phrase-aware).
std::string SimplifiedToTraditional(std::string_view utf8);
std::string TraditionalToSimplified(std::string_view utf8);

}  // namespace platform
