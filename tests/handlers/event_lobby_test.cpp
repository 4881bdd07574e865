#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "battle/kesh_fight.h"
#include "featurewin/form3.h"
#include "events/windows/tournament_forms.h"
#include "events/event_lobby.h"
#include "events/events_slice.h"
#include "world/event_services.h"
#include "events/windows/rald_famousfight.h"
#include "events/windows/rald_quiz.h"
#include "artwin/rald_drillwugon.h"
#include "handlers/challenge_messages.h"
#include "handlers/extended_event.h"
#include "handlers/flash_pictures.h"
#include "handlers/martial_records.h"
#include "handlers/topup_messages.h"
#include "hook_recorder.h"
#include "hud/zor_talkerpop.h"
#include "support/captured_notices.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/tempdir.h"
#include "media/zor_file.h"
#include "world/flash_drawers.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "events/windows/rald_crosscamp.h"
#include "events/windows/rald_crossgames.h"
#include "events/windows/rald_crossrank.h"

namespace {

constexpr int32_t Own = 77;

std::string Sub(uint8_t sub, std::initializer_list<int> rest = {}) {
    std::string b(1, char(sub));
    return b + bytes::Of(rest);
}
std::string I32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
std::string U16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}
std::string Short(const std::string& text, size_t width) {
    std::string s(1, char(text.size()));
    s += text;
    s.resize(width, '\0');
    return s;
}

// A window a message opened goes with the test, unregistered first.
template <class W> void FreeWindow(Tzor_MenuHandler& m) {
    if (W* w = find<W>()) {
        if (m.IsRegistered(w)) m.RemoveForm(w);
        delete w;
    }
}

struct EventLobbyFixture : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_Role> role;
    HookRecorder rec;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    EventLobbyFixture() {
        TheEventLobby() = EventLobby{};
        men->ownId = Own;
        rec.own = Own;
        OnScene(Own, "me");
    }
    ~EventLobbyFixture() override {
        TheEventLobby() = EventLobby{};
    }
    Tzor_Man& OnScene(int32_t id, const std::string& name) {
        Tzor_Man& man = *men->GetMan(men->AddMan(id));
        players->GetPlayer(players->IndexOfId(id))->name = name;
        return man;
    }
    void Known(int32_t id, const std::string& name) { players->GetPlayer(players->AddPlayer(id))->name = name; }
    std::vector<std::string> Texts() const { return notes.texts; }
};

// ---- entry and challenges ----

TEST_F(EventLobbyFixture, EntryRoutesLowSubCodesByBattleAndTheRestToTheExtendedEvents) {
    // In a battle the side events take 3..9: 3 gives the own fighter its sect points.
    {
        Made<TKesh_Fight> fight;
        HandleEventMessage(Sub(3, {7, 0, 0, 0}));
        EXPECT_EQ(fight->fighters[0].sectPoints, 7);
    }
    // 10 and 11 are theirs in and out of a battle: 10 locks the battle position.
    EXPECT_EQ(role->battlePositionLock, 0);
    HandleEventMessage(Sub(10, {0, 0, 0, 0}));
    EXPECT_EQ(role->battlePositionLock, 1);
    // 12 and above keep their sub-code: 13 with result 1 is the quiz's "right".
    HandleEventMessage(Sub(13, {1}));
    EXPECT_EQ(Texts(), std::vector<std::string>{"答对了"});
}

TEST_F(EventLobbyFixture, ChallengeAsksOnlyForAKnownChallengerWhileFree) {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_OKCancelForm> ask;
    Known(5001, "alice");
    HandleEventMessage(Sub(0, {0x99, 0x13, 0, 0}));  // 5017: not in the directory
    HandleEventMessage(Sub(0));                      // a single byte: challenger 0
    HandleEventMessage(Sub(5, {0x89, 0x13, 0, 0}));  // 5 outside a battle shows nothing
    EXPECT_EQ(ask->prompt, "");
    EXPECT_THROW(HandleEventMessage(Sub(0, {0, 0, 0, 0x80})), RangeError);

    men->OwnCharacter()->action = 2;
    HandleEventMessage(Sub(2, {0x89, 0x13, 0, 0}));
    EXPECT_EQ(ask->prompt, "");
    men->OwnCharacter()->action = 0;
    HandleEventMessage(Sub(2, {0x89, 0x13, 0, 0}));
    EXPECT_EQ(GbkToUtf8(ask->prompt), "alice想向你挑战，接战否？");
    EXPECT_EQ(ask->requestId, 5001);
}

// ---- quiz ----

TEST_F(EventLobbyFixture, QuizQuestionSummaryAndRate) {
    Made<Tzor_MenuHandler> manager;
    HandleEventMessage(Sub(14, {7, 0, 3, 0, 1, 0, 0, 0}));  // no quiz window yet
    EXPECT_EQ(find<Trald_StitchQA>(), nullptr);
    // The third answer is cut short by the body, the fourth has no length byte: the message ends there.
    EXPECT_THROW(HandleEventMessage(Sub(12) + Short("Q?", 3) + Short("a", 2) + Short("b", 2) + "\x05" + "cd"), RangeError);
    const QuizBoard& quiz = TheEventLobby().quiz;
    EXPECT_EQ(quiz.questionText, "Q?");
    EXPECT_EQ(quiz.answerTexts[2], "cd");
    EXPECT_THROW(HandleEventMessage(Sub(12)), RangeError);  // the window is shown, then nothing to read
    auto* window = find<Trald_StitchQA>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->visible);
    struct Free {
        Tzor_MenuHandler& m;
        ~Free() { FreeWindow<Trald_StitchQA>(m); }
    } free{*manager};

    struct Case {
        uint16_t right, wrong;
        std::string rate;
    };
    for (const Case& c : {Case{7, 3, "本次活动答对率70_"}, Case{0, 0, "本次活动答对率0_"}}) {
        HandleEventMessage(Sub(14) + U16(c.right) + U16(c.wrong) + I32(42) + I32(0));
        EXPECT_TRUE(quiz.ended);
        EXPECT_EQ(GbkToUtf8(quiz.questionText), "「智力大挑战活动结束」");
        EXPECT_EQ(GbkToUtf8(quiz.answerTexts[0]), "累计答对42题");
        EXPECT_EQ(GbkToUtf8(quiz.answerTexts[3]), c.rate);
    }
}

TEST_F(EventLobbyFixture, QuizResultsAndExchangedItemsAreMergedIntoSixPlaces) {
    HandleEventMessage(Sub(13, {3}));
    ASSERT_EQ(view.normalList.size(), 1u);
    EXPECT_EQ(view.normalList[0], std::string("\x11") + I32(8184321) + "\x04");

    // Item 100 twice (2 + 3), then six more different items: the seventh item has no place.
    std::string body = Sub(16);
    for (auto [item, count] : {std::pair{100, 2}, {100, 3}, {101, 1}, {102, 1}, {103, 1}, {104, 1}, {105, 1}, {106, 1}})
        body += U16(uint16_t(item)) + U16(0) + '\0' + char(count);
    HandleEventMessage(body);
    ASSERT_EQ(notes.texts.size(), 6u);
    EXPECT_EQ(notes.texts[0], "恭喜你兑换到『 X5』！");  // no item table: an empty name

    HandleEventMessage(Sub(17, {1}));  // no money field: the money stays
    HandleEventMessage(Sub(17, {3, 0x10, 0x27, 0, 0}));
    EXPECT_EQ(role->Money(), 10000u);
    EXPECT_EQ(notes.texts.back(), "已经报名...");
}

// ---- famous-sect battle ----

TEST_F(EventLobbyFixture, FamousJoinViewFillsEightPlacesAndDropsTheNinth) {
    Made<Tzor_MenuHandler> manager;
    std::string body = Sub(33, {4}) + U16(300);
    for (int32_t k = 0; k < 9; ++k) body += I32(6000 + k) + '\x01';
    body += I32(6100) + '\x04';  // no camp 4
    OnScene(6000, "p0");
    HandleEventMessage(body);
    const EventLobby& lobby = TheEventLobby();
    ASSERT_TRUE(lobby.matchOpen);
    EXPECT_EQ(lobby.match.matchNumber, 4);
    EXPECT_EQ(lobby.match.countdownSeconds, 300);
    EXPECT_EQ(lobby.match.camps[0][0].name, "p0");
    EXPECT_EQ(lobby.match.camps[0][7].id, 6007);
    EXPECT_EQ(lobby.match.FreePlace(1), -1);
    for (const FamousPlace& p : lobby.match.camps[1]) EXPECT_EQ(p.id, 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"请选择欲加入的阵营"});
    auto* window = find<Trald_FamousFight>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->visible);
    FreeWindow<Trald_FamousFight>(*manager);
}

TEST_F(EventLobbyFixture, FamousJoinLeaveAndBattlefield) {
    Made<Tzor_MenuHandler> manager;
    HandleEventMessage(Sub(32, {1, 2}) + U16(60));
    const FamousMatch& match = TheEventLobby().match;
    EXPECT_EQ(match.openerId, Own);
    HandleEventMessage(Sub(32, {1, 3}) + U16(90));  // a second open while the window is there: nothing
    EXPECT_EQ(match.matchNumber, 2);

    OnScene(6001, "ann");
    HandleEventMessage(Sub(34, {1}) + I32(6001) + '\x01');
    HandleEventMessage(Sub(34, {1}) + I32(6001) + '\x03');  // the same player in a second camp
    HandleEventMessage(Sub(34, {1}) + I32(Own) + '\x02');
    EXPECT_EQ(match.joinButtons, (std::array<bool, 3>{false, true, false}));
    EXPECT_FALSE(match.commonButton);
    HandleEventMessage(Sub(35) + I32(6001));
    EXPECT_EQ(match.camps[0][0].id, 0);
    EXPECT_EQ(match.camps[2][0].id, 0);
    HandleEventMessage(Sub(36) + U16(1752));
    EXPECT_EQ(match.battlefield, 1);
    HandleEventMessage(Sub(36) + U16(1751));
    EXPECT_EQ(match.battlefield, 2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"名门之战成功开启", "ann已加入", "ann已加入", "me已加入", "ann已离开",
                                                 "ann已离开", "开启人将战场变更为冰 原"}));
    ASSERT_NE(find<Trald_FamousFight>(), nullptr);
    HandleEventMessage(Sub(37));  // the match closed: the window says goodbye as its leave button does
    EXPECT_FALSE(TheEventLobby().matchOpen);
    manager->ProcessQueues();
    EXPECT_EQ(find<Trald_FamousFight>(), nullptr);
    FreeWindow<Trald_FamousFight>(*manager);
}

TEST_F(EventLobbyFixture, BattleMatesKeepTheirPlaceAndStopAtEight) {
    std::string body = Sub(38);
    for (int32_t k = 0; k < 9; ++k) body += I32(7000 + k) + U16(uint16_t(k));
    body += I32(7003) + U16(50);
    HandleEventMessage(body);
    const auto& mates = TheEventLobby().battleMates;
    EXPECT_EQ(mates[3].value, 50);
    EXPECT_EQ(mates[7].id, 7007);
}

// ---- cross-server lobby ----

struct LobbyFixture : EventLobbyFixture {
    Made<Tzor_MenuHandler> windows;
    LobbyFixture() { TheEventLobby().lobbyListMade = TheEventLobby().lobbyListVisible = true; }
    ~LobbyFixture() override {
        FreeWindow<TRald_WCGSelParty>(*windows);
        FreeWindow<TRald_WCGForm>(*windows);
        windows->ProcessQueues();
    }
    // A 153-byte game record of the creator with members in places 1 and 2.
    static std::string Record(int32_t creator, int32_t second) {
        std::string r(1, '\0');
        r += '\x01' + I32(creator) + Short("srv", 16) + Short("game", 17) + '\x02' + '\x10';
        r += I32(creator) + std::string("\x01\x00\x00", 3) + I32(second) + std::string("\x02\x01\x00", 3);
        r.resize(LobbyGame::RecordBytes, '\0');
        return r;
    }
};

TEST_F(LobbyFixture, OwnGameOpensTheCampWindowAndExpelledOwnPlayerReturnsToTheList) {
    OnScene(8001, "boss").homeServer = "north";
    HandleEventMessage(Sub(54) + I32(9999) + '\x01' + "ghost");  // a creator not on the scene: nothing
    HandleEventMessage(Sub(54) + I32(8001) + '\x01' + "duel");
    ASSERT_EQ(TheEventLobby().FindGame(8001), 1);
    HandleEventMessage(Sub(47) + Record(1234, Own));  // no record of that creator
    EXPECT_EQ(TheEventLobby().ownGame, 0);
    HandleEventMessage(Sub(47) + Record(8001, Own));
    EXPECT_EQ(TheEventLobby().ownGame, 1);
    EXPECT_TRUE(TheEventLobby().campWindowOpen);
    EXPECT_FALSE(TheEventLobby().lobbyListVisible);
    EXPECT_EQ(TheEventLobby().games[1].places[1].camp, 2);
    const TRald_WCGSelParty* camp = find<TRald_WCGSelParty>();
    ASSERT_NE(camp, nullptr) << "the own game's record opens the camp window";
    EXPECT_TRUE(camp->visible);

    HandleEventMessage(Sub(51, {3, 3}));  // value 3 changes nothing
    HandleEventMessage(Sub(51, {17, 2}));  // no place 17
    HandleEventMessage(Sub(50) + I32(0) + '\x00' + '\x02');  // no place 0
    EXPECT_EQ(TheEventLobby().games[1].places[2].closed, 0);
    HandleEventMessage(Sub(52) + I32(Own) + '\x02');
    EXPECT_EQ(TheEventLobby().ownGame, 0);
    windows->ProcessQueues();
    EXPECT_FALSE(find<TRald_WCGSelParty>() && find<TRald_WCGSelParty>()->visible) << "the expelled own player's camp window closes";
    EXPECT_TRUE(TheEventLobby().lobbyListVisible);
    EXPECT_EQ(view.normalList.size(), 0u);  // the own player did not create the game
}

TEST_F(LobbyFixture, CreatorSendsTheExpelledPlaceBackAndAClosedGameOnlyFreesItsRecord) {
    OnScene(8002, "guest").homeServer = "south";
    men->OwnCharacter()->homeServer = "home";
    HandleEventMessage(Sub(54) + I32(Own) + '\x01' + "mine");
    HandleEventMessage(Sub(57) + U16(1) + I32(8500) + Short("far", 16) + Short("other", 17) + '\x03' + '\x10');
    HandleEventMessage(Sub(47) + Record(Own, 0));
    HandleEventMessage(Sub(48) + I32(8002) + '\x05');
    EXPECT_EQ(TheEventLobby().campPlaces[4].name, "guest");
    HandleEventMessage(Sub(52) + I32(8002) + '\x05');
    ASSERT_EQ(view.normalList.size(), 1u);
    EXPECT_EQ(view.normalList[0], bytes::Of({49, 36, 2, 5}));
    HandleEventMessage(Sub(55) + I32(8500));
    EXPECT_EQ(TheEventLobby().FindGame(8500), 0);
    EXPECT_EQ(TheEventLobby().ownGame, 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"guest加入了此桌", "guest已被逐出此桌"}));
}

// ---- cross-server players, chat, history, tables ----

TEST_F(EventLobbyFixture, LobbyChatLinesPerChannelWithGameMasterIds) {
    Made<Tzor_TalkerPop> talkers;
    OnScene(5001, "alice").homeServer = "east";
    rec.blocked = {5002};
    Known(5002, "bob");
    struct Case {
        int32_t sender;
        uint8_t channel;
        std::string line;
    };
    const Case cases[] = {{250, 2, "<桌>GM:: hi"}, {5001, 1, "<全>east : hi"}, {5001, 4, "<密>east : hi"},
                          {5002, 1, ""}, {Own, 1, ""}, {5001, 9, ""}};
    for (const Case& c : cases) {
        notes.chatLines.clear();
        HandleEventMessage(Sub(62) + I32(c.sender) + char(c.channel) + "hi");
        EXPECT_EQ(notes.chatLines, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line})
            << c.sender << "/" << int(c.channel);
    }
    role->gameMaster = 1;
    notes.chatLines.clear();
    HandleEventMessage(Sub(62) + I32(7) + '\x03' + "yo");
    EXPECT_EQ(notes.chatLines, std::vector<std::string>{"<队>GM:7 GM7: yo"});
    Known(5003, "carl");  // in the directory, not on the scene: no server name to show
    EXPECT_THROW(HandleEventMessage(Sub(62) + I32(5003) + '\x01' + "x"), RangeError);
}

TEST_F(EventLobbyFixture, HistoryRankingRowsAndServerTablesStayInBounds) {
    // The history window shows the top hundred of a short table and the search page of a long one.
    fixtures::TempDataRoot root;
    root.Write("server.ini", "srv*1.2.3.4\r\n");
    Made<Tzor_MenuHandler> windows;
    struct Free {
        Tzor_MenuHandler& m;
        ~Free() { FreeWindow<TRald_WCGHistoryForm>(m); }
    } free{*windows};
    std::vector<std::pair<int, size_t>> shown;
    for (uint16_t n : {150, 250}) {
        HandleEventMessage(Sub(59) + U16(n) + std::string(n * 59u - 3, 'h'));  // last cut
        const TRald_WCGHistoryForm* rank = find<TRald_WCGHistoryForm>();
        ASSERT_NE(rank, nullptr);
        shown.push_back({rank->mode, rank->mode == 0 ? rank->rows.size() : 0});
    }
    EXPECT_EQ(shown, (std::vector<std::pair<int, size_t>>{{0, 100}, {1, 0}}));
    EXPECT_EQ(TheEventLobby().history.back(), std::string(56, 'h') + std::string(3, '\0'));
    EXPECT_THROW(HandleEventMessage(Sub(59) + U16(3) + std::string(59, 'h')), RangeError);
    EXPECT_EQ(the<TRald_WCGHistoryForm>().mode, 1) << "a table that does not read whole shows nothing";

    std::string skills = Sub(64) + U16(7) + U16(0);
    for (uint16_t art : {9999, 10001, 12401}) skills += U16(art) + std::string(7, '\0') + Short("art", 15);
    HandleEventMessage(skills);
    HandleEventMessage(Sub(64) + U16(201) + U16(0) + U16(10002) + std::string(7, '\0') + Short("x", 15));
    // The kept art is the one the door hands the martial arts, which name other servers' arts by it.
    const PlayerSelfCreatedTables* arts = TheEventsSlice().OtherServerArts();
    ASSERT_EQ(arts, &TheEventLobby().serverArts);
    ASSERT_NE(arts->Find(7, 10001), nullptr);
    EXPECT_EQ(arts->Find(7, 10001)->Name, "art");
    for (int32_t art : {9999, 12401}) EXPECT_EQ(arts->Find(7, art), nullptr) << art;
    EXPECT_EQ(arts->Find(201, 10002), nullptr);

    std::string sects = Sub(63) + U16(7) + U16(0);
    for (int k = 0; k < 41; ++k) sects += Short("s" + std::to_string(k), 9);
    HandleEventMessage(sects);
    EXPECT_EQ(TheEventsSlice().ServerSectName(7, 139), "s38");
    EXPECT_EQ(TheEventsSlice().ServerSectName(7, 140), "");
    EXPECT_EQ(TheEventsSlice().ServerSectName(8, 101), "");

    Tzor_Man& other = OnScene(5001, "alice");
    HandleEventMessage(Sub(56) + U16(1) + I32(5001) + I32(1) + I32(2) + I32(3) + U16(300) + Short("far", 16));
    EXPECT_EQ(other.crossServerValues, (std::array<int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(other.crossServerRow, 0);  // no server 300
    EXPECT_EQ(other.homeServer, "far");
}

// ---- practice limits, conference, arts, flash pictures ----

TEST_F(EventLobbyFixture, PracticeLimitsFillOnlyTheirPlaces) {
    Made<Tzor_MenuHandler> manager;
    auto& drill = make<Trald_DrillWugon>();
    std::string body = Sub(23);
    for (int k = 0; k < 3; ++k) body += U16(uint16_t(10 + k)) + U16(5) + I32(100);
    HandleEventMessage(body);
    EXPECT_EQ(drill.caps[2].art, 12);
    EXPECT_EQ(drill.caps[2].valueCap, 100);
    EXPECT_EQ(drill.caps[3].art, 0);
    auto& fresh = make<Trald_DrillWugon>();
    EXPECT_THROW(HandleEventMessage(Sub(23) + U16(1) + U16(5) + I32(1) + U16(2) + U16(5) + I32(-1)), RangeError);
    // The entry before the broken one stands.
    EXPECT_EQ(fresh.caps[0].art, 1);
    EXPECT_EQ(fresh.caps[1].art, 0);
    destroy<Trald_DrillWugon>();
}

TEST_F(EventLobbyFixture, ConferenceWindowModes) {
    Made<Tzor_MenuHandler> manager;
    HandleEventMessage(Sub(86, {3}) + U16(5) + U16(4));
    Trald_Pop_5* w = find<Trald_Pop_5>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->mode, 254);
    ASSERT_EQ(w->Lines.size(), 2u);
    EXPECT_EQ(GbkToUtf8(w->Lines[1]), " 第 4 届 比赛成绩");
    std::string date(8, '\0');
    const double day = 45356.0 + (14 * 3600 + 7 * 60 + 9) / 86400.0;  // 2024-03-05 14:07:09
    std::memcpy(date.data(), &day, 8);
    HandleEventMessage(Sub(86, {1}) + date);
    EXPECT_EQ(w->DateText, "2024/3/5 , 14:07:09");
    EXPECT_EQ(w->Lines, std::vector<std::string>{""});
    HandleEventMessage(Sub(86, {1, 0, 0}));  // a cut date reads its missing bytes as zeros
    EXPECT_EQ(w->DateText, "1899/12/30 , 00:00:00");
    // No screen of that number: the message ends with the window's mode as it was.
    EXPECT_THROW(HandleEventMessage(Sub(86, {5})), RangeError);
    EXPECT_EQ(w->mode, 252);
    if (auto* pop = find<Trald_Pop_5>()) {
        forget<Trald_Pop_5>(pop);
        manager->RemoveForm(pop);
        delete pop;
    }
}

TEST_F(EventLobbyFixture, FlashPicturesTakeThreeSlotsAndTellOnlyTheOwnPlayer) {
    TempDir dir;
    SetRoots(dir.path(), dir.path());
    const std::vector<uint16_t> palette{0, 0x0841};
    fixtures::WriteMrg(dir.path() / "fx",
                       {{"t", fixtures::RlePictureEntry(480, 60, 60, 60, palette, std::vector<uint8_t>(480 * 60, 1))}});
    std::string file = I32(5);
    for (int32_t id = 1; id <= 5; ++id) {
        std::string r(FlashDefinition::RecordBytes, '\0');
        std::memcpy(r.data(), &id, 4);
        r[4] = 1, r[5] = 2, r[6] = 'f', r[7] = 'x';
        r[56] = 1, r[57] = 't';
        r[107] = 1, r[116] = 100, r[127] = 1;
        r[154] = 2, r[155] = 'g', r[156] = char('0' + id);
        file += r;
    }
    Made<TFlashPicManager> flashes;
    flashes->LoadFromBytes(file);
    Tzor_Man& own = *men->OwnCharacter();
    Tzor_Man& other = OnScene(5001, "alice");
    auto Kind = [](uint8_t kind, int32_t id, std::string rest) { return Sub(130, {kind}) + I32(id) + rest; };

    HandleEventMessage(Kind(1, Own, U16(1) + I32(0) + U16(0) + I32(9) + U16(2) + I32(30)));  // 0 skips its pair
    HandleEventMessage(Kind(4, Own, U16(3) + I32(0)));
    EXPECT_EQ(own.drawing.flash[2].GetPictureId(), 3);
    HandleEventMessage(Kind(2, Own, U16(4) + I32(0)));  // three other pictures shown: no place, no notice
    HandleEventMessage(Kind(2, 5001, U16(4) + I32(0)));  // another character: no notice
    EXPECT_EQ(other.drawing.flash[0].GetPictureId(), 4);
    EXPECT_TRUE(notes.texts.empty());
    HandleEventMessage(Kind(3, Own, U16(2)));
    HandleEventMessage(Kind(2, Own, U16(5)));  // the time is missing: it reads as 0
    EXPECT_EQ(own.drawing.flash[1].GetPictureId(), 5);
    EXPECT_THROW(HandleEventMessage(Kind(2, 5001, U16(1) + I32(-1))), RangeError);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"你已删除光影[g2]", "恭喜你！获得光影[g5]"}));
    HandleEventMessage(Kind(3, 999, U16(5)));  // nobody on the scene
    HandleEventMessage(Sub(130));
}

// ---- top-up ----

TEST_F(EventLobbyFixture, CardTopUpShowsOrRecordsByTheBatchWindow) {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_MessageForm> box;
    Made<TForm4> batch;
    const std::string card = U16(4) + "C123";
    rec.stage = 3;
    HandleCardTopUp("\x08" + I32(0) + card);
    EXPECT_EQ(GbkToUtf8(box->caption), "操作太快");
    HandleCardTopUp('\0' + I32(50) + card);
    EXPECT_EQ(GbkToUtf8(box->caption), "卡片<C123>充值完成！共充值了50点");

    box->caption.clear();
    for (uint8_t result : {0, 4, 9}) {
        batch->toppingUp = true;
        HandleCardTopUp(char(result) + I32(50) + card);
        EXPECT_FALSE(batch->toppingUp);
    }
    EXPECT_EQ(box->caption, "");
    ASSERT_EQ(batch->results.size(), 3u);
    EXPECT_EQ(GbkToUtf8(batch->results[0].text), "成功");
    EXPECT_EQ(GbkToUtf8(batch->results[1].text), "卡片资料错误");
    EXPECT_EQ(GbkToUtf8(batch->results[2].text), "充值失败");

    rec.stage = 1;  // the login stage
    batch->toppingUp = true;
    HandleCardTopUp('\0' + I32(50) + card);
    EXPECT_EQ(batch->results.size(), 3u);
}

TEST_F(EventLobbyFixture, ProbeRepliesComeFromTheSettings) {
    SharedKeys keys = TheSharedKeys();
    const SharedKeys before = keys;
    keys.eventProbeReply26 = 0xBEEF;
    keys.eventProbeReply28 = std::string("ABCDEFGHI");
    SetSharedKeysForTest(keys);
    HandleEventMessage(Sub(26));
    HandleEventMessage(Sub(28));
    SetSharedKeysForTest(before);
    ASSERT_EQ(view.normalList.size(), 2u);
    EXPECT_EQ(view.normalList[0], "\xEF\xBE");
    EXPECT_EQ(view.normalList[1], "ABCDEFGHI");
}

}  // namespace
