/*
 * Decodes a fixed-size battle request into a struct and turns that struct into a log line. A
 * caller gets either a fully read and checked request or nothing.
 */
#include "devserver/practice_entry.h"

#include <string_view>

#include "base/bytes.h"
#include "devserver/practice_events.h"

namespace {
constexpr size_t EntryRequestLength = 28;
// The last byte is the check byte itself, so it is left out of the bytes it is computed over.
constexpr size_t CheckedLength = EntryRequestLength - 1;
}  // namespace

std::optional<PracticeEntryRequest> ReadPracticeEntryRequest(const std::string& message, uint32_t connectionSeed) {
    if (message.size() != EntryRequestLength) return std::nullopt;
    bytes::Cursor in(message);
    if (in.U8() != 48) return std::nullopt;
    PracticeEntryRequest r;
    // The fields must be read in message order: 1 + 4 + 6 + 4 + 4 + 2 + 2 + 4 + 1 bytes make up
    // the 28.
    r.target = in.U32();
    for (uint8_t& b : r.bytes) b = in.U8();
    r.battleground = in.U32();
    r.seed = in.U32();
    r.object = in.U16();
    r.extra = in.U16();
    r.sequence = in.U32();
    const uint8_t check = in.U8();
    if (in.Overrun()) return std::nullopt;
    if (check != PracticeCheckByte(std::string_view(message).substr(0, CheckedLength), connectionSeed))
        return std::nullopt;
    return r;
}

std::string DescribePracticeEntryRequest(const PracticeEntryRequest& r) {
    if (!r.JoinsBattle())
        return "battle request target " + std::to_string(r.target) + " object " + std::to_string(r.object) +
               " kind " + std::to_string(r.bytes[0]);
    return "entry request side " + std::to_string(r.bytes[1]) + " mode " + std::to_string(r.bytes[3]) + " entry " +
           std::to_string(r.bytes[5]) + " battleground " + std::to_string(r.battleground);
}
