// The control tree: containment, visibility and focus flags, position setters, ownership and the layout
// record.
#include <gtest/gtest.h>

#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "support/layout_writer.h"
#include "ui/zor_edit.h"
#include "ui/zor_label.h"
#include "ui_fixture.h"

using uitest::Box;

namespace {

// A null argument counts as contained by every control tried here, even a childless one, so
// callers must test for null themselves where it matters. The relation runs downwards through any
// depth and includes the control itself, but never reaches a parent.
TEST(ControlTree, ContainsNoneSelfAndDescendantsOnly) {
    Tzor_Form form;
    auto* child = new Box(&form);
    auto* grandchild = new Box(child);
    Box stranger;
    EXPECT_TRUE(form.Contains(nullptr));
    EXPECT_TRUE(stranger.Contains(nullptr));
    EXPECT_TRUE(form.Contains(&form));
    EXPECT_TRUE(form.Contains(grandchild));
    EXPECT_TRUE(child->Contains(grandchild));
    EXPECT_FALSE(child->Contains(&form));
    EXPECT_FALSE(form.Contains(&stranger));
}

// Two different walks are pinned down. SetFocused(false) stops at the direct children, so the
// grandchild keeps a stale flag, while SetVisible(false) goes down the whole subtree and clears
// both the visible and the focused flag.
TEST(ControlTree, HidingClearsEveryFocusFlagButUnfocusingOnlyTheDirectChildren) {
    Tzor_Form form;
    auto* child = new Box(&form);
    auto* grandchild = new Box(child);
    for (Tzor_GrBasic* c : std::vector<Tzor_GrBasic*>{&form, child, grandchild}) c->focused = true;

    form.SetFocused(false);
    EXPECT_FALSE(form.focused);
    EXPECT_FALSE(child->focused);
    EXPECT_TRUE(grandchild->focused);

    // Showing the tree must not touch focus: the flag left over on the grandchild is still set
    // afterwards, which lets the hide below prove that it clears it.
    form.SetVisible(true);
    EXPECT_TRUE(grandchild->visible);
    EXPECT_TRUE(grandchild->focused);
    form.SetVisible(false);
    EXPECT_FALSE(grandchild->visible);
    EXPECT_FALSE(grandchild->focused);
}

// The single-value setters turn a negative into 0, so only the height of 7 survives. SetBounds
// takes left, top, width and height and stores them as given; the rectangle holds right and bottom
// edges, hence -5 + 10 = 5 and -6 + 20 = 14.
TEST(ControlTree, SettersClampNegativesButSetBoundsDoesNot) {
    Box box;
    box.SetLeft(-5);
    box.SetTop(-1);
    box.SetWidth(-2);
    box.SetHeight(7);
    EXPECT_EQ(box.GetBoundsRect(), (UiRect{0, 0, 0, 7}));
    box.SetBounds(-5, -6, 10, 20);
    EXPECT_EQ(box.GetBoundsRect(), (UiRect{-5, -6, 5, 14}));
}

TEST(ControlTree, ClientAreaFollowsBorderAndTitle) {
    Tzor_Form form;
    form.SetBounds(100, 50, 200, 150);
    form.SetBorderWidth(-3);
    EXPECT_EQ(form.borderWidth, 0);
    form.SetBorderWidth(8);
    form.titleHeight = 20;
    // The border counts on all four sides, the title only at the top: x = 100 + 8, y = 50 + 8 +
    // 20. The far edges are 100 + 200 - 8 = 292 and 50 + 150 - 8 = 192.
    EXPECT_EQ(form.GetClientOrigin(), (UiPoint{108, 78}));
    EXPECT_EQ(form.GetClientRect(), (UiRect{108, 78, 292, 192}));
    auto* child = new Box(&form);
    child->SetBounds(5, 6, 10, 10);
    // Child positions are relative to the parent's client origin, not its outer corner: 108 + 5 =
    // 113 and 78 + 6 = 84.
    EXPECT_EQ(child->ScreenRect(), (UiRect{113, 84, 123, 94}));
}

// Counts the frees of its kind, in order.
std::vector<int>* freeLog = nullptr;
struct LoggedBox : Box {
    LoggedBox(Tzor_GrBasic* parent, int n) : Box(parent), number(n) {}
    ~LoggedBox() override {
        // Boxes freed while no log is set go unrecorded.
        if (freeLog) freeLog->push_back(number);
    }
    int number;
};

TEST(ControlTree, FreeingAParentFreesItsChildrenLastAddedFirst) {
    std::vector<int> log;
    freeLog = &log;
    {
        auto* form = new Tzor_Form;
        // The parent owns a child from construction on, so the bare new is not a leak: deleting
        // the form frees all three.
        new LoggedBox(form, 1);
        new LoggedBox(form, 2);
        new LoggedBox(form, 3);
        delete form;
    }
    // The log is a local of this test, so the global pointer must be reset before it goes out of
    // scope.
    freeLog = nullptr;
    EXPECT_EQ(log, (std::vector<int>{3, 2, 1}));
}

TEST(ControlTree, RemovedOrFreedChildLeavesItsParent) {
    Tzor_Form form;
    auto* a = new Box(&form);
    auto* b = new Box(&form);
    // RemoveChild only unlinks. The caller then owns the control and has to delete it, as done
    // with a below.
    form.RemoveChild(a);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(form.ChildCount(), 1);
    delete a;
    // b is still attached when deleted, so its destructor has to take it out of the form's list;
    // otherwise the form would free it a second time at the end of the scope.
    delete b;
    EXPECT_EQ(form.ChildCount(), 0);
}

TEST(LayoutRecord, WindowWithLabelsRoundTrips) {
    uitest::RecordingPainter painter;
    Tzor_Form form;
    form.id = 7;
    form.SetBounds(1, 2, 300, 400);
    form.caption = "title";
    form.showHint = true;
    form.hint = "hint";
    form.extra = {1, 2, 3, 4};
    auto* label = new Tzor_Label(&form);
    label->SetCaption("abc");
    label->backColor = 0x1234;

    LayoutStream out;
    form.SaveToStream(out);
    // Base record of the window: 46 bytes + caption + show-hint byte + hint length and bytes.
    const size_t windowRecord = 46 + 5 + 1 + 4 + 4;
    ASSERT_GT(out.Bytes().size(), windowRecord);

    Tzor_Form copy;
    LayoutStream in(out.Bytes());
    copy.LoadFromStream(in);
    // The load must consume the record exactly, since a nested record that stops early or late
    // would shift everything read after it.
    EXPECT_EQ(in.Position(), out.Bytes().size());
    EXPECT_EQ(copy.id, 7);
    EXPECT_EQ(copy.GetBoundsRect(), form.GetBoundsRect());
    EXPECT_EQ(copy.caption, "title");
    EXPECT_EQ(copy.hint, "hint");
    EXPECT_EQ(copy.extra, form.extra);
    ASSERT_EQ(copy.ChildCount(), 1);
    // The loader creates the child itself from the kind stored in the stream, so the cast checks
    // that the kind led to the right class.
    auto* copied = dynamic_cast<Tzor_Label*>(copy.Child(0));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->caption, "abc");
    EXPECT_EQ(copied->backColor, 0x1234);
}

// The writers' records (the fuzz seeds) read into the fields they name and write back byte for byte.
TEST(LayoutRecord, TheWritersRecordsReadAndWriteBackUnchanged) {
    uitest::RecordingPainter painter;
    fixtures::LayoutSpec window{.id = 41, .left = 120, .top = 80, .width = 320, .height = 240, .captionX = 6,
                                .captionY = -3, .cursorId = 2, .extra = {1, 0, 2, 0}, .backColor = 0x0841,
                                .fontColor = 0xFFFF, .captionColor = 0xF800, .caption = "dialog", .showHint = true,
                                .hint = "hint"};
    fixtures::LayoutSpec label{.id = 3, .left = 10, .top = 20, .width = 64, .height = 16, .extra = {1, 1, 0, 0},
                               .backColor = 0x1234, .caption = "Level 10"};
    fixtures::LayoutSpec editor{.id = 4, .left = 10, .top = 40, .width = 120, .height = 18, .caption = "name"};
    const std::string bytes = fixtures::WindowLayoutBytes(
        window, {{fixtures::LayoutLabel, label}, {fixtures::LayoutLabel, {}}, {fixtures::LayoutEditor, editor}});
    Tzor_Form form;
    LayoutStream in(bytes);
    form.LoadFromStream(in);
    EXPECT_EQ(in.Position(), bytes.size());
    EXPECT_EQ(form.id, 41);
    EXPECT_EQ(form.GetBoundsRect(), (UiRect{120, 80, 440, 320}));
    EXPECT_EQ(form.caption, "dialog");
    EXPECT_EQ(form.hint, "hint");
    EXPECT_EQ(form.cursorId, 2);
    ASSERT_EQ(form.ChildCount(), 3);
    auto* first = dynamic_cast<Tzor_Label*>(form.Child(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->caption, "Level 10");
    EXPECT_EQ(first->backColor, 0x1234);
    auto* entry = dynamic_cast<Tzor_Editor*>(form.Child(2));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetBoundsRect(), (UiRect{10, 40, 130, 58}));
    LayoutStream out;
    form.SaveToStream(out);
    // Comparing all bytes also covers the values not checked one by one above, such as the
    // negative captionY, the font colour and the second, all-default label.
    EXPECT_EQ(out.Bytes(), bytes);
}

TEST(LayoutRecord, WithoutShowHintTheHintIsNeitherWrittenNorRead) {
    Box box;
    box.hint = "kept";
    LayoutStream out;
    box.SaveToStream(out);
    // 46 fixed bytes plus the show-hint byte, with an empty caption. The hint text and its length
    // are left out altogether, so loading leaves the receiver's own hint alone.
    EXPECT_EQ(out.Bytes().size(), 47u);
    Box other;
    other.hint = "mine";
    LayoutStream in(out.Bytes());
    other.LoadFromStream(in);
    EXPECT_EQ(other.hint, "mine");
}

TEST(LayoutRecord, LengthsPastTheEndOrNegativeAreRefused) {
    Box box;
    box.caption = "abcdef";
    LayoutStream out;
    box.SaveToStream(out);
    std::string bytes = out.Bytes();

    std::string cut = bytes.substr(0, 48);  // the caption is 6 bytes, only 2 remain
    LayoutStream shortStream(cut);
    Box a;
    EXPECT_THROW(a.LoadFromStream(shortStream), InOutError);

    // The caption length is a little-endian 32-bit value in bytes 42 to 45, so setting its top
    // byte turns 6 into 0x80000006, which is negative as a signed number.
    bytes[45] = '\x80';  // caption length becomes negative
    LayoutStream negative(bytes);
    Box b;
    EXPECT_THROW(b.LoadFromStream(negative), InOutError);
}

// A failed read leaves the position where it was, so a narrower read can still succeed: four bytes
// do not fit in three, but the next two give 0x1234 and the last gives 0x56. Reading zero bytes at
// the end is allowed.
TEST(LayoutRecord, AFieldCutShortIsRefusedWithoutTakingAnyOfIt) {
    LayoutStream s(bytes::Of({0x34, 0x12, 0x56}));
    EXPECT_THROW(s.ReadI32(), InOutError);
    EXPECT_EQ(s.Position(), 0u);
    EXPECT_EQ(s.ReadU16(), 0x1234);
    EXPECT_THROW(s.ReadBytes(2), InOutError);
    EXPECT_EQ(s.ReadU8(), 0x56);
    EXPECT_THROW(s.ReadU8(), InOutError);
    EXPECT_EQ(s.ReadBytes(0), "");
    EXPECT_EQ(s.Position(), 3u);
}

TEST(LayoutRecord, AWindowRecordCutAnywhereIsRefused) {
    uitest::RecordingPainter painter;
    Tzor_Form form;
    form.caption = "title";
    form.showHint = true;
    form.hint = "hint";
    (new Tzor_Label(&form))->SetCaption("abc");
    LayoutStream out;
    form.SaveToStream(out);
    const std::string& bytes = out.Bytes();
    // Every proper prefix is tried, from the empty one to the one lacking just the last byte, so
    // cuts inside the nested label record are covered too.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        LayoutStream in(bytes.substr(0, cut));
        Tzor_Form copy;
        EXPECT_THROW(copy.LoadFromStream(in), InOutError) << "cut at " << cut;
        EXPECT_LE(in.Position(), cut);
    }
}

TEST(LayoutRecord, PositionsAndSizesBeyondAnySurfaceAreRefused) {
    // Left, top, width, height, caption x and y: a value past +-32,768 would let the screen rectangle
    // and alignment sums overflow; the limits themselves still load.
    Box box;
    LayoutStream out;
    box.SaveToStream(out);
    const std::string bytes = out.Bytes();
    auto withField = [&](size_t field, int32_t value) {
        std::string b = bytes;
        // Skips the 4-byte id, then overwrites the chosen field low byte first: 32769 (0x8001)
        // becomes 01 80 00 00. Field 5 ends at byte 27.
        for (int i = 0; i < 4; ++i) b[4 + 4 * field + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
        return b;
    };
    for (size_t field = 0; field < 6; ++field) {
        for (int32_t bad : {INT32_MIN, -32769, 32769, INT32_MAX}) {
            LayoutStream in(withField(field, bad));
            Box b;
            EXPECT_THROW(b.LoadFromStream(in), InOutError) << field << " " << bad;
        }
        // Both limits are inclusive and apply to width and height as well, so a loaded size can be
        // negative.
        for (int32_t fine : {-32768, 32768}) {
            LayoutStream in(withField(field, fine));
            Box b;
            EXPECT_NO_THROW(b.LoadFromStream(in)) << field << " " << fine;
        }
    }
}

TEST(LayoutRecord, UnknownChildKindIsNotSupported) {
    uitest::RecordingPainter painter;
    Tzor_Form form;
    LayoutStream out;
    form.SaveToStream(out);
    std::string bytes = out.Bytes();
    // A childless window ends with its 4-byte child count, which is replaced by a count of 1 and a
    // kind. The explicit length of 8 is needed because the literal contains zero bytes and would
    // otherwise end after the first.
    bytes.replace(bytes.size() - 4, 4, std::string("\x01\0\0\0\x09\0\0\0", 8));  // one child of kind 9
    LayoutStream in(bytes);
    Tzor_Form copy;
    EXPECT_THROW(copy.LoadFromStream(in), GeneralError);
}

}  // namespace
