// The wedding calendar in a real window, as a new user reaches it: through the door into the hall, a
// click on the matchmaker 红娘 runs her service, the client asks the server for the calendar (138/1)
// and the server's answer (174/1) opens it for booking, drawn on its ground with the eight dates in
// yellow along its head.
#include "xvfb_road.h"

#include <algorithm>

#include "base/gbk.h"
#include "platform/surface.h"
#include "shell/zor_gameset.h"
#include "society/windows/dask_bookwedding.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_scene.h"

namespace {

int32_t WcrColourCount(uint16_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += v.Row(y)[x] == colour;
    return n;
}

std::pair<int32_t, int32_t> WcrDoor() {
    const TVosk_Object& o = the<TVosk_objArray>().At(0);
    const auto* map = find<Tzor_MapCtrl>();
    const int32_t x = o.x * 48 + 24, y = o.y * 48 + 24;
    return map ? std::pair{x - map->viewX, y - map->viewY} : std::pair{x, y};
}

// Off until settled: the data kit built with the sanitizers (as CI builds it) writes other object and
// event entries than the kit built without them, from the same sources, and its hall has seven keepers
// and no matchmakers; with the unsanitized kit's folder the road passes in either client.
TEST_F(XvfbRoad, DISABLED_TheMatchmakerOpensTheWeddingCalendarForBooking) {
    maxFrames = 6000;
    InGame();
    Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
    ClickLive("the door", WcrDoor);
    Then("the hall's matchmaker", [] {
        const auto* scene = find<Tzor_SceneCtrl>();
        const Tzor_NPC* m = NpcNamed("红娘"_gbk);
        return scene && scene->sceneNumber == 103 && !scene->sceneLoading && m && m->FShown;
    });
    ClickLive("the matchmaker", [] { return NpcLabel("红娘"_gbk); });
    Then("the calendar open for booking", [] {
        const auto* w = find<TDask_BookWedding>();
        return w && w->visible;
    });
    Do("the calendar drawn", [this] {
        EXPECT_TRUE(ServerLogged("wedding request 8a 01: calendar")) << "the service asks for the calendar";
        const TDask_BookWedding& w = the<TDask_BookWedding>();
        EXPECT_EQ(w.mode, 1) << "the server's answer opens it for booking";
        // The eight dates in yellow along the head, one in each column.
        for (int32_t i = 0; i < 8; ++i)
            EXPECT_GT(WcrColourCount(0xFFE0, w.left + 102 + 72 * i, w.top + 99, w.left + 166 + 72 * i, w.top + 117), 15)
                << "the date of column " << i;
        // The ground covers the window: its middle is not the black of an empty screen.
        EXPECT_LT(WcrColourCount(0x0000, w.left + 100, w.top + 124, w.left + 670, w.top + 290), 570 * 166 / 2);
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
