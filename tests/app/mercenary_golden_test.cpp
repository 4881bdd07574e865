// The mercenary window's hire list drawn for real from generated pictures and fonts, compared pixel for
// pixel with a golden picture (QL_UPDATE_GOLDEN=1 writes it): the first of the ten mercenaries with its
// attributes, price, description and page counter, the arrows and the OK and cancel buttons; then the
// house kinds of a clicked plot with the kind's picture cell.
#include <gtest/gtest.h>

#include <optional>

#include "app/shared_dialogs.h"
#include "base/frametick.h"
#include "base/global.h"
#include "housing/mirv_homehandle.h"
#include "pets/windows/fyx_mercenaryform.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "support/golden.h"
#include "support/mercenary_art.h"
#include "support/window_picture.h"
#include "ui/zor_menuhandler.h"

namespace {

void ExpectScreen(const char* name) {
    const auto result = fixtures::DrawWindowsAndCompare(name, {}, 5, 5);
    EXPECT_TRUE(result.ok) << result.message;
}

// The frame clock, the picture budget and the font kind are process-wide: the test starts the clock on a
// manual one and puts the budget and font kind back, so the roads after it keep the clock they run on
// (started from the real clock, the count would stand still under their manual clocks).
class MercenaryPicture : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::WriteMercenaryWindowArchive(root.path());
        stage.emplace(root.path());
        FrameTick = 1000;
        destroy<Tfyx_MercenaryForm>();  // a session run before may have left one
        destroy<Tfyx_ListForm>();
        CreateSharedDialogs();  // makes the window manager too
    }
    void TearDown() override {
        if (auto* w = find<Tfyx_MercenaryForm>()) {
            Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
            manager.SetModal(false, w);
            manager.RemoveForm(w);
            if (w->modeList) manager.RemoveForm(w->modeList);
        }
        destroy<Tfyx_MercenaryForm>();
        destroy<Tfyx_ListForm>();
        DestroySharedDialogs();
        stage.reset();
    }
    platform::ManualClock clock;
    fixtures::TempDataRoot root;
    std::optional<fixtures::WindowPictureStage> stage;
};

TEST_F(MercenaryPicture, HireListFirstPageThenHouseKinds) {
    Tfyx_MercenaryForm& w = MercenaryFormInstance();
    w.pendingMode = 1;
    w.records = HireRecords();
    ASSERT_TRUE(w.ShowMode(1));
    ExpectScreen("mercenary_hire_list");
    // The house kinds of a village plot of group B, on its second kind.
    Made<Tmirv_homeHandle> homes;
    homes->clickedPlotIndex = 19;
    homes->clickedPlotNo = 19;
    w.currentIndex = 8;
    ASSERT_TRUE(w.ShowMode(6));
    ExpectScreen("mercenary_house_list");
}

}  // namespace
