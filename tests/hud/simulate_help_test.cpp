// The sect help pages: the file reader (counts that do not match the bytes), the page layout, the
// example fields, the tour's history, and the window's road from a missing file to the message box that
// carries on with the command that asked for help.
#include <gtest/gtest.h>

#include <fstream>

#include "base/gbk.h"
#include "society/windows/dask_myfactionform.h"
#include "society/windows/simulate_help.h"
#include "society/society_slice.h"
#include "hud/picture_windows.h"
#include "ui/zor_button.h"
#include "world/society_services.h"
#include "list_fixture.h"
#include "media/zor_file.h"
#include "support/simulate_file.h"
#include "support/tempdir.h"

namespace {

using fixtures::SimulatePage;

// An omitted links argument gives five zeros, so a page built without links has no item that leads
// to another record.
SimulatePage Page(std::string text, std::array<std::string, 5> items, std::array<uint8_t, 5> links = {}) {
    SimulatePage p;
    p.page = std::move(text);
    p.items = std::move(items);
    p.links = links;
    return p;
}

TEST(SimulateFile, ReadsWholeRecordsUpToTheCount) {
    const std::vector<SimulatePage> pages = {Page("a", {"x", "", "", "", ""}, {0, 0, 0, 0, 0}),
                                             Page("b", {"", "y", "", "", ""}, {0, 7, 0, 0, 0})};
    const std::string file = fixtures::SimulateFileBytes(pages);
    const auto records = ReadSimulateRecords(file);
    // A fatal check, because the lines below index record 1 and would read past the end of a
    // shorter result.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].page, "b");
    EXPECT_EQ(records[1].items[1], "y");
    EXPECT_EQ(records[1].links[1], 7);
    // The reader returns the smaller of the stated count and the whole records present. A count of
    // 5 over two records reads 2, a count of 1 reads 1, and losing one byte of the second record
    // drops that record entirely. A negative count, or a file too short to hold one, reads
    // nothing.
    struct Case {
        const char* what;
        std::string bytes;
        size_t read;
    } cases[] = {
        {"count above the records", fixtures::SimulateFileBytes(pages, 5), 2},
        {"count below the records", fixtures::SimulateFileBytes(pages, 1), 1},
        {"negative count", fixtures::SimulateFileBytes(pages, -2147483647 - 1), 0},
        {"cut last record", file.substr(0, file.size() - 1), 1},
        {"no count", "ab", 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadSimulateRecords(c.bytes).size(), c.read) << c.what;
}

// Text wraps at 54 bytes and a line is 20 high, starting from 50. The 54-byte page text fills one
// line, so item 1 starts at 70; its single line puts item 2 at 90. The 55 bytes there need two
// lines, so item 3 starts at 130.
TEST(SimulateLayoutTest, ItemsStackBelowThePageText) {
    SimulateRecord r;
    r.page = std::string(54, 'p');
    r.items = {std::string(1, 'a'), std::string(55, 'b'), std::string(108, 'c'), "", "e"};
    const SimulateLayout l = LayOutSimulatePage(r);
    EXPECT_EQ(l.tops[0], 70);
    EXPECT_EQ(l.tops[1], 90);
    EXPECT_EQ(l.tops[2], 130);
    EXPECT_EQ(l.lines[1], 2);
    // 108 bytes are exactly two full lines, so an exact multiple must not add a blank third one.
    EXPECT_EQ(l.lines[2], 2);
    EXPECT_FALSE(l.shown[3]);
    // The item after an empty one starts below the last shown item, never at a stale top.
    EXPECT_TRUE(l.shown[4]);
    EXPECT_EQ(l.tops[4], 170);
    // Empty page text takes no line at all, which moves the first item up from 70 to 50.
    r.page.clear();
    EXPECT_EQ(LayOutSimulatePage(r).tops[0], 50);
}

// Fields are split at '@', and only the bytes after a six-byte label count towards height. Each
// value here is two bytes long, hence one line of 20, and the tops run 15, 35, 55, 75.
TEST(SimulateLayoutTest, ExampleFieldsTakeLinesAfterTheirLabels) {
    const SimulateExample e = ParseSimulateExample("LABEL1ab@LABEL2cd@LABEL3ef@LABEL4____gh");
    EXPECT_EQ(e.fields[0], "LABEL1ab");
    EXPECT_EQ(e.fields[3], "LABEL4____gh");
    EXPECT_EQ(e.tops, (std::array<uint8_t, 4>{15, 35, 55, 75}));
    const SimulateExample wide = ParseSimulateExample("LABEL1" + std::string(23, 'v') + "@L2@L3@rest");
    EXPECT_EQ(wide.tops[1], 55);  // 23 bytes of value: two lines
    EXPECT_EQ(wide.tops[2], 55);  // a field shorter than its label takes none
    // 22 bytes of value is the most that fits one line: 15 + 20 = 35, where 23 bytes gave 55.
    EXPECT_EQ(ParseSimulateExample("LABEL1" + std::string(22, 'v') + "@").tops[1], 35);
    // Text without a separator lands whole in the last field. The three before it stay empty and
    // take no height, so all four tops remain 15.
    const SimulateExample none = ParseSimulateExample("no separator");
    EXPECT_EQ(none.fields[3], "no separator");
    EXPECT_EQ(none.fields[0], "");
    EXPECT_EQ(none.tops, (std::array<uint8_t, 4>{15, 15, 15, 15}));
}

TEST(SimulateTourTest, ForwardAndBackFollowTheHistory) {
    std::vector<SimulateRecord> records(10);
    // All records share the same item texts, so only the links decide what a choice does.
    for (auto& r : records) r.items = {"go", "leaf", "none", "far", ""};
    // Links are one-based: 5 leads to index 4, and 11 is past the end of ten records. A link of 0
    // marks a leaf, whose text Choose returns. Item 3's link of 1 gives neither a text nor a move.
    records[0].links = {5, 0, 1, 11, 0};   // item 1 to record 4; item 4 past the last record
    records[4].links = {10, 0, 1, 0, 0};   // item 1 to record 9
    SimulateTour tour(records);
    tour.Back();
    EXPECT_EQ(tour.CurrentIndex(), 0);
    EXPECT_FALSE(tour.Choose(4));  // a link past the last record is ignored
    EXPECT_FALSE(tour.Choose(3));
    EXPECT_EQ(tour.CurrentIndex(), 0);
    EXPECT_EQ(tour.Choose(2), std::optional<std::string>("leaf"));
    tour.Choose(1);
    tour.Choose(1);
    EXPECT_EQ(tour.CurrentIndex(), 9);
    // The ignored links and the leaf left no entry here; only real moves are added. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(tour.History(), (std::vector<int32_t>{0, 4, 9}));
    tour.Back();
    EXPECT_EQ(tour.CurrentIndex(), 4);
    tour.Back();
    EXPECT_EQ(tour.CurrentIndex(), 0);
    // Back on the first page must leave the starting entry in place, so the history never becomes
    // empty.
    tour.Back();
    EXPECT_EQ(tour.History(), std::vector<int32_t>{0});
}

class SimulateWindow : public listtest::ListBench {
protected:
    // dir is a member, so it is already constructed when this body passes its path on as both
    // roots.
    SimulateWindow() { SetRoots(dir.path(), dir.path()); }
    ~SimulateWindow() override {
        // Tests may leave any of these windows open. Each one found is taken out of the modal
        // state and off the manager before it is deleted, so the manager is not left holding a
        // freed form.
        for (Tzor_GrBasic* w : {static_cast<Tzor_GrBasic*>(find<TDask_Simulate>()),
                                static_cast<Tzor_GrBasic*>(find<TDask_MessageForm>()),
                                static_cast<Tzor_GrBasic*>(find<TDask_MyFactionForm>())})
            if (w) {
                manager->SetModal(false, w);
                manager->RemoveForm(w);
                delete w;
            }
        manager->ProcessQueues();
    }
    void WriteFile(const std::string& bytes) {
        std::filesystem::create_directories(dir.path() / "dat");
        // Binary mode keeps bytes that look like newlines unchanged on Windows. The stream is a
        // temporary, so the file is flushed and closed when this statement ends, before a test
        // opens the help.
        std::ofstream(dir.path() / "dat" / "Simulate.dat", std::ios::binary) << bytes;
    }
    TempDir dir;
};

TEST_F(SimulateWindow, MissingOrEmptyFileGivesANoticeAndNoWindow) {
    // The first pass runs with no file, the second with a file whose count is zero; both must end
    // in the same notice.
    for (const bool write : {false, true}) {
        if (write) WriteFile(fixtures::SimulateFileBytes({}, 0));
        TDask_Simulate::OpenTopic(3);
        manager->ProcessQueues();
        EXPECT_EQ(find<TDask_Simulate>(), nullptr);
        ASSERT_FALSE(Notices().empty());
        // Notices hold GBK text while the literal here is UTF-8, so the text is converted before
        // comparing.
        EXPECT_EQ(GbkToUtf8(Notices().back()), "说明档案读取失败");
    }
}

TEST_F(SimulateWindow, ALeafClosesTheHelpAndItsBoxOpensTheSectWindow) {
    WriteFile(fixtures::SimulateFileBytes(fixtures::SampleSimulatePages()));
    TDask_Simulate::OpenTopic(3);
    auto* help = find<TDask_Simulate>();
    ASSERT_NE(help, nullptr);
    const auto click = [&](int32_t item) {
        // Items are numbered from 1 but tops from 0. The layout is read at each click, so the
        // position belongs to the page shown at that moment, and the 2 added lands inside the
        // item's first line.
        const uint16_t top = help->layout.tops[static_cast<size_t>(item - 1)];
        help->MouseDown(LeftButton, help->left + 20, help->top + top + 2);
    };
    click(3);  // the sect page
    EXPECT_EQ(help->tour.CurrentIndex(), 3);
    help->MouseDown(LeftButton, help->left + 210, help->top + 440);  // back
    EXPECT_EQ(help->tour.CurrentIndex(), 0);
    help->MouseDown(LeftButton, help->left + 300, help->top + 440);  // example
    EXPECT_EQ(help->example.tops[0], 15);
    click(4);  // a leaf
    EXPECT_EQ(find<TDask_Simulate>(), nullptr);
    auto* box = find<TDask_MessageForm>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GbkToUtf8(box->text), "我已了解，继续");
    // The sect window appears only once the box is closed, which carries on with topic 3 given to
    // OpenTopic above.
    box->Close();
    EXPECT_NE(find<TDask_MyFactionForm>(), nullptr);
}

TEST_F(SimulateWindow, TheGuidesOrganisationTopicOpensThePagesWithoutRecordingATopic) {
    WriteFile(fixtures::SimulateFileBytes(fixtures::SampleSimulatePages()));
    SocietyServicesSlot().Install(&TheSocietySlice());
    // A failed ASSERT returns from the test early, so a destructor clears the slot to keep the
    // services from leaking into later tests. The guide is declared later and is therefore
    // destroyed first, while they are still installed.
    struct Uninstall {
        ~Uninstall() { SocietyServicesSlot().Install(nullptr); }
    } uninstall;
    SimulateHelpTopic() = 3;  // recorded last by the command panel
    Made<Tzor_NewInfoForm> guide;
    auto* ok = dynamic_cast<Tzor_Button*>(guide->Child(0));
    ASSERT_NE(ok, nullptr);
    // Another topic's OK shows its picture and opens nothing.
    ok->MouseDown(LeftButton, ok->left + 1, ok->top + 1);
    EXPECT_TRUE(guide->showing);
    EXPECT_EQ(find<TDask_Simulate>(), nullptr);
    guide->MouseDown(LeftButton, 0, 0);
    const UiRect entry = guide->EntryRect(Tzor_NewInfoForm::SectHelpTopic);
    guide->MouseDown(LeftButton, entry.left + 1, entry.top + 1);
    // A second press of the button is taken once its pressed frame has been drawn and has passed.
    FrameTick += Tzor_Button::PressedFrameMs + 1;
    ok->Draw();
    ok->MouseDown(LeftButton, ok->left + 1, ok->top + 1);
    EXPECT_FALSE(guide->showing);
    auto* help = find<TDask_Simulate>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->visible);
    EXPECT_EQ(help->tour.CurrentIndex(), 0);
    // Opening the pages through the guide must leave the recorded topic at the 3 set above.
    EXPECT_EQ(SimulateHelpTopic(), 3);
}

}  // namespace
