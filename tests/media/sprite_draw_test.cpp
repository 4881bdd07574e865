// Character and figure drawing: which packs a drawing reads (actions, directions, the default outfit),
// where the frames land (anchors, shadows, placement corrections), the layer order, the hit test, the
// merged character pictures, and a golden picture of an equipped character and an NPC.
#include <gtest/gtest.h>

#include <utility>

#include "base/frametick.h"
#include "media/mainrole.h"
#include "media/zor_graph.h"
#include "sprite_fixture.h"
#include "support/golden.h"
#include "support/sprite_writer.h"

namespace {

using spritefix::DotPack;
using spritefix::Find;

// Frames of 2 × 2 pixels, for the three-quarter-size draws, which keep only the bottom-right pixel of each.
std::string QuadPack(int frames, uint16_t colour, int16_t x = 0, int16_t y = 0) {
    return DotPack(frames, colour, x, y, 2);
}

class Drawing : public ::testing::Test {
  protected:
    void SetUp() override {
        data.Archive("role/boy01.mrg", {{"role\\m10000.cp1", DotPack(4, 0x1100)},
                                        {"role\\m10000.cp5", DotPack(4, 0x1500)},
                                        {"role\\m10000.cp2", DotPack(4, 0x1200, 0, 7)},
                                        {"role\\b10s.cp1", QuadPack(4, 0x0900, -1, 0)},
                                        {"role\\m1MA01.cp1", DotPack(1, 0)},
                                        {"role\\m1WA01.cp1", DotPack(1, 0)},
                                        {"role\\m1HA01.cp1", DotPack(1, 0)}});
        data.Archive("role/boy03.mrg", {{"role\\m30000.cp4", DotPack(1, 0x3400)},
                                        {"role\\m3MA01.cp1", DotPack(1, 0)},
                                        {"role\\m3WA01.cp1", DotPack(1, 0)},
                                        {"role\\m30000.cp1", DotPack(1, 0x3100)}});
        data.Archive("role/boy07.mrg", {{"role\\m70000.cp2", DotPack(1, 0x7200)}});
        data.Archive("role/boy11.mrg", {{"role\\b20000.cp4", DotPack(1, 0x2400)}});
        data.Archive("role/npc11.mrg", {{"role\\10571w.cp", DotPack(8, 0x5700)},
                                        {"role\\10001w.cp", DotPack(8, 0x6100)},
                                        {"role\\20484w.cp", DotPack(8, 0x6200)},
                                        {"role\\41010w.cp", DotPack(8, 0x6300)},
                                        {"role\\41010.cp", DotPack(1, 0x6400)},
                                        {"role\\65005.cp", DotPack(1, 0x6500)},
                                        {"role\\65007.cp", DotPack(1, 0x6700)},
                                        {"role\\66002.cp", DotPack(1, 0x6800)},
                                        {"role\\66003.cp", DotPack(1, 0x6900)}});
        data.Archive("role/npc12.mrg", {{"role\\10002w.cp", QuadPack(8, 0x7100)},
                                        {"role\\65005.cp", QuadPack(1, 0x7500)},
                                        {"role\\66002.cp", QuadPack(1, 0x7600)}});
        std::vector<std::string> items = {fixtures::ItemSpriteRecord(21, "", "ma0102"),
                                          fixtures::ItemSpriteRecord(22, "", "wa0103"),
                                          fixtures::ItemSpriteRecord(23, "", "ha0104")};
        role = std::make_unique<Tmainrole>(items);
        scene.SetSize(200, 200);
        Clear();
    }
    void Clear() { std::fill(scene.Pixels, scene.Pixels + 200 * 200, uint16_t(0)); }
    void Role(RoleLooks looks, RoleDrawing d = {}) {
        d.x = d.x ? d.x : 100;
        d.y = d.y ? d.y : 100;
        role->DrawRole(d, looks, scene, &owner);
    }
    static RoleLooks Looks(int model, int action, int direction = 0, std::array<int16_t, 3> items = {-2, 0, 0}) {
        RoleLooks l;
        l.model = model;
        l.action = action;
        l.direction = direction;
        l.items = items;
        return l;
    }
    spritefix::SpriteData data;
    std::unique_ptr<Tmainrole> role;
    Tzor_PlainPic scene;
    int owner = 0;
};

TEST_F(Drawing, ActionsDirectionsAndModelsPickTheirPacks) {
    struct Case {
        int model, action, direction;
        uint16_t colour; // 0: nothing drawn
        int anchor;      // the anchor's height above y
    } cases[] = {
        {1, 5, 0, 0x1500, 56},          // models 1, 2 and 128 keep every action
        {3, 5, 0, 0x3400, 50},          // others draw actions 5 and 6 as 4 (model 3 sits 6 lower)
        {7, 3, 0, 0x7200, 56},          // models 6 … 8 draw action 3 as 2
        {21, 2, 0, 0x2400, 56},         // models 20 … 25 draw actions 2 and 3 as 4
        {1, 1, 9, 0x1100 + 4 * 16, 56}, // a direction outside 0 … 7 is drawn as 4
        {19, 1, 0, 0, 0},
        {26, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Clear();
        Role(Looks(c.model, c.action, c.direction));
        if (c.colour == 0) {
            EXPECT_EQ(spritefix::CountNonZero(scene), 0) << c.model;
            continue;
        }
        EXPECT_EQ(Find(scene, c.colour), std::make_pair(100, 100 - c.anchor)) << c.model;
    }
    // Figure-like models are drawn as their figure, at the figure's anchor.
    Clear();
    Role(Looks(250, 1));
    EXPECT_EQ(Find(scene, 0x5700), std::make_pair(100, 48));
}

TEST_F(Drawing, LayersFollowTheirOrderAndTheOutfitRules) {
    struct Case {
        int model;
        std::array<int16_t, 3> items;
        bool skipBody;
        uint16_t top;
    } cases[] = {
        {1, {21, 22, 23}, false, 0x2024}, // hat on top (palette M1HA01, variant 4)
        {1, {21, 22, 0}, false, 0x2013},  // model 1: body, 1, 2, 3
        {3, {21, 22, 0}, false, 0x2032},  // model 3: body, 2, 1, 3
        {1, {0, 0, 0}, false, 0x2001},    // the default outfit MA01, variant 1
        {1, {-2, 0, 0}, false, 0x1100},   // no outfit: the body shows
        {1, {-2, 0, 0}, true, 0},         // and without the body nothing
    };
    for (const Case& c : cases) {
        Clear();
        RoleDrawing d;
        d.skipBody = c.skipBody;
        Role(Looks(c.model, 1, 0, c.items), d);
        const int y = c.model == 3 ? 50 : 44;
        EXPECT_EQ(scene.PixelAt(100, y), c.top) << c.model << " " << c.items[0];
    }
    EXPECT_EQ(LayerOrder(3, 2), (std::array<int32_t, 4>{0, 2, 1, 3}));
    EXPECT_EQ(LayerOrder(1, 2), (std::array<int32_t, 4>{0, 1, 2, 3}));
}

TEST_F(Drawing, ShadowsSitUnderTheCharactersOwnBody) {
    // Style 0: the shadow pack (2 × 2 from x - 1), stippled by the place it lands on: odd x + y show.
    RoleDrawing d;
    d.drawShadow = true;
    Role(Looks(1, 1, 0), d);
    EXPECT_EQ(scene.PixelAt(99, 44), 0x0900);
    EXPECT_EQ(scene.PixelAt(100, 44), 0x1100); // the body covers the shadow there
    EXPECT_EQ(scene.PixelAt(99, 45), 0);
    EXPECT_EQ(scene.PixelAt(100, 45), 0x0900);
    Clear();
    d.x = 101;
    Role(Looks(1, 1, 0), d);
    EXPECT_EQ(scene.PixelAt(100, 44), 0);
    EXPECT_EQ(scene.PixelAt(100, 45), 0x0900);
    // Styles 1 … 3: the ground-shadow figure 15 below the anchor plus the body frame's own y offset (7 in
    // action 2), even when another body is in the first cache slot.
    Clear();
    d = {};
    d.drawShadow = true;
    d.shadowStyle = 1;
    Role(Looks(1, 1, 0), d);
    Clear();
    Role(Looks(1, 2, 0), d);
    EXPECT_EQ(Find(scene, 0x6800), std::make_pair(100, 100 - 56 + 15 + 7));
    Clear();
    d.shadowStyle = 4;
    Role(Looks(1, 2, 0), d);
    EXPECT_EQ(Find(scene, 0x6800), std::make_pair(100, 100 - 56 + 51));
}

TEST_F(Drawing, MergedCharactersDrawTheSamePixelsAndHitOnlyDrawnOnes) {
    RoleLooks looks = Looks(1, 1, 0, {21, 22, 23});
    Role(looks);
    Role(looks);
    EXPECT_EQ(role->ComposedCount(), 1u);
    // The hit point on the drawn pixel finds the owner; one beside it does not.
    ObjectUnderPointer = nullptr;
    SpriteHitX = 101, SpriteHitY = 44;
    Role(looks);
    EXPECT_EQ(ObjectUnderPointer, nullptr);
    SpriteHitX = 100;
    Role(looks);
    EXPECT_EQ(ObjectUnderPointer, &owner);
    // A stippling tint draws the layers one by one: every other place keeps its background.
    looks.tint = 17;
    Clear();
    Role(looks);
    EXPECT_EQ(role->ComposedCount(), 1u);
    EXPECT_EQ(scene.PixelAt(100, 44), 0); // 100 + 44 is even: stippled out
    ObjectUnderPointer = nullptr;
    SpriteHitX = SpriteHitY = 0;
}

TEST_F(Drawing, ThreeQuarterSizeScalesOffsetsAndAnchors) {
    data.Archive("role/boy02.mrg", {{"role\\m20000.cp1", QuadPack(1, 0x2100, 8, -8)}});
    role = std::make_unique<Tmainrole>();
    role->DrawRoleSmall(RoleDrawing{100, 100}, Looks(2, 1), scene, &owner);
    EXPECT_EQ(Find(scene, 0x2100), std::make_pair(100 + 6, 100 - 42 - 6));
    EXPECT_EQ(spritefix::CountNonZero(scene), 1);
}

TEST_F(Drawing, SurfaceDrawingClipsUnscaled) {
    data.Archive("role/boy02.mrg", {{"role\\m20000.cp1", QuadPack(1, 0x2100)}});
    role = std::make_unique<Tmainrole>();
    platform::Surface surface(200, 200);
    surface.Fill(0x0101);
    role->DrawRoleToSurface(100, 100, false, Looks(2, 1), PicRect{}, surface.View(), nullptr);
    EXPECT_EQ(surface.PixelAt(101, 45), 0x2100);
    EXPECT_EQ(surface.PixelAt(102, 45), 0x0101);
    surface.Fill(0x0101);
    role->DrawRoleToSurface(100, 100, false, Looks(2, 1), PicRect{0, 0, 101, 200}, surface.View(), nullptr);
    EXPECT_EQ(surface.PixelAt(100, 44), 0x2100);
    EXPECT_EQ(surface.PixelAt(101, 44), 0x0101);
    // Figure-like models go to the figure's surface drawing, whole whatever the clip (10571: 13 lower).
    surface.Fill(0x0101);
    role->DrawRoleToSurface(100, 100, false, Looks(250, 1), PicRect{0, 0, 1, 1}, surface.View(), nullptr);
    EXPECT_EQ(surface.PixelAt(100, 100 - 52 + 13), 0x5700);
}

// ---- figures ----------------------------------------------------------------------------------------------

TEST(FigureTables, FramesAndPlacements) {
    EXPECT_EQ(NormaliseFigureFrame(10001, 3, 25), 5);
    EXPECT_EQ(NormaliseFigureFrame(10001, 1, 25), 1);
    EXPECT_EQ(NormaliseFigureFrame(10675, 3, 14), 1);
    EXPECT_EQ(NormaliseFigureFrame(44092, 1, 15), 5);
    EXPECT_EQ(NormaliseFigureFrame(44093, 1, 15), 7);
    EXPECT_EQ(NormaliseFigureFrame(44093, 2, 15), 5);
    EXPECT_EQ(NormaliseFigureFrame(20712, 1, 13), 1);

    int32_t x = 0, y = 0, figure = 41010, frame = 5, direction = 3, kind = 1;
    EXPECT_TRUE(AdjustFigurePlacement(x, y, figure, true, frame, direction, kind));
    EXPECT_EQ(std::make_tuple(x, y, frame, direction, kind), std::make_tuple(-5, 10, 0, 0, 4));
    x = y = 0, kind = 1;
    AdjustFigurePlacement(x, y, figure, false, frame, direction, kind);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(-3, 7));
    // The ten-frame effects shift in full at both sizes, by kind.
    x = y = 0, figure = 41052, kind = 2, frame = 4;
    EXPECT_TRUE(AdjustFigurePlacement(x, y, figure, false, frame, direction, kind));
    EXPECT_EQ(std::make_tuple(x, y, frame, kind), std::make_tuple(-20, -52, 9, 3));
    x = y = 0, figure = 20503, kind = 1;
    EXPECT_FALSE(AdjustFigurePlacement(x, y, figure, false, frame, direction, kind));
    EXPECT_EQ(y, 20);

    std::vector<int32_t> shown;
    FigurePhaseCounter = 0;
    for (int i = 0; i < 4; ++i) {
        int32_t f = 42011;
        AdjustFigurePlacement(x, y, f, true, frame, direction, kind);
        shown.push_back(f);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{420111, 420111, 420111, 420112}));
    shown.clear();
    FigurePhaseCounter = 0;
    for (int i = 0; i < 12; ++i) {
        int32_t f = 42001;
        AdjustFigurePlacement(x, y, f, true, frame, direction, kind);
        if (shown.empty() || shown.back() != f) shown.push_back(f);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{420011, 420012, 420013, 420011}));
    FigurePhaseCounter = 0;
}

TEST_F(Drawing, FiguresGetTheirGroundShadowsAndCorrections) {
    FigureDrawing f;
    f.x = 100, f.y = 151, f.figure = 10001, f.kind = 1;
    role->DrawFigure(f, scene, &owner);
    EXPECT_EQ(Find(scene, 0x6100), std::make_pair(100, 99)); // body at y - 52
    EXPECT_EQ(Find(scene, 0x6500), std::make_pair(96, 83));  // common shadow at (x - 4, y - 68), stippled
    // Frame 11 of kind 3 without an attack pack: the walk pack, frame 3.
    Clear();
    f.kind = 3, f.frame = 11, f.drawShadow = false;
    role->DrawFigure(f, scene, &owner);
    EXPECT_EQ(Find(scene, 0x6100 + 3), std::make_pair(100, 99));
    // Style 1: the ground-shadow figure at y' + 70.
    Clear();
    f.kind = 1, f.frame = 0, f.drawShadow = true, f.shadowStyle = 1;
    role->DrawFigure(f, scene, &owner);
    EXPECT_EQ(Find(scene, 0x6800), std::make_pair(100, 169));
    // Figure 20484 facing 5: directional shadow 65007 at (x - 2, y - 38), itself 15 higher.
    Clear();
    f = {};
    f.x = 100, f.y = 150, f.figure = 20484, f.kind = 1, f.direction = 5;
    role->DrawFigure(f, scene, &owner);
    EXPECT_EQ(Find(scene, 0x6700), std::make_pair(98, 150 - 38 - 15));
    EXPECT_EQ(Find(scene, 0x6200 + 5 * 16), std::make_pair(100, 150 - 52 - 20));
    // A static picture: no shadow, kind 4, shifted.
    Clear();
    f.figure = 41010, f.direction = 3;
    role->DrawFigure(f, scene, &owner);
    EXPECT_EQ(Find(scene, 0x6400), std::make_pair(95, 108));
    EXPECT_EQ(spritefix::CountNonZero(scene), 1);
    // A kind outside 1 … 3 draws nothing at all; the frame drawer draws the static picture.
    Clear();
    f.kind = 4;
    role->DrawFigure(f, scene, &owner);
    EXPECT_EQ(spritefix::CountNonZero(scene), 0);
    role->DrawFigureFrame(100, 100, false, 0, scene, 0, 0, 4, 41010, &owner);
    EXPECT_EQ(Find(scene, 0x6400), std::make_pair(100, 100));
}

// Where a figure's body lands and which frame shows, at both sizes, for figures the tables name only by
// their shift or animation length and for neighbours with rules of their own. Each case is drawn twice
// over, the second time from what the first kept.
TEST(FigurePoses, BodiesLandWhereTheTablesPutThem) {
    spritefix::SpriteData data;
    // Frames of 2 × 2 (one pixel left at three-quarter size); frame k of direction d is colour + d * 16 + k.
    data.Archive("role/npc13.mrg", {{"role\\10052w.cp", QuadPack(8, 0x1000)},
                                    {"role\\10540w.cp", QuadPack(8, 0x2000)},
                                    {"role\\10014a.cp", QuadPack(20, 0x3000)},
                                    {"role\\10015a.cp", QuadPack(20, 0x3800)},
                                    {"role\\10700w.cp", QuadPack(8, 0x4000)},
                                    {"role\\10790w.cp", QuadPack(8, 0x5000)},
                                    {"role\\10664s.cp", QuadPack(8, 0x6000)}});
    Tmainrole role;
    struct Case {
        int32_t figure, kind, direction, frame;
        int x, y, smallX, smallY;     // where the body's top-left lands at full and three-quarter size
        uint16_t colour, smallColour; // the frame shown; 0: nothing drawn
    };
    // Drawn at (100, 150): the body goes 52 higher at full size, 4 + 39 at three-quarter size.
    const Case cases[] = {
        {10052, 1, 2, 3, 100, 88, 100, 97, 0x1023, 0x1023},   // its shift (0, -10) at both sizes
        {10052, 1, 9, 10, 100, 88, 100, 97, 0x1042, 0x1042},  // direction 4 for one outside 0 … 7; 8 frames
        {10052, 2, 1, 7, 100, 88, 100, 97, 0x1013, 0x1013},   // kind 2 halves the frame, then falls back to 1
        {10052, 0, 1, 1, 0, 0, 0, 0, 0, 0},                   // no kind outside 1 … 3 draws
        {10052, 4, 1, 1, 0, 0, 0, 0, 0, 0},
        {10052, 1, 1, -7, 0, 0, 0, 0, 0, 0},                  // nor a frame before the first
        {10540, 1, 0, 0, 100, 128, 100, 107, 0x2000, 0x2000}, // shifted (0, 30) at full size only
        {10014, 3, 0, 25, 100, 98, 100, 107, 0x3005, 0x3005}, // an attack of 20 frames
        {10015, 3, 0, 25, 100, 98, 100, 107, 0x3801, 0x3801}, // an attack of 8
        {10700, 1, 0, 1, 100, 98, 100, 107, 0x4071, 0x4001},  // turned one direction back at full size only
        {10790, 1, 2, 0, 80, 28, 80, 37, 0x5020, 0x5020},     // shifted by direction, (-20, -70) facing 2
        {10664, 1, 6, 5, 100, 98, 100, 107, 0x6032, 0x6032},  // drawn as kind 2, half the direction and frame
    };
    Tzor_PlainPic scene(200, 200);
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases)
            for (bool small : {false, true}) {
                std::fill(scene.Pixels, scene.Pixels + 200 * 200, uint16_t(0));
                FigureDrawing f;
                f.x = 100, f.y = 150, f.figure = c.figure, f.kind = c.kind, f.direction = c.direction;
                f.frame = c.frame, f.drawShadow = false;
                if (small) role.DrawFigureSmall(f, scene, nullptr);
                else role.DrawFigure(f, scene, nullptr);
                const uint16_t colour = small ? c.smallColour : c.colour;
                const std::pair<int, int> at = small ? std::pair{c.smallX, c.smallY} : std::pair{c.x, c.y};
                if (colour) EXPECT_EQ(Find(scene, colour), at) << c.figure << " kind " << c.kind << " small " << small;
                EXPECT_EQ(spritefix::CountNonZero(scene), colour ? (small ? 1 : 4) : 0) << c.figure << " " << small;
            }
}

// The ground shadow follows the figure's shift, and a figure the tables never shadow gets none.
TEST(FigurePoses, ShadowsFollowTheShiftOrStayAway) {
    spritefix::SpriteData data;
    data.Archive("role/npc13.mrg", {{"role\\10052w.cp", QuadPack(8, 0x1000)},
                                    {"role\\10680w.cp", QuadPack(8, 0x2000)},
                                    {"role\\65005.cp", QuadPack(1, 0x6500)}});
    Tmainrole role;
    Tzor_PlainPic scene(200, 200);
    for (const int32_t figure : {10052, 10680}) {
        std::fill(scene.Pixels, scene.Pixels + 200 * 200, uint16_t(0));
        FigureDrawing f;
        f.x = 100, f.y = 150, f.figure = figure, f.kind = 1;
        role.DrawFigure(f, scene, nullptr);
        // The common shadow at (x - 4, y - 68) from the shifted y, stippled: one of its top two pixels.
        const auto shadow = Find(scene, 0x6500);
        if (figure == 10052) {
            EXPECT_EQ(shadow.second, 150 - 10 - 68);
            EXPECT_TRUE(shadow.first == 96 || shadow.first == 97) << shadow.first;
        } else {
            EXPECT_EQ(shadow, std::make_pair(-1, -1));
            EXPECT_EQ(spritefix::CountNonZero(scene), 4);
        }
    }
}

TEST_F(Drawing, ThreeQuarterSizeFiguresAndShadows) {
    // Frames of 2 × 2, which keep one pixel at three-quarter size.
    data.Archive("role/npc11.mrg", {{"role\\65005.cp", QuadPack(1, 0x7500)}, {"role\\66002.cp", QuadPack(1, 0x7600)}});
    role = std::make_unique<Tmainrole>();
    FigureDrawing f;
    f.x = 100, f.y = 150, f.figure = 10002, f.kind = 1;
    role->DrawFigureSmall(f, scene, &owner);
    // The body at y - 12, then the frame drawer's own 39 higher; the common shadow at (x - 4, y - 20).
    EXPECT_EQ(Find(scene, 0x7100), std::make_pair(100, 150 - 12 - 39));
    EXPECT_EQ(Find(scene, 0x7500), std::make_pair(96, 150 - 20 - 39));
    // Drawn again elsewhere from the kept expansion: the same pixel there, and the pointer finds it only
    // on that pixel.
    Clear();
    f.x = 130;
    for (auto [hx, found] : {std::pair{131, false}, std::pair{130, true}}) {
        ObjectUnderPointer = nullptr;
        SpriteHitX = hx, SpriteHitY = 150 - 12 - 39;
        role->DrawFigureSmall(f, scene, &owner);
        EXPECT_EQ(Find(scene, 0x7100), std::make_pair(130, 150 - 12 - 39));
        EXPECT_EQ(ObjectUnderPointer, found ? &owner : nullptr) << hx;
    }
    ObjectUnderPointer = nullptr;
    SpriteHitX = SpriteHitY = 0;
    f.x = 100;
    Clear();
    f.shadowStyle = 1;
    role->DrawFigureSmall(f, scene, &owner);
    EXPECT_EQ(Find(scene, 0x7100), std::make_pair(100, 150 - 4 - 39));
    // Style 1's figure is drawn at full size at (x, y + 16): its 2 × 2 frame shows whole.
    EXPECT_EQ(Find(scene, 0x7600), std::make_pair(100, 166));
}

// ---- golden ------------------------------------------------------------------------------------------------

TEST(SpriteGolden, EquippedCharacterAndNpcInTwoDirectionsAtBothSizes) {
    spritefix::SpriteData data;
    using fixtures::ArtFrames;
    using fixtures::ArtPart;
    auto pack = [](ArtPart part, int frames, uint32_t hue) {
        return fixtures::BuildFramePack(ArtFrames(part, frames), fixtures::ArtPalette(hue));
    };
    data.Archive("role/boy01.mrg", {{"role\\m10000.cp1", pack(ArtPart::Body, 8, 0)},
                                    {"role\\b10s.cp1", pack(ArtPart::Shadow, 8, 0)},
                                    {"role\\m1MA01.cp1", pack(ArtPart::Robe, 8, 0)},
                                    {"role\\m1WA01.cp1", pack(ArtPart::Weapon, 8, 0)},
                                    {"role\\m1HA01.cp1", pack(ArtPart::Hat, 8, 0)}});
    data.Archive("role/npc11.mrg", {{"role\\10010w.cp", pack(ArtPart::Monster, 8, 3)},
                                    {"role\\65005.cp", pack(ArtPart::Shadow, 1, 0)}});
    // The layers' colours come from the role palettes: the art palette with the robe in variant 2's hue.
    std::array<fixtures::SpritePalette, 6> variants;
    for (int v = 0; v < 6; ++v) variants[size_t(v)] = fixtures::ArtPalette(uint32_t(v));
    std::string boy;
    for (const char* name : {"M1MA01", "M1WA01", "M1HA01"}) boy += fixtures::RolePaletteRecord(name, variants);
    data.dir.Write("share/role/boy01.pal", boy);
    const std::vector<std::string> items = {fixtures::ItemSpriteRecord(21, "", "ma0102"),
                                            fixtures::ItemSpriteRecord(22, "", "wa0100"),
                                            fixtures::ItemSpriteRecord(23, "", "ha0104")};
    Tmainrole role(items);
    auto draw = [&](Tzor_PlainPic& scene) {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) scene.Row(y)[x] = uint16_t(0x3186 + ((x / 16 + y / 16) % 2) * 0x0841);
        RoleLooks looks;
        looks.model = 1, looks.action = 1, looks.frame = 2, looks.items = {21, 22, 23};
        RoleDrawing d;
        d.drawShadow = true;
        FigureDrawing npc;
        npc.figure = 10010, npc.kind = 1, npc.frame = 1;
        for (int i = 0; i < 2; ++i) {
            looks.direction = i == 0 ? 1 : 6;
            npc.direction = looks.direction;
            d.x = 40 + i * 60, d.y = 90;
            role.DrawRole(d, looks, scene, nullptr);
            d.y = 180;
            role.DrawRoleSmall(d, looks, scene, nullptr);
            npc.x = 190 + i * 70, npc.y = 90;
            role.DrawFigure(npc, scene, nullptr);
            npc.y = 180;
            role.DrawFigureSmall(npc, scene, nullptr);
        }
    };
    Tzor_PlainPic scene(320, 200), direct(320, 200);
    draw(scene);
    auto r = fixtures::CompareToGolden("sprites_character_npc", scene);
    EXPECT_TRUE(r.ok) << r.message;
    // Merged pictures draw exactly what the layers and frames draw one by one.
    role.SetComposing(false);
    draw(direct);
    EXPECT_TRUE(std::equal(scene.Pixels, scene.Pixels + 320 * 200, direct.Pixels));
}

// A merged figure frame is kept only as large as what it shows: the frame's transparent margins are left
// out, but where index 0 has a colour of its own the whole frame shows. Either way it draws, and finds
// the owner on, exactly the pixels the frame drawn directly does.
TEST(SpriteMerged, FigureFramesKeepWhatTheyShowAndDrawTheSame) {
    const fixtures::SpritePalette clear = fixtures::ArtPalette(3);
    fixtures::SpritePalette coloured = clear;
    coloured[0] = 0x1234;
    const auto frames = fixtures::ArtFrames(fixtures::ArtPart::Monster, 8);
    spritefix::SpriteData data;
    data.Archive("role/npc11.mrg", {{"role\\10010w.cp", fixtures::BuildFramePack(frames, clear)},
                                    {"role\\10011w.cp", fixtures::BuildFramePack(frames, coloured)}});
    Tmainrole role({});
    const fixtures::PackFrame& art = frames[2 * 8 + 1];
    const auto background = [](int32_t k) { return uint16_t(0x0841 * (k % 7)); };
    for (const int32_t figure : {10010, 10011}) {
        FigureDrawing f;
        f.figure = figure, f.kind = 1, f.frame = 1, f.direction = 2, f.x = 40, f.y = 60, f.drawShadow = false;
        // Every pixel of the frame's rectangle as the hit point, once merged and once drawn directly.
        for (int32_t row = 0; row < art.height; ++row)
            for (int32_t col = 0; col < art.width; ++col) {
                void* hit[2];
                Tzor_PlainPic scene[2] = {Tzor_PlainPic(80, 80), Tzor_PlainPic(80, 80)};
                for (int i = 0; i < 2; ++i) {
                    for (int32_t k = 0; k < 80 * 80; ++k) scene[i].Pixels[k] = background(k);
                    role.SetComposing(i == 0);
                    SpriteHitX = f.x + art.x + col;
                    SpriteHitY = f.y - 52 + art.y + row;
                    ObjectUnderPointer = nullptr;
                    role.DrawFigure(f, scene[i], &role);
                    hit[i] = ObjectUnderPointer;
                }
                ASSERT_TRUE(std::equal(scene[0].Pixels, scene[0].Pixels + 80 * 80, scene[1].Pixels))
                    << figure << " at " << col << ", " << row;
                ASSERT_EQ(hit[0], hit[1]) << figure << " at " << col << ", " << row;
            }
        // The frame did draw; the coloured index 0 shows (and is hit) in the corner, which the art leaves
        // transparent.
        Tzor_PlainPic scene(80, 80);
        for (int32_t k = 0; k < 80 * 80; ++k) scene.Pixels[k] = background(k);
        SpriteHitX = f.x + art.x;
        SpriteHitY = f.y - 52 + art.y;
        ObjectUnderPointer = nullptr;
        role.SetComposing(true);
        role.DrawFigure(f, scene, &role);
        int32_t drawn = 0;
        for (int32_t k = 0; k < 80 * 80; ++k) drawn += scene.Pixels[k] != background(k);
        EXPECT_GT(drawn, 500) << figure;
        EXPECT_EQ(scene.PixelAt(SpriteHitX, SpriteHitY) == 0x1234, figure == 10011);
        EXPECT_EQ(ObjectUnderPointer != nullptr, figure == 10011);
    }
    ObjectUnderPointer = nullptr;
    SpriteHitX = SpriteHitY = 0;
}

// More figure frames than the kept pictures' budget holds: the ones given up are merged again when next
// drawn, and every draw shows what the frame drawn directly shows.
TEST(SpriteMerged, FigureFramesPastTheBudgetDrawTheSame) {
    constexpr int Side = 200, Frames = 8;
    std::vector<fixtures::PackFrame> frames;
    for (int d = 0; d < 8; ++d)
        for (int k = 0; k < Frames; ++k) {
            // A clear border and a colour of its own for each frame.
            std::string indices(size_t(Side * Side), '\0');
            for (int row = 2; row < Side - 2; ++row)
                std::fill_n(indices.begin() + row * Side + 2, Side - 4, char(1 + d * Frames + k));
            frames.push_back({-Side / 2, -150, Side, Side, std::move(indices)});
        }
    fixtures::SpritePalette palette{};
    for (int i = 1; i < 256; ++i) palette[size_t(i)] = uint16_t(0x0800 + i);
    spritefix::SpriteData data;
    data.Archive("role/npc11.mrg", {{"role\\10010w.cp", fixtures::BuildFramePack(frames, palette)}});
    Tmainrole role;
    role.SetBudgets(64 << 20, 64 << 20, 64 << 20);
    static_assert(int64_t(Side) * Side * 2 * 8 * Frames > Tmainrole::ComposedBudget);
    Tzor_PlainPic kept(240, 240), direct(240, 240);
    for (int round = 0; round < 2; ++round)
        for (int d = 0; d < 8; ++d)
            for (int k = 0; k < Frames; ++k) {
                FigureDrawing f;
                f.x = 120, f.y = 230, f.figure = 10010, f.kind = 1, f.direction = d, f.frame = k, f.drawShadow = false;
                for (Tzor_PlainPic* scene : {&kept, &direct}) {
                    std::fill(scene->Pixels, scene->Pixels + 240 * 240, uint16_t(0x0841));
                    role.SetComposing(scene == &kept);
                    role.DrawFigure(f, *scene, nullptr);
                }
                ASSERT_TRUE(std::equal(kept.Pixels, kept.Pixels + 240 * 240, direct.Pixels)) << d << " " << k;
                ASSERT_EQ(kept.PixelAt(120, 120), uint16_t(0x0800 + 1 + d * Frames + k));
            }
    EXPECT_LT(role.ComposedCount(), size_t(8 * Frames));
}

// Three-quarter-size characters and figures are kept as pictures (the layers merged, stippled frames once
// per parity of the place they land on): whatever the place, tint or stipple, they draw what the frames
// drawn one by one draw, and the pointer finds the owner on exactly the same pixels.
// The art frames of a character with its layers and shadow, and two NPC figures with their shadows.
struct SmallWorld {
    spritefix::SpriteData data;
    std::unique_ptr<Tmainrole> role;
    SmallWorld() {
        using fixtures::ArtFrames;
        using fixtures::ArtPart;
        auto pack = [](ArtPart part, int frames, uint32_t hue) {
            return fixtures::BuildFramePack(ArtFrames(part, frames), fixtures::ArtPalette(hue));
        };
        data.Archive("role/boy01.mrg", {{"role\\m10000.cp1", pack(ArtPart::Body, 8, 0)},
                                        {"role\\b10s.cp1", pack(ArtPart::Shadow, 8, 0)},
                                        {"role\\m1MA01.cp1", pack(ArtPart::Robe, 8, 0)},
                                        {"role\\m1WA01.cp1", pack(ArtPart::Weapon, 8, 0)},
                                        {"role\\m1HA01.cp1", pack(ArtPart::Hat, 8, 0)}});
        data.Archive("role/npc11.mrg", {{"role\\10010w.cp", pack(ArtPart::Monster, 8, 3)},
                                        {"role\\20484w.cp", pack(ArtPart::Monster, 8, 1)},
                                        {"role\\65005.cp", pack(ArtPart::Shadow, 1, 0)}});
        std::array<fixtures::SpritePalette, 6> variants;
        for (int v = 0; v < 6; ++v) variants[size_t(v)] = fixtures::ArtPalette(uint32_t(v));
        std::string boy;
        for (const char* name : {"M1MA01", "M1WA01", "M1HA01"}) boy += fixtures::RolePaletteRecord(name, variants);
        data.dir.Write("share/role/boy01.pal", boy);
        const std::vector<std::string> items = {fixtures::ItemSpriteRecord(21, "", "ma0102"),
                                                fixtures::ItemSpriteRecord(22, "", "wa0100"),
                                                fixtures::ItemSpriteRecord(23, "", "ha0104")};
        role = std::make_unique<Tmainrole>(items);
    }
};

// What the pointer at (x, y) is found over when `draw` draws with kept pictures, and when it draws the
// frames one by one.
template <class Draw> std::pair<void*, void*> HitsKeptAndDirect(Tmainrole& role, int x, int y, Draw&& draw) {
    SpriteHitX = x, SpriteHitY = y;
    void* found[2] = {};
    for (bool composing : {true, false}) {
        role.SetComposing(composing);
        ObjectUnderPointer = nullptr;
        draw();
        found[composing] = ObjectUnderPointer;
    }
    return {found[1], found[0]};
}

TEST(SpriteSmall, KeptPicturesDrawWhatTheFramesDrawOneByOne) {
    SmallWorld world;
    Tmainrole& role = *world.role;
    int owner = 0;
    struct Case {
        int tint;
        bool stipple;
        std::array<int16_t, 3> items;
    } cases[] = {{0, false, {21, 22, 23}}, {7, false, {21, 22, 23}}, {10, false, {21, 22, 23}},
                 {0, true, {-2, 22, 0}},   {43, false, {0, 0, 23}}};
    const std::pair<int, int> places[] = {{60, 120}, {61, 120}, {60, 121}, {-5, 40}, {315, 199}};
    auto draw = [&](const Case& c, std::pair<int, int> at, int frame, Tzor_PlainPic& scene, bool clear = true) {
        for (int y = 0; clear && y < 200; ++y)
            for (int x = 0; x < 320; ++x) scene.Row(y)[x] = uint16_t(0x3186 + ((x / 16 + y / 16) % 2) * 0x0841);
        RoleLooks looks;
        looks.model = 1, looks.action = 1, looks.frame = frame, looks.direction = frame % 8;
        looks.items = c.items, looks.tint = c.tint;
        RoleDrawing d;
        d.x = at.first, d.y = at.second, d.drawShadow = true;
        role.DrawRoleSmall(d, looks, scene, &owner);
        for (int figure : {10010, 20484}) {
            FigureDrawing npc;
            npc.figure = figure, npc.kind = 1, npc.frame = frame, npc.direction = frame % 8;
            npc.x = at.first + 70, npc.y = at.second, npc.tint = c.tint, npc.stipple = c.stipple;
            role.DrawFigureSmall(npc, scene, &owner);
        }
    };
    Tzor_PlainPic kept(320, 200), direct(320, 200);
    for (const Case& c : cases)
        for (auto at : places)
            for (int frame : {0, 3}) {
                role.SetComposing(true);
                draw(c, at, frame, kept);
                role.SetComposing(false);
                draw(c, at, frame, direct);
                ASSERT_TRUE(std::equal(kept.Pixels, kept.Pixels + 320 * 200, direct.Pixels))
                    << "tint " << c.tint << " stipple " << c.stipple << " at " << at.first << "," << at.second;
                if (frame != 0 || at.first < 0 || at.first > 100) continue;
                // The pointer on a grid of places around the drawings, both parities among them.
                for (int hy = at.second - 100; hy < at.second + 6; hy += 4)
                    for (int hx = at.first - 40; hx < at.first + 110; hx += 5) {
                        const auto [composed, plain] =
                            HitsKeptAndDirect(role, hx, hy + (hx & 1), [&] { draw(c, at, frame, kept, false); });
                        ASSERT_EQ(composed, plain) << "tint " << c.tint << " hit " << hx << "," << SpriteHitY;
                    }
            }
    ObjectUnderPointer = nullptr;
    SpriteHitX = SpriteHitY = 0;
    // Drawn again, the kept pictures are found: nothing more is kept.
    role.SetComposing(true);
    const size_t count = role.ComposedCount();
    draw(cases[0], places[1], 3, kept);
    EXPECT_EQ(role.ComposedCount(), count);
}

// The kept small pictures have a share of their own: a crowd of poses and tints beyond it is drawn
// layer by layer past the share, with the same pixels.
TEST(SpriteSmall, ManyPosesStayWithinTheSmallShareAndDrawTheSame) {
    SmallWorld world;
    Tmainrole& role = *world.role;
    Tzor_PlainPic kept(160, 160), direct(160, 160);
    int drawn = 0;
    for (int tint : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
        for (int pose = 0; pose < 64; ++pose) {
            RoleLooks looks;
            looks.model = 1, looks.action = 1, looks.frame = pose % 8, looks.direction = pose / 8;
            looks.items = {21, 22, 23}, looks.tint = tint;
            RoleDrawing d;
            d.x = 80 + pose % 2, d.y = 140, d.drawShadow = true;
            for (bool composing : {true, false}) {
                Tzor_PlainPic& scene = composing ? kept : direct;
                std::fill(scene.Pixels, scene.Pixels + 160 * 160, uint16_t(0x0841));
                role.SetComposing(composing);
                role.DrawRoleSmall(d, looks, scene, nullptr);
            }
            ASSERT_TRUE(std::equal(kept.Pixels, kept.Pixels + 160 * 160, direct.Pixels)) << tint << " " << pose;
            drawn += 2; // the character and its shadow
        }
    EXPECT_GT(spritefix::CountNonZero(kept), 0);
    EXPECT_LT(role.ComposedCount(), size_t(drawn) / 4) << role.ComposedCount();
}

// A full share keeps what it holds while the frames go on; the pictures not drawn for a second give
// their room to new ones, and the one drawn on every frame stays.
TEST(SpriteSmall, AFullShareGivesUpOnlyThePicturesNotDrawnForASecond) {
    SmallWorld world;
    Tmainrole& role = *world.role;
    const uint32_t tick = FrameTick;
    Tzor_PlainPic kept(160, 160), direct(160, 160);
    const auto draw = [&](int tint, int pose) {
        RoleLooks looks;
        looks.model = 1, looks.action = 1, looks.frame = pose % 8, looks.direction = pose / 8;
        looks.items = {21, 22, 23}, looks.tint = tint;
        RoleDrawing d;
        d.x = 80, d.y = 140, d.drawShadow = true;
        for (bool composing : {true, false}) {
            Tzor_PlainPic& scene = composing ? kept : direct;
            std::fill(scene.Pixels, scene.Pixels + 160 * 160, uint16_t(0x0841));
            role.SetComposing(composing);
            role.DrawRoleSmall(d, looks, scene, nullptr);
        }
        role.SetComposing(true);
        return std::equal(kept.Pixels, kept.Pixels + 160 * 160, direct.Pixels);
    };
    const auto crowd = [&] {
        for (int tint = 0; tint < 10; ++tint)
            for (int pose = 0; pose < 64; ++pose) ASSERT_TRUE(draw(tint, pose)) << tint << " " << pose;
    };
    FrameTick = 5000;
    crowd();
    const size_t full = role.ComposedCount();
    ASSERT_GT(full, 4u);
    crowd(); // the same crowd on the next frame: nothing is dropped, nothing more kept
    EXPECT_EQ(role.ComposedCount(), full);
    for (int step = 0; step < 6; ++step) {
        FrameTick += 250;
        ASSERT_TRUE(draw(0, 0)); // the steady character, drawn on every frame
    }
    // A pose past the share: the stale ones go; the steady character and the new pose's
    // character are what the characters' share keeps (the shadows have their own share, not full here).
    const auto characters = [&] { return role.ComposedCount() - role.KeptShadows().first; };
    ASSERT_TRUE(draw(9, 63));
    EXPECT_EQ(characters(), 2u);
    ASSERT_TRUE(draw(0, 0));
    ASSERT_TRUE(draw(9, 63));
    EXPECT_EQ(characters(), 2u);
    FrameTick = tick;
}

// A crowd of looks fills the characters' share pose after pose; the shadows, one per pose and stipple
// parity whatever the looks, stay kept past it (within their own bounded share) and draw the same.
TEST(SpriteSmall, ShadowsStayKeptPastAFullCharactersShare) {
    SmallWorld world;
    Tmainrole& role = *world.role;
    Tzor_PlainPic kept(160, 160), direct(160, 160);
    const auto crowd = [&] {
        for (int pose = 0; pose < 32; ++pose)
            for (int tint = 0; tint < 10; ++tint)
                for (int dx : {0, 1}) {
                    RoleLooks looks;
                    looks.model = 1, looks.action = 1, looks.frame = pose % 8, looks.direction = pose / 8;
                    looks.items = {21, 22, 23}, looks.tint = tint;
                    RoleDrawing d;
                    d.x = 80 + dx, d.y = 140, d.drawShadow = true;
                    for (bool composing : {true, false}) {
                        Tzor_PlainPic& scene = composing ? kept : direct;
                        std::fill(scene.Pixels, scene.Pixels + 160 * 160, uint16_t(0x0841));
                        role.SetComposing(composing);
                        role.DrawRoleSmall(d, looks, scene, nullptr);
                    }
                    ASSERT_TRUE(std::equal(kept.Pixels, kept.Pixels + 160 * 160, direct.Pixels))
                        << pose << " " << tint << " " << dx;
                }
        role.SetComposing(true);
    };
    crowd();
    const auto [shadows, bytes] = role.KeptShadows();
    EXPECT_EQ(shadows, 64u) << "every pose at both parities";
    EXPECT_LE(bytes, 144 << 10);
    const size_t count = role.ComposedCount();
    EXPECT_LT(count - shadows, 32u * 10u) << "the characters' share is full";
    crowd(); // the next frame finds them all
    EXPECT_EQ(role.KeptShadows().first, shadows);
    EXPECT_EQ(role.ComposedCount(), count);
}

} // namespace

namespace {

// Kept colours drawn stippled match the frame drawn stippled index by index, for runs of every width
// from 1 to 40 starting at either parity, a colour the recolour table makes 0 inside a run, both
// placement parities and every edge of the target.
TEST(SpriteShadow, KeptColoursStippleAsTheFrameDoes) {
    constexpr int W = 48, H = 40;
    std::vector<uint8_t> pixels(W * H, 0);
    for (int row = 0; row < H; ++row) {
        const int left = row % 5, width = row + 1;
        for (int j = left; j < std::min(left + width, W); ++j) pixels[size_t(row * W + j)] = uint8_t(1 + (j + row) % 7);
    }
    IndexRuns runs;
    runs.Build(pixels.data(), W, H);
    std::array<uint16_t, 256> palette{};
    for (int i = 1; i < 256; ++i) palette[size_t(i)] = uint16_t(0x1000 * i + 0x21 * i);
    std::vector<uint16_t> table(65536);
    for (int c = 0; c < 65536; ++c) table[size_t(c)] = c == palette[3] ? 0 : uint16_t(c ^ 0x0842);
    for (const IndexRuns* frameRuns : {static_cast<const IndexRuns*>(&runs), static_cast<const IndexRuns*>(nullptr)})
        for (const uint16_t* recolour : {static_cast<const uint16_t*>(nullptr), static_cast<const uint16_t*>(table.data())}) {
            const FrameView f{pixels.data(), W, H, frameRuns};
            Tzor_PlainPic colours;
            ASSERT_GT(KeepFrameColours(colours, f, palette.data(), recolour), 0);
            for (auto [x, y] : {std::pair{10, 10}, {11, 10}, {-7, -3}, {-8, 30}, {60, 5}, {61, 44}}) {
                Tzor_PlainPic kept(100, 60), direct(100, 60);
                for (Tzor_PlainPic* scene : {&kept, &direct})
                    for (int i = 0; i < 100 * 60; ++i) scene->Pixels[i] = uint16_t(0x0841 + i);
                DrawKeptStipple(kept, x, y, colours, nullptr);
                DrawFrameDirect(direct, x, y, f, palette.data(), recolour, true, nullptr);
                ASSERT_TRUE(std::equal(kept.Pixels, kept.Pixels + 100 * 60, direct.Pixels))
                    << x << "," << y << " runs " << (frameRuns != nullptr) << " table " << (recolour != nullptr);
                int owner = 0;
                for (int hy = y - 1; hy <= y + H; hy += 2)
                    for (int hx = x - 1; hx <= x + W; ++hx) {
                        SpriteHitX = hx, SpriteHitY = hy;
                        void* found[2];
                        ObjectUnderPointer = nullptr;
                        DrawKeptStipple(kept, x, y, colours, &owner);
                        found[0] = ObjectUnderPointer;
                        ObjectUnderPointer = nullptr;
                        DrawFrameDirect(direct, x, y, f, palette.data(), recolour, true, &owner);
                        found[1] = ObjectUnderPointer;
                        ASSERT_EQ(found[0], found[1]) << "hit " << hx << "," << hy;
                    }
            }
        }
    ObjectUnderPointer = nullptr;
    SpriteHitX = SpriteHitY = 0;
}

// The full-size ground shadow drawn from its kept colours puts down the pixels, and takes the hits, that
// the frame drawn index by index does: recolour tables or none, both stipple parities, cut at every edge.
TEST(SpriteShadow, KeptFullSizeShadowsDrawWhatTheFrameDraws) {
    SmallWorld world;
    Tmainrole& role = *world.role;
    int owner = 0;
    const int tints[] = {0, 5, 17, 25, 35};
    const std::pair<int, int> places[] = {{60, 120}, {61, 120}, {60, 121}, {-20, 60}, {300, 199}, {150, 10}};
    auto draw = [&](int tint, std::pair<int, int> at, int frame, Tzor_PlainPic& scene, bool clear = true) {
        for (int y = 0; clear && y < 200; ++y)
            for (int x = 0; x < 320; ++x) scene.Row(y)[x] = uint16_t(0x3186 + ((x / 16 + y / 16) % 2) * 0x0841);
        RoleLooks looks;
        looks.model = 1, looks.action = 1, looks.frame = frame, looks.direction = frame % 8;
        looks.items = {0, 0, 0}, looks.tint = tint;
        RoleDrawing d;
        d.x = at.first, d.y = at.second, d.drawShadow = true;
        role.DrawRole(d, looks, scene, &owner);
    };
    Tzor_PlainPic kept(320, 200), direct(320, 200);
    for (int tint : tints)
        for (auto at : places)
            for (int frame : {0, 3}) {
                for (int pass = 0; pass < 2; ++pass) { // kept on the first draw, found on the second
                    role.SetComposing(true);
                    draw(tint, at, frame, kept);
                    role.SetComposing(false);
                    draw(tint, at, frame, direct);
                    ASSERT_TRUE(std::equal(kept.Pixels, kept.Pixels + 320 * 200, direct.Pixels))
                        << "tint " << tint << " at " << at.first << "," << at.second << " pass " << pass;
                }
                if (frame != 0 || at.first != 60) continue;
                for (int hy = at.second - 100; hy < at.second + 10; hy += 3)
                    for (int hx = at.first - 50; hx < at.first + 50; hx += 3) {
                        const auto [composed, plain] =
                            HitsKeptAndDirect(role, hx, hy, [&] { draw(tint, at, frame, kept, false); });
                        ASSERT_EQ(composed, plain) << "tint " << tint << " hit " << hx << "," << hy;
                    }
            }
    ObjectUnderPointer = nullptr;
    SpriteHitX = SpriteHitY = 0;
    // One kept shadow per pose and recolour table, whatever the place.
    role.SetComposing(true);
    const size_t shadows = role.KeptShadows().first;
    EXPECT_GE(shadows, 2u);
    draw(0, {61, 121}, 3, kept);
    EXPECT_EQ(role.KeptShadows().first, shadows);
}

} // namespace
