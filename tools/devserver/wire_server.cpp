#include "devserver/wire_server.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "base/bytes.h"
#include "net/scramble.h"

namespace {
ScrambleKeys KeysOf(const WireTables& t) { return {t.k1, t.k2, t.k3}; }
}  // namespace

WireServerCodec::WireServerCodec() : tables_(TheWireTables()) {}

void WireServerCodec::Rekey(uint32_t seed) {
    previous_ = current_;
    current_.Rekey(seed);
}

std::string WireServerCodec::Frame(std::string_view scrambled) {
    if (scrambled.size() > 65535) throw std::length_error("frame too long");
    std::string out;
    bytes::PutU16(out, static_cast<uint16_t>(scrambled.size()));
    out.append(scrambled);
    return out;
}

std::string WireServerCodec::Scramble(std::string bytes) const {
    EncodeVariant(current_.Variant(), bytes, KeysOf(tables_));
    return bytes;
}

std::string WireServerCodec::Encode(std::string_view message) const {
    if (message.size() + 3 > 255) return EncodeLong(message);
    std::string m{char(0x8E), char(0x63), static_cast<char>(message.size() + 3)};
    m.append(message);
    return Frame(Scramble(std::move(m)));
}

std::string WireServerCodec::EncodeLong(std::string_view message) const {
    size_t n = message.size() + 4;
    std::string m{char(0xFB), char(0x93), static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
    m.append(message);
    return Frame(Scramble(std::move(m)));
}

uint16_t WireServerCodec::SeedForType(uint8_t type) {
    static const std::array<int32_t, 256> seeds = [] {
        std::array<int32_t, 256> s;
        s.fill(-1);
        for (uint32_t v = 0; v <= 0xFFFF; ++v) {
            uint8_t t = TakeSeededType(static_cast<uint16_t>(v));
            if (s[t] < 0) s[t] = static_cast<int32_t>(v);
        }
        return s;
    }();
    if (seeds[type] < 0) throw std::logic_error("no seed stands for this type");
    return static_cast<uint16_t>(seeds[type]);
}

std::string WireServerCodec::EncodeFirstReply(std::string_view message, bool longForm,
                                              const std::vector<size_t>& cuts) const {
    std::string m;
    if (!longForm) {
        m = {char(0x8E), char(0x63), static_cast<char>(message.size() + 3)};
        m.append(message);
    } else {
        // Two seed bytes stand in for the type byte.
        size_t n = message.size() + 5;
        uint16_t seed = SeedForType(message.empty() ? 0 : static_cast<uint8_t>(message[0]));
        m = {char(0xFB), char(0x93), static_cast<char>(n & 0xFF), static_cast<char>(n >> 8),
             static_cast<char>(seed & 0xFF), static_cast<char>(seed >> 8)};
        if (!message.empty()) m.append(message.substr(1));
    }
    std::string scrambled = Scramble(std::move(m));
    std::string out;
    size_t at = 0;
    for (size_t cut : cuts) {
        size_t take = std::min(cut, scrambled.size() - at);
        out += Frame(std::string_view(scrambled).substr(at, take));
        at += take;
    }
    if (at < scrambled.size() || cuts.empty()) out += Frame(std::string_view(scrambled).substr(at));
    return out;
}

// Frames are taken by moving an offset; the bytes already taken are dropped once per feed, so a read of
// many small frames costs one move of the buffer, not one per frame.
void WireServerCodec::Feed(std::string_view bytes) {
    raw_.erase(0, taken_);
    taken_ = 0;
    raw_.append(bytes);
}

bool WireServerCodec::Next(std::string& message) {
    for (;;) {
        bytes::Cursor c(raw_, taken_);
        const uint16_t n = c.U16();
        std::string frame(c.Bytes(n));
        if (c.Overrun()) return false;
        taken_ = c.Offset();
        if (Unframe(current_, frame, message) || Unframe(previous_, frame, message)) return true;
        ++errors_;
    }
}

bool WireServerCodec::Unframe(const CheckValueSource& keys, std::string frame, std::string& message) const {
    DecodeVariant(keys.Variant(), frame, KeysOf(tables_));
    const std::string& shortMarker = tables_.shortMarkers[keys.Row()][keys.Column()];
    const std::string& longMarker = tables_.longMarkers[keys.Row()][keys.Column()];
    // The marker, then the frame's whole length: one byte in the short form, two in the long one.
    bytes::Cursor asShort(frame);
    const bool isShort = asShort.Bytes(shortMarker.size()) == shortMarker && asShort.U8() == frame.size();
    bytes::Cursor asLong(frame);
    const bool isLong = asLong.Bytes(longMarker.size()) == longMarker && asLong.U16() == frame.size();
    if (isShort && !asShort.Overrun())
        message = std::string(asShort.Rest());
    else if (isLong && !asLong.Overrun())
        message = std::string(asLong.Rest());
    else
        return false;
    if (!message.empty()) message[0] = static_cast<char>(tables_.typeUnsub[static_cast<uint8_t>(message[0])]);
    return true;
}
