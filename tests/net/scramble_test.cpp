/*
 * Checks the byte scrambling and the key-driven tables of the wire format in two ways: against
 * fixed results worked by hand, and against properties that must hold over many inputs. The
 * scrambling tests encode a string in place with one variant and three key bytes, then compare it
 * or decode it with the same variant and keys. The key tests run the seeded generator beside the
 * code that draws from it, so the order of the draws is pinned as well as the values.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "net/scramble.h"
#include "net/wire_keys.h"
#include "support/byte_list.h"

namespace {

using fixtures::ByteList;

// Each key is one high bit and the hand-worked plain bytes stay below 8, so a result shows which
// key touched it: 0x16 is 6 xor 0x10 and 0x27 is 7 xor 0x20.
const ScrambleKeys TestKeys{0x10, 0x20, 0x40};

}  // namespace

// Worked by hand from the variant definitions on 01 02 03 04 05 06 07 with K1 10, K2 20, K3 40, so a
// change of any step (order, the "current" bytes of variants 5 and 6, the tails) shows.
TEST(Scramble, EachVariantScramblesSevenBytesAsDefined) {
    const std::string in = ByteList({1, 2, 3, 4, 5, 6, 7});
    // The third byte of variant 5 is 3 xor 6 = 5, where 6 is what the second byte has already
    // become; its plain value 2 would give 1.
    const std::string expected[7] = {
        ByteList({0x02, 0x06, 0x06, 0x02, 0x02, 0x16, 0x27}),  // chain at 2, then K1 K2
        ByteList({0x05, 0x07, 0x05, 0x03, 0x15, 0x26, 0x47}),  // chain at 3, then K1 K2 K3
        ByteList({0x03, 0x12, 0x07, 0x24, 0x03, 0x16, 0x47}),  // pairs, K1/K2 on even, K3 on the odd last
        ByteList({0x03, 0x01, 0x07, 0x14, 0x15, 0x26, 0x47}),  // groups of four, tail K1 K2 K3
        ByteList({0x21, 0x03, 0x01, 0x24, 0x01, 0x03, 0x17}),  // groups of three, tail K1
        ByteList({0x02, 0x06, 0x05, 0x14, 0x15, 0x26, 0x17}),  // groups of four with a current byte
        ByteList({0x05, 0x01, 0x06, 0x05, 0x25, 0x46, 0x27}),
    };
    for (int v = 0; v < 7; ++v) {
        std::string s = in;
        EncodeVariant(v, s, TestKeys);
        EXPECT_EQ(s, expected[v]) << "variant " << v;
    }
}

TEST(Scramble, ShortStringsUseTheKeysOnly) {
    struct Case {
        int variant;
        std::string in, out;
    } cases[] = {
        {0, ByteList({1}), ByteList({0x11})},
        {0, ByteList({1, 2}), ByteList({0x11, 0x22})},
        {1, ByteList({1, 2, 3}), ByteList({0x11, 0x22, 0x43})},
        {2, ByteList({1}), ByteList({0x11})},
        {3, ByteList({1, 2, 3}), ByteList({0x11, 0x22, 0x43})},
        {4, ByteList({1, 2}), ByteList({0x11, 0x22})},
        {5, ByteList({1, 2, 3}), ByteList({0x11, 0x22, 0x13})},
        {6, ByteList({1, 2, 3}), ByteList({0x21, 0x42, 0x23})},
        {7, ByteList({1, 2, 3}), ByteList({1, 2, 3})},  // no such variant: unchanged
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        EncodeVariant(c.variant, s, TestKeys);
        EXPECT_EQ(s, c.out) << "variant " << c.variant << " length " << c.in.size();
    }
}

TEST(Scramble, DecodeUndoesEncodeForEveryVariantAndLengthUpTo300) {
    std::mt19937 rng(7);
    for (int v = 0; v <= 7; ++v) {
        for (size_t len = 0; len <= 300; ++len) {
            ScrambleKeys k{static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
            std::string plain(len, '\0');
            for (char& c : plain) c = static_cast<char>(rng());
            std::string s = plain;
            EncodeVariant(v, s, k);
            // An empty string has nothing to change and variant 7 changes nothing. A very short
            // string could also stay the same under a zero key, so this check leans on the draws
            // of the fixed seed.
            if (v < 7 && len > 0) {
                EXPECT_NE(s, plain) << "variant " << v << " length " << len;
            }
            DecodeVariant(v, s, k);
            ASSERT_EQ(s, plain) << "variant " << v << " length " << len;
        }
    }
}

TEST(WireKeys, GeneratorStepsBeforeEachDraw) {
    WireRandom g(0);
    EXPECT_EQ(g.Draw(256), 0u);  // s = 1
    // s = 134775814: 134775814 * 256 / 2^32 = 8
    EXPECT_EQ(g.Draw(256), 8u);
    WireRandom h(0xFFFFFFFFu);  // s = -134775813 + 1 wraps to 4160191484
    // The state is about 0.9686 of 2^32, so a draw below 1000 gives 968.
    EXPECT_EQ(h.Draw(1000), static_cast<uint32_t>((4160191484ull * 1000) >> 32));
}

TEST(WireKeys, TablesHaveTheirShapeAndFollowTheKey) {
    WireTables t = MakeWireTables(0x2B7E1516);
    std::set<int> seen;
    EXPECT_EQ(t.typeSub[0], 0);
    for (int type = 1; type <= 255; ++type) {
        ASSERT_GE(t.typeSub[type], 1);
        seen.insert(t.typeSub[type]);
        EXPECT_EQ(t.typeUnsub[t.typeSub[type]], type);
    }
    // With 255 distinct values, none below 1 and each undone by typeUnsub, no two types share a
    // code; type 0 keeps its own.
    EXPECT_EQ(seen.size(), 255u);
    std::set<size_t> lengths;
    for (int r = 0; r < MarkerRows; ++r) {
        for (int c = 0; c < MarkerColumns; ++c) {
            size_t n = t.shortMarkers[r][c].size();
            EXPECT_EQ(n, t.longMarkers[r][c].size());
            if (c == 0) {
                EXPECT_EQ(n, 2u);
            } else {
                EXPECT_TRUE(n >= 3 && n <= 6) << n;
            }
            lengths.insert(n);
        }
    }
    EXPECT_EQ(lengths, (std::set<size_t>{2, 3, 4, 5, 6}));

    // The first three draws of the key are the constants.
    WireRandom g(0x2B7E1516);
    EXPECT_EQ(t.k1, g.Draw(256));
    EXPECT_EQ(t.k2, g.Draw(256));
    EXPECT_EQ(t.k3, g.Draw(256));

    WireTables other = MakeWireTables(0x2B7E1517);
    EXPECT_NE(other.typeSub, t.typeSub);
}

TEST(WireKeys, CheckValuesBeforeAndAfterRekey) {
    CheckValueSource c;
    EXPECT_EQ(c.Variant(), 0);
    EXPECT_EQ(c.Row(), 0);
    EXPECT_EQ(c.Column(), 0);
    EXPECT_EQ(c.CheckByte(ByteList({0x80, 0x90})), 0x10);  // (0x110 + 0) mod 256

    std::set<int> variants;
    for (uint32_t seed = 1; seed < 200; ++seed) {
        c.Rekey(seed);
        WireRandom g(seed);
        // Variant, row and column must come from a generator started at the same seed, in this
        // order, since each draw steps the state the next one uses.
        EXPECT_EQ(c.Variant(), g.Draw(7));
        EXPECT_EQ(c.Row(), g.Draw(10));
        EXPECT_EQ(c.Column(), g.Draw(110));
        variants.insert(c.Variant());
    }
    EXPECT_EQ(variants.size(), 7u);
    c.Rekey(0x12345601);
    // The sum is 0x102, which leaves 0x02. The 0x01 in it is the low byte of the seed.
    EXPECT_EQ(c.CheckByte(ByteList({0xFF, 0x02})), (0xFF + 0x02 + 0x01) % 256);
}

TEST(WireKeys, EveryTypeHasASeedForLongFirstReplies) {
    std::set<int> types;
    for (uint32_t v = 0; v <= 0xFFFF; ++v) types.insert(TakeSeededType(static_cast<uint16_t>(v)));
    EXPECT_EQ(types.size(), 256u);
    EXPECT_EQ(TakeSeededType(0), 0);
}
