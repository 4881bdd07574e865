// Rich controls drawn for real and compared with golden pictures: a mail memo with wrapped Chinese text,
// two tabbed item grids with icons and a tooltip, and a mini-game frame with kit buttons, a message box,
// a clock and a kit list box.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/gbk.h"
#include "media/zor_db_itempic.h"
#include "media/zor_graph.h"
#include "itemwin/dask_grid.h"
#include "itemwin/zor_iteminfoform.h"
#include "support/golden.h"
#include "ui/kit_light.h"
#include "ui/kit_listbox.h"
#include "ui/kit_paint.h"
#include "ui/render_fixture.h"
#include "ui/vosk_memo.h"
#include "ui/zor_menuhandler.h"

namespace {

// Builds three screens from real controls, draws them with the real fonts and pictures, and
// compares the back surface with a stored picture. Windows are added to the manager, filled with
// controls and drawn by DrawAll; the mini-game test first draws kit controls into a picture of its
// own and copies that to the back surface. The frame tick is never advanced here, so what is drawn
// does not depend on when the test runs.
class PanelWindow : public Tzor_Form {
public:
    void Draw() override { Painter().DrawPic(picture, left, top, true); }
};

class RichGolden : public uitest::RenderBench {
protected:
    void SetUp() override {
        // The base makes the text renderer and picture cache that drawing relies on, so it comes
        // first here and last in TearDown.
        RenderBench::SetUp();
        manager = &make<Tzor_MenuHandler>();
        // A fixed fill keeps the pixels outside the windows the same on every run.
        platform::BackSurface().Fill(0x0841);
    }
    void TearDown() override {
        destroy<Tzor_MenuHandler>();
        RenderBench::TearDown();
    }
    // The caller deletes the form, after RemoveForm has taken it out of the manager.
    PanelWindow* Window(int32_t l, int32_t t, int32_t w, int32_t h) {
        auto* form = new PanelWindow;
        form->SetBounds(l, t, w, h);
        form->picture = Painter().FindPic("cwugon2");
        form->SetVisible(true);
        manager->AddForm(form);
        return form;
    }
    void Compare(const char* name) {
        platform::Surface& back = platform::BackSurface();
        // The pixels may be read only until Unlock, so the comparison sits between the two calls.
        const platform::LockedPixels px = back.Lock();
        auto result = fixtures::CompareToGolden(name, px.pixels, px.width, px.height, px.pitch);
        back.Unlock();
        EXPECT_TRUE(result.ok) << result.message;
    }
    Tzor_MenuHandler* manager = nullptr;
};

TEST_F(RichGolden, MailMemoWithWrappedChineseText) {
    PanelWindow* form = Window(40, 40, 275, 326);
    auto* memo = new TVosk_Memo(form);
    memo->SetFontSize(0);
    memo->SetBounds(20, 30, 24 * 8 + 8, 10 * 20 + 8);
    manager->SetFocus(memo);
    // The text goes in byte by byte: 27 two-byte characters make 54 bytes, which at 24 a line fill
    // two lines and leave 6 bytes on the third.
    for (char c : "青岚山下的客栈今晚有一场比武大会，请各位侠客准时到场。"_gbk) memo->InputChar(static_cast<uint8_t>(c));
    uint16_t enter = 13;
    memo->KeyDown(enter, 0);
    for (char c : std::string("Bring 3 pills.")) memo->InputChar(static_cast<uint8_t>(c));
    // The window starts at (40, 40), so a pointer at the origin is over no control.
    manager->SetPointer(0, 0);
    manager->DrawAll();
    Compare("memo_mail_wrapped");
    manager->RemoveForm(form);
    delete form;
}

TEST_F(RichGolden, TwoTabbedItemGridsWithATooltip) {
    fixtures::WriteItemArchives(root.path(), 40);
    fixtures::OpenItemPictures(40);
    auto& info = make<Tzor_ItemInfoForm>();
    info.SetVisible(false);

    PanelWindow* form = Window(20, 40, 560, 300);
    auto* left = new TDask_Grid(form);
    left->SetBounds(10, 40, 240, 170);
    left->Setup(0, 0, 0, 0);
    auto* right = new TDask_Grid(form);
    right->SetBounds(290, 40, 240, 170);
    right->Setup(0, 0, 0, 2);
    for (uint16_t i = 1; i <= 7; ++i) left->AddItem(1, i, 0, 1, 0);
    for (uint16_t i = 101; i <= 104; ++i) right->AddItem(2, i, 0, 1, 0);
    form->id = 1;
    right->TabClick();
    form->SetVisible(true);
    manager->AddForm(&info);
    info.ShowItem(3, 0, 1, 200, 150, -1);
    manager->SetPointer(0, 0);
    manager->DrawAll();
    Compare("itemgrid_tabs_tooltip");
    manager->RemoveForm(&info);
    manager->RemoveForm(form);
    delete form;
    destroy<Tzor_ItemInfoForm>();
    destroy<Tzor_DXSurItemDB>();
    // Cleared along with the picture database, so no pointer from this test carries over into the
    // next.
    ItemPictureSource = nullptr;
    FreeSharedIconSurface();
}

TEST_F(RichGolden, MiniGameFrameWithKitControls) {
    Tzor_PlainPic frame(800, 600);
    for (int y = 0; y < 600; ++y) std::fill_n(frame.Row(y), 800, uint16_t(0x2945));
    // While this is set, the kit controls draw into frame instead of the back surface. The picture
    // is local, so the pointer is reset once they are done.
    SetKitFramePicture(&frame);
    TB_SGameBtn start(nullptr, "yes001");
    start.SetBounds(40, 540, 48, 20);
    TB_SGameBtn quit(nullptr, "yes002");
    quit.SetBounds(120, 540, 48, 20);
    quit.Press();
    TB_SGameMsgForm box;
    box.Show("对方请求和棋，是否同意？这一局已经下了很久了。"_gbk, 1, 0, nullptr);
    TB_Timer clock;
    // The period is in hundredths of a second: 33000 / 100 = 330 s, printed as 00:05:30.
    clock.SetPeriod(330 * 100);  // 5 minutes 30 seconds
    TB_SGameLabel clockText;
    clockText.SetBounds(40, 500, 120, 16);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", clock.Hours, clock.Minutes, clock.Seconds);
    clockText.Text = text;
    manager->SetPointer(0, 0);
    start.Update(*manager);
    quit.Update(*manager);
    box.Update(*manager);
    clockText.Draw();
    SetKitFramePicture(nullptr);

    platform::Surface& back = platform::BackSurface();
    {
        const platform::LockedPixels px = back.Lock();
        // The pitch counts bytes, so the row address is worked out on a byte pointer. The copy
        // must come before DrawAll, or it would cover the window with the list.
        for (int y = 0; y < 600; ++y)
            std::copy_n(frame.Row(y), 800, reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(px.pixels) + y * px.pitch));
        back.Unlock();
    }
    Tzor_Form window;
    window.SetBounds(520, 20, 270, 320);
    window.SetVisible(true);
    manager->AddForm(&window);
    auto* list = new TB_ListBox(&window);
    for (int i = 0; i < 24; ++i) list->AddLine("第"_gbk + std::to_string(i + 1) + "局 黑胜"_gbk);
    list->SetLineColor(2, 0xF800);
    list->MouseDown(0, 520 + 20, 20 + 10 + 16 + 3);
    list->SetTopLine(1);
    list->SetVisible(true);
    manager->DrawAll();
    Compare("kit_minigame_frame");
    // The window is on the stack and is gone before TearDown destroys the manager, so it is taken
    // out here.
    manager->RemoveForm(&window);
}

}  // namespace
