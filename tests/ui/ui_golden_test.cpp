// The window layer drawn for real: a window with labels, buttons and a scroll bar from the data kit's UI
// pictures and fonts, with the shared message box over it, compared with a golden picture.
#include <gtest/gtest.h>

#include "account/zor_dialogs.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/ui_art.h"
#include "ui/render_fixture.h"
#include "base/frametick.h"
#include "base/nowms.h"
#include "ui/zor_button.h"
#include "ui/zor_label.h"
#include "app/shared_dialogs.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

// A window that draws its background picture, as the game's windows do.
class PanelForm : public Tzor_Form {
public:
    void Draw() override { Painter().DrawPic(picture, left, top, true); }
};

class WindowPicture : public uitest::RenderBench {
protected:
    void SetUp() override {
        RenderBench::SetUp();
        CreateSharedDialogs();
    }
    void TearDown() override {
        DestroySharedDialogs();
        RenderBench::TearDown();
    }
};

TEST_F(WindowPicture, WindowWithLabelsButtonsAndScrollBarUnderTheMessageBox) {
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    PanelForm form;
    form.SetBounds(20, 40, 275, 326);
    form.SetBorderWidth(8);
    form.picture = Painter().FindPic("cwugon2");
    manager.AddForm(&form);

    auto* title = new Tzor_Label(&form);
    title->fontSize = 1;  // measured with the caption below
    title->SetFontColor(0xFFE0);
    title->SetBackColor(0);
    title->SetCaption("青岚武林"_gbk);
    title->SetAlignment(1);
    title->SetTop(6);

    auto* name = new Tzor_FixedLabel(&form);
    name->SetBounds(12, 40, 200, 20);
    name->SetFontColor(0xFFFF);
    name->SetBackColor(0);
    name->SetCaption("门派：逍遥"_gbk);
    name->SetAlignment(2);

    auto* ok = new Tzor_Button(&form);
    ok->SetBounds(30, 270, 48, 20);
    ok->picture = Painter().FindPic("yes001");
    ok->SetCaption("确定"_gbk);
    auto* cancel = new Tzor_Button(&form);
    cancel->SetBounds(120, 270, 48, 20);
    cancel->picture = Painter().FindPic("yes002");
    cancel->SetCaption("取消"_gbk);

    auto* bar = new TDask_ScrollBar(&form);
    bar->SetBounds(235, 70, 15, 180);
    bar->SetItemCount(30);
    bar->LineDown();
    bar->LineDown();

    manager.SetFocus(ok);
    the<Tzor_MessageForm>().ShowMessage("欢迎来到青岚"_gbk);
    manager.ProcessQueues();

    platform::Surface& back = platform::BackSurface();
    back.Fill(0x0841);
    manager.SetPointer(0, 0);
    manager.DrawAll();

    const platform::LockedPixels px = back.Lock();
    auto result = fixtures::CompareToGolden("ui_window_message", px.pixels, px.width, px.height, px.pitch);
    back.Unlock();
    EXPECT_TRUE(result.ok) << result.message;

    manager.SetModal(false, nullptr);
    manager.RemoveForm(&form);
}

}  // namespace

namespace {

// Windows that give a caption no wrap width pass 0: the caption stays on its line (the renderer alone
// would put every glyph a line lower than the one before), while a real width still wraps.
TEST_F(WindowPicture, CaptionWithoutWrapWidthStaysOnOneLine) {
    platform::Surface& back = platform::BackSurface();
    const auto inked = [&back](int32_t left, int32_t top, int32_t width, int32_t height) {
        int32_t n = 0;
        for (int32_t y = top; y < top + height; ++y)
            for (int32_t x = left; x < left + width; ++x) n += back.PixelAt(x, y) != 0;
        return n;
    };
    const struct {
        int32_t wrap;
        int32_t bottom;  // the y below the last line
        bool secondBeside;
    } cases[] = {{0, 116, true}, {-3, 116, true}, {400, 116, true}, {8, 132, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wrap);
        back.Fill(0);
        EXPECT_EQ(Painter().DrawText(0, 50, 100, 0, 0xFFFF, 0, c.wrap, 16, "AB", true), c.bottom);
        EXPECT_GT(inked(50, 100, 8, 16), 0);
        EXPECT_EQ(inked(58, 100, 8, 16) > 0, c.secondBeside);
        EXPECT_EQ(inked(50, 116, 8, 16) > 0, !c.secondBeside);
    }
}

}  // namespace
