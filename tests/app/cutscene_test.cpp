// The cut-scene window on the manual clock: each frame's time, one frame per step however late, the
// callback once at the end, reopening while it plays, and a frame the archive lacks.
#include <gtest/gtest.h>

#include <vector>

#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "hud/b_jpganim.h"
#include "support/mrg_writer.h"
#include "support/shows_art.h"
#include "support/tempdir.h"
#include "ui/zor_menuhandler.h"

namespace {

class CutScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new TempDir;
        fixtures::WriteMrg(dir->path() / "pic" / "smlanti.mrg", fixtures::CutSceneEntries({"T10050"}));
        fixtures::WriteMrg(dir->path() / "pic" / "DaskGame4.mrg", {fixtures::CutSceneBackground()});
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        oldData = DataRoot();
        oldProgram = ProgramRoot();
        SetRoots(dir->path(), dir->path());
        FrameTick = 40'000;
    }
    void TearDown() override {
        TB_JPGAnim::Close();
        windows.reset();  // frees what the close queued
        SetRoots(oldData, oldProgram);
    }
    // Steps of 1 ms until the window is gone: how long each frame stayed on screen.
    std::vector<uint32_t> PlayToTheEnd(TB_JPGAnim& w) {
        std::vector<uint32_t> shown;
        int32_t index = w.frameIndex;
        uint32_t since = FrameTick;
        while (find<TB_JPGAnim>()) {
            ++FrameTick;
            w.Step(FrameTick);
            if (!find<TB_JPGAnim>() || w.frameIndex != index) {
                shown.push_back(FrameTick - since);
                since = FrameTick;
                if (find<TB_JPGAnim>()) index = w.frameIndex;
            }
        }
        return shown;
    }
    static inline TempDir* dir = nullptr;
    std::string oldData, oldProgram;
    std::unique_ptr<Made<Tzor_MenuHandler>> windows = std::make_unique<Made<Tzor_MenuHandler>>();
};

TEST_F(CutScene, KindZeroTimingsAndTheCallbackOnce) {
    TB_JPGAnim& w = TB_JPGAnim::Open(0);
    int calls = 0;
    w.finished = [&] { ++calls; };
    EXPECT_EQ(the<Tzor_MenuHandler>().modalWindow, &w);
    const std::vector<uint32_t> shown = PlayToTheEnd(w);
    ASSERT_EQ(shown.size(), 157u);
    // A frame stays until strictly more than its time has passed: time + 1 on a 1 ms step.
    for (size_t i = 0; i < shown.size(); ++i) {
        const uint32_t time = i == 156 ? 1000 : (i >= 128 && i <= 132) ? 60 : 130;
        EXPECT_EQ(shown[i], time + 1) << i;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(find<TB_JPGAnim>(), nullptr);
}

TEST_F(CutScene, KindOneHoldsFrame234ForOneAndAHalfSeconds) {
    TB_JPGAnim& w = TB_JPGAnim::Open(1);
    const std::vector<uint32_t> shown = PlayToTheEnd(w);
    ASSERT_EQ(shown.size(), 239u);
    EXPECT_EQ(shown[170], 116u);
    EXPECT_EQ(shown[171], 61u);
    EXPECT_EQ(shown[203], 116u);
    EXPECT_EQ(shown[234], 1501u);
    for (size_t i = 235; i <= 237; ++i) EXPECT_EQ(shown[i], 116u) << i;
    EXPECT_EQ(shown[238], 1001u);
}

TEST_F(CutScene, ALateStepAdvancesOneFrameAndReopeningKeepsIt) {
    TB_JPGAnim& w = TB_JPGAnim::Open(0);
    w.Step(FrameTick + 100'000);
    EXPECT_EQ(w.frameIndex, 1);
    EXPECT_EQ(&TB_JPGAnim::Open(1), &w);
    EXPECT_EQ(w.frameIndex, 1);
    EXPECT_EQ(w.kind, 0);
}

TEST_F(CutScene, AMissingFrameKeepsThePreviousOneForItsTime) {
    TB_JPGAnim& w = TB_JPGAnim::Open(0);
    uint32_t now = FrameTick;
    while (w.frameIndex < 48) w.Step(now += 131);  // frame 49 (T10049) on screen
    const std::vector<uint16_t> before(w.framePicture.Row(0), w.framePicture.Row(0) + 240 * 180);
    w.Step(now += 131);
    ASSERT_EQ(w.frameIndex, 49);  // T10050 is not in the archive
    EXPECT_TRUE(std::equal(before.begin(), before.end(), w.framePicture.Row(0)));
    w.Step(now += 131);
    EXPECT_EQ(w.frameIndex, 50);
    EXPECT_FALSE(std::equal(before.begin(), before.end(), w.framePicture.Row(0)));
}

}  // namespace
