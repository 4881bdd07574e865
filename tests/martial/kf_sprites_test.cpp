#include "base/gbk.h"
#include "battle/kesh_fight.h"
#include "kf_fixture.h"

class KfSprites : public KfTest {
protected:
    void SetUp() override {
        KfTest::SetUp();
        fight = &make<TKesh_Fight>();
        make<TRALD_PureShow>();
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        KfTest::TearDown();
    }
    bool Blank() const {
        return std::all_of(scene.Pixels, scene.Pixels + 800 * 600, [](uint16_t p) { return p == 0; });
    }
    // The banner of fighter i of the battle state, as the battle's participant drawing shows it.
    void Show(int32_t mode, int32_t x, int32_t y, size_t i) {
        Human& f = fight->fighters[i];
        the<TRALD_PureShow>().ShowStatus(mode, x, y, f.id, f.specialStatus, f.specialStatus2, f.innerStatus);
    }
    // A new participant record with its id and the three status bytes the banners read.
    static Human Fighter(int32_t id, uint8_t status, uint8_t status2, uint8_t inner) {
        Human h;
        h.id = id;
        h.specialStatus = status;
        h.specialStatus2 = status2;
        h.innerStatus = inner;
        return h;
    }
    TKesh_Fight* fight = nullptr;
};

TEST_F(KfSprites, BannerShowsOnlyForListedStatusesAndEndsAfter17Advances) {
    auto& show = the<TRALD_PureShow>();
    ASSERT_NE(show.Image.Picture, nullptr);
    fight->fighters[3] = Fighter(901, 20, 0, 0);  // 20 has a name but is outside the shown ranges
    fight->fighters[4] = Fighter(902, 0, 0, 44);
    Show(2, 300, 300, 3);
    Show(3, 300, 300, 4);
    EXPECT_TRUE(Blank());
    EXPECT_EQ(kf().StatusShows[0].FighterId, 0);

    fight->fighters[5] = Fighter(903, 35, 17, 0);
    std::string text;
    TRALD_PureShow::StatusText(35, text);
    EXPECT_EQ(text, "");
    TRALD_PureShow::StatusText(17, text);
    EXPECT_EQ(text, "乾坤大挪移"_gbk);
    int32_t calls = 0;
    while (fight->fighters[5].specialStatus != 0 && calls < 100) {
        Show(2, 300, 300, 5);
        clock.Advance(20);
        ++calls;
    }
    // 17 advances (the shared watch lets one through per 20 ms mark), then the draw that clears.
    EXPECT_GT(calls, 17);
    EXPECT_LT(calls, 100);
    EXPECT_EQ(fight->fighters[5].specialStatus2, 0);
    EXPECT_EQ(kf().StatusShows[0].FighterId, 0);
    EXPECT_FALSE(Blank());
    // The inner art's banner clears its own byte.
    fight->fighters[6] = Fighter(904, 0, 0, 73);
    EXPECT_EQ(TRALD_PureShow::InnerArtText(73), "真.九阴真经"_gbk);
    for (int32_t i = 0; i < 60; ++i, clock.Advance(20)) Show(3, 200, 200, 6);
    EXPECT_EQ(fight->fighters[6].innerStatus, 0);
    // Ending the battle takes the banner player down.
    destroy<TKesh_Fight>();
    EXPECT_EQ(find<TRALD_PureShow>(), nullptr);
}

TEST_F(KfSprites, JointLightKindsEndByThemselvesOrLoop) {
    for (uint8_t kind : {0, 1}) {
        auto& light = make<TRALD_CooperateLight>();
        light.Start(kind);
        ASSERT_NE(light.Picture, nullptr);
        light.X = 300, light.Y = 200;
        int32_t frames = 0;
        while (find<TRALD_CooperateLight>() && frames < 100) {
            TRALD_CooperateLight::DrawCurrent();
            clock.Advance(50);
            ++frames;
        }
        EXPECT_GE(frames, kind == 0 ? 17 : 8) << int(kind);
        EXPECT_LT(frames, 100) << int(kind);
    }
    auto& loop = make<TRALD_CooperateLight>();
    loop.Start(2);
    for (int32_t i = 0; i < 60; ++i, clock.Advance(50)) TRALD_CooperateLight::DrawCurrent();
    ASSERT_NE(find<TRALD_CooperateLight>(), nullptr);
    EXPECT_TRUE(loop.Active);
    EXPECT_LT(loop.Frame, 17);
    EXPECT_FALSE(Blank());
    loop.Start(9);  // no such kind: nothing changes
    EXPECT_EQ(loop.Kind, 2);
}
