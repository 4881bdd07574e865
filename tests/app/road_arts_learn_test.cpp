// Learning from the practice scene's master against the practice server, as a player meets it: the
// master's teaching entries (from the NPC table) fill the learning window, points bought there come back
// as the server's learning result, and the new art shows in the martial-arts panel, marked once it is
// put in use. The panel's picture is compared with a golden one (QL_UPDATE_GOLDEN=1 writes it).
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>
#include <fstream>

#include "app/martial_wiring.h"
#include "artwin/dask_studywugon.h"
#include "artwin/zor_wugonform.h"
#include "base/gbk.h"
#include "base/settings.h"
#include "devserver/practice_arts_study.h"
#include "hud/zor_controlform.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/kf_writer.h"
#include "support/table_writer.h"
#include "support/tempdir.h"
#include "support/ui_art.h"
#include "support/wugon_art.h"
#include "world/scene_events/vosk_effects.h"
#include "world/scene_events/vosk_objects.h"

namespace {

constexpr uint16_t Master = 1002;

void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

struct ArtsLearnRoad : GameRoad {
    TempDir dir;
    bool madeCache = false, madeChinese = false, madeArts = false;

    void SetUp() override {
        fixtures::WriteUiArchives(dir.path());
        fixtures::WriteWugonPanelArchive(dir.path());
        fixtures::WriteFontFiles(dir.path(), TheSharedKeys().fontKey);
        fixtures::WriteFontOrderFiles(dir.path(), TheSharedKeys().fontOrderKey);
        fixtures::WriteKfData(dir.path());
        // The master as the data kit writes him: entries 3 on teach two fists, a sword art and basic blade,
        // entry 5 left empty.
        fixtures::NpcSpec master{Master, "师父"_gbk, 10598};
        master.teaching = {{}, {}, {}, {1001, 100}, {1002, 60}, {}, {1050, 80}, {8001, 120}};
        const uint32_t key = TheSharedKeys().npcTableKey;
        WriteBytes(dir.path() / "Dat" / "Npc3.Dat", fixtures::NpcFileBytes({master}, key, false));
        WriteBytes(dir.path() / "Dat" / "Npc4.Dat", fixtures::NpcFileBytes({}, key, true));
        SetRoots(dir.path(), dir.path());
        GameRoad::SetUp();
        if (find<Tzor_NpcData>()) destroy<Tzor_NpcData>();
        Tzor_NpcData& npcs = make<Tzor_NpcData>();
        npcs.LoadNpcData(0, dir.path(), dir.path(), key);
        npcs.BuildIndex();
        if (!find<Tzor_CachePicDB>()) {
            make<Tzor_CachePicDB>("pic\\menu.mrg");
            madeCache = true;
        }
        if (!find<Tzor_Chinese>()) {
            LoadFontFiles();
            if (LoadedFullGlyphs16() > 0) {
                make<Tzor_Chinese>();
                madeChinese = true;
            }
        }
        if (!find<TQuen_KFManager>()) {
            MakeMartialArts(1);
            madeArts = true;
        }
        ThePracticeStudy() = {};
    }
    void TearDown() override {
        GameRoad::TearDown();
        if (find<Tzor_NpcData>()) destroy<Tzor_NpcData>();
        if (madeArts) DestroyMartialArts();
        if (madeChinese) destroy<Tzor_Chinese>();
        if (madeCache) destroy<Tzor_CachePicDB>();
        SetRoots(".", ".");
    }
};

TEST_F(ArtsLearnRoad, AnArtLearntFromTheMasterShowsMarkedInThePanel) {
    // No display here, so no window pass: run the learning window's frame the pass would.
    afterFrame = [] {
        if (auto* study = find<TDask_StudyWugon>()) study->Update(the<Tzor_MenuHandler>());
    };
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] {
        return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_WugonForm>() && find<Tzor_ControlForm>() &&
               Routed(123) >= 1;
    }));
    Tzor_Role& role = the<Tzor_Role>();
    role.StoreAttr(40, 100);
    role.StoreAttr(22, 500);
    role.StoreAttr(32, 20);
    for (SkillSlot& s : role.skills) s = {};

    // The master's teaching effect: his entries, empty ones skipped, in entry order.
    TVosk_Object master;
    master.npcNumber = Master;
    master.name = "师父"_gbk;
    master.objType = 2;
    RunTeachingEffect(&master);
    TDask_StudyWugon* w = find<TDask_StudyWugon>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->offeredIds, (std::vector<int32_t>{1001, 1002, 1050, 8001}));
    EXPECT_EQ(w->offeredLevels, (std::vector<int32_t>{100, 60, 80, 120}));

    RunUntil([] { return false; }, 30);  // past the 500 ms pacing
    w->MouseDown(0, w->left + 150, w->top + 185);
    w->RightMouseDown(0, w->left + 150, w->top + 185);
    w->LearnPoints(true, 5);
    const size_t before = Routed(104);
    clock.Advance(60'000);  // the practice server is of the default kind: several points wait a minute
    ASSERT_TRUE(RunUntil([&] { return Routed(104) > before; }));
    ASSERT_TRUE(std::any_of(role.skills.begin(), role.skills.end(), [](const SkillSlot& s) { return s.skill == 1001; }));
    TDask_StudyWugon::CloseInstance();
    ASSERT_EQ(find<TDask_StudyWugon>(), nullptr);

    // The panel: the new art's page lists it; choosing it comes back from the server and marks it.
    Tzor_WugonForm& panel = the<Tzor_WugonForm>();
    the<Tzor_ControlForm>().ClickSysButton(1, 0, 0);
    Frame();
    ASSERT_TRUE(panel.visible);
    int32_t page = -1, list = -1;
    for (int32_t p = 0; p < panel.PageCount && page < 0; ++p) {
        const size_t l = panel.PageOrder[size_t(p)];
        if (l < panel.Lists.size() && std::find(panel.Lists[l].begin(), panel.Lists[l].end(), 1001) != panel.Lists[l].end())
            page = p, list = int32_t(l);
    }
    ASSERT_GE(page, 0) << "the learnt art is on no page";
    panel.SelectTab(page);
    ASSERT_EQ(panel.Lists[size_t(list)][0], 1001);
    panel.ClickRow(0);
    ASSERT_TRUE(RunUntil([&] { return panel.EquippedArts[size_t(list)] == 1001; }, 100));
    Frame();
    EXPECT_TRUE(panel.Rows[0]->selected);

    windows->SetPointer(0, 0);
    platform::BackSurface().Fill(0x0841);
    windows->DrawAll();
    const platform::Surface& back = platform::BackSurface();
    const uint16_t* at = back.Pixels() + size_t(30 + 55) * (back.Pitch() / 2) + 150 + 70;
    const auto result = fixtures::CompareToGolden("arts_learnt_art", at, 435, 370, back.Pitch());
    EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace
