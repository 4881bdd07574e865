// The timetable window drawn for real from our own pictures and fonts, compared with its golden picture:
// the capital up line leaving at 丑, seen from 京城站, whose row is red.
#include <gtest/gtest.h>

#include "base/global.h"
#include "sea/transport/cart_schedule.h"
#include "platform/surface.h"
#include "support/cart_art.h"
#include "support/golden.h"
#include "ui/form_instance.h"
#include "ui/render_fixture.h"
#include "ui/zor_menuhandler.h"

namespace {

class CartSchedulePicture : public uitest::RenderBench {
protected:
    void SetUp() override {
        // The window's pictures go beside the standard archives before the picture cache opens them.
        fixtures::WriteCartWindowArchive(root.path());
        RenderBench::SetUp();
    }
    void TearDown() override {
        if (auto* w = find<TDask_CartSchedule>()) w->CloseClick();
        manager->ProcessQueues();
        RenderBench::TearDown();
    }

    Made<Tzor_MenuHandler> manager;
};

TEST_F(CartSchedulePicture, UpLineFromTheCapital) {
    TDask_CartSchedule& w = FormInstance<TDask_CartSchedule>();
    w.OpenAtStation(1);
    w.ChooseEntry(0);
    manager->ProcessQueues();
    platform::Surface& back = platform::BackSurface();
    back.Fill(0x0841);
    manager->SetPointer(0, 0);
    manager->DrawAll();
    const platform::LockedPixels px = back.Lock();
    auto result = fixtures::CompareToGolden("cart_schedule_up_line", px.pixels, px.width, px.height, px.pitch);
    back.Unlock();
    EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace
