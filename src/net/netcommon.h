#pragma once
// The packet field codec: how fields are put into and taken out of a message string.
// A message is a std::string of bytes; positions in this interface are 1-based (position 1 is the
// type byte), as the callers expect. Integers travel little-endian.
//
// The reader never reads past the end of its string: every read goes through the checked byte cursor
// (base/bytes.h). A field that starts inside the string but runs past its end is read from what is left
// (a lenient partial read), and the cursor still moves by the full field width, so later reads see
// AtEnd() and give 0 or empty. Such a read is not silent: it sets the reader's overrun flag, which the
// per-message guard (net/message_guard.h) logs by message type and length.
#include <cstdint>
#include <string>
#include <string_view>

// ---- stateless helpers ----

std::string WordToStr(uint16_t value);
std::string DWordToStr(uint32_t value);
// Twins kept by the window utility module (frame length prefix, many builders).
inline std::string PackWord(uint16_t value) { return WordToStr(value); }
inline std::string PackDWord(uint32_t value) { return DWordToStr(value); }

// The first 8 bytes as a raw double. Callers pass at least 8 bytes; with fewer the result is 0.
double ReadDouble(std::string_view s);

// Value of a 1-, 2- or 4-character string, little-endian (4 characters give the 32-bit pattern);
// 0 for every other length, the empty string included.
uint32_t BytesToValue(std::string_view s);

// The 5-byte flagged integer: flag 1 + unsigned 32 bits for a non-negative value, flag 0 + signed
// 32 bits for a negative one. Range error below -2^31 or above 2^32-1.
std::string PackFlaggedInt(int64_t value);

inline bool HasAllBits(uint16_t value, uint16_t mask) { return (value & mask) == mask; }
inline bool HasAllBits32(uint32_t value, uint32_t mask) { return (value & mask) == mask; }
inline bool HasAllBits8(uint8_t value, uint8_t mask) { return (value & mask) == mask; }

struct StepPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const StepPoint&) const = default;
};
// The point n steps of (dx, dy) from (x1, y1) along the line to (x2, y2), stepped along the axis with
// the larger step (x on a tie). Division truncates toward zero. DivByZeroError when the stepped
// axis has zero extent, IntOverflowError when a value leaves the 32-bit range.
StepPoint StepAlongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy, int32_t n);

// ---- the reader ----

class TNetCommon_Read {
public:
    // Loads the string and sets the cursor (callers pass 1, or 2 to skip the type byte; a start below
    // 1 is taken as 1).
    void SetBuffer(std::string text, int32_t start);
    // True when Length(text) < cursor.
    bool AtEnd() const;
    // True when the whole string holds at least n bytes (not what lies after the cursor).
    bool HasLength(int32_t n) const;

    uint8_t ReadByte();
    uint16_t ReadWord();
    // Signed 32-bit field.
    int32_t ReadInt();
    // Text with a 2-byte length.
    std::string ReadString();

    const std::string& Text() const { return text_; }
    int32_t Cursor() const { return cursor_; }
    // Some read since SetBuffer wanted bytes past the end and gave 0, an empty text or a partial field.
    bool Overrun() const { return overrun_; }
    // How many times any reader's flag went up since the program started: the per-message guard compares
    // it before and after a handler, whichever readers the handler used.
    static uint64_t OverrunCount();

private:
    // Up to width bytes at the cursor, fewer when the string ends first (which marks the overrun).
    std::string_view Field(int32_t width);
    bool CanRead(int32_t width) const { return !AtEnd() && HasLength(width); }
    void MarkOverrun();
    template <class T, class Decode>
    T Take(int32_t width, Decode decode);

    std::string text_;
    int32_t cursor_ = 1;
    bool overrun_ = false;
};

// ---- the builder ----

class TNetCommon_Write {
public:
    void Clear() { text_.clear(); }
    std::string GetText() const { return text_; }
    const std::string& Text() const { return text_; }

    bool AddByte(uint8_t b);
    // Same as AddByte; used for the type and sub-type bytes.
    bool AddByteValue(uint8_t b) { return AddByte(b); }
    bool AddWord(uint16_t w);
    // A negative value raises RangeError before anything is appended.
    bool AddDWord(int32_t v);
    bool AddLongWord(uint32_t v);
    // 2-byte length then the text; RangeError above 65,535 bytes. False (after appending 00 00) for an
    // empty text.
    bool AddString(std::string_view s);

private:
    std::string text_;
};
