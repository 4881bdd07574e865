/*
 * Answers each question afresh from the system: memory from /proc/meminfo, the locale from
 * environment variables and the program's path from /proc/self/exe. Nothing is cached, and a
 * failed read becomes a plain fallback value instead of an error.
 */
#include "platform/sysinfo.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {

uint64_t InstalledMemoryBytes() {
    std::ifstream in("/proc/meminfo");
    for (std::string line; std::getline(in, line);) {
        // The figure follows the 9-character label and is in units of 1024 bytes; strtoull skips
        // the blanks between. "MemTotal: 16384 kB" gives 16,777,216.
        if (line.rfind("MemTotal:", 0) == 0) return std::strtoull(line.c_str() + 9, nullptr, 10) * 1024;
    }
    // Reached only when meminfo has no such line or cannot be opened.
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0) return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
    return 0;
}

uint64_t FreeMemoryBytes() {
    std::ifstream in("/proc/meminfo");
    uint64_t available = 0, swapFree = 0;
    bool seen = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("MemAvailable:", 0) == 0) {
            available = std::strtoull(line.c_str() + 13, nullptr, 10) * 1024;
            seen = true;
        } else if (line.rfind("SwapFree:", 0) == 0) {
            swapFree = std::strtoull(line.c_str() + 9, nullptr, 10) * 1024;
        }
    }
    // Swap alone is not enough: without a MemAvailable line the figure counts as unreadable.
    return seen ? available + swapFree : UINT64_MAX;
}

SystemLocale LocaleFromName(std::string_view name) {
    // "zh_CN.UTF-8@modifier": language, then territory.
    std::string lang, territory;
    size_t i = 0;
    // The cast matters, as isalpha is undefined for negative char values.
    while (i < name.size() && std::isalpha(static_cast<unsigned char>(name[i])))
        lang.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(name[i++]))));
    if (i < name.size() && (name[i] == '_' || name[i] == '-')) {
        ++i;
        while (i < name.size() && std::isalpha(static_cast<unsigned char>(name[i])))
            territory.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(name[i++]))));
    }
    // "zh_TW" gives 4/1; a bare "zh" or an unlisted territory falls to simplified, 4/2.
    if (lang == "zh") {
        int sub = territory == "TW"   ? SubLangChineseTraditional
                  : territory == "HK" ? SubLangChineseHongKong
                  : territory == "SG" ? SubLangChineseSingapore
                  : territory == "MO" ? SubLangChineseMacau
                                      : SubLangChineseSimplified;
        return {LangChinese, sub};
    }
    struct Entry {
        const char* code;
        int primary;
    };
    static constexpr Entry Languages[] = {{"en", LangEnglish}, {"ja", 0x11}, {"ko", 0x12}, {"de", 0x07},
                                          {"fr", 0x0C},        {"es", 0x0A}, {"ru", 0x19}, {"it", 0x10},
                                          {"pt", 0x16},        {"vi", 0x2A}, {"th", 0x1E}};
    // The territory is ignored here: "en_US" and "en_GB" both give 9/1. "C" becomes "c", matches
    // nothing and yields 0/0.
    for (const Entry& e : Languages)
        if (lang == e.code) return {e.primary, 1};
    return {};
}

SystemLocale GetSystemLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable set to an empty string counts as unset, and the next one is tried.
        if (v && *v) return LocaleFromName(v);
    }
    return {};
}

std::string ExecutablePath() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

}  // namespace platform
