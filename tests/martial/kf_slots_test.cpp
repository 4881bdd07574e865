/*
 * Checks how skill effects get their slots in the effect manager and what a load reports back. The
 * tests go through LoadSkillEffect, which returns a slot number and writes an effect kind into the
 * caller's variable, and then read the manager's slot table, effect list and next-slot counter.
 * That state builds up within a test, so the order of loads matters and ResetEffects marks a fresh
 * start. Two further tests feed raw bytes to the manager's status list and to the self-created art
 * handler and check what is kept of them.
 */
#include "handlers/martial.h"
#include "battle/kesh_fight.h"
#include "kf_fixture.h"
#include "support/battle_door.h"
#include "support/mrg_writer.h"

using KfSlots = KfTest;

TEST_F(KfSlots, OwnerKeysSeparateRunsAndSharingStartsAfter250Slots) {
    int32_t kind = -7;
    const int32_t a = kf().LoadSkillEffect(102701, kind, 3, 0);
    EXPECT_EQ(kf().LoadSkillEffect(102701, kind, 3, 0), a);
    EXPECT_EQ(kf().Effects.size(), 1u);
    const int32_t b = kf().LoadSkillEffect(102701, kind, 4, 0);
    EXPECT_NE(a, b);
    // Owners 5 to 250 are 246 new keys; with the slots of owners 3 and 4 the counter reaches 248.
    for (int32_t owner = 5; owner < 251; ++owner) kf().LoadSkillEffect(102701, kind, owner, 0);
    EXPECT_EQ(kf().NextSlot, 248);
    // Three more owners bring the counter to 251 and end the loop. From there an unknown owner
    // gets the first slot of the same skill instead of a new one.
    for (int32_t owner = 1000; kf().NextSlot <= 250; ++owner) kf().LoadSkillEffect(102701, kind, owner, 0);
    EXPECT_EQ(kf().LoadSkillEffect(102701, kind, 99'999, 0), a);
    // 801401 keeps its owners apart at any time.
    const int32_t s1 = kf().LoadSkillEffect(801401, kind, 1, 0);
    const int32_t s2 = kf().LoadSkillEffect(801401, kind, 2, 0);
    EXPECT_NE(s1, s2);
    EXPECT_EQ(kf().LoadSkillEffect(801401, kind, 1, 0), s1);
}

TEST_F(KfSlots, NamesMappingAndArchivePrecedence) {
    int32_t kind = 0;
    const int32_t a = kf().LoadSkillEffect(102703, kind, 0, 0);
    EXPECT_EQ(kf().LoadSkillEffect(132101, kind, 0, 0), a);
    const int32_t m = kf().LoadSkillEffect(190505, kind, 0, 0);
    // The slot records the id that was asked for, while its script comes from the entry the id
    // maps to.
    EXPECT_EQ(kf().EffectSlots[static_cast<size_t>(m)].SkillId, 190505);
    EXPECT_EQ(kf().EffectOf(m)->Script.Pages.front().Sprites.front().Name, "101");  // the "801001" entry
    const int32_t p = kf().LoadSkillEffect(110705, kind, 0, 0);
    EXPECT_EQ(kf().EffectSlots[static_cast<size_t>(p)].EffectType, 1);  // KKF7 over KKF3
    EXPECT_EQ(kind, 1);
    // A name no archive lists plays entry 0 of KKF.dat.
    const int32_t none = kf().LoadSkillEffect(444401, kind, 0, 0);
    EXPECT_EQ(kf().EffectSlots[static_cast<size_t>(none)].EffectType, 0);
    const struct {
        int32_t id, mapped;
    } maps[] = {{110805, 110705}, {360910, 360800}, {382900, 801001}, {151106, 151107}, {330705, 800901},
                {1000101, 1000101}, {102701, 102701}};
    // The last two rows are ids that map to themselves.
    for (auto [id, mapped] : maps) EXPECT_EQ(TQuen_KFManager::MapEffectName(id), mapped) << id;
}

TEST_F(KfSlots, KindsFromTypesBattleAndOwnLevels) {
    // The kind is set back to -1 before a load so that a value left by the previous one cannot
    // satisfy the check.
    int32_t kind = -1;
    kf().LoadSkillEffect(360801, kind, 0, 0);  // mapped to nothing: entry 0 of KKF.dat, type 0
    EXPECT_EQ(kind, 4);
    kind = -1;
    kf().LoadSkillEffect(360905, kind, 0, 0);  // "360800", type 9
    EXPECT_EQ(kind, 5);
    kind = -1;
    // The same id and owner find their slot already loaded, and the kind must still be written.
    kf().LoadSkillEffect(360905, kind, 0, 0);
    EXPECT_EQ(kind, 5);
    // A type without a kind leaves the caller's value.
    fixtures::KfScriptSpec odd = fixtures::KfSimpleScript(14, 0, 3, "101", 64, 8);
    // Puts a one-entry archive in place 9, so that 123401 finds a script of type 14.
    kf().ScriptFiles[9] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"123401", fixtures::KfEffectEntry(odd)}}));
    kind = 42;
    kf().LoadSkillEffect(123401, kind, 0, 0);
    EXPECT_EQ(kind, 42);
    // In battle with the art in use at level 50, type 10 of 1915 reports kind 10.
    ScopedBattleDoor door;
    auto& fight = make<TKesh_Fight>();
    fight.ownArtLevel = 50;
    kf().LoadSkillEffect(191501, kind, 0, 0);
    EXPECT_EQ(kind, 10);
    // The same skill loaded again one level lower reports another kind, so the kind follows the
    // level at the time of the load and not the one at which the slot was filled.
    fight.ownArtLevel = 49;
    kf().LoadSkillEffect(191501, kind, 0, 0);
    EXPECT_EQ(kind, 9);
    // The battle goes first, so the levels given by Learn below are tested outside it.
    destroy<TKesh_Fight>();
    Learn(0, 5527, 185);
    kf().LoadSkillEffect(552701, kind, 0, 0);
    EXPECT_EQ(kind, 10);
    Learn(0, 5527, 200);
    kf().LoadSkillEffect(552701, kind, 0, 0);
    EXPECT_EQ(kind, 0);
    Learn(0, 5527, 0);
    kf().LoadSkillEffect(552701, kind, 0, 0);
    EXPECT_EQ(kind, 3);
}

TEST_F(KfSlots, SelfCreatedArtFromItsLayers) {
    AddOwnSelfCreated(10001, 0, {1, 90, 16, 5}, "self");
    int32_t kind = 0;
    // The id is the art's number followed by two more digits: 1000102 / 100 = 10001. Layers 1, 90,
    // 16 and 5 become pictures 1001, 1090, 1016 and 1005.
    const int32_t s = kf().LoadSkillEffect(1000102, kind, 0, 0);
    const TQuen_KFHandle& h = *kf().EffectOf(s);
    EXPECT_EQ(h.TotalPages, 30);
    EXPECT_EQ(h.Script.LastPage, 29);
    // The loop page lies one past the last page, 29.
    EXPECT_EQ(h.Script.LoopPage, 30);
    EXPECT_EQ(h.Script.EffectType, 98);
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(h.Script.Sound1, "100603B");
    const KFSprite& third = h.Script.Pages[18].Sprites[0];
    EXPECT_EQ(third.Name, "1016");
    EXPECT_EQ(third.Top, 0);
    EXPECT_EQ(third.Bottom, 347);
    const KFSprite& second = h.Script.Pages[7].Sprites[0];
    EXPECT_EQ(second.Name, "1090");
    EXPECT_EQ(second.Top, 350);
    EXPECT_EQ(h.Pictures.size(), 4u);
    EXPECT_EQ(kf().GetSelfArtLayerNames(10001, 0)[1], "1090");
    EXPECT_EQ(kf().GetSelfArtLayerNames(10002, 0)[0], "");
    Learn(0, 10001, 60);
    // Without the reset the load would find the slot built at the lower level, whose script still
    // has type 98.
    kf().ResetEffects();
    kf().LoadSkillEffect(1000102, kind, 0, 0);
    EXPECT_EQ(kind, 8);  // level 50 and above: type 99
}

TEST_F(KfSlots, EffectSpeedFromStatuses) {
    kf().StatusFighterId = 77;
    std::string records;
    auto put = [&](uint32_t id, uint16_t code, uint16_t value) {
        // A record is 8 bytes, low byte first: a 32-bit fighter id, a 16-bit code and a 16-bit
        // value.
        for (int i = 0; i < 4; ++i) records.push_back(static_cast<char>((id >> (8 * i)) & 0xFF));
        records.push_back(static_cast<char>(code & 0xFF)), records.push_back(static_cast<char>(code >> 8));
        records.push_back(static_cast<char>(value & 0xFF)), records.push_back(static_cast<char>(value >> 8));
    };
    put(77, 3004, 250);
    // The three extra bytes are too short for a record and are dropped.
    kf().AddFighterStatuses(records + "abc");
    ASSERT_EQ(kf().FighterStatuses.size(), 1u);
    kf().SetEffectSpeedFromStatus(77);
    EXPECT_EQ(kf().EffectSpeed, 2);
    kf().FighterStatuses[0].Value = 700;
    kf().SetEffectSpeedFromStatus(77);
    EXPECT_EQ(kf().EffectSpeed, 2);
    // Fighter 78 has no record and gets speed 10, replacing the 2 left by fighter 77.
    kf().SetEffectSpeedFromStatus(78);
    EXPECT_EQ(kf().EffectSpeed, 10);
    // The list keeps at most 255 records.
    std::string many;
    for (int i = 0; i < 300; ++i) many += records;
    kf().AddFighterStatuses(many);
    EXPECT_EQ(kf().FighterStatuses.size(), 255u);
    // Ending the battle forgets them.
    make<TKesh_Fight>();
    destroy<TKesh_Fight>();
    EXPECT_TRUE(kf().FighterStatuses.empty());
}

TEST_F(KfSlots, TheRingReusesSlotsWithTheirOwnHandlesPast2000Loads) {
    int32_t kind = 0;
    for (int32_t i = 0; i < 2100; ++i) {
        const int32_t slot = kf().LoadSkillEffect(400000 + i, kind, 0, 0);
        ASSERT_GE(slot, 0);
        ASSERT_LT(slot, TQuen_KFManager::SlotRing);
        ASSERT_NE(kf().EffectOf(slot), nullptr);
        ASSERT_EQ(kf().EffectSlots[static_cast<size_t>(slot)].SkillId, 400000 + i);
    }
    EXPECT_EQ(kf().Effects.size(), 2000u);
    // Loads 0 to 1999 fill the ring and the last 100 start again at slot 0, so slot 5 is taken
    // over by load 2005.
    EXPECT_EQ(kf().NextSlot, 100);
    // Slots 0..99 now hold the late loads; an early one is loaded again into the ring.
    EXPECT_EQ(kf().EffectSlots[5].SkillId, 402005);
    EXPECT_FALSE(kf().PlaySkillEffect(100, 100, 300, 100, 5));
    EXPECT_TRUE(kf().PlaySkillEffect(100, 100, 300, 100, 2000));   // never handed out
    EXPECT_TRUE(kf().PlaySkillEffect(100, 100, 300, 100, -3));
    kf().ResetEffects();
    EXPECT_TRUE(kf().Effects.empty());
    // After a reset the count is 1 even though the effect list is empty.
    EXPECT_EQ(kf().EffectCount, 1);
    EXPECT_EQ(kf().EffectOf(0), nullptr);
}

TEST_F(KfSlots, TheSelfCreatedArtMessageKeepsTheListAndItsCount) {
    auto rec = [](uint16_t n, const char* name) {
        fixtures::KfSelfCreatedSpec a;
        a.Number = n;
        a.Layers = {1, 2, 3, 4};
        a.Name = name;
        return fixtures::KfSelfCreatedRecord(a);
    };
    // The third record is cut to 10 bytes, so only the two whole ones are kept and counted.
    HandleSelfCreatedArts("\x03" + rec(10001, "one") + rec(10002, "two") + rec(10003, "cut").substr(0, 10));
    EXPECT_EQ(selfCount, 2);
    // A name can be asked for by effect id, as here (1000201 / 100 = 10002), or by the art's own
    // number, as below.
    EXPECT_EQ(kf().GetSkillName(1000201), "two");
    std::string one = "\x10";
    // The name follows the first 9 bytes of the record and is cut to 14 bytes. Number 10002 is
    // already listed, so it is renamed in place and the count stays 2; 10009 below is new and
    // raises it to 3.
    one += rec(10002, "").substr(0, 9) + "renamed-to-more-than-14";
    HandleSelfCreatedArts(one);
    EXPECT_EQ(selfCount, 2);
    EXPECT_EQ(kf().GetSkillName(10002), "renamed-to-mor");
    HandleSelfCreatedArts("\x10" + rec(10009, "").substr(0, 9) + "new");
    EXPECT_EQ(selfCount, 3);
    EXPECT_EQ(kf().GetSkillName(10009), "new");
    EXPECT_THROW(HandleSelfCreatedArts("\x10\x01"), ClientError);
}
