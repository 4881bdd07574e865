// The windows around the ship control window: the crew job window's positions and the job list it sends,
// the invitation window's checks and answers, the crew pop-up's lines and time, and the ferry panel that
// takes the control panel's place for a ferry journey.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../features/cart_fixture.h"
#include "../ui/ui_fixture.h"
#include "account/zor_dialogs.h"
#include "sea/windows/ship_windows_session.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "sea/ship_control.h"
#include "sea/transport/cart_manager.h"
#include "sea/dask_boatmanager.h"
#include "sea/windows/crew_popup.h"
#include "sea/windows/dask_ctrlboat.h"
#include "sea/windows/ferry_panel.h"
#include "sea/windows/ship_channel.h"
#include "sea/windows/ship_crew_job.h"
#include "sea/windows/ship_invite.h"
#include "hud/zor_controlform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "platform/codepage.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"
#include "ui/zor_dlgbutton.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// The same id goes into the character manager, the role and crew entry 1, so the windows recognise
// the captain as the player's own character.
constexpr int32_t SwOwnId = 900;

std::string SwJob(int32_t id, int32_t code) { return crewjob::JobRecord(id, code); }

// Braces build a two-byte string from the message number and sub number; with parentheses the
// first value would be read as a repeat count. The payload follows directly, with no length in
// between.
std::string SwShip(uint8_t sub, const std::string& payload) {
    return std::string{static_cast<char>(156), static_cast<char>(sub)} + payload;
}

std::string SwId(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

// Members are built in the order written and destroyed in reverse, so the link stands before the
// commute that takes its factory. The ship window is only a reference here, which is why the
// destructor has to destroy it by hand.
struct ShipWindows : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_OKCancelForm> ask;
    Made<Tzor_Cursor> cursor;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    // The ship control window holds the crew the windows read.
    TDask_CtrlBoat& ship = make<TDask_CtrlBoat>();

    ShipWindows() {
        // The tick is a global that tests move forward, so it is set again for each test to keep
        // timing independent of the order they run in.
        FrameTick = 50'000;
        manager->AddForm(&*ask);
        ask->SetVisible(false);
        men->ownId = SwOwnId;
        role->SetOwnId(SwOwnId);
        Character(SwOwnId, "captain", 1);
        // Entry 1 of the crew is the captain's; the tests put guests from entry 2 on. Job 0 is
        // standby.
        ship.crew[1] = {SwOwnId, "captain", 0};
        ship.shipKind = 4;
    }
    // Windows a test left open are closed first, and the queues must run for the closing to take
    // effect. The ship window goes last because the others read its crew.
    ~ShipWindows() override {
        if (auto* w = find<TDask_AllotWork>()) w->Close();
        if (auto* w = find<TDask_InvitManGetOnShip>()) w->Close();
        manager->ProcessQueues();
        manager->RemoveForm(&*ask);
        destroy<TDask_CtrlBoat>();
    }
    // A character needs two records under one id: the player in the directory, which holds name
    // and figure, and the body in the character manager. The invitation test later removes only
    // the first to get a body without a known player.
    Tzor_Man& Character(int32_t id, const char* name, uint8_t figure) {
        Tzor_Player* p = players->GetPlayer(players->AddPlayer(id));
        p->SetName(name);
        p->figure = figure;
        return *men->GetMan(men->AddMan(id));
    }
    // Taking the messages empties the outgoing list, so a second call returns only what was sent
    // since the first. Tests rely on this to check one step at a time.
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    void Crew(int32_t entry, int32_t id, const char* name, uint8_t job) { ship.crew[static_cast<size_t>(entry)] = {id, name, job}; }
};

// ---- the crew job window -------------------------------------------------------------------------------

TEST(ShipCrewJob, LabelsAndCodesMatchBothWays) {
    // Codes come in three groups: masts from 1 to 5, gun decks from 10 to 16 and repair rooms from
    // 20 to 26. The table holds both ends of each group, where a wrong limit would show.
    const std::pair<int32_t, const char*> positions[] = {{1, "第一桅杆"},  {5, "第五桅杆"},    {10, "第一炮舱"},
                                                         {16, "第七炮舱"}, {20, "第一修复室"}, {26, "第七修复室"}};
    for (const auto& [code, label] : positions) {
        EXPECT_EQ(GbkToUtf8(crewjob::JobLabel(code)), label) << code;
        EXPECT_EQ(crewjob::JobCode(platform::Utf8ToGbk(label)), code) << label;
    }
    // Standby and the codes between the groups name no position, and nothing else names a code.
    for (int32_t code : {0, 6, 9, 17, 19, 27, 255, -1}) EXPECT_EQ(crewjob::JobLabel(code), "") << code;
    // These fail for different reasons: standby has no code of its own, the sixth mast and eighth
    // gun deck lie past their groups, some texts lack the number or the kind, and the last has a
    // trailing letter. All give 0, which is also the standby code.
    for (const char* text : {"待命", "第六桅杆", "第八炮舱", "第十修复室", "第一", "炮舱", "第X桅杆", "", "第一桅杆x"})
        EXPECT_EQ(crewjob::JobCode(platform::Utf8ToGbk(text)), 0) << text;
}

TEST(ShipCrewJob, PositionsFollowThePartListAndStandbyComesLast) {
    auto utf8 = [](const std::vector<std::string>& v) {
        std::vector<std::string> out;
        for (const auto& s : v) out.push_back(GbkToUtf8(s));
        return out;
    };
    // Part ids are not job codes: part 20 is a gun deck here, while job code 20 is the first
    // repair room. Masts come from parts 10 and 11, gun decks from 20 to 22 and a repair room from
    // 50, numbered within their group.
    EXPECT_EQ(utf8(crewjob::PositionTexts({"10", "11", "20", "21", "22", "50"})),
              (std::vector<std::string>{"第一桅杆", "第二桅杆", "第一炮舱", "第二炮舱", "第三炮舱", "第一修复室", "待命"}));
    // From the eighth cannon on, no gun deck; a part of another group gives nothing.
    const std::vector<std::string> many = {"20", "20", "20", "20", "20", "20", "20", "20", "30", "x"};
    // Eight equal cannon parts give seven decks, so the deck number comes from counting parts and
    // not from the part id. With standby added the list has eight texts, and "30" and "x" add
    // none.
    const auto decks = utf8(crewjob::PositionTexts(many));
    ASSERT_EQ(decks.size(), 8u);
    EXPECT_EQ(decks[6], "第七炮舱");
    EXPECT_EQ(decks[7], "待命");
}

TEST_F(ShipWindows, AChosenPositionIsNotOfferedToTheOthersUntilReset) {
    ship.partList = {"10", "11", "20", "21", "50"};
    Crew(2, 31, "a", 0);
    Crew(3, 32, "b", 0);
    // The argument is the window's mode. Mode 2 sends the jobs and closes, while mode 1 also asks
    // whether to set out.
    TDask_AllotWork& w = FormInstance<TDask_AllotWork>(uint8_t{2});
    // Fill takes positions and crew from the ship window, so the part list and the crew entries
    // have to be in place before it.
    w.Fill();
    EXPECT_EQ(manager->modalWindow, &w);
    ASSERT_EQ(w.choices.size(), 6u);
    // OpenChoices fixes which crew entry the next ChoosePosition writes to. Index 2 is the first
    // gun deck, after the two masts; taking it cuts the six choices to five.
    w.OpenChoices(2);
    w.ChoosePosition(2);  // 第一炮舱
    EXPECT_EQ(GbkToUtf8(w.labels[2]), "第一炮舱");
    // The choices are kept in GBK, so the literal is converted before comparing; a UTF-8 literal
    // would never match and the count of 0 would prove nothing.
    EXPECT_EQ(std::count(w.choices.begin(), w.choices.end(), "第一炮舱"_gbk), 0);
    EXPECT_EQ(w.pop->itemCount, 5);
    w.OpenChoices(3);
    w.ChoosePosition(static_cast<int32_t>(w.choices.size()) - 1);  // standby stays offered to everyone
    EXPECT_EQ(w.labels[3], crewjob::Standby());
    EXPECT_EQ(w.choices.back(), crewjob::Standby());
    EXPECT_EQ(w.choices.size(), 5u);
    w.ChoosePosition(99);  // past the list: nothing
    EXPECT_EQ(w.labels[3], crewjob::Standby());
    // After a reset the offered list equals the full position list again and the crew labels are
    // empty, so the gun deck taken above is free once more.
    w.Reset();
    EXPECT_EQ(w.choices, w.positions);
    EXPECT_TRUE(w.labels[2].empty() && w.labels[3].empty());
}

TEST_F(ShipWindows, APressOnAScrolledListPicksTheRowItShows) {
    ship.partList = {"10", "11", "12", "20", "21", "22", "23", "24", "50", "51"};  // ten positions and standby
    Crew(2, 31, "a", 0);
    TDask_AllotWork& w = FormInstance<TDask_AllotWork>(uint8_t{2});
    w.Fill();
    w.OpenChoices(2);
    EXPECT_EQ(manager->activePopList, w.pop);
    // Eleven rows with eight visible leave 3 as the highest top index, so the fourth scroll must
    // change nothing.
    for (int32_t i = 0; i < 4; ++i) w.pop->ScrollDown();  // only three rows lie below the eight shown
    EXPECT_EQ(w.pop->topIndex, 3);
    const UiRect first = w.pop->RowRect(0);
    // The press lands on visible row 0, but the top index 3 has to be added: entry 3 follows the
    // three masts and is the first gun deck. Without the offset the first mast would be picked.
    w.pop->MouseDown(0, first.left + 1, first.top + 1);
    EXPECT_EQ(GbkToUtf8(w.labels[2]), "第一炮舱");
    EXPECT_EQ(w.pop->topIndex, 0);  // the shortened list starts at its top again
    EXPECT_EQ(w.pop->itemCount, 10);
}

TEST_F(ShipWindows, OkSendsEachCrewPositionThenTheCaptainsFirstFreeOnes) {
    ship.partList = {"10", "11", "20", "21", "50"};
    Crew(2, 31, "a", 11);  // 第二炮舱
    Crew(3, 32, "b", 0);   // standby: not sent
    Crew(4, 33, "c", 2);   // 第二桅杆
    TDask_AllotWork& w = FormInstance<TDask_AllotWork>(uint8_t{2});
    w.Fill();
    w.Confirm();
    // One message carries all the records, the crew's in entry order and then the captain's. With
    // codes 11 and 2 taken, the first free position of each group is mast 1, gun deck 10 and
    // repair room 20, and the captain gets all three.
    EXPECT_EQ(Sent(), (std::vector<std::string>{SwShip(15, SwJob(31, 11) + SwJob(33, 2) + SwJob(SwOwnId, 1) +
                                                            SwJob(SwOwnId, 10) + SwJob(SwOwnId, 20))}));
    manager->ProcessQueues();
    EXPECT_EQ(find<TDask_AllotWork>(), nullptr);  // mode 2 closes after sending
}

TEST_F(ShipWindows, BeforeDepartureTheJobWindowAsksAndSendsTheAnswer) {
    ship.partList = {"10"};
    Crew(2, 31, "a", 0);
    // Both answers are run, since the jobs go out before the question is asked and so are sent
    // even when the captain then says no.
    for (const bool ok : {true, false}) {
        TDask_AllotWork& w = FormInstance<TDask_AllotWork>(uint8_t{1});
        w.Fill();
        w.OpenChoices(2);
        w.ChoosePosition(0);
        w.Confirm();
        // The only mast goes to the guest, so no position is left for the captain and the message
        // holds a single record.
        ASSERT_EQ(Sent(), (std::vector<std::string>{SwShip(15, SwJob(31, 1))}));
        EXPECT_EQ(GbkToUtf8(ask->prompt), "确定要出海吗？");
        ok ? ask->OKClick() : ask->CancelClick();
        // The answer is one byte in its own message, 1 to set out and 2 to stay.
        EXPECT_EQ(Sent(), (std::vector<std::string>{SwShip(18, std::string(1, ok ? '\x01' : '\x02'))})) << ok;
        manager->ProcessQueues();
        // The window must be gone after either answer, so that the next round starts with a new
        // one.
        EXPECT_EQ(find<TDask_AllotWork>(), nullptr);
    }
}

// ---- the invitation window -----------------------------------------------------------------------------

TEST(ShipInvite, ChecksRunTeamFirstAndMerchantsLast) {
    struct Case {
        InviteeFacts who;
        bool ownMerchant;
        const char* refusal;
    };
    // The first row has every ground for refusal set and the team one wins; each of the next rows
    // clears the ground that just answered, which proves the order of the checks. The last rows
    // test figures: 12, 18 and 140 count as merchants, 1, 19 and 137 do not. A merchant captain
    // takes only merchants, any other captain takes none.
    const Case cases[] = {
        {{true, 3, true, true, true, 12}, false, "此人在组队状态不能上船"},
        {{false, 3, true, true, true, 12}, false, "宠物不能带上船"},
        {{false, 0, true, true, true, 12}, false, "佣兵不能带上船"},
        {{false, 0, false, true, true, 12}, false, "运镖不能上船"},
        {{false, 0, false, false, true, 12}, false, "带马不能上船"},
        {{false, 0, false, false, false, 12}, false, "不能邀请商人"},
        {{false, 0, false, false, false, 140}, false, "不能邀请商人"},
        {{false, 0, false, false, false, 1}, true, "只能邀请商人"},
        {{false, 0, false, false, false, 19}, true, "只能邀请商人"},
        {{false, 0, false, false, false, 18}, true, ""},
        {{false, 0, false, false, false, 137}, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GbkToUtf8(TDask_InvitManGetOnShip::Refusal(c.who, c.ownMerchant)), c.refusal)
            << c.refusal << " figure " << int(c.who.figure);
}

TEST_F(ShipWindows, APickedPlayerIsInvitedOrRefusedAndTheWindowComesBack) {
    Tzor_Man& guest = Character(41, "guest", 1);
    Tzor_Man& teamed = Character(42, "teamed", 1);
    // A group leader other than zero is what marks the character as being in a team.
    teamed.groupLeader = 77;
    TDask_InvitManGetOnShip& w = FormInstance<TDask_InvitManGetOnShip>();
    w.Open();
    EXPECT_EQ(w.seatCount, 4);
    // Runs one whole pick: the press hides the window and puts the cursor in pick mode, then the
    // click takes whatever is under the pointer, so that has to be set before it. The window must
    // return as the modal one whether the pick was accepted or not.
    auto pick = [&](Tzor_Object* under) {
        const UiRect label = w.PickLabel();
        w.MouseDown(0, label.left + 1, label.top + 1);
        EXPECT_FALSE(w.visible);
        EXPECT_EQ(cursor->mode, TDask_InvitManGetOnShip::PickMode);
        manager->SetUnderPointer(under);
        cursor->PickClick(1, 0, 400, 300);
        EXPECT_TRUE(w.visible);
        EXPECT_EQ(manager->modalWindow, &w);
        return Sent();
    };
    EXPECT_EQ(pick(&guest.pointerHandle), (std::vector<std::string>{SwShip(13, SwId(41))}));
    EXPECT_TRUE(pick(&teamed.pointerHandle).empty());
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"此人在组队状态不能上船"}));
    // Picking oneself, empty ground or an unknown player sends nothing and gives no notice either;
    // the count of one notice at the end checks that silence.
    EXPECT_TRUE(pick(&men->OwnCharacter()->pointerHandle).empty());  // the own character
    EXPECT_TRUE(pick(nullptr).empty());
    // Only the directory entry goes. The character itself stays in the character manager, so its
    // pointer handle can still be picked.
    players->RemovePlayer(41);  // a character whose player the directory no longer knows
    EXPECT_TRUE(pick(&guest.pointerHandle).empty());
    EXPECT_EQ(notes.texts.size(), 1u);
}

TEST_F(ShipWindows, CancelSendsEveryKnownListedPlayerOff) {
    Character(51, "one", 1);
    Character(52, "two", 1);
    Character(53, "three", 1);
    TDask_InvitManGetOnShip& w = FormInstance<TDask_InvitManGetOnShip>();
    // The list holds names while the message needs ids, so each name is looked up in the
    // directory. "gone" has no player and is skipped without stopping the names after it.
    for (const char* n : {"one", "gone", "two", "three"}) w.AddName(n);
    w.CancelClicked();
    EXPECT_EQ(Sent(), (std::vector<std::string>{SwShip(29, SwId(51)), SwShip(29, SwId(52)), SwShip(29, SwId(53))}));
    // Cancelling empties the list but leaves the window open, so the captain can go on inviting.
    EXPECT_TRUE(w.names.empty());
    EXPECT_EQ(find<TDask_InvitManGetOnShip>(), &w);
}

TEST_F(ShipWindows, OkWithNobodyAsksAndWithGuestsGoesOnToTheJobs) {
    ship.partList = {"10", "20"};
    FormInstance<TDask_InvitManGetOnShip>().ConfirmClicked();
    // With no guests there are no jobs to hand out, so the window puts the departure question
    // itself instead of opening the job window.
    EXPECT_EQ(ask->requestId, TDask_InvitManGetOnShip::DepartQuestion);
    ask->CancelClick();
    EXPECT_EQ(Sent(), (std::vector<std::string>{SwShip(18, "\x02")}));
    manager->ProcessQueues();
    EXPECT_EQ(find<TDask_InvitManGetOnShip>(), nullptr);

    FormInstance<TDask_InvitManGetOnShip>().ConfirmClicked();
    ask->OKClick();  // alone: the captain's own jobs, then set out
    ship.crew[1].job = 0;
    // The jobs must go out ahead of the departure answer. Parts 10 and 20 give the captain the
    // first mast, code 1, and the first gun deck, code 10.
    EXPECT_EQ(Sent(), (std::vector<std::string>{SwShip(15, SwJob(SwOwnId, 1) + SwJob(SwOwnId, 10)), SwShip(18, "\x01")}));

    Crew(2, 61, "guest", 0);
    TDask_InvitManGetOnShip& w = FormInstance<TDask_InvitManGetOnShip>();
    w.AddName("guest");
    w.ConfirmClicked();
    // With a guest listed, nothing is sent yet: jobs and departure answer are both left to the job
    // window, opened in mode 1 so that it asks the question.
    EXPECT_TRUE(Sent().empty());
    manager->ProcessQueues();
    EXPECT_EQ(find<TDask_InvitManGetOnShip>(), nullptr);
    ASSERT_NE(find<TDask_AllotWork>(), nullptr);
    EXPECT_EQ(find<TDask_AllotWork>()->mode, 1);
}

TEST_F(ShipWindows, AShipForTheBattlefieldTakesNobodyAlong) {
    // Ship kind 8 has no guest seats, where the fixture's kind 4 has four. The pick label then has
    // to ignore a press, or the window would hide and wait for a pick.
    ship.shipKind = 8;
    TDask_InvitManGetOnShip& w = FormInstance<TDask_InvitManGetOnShip>();
    w.Open();
    EXPECT_EQ(w.seatCount, 0);
    const UiRect label = w.PickLabel();
    w.MouseDown(0, label.left + 1, label.top + 1);
    EXPECT_TRUE(w.visible);
    EXPECT_NE(cursor->mode, TDask_InvitManGetOnShip::PickMode);
    // Clearing the recorded texts first means the search below sees only what this one update
    // draws.
    painter.texts.clear();
    w.Update(*manager);
    const bool alone = std::any_of(painter.texts.begin(), painter.texts.end(),
                                   [](const uitest::TextCall& t) { return GbkToUtf8(t.text) == "请独自前往战场"; });
    EXPECT_TRUE(alone);
}

// ---- the crew pop-up -----------------------------------------------------------------------------------

TEST(CrewPopup, TimeTextPadsMonthAndDay) {
    // The clock holds month, day, double hour and quarter. Month and day count from 0 and are
    // shown one higher, the hour picks one of twelve names, and the quarter is shown as it is: {7,
    // 8, 0, 2} becomes month 8, day 9, the first double hour, quarter 2. One-digit months and days
    // get a leading space to keep the width.
    const std::pair<std::array<int32_t, 4>, const char*> cases[] = {
        {{7, 8, 0, 2}, " 8月  9日 子时 2刻"},
        {{9, 9, 11, 7}, "10月 10日 亥时 7刻"},
        {{8, 29, 6, 0}, " 9月 30日 午时 0刻"},
    };
    for (const auto& [clock, text] : cases) EXPECT_EQ(GbkToUtf8(TDask_WorkerPop::TimeText(clock)), text);
}

TEST_F(ShipWindows, CrewLinesKeepTheirPlacesAndAClickNamesThePerson) {
    TDask_WorkerPop pop;
    pop.mode = TDask_WorkerPop::Standby;
    Character(71, "c", 1);
    Character(72, "f", 1);
    // Places 2, 4 and 5 stay empty on purpose, so that a list that closed its gaps would show up
    // in the lines and in the hot areas.
    ship.standby[1] = {SwOwnId, "captain", 0};
    ship.standby[3] = {71, "c", 0};
    ship.standby[6] = {72, "f", 0};
    EXPECT_EQ(GbkToUtf8(pop.PlaceLine(ship, 3)), "待命三:c");
    EXPECT_EQ(pop.PlaceLine(ship, 2), "");
    const UiRect third = pop.HotArea(3), sixth = pop.HotArea(6);
    EXPECT_EQ(third.top, pop.top + 55);  // the gap of place 2 stays
    // Place 6 lies in a second column, so a hot area depends on the place number in both
    // directions.
    EXPECT_EQ(sixth.left, pop.left + 230);
    pop.MouseDown(0, pop.HotArea(2).left + 1, pop.HotArea(2).top + 1);  // an empty place names nobody
    EXPECT_EQ(ship.talkTarget, 0);
    pop.MouseDown(0, third.left + 1, third.top + 1);
    EXPECT_EQ(ship.talkTarget, 71);
    pop.MouseDown(0, sixth.left + 1, sixth.top + 1);
    EXPECT_EQ(ship.talkTarget, 72);

    pop.mode = TDask_WorkerPop::Guns;
    ship.guns[2] = {73, "g", 11};
    // Places count from 1 but the cannon ids from 0, so gun place 2 uses the second id, 21, and
    // takes its name from the part table. Only part 21 is in the table, so an index off by one
    // would miss the name.
    ship.cannonPartIds = {20, 21};
    ship.partTable.resize(1);
    ship.partTable[0].id = 21;
    ship.partTable[0].name = "铁炮"_gbk;
    EXPECT_EQ(GbkToUtf8(pop.PlaceLine(ship, 2)), "铁炮:g");

    // The captain's line: nobody to talk to for the captain himself.
    pop.mode = TDask_WorkerPop::Position;
    Made<TDask_BoatManager> boats{ShipTables{}};
    // A boarded ship goes by its owner's character id. When that is the player's own id the click
    // changes nothing and the target stays 72 from the earlier click; with 71 the captain becomes
    // the target.
    boats->boardedShipId = SwOwnId;
    const UiRect captain = pop.HotArea(1);
    pop.MouseDown(0, captain.left + 1, captain.top + 1);
    EXPECT_EQ(ship.talkTarget, 72);
    boats->boardedShipId = 71;  // aboard another's ship
    pop.MouseDown(0, captain.left + 1, captain.top + 1);
    EXPECT_EQ(ship.talkTarget, 71);
}

// ---- the ferry panel -----------------------------------------------------------------------------------

struct FerryPanel : ShipWindows {
    Made<Tzor_GroupManager> groups;
    Made<TDask_CartManager> carts{carttest::Tables()};
    Made<Tzor_ControlForm> panel;

    // The control panel is registered and shown before the ship windows are attached, since the
    // ferry panel hides it and later brings it back.
    FerryPanel() {
        manager->AddForm(&*panel);
        panel->SetVisible(true);
        AttachShipWindows();
    }
    // This runs before the base destructor, while the manager and the ship window still exist.
    // Detaching comes first and the queues run before the control panel is taken from the manager.
    ~FerryPanel() override {
        DetachShipWindows();
        manager->ProcessQueues();
        manager->RemoveForm(&*panel);
    }
    static std::string Head(uint8_t sub, uint16_t id) {
        std::string s(1, static_cast<char>(sub));
        bytes::PutU16(s, id);
        return s;
    }
    // A rider record is the four-byte id followed by one seat byte.
    static std::string Rider(int32_t id, uint8_t seat) { return SwId(id) + static_cast<char>(seat); }
};

TEST_F(FerryPanel, TakesTheControlPanelsPlaceForAFerryJourneyOnly) {
    struct Case {
        uint16_t vehicle;
        bool panelShown;
    };
    // Vehicle 501 makes a ferry journey and 201 does not, so the second round shows that boarding
    // alone leaves the control panel in place.
    for (const Case c : {Case{501, true}, Case{201, false}}) {
        std::string standing = Head(1, c.vehicle);
        bytes::PutU8(standing, 3);
        bytes::PutU8(standing, 0);
        carts->HandleMessage(standing);
        // The zero is added as a character and so really becomes a byte of the message; an
        // empty-looking string literal would add nothing. The own id among the riders is what
        // starts the journey for this player.
        carts->HandleMessage(Head(4, c.vehicle) + '\0' + Rider(SwOwnId, 2));
        manager->ProcessQueues();
        EXPECT_EQ(FerryPanelOpen(), c.panelShown) << c.vehicle;
        EXPECT_EQ(panel->visible, !c.panelShown) << c.vehicle;

        std::string arrive = Head(2, c.vehicle);
        bytes::PutU8(arrive, 17);
        // The arrival message lists the own id again, and the control panel must be visible
        // afterwards for both vehicles.
        carts->HandleMessage(arrive + Rider(SwOwnId, 2));
        manager->ProcessQueues();
        EXPECT_FALSE(FerryPanelOpen()) << c.vehicle;
        EXPECT_TRUE(panel->visible) << c.vehicle;
        // Clearing the vehicles keeps the first round's ferry from affecting the second.
        carts->Clear();
    }
}

TEST_F(FerryPanel, ChannelAndChatGoThroughTheHiddenControlPanel) {
    // The channel is set before the ferry panel opens, because the panel takes its starting
    // channel from the control panel at that moment.
    panel->SetChatChannel(2, Tzor_ControlForm::ChannelCaption(2));
    OpenFerryPanel();
    TDask_BoatMenuTemp& fresh = the<TDask_BoatMenuTemp>();
    EXPECT_EQ(fresh.channelButton->channel, 2);  // it starts on the control panel's channel
    for (int32_t press = 1; press <= 8; ++press) {
        fresh.channelButton->MouseDown(0, 0, 0);
        // Number and caption are compared after every press, since the control panel does the
        // sending and must not lag behind the button shown.
        EXPECT_EQ(panel->chatChannel, fresh.channelButton->channel);
        EXPECT_EQ(panel->chatChannelCaption, fresh.channelButton->caption);
    }
    EXPECT_EQ(fresh.channelButton->channel, 2);  // eight presses come round again
    // The channel pop-up's row picks the channel for this panel and the control panel alike.
    const UiRect row = fresh.channelPop->ShipRowRect(5);
    fresh.channelPop->MouseDown(0, row.left + 1, row.top + 1);
    EXPECT_EQ(fresh.channelButton->channel, 5);
    EXPECT_EQ(panel->chatChannel, 5);
    EXPECT_EQ(manager->focus, fresh.chatEditor);

    fresh.SelectChannel(2);
    // With the last send at the current tick no time has passed, so Enter must leave the text in
    // the editor. Moving the tick by exactly the pace is already enough for the second try.
    panel->lastSend = FrameTick;  // too soon after the last line: refused, kept for another try
    fresh.chatEditor->SetText("hello");
    fresh.EditorEnter();
    EXPECT_EQ(fresh.chatEditor->Text(), "hello");
    FrameTick += Tzor_ControlForm::ChatPaceMs;
    fresh.EditorEnter();
    EXPECT_EQ(fresh.chatEditor->Text(), "");
    // The line passes through the control panel's own editor, which has to be empty afterwards, or
    // the text would still be there when that panel returns.
    EXPECT_EQ(panel->editor->Text(), "");
    fresh.EditorHistoryUp();
    EXPECT_EQ(fresh.chatEditor->Text(), "hello");
}

TEST_F(FerryPanel, FiguresStayFixedAndTheZoneNameWaitsOnlyTheFirstTime) {
    OpenFerryPanel();
    TDask_BoatMenuTemp& ferry = the<TDask_BoatMenuTemp>();
    manager->pointerX = 700;
    manager->pointerY = 585;
    painter.texts.clear();
    ferry.Update(*manager);
    std::vector<std::string> shown;
    for (const auto& t : painter.texts) shown.push_back(GbkToUtf8(t.text));
    for (const char* figure : {"100000", "1000", "5000", "0"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), figure), shown.end()) << figure;
    // Ten pixels to the right the pointer is over a different hint, the hull's. The texts are
    // cleared again so that it must come from this second update.
    manager->pointerX = 710;
    painter.texts.clear();
    ferry.Update(*manager);
    const bool hull = std::any_of(painter.texts.begin(), painter.texts.end(),
                                  [](const uitest::TextCall& t) { return GbkToUtf8(t.text) == "耐久度 25000/25000"; });
    EXPECT_TRUE(hull);

    // The last argument is the time. The first hover only starts the wait; at 1401, 401 later, the
    // pop-up is due.
    ferry.HoverZoneIcon(510, 480, 1000);
    EXPECT_FALSE(ferry.infoPop->visible && manager->activePopup == ferry.infoPop);
    ferry.HoverZoneIcon(510, 480, 1401);
    manager->ProcessQueues();
    EXPECT_EQ(manager->activePopup, ferry.infoPop);
    // The pop-up is closed and hidden first, so the final check can pass only if the single hover
    // at 5000 opened it again without a new wait.
    manager->OpenPopup(nullptr);
    manager->ProcessQueues();
    ferry.infoPop->SetVisible(false);
    ferry.HoverZoneIcon(510, 480, 5000);  // later hovers show at once
    EXPECT_EQ(manager->activePopup, ferry.infoPop);
}

}  // namespace
