// The client's own run (RunClient) from the launcher's line, headless: what the main window does with
// errors that reach it from a window, and how its view follows the application's activation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/item_pictures.h"
#include "app/main_form.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/surface.h"
#include "player/zor_items.h"
#include "shell/zor_stagectrl.h"
#include "support/client_folders.h"
#include "support/table_writer.h"
#include "support/tempdir.h"
#include "support/ui_art.h"
#include "ui/zor_menu.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_gditemmanager.h"

namespace {

struct CdjClient : ::testing::Test {
    TempDir dir;
    std::filesystem::path program;

    void SetUp() override {
        program = fixtures::WriteMinimalClientFolders(dir).program;
        TFileLog::SetRoot(program);
    }
    void TearDown() override { TFileLog::SetRoot("."); }

    int Run(ClientRunOptions o) {
        std::vector<std::string> args = {"qinglan", "-r", "qlan", "-gwsip", "127.0.0.1", "-gwsport", "6666",
                                         "-lsname", "L", "-gwsname", "G"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        o.programFolder = program;
        o.forceHeadless = true;
        o.screenshotFolder.clear();
        o.playLoginRoad = false;
        // The client's millisecond tick starts from this clock; the tests after this one keep theirs.
        platform::ManualClock clock;
        return RunClient(int(argv.size()), argv.data(), o);
    }
    std::string Logs() const {
        std::string logs;
        for (const auto& f : std::filesystem::directory_iterator(program / "log")) logs += dir.Read(f.path());
        return logs;
    }
};

// A window whose key handlers fail as a broken file or a cut record would.
struct FailingWindow : Tzor_Form {
    int presses = 0;
    void KeyDown(uint16_t&, uint8_t) override {
        ++presses;
        throw InOutError("window lost its file");
    }
    void KeyUp(uint16_t&, uint8_t) override {
        ++presses;
        throw InOutError("window lost its file");
    }
};

TEST_F(CdjClient, AnErrorFromAWindowsInputIsLoggedAndTheClientRunsOn) {
    FailingWindow failing;
    int64_t pushedAt = -1, lastFrame = 0;
    ClientRunOptions o;
    o.headlessFrames = 200;
    o.afterFrame = [&](int64_t frame) {
        lastFrame = frame;
        auto* stage = find<Tzor_StageCtrl>();
        auto& form = the<TForm1>();
        if (pushedAt < 0 && stage && stage->currentStage == Tzor_StageCtrl::Login && stage->ready) {
            auto& windows = the<Tzor_MenuHandler>();
            windows.AddForm(&failing);
            windows.SetFocus(&failing);
            platform::InputEvent e;
            e.key = 0x5A;  // Z
            for (auto kind : {platform::InputEvent::Kind::KeyDown, platform::InputEvent::Kind::KeyUp,
                              platform::InputEvent::Kind::KeyDown, platform::InputEvent::Kind::KeyUp}) {
                e.kind = kind;
                form.display->PushEvent(e);
            }
            pushedAt = frame;
        }
        if (pushedAt >= 0 && frame == pushedAt + 5) {
            find<Tzor_MenuHandler>()->RemoveForm(&failing);
        }
    };
    EXPECT_EQ(Run(o), 0);
    ASSERT_GE(pushedAt, 0) << "the login stage never showed";
    // Every event reached the window and failed; the frames went on to the end of the run.
    EXPECT_GT(failing.presses, 1);
    EXPECT_EQ(lastFrame, 200);
    EXPECT_NE(Logs().find("input: window lost its file"), std::string::npos);
}

// An item picked up off the ground leaves the map and follows the pointer as its icon until it is put
// down; an item dragged out of a window is the window manager's to draw.
TEST(CdjCarriedItem, AGroundItemPickedUpIsDrawnCentredOnThePointerUntilPutDown) {
    TempDir dir;
    SetRoots(dir.path(), dir.path());
    fixtures::WriteItemArchives(dir.path(), 3);
    Made<Tzor_ItemTable> table;
    fixtures::ItemSpec medicine = fixtures::MakeItem(20001, "i", 10);
    medicine.icon = 2;
    table->SetRecord(1, fixtures::ItemRecordBytes(medicine));
    MakeItemPictures(2);
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_Cursor> cursor;
    Made<Tzor_GdItemManager> ground;
    const fixtures::Canvas icon = fixtures::DrawArt(fixtures::ArtStyle::Icon, 36, 36, 2);
    platform::Surface back(800, 600);
    windows->pointerX = 300;
    windows->pointerY = 200;
    auto drawn = [&] {
        back.Fill(0);
        DrawCarriedItem(back);
        int32_t set = 0, wrong = 0;
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 800; ++x) {
                const uint16_t p = back.PixelAt(x, y);
                if (p == 0) continue;
                ++set;
                const int32_t ix = x - (300 - 18), iy = y - (200 - 18);
                if (ix < 0 || iy < 0 || ix >= 36 || iy >= 36 || icon.pixels[size_t(iy) * 36 + ix] != p) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        return set;
    };
    const int32_t slot = ground->AddItem(20001, 0, 1, 40, 40);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(drawn(), 0);

    ground->PressOn(slot);
    ASSERT_TRUE(cursor->carrying);
    int32_t opaque = 0;
    for (uint16_t p : icon.pixels) opaque += p != 0;
    EXPECT_EQ(drawn(), opaque);

    // While a window's control is dragged the window manager draws what it carries.
    Tzor_Form window;
    windows->draggedControl = &window;
    EXPECT_EQ(drawn(), 0);
    windows->draggedControl = nullptr;

    ground->Release(slot, false);
    EXPECT_FALSE(cursor->carrying);
    EXPECT_EQ(drawn(), 0);
    FreeItemPictures();
}

}  // namespace
