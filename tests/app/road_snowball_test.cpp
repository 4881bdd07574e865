// Snowballs in the real client against the practice server: the throw pointer sends the throw, the
// server's answer puts a ball in the air, the ball flies frame by frame and its landing is reported,
// the server judges it and the burst shows; the next map entry frees the ammunition manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "road_fixture.h"

#include "app/mouse_routing.h"
#include "base/global.h"
#include "sea/ammunition_manager.h"
#include "base/bytes.h"
#include "handlers/routing.h"
#include "world/zor_man.h"
#include "world/zor_scene.h"
#include "ui/zor_cursor.h"
#include "world/zor_manmanager.h"

#include "media/zor_file.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/picture_writer.h"

namespace {

struct SnowballRoad : GameRoad {
    TempDir dir;
    std::vector<std::string> serverLog;
    void SetUp() override {
        // The burst's frames, as the data kit draws them.
        const std::vector<uint16_t> palette{0, 0xFFFF};
        auto strip = [&](int32_t w, int32_t h, int32_t frames) {
            return fixtures::RlePictureEntry(w, h * frames, 0, 0, palette, std::vector<uint8_t>(static_cast<size_t>(w * h * frames), 1));
        };
        fixtures::WriteMrg(dir / "pic" / "ItemNpc1.mrg", {{"sdrop", strip(100, 100, 7)}, {"sdman", strip(60, 60, 4)}});
        SetRoots(dir.path(), dir.path());
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    void TearDown() override {
        GameRoad::TearDown();
        SetRoots({}, {});
    }
    bool Logged(const std::string& part) const {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST_F(SnowballRoad, AThrownSnowballFliesLandsAndBursts) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && the<Tzor_ManManager>().ownId != 0; }));
    for (int i = 0; i < 10; ++i) Frame();
    // The pointer the shared dialogs make at start-up; headless the test makes it and wires it as the
    // client does.
    Made<Tzor_Cursor> cursor;
    WirePointerHooks(*cursor);
    ASSERT_EQ(find<TDask_AmmuManager>(), nullptr);
    cursor->SetMode(57);
    cursor->PickClick(1, 0, 520, 300);
    ASSERT_NE(find<TDask_AmmuManager>(), nullptr) << "made before the throw goes out";
    ASSERT_TRUE(RunUntil([&] { return the<TDask_AmmuManager>().ShotCount == 1; }, 100));
    EXPECT_TRUE(Logged("snowball sent: b8 a0"));
    EXPECT_EQ(the<TDask_AmmuManager>().shots[0]->OwnThrow, 1);
    // The ball lands some frames later; the landing goes to the server, whose burst comes back.
    ASSERT_TRUE(RunUntil([&] { return Logged("snowball sent: b8 a1"); }, 400));
    EXPECT_EQ(the<TDask_AmmuManager>().ShotCount, 0) << "the landed ball gave its slot back";
    ASSERT_TRUE(RunUntil([&] { return the<TDask_AmmuManager>().FireCount == 1; }, 50));

    // Every map entry frees the manager.
    const Tzor_Man* own = the<Tzor_ManManager>().OwnCharacter();
    ASSERT_NE(own, nullptr);
    std::string entry;
    for (int32_t v : {the<Tzor_SceneCtrl>().sceneNumber, own->x, own->y}) bytes::PutU16(entry, static_cast<uint16_t>(v));
    bytes::PutU8(entry, own->direction);
    RouteMessage(8, entry);
    EXPECT_EQ(find<TDask_AmmuManager>(), nullptr);
}

}  // namespace
