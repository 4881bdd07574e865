// The game's key and character routing reaches a focused memo, and the mail list's press goes out as
// the read-mail request, through the app's own wiring.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/sender_wiring.h"
#include "routing_fixture.h"
#include "ui/dask_memo.h"
#include "ui/vosk_listbox.h"
#include "ui/vosk_memo.h"

namespace routing {
namespace {

using Strings = std::vector<std::string>;

struct MemoRouting : RoutingBench {
    // One routed event: a typed byte, or a key (code + 1000).
    void Feed(const std::vector<int>& events) {
        for (int e : events) {
            if (e >= 1000) {
                Key(static_cast<uint16_t>(e - 1000));
            } else {
                windows->CharInput(static_cast<uint8_t>(e));
            }
        }
    }
};

enum : int { Back = 1008, Enter = 1013, Left = 1037, Del = 1046 };

// Typing, Enter, Left, Backspace and Delete: the memo edits, and neither the map nor the chat log takes
// the arrow or the Delete key while a memo has the focus.
TEST_F(MemoRouting, KeysAndTypedBytesReachEachKindOfMemo) {
    const std::vector<int> typing = {'a', 'b', Enter, 'c', 0xD6, 0xD0, 'd', Left, Back, Left, Del};
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Tzor_GrBasic>()> make;
        std::function<Strings(Tzor_GrBasic&)> lines;
        Strings expected;
    };
    auto voskLines = [](Tzor_GrBasic& m) { return static_cast<TVosk_Memo&>(m).lines; };
    const std::vector<Case> table = {
        {"mail memo",
         [] {
             auto m = std::make_unique<TVosk_Memo>();
             m->SetFontSize(0);
             m->SetBounds(10, 10, 200, 100);
             return m;
         },
         voskLines, {"ab\r", "d\r"}},
        {"message memo",
         [] {
             auto m = std::make_unique<Tfyx_GeneralMemo>();
             m->SetFontSize(0);
             m->SetBounds(10, 10, 200, 100);
             return m;
         },
         voskLines, {"ab\r", "d\r"}},
        {"page memo",
         [] {
             auto m = std::make_unique<TDask_Memo>();
             m->SetBounds(10, 10, 300, 100);
             m->SetMaxLength(100);
             return m;
         },
         [](Tzor_GrBasic& m) { return static_cast<TDask_Memo&>(m).lines; }, {"ab", "d"}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        auto memo = c.make();
        windows->focus = memo.get();
        auto* map = find<Tzor_MapCtrl>();
        map->scrollDirection = 0;
        notes->AddChatLine("kept", 0, 0, 0);
        const size_t chatBefore = notes->chatLines.size();
        Feed(typing);
        EXPECT_EQ(c.lines(*memo), c.expected);
        EXPECT_EQ(map->scrollDirection, 0);
        EXPECT_EQ(notes->chatLines.size(), chatBefore);
        windows->focus = nullptr;
    }
}

// A read-only mail memo takes no typed byte even when focused.
TEST_F(MemoRouting, AReadOnlyMemoRefusesTypedBytes) {
    TVosk_Memo memo;
    memo.SetFontSize(0);
    memo.SetBounds(10, 10, 200, 100);
    memo.readOnly = true;
    windows->focus = &memo;
    Feed({'a', 'b', Enter});
    EXPECT_EQ(memo.lines, Strings{"\r"});
    windows->focus = nullptr;
}

struct MailList : RoutingBench {
    void SetUp() override {
        RoutingBench::SetUp();
        WireSenderReads();
        list.SetBounds(0, 0, 300, 200);
        list.visibleRows = 8;
        for (const char* text : {"first mail", "second mail", "third"}) {
            list.AddLine(text);
            list.marks.push_back("0");
        }
    }
    void TearDown() override {
        UnwireSenderReads();
        RoutingBench::TearDown();
    }
    // The middle of row r at x pixels from the list's left (rows start 10 pixels down, 15 high).
    void Press(int32_t x, int32_t r) { list.MouseDown(0, x, 10 + r * list.rowHeight + 7); }
    TVosk_ListBox list;
};

// Pressing a line's text asks for that mail with its place in one byte; the check column toggles the
// mark and sends nothing; the first 20 pixels of the text area answer neither.
TEST_F(MailList, PressingALineAsksForItsMail) {
    Press(50, 1);
    EXPECT_EQ(list.selected, 1);
    EXPECT_EQ(Sent(), Strings{std::string(":\x01", 2)});

    Press(10, 2);
    EXPECT_EQ(list.selected, 2);
    EXPECT_EQ(list.marks[2], "1");
    EXPECT_EQ(Sent().size(), 1u);

    Press(30, 0);
    EXPECT_EQ(list.selected, 2);
    EXPECT_EQ(Sent().size(), 1u);

    // Scrolled by one: row 0 shows line 1, and the request names the line, not the row.
    list.firstVisible = 1;
    Press(50, 0);
    EXPECT_EQ(Sent().back(), std::string(":\x01", 2));
    Press(50, 1);
    EXPECT_EQ(Sent().back(), std::string(":\x02", 2));
}

}  // namespace
}  // namespace routing
