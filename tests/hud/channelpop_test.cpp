// The channel pop-up's two lists and the mail pigeon's animation and click.
#include <gtest/gtest.h>

#include "../ui/ui_fixture.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/zor_channelpop.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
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

}  // namespace
