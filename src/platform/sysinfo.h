#pragma once
// Facts about the machine the client runs on: installed memory, the system locale as a language and
// sub-language in the numbering the client's rules use (4/2 = Chinese simplified), the host name and
// its IPv4 addresses.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Installed physical memory in bytes; 0 when it cannot be read.
uint64_t InstalledMemoryBytes();
// Free physical memory (what the system can hand out without swapping) plus free swap, in bytes; the
// largest value when it cannot be read, so that an unreadable figure refuses nothing.
uint64_t FreeMemoryBytes();

// Primary and sub-language numbers of the system locale. 0/0 when the locale names no language
// (unset, "C" or "POSIX").
struct SystemLocale {
    int primaryLanguage = 0;
    int subLanguage = 0;
    bool operator==(const SystemLocale&) const = default;
};
constexpr int LangChinese = 0x04;
constexpr int SubLangChineseTraditional = 0x01;
constexpr int SubLangChineseSimplified = 0x02;
constexpr int SubLangChineseHongKong = 0x03;
constexpr int SubLangChineseSingapore = 0x04;
constexpr int SubLangChineseMacau = 0x05;
constexpr int LangEnglish = 0x09;

// From LC_ALL, else LC_MESSAGES, else LANG.
SystemLocale GetSystemLocale();
// A POSIX locale name such as "zh_CN.UTF-8" or "en_US".
SystemLocale LocaleFromName(std::string_view name);

// The full path of the running program; empty when it cannot be read.
std::string ExecutablePath();

}  // namespace platform
