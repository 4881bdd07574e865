// Equipping with its refusal order, the contest gear by map and sect, drops, and the belt bag.
#include "base/gbk.h"
#include "platform/codepage.h"
#include "player/bag_fixture.h"
#include "world/zor_scene.h"

namespace {

// Plays equipping, dropping and the belt bag against a server that answers only when a test calls
// a Confirm method. The role changes bag, equipment and belt at once and marks the places with a
// state; the confirmation clears it, and a waiting equipment slot refuses another change. Tests
// put items in the bag with Give, act on the role and compare the texts in `sent` and the notices.
// FrameTick spaces repeated requests, and the scene number decides the contest rules.
struct EquipBelt : BagFixture {
    Made<Tzor_SceneCtrl> scene;
    bool attributeEffect = false, clayFigure = false;
    void SetUp() override {
        BagFixture::SetUp();
        host.attributeWeaponEffect = [this] { return attributeEffect; };
        host.clayFigureEffect = [this] { return clayFigure; };
        // In battle mode 9 the sword 11001 does not fit this nature, which is what the nature row
        // of the refusal table relies on.
        host.createdArtWeaponNature = [] { return 12; };
    }
    // Steps past the 500 ms in which a second equip or belt store is ignored.
    void NextFrame() { FrameTick += 600; }
};

TEST_F(EquipBelt, EquipRefusalsComeInTheirOrder) {
    // Each row makes the first refusal it names true while every later one is true as well.
    struct Case {
        const char* name;
        uint16_t item;
        uint16_t value;
        int32_t slot, mode, map;
        bool attribute, clay;
        uint8_t state;
        const char* notice;  // empty: silent
    };
    // From row to row one cause goes away and uncovers the next: without the attribute effect the
    // clay figure refuses, without that the state 2 of the bag slot, which gives no notice. Slot 2
    // is wrong for these slot 6 weapons, so the last refusal waits behind most rows.
    const Case cases[] = {
        {"unloaded gun", 14901, 3, 2, 10, 1744, true, true, 2, "这把枪尚未装填子弹 无法装备"},
        {"attribute weapon effect", 12020, 0, 2, 10, 1744, true, true, 2, "属性武器效果尚未结束,无法卸下此装备"},
        {"clay figure", 12020, 0, 2, 10, 1744, false, true, 2, "绝学泥偶效用仍在,不得使用此指令"},
        {"marked slot", 12020, 0, 2, 10, 1744, false, false, 2, ""},
        {"own art weapon nature", 11001, 0, 6, 9, 0, false, false, 0, "自创武功时只能换同性质武器"},
        {"conference map", 12020, 0, 2, -1, 1744, false, false, 0, "武林大会中无法使用此装备"},
        {"conference battle", 12020, 0, 2, 18, 0, false, false, 0, "武林大会中无法使用此装备"},
        {"sect contest", 12020, 0, 2, 10, 0, false, false, 0, "门派竞技中无法使用此装备"},
        {"wrong slot", 11001, 0, 2, -1, 0, false, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextFrame();
        notices.clear();
        sent.clear();
        battleMode = c.mode;
        attributeEffect = c.attribute;
        clayFigure = c.clay;
        scene->sceneNumber = c.map;
        const int32_t slot = Give(c.item, c.value);
        role->Slot(1, slot).state = c.state;
        role->EquipFromBag(c.slot, 1, slot);
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(notices.empty() ? "" : notices[0], c.notice[0] ? platform::Utf8ToGbk(c.notice) : "");
        role->Slot(1, slot) = {};
    }
}

TEST_F(EquipBelt, EquippingSwapsAtOnceAndWaitsForTheServer) {
    const int32_t a = Give(11001), b = Give(11002, 0, 9);
    const int32_t before = role->totalCount;
    role->EquipFromBag(6, 1, a);
    EXPECT_EQ(Joined(), "equip 6 11001");
    // State 18 lasts until ConfirmEquip and refuses a further equip even after the 500 ms are
    // over.
    EXPECT_EQ(role->equipment[6].state, 18);
    EXPECT_EQ(role->totalCount, before - 1);  // into an empty slot the bag loses the item
    role->EquipFromBag(6, 1, b);              // within 500 ms: dropped
    EXPECT_EQ(sent.size(), 1u);
    NextFrame();
    role->EquipFromBag(6, 1, b);  // the slot still waits: silent
    EXPECT_EQ(sent.size(), 1u);
    role->ConfirmEquip(6, 11001, 10, 0);
    NextFrame();
    role->EquipFromBag(6, 1, b);
    EXPECT_EQ(Joined(), "equip 6 11001; unequip 6; equip 6 11002");
    EXPECT_EQ(role->totalCount, before - 1);  // a swap keeps the counters
    // The old sword takes the slot the new one left, and stays in state 2 until ConfirmUnequip.
    EXPECT_EQ(role->Slot(1, b).item, 11001);
    EXPECT_EQ(role->Slot(1, b).Code(), 2);
    role->ConfirmUnequip(6);
    EXPECT_EQ(role->Slot(1, b).Code(), 0);
    // Unequip: the item goes back in state 2 at once.
    role->ConfirmEquip(6, 11002, 9, 0);
    sent.clear();
    // No NextFrame before it: the time limit on equipping does not hold back an unequip.
    role->UnequipSlot(6);
    EXPECT_EQ(Joined(), "unequip 6");
    EXPECT_EQ(role->equipment[6].item, 0);
    EXPECT_EQ(role->CountItemSlots(11002), 1);
}

TEST_F(EquipBelt, UnequipNoticeOfASlotReturnsItsItem) {
    role->equipment[2] = {20001, 0, 5, 0};
    // Notice 22 stands for equipment slot 2.
    role->ApplyUnequipNotice(22);
    EXPECT_EQ(role->equipment[2].item, 0);
    EXPECT_EQ(role->CountItemSlots(20001), 1);
}

TEST_F(EquipBelt, ContestGearByMapAndSect) {
    struct Case {
        int32_t map, sect;
        bool weapon;
        const char* request;
    };
    // Request 9 goes out when the rules run on the sect's contest map without the weapon, request
    // 10 when the weapon is still in the bag elsewhere. Sect 25 sends nothing even with the
    // weapon, and 1710 is not the map of sect 15.
    const Case cases[] = {
        {1713, 15, false, "contest 9 15"}, {1710, 15, false, ""},         {1713, 15, true, ""},
        {4000, 36, true, "contest 10 36"}, {4000, 36, false, ""},         {4000, 25, true, ""},
        {2000, 120, true, "contest 10 120"}, {1744, 120, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.map) + "/" + std::to_string(c.sect));
        sent.clear();
        // The weapon of the fourth row would otherwise make the fifth row send request 10.
        role->ClearBag();
        if (c.weapon) Give(11128);
        role->SetSect(static_cast<uint16_t>(c.sect));
        scene->sceneNumber = c.map;
        role->ApplySceneGearRules();
        EXPECT_EQ(Joined(), c.request);
    }
    // Entering the conference strips restricted gear once the scene is ready (the scene-ready handler's step).
    role->equipment[2] = {12020, 0, 1, 0};
    scene->sceneNumber = 64;
    role->SettleOnSceneReady();
    EXPECT_EQ(role->equipment[2].item, 0);
    EXPECT_EQ(notices.back(), "进入武林大会会场，卸下总坛装备"_gbk);
}

TEST_F(EquipBelt, DropsMarkTheSlotAndRefuseWhatMayNotLeave) {
    const int32_t belt = Give(40943);
    role->belt[0] = {40001, 0, 1, 0, 3};
    bool layoutChanged = false;
    host.itemWindowWithoutBelt = [&] { layoutChanged = true; };
    role->DropItem(3, belt);
    EXPECT_EQ(notices.back(), "请先卸下霹雳腰包上的东西"_gbk);
    const int32_t bound = Give(30001);
    role->belt[0] = {};
    // Refused for handling class 4; the belt is empty by now, and neither refusal may touch the
    // window layout.
    role->DropItem(3, bound);
    EXPECT_EQ(notices.back(), "此物品无法丢弃"_gbk);
    EXPECT_FALSE(layoutChanged);
    const int32_t held = Give(45001);
    role->Slot(3, held).state = 4;  // a held tool may be dropped
    role->DropItem(3, held);
    // The same belt bag that was refused above goes out now that belt[0] is empty.
    role->DropItem(3, belt);
    EXPECT_TRUE(layoutChanged);
    EXPECT_EQ(Joined(), "drop 45001; drop 40943");
    EXPECT_EQ(role->Slot(3, held).Code(), 19);
}

TEST_F(EquipBelt, BeltStoreAndTakeOut) {
    role->StoreAttr(30, 200);  // carrying capacity
    const int32_t a = Give(40001), b = Give(54005);
    const int32_t before = role->totalCount;
    role->PutOnBelt(0, 3, a);
    EXPECT_EQ(role->totalCount, before - 1);
    EXPECT_EQ(role->belt[0].state, 22);
    role->PutOnBelt(0, 3, b);  // within 500 ms: ignored
    EXPECT_EQ(Joined(), "belt 14 40001");
    role->ConfirmBeltSlot(40001, 0, 10);
    NextFrame();
    role->PutOnBelt(0, 3, b);  // occupied: take-out first, then the store
    EXPECT_EQ(Joined(), "belt 14 40001; belt 15 40001; belt 14 54005");
    EXPECT_EQ(role->Slot(3, a).item, 40001);  // the returned item takes the first gap, waiting in state 5
    EXPECT_EQ(role->Slot(3, a).Code(), 5);
    EXPECT_EQ(role->Slot(3, b).item, 0);
    role->ConfirmBeltReturn(40001, 0, 10);
    EXPECT_EQ(role->Slot(3, a).Code(), 0);
    role->ConfirmBeltSlot(54005, 0, 10);
    // 299 carried items take out, 300 are refused.
    while (role->CountCarriedItems(false) < 299) Give(40001);
    sent.clear();
    role->TakeFromBelt(0);
    EXPECT_EQ(Joined(), "belt 15 54005");
    role->belt[1] = {40001, 0, 1, 0, 3};
    role->TakeFromBelt(1);
    EXPECT_EQ(notices.back(), "空间不足，无法拿霹雳腰包上的东西"_gbk);
}

TEST_F(EquipBelt, RequestQuotaAllowsFivePerSecond) {
    FrameTick = 50'000;
    int32_t granted = 0;
    // All seven calls share one tick, so only five are granted; 1001 ms later the second is over
    // and the quota is open again.
    for (int32_t i = 0; i < 7; ++i) granted += role->TakeRequestQuota();
    EXPECT_EQ(granted, 5);
    FrameTick += 1001;
    EXPECT_EQ(role->TakeRequestQuota(), 1);
}

}  // namespace
