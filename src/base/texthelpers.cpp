/*
 * Works on byte strings with no shared state. String results are new copies, but SplitTextLines
 * returns views into the caller's text, and AppendPaddedNumber and WrapTextAtWidth change their
 * argument in place. NormaliseAccount takes a prefix from the launcher's account, lets
 * NormaliseAccountName pad the digits, then strips blanks and lower-cases. Both duration texts
 * split the time with SplitMs and build on AddPart.
 */
#include "base/texthelpers.h"

#include <fmt/format.h>

#include "base/errors.h"
#include "base/gbk.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A double-byte GBK character starts at i (so its trail byte is not taken for a letter).
bool StartsDoubleByte(std::string_view text, size_t i) {
    // A lead byte that ends the text counts as a single byte, so callers can take two bytes
    // whenever this is true.
    return static_cast<uint8_t>(text[i]) >= 0x81 && static_cast<uint8_t>(text[i]) != 0xFF && i + 1 < text.size();
}

std::string PadDigits(int64_t number, int width) {
    // Adding 1 before negating keeps the smallest 64-bit number from overflowing: -5 becomes -(-4)
    // + 1 = 5.
    std::string digits = std::to_string(number < 0 ? -(number + 1) + 1ULL : static_cast<uint64_t>(number));
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return number < 0 ? "-" + digits : digits;
}

}  // namespace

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
        // The bound is 2^31, one above the largest int32_t, so that "-2147483648" survives until
        // its sign is applied; the range check below then refuses the positive 2147483648. Leaving
        // here also keeps v from overflowing on a long run of digits.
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

bool IsDigitsOnly(std::string_view text) {
    // Trims every byte up to code 32, tabs and line ends included. The unsigned casts matter:
    // where char is signed, GBK bytes are negative and would be trimmed as well.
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
    // Runs one step past the last byte so that the end of the text closes the last field: for
    // "a,b" and n = 2, i = 3 returns "b".
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            if (field == n) return std::string(text.substr(start, i - start));
            ++field;
            start = i + 1;
        }
    }
    return {};
}

// The views are valid only as long as the caller's text is.
std::vector<std::string_view> SplitTextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(0, end));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        // A last line without an end has end == size, and removing size + 1 bytes would be
        // undefined, hence the min.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

// XOR undoes itself, so a second call with the same key restores the bytes.
std::string XorBytes(std::string_view bytes, uint8_t key) {
    std::string out(bytes);
    for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
    return out;
}

void AppendPaddedNumber(std::string& output, std::string_view prefix, int64_t number, int width) {
    // 10^(width+1); beyond 10^18 no 64-bit number reaches it.
    if (width + 1 <= 18) {
        int64_t limit = 1;
        for (int i = 0; i < width + 1; ++i) limit *= 10;
        // With width 8 the limit is 10^9: 999999999 is written with all nine digits, as the width
        // is only a minimum, while 1000000000 leaves the output as it was.
        if (number >= limit) return;
    }
    const int digits = (width >= 5 && width <= 10) ? width : 8;
    output = std::string(prefix) + PadDigits(number, digits);
}

std::string NormaliseAccountName(std::string_view text, std::string_view prefix) {
    std::string result(text);
    if (IsDigitsOnly(text)) {
        // The result already holds the typed text, so a number that AppendPaddedNumber refuses
        // comes back as typed.
        AppendPaddedNumber(result, prefix, StrToIntOrZero(text), 8);
        return result;
    }
    std::string s = StripBlanksLower(text);
    if (s.size() < 10) {
        size_t firstDigit = std::find_if(s.begin(), s.end(), IsDigit) - s.begin();
        std::string_view rest = std::string_view(s).substr(firstDigit);
        // "Ab 12" becomes "ab00000012". Under ten bytes there are at most nine digits, which fit
        // 32 bits. A name that fails this test is returned with its blanks and capitals intact.
        if (!rest.empty() && IsAllDigits(rest)) return s.substr(0, firstDigit) + PadDigits(StrToIntOrZero(rest), 8);
    }
    return result;
}

std::string NormaliseAccount(std::string_view account, std::string_view launcherAccount) {
    const std::string launcher = StripBlanksLower(launcherAccount);
    const size_t firstDigit = std::find_if(launcher.begin(), launcher.end(), IsDigit) - launcher.begin();
    std::string prefix;
    // The rest from the first digit on must be all digits: "AB123" gives "ab", so a typed "77"
    // becomes "ab00000077", while "a1b2" gives no prefix.
    if (firstDigit < launcher.size() && IsAllDigits(std::string_view(launcher).substr(firstDigit)))
        prefix = launcher.substr(0, firstDigit);
    return StripBlanksLower(NormaliseAccountName(account, prefix));
}

namespace {

struct MsParts {
    int64_t days, hours, minutes, seconds, remainder;
};

// Each part is what the larger units leave over: 93784005 ms is 93784 s and 5 ms, which makes 1
// day, 2 hours, 3 minutes and 4 seconds.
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
    // Division truncates toward zero, so a negative duration has no part above 0 and its text is
    // empty, as for zero.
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
    if (p.days == 0 && p.hours == 0) AddSmallParts(out, p, withMilliseconds);
    return out;
}

void WrapTextAtWidth(std::string& text, int width) {
    // The column, counted from 1, that the next character will take.
    int counter = 1;
    // The length is read afresh each step, so the tail that inserted breaks push back is wrapped too.
    for (size_t p = 0; p < text.size();) {
        if (text[p] == '\r') counter = 1;
        if (counter >= width) {
            // With width 5, "abcdef" breaks before "e", at column 5. Stepping p over the new CR
            // keeps it from taking a column itself and leaves p on the character it pushed back.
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

std::string CutGbkWhole(std::string_view text, size_t bytes) {
    size_t at = 0;
    while (at < text.size()) {
        const size_t width = static_cast<uint8_t>(text[at]) >= 0x81 && at + 1 < text.size() ? 2 : 1;
        // Stops before a character that would cross the limit: a letter and two double-byte
        // characters cut at 4 bytes give 3.
        if (at + width > bytes) break;
        at += width;
    }
    return std::string(text.substr(0, at));
}
