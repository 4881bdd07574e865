#pragma once
// A message sender over a fake link, for tests that compare what the builders queue with exact bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/global.h"
#include "base/random.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"

class SenderBench : public ::testing::Test {
protected:
    // Everything queued, the priority list first.
    std::vector<std::string> Queued() const { return state.Outgoing(); }
    std::string Last() const { return state.LastOutgoing(); }
    // The sequence value the next builder will draw, without drawing it: the random stream is put back
    // where the builder will find it.
    uint32_t PeekSequence() {
        SeedClientRandom(77);
        const uint32_t saved = sender->sequence;
        const uint32_t next = sender->NextSequence();
        sender->sequence = saved;
        SeedClientRandom(77);
        return next;
    }

    // A table of builders and the exact message each must queue (given the sequence value it draws).
    struct Case {
        const char* name;
        std::function<void()> build;
        std::function<std::string(uint32_t seq)> expected;
    };
    void Check(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            const uint32_t seq = PeekSequence();
            const size_t before = Queued().size();
            c.build();
            ASSERT_EQ(Queued().size(), before + 1) << c.name;
            EXPECT_EQ(Last(), c.expected(seq)) << c.name;
        }
    }

    // Each refused builder queues nothing, draws no sequence value and writes its one line to the log
    // (rows of name, build and the logged piece).
    template <class Table, class Log>
    void CheckRefusals(const Table& refusals, const Log& log) {
        for (const auto& r : refusals) {
            const uint32_t seq = sender->sequence;
            const size_t before = log.Count(r.logged);
            EXPECT_NO_THROW(r.build()) << r.name;
            EXPECT_TRUE(Queued().empty()) << r.name;
            EXPECT_EQ(sender->sequence, seq) << r.name;
            EXPECT_EQ(log.Count(r.logged), before + 1) << r.name;
        }
    }

    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView state{*commute};
    Made<Tzor_MsgSender> sender{10'000u};
};
