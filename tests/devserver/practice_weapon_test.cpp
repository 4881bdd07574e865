// The practice server's readers of the item windows' requests: what each answers, and the malformed or
// out-of-range requests it refuses without an answer.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "devserver/practice_weapon.h"

namespace {

constexpr int32_t PwPlayer = 3001;

std::string PwMsg(std::initializer_list<int> v) { return bytes::Of(v); }
// A chat line is the byte 2 followed by the text.
std::string PwChatLine(const std::string& text) { return std::string{char(2)} + text; }

TEST(PracticeWeapon, UpgradeNeedsAnAnnouncedWeaponAndACrystal) {
    PracticeWeapons w;
    // The same request is sent before and after the kit, so the announcement alone turns the
    // refusal into an answer. It names weapon 0x1234 and crystal 0xAC30, both low byte first.
    const std::string request = PwMsg({49, 114, 0x34, 0x12, 0x30, 0xAC});
    EXPECT_NE(w.Answer(PwPlayer, request).log.find("refused"), std::string::npos);  // not announced yet
    const auto kit = w.Answer(PwPlayer, PwChatLine("/weaponkit"));
    ASSERT_EQ(kit.replies.size(), 2u);
    EXPECT_EQ(kit.replies[0], PwMsg({119, 0xAE, 0x2B, 0x34, 0x12, 1, 1, 0x30, 0xAC, 0, 0, 1, 1}));
    // Bytes 0xB9, 0x0B are 3001, the asking player's id, and the reply repeats the 0x1234 that the
    // kit announced.
    EXPECT_EQ(kit.replies[1].substr(0, 10), PwMsg({50, 105, 0x34, 0x12, 0xB9, 0x0B, 0, 0, 0xAE, 0x2B}));
    const auto up = w.Answer(PwPlayer, request);
    ASSERT_EQ(up.replies.size(), 2u);
    EXPECT_EQ(up.replies[0], PwMsg({11, 0x30, 0xAC, 0, 0, 1, 1}));
    EXPECT_NE(up.log.find("31 72 34 12 30 ac"), std::string::npos) << up.log;
    // In turn: another crystal number, a missing byte, a weapon that was not announced, and two
    // bytes too many.
    for (const std::string& bad : {PwMsg({49, 114, 0x34, 0x12, 0x2B, 0xAC}), PwMsg({49, 114, 0x34, 0x12, 0x30}),
                                   PwMsg({49, 114, 0x35, 0x12, 0x30, 0xAC}), PwMsg({49, 114, 0x34, 0x12, 0x30, 0xAC, 0, 0})})
        EXPECT_TRUE(w.Answer(PwPlayer, bad).replies.empty()) << bytes::Hex(bad);
}

TEST(PracticeWeapon, GunLoadsWithinItsRoom) {
    PracticeWeapons w;
    // Value: 2 loaded (bits 10..15), 1 free (bits 2..7).
    const uint16_t value = (2 << 10) | (1 << 2);
    // The counts travel inside the request. The value is 2048 + 4 = 2052, and loading moves the
    // one free place to the loaded side, giving 3 << 10 = 3072.
    const auto load = w.Answer(PwPlayer, PwMsg({163, 7, 0x11, 0xA4, value & 0xFF, value >> 8, 7}));
    ASSERT_EQ(load.replies.size(), 1u);
    const uint16_t after = (3 << 10);
    EXPECT_EQ(load.replies[0], PwMsg({190, 9, 0x11, 0xA4, after & 0xFF, after >> 8, 7}));
    // Sending the answered value back finds no free place left, so the same request is now
    // refused.
    EXPECT_TRUE(w.Answer(PwPlayer, PwMsg({163, 7, 0x11, 0xA4, after & 0xFF, after >> 8, 7})).replies.empty());
    EXPECT_TRUE(w.Answer(PwPlayer, PwMsg({163, 8, 0x11, 0xA4, 0, 0, 7})).replies.empty());
    EXPECT_TRUE(w.Answer(PwPlayer, PwMsg({163, 8, 0x11, 0xA4})).replies.empty());
}

TEST(PracticeWeapon, BonusPointsAndReferrer) {
    PracticeWeapons w;
    EXPECT_EQ(w.Answer(PwPlayer, PwMsg({138, 17, 3})).replies, std::vector<std::string>{PwMsg({174, 19, 1, 2, 0})});
    EXPECT_EQ(w.Answer(PwPlayer, PwMsg({138, 17, 2})).replies, std::vector<std::string>{PwMsg({174, 19, 0, 2, 0})});
    EXPECT_TRUE(w.Answer(PwPlayer, PwMsg({138, 17, 4})).replies.empty());
    EXPECT_NE(w.Answer(PwPlayer, PwMsg({138, 16, 99, 0, 0, 0})).log.find("referrer 99"), std::string::npos);
    // The first referrer stays: naming 98 after 99 is logged as already done, and the account
    // still holds 99.
    EXPECT_NE(w.Answer(PwPlayer, PwMsg({138, 16, 98, 0, 0, 0})).log.find("already"), std::string::npos);
    EXPECT_EQ(w.AccountOf(PwPlayer).referrer, 99);
}

TEST(PracticeWeapon, RecyclingCountsTheUnitsOfWholeEntries) {
    PracticeWeapons w;
    // Entries are seven bytes long and their sixth byte is the count, so these two give 5 + 1 = 6
    // units. The fifth byte, 5 in both, does not enter the sum.
    const auto a = w.Answer(PwPlayer, PwMsg({153, '#', 0xF2, 3, 1, 0, 5, 5, 0, 0xF2, 3, 2, 0, 5, 1, 0}));
    EXPECT_NE(a.log.find("of 6 units"), std::string::npos) << a.log;
    EXPECT_EQ(w.AccountOf(PwPlayer).recycled, 6);
    // This entry lacks its seventh byte. The request is refused as a whole, so its 5 units are not
    // added and the total stays at 6.
    EXPECT_NE(w.Answer(PwPlayer, PwMsg({153, '#', 0xF2, 3, 1, 0, 5, 5})).log.find("refused"), std::string::npos);
    EXPECT_EQ(w.AccountOf(PwPlayer).recycled, 6);
}

TEST(PracticeWeapon, MarqueeAndQuestions) {
    PracticeWeapons w;
    // Comparing the whole vector checks the number of replies as well as their bytes.
    EXPECT_EQ(w.Answer(PwPlayer, PwChatLine("/marquee Hello")).replies, std::vector<std::string>{PwMsg({188, 66, 'H', 'e', 'l', 'l', 'o'})});
    EXPECT_EQ(w.Answer(PwPlayer, PwChatLine("/referrer")).replies, std::vector<std::string>{PwMsg({174, 20})});
    EXPECT_EQ(w.Answer(PwPlayer, PwMsg({152, 101, 4})).replies, std::vector<std::string>{PwMsg({119, 0x96, 0x90, 0, 0, 1, 1})});
    EXPECT_TRUE(w.Answer(PwPlayer, PwMsg({152, 101, 9})).replies.empty());
}

}  // namespace
