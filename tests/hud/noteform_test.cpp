// The message window's log and ticker: wrapping by bytes and links, the rings, the view, the ticker on
// the manual clock.
#include <gtest/gtest.h>

#include "../ui/ui_fixture.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/chat_options.h"
#include "hud/log_scroll.h"
#include "hud/zor_noteform.h"
#include "itemwin/zor_iteminfoform.h"
#include "hud/zor_noteform2.h"
#include "hud/zor_sysform.h"
#include "ui/zor_menuhandler.h"
#include "player/zor_items.h"
#include "support/table_writer.h"
#include "world/zor_scene.h"

namespace {

// A link to item n: the zero byte and the descriptor (item, value 0x0302, uses 7).
std::string Link(uint16_t item) {
    std::string l(1, '\0');
    bytes::PutU16(l, item);
    bytes::PutU16(l, 0x0302);
    l.push_back(7);
    return l;
}

struct NoteForm : ::testing::Test {
    uitest::RecordingPainter painter;
    Made<Tzor_NoteForm> notes;
    Made<Tzor_ItemTable> items;

    NoteForm() {
        // Items 1..9 are named "a"..; item 50 has a three-character name; item 60 has none.
        for (uint16_t item = 1; item <= 9; ++item)
            items->SetRecord(item, fixtures::ItemRecordBytes(fixtures::MakeItem(item, std::string(1, static_cast<char>('a' + item - 1)), 0)));
        items->SetRecord(10, fixtures::ItemRecordBytes(fixtures::MakeItem(50, "剑剑剑"_gbk, 0)));
        items->SetRecord(11, fixtures::ItemRecordBytes(fixtures::MakeItem(60, "", 0)));
        FrameTick = 100000;
    }

    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (const auto& l : notes->chatLines) out.push_back(l.text);
        return out;
    }
};

TEST_F(NoteForm, WrapsByBytesWithoutSplittingCharactersOrLinks) {
    const std::string a31(31, 'a');
    const std::string zhong = "中"_gbk;
    struct Case {
        const char* name;
        int32_t kind;
        std::string text;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"31 bytes fit", 1, a31, {a31}},
        {"32 bytes wrap after 31", 1, a31 + "b", {a31, "    b"}},
        {"a character on the edge moves down", 1, std::string(30, 'a') + zhong + "c",
         {std::string(30, 'a'), "    " + zhong + "c"}},
        {"a character ending on the edge stays", 1, std::string(29, 'a') + zhong + "c", {std::string(29, 'a') + zhong, "    c"}},
        {"system lines wrap at 27", 10, std::string(28, 's'), {std::string(27, 's'), "    s"}},
        {"system lines keep characters whole", 12, std::string(26, 's') + zhong, {std::string(26, 's'), "    " + zhong}},
        {"a link that would be cut moves whole", 1, std::string(25, 'x') + Link(50) + "y",
         {std::string(25, 'x'), "    " + "【剑剑剑】"_gbk + "y"}},
        {"a row converts four links, the fifth stays raw", 1, Link(1) + Link(2) + Link(3) + Link(4) + Link(5),
         {"【a】【b】【c】【d】"_gbk + Link(5)}},
        {"an unnamed item stops the conversion", 1, Link(60) + Link(1), {Link(60) + Link(1)}},
        {"an empty text takes no row", 1, "", {}},
    };
    for (const Case& c : cases) {
        notes->ClearLog();
        notes->AddChatLine(c.text, c.kind, 42, 0);
        EXPECT_EQ(Rows(), c.rows) << c.name;
        if (c.rows.size() > 1) {
            EXPECT_EQ(notes->chatLines[0].senderId, 42) << c.name;
            EXPECT_EQ(notes->chatLines[1].senderId, -1) << c.name;  // continuation rows have no sender
        }
    }
    // A link's record: its name, descriptor and place on the row.
    notes->ClearLog();
    notes->AddChatLine("ab" + Link(3), 1, 7, 0);
    const auto& link = notes->chatLines[0].links[0];
    EXPECT_EQ(link.text, "【c】"_gbk);
    EXPECT_EQ(link.x, 16);
    EXPECT_EQ(link.descriptor, (chattext::Descriptor{3, 0, 2, 3, 7}));
}

TEST_F(NoteForm, CheckedLinksNeedTheReceivedBlockAndASixthShownLinkDropsTheMessage) {
    std::string text = Link(1) + Link(2);
    std::string block = bytes::Of({1}) + Link(2).substr(1) + text;
    notes->TakeItemLinks(block);
    EXPECT_EQ(block, text);
    notes->AddChatLine("x" + text, 1, 5, 1);
    EXPECT_EQ(Rows(), std::vector<std::string>{"x" + "【b】"_gbk});  // item 1 was not announced

    const size_t rows = notes->chatLines.size(), messages = notes->messages.size();
    std::string six;
    for (uint16_t i = 1; i <= 6; ++i) six += Link(i);
    EXPECT_THROW(notes->AddChatLine(six, 1, 5, 0), RangeError);
    EXPECT_EQ(notes->chatLines.size(), rows);
    EXPECT_EQ(notes->messages.size(), messages);
    // Refused links do not count towards the five.
    notes->TakeItemLinks(block = bytes::Of({1}) + Link(1).substr(1));
    notes->AddChatLine(six, 1, 5, 1);
    EXPECT_EQ(notes->chatLines.back().text, "【a】"_gbk);
    // More than five in the block: the first five are kept, the rest skipped with their bytes.
    std::string big = bytes::Of({7});
    for (uint8_t i = 1; i <= 7; ++i) big += std::string(5, char(i));
    big += "tail";
    notes->TakeItemLinks(big);
    EXPECT_EQ(big, "tail");
    EXPECT_TRUE(notes->HasItemLink({5, 5, 5, 5, 5}));
    EXPECT_FALSE(notes->HasItemLink({6, 6, 6, 6, 6}));
    // A block cut short keeps its whole entries and reads nothing past the text.
    std::string cut = bytes::Of({2, 1, 2, 3, 4, 5, 9, 9});
    notes->TakeItemLinks(cut);
    EXPECT_TRUE(cut.empty());
    EXPECT_TRUE(notes->HasItemLink({1, 2, 3, 4, 5}));
    std::string countOnly = bytes::Of({255});
    notes->TakeItemLinks(countOnly);
    EXPECT_TRUE(countOnly.empty());
    EXPECT_FALSE(notes->HasItemLink({1, 2, 3, 4, 5}));
}

TEST_F(NoteForm, RingsDropTheOldestAndTheViewFollowsOnlyWhenAtTheEnd) {
    for (int i = 0; i < 201; ++i) notes->AddChatLine("m" + std::to_string(i), 1, -1, 0);
    ASSERT_EQ(notes->chatLines.size(), Tzor_NoteForm::RingSize);
    EXPECT_EQ(notes->chatLines.front().text, "m1");
    EXPECT_EQ(notes->MessageOfLine(0), "m1");
    EXPECT_EQ(notes->firstLine, 180);  // at the end: 200 rows, 20 shown
    EXPECT_EQ(notes->thumbTop, notes->ThumbMax());

    notes->ScrollUp();
    notes->AddChatLine("later", 1, -1, 0);
    EXPECT_EQ(notes->firstLine, 179);  // scrolled up: the view stays
    EXPECT_EQ(notes->chatLines.back().text, "later");

    // Empty texts take ring slots without rows: the row keeps its text but its message is gone.
    notes->ClearLog();
    notes->AddChatLine("first", 1, -1, 0);
    for (size_t i = 0; i < Tzor_NoteForm::RingSize; ++i) notes->AddChatLine("", 1, -1, 0);
    EXPECT_EQ(Rows(), std::vector<std::string>{"first"});
    EXPECT_EQ(notes->MessageOfLine(0), "");
    // A long message is copied whole from any of its rows, cut at 90 bytes.
    notes->ClearLog();
    notes->AddChatLine(std::string(100, 'q'), 1, -1, 0);
    EXPECT_EQ(notes->chatLines.size(), 4u);
    EXPECT_EQ(notes->MessageOfLine(2), std::string(90, 'q'));
}

TEST_F(NoteForm, ModesResizingAndSystemLines) {
    Made<Tzor_SceneCtrl> scene;
    std::vector<int> modes;
    for (int i = 0; i < 3; ++i) {
        notes->CycleMode();
        modes.push_back(notes->displayMode * 10 + notes->framed);
    }
    EXPECT_EQ(modes, (std::vector<int>{21, 30, 10}));
    scene->sceneKind = 2;  // the battlefield
    notes->CycleMode();
    EXPECT_EQ(notes->displayMode, 3);  // mode 2 is skipped in battle

    notes->DragEdgeTo(1, 74);
    EXPECT_EQ(notes->top, 74);
    EXPECT_EQ(notes->height, 368);
    notes->DragEdgeTo(2, notes->top + 100);
    EXPECT_EQ(notes->height, 110);
    EXPECT_EQ(notes->visibleRows, 4);
    notes->DragEdgeTo(1, 20);  // outside 74..342: ignored
    EXPECT_EQ(notes->top, 74);

    // Mode 3 leaves chat rows empty and keeps announcements; hidden system messages close up.
    std::array<uint8_t, ChatOptions::OptionCount> options{};
    options[ChatOptions::ShowSystemMessages] = 0;
    TheChatOptions().options = &options;
    notes->AddChatLine("chat", 1, -1, 0);
    notes->AddChatLine("sys", 12, -1, 0);
    notes->AddChatLine("news", 10, -1, 0);
    painter.texts.clear();
    notes->displayMode = 3;
    notes->framed = false;
    notes->Draw();
    ASSERT_EQ(painter.texts.size(), 1u);
    EXPECT_EQ(painter.texts[0].text, "news");
    EXPECT_EQ(painter.texts[0].y, notes->top + 32 + 16);  // the chat row stays empty, the hidden one closes up
    // The system menu's chat display switch frames the window: the chat rows of mode 3 show again.
    Made<Tzor_SysForm> menu;
    menu->RunEntry(Tzor_SysForm::ChatDisplay);
    ASSERT_TRUE(notes->framed);
    painter.texts.clear();
    notes->Draw();
    std::vector<std::string> drawn;
    for (const auto& t : painter.texts)
        if (t.text == "chat" || t.text == "news") drawn.push_back(t.text);
    EXPECT_EQ(drawn, (std::vector<std::string>{"chat", "news"}));
    TheChatOptions() = ChatOptions{};
}

// The framed background fits the height: after a drag of the top edge its top band and its lowest rows,
// after a drag of the bottom edge its upper rows and its bottom band.
TEST_F(NoteForm, TheBackgroundFollowsTheDraggedEdge) {
    Made<Tzor_MenuHandler> windows;
    notes->CycleMode();
    ASSERT_TRUE(notes->framed);
    const int32_t bg = painter.FindPic("add015");
    struct Band {
        int32_t y, from, to;
        bool operator==(const Band& o) const { return y == o.y && from == o.from && to == o.to; }
    };
    const auto background = [&] {
        painter.pics.clear();
        notes->Draw();
        std::vector<Band> out;
        for (const auto& p : painter.pics)
            if (p.pic == bg) out.push_back({p.y, p.src.top, p.src.bottom});
        return out;
    };
    const auto drag = [&](int32_t from, int32_t to) {
        notes->MouseDown(0, 10, from);
        notes->MouseDrag(0, 10, to);
        notes->MouseUp(0, 10, to);
    };
    drag(notes->top + 2, 200);
    ASSERT_EQ(notes->top, 200);
    ASSERT_EQ(notes->height, 242);
    EXPECT_EQ(background(), (std::vector<Band>{{200, 0, 10}, {210, 136, 368}}));
    drag(notes->top + notes->height - 3, 350);
    ASSERT_EQ(notes->height, 160);
    EXPECT_EQ(background(), (std::vector<Band>{{200, 0, 150}, {350, 358, 368}}));
}

TEST_F(NoteForm, AHoveredLinkShowsItsItemOnce) {
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_ItemInfoForm> tip;
    tip->SetVisible(false);
    notes->AddChatLine("ab" + Link(3), 1, 7, 0);
    windows->pointerX = notes->left + 20 + 16 + 4;  // on "【c】"
    windows->pointerY = notes->top + 32 + 2;
    notes->FireEnter();
    notes->Draw();
    EXPECT_TRUE(notes->hoverRecorded);
    EXPECT_TRUE(tip->visible);
    EXPECT_EQ(tip->shownItem, 3);
    EXPECT_EQ(tip->shownValue, 0x0302);
    EXPECT_EQ(tip->shownUses, 7);
    EXPECT_EQ(tip->shownPrice, -1);
    tip->SetVisible(false);
    notes->Draw();
    EXPECT_FALSE(tip->visible);  // once per visit
    windows->pointerX = notes->left + 20 + 200;  // off the link
    notes->Draw();
    EXPECT_FALSE(notes->hoverRecorded);
    EXPECT_TRUE(notes->tooltipPending);
}

TEST_F(NoteForm, TickerGapsStepsAndIntervalsOnTheManualClock) {
    uint32_t now = 100000;
    notes->AddNotice("hello", 0);
    ASSERT_EQ(notes->notices.size(), 1u);
    EXPECT_EQ(notes->notices[0].gap, 31);  // starts at the right edge
    auto step = [&](uint32_t ms) {
        now += ms;
        notes->StepTicker(now);
    };
    step(100);
    EXPECT_EQ(notes->scrollPosition, 0);  // not more than the interval yet
    step(1);
    EXPECT_EQ(notes->scrollPosition, 1);
    for (int i = 0; i < 30; ++i) step(101);
    EXPECT_EQ(notes->scrollPosition, 31);  // the text reaches the left end after 31 steps
    const auto pieces = notes->TickerPieces();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].offset, 0);
    EXPECT_EQ(pieces[0].text, "hello");

    // Gaps: up to the right edge behind a short rest, 6 behind a full line.
    notes->AddNotice(std::string(50, 'n'), 1);
    EXPECT_EQ(notes->notices[1].gap, 26);  // 5 columns of "hello" are still on the line
    notes->AddNotice("m", 1);
    EXPECT_EQ(notes->notices[2].gap, 6);
    Made<Tzor_NoteForm> other;
    other->AddNotice(std::string(15, 'z'), 0);  // 46 unscrolled columns
    for (int i = 0; i < 36; ++i) other->StepTicker(now += 101);
    other->AddNotice("w", 0);  // 10 columns left: it waits 21 columns
    EXPECT_EQ(other->notices.back().gap, 21);

    // Double-byte characters take two steps' time and move by two.
    Made<Tzor_NoteForm> wide;
    wide->AddNotice("中文"_gbk, 0);
    wide->scrollPosition = 31;
    wide->lastStep = now;
    wide->StepTicker(now += 150);
    EXPECT_EQ(wide->scrollPosition, 31);
    wide->StepTicker(now += 51);
    EXPECT_EQ(wide->scrollPosition, 33);

    // Many waiting notices speed up at each removal; an emptied queue scrolls at 100 ms again.
    Made<Tzor_NoteForm> busy;
    for (int i = 0; i < 22; ++i) busy->AddNotice("x", 0);
    busy->scrollPosition = static_cast<int32_t>(busy->notices[0].gap + 1);
    busy->StepTicker(now += 101);
    EXPECT_EQ(busy->notices.size(), 21u);
    EXPECT_EQ(busy->stepInterval, 0);
    while (busy->notices.size() > 4) busy->StepTicker(now += 101);
    EXPECT_EQ(busy->stepInterval, 100);
}

TEST_F(NoteForm, TickerDrawsOnTopUnlessFramedAndHidesWithTheOption) {
    notes->AddNotice("abc", 2);
    notes->scrollPosition = 29;
    painter.texts.clear();
    notes->DrawOverlay();
    ASSERT_EQ(painter.texts.size(), 1u);
    EXPECT_EQ(painter.texts[0].x, notes->left + 20 + 2 * 8);
    EXPECT_EQ(painter.texts[0].y, notes->top + 10);
    EXPECT_EQ(painter.texts[0].color, 0x0841);
    notes->framed = true;
    painter.texts.clear();
    notes->DrawOverlay();
    EXPECT_TRUE(painter.texts.empty());  // the framed window draws it itself
    notes->framed = false;
    std::array<uint8_t, ChatOptions::OptionCount> options{};
    TheChatOptions().options = &options;
    const uint32_t before = notes->lastStep;
    FrameTick = before + 500;
    notes->DrawOverlay();
    EXPECT_TRUE(painter.texts.empty());
    EXPECT_EQ(notes->scrollPosition, 30);  // unseen, it still moves
    TheChatOptions() = ChatOptions{};
}

TEST(SecondNoteForm, WrapsRingsAndResizesByItsTopEdge) {
    uitest::RecordingPainter painter;
    Made<Tzor_NoteForm2> notes;
    notes->AddChatLine(std::string(30, 'k'), 21, 9);
    ASSERT_EQ(notes->lines.size(), 2u);
    EXPECT_EQ(notes->lines[0].text, std::string(23, 'k'));  // event kinds wrap at 23
    EXPECT_EQ(notes->lines[1].text, "    " + std::string(7, 'k'));
    EXPECT_EQ(notes->lines[1].senderId, -1);
    notes->AddChatLine(std::string(28, 'c'), 3, 9);
    EXPECT_EQ(notes->lines[2].text, std::string(27, 'c'));  // chat kinds at 27
    for (int i = 0; i < 100; ++i) notes->AddChatLine("n" + std::to_string(i), 22, -1);
    ASSERT_EQ(notes->lines.size(), Tzor_NoteForm2::RingSize);
    EXPECT_EQ(notes->lines.front().text, "n0");
    EXPECT_EQ(notes->firstLine, 96);  // the view follows the end, 4 rows shown
    // Its thumb stands at the end too, and dragging it to the top shows the first rows.
    LogThumb* thumb = nullptr;
    for (int32_t i = 0; i < notes->ChildCount() && !thumb; ++i) thumb = dynamic_cast<LogThumb*>(notes->Child(i));
    ASSERT_NE(thumb, nullptr);
    Made<Tzor_MenuHandler> windows;
    thumb->Update(*windows);
    EXPECT_EQ(thumb->top, notes->ThumbMax());
    thumb->DragTo(0);
    EXPECT_EQ(notes->firstLine, 0);
    EXPECT_EQ(notes->thumbTop, notes->ThumbMin());
    thumb->DragTo(notes->ThumbMax() / 2 + 18);
    EXPECT_EQ(notes->firstLine, 96 * (notes->thumbTop - 36) / (notes->ThumbMax() - 36));
    notes->DragTopTo(402);
    EXPECT_EQ(notes->height, 198);
    EXPECT_EQ(notes->visibleRows, 9);
    notes->DragTopTo(500);
    EXPECT_EQ(notes->top, 402);
    notes->ClearWithNotice();
    EXPECT_TRUE(notes->lines.empty());
    EXPECT_EQ(notes->ticker.notices.back().text, "荧幕对话清除"_gbk);
    EXPECT_EQ(Tzor_NoteForm2::TextColour(25), 0x0418);
    EXPECT_EQ(Tzor_NoteForm2::CellColour(21), 0x001F);
}

// The row under the pointer: a plain line stands opaque in its cell colour, a flower line turns its
// colours round; a kill report keeps its own. Rows away from the pointer keep their usual look.
TEST(SecondNoteForm, TheRowUnderThePointerIsLit) {
    uitest::RecordingPainter painter;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_NoteForm2> notes;
    notes->AddChatLine("plain", 3, -1);
    notes->AddChatLine("flower", 14, -1);
    notes->AddChatLine("kill", 22, -1);
    struct Look {
        int32_t style;
        uint16_t colour, cell;
        bool transparent;
        bool operator==(const Look& o) const {
            return style == o.style && colour == o.colour && cell == o.cell && transparent == o.transparent;
        }
    };
    const auto look = [&](int32_t pointerRow, const std::string& text) {
        windows->pointerX = notes->left + 24;
        windows->pointerY = notes->top + 32 + pointerRow * 16 + 2;
        painter.texts.clear();
        notes->Draw();
        for (const auto& t : painter.texts)
            if (t.text == text) return Look{t.style, t.color, t.back, t.keyed};
        return Look{-1, 0, 0, false};
    };
    EXPECT_EQ(look(0, "plain"), (Look{0, 0x07D2, 0x0000, false}));
    EXPECT_EQ(look(2, "plain"), (Look{0, 0x07D2, 0, true}));
    EXPECT_EQ(look(1, "flower"), (Look{0, 0x001F, 0xFFE0, false}));
    EXPECT_EQ(look(0, "flower"), (Look{1, 0xFFE0, 0x001F, false}));
    EXPECT_EQ(look(2, "kill"), (Look{0, 0xFFE0, 0x0000, false}));
}

TEST(ChatText, CutToBytesKeepsCharactersWhole) {
    const std::string s = "a"_gbk + "中文"_gbk;
    EXPECT_EQ(chattext::CutToBytes(s, 2), "a");
    EXPECT_EQ(chattext::CutToBytes(s, 3), "a"_gbk + "中"_gbk);
    EXPECT_EQ(chattext::CutToBytes(s, 0), "");
    EXPECT_EQ(chattext::CutToBytes(s, -3), "");
    EXPECT_EQ(chattext::CutToBytes(s, 99), s);
}

}  // namespace
