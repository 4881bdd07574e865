// The builder's walk-route pacing: at most one move per spacing, the latest kept leg sent by the tick,
// and a walk message dropping what was kept.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "sender_fixture.h"

namespace {

class RoutePacing : public SenderBench {
protected:
    void SetUp() override {
        // The tests push this clock forward by hand, so the spacing is measured against exact
        // values and no real time passes.
        FrameTick = 500'000;
        // The lambda captures the fixture, so changing own in a test changes the place the sender
        // sees at its next call.
        sender->ownPlace = [this] { return own; };
    }
    // The moves queued so far as (from x, from y, to x, to y).
    std::vector<std::array<int, 4>> Moves() const {
        std::vector<std::array<int, 4>> out;
        for (const std::string& m : Queued()) {
            if (m.empty() || m[0] != 6) continue;
            // Fields are little-endian 16-bit words behind the type byte. The uint8_t casts matter
            // where char is signed: 200 is stored as C8h, which would otherwise widen to -56 and
            // spoil the sum.
            auto w = [&](size_t at) { return uint8_t(m[at]) | uint8_t(m[at + 1]) << 8; };
            out.push_back({w(1), w(3), w(5), w(7)});
        }
        return out;
    }
    Tzor_MsgSender::OwnPlace own{100, 200, 1};
};
using M = std::vector<std::array<int, 4>>;

}  // namespace

TEST_F(RoutePacing, TwoRoutesApartLessThanTheSpacingSendTheSecondOnTheFirstLaterTick) {
    sender->QueueRoute(10, 20);
    FrameTick += 300;
    sender->QueueRoute(30, 40);
    EXPECT_EQ(Moves().size(), 1u);
    FrameTick += 300;  // 600 after the first: not yet
    sender->WalkPendingRoute();
    EXPECT_EQ(Moves().size(), 1u);
    // 601 after the first move. The spacing has to be exceeded, not just reached.
    FrameTick += 1;
    // The kept leg takes its start when it is sent, not when it was queued, hence {15, 25} in the
    // second move.
    own = {15, 25, 1};
    sender->WalkPendingRoute();
    EXPECT_EQ(Moves(), (M{{100, 200, 10, 20}, {15, 25, 30, 40}}));
    EXPECT_FALSE(sender->routePending);
    FrameTick += 5'000;
    sender->WalkPendingRoute();
    EXPECT_EQ(Moves().size(), 2u);
}

TEST_F(RoutePacing, OfThreeRoutesInsideTheSpacingTheMiddleOneIsNeverSent) {
    sender->QueueRoute(10, 20);
    FrameTick += 200;
    sender->QueueRoute(30, 40);
    FrameTick += 200;
    sender->QueueRoute(50, 60);
    // 200 + 200 + 201 = 601 since the first move, so this tick may send. Only one target is kept,
    // and {50, 60} has replaced {30, 40}.
    FrameTick += 201;
    sender->WalkPendingRoute();
    EXPECT_EQ(Moves(), (M{{100, 200, 10, 20}, {100, 200, 50, 60}}));
}

TEST_F(RoutePacing, ARouteAfterTheSpacingStartsWhereTheKeptOneBegan) {
    sender->QueueRoute(10, 20);
    FrameTick += 100;
    sender->QueueRoute(30, 40);  // kept, not walked by a tick
    // 700 after the first move, so the next route goes out at once. Its start is the kept target
    // {30, 40}, although own still says {100, 200}.
    FrameTick += 600;
    sender->QueueRoute(70, 80);
    EXPECT_EQ(Moves(), (M{{100, 200, 10, 20}, {30, 40, 70, 80}}));
    EXPECT_EQ(sender->routeStartX, -1);
}

TEST_F(RoutePacing, AWalkRequestDropsTheKeptRoute) {
    sender->QueueRoute(10, 20);
    FrameTick += 100;
    sender->QueueRoute(30, 40);
    sender->SendWalkTo(5, 6, 1);
    FrameTick += 1'000;
    sender->WalkPendingRoute();
    // Moves() counts only type 6, so the walk request, type 7, is not in this number.
    EXPECT_EQ(Moves().size(), 1u);
    EXPECT_EQ(Last().substr(0, 2), bytes::Of({7, 1}));
    EXPECT_EQ(sender->routeStartX, -1);
}

TEST_F(RoutePacing, RouteCoordinatesMustFitSixteenBits) {
    EXPECT_THROW(sender->QueueRoute(65'536, 1), RangeError);
    EXPECT_THROW(sender->QueueRoute(1, -1), RangeError);
    // The start is packed into 16 bits as well, so an own place beyond 65,535 is refused even when
    // the target fits.
    own = {70'000, 1, 1};
    EXPECT_THROW(sender->QueueRoute(1, 1), RangeError);
    // A refused route leaves no trace: nothing is queued and nothing is kept for a later tick.
    EXPECT_TRUE(Queued().empty());
    EXPECT_FALSE(sender->routePending);
}
