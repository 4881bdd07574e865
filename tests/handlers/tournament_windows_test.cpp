/*
 * Drives the tournament, champion and role-choice windows without a server: message bodies go
 * straight into the contest handler, and the bytes the windows send in return are collected from a
 * fake socket. The tests compare up to three outputs: a window's lines or state, the notices told
 * to the player, and the outgoing messages. Windows, the division number and the champion services
 * live outside the fixture, so its TearDown clears them between tests. The Champion fixture adds a
 * text input form, a settable own name and a complete team roster.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "features/events/stage_events.h"
#include "events/windows/tournament_forms.h"
#include "featurewin/xan_king.h"
#include "handlers/contest.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "text/display.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using Texts = std::vector<std::string>;

// One length byte, then the text: "ab" becomes 02 61 62. The length has to fit in that single
// byte.
std::string Name(std::string_view s) { return std::string(1, static_cast<char>(s.size())) + std::string(s); }
// A date travels as the eight bytes of a double, low byte first. Copying the bit pattern keeps
// fractions and the sign exact, which the zero and negative cases depend on.
std::string Date(double d) {
    std::string s;
    bytes::PutLE(s, std::bit_cast<uint64_t>(d), 8);
    return s;
}
std::string U16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}

// Members are built in declaration order, so link must stay ahead of commute, which takes its
// factory. TearDown runs before they are destroyed, so the windows go while the manager and scene
// still exist.
struct TournamentWindows : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_MenuHandler> manager;
    Made<StageEvents> events;
    Made<Tzor_SceneCtrl> scene;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    // The list names every window the tests may leave open; a new window type used here needs its
    // own line. The division and the services are reset because a later test would otherwise start
    // with this one's values, and the champion lambdas hold a pointer to the fixture.
    void TearDown() override {
        destroy<Tzor_WugonRaceForm>();
        destroy<Tzor_FactionRaceForm>();
        destroy<Trald_NpcRaceForm>();
        destroy<Tzor_WugonHistoryForm>();
        destroy<Tzor_FactionHistoryForm>();
        destroy<Trald_SelectNpcRole>();
        destroy<TEminentFight_SelectNpc>();
        destroy<TXan_KingForm>();
        destroy<TXan_KingBox>();
        ConferenceDivision() = 0;
        TheChampionServices() = ChampionServices{};
    }
    // Taking the messages empties the queue, so a second call in one test returns just what was
    // sent after the first.
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    // The first byte selects the answer: 6 and 9 are past editions, 8 a sect's race, 170 the team
    // roster, 175 the prize list. The tail is appended raw, without a length of its own.
    static void Send(std::initializer_list<int> b, const std::string& tail = {}) { HandleContestMessage(bytes::Of(b) + tail); }
};

// ---- the query windows ----

TEST_F(TournamentWindows, IndividualFillLines) {
    // All cases fill this one window in turn, so each fill must replace the lines of the case
    // before it, not append to them.
    auto& w = FormInstance<Tzor_WugonRaceForm>();
    const std::string when = "  " + DateTimeToDisplayText(46000.5);
    // The individual window prints a negative date like any other and reserves the "no schedule"
    // line for exactly zero. The sect window tested below treats negative dates differently.
    const std::string past = "  " + DateTimeToDisplayText(-2.25);
    struct Case {
        const char* what;
        void (Tzor_WugonRaceForm::*fill)(std::string_view);
        std::string data;
        Texts lines;
    };
    // Incomplete data is dropped, not guessed: seven bytes make no date, and of the results 3, 1,
    // 9 the unpaired 9 is ignored. With a zero date the opponent "q" after it is not listed. The
    // last case announces five bytes but has two, so the name is what remains; its literal is
    // split because "\x05ab" would be read as one hex escape.
    const std::vector<Case> cases = {
        {"no dates", &Tzor_WugonRaceForm::ShowOwnSchedule, Name("ab"), {"个人预定赛程"_gbk, "对手 ab"_gbk}},
        {"zero, set and negative dates", &Tzor_WugonRaceForm::ShowOwnSchedule, Name("ab") + Date(0) + Date(46000.5) + Date(-2.25),
         {"个人预定赛程"_gbk, "对手 ab"_gbk, "已无赛程"_gbk, "预计比赛时间"_gbk, when, "预计比赛时间"_gbk, past}},
        {"a cut date is no date", &Tzor_WugonRaceForm::ShowOwnSchedule, Name("ab") + "1234567", {"个人预定赛程"_gbk, "对手 ab"_gbk}},
        {"player zero date", &Tzor_WugonRaceForm::ShowPlayerSchedule, Name("p") + Date(0) + "q", {"玩家赛程"_gbk, "选手 p"_gbk, "已无赛程"_gbk}},
        {"player dated", &Tzor_WugonRaceForm::ShowPlayerSchedule, Name("p") + Date(46000.5) + "q",
         {"玩家赛程"_gbk, "选手 p"_gbk, "对手 q"_gbk, "预计比赛时间"_gbk, when}},
        {"top eight", &Tzor_WugonRaceForm::ShowTopEight, Name("a") + Name("bc"), {"前八强名单"_gbk, "  a", "  bc"}},
        {"two results", &Tzor_WugonRaceForm::ShowResults, Name("p") + bytes::Of({3, 1}),
         {"比赛成绩"_gbk, "选手 p"_gbk, "初赛"_gbk, "  3 胜 1 负"_gbk}},
        {"three results", &Tzor_WugonRaceForm::ShowResults, Name("p") + bytes::Of({3, 1, 9}),
         {"比赛成绩"_gbk, "选手 p"_gbk, "初赛"_gbk, "  3 胜 1 负"_gbk}},
        {"four results", &Tzor_WugonRaceForm::ShowResults, Name("p") + bytes::Of({3, 1, 2, 0}),
         {"比赛成绩"_gbk, "选手 p"_gbk, "初赛"_gbk, "  3 胜 1 负"_gbk, "决赛"_gbk, "  2 胜 0 负"_gbk}},
        {"a name cut by the end", &Tzor_WugonRaceForm::ShowTopEight, "\x05" "ab", {"前八强名单"_gbk, "  ab"}},
    };
    for (const Case& c : cases) {
        (w.*c.fill)(c.data);
        // The case's label is printed on failure, since the line number is the same for the whole
        // table.
        EXPECT_EQ(w.Lines, c.lines) << c.what;
    }
}

// The sect window differs from the individual one in two ways: zero and negative dates share one
// line, and both result pairs are summed into a single score, 3+2 wins and 1+0 losses giving 5 and
// 1.
TEST_F(TournamentWindows, SectFillLinesAndSectMatch) {
    auto& w = FormInstance<Tzor_FactionRaceForm>();
    w.Open(15);
    w.ShowOwnSchedule(Name("o") + Date(-1) + Date(0));
    EXPECT_EQ(w.Lines, (Texts{"个人预定赛程"_gbk, "对手 o"_gbk, "比赛正在进行或已无赛程"_gbk, "比赛正在进行或已无赛程"_gbk}));
    w.ShowResults(Name("p") + bytes::Of({3, 1, 2, 0}));
    EXPECT_EQ(w.Lines.back(), "  5 胜 1 负"_gbk);
    // 200 + 100 = 300 no longer fits a byte, so the sum has to be made in a wider type.
    w.ShowResults(Name("p") + bytes::Of({200, 1, 100, 0}));
    EXPECT_EQ(w.Lines.back(), "  300 胜 1 负"_gbk);
    // An answer for another sect changes nothing; one for this sect fills even while hidden.
    w.SetVisible(false);
    // After the 8 comes the sect, low byte first, then 3 for results. Sect 12 is not the opened
    // 15, so the earlier score must stay.
    Send({8, 12, 0, 3}, Name("x") + bytes::Of({1, 1}));
    EXPECT_EQ(w.Lines.back(), "  300 胜 1 负"_gbk);
    Send({8, 15, 0, 3}, Name("x") + bytes::Of({1, 2}));
    EXPECT_EQ(w.Lines, (Texts{"比赛成绩"_gbk, "选手 x"_gbk, "  1 胜 2 负"_gbk}));
}

// A row is 18 high. From 170 the 26-byte line moves the next one to 188; the lines of 27 and 32
// bytes take 36 each, giving 224 and 260.
TEST_F(TournamentWindows, LinesOf27To32BytesTakeTwoRows) {
    const Texts lines = {std::string(26, 'a'), std::string(27, 'a'), std::string(32, 'a'), "x"};
    EXPECT_EQ(TournamentQueryForm::LineTops(lines, 170), (std::vector<int32_t>{170, 188, 224, 260}));
}

TEST_F(TournamentWindows, SectTitles) {
    struct Case {
        int32_t sect;
        std::string title;
    };
    // 10 and 41 have names of their own; their outer neighbours 9 and 42 show where the fallback
    // title begins.
    for (const Case& c : std::vector<Case>{{9, "本门"_gbk}, {10, "少林派"_gbk}, {41, "江湖武学"_gbk}, {42, "本门"_gbk}, {101, "本门"_gbk}})
        EXPECT_EQ(SectTitle(c.sect), c.title) << c.sect;
    auto& w = FormInstance<Tzor_FactionRaceForm>();
    w.Open(23);
    EXPECT_EQ(w.titles[0].text, "全真教门派竞技"_gbk);
}

// Expected bytes are 0x9B, the query's number, its arguments and then any name, which runs to the
// end of the message without a length byte. The 2 given to Open appears as the third byte of the
// individual queries.
TEST_F(TournamentWindows, QueriesOnTheWire) {
    auto& w = FormInstance<Tzor_WugonRaceForm>();
    w.Open(2);
    w.AskOwnSchedule();
    w.PlayerScheduleEntered(true, "bob");
    w.PlayerResultsEntered(true, "");  // empty: nothing
    w.PlayerResultsEntered(false, "x");
    auto& f = FormInstance<Tzor_FactionRaceForm>();
    // 300 is 0x012C and goes out as 2C 01, so a sect above 255 proves that both bytes are sent.
    f.Open(300);
    f.AskOwnSchedule();  // no own role: refused
    Made<Tzor_Role> role;
    role->SetSect(301);
    f.AskOwnSchedule();  // another sect: refused
    role->SetSect(300);
    f.AskOwnSchedule();
    FormInstance<Trald_NpcRaceForm>().OtherTeamEntered(true, "z");
    EXPECT_EQ(Sent(), (Texts{bytes::Of({0x9B, 3, 2, 1}), bytes::Of({0x9B, 3, 2, 2}) + "bob", bytes::Of({0x9B, 7, 0x2C, 1, 1}),
                             bytes::Of({0x9B, 13, 6}) + "z"}));
    EXPECT_EQ(notes.texts, (Texts{"门派不符合", "门派不符合"}));
}

// The clickable width follows the text at 8 pixels per byte: 61 + 8 x length still hits, one pixel
// further misses. Vertically 80 and 95 belong to entry 0, 97 lies in the gap and 100 starts entry
// 1.
TEST_F(TournamentWindows, MenuHitsOnlyInsideEntryText) {
    auto& w = FormInstance<Tzor_WugonRaceForm>();
    const int32_t len = static_cast<int32_t>(w.menu[0].size());
    EXPECT_EQ(w.EntryAt(60, 80), 0);
    EXPECT_EQ(w.EntryAt(61 + 8 * len, 95), 0);
    EXPECT_EQ(w.EntryAt(62 + 8 * len, 85), -1);  // right of the text
    EXPECT_EQ(w.EntryAt(70, 97), -1);             // between entries
    EXPECT_EQ(w.EntryAt(70, 100), 1);
}

// ---- past editions ----

TEST_F(TournamentWindows, PastEditions) {
    // The first number is how many editions were held, the second the one asked for. None held and
    // 6 asked of 5 each give a notice and open no window.
    Send({6, 0, 0, 1, 0});
    Send({6, 5, 0, 6, 0}, Name("a"));
    EXPECT_EQ(notes.texts, (Texts{"目前未办比赛或报名结束", "欲查询届数尚未举办"}));
    EXPECT_EQ(find<Tzor_WugonHistoryForm>(), nullptr);

    const std::string names = Name("a") + Name("b") + Name("c");
    Send({6, 12, 0, 12, 0}, names);
    EXPECT_EQ(the<Tzor_WugonHistoryForm>().Lines,
              (Texts{"比赛已举办 12 届"_gbk, " 第 12 届 比赛成绩"_gbk, "   1 a", "   2 b", "   3 c"}));
    // Message 9 puts the sect in front of the two edition numbers. The same three names give three
    // lines for sect 12 and five for sect 23.
    Send({9, 12, 0, 12, 0, 12, 0}, names);
    EXPECT_EQ(the<Tzor_FactionHistoryForm>().Lines.size(), 3u);
    Send({9, 23, 0, 12, 0, 12, 0}, names);
    EXPECT_EQ(the<Tzor_FactionHistoryForm>().Lines.size(), 5u);
    EXPECT_EQ(the<Tzor_FactionHistoryForm>().titles[0].text, "全真教英雄榜"_gbk);

    auto& h = the<Tzor_WugonHistoryForm>();
    // Only an accepted number from 1 up that fits two bytes is sent: 0x0102 goes out as 02 01,
    // while 0, 70000 and the cancelled prompt send nothing.
    h.EditionEntered(true, 0x0102);
    h.EditionEntered(true, 0);
    h.EditionEntered(true, 70000);
    h.EditionEntered(false, 3);
    // A nonzero division is appended to the individual query as one more byte. The sect query
    // leaves it out and carries sect 23 from the last answer instead.
    ConferenceDivision() = 2;
    h.EditionEntered(true, 3);
    the<Tzor_FactionHistoryForm>().EditionEntered(true, 4);
    EXPECT_EQ(Sent(), (Texts{bytes::Of({0x9B, 4, 2, 1}), bytes::Of({0x9B, 4, 3, 0, 2}), bytes::Of({0x9B, 8, 23, 0, 4, 0})}));
}

// ---- the champion tournament ----

std::string TeamRecord(std::string_view password, std::vector<std::string> members) {
    std::string r = Name(password) + std::string(8 - password.size(), '\0');
    members.resize(10);
    for (const std::string& m : members) r += Name(m) + std::string(16 - m.size(), '\0');
    return r;
}

// ownName reads own at each call, so a test becomes another character by assigning to it. A
// walking team id of 0 stands for not walking in a team.
struct Champion : TournamentWindows {
    std::string own = "me";
    void SetUp() override {
        make<Tzor_TextInputForm>();
        auto& c = TheChampionServices();
        c.ownName = [this] { return own; };
        c.walkingTeamId = [] { return 0; };
    }
    void TearDown() override {
        destroy<Tzor_TextInputForm>();
        TournamentWindows::TearDown();
    }
    // The body always holds 20 records; teams not given are sent with no password and no members,
    // which keeps the offsets right.
    void Roster(const std::vector<std::string>& records) {
        std::string body;
        for (size_t k = 0; k < 20; ++k) body += k < records.size() ? records[k] : TeamRecord("", {});
        Send({170}, body);
    }
};

TEST_F(Champion, RosterKeepsNoPasswordBytes) {
    // Eight characters fill the password field with no padding, the case in which a wrong offset
    // would spill password bytes into the first member's name.
    Roster({TeamRecord("s3cr3tpw", {"cap", "m2"}), TeamRecord("", {"c2"})});
    const auto& t = events->ChampionTeams;
    EXPECT_TRUE(t[0].hasPassword);
    EXPECT_FALSE(t[1].hasPassword);
    for (const auto& team : t)
        for (const std::string& m : team.members) EXPECT_EQ(m.find("s3cr3t"), std::string::npos);
    ASSERT_NE(find<TXan_KingForm>(), nullptr);
}

TEST_F(Champion, JoinRefusalsInOrder) {
    std::vector<std::string> full;
    for (int i = 0; i < 10; ++i) full.push_back("f" + std::to_string(i));
    Roster({TeamRecord("pw", full), TeamRecord("", {"open"}), TeamRecord("pw", {"locked"}), TeamRecord("", {"me"})});
    auto& w = the<TXan_KingForm>();
    // Team numbers start at 1 while the roster vector starts at 0.
    w.JoinTeam(1);  // listed in team 4: refused before the full team
    own = "you";
    w.JoinTeam(5);  // no captain: silent
    w.JoinTeam(1);
    w.JoinTeam(2);  // no password: sent at once
    w.JoinTeam(3);  // asks for the password
    EXPECT_EQ(w.joinTeam, 3);
    w.JoinPasswordEntered(true, "123456789");  // nine bytes: dropped
    // The dropped entry leaves joinTeam at 3, so a second, shorter password still goes to that
    // team.
    w.JoinPasswordEntered(true, "pw");
    TheChampionServices().walkingTeamId = [] { return 7; };
    w.JoinTeam(2);
    EXPECT_EQ(notes.texts, (Texts{"已报名过..", "队伍已满", "组队状况下,不能使用此指令"}));
    EXPECT_EQ(Sent(), (Texts{bytes::Of({0x31, 0x67, 2}), bytes::Of({0x31, 0x67, 3}) + "pw"}));
}

TEST_F(Champion, FoundingChecksAndCaptainSearch) {
    Roster({TeamRecord("", {"twin"}), TeamRecord("", {"twin"}), TeamRecord("", {"x", "me"})});
    auto& w = the<TXan_KingForm>();
    auto& c = TheChampionServices();
    w.FoundTeam();
    // A walking team alone is not enough: its leader is refused with 3 in the group and let
    // through with 4.
    c.walkingTeamId = [] { return 7; };
    c.leadsWalkingTeam = [] { return true; };
    c.walkingGroupSize = [] { return 3; };
    w.FoundTeam();
    c.walkingGroupSize = [] { return 4; };
    w.FoundTeam();  // a member of team 3, not its captain: asked for a password
    // An empty password founds the team at once with a bare 0x66 message; nine bytes exceed the
    // field and send nothing.
    w.PasswordEntered(true, "");
    w.PasswordEntered(true, "123456789");
    w.PasswordConfirmed(true, "abc");
    own = "twin";
    w.FoundTeam();
    EXPECT_EQ(notes.texts, (Texts{"你尚未组队无法报名", "人数不对", "已报名过.."}));
    EXPECT_EQ(Sent(), (Texts{bytes::Of({0x31, 0x66}), bytes::Of({0x31, 0x66}) + "abc"}));

    // "twin" already captains a team and a walking team blocks joining, so both are changed before
    // the captain search can send anything.
    own = "other";
    c.walkingTeamId = [] { return 0; };
    w.CaptainEntered(true, "twin");  // the highest team of that captain
    w.CaptainEntered(true, "nobody");
    EXPECT_EQ(Sent(), (Texts{bytes::Of({0x31, 0x67, 2})}));
    EXPECT_EQ(notes.texts.back(), "无此队伍,请输入正确的队长名称");
}

// Each entry is four bytes, item then count. With ten rows shown, 500 entries allow a scroll of at
// most 490, and a list of three brings it back to 0.
TEST_F(Champion, PrizeBoxAfterAShorterList) {
    std::string list;
    for (int i = 0; i < 600; ++i) list += U16(uint16_t(1000 + i)) + U16(5);
    Send({175}, list);
    auto& box = the<TXan_KingBox>();
    box.scroll = 590;
    Send({175}, list.substr(0, 500 * 4));
    EXPECT_EQ(box.scroll, 490);
    EXPECT_EQ(box.VisibleRows(), 10);
    Send({175}, list.substr(0, 3 * 4));
    EXPECT_EQ(box.scroll, 0);
    EXPECT_EQ(box.VisibleRows(), 3);

    // Two entries of one item: the first one's count rules.
    Send({175}, U16(1001) + U16(5) + U16(1001) + U16(9));
    box.chosenItem = 1001;
    // 7 would pass against the second entry's 9; it is refused because the first entry allows 5.
    box.CountEntered(true, 7);
    EXPECT_EQ(notes.texts, (Texts{"请输入正确数字"}));
    notes.texts.clear();
    box.CountEntered(true, 6);
    box.CountEntered(true, 0);
    // A cancelled prompt, arriving as false with -1, is told like a wrong number, which makes the
    // third notice.
    box.CountEntered(false, -1);
    box.CountEntered(true, 5);
    EXPECT_EQ(notes.texts, (Texts{"请输入正确数字", "请输入正确数字", "请输入正确数字"}));
    EXPECT_EQ(Sent(), (Texts{bytes::Of({0x31, 0x6A, 1, 0xE9, 0x03, 5, 0})}));

    // A scene change closes the box at its next frame.
    box.Update(*manager);
    EXPECT_EQ(find<TXan_KingBox>(), &box);
    ++scene->sceneChanges;
    box.Update(*manager);
    EXPECT_EQ(find<TXan_KingBox>(), nullptr);
    manager->ProcessQueues();
}

// ---- the choice windows ----

TEST_F(TournamentWindows, HeroRoleChoiceRunsFortyFiveSeconds) {
    FrameTick = 100'000;
    auto& w = FormInstance<Trald_SelectNpcRole>();
    w.Open(1);
    EXPECT_EQ(w.Remaining(), 45);
    // Remaining seconds are rounded up: with one millisecond left it still shows 1.
    FrameTick += 44'999;
    EXPECT_EQ(w.Remaining(), 1);
    FrameTick += 1;
    EXPECT_EQ(w.Remaining(), 0);
    // Reaching 0 does not close the window yet; the update a second later does, and sends 0x9B
    // 0x13.
    w.Update(*manager);
    EXPECT_EQ(find<Trald_SelectNpcRole>(), &w);

    // A click anywhere sends the choice; a healer in an individual match is refused.
    w.MouseDown(0, 0, 0);
    // The page turn counts as a click too, so it sends the still unset role 0 a second time.
    w.MouseDown(0, 650, 150);  // previous page: 1 -> 4
    EXPECT_EQ(w.page, 4);
    w.selectedRole = 34;
    w.MouseDown(0, 0, 0);
    EXPECT_EQ(notes.texts, (Texts{"个人赛不能使用此角色"}));

    FrameTick += 1'000;
    w.Update(*manager);
    EXPECT_EQ(find<Trald_SelectNpcRole>(), nullptr);
    EXPECT_EQ(Sent(), (Texts{bytes::Of({0x9B, 15, 0}), bytes::Of({0x9B, 15, 0}), bytes::Of({0x9B, 0x13})}));
    manager->ProcessQueues();
}

TEST_F(TournamentWindows, TakenRolesCountOtherEntrantsOnTheSceneOnly) {
    Made<Tzor_ManManager> men;
    men->ownId = 1;
    for (int32_t id : {1, 4, 9}) men->AddMan(id);  // player 3 has left the scene
    auto& slots = scene->HeroRoleSlots;
    slots[0] = {1, 5};  // the own character
    slots[1] = {3, 6};
    slots[2] = {4, 7};
    slots[5] = {9, 8};  // past the five entrants the window reads
    auto& w = FormInstance<Trald_SelectNpcRole>();
    // Four clicks try the roles of the four filled slots; just role 7 belongs to another entrant
    // who is on the scene and within the slots read.
    for (uint8_t role : {5, 6, 7, 8}) {
        w.selectedRole = role;
        w.MouseDown(0, 0, 0);
    }
    EXPECT_EQ(w.takenRoles, std::vector<uint8_t>{7});
    EXPECT_EQ(notes.texts, (Texts{"此角色已有人使用"}));
    EXPECT_EQ(Sent().size(), 4u);  // a taken role is still sent: the server decides
    w.Close();
    manager->ProcessQueues();
}

TEST_F(TournamentWindows, DuelChoiceBytes) {
    auto& w = FormInstance<TEminentFight_SelectNpc>();
    // The event value is not always sent as it stands: 22 goes out as 41, while 20 further down
    // goes out unchanged.
    w.eventValue = 22;
    w.ShowMode(2, 1);
    w.ConfirmClick();
    EXPECT_EQ(Sent(), (Texts{bytes::Of({0x9B, 0x1A, 41, 1, 2})}));
    EXPECT_EQ(notes.texts, (Texts{"您扮演 石峻"}));
    EXPECT_EQ(find<TEminentFight_SelectNpc>(), nullptr);

    auto& s = FormInstance<TEminentFight_SelectNpc>();
    s.Open(1, 0);
    s.MouseDown(0, 650, 150);  // 1 -> 3
    EXPECT_EQ(s.page, 3);
    // Choice rows are 25 apart and start 80 below the window's top, so this is the row with index
    // 2, clicked one pixel inside.
    const int32_t y = s.top + 80 + 25 * 2;
    s.MouseDown(0, s.left + 81, y + 1);
    EXPECT_EQ(s.eventValue, 20);
    s.ConfirmClick();
    EXPECT_EQ(Sent(), (Texts{bytes::Of({0x9B, 0x1A, 20, 1, 1})}));
    manager->ProcessQueues();
}

}  // namespace
