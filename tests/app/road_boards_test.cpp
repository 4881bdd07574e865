// The top-ten rankings against the practice server, as a player meets them: the ranking keeper's
// service opens the menu, a click on an entry goes out as the ranking request, which the server reads
// with its own reader, and the server's answer opens the board with its ten names. The board's picture
// is compared with a golden one (QL_UPDATE_GOLDEN=1 writes it).
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>

#include "account/dask_billboard.h"
#include "account/dask_form.h"
#include "account/valent_notepop.h"
#include "account/zor_dialogs.h"
#include "account/dask_tenboard.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/nowms.h"
#include "base/settings.h"
#include "devserver/practice_boards.h"
#include "featurewin/npc_services.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/tempdir.h"
#include "support/ui_art.h"
#include "ui/zor_label.h"

namespace {

struct BoardsRoad : GameRoad {
    TempDir dir;
    bool madeCache = false, madeChinese = false;
    std::vector<std::string> serverLog;

    void SetUp() override {
        fixtures::WriteUiArchives(dir.path());
        fixtures::WriteFontFiles(dir.path(), TheSharedKeys().fontKey);
        fixtures::WriteFontOrderFiles(dir.path(), TheSharedKeys().fontOrderKey);
        SetRoots(dir.path(), dir.path());
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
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
    }
    void TearDown() override {
        if (auto* b = find<TDask_TenBoard>()) b->Close();
        if (auto* b = find<TDask_billboard>()) b->Close();
        windows->ProcessQueues();
        GameRoad::TearDown();
        if (madeChinese) destroy<Tzor_Chinese>();
        if (madeCache) destroy<Tzor_CachePicDB>();
        SetRoots(".", ".");
    }
    bool Logged(const std::string& part) const {
        return std::any_of(serverLog.begin(), serverLog.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST_F(BoardsRoad, AClickedRankingComesBackFromTheServerAsItsBoard) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && Routed(123) >= 1; }));

    EXPECT_EQ(RunNpcService(14), ServiceResult::Ended);
    TDask_billboard* menu = find<TDask_billboard>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->kind, 1);
    EXPECT_EQ(windows->modalWindow, menu);
    // A second keeper does not open another menu while one is open.
    RunNpcService(18);
    EXPECT_EQ(find<TDask_billboard>(), menu);

    const UiRect first = menu->EntryRect(0);  // 十大恶人
    menu->MouseDown(0, first.left + 2, first.top + 8);
    EXPECT_EQ(find<TDask_billboard>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return find<TDask_TenBoard>() != nullptr; }));
    EXPECT_TRUE(Logged("ranking request (86): code 2, board 1"));
    TDask_TenBoard& board = the<TDask_TenBoard>();
    EXPECT_EQ(board.title, "十大恶人"_gbk);
    EXPECT_EQ(board.names[0], "青岚剑客"_gbk);
    EXPECT_EQ(board.values[0], 5'000'000'000);
    EXPECT_EQ(board.names[9], "无名氏"_gbk);
    EXPECT_EQ(windows->modalWindow, &board);
    // While the board is open no keeper opens the menu.
    RunNpcService(14);
    EXPECT_EQ(find<TDask_billboard>(), nullptr);

    // The pointer on the first name: its value as the hint.
    const UiRect name = board.labels[0]->ScreenRect();
    windows->SetPointer(name.left + 4, name.top + 4);
    platform::BackSurface().Fill(0x0841);
    windows->DrawAll();
    EXPECT_EQ(board.labels[0]->hint, "5000000000");
    // After a rest of the pointer the next pass draws the hint of the control under it.
    clock.Advance(500);
    FrameTick = static_cast<uint32_t>(NowMs());
    platform::BackSurface().Fill(0x0841);
    windows->DrawAll();
    const platform::Surface& back = platform::BackSurface();
    // The board reaches past the screen's right edge: its visible part.
    const uint16_t* at = back.Pixels() + size_t(85) * (back.Pitch() / 2) + 220;
    const auto result = fixtures::CompareToGolden("ranking_board", at, 580, 407, back.Pitch());
    EXPECT_TRUE(result.ok) << result.message;
}

TEST_F(BoardsRoad, TheToolSetAndConfessionServicesOpenTheirListsThroughTheWiring) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && Routed(123) >= 1; }));
    // The shared list window and the countdown confirmation, as the window layer's start-up makes them.
    Made<TDask_Form> listWindow;
    Made<TDask_OKCancelForm> countdown;
    for (Tzor_Form* f : {static_cast<Tzor_Form*>(&*listWindow), static_cast<Tzor_Form*>(&*countdown)}) {
        windows->AddForm(f);
        f->SetVisible(false);
    }
    TDask_Form* list = &*listWindow;

    RunParamNpcService(33, 3);
    ASSERT_TRUE(list->IsOpen());
    EXPECT_EQ(list->LineCount(), 27);
    EXPECT_EQ(list->title, "请选择工具组"_gbk);
    list->Close();

    // The board's service empties its lists and asks for both again.
    TheConfessionBoardLists().SetRoster({{9, "A", "B", 1}});
    RunNpcService(208);
    ASSERT_TRUE(list->IsOpen());
    EXPECT_TRUE(TheConfessionBoardLists().roster.empty());
    const UiRect line = list->LineRect(3);
    list->MouseDown(0, line.left + 2, line.top + 4);  // 我要删除告白
    TDask_OKCancelForm* ask = &*countdown;
    EXPECT_EQ(ask->prompt, "确定要删除告白？ 需要手续费1万两。"_gbk);
    ask->CancelClick();
    EXPECT_TRUE(RunUntil([&] { return Logged("type 49/170"); }));  // the two list requests
    windows->RemoveForm(&*countdown);
    windows->RemoveForm(&*listWindow);
}

TEST(PracticeBoards, TheServersReaderTakesOnlyWellFormedRequests) {
    EXPECT_EQ(ReadRankingRequest(std::string{char(86), char(40)}), 40);
    EXPECT_EQ(ReadRankingRequest(std::string{char(86)}), std::nullopt);
    EXPECT_EQ(ReadRankingRequest(std::string{char(86), char(2), char(0)}), std::nullopt);
    std::string note;
    EXPECT_TRUE(AnswerRankingRequest(std::string{char(86), char(9)}, note).empty());
    EXPECT_EQ(note, "ranking request (86): code 9, no board");
    for (int code : {2, 8, 10, 12, 22, 23, 38, 39, 40, 41}) {
        const std::optional<uint8_t> kind = RankingBoardKind(uint8_t(code));
        ASSERT_TRUE(kind) << code;
        EXPECT_TRUE(TDask_TenBoard::TitleOfKind(*kind)) << code;
    }
}

}  // namespace
