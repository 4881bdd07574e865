// The numbers, texts and marks drawn over a participant: rising numbers and their end for every fighter,
// the hit text, split and healing trails, floating-text colours, captions, the counter-attack amount,
// a rider without an owner and the win/lose marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/battle_painter.h"
#include "battle/kesh_fight.h"
#include "battle/overlay_numbers.h"
#include "features/events/famous_sect_hire.h"
#include "world/zor_scene.h"

namespace {

// The anchor handed to OverlayNumberDraws. Marks tied to the participant are expected at offsets
// from it, while hit texts, float texts, captions and companion amounts are expected from the
// record's own coordinates plus the view.
constexpr int32_t OnAx = 300, OnLy = 400;
// Two ids because the drawing treats them differently: in the caption test, kind 44008 is hidden
// for OnNpcId but shown for OnOwnId.
constexpr int32_t OnOwnId = 5001, OnNpcId = 100'000'123;

using OnDraw = OverlayNumberDraw;

struct OverlayNumbersTest : ::testing::Test {
    // Must be declared before fight, since members are initialised in declaration order and the
    // reference is bound to what this object holds.
    Made<TKesh_Fight> made;
    TKesh_Fight& fight = *made;
    Human record;

    void SetUp() override {
        record.inUse = 1, record.id = OnOwnId, record.life = 100, record.camp = 1;
        // The copy gives the fight a fighter of camp 1 with the record's id. The two are separate
        // afterwards, so a test that changes record must also set the fighter where both matter.
        fight.fighters[0] = record;
        // Unequal offsets, so that swapping the axes or dropping the view shows up in the expected
        // coordinates.
        fight.viewX = 10, fight.viewY = 20;
    }
    // One call stands for one drawn frame. It doesn't advance the counters, but it can change the
    // record and the fight: numbers that reach their end are cleared and a caption may be
    // replaced. The order and number of calls in a test therefore matter.
    std::vector<OnDraw> Draws(bool pictures = false) { return OverlayNumberDraws(fight, record, OnAx, OnLy, pictures); }
    // Filters after a full Draws, so the side effects of the other kinds happen too. Calling it
    // twice to look at two kinds would draw two frames.
    std::vector<OnDraw> Of(OnDraw::Kind kind, bool pictures = false) {
        std::vector<OnDraw> out;
        for (OnDraw& d : Draws(pictures))
            if (d.kind == kind) out.push_back(d);
        return out;
    }
};

TEST_F(OverlayNumbersTest, RisingNumbersRiseByTheirRowAndEndInEveryFighterAt28) {
    // rise is the extra height above the common 12 pixels. Row 0 lands at 400 - 12 - 45 = 343,
    // while rows 2 and 3 share a height and differ only in style.
    struct Row {
        size_t k;
        int32_t rise, style;
    } rows[] = {{0, 45, 5}, {1, 30, 12}, {2, 10, 6}, {3, 10, 12}};
    for (const Row& r : rows) {
        // All four counters are cleared first so that just one row runs in each pass and the
        // single expected hit can only come from row k.
        record.risingCounters = {}, record.risingCounters[r.k] = 4, record.risingValues[r.k] = 77;
        const std::vector<OnDraw> hits = Of(OnDraw::Hit);
        ASSERT_EQ(hits.size(), 1u) << r.k;
        EXPECT_EQ(hits[0].x, OnAx - 30);
        EXPECT_EQ(hits[0].y, OnLy - 12 - r.rise) << r.k;
        EXPECT_EQ(hits[0].style, r.style) << r.k;
        EXPECT_EQ(hits[0].text, "77");
        EXPECT_EQ(record.risingCounters[r.k], 4) << "a running number stays";
    }
    // Counter 28: drawn once more, then gone from this record and from every fighter in use.
    fight.unitCap = 3;
    // Four fighters get the same ending number although the cap is 3. The fourth shows that the
    // clearing stops at the cap, and the 5 in row 1 shows that a running row is left alone.
    for (int32_t i = 0; i < 4; ++i) {
        Human& f = fight.fighters[static_cast<size_t>(i)];
        f.inUse = 1, f.risingCounters = {28, 5, 0, 0}, f.risingValues = {9, 8, 0, 0};
    }
    record.risingCounters = {28, 5, 0, 0}, record.risingValues = {9, 8, 0, 0};
    // Both rows are still drawn in the frame in which counter 28 is met; the clearing comes after
    // the drawing, so the last frame isn't lost.
    EXPECT_EQ(Of(OnDraw::Hit).size(), 2u);
    EXPECT_EQ(record.risingCounters[0], 0);
    EXPECT_EQ(record.risingValues[0], 0);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fight.fighters[static_cast<size_t>(i)].risingCounters[0], 0) << i;
        EXPECT_EQ(fight.fighters[static_cast<size_t>(i)].risingCounters[1], 5) << i;
    }
    EXPECT_EQ(fight.fighters[3].risingCounters[0], 28) << "past the unit cap";
}

TEST_F(OverlayNumbersTest, MissIsThePictureAboveTheHitTextAndOtherTextsAreText) {
    record.hitTextCounter = 3, record.hitTextX = 100, record.hitTextY = 200;
    record.hitText = "Miss";
    std::vector<OnDraw> d = Draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].kind, OnDraw::Hit);
    EXPECT_EQ(d[0].hitKind, 2);
    EXPECT_EQ(d[0].style, 13);
    EXPECT_EQ(d[0].x, 110);
    EXPECT_EQ(d[0].y, 200);  // 200 + 20 of view, 20 above
    // The match is case-sensitive: in lower case it is an ordinary text, drawn at 200 + 20 = 220
    // without the picture's lift of 20.
    record.hitText = "miss";
    d = Draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].kind, OnDraw::Text);
    EXPECT_EQ(d[0].text, "miss");
    EXPECT_EQ(d[0].y, 220);
    record.hitTextCounter = 0;
    EXPECT_TRUE(Draws().empty());
}

TEST_F(OverlayNumbersTest, TrailSplitsDamageInHalvesAndPlacesTheHealingSign) {
    struct Case {
        int32_t value;
        uint8_t split;
        bool pictures;
        std::vector<std::pair<int32_t, std::string>> xTexts;  // x and text of each mark, in order
    } cases[] = {
        {15, 20, false, {{OnAx - 27, "7"}, {OnAx - 27, "8"}}},
        {14, 20, false, {{OnAx - 27, "7"}, {OnAx - 27, "7"}}},
        {15, 0, false, {{OnAx - 30, "15"}}},
        {-40, 20, false, {{OnAx - 42, ""}, {OnAx - 30, "-40"}}},  // three characters: 12 further left
        {-40, 0, true, {{OnAx - 30, ""}, {OnAx - 30, "-40"}}},
        {0, 0, false, {}},
    };
    for (const Case& c : cases) {
        record.damageTrailCounter = 1;
        record.damageTrail = {};
        record.damageTrail[2] = c.value;
        record.risingPicture = c.split;
        const std::vector<OnDraw> hits = Of(OnDraw::Hit, c.pictures);
        ASSERT_EQ(hits.size(), c.xTexts.size()) << c.value;
        for (size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(hits[i].x, c.xTexts[i].first) << c.value << " " << i;
            EXPECT_EQ(hits[i].text, c.xTexts[i].second) << c.value << " " << i;
            EXPECT_EQ(hits[i].style, c.value > 0 ? 4 : 3);
        }
        // The halves are stacked 25 pixels apart, the first one higher, since both have the same x
        // and would otherwise cover each other.
        if (c.split == 20 && c.value > 0) {
            EXPECT_EQ(hits[0].y, OnLy - 6 - 65);
            EXPECT_EQ(hits[1].y, OnLy - 6 - 40);
        }
        if (c.value < 0) {
            EXPECT_EQ(hits[0].hitKind, 1);
        }
    }
    // Entries 29 and 30 never show; nothing at all while the counter is 0.
    record.damageTrail = {};
    // The trail counter is still 1 from the last case, so the empty result comes from the
    // positions of these entries and not from a stopped trail.
    record.damageTrail[29] = record.damageTrail[30] = 5;
    EXPECT_TRUE(Of(OnDraw::Hit).empty());
    record.damageTrail[0] = 5;
    record.damageTrailCounter = 0;
    EXPECT_TRUE(Of(OnDraw::Hit).empty());
}

TEST(FloatTextColours, FollowTheCounterInThreesAndHoldPast36) {
    struct Case {
        int32_t c;
        uint16_t a, b;
    } cases[] = {{0, 0xF800, 0xFC00}, {2, 0xF800, 0xFC00}, {3, 0, 0x8410},     {8, 0xFFFF, 2016},
                 {11, 0xFFE0, 2047},  {12, 0xF800, 0xFC00}, {35, 0xFFE0, 2047}, {36, 0xFFFF, 2016},
                 {37, 0xFFFF, 2016},  {54, 0xFFFF, 2016}};
    for (const Case& c : cases) {
        EXPECT_EQ(FloatTextColour(c.c, false), c.a) << c.c;
        EXPECT_EQ(FloatTextColour(c.c, true), c.b) << c.c;
    }
}

TEST_F(OverlayNumbersTest, FloatingTextsTakeTheirPlacesAndTables) {
    record.floatTexts = {"a", "b", "c", "d"};
    // Counter 40 tests the held colour and 1 the first one. The two 9s pick the same step, 9 / 3 =
    // 3, so the last two texts differ only by colour table: just the fourth text uses the second.
    record.floatCounters = {40, 1, 9, 9};
    record.floatX = {100, 100, 100, 100};
    record.floatY = {50, 50, 50, 50};
    const std::vector<OnDraw> d = Draws();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].kind, OnDraw::Text);
    EXPECT_EQ(d[0].colour, 0xFFFF);  // past 36: the colour of 36
    EXPECT_EQ(d[1].colour, 0xF800);
    EXPECT_EQ(d[2].kind, OnDraw::FloatText);
    // 100 + 10 of view - 30; the height likewise is 50 + 20 - 30 = 40.
    EXPECT_EQ(d[2].x, 80);
    EXPECT_EQ(d[2].y, 40);
    EXPECT_EQ(d[2].colour, 0xFFE0);
    EXPECT_EQ(d[3].colour, 2047);
    record.defeated = 1;
    EXPECT_TRUE(Draws().empty()) << "a defeated record shows no texts";
}

TEST_F(OverlayNumbersTest, CaptionsHideSkillNumbersOf800000To900000AndOneUnitKind) {
    record.captionCounter = 2, record.caption = "cap", record.captionX = 5, record.captionY = 6;
    fight.frameCounter = 1;
    struct Case {
        int32_t id, kind, number;
        // Both ends of the number range are hidden, so the cases sit on each end and one step
        // outside it. Number 5 lies far outside, which leaves the kind and id as the reason for
        // the last two results.
        bool shown;
    } cases[] = {{OnOwnId, 1, 850'000, false}, {OnOwnId, 1, 800'000, false}, {OnOwnId, 1, 900'000, false},
                 {OnOwnId, 1, 900'001, true},  {OnOwnId, 1, 799'999, true},   {OnNpcId, 44008, 5, false},
                 {OnOwnId, 44008, 5, true}};
    for (const Case& c : cases) {
        record.id = c.id, record.kind = c.kind, record.captionNumber = c.number;
        const std::vector<OnDraw> d = Draws();
        ASSERT_EQ(d.size(), c.shown ? 1u : 0u) << c.number << " " << c.kind;
        if (c.shown) {
            EXPECT_EQ(d[0].text, "cap");
            EXPECT_EQ(d[0].x, 15);
            EXPECT_EQ(d[0].y, 26);
            EXPECT_EQ(d[0].colour, BlinkColour(1));
        }
    }
}

TEST_F(OverlayNumbersTest, AHiredFamousSectNamesItsFighterOnTheKillCountMaps) {
    Made<Tzor_SceneCtrl> scene;
    auto& table = FamousSectHireTable::Entries();
    // The entry's 4321 is the caption number 432'199 without its last two digits.
    table[3] = {"sect-name", 4321};
    record.id = OnNpcId, record.kind = 1, record.captionCounter = 1, record.caption = "skill";
    record.captionNumber = 432'199;
    scene->sceneNumber = 100;
    // The result is dropped because a replaced name would be written into record.caption itself,
    // which is what gets checked.
    Draws();
    EXPECT_EQ(record.caption, "skill") << "not a kill-count map";
    scene->sceneNumber = 1750;
    const std::vector<OnDraw> d = Draws();
    // The table is shared beyond this test, so the entry is emptied before the ASSERT, which would
    // leave the function on failure and let the name leak into later tests.
    table[3] = {};
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].text, "sect-name");
}

TEST_F(OverlayNumbersTest, CompanionAndCounterAttackAmountsEndAt30) {
    record.screenX = 100, record.screenY = 200;
    record.companionCounter2 = 5, record.companionFrame2 = 0;
    std::vector<OnDraw> d = Draws();
    ASSERT_EQ(d.size(), 1u);
    // Drawn texts are in GBK, so the expected literal has to be converted too. With an amount of 0
    // this word is shown; a nonzero amount is shown as a negative number instead.
    EXPECT_EQ(d[0].text, "反击"_gbk);
    EXPECT_EQ(d[0].colour, 0xFFFF);
    EXPECT_EQ(d[0].textKind, 5);
    EXPECT_EQ(d[0].x, 230);
    EXPECT_EQ(d[0].y, 275);
    // At 30 the amount is drawn one last time and then counter and amount are both reset, which is
    // why the next part of the test sees only the other companion mark.
    record.companionFrame2 = 12, record.companionCounter2 = 30;
    d = Draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].text, "-12");
    EXPECT_EQ(d[0].colour, 2016);
    EXPECT_EQ(record.companionCounter2, 0);
    EXPECT_EQ(record.companionFrame2, 0);

    record.companionCode = 3, record.companionStrength = 1, record.companionFrame = 9, record.companionCounter = 30;
    d = Draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].text, "-9");
    EXPECT_EQ(d[0].colour, 0xFFE0);
    EXPECT_EQ(d[0].x, 236);
    EXPECT_EQ(record.companionFrame, 0);
    EXPECT_EQ(record.companionCounter, 0);
}

TEST_F(OverlayNumbersTest, ARiderShowsItsOwnersTrailAndNothingWithoutAnOwner) {
    record.id = OnNpcId, record.kind = 38179, record.stanceKind = 6;
    // Set only to prove they are ignored: the stance above and this running number would both be
    // drawn for an ordinary record.
    record.risingCounters[0] = 3;
    Human owner;
    // The split value 20 would halve the 15 on an ordinary record. Here three marks are expected:
    // sign and number for -40, then 15 whole.
    owner.damageTrailCounter = 1, owner.damageTrail[0] = -40, owner.risingPicture = 20;
    owner.damageTrail[1] = 15;
    fight.merged = {owner};
    record.ownerIndex = -1;
    EXPECT_TRUE(Draws().empty());
    record.ownerIndex = 1;
    EXPECT_TRUE(Draws().empty()) << "outside the merged table";
    record.ownerIndex = 0;
    const std::vector<OnDraw> d = Draws();
    ASSERT_EQ(d.size(), 3u) << "no rising numbers, no stance, no halves";
    EXPECT_EQ(d[0].hitKind, 1);
    // Not moved left by 12 as on an ordinary record drawn without pictures.
    EXPECT_EQ(d[0].x, OnAx - 30);
    EXPECT_EQ(d[1].text, "-40");
    EXPECT_EQ(d[2].text, "15");
    EXPECT_EQ(d[2].x, OnAx - 30);
}

TEST_F(OverlayNumbersTest, StancePicturesByKind) {
    // Kind 6 shows even at counter 0, whereas kind 3 below needs a running counter.
    record.stanceKind = 6, record.stanceCounter = 0;
    std::vector<OnDraw> d = Of(OnDraw::Stance);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].picture, 6);
    EXPECT_EQ(d[0].y, OnLy - 67);
    record.stanceKind = 3;
    EXPECT_TRUE(Of(OnDraw::Stance).empty()) << "its counter is 0";
    record.stanceCounter = 4;
    d = Of(OnDraw::Stance);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].picture, 3);
    EXPECT_EQ(d[0].y, OnLy - 71);
    // The counter is still 4, so it is the kind that draws nothing.
    record.stanceKind = 8;
    EXPECT_TRUE(Of(OnDraw::Stance).empty());
}

TEST_F(OverlayNumbersTest, WinAndLoseMarksFollowTheResultAndBlink) {
    // The flag that switches the marks on; without it no result code shows any.
    fight.endConditions[0][15] = 1;
    Human other = record;
    other.id = 6001, other.camp = 2;
    struct Case {
        uint16_t code;
        bool own;
        int32_t life;
        const char* mark;  // null: none
    } cases[] = {
        {22, true, 1, "负"},   {22, true, 100, "胜"},  {22, false, 100, "负"}, {222, false, 100, "负"},
        {11, true, 100, "负"}, {111, false, 100, "胜"}, {1, true, 100, "负"},   {1, false, 100, nullptr},
        {3, true, 100, nullptr}, {3, false, 0, "负"},    {101, true, 100, nullptr},
    };
    for (const Case& c : cases) {
        fight.resultCode = c.code;
        // Taken afresh in each pass, so the life set for one case doesn't carry over into the
        // next.
        record = c.own ? fight.fighters[0] : other;
        record.life = c.life;
        const std::vector<OnDraw> d = Draws();
        if (!c.mark) {
            EXPECT_TRUE(d.empty()) << c.code;
            continue;
        }
        ASSERT_EQ(d.size(), 1u) << c.code;
        // Comparing through std::string compares the characters; two plain literals would compare
        // addresses.
        EXPECT_EQ(d[0].text, c.mark == std::string("负") ? "负"_gbk : "胜"_gbk) << c.code << " " << c.own;
        EXPECT_EQ(d[0].x, OnAx - 8);
        EXPECT_EQ(d[0].y, OnLy - 115);
    }
    // Visible 5 frames out of 7; nothing without the flag.
    fight.resultCode = 22;
    record = fight.fighters[0];
    // Frame 5 falls in the hidden part of the cycle, and frame 7 starts the next one, 7 % 7 = 0,
    // where the mark is back.
    fight.frameCounter = 5;
    EXPECT_TRUE(Draws().empty());
    fight.frameCounter = 7;
    EXPECT_EQ(Draws().size(), 1u);
    fight.endConditions[0][15] = 0;
    EXPECT_TRUE(Draws().empty());
}

}  // namespace
