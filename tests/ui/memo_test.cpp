// The multi-line editors: the mail memo's 225-byte total, its 24-byte lines and breaks, double-byte
// characters at the edge, Backspace at column 0, the cut of SetText; the page memo's usable lines.
#include <gtest/gtest.h>

#include <string>

#include "base/gbk.h"
#include "ui/dask_memo.h"
#include "ui/ui_fixture.h"
#include "ui/vosk_memo.h"

namespace {

// The memo's text as its lines hold it, each with its own end.
std::string Joined(const TVosk_Memo& memo) {
    std::string all;
    for (const std::string& l : memo.lines) all += l;
    return all;
}

using uitest::UiBench;

// Typing and keys for either memo.
template <class Memo> struct MemoDriver {
    void Type(std::string_view s) {
        for (char c : s) memo->InputChar(static_cast<uint8_t>(c));
    }
    void Key(uint16_t k) { memo->KeyDown(k, 0); }
    Memo* memo = nullptr;
};

// Counts the first-visible-line changes a memo reports.
class MemoWindow : public Tzor_Form {
public:
    void ChildChanged() override { ++changes; }
    int changes = 0;
};

class MailMemoTest : public UiBench, public MemoDriver<TVosk_Memo> {
protected:
    void SetUp() override {
        memo = new TVosk_Memo(&window);
        memo->SetFontSize(0);
        memo->SetBounds(10, 10, 24 * 8 + 8, 5 * 20 + 8);  // 24 characters, 5 rows
    }
    MemoWindow window;
};

TEST_F(MailMemoTest, EmptyMemoHoldsOneCarriageReturnAndEveryByteCountsToTheTotal) {
    EXPECT_EQ(memo->charsPerLine, 24);
    EXPECT_EQ(memo->visibleRows, 5);
    ASSERT_EQ(memo->lines.size(), 1u);
    EXPECT_EQ(memo->lines[0], "\r");
    EXPECT_EQ(memo->totalLength, 1);
    Type("ab");
    Key(13);
    EXPECT_EQ(memo->totalLength, 4);  // "ab\r" + "\r"
    EXPECT_EQ(memo->lineCount, 2);
    // Fill to the limit: the 225th byte fits, the next is refused; Enter at the limit does nothing.
    while (memo->totalLength < 225) Type("x");
    EXPECT_EQ(memo->totalLength, 225);
    const std::string before = Joined(*memo);
    Type("y");
    Key(13);
    EXPECT_EQ(Joined(*memo), before);
}

TEST_F(MailMemoTest, TheTwentyFifthByteBreaksTheLineAndADoubleByteCharacterGoesDownWhole) {
    Type(std::string(24, 'a'));
    EXPECT_EQ(memo->lineCount, 1);
    Type("b");
    ASSERT_EQ(memo->lines.size(), 2u);
    EXPECT_EQ(memo->lines[0], std::string(24, 'a') + "\r");
    EXPECT_EQ(memo->lines[1], "b\r");
    EXPECT_EQ(memo->caretRow, 1);
    EXPECT_EQ(memo->caretColumn, 1);

    memo->Clear();
    Type(std::string(23, 'a'));
    Type("中"_gbk);
    ASSERT_EQ(memo->lines.size(), 2u);
    EXPECT_EQ(memo->lines[0], std::string(23, 'a') + "\r");
    EXPECT_EQ(memo->lines[1], "中"_gbk + "\r");
    EXPECT_EQ(memo->caretColumn, 2);
}

TEST_F(MailMemoTest, OverwritingWithACharacterOfTheSameSizeAddsNoLine) {
    Type(std::string(24, 'a'));
    Key(36);
    Key(45);  // overwrite
    Type("z");
    EXPECT_EQ(memo->lines.size(), 1u);
    EXPECT_EQ(memo->lines[0], "z" + std::string(23, 'a') + "\r");
}

TEST_F(MailMemoTest, BackspaceAtColumnZero) {
    // Under a line of two characters: the second goes, the caret stands after the first, lines stay apart.
    Type("ab");
    Key(13);
    Type("cd");
    Key(36);
    Key(8);
    ASSERT_EQ(memo->lines.size(), 2u);
    EXPECT_EQ(memo->lines[0], "a\r");
    EXPECT_EQ(memo->lines[1], "cd\r");
    EXPECT_EQ(memo->caretRow, 0);
    EXPECT_EQ(memo->caretColumn, 1);
    EXPECT_EQ(memo->totalLength, 5);

    // Under an empty line: the empty line goes.
    memo->Clear();
    Key(13);
    Type("x");
    Key(36);
    Key(8);
    ASSERT_EQ(memo->lines.size(), 1u);
    EXPECT_EQ(memo->lines[0], "x\r");
    EXPECT_EQ(memo->caretRow, 0);

    // At the very start: nothing. Delete at a line's end joins nothing.
    Key(8);
    EXPECT_EQ(memo->lines[0], "x\r");
    Key(13);
    Key(38);
    Key(35);
    Key(46);
    EXPECT_EQ(memo->lines.size(), 2u);
}

TEST_F(MailMemoTest, SetTextCutsTwentyFourBytePiecesOrTwentyFiveAroundADoubleByteCharacter) {
    memo->SetText(std::string(48, 'a') + "b\r");
    ASSERT_EQ(memo->lines.size(), 3u);
    EXPECT_EQ(memo->lines[0], std::string(24, 'a') + " ");
    EXPECT_EQ(memo->lines[1], std::string(24, 'a') + " ");
    EXPECT_EQ(memo->lines[2], "b\r");
    EXPECT_EQ(memo->currentLine, std::string(24, 'a'));
    EXPECT_EQ(memo->totalLength, 52);

    const std::string edge = std::string(23, 'a') + "中"_gbk + "c\r";
    memo->SetText(edge);
    ASSERT_EQ(memo->lines.size(), 2u);
    EXPECT_EQ(memo->lines[0], std::string(23, 'a') + "中"_gbk + " ");
    EXPECT_EQ(memo->lines[1], "c\r");
}

TEST_F(MailMemoTest, ScrollingPastTheLastRowTellsTheWindow) {
    for (int i = 0; i < 6; ++i) Key(13);
    EXPECT_EQ(memo->topLine, 2);
    EXPECT_EQ(memo->caretRow, 4);
    EXPECT_EQ(window.changes, 2);
    for (int i = 0; i < 6; ++i) Key(38);
    EXPECT_EQ(memo->topLine, 0);
    EXPECT_EQ(window.changes, 4);
}

TEST_F(MailMemoTest, ReadOnlyRefusesEditsButMoves) {
    Type("ab");
    Key(13);
    Type("cd");
    Key(38);
    memo->readOnly = true;
    Type("x");
    Key(8);
    Key(13);
    Key(40);
    EXPECT_EQ(Joined(*memo), "ab\rcd\r");
    EXPECT_EQ(memo->caretRow, 1);
}

TEST(GeneralMemo, SetTextKeepsItsOwnLineBreaksAndCutsLongLines) {
    Tfyx_GeneralMemo memo;
    memo.SetFontSize(0);
    memo.SetBounds(0, 0, 10 * 8 + 8, 100);
    memo.SetText("ab\r" + std::string(15, 'x') + "\rtail");
    ASSERT_EQ(memo.lines.size(), 4u);
    EXPECT_EQ(memo.lines[0], "ab\r");
    EXPECT_EQ(memo.lines[1], std::string(11, 'x'));
    EXPECT_EQ(memo.lines[2], std::string(4, 'x') + "\r");
    EXPECT_EQ(memo.lines[3], "tail");
    memo.MoveCaretToLineEnd();
    EXPECT_EQ(memo.caretColumn, 2);
}

class PageMemoTest : public UiBench, public MemoDriver<TDask_Memo> {
protected:
    void SetUp() override {
        memo = new TDask_Memo(&window);
        memo->SetBounds(0, 0, 300, 5 * 17);  // last row 4
        memo->SetMaxLength(100);
    }
    Tzor_Form window;
};

TEST_F(PageMemoTest, EnterOpensLinesUpToTheThirdAndTheFourthStopsAtTwentyEightBytes) {
    EXPECT_EQ(memo->lastRow, 4);
    for (int i = 0; i < 5; ++i) Key(13);
    EXPECT_EQ(memo->lines.size(), 4u);
    EXPECT_EQ(memo->currentIndex, 3);
    Type(std::string(40, 'q'));
    EXPECT_EQ(memo->lines[3], std::string(28, 'q'));
}

TEST_F(PageMemoTest, TheTwentyNinthByteMovesTheCaretToANewLine) {
    Type(std::string(29, 'a'));
    ASSERT_EQ(memo->lines.size(), 2u);
    EXPECT_EQ(memo->lines[0], std::string(29, 'a'));
    EXPECT_EQ(memo->lines[1], "");
    EXPECT_EQ(memo->currentIndex, 1);
    EXPECT_EQ(memo->caretColumn, 0);
    // Backspace on the empty line removes it and goes to the end of the line above.
    Key(8);
    EXPECT_EQ(memo->lines.size(), 1u);
    EXPECT_EQ(memo->caretColumn, 29);
}

TEST_F(PageMemoTest, RewrapJoinsAndCutsWithoutSplittingCharacters) {
    memo->lines = {std::string(20, 'a'), std::string(9, 'b') + "中"_gbk + "cc"};
    memo->Rewrap(0);
    ASSERT_EQ(memo->lines.size(), 2u);
    EXPECT_EQ(memo->lines[0], std::string(20, 'a') + std::string(9, 'b'));
    EXPECT_EQ(memo->lines[1], "中"_gbk + "cc");
    memo->lines = {"  ", " "};
    memo->Rewrap(0);
    ASSERT_EQ(memo->lines.size(), 1u);  // both removed; the memo keeps one empty line
    EXPECT_EQ(memo->lines[0], "");
}

TEST_F(PageMemoTest, UpScrollsTheViewWhileTheTopLineIsAboveZero) {
    memo->lines = {"a", "b", "c"};
    memo->currentIndex = 2;
    memo->topLine = 1;
    Key(38);
    EXPECT_EQ(memo->currentIndex, 1);
    EXPECT_EQ(memo->topLine, 0);
    EXPECT_EQ(memo->currentLine, "b");
}

TEST_F(PageMemoTest, TheLimitRefusesALongerLine) {
    memo->SetMaxLength(3);
    Type("abcd");
    EXPECT_EQ(memo->lines[0], "abc");
}

}  // namespace
