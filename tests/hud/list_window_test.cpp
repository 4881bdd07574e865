// The shared list window: fixed and scrolling layouts, hover, clicks with and without closing, tabs,
// disabled lines, the delayed item tooltip on the manual clock, and a refill over an open prompt.
#include <gtest/gtest.h>

#include "base/gbk.h"
#include "list_fixture.h"

namespace {

using listtest::ListBench;

class ListWindow : public ListBench {
protected:
    void Open(uint8_t mode, int lineCount, int32_t height = 274) {
        list->SetBounds(100, 100, 274, height);
        for (int i = 0; i < lineCount; ++i) list->AddLine("line " + std::to_string(i + 1));
        list->ShowList(mode);
    }
};

TEST_F(ListWindow, FixedLinesSpreadOverTheHeightAndAnOpenWindowKeepsItsContent) {
    Open(TDask_Form::FixedMode, 3);
    EXPECT_EQ(list->rowHeight, 54);
    EXPECT_EQ(list->firstLineTop, 80);
    // A line's rectangle is its centred text, not its whole row: left is 100 + (274 - 48) / 2 =
    // 213, and top is 100 + 80 + 54 = 234. It is 16 pixels high in a 54-pixel row, so the gaps
    // between lines belong to no line.
    EXPECT_EQ(list->LineRect(1), (UiRect{100 + (274 - 48) / 2, 100 + 80 + 54, 100 + (274 - 48) / 2 + 48, 100 + 80 + 54 + 16}));
    EXPECT_TRUE(list->visible);
    EXPECT_EQ(manager->modalWindow, &*list);

    // Both calls are ignored while the window is open. If the bounds call took effect, it would
    // drop the lines the player is looking at.
    list->SetBounds(5, 5, 50, 50);
    list->ShowList(TDask_Form::ScrollMode);
    EXPECT_EQ(list->left, 100);
    EXPECT_EQ(list->mode, TDask_Form::FixedMode);
    EXPECT_EQ(list->LineCount(), 3);

    list->closeButton->OnClick();
    EXPECT_FALSE(list->visible);
    EXPECT_FALSE(manager->modal);
    EXPECT_EQ(list->LineCount(), 3) << "the lines stay until the next bounds call";
    list->SetBounds(100, 100, 274, 274);
    EXPECT_EQ(list->LineCount(), 0);
}

TEST_F(ListWindow, AClickClosesBeforeItsHandlerUnlessTheListStaysOpen) {
    for (const bool closes : {true, false}) {
        Open(TDask_Form::FixedMode, 3);
        list->closeOnClick = closes;
        // In each round at least one of these starting values differs from the expected one, so a
        // handler that never ran would fail the checks.
        bool visibleInHandler = true, modalInHandler = false;
        int32_t got = 0;
        list->onClick = [&](int32_t line) {
            got = line;
            visibleInHandler = list->visible;
            modalInHandler = manager->modal && manager->modalWindow == &*list;
        };
        ClickLine(2);
        // The handler gets the line counted from 1, so index 2 arrives as 3.
        EXPECT_EQ(got, 3);
        EXPECT_EQ(visibleInHandler, !closes);
        EXPECT_EQ(modalInHandler, !closes);
        Click(0, 0);  // outside every line
        EXPECT_EQ(list->chosenLine, -1);
        // In the second round the click has left the list open. Without this call it would stay
        // open after the test's last check; in the first round the list is closed already.
        list->Close();
    }
}

TEST_F(ListWindow, HoverHighlightsTheLineAndTheHandlerSeesThePreviousOne) {
    Open(TDask_Form::FixedMode, 3);
    std::vector<std::pair<int32_t, int32_t>> seen;  // (index, remembered before)
    list->onHover = [&](int32_t i) { seen.emplace_back(i, list->hoveredLine); };
    for (int frame = 0; frame < 2; ++frame) {
        // The recorded draws are cleared for each frame, so exactly one match means the line was
        // drawn once in this frame.
        painter.Clear();
        const UiPoint p = LineMiddle(frame);
        Frame(p.x, p.y);
        const auto hovered = painter.TextsOf("line " + std::to_string(frame + 1));
        ASSERT_EQ(hovered.size(), 1u);
        EXPECT_EQ(hovered[0].back, 0xF800);
        EXPECT_EQ(hovered[0].color, 0x07E0);
        EXPECT_EQ(painter.TextsOf("line 3")[0].back, 0);
    }
    // The first -1 means no line was hovered before. Handlers that compare their index with
    // hoveredLine to notice a change, as the tooltip test's does, depend on the list updating it
    // only after the call.
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{0, -1}, {1, 0}}));

    list->hoverHighlight = false;
    seen.clear();
    const UiPoint p = LineMiddle(2);
    Frame(p.x, p.y);
    EXPECT_TRUE(seen.empty()) << "no line reacts while the highlight is off";
}

TEST_F(ListWindow, TabsAreHitBeforeLinesAndDisabledLinesIgnoreClicksButStillShow) {
    Open(TDask_Form::FixedMode, 3);
    list->page = 2;
    std::vector<int32_t> clicks;
    list->closeOnClick = false;
    list->onClick = [&](int32_t line) { clicks.push_back(line); };
    list->lineDisable = true;
    list->disabledLines[1] = 1;
    ClickLine(1);
    ClickLine(2);
    EXPECT_EQ(clicks, std::vector<int32_t>{3});
    painter.Clear();
    const UiPoint p = LineMiddle(1);
    Frame(p.x, p.y);
    ASSERT_EQ(painter.TextsOf("line 2").size(), 1u);
    EXPECT_EQ(painter.TextsOf("line 2")[0].back, 0xF800);

    // A tab's click rebuilds the lines at once from the exchange records: the herb is a weapon (tab 1).
    list->exchangeData = accounttest::B({HerbItem & 0xFF, HerbItem >> 8, 1, 30, 0, 5, 0});
    // Tab n is clicked 4 pixels in from 358 + 60 * n, so tab 1 is hit at 422 and tab 3 at 542.
    // Both points lie beyond the window's right edge at 100 + 274 = 374, so the hit test for tabs
    // must not stop at the window's bounds.
    Click(358 + 60 * 1 + 4, 150);
    EXPECT_EQ(list->chosenTab, 1);
    ASSERT_EQ(list->LineCount(), 1);
    // LineText counts from 1, unlike LineRect, so this is the first line.
    EXPECT_EQ(list->LineText(1).substr(0, 6), "1.Herb");
    Click(358 + 60 * 3 + 4, 150);  // third tab, "其他"
    EXPECT_EQ(list->chosenTab, 3);
    EXPECT_EQ(list->LineCount(), 0);
    EXPECT_TRUE(clicks.size() == 1) << "a tab's click chooses no line";
}

TEST_F(ListWindow, ScrollingRowsFollowTheScrollOffset) {
    Open(TDask_Form::ScrollMode, 30, 368);
    EXPECT_EQ(list->rowHeight, 20);
    EXPECT_EQ(list->firstLineTop, 90);
    ASSERT_GT(list->scrollBar->rowsShown, 0);
    list->scrollBar->LineDown();
    list->scrollBar->LineDown();
    EXPECT_EQ(list->LineRect(0), UiRect{}) << "scrolled off";
    EXPECT_EQ(list->LineRect(2).top, 100 + 90);
    int32_t got = 0;
    list->onClick = [&](int32_t line) { got = line; };
    ClickLine(2);
    EXPECT_EQ(got, 3);
}

TEST_F(ListWindow, TheDelayedTooltipShowsAfter400msAndLeavesWithThePointer) {
    std::vector<uint16_t> shown;
    TheListWindowHooks().showItemTip = [&](uint16_t item, uint16_t, int32_t price, int32_t, int32_t, uint8_t) {
        EXPECT_EQ(price, -1);
        shown.push_back(item);
    };
    Open(TDask_Form::ScrollMode, 5, 368);
    list->tooltipMode = true;
    // Row 1's item lies one past the start of table B's second half. An item put at plain index 1
    // would not be the one this row's tooltip reads.
    list->itemTableB[TDask_Form::ItemTableACapacity + 1] = {777, 3, 9};
    list->onHover = [&](int32_t i) {
        if (i == list->hoveredLine) return;
        list->tooltipRow = i;
        list->tooltipPending = true;
        list->hoverTime = FrameTick;
    };
    const UiPoint p = LineMiddle(1);
    Frame(p.x, p.y);
    // The first frame stored the hover time. Exactly 400 ms later the tooltip must still be
    // missing, and one more millisecond brings it up, so the delay is a strict "more than".
    Advance(400);
    Frame(p.x, p.y);
    EXPECT_TRUE(shown.empty()) << "not before 400 ms have passed";
    Advance(1);
    Frame(p.x, p.y);
    EXPECT_EQ(shown, std::vector<uint16_t>{777});
    Frame(0, 0);
    EXPECT_EQ(list->tooltipRow, -1);
    EXPECT_FALSE(list->tooltipPending);

    // Rows past the second half of table B are never read.
    list->tooltipRow = TDask_Form::TooltipRows;
    list->tooltipPending = true;
    // With no handler, nothing replaces the row set by hand, and 500 ms is well past the delay.
    // The missing tooltip therefore comes from the row limit and not from the timer.
    list->onHover = nullptr;
    Advance(500);
    Frame(p.x, p.y);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ListWindow, ARefillAnswersTheOpenPromptCancelBeforeTheLinesChange) {
    Open(TDask_Form::ScrollMode, 3, 368);
    list->closeOnClick = false;
    std::vector<std::string> answers;
    list->onClick = [&](int32_t line) {
        // The answer reads the line's text at the moment it is given, so the recorded string shows
        // whether the old lines were still there. TakeModalBack then returns the input from the
        // prompt to the list.
        input->AskNumber("how many", 0, [&, line](bool ok, int32_t n) {
            answers.push_back(std::string(ok ? "ok " : "cancel ") + std::to_string(n) + " on " + list->LineText(line));
            list->TakeModalBack();
        });
        list->PromptOpened(&*input);
    };
    ClickLine(1);
    ASSERT_EQ(manager->modalWindow, &*input);

    FillListWindow(255, 100, {});
    EXPECT_EQ(answers, std::vector<std::string>{"cancel -1 on line 2"});
    EXPECT_EQ(list->LineText(1), "被杀公告"_gbk);
    EXPECT_EQ(manager->modalWindow, &*list);
    EXPECT_TRUE(list->visible);
}

}  // namespace
