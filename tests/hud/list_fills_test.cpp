// FillListWindow: body -> lines for every server list, with whole, short and cut bodies; the per-line data
// the handlers read back; the window settings of the kind's row; client choice lists.
#include <gtest/gtest.h>

#include <cstring>

#include "account/list_kinds.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "hud/zor_commandform.h"
#include "list_fixture.h"
#include "world/zor_directory.h"

namespace {

using listtest::ListBench;

std::string U8(int v) { return std::string(1, static_cast<char>(v)); }
std::string U16(int v) {
    std::string s;
    bytes::PutU16(s, static_cast<uint16_t>(v));
    return s;
}
// The cast to unsigned keeps the bit pattern, so the bounty of -3 is written as 0xFFFFFFFD and has
// to be read back as signed.
std::string I32(int32_t v) {
    std::string s;
    bytes::PutU32(s, static_cast<uint32_t>(v));
    return s;
}
std::string Text8(const std::string& t) { return U8(static_cast<int>(t.size())) + t; }
// name[17] and title[9]: a length byte and a zero-padded field.
std::string Fixed(const std::string& t, size_t width) { return U8(static_cast<int>(t.size())) + t + std::string(width - t.size(), '\0'); }
// Copies the eight bytes in the host's own order, the form in which the pregnancy dates are put
// into the body.
std::string Double(double d) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &d, 8);
    return s;
}

// Adds the directory entries that the fills look names and ids up in. Ids 99 and 301 lie just
// outside the game master range and 300 on its edge. The title given to player 7 shows up again in
// the member list.
class ListFills : public ListBench {
protected:
    ListFills() {
        AddPlayer(150, "gm150");
        AddPlayer(99, "gm99");
        AddPlayer(300, "gm300");
        AddPlayer(301, "gm301");
        AddPlayer(7, "wang");
        players->GetPlayer(players->IndexOfId(7))->SetTitle("elder");
        AddPlayer(8, "li");
        make<Tzor_CommandForm>();
        make<Tzor_FactionManager>();
    }
    // Runs before the base destructor, so the two objects go while the bench they were made in
    // still stands, in the reverse order of their making.
    ~ListFills() override {
        destroy<Tzor_FactionManager>();
        destroy<Tzor_CommandForm>();
    }
    std::vector<std::string> Lines() const { return list->lines; }
};

TEST_F(ListFills, EveryServerListTurnsItsBodyIntoLinesAndDropsACutEntry) {
    const std::string storeRecord1 = U16(HerbItem) + U16(2) + U8(3) + U16(5);
    // Differs from the first record in its count alone. It arrives second but is listed first,
    // which shows the sorting, and the repeated first record gives no second line.
    const std::string storeRecord2 = U16(HerbItem) + U16(2) + U8(3) + U16(4);
    struct Case {
        const char* name;
        uint8_t kind, sub;
        std::string body;
        std::vector<std::string> lines;
    };
    // Several bodies end in the middle of an entry, and the expected lines stop at the last whole
    // one. The pardon body opens with a zero word and still gives two lines, so that word does not
    // limit the entries. In the dates, the whole part counts days and the fraction is the time: .5
    // is 12:00 and .25 is 06:00, and 37803 is 30 days after 37773.
    const Case cases[] = {
        {"bounties", 115, 0, Text8("zhao") + I32(1500) + Text8("qian") + I32(-3) + Text8("cut") + U16(1),
         {"zhao              " + std::string(5, ' ') + "1500", "qian              " + std::string(7, ' ') + "-3"}},
        {"bounties, empty", 115, 0, "", {}},
        {"game masters: ids 100..300 only", 121, 0,
         Text8("gm150") + Text8("gm99") + Text8("gm300") + Text8("gm301") + Text8("nobody") + U8(9) + "gm",
         {"gm150", "gm300"}},
        {"mentors", 144, 0, Text8("ma") + Text8("niu") + U8(40), {"ma", "niu"}},
        {"ship equipment", 181, 107, U8(1) + Text8("Dragon") + U8(0) + U8(2) + U8(80) + U8(0) + U8(9),
         {std::string(25, ' ') + "  80"}},
        {"ship equipment, one byte", 181, 107, U8(1), {}},
        {"sect roster", 191, 8,
         U16(2) + Fixed("wang", 16) + Fixed("elder", 8) + U8(1) + Fixed("zhou", 16) + Fixed("", 8) + U8(0) +
             Fixed("cut", 16),
         {"wang              elder", "zhou              " + "(※)"_gbk}},
        {"sect store: sorted, equal records once, cut record dropped", 191, 17,
         U16(4) + storeRecord1 + storeRecord2 + storeRecord1 + storeRecord1.substr(0, 6),
         {"Herb                X 4", "Herb                X 5"}},
        {"pardons: unknown kind repeats the previous", 191, 24,
         U16(0) + I32(7) + Fixed("wang", 16) + U8(2) + U8(30) + I32(8) + Fixed("li", 16) + U8(9) + U8(5) + I32(1),
         {"wang                " + PadRight("无法学习武功"_gbk, 20) + "30  " + "分"_gbk,
          "li                  " + PadRight("无法学习武功"_gbk, 20) + "5   " + "分"_gbk}},
        {"warnings: votes stand at bytes 41..46", 191, 43,
         U16(12) + U16(0) + I32(7) + Fixed("wang", 16) + U8(2) + U16(3) + U8(1),
         {"wang                " + std::string(7, ' ') + "2            " + "     3/12"}},
        {"punishments: bits in order", 191, 49,
         U16(0) + I32(0) + Fixed("wang", 16) + U8(0x1F) + I32(0) + Fixed("li", 16) + U8(0),
         {"wang              " + "PK 值"_gbk + "," + "同门相残"_gbk + "," + "不准吃荤"_gbk + "," + "杀气"_gbk + "," +
              "善恶值"_gbk,
          "li                "}},
        {"pregnancy dates", 191, 63, Double(37773.5) + Double(37803.25),
         {"怀孕开始的时间_"_gbk + "2003/6/1 , 12:00:00", "", "预产期_"_gbk + "2003/7/1 , 06:00:00"}},
        {"pregnancy dates, cut", 191, 63, Double(37773.5), {}},
        {"guardian choice", 191, 64, "ignored", {"1.父亲"_gbk, "2.母亲"_gbk, "3.系统"_gbk}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window, so it is closed and shrunk before each body. A case that
        // expects no lines thus also shows that none are left from the case before.
        list->Close();
        list->SetBounds(0, 0, 10, 10);
        FillListWindow(c.kind, c.sub, c.body);
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(ListFills, SectMembersFollowThePendingRequestAndKeepTheirIds) {
    // Four entries: player 7 with flag 1, player 8 with flag 0, id 55, which is not in the
    // directory and gets no line, and one cut off after its id.
    const std::string body = I32(7) + Text8("mastr") + U8(1) + I32(8) + Text8("mastr") + U8(0) + I32(55) + Text8("x") +
                             U8(0) + I32(8);
    PendingSectRequest() = 5;
    FillListWindow(185, 46, body);
    EXPECT_FALSE(list->visible) << "no list is waited for";

    // The pending number picks the list: 111 shows both known players and 112 just the one with
    // flag 0. With 5 the same body opens nothing. Showing a list sets the number back to 0, so it
    // must be set again before the next fill.
    PendingSectRequest() = 111;
    FillListWindow(185, 46, body);
    EXPECT_EQ(list->title, "门派成员名单"_gbk);
    EXPECT_EQ(Lines(), (std::vector<std::string>{PadRight("wang", 20) + PadRight("mastr", 20) + "elder",
                                                 PadRight("li", 20) + PadRight("mastr", 20) + "(见习生)"_gbk}));
    EXPECT_EQ(PendingSectRequest(), 0);

    list->Close();
    PendingSectRequest() = 112;
    FillListWindow(185, 46, body);
    EXPECT_EQ(list->title, "门派见习生名单"_gbk);
    EXPECT_EQ(Lines(), (std::vector<std::string>{PadRight("li", 20) + PadRight("mastr", 20)}));
    EXPECT_EQ(list->values1, std::vector<int32_t>{8});
    EXPECT_FALSE(list->closeOnClick);
}

TEST_F(ListFills, TheKindsRowSetsTheWindowUp) {
    FillListWindow(191, 49, U16(0));
    // The rectangle holds edges, not sizes: 175 + 500 = 675 and 85 + 379 = 464.
    EXPECT_EQ(list->GetBoundsRect(), (UiRect{175, 85, 675, 464}));
    EXPECT_EQ(list->backgroundName, "sghost01");
    EXPECT_EQ(list->title, "将被处罚的名单"_gbk);
    EXPECT_TRUE(list->largeTitle);
    EXPECT_EQ(list->subtitle, "姓名            处罚项目"_gbk);
    EXPECT_EQ(list->subtitleX, 68);
    EXPECT_EQ(list->lineMargin, 20);
    EXPECT_FALSE(list->hoverHighlight);
    EXPECT_EQ(list->mode, TDask_Form::ScrollMode);
    EXPECT_FALSE(list->closeButton->visible);
    EXPECT_TRUE(list->okButton->visible);
    EXPECT_EQ(list->cancelButton->left, 290);
    list->cancelButton->OnClick();
    EXPECT_FALSE(list->visible) << "Cancel closes as the close button does";

    // Filled right after the sect list, so the row height and first line must come from this
    // kind's own row and not from the window's earlier state.
    FillListWindow(255, 138, {});
    EXPECT_EQ(list->rowHeight, 30);
    EXPECT_EQ(list->firstLineTop, 50);
    EXPECT_EQ(list->LineText(2), "查询离线自修剩余时间  "_gbk);
}

TEST_F(ListFills, ClientListsReadTheirCallersData) {
    // The parts come in threes: flag, id, name. The trailing 3 has no id or name and is dropped.
    // The flag 65537 is 0x10001, whose low 16 bits are 1.
    FillListWindow(255, 117, "@#@1@#@501@#@Xiaohu@#@65537@#@502@#@Xiaolong@#@3@#@");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Xiaohu", "Xiaolong"}));
    EXPECT_EQ(list->values1, (std::vector<int32_t>{501, 502}));
    EXPECT_EQ(list->lineStrings, (std::vector<std::string>{"1", "1"})) << "the flag's low 16 bits";

    list->Close();
    // Replaces the source of friend names; the base destructor puts the default back. A name found
    // in the player directory is marked as online, and one that is not gets the padded name alone.
    TheListFillSources().friendNames = [] { return std::vector<std::string>{"wang", "stranger"}; };
    FillListWindow(255, 101, {});
    EXPECT_EQ(Lines(), (std::vector<std::string>{PadRight("wang", 16) + " " + "上线中"_gbk, PadRight("stranger", 16)}));

    list->Close();
    FillListWindow(255, 106, {});
    EXPECT_EQ(list->LineText(2), "2.查看门派物品"_gbk) << "neither master nor officer";
}

TEST_F(ListFills, EveryRowOfTheTableFillsAndShowsOnAnEmptyBody) {
    size_t count = 0;
    const ListKindRow* rows = ListKindRows(count);
    PendingSectRequest() = 111;
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(std::to_string(rows[i].kind) + "/" + std::to_string(rows[i].subKind));
        // Row 47 has no message of its own: it is reached through 46 with 112 pending. The number
        // is set on each pass because a shown member list resets it.
        PendingSectRequest() = rows[i].subKind == 47 ? 112 : 111;
        FillListWindow(rows[i].kind, rows[i].subKind == 47 ? 46 : rows[i].subKind, {});
        if (rows[i].kind == 181 || (rows[i].kind == 191 && rows[i].subKind == 63)) continue;  // cut: nothing shows
        EXPECT_TRUE(list->IsOpen());
        EXPECT_EQ(list->backgroundName, rows[i].background);
    }
}

}  // namespace
