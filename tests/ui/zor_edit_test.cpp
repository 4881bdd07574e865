// The one-line editor: typing (GBK pairs, limits, insert and overwrite), the key table, scrolling of
// the caret column, item links, numeric clamping and what it draws.
#include <gtest/gtest.h>

#include "base/gbk.h"
#include "ui/ui_fixture.h"
#include "ui/zor_edit.h"

namespace {
using uitest::UiBench;

// A link code: byte 0, item number LE, a second value LE, one byte.
std::string LinkCode(uint16_t item, uint16_t value = 0, uint8_t uses = 0) {
    return std::string(1, '\0') + char(item & 0xFF) + char(item >> 8) + char(value & 0xFF) + char(value >> 8) + char(uses);
}

class EditorTest : public UiBench {
protected:
    void SetUp() override {
        Tzor_Editor::itemNameOf = [](uint16_t item) { return item == 7 ? std::string("Sw") : std::string("Item"); };
        window = ShownWindow(0, 0, 400, 100);
    }
    void TearDown() override {
        Tzor_Editor::itemNameOf = nullptr;
        UiBench::TearDown();
    }
    // An editor of `cells` 8-pixel cells without caption.
    Tzor_Editor* Make(int32_t cells, uint8_t alignment = 0) {
        auto* e = new Tzor_Editor(window);
        e->SetAlignment(alignment);
        e->SetBounds(10, 10, cells * 8 + 6, 20);
        e->SetVisible(true);
        return e;
    }
    static void Type(Tzor_Editor* e, std::string_view bytes) {
        for (char c : bytes) e->InsertChar(static_cast<uint8_t>(c));
    }
    static void Press(Tzor_Editor* e, uint16_t key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            uint16_t k = key;
            e->KeyDown(k, 0);
        }
    }
    Tzor_Form* window = nullptr;
};

TEST_F(EditorTest, GbkPairArrivesWholeAndLimitRefusesItWhole) {
    auto* e = Make(20);
    const std::string zhong = "中"_gbk;
    e->InsertChar(static_cast<uint8_t>(zhong[0]));
    EXPECT_EQ(e->Text(), "");
    EXPECT_TRUE(e->leadPending);
    e->InsertChar(static_cast<uint8_t>(zhong[1]));
    EXPECT_EQ(e->Text(), zhong);
    EXPECT_EQ(e->shownCursor, 2);

    auto* limited = Make(20);
    limited->SetMaxLength(3);
    Type(limited, "ab");
    Type(limited, zhong);
    EXPECT_EQ(limited->Text(), "ab");
    Type(limited, "c");
    EXPECT_EQ(limited->Text(), "abc");
}

TEST_F(EditorTest, ControlBytesAndZeroBytesAreNotTyped) {
    auto* e = Make(20);
    Type(e, std::string("a\b\t\r\x1b", 5));
    e->InsertChar(0);
    EXPECT_EQ(e->Text(), "a");
    // A lead byte followed by a zero byte is dropped as a whole.
    e->InsertChar(0xD6);
    e->InsertChar(0);
    Type(e, "b");
    EXPECT_EQ(e->Text(), "ab");
}

// Cursor keys and deletions over mixed text never split a two-byte character.
TEST_F(EditorTest, KeysStepOverWholeCharacters) {
    const std::string text = "a"_gbk + "中文"_gbk + "b";  // a 中 文 b: 6 bytes
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        std::string expectText;
        int32_t expectCursor;
    };
    const Case cases[] = {
        {"backspace removes last single", {8}, "a"_gbk + "中文"_gbk, 5},
        {"backspace twice removes a pair", {8, 8}, "a"_gbk + "中"_gbk, 3},
        {"left over pair then delete", {37, 37, 46}, "a"_gbk + "中"_gbk + "b", 3},
        {"home then delete", {36, 46}, "中文"_gbk + "b", 0},
        {"home right right", {36, 39, 39}, text, 3},
        {"home end", {36, 35}, text, 6},
        {"backspace at home does nothing", {36, 8}, text, 0},
        {"delete at end does nothing", {46}, text, 6},
        {"escape clears", {27}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* e = Make(20);
        e->SetText(text);
        for (uint16_t k : c.keys) Press(e, k);
        EXPECT_EQ(e->Text(), c.expectText);
        EXPECT_EQ(e->shownCursor, c.expectCursor);
        EXPECT_EQ(e->storedCursor, c.expectCursor);
        EXPECT_EQ(e->shownLength, static_cast<int32_t>(c.expectText.size()));
    }
}

TEST_F(EditorTest, InsertInTheMiddleAndOverwrite) {
    auto* e = Make(20);
    Type(e, "ac");
    Press(e, 37);
    Type(e, "b");
    EXPECT_EQ(e->Text(), "abc");
    Press(e, 45);  // overwrite
    EXPECT_FALSE(e->insertMode);
    Type(e, "X");
    EXPECT_EQ(e->Text(), "abX");
    // Overwriting a pair with a single byte takes the whole pair.
    e->SetText("a"_gbk + "中"_gbk + "z");
    Press(e, 36);
    Press(e, 39);
    Type(e, "q");
    EXPECT_EQ(e->Text(), "aqz");
}

TEST_F(EditorTest, EventsAndNonEditable) {
    auto* e = Make(20);
    int enter = 0, tab = 0, up = 0, down = 0;
    e->OnEnterKey = [&] { ++enter; };
    e->OnTab = [&] { ++tab; };
    e->OnPageUp = [&] { ++up; };
    e->OnPageDown = [&] { ++down; };
    Press(e, 13);
    Press(e, 9);
    Press(e, 33);
    Press(e, 34);
    EXPECT_EQ(enter + tab + up + down, 4);
    e->editable = false;
    Press(e, 13);
    Type(e, "x");
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(e->Text(), "");
    // SetText on a non-editable editor changes the text, not the cursor.
    e->SetText("hello");
    EXPECT_EQ(e->Text(), "hello");
    EXPECT_EQ(e->shownCursor, 0);
}

TEST_F(EditorTest, CaretColumnScrollsByFourCells) {
    auto* e = Make(10);
    ASSERT_EQ(e->visibleCells, 10);
    Type(e, "0123456789");
    EXPECT_EQ(e->column, 10);
    Type(e, "A");
    EXPECT_EQ(e->column, 6);
    int32_t from = 0, to = 0;
    e->VisiblePiece(from, to);
    EXPECT_EQ(from, 6);
    EXPECT_EQ(to, 11);
    Press(e, 36);
    EXPECT_EQ(e->column, 0);
    Press(e, 35);
    EXPECT_EQ(e->column, 10);
    // Walking left past the area's start scrolls back by four.
    Press(e, 37, 10);
    EXPECT_EQ(e->shownCursor, 1);
    EXPECT_EQ(e->column, 1);
}

TEST_F(EditorTest, ScrolledPieceLeavesOutACharacterCutAtTheRightEdge) {
    auto* e = Make(5);
    e->SetText("a"_gbk + "中文字"_gbk);  // 7 bytes
    Press(e, 36);
    int32_t from = 0, to = 0;
    e->VisiblePiece(from, to);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 5);  // a 中 文: 5 bytes end on a boundary
    Press(e, 39, 3);   // after 文
    e->VisiblePiece(from, to);
    EXPECT_TRUE(e->EndsOnCharBoundary(from - 1));
    EXPECT_TRUE(e->EndsOnCharBoundary(to));
}

TEST_F(EditorTest, NumericModeTakesDigitsAndClamps) {
    auto* e = Make(10, 2);
    e->SetNumericOnly(true);
    e->numericMax = 500;
    Type(e, "6x00");
    EXPECT_EQ(e->Text(), "500");
    EXPECT_EQ(e->shownCursor, 3);
    auto* low = Make(10);
    low->SetNumericOnly(true);
    low->numericMin = 10;
    Type(low, "3");
    EXPECT_EQ(low->Text(), "10");
    // A very long number is simply above the maximum.
    Type(e, "99999999999999999999");
    EXPECT_EQ(e->Text(), "500");
}

TEST_F(EditorTest, LinksShowAsNamesAndActAsOneCharacter) {
    auto* e = Make(30);
    Type(e, "x");
    e->InsertItemLink(LinkCode(7, 0x1234, 9));
    const std::string name = "【"_gbk + "Sw" + "】"_gbk;
    EXPECT_EQ(e->Text(), "x" + LinkCode(7, 0x1234, 9));
    EXPECT_EQ(e->ShownText(), "x" + name);
    EXPECT_EQ(e->shownCursor, 1 + static_cast<int32_t>(name.size()));
    EXPECT_EQ(e->storedCursor, 7);
    Type(e, "y");
    EXPECT_EQ(e->Text(), "x" + LinkCode(7, 0x1234, 9) + "y");
    // Left over y, then over the link as one step.
    Press(e, 37, 2);
    EXPECT_EQ(e->shownCursor, 1);
    EXPECT_EQ(e->storedCursor, 1);
    Press(e, 39);
    EXPECT_EQ(e->storedCursor, 7);
    // Backspace right after the name removes the whole code.
    Press(e, 8);
    EXPECT_EQ(e->Text(), "xy");
    EXPECT_EQ(e->ShownText(), "xy");
    EXPECT_EQ(e->linkCount, 0);
    // Delete before a link removes it whole too.
    e->SetText(LinkCode(1) + "z");
    Press(e, 36);
    Press(e, 46);
    EXPECT_EQ(e->Text(), "z");
}

TEST_F(EditorTest, GetItemLinksGivesCountThenDescriptors) {
    auto* e = Make(40);
    EXPECT_EQ(e->GetItemLinks(), std::string(1, '\0'));
    e->SetText(LinkCode(7, 1, 2) + "ab" + LinkCode(300, 3, 4));
    const std::string links = e->GetItemLinks();
    ASSERT_EQ(links.size(), 11u);
    EXPECT_EQ(links[0], 2);
    EXPECT_EQ(links.substr(1, 5), LinkCode(7, 1, 2).substr(1));
    EXPECT_EQ(links.substr(6, 5), LinkCode(300, 3, 4).substr(1));
}

TEST_F(EditorTest, AtMostFiveLinksAndCutCodesEndTheText) {
    auto* e = Make(40);
    std::string text;
    for (int i = 0; i < 6; ++i) text += LinkCode(7);
    e->SetText(text);
    EXPECT_EQ(e->linkCount, 5);
    EXPECT_FALSE(e->canAddLink);
    // The sixth code stays plain bytes after the fifth name.
    const std::string name = "【"_gbk + "Sw" + "】"_gbk;
    EXPECT_EQ(e->ShownText().substr(5 * name.size()), LinkCode(7));
    // Further insertions are refused.
    e->InsertItemLink(LinkCode(1));
    EXPECT_EQ(e->Text(), text);

    // A zero byte with fewer than five bytes after it: no link is made of it.
    e->SetText(LinkCode(7) + std::string("\0ab", 3));
    EXPECT_EQ(e->linkCount, 1);
    EXPECT_EQ(e->GetItemLinks().size(), 6u);
    // Cursor walks over the whole shown text without leaving it.
    Press(e, 36);
    Press(e, 39, 20);
    EXPECT_EQ(e->shownCursor, e->shownLength);
    Press(e, 8, 20);
    EXPECT_EQ(e->shownCursor, 0);
}

TEST_F(EditorTest, LinkThatDoesNotFitTheLimitOnlyClearsCanAddLink) {
    auto* e = Make(40);
    e->SetMaxLength(8);
    Type(e, "abc");
    e->InsertItemLink(LinkCode(7));
    EXPECT_EQ(e->Text(), "abc");
    EXPECT_FALSE(e->canAddLink);
    Press(e, 8);
    Press(e, 8);
    EXPECT_TRUE(e->canAddLink);  // 8 - 6 >= 1
    // A code that is not 6 bytes from a zero byte is never inserted.
    e->InsertItemLink("abcdef");
    EXPECT_EQ(e->Text(), "a");
}

// Texts from outside need not be clean GBK, and a cut link code can be completed by typing: the two
// cursors stay in step and on character starts.
TEST_F(EditorTest, MalformedTextsKeepCursorsInStep) {
    auto* right = Make(5, 2);
    right->SetNumericOnly(true);
    Type(right, "0");
    Press(right, 27);
    Type(right, "7");
    EXPECT_EQ(right->Text(), "7");
    EXPECT_EQ(right->storedCursor, 1);

    // A zero byte with four bytes after it is no link until a typed byte completes it.
    auto* cut = Make(30);
    cut->SetText(LinkCode(7).substr(0, 5));
    EXPECT_EQ(cut->linkCount, 0);
    Type(cut, "x");
    EXPECT_EQ(cut->linkCount, 1);
    EXPECT_EQ(cut->shownCursor, cut->shownLength);
    EXPECT_EQ(cut->storedCursor, cut->storedLength);

    // A lone lead byte before a link keeps its own place, and once the link is gone the cursor does not
    // stand inside the pair that the stray byte now forms.
    auto* stray = Make(30);
    stray->SetText("\xFA" + LinkCode(7) + "\x89w");
    EXPECT_EQ(stray->CharStepAt(0), 1);
    Press(stray, 36);
    Press(stray, 39, 2);
    EXPECT_EQ(stray->storedCursor, 7);
    Press(stray, 8);
    EXPECT_EQ(stray->Text(), "\xFA\x89w");
    EXPECT_EQ(stray->shownCursor, 0);
    EXPECT_EQ(stray->storedCursor, 0);
    EXPECT_TRUE(stray->EndsOnCharBoundary(stray->shownCursor));
}

TEST_F(EditorTest, DrawsPieceCaretAndLinkNames) {
    auto* e = Make(20);
    e->SetText("a" + LinkCode(7));
    manager->SetFocus(e);
    painter.Clear();
    Advance(300);
    Frame(0, 0);
    const std::string name = "【"_gbk + "Sw" + "】"_gbk;
    const auto piece = painter.TextsOf("a" + name);
    ASSERT_EQ(piece.size(), 1u);
    EXPECT_EQ(piece[0].color, 0xFFFF);
    const auto over = painter.TextsOf(name);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].color, 0xFFE0);
    EXPECT_EQ(over[0].x, piece[0].x + 8);
    // The caret blinks: it keeps its phase for 250 ms, then flips.
    auto carets = [&] {
        int n = 0;
        for (const auto& p : painter.pics) n += p.src == UiRect{0, 0, 1, 15} && !p.keyed;
        return n;
    };
    EXPECT_EQ(carets(), 1);
    painter.Clear();
    Advance(200);
    Frame(0, 0);
    EXPECT_EQ(carets(), 1);
    painter.Clear();
    Advance(100);
    Frame(0, 0);
    EXPECT_EQ(carets(), 0);
}

TEST_F(EditorTest, LinkNameCutByTheAreaAndRightAlignedNumbers) {
    // 6 cells: "ab" and the first two characters of the 8-byte name fit.
    Tzor_Editor::itemNameOf = [](uint16_t) { return "剑谱"_gbk; };
    auto* e = Make(6);
    e->SetText("ab" + LinkCode(1));
    Press(e, 36);
    painter.Clear();
    Frame(0, 0);
    const std::string piece = "ab" + "【剑"_gbk;
    ASSERT_EQ(painter.TextsOf(piece).size(), 1u);
    const auto over = painter.TextsOf("【剑"_gbk);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].x, painter.TextsOf(piece)[0].x + 16);

    auto* number = Make(6, 2);
    number->SetNumericOnly(true);
    Type(number, "42");
    painter.Clear();
    Frame(0, 0);
    const auto drawn = painter.TextsOf("42");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].x, number->textX - 16);
}

TEST_F(EditorTest, PasswordEditorShowsOneStarPerByte) {
    auto* e = new Tzor_PasswdEditor(window);
    e->SetBounds(10, 10, 86, 20);
    e->SetVisible(true);
    e->SetText("a"_gbk + "中"_gbk);
    painter.Clear();
    Frame(0, 0);
    EXPECT_EQ(painter.TextsOf("***").size(), 1u);
}

TEST_F(EditorTest, MailEditorIgnoresTabAndPageKeys) {
    auto* e = new TVosk_Editor(window);
    e->SetBounds(10, 10, 86, 20);
    int events = 0;
    e->OnTab = e->OnPageUp = e->OnPageDown = [&] { ++events; };
    Press(e, 9);
    Press(e, 33);
    Press(e, 34);
    EXPECT_EQ(events, 0);
    Type(e, "a"_gbk + "中"_gbk);
    Press(e, 8);
    EXPECT_EQ(e->Text(), "a");
    Press(e, 36);
    Press(e, 46);
    EXPECT_EQ(e->Text(), "");
}

}  // namespace
