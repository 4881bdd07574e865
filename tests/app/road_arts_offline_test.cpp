// Offline practice against the practice server: the practice keeper's service opens the window, the
// chosen art goes out and the server's own reader receives it byte for byte. A practice step of the
// practice window is answered with the practice progress, which lands in the role and the window.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>

#include "app/martial_wiring.h"
#include "artwin/bolk_logoutstudy.h"
#include "artwin/dask_drillwugon.h"
#include "artwin/drill_rules.h"
#include "base/frametick.h"
#include "devserver/practice_arts_offline.h"
#include "base/settings.h"
#include "featurewin/npc_services.h"
#include "martial/quen_kf_unit.h"
#include "player/zor_role.h"
#include "support/kf_writer.h"
#include "support/tempdir.h"

namespace {

struct RoadArtsOffline : GameRoad {
    std::vector<std::string> serverLog;
    TempDir dir;
    bool madeArts = false;
    void SetUp() override {
        // The standard martial-arts data, as the client's start loads it.
        fixtures::WriteKfData(dir.path());
        SetRoots(dir.path(), dir.path());
        GameRoad::SetUp();
        if (!find<TQuen_KFManager>()) {
            MakeMartialArts(1);
            madeArts = true;
        }
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        ThePracticeProgress() = {};
    }
    void TearDown() override {
        TBolk_LogoutStudy::CloseInstance();
        TDask_DrillWugon::CloseInstance();
        GameRoad::TearDown();
        if (madeArts) DestroyMartialArts();
        SetRoots(".", ".");
    }
    bool Logged(const std::string& part) const {
        return std::any_of(serverLog.begin(), serverLog.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // An ordinary art of basic category 6 (the kit's 伏虎棍), level 10, that both windows accept.
    Tzor_Role& Practiser() {
        Tzor_Role& role = the<Tzor_Role>();
        role.skills = {};
        role.skills[0] = {0, 10, 0, 1101};
        role.skills[1] = {0, 5, 0, 2501};  // never offered offline
        role.StoreAttr(180, 2);
        role.StoreAttr(drill::BasicLevelAttr(6), 100);
        role.StoreAttr(drill::EquippedArtAttr(6), 1101);
        role.StoreAttr(43, 1000);
        role.StoreAttr(40, 50);
        role.StoreAttr(22, 400);
        return role;
    }
};

TEST_F(RoadArtsOffline, TheKeepersServiceOpensTheWindowAndTheChoiceReachesTheServer) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
    Practiser();

    RunNpcService(206);
    TBolk_LogoutStudy* w = find<TBolk_LogoutStudy>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(TheWindowOpeners().IsOpen(ServiceWindow::OfflineStudy));
    EXPECT_EQ(windows->modalWindow, w);
    ASSERT_EQ(w->arts, std::vector<int32_t>{1101});
    w->MouseDown(0, w->left + 20, w->top + 70);
    ASSERT_EQ(w->selected, 0);
    w->Confirm();
    EXPECT_EQ(find<TBolk_LogoutStudy>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Logged("offline practice choice"); }));
    EXPECT_TRUE(Logged("offline practice choice (49/168): art 1101 bytes 31 A8 4D 04"));
}

TEST_F(RoadArtsOffline, APracticeStepIsAnsweredWithItsProgress) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
    Tzor_Role& role = Practiser();

    TDask_DrillWugon& w = TDask_DrillWugon::OpenInstance();
    ASSERT_EQ(w.count, 2);
    const size_t before = Routed(112);
    w.PractiseEntry(0, FrameTick);
    ASSERT_FALSE(w.idle);
    ASSERT_TRUE(RunUntil([&] { return Routed(112) > before; }));
    // The server's progress: one point and 5 essence spent, 10 proficiency at its level 100.
    EXPECT_EQ(role.Attr(40), 99);
    EXPECT_EQ(role.Attr(22), 495);
    EXPECT_EQ(role.skills[0].level, 100);
    EXPECT_EQ(role.skills[0].experience, 10);
    EXPECT_EQ(w.levels[0], 100);
    EXPECT_EQ(w.proficiencies[0], 10);
}

}  // namespace
