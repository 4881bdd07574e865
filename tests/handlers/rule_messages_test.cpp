// The battle-rule messages through their handlers: character flags (185/29) and the sub-codes of 190.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "handlers/rule_messages.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

namespace {

// One record is 6 bytes: the id in four, then kind and value in one each. The four records below
// with their leading sub-code make a body of 25 bytes.
std::string FlagRecord(int32_t id, uint8_t kind, uint8_t value) {
    std::string r;
    bytes::PutI32(r, id);
    r += static_cast<char>(kind);
    r += static_cast<char>(value);
    return r;
}

TEST(RuleMessages, CharacterFlagsReachTheFighters) {
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<TKesh_Fight> fight;
    men->ownId = 5;
    // Records name fighters by id, not by slot: id 9 sits in slot 1, and id 5 in slot 0 equals
    // ownId, which makes it the own character.
    fight->usedFighters = 2;
    fight->fighters[0].inUse = 1;
    fight->fighters[0].id = 5;
    fight->fighters[1].inUse = 1;
    fight->fighters[1].id = 9;
    const std::string body = std::string(1, '\x1d') + FlagRecord(9, 3, 1) + FlagRecord(9, 4, 1) +
                             FlagRecord(5, 10, 1) + FlagRecord(9, 11, 1);
    HandleCharacterFlags(body);
    EXPECT_EQ(fight->fighters[1].stateFlag, 1);
    EXPECT_EQ(fight->fighters[1].statusSlots[21], 1);
    EXPECT_EQ(fight->fighters[0].statusSlots[27], 0);  // never for the own character
    // A cut record rejects the whole body before anything changes.
    EXPECT_THROW(HandleCharacterFlags(std::string(1, '\x1d') + FlagRecord(9, 3, 0) + "\x01"), RangeError);
    // The whole first record would have set the flag to 0; it is still 1, so the length is checked
    // before any record is applied.
    EXPECT_EQ(fight->fighters[1].stateFlag, 1);
    EXPECT_THROW(HandleCharacterFlags(""), RangeError);

    fight->fighters[1].stateFlag = 1;
    // Sub-code 18 moves the flag of fighter 9 from 1 to 2.
    HandleBattleRuleEvent(std::string(1, '\x12'));
    EXPECT_EQ(fight->fighters[1].stateFlag, 2);
    EXPECT_THROW(HandleEffectValues(""), RangeError);
}

}  // namespace
