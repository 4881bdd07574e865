/*
 * Keeps the event entries, numbered flags and guardian records that messages write and windows
 * read. The three flag sets differ only in size, so their test and set methods go through two
 * shared templates that hold the range check and the bit layout in one place. Whole sets are
 * copied in byte for byte, so that layout has to stay the one the server sends.
 */
#include "features/events/stage_events.h"

#include <algorithm>

#include "base/bytes.h"

namespace {

constexpr uint16_t EventFlagCount = 40;
constexpr uint16_t CardFlagCount = 6400;
constexpr uint16_t SetBonusFlagCount = 400;

template <size_t N> bool TestFlag(const std::array<uint8_t, N>& set, uint16_t n, uint16_t size) {
    if (n == 0 || n > size) return false;
    // The byte comes from n - 1 but the bit from n itself: card 5 of set 3 is flag 16 * 2 + 5 =
    // 37, in byte 36 / 8 = 4 at bit 37 % 8 = 5.
    return (set[(n - 1u) / 8u] & StageEvents::FlagMask(true, static_cast<uint8_t>(n % 8))) != 0;
}

template <size_t N> void SetFlag(std::array<uint8_t, N>& set, uint16_t n, uint16_t size, bool on) {
    if (n == 0 || n > size) return;
    uint8_t& byte = set[(n - 1u) / 8u];
    const uint8_t mask = StageEvents::FlagMask(on, static_cast<uint8_t>(n % 8));
    // Switching off needs the inverted mask: for bit 5 it is 255 - 32 = 223, so the AND clears
    // that bit and keeps its seven neighbours.
    byte = on ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & mask);
}

}  // namespace

void StageEvents::SetEventEntries(std::string_view raw) {
    bytes::Cursor c(raw);
    for (EventEntry& e : eventEntries) {
        // An incomplete entry is not read: 7 bytes fill entries 1 and 2, and entries 3 to 5 keep
        // their earlier values.
        if (c.Remaining() < 3) break;
        e.kind = c.U8();
        e.value = c.U16();
    }
}

void StageEvents::SetEventEntry(uint8_t number, uint8_t kind, uint16_t value) {
    if (number < 1 || number > eventEntries.size()) return;
    eventEntries[number - 1u] = {kind, value};
}

StageEvents::EventEntry StageEvents::FindEventEntry(uint8_t kind) const {
    for (const EventEntry& e : eventEntries)
        if (e.kind == kind) return e;
    return {};
}

uint8_t StageEvents::FlagMask(bool on, uint8_t bit) {
    const auto m = static_cast<uint8_t>(1u << (bit & 7));
    return on ? m : static_cast<uint8_t>(255 - m);
}

bool StageEvents::TestEventFlag(uint16_t n) const { return TestFlag(eventFlags, n, EventFlagCount); }
bool StageEvents::TestCardFlag(uint16_t n) const { return TestFlag(cardFlags, n, CardFlagCount); }
bool StageEvents::TestSetBonusFlag(uint16_t n) const { return TestFlag(setBonusFlags, n, SetBonusFlagCount); }
void StageEvents::SetEventFlag(uint16_t n, bool on) { SetFlag(eventFlags, n, EventFlagCount, on); }
void StageEvents::SetCardFlag(uint16_t n, bool on) { SetFlag(cardFlags, n, CardFlagCount, on); }
void StageEvents::SetSetBonusFlag(uint16_t n, bool on) { SetFlag(setBonusFlags, n, SetBonusFlagCount, on); }

void StageEvents::LoadFlagBytes(std::span<uint8_t> set, std::string_view raw) {
    const size_t n = std::min(set.size(), raw.size());
    for (size_t i = 0; i < n; ++i) set[i] = static_cast<uint8_t>(raw[i]);
}

GuardianRecord StageEvents::Guardian(int32_t record) const {
    if (record < 1 || record > 2) return {};
    return GuardianRecord::Decode(EventRecords[static_cast<size_t>(record - 1)]);
}
