// The building scene: where a press and a release land, what they send, which pictures the holders get
// and what is drawn.
#include "sea/build_ship_fixture.h"

#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/font_writer.h"
#include "support/shipyard_art.h"

using namespace bsfix;

namespace {

// Adds the picture archive to the construction tests. The base fixture has already made the model
// when the archive is written, so pictures can only be loaded afterwards, and a test has to enter
// the building scene before it relies on them.
struct BuildShipSceneTest : BuildShipTest {
    fixtures::TempDataRoot root;
    void SetUp() override {
        BuildShipTest::SetUp();
        root.Write(TDask_BuildShip::Archive, fixtures::ShipyardArchive());
    }
    // The middle of a hit area.
    static std::pair<int32_t, int32_t> Mid(const TDask_BuildShip::HitArea& a) {
        return {(a.left + a.right) / 2, (a.top + a.bottom) / 2};
    }
    // Areas and columns count from 1 as the model's own numbers do, hence the subtraction for the
    // arrays.
    std::pair<int32_t, int32_t> ShipArea(int32_t a) { return Mid(M().shipAreas[static_cast<size_t>(a - 1)]); }
    std::pair<int32_t, int32_t> Column(int32_t c) { return Mid(M().columnAreas[static_cast<size_t>(c - 1)]); }
    void Drag(std::pair<int32_t, int32_t> from, std::pair<int32_t, int32_t> to) {
        M().MouseDown(from.first, from.second);
        M().MouseUp(to.first, to.second);
    }
};

// HitTest returns the number of the area counted from 1, or -1 when the point is in none. Columns
// are 83 apart and the left edge belongs to the area: 77 + 83 * 6 = 575 still hits column 7, while
// 76 lies just left of column 1.
TEST_F(BuildShipSceneTest, HitAreasFollowTheScreenLayout) {
    EXPECT_EQ(TDask_BuildShip::HitTest(M().workerAreas.data(), 4, 760, 300), 3);
    EXPECT_EQ(TDask_BuildShip::HitTest(M().columnAreas.data(), 7, 77 + 83 * 6, 529), 7);
    EXPECT_EQ(TDask_BuildShip::HitTest(M().columnAreas.data(), 7, 76, 529), -1);
    EXPECT_EQ(M().shipAreas[16].left, 478);
    EXPECT_EQ(M().shipAreas[20].left, 442);
    EXPECT_EQ(TDask_BuildShip::HitTest(&M().discardArea, 1, 730, 560), 1);
}

// Areas from 13 on are the cells of strip 1, so the ship place is the strip's start plus the area
// minus 13. Start 14 turns area 13 into place 14, and start 16 turns area 17 into place 20. A drop
// is sent only if the ship has that place and the fitting class agrees.
TEST_F(BuildShipSceneTest, StockPartDropsOnTheShip) {
    struct Case {
        const char* what;
        int32_t strip1, area;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"the cabin while strip 1 starts at 13", 13, 13, {}},
        {"area 13 while strip 1 starts at 14", 14, 13, {Bytes({156, 6, 3, 14, 61, 2})}},
        {"place 7, present on no ship", 13, 7, {}},
        {"place 8", 13, 8, {}},
        {"a place of another fitting class", 13, 1, {}},
        {"a place the ship type lacks", 16, 17, {}},  // strip 1 cell 5 shows place 20, absent on type 3
    };
    for (const Case& c : cases) {
        EnterAsCaptain({}, 3);
        Stock({{61, 2}});
        M().strip1Start = c.strip1;
        Drag(Column(1), ShipArea(c.area));
        EXPECT_EQ(Sent(), c.sent) << c.what;
        // After a request the drag state stays set until the answer clears it. A refused drop
        // clears it at once.
        EXPECT_EQ(M().dragState, c.sent.empty() ? 0 : 1) << c.what;
    }
}

TEST_F(BuildShipSceneTest, ShipPartsAreTakenOffOrDiscardedByDrag) {
    EnterAsCaptain(Bytes({14, 61, 9, 1, 11, 4}));
    Stock({{12, 3}});
    // The cabin never moves; with strip 1 at 14 area 13 picks up place 14.
    M().MouseDown(ShipArea(13).first, ShipArea(13).second);
    EXPECT_EQ(M().dragState, 0);
    M().strip1Start = 14;
    M().MouseDown(ShipArea(13).first, ShipArea(13).second);
    // The state records area 13, where the press landed, and not place 14, which the strip shows
    // there.
    EXPECT_EQ(M().dragState, 113);
    M().MouseUp(ShipArea(2).first, ShipArea(2).second);  // onto another ship place: nothing
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(M().dragState, 0);

    // The stock has a single page, so column 3 is empty. Any column will do as the target, because
    // the page is chosen only when the answer arrives. The held copy is made together with the
    // request.
    Drag(ShipArea(13), Column(3));
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({156, 20, 3, 14})});
    EXPECT_TRUE(M().heldFlag);
    EXPECT_EQ(M().held.partId, 61);

    Drag(ShipArea(1), {730, 560});
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({156, 5, 3, 1, 11, 4})});
    // A stock part is discarded with place 0 in the message, where a ship part gives its own place
    // number.
    Drag(Column(1), {730, 560});
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({156, 5, 3, 0, 12, 3})});
    EXPECT_EQ(M().dragState, 0);
}

TEST_F(BuildShipSceneTest, OnlyTheCaptainHandlesParts) {
    M().captainId = OtherId;
    M().HandleMessage(Body(4, Bytes({3, 6, 1}) + "S" + Bytes({1, 11, 4})));
    Stock({{12, 3}});
    M().MouseDown(Column(1).first, Column(1).second);
    M().MouseDown(ShipArea(1).first, ShipArea(1).second);
    M().MouseDown(Mid(M().workerAreas[0]).first, Mid(M().workerAreas[0]).second);
    EXPECT_EQ(notes.texts, std::vector<std::string>(3, "你不是船长，无法使用"));
    EXPECT_EQ(M().dragState, 0);
    M().dragState = 1;  // even a stale drag sends nothing for a worker
    M().MouseUp(730, 560);
    EXPECT_TRUE(Sent().empty());

    // The captain's press on an empty worker place opens the item window; then the scene waits.
    M().captainId = OwnId;
    M().dragState = 0;
    M().MouseDown(Mid(M().workerAreas[0]).first, Mid(M().workerAreas[0]).second);
    EXPECT_TRUE(M().itemWindowOpen);
    // While the item window is open the captain's presses are ignored, so this one starts no drag.
    M().MouseDown(Column(1).first, Column(1).second);
    EXPECT_EQ(M().dragState, 0);
}

// An install on a strip place already in view reloads just that cell: place 30 with strip 2 at 28
// is index 2. A place out of view moves its strip instead.
TEST_F(BuildShipSceneTest, InstallsOnStripPlacesMoveOrReloadTheStrip) {
    EnterAsCaptain();
    Stock({{61, 1}, {62, 1}, {62, 2}, {62, 3}});
    // Each cell picture is marked; a reloaded cell is a fresh picture without the mark.
    for (auto& p : M().strip2Pictures) {
        ASSERT_TRUE(p);
        p->OffsetX = 77;
    }
    M().HandleMessage(Body(11, Bytes({30, 61, 1})));
    EXPECT_EQ(M().strip2Start, 28);
    for (size_t i = 0; i < M().strip2Pictures.size(); ++i) EXPECT_EQ(M().strip2Pictures[i]->OffsetX == 77, i != 2) << i;
    EXPECT_EQ(M().Ship(30).partId, 61);

    struct Case {
        int32_t place, strip1, strip2;
    };
    // The cases build on each other. A strip moves to start at the new place, but not so far that
    // it runs past its last one: 41 stops strip 2 at 39, and 26 stops strip 1 at 23. Places 20 and
    // 14 fit as starts. Strip 2 stays at 39 through the cases that concern strip 1.
    for (const Case c : {Case{41, 13, 39}, Case{20, 20, 39}, Case{26, 23, 39}, Case{14, 14, 39}}) {
        M().HandleMessage(Body(11, Bytes({c.place, 62, 1})));
        EXPECT_EQ(M().strip1Start, c.strip1) << c.place;
        EXPECT_EQ(M().strip2Start, c.strip2) << c.place;
    }
    EXPECT_EQ(M().dragState, 0);
}

TEST_F(BuildShipSceneTest, PartsBelow100ShowTheirFinishedStageAndLargerIdsShowWhole) {
    EnterAsCaptain(Bytes({4, 23, 1, 14, 105, 1}));
    Stock({{105, 1}, {23, 5}});
    Tzor_PlainPic target;
    target.SetSize(800, 600);
    M().Draw(target);
    const auto at = [&](int32_t x, int32_t y) { return target.Row(y)[x]; };
    const auto& place4 = M().shipAreas[3];
    // The point 20 right and 12 down lies on the part picture, and the point 1 by 1 on the frame
    // around it. The fixture art gives each part and stage its own colour, so one pixel identifies
    // the picture.
    EXPECT_EQ(at(place4.left + 20, place4.top + 12), fixtures::ShipyardPartColour(23, 3));
    EXPECT_EQ(at(place4.left + 1, place4.top + 1), fixtures::ShipyardFrameColour);
    const auto& cell2 = M().shipAreas[13];  // strip 1 cell 2: place 14
    EXPECT_EQ(at(cell2.left + 20, cell2.top + 12), fixtures::ShipyardPartColour(105, 3));
    const auto& col1 = M().columnAreas[0];  // page 1: 105 (10 sorts before 2)
    EXPECT_EQ(at(col1.left + 20, col1.top + 12), fixtures::ShipyardPartColour(105, 3));
    const auto& col2 = M().columnAreas[1];
    EXPECT_EQ(at(col2.left + 20, col2.top + 12), fixtures::ShipyardPartColour(23, 3));
}

// The stage rises once per 10,001 ms in these steps and stops at 3. The tick at 15,000 comes only
// 4,999 ms after the first and changes nothing.
TEST_F(BuildShipSceneTest, WorkersChangePictureWithTheirStage) {
    EnterAsCaptain();
    M().HandleMessage(Body(7, I32(OtherId) + Bytes({1, 23})));
    M().HandleMessage(Body(7, I32(OtherId) + Bytes({2, 61})));
    Tzor_PlainPic target;
    target.SetSize(800, 600);
    const auto worker = [&](int32_t place) {
        const auto& a = M().workerAreas[static_cast<size_t>(place - 1)];
        M().Draw(target);
        return target.Row(a.top + 17 + 25)[a.left + 13 + 25];  // the body of the figure
    };
    // This reads the pixels that the worker check has just drawn. It must be called after that one
    // in each step, or it would see the picture of the step before.
    const auto part = [&](int32_t place) {
        const auto& a = M().workerAreas[static_cast<size_t>(place - 1)];
        return target.Row(a.top + 5 + 12)[a.left + 5 + 20];
    };
    struct Step {
        uint32_t now;
        int32_t stage;
        uint16_t worker1, worker2;
    };
    const Step steps[] = {
        {10'001, 1, fixtures::ShipyardWorkerColour(3), fixtures::ShipyardWorkerColour(4)},
        {15'000, 1, fixtures::ShipyardWorkerColour(3), fixtures::ShipyardWorkerColour(4)},
        {20'002, 2, fixtures::ShipyardWorkerColour(1), fixtures::ShipyardWorkerColour(4)},
        {30'003, 3, fixtures::ShipyardWorkerColour(2), fixtures::ShipyardWorkerColour(4)},
        {40'004, 3, fixtures::ShipyardWorkerColour(2), fixtures::ShipyardWorkerColour(4)},
    };
    for (const Step& s : steps) {
        M().Tick(s.now);
        EXPECT_EQ(M().stage[0], s.stage) << s.now;
        EXPECT_EQ(worker(1), s.worker1) << s.now;
        EXPECT_EQ(worker(2), s.worker2) << s.now;
        EXPECT_EQ(part(1), fixtures::ShipyardPartColour(23, s.stage)) << s.now;
    }
    const uint8_t frame = M().frame[0];
    M().Tick(40'064);
    EXPECT_EQ(M().frame[0], frame);  // 60 ms is not yet more than 60 ms
    M().Tick(40'065);
    // The last frame change was at 40,004, so 40,065 is 61 ms later and moves on by one. The eight
    // frames run in a circle, with 7 followed by 0.
    EXPECT_EQ(M().frame[0], (frame + 1) % 8);
}

}  // namespace
