// The ranking menu and board, the scrolling window base, the tool-set exchange list and the confession
// board: what the boards show from the server's answer, what each click or answer sends, and the
// refusals that send nothing.
#include <gtest/gtest.h>

#include <functional>

#include "../hud/list_fixture.h"
#include "account/dask_billboard.h"
#include "account/dask_scrollform.h"
#include "account/dask_tenboard.h"
#include "account/toolset_list.h"
#include "account/valent_notepop.h"
#include "base/gbk.h"
#include "handlers/ten_board.h"
#include "ui/form_instance.h"
#include "ui/zor_label.h"

namespace {

using accounttest::B;

// Builds the value field of a ranking entry: eight bytes, lowest first. The cast to unsigned makes
// each shift bring in zero bits, so -7 becomes F9 followed by seven FF bytes and the negative case
// reaches the board unchanged.
std::string Le64(int64_t v) {
    std::string s;
    for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
    return s;
}
// One entry as the handler reads it: a length byte, the name, then the eight value bytes. The
// length has a single byte, so names here must stay below 256 bytes.
std::string Entry(const std::string& name, int64_t value) { return char(name.size()) + name + Le64(value); }

// Adds the confirmation question, the bag and money helpers and the teardown of the windows these
// tests open. The lists and hooks of the confession board are reached through global accessors, so
// whatever a test puts there has to be taken out again before the next one.
class Boards : public listtest::ListBench {
protected:
    Boards() {
        manager->AddForm(&*countdownAsk);
        countdownAsk->SetVisible(false);
        // The own character's id; the "post twice" case puts the same 501 into the roster as an
        // author to be recognised.
        role->id = 501;
    }
    ~Boards() override {
        // A test that stops at a failed assertion can leave a board open. Close only queues the
        // freeing, so the ProcessQueues call below has to follow it.
        if (auto* b = find<TDask_TenBoard>()) b->Close();
        if (auto* b = find<TDask_billboard>()) b->Close();
        if (auto* pop = find<TValentNotePop>()) {
            manager->RemoveForm(pop);
            delete pop;
        }
        manager->ProcessQueues();
        // The question is a member and dies after this body, so the manager must let go of it
        // first.
        manager->RemoveForm(&*countdownAsk);
        TheConfessionBoardLists().Clear();
        // The mail hook set by a test captures that test's local vector by reference; resetting it
        // keeps a later call from reaching a dead object.
        TheConfessionBoardHooks() = ConfessionBoardHooks{};
    }
    // Puts an item at a zero-based slot of bag page 1. Count and length only grow, so Hold(37280,
    // 0) followed by Hold(64588, 1) leaves both at 2 or more and neither item is hidden behind a
    // short page.
    void Hold(uint16_t item, int32_t slot) {
        role->Slot(1, slot) = InventorySlot{item, 0, 0, 1, 0, 0};
        role->Page(1).count = std::max(role->Page(1).count, slot + 1);
        role->Page(1).length = std::max(role->Page(1).length, slot + 1);
    }
    void Money(int64_t v) { role->StoreAttr(60, v); }
    // Gives an empty string when no notice was shown, which is how the case tables write "none".
    std::string LastNotice() const {
        const auto n = Notices();
        return n.empty() ? std::string() : n.back();
    }
    // A point just inside the left edge and, for the 16-pixel-high menu entries, halfway down.
    static UiPoint Middle(const UiRect& r) { return {r.left + 1, r.top + 8}; }

    Made<TDask_OKCancelForm> countdownAsk;
};

// ---- ten-board ------------------------------------------------------------------------------------------

TEST_F(Boards, TheTenBoardShowsTheAnswersEntriesWithTheirValuesAsHints) {
    struct Case {
        const char* name;
        std::string rest;  // after the kind byte
        std::vector<std::pair<std::string, std::string>> shown;  // caption, hint of the first labels; the rest empty
    };
    std::string ten;
    for (int i = 0; i < 10; ++i) ten += Entry("N" + std::to_string(i), i + 1);
    std::vector<std::pair<std::string, std::string>> tenShown;
    for (int i = 0; i < 10; ++i) tenShown.push_back({"N" + std::to_string(i), std::to_string(i + 1)});
    // The entries run on until the bytes give out. A name that arrived whole is shown even when
    // its value is missing or cut short, with the same empty hint as a value of 0; a name cut
    // short is dropped. The value 2^32 + 5 must come out as 4294967301, since a 32-bit read would
    // show 5.
    const Case cases[] = {
        {"ten entries, an eleventh ignored", ten + Entry("X", 9), tenShown},
        {"three entries fill the rest with empty names", Entry("A", 5) + Entry("B", 0) + Entry("C", (int64_t{1} << 32) + 5),
         {{"A", "5"}, {"B", ""}, {"C", "4294967301"}}},
        {"a negative value shows as such", Entry("A", -7), {{"A", "-7"}}},
        {"a name without its value", Entry("A", 1) + B({1}) + "Z", {{"A", "1"}, {"Z", ""}}},
        {"a value cut short ends the entries", Entry("A", 1) + B({1}) + "Z" + B({1, 2, 3}),
         {{"A", "1"}, {"Z", ""}}},
        {"a name longer than the answer", B({9}) + "abc", {}},
        {"no entries", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandleTenBoard(B({4}) + c.rest);
        TDask_TenBoard* board = find<TDask_TenBoard>();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(manager->modalWindow, board);
        board->Draw();
        // Goes over every label, not just the expected ones, so text left in an unused row fails
        // as well.
        for (size_t i = 0; i < TDask_TenBoard::Entries; ++i) {
            const auto want = i < c.shown.size() ? c.shown[i] : std::pair<std::string, std::string>{};
            EXPECT_EQ(board->labels[i]->caption, want.first) << i;
            EXPECT_EQ(board->labels[i]->hint, want.second) << i;
        }
        // An open board is kept when another answer arrives, so each case has to close and free
        // its board or the next one would look at old entries.
        board->Close();
        manager->ProcessQueues();
    }
}

TEST_F(Boards, TenBoardKindsOutsideTheTableOpenNothingAndAnOpenBoardIsKept) {
    const std::pair<int, const char*> titles[] = {{1, "十大恶人"}, {20, "十大厨师"}, {21, "少 林 派"}, {36, "逍遥派"},
                                                  {37, "无 门 派"}, {39, "十大金头脑"}, {40, "十大名官"}};
    for (auto [kind, title] : titles) EXPECT_EQ(TDask_TenBoard::TitleOfKind(kind), platform::Utf8ToGbk(title)) << kind;
    // 38 is a gap inside the range and the others lie outside it. The handler must open nothing
    // for them, while constructing the board directly with such a kind throws.
    for (int kind : {0, 38, 41, 255}) {
        HandleTenBoard(B({kind}) + Entry("A", 1));
        EXPECT_EQ(find<TDask_TenBoard>(), nullptr) << kind;
        EXPECT_THROW(TDask_TenBoard{kind}, RangeError);
    }
    // The second answer comes while the first board is open and is dropped whole: both the names
    // and the title stay those of kind 2.
    HandleTenBoard(B({2}) + Entry("First", 1));
    HandleTenBoard(B({3}) + Entry("Second", 2));
    ASSERT_NE(find<TDask_TenBoard>(), nullptr);
    EXPECT_EQ(find<TDask_TenBoard>()->names[0], "First");
    EXPECT_EQ(find<TDask_TenBoard>()->title, "十大善人"_gbk);
}

TEST_F(Boards, TheTenBoardsCloseButtonFreesItAtTheNextQueuePass) {
    HandleTenBoard(B({5}) + Entry("A", 1));
    TDask_TenBoard* board = find<TDask_TenBoard>();
    ASSERT_NE(board, nullptr);
    const UiRect close = board->closeButton->ScreenRect();
    // Brings the pointer over the button before the press.
    Frame(close.left + 2, close.top + 2);
    manager->MouseDown(0, LeftButton, close.left + 2, close.top + 2);
    // The click already takes the board out of the lookup and the manager, yet the object must
    // live until the queue pass because its own button handler is still on the stack.
    EXPECT_EQ(find<TDask_TenBoard>(), nullptr);
    EXPECT_TRUE(manager->IsRegistered(board) == false);
    EXPECT_NE(manager->modalWindow, board);
    manager->ProcessQueues();  // freed here, not inside its own handler (ASan would see a use after free)
}

// ---- billboard ------------------------------------------------------------------------------------------

TEST_F(Boards, EachBillboardEntrySendsItsRankingCode) {
    // The codes cannot be worked out from the entry's position: in menu 1 entry 7 sends 10 and
    // entry 8 sends 40. Nor is the code the kind used for the board's title, as entry 8 carries
    // the name that TitleOfKind gives for 39.
    const std::pair<int, std::vector<int>> kinds[] = {
        {1, {2, 3, 4, 5, 6, 7, 8, 10, 40, 41}},
        {2, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}},
        {3, {23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}},
    };
    for (const auto& [kind, codes] : kinds) {
        for (size_t i = 0; i < codes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " entry " << i);
            // Fetched anew for each entry, because a click on an entry closes the menu.
            TDask_billboard& menu = FormInstance<TDask_billboard>();
            menu.SetKind(kind);
            ASSERT_EQ(menu.entryCount, static_cast<int32_t>(codes.size()));
            EXPECT_EQ(manager->modalWindow, &menu);
            const UiPoint p = Middle(menu.EntryRect(static_cast<int32_t>(i)));
            menu.MouseDown(LeftButton, p.x, p.y);
            EXPECT_EQ(Last(), B({86, codes[i]}));
            EXPECT_EQ(find<TDask_billboard>(), nullptr);
            manager->ProcessQueues();
        }
    }
}

TEST_F(Boards, BillboardEntriesLieInTwoCentredColumnsAndAClickBetweenThemKeepsTheMenu) {
    TDask_billboard& menu = FormInstance<TDask_billboard>();
    menu.SetKind(1);
    EXPECT_EQ(menu.entries[7], "十大历练"_gbk);
    EXPECT_EQ(menu.entries[8], "十大金头脑"_gbk);  // first column, last row
    // Entry indexes start at 0 and nine rows fill the first column, so index 8 is its last row and
    // index 9 opens the second column.
    const UiRect eighth = menu.EntryRect(8), ninth = menu.EntryRect(9);
    // With the menu at 290, 85 this is left 310, top 316, right 400, bottom 332: a text 90 wide
    // centred in a column of 130, rows 22 apart.
    EXPECT_EQ(eighth, (UiRect{290 + (130 - 90) / 2, 85 + 55 + 22 * 8, 290 + 20 + 90, 85 + 55 + 22 * 8 + 16}));
    EXPECT_EQ(ninth.top, 85 + 55);                         // second column, first row
    EXPECT_EQ((ninth.left + ninth.right) / 2, 290 + 195);  // centred on left + 195
    const size_t before = Queued().size();
    // Three pixels past the text, at x 403, is still within the column, but only the text itself
    // takes the click.
    menu.MouseDown(LeftButton, eighth.right + 3, eighth.top + 4);
    menu.SetKind(9);  // an unknown kind keeps the entries
    EXPECT_EQ(menu.entryCount, 10);
    EXPECT_EQ(Queued().size(), before);
    EXPECT_EQ(find<TDask_billboard>(), &menu);
    // The highlight is drawn where the click hits.
    painter.Clear();
    Frame(eighth.left + 1, eighth.top + 1);
    const auto lit = painter.TextsOf("十大金头脑"_gbk);
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_EQ(lit[0].x, eighth.left);
    EXPECT_EQ(lit[0].color, 0xFFE0);
}

// ---- scrolling window base --------------------------------------------------------------------------------

TEST_F(Boards, TheScrollPositionAndTheThumbStayWithinTheList) {
    TDask_ScrollForm form;
    form.thumb->minPos = 20;
    form.thumb->maxPos = 80;
    form.rowCount = 10;
    form.rowsShown = 4;
    // Ten rows with four shown give a last first row of 10 - 4 = 6; the three extra steps must not
    // go beyond it.
    for (int i = 0; i < 9; ++i) form.LineDown();
    EXPECT_EQ(form.firstRow, 6);
    EXPECT_EQ(form.thumb->top, 80);
    form.LineUp();
    // The thumb's travel of 60 is shared among six steps, so first row 5 puts it at 20 + 50 = 70.
    EXPECT_EQ(form.thumb->top, 20 + 60 * 5 / 6);
    for (int i = 0; i < 9; ++i) form.LineUp();
    EXPECT_EQ(form.firstRow, 0);
    EXPECT_EQ(form.thumb->top, 20);
    // The way back from thumb to row: 30 of 60 pixels is half of six steps, so row 3.
    form.thumb->top = 50;
    form.ThumbMoved();
    EXPECT_EQ(form.firstRow, 3);
    // A list that fits never scrolls and keeps its thumb at the start.
    form.rowCount = 4;
    // With as many rows as are shown the number of steps is 0, so a position worked out by
    // dividing by it would fail; rows and thumb have to stay at the start instead.
    form.firstRow = 0;
    form.LineDown();
    form.thumb->top = 70;
    form.ThumbMoved();
    EXPECT_EQ(form.firstRow, 0);
    form.PlaceThumb();
    EXPECT_EQ(form.thumb->top, 20);
}

// ---- tool sets --------------------------------------------------------------------------------------------

TEST_F(Boards, AToolSetIsExchangedOnlyAfterItsConfirmation) {
    // Records for the four items of the first set, named after the last digit of their number:
    // 45317 becomes T7 and 45320 becomes T0. The prompt below is put together from these names.
    int32_t at = 10;
    for (uint16_t item : {45317, 45318, 45319, 45320})
        table->SetRecord(at++, listtest::ItemRecord(item, "T" + std::to_string(item % 10), 1, 1));
    table->BuildIndex();
    OpenToolSetList();
    ASSERT_EQ(list->LineCount(), 27);
    // Line numbers count from 1, so 27 is the last line.
    EXPECT_EQ(list->LineText(27), "进阶星系伐木工具组"_gbk);
    ChooseToolSet(1);
    EXPECT_EQ(ask->prompt, "确定要兑换"_gbk + "T7,T8,T9,T0?");
    EXPECT_EQ(ask->requestId, 3);
    ask->OKClick();
    // Nothing is sent until the question is confirmed; the message's last byte is the request id 3
    // that the question carried.
    EXPECT_EQ(Last(), B({163, 18, 0x7F, 0xE3, 0, 0, 200, 3}));
    const size_t before = Queued().size();
    // The request id is the choice plus 2: choice 1 asked with 3, so 30 would mean choice 28, one
    // past the 27 lines. This, a refusal and choice 0 must all leave the queue as it was.
    AnswerToolSetExchange(false, 3);
    AnswerToolSetExchange(true, 30);  // no set 28
    ChooseToolSet(0);
    EXPECT_EQ(Queued().size(), before);
    // A set of three items has 0 in its fourth place.
    EXPECT_EQ(ToolSetItems(26), (std::array<uint16_t, 4>{45314, 45357, 45354, 0}));
}

// ---- confession board -------------------------------------------------------------------------------------

TEST_F(Boards, ConfessionTextsAreCutIntoLinesOfWholeCharacters) {
    const std::string label = "内容："_gbk;  // 6 bytes
    struct Case {
        std::string text;
        std::vector<size_t> sizes;
    };
    const std::string wide = "爱"_gbk;
    std::string thirty;
    for (int i = 0; i < 30; ++i) thirty += wide;
    // A line is closed once it holds 25 bytes or more, and a two-byte character is added whole.
    // After 24 bytes a wide character therefore makes a line of 26. For the label with thirty
    // characters that gives 6 + 20, then 26, and the seven left over make 14.
    const Case cases[] = {
        {label + std::string(19, 'a'), {25}},
        {label + std::string(20, 'a'), {25, 1}},
        {label + thirty, {26, 26, 14}},          // label + 10, then 13 a line
        {std::string(25, 'r'), {25}},
        {std::string(26, 'r'), {25, 1}},
        {std::string(24, 'r') + wide, {26}},     // a character is never split
        {"", {}},
        {std::string(1, '\xB0'), {1}},           // a lead byte at the end stands alone
    };
    for (const Case& c : cases) {
        std::vector<size_t> sizes;
        for (const std::string& l : CutConfessionLines(c.text)) sizes.push_back(l.size());
        EXPECT_EQ(sizes, c.sizes) << c.text.size();
    }
}

TEST_F(Boards, TheConfessionServicesSendTheirRequestsOrShowTheirRefusals) {
    std::vector<std::string> mails;
    TheConfessionBoardHooks().openConfessionMail = [&](const std::string& title) { mails.push_back(title); };
    struct Case {
        const char* name;
        std::function<void()> act;
        std::string sent;    // empty: nothing sent
        std::string notice;  // empty: none
        size_t mailsOpened = 0;
    };
    // Fills the roster with n entries by author 900 and gives the first one the wanted author; the
    // check on n keeps an empty roster from being indexed.
    auto roster = [](size_t n, int32_t firstAuthor) {
        std::vector<ConfessionRosterEntry> r(n, ConfessionRosterEntry{900, "A", "B", 1});
        if (n) r[0].authorId = firstAuthor;
        TheConfessionBoardLists().SetRoster(std::move(r));
    };
    // Each fee is tried at its limit and one below: 10000 for deleting and cheering, 100000 for
    // posting. A full board and an earlier post by the own character are refused with their own
    // notices although the bag is empty, so those checks come before the one for letter and money.
    // Money is not reset between cases, so a case that depends on it sets it first.
    const Case cases[] = {
        {"delete with 10000", [&] { Money(10000); ChooseValentineService(4); countdownAsk->OKClick(); }, B({49, 170, 4}), ""},
        {"delete with 9999", [&] { Money(9999); ChooseValentineService(4); countdownAsk->OKClick(); }, "", "身上金钱不足。"_gbk},
        {"delete cancelled", [&] { Money(10000); ChooseValentineService(4); countdownAsk->CancelClick(); }, "", ""},
        {"cheer without the cheer token", [&] { Money(50000); AnswerCheerConfession(true, 7); }, "",
         "您今日已经加油过了。"_gbk},
        {"cheer with 10000", [&] { Hold(64589, 0); Money(10000); AnswerCheerConfession(true, 0x01020304); },
         B({49, 170, 5, 4, 3, 2, 1}), ""},
        {"cheer with 9999", [&] { Hold(64589, 0); Money(9999); AnswerCheerConfession(true, 7); }, "", "身上金钱不足"_gbk},
        {"post on a full board", [&] { roster(999, 900); ChooseValentineService(2); }, "",
         "『告白名额已满，请等待有空的名额，再告白。』"_gbk},
        {"post twice", [&] { roster(3, 501); ChooseValentineService(2); }, "", "您已经告白过了"_gbk},
        {"post without the letter", [&] { Money(100000); ChooseValentineService(2); }, "",
         "您的条件不符合，请参考月老的刊登告白教学。"_gbk},
        {"post having posted", [&] { Hold(37280, 0); Hold(64588, 1); Money(100000); ChooseValentineService(2); }, "",
         "您的条件不符合，请参考月老的刊登告白教学。"_gbk},
        {"post with 99999", [&] { Hold(37280, 0); Money(99999); ChooseValentineService(2); }, "",
         "您的条件不符合，请参考月老的刊登告白教学。"_gbk},
        {"post", [&] { roster(998, 900); Hold(37280, 0); Money(100000); ChooseValentineService(2); }, "", "", 1},
        {"view an empty ranking", [&] { ChooseValentineService(1); }, B({49, 170, 1}), "目前没有任何告白"_gbk},
        {"cheer list of an empty roster", [&] { ChooseValentineService(3); }, B({49, 170, 3}), "目前没有任何告白"_gbk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mails.clear();
        notes->notices.clear();
        // What an earlier case left would decide this one: item 64588 still in slot 1 from "post
        // having posted" would get the plain "post" refused.
        TheConfessionBoardLists().Clear();
        role->Page(1) = BagPage{};
        const size_t before = Queued().size();
        c.act();
        const auto queued = Queued();
        // The last queued message counts only if the queue grew; otherwise a message from an
        // earlier case would pass for this one's.
        EXPECT_EQ(queued.size() > before ? queued.back() : std::string(), c.sent);
        EXPECT_EQ(LastNotice(), c.notice);
        EXPECT_EQ(mails.size(), c.mailsOpened);
        EXPECT_FALSE(list->IsOpen());
    }
    EXPECT_EQ(mails.empty() ? "情人节告白信"_gbk : mails[0], "情人节告白信"_gbk);
}

TEST_F(Boards, TheRankingListsRecordsUpToTheFirstEmptyOneAndItsHoverShowsOneConfession) {
    // The zeroed third record ends the list, so "Late" behind it is not shown and two lines
    // remain.
    TheConfessionBoardLists().SetRanking({
        {12, 1, "Author", "Hello", "Target", "Thanks", "Title"},
        {3, 2, "Bo", "Hi", "Cy", "", "T2"},
        {0, 0, "", "", "", "", ""},
        {9, 4, "Late", "x", "y", "", "t"},
    });
    ChooseValentineService(1);
    ASSERT_TRUE(list->IsOpen());
    ASSERT_EQ(list->LineCount(), 2);
    EXPECT_EQ(list->LineText(1), "Author      Target     12");
    EXPECT_EQ(list->title, "告白排行榜"_gbk);
    // The pop-up takes a zero-based record index, while LineText above counts lines from 1.
    ShowConfessionPop(0);
    TValentNotePop* pop = find<TValentNotePop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->lines, (std::vector<std::string>{"", "告白者："_gbk + "Author", "对象 ： "_gbk + "Target",
                                                    "标题："_gbk + "Title", "内容："_gbk + "Hello", "",
                                                    "Target" + " 的回覆："_gbk, "Thanks"}));
    // Eight lines in eight rows leave nothing to scroll, so the top index stays 0.
    EXPECT_EQ(pop->rowsShown, 8);
    pop->ScrollDown();  // a page that fits does not scroll
    EXPECT_EQ(pop->topIndex, 0);
    ShowConfessionPop(1);
    // The reply's line is still there when the reply is empty, so the page keeps its shape.
    EXPECT_EQ(pop->lines.back(), "");  // no reply
    // An index outside the ranking hides the pop-up rather than leaving the previous confession
    // up.
    ShowConfessionPop(100);
    EXPECT_FALSE(pop->visible);
    // Shown again so that closing the list has something to hide.
    ShowConfessionPop(1);
    list->Close();  // the pop-up goes with its list
    EXPECT_FALSE(pop->visible);
}

TEST_F(Boards, CheeringAConfessionAsksWithItsAuthorsIdAndClosesTheList) {
    // The entry with author id 0 ends the roster, which leaves one line to click.
    TheConfessionBoardLists().SetRoster({{77, "Ann", "Bob", 4}, {0, "", "", 0}});
    ChooseValentineService(3);
    ASSERT_EQ(list->LineCount(), 1);
    ClickLine(0);
    // The author's id travels as the question's request id and comes back with the answer, which
    // is why the list can close before the player decides.
    EXPECT_EQ(countdownAsk->requestId, 77);
    EXPECT_EQ(countdownAsk->prompt, "确定要为"_gbk + "Ann" + "加油？"_gbk + "需要手续费1万两"_gbk);
    EXPECT_FALSE(list->IsOpen());
    // Token and money are handed over only now: the question opens without them, and they are
    // checked when it is answered.
    Hold(64589, 0);
    Money(20000);
    countdownAsk->OKClick();
    // The author's id 77 goes out as four bytes, lowest first.
    EXPECT_EQ(Last(), B({49, 170, 5, 77, 0, 0, 0}));
}

}  // namespace
