// Type 189: the sub-code routing and the small state messages, the resource zones and the radar, repair
// between two players, and the pass code, titled positions, exchange codes, bead marks and confessions.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/settings.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "handlers/pass_code_messages.h"
#include "crafts/handlers/repair_messages.h"
#include "crafts/handlers/resource_zone_messages.h"
#include "crafts/windows/mirv_radar.h"
#include "crafts/windows/mirv_repairform.h"
#include "features/stalls/vosk_compos.h"
#include "handlers/routing.h"
#include "handlers/type189.h"
#include "hud/bolk_passform.h"
#include "service_bench.h"
#include "text/consttexts.h"
#include "world/objects/world_objects.h"
#include "world/zor_manmanager.h"
#include "player/role_stalls.h"

namespace svcbench {
namespace {

// Drives the handling of message type 189 with hand-built bodies, whose first byte is the
// sub-code, and checks what each leaves in the role, the world tables, the windows, the notices
// and the sent messages. Bodies go in through RouteMessage(189, ...) or straight to
// DispatchType189, and both let RangeError out when a body is too short. Much of the state is
// global, so the fixture resets it after each test. Inside a test, Clear separates the notices and
// sent messages of one step from those of the next.
std::string Sub(uint8_t sub, const std::string& rest = {}) { return U8(sub) + rest; }
// One advanced skill entry of sub-code 4 takes 8 bytes: 1 for the kind, 1 for the skill, 2 for the
// level and 4 for the experience.
std::string Slot(uint8_t kind, uint8_t skill, uint16_t level, int32_t experience) {
    return U8(kind) + U8(skill) + U16(level) + I32(experience);
}

struct Type189 : ServiceBench {
    // Held by pointer so that it can be made after the base SetUp and released before the base
    // TearDown; Sk() reaches the same object.
    std::unique_ptr<Made<Tmirv_HighLevelSkill>> skills;
    void SetUp() override {
        ServiceBench::SetUp();
        skills = std::make_unique<Made<Tmirv_HighLevelSkill>>();
    }
    // Runs after each test whatever it opened, so closing must cope with a session or window that
    // was never made: find then gives null.
    void TearDown() override {
        CloseRepair();
        CloseFormLater(find<Tmirv_Radar>());
        CloseFormLater(find<Tmirv_PermitWorkerForm>());
        // Closing only queues a window; it goes away when the queues run, which has to happen
        // while the menu handler still exists.
        the<Tzor_MenuHandler>().ProcessQueues();
        destroy<TVosk_ComPos>();
        TheRadar() = RadarState{};
        TheZoneWorkers() = ZoneWorkersList{};
        TheTitledPositions() = TitledPositions{};
        // Puts default keys back, or the mark set by the client mark test would still be answered
        // in later tests.
        SetSharedKeysForTest(SharedKeys{});
        skills.reset();
        ServiceBench::TearDown();
    }
    Tmirv_HighLevelSkill& Sk() { return the<Tmirv_HighLevelSkill>(); }
    void Clear() {
        notes->texts.clear();
        notes->colours.clear();
        // TakeSent empties the list as it returns it, so dropping the result discards what was
        // sent so far.
        TakeSent();
    }
};

// ---- routing and the small state messages ----

// The object list reaches the world-object table, made when missing; the street (21..33) and portable
// (41..60) stall sub-codes reach the stall stock.
TEST_F(Type189, ObjectListsAndStallSubCodesReachTheirTables) {
    // The table is removed first, so the object message itself has to create it.
    destroy<TDask_ItemNpcManager>();
    // One object record is 13 bytes: 2 + 4 + 2 + 2 + 2 + 1. The 9 in it is the number FindObject
    // is asked for below.
    std::string area = U16(59001) + I32(itemstest::OtherId) + U16(9) + U16(1600) + U16(1600) + U8(1);
    RouteMessage(189, Sub(2, area));
    auto* objects = find<TDask_ItemNpcManager>();
    ASSERT_NE(objects, nullptr);
    EXPECT_GE(objects->FindObject(9, TDask_ItemNpc::WorkArea), 0);
    // Twelve of the 13 bytes: the record lacks only its last byte, and that is enough to end the
    // message.
    EXPECT_THROW(RouteMessage(189, Sub(2, area.substr(0, 12))), RangeError);

    // Counts an item that has no stock entry yet as 0.
    auto stocked = [] {
        const StallEntry* e = the<RoleStallStock>().Entry(11001, 0);
        return e ? int(e->count) : 0;
    };
    RouteMessage(189, Sub(21, U16(11001) + U16(0) + U16(7) + U8(0)));
    EXPECT_EQ(stocked(), 7);
    // The count is added to the same entry: 7 from the street sub-code and 3 from the portable one
    // make 10.
    RouteMessage(189, Sub(41, U16(11001) + U16(0) + U16(3) + U8(0)));
    EXPECT_EQ(stocked(), 10);
}

TEST_F(Type189, UnlistedSubCodesAreDropped) {
    const auto before = role().lifeSkills;
    // 39 and 40 lie just below the portable stall range, which starts at 41; 0 and 255 are the
    // ends of the byte.
    for (uint8_t sub : {0, 18, 39, 40, 70, 75, 255}) {
        SCOPED_TRACE(int(sub));
        Clear();
        // The three extra bytes show that an unlisted sub-code leaves quietly with its body
        // unread, without a RangeError.
        RouteMessage(189, Sub(sub, std::string{1, 2, 3}));
        EXPECT_TRUE(notes->texts.empty());
        EXPECT_TRUE(TakeSent().empty());
    }
    EXPECT_EQ(role().lifeSkills[0].skill, before[0].skill);
    // Here the sub-code byte itself is missing, which is an error and not an unlisted sub-code.
    EXPECT_THROW(DispatchType189(""), RangeError);
}

TEST_F(Type189, AdvancedSkillSlotsKeepTheFirstSixteenAndTheRestOfTheOldOnes) {
    // A marker in the third slot; the message below carries two entries and must not clear what
    // lies after them.
    role().lifeSkills[2] = {9, 9, 9, 9};
    DispatchType189(Sub(4, Slot(1, 3, 20, 500) + Slot(2, 4, 30, 600)));
    EXPECT_EQ(role().lifeSkills[0].skill, 3);
    EXPECT_EQ(role().lifeSkills[1].experience, 600);
    EXPECT_EQ(role().lifeSkills[2].level, 9);  // beyond the last entry: untouched

    std::string seventeen;
    // Entry i holds skill i + 1, so the sixteenth, in slot 15, holds skill 16. The seventeenth has
    // no slot and raises the error after the others are stored.
    for (int i = 0; i < 17; ++i) seventeen += Slot(1, static_cast<uint8_t>(i + 1), 1, i);
    EXPECT_THROW(DispatchType189(Sub(4, seventeen)), RangeError);
    EXPECT_EQ(role().lifeSkills[15].skill, 16);
    // A cut entry ends the message and stores nothing of itself.
    EXPECT_THROW(DispatchType189(Sub(4, Slot(5, 5, 5, 5) + "\x07")), RangeError);
    // Slot 1 still holds skill 2 from the seventeen-entry message, as the cut message had only one
    // whole entry, for slot 0.
    EXPECT_EQ(role().lifeSkills[1].skill, 2);
}

TEST_F(Type189, SecondLifeSkillTableStopsAtACutEntry) {
    // Filling the table with 7 makes the clearing visible: a slot that the message does not reach
    // must read 0, not 7.
    role().lifeSkillTier3.fill(7);
    std::string two = U8(3) + I32(300) + U8(4) + I32(400);
    // An entry is 5 bytes, a skill and a 4-byte experience. The third has only 2 of them, so the
    // first two are kept and the error follows.
    EXPECT_THROW(DispatchType189(Sub(37, two + "\x05\x01")), RangeError);
    EXPECT_EQ(role().lifeSkillTier3[0], 3);
    EXPECT_EQ(role().lifeSkillTier3Exp[1], 400);
    EXPECT_EQ(role().lifeSkillTier3[2], 0);  // cleared first, the cut entry not stored
    std::string all;
    // Eleven entries fill the table exactly, so no error is raised; the last has skill 10 and
    // experience 100.
    for (int i = 0; i < 11; ++i) all += U8(static_cast<uint8_t>(i)) + I32(i * 10);
    DispatchType189(Sub(37, all));
    EXPECT_EQ(role().lifeSkillTier3[10], 10);
    EXPECT_EQ(role().lifeSkillTier3Exp[10], 100);
}

TEST_F(Type189, ClientMarkAnswerComesFromTheSettingsOnly) {
    DispatchType189(Sub(38));
    EXPECT_TRUE(TakeSent().empty());  // no built-in answer
    SharedKeys keys;
    keys.clientMark = "\x5e\x01\x02\x03\x04\x05\x06\x07\x08";
    SetSharedKeysForTest(keys);
    DispatchType189(Sub(38, "ignored"));
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    // The answer is the nine bytes of the mark and six zero bytes, 15 in all; the text sent with
    // the request has no part in it.
    EXPECT_EQ(sent[0], keys.clientMark + std::string(6, '\0'));
}

TEST_F(Type189, SmallStateMessages) {
    struct Case {
        std::string body;
        const char* notice;
        uint8_t colour;
    };
    // The cases run in order on one role. The bank lock goes 1, 0, 2, so it ends at 2 although
    // that value gives no notice.
    const Case cases[] = {
        {Sub(71, U8(1)), "钱庄已上锁", 3},
        {Sub(71, U8(0)), "钱庄已开锁", 3},
        {Sub(71, U8(2)), "", 0},
        {Sub(61, U8(1)), "离线练功设定成功", 0},
        {Sub(61, U8(2)), "离线练功设定失败", 0},
        {Sub(61, U8(3)), "", 0},
        {Sub(72, U16(4)), "恭喜获得\"拉霸加码送\"一次机会", 0},
        {Sub(7, U8(8) + U8(8)), "", 0},  // a pair no slot holds
        {Sub(63, U8(3) + U8(1)), "删除成功", 0},
        {Sub(63, U8(3) + U8(2)), "删除失败", 0},
        {Sub(63, U8(4) + U8(1)), "加油成功", 0},
        {Sub(63, U8(4) + U8(2)), "", 0},
        {Sub(63, U8(5) + U8(1)), "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        Clear();
        DispatchType189(c.body);
        // NoticesText puts a bar after each notice, so one notice reads as its text plus "|" and
        // none reads as an empty string.
        EXPECT_EQ(NoticesText(), *c.notice ? std::string(c.notice) + "|" : "");
        // The colour list has a first element only when a notice was given.
        if (*c.notice) {
            EXPECT_EQ(notes->colours[0], c.colour);
        }
    }
    EXPECT_EQ(role().bankLock, 2);
    DispatchType189(Sub(62, U8(5)));
    DispatchType189(Sub(65, I32(-9)));
    EXPECT_EQ(role().slotPrizeFlag, 5);
    EXPECT_EQ(role().roleValueB, -9);
    // Sub-code 65 reads a 4-byte value; two bytes are too few.
    EXPECT_THROW(DispatchType189(Sub(65, U16(1))), RangeError);
}

// ---- resource zones, radar and advanced work ----

TEST_F(Type189, RadarOpensOnlyOnDataAndItsStateNeedsTheWindow) {
    DispatchType189(Sub(5, U8(4)));
    EXPECT_EQ(TheRadar().state, 0);  // no radar yet: ignored
    // Result 3 only tells the player about the limit and leaves the radar hidden; result 1 below
    // brings the kind and zone and opens the window.
    DispatchType189(Sub(1, U8(3)));
    EXPECT_EQ(NoticesText(), "你目前的资源区已经有3个了 不能在探勘了|");
    EXPECT_FALSE(TheRadar().shown);
    DispatchType189(Sub(1, U8(1) + U8(2) + U8(6) + U16(901)));
    EXPECT_TRUE(TheRadar().shown);
    EXPECT_EQ(TheRadar().kind, 6);
    EXPECT_EQ(TheRadar().zone, 901);
    Tmirv_Radar* radar = find<Tmirv_Radar>();
    ASSERT_NE(radar, nullptr);
    EXPECT_TRUE(radar->visible);
    EXPECT_EQ(radar->zone, 901);
    // The same message that was ignored at the start is stored now that the window exists.
    DispatchType189(Sub(5, U8(4)));
    EXPECT_EQ(TheRadar().state, 4);
    // The message changes only the shared radar state; the window takes it over as its level when
    // it steps.
    radar->Step(FrameTick);
    EXPECT_EQ(radar->level, 4);  // the window blinks by the distance the server last reported
}

TEST_F(Type189, ZoneAuthorisationNamesThePlayerOrTheOwnZone) {
    NamePlayer(500, "Lan");
    // Result 1 grants the zone, and result 4 means the player already has another one. Zone 33 is
    // in each body.
    auto body = [](int32_t id, uint8_t result) { return Sub(3, I32(id) + U8(result) + U16(33)); };
    DispatchType189(body(500, 1));
    // Character 501 has no known name, so the notice starts straight with the words that follow
    // the name.
    DispatchType189(body(501, 1));
    DispatchType189(body(scenetest::OwnId, 1));
    DispatchType189(body(500, 4));
    EXPECT_EQ(NoticesText(), "Lan已被授权使用此资源区|已被授权使用此资源区|你已被授权在此资源区工作|"
                             "对方在别的资源区已被授权 一个人只能被授权一个工作区|");
    EXPECT_EQ(role().workZone, 33);
    // A negative id is out of range, unlike an unknown one such as 501, which still gives a
    // notice.
    EXPECT_THROW(DispatchType189(body(-1, 1)), RangeError);
}

TEST_F(Type189, TrainingBelowFortyEssenceStopsTheWork) {
    role().lifeSkills[1] = {2, 5, 10, 100};
    Sk().autoWork = 1;
    // The pair 2 and 5 picks the slot whose level and experience are replaced. The last number
    // goes to attribute 22; at 39, one below forty, the automatic work is switched off and the
    // player is told.
    DispatchType189(Sub(8, U8(2) + U8(5) + U8(11) + I32(150) + U16(39)));
    EXPECT_EQ(role().lifeSkills[1].level, 11);
    EXPECT_EQ(role().lifeSkills[1].experience, 150);
    EXPECT_EQ(role().Attr(22), 39);
    EXPECT_EQ(Sk().autoWork, 0);
    EXPECT_EQ(NoticesText(), "精不足 无法修炼|");
}

TEST_F(Type189, WorkersFillSlotsTwoToFiveAndAFifthEndsTheMessage) {
    NamePlayer(500, "Lan");
    auto& objects = the<TDask_ItemNpcManager>();
    // AddObject gives an index, which GetObject turns into the pointer that the test goes on
    // reading after each message.
    const TDask_ItemNpc* zone = objects.GetObject(objects.AddObject(7, TDask_ItemNpc::WorkArea, 800, 800, 1, 0));
    ASSERT_NE(zone, nullptr);
    // Both ids are stored as workers, but 600 has no known name, so the list of names holds only
    // Lan.
    DispatchType189(Sub(9, U16(7) + I32(500) + I32(600)));
    EXPECT_EQ(zone->Workers, (std::array<int32_t, 4>{500, 600, 0, 0}));
    EXPECT_EQ(TheZoneWorkers().names, (std::vector<std::string>{"Lan"}));
    Tmirv_PermitWorkerForm* window = find<Tmirv_PermitWorkerForm>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(window->zone, 7);
    EXPECT_EQ(window->names, (std::vector<std::string>{"Lan"}));
    window->Close();
    the<Tzor_MenuHandler>().ProcessQueues();
    EXPECT_TRUE(TheZoneWorkers().names.empty());  // the next list starts afresh
    // Without the zone on the map the names are still listed.
    DispatchType189(Sub(9, U16(8) + I32(500)));
    EXPECT_EQ(TheZoneWorkers().names, (std::vector<std::string>{"Lan"}));
    // The window must be gone before the next message, or the last check could not show that none
    // was opened.
    find<Tmirv_PermitWorkerForm>()->Close();
    the<Tzor_MenuHandler>().ProcessQueues();
    // The first four ids are written to the zone, then the fifth raises the error before the
    // window is made.
    EXPECT_THROW(DispatchType189(Sub(9, U16(7) + I32(1) + I32(2) + I32(3) + I32(4) + I32(5))), RangeError);
    EXPECT_EQ(zone->Workers, (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(find<Tmirv_PermitWorkerForm>(), nullptr);  // four stored, not shown
}

TEST_F(Type189, RestoreRemovesTheChosenItemEvenWhenItFails) {
    Fill(Sword, 1, 0, 0, 0);
    // The item chosen for restoring is remembered here; the answer does not name it when the
    // restoring fails.
    Sk().restoreItem = {Sword, 0, 0};
    DispatchType189(Sub(10, U8(2)));
    EXPECT_EQ(NoticesText(), "还原失败|");
    EXPECT_EQ(role().CountItemSlots(Sword), 0);
    // Result 1 brings the restored item, which is added although the chosen sword is already gone.
    DispatchType189(Sub(10, U8(1) + U16(Herb) + U16(0) + U8(0)));
    EXPECT_EQ(role().CountItemSlots(Herb), 1);
}

// ---- repair between two players ----

TEST_F(Type189, RepairOfferFillsTheWindowAndACancelClosesIt) {
    NamePlayer(500, "Lan");
    DispatchType189(Sub(11, I32(500) + I32(0)));
    EXPECT_EQ(NoticesText(), "Lan要修复你的物品|");
    ASSERT_NE(TheRepairSession(), nullptr);
    ASSERT_NE(find<Tmirv_HighLevelSkillRepair>(), nullptr);
    EXPECT_TRUE(find<Tmirv_HighLevelSkillRepair>()->visible);
    // The last byte decides: 1 puts the item in the window, 0 cancels the repair, as further down.
    DispatchType189(Sub(12, U16(Sword) + U16(3) + U8(0) + U8(1)));
    DispatchType189(Sub(13, U16(58001) + U16(0) + U8(0) + U8(1)));
    DispatchType189(Sub(15, U8(1) + U16(58100) + U16(0) + U8(0) + U8(1)));
    DispatchType189(Sub(15, U8(3) + U16(58101) + U16(0) + U8(0) + U8(1)));  // no such action
    DispatchType189(Sub(16, I32(1250)));
    RepairSession& s = *TheRepairSession();
    EXPECT_EQ(s.item, (std::vector<RepairCell>{{Sword, 3, 0}}));
    EXPECT_EQ(s.tools.size(), 1u);
    EXPECT_EQ(s.crystals, (std::vector<RepairCell>{{58100, 0, 0}}));
    EXPECT_EQ(s.priceText, "1250");
    // Removes the one tool added before, found by the same item values.
    DispatchType189(Sub(14, U16(58001) + U16(0) + U8(0)));
    EXPECT_TRUE(TheRepairSession()->tools.empty());
    EXPECT_THROW(DispatchType189(Sub(16, I32(-1))), RangeError);

    Clear();
    // Both flags are set so that the check below shows the cancel clearing each of them.
    Sk().pickedTarget = Sk().pickedSelf = 1;
    DispatchType189(Sub(12, U16(Sword) + U16(3) + U8(0) + U8(0)));
    EXPECT_EQ(NoticesText(), "对方已取消要修复|");
    EXPECT_EQ(TheRepairSession(), nullptr);
    EXPECT_FALSE(Sk().pickedTarget || Sk().pickedSelf);
    // The session ends at once with the cancel, but the window stays until the queues run.
    the<Tzor_MenuHandler>().ProcessQueues();
    EXPECT_EQ(find<Tmirv_HighLevelSkillRepair>(), nullptr);
    // Without a window the grids have nowhere to go; a cancel still tells the player.
    DispatchType189(Sub(13, U16(58001) + U16(0) + U8(0) + U8(1)));
    // For sub-code 15 the cancelling last byte is 2. It adds the second notice below; the tool
    // message before it adds none.
    DispatchType189(Sub(15, U8(1) + U16(58100) + U16(0) + U8(0) + U8(2)));
    EXPECT_EQ(NoticesText(), "对方已取消要修复|对方已取消要修复|");
}

TEST_F(Type189, RepairEndByOutcomeAndSide) {
    struct Case {
        bool repairer;
        int32_t other;
        uint8_t how;
        const char* notice;
        bool open;
    };
    // Outcome 1 keeps the session open and 2 and 3 close it; 4 does nothing here. The side changes
    // the wording for 1 and 2, and the own id as the other party silences the notice.
    const Case cases[] = {
        {true, 500, 1, "对方已同意要你修复|", true},
        {false, 500, 1, "对方已同意要修复|", true},
        {true, 500, 2, "对方已拒绝要你修复|", false},
        {true, scenetest::OwnId, 2, "", false},
        {false, 500, 2, "对方已取消要修复|", false},
        {false, 500, 3, "对方断线 停止修复|", false},
        {true, scenetest::OwnId, 3, "", false},
        {true, 500, 4, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.how) + c.notice);
        DispatchType189(Sub(11, I32(scenetest::OwnId) + I32(0)));  // the own offer: no notice
        Clear();
        // This flag tells the handler that the own player is the one who repairs.
        Sk().pickedTarget = c.repairer;
        DispatchType189(Sub(17, I32(c.other) + U8(c.how)));
        EXPECT_EQ(NoticesText(), c.notice);
        EXPECT_EQ(TheRepairSession() != nullptr, c.open);
        // Outcomes 1 and 4 leave the session open, so it is closed here to let the next case start
        // with a new one.
        CloseRepair();
    }
}

// ---- pass code, titled positions, exchange codes, beads and confessions ----

TEST_F(Type189, PassCodeIndexPicksRowAndColumn) {
    // A fixed seed makes the codes repeatable; the expected ones come from PassCode under the same
    // seed.
    SetPassCodeSeed(0x2468);
    DispatchType189(Sub(64, U8(1) + U16(0x0101)));
    ASSERT_NE(find<TBolk_PassForm>(), nullptr);
    EXPECT_EQ(find<TBolk_PassForm>()->code, PassCode(1, 1));
    // Each byte of the index is one coordinate from 1 to 100: 0x64 is 100, while 0x0065 below
    // splits into 0 and 101.
    DispatchType189(Sub(64, U8(1) + U16(0x6464)));
    EXPECT_EQ(find<TBolk_PassForm>()->code, PassCode(100, 100));
    EXPECT_THROW(DispatchType189(Sub(64, U8(1) + U16(0x0065))), RangeError);
    // Letter case counts.
    std::string typed = PassCode(100, 100);
    // Swaps the case of each letter and keeps the other characters. The cast to unsigned char is
    // needed because islower is undefined for negative values.
    for (char& ch : typed) ch = static_cast<char>(std::islower(static_cast<unsigned char>(ch)) ? std::toupper(ch) : std::tolower(ch));
    EXPECT_FALSE(CheckPassCode(true, false, typed));
    EXPECT_TRUE(TakeSent().empty());
    // The right code sends one message; the wrong one before it sent nothing.
    EXPECT_TRUE(CheckPassCode(true, false, PassCode(100, 100)));
    EXPECT_EQ(TakeSent().size(), 1u);
    // The seed outlives the test, so the one from the shared keys is put back.
    SetPassCodeSeed(TheSharedKeys().passCodeSeed);
}

TEST_F(Type189, TitledPositionsNeedAllThreeRecordsAndNameTheVacantOnes) {
    std::string records;
    for (uint8_t state : {uint8_t{1}, uint8_t{0}, uint8_t{2}}) {
        // Each record is 45 bytes filled with 0x11, so a copied record can be told from an
        // untouched one. Byte 28 is the state, and from byte 29 come a 4-byte length and the name.
        std::string r(45, '\x11');
        r[28] = static_cast<char>(state);
        r.replace(29, 7, I32(3) + "Qin");
        records += r;
    }
    // Three records make 135 bytes; this body is one short.
    EXPECT_THROW(DispatchType189(Sub(67, records.substr(0, 134))), RangeError);
    EXPECT_EQ(TheTitledPositions().records[0][8], 0);  // nothing copied from a short body
    DispatchType189(Sub(67, records));
    EXPECT_EQ(TheTitledPositions().HolderName(0), "Qin");
    EXPECT_EQ(GbkToUtf8(TheTitledPositions().HolderName(1)), "从缺");
    // State 0 means vacant: its filler is not kept, while the record with state 2 keeps it.
    EXPECT_EQ(TheTitledPositions().records[1][8], 0);
    EXPECT_EQ(TheTitledPositions().records[2][8], 0x11);
    DispatchType189(Sub(67));  // only the sub-code: nothing
}

TEST_F(Type189, ExchangeResultsForTheOwnCharacterOnly) {
    auto second = [](int32_t id, uint8_t result) {
        // The whole body is 25 bytes with the result last, so the first 24 of them, used below,
        // lack just the result. The name has a length byte of 3 and fills 11 bytes.
        return Sub(68, U8(2) + I32(id) + I32(0) + U16(0) + U8(3) + "abc" + std::string(8, '\0') + U8(result));
    };
    DispatchType189(second(scenetest::OwnId, 1));
    DispatchType189(second(scenetest::OwnId, 0));
    // A result for another character gives no notice.
    DispatchType189(second(500, 1));
    DispatchType189(Sub(68, U8(3) + I32(scenetest::OwnId) + std::string(6, '\0') + I32(42)));
    EXPECT_EQ(NoticesText(), "兑换成功！|兑换失败！|获得星贝42|");
    EXPECT_THROW(DispatchType189(second(scenetest::OwnId, 1).substr(0, 24)), RangeError);
    EXPECT_THROW(DispatchType189(Sub(68, U8(3) + I32(-5))), RangeError);
}

TEST_F(Type189, BeadMarksOnCharactersOfTheScene) {
    // After the 5 come records of 6 bytes: id, bead and on or off. Bead 6 sets bit 6, which is
    // 0x40; id 999 is not on the scene and is passed over.
    DispatchType189(Sub(69, U8(5) + I32(500) + U8(6) + U8(1) + I32(999) + U8(2) + U8(1)));
    EXPECT_EQ(men().FindMan(500)->beadMarks, 0x40);
    // Kind 7 lists bare ids and sets bit 0 for each, so 0x40 becomes 0x41.
    DispatchType189(Sub(69, U8(7) + I32(500) + I32(scenetest::OwnId)));
    EXPECT_EQ(men().FindMan(500)->beadMarks, 0x41);
    EXPECT_EQ(men().FindMan(scenetest::OwnId)->beadMarks, 1);
    // Switching bead 6 off clears only its own bit: 0x41 becomes 1.
    DispatchType189(Sub(69, U8(5) + I32(500) + U8(6) + U8(0)));
    EXPECT_EQ(men().FindMan(500)->beadMarks, 1);
    EXPECT_THROW(DispatchType189(Sub(69, U8(5) + I32(500) + U8(7) + U8(1))), RangeError);
    EXPECT_THROW(DispatchType189(Sub(69, U8(7) + I32(-1))), RangeError);
}

TEST_F(Type189, ConfessionAsksOnlyAfterEnoughOnlineTime) {
    // Writes the time into the first two bytes of the record, low byte first: 1200 is 0x04B0,
    // stored as B0 and 04.
    auto online = [this](uint16_t ke) {
        role().onlineRecord.fill(0);
        role().onlineRecord[0] = static_cast<uint8_t>(ke);
        role().onlineRecord[1] = static_cast<uint8_t>(ke >> 8);
    };
    // The refusal and the acceptance differ only in the fourth byte, 2 or 1; the id of the asking
    // player follows.
    const std::string refuse = std::string{char(49), char(179), 2, 2} + I32(500);
    online(1199);
    // At 1199 the refusal goes out by itself and no question is shown; 1200 is the first value
    // that asks.
    DispatchType189(Sub(73, I32(500)));
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{refuse}));
    EXPECT_EQ(NoticesText(), "上线时数不足|");
    EXPECT_FALSE(Ask().visible);
    online(1200);
    DispatchType189(Sub(73, I32(500)));
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(Ask().visible);
    // Stands in for the player's yes; until then nothing is sent.
    OnConfessionAnswer(true, 500);
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{std::string{char(49), char(179), 2, 1} + I32(500)}));
    DispatchType189(Sub(73, I32(501)));  // not on the scene
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_THROW(DispatchType189(Sub(73, I32(-1))), RangeError);
}

}  // namespace
}  // namespace svcbench
