// Gathering work and farm plots: the work areas of the maps, starting work with a tool, the 8-second work
// clock, the tilling clock and the shared growth clock of the plots.
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "features/stalls/vosk_work.h"
#include "media/zor_file.h"
#include "support/scene_data.h"
#include "support/tempdir.h"
#include "world/vosk_draw.h"
#include "items_fixture.h"
#include "support/captured_notices.h"

namespace {

using namespace itemstest;

struct GatheringWork : PointerItemBench {
    std::unique_ptr<CapturedNotices> said;
    // The terrain renderer, whose pick under the pointer names the work target, reads the world-map
    // base files of a small data folder.
    static inline std::unique_ptr<TempDir> data;
    std::unique_ptr<Made<TVosk_Draw>> terrainMade;

    static void SetUpTestSuite() {
        data = std::make_unique<TempDir>();
        fixtures::WriteSceneData(data->path());
    }
    static void TearDownTestSuite() { data.reset(); }

    void SetUp() override {
        PointerItemBench::SetUp();
        said = std::make_unique<CapturedNotices>(CapturedNotices::Keep::Utf8);
        SetRoots(data->path(), data->path());
        if (!find<TVosk_Draw>()) terrainMade = std::make_unique<Made<TVosk_Draw>>();
        SetMap(1500);
        // A seed, kept on the fourth bag page.
        (*items)->SetRecord(40, fixtures::ItemRecordBytes(fixtures::MakeItem(44201, "seed", 34, 100, 1)));
        role().attrs[22] = 100;  // essence
        Drain();
    }
    void TearDown() override {
        said.reset();
        terrainMade.reset();
        SetRoots(".", ".");
        PointerItemBench::TearDown();
    }
    TVosk_Work& work() { return the<TVosk_Work>(); }
    // The terrain renderer's pick under the pointer: the work target's kind and the farm plot there.
    static TVosk_Draw& terrain() { return the<TVosk_Draw>(); }
    void SetMap(uint16_t map) { men().OwnCharacter()->mapNumber = map; }
    void Drain() { Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing(); }
    // The messages queued since the last drain: type, then the fields after the sequence number.
    std::vector<std::string> Requests() {
        std::vector<std::string> out;
        for (const std::string& m : Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing()) {
            const uint8_t type = static_cast<uint8_t>(m[0]);
            // 0x5B carries no sequence number or check byte.
            out.push_back(type == 0x5B ? m : m.substr(0, 1) + m.substr(5, m.size() - 6));
        }
        return out;
    }
    static std::string Gather(int sub, int kind, int area, uint16_t item, uint16_t value = 0, uint8_t uses = 1) {
        std::string m = bytes::Of({0x5A, sub, kind, area});
        bytes::PutU16(m, item);
        bytes::PutU16(m, value);
        bytes::PutU8(m, uses);
        return m;
    }
    static std::string Till(int plot, int mode, uint16_t item) {
        std::string m = bytes::Of({0x5C, plot, mode});
        bytes::PutU16(m, item);
        bytes::PutU16(m, 0);
        bytes::PutU8(m, 1);
        return m;
    }
    const std::vector<std::string>& texts() { return said->texts; }
};

TEST(WorkAreas, SearchRunsOfTheMap) {
    struct Case {
        int32_t map, x, y, kind, area;
    };
    const Case cases[] = {
        {1500, 7600, 2800, 1, 1},     // inside tree area 1
        {2500, 7600, 2800, 1, -1},    // maps 2000.. search trees 6..10 only
        {1500, 7500, 2731, 1, 1},     // left and top edges are inside
        {1500, 8120, 2800, 1, -1},    // the right edge is outside
        {1500, 7600, 3248, 1, -1},    // the bottom edge is outside
        {9141, 100, 200, 3, 59},      // mining 58..60 only
        {9141, 250, 400, 3, 58},
        {9141, 600, 500, 1, -1},      // no tree area there (41 would hold it)
        {9141, 200, 600, 2, -1},      // nor a fishing area
        {9122, 600, 700, 1, 57},      // trees: area 57 only
        {9122, 200, 100, 1, -1},      // 41 is not searched for trees
        {9122, 300, 500, 3, 41},      // mining searches 41..45
        {9123, 200, 200, 3, 60},
        {9350, 8200, 3600, 1, 53},    // 50..59, cut at the table's 57
        {500, 7600, 2800, 1, -1},     // maps below 1000 name no area
        {1500, 7600, 2800, 5, -1},    // no such kind
    };
    for (const Case& c : cases)
        EXPECT_EQ(TVosk_Work::FindWorkAreaOnMap(c.map, c.x, c.y, c.kind), c.area)
            << "map " << c.map << " (" << c.x << ", " << c.y << ") kind " << c.kind;
}

TEST(WorkAreas, ToolKinds) {
    const std::pair<uint16_t, uint8_t> cases[] = {{45010, 1}, {45423, 1}, {45002, 2}, {45425, 2}, {45007, 3},
                                                  {45421, 3}, {16121, 4}, {55048, 4}, {59696, 4}, {59631, 0},
                                                  {45014, 5}, {45428, 5}, {45011, 0}, {0, 0}};
    for (auto [item, kind] : cases) EXPECT_EQ(TVosk_Work::GetToolWorkKind(item), kind) << item;
}

TEST_F(GatheringWork, StartWorkSendsTheStartForTheTargetUnderThePointer) {
    terrain().pickedWorkKind = 1;
    EXPECT_TRUE(work().StartWork(7600, 2800, 45010, 3, 9));
    EXPECT_EQ(Requests(), std::vector<std::string>{Gather(1, 1, 1, 45010, 3, 9)});
    EXPECT_EQ(texts().back(), "砍树...");

    // A tool that does not fit the target, and a tool that does no work: silently nothing.
    EXPECT_FALSE(work().StartWork(7600, 2800, 45007, 0, 1));
    EXPECT_FALSE(work().StartWork(7600, 2800, 12345, 0, 1));
    terrain().pickedWorkKind = -1;
    EXPECT_FALSE(work().StartWork(7600, 2800, 45010, 0, 1));
    EXPECT_TRUE(Requests().empty());

    // Outside every area the work's text shows but nothing is sent, fishing included.
    for (auto [kind, tool] : {std::pair{1, 45010}, std::pair{2, 45001}, std::pair{3, 45007}}) {
        terrain().pickedWorkKind = kind;
        EXPECT_FALSE(work().StartWork(50, 50, static_cast<uint16_t>(tool), 0, 1)) << kind;
    }
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(texts().back(), "挖矿...");
}

TEST_F(GatheringWork, EssenceAndLevelRefusals) {
    terrain().pickedWorkKind = 1;
    // need = 30 - (strength + constitution) / 8: 30 - 80/8 = 20.
    role().attrs[30] = 40;
    role().attrs[36] = 40;
    role().attrs[22] = 19;
    EXPECT_FALSE(work().StartWork(7600, 2800, 45010, 0, 1));
    EXPECT_EQ(texts().back(), "(精力不足)好..累..喔....");
    role().attrs[22] = 20;  // exactly the need passes
    EXPECT_TRUE(work().StartWork(7600, 2800, 45010, 0, 1));
    role().attrs[30] = 120;
    role().attrs[36] = 128;
    role().attrs[22] = 0;  // the need is negative
    EXPECT_TRUE(work().StartWork(7600, 2800, 45010, 0, 1));
    Drain();

    // Mining area 59 needs mining at 100 unless the level is waived.
    SetMap(9141);
    terrain().pickedWorkKind = 3;
    EXPECT_FALSE(work().StartWork(100, 200, 45007, 0, 1));
    EXPECT_EQ(texts().back(), "等级不足 无法在此工作区工作");
    role().lifeSkills[4] = {1, 6, 100, 0};
    EXPECT_TRUE(work().StartWork(100, 200, 45007, 0, 1));
    role().lifeSkills[4] = {1, 6, 99, 0};
    work().miningLevelWaived = true;
    EXPECT_TRUE(work().StartWork(100, 200, 45007, 0, 1));
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(GatheringWork, WorkClockSendsOneStepPerEightSeconds) {
    terrain().pickedWorkKind = 2;
    ASSERT_TRUE(work().StartWork(6400, 4200, 45001, 0, 1));
    Drain();
    the<Tzor_Cursor>().mode = 22;
    const uint32_t t0 = FrameTick;
    auto tickAt = [&](uint32_t ms) {
        FrameTick = t0 + ms;
        work().WorkTick(45001, 0, 1);
        return Requests();
    };
    EXPECT_TRUE(tickAt(0).empty());
    EXPECT_EQ(work().activity, 2);
    EXPECT_TRUE(tickAt(7999).empty());
    EXPECT_TRUE(tickAt(8000).empty());
    EXPECT_EQ(tickAt(8001), std::vector<std::string>{Gather(2, 2, 1, 45001)});
    EXPECT_EQ(work().workCarry, 1u);
    // One long gap sends one step and carries at most two seconds.
    EXPECT_EQ(tickAt(28001).size(), 1u);
    EXPECT_EQ(work().workCarry, 2000u);
    EXPECT_EQ(tickAt(34001).size(), 0u);  // 6000 + the 2000 carried: not yet past 8000
    EXPECT_EQ(tickAt(34002).size(), 1u);
    // A tool that no longer fits spends the interval without a request.
    FrameTick = t0 + 50000;
    work().WorkTick(45010, 0, 1);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(work().workStart, t0 + 50000);

    // The pointer leaving mode 22 stops the work and tells the server.
    the<Tzor_Cursor>().mode = 0;
    role().workProgress = 5;
    work().WorkTick(45001, 0, 1);
    EXPECT_EQ(Requests(), std::vector<std::string>{bytes::Of({0x5A, 3, 0, 0, 0, 0, 0, 0, 0})});
    EXPECT_EQ(role().workProgress, 0);
    EXPECT_EQ(work().workStart, 0u);
    EXPECT_EQ(work().activity, 0);
    EXPECT_EQ(work().targetKind, 2);  // stopping keeps the target
}

TEST_F(GatheringWork, AreaStates) {
    work().SetAreaState(1, 57, 300);
    work().SetAreaState(2, 54, 1);  // beyond the fishing table: nothing stored
    EXPECT_EQ(work().AreaState(1, 57), 1);
    EXPECT_EQ(work().AreaState(2, 54), 0);
    the<Tzor_Cursor>().mode = 22;
    terrain().workPickMode = true;
    role().workProgress = 5;
    work().SetAreaState(9, 1, 0);  // value 0 ends the work pointer whatever the kind
    EXPECT_EQ(the<Tzor_Cursor>().mode, 0);
    EXPECT_EQ(role().workProgress, 0);
    EXPECT_FALSE(terrain().workPickMode);
}

TEST_F(GatheringWork, SowingAndTillingStartOnAPlot) {
    terrain().pickedWorkKind = 4;
    terrain().pickedGroundIndex = 7;
    EXPECT_FALSE(work().StartWork(0, 0, 45014, 0, 1));  // nothing sown: no request, no notice
    EXPECT_TRUE(work().StartWork(0, 0, 44201, 0, 1));
    std::string sow = bytes::Of({0x5B, 7});
    bytes::PutU16(sow, 44201);
    EXPECT_EQ(Requests(), std::vector<std::string>{sow});
    EXPECT_EQ(texts().back(), "播种...");
    // Nothing changes locally until the server's answer.
    EXPECT_EQ(work().GetPlot(7).seed, 0);
    work().PlantSeed(scenetest::OwnId, 7, 44201);
    EXPECT_EQ(work().area, 7);
    EXPECT_TRUE(work().StartWork(0, 0, 45014, 0, 1));
    EXPECT_EQ(Requests(), std::vector<std::string>{Till(7, 1, 45014)});
    terrain().pickedGroundIndex = 21;
    EXPECT_FALSE(work().StartWork(0, 0, 44201, 0, 1));
    EXPECT_TRUE(Requests().empty());
}

TEST_F(GatheringWork, TillingTakesSeventeenSeconds) {
    work().PlantSeed(OtherId, 3, 44201);
    work().targetKind = 4;
    work().area = 3;
    the<Tzor_Cursor>().mode = 22;
    const uint32_t t0 = FrameTick;
    struct Step {
        uint32_t ms;
        uint8_t stage;
        bool finished;
    };
    const Step steps[] = {{0, 1, false},     {3999, 1, false},  {4000, 2, false},  {8000, 3, false},
                          {12000, 4, false}, {16000, 5, false}, {17000, 5, false}, {17001, 0, true}};
    for (const Step& s : steps) {
        FrameTick = t0 + s.ms;
        work().WorkTick(45014, 0, 1);
        EXPECT_EQ(work().activity, 4);
        const auto sent = Requests();
        if (s.finished) {
            EXPECT_EQ(sent, std::vector<std::string>{Till(3, 2, 45014)}) << s.ms;
            EXPECT_EQ(work().GetPlot(3).seed, 0);
            EXPECT_EQ(work().GetPlot(3).owner, OtherId);
            EXPECT_EQ(work().area, 0);
            EXPECT_EQ(the<Tzor_Cursor>().mode, 0);
            EXPECT_EQ(work().workStart, 0u);
        } else {
            EXPECT_TRUE(sent.empty()) << s.ms;
            EXPECT_EQ(work().GetPlot(3).stage, s.stage) << s.ms;
        }
    }
}

TEST_F(GatheringWork, GrowthPassSharesOneClock) {
    for (int32_t plot : {2, 4, 20}) {
        work().PlantSeed(OtherId, plot, 44201);
        work().SetPlotFlag(OtherId, plot);
    }
    work().PlantSeed(OtherId, 6, 44202);  // sown but its clock not started
    const uint32_t t0 = FrameTick;
    work().GrowPlots();  // the first pass only starts the clock
    work().GrowPlots();  // nor does a pass without time passed touch a plot
    EXPECT_EQ(work().GetPlot(2).elapsed, 1u);
    // Plot 2 takes the gap, plot 4 the gap plus the carry plot 2 left behind.
    FrameTick = t0 + 3000;
    work().GrowPlots();
    EXPECT_EQ(work().GetPlot(2).stage, 1);
    EXPECT_EQ(work().GetPlot(2).elapsed, 3000u);
    EXPECT_EQ(work().GetPlot(4).stage, 2);  // 3000 + carry 3000 = 6000: one stage
    EXPECT_EQ(work().GetPlot(4).elapsed, 2000u);
    EXPECT_EQ(work().growthCarry, 2000u);
    // One 50-second gap: 12 stages, past the last one, back to 0.
    FrameTick = t0 + 53000;
    work().GrowPlots();
    EXPECT_EQ(work().GetPlot(2).stage, 0);
    EXPECT_EQ(work().GetPlot(4).stage, 0);
    EXPECT_EQ(work().GetPlot(2).seed, 44201);  // the seed stays until the server clears it
    // Plot 20 and the plot whose clock has not started are never aged.
    EXPECT_EQ(work().GetPlot(20).stage, 1);
    EXPECT_EQ(work().GetPlot(20).elapsed, 1u);
    EXPECT_EQ(work().GetPlot(6).stage, 1);
    EXPECT_EQ(work().GetPlot(6).elapsed, 0u);
}

TEST_F(GatheringWork, PlotUpdates) {
    role().Page(4).slots[0] = {44201, 0, 100, 1, 0, 0};  // a seed stack: uses at its maximum
    role().Page(4).length = 1;
    work().PlantSeed(OtherId, 5, 44201);  // another player's seed: area and bag unchanged
    EXPECT_EQ(work().area, -1);
    EXPECT_EQ(Held(44201), 1);
    work().PlantSeed(scenetest::OwnId, 5, 44201);
    EXPECT_EQ(work().area, 5);
    EXPECT_EQ(Held(44201), 0);

    work().SetPlotUsed(7, 2);
    EXPECT_EQ(work().GetPlot(7).stage, 2);
    work().PlantSeed(OtherId, 7, 44203);
    work().SetPlotUsed(7, 2);
    EXPECT_EQ(work().GetPlot(7).seed, 44203);
    EXPECT_EQ(work().GetPlot(7).elapsed, 0u);
    work().SetPlotUsed(7, 0);
    EXPECT_EQ(work().GetPlot(7).seed, 0);

    work().SetPlotState(8, 3, 3, 44204);
    EXPECT_EQ(work().GetPlot(8).elapsed, 3000u);
    // A child's sown plot keeps its own state against the server's list.
    work().PlantSeed(30'000'001, 9, 44205);
    work().SetPlotState(9, 0, 0, 0);
    EXPECT_EQ(work().GetPlot(9).seed, 44205);
    // Plot numbers outside 1..20 change nothing.
    for (int32_t bad : {0, 21, -1}) {
        work().PlantSeed(scenetest::OwnId, bad, 44201);
        work().SetPlotUsed(bad, 3);
        work().SetPlotState(bad, 3, 3, 1);
        work().SetPlotFlag(0, bad);
    }
    EXPECT_EQ(work().area, 5);
}

}  // namespace
