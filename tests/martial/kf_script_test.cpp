#include "kf_fixture.h"

#include "base/frametick.h"
#include "world/man_draw.h"
#include "world/zor_manmanager.h"

namespace {

// A handle of the script, pictures resolved against the standard archives.
std::unique_ptr<TQuen_KFHandle> KfHandle(const fixtures::KfScriptSpec& script, std::string_view name = "777701") {
    auto h = std::make_unique<TQuen_KFHandle>();
    h->ParseScript(fixtures::KfEffectEntry(script), name);
    h->ResolvePictures();
    return h;
}

fixtures::KfScriptSpec KfScript(uint8_t type, uint8_t loop, int32_t pages) { return fixtures::KfSimpleScript(type, loop, pages, "101", 64, 8); }

}  // namespace

using KfScriptPlay = KfTest;

TEST_F(KfScriptPlay, StraightPathEndsAfterItsCycles) {
    auto h = KfHandle(KfScript(1, 0, 3));
    int32_t calls = 0;
    while (!h->Play(100, 100, 380, 100) && calls < 50) ++calls;
    EXPECT_EQ(h->PathX, (std::vector<int32_t>{70, 140, 210, 280, 280, 280}));
    EXPECT_EQ(calls, 5);                    // one opening draw, then five cycles, the fifth ending the run
    EXPECT_TRUE(h->InOpening);
    EXPECT_TRUE(h->NeedsPath);
}

TEST_F(KfScriptPlay, MirroredTypeFansOutFromTheFirstStep) {
    auto h = KfHandle(KfScript(3, 0, 3));
    h->Play(100, 100, 380, 240);
    h->Play(100, 100, 380, 240);
    ASSERT_GE(h->PathX.size(), 8u);
    for (size_t g = 0; g + 3 < 8; g += 4) {
        const int32_t x = h->PathX[g], y = h->PathY[g];
        EXPECT_NE(x, 0);
        EXPECT_EQ(h->PathX[g + 1], x); EXPECT_EQ(h->PathY[g + 1], -y);
        EXPECT_EQ(h->PathX[g + 2], -x); EXPECT_EQ(h->PathY[g + 2], -y);
        EXPECT_EQ(h->PathX[g + 3], -x); EXPECT_EQ(h->PathY[g + 3], y);
    }
}

TEST_F(KfScriptPlay, SpreadingTypesAddVerticalPointsInGroupsOfSix) {
    for (uint8_t type : {5, 10}) {
        auto h = KfHandle(KfScript(type, 0, 3));
        h->Play(100, 100, 250, 100);
        h->Play(100, 100, 250, 100);
        ASSERT_EQ(h->PathX.size(), 12u) << int(type);
        EXPECT_EQ(h->PathX[4], 0); EXPECT_EQ(h->PathY[4], -75);
        EXPECT_EQ(h->PathX[5], 0); EXPECT_EQ(h->PathY[5], 75);
        EXPECT_EQ(h->PathY[10], -150); EXPECT_EQ(h->PathY[11], 150);
    }
    // A straight spreading effect one step away has no spacing: no extra points.
    auto near = KfHandle(KfScript(9, 0, 3));
    near.get()->Play(100, 100, 190, 100);
    near.get()->Play(100, 100, 190, 100);
    EXPECT_EQ(near->PathX.size(), 1u);
}

TEST_F(KfScriptPlay, OpeningMarkAndTheLastPage) {
    fixtures::KfScriptSpec marked = KfScript(0, 2, 5);
    marked.Pages[0].Sprites[0].Name = "160";
    auto h = KfHandle(marked);
    h->Play(100, 100, 100, 100);
    EXPECT_FALSE(h->InOpening);  // skipped at once
    auto plain = KfHandle(KfScript(0, 0, 5));
    std::vector<int32_t> drawn;
    for (int32_t i = 0; i < 12; ++i) {
        drawn.push_back(plain->Page);
        if (plain->Play(100, 100, 100, 100)) plain->ResetRun();
    }
    // Opening page 0, then pages 1..3; page 4, the last, never shows.
    EXPECT_EQ(drawn, (std::vector<int32_t>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}));
}

TEST_F(KfScriptPlay, PageWaitsFollowTheSettingAndTheEffectSpeed) {
    TestKongFuFSPLV = 0;  // the default: a page per call
    auto fast = KfHandle(KfScript(0, 3, 6));
    fast->DrawPage(100, 100, 100, 100);
    fast->DrawPage(100, 100, 100, 100);
    EXPECT_EQ(fast->Page, 2);

    TestKongFuFSPLV = -1;
    kf().EffectSpeed = 10;
    fixtures::KfScriptSpec s = KfScript(0, 1, 6);
    s.Speed = 60;
    auto h = KfHandle(s);
    h->DrawPage(100, 100, 100, 100);
    clock.Advance(29);
    h->DrawPage(100, 100, 100, 100);
    EXPECT_EQ(h->Page, 0);
    clock.Advance(1);
    h->DrawPage(100, 100, 100, 100);
    EXPECT_EQ(h->Page, 1);  // an opening page lasts 30 ms
    h->InOpening = false;
    h->DrawPage(100, 100, 100, 100);
    clock.Advance(39);
    h->DrawPage(100, 100, 100, 100);
    EXPECT_EQ(h->Page, 1);
    clock.Advance(1);
    h->DrawPage(100, 100, 100, 100);
    EXPECT_EQ(h->Page, 2);  // a travelling page of speed 60 lasts 40 ms

    // A self-created art of 25 pages or more never waits in its opening.
    TestKongFuFSPLV = -1;
    auto self = std::make_unique<TQuen_KFHandle>();
    self->BuildSelfCreated({"1001", "1090", "1016", "1005"}, 98, "");
    self->DrawPage(100, 100, 100, 100);
    self->DrawPage(100, 100, 100, 100);
    EXPECT_EQ(self->Page, 2);
    // Out-of-range speeds are held to the byte range.
    TestKongFuFSPLV = 1000;
    fixtures::KfScriptSpec slow = KfScript(0, 0, 6);
    slow.Speed = 30000;
    auto s2 = KfHandle(slow);
    s2->InOpening = false;
    s2->DrawPage(0, 0, 0, 0);
    clock.Advance(255);
    s2->DrawPage(0, 0, 0, 0);
    EXPECT_EQ(s2->Page, 1);
}

TEST_F(KfScriptPlay, MalformedEntriesAreReadOnlyAsFarAsTheyGo) {
    const std::string whole = fixtures::KfEffectEntry(KfScript(1, 1, 4));
    TQuen_KFHandle cut;
    EXPECT_FALSE(cut.ParseScript(whole.substr(0, 6 + 2 + 75 + 2 + 40), "1"));
    EXPECT_EQ(cut.Script.Pages.size(), 1u);
    EXPECT_EQ(cut.Script.LastPage, 0);
    // A loop page past the last page and slots naming no picture: drawing skips them.
    fixtures::KfScriptSpec wild = KfScript(5, 40, 3);
    wild.Pages[1].Sprites[0].PictureSlot = 999;
    wild.Pages[1].Sprites[0].NeedsPicture = 0;
    wild.Pages[1].Sprites[0].Name.clear();
    TQuen_KFHandle h;
    ASSERT_TRUE(h.ParseScript(fixtures::KfEffectEntry(wild), "2"));
    for (int32_t i = 0; i < 200; ++i)
        if (h.Play(400, 300, 700, 500)) h.ResetRun();
    EXPECT_LE(h.Page, TQuen_KFHandle::PageCap);
    // Groups past the path's end end the run instead of reading past it.
    TQuen_KFHandle empty;
    empty.ParseScript(fixtures::KfEffectEntry(fixtures::KfScriptSpec{}), "3");
    for (int32_t i = 0; i < 10; ++i) empty.Play(0, 0, 10, 10);
}

TEST_F(KfScriptPlay, LightEffectsOffDrawOnlyMarkedPagesAndAlwaysShownEffectsStillResolve) {
    TheClientOptions().values[LightEffectsOption] = 0;  // the options' "武功光影" switched off
    fixtures::KfScriptSpec script = KfScript(0, 2, 4);
    script.Pages[1].Sprites[0].Name = "160";
    auto blank = [&] { return std::all_of(scene.Pixels, scene.Pixels + 800 * 600, [](uint16_t p) { return p == 0; }); };
    auto other = KfHandle(script);
    EXPECT_TRUE(other->Pictures.empty());  // left unresolved: its sprites are skipped
    other->Play(400, 300, 400, 300);
    other->Play(400, 300, 400, 300);
    EXPECT_TRUE(blank());
    auto shown = KfHandle(script, "900004");
    EXPECT_EQ(shown->Pictures.size(), 2u);
    shown->Play(400, 300, 400, 300);
    EXPECT_TRUE(blank());  // page 0 is not a marked page
    shown->Play(400, 300, 400, 300);
    EXPECT_FALSE(blank());
}

TEST_F(KfScriptPlay, AnEffectWithoutSoundsPlaysTheDefaultOncePerRun) {
    auto h = KfHandle(KfScript(0, 0, 4));
    for (int32_t run = 0; run < 2; ++run) {
        while (!h->Play(400, 300, 400, 300)) {
        }
        h->ResetRun();
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"801201", "801201"}));
}

// The plain keyed run: pages show whatever the light-effects switch, the opening never ends a run, and a
// spreading type keeps one path entry more and draws in groups of six.
TEST_F(KfScriptPlay, PlainRunsIgnoreTheLightSwitchAndSpreadInGroupsOfSix) {
    TheClientOptions().values[LightEffectsOption] = 0;
    auto blank = [&] { return std::all_of(scene.Pixels, scene.Pixels + 800 * 600, [](uint16_t p) { return p == 0; }); };
    fixtures::KfScriptSpec plain = KfScript(0, 2, 4);
    plain.Pages[0].Sprites[0].Name = "101";
    auto h = KfHandle(plain, "900004");  // always shown: its pictures resolve with the switch off
    EXPECT_FALSE(h->PlayPlain(400, 300, 400, 300));
    EXPECT_FALSE(blank());
    int32_t calls = 1;
    while (!h->PlayPlain(400, 300, 400, 300) && calls < 50) ++calls;
    EXPECT_LT(calls, 50);

    TheClientOptions().values[LightEffectsOption] = 1;
    for (uint8_t type : {5, 10}) {
        auto spread = KfHandle(KfScript(type, 0, 3));
        auto lit = KfHandle(KfScript(type, 0, 3));
        for (int32_t i = 0; i < 2; ++i) {
            spread->PlayPlain(100, 100, 250, 100);
            lit->Play(100, 100, 250, 100);
        }
        EXPECT_EQ(lit->PathX.size(), 12u) << int(type);
        EXPECT_EQ(spread->PathX.size(), 13u) << int(type);  // nine entries, then two up and two down
    }
}

// An item's overlay effect on a character plays on every drawing of the character, at its point plus
// the item's offsets, until its 45 seconds are over.
TEST_F(KfScriptPlay, AnItemOverlayPlaysOverTheCharacterUntilItsTimeIsOver) {
    const uint32_t saved = FrameTick;
    FrameTick = 1'000'000;
    Tzor_Man man(5);
    man.x = 400;
    man.y = 300;
    man.StartItemEffect(40305);  // effect 900004 at (-1, -35)
    auto litNear = [&](int32_t x, int32_t y) {
        for (int32_t dy = -40; dy <= 40; ++dy)
            for (int32_t dx = -40; dx <= 40; ++dx)
                if (scene.Pixels[(y + dy) * 800 + (x + dx)] != 0) return true;
        return false;
    };
    DrawManFigure(man, 100, 50, scene);
    EXPECT_TRUE(litNear(400 - 100 - 1, 300 - 50 - 35));
    EXPECT_EQ(man.overlayShown, 1);
    FrameTick += 45'000;
    DrawManFigure(man, 100, 50, scene);
    EXPECT_EQ(man.overlayShown, 0);
    std::fill_n(scene.Pixels, 800 * 600, uint16_t{0});
    DrawManFigure(man, 100, 50, scene);
    EXPECT_TRUE(std::all_of(scene.Pixels, scene.Pixels + 800 * 600, [](uint16_t p) { return p == 0; }));
    FrameTick = saved;
}
