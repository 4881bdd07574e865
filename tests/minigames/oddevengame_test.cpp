// The odd-or-even dice game on the manual clock: the throw waiting for a choice, 13 tumbling steps, the
// parity of the sum against the choice, a press hiding the result, the end 3 s after the first result,
// and the leave button.
#include "games/minigames/mirv_oddevengame.h"
#include "minigames/table_game_fixture.h"

namespace {

constexpr int32_t ThrowAt[2] = {250, 440}, LeaveAt[2] = {500, 440}, OddAt[2] = {160, 100}, EvenAt[2] = {160, 170};

struct OddEvenGame : TableGameTest {
    void Press(Tmirv_OddEvenGame& g, const int32_t (&at)[2]) { g.MouseDown(Left(at[0], at[1])); }
    // Frames until the dice rest; answers how long they tumbled.
    uint32_t UntilRest(Tmirv_OddEvenGame& g) {
        const uint32_t start = FrameTick;
        for (int32_t i = 0; i < 1000 && !g.EndPending && host.ends == 0; ++i) Frames(g, 20);
        return FrameTick - start;
    }
};

TEST_F(OddEvenGame, TheParityOfTheFacesDecides) {
    Tmirv_OddEvenGame g({21});
    // Face indexes: 0 is face 1.
    for (const auto& [d1, d2, even] : {std::tuple{0, 0, 1}, {5, 3, 1}, {0, 1, 0}, {5, 4, 0}}) {
        g.Die1 = d1, g.Die2 = d2;
        EXPECT_EQ(g.IsEven(), even) << "faces " << d1 + 1 << " and " << d2 + 1;
    }
}

TEST_F(OddEvenGame, AThrowWaitsForTheChoiceThenTumblesThirteenStepsAndJudges) {
    for (uint8_t choice : {0, 1}) {
        SCOPED_TRACE(choice ? "even" : "odd");
        host.ends = 0;
        Tmirv_OddEvenGame g({21});
        Press(g, ThrowAt);
        Frames(g, 1000);
        EXPECT_EQ(g.Rolling, 0) << "no roll before a choice";
        EXPECT_EQ(g.ThrowAsked, 1);
        Press(g, choice ? EvenAt : OddAt);
        Frames(g, 20);
        EXPECT_EQ(g.Rolling, 1) << "the pending throw rolls at once";
        const uint32_t rolled = UntilRest(g) + 20;
        EXPECT_GE(rolled, 13u * 200u);
        EXPECT_LE(rolled, 13u * 240u);
        EXPECT_EQ(g.ThrowAsked, 0);
        EXPECT_EQ(g.RollFrame, 0);
        EXPECT_EQ(MiniGameResult, g.IsEven() == choice ? 1 : 0);
        Frames(g, 2980);
        EXPECT_EQ(host.ends, 0);
        EXPECT_TRUE(Sent().empty());
        Frames(g, 40);
        EXPECT_EQ(host.ends, 1);
        EXPECT_EQ(Sent(), TableLeave(7));
    }
}

TEST_F(OddEvenGame, TheChoiceAtRestCountsAndAPressHidesTheResultWithoutMovingTheEnd) {
    Tmirv_OddEvenGame g({21});
    Press(g, OddAt);
    Press(g, ThrowAt);
    Frames(g, 600);
    Press(g, EvenAt);  // changed while the dice roll
    // The press restarted the step count: the dice rest 13 steps after it.
    EXPECT_LE(UntilRest(g), 2u * 13u * 240u) << "a press during the roll delays the rest, never stops it";
    EXPECT_EQ(g.EndPending, 1);
    EXPECT_EQ(g.Choice, 1);
    EXPECT_EQ(MiniGameResult, g.IsEven() == 1 ? 1 : 0);
    const uint32_t firstResult = g.EndStart;
    Frames(g, 1000);
    Press(g, OddAt);
    EXPECT_EQ(g.RollCount, 0) << "the result is hidden, the prompt back";
    Press(g, ThrowAt);
    Frames(g, 1500);
    EXPECT_EQ(g.Rolling, 1) << "a second throw rolls";
    EXPECT_EQ(g.EndStart, firstResult);
    Frames(g, 520);
    EXPECT_EQ(host.ends, 1) << "the end comes 3 s after the first result";
}

TEST_F(OddEvenGame, LeaveEndsAtOnceAndLeavesTheResultAlone) {
    Tmirv_OddEvenGame g({21});
    MiniGameResult = 0;
    Frames(g, 100);
    Press(g, LeaveAt);
    EXPECT_EQ(g.LeavePressed, 1);
    Frames(g, 20);
    EXPECT_EQ(host.ends, 1);
    EXPECT_EQ(MiniGameResult, 0);
    EXPECT_EQ(Sent(), TableLeave(7));
}

}  // namespace
