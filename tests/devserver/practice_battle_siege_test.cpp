// The practice siege's readers of the client's reports and the siege's run on the server's clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_battle_siege.h"

namespace {

// Builds the client's siege reports byte by byte and checks them in two ways: ReadSiegeReport
// judges a single report against a context of check seed, own id and fallen slots, and SiegeRun
// steps a whole siege through simulated time. In the run the roster is noted first, the 219 report
// then lets the siege begin, and the lag answer lets it end. The siege object carries its state
// from one step to the next, so the steps of that test depend on their order and on times that fit
// together.
constexpr uint32_t SiegeSeed = 77;
constexpr int32_t SiegeOwn = 10001;

// Eight bytes with no check byte: the type, the id in four, then activity, row and column.
std::string SiegeShot(int32_t id, uint8_t activity, uint8_t row, uint8_t column) {
    std::string m(1, char(243));
    bytes::PutI32(m, id);
    m += {char(activity), char(row), char(column)};
    return m;
}
// The check byte starts from the seed's low byte and adds every byte before it, the type included.
// The hit id goes in after the sum, so it is not covered by it. A hit of 0 is left out altogether:
// the message is then 10 bytes long instead of 14.
std::string SiegeLanding(int32_t id, int32_t hit, uint32_t seed = SiegeSeed) {
    std::string m(1, char(241));
    bytes::PutI32(m, id);
    bytes::PutU32(m, 9);
    uint8_t sum = static_cast<uint8_t>(seed);
    for (char c : m) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    m.push_back(char(sum));
    if (hit != 0) bytes::PutI32(m, hit);
    return m;
}

TEST(PracticeSiegeReader, TakesTheReportsOfTheLayoutsTowersAndTriggerPiece) {
    const PracticeSiegeContext context{SiegeSeed, SiegeOwn, {}};
    const auto shot = ReadSiegeReport(SiegeShot(PracticeSiegeId(0), 2, PracticeSiegeOwnCell.row, PracticeSiegeOwnCell.column), context);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->slot, 0u);
    const auto landing = ReadSiegeReport(SiegeLanding(PracticeSiegeId(1), SiegeOwn), context);
    ASSERT_TRUE(landing);
    EXPECT_EQ(landing->hit, SiegeOwn);
    // With no hit id in the message, the reader must still accept the landing and report the hit
    // as 0.
    const auto trigger = ReadSiegeReport(SiegeLanding(PracticeSiegeId(2), 0), context);
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->hit, 0);
}

TEST(PracticeSiegeReader, RefusesWhatTheLayoutsDoNotAllow) {
    const PracticeSiegeCell own = PracticeSiegeOwnCell;
    // `fallen` goes into the reader's context, one entry per slot from slot 0. An empty list means
    // nothing has fallen, while {1} marks slot 0, so a shot that would otherwise be taken is
    // refused.
    struct Case {
        const char* what;
        std::string message;
        std::vector<uint8_t> fallen;
    };
    std::string longShot = SiegeShot(PracticeSiegeId(0), 2, own.row, own.column) + "x";
    const std::vector<Case> cases = {
        {"a shot one byte long", longShot, {}},
        {"a shot of a wall", SiegeShot(PracticeSiegeId(3), 2, own.row, own.column), {}},
        {"a shot not firing", SiegeShot(PracticeSiegeId(0), 1, own.row, own.column), {}},
        {"a shot at a cell nobody attacking holds", SiegeShot(PracticeSiegeId(0), 2, 6, 6), {}},
        {"an id whose code is not the slot's", SiegeShot(PracticeSiegeId(0) + 1, 2, own.row, own.column), {}},
        {"an id beyond the layout", SiegeShot(200000000 + 40 * 100000 + 1, 2, own.row, own.column), {}},
        {"a tower that fell", SiegeShot(PracticeSiegeId(0), 2, own.row, own.column), {1}},
        {"a landing with a wrong check byte", SiegeLanding(PracticeSiegeId(0), SiegeOwn, SiegeSeed + 1), {}},
        {"a landing on the defender", SiegeLanding(PracticeSiegeId(0), PracticeSiegeDefender), {}},
        {"a wall's landing", SiegeLanding(PracticeSiegeId(4), SiegeOwn), {}},
        {"a landing cut short", SiegeLanding(PracticeSiegeId(0), SiegeOwn).substr(0, 12), {}},
        {"another type", std::string(1, char(242)) + std::string(9, '\0'), {}},
    };
    // Only the presence of a reason is checked, not its wording. A new case should therefore have
    // a single thing wrong, or it may pass by being refused for something else.
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(ReadSiegeReport(c.message, {SiegeSeed, SiegeOwn, c.fallen}, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

// One siege driven over several Run calls, each going on from the state the last one left.
struct SiegeRun {
    PracticeSiege siege;
    std::string start = PracticeSiegeStart(SiegeOwn, 104)[1];
    std::vector<std::string> Run(int64_t from, int64_t to, bool& ended) {
        std::vector<std::string> out;
        ended = false;
        // Steps 20 ms at a time with `to` included. The end is looked at only between steps, so
        // messages that come with the ending step are still collected.
        for (int64_t t = from; t <= to && !ended; t += 20)
            for (std::string& m : DuePracticeSiege(siege, t, ended)) out.push_back(std::move(m));
        return out;
    }
};

size_t SiegeCount(const std::vector<std::string>& out, uint8_t type) {
    size_t n = 0;
    for (const std::string& m : out) n += !m.empty() && uint8_t(m[0]) == type;
    return n;
}

// The siege goes from its roster to its end on its own: slot and list, the walk, the battering until every
// tower and wall has fallen (the trigger piece is never battered), the others leaving; a report answered
// on the way; nothing after the end.
TEST(PracticeSiegeRun, RunsFromItsRosterToTheFallOfItsBuildings) {
    SiegeRun r;
    const std::vector<std::string> opening = PracticeSiegeStart(SiegeOwn, 104);
    EXPECT_EQ(uint8_t(opening[0][0]), 48);
    EXPECT_FALSE(NotePracticeSiege(r.siege, r.start, opening[1], 0));
    ASSERT_TRUE(NotePracticeSiege(r.siege, r.start, opening[3], 0));
    bool ended = false;
    // Nothing of the siege before the client's field is set up (219).
    EXPECT_TRUE(r.Run(0, 1000, ended).empty());
    EXPECT_TRUE(TakeSiegeReport(r.siege, std::string{char(219), 0}, SiegeSeed, SiegeOwn).empty());
    std::vector<std::string> out = r.Run(0, 1000, ended);
    EXPECT_FALSE(ended);
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(uint8_t(out[0][0]), 241);
    EXPECT_EQ(uint8_t(out[1][0]), 240);
    // The type byte and one head byte, then five bytes for each piece of the layout.
    EXPECT_EQ(out[1].size(), 2 + 5 * PracticeSiegePieces().size());
    EXPECT_EQ(SiegeCount(out, 211), 1u);
    EXPECT_NE(TakeSiegeReport(r.siege, SiegeLanding(PracticeSiegeId(0), SiegeOwn), SiegeSeed, SiegeOwn).find("life 495"),
              std::string::npos);
    // The fall, the others' leave and the lag probe behind them; the siege waits for the client's answer
    // however long its clock runs, and leaves a while after the answer.
    out = r.Run(1020, 20000, ended);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(r.siege.fellAll);
    EXPECT_EQ(SiegeCount(out, 216), 1u);
    EXPECT_EQ(SiegeCount(out, 230), 2u);
    ASSERT_EQ(SiegeCount(out, 237), 1u);
    EXPECT_EQ(uint8_t(out.back()[0]), 237);
    EXPECT_EQ(out.back().size(), 1u);
    // A lag answer has exactly one byte after the type. This one has two, and refusing it must
    // leave the siege waiting, which the quiet run up to 25000 shows.
    EXPECT_NE(TakeSiegeReport(r.siege, std::string{char(237), 0, 0}, SiegeSeed, SiegeOwn).find("refused"),
              std::string::npos);
    EXPECT_TRUE(r.Run(20020, 25000, ended).empty());
    EXPECT_FALSE(ended);
    EXPECT_EQ(TakeSiegeReport(r.siege, std::string{char(237), 3}, SiegeSeed, SiegeOwn), "siege: lag answer 3");
    // The wait counts from the first step after the answer, at 25020, not from the answer itself.
    // One step before PracticeSiegeLeaveMs has passed, the siege must still be running.
    EXPECT_TRUE(r.Run(25020, 25020 + PracticeSiegeLeaveMs - 20, ended).empty());
    EXPECT_FALSE(ended);
    // The loop runs only if its start is not past 26000, so PracticeSiegeLeaveMs may be at most
    // 980 here; a longer wait needs a later limit.
    EXPECT_TRUE(r.Run(25020 + PracticeSiegeLeaveMs, 26000, ended).empty());
    ASSERT_TRUE(ended);
    // Slots 0 and 1 are towers, 3 and 4 walls; slot 2 is the trigger piece.
    for (size_t slot : {size_t{0}, size_t{1}, size_t{3}, size_t{4}}) EXPECT_EQ(r.siege.fallen[slot], 1) << slot;
    EXPECT_EQ(r.siege.fallen[2], 0);
    EXPECT_TRUE(r.Run(26020, 30000, ended).empty());
    // Even a well-formed landing gives an empty log once the siege is over, rather than a refusal.
    EXPECT_TRUE(TakeSiegeReport(r.siege, SiegeLanding(PracticeSiegeId(0), SiegeOwn), SiegeSeed, SiegeOwn).empty());
}

}  // namespace
