/*
 * Checks how contest messages of type 169 are routed and what the tournament ones do. The routing
 * tests hold ContestRoutineOf against two tables, the families and the dropped sub-codes, which
 * together with 1 and 2 must cover all 256 byte values. The fixture tests send whole bodies,
 * sub-code first, through HandleContestMessage and then look at captured notices, form lines and
 * the hero role slots of the scene. Manager, scene and message form are made for each test, and
 * TearDown destroys the forms a handler may have opened.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "features/events/npc_hero_roles.h"
#include "featurewin/npc_services.h"
#include "events/windows/tournament_forms.h"
#include "handlers/contest.h"
#include "events/handlers/contest_tournaments.h"
#include "support/captured_notices.h"
#include "ui/form_instance.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

// ---- routing ----

// The families of type 169, each with its sub-codes as the message catalogue lists them.
const std::vector<std::pair<const char*, std::vector<std::pair<int, int>>>> Families = {
    {"tournaments", {{3, 9}, {12, 24}}},
    {"duels", {{33, 36}, {90, 93}}},
    {"field events", {{25, 31}, {37, 38}, {40, 43}, {45, 45}, {48, 49}, {55, 55}, {57, 58}, {60, 60}, {70, 70},
                      {118, 119}, {189, 191}, {196, 197}, {201, 202}, {207, 207}}},
    {"counters", {{32, 32}, {72, 73}, {75, 75}, {130, 132}, {149, 149}, {152, 152}, {200, 200}, {215, 215}}},
    {"horse race", {{39, 39}, {51, 51}, {53, 54}, {71, 71}, {80, 86}}},
    {"switches", {{98, 104}, {110, 112}, {116, 117}, {121, 129}, {133, 138}, {140, 148}, {173, 174}, {180, 183},
                  {185, 185}, {194, 194}, {198, 198}, {203, 203}, {205, 205}, {213, 213}}},
    {"rewards", {{44, 44}, {97, 97}, {105, 108}, {114, 114}, {151, 151}, {153, 154}, {170, 172}, {175, 176},
                 {184, 184}, {206, 206}, {209, 212}, {214, 214}}},
    {"storage boxes", {{177, 179}}},
    {"state settings", {{10, 10}, {46, 47}, {52, 52}, {56, 56}, {59, 59}, {94, 94}, {109, 109}, {113, 113},
                        {115, 115}, {120, 120}, {150, 150}, {186, 188}, {192, 193}, {195, 195}, {204, 204},
                        {208, 208}}},
};

const std::set<int> NoRoutine = [] {
    std::set<int> s = {0, 11, 50, 74, 95, 96, 139, 199};
    // Each start finds its end in the chain of conditions: 155 runs to 169, while 216 matches none
    // and takes the last value, 255. A start added here without its own condition would also run
    // to 255.
    for (int r : {61, 76, 87, 155, 216})
        for (int sub = r, last = r == 61 ? 69 : r == 76 ? 79 : r == 87 ? 89 : r == 155 ? 169 : 255; sub <= last; ++sub)
            s.insert(sub);
    return s;
}();

TEST(ContestRouting, EverySubCodeReachesItsFamilyOrIsDropped) {
    std::map<int, std::string> familyOf;
    for (const auto& [name, runs] : Families)
        for (auto [first, last] : runs)
            for (int sub = first; sub <= last; ++sub) {
                ASSERT_FALSE(familyOf.count(sub)) << sub << " listed twice";
                familyOf[sub] = name;
            }
    std::map<ContestRoutine, std::string> familyOfRoutine;
    for (int sub = 0; sub < 256; ++sub) {
        SCOPED_TRACE(sub);
        const ContestRoutine routine = ContestRoutineOf(static_cast<uint8_t>(sub));
        // 1 and 2 have no routine either, but they are not dropped: HandleContestMessage acts on
        // both, as the sign-up tests at the end show.
        if (sub == 1 || sub == 2 || NoRoutine.count(sub)) {
            EXPECT_EQ(routine, nullptr);
            EXPECT_FALSE(familyOf.count(sub));
            continue;
        }
        ASSERT_TRUE(familyOf.count(sub)) << "neither routed nor dropped";
        ASSERT_NE(routine, nullptr);
        // A routine serves one family only.
        auto [it, fresh] = familyOfRoutine.emplace(routine, familyOf[sub]);
        // emplace keeps the first entry for a routine, so a second sub-code with the same pointer
        // is compared with the family seen first. For 40 that is the family stored at 28.
        EXPECT_EQ(it->second, familyOf[sub]);
    }
}

// The groups must share one routine, each compared with its first member: 71 and 80 must return
// the pointer that 39 returns. 15 to 18 are not in the second table and are tied only to their
// family by the test above.
TEST(ContestRouting, SharedAndTournamentRoutines) {
    for (std::vector<int> shared : std::vector<std::vector<int>>{
             {28, 40}, {33, 35}, {34, 36}, {39, 71, 80}, {53, 54}, {133, 136, 141}, {134, 137}})
        for (int sub : shared) EXPECT_EQ(ContestRoutineOf(uint8_t(sub)), ContestRoutineOf(uint8_t(shared[0]))) << sub;
    const std::map<int, ContestRoutine> ours = {
        {3, HandleTournamentResult},    {4, HandleTournamentResult},    {12, HandleTournamentResult},
        {13, HandleTournamentResult},   {5, HandleTournamentSchedule},  {8, HandleTournamentSchedule},
        {14, HandleTournamentSchedule}, {19, HandleTournamentSchedule}, {6, HandleTournamentHistory},
        {9, HandleTournamentHistory},   {20, HandleTournamentHistory},  {7, HandlePrizeChoice},
        {21, HandleHeroRoleSlots},      {22, HandleHeroRoleSlots},      {24, HandleHeroRoleSlots},
        {23, HandleHeroRoleTaken}};
    for (auto [sub, routine] : ours) EXPECT_EQ(ContestRoutineOf(uint8_t(sub)), routine) << sub;
}

// The two entry points differ: HandleContestMessage takes an empty body without an error, while a
// caller of HandleContestSubCode needs at least one byte or must catch RangeError.
TEST(ContestRouting, EmptyBodies) {
    EXPECT_NO_THROW(HandleContestMessage(""));
    EXPECT_THROW(HandleContestSubCode(""), RangeError);
}

// ---- the tournament messages ----

struct Tournaments : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_SceneCtrl> scene;
    // Notices are kept as UTF-8 and compare with plain literals; the lines and captions of forms
    // are GBK and need the _gbk suffix.
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    void SetUp() override { make<Tzor_MessageForm>(); }
    void TearDown() override {
        destroy<Tzor_MessageForm>();
        destroy<Tzor_JoinRaceForm>();
        destroy<Tzor_WugonRaceForm>();
        destroy<Tzor_FactionRaceForm>();
        destroy<Trald_NpcRaceForm>();
        destroy<Tzor_WugonHistoryForm>();
        destroy<Tzor_FactionHistoryForm>();
        destroy<Tzor_PrizeForm>();
        destroy<Trald_SelectNpcRole>();
        destroy<Trald_Pop_5>();
        destroy<TEminentFight_SelectNpc>();
    }
    // Builds the body from the listed bytes and the tail. A literal passed as tail ends at its
    // first NUL, so a tail with zero bytes must come as a std::string of known length.
    static void Send(std::initializer_list<int> b, const std::string& tail = {}) {
        HandleContestMessage(bytes::Of(b) + tail);
    }
    std::vector<std::string> Notices() const { return notes.texts; }
    static std::string U16(uint16_t v) {
        std::string s;
        bytes::PutU16(s, v);
        return s;
    }
    static std::string Entry(int32_t id, uint8_t role) {
        std::string s;
        bytes::PutI32(s, id);
        bytes::PutU8(s, role);
        return s;
    }
    auto& Slots() { return the<Tzor_SceneCtrl>().HeroRoleSlots; }
};

using Texts = std::vector<std::string>;

TEST_F(Tournaments, ResultNoticesByValue) {
    struct Case {
        std::string body;
        Texts shown;
    };
    // Where the result stands depends on the sub-code: 3 and 4 have it at offset 2, 12 and 13 at
    // offset 1. For 6 the editions held and the edition asked for follow, two bytes each, so 3
    // held and 5 asked gives the notice that it has not taken place; 9 puts the contest id before
    // them.
    const std::vector<Case> cases = {
        {bytes::Of({3, 7, 2}), {"报名成功"}},  // offset 1 is not looked at
        {bytes::Of({3, 0, 0}), {"您的实战不满足要求, 报名失败"}},
        {bytes::Of({3, 0, 4}), {"已经报名过"}},
        {bytes::Of({3, 0, 5}), {}},
        {bytes::Of({4, 0, 0}), {}},
        {bytes::Of({4, 0, 2}), {"取消报名成功"}},
        {bytes::Of({12, 6}), {"小队名字已有人使用"}},
        {bytes::Of({12, 7}), {}},
        {bytes::Of({13, 4}), {"人数不对"}},
        {bytes::Of({5, 0, 0}), {"目前未办比赛或报名结束"}},
        {bytes::Of({5, 0, 3, 9}), {}},  // pages for a window that is not open
        {bytes::Of({8, 12, 0, 0}), {"未有比赛或查无此人"}},
        {bytes::Of({6, 0, 0, 1, 0}), {"目前未办比赛或报名结束"}},
        {bytes::Of({6, 3, 0, 5, 0}), {"欲查询届数尚未举办"}},
        {bytes::Of({9, 11, 0, 3, 0, 5, 0}), {"欲查询届数尚未举办"}},
        {bytes::Of({7, 1, 9}), {"选择奖品之时限已过"}},
        {bytes::Of({7, 1, 10}), {"你不是前三名"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(bytes::Hex(c.body));
        notes.texts.clear();
        HandleContestMessage(c.body);
        EXPECT_EQ(Notices(), c.shown);
    }
    EXPECT_EQ(find<Tzor_PrizeForm>(), nullptr);
    EXPECT_EQ(find<Tzor_WugonHistoryForm>(), nullptr);
    EXPECT_EQ(find<Tzor_FactionHistoryForm>(), nullptr);
    EXPECT_THROW(Send({3, 0}), RangeError);
}

// The edition asked for may equal the number held, 5 of 5 here. Names come with a length byte in
// front, written in octal: \1a is length 1 and the letter a, whereas \x1a would be a single byte.
TEST_F(Tournaments, PastEditionsOpenTheirWindow) {
    Send({6, 5, 0, 5, 0}, "\1a");
    ASSERT_NE(find<Tzor_WugonHistoryForm>(), nullptr);
    EXPECT_EQ(the<Tzor_WugonHistoryForm>().heldCount, 5);
    EXPECT_EQ(the<Tzor_WugonHistoryForm>().editionAsked, 5);
    EXPECT_EQ(the<Tzor_WugonHistoryForm>().Lines.back(), "   1 a");
    Send({9, 11, 0, 4, 0, 2, 0}, "\2xy");
    ASSERT_NE(find<Tzor_FactionHistoryForm>(), nullptr);
    EXPECT_EQ(the<Tzor_FactionHistoryForm>().contestId, 11);
    EXPECT_EQ(the<Tzor_FactionHistoryForm>().Lines.back(), "   1 xy");
    EXPECT_TRUE(Notices().empty());
}

TEST_F(Tournaments, SchedulesFillTheWindowOfTheirContest) {
    auto& sect = FormInstance<Tzor_FactionRaceForm>();
    sect.ShowFor(11);
    Send({8, 12, 0, 1}, "\5other");
    EXPECT_TRUE(sect.Lines.empty());
    Send({8, 11, 0, 3}, "\4ours");
    EXPECT_EQ(sect.Lines.at(1), "选手 ours"_gbk);

    auto& wugon = FormInstance<Tzor_WugonRaceForm>();
    Send({5, 0, 3}, "\3top");
    EXPECT_EQ(wugon.Lines, (Texts{"前八强名单"_gbk, "  top"}));

    auto& npc = FormInstance<Trald_NpcRaceForm>();
    Send({18}, "\7members");
    EXPECT_EQ(npc.Lines, (Texts{"团队的成员"_gbk, "队员: members"_gbk}));
    // The text t, eight zero bytes and the text m: zeros in the schedule field give the line that
    // no match is left, and the member still follows it.
    Send({15}, "\1t" + std::string(8, '\0') + "\1m");
    EXPECT_EQ(npc.Lines, (Texts{"其他玩家赛程"_gbk, "比赛队伍t"_gbk, "已无赛程"_gbk, "队员: m"_gbk}));
    Send({14}, "\1t");
    EXPECT_EQ(npc.Lines.size(), 2u);
}

TEST_F(Tournaments, HeroTournamentPastEditionLines) {
    auto& npc = FormInstance<Trald_NpcRaceForm>();
    npc.SetVisible(true);
    npc.Lines = {"old"};
    Send({20, 3, 0, 2, 0});
    EXPECT_EQ(npc.Lines, (Texts{"已经办 3几届"_gbk, "  第2几届"_gbk}));

    Send({20, 3, 0, 2, 0, 2, 'a', 'b', 0});
    EXPECT_EQ(npc.Lines, (Texts{"已经办 3几届"_gbk, "  第2几届"_gbk, "前八强名单"_gbk, "队员: ab"_gbk, "队员: "_gbk}));
    // A cut name ends the message; the lines before it stay.
    EXPECT_THROW(Send({20, 3, 0, 2, 0, 2, 'a', 'b', 4, 'x'}), RangeError);
    EXPECT_EQ(npc.Lines.size(), 4u);
}

TEST_F(Tournaments, PrizeChoice) {
    Send({7, 2, 0}, U16(12170) + U16(99) + U16(11173));
    Tzor_PrizeForm* form = find<Tzor_PrizeForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->place, 2);
    EXPECT_EQ(form->Item(18), 12170);
    // Accepted prizes fill the cells from 18 on without gaps: the rejected 99 stood between the
    // two and takes no cell.
    EXPECT_EQ(form->Item(19), 11173);
    EXPECT_EQ(form->Item(20), 0);   // 99 is not a prize of the place
    EXPECT_EQ(form->Item(0), 12172);  // the rest of the row from the first grid cell on
    EXPECT_EQ(the<Tzor_MenuHandler>().focus, form);

    // A ninth value ends the message after the window was emptied; a lone byte is cut.
    EXPECT_THROW(Send({7, 1, 0}, std::string(18, '\1')), RangeError);
    // Eighteen bytes are nine values. The prizes of the earlier message are gone too, so the error
    // comes between the emptying and the first filling.
    for (int c = 0; c < Tzor_PrizeForm::CellCount; ++c) EXPECT_EQ(form->Item(c), 0) << c;
    EXPECT_THROW(Send({7, 1, 0, 5}), RangeError);
    Send({7, 1, 0}, std::string(16, '\0'));  // eight values, none a prize: the whole row in the grid
    EXPECT_EQ(form->Item(18), 0);
    EXPECT_EQ(form->Item(0), PrizeChoiceTable[0][0]);
    EXPECT_EQ(form->Item(1), PrizeChoiceTable[0][6]);

    // Only places 1..3 choose: another place drops the message and leaves the window as it was.
    for (uint8_t badPlace : {0, 4}) {
        SCOPED_TRACE(int(badPlace));
        EXPECT_THROW(Send({7, badPlace, 0}, U16(12020)), RangeError);
        // Still the place of the last message with 1, which shows that the place is checked before
        // the form is touched; 0 and 4 are the values just outside the range.
        EXPECT_EQ(form->place, 1);
        EXPECT_EQ(form->Item(0), PrizeChoiceTable[0][0]);
    }
}

TEST_F(Tournaments, HeroRoleSlotsAndTheChoiceWindow) {
    Send({21}, Entry(501, 3) + Entry(0, 0));
    EXPECT_EQ(Slots()[0], (Tzor_SceneCtrl::HeroRoleSlot{501, 3}));
    ASSERT_NE(find<Trald_SelectNpcRole>(), nullptr);
    EXPECT_TRUE(the<Trald_SelectNpcRole>().individual);
    EXPECT_EQ(the<Tzor_MenuHandler>().modalWindow, find<Trald_SelectNpcRole>());

    Trald_SelectNpcRole* window = find<Trald_SelectNpcRole>();
    // Used as a marker: if the next message opened the window anew, the flag would be true again.
    window->individual = false;
    Send({21}, Entry(7, 1));  // fills, opens nothing
    EXPECT_EQ(find<Trald_SelectNpcRole>(), window);
    EXPECT_FALSE(window->individual);
    EXPECT_EQ(Slots()[0], (Tzor_SceneCtrl::HeroRoleSlot{7, 1}));
    EXPECT_EQ(Slots()[1], (Tzor_SceneCtrl::HeroRoleSlot{0, 0}));

    // 22: the first slot of each listed player; players in no slot and id 0 change nothing.
    Slots()[4] = {9, 2};
    // Slot 1 is empty and so has id 0. Matching by id alone would give it role 6 from the entry
    // for player 0, which is why that id has to be skipped.
    Send({22}, Entry(9, 30) + Entry(123, 5) + Entry(0, 6) + Entry(7, 31));
    EXPECT_EQ(Slots()[4].role, 30);
    EXPECT_EQ(Slots()[0].role, 31);
    EXPECT_EQ(Slots()[1].role, 0);

    // 24: empties first, does not read offset 1, opens nothing.
    window->Close();
    Send({24, 99}, Entry(8, 4));
    EXPECT_EQ(Slots()[0], (Tzor_SceneCtrl::HeroRoleSlot{8, 4}));
    EXPECT_EQ(Slots()[4], (Tzor_SceneCtrl::HeroRoleSlot{}));
    EXPECT_EQ(find<Trald_SelectNpcRole>(), nullptr);
}

TEST_F(Tournaments, HeroRoleSlotErrorsKeepWhatWasApplied) {
    std::string eleven;
    for (int i = 1; i <= 11; ++i) eleven += Entry(i, uint8_t(i));
    EXPECT_THROW(Send({24, 0}, eleven), RangeError);
    EXPECT_EQ(Slots()[9], (Tzor_SceneCtrl::HeroRoleSlot{10, 10}));
    // 21 writes from slot 0 on and does not empty the rest first. 40 replaces player 1, then the
    // negative id stops the message and slot 1 keeps player 2.
    EXPECT_THROW(Send({21}, Entry(40, 1) + Entry(-5, 2)), RangeError);
    EXPECT_EQ(Slots()[0].playerId, 40);
    EXPECT_EQ(Slots()[1].playerId, 2);
    EXPECT_EQ(find<Trald_SelectNpcRole>(), nullptr);
    EXPECT_THROW(Send({21}, Entry(41, 1) + std::string("\x05\0\0", 3)), RangeError);  // a cut entry stores nothing
    EXPECT_EQ(Slots()[1].playerId, 2);
}

TEST_F(Tournaments, TakenHeroRole) {
    // Roles count from 1 and the name table from 0, so role 36 is entry 35. 0 and 37 fall outside
    // and add no notice.
    Send({23, 36});
    EXPECT_EQ(Notices(), Texts{"選擇 " + GbkToUtf8(NpcHeroRoleNames[35]) + "失败,已有人使用"});
    EXPECT_EQ(notes.colours, std::vector<uint8_t>{2});
    EXPECT_THROW(Send({23, 37}), RangeError);
    EXPECT_THROW(Send({23, 0}), RangeError);
    EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(Tournaments, SignUpFailedShowsTheMessageBox) {
    Send({2});
    EXPECT_EQ(the<Tzor_MessageForm>().caption, "报名失败！"_gbk);
}

TEST_F(Tournaments, MatchAccountIsShownWithAMaskedPasswordThatCloseWipes) {
    // The first ten bytes are the account and up to ten more the password, here 1234. Of the
    // thirteen given further down only ten count, and the mask shows one star for each.
    Send({1}, "ABCDEFGHIJ1234");  // 15 bytes
    Tzor_JoinRaceForm* box = find<Tzor_JoinRaceForm>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->accountLabel->caption, "ABCDEFGHIJ");
    EXPECT_EQ(box->passwordLabel->caption, "****");
    EXPECT_EQ(the<Tzor_MenuHandler>().modalWindow, box);
    box->ToggleReveal();
    EXPECT_EQ(box->passwordLabel->caption, "1234");
    box->ToggleReveal();
    EXPECT_EQ(box->passwordLabel->caption, "****");

    // OkClick empties account and password but leaves the form object alive, so later messages
    // fill the same box again.
    box->OkClick();
    EXPECT_FALSE(box->HoldsPassword());
    EXPECT_EQ(box->passwordLabel->caption, "");
    EXPECT_EQ(box->Account(), "");
    box->ToggleReveal();  // nothing left to reveal
    EXPECT_EQ(box->passwordLabel->caption, "");

    // Short bodies give short texts; a new sign-up masks again.
    Send({1}, "AB");
    EXPECT_EQ(box->accountLabel->caption, "AB");
    EXPECT_EQ(box->passwordLabel->caption, "");
    Send({1}, std::string(10, 'a') + "secret-pw!xyz");
    EXPECT_EQ(box->passwordLabel->caption, "**********");
    EXPECT_EQ(find<Tzor_JoinRaceForm>(), box);
}

}  // namespace
