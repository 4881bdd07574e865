// The practice server's landed shot: its command and its bytes, read back by the client's ship handler.
#include <gtest/gtest.h>

#include "base/frametick.h"
#include "base/global.h"
#include "devserver/practice_sea_fx.h"
#include "sea/dask_boatmanager.h"
#include "sea/handlers/ship_messages.h"
#include "world/zor_mapctrl.h"

namespace {

TEST(PracticeSeaFx, CommandAndMessage) {
    struct Case {
        const char* line;
        bool read;
        uint8_t type, kind;
    };
    for (const Case& c : {Case{"\x01\x02/seahit 4 0", true, 4, 0}, Case{"/seahit 8 1", true, 8, 1}, Case{"/seahit 0 0", false, 0, 0},
                          Case{"/seahit 9 0", false, 0, 0}, Case{"/seahit 3 2", false, 0, 0}, Case{"/seahit 3 1x", false, 0, 0},
                          Case{"/seahit", false, 0, 0}, Case{"hello", false, 0, 0}}) {
        const auto hit = ReadPracticeSeaHit(c.line);
        ASSERT_EQ(hit.has_value(), c.read) << c.line;
        if (hit) {
            EXPECT_EQ(hit->shipType, c.type);
            EXPECT_EQ(hit->hitKind, c.kind);
        }
    }
    EXPECT_EQ(PracticeSeaHitMessage(0x0102, 500, 600, 0x0A0B0C0D, 4, 1),
              std::string("\xBA\x34\x02\x01\x24\x77\x88\x77\x0D\x0C\x0B\x0A\x04\x01", 14));
    // The client burns it on the ship, as a ship of the given type.
    Made<Tzor_MapCtrl> map;
    Made<TDask_BoatManager> boats{ShipTables{}};
    FrameTick = 10'000;
    boats->AddBoat(77, 1, "own", 500, 400, 10, 10);
    HandleShipMessage(PracticeSeaHitMessage(9, 500, 400, 77, 4, 0).substr(1));
    ASSERT_EQ(boats->fireTop, 2);
    EXPECT_EQ(boats->fires[0]->FireType, 3);
    EXPECT_EQ(boats->fires[1]->FireType, 7);
    EXPECT_EQ(boats->fires[1]->PosX, 365);
}

}  // namespace
