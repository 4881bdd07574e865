#pragma once
// What the server shows a game master: a monitored character's full record (message 172, sub-code 1),
// the locked players (156) and the combat-count table (140 kind 5); plus the address notice (141) and
// the chat bans of 140. Every game-master view acts only for a character the server flagged as one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Type 172: sub-code 1 here, every other sub-code to the horse and shark handler (whole body).
void HandleGmMonitor(const std::string& body);
// The record of sub-code 1 (5,678 bytes, sub-code excluded) as the attribute view's lines, and the line
// count the view scrolls by; and as the monitor log's lines (without the time stamp).
struct GmMonitorLines {
    std::vector<std::string> view;
    int32_t viewLineCount = 0;
    std::vector<std::string> file;
};
GmMonitorLines FormatGmMonitorRecord(std::string_view record);
inline constexpr size_t GmMonitorRecordBytes = 5678;
inline constexpr const char* GmMonitorFileName = "RALD_GM_monitor.txt";

// An 8-byte life-skill record (u8 grade, u8 skill, u16 level, i32 experience): "(日)_伐木 等级:6/50%", or
// empty when it names neither grade nor skill. IntOverflowError when a product leaves 32 bits.
std::string FormatLifeSkillRecord(std::string_view record);

void HandleLockList(const std::string& body);
void HandleAddressNotice(const std::string& body);
void HandleChatBan(const std::string& body);
