// The scene picture in a real window keeps marked only what really changed since the last lit composite:
// standing in the practice scene while its figures animate, walking to the door (the view scrolls one
// step at a time), and through the door into the hall (another scene, cleared and drawn whole every
// frame). Every frame runs with QL_VERIFY_ROWS=1, where the kept copy of the scene is checked against the
// scene picture, the composite against a whole composite and the window against the back surface: a
// change left unmarked stops the run. Beside that, the test keeps its own copy of each frame's scene
// picture and counts the chunks that really differ from the last frame's, so that a run that saw no
// change at all (nothing animating, nothing tried) fails too.
#include "xvfb_road.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "media/zor_graph.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

struct SceneKeptChanges : XvfbRoad {
    static Tzor_SceneCtrl* Scene() { return find<Tzor_SceneCtrl>(); }
    static std::pair<int32_t, int32_t> ObjectCentre(int32_t slot) {
        const auto* map = find<Tzor_MapCtrl>();
        const TVosk_Object& o = the<TVosk_objArray>().At(slot);
        const int32_t cell = Scene() && Scene()->sceneKind == 1 ? 20 : 48;
        const int32_t x = o.x * cell + cell / 2, y = o.y * cell + cell / 2;
        return map ? std::pair{x - map->viewX, y - map->viewY} : std::pair{x, y};
    }
    // The 64-pixel chunks of rows of the scene picture that differ from the last frame's.
    int64_t ChunksChanged() {
        if (!SceneFramePic.Pixels || SceneFramePic.Width != 800 || SceneFramePic.Height != 600) return 0;
        last.resize(800 * 600);
        int64_t n = 0;
        for (int32_t y = 0; y < 600; ++y) {
            const uint16_t* row = SceneFramePic.Row(y);
            uint16_t* kept = last.data() + size_t(y) * 800;
            for (int32_t x = 0; x < 800; x += 64) {
                const size_t bytes = size_t(std::min(64, 800 - x)) * 2;
                if (std::memcmp(row + x, kept + x, bytes) == 0) continue;
                std::memcpy(kept + x, row + x, bytes);
                ++n;
            }
        }
        return n;
    }
    std::vector<uint16_t> last;
};

TEST_F(SceneKeptChanges, StandingWalkingAndASceneSwitchComposeEveryRealChange) {
    auto framesStill = std::make_shared<int32_t>(0);
    auto changedStill = std::make_shared<int64_t>(0);
    auto inGame = std::make_shared<bool>(false);
    eachFrame = [this, framesStill, changedStill, inGame] {
        const int64_t changed = ChunksChanged();
        if (*inGame && *framesStill < 60) {
            ++*framesStill;
            *changedStill += changed;
        }
    };
    InGame();
    Do("standing", [inGame] { *inGame = true; });
    Then("sixty frames standing", [framesStill] { return *framesStill >= 60; });
    Do("some figure animated while the view stood", [changedStill] {
        EXPECT_GT(*changedStill, 0);
        // Most of the picture stands: far fewer chunks than sixty whole pictures.
        EXPECT_LT(*changedStill, 60 * 13 * 600 / 4);
    });
    // The walk to the door scrolls the view; the door leads into the hall.
    ClickLive("the door", [] { return ObjectCentre(0); });
    Then("the hall", [] { return Scene() && Scene()->sceneNumber == 103 && !Scene()->sceneLoading; });
    auto hallFrames = std::make_shared<int32_t>(60);
    Then("sixty frames in the hall", [hallFrames] { return --*hallFrames <= 0; });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
