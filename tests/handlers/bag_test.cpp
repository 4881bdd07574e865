// The bag contents, items given, the learnt martial arts, wear, battle-slot arts, leaving a sect and
// opponent ratings.
#include "base/errors.h"
#include "base/gbk.h"
#include "battle/kesh_fight.h"
#include "handlers/bag.h"
#include "handlers/role.h"
#include "handlers/routing.h"
#include "handlers/worn.h"
#include "items_fixture.h"
#include "support/captured_notices.h"

namespace {

using namespace itemstest;

// The tests feed raw message bodies to the bag and role handlers and then read the shared role's
// slots, skills, attributes and the notices shown. Most call a handler directly, while leaving a
// sect goes in through RouteMessage with its message number. Several bodies are cut short or carry
// leftovers, to pin down which entries are already applied when the RangeError is thrown.
struct BagMessages : ItemBench {};

// Builds a flag byte and four raw bytes. The flag picks the reading: 0xFFFFFFFF is 4294967295 with
// flag 1 and -1 with flag 0.
std::string Tagged(uint8_t flag, uint32_t raw) {
    std::string s(1, char(flag));
    bytes::PutU32(s, raw);
    return s;
}

TEST_F(BagMessages, BagContentsSkipTheirHeadAndFillTheBag) {
    // The nine head bytes are non-zero so that reading them as an item would show up in the
    // counts.
    HandleBagContents(std::string(9, '\x7') + Triple(20001, 3) + Triple(45001) + Triple(20001, 3));
    EXPECT_EQ(Held(20001), 2);
    EXPECT_EQ(Held(45001), 1);
    EXPECT_THROW(HandleBagContents(std::string(8, '\0')), RangeError);
    // Two stray bytes cannot form an entry and throw, but the 45001 before them is already in the
    // bag. The count goes from 1 to 2, which also shows that a second contents message adds to the
    // bag instead of clearing it.
    EXPECT_THROW(HandleBagContents(std::string(9, '\0') + Triple(45001) + "\x01\x02"), RangeError);
    EXPECT_EQ(Held(45001), 2);
}

TEST_F(BagMessages, ItemZeroNeverFillsOrEmptiesASlot) {
    role().AddItem(11001, 0, 0, 1);
    // An emptied slot holds item 0, so a search for item 0 could match it. The counts are set to 0
    // by hand to agree with the slot, and each call below must leave them there.
    role().Page(1).slots[0].item = 0; // an emptied slot below the length
    role().Page(1).count = 0;
    role().totalCount = 0;
    HandleItemsGiven(Triple(0) + "\x02");
    HandleItemReceived(Triple(0, 0, 0) + "\x03");
    HandleWornItems(Id(scenetest::OwnId) + std::string(1, '\x01') + Triple(0, 0, 0));
    role().ChangeItemCount(0, -2, 0);
    EXPECT_EQ(role().Page(1).count, 0);
    EXPECT_EQ(role().totalCount, 0);
}

TEST_F(BagMessages, GivenItemsArriveCountTimesAndTheWarningLetterIsAnnounced) {
    // Each entry is a triple and a count byte. The last count is 0 and adds nothing; it is built
    // with std::string(1, '\0') because a "\0" literal would append no byte.
    HandleItemsGiven(Triple(20001) + "\x03" + Triple(58119) + "\x01" + Triple(45001) + std::string(1, '\0'));
    EXPECT_EQ(Held(20001), 3);
    EXPECT_EQ(Held(58119), 1);
    EXPECT_EQ(Held(45001), 0);
    EXPECT_EQ(Notices(), std::vector<std::string>{"你的师父寄警告函给你  "_gbk});
}

TEST_F(BagMessages, TheArtsListTakesWholeEntriesUpToFifty) {
    std::string body;
    for (uint16_t i = 1; i <= 2; ++i) {
        // One entry is eight bytes: skill, level and a signed experience.
        bytes::PutU16(body, uint16_t(1000 + i));
        bytes::PutU16(body, uint16_t(i * 10));
        bytes::PutI32(body, -int32_t(i));
    }
    // The four trailing bytes are half an entry. They are dropped without an error, unlike the
    // leftovers of the bag contents.
    HandleMartialArtsList(body + "\x01\x02\x03\x04");
    EXPECT_EQ(role().skills[1].skill, 1002);
    EXPECT_EQ(role().skills[1].level, 20);
    EXPECT_EQ(role().skills[1].experience, -2);
    EXPECT_EQ(role().skills[2].skill, 0);
    EXPECT_EQ(role().GetSkillLevel(1001), 10);

    std::string many;
    // Sixty entries are sent, but the list has room for fifty; the rest are ignored without a
    // throw.
    for (uint16_t i = 1; i <= 60; ++i)
        many += bytes::Of({i, 0, 1, 0, 0, 0, 0, 0});
    HandleMartialArtsList(many);
    EXPECT_EQ(role().skills[49].skill, 50);
    EXPECT_EQ(role().Attr(180), 50);
    // An empty body is a valid list and clears the arts learnt before.
    HandleMartialArtsList("");
    EXPECT_EQ(role().skills[0].skill, 0);
}

TEST_F(BagMessages, FlaggedAttributesReadSignedOrUnsigned) {
    // 43 is an unsigned 32-bit attribute: -1 does not fit it and ends the message, the earlier entry stays.
    HandleAttributeList(std::string(1, char(43)) + Tagged(1, 0xFFFFFFFF));
    EXPECT_EQ(role().Attr(43), 4294967295LL);
    EXPECT_EQ(Tzor_Role::ReadTaggedValue(Tagged(0, 0xFFFFFFFF)), -1);
    // Entries are applied one by one: the 5 is stored before the second entry throws, so it is
    // what remains.
    EXPECT_THROW(HandleAttributeList(std::string(1, char(43)) + Tagged(1, 5) + std::string(1, char(43)) +
                                     Tagged(0, 0xFFFFFFFF)),
                 RangeError);
    EXPECT_EQ(role().Attr(43), 5);
}

// The body names the item with its uses before the hit, then the uses now.
TEST_F(BagMessages, WearWarnsAndSetsTheUsesOfTheWornItem) {
    CapturedNotices notes;
    role().equipment[6] = {11001, 2, 50, 0};
    HandleEquipmentWear(Triple(11001, 2, 50) + "\x09");
    EXPECT_EQ(role().equipment[6].uses, 9);
    EXPECT_TRUE(notes.texts.empty());
    // The uses before the hit must now be 9, the value the previous message left. Dropping to 3
    // warns, while dropping to 9 did not.
    HandleEquipmentWear(Triple(11001, 2, 9) + "\x03");
    EXPECT_EQ(role().equipment[6].uses, 3);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"i11001" + " 快要损坏"_gbk});
    EXPECT_EQ(notes.colours, std::vector<uint8_t>{1});
    HandleEquipmentWear(Triple(11001, 3, 3) + "\x02"); // another value: not the worn one
    HandleEquipmentWear(Triple(11001, 2, 4) + "\x02"); // other uses before: not the worn one
    EXPECT_EQ(role().equipment[6].uses, 3);
    // The byte with the uses now is missing.
    EXPECT_THROW(HandleEquipmentWear(Triple(11001, 2, 1)), RangeError);
}

TEST_F(BagMessages, ArtSlotsRepeatWithANoticeAndRefreshTheBattle) {
    struct Fight : TKesh_Fight {
        int assigned = 0;
        void AssignSkillsToCommands() override { ++assigned; }
    };
    int rebuilt = 0;
    helpers.rebuildSkillLists = [&] { ++rebuilt; };
    // The subclass is registered as the TKesh_Fight instance, so the handler reaches the counting
    // override through the base type.
    auto& fight = static_cast<Fight&>(make<TKesh_Fight, Fight>());
    // Slot 2 takes art 0x2710, low byte first, which is 10000 and lands in attribute 87.
    HandleArtSlot(bytes::Of({2, 0x10, 0x27}));
    // Repeating the same art brings the failure notice, yet the skill lists and the battle
    // commands are still refreshed, hence both counters at 2.
    HandleArtSlot(bytes::Of({2, 0x10, 0x27}));
    EXPECT_EQ(role().Attr(87), 10000);
    EXPECT_EQ(Notices(), std::vector<std::string>{"武功切换失败, 请稍候再试"_gbk});
    EXPECT_EQ(rebuilt, 2);
    EXPECT_EQ(fight.assigned, 2);
    EXPECT_THROW(HandleArtSlot(bytes::Of({15, 1, 0})), RangeError); // no such slot
    EXPECT_THROW(HandleArtSlot(bytes::Of({1, 1})), RangeError);
    destroy<TKesh_Fight>();
}

TEST_F(BagMessages, LeavingASectByResult) {
    // Group-3 items name their sect in the record's effect-1 value: 11500 and 11501 are sect 3's (the
    // player's), 11502 sect 4's.
    int32_t row = 40;
    for (auto [number, sect] : {std::pair<uint16_t, int32_t>{11500, 3}, {11501, 3}, {11502, 4}}) {
        fixtures::ItemSpec s = fixtures::MakeItem(number, "s" + std::to_string(number), 1, 100, 1);
        s.group = 3;
        s.effectValue = sect;
        (*items)->SetRecord(row++, fixtures::ItemRecordBytes(s));
    }
    // The expected state after each result, starting from five 58137, three sect items, level 11
    // and sect 3. Results 1 and 5 clear the sect and differ in the level, 5 against 11. Result 4
    // removes the items but keeps the sect and all five letters. Result 3 only lowers the level to
    // 8, and 2 and 6 change nothing.
    struct Case {
        uint8_t result;
        int letters, sectItems;
        int64_t level, sect;
        bool ownSectItemsGo;
        std::vector<std::string> notices;
    };
    const std::string left = "你已经脱离门派"_gbk;
    const Case cases[] = {
        {1, 1, 1, 5, 0, true, {left}},  {2, 5, 3, 11, 3, false, {"无法背叛门派"_gbk}},
        {3, 5, 3, 8, 3, false, {}},     {4, 5, 1, 5, 3, true, {left}},
        {5, 1, 1, 11, 0, true, {left}}, {6, 5, 3, 11, 3, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.result));
        // A fresh role for each case, so items and attributes left by one result cannot affect the
        // next.
        make<Tzor_Role>().id = scenetest::OwnId;
        the<Tzor_NoteForm>().notices.clear();
        for (int i = 0; i < 5; ++i)
            role().AddItem(58137, 0, 0, 1);
        for (uint16_t item : {53818, 53842, 53843, 11500, 11502})
            role().AddItem(item, 0, 0, 1);
        // A worn item of the player's own sect has to go together with the one in the bag.
        role().equipment[1].item = 11501;
        role().StoreAttr(100, 11);
        role().SetSect(3);
        int pending = 0;
        // Set again in each pass, because the lambda refers to that pass's own counter.
        helpers.clearFactionPending = [&] { ++pending; };
        RouteMessage(124, std::string(1, char(c.result)));
        EXPECT_EQ(Held(58137), c.letters);
        EXPECT_EQ(Held(53818) + Held(53842) + Held(53843), c.sectItems);
        EXPECT_EQ(Held(11500), c.ownSectItemsGo ? 0 : 1);
        EXPECT_EQ(role().equipment[1].item, c.ownSectItemsGo ? 0 : 11501);
        EXPECT_EQ(Held(11502), 1); // another sect's item stays
        EXPECT_EQ(role().Attr(100), c.level);
        EXPECT_EQ(role().GetSect(), c.sect);
        EXPECT_EQ(Notices(), c.notices);
        EXPECT_EQ(pending, c.result == 1 || c.result == 3 || c.result == 4 || c.result == 5 ? 1 : 0);
    }
}

TEST_F(BagMessages, OpponentRatingsNameTheTarget) {
    // The body carries only the rating, so the name comes from this helper.
    helpers.commandTargetName = [] { return std::string("wolf"); };
    for (uint8_t r : {0, 1, 2, 3, 7, 10})
        HandleOpponentRating(std::string(1, char(r)));
    // Six ratings give four notices: two of them say nothing, and the last text does not use the
    // name.
    EXPECT_EQ(Notices(), (std::vector<std::string>{"wolf" + "简直就是不堪一击!"_gbk,
                                                   "你赤手空拳就可以打败 "_gbk + "wolf" + "这种对手"_gbk,
                                                   "嘿嘿! 这下看 "_gbk + "wolf" + "要往哪里跑?"_gbk,
                                                   "你需要些运气才能打败这样的敌人..."_gbk}));
    EXPECT_THROW(HandleOpponentRating(""), RangeError);
}

} // namespace
