// The command message through the real wiring: the battle's send slot reaches the builder, and the
// own command goes onto the connection's send queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/battle_wiring.h"
#include "base/bytes.h"
#include "base/global.h"
#include "battle/battle_send.h"
#include "battle/command_message.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "net/battle_mask.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "support/wire_fake_socket.h"

namespace {

// Sets up a one-fighter battle by hand, sends its command through the wired slot and compares the
// queued bytes with a message assembled field by field. The link, sender, role and fight must all
// be in place before the send. The fight and the command state are global, so they are reset
// before the test and again after it.
TEST(BattleCommandWiring, AnOwnCommandQueuesItsTwentyNineBytes) {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender{4'000'000u};
    Made<Tzor_Role> role;
    role->id = 6001;
    role->equipment[6] = {16001, 0x0400, 3, 0};
    commute->Rekey(77);
    WireBattle();
    TheCommandMessageState() = {};
    if (find<TKesh_Fight>()) destroy<TKesh_Fight>();
    TKesh_Fight& fight = make<TKesh_Fight>(1);
    fight.battleKind = 1;
    fight.highestCell = 30;
    fight.randomOffset = 12;
    Human& own = fight.fighters[0];
    own.inUse = 1;
    // The fighter carries the role's id, 6001, which marks it as the own one.
    own.id = own.kind = 6001;
    own.row = 10;
    own.column = 11;
    // The command as the click on a marked cell leaves it: state, action, target, facing.
    own.actionState = 2;
    own.actionNumber = 800101;
    own.actionLevel = 30;
    own.actionTargetRow = 10;
    own.actionTargetColumn = 12;
    own.facing = 6;
    fight.hoverRow = 10;
    fight.hoverColumn = 12;

    const size_t before = view.Outgoing().size();
    BattleSendCommand(215, 0, 0);
    const std::vector<std::string> out = view.Outgoing();
    ASSERT_EQ(out.size(), before + 1);
    const std::string& m = out.back();
    // Built from the own id and the fight's randomOffset of 12, so both must match the values set
    // above.
    const BattleMasks masks = MakeBattleMasks(6001, 12);
    std::string want{static_cast<char>(215)};
    bytes::PutU32(want, 6001);
    want += {2, 0};
    bytes::PutU32(want, 800101);
    // The target cell 10, 12 goes in twice, first plain and then XORed with the cell mask; the 6
    // is the facing.
    want += {0, 10, 12, static_cast<char>(10 ^ masks.cell), static_cast<char>(12 ^ masks.cell), 6, 0, 0, 0, 0, 0};
    bytes::PutU32(want, sender->sequence);
    want += {30, 0};
    // The check byte covers everything before it, so it must be appended last: 28 bytes are in
    // place and it makes the 29th.
    want.push_back(static_cast<char>(Tzor_MsgSender::CheckByte(want)));
    EXPECT_EQ(bytes::Hex(m), bytes::Hex(want));

    destroy<TKesh_Fight>();
    UnwireBattle();
    TheCommandMessageState() = {};
}

}  // namespace
