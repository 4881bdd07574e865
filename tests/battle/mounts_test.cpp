// Mounts and captured units: linking a mount to its rider and separating them, keeping the two on one
// cell, ending automatic mode while mounted, leading a captured unit to its goal and its escape with a
// notice cut on a character boundary.
#include <gtest/gtest.h>

#include <string>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/mounts.h"
#include "support/captured_notices.h"

namespace {

// Units of this kind can be mounted. The tests set it against kind 40000, which can have an owner
// but is not ridable.
constexpr int32_t Ridable = 38179;

struct MountsBench : ::testing::Test {
    TKesh_Fight* fight = nullptr;
    void SetUp() override {
        fight = &make<TKesh_Fight>();
        // The view is moved away from 0 so that a position which forgets to subtract it shows up
        // as wrong.
        fight->viewX = 10;
        fight->viewY = 5;
        Human& own = fight->fighters[0];
        own.inUse = 1;
        // A unit finds its rider by comparing its ownerId with the fighters' kind, so the tests
        // pass 1000 for the own fighter and 2000 for the other.
        own.id = own.kind = 1000;
        own.camp = 1;
        own.row = 10;
        own.column = 11;
        own.moveValue = 7;
        own.moveRange = 4;
        Human& other = fight->fighters[1];
        other.inUse = 1;
        other.id = other.kind = 2000;
        other.row = 20;
        other.column = 21;
        other.facing = 3;
        fight->usedFighters = 2;
    }
    void TearDown() override { destroy<TKesh_Fight>(); }
    // Writes only these four fields and keeps the rest of the entry. A test that uses an index
    // again must itself reset fields such as captured, escaped or the cell.
    Human& Unit(int32_t i, int32_t kind, int32_t ownerId = 0) {
        Human& u = fight->units[static_cast<size_t>(i)];
        u.inUse = u.present = 1;
        u.kind = kind;
        u.ownerId = ownerId;
        return u;
    }
    void CellAt(int32_t row, int32_t column, int32_t x, int32_t y) {
        fight->Cell(row, column).screenX = x;
        fight->Cell(row, column).screenY = y;
    }
};

TEST_F(MountsBench, TheOwnFighterMountsRidesAndDismountsOnTheMountsCell) {
    Human& own = fight->fighters[0];
    Human& mount = Unit(3, Ridable, 1000);
    // Differs from the rider's 4, so the check below proves that attaching overwrites the mount's
    // range with the rider's.
    mount.moveRange = 2;
    BattleAttachUnitToOwner(*fight, 3);
    EXPECT_EQ(mount.ownerIndex, 0);
    EXPECT_EQ(own.mountIndex, 3);
    EXPECT_EQ(mount.row, 10);
    EXPECT_EQ(mount.column, 11);
    EXPECT_EQ(mount.moveValue, 7);
    EXPECT_EQ(mount.moveRange, 4);
    EXPECT_EQ(own.carried, 1);  // the mount is drawn and targeted while ridden
    EXPECT_EQ(mount.carried, 0);

    // The mount moves; the own fighter follows it.
    mount.row = 12;
    mount.column = 13;
    mount.facing = 5;
    mount.gauge = 20;
    // Deliberately not the point that belongs to the cell, so the checks can tell a position
    // copied from the mount from one worked out from the cell.
    mount.screenX = 300;
    mount.screenY = 200;
    CellAt(12, 13, 500, 400);
    BattleSyncOwnFromUnit(*fight, 3);
    // Worked out from the cell and the view, 500 - 81 - 10 = 409, and not copied from the mount's
    // 300.
    EXPECT_EQ(own.screenX, 500 - 81 - 10);
    EXPECT_EQ(own.targetX, 500 - 81 - 10);
    EXPECT_EQ(own.screenY, 400 - 91 - 5);
    EXPECT_EQ(own.targetY, 400 - 91 - 5);
    EXPECT_EQ(own.row, 12);
    EXPECT_EQ(own.column, 13);
    EXPECT_EQ(own.facing, 5);

    // Cleared so that the values checked after the separation must come from BattleDetachUnit and
    // not from the sync before it.
    own.targetX = own.targetY = 0;
    BattleDetachUnit(*fight, 3);
    EXPECT_EQ(mount.carried, 1);
    EXPECT_EQ(own.carried, 0);
    EXPECT_EQ(own.gauge, 20);
    // The shown point is taken from the mount, 300 and 200, while the target is worked out from
    // the cell, 409 and 304.
    EXPECT_EQ(own.screenX, 300);
    EXPECT_EQ(own.screenY, 200);
    EXPECT_EQ(own.targetX, 409);
    EXPECT_EQ(own.targetY, 304);
    EXPECT_GT(fight->Occupancy(12, 13)[1], 0);  // the own footprint stands on its new cell
    EXPECT_EQ(own.mountIndex, -1);
    EXPECT_EQ(mount.ownerIndex, -1);
    // The owner's id goes along with both indexes, so neither side still names the other.
    EXPECT_EQ(mount.ownerId, 0);
}

TEST_F(MountsBench, AnotherOwnersMountLinksToItsRiderOrOnlyHidesAndFollowsOnlyWhenRidable) {
    Human& own = fight->fighters[0];
    Human& other = fight->fighters[1];
    Human& theirs = Unit(4, Ridable, 2000);
    BattleAttachUnitToOwner(*fight, 4);
    EXPECT_EQ(theirs.ownerIndex, 1);
    EXPECT_EQ(other.mountIndex, 4);
    // The reverse of the own mount: here the mount gets the carried flag, and for the own fighter
    // it was the rider.
    EXPECT_EQ(theirs.carried, 1);
    EXPECT_EQ(own.carried, 0);

    Human& stray = Unit(5, Ridable, 3000);  // no fighter of that kind
    stray.row = 7;
    BattleAttachUnitToOwner(*fight, 5);
    // The flag is set even though no rider was found, but no link is made and the cell stays as it
    // was.
    EXPECT_EQ(stray.carried, 1);
    EXPECT_EQ(stray.ownerIndex, -1);
    EXPECT_EQ(stray.row, 7);
    Human& cart = Unit(6, 40000, 2000);  // not ridable: not attached
    BattleAttachUnitToOwner(*fight, 6);
    EXPECT_EQ(cart.carried, 0);
    EXPECT_EQ(cart.ownerIndex, -1);

    // The mount is put on its rider's cell.
    CellAt(20, 21, 600, 300);
    theirs.row = theirs.column = 0;
    theirs.atRest = 1;
    // The index here is the rider's in the fighters table, while BattleSyncOwnFromUnit takes the
    // unit's.
    BattleSyncLinkedUnit(*fight, 1);
    EXPECT_EQ(theirs.row, 20);
    EXPECT_EQ(theirs.column, 21);
    EXPECT_EQ(theirs.facing, 3);
    EXPECT_EQ(theirs.targetX, 600 - 81 - 10);
    EXPECT_EQ(theirs.targetY, 300 - 91 - 5);
    // Putting the mount on the cell also starts it moving: the rest flag set above is cleared and
    // the state becomes 1.
    EXPECT_EQ(theirs.actionState, 1);
    EXPECT_EQ(theirs.atRest, 0);
    // Links the rider by hand to the cart, which is not ridable. The sync checks the kind again
    // and leaves the cart's cell alone.
    other.mountIndex = 6;
    BattleSyncLinkedUnit(*fight, 1);
    EXPECT_EQ(cart.row, 0);
    other.mountIndex = 4;

    // Detaching it clears the links only; the own fighter is untouched.
    own.gauge = 9;
    BattleDetachUnit(*fight, 4);
    EXPECT_EQ(other.mountIndex, -1);
    EXPECT_EQ(theirs.ownerIndex, -1);
    EXPECT_EQ(theirs.ownerId, 0);
    // Only the links go. The flag set on attaching stays.
    EXPECT_EQ(theirs.carried, 1);
    EXPECT_EQ(own.gauge, 9);
    EXPECT_EQ(own.row, 10);

    // Indexes outside the tables change nothing.
    BattleAttachUnitToOwner(*fight, 250);
    BattleSyncLinkedUnit(*fight, -1);
    other.mountIndex = 250;
    BattleSyncLinkedUnit(*fight, 1);
    // A link outside the units table is left as it is, not reset to -1.
    EXPECT_EQ(other.mountIndex, 250);
}

TEST_F(MountsBench, AClickWhileMountedEndsAutomaticModeUnlessConfused) {
    CapturedNotices notices(CapturedNotices::Keep::Utf8);
    Human& own = fight->fighters[0];
    Unit(3, Ridable, 1000);
    Unit(4, 40000, 1000);
    struct Case {
        int32_t mount;
        uint16_t confusion;
        uint8_t automaticAfter;
    };
    // No mount, a mount that is not ridable, a ridable one while confused, and a ridable one
    // without confusion. Only the last ends automatic mode.
    const Case cases[] = {{-1, 0, 1}, {4, 0, 1}, {3, 1, 1}, {3, 0, 0}};
    for (const Case& c : cases) {
        own.mountIndex = c.mount;
        own.statusSlots[10] = c.confusion;
        fight->automaticMode = 1;
        BattleScreen().BattleMouseDown(700, 700, 0);  // a click on the field
        EXPECT_EQ(fight->automaticMode, c.automaticAfter) << c.mount << " " << c.confusion;
    }
    // One notice for four clicks: the three that leave the mode on say nothing.
    ASSERT_EQ(notices.texts.size(), 1u);
    EXPECT_EQ(notices.texts[0], "自动功能取消");
    EXPECT_EQ(notices.colours[0], 0);
}

TEST_F(MountsBench, ACapturedUnitIsLedToTheCaptureGoal) {
    fight->captureGoalRow = 30;
    fight->captureGoalColumn = 31;
    CellAt(5, 6, 200, 150);
    Human& horse = Unit(7, 40118);
    horse.captured = 1;
    horse.row = 5;
    horse.column = 6;
    horse.targetIndex = 12;
    // The three results start with values other than the expected ones, so the checks show that
    // the call wrote them.
    uint8_t moved = 0;
    int32_t row = 1, column = 2;
    BattlePlaceCapturedUnit(*fight, 7, moved, row, column);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(row, 30);
    EXPECT_EQ(column, 31);
    // The view is not subtracted here, unlike for a mount and its rider: 200 - 81 = 119, although
    // viewX is 10.
    EXPECT_EQ(horse.targetX, 200 - 81);
    EXPECT_EQ(horse.targetY, 150 - 91);
    EXPECT_EQ(horse.behaviourClass, 7);
    EXPECT_EQ(horse.targetIndex, -1);

    struct Case {
        int32_t kind;
        uint8_t captured, escaped;
        int32_t goalRow;
    };
    // Each entry breaks one condition: already escaped, not captured, a kind above or below those
    // that are led, and a goal row of 251.
    const Case untouched[] = {{40118, 1, 1, 30}, {40118, 0, 0, 30}, {40123, 1, 0, 30}, {40115, 1, 0, 30},
                              {40118, 1, 0, 251}};
    for (const Case& c : untouched) {
        horse.kind = c.kind;
        horse.captured = c.captured;
        horse.escaped = c.escaped;
        fight->captureGoalRow = c.goalRow;
        // Set back for each entry, since the call leaves moved and row untouched when it does
        // nothing.
        moved = 0;
        row = 1;
        BattlePlaceCapturedUnit(*fight, 7, moved, row, column);
        EXPECT_EQ(moved, 0) << c.kind;
        EXPECT_EQ(row, 1) << c.kind;
    }
}

TEST_F(MountsBench, ACapturedUnitWithoutOwnerEscapesOverAnExitWithItsNameCutWhole) {
    fight->Deploy(2, 3)->exit = 1;
    struct Case {
        std::string name, notice;  // UTF-8
    };
    const Case cases[] = {
        {"马", "马逃跑"},
        // 22 bytes: the name and the first character of the word make 24.
        {"一二三四五六七八九十百", "一二三四五六七八九十百逃"},
        // 23 bytes: the 24th byte opens a character, which is left out whole.
        {"a一二三四五六七八九十百", "a一二三四五六七八九十百"},
        // 25 bytes: the cut falls inside the name's own last character.
        {"a一二三四五六七八九十百千", "a一二三四五六七八九十百"},
    };
    for (const Case& c : cases) {
        // Made anew for each case so that exactly one text is expected. The texts stay in GBK
        // because the limit of 24 counts GBK bytes, two for each Chinese character.
        CapturedNotices notices(CapturedNotices::Keep::Gbk);
        Human& horse = Unit(8, 40120);
        horse.captured = 1;
        // The pass before left this same entry escaped and no longer captured, and Unit does not
        // undo that.
        horse.escaped = 0;
        horse.row = 2;
        horse.column = 3;
        horse.name = platform::Utf8ToGbk(c.name);
        fight->changeFlags = {};
        BattleCheckCapturedEscape(*fight, 8);
        ASSERT_EQ(notices.texts.size(), 1u) << c.name;
        EXPECT_EQ(notices.texts[0], platform::Utf8ToGbk(c.notice)) << c.name;
        EXPECT_LE(notices.texts[0].size(), 24u);
        EXPECT_EQ(horse.captured, 0);
        EXPECT_EQ(horse.escaped, 1);
        EXPECT_EQ(horse.present, 0);
        EXPECT_EQ(fight->changeFlags, (std::array<uint8_t, 3>{1, 1, 1}));
    }

    // An owner, a cell without exit, or a unit not captured: no escape.
    CapturedNotices notices;
    struct Stay {
        int32_t ownerId, column, kind;
    };
    // All three are marked captured. What holds them is the owner, column 4 without an exit, and
    // kind 40200, in that order.
    for (const Stay& s : {Stay{1000, 3, 40120}, Stay{0, 4, 40120}, Stay{0, 3, 40200}}) {
        Human& horse = Unit(9, s.kind, s.ownerId);
        horse.captured = 1;
        horse.row = 2;
        horse.column = static_cast<uint8_t>(s.column);
        BattleCheckCapturedEscape(*fight, 9);
        EXPECT_EQ(horse.captured, 1);
        EXPECT_EQ(horse.present, 1);
    }
    BattleCheckCapturedEscape(*fight, 250);
    EXPECT_TRUE(notices.texts.empty());
}

}  // namespace
