// Who stands in whose view on the practice server: players who come in one after another on the start
// map, and players who go through a door into another scene.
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

bool Gone(const SecondPlayer& viewer, int32_t id) {
    for (const std::string& m : viewer.OfType(98))
        if (m.size() >= 4 && bytes::GetI32(m, 0) == id) return true;
    return false;
}

std::string DoorTo(uint16_t map) {
    std::string m(1, char(93));
    bytes::PutU16(m, map);
    bytes::PutU16(m, 10);
    bytes::PutU16(m, 10);
    bytes::PutU8(m, 4);
    bytes::PutU32(m, 0);
    bytes::PutU8(m, 0);
    return m;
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

// Through a door a player leaves the view of those it left behind, so their talk to the players around
// them no longer lists it, and it meets those of the scene it enters.
TEST(PracticeSceneViews, ADoorTakesAPlayerOutOfOneSceneAndIntoTheOther) {
    ViewsWorld w;
    SecondPlayer& stay = w.Enter("viewer");
    SecondPlayer& goer = w.Enter("walker");
    ASSERT_TRUE(w.RunUntil([&] { return PlaceOf(stay, goer.ownId).has_value(); }));
    goer.link.QueueMessage(DoorTo(103));
    ASSERT_TRUE(w.RunUntil([&] { return Gone(stay, goer.ownId); }));
    EXPECT_FALSE(Gone(goer, stay.ownId));  // the one who left loads a new scene of its own

    // A third player follows into the hall: the two in the hall see each other there.
    SecondPlayer& follower = w.Enter("stroller");
    follower.link.QueueMessage(DoorTo(103));
    ASSERT_TRUE(w.RunUntil([&] { return PlaceOf(goer, follower.ownId) && PlaceOf(follower, goer.ownId); }));
    EXPECT_EQ(PlaceOf(goer, follower.ownId)->map, 103);
    EXPECT_EQ(PlaceOf(follower, goer.ownId)->map, 103);
    ASSERT_TRUE(w.RunUntil([&] { return Gone(stay, follower.ownId); }));

    // Back out on the start map, the player stands in the view of the one who stayed.
    const size_t before = stay.OfType(48).size();
    goer.link.QueueMessage(DoorTo(1000));
    ASSERT_TRUE(w.RunUntil([&] { return stay.OfType(48).size() > before && PlaceOf(stay, goer.ownId)->map == 1000; }));
    EXPECT_TRUE(w.RunUntil([&] { return Gone(follower, goer.ownId); }));
}

}  // namespace
