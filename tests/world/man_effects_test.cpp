// Status tints cycling on the clock, their overrides, and emote lines.
#include <gtest/gtest.h>

#include <vector>

#include "base/gbk.h"
#include "base/global.h"
#include "world/emotes.h"
#include "world/man_tints.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

TEST(StatusTints, CandidatesFollowTheFixedOrder) {
    std::array<int32_t, 16> c{};
    // Status flags 2 bits 0 and 1, bit 4 (no tint), flags 1 bit 7, extra flags 1 (body only) and 7.
    const int32_t n = TintCandidates(0x80, 0x13, 0x41, true, c);
    EXPECT_EQ(std::vector<int32_t>(c.begin(), c.begin() + n), (std::vector<int32_t>{2, 7, 9, 28, 25}));
    EXPECT_EQ(TintCandidates(0x80, 0x13, 0x41, false, c), 4);
    EXPECT_EQ(TintCandidates(0, 0x10, 0, true, c), 0);
}

TEST(StatusTints, SeveralTintsAlternateEveryTwoSeconds) {
    ManTintState s;
    // One candidate is drawn without being recorded as shown.
    EXPECT_EQ(ChooseTint(s, 0, 0x01, true, 100), 2);
    EXPECT_EQ(s.shown, 0);
    EXPECT_EQ(ChooseTint(s, 0, 0, true, 100), 0);
    // Tints 2 and 7: the first is shown, held for 2000 ms, then the next, then back.
    const uint8_t both = 0x03;
    EXPECT_EQ(ChooseTint(s, 0, both, true, 1000), 2);
    EXPECT_EQ(ChooseTint(s, 0, both, true, 3000), 2);
    EXPECT_EQ(ChooseTint(s, 0, both, true, 3001), 7);
    EXPECT_EQ(ChooseTint(s, 0, both, true, 5001), 7);
    EXPECT_EQ(ChooseTint(s, 0, both, true, 5002), 2);
    // The shown status ends while another two remain: the first of them is shown at once.
    EXPECT_EQ(ChooseTint(s, 0, 0x06, true, 5100), 7);
    EXPECT_EQ(ChooseTint(s, 0, 0x0C, true, 5200), 3);
    EXPECT_EQ(s.shownTick, 5200u);
}

TEST(StatusTints, OverridesAndTheNightCostumeReplaceTheChoice) {
    ManTintState s;
    EXPECT_EQ(BodyTint(s, 0, 0x01, 0, 6, 0), 2);
    s.override21 = 30;
    EXPECT_EQ(BodyTint(s, 0, 0x01, 0, 6, 0), 30);
    s.override22 = 31;
    EXPECT_EQ(BodyTint(s, 0, 0x01, 0, 6, 0), 31);
    // Worn item 27068 forces tint 10 before the third shichen only.
    EXPECT_EQ(BodyTint(s, 0, 0, 27068, 2, 0), 10);
    EXPECT_EQ(BodyTint(s, 0, 0, 27068, 3, 0), 31);
}

TEST(Emotes, LinesNamesFramesAndPictures) {
    using T = EmoteTarget;
    const std::string a = "阿紫"_gbk, t = "黑风"_gbk;
    EXPECT_EQ(EmoteLine(3, true, T::None, a, t), EmoteText(3, 0));
    EXPECT_EQ(EmoteLine(3, true, T::Own, a, t), EmoteText(3, 7));
    EXPECT_EQ(EmoteLine(3, true, T::Other, a, t), EmoteText(3, 2) + t + EmoteText(3, 3));
    EXPECT_EQ(EmoteLine(3, false, T::None, a, t), a + EmoteText(3, 1));
    EXPECT_EQ(EmoteLine(3, false, T::Own, a, t), a + EmoteText(3, 6));
    EXPECT_EQ(EmoteLine(3, false, T::Actor, a, t), a + EmoteText(3, 8));
    EXPECT_EQ(EmoteLine(3, false, T::Other, a, t), a + EmoteText(3, 4) + t + EmoteText(3, 5));
    // Emote 4 aimed at a third character soaks the target's shoulder.
    EXPECT_EQ(EmoteLine(4, false, T::Other, a, t),
              a + "趴在"_gbk + t + "肩膀上嚎啕大哭，把"_gbk + t + "的肩膀都哭湿了。"_gbk);
    EXPECT_EQ(EmoteText(1, 6), "一看到你，就不由自主的脸红，你做过什么让人脸红的事吗？"_gbk);
    EXPECT_EQ(EmoteText(26, 0), "");
    EXPECT_EQ(EmoteText(28, 0), "");
    EXPECT_EQ(EmoteText(-1, 0), "");
    for (auto [emote, frames] : {std::pair(0, 4), {15, 4}, {16, 5}, {22, 4}, {25, 4}, {27, 5}, {28, 0}, {-1, 0}})
        EXPECT_EQ(EmoteFrames(emote), frames) << emote;
    EXPECT_EQ(EmotePictureName(0), "fce001");
    EXPECT_EQ(EmotePictureName(9), "fce010");
    EXPECT_EQ(EmotePictureName(27), "fce028");
}

TEST(Emotes, NumbersOutsideTheTableAreIgnored) {
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Tzor_Man& m = *men->GetMan(men->AddMan(5));
    StartEmote(m, 28, 0);
    StartEmote(m, -3, 0);
    EXPECT_FALSE(m.drawing.emoteShown);
    StartEmote(m, 27, 0);
    EXPECT_TRUE(m.drawing.emoteShown);
    EXPECT_EQ(m.emote, 27);
}

}  // namespace
