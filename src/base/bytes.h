#pragma once
// Byte strings: a message, a file record and a text are std::string of bytes. The checked cursor every
// reader of received or loaded bytes goes through, checked access that raises RangeError instead of
// reading past the end, little-endian fields put field by field, and a hex dump for tests and logs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/errors.h"

namespace bytes {

// The byte at a 0-based offset; RangeError past the end.
inline uint8_t At(std::string_view s, size_t offset) {
    if (offset >= s.size()) throw RangeError();
    return static_cast<uint8_t>(s[offset]);
}

// The n bytes at offset; RangeError when they do not all lie inside.
inline std::string_view Slice(std::string_view s, size_t offset, size_t n) {
    if (offset > s.size() || n > s.size() - offset) throw RangeError();
    return s.substr(offset, n);
}

// An unsigned little-endian value of n (1..8) bytes at offset.
inline uint64_t GetLE(std::string_view s, size_t offset, size_t n) {
    if (n > 8) throw RangeError();
    std::string_view field = Slice(s, offset, n);
    uint64_t v = 0;
    for (size_t i = field.size(); i-- > 0;) v = (v << 8) | static_cast<uint8_t>(field[i]);
    return v;
}
inline uint16_t GetU16(std::string_view s, size_t offset) { return static_cast<uint16_t>(GetLE(s, offset, 2)); }
inline uint32_t GetU32(std::string_view s, size_t offset) { return static_cast<uint32_t>(GetLE(s, offset, 4)); }
inline int32_t GetI32(std::string_view s, size_t offset) { return static_cast<int32_t>(GetU32(s, offset)); }
inline int64_t GetI64(std::string_view s, size_t offset) { return static_cast<int64_t>(GetLE(s, offset, 8)); }

// Appends the low n bytes of v, low byte first.
inline void PutLE(std::string& s, uint64_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void PutU8(std::string& s, uint8_t v) { s.push_back(static_cast<char>(v)); }
inline void PutU16(std::string& s, uint16_t v) { PutLE(s, v, 2); }
inline void PutU32(std::string& s, uint32_t v) { PutLE(s, v, 4); }
inline void PutI32(std::string& s, int32_t v) { PutLE(s, static_cast<uint32_t>(v), 4); }
inline void PutI64(std::string& s, int64_t v) { PutLE(s, static_cast<uint64_t>(v), 8); }

// Overwrites n bytes at offset with v, little-endian; RangeError when they do not all lie inside.
inline void SetLE(std::string& s, size_t offset, uint64_t v, size_t n) {
    Slice(s, offset, n);
    for (size_t i = 0; i < n; ++i) s[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The one reader of received and loaded bytes. Every read is checked: a read that does not fit takes
// nothing, gives 0 or an empty text, moves the cursor to the end and sets the sticky overrun flag, so a
// reader decodes a whole record and asks once at the end whether it was all there.
class Cursor {
public:
    explicit Cursor(std::string_view data, size_t offset = 0)
        : data_(data), pos_(offset <= data.size() ? offset : data.size()), overrun_(offset > data.size()) {}

    uint8_t U8() { return static_cast<uint8_t>(Le(1)); }
    int8_t I8() { return static_cast<int8_t>(Le(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Le(2)); }
    int16_t I16() { return static_cast<int16_t>(Le(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Le(4)); }
    int32_t I32() { return static_cast<int32_t>(Le(4)); }
    uint64_t U64() { return Le(8); }
    int64_t I64() { return static_cast<int64_t>(Le(8)); }

    // Exactly n bytes, or nothing.
    std::string_view Bytes(size_t n) {
        if (n > Remaining()) return Fail();
        std::string_view out = data_.substr(pos_, n);
        pos_ += n;
        return out;
    }
    // A fixed-width text field: width bytes are taken, the text ends at the first NUL among them.
    std::string_view FixedText(size_t width) {
        std::string_view field = Bytes(width);
        return field.substr(0, field.find('\0'));
    }
    // A text behind its length of 1, 2 or 4 bytes; a length beyond the end takes the length and nothing else.
    std::string_view Text8() { return Bytes(U8()); }
    std::string_view Text16() { return Bytes(U16()); }
    std::string_view Text32() { return Bytes(U32()); }
    // Everything from the cursor to the end.
    std::string_view Rest() { return Bytes(Remaining()); }

    void Skip(size_t n) { Bytes(n); }
    // Moves to an absolute offset; one past the end sets the flag.
    void Seek(size_t offset) {
        if (offset > data_.size()) {
            Fail();
            return;
        }
        pos_ = offset;
    }

    size_t Offset() const { return pos_; }
    size_t Remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ == data_.size(); }
    // Some read did not fit since the cursor was made.
    bool Overrun() const { return overrun_; }
    // RangeError when some read did not fit: for readers whose record must be whole.
    void Require() const {
        if (overrun_) throw RangeError();
    }
    std::string_view Data() const { return data_; }

private:
    uint64_t Le(size_t n) {
        std::string_view field = Bytes(n);
        uint64_t v = 0;
        for (size_t i = field.size(); i-- > 0;) v = (v << 8) | static_cast<uint8_t>(field[i]);
        return v;
    }
    std::string_view Fail() {
        pos_ = data_.size();
        overrun_ = true;
        return {};
    }

    std::string_view data_;
    size_t pos_;
    bool overrun_;
};

// A string of the listed byte values: bytes::Of({0x01, 0xFF}).
inline std::string Of(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// "01 ff 20": two lower-case hex digits a byte, blank-separated; at most maxBytes bytes, then "..".
inline std::string Hex(std::string_view s, size_t maxBytes = 256) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    const size_t n = s.size() < maxBytes ? s.size() : maxBytes;
    out.reserve(n * 3 + 3);
    for (size_t i = 0; i < n; ++i) {
        if (i) out.push_back(' ');
        const auto b = static_cast<uint8_t>(s[i]);
        out.push_back(Digits[b >> 4]);
        out.push_back(Digits[b & 15]);
    }
    if (n < s.size()) out += " ..";
    return out;
}

}  // namespace bytes
