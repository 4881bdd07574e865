// The characters' special looks: which figure each code shows and where, the blinking special forms,
// the glow counters and buff slots; and the stall sign's place and its turning texts.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/frametick.h"
#include "base/global.h"
#include "world/action_looks.h"
#include "world/man_pictures.h"
#include "world/stall_sign.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// The figure tables are checked by sample. Codes without a figure give an empty result, or 0 in
// the case of CostumeFigure, so a caller has to test for it before drawing.
TEST(ActionLooks, FiguresByCodeAndDirection) {
    struct Side {
        uint8_t code, direction;
        std::optional<LookFigure> want;
    };
    for (const Side& s : {Side{5, 7, LookFigure{10785, -65, 25}}, Side{1, 0, LookFigure{10786, -50, -25}},
                          Side{2, 1, LookFigure{10789, 65, 25}}, Side{6, 6, LookFigure{10793, -50, 0}},
                          Side{4, 3, LookFigure{10787, 60, -25}}, Side{0, 2, std::nullopt}, Side{7, 2, std::nullopt}})
        EXPECT_EQ(SideFigure(s.code, s.direction), s.want) << int(s.code) << "/" << int(s.direction);
    struct Action {
        uint8_t code;
        std::optional<LookFigure> want;
    };
    // Codes 3 and 12 are the ends of the gap between the two groups that have figures.
    for (const Action& a : {Action{1, LookFigure{10697, -50, -25}}, Action{2, LookFigure{10696, -50, -25}},
                            Action{13, LookFigure{10692, 0, 0}}, Action{15, LookFigure{10695, 0, 0}},
                            Action{3, std::nullopt}, Action{12, std::nullopt}})
        EXPECT_EQ(ActionFigure(a.code), a.want) << int(a.code);
    EXPECT_EQ(CostumeFigure(1, 99), 10772);
    // The second argument changes the figure at 100: for code 1, 99 still gives 10772 and 100
    // gives 10774.
    EXPECT_EQ(CostumeFigure(1, 100), 10774);
    EXPECT_EQ(CostumeFigure(4, 0), 10773);
    EXPECT_EQ(CostumeFigure(3, 200), 10775);
    EXPECT_EQ(CostumeFigure(5, 0), 0);
}

TEST(ActionLooks, BlinkingFormShowsItsNextFigureForOneFrameEvery200Ms) {
    ManActionLooks looks;
    // The last change is put at 1000, so the times below are 100, 200 and 220 ms after it.
    looks.formTick = 1000;
    std::vector<int32_t> shown;
    for (uint32_t now : {1100u, 1200u, 1220u, 1240u, 1420u, 1440u}) shown.push_back(SpecialFormShown(looks, 41109, now));
    // Exactly 200 ms does not blink. At 1220 the next figure shows and the count starts again from
    // there, so 1240 is back to normal, 1420 is again exactly 200 ms, and 1440 blinks.
    EXPECT_EQ(shown, (std::vector<int32_t>{41109, 41109, 41110, 41109, 41109, 41110}));
    EXPECT_EQ(SpecialFormShown(looks, 10102, 99'999), 10102);  // other forms never blink
    // Walking in a 41xxx or 43xxx form, and riding, show the normal body.
    EXPECT_TRUE(SpecialFormYieldsBody(41350, 1));
    EXPECT_TRUE(SpecialFormYieldsBody(43001, 1));
    // The second argument is the action: 1 hides a 41xxx or 43xxx form and 7 does not, while 9
    // hides even form 10102, which 1 leaves alone.
    EXPECT_FALSE(SpecialFormYieldsBody(41350, 7));
    EXPECT_FALSE(SpecialFormYieldsBody(10102, 1));
    EXPECT_TRUE(SpecialFormYieldsBody(10102, 9));
}

TEST(ActionLooks, GlowCountersWrapAtTheirOwnMostAndRunOnlyWhileTheyShow) {
    ManActionLooks looks;
    uint32_t now = 0;
    std::array<int16_t, 7> most{};
    std::array<int16_t, 2> showMost{};
    // 60 steps take the longest counter, which runs from 0 to 28, through two full rounds, so each
    // one has shown its highest value.
    for (int step = 0; step < 60; ++step) {
        // 81 ms is the shortest step that counts, so each call moves the counters on by one.
        now += 81;
        StepEffectCounters(looks, true, true, now, nullptr);
        for (size_t k = 0; k < most.size(); ++k) most[k] = std::max(most[k], looks.badgeFrames[k]);
        for (size_t k = 0; k < 2; ++k) showMost[k] = std::max(showMost[k], looks.showItemFrames[k]);
    }
    // A counter shows its highest value before it goes back to 0, so its round is one step longer:
    // 13 means 14 steps.
    EXPECT_EQ(most, (std::array<int16_t, 7>{14, 16, 17, 13, 27, 16, 15}));
    EXPECT_EQ(showMost, (std::array<int16_t, 2>{10, 28}));
    // 60 steps: the fourth counter has passed 13 four times and stands at 60 mod 14.
    EXPECT_EQ(looks.badgeFrames[3], 60 % 14);
    EXPECT_EQ(looks.badgeFrames[4], 60 % 28);
    // Exactly 80 ms is not more than 80; without the badge its counters keep their values.
    const ManActionLooks before = looks;
    StepEffectCounters(looks, true, false, now + 80, nullptr);
    EXPECT_EQ(looks.showItemFrames, before.showItemFrames);
    // 200 ms have passed since the last step that counted. The first flag runs the show-item
    // counters and the second, now false, the badge counters.
    StepEffectCounters(looks, true, false, now + 200, nullptr);
    EXPECT_NE(looks.showItemFrames, before.showItemFrames);
    EXPECT_EQ(looks.badgeFrames, before.badgeFrames);
}

TEST(ActionLooks, BuffSlotsStepByTheirPeriodAndTheFirstPlaysOnce) {
    ManSharedPictures pictures;
    pictures.buffLoaded.fill(true);  // the animations' own pictures play no part in the stepping
    pictures.buffs[0].frameCount = 3;
    pictures.buffs[0].framePeriod = 100;
    pictures.buffs[1].frameCount = 2;
    pictures.buffs[1].framePeriod = 50;
    Made<Tzor_ManManager> men;
    Tzor_Man& man = *men->GetMan(men->AddMan(7));
    // Slot numbers count from 1, so slot 1 is buffs[0] and slot 2 is buffs[1].
    StartBuffSlot(man, 1, 0);
    StartBuffSlot(man, 2, 0);
    StartBuffSlot(man, 8, 0);  // no such slot
    ManActionLooks& looks = ActionLooksOf(man);
    std::vector<int> first, second;
    // Five calls come 101 ms apart, longer than both periods, so both slots are due at each call.
    for (uint32_t now = 101; now <= 505; now += 101) {
        StepBuffSlots(looks, pictures, now);
        // -1 marks a slot that has ended, to tell it from one standing at frame 0.
        first.push_back(looks.buffs[0].active ? looks.buffs[0].frame : -1);
        second.push_back(looks.buffs[1].frame);
    }
    // With 3 frames the first slot shows 1 and 2, and at the third step it ends instead of going
    // back to 0.
    EXPECT_EQ(first, (std::vector<int>{1, 2, -1, -1, -1}));
    // Two periods of 50 ms fit into 101 ms, yet the frame moves by one for each call: missed
    // periods are not made up. This slot goes round and stays active.
    EXPECT_EQ(second, (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_TRUE(looks.buffs[1].active);
    // The looks go with the character.
    men->RemoveMan(7);
    // A new object with the same number 7 must not find the looks of the character just removed.
    Tzor_Man gone(7);
    EXPECT_EQ(FindActionLooks(gone), nullptr);
}

TEST(ActionLooks, TheFrameStepRunsTheBadgeCountersOfBadgeWearersOnly) {
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Tzor_Man& wearer = *men->GetMan(men->AddMan(21));
    Tzor_Man& plain = *men->GetMan(men->AddMan(22));
    wearer.Player()->weaponEffect = 5;
    plain.Player()->weaponEffect = 3;  // below the badge kinds
    for (uint32_t now : {1000u, 1081u, 1100u}) {
        StepManLooks(wearer, now);
        StepManLooks(plain, now);
    }
    ASSERT_NE(FindActionLooks(wearer), nullptr);
    // The first call, at 1000, counts as due and so does 1081; 1100 is just 19 ms later. That
    // makes two steps.
    EXPECT_EQ(FindActionLooks(wearer)->badgeFrames[0], 2);
    // FindActionLooks gives null where nothing was stored, so stepping a character without effects
    // must not create an entry.
    EXPECT_EQ(FindActionLooks(plain), nullptr);
    // A show item worn (12020 of the first list) runs the show-item glow; an ordinary sword does not.
    Tzor_Man& shown = *men->GetMan(men->AddMan(23));
    Tzor_Man& armed = *men->GetMan(men->AddMan(24));
    shown.looks = {0, 12020, 0};
    armed.looks = {11001, 0, 0};
    for (uint32_t now : {1000u, 1081u, 1162u}) {
        StepManLooks(shown, now);
        StepManLooks(armed, now);
    }
    ASSERT_NE(FindActionLooks(shown), nullptr);
    // All three times are at least 81 ms apart, so both show-item counters stand at 3.
    EXPECT_EQ(FindActionLooks(shown)->showItemFrames, (std::array<int16_t, 2>{3, 3}));
    EXPECT_EQ(FindActionLooks(armed), nullptr);
    // The looks are kept outside the characters, so they are cleared for the tests that follow.
    ClearActionLooks();
}

// From 400 on, the sign goes left of the point: 400 - 135 = 265 and 400 - 125 = 275. Below 400 it
// goes right: 399 + 15 = 414 and 399 + 37 = 436.
TEST(StallSign, PlaceFollowsTheSideOfTheScreenAndTheSceneKind) {
    // The height depends on the scene kind: 300 becomes 160 for kind 0 and 145 for kind 1, while
    // kinds 2 and 6 leave it as it is. A sign is placed for x from -200 to 1000 and y from -120 to
    // 720, both ends included.
    struct Case {
        int32_t sx, sy;
        uint8_t kind;
        std::optional<StallSignPlace> want;
    };
    for (const Case& c : {Case{400, 300, 0, StallSignPlace{true, 265, 275, 160}},
                          Case{399, 300, 0, StallSignPlace{false, 414, 436, 160}},
                          Case{399, 300, 1, StallSignPlace{false, 414, 436, 145}},
                          Case{1000, 300, 6, StallSignPlace{true, 865, 875, 300}},
                          Case{-200, -120, 2, StallSignPlace{false, -185, -163, -120}},
                          Case{300, 720, 0, StallSignPlace{false, 315, 337, 580}},
                          Case{300, 721, 0, std::nullopt}, Case{1001, 300, 0, std::nullopt},
                          Case{-201, 300, 0, std::nullopt}, Case{300, -121, 0, std::nullopt}})
        EXPECT_EQ(PlaceStallSign(c.sx, c.sy, c.kind), c.want) << c.sx << "," << c.sy;
}

TEST(StallSign, TextsTurnEvery3SecondsSkippingEmptyOnes) {
    using Lines = std::array<std::string, 5>;
    // The search starts after the current line and goes round past the end, so from 1 it passes
    // the empty 2 and 3 and stops at 4.
    EXPECT_EQ(NextStallSignLine(Lines{"a", "b", "", "", "e"}, 1), 4);
    EXPECT_EQ(NextStallSignLine(Lines{"a", "b", "c", "d", "e"}, 4), 0);
    EXPECT_EQ(NextStallSignLine(Lines{"", "b", "", "", ""}, 1), 1);  // wraps round to itself
    EXPECT_EQ(NextStallSignLine(Lines{"a", "", "", "", ""}, 3), 0);
    TDask_ItemNpcManager::StallSign sign;
    sign.lines = {"a", "b", "c", "", ""};
    sign.lineTick = 1000;
    std::vector<int> shown;
    for (uint32_t now : {4000u, 4001u, 5000u, 7002u, 10'003u, 13'004u})
        TurnStallSign(sign, now), shown.push_back(sign.lineIndex);
    // 3000 ms after 1000 is not yet enough, but 4001 turns the sign and restarts the count. At
    // 10,003 the search passes the two empty lines after "c" and comes back to 0.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 2, 0, 1}));
}

}  // namespace
