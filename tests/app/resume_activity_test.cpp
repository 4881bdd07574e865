// The saved gathering is taken up again when the new scene is ready: the work values go back into the
// role and the pointer of the gathering kind shows again.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/resume_activity.h"
#include "base/global.h"
#include "handlers/helpers.h"
#include "support/scripted_helper_host.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"

namespace {

struct ResumeActivity : ::testing::Test {
    Made<Tzor_Role> role;
    Made<Tzor_Cursor> cursor;
    std::vector<std::pair<int32_t, std::string>> loaded;
    std::vector<int32_t> cycles;
    ScriptedHelperHost helpers;

    void SetUp() override {
        cursor->hooks.loadFile = [this](int32_t slot, const std::string& file) {
            loaded.emplace_back(slot, file);
            return true;
        };
        helpers.startAutoWorkCycle = [this](int32_t kind) {
            cycles.push_back(kind);
            return true;
        };
    }
    void TearDown() override {
        HelperState() = {};
    }
};

TEST_F(ResumeActivity, GatheringGoesOnWithItsPointerAndOtherKindsLeaveTheWorkAlone) {
    StageHelperState& s = HelperState();
    s.resumeKind = 3;
    s.resumeItem = 45405;  // a rod: the fishing pointer whatever the kind
    s.savedWork.kind = 9;
    ResumeSavedActivity();
    EXPECT_EQ(loaded, (std::vector<std::pair<int32_t, std::string>>{{22, "cursor\\cur14_02.ani"}}));
    EXPECT_EQ(cursor->mode, 22);
    EXPECT_EQ(cycles, std::vector<int32_t>{2});
    EXPECT_EQ(std::tuple(role->autoWork.kind, role->autoWork.stage, role->autoWork.tool), std::tuple(9, 2, 45405));
    // Materials gathering restarts the materials cycle.
    s.resumeKind = 5;
    ResumeSavedActivity();
    EXPECT_EQ(loaded.back().second, "cursor\\cur12_02.ani");
    EXPECT_EQ(cycles.back(), 1);
    // Kind 4 on the own spot needs no pointer; the furnace and nothing saved change no work state.
    loaded.clear();
    s.resumeKind = 4;
    s.resumeNoPointer = true;
    s.resumeMode = 1;
    ResumeSavedActivity();
    EXPECT_TRUE(loaded.empty());
    role->autoWork = {};
    for (uint8_t kind : {uint8_t{0}, uint8_t{7}}) {
        s.resumeKind = kind;
        ResumeSavedActivity();
    }
    EXPECT_EQ(role->autoWork, Tzor_Role::AutoWork{});
    EXPECT_TRUE(loaded.empty());
}

}  // namespace
