// The reel machine: reels that stop on the chosen place after five turns, the speed table, prizes shown on
// all reels, misses shown as three different symbols, variant 5's translated prizes, a prize no strip
// holds, the bonus spin, the token variant and the prize booked once.
#include <gtest/gtest.h>

#include <set>

#include "account/zor_dialogs.h"
#include "base/frametick.h"
#include "base/random.h"
#include "events/windows/reel_machine.h"
#include "lottery_messages_bench.h"
#include "player/zor_items.h"
#include "support/table_writer.h"
#include "ui/form_instance.h"

namespace reel_machine_test {

using lotterytest::B;
using Lines = std::vector<std::string>;

// Above 9, so ShowVariant takes it as a token's item number and not as a variant.
constexpr uint16_t Token = 40201;
constexpr std::array<uint16_t, 9> TokenSymbols = {500, 501, 502, 503, 504, 505, 506, 507, 508};
constexpr uint16_t TokenMiss = 509;

TEST(ReelMotion, EveryPlaceIsReachedAfterFiveTurnsPlusTheDistance) {
    for (uint8_t k = 0; k < 9; ++k) {
        SCOPED_TRACE(int(k));
        Reel r;
        // A shuffled strip in which only place 1 holds the symbol of its own number, so mixing up
        // place and symbol shows at the other places.
        r.Reset({3, 1, 4, 0, 5, 8, 2, 6, 7});
        // Five turns of nine places are 45 steps; the stop counts used here run from 46 for place
        // 0 to 54 for place 8.
        r.stopStep = static_cast<uint8_t>(k + 46);
        int32_t wraps = 0;
        uint8_t before = r.position;
        // The time limit ends the loop if a reel never stops, and the assertion after it then
        // reports the failure.
        for (uint32_t now = 41; !r.stopped && now < 1'000'000; now += 41) {
            r.Step(now);
            // The position rises along the strip, so a lower value than before means that the end
            // was passed and one turn is complete.
            if (r.position < before) ++wraps;
            before = r.position;
        }
        ASSERT_TRUE(r.stopped);
        EXPECT_EQ(r.position, k);
        EXPECT_EQ(r.ShownSymbol(), r.strip[k]);
        EXPECT_EQ(r.offset, 0) << "at rest the symbol fills the window";
        EXPECT_EQ(wraps, 5);
        EXPECT_EQ(r.stepCount, k + 46);
    }
}

TEST(ReelMotion, SpeedTableAndTheIntervalBetweenSteps) {
    // The entries sit on both edges of each speed band. The reel runs fastest from step 13 to 41
    // and then slows in stages; the last slow band ends at 54, the largest stop count, so place 8
    // is reached at speed 10.
    const std::pair<uint16_t, uint8_t> table[] = {{0, 50},  {1, 10},  {3, 10},  {4, 20},  {6, 20},  {7, 30},
                                                  {9, 30},  {10, 40}, {12, 40}, {13, 50}, {41, 50}, {42, 40},
                                                  {44, 40}, {45, 30}, {47, 30}, {48, 20}, {50, 20}, {51, 10},
                                                  {54, 10}, {55, 50}, {300, 50}};
    for (auto [steps, speed] : table) EXPECT_EQ(ReelSpeedFor(steps), speed) << steps;
    Reel r;
    r.Reset({0, 1, 2, 3, 4, 5, 6, 7, 8});
    r.stopStep = 46;
    r.lastStep = 1000;
    // A step needs more than 40 ms since lastStep, and exactly 40 is refused. That is why the
    // other loops here advance the clock by 41.
    EXPECT_FALSE(r.Step(1040));
    EXPECT_EQ(r.offset, 5) << "40 ms is not yet past the interval";
    r.Step(1041);
    EXPECT_EQ(r.offset, 10);
    EXPECT_EQ(r.speed, 10);
}

struct ReelTest : lotterytest::LotteryBench {
    Made<Tzor_ItemTable> items;
    int32_t row = 1;
    // Writes one item into the next table row. When `patched` is given, its bytes overwrite the
    // record from the Components field on without changing the record's length, as long as they
    // fit inside it.
    void Item(uint16_t n, const char* name, const std::string& patched = {}) {
        std::string rec = fixtures::ItemRecordBytes(fixtures::MakeItem(n, platform::Utf8ToGbk(name), 20, 3));
        if (!patched.empty()) rec.replace(itemrec::Components, patched.size(), patched);
        items->SetRecord(row++, rec);
    }
    void SetUp() override {
        LotteryBench::SetUp();
        FrameTick = 10'000;
        // A fixed seed makes the random choices repeatable; tests that need variety seed again
        // after Reset.
        SeedClientRandom(5);
        // All symbols of a variant share one name, so the announced text is the same whichever of
        // them is won.
        for (uint16_t n : ReelVariantOf(1)->symbols) Item(n, "Sym");
        for (uint16_t n : ReelVariantOf(5)->symbols) Item(n, "Rat");
        for (uint16_t n : {40332, 58216, 37279, 37125, 28283, 28312, 28313, 500, 501, 502, 503, 504, 505, 506, 507, 508, 509})
            Item(n, n == 40332 ? "Miss" : "Thing");
        // The token's own record describes its machine: nine symbol numbers and then the miss
        // symbol, each in two bytes, 20 bytes in all. ShowVariant reads symbolItems and missSymbol
        // from here.
        std::string token;
        for (uint16_t s : TokenSymbols) bytes::PutU16(token, s);
        bytes::PutU16(token, TokenMiss);
        Item(Token, "Token", token);
        items->BuildIndex();
    }
    TDask_Laba& Open(int32_t value) {
        TDask_Laba& w = FormInstance<TDask_Laba>();
        w.ShowVariant(value);
        return w;
    }
    void Run(TDask_Laba& w) {
        // Stops at the announcement, or after 20,000 frames if none comes, so a caller that
        // depends on the finished spin has to check `announced` or the result itself.
        for (int32_t frame = 0; frame < 20'000 && !w.announced; ++frame) {
            FrameTick += 41;
            w.Draw();
        }
    }
    static std::array<uint16_t, 3> Shown(const TDask_Laba& w) {
        std::array<uint16_t, 3> out{};
        // A reel knows only a symbol index from 0 to 8; symbolItems turns it into the item number
        // that the tests compare.
        for (size_t r = 0; r < 3; ++r) out[r] = w.symbolItems[w.reels[r].ShownSymbol()];
        return out;
    }
    int32_t Held(uint16_t item) { return roleRef().CountItemSlots(item); }
    // A point just inside the lever box, in the same coordinates as the window's own left and top,
    // which is how MouseDown is called.
    UiPoint Lever(const TDask_Laba& w) { return {w.LeverBox().left + 5, w.LeverBox().top + 5}; }
};

TEST_F(ReelTest, ValuesOneToNineAreVariantsAndOthersAreTokens) {
    TDask_Laba& w = Open(4);
    EXPECT_EQ(w.variant, 4);
    EXPECT_EQ(w.ticket, 0);
    EXPECT_EQ(GbkToUtf8(w.title), "欢乐拉霸送");
    Reset();
    TDask_Laba& t = Open(Token);
    EXPECT_EQ(t.variant, ReelItemVariant);
    EXPECT_EQ(t.ticket, Token);
    EXPECT_EQ(GbkToUtf8(t.title), "Token");
    EXPECT_EQ(t.symbolItems, TokenSymbols);
    EXPECT_EQ(t.missSymbol, TokenMiss);
    EXPECT_EQ(t.symbolUses[0], 3);
}

TEST_F(ReelTest, EveryPrizeSymbolLandsOnAllThreeReelsAndIsBookedOnce) {
    for (uint16_t prize : ReelVariantOf(1)->symbols) {
        SCOPED_TRACE(prize);
        Reset();
        // Taken before the spin, because the item is added as soon as StartSpin is called. The
        // checks for before + 1, at the start and again after Close, would catch a second booking
        // when the reels stop or the window closes.
        const int32_t before = Held(prize);
        TDask_Laba& w = Open(1);
        w.StartSpin(prize);
        EXPECT_EQ(Held(prize), before + 1) << "booked when the spin starts";
        EXPECT_FALSE(w.closeButton->visible) << "a spin of the events cannot be abandoned";
        Run(w);
        ASSERT_TRUE(w.announced);
        EXPECT_EQ(Shown(w), (std::array<uint16_t, 3>{prize, prize, prize}));
        EXPECT_EQ(notes.texts, Lines{"获得Sym"});
        EXPECT_TRUE(w.closeButton->visible);
        // The spin is over and the window still open, so this pull tests the finished state and
        // not the lock during a spin.
        w.MouseDown(0, Lever(w).x, Lever(w).y);
        EXPECT_TRUE(Sent().empty()) << "an event window spins once";
        w.Close();
        EXPECT_EQ(Held(prize), before + 1) << "closing books nothing more";
        EXPECT_EQ(notes.texts.size(), 1u);
    }
}

TEST_F(ReelTest, MissesShowThreeDifferentSymbolsAndUnknownPrizesDoNotSpin) {
    for (uint64_t seed : {1, 2, 3}) {
        Reset();
        SeedClientRandom(seed);
        TDask_Laba& w = Open(1);
        w.StartSpin(40332);
        Run(w);
        const auto shown = Shown(w);
        // A set drops duplicates, so a size of 3 means that no two reels show the same symbol.
        EXPECT_EQ(std::set<uint16_t>(shown.begin(), shown.end()).size(), 3u);
        EXPECT_EQ(notes.texts, Lines{"获得Miss"});
    }
    Reset();
    TDask_Laba& w = Open(1);
    // In eight bits 255 + 46 comes to 301 - 256 = 45, an ordinary step count. The missing place
    // must therefore be caught before the addition, and stopStep stays 0.
    w.StartSpin(509);  // on no strip: 255 would wrap onto a place
    EXPECT_FALSE(w.spinning);
    EXPECT_EQ(w.reels[0].stopStep, 0);
    EXPECT_EQ(notes.texts, Lines{"获得Thing"}) << "the prize is still announced";
    EXPECT_EQ(w.FindStopStep(0, 509), ReelNoPlace);
    // Reel 3 lies past the three reels, 0 to 2; the search answers with the same "no place" value
    // instead of reading beyond them.
    EXPECT_EQ(w.FindStopStep(3, 48015), ReelNoPlace);
}

TEST_F(ReelTest, VariantFiveShowsATranslatedPrizeAsEitherOfItsSymbols) {
    std::set<uint16_t> seen;
    // The symbol shown for the prize is picked at random, so one spin shows just one of the two.
    // Twelve fixed seeds are enough for both to turn up, and the final set comparison also rejects
    // any third symbol.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Reset();
        SeedClientRandom(seed);
        TDask_Laba& w = Open(5);
        // The prize 37125 is not itself shown; the reels stop on 37270 or 37271 in its place, the
        // same one on all three.
        w.StartSpin(37125);
        Run(w);
        const auto shown = Shown(w);
        EXPECT_EQ(shown[0], shown[1]);
        EXPECT_EQ(shown[1], shown[2]);
        seen.insert(shown[0]);
        // A miss after the win: three different symbols, the win's symbol forgotten.
        w.shownSymbol = shown[0];
        w.StartSpin(37268);
        EXPECT_EQ(w.shownSymbol, 0);
    }
    EXPECT_EQ(seen, (std::set<uint16_t>{37270, 37271}));
}

TEST_F(ReelTest, LeverRequestsByVariant) {
    Open(4).MouseDown(0, Lever(*find<TDask_Laba>()).x, Lever(*find<TDask_Laba>()).y);
    EXPECT_EQ(Sent(), Lines{B({0x31, 0x88})});
    Reset();
    TDask_Laba& nine = Open(9);
    // Inside the window but outside the lever box.
    nine.MouseDown(0, nine.left + 10, nine.top + 10);
    EXPECT_TRUE(Sent().empty()) << "only the lever box pulls";
    nine.MouseDown(0, Lever(nine).x, Lever(nine).y);
    EXPECT_EQ(Sent(), Lines{B({0x31, 0xB7})});

    // The event tickets are used from the third bag page; without one nothing happens.
    Reset();
    TDask_Laba& one = Open(1);
    one.MouseDown(0, Lever(one).x, Lever(one).y);
    EXPECT_TRUE(Sent().empty());
    // The last event ticket check ran with an empty bag; adding this one item is the only change
    // before the second pull.
    roleRef().AddItem(58216, 7, 0, 1);
    one.MouseDown(0, Lever(one).x, Lever(one).y);
    const Lines sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Item 58216 is 0xE368, sent low byte first as 68 E3, and the value 7 follows as 7, 0. Only
    // these five bytes are compared, so the rest of the request is left open.
    EXPECT_EQ(sent[0].substr(0, 5), B({11, 0x68, 0xE3, 7, 0})) << "use item 58216, value 7";

    // Variant 5 with the character's flag set hands out and closes instead.
    Reset();
    roleRef().AddItem(37279, 0, 0, 1);
    // With the ticket in the bag, the flag alone makes the difference: the pull sends no request
    // and the window is gone afterwards.
    roleRef().slotPrizeFlag = 1;
    TDask_Laba& five = Open(5);
    five.MouseDown(0, Lever(five).x, Lever(five).y);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(find<TDask_Laba>(), nullptr);
}

TEST_F(ReelTest, ABonusRearmsVariantFourForOneSpinWithoutARequest) {
    TDask_Laba& w = Open(4);
    w.StartSpin(28283);
    // The bonus arrives while the first spin is running. It waits until that spin has been
    // announced, and only then do the title and symbols change.
    w.SetPendingBonus(28312);
    Run(w);
    EXPECT_TRUE(w.idle) << "re-armed";
    EXPECT_FALSE(w.spinning);
    EXPECT_EQ(GbkToUtf8(w.title), "拉霸加码送");
    EXPECT_EQ(w.symbolItems, ReelBonusSymbols());
    notes.texts.clear();
    // This pull starts the bonus spin locally, since the prize is already known. Clearing
    // pendingBonus at the same moment keeps it to a single spin.
    w.MouseDown(0, Lever(w).x, Lever(w).y);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(w.pendingBonus, 0);
    Run(w);
    EXPECT_EQ(Shown(w), (std::array<uint16_t, 3>{28312, 28312, 28312}));

    // A bonus never spun is announced and booked when the window closes.
    Reset();
    TDask_Laba& again = Open(4);
    // Despite the name, the argument acts as an item number here: Close adds one of item 28313 to
    // the bag.
    again.SetBonusCount(28313);
    // Read after the bonus is set, so the increase can come only from Close.
    const int32_t before = Held(28313);
    again.Close();
    EXPECT_EQ(Held(28313), before + 1);
    EXPECT_EQ(notes.texts, Lines{"获得Thing"});
    EXPECT_EQ(find<TDask_Laba>(), nullptr);
}

TEST_F(ReelTest, TokenMachineSpendsATokenPerSpinAndResetsAfterEachResult) {
    TDask_Laba& w = Open(Token);
    // The first pull has no token to use, so it gives one notice and no request.
    w.MouseDown(0, Lever(w).x, Lever(w).y);
    EXPECT_EQ(notes.texts, Lines{"拉霸券不足!"});
    EXPECT_TRUE(Sent().empty());
    roleRef().AddItem(Token, 0, 0, 1);
    w.MouseDown(0, Lever(w).x, Lever(w).y);
    // Token 40201 is 0x9D09, so the two bytes after the header are 09 9D.
    EXPECT_EQ(Sent(), Lines{B({0xA2, 0x32}) + lotterytest::Le(Token, 2)});
    w.StartSpin(503);
    EXPECT_EQ(Held(503), 0) << "the token machine's prizes are the server's to book";
    // Unlike the event variants, the token machine keeps its close button during a spin, which
    // makes the closing case at the end of this test possible.
    EXPECT_TRUE(w.closeButton->visible);
    w.MouseDown(0, Lever(w).x, Lever(w).y);
    EXPECT_TRUE(Sent().empty()) << "ignored while spinning";
    Run(w);
    EXPECT_EQ(Shown(w), (std::array<uint16_t, 3>{503, 503, 503}));
    // After a result, idle and spinning are both true. The next click, even one outside the lever
    // box, clears spinning and lastPrize, and a further pull can then start a new round.
    EXPECT_TRUE(w.idle);
    EXPECT_TRUE(w.spinning) << "kept until the next click";
    w.MouseDown(0, w.left + 10, w.top + 10);
    EXPECT_FALSE(w.spinning);
    EXPECT_EQ(w.lastPrize, 0);
    // Closing during a spin announces the prize without booking it.
    w.MouseDown(0, Lever(w).x, Lever(w).y);
    // Sent hands over the requests so far and empties the list; this call only discards what the
    // pull may have sent.
    Sent();
    w.StartSpin(TokenMiss);
    // Cleared after the spin has started, so the text expected below can come only from Close.
    notes.texts.clear();
    w.Close();
    EXPECT_EQ(notes.texts, Lines{"获得Thing"});
    EXPECT_EQ(Held(TokenMiss), 0);
}

TEST_F(ReelTest, TheLeverBlinksWhileIdleAndPullsOnceAfterAStart) {
    TDask_Laba& w = Open(4);
    std::set<int32_t> frames;
    for (int32_t i = 0; i < 6; ++i) {
        // The lever is tested with 151 ms per draw, much longer than the 41 ms used for the reels.
        FrameTick += 151;
        w.Draw();
        frames.insert(w.LeverFrame());
    }
    // While idle the lever jumps between the two end frames; an intermediate frame in the set
    // would mean that it was being pulled.
    EXPECT_EQ(frames, (std::set<int32_t>{0, 4}));
    w.StartSpin(28283);
    std::vector<int32_t> pulled;
    // Ten draws cover 1,510 ms, enough for the whole pull: the lever must reach frame 4 at some
    // point, be back at 0 by the last draw and not start again.
    for (int32_t i = 0; i < 10; ++i) {
        FrameTick += 151;
        w.Draw();
        pulled.push_back(w.LeverFrame());
    }
    EXPECT_TRUE(w.leverDone);
    EXPECT_EQ(pulled.back(), 0);
    EXPECT_EQ(*std::max_element(pulled.begin(), pulled.end()), 4);
}

}  // namespace reel_machine_test
