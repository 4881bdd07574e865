// The saved gathering is taken up again when the new scene is ready: the work values go back into the
// role and the pointer of the gathering kind shows again.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/resume_activity.h"
#include "base/global.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "handlers/helpers.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/cursor_writer.h"
#include "support/wire_fake_socket.h"
#include "support/scripted_helper_host.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"

namespace {

struct ResumeActivity : ::testing::Test {
    Made<Tzor_Role> role;
    Made<Tzor_Cursor> cursor;
    // The fishing and materials pointers, in a data folder of their own.
    fixtures::PointerFileRoot files{{"cursor\\cur14_02.ani", "cursor\\cur12_02.ani"}};
    std::vector<int32_t> cycles;
    ScriptedHelperHost helpers;

    void SetUp() override {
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
    s.savedWork.kind = 2;
    ResumeSavedActivity();
    EXPECT_EQ(files.In(cursor->pictures, 22), "cursor\\cur14_02.ani");
    EXPECT_EQ(cursor->mode, 22);
    EXPECT_EQ(cycles, std::vector<int32_t>{2});
    EXPECT_EQ(std::tuple(role->autoWorkKind, role->autoMode, role->autoTool), std::tuple(2, 2, 45405));
    // Materials gathering restarts the materials cycle.
    s.resumeKind = 5;
    ResumeSavedActivity();
    EXPECT_EQ(files.In(cursor->pictures, 22), "cursor\\cur12_02.ani");
    EXPECT_EQ(cycles.back(), 1);
    // Kind 4 on the own spot needs no pointer (the slot keeps the materials picture); the furnace and
    // nothing saved change no work state.
    s.resumeKind = 4;
    s.resumeNoPointer = true;
    s.resumeMode = 1;
    ResumeSavedActivity();
    EXPECT_EQ(files.In(cursor->pictures, 22), "cursor\\cur12_02.ani");
    role->ResumeAutoWork({}, 0);
    for (uint8_t kind : {uint8_t{0}, uint8_t{7}}) {
        s.resumeKind = kind;
        ResumeSavedActivity();
    }
    EXPECT_EQ(role->AutoWorkValues(), Tzor_Role::AutoWork{});
    EXPECT_EQ(files.In(cursor->pictures, 22), "cursor\\cur12_02.ani");
}

// The advanced-skill jobs the stage saved from the controller come back with the new scene: practice
// with the advanced book or free practice (kind 6) with the kept item, ordinary practice (kind 8) asked
// for again by skill or by second-table book under the practice pointer; a page boy hired for the job
// is hired again only with 1000 money.
struct ResumeJobs : ResumeActivity {
    WireFakeLink link;
    void SetUp() override {
        ResumeActivity::SetUp();
        make<Tzor_Commute>(link.Factory());
        make<Tzor_MsgSender>();
        make<Tzor_NoteForm>();
        make<Tmirv_HighLevelSkill>();
        FrameTick = 70'000;
    }
    void TearDown() override {
        destroy<Tmirv_HighLevelSkill>();
        destroy<Tzor_NoteForm>();
        destroy<Tzor_MsgSender>();
        destroy<Tzor_Commute>();
        FrameTick = 0;
        ResumeActivity::TearDown();
    }
};

TEST_F(ResumeJobs, PracticeJobsGoOnWithTheirItemsAndRequests) {
    struct Case {
        const char* what;
        int32_t job, item, byte, second;
        uint32_t money;
        uint8_t mode, kind;
        std::vector<std::string> sent;
        bool practicePointer;
    };
    const std::string hire{char(158), 55, 1};
    const Case cases[] = {
        {"advanced book", 1, 0, 0, 0, 1000, 0, 6, {hire}, false},
        {"free practice", 3, 0, 0, 0, 999, 1, 6, {}, false},
        {"ordinary book", 2, 0, 4, 1, 999, 2, 8, {std::string{char(158), 49, 4, 1}}, true},
        {"second-table book", 2, 63200, 4, 1, 1000, 2, 8, {std::string{char(158), 89, char(0xE0), char(0xF6)}, hire}, true},
    };
    for (const Case& c : cases) {
        HelperState() = {};
        the<Tzor_NoteForm>().notices.clear();
        role->StoreAttr(60, c.money);
        role->SetPageBoy(false);
        cursor->SetMode(0);
        cursor->SetActionMode(false);
        destroy<Tmirv_HighLevelSkill>();
        make<Tmirv_HighLevelSkill>();
        helpers.activitySources = [&] {
            ActivitySources src;
            src.jobKind = c.job;
            src.jobItem = c.item;
            src.jobByte = c.byte;
            src.jobSecondByte = c.second;
            src.commandWorkItem = 58700;
            src.pageBoy = true;
            return src;
        };
        ASSERT_TRUE(SaveActivity()) << c.what;
        ASSERT_EQ(HelperState().resumeKind, c.kind) << c.what;
        Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
        ResumeSavedActivity();
        const Tmirv_HighLevelSkill& skills = the<Tmirv_HighLevelSkill>();
        EXPECT_EQ(skills.practiceStart, 70'000u) << c.what;
        EXPECT_EQ(skills.practiceMode, c.mode) << c.what;
        EXPECT_EQ(role->autoMode, 2) << c.what;
        EXPECT_EQ(Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing(), c.sent) << c.what;
        EXPECT_EQ(role->pageBoy, c.money >= 1000) << c.what;
        EXPECT_EQ(!the<Tzor_NoteForm>().notices.empty() && the<Tzor_NoteForm>().notices.back().text == "金钱不足 无法雇用书僮"_gbk,
                  c.money < 1000)
            << c.what;
        EXPECT_EQ(cursor->mode == 88 && cursor->actionMode, c.practicePointer) << c.what;
        if (c.job == 1) { EXPECT_EQ(skills.practiceBook.item, 58700) << c.what; }
        if (c.kind == 8) {
            EXPECT_EQ(skills.ordinaryBook, c.item) << c.what;
            // A book target leaves the skill byte as it was.
            EXPECT_EQ(std::tuple(skills.ordinarySkill, skills.ordinarySeries),
                      std::tuple(uint8_t(c.item != 0 ? 0 : c.byte), uint8_t(c.second)))
                << c.what;
        }
    }
}

}  // namespace
