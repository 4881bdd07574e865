/*
 * Small helpers for timing, text, bytes, encodings and identity numbers, mostly independent of
 * each other. Text parsers tend to answer zero or an empty string for bad input, while the byte
 * and clock helpers throw on a range error. The one piece of state that steers several functions
 * is IsSimplifiedSystem: it is set during static initialisation, refreshed by
 * DetectSimplifiedSystem, and decides both the conversion in ToDisplayText and the code page in
 * ShowMessageText.
 */
#include "shell/helpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/sysinfo.h"
#include "shell/errors.h"
#include "shell/gbk.h"
#include "text/gbbig5.h"

// ---- stopwatches ----

TquenTime::TquenTime() : created_(platform::MonotonicMs()) {}

// The count must fit 32 bits, so a stopwatch older than about 49.7 days throws instead of
// wrapping.
uint32_t TquenTime::ElapsedMs() const {
    int64_t d = platform::MonotonicMs() - created_;
    if (d < 0 || d > int64_t{std::numeric_limits<uint32_t>::max()}) throw RangeError();
    return static_cast<uint32_t>(d);
}

// Takes effect only while armed, and HasElapsed arms again once the wait is over. A loop may
// therefore call Mark on every pass: marked at 1000, a call at 1200 changes nothing,
// HasElapsed(500) turns true at 1500, and the next Mark starts a new wait.
void TquenTime::Mark() {
    if (!armed_) return;
    mark_ = ElapsedMs();
    armed_ = 0;
}

bool TquenTime::HasElapsed(uint32_t n) {
    uint32_t elapsed = ElapsedMs();
    // Both values are unsigned; without this check the subtraction below would wrap to a huge wait
    // and report true.
    if (elapsed < mark_) throw IntOverflowError();
    if (elapsed - mark_ < n) return false;
    armed_ = 1;
    return true;
}

// Adds the offset that DateTimeToDisplayText takes off again. This is the local wall clock, so
// differences jump when the clock is changed.
int64_t LocalTimeMs() { return platform::LocalEpochMs() + DateTimeEpochOffsetMs; }

int64_t LocalMsSince(int64_t start) {
    int64_t d;
    if (__builtin_sub_overflow(LocalTimeMs(), start, &d)) throw IntOverflowError();
    return d;
}

void TquenTime_New::Restart() { start_ = LocalTimeMs(); }

int64_t TquenTime_New::ElapsedMs() const { return LocalMsSince(start_); }

// A clock set back makes the elapsed time negative, which counts as not elapsed even for n = 0.
bool TquenTime_New::HasElapsed(uint32_t n) const {
    int64_t e = ElapsedMs();
    return e >= 0 && e >= int64_t{n};
}

// ---- text and number helpers ----

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A double-byte GBK character starts at i (so its trail byte is not taken for a letter).
bool StartsDoubleByte(std::string_view text, size_t i) {
    return static_cast<uint8_t>(text[i]) >= 0x81 && static_cast<uint8_t>(text[i]) != 0xFF && i + 1 < text.size();
}

std::string PadDigits(int64_t number, int width) {
    // Adding 1 before negating keeps the smallest int64 from overflowing. The width counts digits
    // without the sign: -5 at width 8 gives -00000005, and longer numbers are not cut.
    std::string digits = std::to_string(number < 0 ? -(number + 1) + 1ULL : static_cast<uint64_t>(number));
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return number < 0 ? "-" + digits : digits;
}

}  // namespace

// A result of 0 may mean "0" or a refusal. Leading spaces and one sign are accepted; any other
// non-digit, a trailing space included, refuses the whole text.
int32_t StrToIntOrZero(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return 0;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return 0;
        v = v * 10 + (text[i] - '0');
        // Lets 2147483648 through so that "-2147483648" can be read; the range check after the
        // sign refuses the positive form. Stopping here also keeps v from overflowing on long
        // input.
        if (v > int64_t{std::numeric_limits<int32_t>::max()} + 1) return 0;
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(v);
}

// Byte-wise, as the login has always sent it: the server compares what this produces.
std::string StripBlanksLower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ' ') continue;
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}

// Ignores blanks and control bytes at both ends. Empty or blank text answers true, unlike
// IsAllDigits, which refuses empty text.
bool IsDigitsOnly(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && static_cast<uint8_t>(text[b]) <= ' ') ++b;
    while (e > b && static_cast<uint8_t>(text[e - 1]) <= ' ') --e;
    return std::all_of(text.begin() + static_cast<ptrdiff_t>(b), text.begin() + static_cast<ptrdiff_t>(e), IsDigit);
}

bool IsAllDigits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit); }

std::string GetToken(std::string_view text, int n, char separator) {
    if (n < 1) return {};
    int field = 1;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // The end of the text closes the last field like a separator. Fields count from 1: in
        // "a,,c" field 2 is empty, which looks the same as a field that does not exist.
        if (i == text.size() || text[i] == separator) {
            if (field == n) return std::string(text.substr(start, i - start));
            ++field;
            start = i + 1;
        }
    }
    return {};
}

// The views point into the caller's text, which must outlive them. "a", CR LF, CR LF, "b" gives
// "a", "" and "b"; a break at the very end adds no line.
std::vector<std::string_view> SplitTextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(0, end));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::string XorBytes(std::string_view bytes, uint8_t key) {
    std::string out(bytes);
    for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
    return out;
}

// Leaves output untouched when the number has more than width + 1 digits: at width 8, 999999999 is
// written with nine digits and 1000000000 is refused. Widths outside 5 to 10 pad to 8.
void AppendPaddedNumber(std::string& output, std::string_view prefix, int64_t number, int width) {
    // 10^(width+1); beyond 10^18 no 64-bit number reaches it.
    if (width + 1 <= 18) {
        int64_t limit = 1;
        for (int i = 0; i < width + 1; ++i) limit *= 10;
        if (number >= limit) return;
    }
    const int digits = (width >= 5 && width <= 10) ? width : 8;
    output = std::string(prefix) + PadDigits(number, digits);
}

// With digits only, "123" becomes the prefix and 00000123. Otherwise blanks are dropped and
// letters lowered, so "Ab 12" becomes "ab00000012" without the prefix. Text that fits neither form
// comes back exactly as given, with its case and blanks.
std::string NormaliseAccountName(std::string_view text, std::string_view prefix) {
    std::string result(text);
    if (IsDigitsOnly(text)) {
        AppendPaddedNumber(result, prefix, StrToIntOrZero(text), 8);
        return result;
    }
    std::string s = StripBlanksLower(text);
    // At most nine bytes remain, so the digit tail always fits an int32.
    if (s.size() < 10) {
        size_t firstDigit = std::find_if(s.begin(), s.end(), IsDigit) - s.begin();
        std::string_view rest = std::string_view(s).substr(firstDigit);
        if (!rest.empty() && IsAllDigits(rest)) return s.substr(0, firstDigit) + PadDigits(StrToIntOrZero(rest), 8);
    }
    return result;
}

// Seconds are dropped: 93784 gives 1 day, 2 hours and 3 minutes, and anything under a minute gives
// an empty string.
std::string DurationText(int64_t seconds) {
    const int64_t days = seconds / 86'400;
    const int64_t hours = seconds % 86'400 / 3'600;
    const int64_t minutes = seconds % 3'600 / 60;
    std::string out;
    if (days > 0) out += fmt::format("{}", days) + "天"_gbk;
    if (hours > 0) out += fmt::format("{}", hours) + "小时"_gbk;
    if (minutes > 0) out += fmt::format("{}", minutes) + "分"_gbk;
    return out;
}

namespace {

struct MsParts {
    int64_t days, hours, minutes, seconds, remainder;
};

// 93784005 ms splits into 1 day, 2 h, 3 min, 4 s and 5 ms. Division truncates toward zero, so a
// negative input has no positive part and AddPart writes nothing for it.
MsParts SplitMs(int64_t ms) {
    const int64_t s = ms / 1000;
    MsParts p{};
    p.days = s / 86'400;
    p.hours = (s - p.days * 86'400) / 3'600;
    const int64_t left = s - p.days * 86'400 - p.hours * 3'600;
    p.minutes = left / 60;
    p.seconds = left - p.minutes * 60;
    p.remainder = ms - s * 1000;
    return p;
}

void AddPart(std::string& out, int64_t value, const std::string& unit) {
    if (value > 0) out += fmt::format("{}", value) + unit;
}

void AddSmallParts(std::string& out, const MsParts& p, bool withMilliseconds) {
    AddPart(out, p.minutes, "分"_gbk);
    AddPart(out, p.seconds, "秒"_gbk);
    if (withMilliseconds) AddPart(out, p.remainder, "毫秒"_gbk);
}

}  // namespace

std::string MsDurationText(int64_t milliseconds, bool withMilliseconds) {
    const MsParts p = SplitMs(milliseconds);
    std::string out;
    AddPart(out, p.days, "天"_gbk);
    AddPart(out, p.hours, "时"_gbk);
    AddSmallParts(out, p, withMilliseconds);
    return out;
}

std::string MsDurationTextShort(int64_t milliseconds, bool withMilliseconds) {
    const MsParts p = SplitMs(milliseconds);
    std::string out;
    AddPart(out, p.days, "天"_gbk);
    AddPart(out, p.hours, "时"_gbk);
    // Once a day or an hour is shown, the smaller parts are left out.
    if (p.days == 0 && p.hours == 0) AddSmallParts(out, p, withMilliseconds);
    return out;
}

void WrapTextAtWidth(std::string& text, int width) {
    int counter = 1;
    // The length is read afresh each step, so the tail that inserted breaks push back is wrapped too.
    for (size_t p = 0; p < text.size();) {
        if (text[p] == '\r') counter = 1;
        // The counter starts at 1, so a line holds width - 1 single-byte columns: at width 5,
        // "abcdefgh" breaks after "abcd". The test comes before a whole character is consumed, so
        // a break never splits a two-byte pair, but such a pair may pass the limit by one column.
        if (counter >= width) {
            text.insert(p, 1, '\r');
            counter = 1;
            ++p;
        }
        if (static_cast<uint8_t>(text[p]) < 127) {
            counter += 1;
            p += 1;
        } else {
            counter += 2;
            p += 2;
        }
    }
}

std::string ReverseText(std::string_view text) { return std::string(text.rbegin(), text.rend()); }

std::string UpperCaseAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (StartsDoubleByte(text, i)) {
            out.append(text.substr(i, 2));
            ++i;
            continue;
        }
        char c = text[i];
        out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return out;
}

// An insertion sort, ascending, over buffer[0] to buffer[last]: last is an index, not a count.
// Below 1 there is nothing to sort and the buffer size is not checked.
void SortBytes(std::span<uint8_t> buffer, int32_t last) {
    if (last < 1) return;
    if (static_cast<size_t>(last) >= buffer.size()) throw RangeError();
    for (int32_t i = 1; i <= last; ++i) {
        uint8_t v = buffer[static_cast<size_t>(i)];
        int32_t j = i - 1;
        for (; j >= 0 && buffer[static_cast<size_t>(j)] > v; --j) buffer[static_cast<size_t>(j + 1)] = buffer[static_cast<size_t>(j)];
        buffer[static_cast<size_t>(j + 1)] = v;
    }
}

bool FirstByteIsOne(std::string_view text) {
    if (text.empty()) throw RangeError();
    return text[0] == 1;
}

// Low byte first: the bytes 34 12 (hex) give 0x1234.
uint16_t ReadWordLocal(std::string_view text) {
    if (text.size() < 2) throw RangeError();
    return static_cast<uint16_t>(static_cast<uint8_t>(text[0]) | static_cast<uint8_t>(text[1]) << 8);
}

// The mask is given unshifted and index counts bits from the start of base. Index 11 with mask 3
// and value 2 uses offset 1 and shift 3, clears 0x18 and sets 0x10. Two bytes are read and written
// even when the field lies in one, so the last byte of base cannot be the starting byte.
void SetBitField(std::span<uint8_t> base, uint16_t mask, uint32_t index, uint8_t value) {
    const size_t offset = index / 8;
    if (offset + 2 > base.size()) throw RangeError();
    const uint32_t shift = index % 8;
    uint32_t word = base[offset] | static_cast<uint32_t>(base[offset + 1]) << 8;
    const uint32_t m = static_cast<uint32_t>(mask) << shift;
    word = (word & ~m) | ((static_cast<uint32_t>(value) << shift) & m);
    base[offset] = static_cast<uint8_t>(word & 0xFF);
    base[offset + 1] = static_cast<uint8_t>((word >> 8) & 0xFF);
}

// Places b relative to a, with 0 for equal points. The axes belong to fixed quadrants: dx = 0, dy
// = 5 gives 2 and dx = 5, dy = 0 gives 1. Differences up to 46340 pass, since their square still
// fits an int32.
int PointQuadrant(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    const int64_t dx = int64_t{bx} - ax, dy = int64_t{by} - ay;
    constexpr int64_t Max = std::numeric_limits<int32_t>::max();
    if (dx * dx > Max || dy * dy > Max) throw IntOverflowError();
    if (dx == 0 && dy == 0) return 0;
    if (dx >= 0) return dy <= 0 ? 1 : 2;
    return dy >= 0 ? 3 : 4;
}

// ---- encodings ----

namespace {
uint8_t SimplifiedFromLocale() {
    platform::SystemLocale l = platform::GetSystemLocale();
    // A locale that names no language says nothing about the player: the client's own script stays.
    if (l.primaryLanguage == 0) return 1;
    return l.primaryLanguage == platform::LangChinese && l.subLanguage == platform::SubLangChineseSimplified ? 1 : 0;
}
}  // namespace

// Runs before main, so text helpers have a usable value from the start; DetectSimplifiedSystem
// reads the locale again later.
uint8_t IsSimplifiedSystem = SimplifiedFromLocale();

void DetectSimplifiedSystem() { IsSimplifiedSystem = SimplifiedFromLocale(); }

std::string ToDisplayText(std::string_view gbk) {
    if (IsSimplifiedSystem) return std::string(gbk);
    return TGBBIG5Convert::GbkToBig5(gbk);
}

std::string SystemTextToGbk(std::string_view big5) { return TGBBIG5Convert::Big5ToGbk(big5); }

std::string DateTimeToDisplayText(double dateTime) {
    // A value from a message may be anything; what no calendar holds shows as nothing.
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3.0e6) return {};
    // The input counts days with the time as a fraction, so 0.5 is 43200000 ms. The bound above
    // keeps the product far inside int64.
    const int64_t ms = std::llround(dateTime * 86'400'000.0) - DateTimeEpochOffsetMs;
    const platform::LocalDateTime t = platform::LocalFromEpochMs(ms);
    std::string out = fmt::format("{}-{}-{}", t.year, t.month, t.day);
    // Exact midnight shows as a date alone; otherwise the hour is unpadded, as in 9:07:00.
    if (t.hour || t.minute || t.second) out += fmt::format(" {}:{:02}:{:02}", t.hour, t.minute, t.second);
    // Digits and signs only: the same bytes in GBK and Big5.
    return out;
}

void ShowMessageText(std::string_view gbk) {
    // The code page must follow the same flag as ToDisplayText: 936 for GBK bytes, 950 for Big5.
    platform::ShowMessageBox(ToDisplayText(gbk), "", platform::MessageButtons::Ok, IsSimplifiedSystem ? 936 : 950);
}

// ---- identity number ----

namespace {

// Has no overflow check; the callers pass at most four digits.
int DigitsValue(std::string_view digits) {
    int v = 0;
    for (char c : digits) {
        if (!IsDigit(c)) throw ConvertError();
        v = v * 10 + (c - '0');
    }
    return v;
}

bool IsLeapYear(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

}  // namespace

// The weighted sum of the first 17 digits, modulo 11, picks the character. Seventeen ones sum to
// 100, 100 % 11 is 1, and the answer is '0'. Further characters are ignored.
char IdCheckCharacter(std::string_view number) {
    static constexpr int Weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr char Checks[11] = {'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};
    if (number.size() < 17) throw ConvertError();
    int sum = 0;
    for (size_t i = 0; i < 17; ++i) {
        if (!IsDigit(number[i])) throw ConvertError();
        sum += (number[i] - '0') * Weights[i];
    }
    return Checks[sum % 11];
}

// Returns 0 for a valid number of an adult, otherwise the code of the first check that fails. A
// non-digit among the first 17 characters that is reached throws ConvertError instead of giving a
// code.
int CheckIdentityNumber(std::string_view number) {
    if (number.size() != 18) return 1;
    const int century = DigitsValue(number.substr(6, 2));
    if (century < 18 || century > 20) return 2;
    const int month = DigitsValue(number.substr(10, 2));
    if (month < 1 || month > 12) return 3;
    const int day = DigitsValue(number.substr(12, 2));
    const int year = DigitsValue(number.substr(6, 4));
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        if (day < 1 || day > 31) return 4;
        break;
    case 4: case 6: case 9: case 11:
        if (day < 1 || day > 30) return 5;
        break;
    default:
        if (day < 1 || day > (IsLeapYear(year) ? 29 : 28)) return 6;
    }
    char check = number[17] == 'x' ? 'X' : number[17];
    if (check != IdCheckCharacter(number)) return 7;
    // Age follows the local clock. Someone born on 29 February 2004 passes from 1 March 2022,
    // because day 29 is not reached in that February.
    const platform::LocalDateTime now = platform::LocalNow();
    // Of age from the 18th birthday itself.
    const bool ofAge = year + 18 < now.year || (year + 18 == now.year && (month < now.month || (month == now.month && day <= now.day)));
    return ofAge ? 0 : 8;
}

// ---- program and system ----

TFileVersionRecord TFileVersion;
const char* const ClientFileVersion = "1.0.0.1";

std::string ProgramFileName() { return platform::ExecutablePath(); }

// Answers only for the running program itself. Both paths are made canonical, so a relative path
// or a symbolic link to it still matches; another file or a path that cannot be resolved gives an
// empty string.
std::string GetFileVersionText(const std::string& fileName) {
    std::error_code ec1, ec2;
    const std::string self = ProgramFileName();
    if (fileName.empty() || self.empty()) return {};
    auto a = std::filesystem::canonical(fileName, ec1);
    auto b = std::filesystem::canonical(self, ec2);
    if (ec1 || ec2 || a != b) return {};
    return ClientFileVersion;
}

std::string GetLocalAddress() {
    std::vector<std::string> addresses = platform::HostAddresses(platform::HostName());
    if (addresses.empty()) return {};
    // Takes the last address, or the eleventh when there are more: three addresses give index 2,
    // twenty give index 10.
    return addresses[std::min<size_t>(addresses.size(), 11) - 1];
}
