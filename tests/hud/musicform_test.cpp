// The background-music window: previews on row presses, OK with its confirmation, Cancel and the close
// button going back to the chosen music, and the window freed only after its own handler returned.
#include <gtest/gtest.h>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "hud/b_setbackmusicform.h"
#include "media/b_musicctrl.h"
#include "media/sernsound.h"
#include "platform/audio.h"
#include "text/consttexts.h"
#include "ui/ui_fixture.h"
#include "world/zor_scene.h"

namespace {

class MusicWindow : public uitest::UiBench {
protected:
    MusicWindow() {
        make<Tzor_OKCancelForm>().SetVisible(false);
        manager->AddForm(&the<Tzor_OKCancelForm>());
        // No device: PlayMusic then changes only the names, which is what the window decides.
        make<TsoundForm>(std::array<std::string, SoundArchiveCount>{}, nullptr).ToggleMusic();
        make<Tzor_SceneCtrl>().currentMusicKind = 1;
        CustomMusicOn = false;
        CustomMusicName.clear();
        CurrentMusicName.clear();
        PlayMusic("BAK001");
    }
    ~MusicWindow() override {
        if (find<TB_SetBackMusicForm>()) TB_SetBackMusicForm::Close();
        manager->ProcessQueues();
        manager->RemoveForm(&the<Tzor_OKCancelForm>());
        destroy<Tzor_OKCancelForm>();
        destroy<TsoundForm>();
        destroy<Tzor_SceneCtrl>();
        CustomMusicOn = false;
        CustomMusicName.clear();
    }
    TB_SetBackMusicForm& OpenModal() {
        TB_SetBackMusicForm::Open();
        TB_SetBackMusicForm::ShowModal();
        return the<TB_SetBackMusicForm>();
    }
    void PressRow(TB_SetBackMusicForm& w, int row) { w.MouseDown(LeftButton, 300 + 70 + 5, 80 + 75 + 25 * row + 5); }
    // Presses the button; the window must stay usable until the queue pass frees it.
    void Press(Tzor_Button* b) { b->MouseDown(LeftButton, 0, 0); }
    bool ClosedAndFreed() {
        if (find<TB_SetBackMusicForm>()) return false;
        manager->ProcessQueues();
        for (int32_t i = 0; i < manager->WindowCount(); ++i)
            if (dynamic_cast<TB_SetBackMusicForm*>(manager->windows.Items(i))) return false;
        return !manager->modal;
    }
};

TEST_F(MusicWindow, OpensModalOnceAndDrawsItsRows) {
    TB_SetBackMusicForm& w = OpenModal();
    TB_SetBackMusicForm::Open();  // a second open does nothing
    EXPECT_EQ(&the<TB_SetBackMusicForm>(), &w);
    EXPECT_TRUE(manager->modal);
    EXPECT_EQ(manager->modalWindow, &w);
    EXPECT_EQ(w.GetBoundsRect(), (UiRect{300, 80, 595, 406}));
    EXPECT_EQ(w.okButton->ScreenRect(), (UiRect{350, 340, 398, 360}));
    EXPECT_EQ(w.closeButton->ScreenRect(), (UiRect{568, 92, 584, 108}));
    EXPECT_EQ(w.closeButton->cursorId, 9);

    Frame(300 + 70 + 10, 80 + 75 + 25 * 2 + 10);  // the pointer on row 2
    auto title = painter.TextsOf("请选择音乐类别"_gbk);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].font, 2);
    EXPECT_EQ(title[0].x, 360);
    EXPECT_EQ(title[0].y, 120);
    EXPECT_EQ(title[0].color, 0x0540);
    for (int row = 0; row < 7; ++row) {
        auto calls = painter.TextsOf(MusicCategoryCaptions[row]);
        ASSERT_EQ(calls.size(), 1u) << row;
        EXPECT_EQ(calls[0].x, 370);
        EXPECT_EQ(calls[0].y, 155 + 25 * row);
        EXPECT_EQ(calls[0].color, row == 2 ? 0x0841 : 0x001F);
        EXPECT_EQ(calls[0].back, row == 2 ? 0x07E0 : 0);
    }
    EXPECT_EQ(manager->UnderPointer(), &w);
}

TEST_F(MusicWindow, RowsPreviewAndCaseMakesBak001AnotherName) {
    TB_SetBackMusicForm& w = OpenModal();
    PressRow(w, 4);
    EXPECT_EQ(CurrentMusicName, "fight3");
    PressRow(w, 2);
    EXPECT_EQ(CurrentMusicName, "bak001");  // restarts the piece "BAK001" was playing
    PressRow(w, 6);
    EXPECT_EQ(CurrentMusicName, "BAK001");
    w.MouseDown(LeftButton, 300, 80);  // outside the rows
    EXPECT_EQ(w.selectedRow, 6);
    // A scene kind without a default leaves the music as it is.
    the<Tzor_SceneCtrl>().currentMusicKind = 7;
    PressRow(w, 0);
    PressRow(w, 6);
    EXPECT_EQ(CurrentMusicName, "scene1");
}

TEST_F(MusicWindow, OkWithoutAFixedPieceClearsTheChoiceWithoutAsking) {
    for (int row : {-1, 6}) {
        CustomMusicOn = true;
        CustomMusicName = "sea";
        TB_SetBackMusicForm& w = OpenModal();
        if (row >= 0) PressRow(w, row);
        Press(w.okButton);
        EXPECT_FALSE(the<Tzor_OKCancelForm>().visible) << row;
        EXPECT_FALSE(CustomMusicOn);
        EXPECT_EQ(CurrentMusicName, "BAK001");
        EXPECT_TRUE(ClosedAndFreed());
    }
}

TEST_F(MusicWindow, ConfirmedKeepsThePieceAndRefusedFallsBackToTheDefault) {
    TB_SetBackMusicForm& w = OpenModal();
    PressRow(w, 1);
    Press(w.okButton);
    auto& ask = the<Tzor_OKCancelForm>();
    EXPECT_TRUE(ask.visible);
    EXPECT_EQ(ask.prompt, "现在选择的是"_gbk + "《勇闯海波浪》"_gbk);
    EXPECT_EQ(ask.requestId, 1);
    Press(ask.okButton);
    EXPECT_TRUE(CustomMusicOn);
    EXPECT_EQ(CustomMusicName, "sea");
    EXPECT_EQ(CurrentMusicName, "sea");
    EXPECT_TRUE(ClosedAndFreed());

    // Refusing in the dialog clears the earlier choice and plays the default.
    TB_SetBackMusicForm& again = OpenModal();
    PressRow(again, 5);
    Press(again.okButton);
    Press(ask.cancelButton);
    EXPECT_FALSE(CustomMusicOn);
    EXPECT_EQ(CurrentMusicName, "BAK001");
    EXPECT_TRUE(ClosedAndFreed());
}

TEST_F(MusicWindow, CancelAndCloseKeepTheEarlierChoiceAndPlayIt) {
    CustomMusicOn = true;
    CustomMusicName = "fight";
    for (bool viaClose : {false, true}) {
        TB_SetBackMusicForm& w = OpenModal();
        PressRow(w, 3);
        EXPECT_EQ(CurrentMusicName, "scene2");
        Press(viaClose ? w.closeButton : w.cancelButton);
        EXPECT_TRUE(CustomMusicOn);
        EXPECT_EQ(CurrentMusicName, "fight");
        EXPECT_TRUE(ClosedAndFreed());
    }
}

}  // namespace
