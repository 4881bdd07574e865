/*
 * Answers a pick-up request by rebuilding the item's entry from its fields and remembering each
 * entry once taken.
 */
#include "devserver/practice_ground.h"

#include "base/bytes.h"

PracticePickUpAnswer PracticeGround::PickUp(std::string_view request) {
    bytes::Cursor in(request);
    if (in.U8() != 15) return {};
    const uint16_t item = in.U16(), value = in.U16();
    const uint8_t uses = in.U8();
    const uint16_t x = in.U16(), y = in.U16();
    if (in.Overrun()) return {};
    // The item entry as the ground messages carry it: item, value, uses, x, y.
    std::string entry;
    bytes::PutU16(entry, item);
    bytes::PutU16(entry, value);
    bytes::PutU8(entry, uses);
    bytes::PutU16(entry, x);
    bytes::PutU16(entry, y);
    PracticePickUpAnswer answer;
    // Refused before the insert below, so a corpse is not recorded as taken.
    if (value % 2 != 0) {
        std::string refused(1, char(132));
        bytes::PutU16(refused, x);
        bytes::PutU16(refused, y);
        answer.toTaker.push_back(refused);
        return answer;
    }
    // All five fields form the key, so the same item at another place is a separate one; a failed
    // insert means it was taken before.
    if (!taken_.insert({item, value, uses, x, y}).second) {
        answer.toTaker.push_back(std::string(1, char(168)) + entry);
        return answer;
    }
    answer.toTaker.push_back(std::string(1, char(16)) + entry);
    std::string given(1, char(119));
    // The first 5 bytes of the entry are item (2), value (2) and uses (1); the place is left out.
    given.append(entry, 0, 5);
    bytes::PutU8(given, 1);
    answer.toTaker.push_back(given);
    answer.toOthers = std::string(1, char(53)) + entry;
    return answer;
}
