// Who stands in whose view on the practice server: players who come in one after another on the start
// map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/second_player.h"
#include "base/bytes.h"
#include "devserver/practice_world.h"
#include "devserver/wire_devserver.h"
#include "platform/socket.h"

namespace {

using roadpeer::SecondPlayer;

struct ViewsWorld {
    DevServer server{DevServerOptions{0, -1, "127.0.0.1", -1}};
    std::vector<std::unique_ptr<SecondPlayer>> players;

    ViewsWorld() { EXPECT_TRUE(server.Start()); }
    SecondPlayer& Enter(const std::string& account) {
        auto p = std::make_unique<SecondPlayer>();
        p->account = account;
        p->Start(server.Port());
        SecondPlayer& added = *players.emplace_back(std::move(p));
        EXPECT_TRUE(RunUntil([&] { return added.ownId != 0 && !added.OfType(49).empty(); })) << account;
        return added;
    }
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1000; ++i) {
            if (done()) return true;
            platform::WaitNetwork(2);
            for (auto& p : players) p->Frame();
        }
        return done();
    }
};

struct Placed {
    uint16_t map, x, y;
};

// The last place `viewer` was shown `id` at (48: id, map, x, y, ...).
std::optional<Placed> PlaceOf(const SecondPlayer& viewer, int32_t id) {
    std::optional<Placed> at;
    for (const std::string& m : viewer.OfType(48)) {
        bytes::Cursor c(m);
        if (c.I32() != id) continue;
        const uint16_t map = c.U16(), x = c.U16(), y = c.U16();
        if (!c.Overrun()) at = Placed{map, x, y};
    }
    return at;
}

// Each newcomer on a held start spot stands apart on the start row, and never on the hall's door,
// which would walk it into the hall as it comes in.
TEST(PracticeSceneViews, NewcomersStandApartOnTheStartRowAndOffTheHallDoor) {
    ViewsWorld w;
    SecondPlayer& first = w.Enter("viewer");
    std::vector<int32_t> ids;
    for (const char* account : {"walker", "stroller", "rambler"}) ids.push_back(w.Enter(account).ownId);
    ASSERT_TRUE(w.RunUntil([&] {
        for (int32_t id : ids)
            if (!PlaceOf(first, id)) return false;
        return true;
    }));
    const uint16_t startY = ThePracticeWorld().y;
    std::vector<int32_t> xs{ThePracticeWorld().x};
    for (int32_t id : ids) {
        const Placed p = *PlaceOf(first, id);
        EXPECT_EQ(p.y, startY) << id;
        EXPECT_FALSE(p.x / 48 == PracticeHallDoorCellX && p.y / 48 == PracticeHallDoorCellY) << id << " at " << p.x;
        for (int32_t x : xs) EXPECT_GE(std::abs(p.x - x), 64) << id << " at " << p.x;
        xs.push_back(p.x);
    }
    // The second player stays close enough to share the first one's screen.
    EXPECT_LT(xs[1] - xs[0], 100);
}

}  // namespace
