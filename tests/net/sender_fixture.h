#pragma once
// A message sender over a fake link, for tests that compare what the builders queue with exact bytes.
#include <gtest/gtest.h>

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

    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView state{*commute};
    Made<Tzor_MsgSender> sender{10'000u};
};
