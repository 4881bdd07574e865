/*
 * Recovers a disguised catch count from a five-byte message and returns a line of text for it, or
 * nothing when the message is another kind.
 */
#include "devserver/practice_falling.h"

#include "base/bytes.h"

// -1 marks a check byte that does not fit these roles; real counts run from 0 to 65535, so a
// negative result is unambiguous.
int32_t RevealCatchScore(const CatchManWire& wire, int32_t roleA, int32_t roleB, uint16_t mask) {
    if (wire.check != CatchManCheck(roleA, roleB)) return -1;
    // The mask spread by the check byte over both bytes of the count.
    const uint16_t spread = static_cast<uint16_t>(mask ^ (wire.check * 0x0101u));
    // XOR undoes itself: check 0x12 and mask 0x00FF spread to 0x12ED, so 0x12E8 reveals 5.
    return static_cast<uint16_t>(wire.disguised ^ spread);
}

std::optional<std::string> ReadPracticeCatchCount(const std::string& message, int32_t ownId, int32_t sect, uint16_t mask) {
    if (message.size() < 2 || static_cast<uint8_t>(message[0]) != 152 || static_cast<uint8_t>(message[1]) != 163)
        return std::nullopt;
    const std::string bytesLine = ", bytes " + bytes::Hex(message);
    if (message.size() != 5) return "catch count refused: length " + std::to_string(message.size()) + bytesLine;
    bytes::Cursor in(std::string_view(message).substr(2));
    CatchManWire wire;
    wire.check = in.U8();
    wire.disguised = in.U16();
    const int32_t count = RevealCatchScore(wire, ownId, sect, mask);
    if (count < 0) return "catch count refused: made for another character" + bytesLine;
    return "catch count read: " + std::to_string(count) + " caught" + bytesLine;
}
