// The own role: the entry message, attribute lists, counting, adding, removing and packing.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "devserver/practice_scene.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/scripted_role_host.h"
#include "support/table_writer.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// Items of known kinds: page 1 (kind 1), page 2 (10), page 3 (30), page 4 (34), page 5 (40), no page (48).
struct RoleFixture : ::testing::Test {
    Made<Tzor_ItemTable> items;
    Made<Tzor_Role> role;
    ScriptedRoleHost host;
    CapturedNotices captured;
    std::vector<std::string>& notices = captured.texts;
    void SetUp() override {
        int32_t row = 1;
        for (auto [number, kind] : std::initializer_list<std::pair<uint16_t, uint8_t>>{
                 {11001, 1}, {11178, 1}, {20001, 10}, {40331, 30}, {45001, 30}, {58119, 38}, {58137, 38},
                 {34001, 34}, {50060, 40}, {50521, 40}, {48001, 48}, {16013, 1}}) {
            const fixtures::ItemSpec s = fixtures::MakeItem(number, "i" + std::to_string(number), kind, 100, 2);
            items->SetRecord(row++, fixtures::ItemRecordBytes(s));
        }
    }
    static std::string Tagged(int64_t v) {
        std::string s(1, v > INT32_MAX ? '\1' : '\0');
        bytes::PutU32(s, static_cast<uint32_t>(v));
        return s;
    }
};

TEST_F(RoleFixture, EntryMessageFillsBagEquipmentAndAttributes) {
    PracticeRole sent;
    sent.bag = {{11001, 0, 50}, {11001, 0, 50}, {20001, 3, 1}, {48001, 0, 1}, {58119, 0, 1}, {58119, 0, 1},
                {50521, 0, 2}, {50060, 0, 2}};
    sent.worn[5] = {11001, 0, 50};
    sent.attrs = {{43, 3'000'000'000LL}, {60, 4'000'000'000LL}, {69, -2000}, {80, 32767}, {190, 30}, {202, 250}};
    sent.statuses[10] = 1;
    sent.gameMaster = 1;
    sent.experienceOverflow = 2;
    role->ReadEnterGame(EnterWorldBagPart(sent) + EnterWorldStatsPart(sent));

    EXPECT_EQ(role->Page(1).count, 1);  // the worn sword's copy left the bag; pages were packed
    EXPECT_EQ(role->Page(1).length, 1);
    EXPECT_EQ(role->Page(2).slots[0].value, 3);
    EXPECT_EQ(role->Page(3).count, 2);
    EXPECT_EQ(role->totalCount, 6);  // the kind-48 item takes no page, the worn copy left
    EXPECT_EQ(role->equipment[6].item, 11001);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "目前身上有"_gbk + "2" + "封警告函，超过三封就被开除，慎思..."_gbk);
    EXPECT_EQ(role->Attr(43), 3'000'000'000LL);
    EXPECT_EQ(role->Money(), 4'000'000'000u);
    EXPECT_TRUE(role->CompareAttribute(60, 0, 3'000'000'000LL));
    EXPECT_EQ(role->Attr(69), -2000);
    EXPECT_EQ(role->Attr(80), 32767);
    EXPECT_EQ(role->statuses[10], 1);
    EXPECT_EQ(role->gameMaster, 1);
    EXPECT_EQ(role->combatExperienceOverflow, 2);
    EXPECT_EQ(role->GetCostumeMarker(), 2);  // 50521 sits first on page 5
    EXPECT_EQ(role->GetLifeSkillTitle(), 6 * 10 + 10);

    // A stats block cut short is a range error.
    Made<Tzor_Role> fresh;
    EXPECT_THROW(fresh->ReadStats(StatsBlockBytes(sent).substr(0, 500)), RangeError);
}

TEST_F(RoleFixture, StatsOfMessages29And159RefuseExperienceAboveTheSignedRange) {
    PracticeRole sent;
    sent.attrs = {{43, 2'147'483'647LL}, {24, 77}};
    role->ReadBagAndStats(EnterWorldBagPart(sent).substr(0, 2) + StatsBlockBytes(sent));
    EXPECT_EQ(role->Attr(43), 2'147'483'647LL);
    role->ReadStats(StatsBlockBytes(sent));
    EXPECT_EQ(role->Attr(24), 77);
    // One more: both messages are abandoned at the experience; the fields before it stay.
    sent.attrs = {{43, 2'147'483'648LL}, {24, 78}};
    EXPECT_THROW(role->ReadStats(StatsBlockBytes(sent)), RangeError);
    EXPECT_EQ(role->Attr(24), 78);
    EXPECT_EQ(role->Attr(43), 2'147'483'647LL);
    EXPECT_THROW(role->ReadBagAndStats(EnterWorldBagPart(sent).substr(0, 2) + StatsBlockBytes(sent)), RangeError);
}

TEST_F(RoleFixture, AttributeListsCheckWidthsAndKeepEarlierEntries) {
    // 123: code 30 (u8) then 256 for code 31: the first stays, the second raises.
    std::string list = std::string(1, char(30)) + Tagged(200) + std::string(1, char(31)) + Tagged(256);
    EXPECT_THROW(role->ReadAttributeList(list), RangeError);
    EXPECT_EQ(role->Attr(30), 200);
    EXPECT_EQ(role->Attr(31), 0);
    EXPECT_THROW(role->ReadAttributeList(std::string(1, char(69)) + Tagged(40000)), RangeError);
    role->ReadAttributeList(std::string(1, char(60)) + Tagged(3'000'000'000LL));
    EXPECT_EQ(role->Money(), 3'000'000'000u);
    // Plain setter ignores codes outside its column.
    role->ReadAttributeList(std::string(1, char(53)) + Tagged(9) + std::string(1, char(85)) + Tagged(9));
    EXPECT_EQ(role->Attr(53), 0);
    EXPECT_EQ(role->Attr(85), 0);
    EXPECT_THROW(role->ReadAttributeList(std::string(3, '\0')), RangeError);  // a cut entry

    // 114: status index 28 is out of range; 118: group 100 level and probe field 3.
    EXPECT_THROW(role->ReadStatusList(std::string{char(62), char(28)} + Tagged(1)), RangeError);
    role->ReadStatusList(std::string{char(62), char(4)} + Tagged(-3));
    EXPECT_EQ(role->statuses[4], -3);
    role->ReadSkillList(std::string{char(100), char(5), char(1)} + Tagged(50));
    EXPECT_TRUE(role->CompareAttribute(120, 0, 50));  // the inner-power group, as code 110
    role->ReadSkillList(std::string{char(181), char(0), char(4)} + Tagged(777));
    EXPECT_EQ(role->skills[0].skill, 777);
    EXPECT_THROW(role->ReadSkillList(std::string{char(181), char(50), char(1)} + Tagged(1)), RangeError);
}

TEST_F(RoleFixture, ComparisonsFollowTheCodeSpace) {
    role->StoreAttr(230, 5);
    EXPECT_FALSE(role->CompareAttribute(230, 2, 5));  // face is never compared
    role->StoreAttr(30, 10);
    role->StoreAttr(36, 10);
    role->SetAttributeExtended(53, 7);
    EXPECT_TRUE(role->CompareAttribute(53, 2, 10 * 5 + 10 * 3 + 7));  // the whole capacity
    EXPECT_FALSE(role->CompareAttribute(21, 7, 0));
    // A skill not learnt passes "below" and "not equal" only.
    EXPECT_TRUE(role->CompareSkillLevel(9, 1, 10));
    EXPECT_TRUE(role->CompareSkillLevel(9, 3, 10));
    EXPECT_FALSE(role->CompareSkillLevel(9, 0, 0));
}

TEST_F(RoleFixture, CarryingCapacity) {
    role->StoreAttr(30, 10);
    role->StoreAttr(36, 10);
    EXPECT_EQ(role->GetMaxLoad(), 80);
    role->AddItem(40331, 0, 0, 1);
    role->AddItem(40331, 0, 0, 1);
    EXPECT_EQ(role->GetMaxLoad(), 180);  // two copies count once
    role->Page(3).slots[0].state = 4;
    EXPECT_EQ(role->GetMaxLoad(), 80);
    role->Page(3).slots[0].state = 17;
    EXPECT_EQ(role->GetMaxLoad(), 180);
    role->StoreAttr(65, 15);
    for (auto [level, extra] : {std::pair{12, 0}, {13, 2}, {25, 4}, {37, 6}}) {
        role->StoreAttr(73, level);
        EXPECT_EQ(role->GetMaxLoad(), 180 + extra) << level;
    }
    role->currentPet = 1;
    role->pets[1].kind = 52008;
    EXPECT_EQ(role->GetMaxLoad(), 206);
}

TEST_F(RoleFixture, AddingFillsGapsAndStopsAt515) {
    for (int i = 0; i < 10; ++i) role->AddItem(11001, static_cast<uint16_t>(i), 0, 1);
    role->RemoveItem(11001, 3, 0, 1);
    EXPECT_EQ(role->AddItem(20001, 0, 0, 1), 1);
    EXPECT_EQ(role->AddItem(11001, 99, 0, 1), 1);
    EXPECT_EQ(role->Page(1).slots[3].value, 99);
    EXPECT_EQ(role->Page(1).length, 10);
    EXPECT_EQ(role->lastPage, 1);
    EXPECT_EQ(role->AddItem(48001, 0, 0, 1), 0);  // no page for kind 48
    while (role->totalCount < 514) role->AddItem(45001, 0, 0, 1);
    EXPECT_EQ(role->AddItem(45001, 0, 0, 1), 1);
    EXPECT_EQ(role->AddItem(45001, 0, 0, 1), 0);
    EXPECT_EQ(role->totalCount, 515);
}

TEST_F(RoleFixture, RemovingAndCounting) {
    // A class-1 item with value 1000 while an equip request is pending is looked for in state 18.
    role->AddItem(11178, 1000, 0, 1);
    role->equipment[2].state = 18;
    EXPECT_EQ(role->AddItem(11178, 0, 0, 1), 0);
    EXPECT_EQ(role->RemoveItem(11178, 1000, 0, 1), 0);
    role->equipment[2].state = 0;
    EXPECT_EQ(role->RemoveItem(11178, 1000, 0, 1), 1);

    role->AddItem(20001, 1, 0, 1);
    role->AddItem(20001, 2, 0, 1);
    role->AddItem(20001, 3, 21, 1);
    role->ChangeItemCount(20001, -3, 0);
    EXPECT_EQ(role->Page(2).count, 0);
    role->AddItem(20001, 1, 0, 1);
    role->ChangeItemCount(20001, -3, 0);
    EXPECT_EQ(role->Page(2).count, 0);
    EXPECT_EQ(role->totalCount, 0);

    EXPECT_TRUE(role->CompareItemCount(20001, 0, 0));
    EXPECT_FALSE(role->CompareItemCount(20001, 7, 0));
    role->equipment[6] = {11001, 0, 5, 18};
    EXPECT_TRUE(role->CompareItemCount(11001, 2, 1));  // a pending worn item counts
    role->ChangeItemCount(11001, 2, 7);
    EXPECT_EQ(role->Page(1).slots[0].uses, 100);  // new items carry their full uses
    EXPECT_TRUE(role->CompareItemCountEx(11001, 2, true, 3));

    role->Page(3).slots[0] = {45001, 0, 70, 1, 0, 0};
    role->Page(3).length = 1;
    EXPECT_EQ(role->GetWearLevel(45001), 0);
    role->Page(3).slots[0].uses = 50;
    EXPECT_EQ(role->GetWearLevel(45001), 1);
    role->Page(3).slots[0].uses = 10;
    EXPECT_EQ(role->GetWearLevel(45001), 2);
    EXPECT_EQ(role->GetWearLevel(40331), -1);
}

// The count reads eight slot records at a time: lengths around its steps of eight and a full page, with
// the item at every position of a step and in the remainder, and other slots carrying the item's number as
// their value, which must not count.
TEST_F(RoleFixture, SlotCountsFollowTheBagTheEntryMessageSent) {
    for (int32_t n : {0, 1, 7, 8, 9, 15, 16, 17, 100, 513, 515}) {
        PracticeRole sent;
        int32_t expected = 0;
        for (int32_t i = 0; i < n; ++i) {
            const bool ring = i % 3 == 1;
            expected += ring;
            sent.bag.push_back(ring ? PracticeRole::Item{40331, static_cast<uint16_t>(i), 1}
                                    : PracticeRole::Item{45001, 40331, static_cast<uint8_t>(i)});
        }
        Tzor_Role fresh;
        fresh.ReadEnterGame(EnterWorldBagPart(sent) + EnterWorldStatsPart(sent));
        ASSERT_EQ(fresh.Page(3).length, n);
        EXPECT_EQ(fresh.CountItemSlots(40331), expected) << n;
        EXPECT_EQ(fresh.CountItemSlots(45001), n - expected) << n;
        EXPECT_EQ(fresh.CountItemSlots(34001), 0) << n;
    }
}

TEST_F(RoleFixture, PackingMovesSlotsAndTheirShortcutLinks) {
    std::vector<uint8_t> saved(50 * 8 * 10, 0);
    host.savedShortcuts = [&] { return &saved; };
    host.currentShortcutPage = [] { return 2; };
    // Page 1: a gap at 0, items at 1 and 3; the one at 3 is linked on saved page 2, entry 5.
    role->Page(1).slots[1] = {11001, 1, 9, 1, 0, 0};
    role->Page(1).slots[3] = {16013, 2, 9, 1, 20, 0};
    role->Page(1).length = 4;
    role->Page(1).count = 2;
    const size_t at = (1 * 8 + 5) * 10;
    saved[at] = 16013 & 0xFF, saved[at + 1] = 16013 >> 8, saved[at + 2] = 2, saved[at + 4] = 9, saved[at + 6] = 3;
    role->shortcuts[5] = {16013, 2, 9, 1, 3, 0, 2};
    // Page 2: a linked slot that moves keeps its old index in the links.
    role->Page(2).slots[1] = {20001, 0, 1, 1, 20, 0};
    role->Page(2).length = 2;
    role->PackBagPages();
    EXPECT_EQ(role->Page(1).length, 2);
    EXPECT_EQ(role->Page(1).slots[0].item, 11001);
    EXPECT_EQ(role->Page(1).slots[1].item, 16013);
    EXPECT_EQ(saved[at + 6], 1);
    EXPECT_EQ(role->shortcuts[5].bagSlot, 1);
    EXPECT_EQ(role->Page(2).slots[0].item, 20001);

    // Removing a linked slot of one of the shortcut items unlinks it.
    role->RemoveItem(16013, 2, 20, 9);
    EXPECT_EQ(saved[at], 0);
    EXPECT_EQ(role->shortcuts[5].item, 0);
}

TEST_F(RoleFixture, RequestQuotaAllowsFivePerSecond) {
    FrameTick = 10'000;
    role->quotaStart = 0;
    std::vector<int32_t> got;
    for (int i = 0; i < 6; ++i) got.push_back(role->TakeRequestQuota());
    EXPECT_EQ(got, (std::vector<int32_t>{1, 1, 1, 1, 1, 0}));
    FrameTick += 1001;
    EXPECT_EQ(role->TakeRequestQuota(), 1);
    FrameTick = 5;
    EXPECT_THROW(role->TakeRequestQuota(), RangeError);
}

TEST_F(RoleFixture, PurgeByGroupTouchesOnlyTheMaskedAreas) {
    role->AddItem(11001, 0, 0, 1);
    role->AddItem(45001, 0, 0, 1);
    role->equipment[1] = {11001, 0, 1, 0};
    role->PurgeItemsByGroup(211, 0, 0);  // pages 1, 2, belt, equipment, shortcuts; never 3, 4, 5
    EXPECT_EQ(role->Page(1).count, 0);
    EXPECT_EQ(role->Page(3).count, 1);
    EXPECT_EQ(role->equipment[1].item, 0);
}

TEST_F(RoleFixture, StatusFlagsMirrorOntoTheOwnCharacter) {
    Made<Tzor_ManManager> men;
    men->ownId = 5;
    role->id = 5;
    Tzor_Man* own = men->GetMan(men->AddMan(5));
    own->statusMarks[15] = 1;
    own->statusBytes[1] = 0x3F;
    bool hidden = false;
    host.itemWindowShown = [] { return true; };
    host.hideItemWindow = [&] { hidden = true; };
    role->statuses[5] = 1;
    role->statuses[3] = 1;
    role->statuses[12] = 1;
    role->statuses[10] = 1;
    role->UpdateStatusFlags();
    EXPECT_EQ(own->statusBytes[0], 0x01 | 0x02 | 0x80);
    EXPECT_EQ(own->statusBytes[1], 0x3F | 0x80);
    EXPECT_EQ(own->statusMarks[15], 0);
    EXPECT_TRUE(hidden);
}

}  // namespace

namespace {

TEST_F(RoleFixture, LearningPointsGoIntoTheirItemInBattle) {
    std::vector<uint16_t> used;
    bool battle = true;
    host.inBattle = [&] { return battle; };
    host.autoStoreLearningPoints = [] { return true; };
    host.sendUseRequest = [&](uint16_t item, uint16_t, uint8_t, uint8_t, int32_t) { used.push_back(item); };
    const fixtures::ItemSpec store = fixtures::MakeItem(63523, "store", 30);
    items->SetRecord(100, fixtures::ItemRecordBytes(store));
    role->AddItem(63523, 0, 0, 1);
    FrameTick = 50'000;
    role->SetAttribute(40, 9'000);  // below every rule
    role->SetAttribute(40, 30'000);  // 10,000 needs 58264, not held; 25,000 takes 63523
    EXPECT_EQ(used, std::vector<uint16_t>{63523});
    EXPECT_EQ(role->Attr(40), 5'000);
    role->SetAttribute(40, 30'000);  // within 7 s of the last store
    EXPECT_EQ(used.size(), 1u);
    FrameTick += 7'001;
    battle = false;
    role->SetAttribute(40, 30'000);
    EXPECT_EQ(used.size(), 1u);
}

}  // namespace
