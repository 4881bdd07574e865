// The channel pop-up's two lists and the mail pigeon's animation and click.
#include <gtest/gtest.h>

#include "ui/kit_image.h"

#include "../ui/ui_fixture.h"
#include "base/bytes.h"
#include "base/settings.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/routing.h"
#include "hud/vosk_editmailform.h"
#include "hud/zor_channelform.h"
#include "hud/zor_channelpop.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_noteform2.h"
#include "hud/zor_selecttalkerform.h"
#include "media/zor_tpu_chin.h"
#include "ui/zor_edit.h"
#include "world/zor_man.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "platform/clock.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "player/zor_role.h"
#include "world/game_calendar.h"
#include "world/interior.h"
#include "world/zor_scene.h"
#include "support/wire_fake_socket.h"

namespace {

struct ChannelPop : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender{0u};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_NoteForm> notes;
    Made<Tzor_ControlForm> panel;
    Made<Tzor_ChannelPop> pop;
    Made<Tzor_SceneCtrl> scene;

    ChannelPop() { panel->visible = true; }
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
    scene->sceneNumber = 17335;  // the guarded war scenes keep the normal list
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
    // Without announced mail a blank letter opens, its receiver line focused.
    bird.SetMailAnnounced(0);
    Made<Tzor_MenuHandler> windows;
    bird.MouseDown(0, 0, 0);
    TVosk_EditMailForm* letter = TVosk_EditMailForm::Find(MailKind::Players);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(windows->focus, letter->receiver);
    EXPECT_EQ(bird.mailWindowState, 3);
    letter->CloseWindow();
    windows->ProcessQueues();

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
    ASSERT_NE(panel->pageNumberImage, nullptr);
    EXPECT_EQ(panel->pageNumberImage->left, 169);
    EXPECT_EQ(panel->pageNumberImage->top, 17);
    EXPECT_EQ(panel->pageNumberImage->width, 26);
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

// The panel's update: what it writes over its children where the pointer rests.
// The battle door's values for the panel's bars.
struct PanelBattle : BattleServices {
    BattlePanelCounters counters;
    BattlePanelCounters PanelCounters() const override { return counters; }
};

struct PanelHints : ChannelPop {
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_Role> role;
    PanelBattle door;
    BattlePanelCounters& battle = door.counters;

    PanelHints() {
        // jing 5/10, qi 7/20, shen 0/0, inner force 300/900: current and maximum attribute codes.
        for (auto [code, value] : {std::pair{22, 5}, {21, 10}, {24, 7}, {23, 20}, {27, 300}, {28, 900}})
            role->StoreAttr(code, value);
        // The icon hints: satiety, drink, money, good-evil, learning points and combat experience, whose
        // overflow count comes with the server's event message.
        for (auto [code, value] : {std::pair{52, 80LL}, {54, 42LL}, {60, 4'000'000'000LL}, {69, -12LL}, {40, 3LL}, {43, 7LL}})
            role->StoreAttr(code, value);
        RouteMessage(50, bytes::Of({121, 1}));
        BattleServicesSlot().Install(&door);
    }
    void SetStatus(size_t i, int16_t value) { role->statuses[i] = value; }
    ~PanelHints() override {
        Tzor_ControlForm::panelValues = PanelValues{};
        BattleServicesSlot().Install(nullptr);
    }
    // The texts one update writes with the pointer at a point of the panel (its Top is 600).
    std::vector<std::string> TextsAt(int32_t x, int32_t y) {
        painter.Clear();
        windows->SetPointer(x, 600 + y);
        panel->Update(*windows);
        std::vector<std::string> out;
        for (const auto& t : painter.texts) out.push_back(t.text);
        return out;
    }
    bool Wrote(int32_t x, int32_t y, const std::string& text) {
        const auto all = TextsAt(x, y);
        return std::find(all.begin(), all.end(), text) != all.end();
    }
};

TEST_F(PanelHints, IconsBarsAndPageButtonsShowTheirValues) {
    struct Case {
        const char* what;
        int32_t x, y;
        std::string text;
    };
    const Case cases[] = {
        {"satiety icon", 10, -120, "饮食 80"_gbk},
        {"drink icon", 45, -133, "饮水 42"_gbk},
        {"money beyond 31 bits", 50, -115, "金钱 4000000000"_gbk},
        {"no status", 72, -120, "状态 无"_gbk},
        {"signed good-evil", 100, -120, "善恶 -12"_gbk},
        {"combat experience with its overflow", 150, -120, "实战 2000000007"_gbk},
        {"tall jing bar", 13, -97, "精 5/10"_gbk},
        {"tall inner force bar", 149, -28 + 15, "内力 300/900"_gbk},
        {"item page back", 530, -50, "Ctrl+←"_gbk},
        {"command page forward", 560, -80, "Ctrl+↓"_gbk},
    };
    for (const Case& c : cases) EXPECT_TRUE(Wrote(c.x, c.y, c.text)) << c.what;
    EXPECT_FALSE(Wrote(23, -120, "饮食 80"_gbk)) << "between two icons";
    EXPECT_FALSE(Wrote(10, -134, "饮食 80"_gbk)) << "above the icons";

    // The item page has two digits, the command page one; the status list hint is wider.
    panel->shortcutPage = 7;
    panel->hotKeyPage = 3;
    const auto texts = TextsAt(76, -120);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "07"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "3"), texts.end());
    SetStatus(5, 1);
    SetStatus(23, 4);
    EXPECT_TRUE(Wrote(76, -120, "状态 "_gbk + "中毒 重创 "_gbk));
    EXPECT_EQ(painter.TextsOf("状态 "_gbk + "中毒 重创 "_gbk).at(0).wrap, 450);

    // Hidden rows take the page buttons and their hints away; the short panel has no icons.
    panel->ToggleShortcutRows();
    EXPECT_FALSE(Wrote(530, -50, "Ctrl+←"_gbk));
    EXPECT_FALSE(panel->pageButtons[2]->visible);
    panel->TogglePanelHeight();
    EXPECT_FALSE(Wrote(10, -120, "饮食 80"_gbk));
    EXPECT_TRUE(Wrote(45, -10, "气 7/20"_gbk)) << "short qi bar";
}

TEST_F(PanelHints, CtrlShowsAllFourValuesAndBattlesShowTheirCounters) {
    panel->ctrlHeld = true;
    auto vitals = [&] {
        std::vector<std::string> out;
        for (const auto& t : TextsAt(400, -300))
            if (t.rfind("精"_gbk, 0) == 0 || t.rfind("气"_gbk, 0) == 0 || t.rfind("神"_gbk, 0) == 0 || t.rfind("内力"_gbk, 0) == 0)
                out.push_back(t);
        return out;
    };
    EXPECT_EQ(vitals(), (std::vector<std::string>{"精 5/10"_gbk, "气 7/20"_gbk, "神 0/0"_gbk, "内力 300/900"_gbk}));
    battle = {11, 40, 50, 700, 0, 0};
    EXPECT_EQ(vitals(), (std::vector<std::string>{"精 1000/1000"_gbk, "气 40/50"_gbk, "神 1000/1000"_gbk, "内力 700/1000"_gbk}));
    battle = {13, 40, 50, 700, 9, 30};
    EXPECT_EQ(vitals().at(3), "内力 9/30"_gbk);
    battle = {15, 250, 0, 0, 0, 0};
    EXPECT_EQ(vitals().at(1), "气 0/0"_gbk) << "no counter maximum: an empty qi bar";
    battle = {15, 250, 1, 0, 0, 0};
    EXPECT_EQ(vitals().at(1), "气 250/1000"_gbk);
    EXPECT_EQ(painter.TextsOf("气 250/1000"_gbk).at(0).back, 0xA800);

    // The wounded qi bar and the cold poison change the qi bar's picture.
    battle = {};
    SetStatus(27, 1);
    TextsAt(0, 0);
    auto drewQiWith = [&](const char* name) {
        for (const auto& p : painter.pics)
            if (p.pic == painter.Pic(name) && p.x == 13 && p.y == 600 - 74) return true;
        return false;
    };
    EXPECT_TRUE(drewQiWith("yu055"));
    SetStatus(23, 1);
    TextsAt(0, 0);
    EXPECT_TRUE(drewQiWith("yu048"));
}

TEST_F(PanelHints, GameMastersClockAndTheDraggedSecondWindow) {
    Made<Tzor_NoteForm2> second;
    Made<TQuen_SceneHandle> interior;
    PanelValues& v = Tzor_ControlForm::panelValues;
    scene->sceneNumber = 2807;
    interior->currentSceneName = "s12";
    EXPECT_FALSE(Wrote(0, 0, "2807"));
    v.listedGameMaster = [] { return true; };
    EXPECT_TRUE(Wrote(0, 0, "2807"));
    EXPECT_EQ(painter.TextsOf("戰:s12"_gbk).size(), 1u);

    // Layout state 0: the clock and the input method's name sit on the second window.
    platform::ManualClock clock(1'000'000, {2026, 3, 2, 9, 5, 3, 7, 1});
    scene->SyncClock(4 * calendar::KePerYear);  // the server's clock at the start of the fifth year
    const std::string calendarHint = "2026年3月2日青岚5年"_gbk;
    EXPECT_TRUE(Wrote(0, 0, "09:05")) << "the computer's time of day";
    EXPECT_TRUE(Wrote(700, second->top - 42 - 600, calendarHint));
    EXPECT_EQ(painter.TextsOf("英数"_gbk).at(0).y, second->top - 42);
    v.inputMethodName = [] { return "微软拼音"_gbk; };
    EXPECT_TRUE(Wrote(0, 0, "微软"_gbk)) << "the name's first four bytes";

    // Dragging the window's top edge carries the two buttons that sit on it.
    second->DragTopTo(402);
    EXPECT_EQ(panel->layoutButton->GetBoundsRect(), (UiRect{761, 402 - 657, 761 + 19, 402 - 657 + 19}));
    // the replay button keeps its 19 x 18 size
    EXPECT_EQ(panel->replayButton->GetBoundsRect(), (UiRect{743, 402 - 652, 743 + 19, 402 - 652 + 18}));
    EXPECT_TRUE(Wrote(700, 402 - 42 - 600, calendarHint));
    panel->CyclePanelLayout();  // hidden: the clock goes back onto the panel
    EXPECT_TRUE(Wrote(700, -42, calendarHint));
    EXPECT_TRUE(painter.TextsOf("英数"_gbk).empty());
}

TEST(ColourPicker, ThePreviewIsConvertedOnA15BitDisplay) {
    uitest::RecordingPainter painter;
    Made<TDask_SelectColor> picker;
    for (const bool rgb555 : {false, true}) {
        Rgb555Display = rgb555;
        painter.Clear();
        picker->picked = 0xF81F;  // red and blue full, green empty
        picker->Draw();
        ASSERT_EQ(painter.fills.size(), 1u);
        EXPECT_EQ(painter.fills[0].second, rgb555 ? 0x7C1F : 0xF81F);
        picker->picked = 0x07E0;  // green alone loses its lowest bit
        painter.Clear();
        picker->Draw();
        EXPECT_EQ(painter.fills[0].second, rgb555 ? 0x03E0 : 0x07E0);
    }
    Rgb555Display = false;
    EXPECT_EQ(picker->picked, 0x07E0) << "the picked colour itself stays RGB565";
}

}  // namespace

namespace {

// The private partner dialog: its buttons' pictures follow the display's script, Enter presses OK (which
// hands the name on and closes the dialog after its pressed frame), and only the drawn part of its
// background takes the pointer.
TEST_F(ChannelPop, ThePartnerDialogPressesOkOnEnterAndTakesThePointerWhereDrawn) {
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_PlayerManager> players;
    players->GetPlayer(players->AddPlayer(6001))->name = "bob";
    const int32_t keptType = ChineseType;
    for (const int32_t type : {0, 1}) {
        ChineseType = type;
        painter.numbers.clear();
        Tzor_SelectTalkerForm dialog;
        const bool simplified = type == 0;
        EXPECT_EQ(painter.numbers.count("ivt003s"), simplified ? 1u : 0u);
        EXPECT_EQ(painter.numbers.count("ivt004s"), simplified ? 1u : 0u);
        EXPECT_EQ(painter.numbers.count("ivt003"), simplified ? 0u : 1u);
    }
    ChineseType = keptType;

    auto* dialog = new Tzor_SelectTalkerForm;
    windows->AddForm(dialog);
    dialog->visible = true;
    dialog->SetName("bob");
    dialog->editor->OnEnterKey();
    EXPECT_EQ(panel->talkTarget, 6001);
    for (int frame = 0; frame < 20 && dialog->visible; ++frame) {
        FrameTick += 50;
        dialog->Update(*windows);
        windows->ProcessQueues();
    }
    EXPECT_FALSE(dialog->visible) << "Enter closes the dialog as OK does";

    dialog->visible = true;
    painter.Punch("ivt002", 3, 4);
    windows->SetPointer(dialog->left + 3, dialog->top + 4);
    windows->SetUnderPointer(nullptr);
    dialog->Update(*windows);
    EXPECT_NE(windows->UnderPointer(), dialog);
    windows->SetPointer(dialog->left + 5, dialog->top + 4);
    dialog->Update(*windows);
    EXPECT_EQ(windows->UnderPointer(), dialog);
    windows->RemoveForm(dialog);
    delete dialog;
}

}  // namespace
