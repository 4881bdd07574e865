// Compound bets: counts, the order and content of every group against an oracle written here from
// index tuples, the confirm checks in their order, and the worker's hand-over and stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "events/compound_bets.h"

namespace {

using Tuple = std::vector<uint8_t>;

// Every k-tuple of indices i1 < .. < ik over 0..n-1, in lexicographic order, by plain recursion.
void OracleTuples(int n, int k, Tuple& prefix, std::vector<Tuple>& out) {
    // A full prefix is copied into the list, so the pop_back calls further up can't change a
    // stored tuple. With k = 0 the empty prefix is already full, which gives one empty tuple.
    if (static_cast<int>(prefix.size()) == k) return out.push_back(prefix);
    // Starting one above the last index keeps tuples strictly ascending without repeats: n = 3, k
    // = 2 gives 01, 02, 12. Branches with too few indices left simply store nothing.
    for (int i = prefix.empty() ? 0 : prefix.back() + 1; i < n; ++i) {
        prefix.push_back(static_cast<uint8_t>(i));
        OracleTuples(n, k, prefix, out);
        prefix.pop_back();
    }
}
std::vector<Tuple> OracleTuples(int n, int k) {
    std::vector<Tuple> out;
    Tuple prefix;
    OracleTuples(n, k, prefix, out);
    return out;
}

Tuple Range(int from, int to) {
    Tuple v;
    for (int i = from; i <= to; ++i) v.push_back(static_cast<uint8_t>(i));
    return v;
}

// Checks every group of `bet` against the oracle: the prefix followed by each outer tuple of `a`, each
// followed by each inner tuple of `b` (ka + kb + prefix = 6).
void ExpectGroups(const ComposeBet& bet, const Tuple& prefix, const Tuple& a, int ka, const Tuple& b, int kb) {
    const std::vector<Tuple> outer = OracleTuples(static_cast<int>(a.size()), ka);
    // With kb = 0 the inner list holds one empty tuple, not none, so the product of the two sizes
    // stays the outer count and inner[0] can be read.
    const std::vector<Tuple> inner = kb > 0 ? OracleTuples(static_cast<int>(b.size()), kb) : std::vector<Tuple>{Tuple{}};
    // o and i count like two digits: i runs through the inner tuples, wraps to 0 and moves o on by
    // one, so group two changes fastest.
    size_t o = 0, i = 0;
    uint64_t mismatches = 0;
    const uint64_t visited = ForEachGroup(bet, [&](const LottoTicket& group) {
        // Starts as zeros. If the bet delivers more groups than the oracle holds, o has reached
        // outer.size(), nothing is read past the end, and the surplus group is compared with the
        // prefix padded by zeros.
        LottoTicket want{};
        size_t at = 0;
        for (uint8_t n : prefix) want[at++] = n;
        if (o < outer.size()) {
            for (uint8_t x : outer[o]) want[at++] = a[x];
            for (uint8_t x : inner[i]) want[at++] = b[x];
        }
        // Only the first mismatch prints, because one shifted group in a bet of over a million
        // would make nearly all later ones differ too. The printed index is the running position:
        // o = 2, i = 5 with 1,330 inner tuples is 2,665.
        if (group != want && mismatches++ == 0) ADD_FAILURE() << "group " << (o * inner.size() + i) << " is " << TicketLine(group);
        if (++i == inner.size()) i = 0, ++o;
    });
    EXPECT_EQ(mismatches, 0u);
    // The callback can't notice groups missing at the end, so the number visited is compared with
    // the oracle's as well.
    EXPECT_EQ(visited, outer.size() * inner.size());
    EXPECT_EQ(GroupCount(bet), visited);
}

TEST(CompoundBetCount, BinomialsAndTheirEdges) {
    struct Case { uint8_t n, k; uint32_t want; };
    // Zero picks count as 0 here, unlike the mathematical binomial where 5 choose 0 is 1: no picks
    // means no bet. More picks than numbers is also 0.
    for (const Case c : {Case{0, 0, 0}, {5, 0, 0}, {0, 3, 0}, {5, 6, 0}, {6, 6, 1}, {7, 6, 7}, {12, 6, 924}, {13, 6, 1716},
                         {49, 6, 13983816}, {48, 5, 1712304}, {47, 4, 178365}, {45, 4, 148995}, {21, 3, 1330}, {44, 1, 44}})
        EXPECT_EQ(CountCombinations(c.n, c.k), c.want) << int(c.n) << " choose " << int(c.k);
}

TEST(CompoundBetLines, TicketLinesAreTwoDigitsWithBlankComma) {
    EXPECT_EQ(TicketLine({1, 5, 12, 23, 30, 42}), "01 ,05 ,12 ,23 ,30 ,42");
    EXPECT_EQ(TicketLine({44, 45, 46, 47, 48, 49}), "44 ,45 ,46 ,47 ,48 ,49");
    // Six numbers of two digits and five separators of two characters: 12 + 10 = 22.
    EXPECT_EQ(TicketLine({1, 5, 12, 23, 30, 42}).size(), TicketLineLength);
}

TEST(CompoundBetOrder, FullWheelsMatchTheOracle) {
    ExpectGroups(FullWheelBet({8, 3, 7, 1, 2, 6, 5, 4}), {}, Range(1, 8), 6, {}, 0);  // 28, sorted first
    ExpectGroups(FullWheelBet(Range(20, 32)), {}, Range(20, 32), 6, {}, 0);          // 1,716
    // Only counted, not walked: almost fourteen million groups would be slow to compare one by
    // one.
    EXPECT_EQ(GroupCount(FullWheelBet(Range(1, 49))), 13983816u);

    std::vector<std::string> lines;
    ForEachGroup(FullWheelBet({30, 5, 12, 42, 1, 23}), [&](const LottoTicket& g) { lines.push_back(TicketLine(g)); });
    EXPECT_EQ(lines, std::vector<std::string>{"01 ,05 ,12 ,23 ,30 ,42"});
    lines.clear();
    ForEachGroup(FullWheelBet(Range(1, 7)), [&](const LottoTicket& g) { lines.push_back(TicketLine(g)); });
    // Must stop the test on failure, since front() and back() need a non-empty vector.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines.front(), "01 ,02 ,03 ,04 ,05 ,06");
    EXPECT_EQ(lines.back(), "02 ,03 ,04 ,05 ,06 ,07");
    EXPECT_EQ(GroupCount(FullWheelBet(Range(1, 5))), 0u);
}

TEST(CompoundBetOrder, SmartWheelsSortThePriorityAndSkipTakenNumbers) {
    // Priority 9 and 3 as entered, 1 and 2 excluded: 03, 09 then four of the other 45.
    const ComposeBet bet = SmartWheelBet({9, 3}, {1, 2});
    // 4 to 49 is 46 numbers, less the 9 leaves 45. They must match numbersB exactly, because the
    // oracle below draws its tuples from this list.
    Tuple usable;
    for (uint8_t n = 4; n <= 49; ++n) if (n != 9) usable.push_back(n);
    ASSERT_EQ(bet.numbersB, usable);
    // Only the priority part and the rest are each ascending, not the whole group: the first one
    // is 3, 9, 4, 5, 6, 7.
    ExpectGroups(bet, {3, 9}, usable, 4, {}, 0);  // 148,995

    // Two fixed numbers leave 47 to choose four from. In the next check five are fixed, so each of
    // the 44 others completes one group.
    EXPECT_EQ(GroupCount(SmartWheelBet({9, 3}, {})), 178365u);
    EXPECT_EQ(GroupCount(SmartWheelBet({1, 2, 3, 4, 5}, {})), 44u);
    // No priority number is the full wheel of everything not excluded.
    const ComposeBet none = SmartWheelBet({}, Range(1, 40));
    EXPECT_EQ(none.kind, ComposeKind::FullWheel);
    EXPECT_EQ(none.numbersA, Range(41, 49));
}

TEST(CompoundBetOrder, TwoGroupsKeepEntryOrderGroupOneOutside) {
    std::vector<std::string> lines;
    // Group one offers a single pair, kept as 20, 10 and not sorted as a wheel would be; 5 choose
    // 4 inner tuples give the five lines.
    ForEachGroup(TwoGroupsBet({20, 10}, 2, Range(1, 5)), [&](const LottoTicket& g) { lines.push_back(TicketLine(g)); });
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.front(), "20 ,10 ,01 ,02 ,03 ,04");
    EXPECT_EQ(lines.back(), "20 ,10 ,02 ,03 ,04 ,05");

    Tuple one, two;
    // Group one runs down from 49 to 29, so any sorting of it would show up as mismatches. Group
    // two is 1 to 21, and 1,330 x 1,330 groups result.
    for (int i = 0; i < 21; ++i) one.push_back(static_cast<uint8_t>(49 - i)), two.push_back(static_cast<uint8_t>(1 + i));
    ExpectGroups(TwoGroupsBet(one, 3, two), {}, one, 3, two, 3);  // 1,768,900

    EXPECT_EQ(GroupCount(TwoGroupsBet({1, 2}, 3, Range(3, 20))), 0u);  // group one too small for k
    EXPECT_EQ(GroupCount(TwoGroupsBet(Range(1, 5), 0, Range(6, 20))), 0u);
    // Six from group one would leave none for group two, and group one has only five numbers; the
    // walk itself must then visit nothing.
    EXPECT_EQ(ForEachGroup(TwoGroupsBet(Range(1, 5), 6, Range(6, 20)), [](const LottoTicket&) {}), 0u);
}

TEST(CompoundBetConfirm, RefusalsComeInTheirOrder) {
    EXPECT_EQ(CheckFullWheel(5), ComposeRefusal::WheelTooSmall);
    EXPECT_EQ(CheckFullWheel(6), ComposeRefusal::None);
    // The arguments are the priority count, then the excluded count. The limit is on exclusions
    // alone: 36 pass even with five priority numbers, 37 do not.
    EXPECT_EQ(CheckSmartWheel(0, 37), ComposeRefusal::TooFewUsable);  // excluded before priority
    EXPECT_EQ(CheckSmartWheel(0, 36), ComposeRefusal::NoPriority);
    EXPECT_EQ(CheckSmartWheel(5, 36), ComposeRefusal::None);

    struct Case { const char* text; bool isChoice; size_t one, two; ComposeRefusal want; uint8_t k; const char* lowered; };
    const Case cases[] = {
        {"9", false, 0, 0, ComposeRefusal::NotAChoice, 0, ""},  // not a choice before empty groups
        {"3", true, 0, 5, ComposeRefusal::GroupEmpty, 0, ""},
        {"3", true, 4, 0, ComposeRefusal::GroupEmpty, 0, ""},
        {"x", true, 4, 5, ComposeRefusal::NotAChoice, 0, ""},
        {"0", true, 4, 5, ComposeRefusal::NotAChoice, 0, ""},
        {"7", true, 4, 5, ComposeRefusal::NotAChoice, 0, ""},
        {"99999999999", true, 4, 5, ComposeRefusal::NotAChoice, 0, ""},
        {"5", true, 3, 2, ComposeRefusal::TooFewUsable, 3, "3"},  // lowered first, then refused
        {"5", true, 3, 3, ComposeRefusal::None, 3, "3"},
        {"2", true, 2, 4, ComposeRefusal::None, 2, ""},
        {"1", true, 1, 4, ComposeRefusal::TooFewUsable, 1, ""},
    };
    for (const Case& c : cases) {
        const TwoGroupsCheck check = CheckTwoGroups(c.text, c.isChoice, c.one, c.two);
        EXPECT_EQ(check.refusal, c.want) << c.text << " " << c.one << "+" << c.two;
        // k is compared only where the text was accepted as a choice; the other refusals promise
        // nothing about it. The lowered text is checked in every case and stays empty unless k was
        // reduced.
        if (c.want == ComposeRefusal::None || c.want == ComposeRefusal::TooFewUsable) {
            EXPECT_EQ(check.k, c.k) << c.text;
        }
        EXPECT_EQ(check.loweredText, c.lowered) << c.text;
    }

    std::string line;
    // A 0 marks an empty slot, and a list shorter than six is refused the same way.
    EXPECT_EQ(SelfPickLine({1, 5, 12, 0, 30, 42}, line), ComposeRefusal::SlotsNotFull);
    EXPECT_EQ(SelfPickLine({1, 5}, line), ComposeRefusal::SlotsNotFull);
    ASSERT_EQ(SelfPickLine({1, 5, 12, 23, 30, 42}, line), ComposeRefusal::None);
    // This format differs from TicketLine: no leading zeros, and the blank follows the comma.
    EXPECT_EQ(line, "1, 5, 12, 23, 30, 42");
}

// Drains a worker to its end as the frame loop would, a bounded number of lines a frame.
std::vector<std::string> DrainAll(TB_AddComposeNums& worker) {
    // The worker must have been started, as Done() stays false before Start and the loop would not
    // end. Each view is copied into a string to outlive the callback.
    std::vector<std::string> lines;
    while (!worker.Done()) worker.Drain(5000, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

TEST(CompoundBetWorker, ListsTheSameLinesAsTheInlineExpansion) {
    const ComposeBet bet = SmartWheelBet({9, 3}, {1, 2});
    std::vector<std::string> want;
    ForEachGroup(bet, [&](const LottoTicket& g) { want.push_back(TicketLine(g)); });

    TB_AddComposeNums worker;
    EXPECT_EQ(worker.WorkerKind, 2);
    EXPECT_EQ(worker.GroupOneCount, 0);
    worker.Fill(bet);
    EXPECT_FALSE(worker.Done());  // not started yet
    worker.Start();
    EXPECT_EQ(DrainAll(worker), want);
    EXPECT_FALSE(worker.Running());
    EXPECT_EQ(worker.Drain(100, [](std::string_view) { ADD_FAILURE(); }), 0u);

    TB_AddComposeNums wheel;  // kind 2: a sorted full wheel
    wheel.Fill(FullWheelBet(Range(1, 12)));
    wheel.Start();
    const std::vector<std::string> lines = DrainAll(wheel);
    ASSERT_EQ(lines.size(), 924u);
    EXPECT_EQ(lines[923], "07 ,08 ,09 ,10 ,11 ,12");
}

TEST(CompoundBetWorker, NothingArrivesAfterStopReturns) {
    Tuple one = Range(1, 21), two = Range(22, 42);
    TB_AddComposeNums worker;
    worker.Fill(TwoGroupsBet(one, 3, two));
    worker.Start();
    std::vector<std::string> lines;
    while (lines.size() < 3 * TB_AddComposeNums::ChunkLines)
        worker.Drain(1000, [&](std::string_view line) { lines.emplace_back(line); });
    worker.Stop();
    EXPECT_FALSE(worker.Running());
    // Done() here means that no more lines will come, not that the whole bet was listed.
    EXPECT_TRUE(worker.Done());
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(worker.Drain(1u << 20, [](std::string_view) {}), 0u);
    // What did arrive is the bet's own beginning, in order.
    std::vector<std::string> want;
    // The walk has no early exit, so the callback ignores every group beyond the number of lines
    // that arrived.
    ForEachGroup(TwoGroupsBet(one, 3, two), [&](const LottoTicket& g) {
        if (want.size() < lines.size()) want.push_back(TicketLine(g));
    });
    EXPECT_EQ(lines, want);

    // A worker left with a full queue and nobody draining still stops, and so does one never started.
    TB_AddComposeNums stalled;
    stalled.Fill(TwoGroupsBet(one, 3, two));
    stalled.Start();
    stalled.Stop();
    EXPECT_TRUE(stalled.Done());
    TB_AddComposeNums idle;
    idle.Stop();
}

}  // namespace
