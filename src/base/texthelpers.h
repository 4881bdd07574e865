#pragma once
// Helpers on GBK texts and the numbers written in them: parsing, padding, splitting, wrapping and
// the duration texts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The decimal value (optional blanks before, optional sign), 0 when the text is not a 32-bit integer.
int32_t StrToIntOrZero(std::string_view text);
// Removes every blank (code 32) and lower-cases the ASCII letters.
std::string StripBlanksLower(std::string_view text);
// The text, trimmed, holds nothing outside '0'..'9' (an empty text gives true).
bool IsDigitsOnly(std::string_view text);
// Every byte is '0'..'9' (an empty text gives false).
bool IsAllDigits(std::string_view text);
// The n-th (1-based) field of the text split at the separator; empty when there are fewer or n < 1.
std::string GetToken(std::string_view text, int n, char separator);
// The lines of a text file: LF, CR LF or a lone CR ends a line, a last line without an end still
// counts, an empty line is an empty entry.
std::vector<std::string_view> SplitTextLines(std::string_view text);
// Each byte XORed with the key: the line scrambling of the banned-word and font-order files.
std::string XorBytes(std::string_view bytes, uint8_t key);
inline std::string CopyText(std::string_view text) { return std::string(text); }
// The longest front of a GBK text of at most `bytes` bytes that never splits a double-byte character.
std::string CutGbkWhole(std::string_view text, size_t bytes);
// output := prefix + the number zero-padded to width digits ("%.8d" for widths outside 5..10); left
// unchanged when the number is at least 10^(width+1).
void AppendPaddedNumber(std::string& output, std::string_view prefix, int64_t number, int width);
// The account name as the login expects it (a digit string padded to eight digits behind the prefix;
// letters followed by digits written with eight digits; anything else unchanged).
std::string NormaliseAccountName(std::string_view text, std::string_view prefix);
// The account of the login message, normalised against the launcher's account: a typed digit string
// takes the launcher account's letters in front of its digits as its prefix (none when the launcher's
// account has no such letters-then-digits form), then the result loses its blanks and is lower-cased.
std::string NormaliseAccount(std::string_view account, std::string_view launcherAccount);
// Inserts a CR wherever a line reaches the width (a line then holds at most width - 1 columns; a
// double-byte character counts 2 and is never split). The whole text is wrapped, the tail included.
void WrapTextAtWidth(std::string& text, int width);
// "1天2时3分4秒5毫秒": the parts above 0.
std::string MsDurationText(int64_t milliseconds, bool withMilliseconds);
// Days and hours; minutes, seconds and milliseconds only when both are 0.
std::string MsDurationTextShort(int64_t milliseconds, bool withMilliseconds);
// a..z become A..Z; double-byte characters stay whole and unchanged.
std::string UpperCaseAscii(std::string_view text);
