#include "net/netcommon.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/bytes.h"
#include "base/errors.h"

namespace {

std::string PutLittleEndian(uint64_t v, int n) {
    std::string out;
    bytes::PutLE(out, v, static_cast<size_t>(n));
    return out;
}

uint64_t overrunCount = 0;

int32_t Checked32(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) throw IntOverflowError();
    return static_cast<int32_t>(v);
}

// Truncating division of two 32-bit values, raising the client's arithmetic errors.
int32_t Div32(int32_t a, int32_t b) {
    if (b == 0) throw DivByZeroError();
    return Checked32(int64_t{a} / int64_t{b});
}

}  // namespace

std::string WordToStr(uint16_t value) { return PutLittleEndian(value, 2); }
std::string DWordToStr(uint32_t value) { return PutLittleEndian(value, 4); }

double ReadDouble(std::string_view s) {
    bytes::Cursor c(s);
    const uint64_t bits = c.U64();
    if (c.Overrun()) return 0.0;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

uint32_t BytesToValue(std::string_view s) {
    bytes::Cursor c(s);
    switch (s.size()) {
    case 1: return c.U8();
    case 2: return c.U16();
    case 4: return c.U32();
    default: return 0;
    }
}

std::string PackFlaggedInt(int64_t value) {
    if (value < 0) {
        if (value < std::numeric_limits<int32_t>::min()) throw RangeError();
        return std::string(1, '\0') + PutLittleEndian(static_cast<uint32_t>(static_cast<int32_t>(value)), 4);
    }
    if (value > int64_t{0xFFFFFFFF}) throw RangeError();
    return std::string(1, '\1') + PutLittleEndian(static_cast<uint64_t>(value), 4);
}

StepPoint StepAlongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy, int32_t n) {
    StepPoint p;
    if (std::llabs(dx) < std::llabs(dy)) {
        int32_t along = Checked32(int64_t{n} * dy);
        int32_t cross = Checked32(int64_t{along} * Checked32(int64_t{x2} - x1));
        p.y = Checked32(int64_t{y1} + along);
        p.x = Checked32(int64_t{x1} + Div32(cross, Checked32(int64_t{y2} - y1)));
    } else {
        int32_t along = Checked32(int64_t{n} * dx);
        int32_t cross = Checked32(int64_t{along} * Checked32(int64_t{y2} - y1));
        p.x = Checked32(int64_t{x1} + along);
        p.y = Checked32(int64_t{y1} + Div32(cross, Checked32(int64_t{x2} - x1)));
    }
    return p;
}

// ---- TNetCommon_Read ----

void TNetCommon_Read::SetBuffer(std::string text, int32_t start) {
    text_ = std::move(text);
    cursor_ = start < 1 ? 1 : start;
    overrun_ = false;
}

bool TNetCommon_Read::AtEnd() const { return static_cast<int64_t>(text_.size()) < int64_t{cursor_}; }

bool TNetCommon_Read::HasLength(int32_t n) const { return static_cast<int64_t>(text_.size()) >= int64_t{n}; }

uint64_t TNetCommon_Read::OverrunCount() { return overrunCount; }

void TNetCommon_Read::MarkOverrun() {
    if (!overrun_) ++overrunCount;
    overrun_ = true;
}

// The width bytes at the cursor through the checked cursor; when they run past the end, what is left of
// them (the lenient partial read), and the overrun is marked.
std::string_view TNetCommon_Read::Field(int32_t width) {
    if (AtEnd()) {
        MarkOverrun();
        return {};
    }
    const size_t at = static_cast<size_t>(cursor_ - 1);
    bytes::Cursor field(text_, at);
    std::string_view whole = field.Bytes(static_cast<size_t>(width));
    if (!field.Overrun()) return whole;
    MarkOverrun();
    return bytes::Cursor(text_, at).Rest();
}

// Every fixed-width read: nothing (0, the cursor stays) at the end or when the whole string is
// shorter than the width; otherwise the field decoded from what is left of it, and the cursor moves by
// the full width. A decoder that raises leaves the cursor where it was. A read that finds fewer bytes
// than its width marks the overrun.
template <class T, class Decode>
T TNetCommon_Read::Take(int32_t width, Decode decode) {
    if (!CanRead(width)) {
        MarkOverrun();
        return 0;
    }
    T v = static_cast<T>(decode(Field(width)));
    cursor_ += width;
    return v;
}

uint8_t TNetCommon_Read::ReadByte() { return Take<uint8_t>(1, BytesToValue); }
uint16_t TNetCommon_Read::ReadWord() { return Take<uint16_t>(2, BytesToValue); }

int32_t TNetCommon_Read::ReadInt() { return Take<int32_t>(4, BytesToValue); }

std::string TNetCommon_Read::ReadString() {
    if (AtEnd()) {
        MarkOverrun();
        return {};
    }
    int32_t n = ReadWord();
    if (n == 0) return {};
    if (!HasLength(n)) {
        MarkOverrun();
        return {};
    }
    std::string s(Field(n));
    cursor_ += n;
    return s;
}

// ---- TNetCommon_Write ----

bool TNetCommon_Write::AddByte(uint8_t b) {
    text_.push_back(static_cast<char>(b));
    return true;
}

bool TNetCommon_Write::AddWord(uint16_t w) {
    text_ += WordToStr(w);
    return true;
}

bool TNetCommon_Write::AddDWord(int32_t v) {
    if (v < 0) throw RangeError();
    text_ += DWordToStr(static_cast<uint32_t>(v));
    return true;
}

bool TNetCommon_Write::AddLongWord(uint32_t v) {
    text_ += DWordToStr(v);
    return true;
}

bool TNetCommon_Write::AddString(std::string_view s) {
    if (s.size() > 65535) throw RangeError();
    text_ += WordToStr(static_cast<uint16_t>(s.size()));
    text_ += s;
    return !s.empty();
}
