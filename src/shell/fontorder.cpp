#include "shell/fontorder.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "media/zor_file.h"
#include "platform/files.h"
#include "base/filelog.h"
#include "base/texthelpers.h"
#include "base/settings.h"
#include "text/gbbig5.h"

namespace {

constexpr const char* GbFile = "dat\\FontAr.dat";
constexpr const char* Big5File = "dat\\FontAr_BIG5.dat";

// A whole field of digits in the base; nothing for an empty field or another character. Values past
// what the tables can hold saturate, so the table refuses them like any other out-of-range value.
std::optional<int64_t> ParseNumber(std::string_view field, int base) {
    if (field.empty()) return std::nullopt;
    int64_t value = 0;
    for (char ch : field) {
        int digit;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        else if (base == 16 && ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
        else if (base == 16 && ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
        else return std::nullopt;
        // Checked in the multiply and add themselves: a division per digit was most of the tables' load.
        int64_t next = 0;
        value = __builtin_mul_overflow(value, int64_t{base}, &next) || __builtin_add_overflow(next, int64_t{digit}, &next)
                    ? INT64_MAX
                    : next;
    }
    return value;
}

std::string Format(const char* pattern, const char* file, int64_t line = 0, int64_t position = 0, int64_t code = 0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, file, static_cast<int>(line), static_cast<int>(position),
                  static_cast<int>(code));
    return buffer;
}

// Calls each(line) for every line of text: CR LF, CR or LF end a line, and a break after the last line
// adds none. A plain scan for the two bytes: looking each byte up in a set of breaks was most of the
// tables' load.
template <class Each>
void ForEachLine(std::string_view text, Each each) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* stop = p;
        while (stop < end && *stop != '\r' && *stop != '\n') ++stop;
        each(std::string_view(p, static_cast<size_t>(stop - p)));
        if (stop < end && *stop == '\r' && stop + 1 < end && stop[1] == '\n') ++stop;
        p = stop < end ? stop + 1 : end;
    }
}

template <class Add>
void LoadOrderFile(const std::string& bytes, const char* file, const char* refusal, Add add) {
    int64_t lineNumber = 0;
    ForEachLine(bytes, [&](std::string_view raw) {
        ++lineNumber;
        const std::string line = UnscrambleFontOrderLine(raw);
        const size_t comma = line.find(',');
        if (comma == std::string::npos) {
            LogError(Format("Kesh_Read(%s) SpitCount > 2", file));
            return;
        }
        const size_t next = line.find(',', comma + 1);
        const std::string_view first(line.data(), comma);
        const std::string_view second =
            std::string_view(line).substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
        const auto position = ParseNumber(first, 10);
        const auto code = ParseNumber(second, 16);
        // A field that is no number is refused like an entry outside the table.
        if (!position || !code || position > INT32_MAX || !add(static_cast<int32_t>(*position), *code))
            LogError(Format(refusal, file, lineNumber, position.value_or(-1), code.value_or(-1)));
    });
}

}  // namespace

std::string UnscrambleFontOrderLine(std::string_view line) {
    return XorBytes(line, TheSharedKeys().fontOrderKey);
}

void LoadFontOrderTables() {
    const auto gbPath = ResolveDataPath(GbFile);
    const auto big5Path = ResolveDataPath(Big5File);
    std::string gb, big5;
    if (!gbPath || !big5Path || !platform::ReadWholeFile(*gbPath, gb) || !platform::ReadWholeFile(*big5Path, big5)) {
        LogError(Format("Kesh_Read(%s) -> Do Not Find File!", GbFile));
        return;
    }
    LoadOrderFile(gb, GbFile, "Kesh_Read(%s) AddGBOrder is Error!(fileindex=%d, GBOrder[%d]=%d)", AddGBOrder);
    LoadOrderFile(big5, Big5File, "Kesh_Read(%s) AddBID5Order is Error!(fileindex=%d, GBOrder[%d]=%d)", AddBID5Order);
}
