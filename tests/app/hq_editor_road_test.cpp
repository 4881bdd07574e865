// The headquarters layout laid out as a leader does it against the practice server: the command panel's
// layout command goes out as [147][4], the server's 180/5 opens the toolbar and the editing scene with the
// organisation's stock, a stone gate is placed, and saving it as a design writes prlfile\Altar.dat and
// sends the layout ([147][5]), which the server lays out and answers (180/6, 180/8).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "road_fixture.h"

#include "housing/house_draw.h"
#include "housing/hq_interior.h"
#include "housing/windows/vosk_zone.h"
#include "hud/zor_commandform_rules.h"
#include "media/zor_file.h"
#include "support/captured_notices.h"
#include "world/housing_services.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

struct HqEditorRoad : GameRoad {
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    bool Logged(const std::string& part) const {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST_F(HqEditorRoad, TheLeaderPlacesAGateAndSavesTheDesign) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_ManManager>(); }));
    ASSERT_TRUE(RunUntil([&] { return the<Tzor_ManManager>().OwnCharacter() != nullptr && find<TVosk_KDraw>(); }));
    CapturedNotices notes(CapturedNotices::Keep::Utf8);
    the<Tzor_ManManager>().OwnCharacter()->mapNumber = 9606;
    TVosk_KDraw& draw = the<TVosk_KDraw>();
    draw.SetUpHeadquartersScene(9606);
    the<Tzor_SceneCtrl>().sceneKind = 6;

    TheHousingServices().StartHeadquartersLayout();
    ASSERT_TRUE(RunUntil([&] { return find<TVosk_ZoneWorkForm>() != nullptr; }));
    EXPECT_TRUE(Logged("headquarters layout opened on 9606 [93 04 86 25]"));
    EXPECT_EQ(the<Tzor_SceneCtrl>().sceneKind, 7);
    TVosk_ZoneWorkForm& bar = the<TVosk_ZoneWorkForm>();

    // The stone gate's row of the outer grounds' table, with the stock the server gave.
    const auto& rows = draw.engine->Pieces.Categories();
    const auto gate = std::find_if(rows.begin(), rows.end(), [](const KCategoryRow& r) { return r.First == 78; });
    ASSERT_NE(gate, rows.end());
    EXPECT_EQ(gate->Stock, 2);
    bar.editor.ChooseHeadquartersCategory(static_cast<int32_t>(gate - rows.begin()));
    ASSERT_EQ(draw.engine->Pieces.CurrentKind, 78);
    bar.editor.RebuildWorkingBlockingGrid();
    bool placed = false;
    for (int32_t c = 60; c < 140 && !placed; ++c)
        for (int32_t r = 60; r < 140 && !placed; ++r)
            if (bar.editor.CanPlaceAt(c, r)) {
                bar.editor.PlaceAtCell(c, r);
                placed = true;
            }
    ASSERT_TRUE(placed);
    EXPECT_EQ(gate->Stock, 1);

    bar.ChooseDesignSlot(0, true);
    bar.SaveChosenDesign("gate");
    ASSERT_TRUE(RunUntil([&] { return Logged("headquarters layout laid out on 9606: 1 buildings [93 05 86 25 4e"); }));
    ASSERT_TRUE(RunUntil([&] { return std::find(notes.texts.begin(), notes.texts.end(), "布置总坛成功") != notes.texts.end(); }));
    EXPECT_EQ(find<TVosk_ZoneWorkForm>(), nullptr);
    EXPECT_EQ(the<Tzor_SceneCtrl>().sceneKind, 6);
    HqDesignStore saved;
    const auto path = ResolveDataPath("prlfile\\Altar.dat");
    ASSERT_TRUE(path);
    saved.Load(*path);
    EXPECT_EQ(saved.file.Name(0, 0), "gate");
    EXPECT_EQ(saved.file.DesignAt(0, 0)[0].Kind, 78);
}

}  // namespace
