#pragma once
// Small services the whole client uses: two millisecond stopwatches, text and number helpers, the
// conversions between the system's code page and the GBK the client keeps inside, the program's
// version text, the resident identity number check and a few system facts.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/netcommon.h"  // ReadInt32 belongs to the field codec; the helpers' callers use it too

// ---- stopwatches ----

// Acts once every n milliseconds: Mark every frame, HasElapsed(n) to ask. Counts on the monotonic
// clock, so a change of the system's date and time neither stalls nor fires it.
class TquenTime {
public:
    TquenTime();
    // Milliseconds since creation; RangeError from 2^32 on.
    uint32_t ElapsedMs() const;
    // Records the elapsed time when armed and disarms.
    void Mark();
    // True (and armed again) when n ms have passed since the recorded mark.
    bool HasElapsed(uint32_t n);

private:
    int64_t created_;
    uint32_t mark_ = 0;
    uint8_t armed_ = 1;
};

// Local date and time in milliseconds since 30 December 1899 (the client's date-time origin).
int64_t LocalTimeMs();
// LocalTimeMs() - start; IntOverflowError when it leaves the 64-bit range.
int64_t LocalMsSince(int64_t start);
// Milliseconds between 1899-12-30 and 1970-01-01.
constexpr int64_t DateTimeEpochOffsetMs = 25569LL * 86'400'000LL;

// An interval timer on the local date and time, started explicitly; start 0 means never started.
class TquenTime_New {
public:
    void Reset() { start_ = 0; }
    void Restart();
    int64_t ElapsedMs() const;
    // ElapsedMs() >= n; a negative elapsed time gives false.
    bool HasElapsed(uint32_t n) const;
    int64_t Start() const { return start_; }

private:
    int64_t start_ = 0;
};

// ---- text and number helpers ----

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
// output := prefix + the number zero-padded to width digits ("%.8d" for widths outside 5..10); left
// unchanged when the number is at least 10^(width+1).
void AppendPaddedNumber(std::string& output, std::string_view prefix, int64_t number, int width);
// The account name as the login expects it (a digit string padded to eight digits behind the prefix;
// letters followed by digits written with eight digits; anything else unchanged).
std::string NormaliseAccountName(std::string_view text, std::string_view prefix);
// "1天1小时1分": days, hours and minutes above 0; seconds dropped.
std::string DurationText(int64_t seconds);
// Inserts a CR wherever a line reaches the width (a line then holds at most width - 1 columns; a
// double-byte character counts 2 and is never split). The whole text is wrapped, the tail included.
void WrapTextAtWidth(std::string& text, int width);
// "1天2时3分4秒5毫秒": the parts above 0.
std::string MsDurationText(int64_t milliseconds, bool withMilliseconds);
// Days and hours; minutes, seconds and milliseconds only when both are 0.
std::string MsDurationTextShort(int64_t milliseconds, bool withMilliseconds);
// The bytes in reverse order (double-byte characters are not kept together).
std::string ReverseText(std::string_view text);
// a..z become A..Z; double-byte characters stay whole and unchanged.
std::string UpperCaseAscii(std::string_view text);
// Sorts the bytes 0..last ascending; last below 1 does nothing.
void SortBytes(std::span<uint8_t> buffer, int32_t last);
inline bool ByteIsOne(uint8_t b) { return b == 1; }
// RangeError for an empty text.
bool FirstByteIsOne(std::string_view text);
// Bytes 1 and 2 little-endian; RangeError when shorter.
uint16_t ReadWordLocal(std::string_view text);
// In the 16-bit word at byte offset index / 8 of base, replaces the bits of mask << (index % 8) by
// those of value. RangeError when the word lies outside base.
void SetBitField(std::span<uint8_t> base, uint16_t mask, uint32_t index, uint8_t value);
// (uses / 2) * 65536 + value: the player id kept in a summoning item.
inline int32_t PlayerIdFromItemFields(uint16_t value, uint8_t uses) { return (uses / 2) * 65536 + value; }
// 0 on the same point; 1 right or level and above or level; 2 right or level and below; 3 left and
// below or level; 4 left and above (screen y grows downwards). IntOverflowError for differences whose
// squares leave the 32-bit range.
int PointQuadrant(int32_t ax, int32_t ay, int32_t bx, int32_t by);

// ---- encodings ----

// 1 when the system locale is Chinese simplified (or names no language); set at start, settable.
extern uint8_t IsSimplifiedSystem;
void DetectSimplifiedSystem();

// GBK unchanged on a simplified system; else traditional characters in Big5, for the system's own
// boxes and captions.
std::string ToDisplayText(std::string_view gbk);
inline std::string ToDisplayPChar(std::string_view gbk) { return ToDisplayText(gbk); }
// Big5 from the system to GBK with simplified characters.
std::string SystemTextToGbk(std::string_view big5);
// A date-time (days since 1899-12-30, time of day as the fraction) as the system's short date and
// time ("2026-3-2 9:05:03"; the time is left out at midnight), always GBK.
std::string DateTimeToDisplayText(double dateTime);
// A plain message box with the text.
void ShowMessageText(std::string_view gbk);

// ---- identity number ----

// 0 valid and of age (the 18th birthday counts); 1 length; 2 century; 3 month; 4..6 day; 7 check
// character; 8 under age. ConvertError for a non-digit among the first 17 characters.
int CheckIdentityNumber(std::string_view number);
// The check character of the first 17 digits.
char IdCheckCharacter(std::string_view number);

// ---- program and system ----

// The program's version text and four unused numbers; the main window fills the text at start.
struct TFileVersionRecord {
    std::string text;
    uint32_t reserved[4] = {0, 0, 0, 0};
};
extern TFileVersionRecord TFileVersion;
// The version of this client build, sent at login; the practice server knows it too.
extern const char* const ClientFileVersion;
// The version text of the program's own file (built into the program; ProgramFileName() names it);
// empty for any other file.
std::string GetFileVersionText(const std::string& fileName);
std::string ProgramFileName();

// The last of the first 11 addresses of the host name; empty when it does not resolve.
std::string GetLocalAddress();
// The client runs on no Windows version: 0, as when the version cannot be read.
inline int GetWindowsVersionCode() { return 0; }
