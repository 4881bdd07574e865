// The scroll list box: rows shown against the bar, markup lines with their tags counted for clicks but
// not for the hover highlight, and the clickable switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/surface.h"
#include "ui/render_fixture.h"
#include "ui/scroll_listbox.h"
#include "ui/ui_fixture.h"
#include "ui/zor_scroll.h"

namespace {

class ScrollList : public uitest::RenderBench {
protected:
    void SetUp() override {
        RenderBench::SetUp();
        window.SetBounds(0, 0, 400, 400);
        window.SetVisible(true);
        box = new TScrollListBox(&window);
        box->autoSize = false;
        box->SetBounds(10, 10, 300, 5 * 20 + 40);
        box->scrollBar->rowsShown = 5;
        box->SetVisible(true);
    }
    void TearDown() override {
        manager.reset();
        RenderBench::TearDown();
    }
    std::unique_ptr<Tzor_MenuHandler> manager = std::make_unique<Tzor_MenuHandler>();
    uitest::RecordingPainter painter;
    Tzor_Form window;
    TScrollListBox* box = nullptr;
};

TEST_F(ScrollList, ShowsOneLineMoreThanTheBarsRowsAndReachesTheLastLine) {
    for (int i = 0; i < 20; ++i) box->AddLine("line" + std::to_string(i));
    EXPECT_EQ(box->scrollBar->rowCount, 19);
    // The bar lists before the box among the window's children.
    EXPECT_EQ(window.Child(window.ChildCount() - 1), box);
    box->hoverHighlight = true;
    box->selected = 5;
    manager->SetPointer(0, 0);
    box->Update(*manager);
    ASSERT_EQ(painter.texts.size(), 1u);  // the selected line; the others go through the markup drawer
    EXPECT_EQ(painter.texts[0].text, "line5");
    EXPECT_EQ(painter.texts[0].y, 10 + 10 + 5 * 15);

    for (TDask_ScrollBar* bar = box->scrollBar; bar->firstRow < bar->rowCount - bar->rowsShown;) {
        bar->LineDown();
        bar->PlaceThumb();
    }
    EXPECT_EQ(box->TopIndex(), 14);
    int selectedIndex = -2;
    box->OnSelect = [&](int32_t i) { selectedIndex = i; };
    box->MouseDown(0, 10 + 20 + 2, 10 + 10 + 5 * 15 + 2);
    EXPECT_EQ(selectedIndex, 19);
}

TEST_F(ScrollList, ARowShowsItsNewLineAndLookAfterAChange) {
    // What the back surface holds after drawing the rows, rows 10..200 of it.
    const auto frame = [&] {
        box->Update(*manager);
        std::vector<uint16_t> pixels;
        const platform::PixelView back = platform::BackSurface().View();
        for (int32_t y = 10; y < 200; ++y) pixels.insert(pixels.end(), back.Row(y), back.Row(y) + 400);
        platform::BackSurface().Fill(0);
        return pixels;
    };
    const std::vector<std::string> before = {"[[[FontColor=Gold]]]one [[[FontColor=Red BackColor=Black]]]two", "three"};
    const std::vector<std::string> after = {"[[[FontColor=Green]]]four", "[[[FontColor=White]]]five six"};
    platform::BackSurface().Fill(0);
    for (const std::string& line : after) box->AddLine(line);
    const std::vector<uint16_t> fresh = frame();
    box->Clear();
    for (const std::string& line : before) box->AddLine(line);
    const std::vector<uint16_t> old = frame();
    ASSERT_NE(old, fresh);
    box->Clear();
    for (const std::string& line : after) box->AddLine(line);
    EXPECT_EQ(frame(), fresh) << "the rows drew the lines they showed before";
    // A new text colour lays the rows out again too.
    const std::vector<uint16_t> gold = frame();
    box->Clear();
    box->AddLine("plain");
    const std::vector<uint16_t> white = frame();
    box->normalTextColor = static_cast<uint16_t>(box->normalTextColor ^ 0xFFFF);
    EXPECT_NE(frame(), white);
    EXPECT_EQ(gold, fresh);
}

TEST_F(ScrollList, TagsCountForClicksButNotForTheHighlight) {
    const std::string line = "[[[FontColor=Gold]]]ab";
    box->AddLine(line);
    box->hoverHighlight = true;
    // Beyond the visible text but within the tagged length: selectable, not highlighted.
    const int32_t y = 10 + 10 + 2;
    const int32_t beyond = 10 + 20 + 8 * 10;
    manager->SetPointer(beyond, y);
    box->Update(*manager);
    EXPECT_TRUE(painter.texts.empty());
    manager->SetPointer(10 + 20 + 4, y);
    box->Update(*manager);
    ASSERT_EQ(painter.texts.size(), 1u);
    EXPECT_EQ(painter.texts[0].text, "ab");
    box->MouseDown(0, beyond, y);
    EXPECT_EQ(box->selected, 0);

    box->selected = -1;
    box->clickable = false;
    int fired = 0;
    box->OnSelect = [&](int32_t) { ++fired; };
    box->MouseDown(0, 10 + 24, y);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(box->selected, -1);
}

}  // namespace
