// The channel pop-up's two lists and the mail pigeon's animation and click.
#include <gtest/gtest.h>

#include "../ui/ui_fixture.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/zor_channelpop.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_noteform2.h"
#include "ui/zor_button.h"
#include "support/wire_fake_socket.h"

namespace {

struct ChannelPop : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_NoteForm> notes;
    Made<Tzor_ControlForm> panel;
    Made<Tzor_ChannelPop> pop;
    int32_t map = 0;

    ChannelPop() {
        Tzor_ChannelPop::ownMap = [this] { return map; };
        panel->visible = true;
    }
    ~ChannelPop() override { Tzor_ChannelPop::ownMap = nullptr; }
    void Click(int32_t row) {
        const UiRect r = pop->RowRect(row);
        pop->MouseDown(0, r.left + 1, r.top + 1);
    }
};

TEST_F(ChannelPop, PicksTheChannelOfItsListInEachMode) {
    EXPECT_EQ(pop->RowCount(), 8);
    Click(7);
    EXPECT_EQ(panel->chatChannel, 7);
    EXPECT_EQ(panel->chatChannelCaption, "客服中心"_gbk);
    pop->MouseDown(0, pop->left, pop->top);  // between rows: nothing
    EXPECT_EQ(panel->chatChannel, 7);

    view.onSecondLink = true;
    EXPECT_EQ(pop->RowCount(), 3);
    EXPECT_EQ(pop->RowRect(0).top, pop->top + 114);
    Click(1);
    EXPECT_EQ(panel->chatChannel, 1);
    EXPECT_EQ(panel->chatChannelCaption, "桌频交谈"_gbk);
    map = 17335;  // the guarded war scenes keep the normal list
    EXPECT_EQ(pop->RowCount(), 8);
}

TEST_F(ChannelPop, ThePigeonFliesLoopsAndAnswersClicks) {
    Tzor_BirdButton& bird = *panel->pigeon;
    FrameTick = 10000;
    bird.SetMailAnnounced(1);
    EXPECT_EQ(bird.animation, 1);
    for (uint32_t t = 1; t <= 20; ++t) bird.Animate(10000 + 121 * t);
    EXPECT_EQ(bird.frame, 12);  // the fly-in rests at its last frame
    bird.mailWindowState = 1;
    for (uint32_t t = 21; t <= 40; ++t) {
        bird.Animate(10000 + 121 * t);
        EXPECT_GE(bird.frame, 6);
        EXPECT_LE(bird.frame, 9);
    }
    panel->ReplayPigeon();
    EXPECT_EQ(bird.animation, 2);
    EXPECT_EQ(bird.frame, 0);

    // A click: muted players are told so; an open mail window ignores it; announced mail asks for the
    // list (message 56).
    panel->publicTalkAllowed = false;
    bird.MouseDown(0, 0, 0);
    EXPECT_EQ(notes->notices.back().text, "您已经被禁言了"_gbk);
    panel->publicTalkAllowed = true;
    bird.MouseDown(0, 0, 0);
    EXPECT_TRUE(view.normalList.empty());
    bird.mailWindowState = 0;
    bird.MouseDown(0, 0, 0);
    ASSERT_EQ(view.normalList.size(), 1u);
    EXPECT_EQ(view.normalList[0], std::string(1, char(56)));
    bird.SetMailAnnounced(0);
    int opened = 0;
    Tzor_BirdButton::openNewLetter = [&] { ++opened; };
    bird.MouseDown(0, 0, 0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(bird.mailWindowState, 3);
    Tzor_BirdButton::openNewLetter = nullptr;

    // Its resting place follows the panel's layout.
    panel->layoutState = 1;
    EXPECT_EQ(bird.DrawPlace().y, 408);
    EXPECT_EQ(bird.ClickRect().top, 525);
}

TEST_F(ChannelPop, PanelLayoutSwitchesBarsAndTexts) {
    Made<Tzor_NoteForm2> second;
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        panel->CyclePanelLayout();
        seen.push_back(panel->layoutState * 10 + second->visible);
    }
    EXPECT_EQ(seen, (std::vector<int>{10, 20, 1}));  // hidden, hidden, shown again
    EXPECT_EQ(panel->layoutButton->top, second->top - 657);
    panel->TogglePanelHeight();
    EXPECT_EQ(panel->heightButton->top, -58);
    panel->ToggleShortcutRows();
    EXPECT_EQ(panel->rowsButton->top, -53);

    struct Bar {
        int64_t current, maximum;
        int32_t length, fill;
    };
    const Bar bars[] = {{5, 0, 136, 0}, {10, 10, 31, 31}, {11, 10, 31, 31}, {9, 10, 31, 27}, {0, 10, 31, 0},
                        {3'000'000'000LL, 4'000'000'000LL, 136, 102}};
    for (const Bar& b : bars) EXPECT_EQ(Tzor_ControlForm::BarFill(b.current, b.maximum, b.length), b.fill) << b.current;
    EXPECT_EQ(Tzor_ControlForm::PositionText(7, 12345), "    7,12345");
    EXPECT_EQ(Tzor_ControlForm::CalendarText(0, 8, 0, 3), " 1月"_gbk + "  9日"_gbk + " 子时"_gbk + " 3刻"_gbk);
    EXPECT_EQ(Tzor_ControlForm::CalendarText(9, 9, 11, 7), "10月"_gbk + " 10日"_gbk + " 亥时"_gbk + " 7刻"_gbk);
    EXPECT_EQ(Tzor_ControlForm::GetStatusText(), "无"_gbk);
}

}  // namespace
