// The worker as the ticket window drives it, at random: bets started over running ones, stop, reset,
// kind change and close while lines are being drained and the server's tickets arrive between frames.
// Every line that reaches the list must be the next line of the bet that was running, none may arrive
// once its worker has been stopped, and the run must be clean under ThreadSanitizer (test_lottery_tsan
// builds this file with it).
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "events/compound_bets.h"

namespace {

struct KnownBet {
    ComposeBet bet;
    std::vector<std::string> lines;
};

KnownBet Known(ComposeBet bet) {
    KnownBet known{std::move(bet), {}};
    ForEachGroup(known.bet, [&](const LottoTicket& g) { known.lines.push_back(TicketLine(g)); });
    return known;
}

TEST(CompoundBetWorkerStress, StartStopResetCloseWhileDrainingAndTicketsArrive) {
    std::vector<uint8_t> one, two;
    for (uint8_t n = 1; n <= 12; ++n) one.push_back(n), two.push_back(static_cast<uint8_t>(n + 20));
    // Larger than the queue holds (so the worker waits on a full queue), smaller, and a full wheel.
    const std::vector<KnownBet> bets = {Known(SmartWheelBet({9, 3}, {1, 2})), Known(TwoGroupsBet(one, 3, two)),
                                        Known(FullWheelBet({11, 2, 3, 4, 5, 6, 7, 8, 9, 10}))};

    std::mt19937 rng(20261216);
    const auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    std::unique_ptr<TB_AddComposeNums> worker;
    size_t running = 0, drained = 0, listed = 0;
    uint64_t wrong = 0;

    // Each line must be the next one of the running bet.
    const auto take = [&](std::string_view line) {
        const std::vector<std::string>& want = bets[running].lines;
        if ((drained >= want.size() || line != want[drained]) && wrong++ == 0)
            ADD_FAILURE() << "line " << drained << " of bet " << running << " is " << line;
        ++drained;
    };
    const auto stopAndCheck = [&] {
        if (!worker) return;
        worker->Stop();
        EXPECT_EQ(worker->Drain(1u << 20, [](std::string_view) {}), 0u) << "a line after the stop";
        EXPECT_FALSE(worker->Running());
    };
    for (int frame = 0; frame < 3000; ++frame) {
        if (chance(8)) {  // a new bet frees the old worker first
            stopAndCheck();
            running = rng() % bets.size();
            drained = 0;
            worker = std::make_unique<TB_AddComposeNums>();
            worker->Fill(bets[running].bet);
            worker->Start();
        } else if (chance(4)) {  // the stop button or reset: stopped, kept until the next start frees it
            stopAndCheck();
        } else if (chance(3)) {  // close or a kind change: stopped and freed
            stopAndCheck();
            worker.reset();
        }
        if (chance(30)) ++listed;  // a ticket the server confirmed, added by the main thread
        if (worker && chance(75)) {
            const size_t budget = rng() % 20000;
            listed += worker->Drain(budget, take);
        }
    }
    // A bet the player leaves alone lists to its end, then shutdown frees a worker that may still run.
    stopAndCheck();
    running = 1;
    drained = 0;
    worker = std::make_unique<TB_AddComposeNums>();
    worker->Fill(bets[running].bet);
    worker->Start();
    while (!worker->Done()) worker->Drain(rng() % 20000, take);
    EXPECT_EQ(drained, bets[running].lines.size());
    worker = std::make_unique<TB_AddComposeNums>();
    worker->Fill(bets[0].bet);
    worker->Start();
    worker.reset();
    EXPECT_EQ(wrong, 0u);
    EXPECT_GT(listed, 0u);
}

}  // namespace
