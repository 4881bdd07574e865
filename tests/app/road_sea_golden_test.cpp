// The sea's golden pictures, drawn by the real client against the practice server on the data kit's
// folders: the sailor's ship at night among the other ships and the NPC ship on map 9804, and the
// sailor standing on its deck. The server's moves arrive on whatever frame the link brings them, so
// the picture is taken with every ship, figure, frame and clock set to fixed values first.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "road_fixture.h"
#include "datakit_folder.h"

#include "app/scene_wiring.h"
#include "base/frametick.h"
#include "base/global.h"
#include "devserver/practice_sea.h"
#include "sea/dask_boatmanager.h"
#include "media/mainrole.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "platform/surface.h"
#include "support/golden.h"
#include "support/tempdir.h"
#include "ui/zor_cursor.h"
#include "sea/sea_deck.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

struct SeaGoldenRoad : GameRoad {
    std::string oldData, oldProgram;
    bool rootsSet = false;
    Made<Tzor_Cursor> cursor;

    // The data kit's folders, made once for every case (the kit takes a while under the sanitizers).
    static std::unique_ptr<TempDir>& Kit() {
        static std::unique_ptr<TempDir> dir;
        return dir;
    }
    static void SetUpTestSuite() {
        if (!std::filesystem::exists(DataKitBinary())) return;
        auto dir = std::make_unique<TempDir>();
        if (RunDataKit(dir->path())) Kit() = std::move(dir);
    }
    static void TearDownTestSuite() { Kit().reset(); }

    void SetUp() override {
        if (!Kit()) GTEST_SKIP() << "no data kit folders from " << DataKitBinary();
        oldData = DataRoot();
        oldProgram = ProgramRoot();
        SetRoots(Kit()->path() / "share", Kit()->path() / "vizud");
        rootsSet = true;
        GameRoad::SetUp();
    }
    void TearDown() override {
        if (stage) GameRoad::TearDown();
        if (rootsSet) SetRoots(oldData, oldProgram);
    }
    std::string LauncherAccount() const override { return "sailor"; }

    TDask_BoatManager& Aboard() {
        Stage().ConnectAndLogin("sailor", "secret");
        EXPECT_TRUE(RunUntil([&] {
            const auto* boats = find<TDask_BoatManager>();
            return Stage().currentStage == Tzor_StageCtrl::Game && boats && boats->npcCount == 1 && boats->boardedShip &&
                   boats->FindBoat(PracticeSea::OtherShips[1]);
        }));
        return the<TDask_BoatManager>();
    }

    // Every ship at its place, still or under sail on its first frame; no shot or fire in the air; the
    // own character alone on the map; night, so the ships' lights burn.
    static void FixSea(TDask_BoatManager& boats) {
        struct Place {
            int32_t id, x, y;
            uint8_t state, direction;
        };
        const Place places[] = {{boats.boardedShipId, 1800, 1500, TDask_Boat::Idle, 6},
                                {PracticeSea::OtherShips[0], 2080, 1620, TDask_Boat::Sailing, 2},
                                {PracticeSea::OtherShips[1], 1560, 1690, TDask_Boat::Idle, 4}};
        for (const Place& p : places) {
            TDask_Boat* b = boats.FindBoat(p.id);
            ASSERT_NE(b, nullptr) << p.id;
            b->x = b->stepX = b->destX = p.x;
            b->y = b->stepY = b->destY = p.y;
            b->velocityX = b->velocityY = 0;
            b->state = p.state;
            b->direction = p.direction;
            b->frame = 0;
            b->lightFrame = 0;
        }
        TDask_NpcBoat* pirate = boats.NpcBoatAt(boats.IndexOfNpcBoat(PracticeSea::NpcShip));
        ASSERT_NE(pirate, nullptr);
        pirate->x = pirate->stepX = pirate->destX = 1990;
        pirate->y = pirate->stepY = pirate->destY = 1290;
        pirate->velocityX = pirate->velocityY = 0;
        pirate->state = TDask_Boat::Idle;
        pirate->direction = 4;
        pirate->frame = 0;
        pirate->lightFrame = 0;
        for (auto& f : boats.fires) f.reset();
        for (auto& s : boats.shots) s.reset();
        boats.fireTop = boats.shotTop = 0;
        boats.fireEffects = false;
        Tzor_ManManager& men = the<Tzor_ManManager>();
        for (int32_t i = 0; i < men.UsedCount(); ++i)
            if (Tzor_Man* m = men.GetMan(i); m && m != men.OwnCharacter()) m->shown = 0;
        Tzor_Man& own = *men.OwnCharacter();
        own.x = own.destX = 1800;
        own.y = own.destY = 1500;
        own.action = Tzor_Man::Standing;
        own.frame = 0;
        own.direction = 6;
        the<Tzor_SceneCtrl>().Shichen = 0;
        FrameTick = 600'000;
    }

    // One frame of the scene as the client draws it, through the figure composer and the text drawer of
    // the client's start-up, which this road leaves out.
    static fixtures::GoldenResult DrawAndCompare(const char* name) {
        platform::Surface back(800, 600);
        LoadFontFiles();
        {
            Made<Tmainrole> composer;
            composer->SetBudgets(10 << 20, 10 << 20, 10 << 20);
            Made<Tzor_Chinese> text;
            DrawSceneOnStage(back);
        }
        FreeFontFiles();
        return fixtures::CompareToGolden(name, back.Pixels(), back.Width(), back.Height(), back.Pitch());
    }
};

TEST_F(SeaGoldenRoad, TheSailorsShipAtNightAmongTheOtherShips) {
    TDask_BoatManager& boats = Aboard();
    FixSea(boats);
    the<Tzor_MapCtrl>().CenterOn(1800, 1500);
    const auto r = DrawAndCompare("sea_ships_night");
    EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(SeaGoldenRoad, TheSailorOnTheDeckOfItsShip) {
    TDask_BoatManager& boats = Aboard();
    the<Tzor_MsgSender>().SendChatLine(1, {}, "/setsail");
    ASSERT_TRUE(RunUntil([&] { return boats.atSea; }));
    FixSea(boats);
    boats.boardedShip->Click();
    ASSERT_TRUE(SeaDeckShown());
    Tzor_Man& own = *the<Tzor_ManManager>().OwnCharacter();
    // Toward the bow, where the rail and the sea beyond it are in view.
    own.displayX = 1440;
    own.displayY = 430;
    the<Tzor_MapCtrl>().CenterOn(own.displayX, own.displayY);
    the<Tzor_SceneCtrl>().Shichen = 6;
    const auto r = DrawAndCompare("sea_deck");
    EXPECT_TRUE(r.ok) << r.message;
}

}  // namespace
