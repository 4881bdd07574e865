/*
 * Answers two storage requests from a fixed table, with no state: taking an item does not change
 * what the next opening shows.
 */
#include "devserver/practice_lists.h"

#include "base/bytes.h"

namespace {

struct PlEntry {
    uint16_t item, value;
    uint8_t uses;
    uint16_t count;
};

// What every practice storage box holds, out of item-number order as the server may send it.
constexpr PlEntry PlBox[] = {{1003, 0, 9, 1}, {1001, 2, 5, 12}, {1002, 0, 0, 3}};

void PlPutEntry(std::string& m, const PlEntry& e) {
    bytes::PutU16(m, e.item);
    bytes::PutU16(m, e.value);
    bytes::PutU8(m, e.uses);
    bytes::PutU16(m, e.count);
}

}  // namespace

std::vector<std::string> AnswerListRequest(const std::string& request) {
    bytes::Cursor in(request);
    if (in.U8() != 49) return {};
    const uint8_t sub = in.U8();
    const uint8_t kind = in.U8();
    if (in.Overrun() || kind > 2) return {};
    std::string m{char(169)};
    if (sub == 122) {
        bytes::PutU8(m, 177);
        bytes::PutU8(m, kind);
        // No count precedes the entries; three of seven bytes make the message 24 bytes long.
        for (const PlEntry& e : PlBox) PlPutEntry(m, e);
        return {m};
    }
    if (sub == 120) {
        PlEntry e{};
        e.item = in.U16();
        e.value = in.U16();
        e.uses = in.U8();
        // One item, or a 16-bit amount.
        e.count = in.Remaining() >= 2 ? in.U16() : in.U8();
        // A zero amount is refused like a short request. The item is not looked up in PlBox: the
        // answer repeats the entry as asked for.
        if (in.Overrun() || e.count == 0) return {};
        bytes::PutU8(m, 178);
        bytes::PutU8(m, 0);
        PlPutEntry(m, e);
        return {m};
    }
    return {};
}
