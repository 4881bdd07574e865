#pragma once
// The six carriage and ferry lines and their nineteen stations are fixed: the cart manager, the ticket,
// destination and timetable windows all read the same built-in tables, so a station code means the same
// stop everywhere. Lines 1 and 2 are the capital lines, 3 and 4 the west lines (1..4 carriages), 5 and 6
// the ferries. Texts are GBK.
#include <cstdint>
#include <string>

namespace cartline {
constexpr int32_t StationCount = 19;
constexpr int32_t LineCount = 6;
constexpr int32_t FirstTicketItem = 38001;  // the ticket of line n is 38000 + n

constexpr bool IsLine(int32_t line) { return line >= 1 && line <= LineCount; }
constexpr bool IsCapitalLine(int32_t line) { return line == 1 || line == 2; }
constexpr bool IsWestLine(int32_t line) { return line == 3 || line == 4; }
constexpr bool IsCarriageLine(int32_t line) { return line >= 1 && line <= 4; }
constexpr bool IsFerryLine(int32_t line) { return line == 5 || line == 6; }
constexpr bool IsFerryPort(int32_t code) { return code >= 14 && code <= 16; }
}  // namespace cartline

// Station code (1..19) → name.
struct StationNameTable {
    // Empty for a code outside 1..19.
    static const std::string& Name(int32_t code);
};

// Line (1..6) → name, ticket item and the ordered stops. A line's last stop repeats its first: the end of
// the return trip, a valid destination but never a boarding place.
struct LineTable {
    static const std::string& Name(int32_t line);  // empty outside 1..6
    static int32_t TicketItem(int32_t line);        // 0 outside 1..6
    // Number of stops in the list, the repeated first station included (10, 10, 12, 12, 3, 3); 0 outside.
    static int32_t StopCount(int32_t line);
    // The stop's display text at position 1..StopCount (blanks as shown: "京 城 站"); empty outside.
    static const std::string& StopName(int32_t line, int32_t position);
    // The station code at position 1..StopCount; 0 outside.
    static int32_t StationAt(int32_t line, int32_t position);
    // The 1-based place of the station's first occurrence on the line; 0 when the line doesn't stop there.
    static int32_t Position(int32_t line, int32_t code);
};
