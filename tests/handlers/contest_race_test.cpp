// The horse race, the closed activities and the holy beasts of message 169.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/rald_newholy.h"
#include "features/events/stage_events.h"
#include "handlers/contest.h"
#include "handlers/contest_horse_race.h"
#include "handlers/helpers.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace contest_race_test {

// Own becomes the own character and Rider another man on the scene. Absent is never added to the
// men, so messages naming it meet a runner who is off the scene. Horse is an id the handler takes
// for one of the server's horses.
constexpr int32_t Own = 77, Rider = 88, Absent = 99, Horse = 100'000'001;

struct Runner {
    int32_t id;
    int speed, laneByte;
};

// Builds sub-code 81 followed by six bytes per runner: a four-byte id, the speed and the lane
// byte. No count is written, so the number of runners shows only in the length.
std::string Lineup(std::vector<Runner> runners) {
    std::string b = bytes::Of({81});
    for (const Runner& r : runners) {
        bytes::PutI32(b, r.id);
        b += bytes::Of({r.speed, r.laneByte});
    }
    return b;
}

// Joins head bytes, 32-bit numbers and tail bytes in that order. Body({84}, {Own}, {8}) is 84, the
// four bytes of 77, then 8.
std::string Body(std::initializer_list<int> head, std::initializer_list<int32_t> ints = {}, std::initializer_list<int> tail = {}) {
    std::string b = bytes::Of(head);
    for (int32_t v : ints) bytes::PutI32(b, v);
    return b + bytes::Of(tail);
}

void Send(const std::string& body) { HandleContestSubCode(body); }

// GoogleTest builds a new fixture for each test, so line-up, men and notices start afresh. The own
// character and Rider are on the scene before a test sends anything.
struct HorseRace : ::testing::Test {
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        men->ownId = Own;
        Man(Own).SetName("Me");
        Man(Rider).SetName("Rider");
    }
    // Adds the man as well as returning him, so it belongs in the setup. GetMan takes what AddMan
    // returns, not the id; the tests look men up by id with FindMan instead.
    Tzor_Man& Man(int32_t id) { return *men->GetMan(men->AddMan(id)); }
    // Empties both lists together, so that a colour still stands at the index of its text.
    void Clear() {
        notes.texts.clear();
        notes.colours.clear();
    }
};

TEST_F(HorseRace, TheLineupStoresServerHorsesByPlaceAndRunnersOnTheSceneAndTakesTheFee) {
    // Attribute 60 is what Money() reads back: 1000 less the fee of 300 leaves the 700 checked
    // below.
    role->StoreAttr(60, 1000);
    // The preset entry has the same id as the runner sent in third place, so the id cannot show
    // whether it was overwritten. Its speed can: 9 is the old value, 5 the sent one.
    role->raceLineup[2] = {Absent, 9, 9};
    // The stored id of a server horse follows the lane byte, not the id sent: Horse + 5 and Horse,
    // both with lane byte 2, become 100020709, and lane byte 1 gives 100020708.
    Send(Lineup({{Horse, 3, 1}, {Horse + 5, 4, 2}, {Absent, 5, 3}, {Rider, 6, 4}, {Horse, 7, 1}, {Horse, 8, 2}, {Own, 9, 3}}));
    const std::vector<int32_t> ids = {100020708, 100020709, Absent, Rider, 100020708, 100020709, Own};
    for (size_t k = 0; k < 7; ++k) EXPECT_EQ(role->raceLineup[k].id, ids[k]) << k;
    EXPECT_EQ(role->raceLineup[1].speed, 4);
    // Lanes are stored counted from zero, so lane byte 2 becomes 1 and Rider's 4 becomes 3.
    EXPECT_EQ(role->raceLineup[1].lane, 1);
    // The runner not on the scene keeps its old entry.
    EXPECT_EQ(role->raceLineup[2].speed, 9);
    EXPECT_EQ(role->raceLineup[3].lane, 3);
    // The starting speed goes to the man on the scene as well as into the line-up.
    EXPECT_EQ(men->FindMan(Rider)->speedLevel, 6);
    EXPECT_EQ(role->raceStep, 1);
    EXPECT_EQ(role->Money(), 700u);

    // The fee is taken only from 300 on.
    const std::string seven = Lineup(std::vector<Runner>(7, {Horse, 1, 1}));
    for (auto [before, after] : {std::pair{299u, 299u}, {300u, 0u}}) {
        role->StoreAttr(60, before);
        Send(seven);
        EXPECT_EQ(role->Money(), after) << before;
    }
    // A lane byte of 0 ends the message: the entries before it stand, no fee is taken.
    role->StoreAttr(60, 500);
    // The first entry is stored before the second is found bad. The fee comes after the entries,
    // so 500 stays whole.
    EXPECT_THROW(Send(Lineup({{Rider, 2, 3}, {Horse, 1, 0}})), RangeError);
    EXPECT_EQ(role->raceLineup[0].id, Rider);
    EXPECT_EQ(role->Money(), 500u);
}

TEST_F(HorseRace, TheOwnRunnersSpeedChangeIsASprintOnlyAboveItsStartingSpeed) {
    // Puts the own runner in the line-up with starting speed 5, which the speed changes below are
    // measured against.
    Send(Lineup({{Own, 5, 1}, {Rider, 5, 2}, {Horse, 1, 1}, {Horse, 1, 1}, {Horse, 1, 1}, {Horse, 1, 1}, {Horse, 1, 1}}));
    struct Case {
        int speed;
        bool sprint;
        const char* notice;
    };
    // 8 is above the starting 5 and starts a sprint. 5 only equals it, so the second message ends
    // the sprint that the first one began.
    for (const Case& c : {Case{8, true, "Me加速冲刺"}, Case{5, false, "Me恢复一般速度"}}) {
        Clear();
        // Refilled for both cases, so that 0 afterwards can only come from the sprint using up the
        // energy.
        role->raceEnergy = 7;
        Send(Body({84}, {Own}, {c.speed}));
        EXPECT_EQ(role->sprinting, c.sprint);
        EXPECT_EQ(role->raceEnergy, c.sprint ? 0 : 7);
        EXPECT_EQ(notes.texts, std::vector<std::string>{c.notice});
        EXPECT_EQ(men->FindMan(Own)->speedLevel, c.speed);
        EXPECT_EQ(role->raceLineup[0].speed, 5);  // the line-up keeps its speed
    }
    // Another runner only changes speed; the server's horses and runners off the scene change nothing.
    Clear();
    Send(Body({84}, {Rider}, {9}));
    Send(Body({84}, {Horse}, {9}));
    Send(Body({84}, {Absent}, {9}));
    EXPECT_EQ(men->FindMan(Rider)->speedLevel, 9);
    EXPECT_TRUE(notes.texts.empty());

    // The own runner missing from the line-up: nothing to compare with, nothing changes.
    role->raceLineup = {};
    Send(Body({84}, {Own}, {2}));
    EXPECT_TRUE(notes.texts.empty());
    // 5 is left over from the last case of the loop; the 2 just sent must not reach the man.
    EXPECT_EQ(men->FindMan(Own)->speedLevel, 5);
}

TEST_F(HorseRace, LeadersAreNamedByHeroRoleOrPlayerAndTheOwnPlaceInNumerals) {
    // The server's horses carry the names of hero roles 1..3 by their place.
    Send(Body({85}, {Horse, Horse + 1, Horse + 2}, {3}));
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"赛马目前领先名次: 1.铁剑客 2.青锋侠 3.狂刀", "您目前排名第三"}));
    // The line of leaders comes in colour 0, the own place in colour 2.
    EXPECT_EQ(notes.colours, (std::vector<uint8_t>{0, 2}));
    // 0 and 8 lie just outside the places 1..7, so the leaders are shown without an own place.
    // Absent leaves its name blank but keeps its number, and Horse in third place gets the third
    // hero's name whatever its id.
    for (int place : {0, 8}) {
        Clear();
        Send(Body({85}, {Rider, Absent, Horse}, {place}));
        EXPECT_EQ(notes.texts, std::vector<std::string>{"赛马目前领先名次: 1.Rider 2. 3.狂刀"}) << place;
    }
    Clear();
    Send(Body({85}, {Rider, Rider, Rider}, {7}));
    EXPECT_EQ(notes.texts.back(), "您目前排名第七");
}

TEST_F(HorseRace, StateAndMovesReachOnlyTheirRunners) {
    Send(bytes::Of({82, 6}));
    EXPECT_EQ(role->raceEnergy, 6);
    // Set by hand so that the check after sub-code 83 can see it cleared.
    role->sprinting = true;
    Send(bytes::Of({83, 3}));
    // The lane byte is stored as sent here, whereas the line-up stores it less one.
    EXPECT_EQ(role->raceLane, 3);
    EXPECT_EQ(role->raceStep, 1);
    EXPECT_TRUE(role->raceShown);
    EXPECT_TRUE(role->raceMayMove);
    EXPECT_FALSE(role->sprinting);
    EXPECT_THROW(Send(bytes::Of({82})), RangeError);

    // Thirteen bytes: the sub-code, the id and four 16-bit numbers. The last two, 300 and 400,
    // become the destination.
    auto move = [](int32_t id) {
        std::string b = Body({86}, {id});
        for (uint16_t v : {100, 200, 300, 400}) bytes::PutU16(b, v);
        return b;
    };
    Send(move(Rider));
    Send(move(Own));
    EXPECT_EQ(men->FindMan(Rider)->destX, 300);
    EXPECT_EQ(men->FindMan(Rider)->destY, 400);
    // The own runner is not moved by this message, so his destination keeps its initial 0.
    EXPECT_EQ(men->FindMan(Own)->destX, 0);
    EXPECT_THROW(Send(move(Rider).substr(0, 12)), RangeError);
}

TEST(ActivityClosed, TellsWhenTheActivityOpensNext) {
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    // 2026-03-02 09:05:03.
    const double when = 46083.0 + (9 * 3600 + 5 * 60 + 3) / 86400.0;
    std::string date;
    bytes::PutI64(date, std::bit_cast<int64_t>(when));
    // 80 and 39 give the same first notice; only 80 puts the words about the resting horses before
    // the date.
    Send(bytes::Of({80}) + date);
    Send(bytes::Of({39}) + date);
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"启动与加入时间不对", "马匹正在休息中..下次开启时间为: 2026/3/2 , 09:05:03",
                                                     "启动与加入时间不对", "下次开启时间为: 2026/3/2 , 09:05:03"}));
    // Rounding to the nearest second has to carry into the date: just short of a full day becomes
    // midnight of the next one, not 24:00:00. The second value is noon on the last day of year
    // 9999.
    EXPECT_EQ(FormatOpeningTime(0.9999999999), "1899/12/31 , 00:00:00");
    EXPECT_EQ(FormatOpeningTime(2958465.5), "9999/12/31 , 12:00:00");
    // A value no calendar holds shows nothing.
    notes.texts.clear();
    // NaN fails every ordered comparison, so a range check has to be written to refuse it too. The
    // date must be checked before the first notice is shown, or that notice would already stand
    // when the error is thrown.
    for (double bad : {-1.0, 3.0e6, std::numeric_limits<double>::quiet_NaN()}) {
        std::string b;
        bytes::PutI64(b, std::bit_cast<int64_t>(bad));
        EXPECT_THROW(Send(bytes::Of({71}) + b), RangeError);
    }
    EXPECT_TRUE(notes.texts.empty());
}

// ---- holy beasts ----

struct HolyBeasts : ::testing::Test {
    Made<Tzor_ManManager> men;
    Made<StageEvents> events;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    // HelperState() outlives the fixture, so its value is copied here and written back in
    // TearDown; otherwise the pictures set by one test would reach the next.
    StageHelperState savedState = HelperState();

    void SetUp() override {
        men->ownId = 77;
        men->GetMan(men->AddMan(77))->mapNumber = 9601;
    }
    void TearDown() override { HelperState() = savedState; }
};

TEST_F(HolyBeasts, LevelsSetThePictureOfEachBeast) {
    // Entries are three bytes: beast, grown, stage. Beast 3 with grown 2 and stage 4 gets 44000 +
    // 2 × 15 + 5 + 4 = 44039.
    Send(bytes::Of({51, 3, 2, 4, 7, 1, 3}));
    EXPECT_EQ(HelperState().beastPicture[3], 44039);
    EXPECT_EQ(HelperState().beastPicture[7], 41395);
    // A slot outside 1..8 ends the message after the entries before it.
    EXPECT_THROW(Send(bytes::Of({51, 2, 1, 1, 9, 1, 1})), RangeError);
    EXPECT_EQ(HelperState().beastGrown[2], 1);
    EXPECT_THROW(Send(bytes::Of({51, 0, 1, 1})), RangeError);
    // Stage 0 and stages above the window's five levels are the server's to send: each gives its
    // beast a picture, none ends the message.
    Send(bytes::Of({51, 6, 1, 0, 1, 1, 0, 4, 2, 6, 8, 0, 0, 8, 1, 7}));
    EXPECT_EQ(HelperState().beastPicture[6], 41391);
    EXPECT_EQ(HelperState().beastPicture[1], 44000);
    EXPECT_EQ(HelperState().beastPicture[4], 44000 + 45 + 6 + 5);
    EXPECT_EQ(HelperState().beastStage[8], 7);
    // Beast 8 is named twice in the message: its first entry gives 41393, and the second brings
    // stage 7.
    EXPECT_EQ(HelperState().beastPicture[8], 41393);  // a stage beyond 5 keeps the picture it had
    EXPECT_THROW(Send(bytes::Of({51, 2, 1})), RangeError);
}

TEST_F(HolyBeasts, FeedingUpdatesTheBeastOfTheHeadquartersMap) {
    struct Case {
        uint16_t map;
        int beast;  // 0: none
    };
    // Map numbers do not run in the order of the beasts: 9607 belongs to beast 2 but 9605 to beast
    // 5. 9614 has none, so no total may change there.
    for (const Case& c : {Case{9607, 2}, Case{9611, 6}, Case{9605, 5}, Case{9614, 0}}) {
        SCOPED_TRACE(c.map);
        events->holyBeastFeeding = {};
        events->lastFeeding = 0;
        men->OwnCharacter()->mapNumber = c.map;
        Send(Body({53}, {12, 345}));
        // The first number is stored whatever the map is; only the total in the second number
        // depends on the beast.
        EXPECT_EQ(events->lastFeeding, 12);
        for (int b = 1; b <= 8; ++b) EXPECT_EQ(events->holyBeastFeeding[static_cast<size_t>(b)], b == c.beast ? 345 : 0) << b;
    }
    EXPECT_TRUE(notes.texts.empty());

    // The open holy beast window shows the new total; 54 also tells the player.
    men->OwnCharacter()->mapNumber = 9603;
    auto* window = new Trald_NewHoly;
    // The window has to be in place before 54 arrives, since the message updates the one that is
    // open.
    adopt<Trald_NewHoly>(window);
    Send(Body({54}, {20, 400}));
    EXPECT_EQ(window->experienceShown, 400);
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"此次贡献喂养值:20", "圣兽累计喂养值:400"}));
    EXPECT_EQ(notes.colours, (std::vector<uint8_t>{2, 2}));
    destroy<Trald_NewHoly>();

    // The negative amount is refused before anything is stored, so the 20 from the last good
    // message remains.
    EXPECT_THROW(Send(Body({53}, {-1, 5})), RangeError);
    EXPECT_EQ(events->lastFeeding, 20);
}

}  // namespace
