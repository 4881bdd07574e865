/*
 * Checks LZSS decoding with hand-built streams, tight output limits, round trips through a packer,
 * and a second decoder given the same random input. LzssDecode takes blocks with or without a
 * header and stops at the caller's capacity, while UnpackLzss succeeds only when a header is
 * present and agrees with the stream. The random generators have fixed seeds, so a failing round
 * comes back on the next run.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "media/lzss.h"
#include "support/lzss_writer.h"

namespace {

// The signature alone; a whole header is eight bytes, these four and then the unpacked length as a
// little-endian 32-bit number.
const std::string Header = std::string("\x56\x8D\x0F\x20", 4);

// The 64 bytes past the capacity are filled with 0xEE beforehand, so an overrun there shows up as
// a changed byte.
std::string Unpack(const std::string& block, int32_t capacity = 4096) {
    std::string out(static_cast<size_t>(capacity) + 64, '\xEE');
    int32_t n = LzssDecode(static_cast<int32_t>(block.size()), reinterpret_cast<const uint8_t*>(block.data()),
                           reinterpret_cast<uint8_t*>(out.data()), capacity);
    EXPECT_TRUE(std::all_of(out.begin() + capacity, out.end(), [](char c) { return c == '\xEE'; }))
        << "wrote past the capacity";
    return out.substr(0, static_cast<size_t>(n));
}

int32_t Header32(const std::string& block) {
    return ReadPackHeader(reinterpret_cast<const uint8_t*>(block.data()), static_cast<int32_t>(block.size()));
}

// Flag bits are used from the lowest up: 1 means a literal, 0 a two-byte reference. EE F2 gives
// position FEE (the high nibble of the second byte goes on top) and length 2 + 3 = 5. Output
// starts at ring position FEE, so after "ab" it copies "ababa", reading bytes it has just written.
// Literals are split after hex escapes because a following letter such as "a" would be taken as
// another hex digit.
TEST(Lzss, DecodesTheStreamsOfTheFormat) {
    struct Case {
        const char* what;
        std::string block;
        std::string expected;
    } cases[] = {
        {"header alone", Header + std::string("\x10\0\0\0", 4), ""},
        {"eight literals", "\xFF" "abcdefgh", "abcdefgh"},
        {"literals then a group cut short", "\xFF" "abcdefgh" "\x01" "i", "abcdefghi"},
        {"reference into the initial spaces", std::string("\x00\xEE\xF0", 3), "   "},
        {"overlapping reference repeats", std::string("\x01" "A" "\xEE\xFF", 4), std::string(19, 'A')},
        {"reference to what was written", std::string("\x03" "ab" "\xEE\xF2", 5), "abababa"},
        {"a lone first byte of a reference", std::string("\x01" "A" "\xEE", 3), "A"},
        {"a reference reaching before the start", std::string("\x01" "Z" "\xED\xF2", 4), "Z Z Z "},
    };
    for (const auto& c : cases) EXPECT_EQ(Unpack(c.block), c.expected) << c.what;

    // A bare stream that happens to start with the signature is read as having a header.
    std::string lookalike = Header + std::string("\x01\x00\x00\x00", 4) + "\x01" "q";
    EXPECT_EQ(Header32(lookalike), 1);
    EXPECT_EQ(Unpack(lookalike), "q");
    EXPECT_EQ(Header32(Header + std::string("\x10\0\0\0", 4)), 16);
    EXPECT_EQ(Header32("\xFF" "abcdefgh"), 0);
    // The appended literal ends at its zero byte, so this block is five bytes long.
    EXPECT_EQ(Header32(Header + "\x01\x00"), 0);  // shorter than a header
}

TEST(Lzss, StopsAtTheOutputCapacity) {
    EXPECT_EQ(Unpack("\xFF" "abcdefgh", 5), "abcde");
    // The literal gives one byte and the reference would give 18 more; the capacity cuts it after
    // six.
    EXPECT_EQ(Unpack(std::string("\x01" "A" "\xEE\xFF", 4), 7), std::string(7, 'A'));
    EXPECT_EQ(Unpack("\xFF" "abcdefgh", 0), "");
}

TEST(Lzss, PackedDataComesBackWhole) {
    std::mt19937 rng(7);
    std::vector<std::string> samples = {"", "x", std::string(10000, 'a')};
    std::string text;
    // The 97 different lines take 2221 bytes, so each repeat lies within reach of the 4096-byte
    // ring, which the whole text wraps many times.
    for (int i = 0; i < 3000; ++i) text += "line " + std::to_string(i % 97) + " of the scene;\r\n";
    samples.push_back(text);
    std::string noise(20000, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    samples.push_back(noise);
    std::string runs;
    while (runs.size() < 50000) runs.append(rng() % 40 + 1, static_cast<char>(rng() % 4));
    samples.push_back(runs);

    for (const auto& data : samples) {
        for (bool header : {true, false}) {
            std::string packed = fixtures::PackLzss(data, header);
            // The 16 spare bytes let surplus output appear as a mismatch instead of being cut off
            // at the expected size.
            EXPECT_EQ(Unpack(packed, static_cast<int32_t>(data.size()) + 16), data) << data.size() << header;
            std::string out;
            EXPECT_EQ(UnpackLzss(packed, out), header) << data.size();
            if (header) {
                EXPECT_EQ(out, data);
            }
        }
    }
}

// Any byte string is a stream; damaged ones must decode as the plain ring decoder does, within bounds.
TEST(Lzss, MatchesThePlainRingDecoderOnAnyInput) {
    std::mt19937 rng(11);
    for (int round = 0; round < 400; ++round) {
        std::string block(rng() % 600, '\0');
        for (char& c : block) c = static_cast<char>(rng());
        if (round % 3 == 0 && block.size() >= 8) block.replace(0, 4, Header);
        // Doubling the half gives the packer repeats to encode as references, which plain noise
        // seldom offers.
        if (round % 5 == 0) block = fixtures::PackLzss(block.substr(0, block.size() / 2) + block.substr(0, block.size() / 2));
        // Under 600 input bytes can unpack to about 5000, so capacities up to 8999 cover both
        // cut-off and complete output.
        auto capacity = static_cast<int32_t>(rng() % 9000);
        std::vector<uint8_t> ours(static_cast<size_t>(capacity) + 1), ref(static_cast<size_t>(capacity) + 1);
        const auto* in = reinterpret_cast<const uint8_t*>(block.data());
        auto len = static_cast<int32_t>(block.size());
        int32_t a = LzssDecode(len, in, ours.data(), capacity);
        int32_t b = fixtures::ReferenceLzssDecode(len, in, ref.data(), capacity);
        ASSERT_EQ(a, b) << "round " << round;
        ASSERT_TRUE(std::equal(ours.begin(), ours.begin() + a, ref.begin())) << "round " << round;
    }
}

TEST(Lzss, UnpackRefusesHeadersThatDoNotMatchTheStream) {
    std::string out;
    std::string packed = fixtures::PackLzss("hello hello hello");
    std::string shorter = packed.substr(0, packed.size() - 2);
    // The header claims 2147483647 bytes, but the stream holds eight literals.
    std::string huge = Header + std::string("\xFF\xFF\xFF\x7F", 4) + "\xFF" "abcdefgh";
    std::string negative = Header + std::string("\xFF\xFF\xFF\xFF", 4);
    for (const auto& block : {shorter, huge, negative, std::string("\xFF" "abcdefgh")}) {
        EXPECT_FALSE(UnpackLzss(block, out));
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace
