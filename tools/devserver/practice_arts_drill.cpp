/*
 * Reads the type 49 and type 99 messages of the practice windows and describes them for the log.
 * AnswerDrillRequest picks a branch from the leading bytes; only the caps question gets a reply,
 * built from PracticeDrillCaps. Distributions and practice requests yield just a log line, and
 * nothing is kept between calls.
 */
#include "devserver/practice_arts_drill.h"

#include <cstdio>

#include "base/bytes.h"

namespace {

// Sub-codes of the eleven practice items; only the first (武技天书) carries 16-bit amounts.
constexpr uint8_t DistributionSubCodes[] = {14, 92, 94, 158, 159, 160, 161, 167, 196, 198, 199};

bool IsDistribution(uint8_t sub) {
    for (uint8_t s : DistributionSubCodes)
        if (s == sub) return true;
    return false;
}

std::string Hex(const std::string& bytes) {
    std::string out;
    char b[4];
    for (unsigned char c : bytes) {
        // The space precedes each byte but the first; four chars just hold a space, two digits and
        // the terminator.
        std::snprintf(b, sizeof b, out.empty() ? "%02X" : " %02X", c);
        out += b;
    }
    return out;
}

// Low byte first: 1050 (0x041A) goes out as 1A 04.
void PutU16(std::string& m, uint16_t v) { m += static_cast<char>(v & 0xFF), m += static_cast<char>(v >> 8); }
void PutU32(std::string& m, uint32_t v) {
    for (int i = 0; i < 4; ++i) m += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

const std::vector<DrillCap>& PracticeDrillCaps() {
    static const std::vector<DrillCap> caps{{1050, 250, 2'000'000}, {1051, 250, 2'000'000}, {1001, 250, 2'000'000}};
    return caps;
}

std::optional<DrillDistribution> ReadDrillDistribution(const std::string& message) {
    bytes::Cursor c(message);
    if (c.U8() != 49) return std::nullopt;
    const uint8_t sub = c.U8();
    if (c.Overrun() || !IsDistribution(sub)) return std::nullopt;
    // The sub-code alone decides how the body is cut: 12 bytes are three entries under 14 but two
    // under the others, and 10 bytes fit neither.
    const size_t width = sub == 14 ? 4 : 6;
    if (c.Remaining() == 0 || c.Remaining() % width != 0) return std::nullopt;
    DrillDistribution d{sub, {}};
    while (c.Remaining() > 0) {
        const uint16_t art = c.U16();
        const uint32_t points = width == 4 ? c.U16() : c.U32();
        // A single zero art or zero amount refuses the whole message, including the entries
        // already read.
        if (c.Overrun() || art == 0 || points == 0) return std::nullopt;
        d.entries.emplace_back(art, points);
    }
    return d;
}

DrillAnswer AnswerDrillRequest(const std::string& message) {
    DrillAnswer a;
    if (message.size() < 2) return a;
    const uint8_t type = static_cast<uint8_t>(message[0]);
    // A longer 49/16 matches no branch, as 16 is not a distribution's sub-code, and so leaves the
    // log empty.
    if (type == 49 && static_cast<uint8_t>(message[1]) == 16 && message.size() == 2) {
        std::string caps{char(50), char(23)};
        // Each cap adds 8 bytes without a count before them, so three caps make a 26-byte reply.
        for (const DrillCap& cap : PracticeDrillCaps()) {
            PutU16(caps, cap.art);
            PutU16(caps, cap.levelCap);
            PutU32(caps, static_cast<uint32_t>(cap.valueCap));
        }
        a.replies.push_back(std::move(caps));
        a.log = "practice caps asked (49/16)";
    } else if (type == 49 && IsDistribution(static_cast<uint8_t>(message[1]))) {
        const auto d = ReadDrillDistribution(message);
        if (!d) {
            a.log = "practice distribution malformed: " + Hex(message);
            return a;
        }
        a.log = "practice distribution (49/" + std::to_string(d->subCode) + "):";
        for (const auto& [art, points] : d->entries) a.log += " " + std::to_string(art) + "=" + std::to_string(points);
        a.log += " bytes " + Hex(message);
    } else if (type == 99) {
        // art u16, basic index u8, sequence u32, check byte, follow-up item u16
        bytes::Cursor c(message);
        c.U8();
        const uint16_t art = c.U16();
        const uint8_t basic = c.U8();
        c.Bytes(5);
        const uint16_t followUp = c.U16();
        // Only 11 bytes pass: 1 + 2 + 1 + 5 + 2.
        if (c.Overrun() || c.Remaining() != 0) {
            a.log = "practice request malformed: " + Hex(message);
            return a;
        }
        a.log = "practice request (99): art " + std::to_string(art) + " basic " + std::to_string(basic) +
                " item " + std::to_string(followUp);
    }
    return a;
}
