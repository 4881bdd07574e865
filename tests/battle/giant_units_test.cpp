// The giant units: their frames by action state and counter, the fade of a defeated giant, and the three
// effects' start and steps (read from the effect pictures' frame counters, which hold each effect's step).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "base/global.h"
#include "battle/battle_painter.h"
#include "battle/battle_pictures.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/unit_renderer.h"

namespace {

TEST(GiantUnits, FramesFollowActionStateAndCounter) {
    struct Case {
        int32_t kind, part;
        uint8_t state;
        int32_t counter, frame;
    } cases[] = {
        {50001, 0, 0, 5, 1},   {50001, 0, 1, 3, 0},   {50001, 0, 2, 9, 6},  {50001, 0, 6, 4, 4},
        {50001, 0, 7, 3, 1},   {50003, 0, 0, 8, 2},   {50003, 0, 3, 7, 6},  {50003, 0, 9, 4, 0},
        {50002, 0, 4, 4, 3},   {50002, 1, 4, 6, 1},   {50002, 3, 2, 4, 4},  {50002, 8, 2, 6, 2},
        {50002, 2, 2, 6, 3},   {50002, 7, 5, 8, 0},   {50002, 5, 0, 7, 1},  {50002, 4, 8, 5, 1},
        {50002, 9, 2, 6, 42},  {50002, -1, 0, 6, 42}, {50004, 0, 0, 6, 42}, {50001, 0, 2, -7, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleGiantFrame(c.kind, c.part, c.state, c.counter, 42), c.frame)
            << c.kind << " part " << c.part << " state " << int(c.state) << " counter " << c.counter;
}

struct GiantBench : ::testing::Test {
    TKesh* screen = nullptr;
    TKesh_Fight* fight = nullptr;
    void SetUp() override {
        screen = &BattleScreen();
        screen->battlePictures = std::make_unique<battlepictures::BattlePictures>();
        // No archive is open: the pictures have no pixels, but their steps and cells move as drawn.
        for (int32_t slot = battlepictures::SeaFirst; slot <= battlepictures::SeaLast; ++slot)
            screen->battlePictures->slots[static_cast<size_t>(slot - 1)] =
                std::make_unique<TMyImage>(battlepictures::SlotName(slot), TMyImage::Archives{});
        fight = &make<TKesh_Fight>();
        fight->usedFighters = 2;
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        destroy<TKesh>();
    }
    TMyImage& Pic(const char* name) {
        for (int32_t slot = battlepictures::SeaFirst; slot <= battlepictures::SeaLast; ++slot)
            if (battlepictures::SlotName(slot) == name) return *battlepictures::Picture(*screen, slot);
        throw std::runtime_error(name);
    }
    // A giant at units entry `part`, merged after the two fighters; returns its merged index.
    int32_t Giant(int32_t kind, int32_t part, uint8_t state, int32_t counter) {
        Human h;
        h.inUse = 1;
        h.kind = kind;
        h.id = 100'000'001 + part;
        h.actionState = state;
        h.actionValue = counter;
        fight->units[static_cast<size_t>(part)] = h;
        fight->merged.assign(static_cast<size_t>(fight->usedFighters + part + 1), Human{});
        fight->merged.back() = h;
        return fight->usedFighters + part;
    }
};

TEST_F(GiantBench, DefeatedGiantFadesIn48StepsThenIsNotDrawn) {
    const int32_t m = Giant(50001, 0, 0, 0);
    Human& c = fight->merged[static_cast<size_t>(m)];
    c.defeated = 1;
    std::vector<int32_t> alphas;
    // The draw step's share: a defeated giant starts at 250 and is drawn while above 10.
    for (int32_t frame = 0; frame < 100; ++frame) {
        if (c.fadeLevel == 0) c.fadeLevel = 250;
        if (c.fadeLevel <= 10) break;
        alphas.push_back(c.fadeLevel);
        BattleDrawGiant(m, 400, 300, 0);
    }
    ASSERT_EQ(alphas.size(), 48u);
    EXPECT_EQ(alphas.front(), 250);
    EXPECT_EQ(alphas.back(), 15);
    EXPECT_EQ(fight->units[0].fadeLevel, 10);
}

TEST_F(GiantBench, StrikingDinosaurStartsAllThreeEffectsAndWoodHoldsTheOthersBack) {
    // (c div 2) mod 5 + 2 = 3 for counter 2: the blow lands.
    const int32_t m = Giant(50001, 0, 2, 2);
    BattleDrawGiant(m, 400, 300, 0);
    EXPECT_EQ(fight->units[0].giantFrame, 3);
    EXPECT_EQ(fight->unitsMoved, 1);
    EXPECT_EQ(Pic("Smoke").frame, 2);
    EXPECT_EQ(Pic("Fire").frame, 2);
    EXPECT_EQ(Pic("Wood").frame, 2);
    EXPECT_TRUE(fight->largeEffectRunning);
    // The fire cell is row step mod 10 at the given point; the body row is the frame.
    EXPECT_EQ(Pic("Fire").row, 1);
    EXPECT_EQ(std::tie(Pic("Dinosaur").row, Pic("Dinosaur").cellWidth), std::make_tuple(3, 656));

    // The counter stays, so every frame is the strike frame. Smoke ends after its 11th step (call 11) and
    // does not start again while the wood burst runs (calls 12 and 13).
    for (int32_t call = 2; call <= 13; ++call) {
        BattleDrawGiant(m, 400, 300, 0);
        EXPECT_EQ(Pic("Smoke").frame, call <= 10 ? call + 1 : 0) << call;
        EXPECT_EQ(Pic("Fire").frame, call + 1) << call;
    }
    EXPECT_EQ(Pic("Wood").frame, 0);
    EXPECT_FALSE(fight->largeEffectRunning);
    // The burst is over: the next strike frame starts smoke and wood again while fire plays on.
    BattleDrawGiant(m, 400, 300, 0);
    EXPECT_EQ(std::tie(Pic("Smoke").frame, Pic("Wood").frame, Pic("Fire").frame), std::make_tuple(2, 2, 15));
}

TEST_F(GiantBench, EffectsRunTheirStepsAndEnd) {
    struct Run {
        const char* name;
        int32_t drawn;
    } runs[] = {{"Fire", 17}, {"Smoke", 11}, {"Wood", 13}};
    for (const Run& r : runs) {
        TMyImage& pic = Pic(r.name);
        // Not the strike frame: nothing starts.
        const auto call = [&](int32_t f) {
            if (std::string(r.name) == "Fire") BattleDrawFireEffect(f, 0, 0);
            else if (std::string(r.name) == "Smoke") BattleDrawSmokeEffect(false, f, 0, 0);
            else BattleDrawWoodEffect(f, 0, 0);
        };
        call(2);
        EXPECT_EQ(pic.frame, 0) << r.name;
        call(3);
        int32_t drawn = 1;
        for (; pic.frame != 0 && drawn < 100; call(0)) ++drawn;
        EXPECT_EQ(drawn, r.drawn) << r.name;
    }
    EXPECT_FALSE(fight->largeEffectRunning);
    // Smoke's rows run (step div 2) mod 7: the last drawn step 11 is row 5.
    EXPECT_EQ(Pic("Smoke").row, 5);
}

TEST_F(GiantBench, PartsPickTheirPicturesAndOthersDrawNothing) {
    struct Case {
        int32_t part;
        const char* picture;
        int32_t width;
    } cases[] = {{0, "Taco", 269}, {1, "Taco1", 288}, {2, "Taco2", 505}, {3, "Taco3", 639},
                 {5, "Taco3", 639}, {7, "Taco2", 505}, {8, "Taco3", 639}};
    for (const Case& c : cases) {
        Pic(c.picture).cellWidth = 0;
        BattleDrawGiant(Giant(50002, c.part, 0, 0), 400, 300, 0);
        EXPECT_EQ(Pic(c.picture).cellWidth, c.width) << c.part;
    }
    EXPECT_EQ(std::tie(fight->giantPartX, fight->giantPartY), std::make_tuple(400, 300));

    // Figures 50004 and 50005 and a part above 8 touch no picture.
    for (int32_t slot = battlepictures::SeaFirst; slot <= battlepictures::SeaLast; ++slot)
        battlepictures::Picture(*screen, slot)->cellWidth = 0;
    BattleDrawGiant(Giant(50004, 0, 2, 2), 400, 300, 0);
    BattleDrawGiant(Giant(50005, 1, 2, 2), 400, 300, 0);
    BattleDrawGiant(Giant(50002, 9, 2, 2), 400, 300, 0);
    for (int32_t slot = battlepictures::SeaFirst; slot <= battlepictures::SeaLast; ++slot)
        EXPECT_EQ(battlepictures::Picture(*screen, slot)->cellWidth, 0) << slot;
}

TEST_F(GiantBench, PerFrameEffectsOnlyForALivingMultiPartGiantInMode8) {
    fight->units[0].inUse = 1;
    fight->units[0].kind = 50002;
    fight->giantPartFrame = 3;
    fight->battleKind = 7;
    BattleDrawGiantEffects();
    EXPECT_EQ(Pic("Wood").frame, 0);
    fight->battleKind = 8;
    fight->units[0].defeated = 1;
    BattleDrawGiantEffects();
    EXPECT_EQ(Pic("Wood").frame, 0);
    fight->units[0].defeated = 0;
    BattleDrawGiantEffects();
    EXPECT_EQ(Pic("Smoke").frame, 2);
    EXPECT_EQ(Pic("Wood").frame, 2);
}

}  // namespace
