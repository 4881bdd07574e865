// The client headless in the practice scene with the data kit's pictures and fonts: frame by frame on the
// manual tick, the hud's windows at rest get last frame's pixels back instead of being drawn again, and
// what changes (a line said, a window opened over the panel and closed) draws them anew. Every
// test runs with QL_VERIFY_ROWS=1, under which each kept frame is held against the same windows drawn
// whole over the lit scene and its overlays, and the present against the whole picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datakit_folder.h"
#include "road_fixture.h"

#include "app/main_form.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "itemwin/zor_itemform.h"
#include "media/mainrole.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/display.h"
#include "platform/written_rows.h"
#include "support/tempdir.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_mapctrl.h"

namespace {

struct KeptHudRoad : GameRoad {
    std::string oldData, oldProgram;
    bool rootsSet = false, drawing = false;

    static std::unique_ptr<TempDir>& Kit() {
        static std::unique_ptr<TempDir> dir;
        return dir;
    }
    static void SetUpTestSuite() {
        if (!std::filesystem::exists(DataKitBinary()) && !std::getenv("QL_KIT_DATA")) return;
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
        // What the client's start-up makes for drawing: the view, the fonts, the windows' pictures and
        // the figure composer.
        platform::Display::Options view;
        view.headless = true;
        form->display = platform::Display::Open(view);
        form->viewInitialised = true;
        LoadFontFiles();
        make<Tzor_Chinese>();
        make<Tzor_CachePicDB>("pic\\menu.mrg");
        make<Tmainrole>().SetBudgets(10 << 20, 10 << 20, 10 << 20);
        drawing = true;
    }
    void TearDown() override {
        if (drawing) {
            form->viewInitialised = false;
            form->display.reset();
            destroy<Tmainrole>();
            destroy<Tzor_CachePicDB>();
            destroy<Tzor_Chinese>();
            FreeFontFiles();
        }
        if (stage) GameRoad::TearDown();
        if (rootsSet) SetRoots(oldData, oldProgram);
    }

    bool EnterPractice() {
        Stage().ConnectAndLogin("tester", "secret");
        return RunUntil([&] {
            const auto* panel = find<Tzor_ControlForm>();
            return Stage().currentStage == Tzor_StageCtrl::Game && panel && panel->visible && find<Tzor_MapCtrl>();
        });
    }
    struct Seen {
        int32_t drawn = 0, kept = 0;
    };
    std::vector<Seen> Frames(int32_t n) {
        std::vector<Seen> out;
        for (int32_t i = 0; i < n; ++i) {
            Frame();
            out.push_back({windows->keeper.LastDrawn(), windows->keeper.LastKept()});
        }
        return out;
    }
    static int32_t KeptFrames(const std::vector<Seen>& frames) {
        int32_t n = 0;
        for (const Seen& f : frames) n += f.kept >= 3 && f.kept > f.drawn ? 1 : 0;
        return n;
    }
};

TEST_F(KeptHudRoad, TheHudAtRestIsKeptAndWhatChangesDrawsItAgain) {
    ASSERT_TRUE(platform::VerifyWrittenRows()) << "the kept frames are checked only with QL_VERIFY_ROWS=1";
    ASSERT_TRUE(EnterPractice());
    Frames(30);  // the scene settles

    struct Case {
        const char* what;
        std::function<void()> act;  // the trigger, before the frames
        int32_t frames;
        // Of the frames after the trigger: the first one keeps nothing; most of them keep the hud.
        bool firstWhole;
        bool mostlyKept;
    };
    auto& panel = the<Tzor_ControlForm>();
    const auto input = [this](platform::InputEvent e) { form->HandleInput(e); };
    using Kind = platform::InputEvent::Kind;
    // The bag's close button, where the bag now is.
    const auto closeAt = [] {
        const auto& bag = the<Tzor_ItemForm>();
        const UiPoint o = bag.closeButton->Origin();
        return std::pair<int32_t, int32_t>{o.x + bag.closeButton->left + 8, o.y + bag.closeButton->top + 8};
    };
    const std::vector<Case> cases = {
        {"standing still", [] {}, 20, false, true},
        {"a line said: the message window shows it and a speech bubble stands over the own head",
         [&] {
             clock.Advance(2100);
             panel.SetChatChannel(0, "");
             panel.editor->SetText("hello");
             panel.SendChat();
         },
         20, false, true},
        {"Ctrl+3 opens the bag over the panel: its kind draws its own way",
         [&] { input({Kind::KeyDown, '3', 4}); }, 10, true, false},
        {"the pointer on the bag's close button",
         [&] {
             const auto [x, y] = closeAt();
             input({Kind::MouseMove, 0, 0, platform::MouseButton::Left, x, y});
         },
         2, true, false},
        {"a click closes the bag",
         [&] {
             const auto [x, y] = closeAt();
             input({Kind::MouseDown, 0, 0, platform::MouseButton::Left, x, y});
             input({Kind::MouseUp, 0, 0, platform::MouseButton::Left, x, y});
         },
         20, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        const std::vector<Seen> seen = Frames(c.frames);
        if (c.firstWhole) EXPECT_EQ(seen.front().kept, 0);
        if (c.mostlyKept) EXPECT_GE(KeptFrames(seen), c.frames / 2);
        else EXPECT_EQ(KeptFrames(seen), 0);
    }
}

}  // namespace
