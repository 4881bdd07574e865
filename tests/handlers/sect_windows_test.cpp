// The sect windows: duty assignment, rules and automatic punishments, feature points and notes, with
// what each sends and what each refuses of a malformed message.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "handlers/routing.h"
#include "society/windows/dask_factionrule.h"
#include "society/windows/dask_myfactionfeature.h"
#include "society/windows/dask_myfactionmember.h"
#include "society/windows/dask_myfactionrecord.h"
#include "society/windows/zor_orgruleform.h"
#include "account/zor_newrole.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "ui/dask_memo.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/form_instance.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"

namespace {

constexpr uint16_t SectId = 100;
constexpr int32_t Own = 1;

// A fixed field: one length byte, the text, then zeros up to the capacity. Short("Bo", 8) gives 2,
// "Bo" and six zeros, 9 bytes in all. The offsets in the malformed-message tests count on this
// extra byte per field.
std::string Short(std::string_view text, size_t capacity) {
    std::string s(1, static_cast<char>(text.size()));
    s += text;
    s.resize(1 + capacity, '\0');
    return s;
}
std::string I32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
// Opens each expected sect message that the windows send: 161, then the sub-code.
std::string Head(uint8_t sub) { return std::string{char(161), static_cast<char>(sub)}; }

// Members are built in the order written and destroyed in reverse, so link has to stand before
// commute, which takes its factory. The own player, Ann with id 1, leads sect 100; a test that
// needs an ordinary member changes the sect's masterId or opens the window as one.
struct SectWindows : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_FactionManager> sects;
    Made<Tzor_Role> role;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        role->id = Own;
        sects->SetFaction(Own, SectId, "Wind");
        // All five are known to the player manager and so count as on line. Names that are missing
        // here, such as "Nobody" and "Gone", give the refusal cases.
        for (auto [id, name] : {std::pair{1, "Ann"}, {2, "Bo"}, {3, "Cy"}, {4, "Dee"}, {5, "Trainee"}}) {
            Tzor_Player* p = players->GetPlayer(players->AddPlayer(id));
            p->SetName(name);
            p->sectId = SectId;
        }
    }
    // Windows left open are destroyed while the manager and the other fixture members still live.
    void TearDown() override {
        destroy<TDask_MyFactionMember>();
        destroy<TDask_FactionRule>();
        destroy<TDask_MyFactionFeature>();
        destroy<TDask_MyFactionRecord>();
        destroy<TDask_TextInputForm>();
    }
    // Takes the messages out, so a second call returns just what was sent since the first. A bare
    // call serves to discard what came earlier.
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    // A sect message (191) through the routing table, as the connection hands it over.
    static void Route191(uint8_t sub, const std::string& payload) {
        // The sub-code stays at the front of the body, both for finding the row and for the
        // handler. A row has either a typed handler, which also gets the message number, or a
        // plain one that gets the body alone.
        const std::string body = std::string(1, static_cast<char>(sub)) + payload;
        const MessageRoute* row = RouteOf(191, body);
        ASSERT_NE(row, nullptr);
        if (row->typed) row->typed(191, body);
        else row->handler(body);
    }
    // The shared text prompt that is open answers with this text.
    void AnswerPrompt(const std::string& text) {
        auto* input = find<TDask_TextInputForm>();
        ASSERT_NE(input, nullptr);
        input->editor->SetText(text);
        input->OKClick();
        // Runs the manager's queued work, so the next click does not meet a prompt that is still
        // on its way out.
        manager->ProcessQueues();
    }
};

// ---- status and duties ----

std::string StatusMessage(const std::vector<std::tuple<std::string, std::string, uint8_t>>& members) {
    // Builds the record with its fields where ReadStatus expects them: two 17-byte names at 4 and
    // 21, the sect name at 40, ten 16-bit feature values at 73, zeros up to 104. Eight 17-byte
    // officer names follow (136 bytes), then the member count in 16 bits and 27 bytes per member:
    // name 17, title 9, formal flag 1.
    std::string record(4, '\0');
    record += Short("Ann", 16) + Short("Ann", 16) + std::string(2, '\0') + Short("Wind", 8);
    record.resize(73, '\0');
    // A positive, a zero and a negative value come first, so the sign test can tell the three
    // apart.
    for (int16_t v : {12, 0, -5, 0, 0, 0, 0, 0, 0, 0}) bytes::PutU16(record, static_cast<uint16_t>(v));
    record.resize(104, '\0');
    std::string names;
    for (int k = 0; k < 8; ++k) names += Short("", 16);
    std::string list;
    bytes::PutU16(list, static_cast<uint16_t>(members.size()));
    for (const auto& [name, title, formal] : members) list += Short(name, 16) + Short(title, 8) + std::string(1, static_cast<char>(formal));
    return record + names + list;
}

const std::vector<std::tuple<std::string, std::string, uint8_t>> Roster = {
    {"Ann", "", 1}, {"Bo", "", 1}, {"Cy", "", 1}, {"Dee", "", 1}, {"Trainee", "", 0}};

// The master's status answer opens the duty assignment; a click on a duty place asks for its holder,
// and the answer is held against the other place of the duty, three duties and trainees.
TEST_F(SectWindows, DutyRulesRefuseOneHolderTwiceAFourthDutyAndTrainees) {
    Made<Tzor_CommandForm> panel;  // the sect window's remembered tab: the first
    Route191(7, StatusMessage(Roster));
    auto* w = find<TDask_MyFactionMember>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->mode, 1);
    EXPECT_TRUE(manager->modal);
    struct Case {
        int32_t row;
        const char* name;
        const char* notice;  // empty: accepted
    };
    // The cases build on each other and must stay in this order. Rows go in pairs, 0 and 1 being
    // the two places of one duty. Bo takes rows 0, 2 and 4, which makes three duties, so row 6 is
    // refused to him. Row 6 then goes to Cy, and the blank at row 2 takes one duty from Bo again.
    const Case cases[] = {
        {0, "Bo", ""},
        {1, "Bo", "同一指令不能同一个人"},
        {2, "Bo", ""},
        {4, "Bo", ""},
        {6, "Bo", "一人最多只能有三项指令"},
        {6, "Trainee", "不能设定见习生"},
        {6, "Nobody", "此人不在线上"},
        {6, "Cy", ""},
        {2, " ", ""},  // a blank answer empties the place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.name);
        notes.texts.clear();
        // The holder's column of the place's row.
        w->MouseDown(0, w->left + 180, w->top + 195 + 20 * c.row);
        EXPECT_EQ(w->selectedRow, c.row);
        AnswerPrompt(c.name);
        if (*c.notice) {
            // The count is asserted first because the next line reads element 0.
            ASSERT_EQ(notes.texts.size(), 1u);
            EXPECT_EQ(notes.texts[0], c.notice);
        } else {
            EXPECT_TRUE(notes.texts.empty());
        }
    }
    EXPECT_EQ(w->dutyLines[0], "位阶封号"_gbk + "    " + "Bo");
    // An emptied place still has a line: the label, four blanks and a name of 16 blanks. Its id in
    // the list below is 0.
    EXPECT_EQ(w->dutyLines[2], "门派发信"_gbk + "    " + std::string(16, ' '));
    // Bo (2) holds rows 0 and 4, Cy (3) row 6. The refused answers left no trace, and nothing goes
    // out before the send button.
    const std::array<int32_t, 8> expected = {2, 0, 0, 0, 2, 0, 3, 0};
    EXPECT_EQ(w->pendingIds, expected);
    EXPECT_TRUE(Sent().empty());

    w->sendButton->MouseDown(0, 0, 0);
    std::string ids;
    for (int32_t id : expected) ids += I32(id);
    EXPECT_EQ(Sent(), std::vector<std::string>{Head(7) + ids});
    // The window also writes the new officers into the local sect, without waiting for an answer
    // from the server. Then it closes and gives up its modality.
    EXPECT_EQ(sects->GetFaction(sects->IndexOfId(SectId))->officers, expected);
    EXPECT_EQ(notes.texts.back(), "权责分配设定完成");
    EXPECT_EQ(find<TDask_MyFactionMember>(), nullptr);
    EXPECT_FALSE(manager->modal);
}

TEST_F(SectWindows, TheHolderPromptSuggestsFormalMembersOnlyAndReloadKeepsTheNames) {
    // Dee holds the first place already in the sect's own data, and Fill has to take the pending
    // ids from there.
    sects->GetFaction(sects->IndexOfId(SectId))->officers = {4, 0, 0, 0, 0, 0, 0, 0};
    auto& w = FormInstance<TDask_MyFactionMember>(1);
    ASSERT_TRUE(w.Fill(StatusMessage(Roster)));
    EXPECT_EQ(w.pendingIds[0], 4);
    w.AskHolder(1);
    auto* input = find<TDask_TextInputForm>();
    ASSERT_NE(input, nullptr);
    // Trainee is left out for its formal flag of 0. Dee is still offered, although she holds
    // another place.
    EXPECT_EQ(input->suggestions, (std::vector<std::string>{"Ann", "Bo", "Cy", "Dee"}));
    input->CancelClick();
    w.selectedRow = 0;
    w.OnHolderName(true, "Cy");
    // Reloading takes the ids from the sect again, so Cy's 3 goes back to Dee's 4, while the drawn
    // line keeps the name typed last.
    w.LoadDutyIds();
    EXPECT_EQ(w.pendingIds[0], 4);
    // The label is four wide characters, 8 bytes, and four blanks follow, so the holder's name
    // starts at byte 12.
    EXPECT_EQ(w.dutyLines[0].substr(12), "Cy");
}

// A member's status answer opens the sect's state; a click on a member's name makes that player the
// private-chat target and closes the window, and a name not on line is refused with the window open.
TEST_F(SectWindows, StatusModeTwoListsSignsAndTalksToAClickedMember) {
    Made<Tzor_ControlForm> chat;
    sects->GetFaction(sects->IndexOfId(SectId))->masterId = 2;  // Bo leads; the own player is a member
    // Gone and Bo on the list's first two member rows, the last two rows the bar shows.
    auto roster = Roster;
    std::swap(roster[0], roster[1]);
    roster.insert(roster.begin(), {"Gone", "", 1});
    Route191(7, StatusMessage(roster));
    auto* w = find<TDask_MyFactionMember>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->mode, 2);
    ASSERT_EQ(w->memberLines.size(), 10u + roster.size());
    EXPECT_EQ(w->memberLines[0], "    指令    负责人员"_gbk);
    EXPECT_EQ(w->memberLines[9], std::string(10, ' ') + "门派人员清单"_gbk);
    EXPECT_EQ(w->memberLines[15], "Trainee         (见习生)"_gbk);
    EXPECT_EQ(w->memberBar->rowsShown, 12);
    EXPECT_EQ(w->featureSigns[0], "+");
    // Zero counts as positive and gets a plus; the -5 in third place gets no sign.
    EXPECT_EQ(w->featureSigns[1], "+");
    EXPECT_EQ(w->featureSigns[2], "");
    EXPECT_EQ(w->status.sectName, "Wind");
    // Rows are 20 pixels high, so row 11 is clicked at 310 below the window's top.
    const auto clickRow = [&](int32_t row) { w->MouseDown(0, w->left + 400, w->top + 90 + 20 * row); };
    clickRow(9);  // the list's title is no name
    EXPECT_TRUE(notes.texts.empty());
    clickRow(10);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"此人不在线上"});
    EXPECT_EQ(find<TDask_MyFactionMember>(), w);
    clickRow(11);
    EXPECT_EQ(chat->talkTarget, 2);
    EXPECT_EQ(find<TDask_MyFactionMember>(), nullptr);
}

TEST_F(SectWindows, MalformedStatusOpensNothing) {
    std::string longName = StatusMessage(Roster);
    // Byte 4 is the length of the first name field, which holds 16.
    longName[4] = 17;  // the master's name claims more than its field
    std::string longTitle = StatusMessage(Roster);
    // After the record (104), the officer names (136), the count (2) and the first member's name
    // (17) comes the length of that member's title. Nine is one more than the field holds.
    longTitle[104 + 136 + 2 + 17] = 9;
    TDask_MyFactionMember::Status s;
    for (const std::string& text : {longName, longTitle}) EXPECT_FALSE(TDask_MyFactionMember::ReadStatus(text, s));
    // A message that stops inside a block leaves the rest zero.
    ASSERT_TRUE(TDask_MyFactionMember::ReadStatus(StatusMessage(Roster).substr(0, 50), s));
    // The sect name ends at byte 49, so a cut at 50 keeps it whole.
    EXPECT_EQ(s.sectName, "Wind");
    EXPECT_TRUE(s.members.empty());
    // A member list cut short keeps what the text holds: the last record loses its formal flag only.
    ASSERT_TRUE(TDask_MyFactionMember::ReadStatus(StatusMessage(Roster).substr(0, 104 + 136 + 2 + 27 + 26), s));
    // The count in the message still says 5; reading ends with the text and gives the two records
    // that are there.
    ASSERT_EQ(s.members.size(), 2u);
    EXPECT_EQ(s.members[1].name, "Bo");
    EXPECT_EQ(s.members[1].formal, 0);
}

// ---- rules and punishments ----

std::string RulesMessage(const std::vector<std::string>& rules) {
    // Fifteen fields of 101 bytes, with missing rules as empty ones, then 55 zero bytes that leave
    // the punishments unset.
    std::string out;
    for (size_t n = 0; n < 15; ++n) out += Short(n < rules.size() ? rules[n] : "", 100);
    out.append(55, '\0');
    return out;
}

TEST_F(SectWindows, RuleLinesSplitAtWholeCharactersAndLoseNothing) {
    const std::string wide = "门"_gbk;
    struct Case {
        std::string text;
        size_t lineA;
    };
    // Line A takes 49 bytes, or 50 when byte 49 is the first half of a wide character. 48 letters
    // and a wide one therefore stay together on line A, while after 49 letters the wide one moves
    // to line B.
    const Case cases[] = {
        {std::string(49, 'a'), 49},
        {std::string(50, 'a'), 49},
        {std::string(48, 'a') + wide, 50},
        {std::string(49, 'a') + wide, 51 - 2},  // the character after byte 49 goes to line B whole
        {std::string(100, 'a'), 49},
    };
    for (const Case& c : cases) {
        auto [a, b] = TDask_FactionRule::SplitRule(c.text);
        EXPECT_EQ(a.size(), c.lineA) << c.text.size();
        // Joining the two lines has to give the text back byte for byte, because saving compares
        // and sends the joined rule.
        EXPECT_EQ(a + b, c.text);
    }
}

// The sect's rules (191/6) come in Big5, as the rule editor sends them: the window keeps them so and the
// simplified display draws them as GB, the traditional display as they came.
TEST_F(SectWindows, RulesInBig5AreDrawnAsGbInTheSimplifiedDisplay) {
    const std::string kept = "\xa6\x50\xaa\xf9\xac\xdb\xbf\xcb";  // 同門相親
    const std::string body = std::string(1, char(6)) + RulesMessage({kept});
    // The display type is a global, so its value is kept here and put back after the loop for the
    // tests that follow.
    const int32_t saved = ChineseType;
    for (int32_t type : {0, 1}) {
        SCOPED_TRACE(type);
        ChineseType = type;
        const MessageRoute* row = RouteOf(191, body);
        ASSERT_NE(row, nullptr);
        if (row->typed) row->typed(191, body);
        else row->handler(body);
        auto* w = find<TDask_FactionRule>();
        ASSERT_NE(w, nullptr);
        // The stored line has its number in front and the Big5 bytes unchanged for both display
        // types; the conversion happens in Draw.
        EXPECT_EQ(w->lineA[0], "1." + kept);
        uitest::RecordingPainter painter;
        w->Draw();
        const auto drawn = painter.TextsOf(type == 0 ? "1.同门相亲"_gbk : "1." + kept);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].x, 200);
        EXPECT_EQ(drawn[0].y, 165);
        // The window goes before the next round, so that the second message opens a new one under
        // the other display type.
        destroy<TDask_FactionRule>();
    }
    ChineseType = saved;
}

TEST_F(SectWindows, SavingRulesSendsOnlyTheChangedOnes) {
    auto& w = FormInstance<TDask_FactionRule>(1);
    // The second rule fills its field: 100 bytes, shown as 49 on line A and 51 on line B.
    ASSERT_TRUE(w.Fill(RulesMessage({"keep", std::string(100, 'x')})));
    EXPECT_EQ(w.lineA[0], "1.keep");
    w.ShowRulesPage();
    // Both rules still equal what came in, the split one included, so saving sends nothing and
    // gives no notice.
    w.Save();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(notes.texts.empty());
    // The number before the dot tells which rule is meant and is not part of the rule. The message
    // carries it as a byte: 3, then the length 8 and "new rule".
    w.OnRuleEdited(true, "3.new rule");
    w.OnRuleEdited(true, "1.keep");  // unchanged
    w.Save();
    EXPECT_EQ(Sent(), std::vector<std::string>{Head(2) + "\x03\x08new rule"});
    EXPECT_EQ(notes.texts.back(), "修定成功");
}

// The master's punishment page, played as the master plays it: the rules answer (191/6) opens the
// window, the page button shows the conditions, a click on a check box ticks one, its kind button opens
// the kind pop-up, a row there asks the minutes, and the save button checks and sends.
struct PunishPage {
    SectWindows& t;
    TDask_FactionRule* w = nullptr;
    Made<Tzor_TextInputForm> minutesPrompt;

    explicit PunishPage(SectWindows& fixture) : t(fixture) {
        // The window asks the minutes through this prompt, so it has to be registered, and hidden,
        // before the page is used.
        t.manager->AddForm(&*minutesPrompt);
        minutesPrompt->SetVisible(false);
        SectWindows::Route191(6, RulesMessage({}));
        w = find<TDask_FactionRule>();
        EXPECT_NE(w, nullptr);
        // An expectation does not stop a constructor, so it returns here before w is used, and the
        // tests check page.w before going on.
        if (!w) return;
        EXPECT_EQ(w->mode, 1);
        w->punishPageButton->MouseDown(0, 0, 0);
    }
    ~PunishPage() {
        // The window is looked up again because a test may have closed it, which would leave w
        // dangling. The queued closing runs next, and the prompt leaves the manager before it is
        // destroyed with this object.
        if (find<TDask_FactionRule>()) find<TDask_FactionRule>()->Close();
        t.manager->ProcessQueues();
        t.manager->RemoveForm(&*minutesPrompt);
    }
    // Conditions count from 1 and lie 50 pixels apart, so condition 5 is clicked at 355 below the
    // top. A second click on the same box switches the condition off.
    void Tick(int32_t c) { w->MouseDown(0, w->left + 95, w->top + 155 + 50 * (c - 1)); }
    // Kind row 1 is "2.无法学习武功", row 2 "3.无法使用门频".
    void Choose(int32_t c, int32_t row, int32_t minutes) {
        // The buttons are indexed from 0 and the conditions from 1. The pop-up's rows are 20
        // pixels high, and picking one leads to the minutes prompt, which is answered right away.
        w->kindButtons[static_cast<size_t>(c - 1)]->MouseDown(0, 0, 0);
        w->pop->MouseDown(0, w->pop->left + 10, w->pop->top + 8 + 20 * (row - 1));
        minutesPrompt->editor->SetText(std::to_string(minutes));
        minutesPrompt->OK();
    }
    void Range(int32_t c, const char* low, const char* high) {
        w->RangeEditor(c, 0)->SetText(low);
        w->RangeEditor(c, 1)->SetText(high);
    }
};

TEST_F(SectWindows, CheckPunishRules) {
    struct Case {
        int32_t condition;
        const char* low;
        const char* high;
        int32_t kindRow;  // 0: no kind chosen
        const char* notice;
        int32_t focusSide;  // -1: none
    };
    // Both ends of -1000 to 1000 are allowed for condition 5. A lone minus sign is no number,
    // equal bounds are refused, and an empty field has its own notice. The focus goes to the side
    // at fault; for equal bounds that is the left one.
    const Case cases[] = {
        {5, "-1000", "1000", 1, "设定处罚成功", -1},
        {5, "-1001", "10", 1, "善恶值范围在-1000与1000之间", 0},
        {5, "-", "10", 1, "善恶数值不对", 0},
        {5, "1", "x", 1, "善恶数值不对", 1},
        {1, "0", "251", 1, "PK值不能大于250", 1},
        {1, "10", "10", 1, "左边的范围数值不能大于或等于右边数值", 0},
        {1, "", "10", 1, "处罚范围不能空白", 0},
        {4, "1", "1000001", 2, "杀气数值不能大于1百万", 1},
        {4, "1", "", 2, "处罚范围不能空白", 1},
        {2, "", "", 0, "请选择处罚的项目", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.condition) + " " + c.low + ".." + c.high);
        // A new page for each case: its destructor closes the window, so ticks, kinds and ranges
        // do not carry over.
        PunishPage page(*this);
        ASSERT_NE(page.w, nullptr);
        page.Tick(c.condition);
        if (c.kindRow) page.Choose(c.condition, c.kindRow, 5);
        if (TDask_FactionRule::HasRange(c.condition)) page.Range(c.condition, c.low, c.high);
        // With no focus beforehand, the check below can pass only if saving put the focus on the
        // field.
        manager->SetFocus(nullptr);
        notes.texts.clear();
        // Drops anything sent while the page was set up, so the check below sees the save alone.
        Sent();
        page.w->saveButton->MouseDown(0, 0, 0);
        ASSERT_FALSE(notes.texts.empty());
        EXPECT_EQ(notes.texts.back(), c.notice);
        if (c.focusSide >= 0) { EXPECT_EQ(manager->focus, page.w->RangeEditor(c.condition, c.focusSide)); }
        if (c.focusSide >= 0 || c.kindRow == 0) { EXPECT_TRUE(Sent().empty()); }
    }
}

TEST_F(SectWindows, SavingPunishmentsSendsOffConditionsOneByOneThenTheRecords) {
    PunishPage page(*this);
    ASSERT_NE(page.w, nullptr);
    // The window starts with all five conditions off, as the rules message left the punishments
    // zero.
    TDask_FactionRule& w = *page.w;
    // A kind is chosen only for a ticked condition.
    w.kindButtons[1]->MouseDown(0, 0, 0);
    EXPECT_EQ(notes.texts.back(), "请先勾选此处罚");
    page.Tick(2);
    page.Tick(5);
    page.Choose(2, 1, 121);  // beyond the kind's most: dropped
    // The prompt was answered with 121, yet the kind is not set either: kind and minutes are
    // accepted or dropped together. The second try with 30 goes through.
    EXPECT_EQ(w.kinds[1], 0);
    page.Choose(2, 1, 30);
    page.Choose(5, 2, 5);
    page.Range(5, "-20", "40");
    w.saveButton->MouseDown(0, 0, 0);
    // A record is the condition, 1, low and high in 32 bits, the kind and the minutes. The kind is
    // sent as the pop-up row plus 1, so row 1 gives 2, and 0x1e is 30 minutes. Condition 2 was
    // given no range here and sends zeros.
    std::string records = "\x02\x01" + I32(0) + I32(0) + "\x02\x1e";
    records += "\x05\x01" + I32(-20) + I32(40) + "\x03\x05";
    // The unticked conditions 1, 3 and 4 go first, each in a message of its own under sub-code 4.
    // The ticked ones follow together in one message under sub-code 3.
    const std::vector<std::string> expected = {Head(4) + "\x01", Head(4) + "\x03", Head(4) + "\x04", Head(3) + records};
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(notes.texts.back(), "设定处罚成功");

    page.Tick(5);  // off: kind, minutes and range cleared
    EXPECT_EQ(w.kinds[4], 0);
    EXPECT_EQ(w.minutes[4], 0);
    EXPECT_EQ(w.RangeEditor(5, 0)->Text(), "0");
    EXPECT_EQ(w.RangeEditor(5, 1)->Text(), "0");
}

TEST_F(SectWindows, TheRuleEditorGoesWithItsWindow) {
    auto* w = &FormInstance<TDask_FactionRule>(1);
    ASSERT_TRUE(w->Fill(RulesMessage({"one"})));
    w->ShowRulesPage();
    w->EditRule(1);
    ASSERT_NE(w->ruleEditor, nullptr);
    EXPECT_TRUE(manager->IsRegistered(w->ruleEditor));
    // Taken while the editor is open, so the count still includes the window and everything that
    // has to go with it.
    const size_t before = static_cast<size_t>(manager->WindowCount());
    w->Close();
    manager->ProcessQueues();
    // The lookup is by type, since w points to a destroyed window from here on.
    EXPECT_EQ(find<TDask_FactionRule>(), nullptr);
    // The window, its pop-up and its editor have all left the manager.
    EXPECT_EQ(static_cast<size_t>(manager->WindowCount()), before - 3);
}

TEST_F(SectWindows, MalformedRulesOpenNothing) {
    std::string block = RulesMessage({"a"});
    // A rule field is 101 bytes, so the fourth starts at 303 with its length byte; 101 is one more
    // than its text may have.
    block[101 * 3] = 101;  // rule 4 claims more than its field
    TDask_FactionRule::Block b;
    EXPECT_FALSE(TDask_FactionRule::ReadBlock(block, b));
    // A short block is accepted: 30 bytes end inside the first field, yet its length and text are
    // there, and the rest counts as empty.
    EXPECT_TRUE(TDask_FactionRule::ReadBlock(RulesMessage({"a"}).substr(0, 30), b));
    EXPECT_EQ(b.rules[0], "a");
}

// ---- feature points ----

TEST_F(SectWindows, FeaturePoolPlusRaisesStaysTheInitialPool) {
    // The fixed seed repeats the same steps in every run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        auto& w = FormInstance<TDask_MyFactionFeature>();
        std::string payload(1, static_cast<char>(random() % 12));
        // Values run from -50 to 49 and the pool byte before them from 0 to 11, so some rounds can
        // start with nothing to spend.
        for (int k = 0; k < 10; ++k) bytes::PutU16(payload, static_cast<uint16_t>(static_cast<int16_t>(random() % 100) - 50));
        // Odd rounds open from the payload, marked by kind 0. Even rounds take a table row, which
        // gives the kinds 1, 3, 5, 7, 9 and 11.
        ASSERT_TRUE(round % 2 ? w.Open(0, payload) : w.Open(static_cast<uint8_t>(1 + round % 12), {}));
        for (int step = 0; step < 200; ++step) {
            const int32_t cls = static_cast<int32_t>(random() % 12);  // 0 and 11 lie outside the classes
            const auto action = random() % 9;
            // Adding and removing get four chances in nine each and Reset one, so raises can pile
            // up before they are undone.
            if (action < 4) w.AddPoint(cls);
            else if (action < 8) w.RemovePoint(cls);
            else w.Reset();
            int32_t raised = 0;
            for (size_t k = 0; k < 10; ++k) {
                // Points that are already confirmed cannot be taken back, so a value may sink to
                // its confirmed mark and no further.
                ASSERT_GE(w.values[k], w.confirmed[k]);
                raised += w.values[k] - w.confirmed[k];
                EXPECT_EQ(w.removeButtons[k]->visible, w.values[k] > w.confirmed[k]);
                EXPECT_EQ(w.addButtons[k]->visible, w.pool > 0);
            }
            // Adding moves one point out of the pool and removing moves one back, so the sum holds
            // after any step, including those with a class outside 1 to 10.
            ASSERT_EQ(w.pool + raised, w.initialPool);
        }
        // Closes the window fully, so the next round starts with a new instance instead of this
        // one's values.
        w.Close();
        manager->ProcessQueues();
    }
}

TEST_F(SectWindows, FeatureWindowOpensFromTheTableOrThePayload) {
    auto& w = FormInstance<TDask_MyFactionFeature>();
    ASSERT_TRUE(w.Open(7, {}));
    const std::array<int16_t, 10> kind7 = {-50, 20, -30, -30, -30, -30, -30, -30, -30, -30};
    EXPECT_EQ(w.values, kind7);
    EXPECT_EQ(w.pool, 10);
    // Classes count from 1, so class 3 is values[2]. Two raises and one removal take it from -30
    // to -29 and leave 9 of the 10 points in the pool.
    w.AddPoint(3);
    w.AddPoint(3);
    w.RemovePoint(3);
    EXPECT_EQ(w.values[2], -29);
    EXPECT_EQ(w.colours[2], TDask_MyFactionFeature::RaisedColour);
    w.Confirm();
    // The message carries the remaining pool in one byte, then all ten values in 16 bits, not just
    // the raised one.
    std::string sent = Head(20) + "\x09";
    for (int16_t v : {-50, 20, -29, -30, -30, -30, -30, -30, -30, -30}) bytes::PutU16(sent, static_cast<uint16_t>(v));
    EXPECT_EQ(Sent(), std::vector<std::string>{sent});
    manager->ProcessQueues();

    auto& again = FormInstance<TDask_MyFactionFeature>();
    EXPECT_FALSE(again.Open(13, {}));                        // no row for the kind
    EXPECT_FALSE(again.Open(0, std::string(20, '\0')));       // a cut payload
    // The pool is 0 and each value is 0x0101. With no points to give and none raised, neither
    // button of a class may show.
    const std::string zeroPool = std::string(1, '\0') + std::string(20, '\x01');
    ASSERT_TRUE(again.Open(0, zeroPool));
    for (size_t k = 0; k < 10; ++k) EXPECT_FALSE(again.addButtons[k]->visible || again.removeButtons[k]->visible);
    again.Confirm();
    // Confirming without a raise still sends, and the message holds the same 21 bytes that came
    // in.
    EXPECT_EQ(Sent(), std::vector<std::string>{Head(20) + zeroPool});
}

// ---- notes ----

std::string Entry(std::string_view text) {
    // One length byte and up to 116 bytes of text: the title padded with blanks to 16, then the
    // body with up to 100. The title has no length of its own, so the padding marks where the body
    // begins.
    std::string e(1, static_cast<char>(text.size()));
    e += text;
    e.resize(117, '\0');
    return e;
}
std::string NotesBlock(const std::vector<std::string>& texts) {
    // Fifteen entries of 117 bytes make 1755, the size the window insists on.
    std::string out;
    for (size_t n = 0; n < 15; ++n) out += Entry(n < texts.size() ? texts[n] : "");
    return out;
}

// The master's notes (191/27) through the window's clicks: a title row chooses a note, the edit button
// asks a title for an empty slot and opens the body editor, the delete button asks first, and the close
// button sends what changed.
TEST_F(SectWindows, NoteChangeLists) {
    Made<Tzor_TextInputForm> titlePrompt;
    Made<Tzor_OKCancelForm> ask;
    // The window shows these two forms when it needs a title or a confirmation, so both are
    // registered and hidden first.
    for (Tzor_Form* f : {static_cast<Tzor_Form*>(&*titlePrompt), static_cast<Tzor_Form*>(&*ask)}) {
        manager->AddForm(f);
        f->SetVisible(false);
    }
    const auto chooseRow = [](TDask_MyFactionRecord& w, int32_t row) { w.MouseDown(0, w.left + 367, w.top + 115 + 20 * row); };
    const auto editButton = [](TDask_MyFactionRecord& w) { w.MouseDown(0, w.left + 370, w.top + 360); };
    const auto deleteButton = [](TDask_MyFactionRecord& w) { w.MouseDown(0, w.left + 465, w.top + 360); };
    const std::string padded3 = "abc" + std::string(13, ' ');
    struct Case {
        const char* what;
        std::vector<std::string> block;
        std::function<void(TDask_MyFactionRecord&)> edit;
        std::string changes;
    };
    // The expected change is the slot counted from 1, the length, the padded title and the body. A
    // title of "t" with body "b" gives 16 + 1 = 17, or 0x11. The title with leading blanks loses
    // them on loading and then differs from the stored 16 bytes, so it is sent although nobody
    // edited it.
    const std::vector<Case> cases = {
        {"all blank", {}, [](TDask_MyFactionRecord&) {}, ""},
        {"three letters and a body, untouched", {padded3 + "body"}, [](TDask_MyFactionRecord&) {}, ""},
        {"a title with leading blanks goes back re-padded", {"  xy" + std::string(12, ' ')}, [](TDask_MyFactionRecord&) {},
         "\x01\x10xy" + std::string(14, ' ')},
        {"a one-letter note into slot 3", {},
         [&](TDask_MyFactionRecord& w) {
             chooseRow(w, 2);
             editButton(w);
             titlePrompt->editor->SetText("t");
             titlePrompt->OK();
             // The body editor is created only once a title is accepted, so the pointer is checked
             // before use.
             ASSERT_NE(w.editor, nullptr);
             ASSERT_TRUE(w.editor->visible);
             w.editor->memo->SetText("b");
             w.editor->okButton->MouseDown(0, 0, 0);
             // Confirming hides the editor and keeps the object, which is why w.editor can still
             // be read here.
             EXPECT_FALSE(w.editor->visible);
             EXPECT_EQ(w.bodyLines[0], "b");
         },
         "\x03\x11t" + std::string(15, ' ') + "b"},
        {"a placeholder or empty title is refused", {},
         [&](TDask_MyFactionRecord& w) {
             // No row is chosen first, so the window's initial slot is the one being edited. Both
             // titles are turned down before the body editor is created.
             for (const std::string& title : {TDask_MyFactionRecord::Placeholder(), std::string()}) {
                 editButton(w);
                 titlePrompt->editor->SetText(title);
                 titlePrompt->OK();
             }
             EXPECT_EQ(w.editor, nullptr);
         },
         ""},
        {"a deleted note changes only the window", {"", padded3 + "body"},
         [&](TDask_MyFactionRecord& w) {
             chooseRow(w, 1);
             deleteButton(w);
             ask->OKClick();
             // The slot shows the placeholder again after the confirmation, yet closing the window
             // sends nothing for it.
             EXPECT_EQ(w.currentTitle, TDask_MyFactionRecord::Placeholder());
         },
         ""},
        {"deleting an empty slot is not offered", {},
         [&](TDask_MyFactionRecord& w) {
             ask->SetVisible(false);
             deleteButton(w);
             EXPECT_FALSE(ask->visible);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The own player leads the sect, so this message opens the window as the master's.
        Route191(27, NotesBlock(c.block));
        auto* w = find<TDask_MyFactionRecord>();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->master);
        c.edit(*w);
        w->closeButton->MouseDown(0, 0, 0);
        manager->ProcessQueues();
        EXPECT_EQ(find<TDask_MyFactionRecord>(), nullptr);
        // The changes leave when the window closes, under sub-code 25; with no change there is no
        // message at all.
        const auto sent = Sent();
        if (c.changes.empty()) EXPECT_TRUE(sent.empty());
        else EXPECT_EQ(sent, std::vector<std::string>{Head(25) + c.changes});
    }
    // Both forms are locals of this test, so they leave the manager before they are destroyed.
    for (Tzor_Form* f : {static_cast<Tzor_Form*>(&*titlePrompt), static_cast<Tzor_Form*>(&*ask)}) manager->RemoveForm(f);
}

TEST_F(SectWindows, AMemberSendsNothingAndSeesTheNotesAsStored) {
    auto& w = FormInstance<TDask_MyFactionRecord>();
    ASSERT_TRUE(w.Open(NotesBlock({"abc" + std::string(13, ' ') + "body", ""}), false));
    // The title is shown without the blanks that padded it to 16, and an empty entry shows the
    // placeholder.
    EXPECT_EQ(w.titles[0], "abc");
    EXPECT_EQ(w.bodies[0], "body");
    EXPECT_EQ(w.titles[1], TDask_MyFactionRecord::Placeholder());
    // Called directly, so the refusal is proved for the methods themselves and not just for the
    // places a member can click.
    w.EditClick();
    w.DeleteClick();
    EXPECT_EQ(find<TDask_EditMemo>(), nullptr);
    w.Close();
    manager->ProcessQueues();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SectWindows, MalformedNotesOpenNothing) {
    std::string longEntry = NotesBlock({});
    // The fifth entry starts at 468 with its length byte, and 117 is one more than the room after
    // it.
    longEntry[117 * 4] = 117;  // L beyond 116
    // One byte less than 1755 is refused. Unlike the status and rules messages, a notes block is
    // not read when cut short.
    for (const std::string& payload : {NotesBlock({}).substr(0, 1754), longEntry}) {
        auto& w = FormInstance<TDask_MyFactionRecord>();
        EXPECT_FALSE(w.Open(payload, true));
        destroy<TDask_MyFactionRecord>();
    }
}

TEST_F(SectWindows, BodyLinesAndMemoLinesCutAtWholeCharacters) {
    std::string wide;
    for (int i = 0; i < 50; ++i) wide += "门"_gbk;
    const auto lines = TDask_MyFactionRecord::CutBodyLines(wide);
    // Fifty wide characters are 100 bytes: three full lines of 32 and 4 bytes left. An even line
    // length splits no character here.
    EXPECT_EQ((std::array<size_t, 4>{lines[0].size(), lines[1].size(), lines[2].size(), lines[3].size()}),
              (std::array<size_t, 4>{32, 32, 32, 4}));
    EXPECT_EQ(TDask_MyFactionRecord::CutBodyLines(std::string(32, 'a'))[0].size(), 32u);  // the first cut needs more than 32

    TDask_EditMemo editor;
    editor.Load(std::string(31, 'a'));
    // A line may hold 30 bytes. At 31 the cut comes after byte 29, so two letters move down, while
    // exactly 30 stay on one line.
    EXPECT_EQ(editor.memo->lines, (std::vector<std::string>{std::string(29, 'a'), "aa"}));
    editor.Load(std::string(30, 'a'));
    EXPECT_EQ(editor.memo->lines, std::vector<std::string>{std::string(30, 'a')});
    EXPECT_EQ(editor.EditedText(), std::string(30, 'a'));
}

}  // namespace
