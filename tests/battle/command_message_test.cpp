// The command message (215): its bytes, the repeat limit, the firearm's reload, the pills, the rewrites
// of the action and the team-battle and mode-15 forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/battle_send.h"
#include "battle/command_buttons.h"
#include "battle/command_exec.h"
#include "battle/command_message.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_battle.h"
#include "net/battle_mask.h"
#include "net/msgsender.h"
#include "own_role.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"

namespace command_message_bench {

constexpr uint32_t Seed = 0x0BADF00D;
constexpr int32_t OwnId = 4711, Offset = 9;

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v)) + Le16(static_cast<uint16_t>(v >> 16)); }
std::string B(int v) { return std::string(1, static_cast<char>(v)); }

struct CommandMessageBench : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender{2'000'000u};
    Made<Tzor_Role> role;
    Made<TKesh> screen;
    Made<TKesh_Fight> fight;
    platform::ManualClock clock{7'000'000};
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    BattleMasks masks;

    void SetUp() override {
        commute->Rekey(Seed);
        TheCommandMessageState() = {};
        role->SetOwnId(OwnId);
        fight->battleKind = 1;
        fight->highestCell = 20;
        fight->randomOffset = Offset;
        Human& own = fight->fighters[0];
        own.inUse = 1;
        own.id = own.kind = OwnId;
        own.row = 3;
        own.column = 4;
        masks = MakeBattleMasks(OwnId, Offset);
    }
    void TearDown() override {
        TheBattleSendHooks() = BattleSendHooks{};
        TheCommandExecHooks() = CommandExecHooks{};
        TheCommandMessageHooks() = CommandMessageHooks{};
        TheCommandMessageState() = {};
    }
    std::vector<std::string> Queued() const { return view.Outgoing(); }
    // What one call queued: empty when it queued nothing.
    std::string Send(uint8_t selector, uint8_t byte = 0, int32_t value = 0) {
        const size_t before = Queued().size();
        BattleSendCommand(selector, byte, value);
        const std::vector<std::string> after = Queued();
        EXPECT_LE(after.size(), before + 1);
        return after.size() > before ? after.back() : std::string();
    }
    // An own attack of skill 8003 aimed at (5, 6) from the pointer cell (7, 8).
    Human& Aim(int32_t action) {
        Human& own = fight->fighters[0];
        own.actionState = 3;
        own.actionPhase = 1;
        own.actionNumber = action;
        own.areaShape = 3;
        own.actionLevel = 0x0105;
        own.actionTargetRow = 5;
        own.actionTargetColumn = 6;
        fight->hoverRow = 7;
        fight->hoverColumn = 8;
        own.facing = 6;
        return own;
    }
};

TEST_F(CommandMessageBench, TheOwnCommandHasItsTwentyNineBytesAndTheServerReadsThem) {
    Human& own = Aim(800302);
    own.hiddenWeapon.item = 16001;
    own.hiddenWeapon.value = 0x0203;
    own.hiddenWeapon.uses = 9;
    const std::string m = Send(215);
    ASSERT_EQ(m.size(), 29u);
    // Offsets from the layout: id, state, phase, action, effect kind, target row and column, selected row
    // and column masked, facing, item, value, uses, sequence, level, check.
    const std::string head = B(215) + Le32(OwnId) + B(3) + B(1) + Le32(800302) + B(3) + B(5) + B(6) +
                             B(7 ^ masks.cell) + B(8 ^ masks.cell) + B(6) + Le16(16001) + Le16(0x0203) + B(9);
    EXPECT_EQ(bytes::Hex(m.substr(0, 22)), bytes::Hex(head));
    EXPECT_EQ(bytes::GetU32(m, 22), sender->sequence);
    EXPECT_EQ(bytes::Hex(m.substr(26, 2)), bytes::Hex(Le16(0x0105)));
    EXPECT_EQ(uint8_t(m[28]), Tzor_MsgSender::CheckByte(m.substr(0, 28)));
    PracticeBattleReader reader;
    reader.checkSeed = Seed;
    reader.masks = masks;
    reader.cells = 21;
    const PracticeBattleRead read = ReadBattleMessage(m, reader);
    EXPECT_TRUE(read.ok) << read.line;
    EXPECT_EQ(own.actionState, 3);  // the state sent is put back after the send
    EXPECT_EQ(own.present, 0);
}

TEST_F(CommandMessageBench, TheSameActionWithinItsRepeatIntervalIsDroppedAndSoIsItsHitList) {
    Aim(800301);
    fight->lastActionSent = 800301;  // the action's effect has played once: the same one waits
    ASSERT_FALSE(Send(215).empty());
    const int32_t interval = fight->RepeatInterval();
    ASSERT_GE(interval, 500);
    clock.Advance(interval - 1);
    EXPECT_TRUE(Send(215).empty());
    EXPECT_TRUE(TheCommandMessageState().throttled);
    EXPECT_TRUE(Send(216).empty());  // the hit list of the dropped command is not sent either
    clock.Advance(1);
    EXPECT_FALSE(Send(215).empty());
    EXPECT_FALSE(TheCommandMessageState().throttled);
    // Another action is not held back.
    Aim(800501);
    EXPECT_FALSE(Send(215).empty());
}

TEST_F(CommandMessageBench, TheActionIsRewrittenBeforeItGoesOut) {
    struct Case {
        const char* what;
        int32_t action, weaponItem;
        uint16_t item;
        uint8_t mode, siegeRole;
        int32_t sentAction;  // 0: nothing sent
        uint8_t sentState;
    };
    const Case cases[] = {
        {"an action ending in 00 is the plain attack of the weapon's kind", 800300, 0, 0, 1, 0, 801201, 3},
        {"one of the stance skills goes out in state 16", 101901, 0, 0, 1, 0, 101901, 16},
        {"action 1 is never sent", 1, 0, 0, 1, 0, 0, 0},
        {"the siege roles attack plainly", 300101, 0, 0, 5, 1, 801201, 2},
        {"the items that help the own side", 300101, 0, 28267, 1, 0, 801001, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TheCommandMessageState() = {};
        Human& own = Aim(k.action);
        fight->battleKind = k.mode;
        own.siegeRole = k.siegeRole;
        own.hiddenWeapon.item = k.item;
        ownrole::Hold(*role, k.weaponItem);
        const std::string m = Send(215);
        if (k.sentAction == 0) {
            EXPECT_TRUE(m.empty());
            EXPECT_EQ(own.actionNumber, 390201);
            continue;
        }
        ASSERT_EQ(m.size(), 29u);
        EXPECT_EQ(bytes::GetI32(m, 7), k.sentAction);
        EXPECT_EQ(uint8_t(m[5]), k.sentState);
    }
}

TEST_F(CommandMessageBench, APillStartsItsTimerOnlyWhenItIsNotRunning) {
    Human& own = Aim(300101);
    own.hiddenWeapon.item = 28203;
    FrameTick = 1000;
    bool autoStarted = false;
    TheCommandMessageHooks().autoUsePermitted = [](uint8_t which) { return which == 0; };
    TheCommandMessageHooks().startAutoUse = [&](uint8_t which) { autoStarted = which == 0; };
    ASSERT_FALSE(Send(215).empty());
    EXPECT_TRUE(role->pillTimers[1].IsRunning(FrameTick));
    EXPECT_EQ(role->pillTimers[1].durationS, 7200);
    EXPECT_TRUE(autoStarted);
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"「练功丹」药效开始", "开始,自动使用「练功丹」"}));
    // Used again while it runs: no restart and no notice.
    notes.texts.clear();
    FrameTick = 5000;
    Aim(300201).hiddenWeapon.item = 28203;
    ASSERT_FALSE(Send(215).empty());
    EXPECT_EQ(role->pillTimers[1].startMs, 1000u);
    EXPECT_TRUE(notes.texts.empty());
}

TEST_F(CommandMessageBench, AFirearmShotCountsItsReloadAndTheThirdHitListClearsTheMarks) {
    Human& own = Aim(398001);
    own.weapon = 14901;
    own.chargeTimer.emplace();
    own.chargeRunning = 1;
    role->Equip(6, 14901, 0, 1);  // no round loaded; the worn weapon's count byte
    fight->selectedCommand = 3;
    own.gauge = 35;
    const std::string m = Send(215);
    // The empty magazine is told, yet the shot goes out.
    EXPECT_EQ(notes.texts, std::vector<std::string>{"已无弹药,请装填.."});
    ASSERT_EQ(m.size(), 29u);
    EXPECT_EQ(uint8_t(m[11]), 4);  // the shot's effect kind, at level 1
    EXPECT_EQ(bytes::GetU16(m, 26), 1);
    EXPECT_EQ(own.gauge, 35);  // the finish leaves the charged shot's command and gauge alone
    EXPECT_EQ(own.chargeRunning, 0);
    EXPECT_EQ(fight->selectedCommand, 0);
    EXPECT_EQ(TheCommandMessageState().reloadCounter, 1);

    fight->Cell(2, 2).targetMark = 1;
    fight->Cell(20, 20).areaMark = 1;
    own.actionState = 0;  // the hit lists go out empty, and count the reload on
    BattleSendCommand(223, 0, 0);
    EXPECT_EQ(TheCommandMessageState().reloadCounter, 2);
    EXPECT_EQ(fight->Cell(2, 2).targetMark, 1);
    BattleSendCommand(223, 0, 0);
    EXPECT_EQ(TheCommandMessageState().reloadCounter, 0);
    EXPECT_EQ(fight->Cell(2, 2).targetMark, 0);
    EXPECT_EQ(fight->Cell(20, 20).areaMark, 0);
}

TEST_F(CommandMessageBench, ModeFifteenSendsOnlyItsFourByteFormOrTheSafeZoneNotice) {
    fight->battleKind = 15;
    Human& own = Aim(800901);
    own.present = 1;
    // The safe zone of mode 15 is the rows below 89.
    EXPECT_EQ(bytes::Hex(Send(215)), bytes::Hex(B(155) + B(38) + B(5) + B(6)));
    EXPECT_EQ(own.present, 0);
    EXPECT_TRUE(Send(215).empty());  // the turn was used
    own.present = 1;
    own.row = 90;
    EXPECT_TRUE(Send(215).empty());
    EXPECT_EQ(notes.texts, std::vector<std::string>{"安全区域范围攻击无效"});
    EXPECT_EQ(own.present, 1);
}

TEST_F(CommandMessageBench, TheTeamBattleQueuesItsOwnForms) {
    fight->battleKind = 19;
    std::vector<uint8_t> flags;
    fight->repeatPending = true;
    TheCommandMessageHooks().setTeamCommandFlag = [&](uint8_t v) { flags.push_back(v); };
    Human& own = Aim(0);
    EXPECT_TRUE(Send(215).empty());  // no action and no continuous action: the targeting ends
    // ended as a right click ends it: the pending repeat went
    EXPECT_EQ(fight->clickButton, 1);
    EXPECT_FALSE(fight->repeatPending);
    EXPECT_EQ(flags, std::vector<uint8_t>{0});
    EXPECT_EQ(own.actionNumber, 801201);
    Aim(412301);
    const std::string m = Send(215);
    EXPECT_EQ(bytes::Hex(m), bytes::Hex(B(209) + B(7) + Le32(OwnId) + Le16(4123) + Le16(5) + Le16(6) + Le16(7) + Le16(8)));
    // A unit's command is its 209/10: id, selected cell plainly, facing.
    Human& u = fight->units[4];
    u.inUse = 1;
    u.id = 100000444;
    u.kind = 1000;
    u.actionNumber = 300101;
    u.secondTargetRow = 11;
    u.secondTargetColumn = 12;
    u.facing = 2;
    EXPECT_EQ(bytes::Hex(Send(215, 1, 4)), bytes::Hex(B(209) + B(10) + Le32(100000444) + Le16(11) + Le16(12) + B(2)));
}

TEST_F(CommandMessageBench, AUnitsCommandAndTheRidableUnitsTurn) {
    Human& u = fight->units[2];
    u.inUse = 1;
    u.id = 100000222;
    u.kind = 1000;
    u.actionState = 2;
    u.actionNumber = 300100;  // ending in 00: tier 1
    u.actionTargetRow = 9;
    u.actionTargetColumn = 10;
    u.secondTargetRow = 9;
    u.secondTargetColumn = 10;
    const std::string m = Send(215, 1, 2);
    ASSERT_EQ(m.size(), 29u);
    EXPECT_EQ(bytes::GetI32(m, 1), 100000222);
    EXPECT_EQ(bytes::GetI32(m, 7), 300101);
    EXPECT_EQ(uint8_t(m[14]), 9);  // a plain unit's selected cell goes unmasked
    // A ridable unit speaks with its owner's id, masks its cell, and only on the own turn.
    u.kind = 38179;
    u.ownerIndex = 0;
    role->serverStartedBattle = 1;
    EXPECT_TRUE(Send(215, 1, 2).empty());
    fight->fighters[0].present = 1;
    const std::string ridden = Send(215, 1, 2);
    ASSERT_EQ(ridden.size(), 29u);
    EXPECT_EQ(bytes::GetI32(ridden, 1), OwnId);
    EXPECT_EQ(uint8_t(ridden[14]), 9 ^ masks.cell);
    EXPECT_EQ(fight->fighters[0].present, 0);
    u.ownerIndex = 250;
    EXPECT_THROW(BattleSendCommand(215, 1, 2), RangeError);
    EXPECT_THROW(BattleSendCommand(215, 1, 250), RangeError);
    // The buildings never send.
    u.ownerIndex = 0;
    u.kind = 44005;
    EXPECT_TRUE(Send(215, 1, 2).empty());
}

}  // namespace command_message_bench
