// Learning from the practice master against the practice server: the teacher's offer opens the
// learning window, a double click sends one point, and the server's learning result lands in the role.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>

#include "artwin/dask_studywugon.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "devserver/practice_arts_study.h"
#include "player/zor_role.h"
#include "world/scene_events/vosk_effects.h"

namespace {

struct RoadStudy : GameRoad {};

TEST_F(RoadStudy, AnArtLearntFromTheTeacherLandsInTheRolesList) {
    ThePracticeStudy() = {};
    // This road has no display, so no window pass: run the learning window's frame the pass would.
    afterFrame = [] {
        if (auto* study = find<TDask_StudyWugon>()) study->Update(the<Tzor_MenuHandler>());
    };
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
    Tzor_Role& role = the<Tzor_Role>();
    role.StoreAttr(40, 100);
    role.StoreAttr(22, 500);
    role.StoreAttr(32, 20);
    for (SkillSlot& s : role.skills) s = {};

    TeachingOffer offer;
    offer.masterNumber = 1002;
    offer.names = {"罗汉拳"_gbk};
    offer.skills = {1001};
    offer.limits = {100};
    ASSERT_TRUE(TheEffectHooks().studyWindowOpen);
    EXPECT_FALSE(TheEffectHooks().studyWindowOpen());
    TheEffectHooks().openStudy(offer);
    TDask_StudyWugon* w = find<TDask_StudyWugon>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(TheEffectHooks().studyWindowOpen());

    RunUntil([] { return false; }, 30);  // past the 500 ms pacing
    // The practice server is of the default kind: one point from an NPC is refused silently, and
    // several points wait 60 seconds before they go.
    ASSERT_NE(form->serverKind[0], 0);
    w->MouseDown(0, w->left + 150, w->top + 185);
    w->DoubleClick();
    EXPECT_EQ(w->idle, 1);
    w->RightMouseDown(0, w->left + 150, w->top + 185);
    w->LearnPoints(true, 5);
    EXPECT_EQ(w->idle, 0);
    const size_t before = Routed(104);
    RunUntil([] { return false; }, 10);
    EXPECT_EQ(Routed(104), before);
    clock.Advance(60'000);
    ASSERT_TRUE(RunUntil([&] { return Routed(104) > before; }));

    const auto slot = std::find_if(role.skills.begin(), role.skills.end(), [](const SkillSlot& s) { return s.skill == 1001; });
    ASSERT_NE(slot, role.skills.end());
    EXPECT_EQ(slot->level, 5);
    EXPECT_EQ(role.Attr(40), ThePracticeStudy().learningPoints);
    w = find<TDask_StudyWugon>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->idle, 1);
    EXPECT_NE(std::find(w->ownIds.begin(), w->ownIds.end(), 1001), w->ownIds.end());

    TDask_StudyWugon::CloseInstance();  // the answer ended the close guard
    EXPECT_EQ(find<TDask_StudyWugon>(), nullptr);
}

}  // namespace
