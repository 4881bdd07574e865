// The headquarters editor's toolbar and cabinet menu: what finishing, closing, saving and loading a design
// send and write, the design refused for want of buildings, and the take request after a locked cabinet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "housing/house_draw.h"
#include "housing/hq_interior.h"
#include "housing/windows/vosk_boxselect.h"
#include "housing/windows/vosk_zone.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "support/byte_list.h"
#include "support/captured_notices.h"
#include "support/house_kind_files.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"
#include "ui/bound_listbox.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

// Members are built in the order written and destroyed in reverse: commute takes its factory from
// link and view refers to commute, so neither may move above what it uses. The destructor body
// runs before them, while the manager can still let go of open windows.
struct HqEditorWindows : ::testing::Test {
    uitest::RecordingPainter painter;
    TempDir dir;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_SceneCtrl> scene;
    Made<TVosk_KDraw> draw;
    Tzor_CommuteTestView view{*commute};
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    KSceneRef place{9607, 7};

    HqEditorWindows() {
        SetRoots(dir.path(), dir.path());
        std::vector<fixtures::KindRecipe> kinds(163);
        // Starts at 1, so kind 0 keeps its default recipe while kinds 1 to 162 each name their own
        // number; that covers the 96, 100 and 101 used below.
        for (size_t k = 1; k < kinds.size(); ++k) kinds[k] = {1, 1, 1, {{static_cast<uint16_t>(k), 0, 0}}};
        EXPECT_TRUE(draw->engine->Pieces.LoadPieceBytes(fixtures::PieceAttrFile({{0, 0, 0, 0}}),
                                                        fixtures::KindFile(kinds, fixtures::TestInteriorKindKeys),
                                                        fixtures::TestInteriorKindKeys));
        // Reads place at each call, whereas draw->map below is set once; a test that changes place
        // has to set draw->map as well.
        draw->sceneRef = [this] { return place; };
        draw->map = place.map;
        // Starts at 7 so that the later checks for 6 show a real change when the toolbar closes.
        scene->sceneKind = 7;
    }
    ~HqEditorWindows() override {
        for (Tzor_GrBasic* w : std::initializer_list<Tzor_GrBasic*>{find<TVosk_ZoneWorkForm>(), find<TVosk_BoxSelectMenu>()})
            if (w) {
                // Taken out of the manager before the delete, so that it is not left with a
                // pointer to a dead window.
                manager->RemoveForm(w);
                delete w;
            }
        manager->ProcessQueues();
        // The flag outlives the fixture, so it is put back for the next test.
        HqLockedCabinet() = false;
    }
    TVosk_ZoneWorkForm& Toolbar() {
        TVosk_ZoneWorkForm& bar = TVosk_ZoneWorkForm::Open(*draw);
        bar.LayOutForPlace();
        return bar;
    }
    std::vector<std::string> Sent() { return view.TakeOutgoing(); }
};

TEST_F(HqEditorWindows, ADesignNeedingMoreThanTheStockIsRefused) {
    TVosk_ZoneWorkForm& bar = Toolbar();
    HqDesignFile::Design& design = bar.designs.file.DesignAt(1, 0);
    // Two buildings of kind 100 against a stock of 1.
    design[0] = {100, 10, 10};
    design[1] = {100, 11, 10};
    bar.editor.SetCategoryStock(100, 1);
    bar.ChooseDesignSlot(0, false);
    EXPECT_TRUE(bar.editor.ShowBalance);
    bar.LoadChosenDesign();
    EXPECT_EQ(notes.texts, std::vector<std::string>{"原料不够"});
    EXPECT_FALSE(bar.editor.ShowBalance);  // the list shows the stock again
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(find<TVosk_ZoneWorkForm>(), &bar);
    // With the stock for both the design becomes the layout and is sent at once.
    bar.editor.SetCategoryStock(100, 2);
    bar.ChooseDesignSlot(0, false);
    bar.LoadChosenDesign();
    // 0x87, 0x25 is 9607 with the low byte first; each building follows as the three numbers of
    // its design record.
    EXPECT_EQ(Sent(), std::vector<std::string>{fixtures::ByteList({147, 5, 0x87, 0x25, 100, 10, 10, 100, 11, 10})});
    manager->ProcessQueues();
    EXPECT_EQ(find<TVosk_ZoneWorkForm>(), nullptr);
    EXPECT_EQ(scene->sceneKind, 6);
}

TEST_F(HqEditorWindows, SavingOn9607WritesTheSlotOfItsGroup) {
    TVosk_ZoneWorkForm& bar = Toolbar();
    draw->engine->Store.AddWorkingRecord(101, 20, 21, 1, 1, 1);
    draw->engine->Store.AddWorkingRecord(96, 22, 22, 1, 1, 1);  // a beast: never sent, never saved
    bar.ChooseDesignSlot(2, true);
    bar.SaveChosenDesign("north");
    EXPECT_EQ(Sent(), std::vector<std::string>{fixtures::ByteList({147, 5, 0x87, 0x25, 101, 20, 21})});
    // A second store reads the file from disk, so the checks do not rest on what the toolbar holds
    // in memory.
    HqDesignStore again;
    again.Load(dir.path() / "prlfile" / "Altar.dat");
    ASSERT_EQ(again.state, HqDesignStore::State::Read);
    EXPECT_EQ(again.file.Name(1, 2), "north");
    EXPECT_EQ(again.file.DesignAt(1, 2)[0], (HqDesignRecord{101, 20, 21}));
    // With the beast left out, the record after 101 is a blank one.
    EXPECT_EQ(again.file.DesignAt(1, 2)[1], HqDesignRecord{});
    EXPECT_EQ(again.file.Name(1, 3), HqDesignFile::DefaultName());
}

TEST_F(HqEditorWindows, ClosingSendsNothingButTheCloseAndTheCabinetMenuTakes) {
    Toolbar().Close();
    EXPECT_EQ(Sent(), std::vector<std::string>{fixtures::ByteList({147, 7})});
    EXPECT_EQ(scene->sceneKind, 6);
    // After a locked cabinet the take request says so.
    HqLockedCabinet() = true;
    TVosk_BoxSelectMenu& menu = TVosk_BoxSelectMenu::Open(100, 100);
    menu.list->takeStoredItems();
    // The earlier Sent() took the close message out of the queue, so this list holds the take
    // request alone.
    EXPECT_EQ(Sent(), std::vector<std::string>{fixtures::ByteList({147, 10, 1})});
    menu.list->closeMenu();
    manager->ProcessQueues();
    EXPECT_EQ(find<TVosk_BoxSelectMenu>(), nullptr);
}

}  // namespace
