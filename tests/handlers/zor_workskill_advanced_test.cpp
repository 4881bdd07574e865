// The advanced life-skill engine: grades, the tools' skills, work and practice answers, book practice,
// the porter, the pick tools, element totals and the timed effects.
#include <gtest/gtest.h>

#include "hud/life_skill_line.h"

#include <climits>

#include "base/errors.h"
#include "base/frametick.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "crafts/handlers/resource_zone_messages.h"
#include "crafts/windows/mirv_practiceform.h"
#include "crafts/windows/mirv_radar.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "handlers/routing.h"
#include "ui/form_instance.h"
#include "world/objects/world_objects.h"
#include "world/zor_mapobject.h"
#include "service_bench.h"



namespace {

// Each test gets a fresh Tmirv_HighLevelSkill, which registers itself so that Sk() can look it up,
// and a frame clock that starts at 1000. Tests set up the role's records, worn items and bag, then
// drive the engine by direct calls, by Tick with a chosen time, or by server messages through
// DispatchGuarded. Results are read back from three places: the role's state, the notes shown to
// the player, and the messages that TakeSent hands over and removes. Because reading empties the
// outgoing list, a later check sees just what was sent since the previous one.
struct AdvancedSkill : svcbench::ServiceBench {
    std::unique_ptr<Made<Tmirv_HighLevelSkill>> skills;
    void SetUp() override {
        svcbench::ServiceBench::SetUp();
        skills = std::make_unique<Made<Tmirv_HighLevelSkill>>();
        role().StoreAttr(22, 100);  // essence
        // The engine's start stamps use 0 for "not running", so the clock has to stand above 0 for
        // a stamp taken now to count as a running timer.
        FrameTick = 1000;
    }
    void TearDown() override {
        CloseFormLater(find<Tmirv_PermitWorkerForm>());
        // The pointer is cleared before the queues run because a test may have left it on a
        // Tzor_MapObject of its own stack, which is already gone by this point.
        the<Tzor_MenuHandler>().SetUnderPointer(nullptr);
        the<Tzor_MenuHandler>().ProcessQueues();
        // The worker lists live outside the engine, so resetting the skills object would leave
        // them behind for the next test.
        TheZoneWorkers() = ZoneWorkersList{};
        skills.reset();
        FrameTick = 0;
        svcbench::ServiceBench::TearDown();
    }
    Tmirv_HighLevelSkill& Sk() { return the<Tmirv_HighLevelSkill>(); }
    // The index here is zero-based, while the engine's own markers count from one and keep 0 for
    // "none": a change to slot 3 shows as changedRecord 4, and practice on slot 2 as
    // practisedRecord 3.
    void Record(size_t at, uint8_t tier, uint8_t skillClass, uint16_t level, int32_t experience = 0) {
        role().lifeSkills[at] = {tier, skillClass, level, experience};
    }
    // An item record with up to three effect pairs and its class byte.
    void PutItem(int32_t row, uint16_t number, uint8_t kind, std::initializer_list<std::pair<int32_t, int32_t>> effects,
                 uint8_t itemClass = 0) {
        std::string rec = fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i" + std::to_string(number), kind, 100, 1));
        // The record is padded to at least 566 bytes so that the effect and class writes below
        // land inside the string. A record that is already longer keeps its length.
        rec.resize(std::max<size_t>(rec.size(), 566), '\0');
        size_t at = itemrec::Effects;
        for (auto [code, value] : effects) {
            // Effects are stored as consecutive 8-byte pairs, a 4-byte code and then its 4-byte
            // value, both little-endian. The same code may appear twice, and both pairs then
            // count.
            bytes::SetLE(rec, at, static_cast<uint32_t>(code), 4);
            bytes::SetLE(rec, at + 4, static_cast<uint32_t>(value), 4);
            at += 8;
        }
        rec[itemrec::Class] = static_cast<char>(itemClass);
        (*items)->SetRecord(row, rec);
    }
    // The value is the item's packed 16-bit word. The tests use it for gems, with the first gem in
    // the top four bits, so 2 << 12 | 1 << 2 is gem 2 in an item with one hole.
    void Wear(int32_t slot, uint16_t item, uint16_t value = 0) { role().equipment[static_cast<size_t>(slot)] = {item, value, 1, 0}; }
    // The sent messages' leading type and sub-code and the bytes after the builder's sequence (if any).
    std::vector<std::string> Leads() {
        std::vector<std::string> out;
        // A message starting with bytes 158 and 49 becomes "158/49". One too short for both bytes
        // becomes "?", so it fails the comparison instead of being read past its end.
        for (const std::string& m : TakeSent())
            out.push_back(m.size() >= 2 ? std::to_string(uint8_t(m[0])) + "/" + std::to_string(uint8_t(m[1])) : "?");
        return out;
    }
};

// ---- grades, the tools' skills and the book bands ----

TEST_F(AdvancedSkill, GradeFollowsTheLevelBands) {
    // The low cases fit level / 5 + 1: 4 gives 1, 5 gives 2, 29 gives 6 and 30 gives 7, with level
    // 0 as the exception at grade 0. Later bands climb faster, reaching 28 at level 95. Grade 30
    // belongs to level 100 exactly; 101 and 65535 drop back to 29.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},  {1, 1},   {4, 1},   {5, 2},   {29, 6},  {30, 7},
                                                 {95, 28}, {96, 29}, {99, 29}, {100, 30}, {101, 29}, {65535, 29}};
    for (auto [level, grade] : cases) EXPECT_EQ(AdvancedSkillGrade(level), grade) << level;
}

TEST_F(AdvancedSkill, ToolsNeedTheirClassAndTier) {
    struct Case {
        uint8_t tier, skillClass;
        uint16_t item;
        bool ok;
    };
    // The tier has to match and not merely be reached: tool 45201 works with a tier 1 record and
    // is refused with tier 2, and 45252 works at tier 2 but not at 3. The class is checked as
    // well, so 45234 accepts class 8 and refuses class 1. Numbers 45200 and 45359 are refused with
    // the same record that allows 45201.
    const Case cases[] = {
        {1, 6, 45201, true},  {2, 6, 45201, false}, {2, 6, 45202, true},  {3, 6, 45310, true},
        {3, 6, 45204, true},  {0, 6, 45204, false}, {1, 6, 45205, true},  {2, 6, 45252, true},
        {3, 6, 45252, false}, {3, 6, 45253, true},  {0, 10, 45213, true}, {1, 10, 45213, false},
        {2, 3, 45227, true},  {1, 7, 45336, true},  {1, 8, 45234, true},  {1, 1, 45234, false},
        {1, 3, 45346, true},  {0, 11, 45297, true}, {2, 2, 45244, true},  {1, 6, 45200, false},
        {1, 6, 45359, false},
    };
    for (const Case& c : cases) {
        // All records are wiped so that the one under test is the sole candidate. It sits in slot
        // 4, which means the lookup has to search past empty slots to find it.
        role().lifeSkills = {};
        Record(4, c.tier, c.skillClass, 10);
        EXPECT_EQ(Sk().CanUseAdvancedTool(c.item), c.ok) << c.item << " tier " << int(c.tier) << " class " << int(c.skillClass);
    }
}

TEST_F(AdvancedSkill, LifeToolsReadTheSecondTable) {
    // Leaves a single nonzero entry in lifeSkillTier3, so a tool that passes must have done so
    // through that skill. A negative index leaves the whole table at zero, the case of a player
    // with none of these skills.
    const auto only = [&](int32_t skill) {
        role().lifeSkillTier3.fill(0);
        if (skill >= 0) role().lifeSkillTier3[static_cast<size_t>(skill)] = 1;
    };
    only(1);
    EXPECT_TRUE(Sk().CanUseLifeTool(45416));  // 3, 7 or failing both 1
    EXPECT_TRUE(Sk().CanUseLifeTool(45440));
    EXPECT_FALSE(Sk().CanUseLifeTool(45401));
    only(5);
    EXPECT_TRUE(Sk().CanUseLifeTool(45421));  // the second set mirrors the first
    only(4);
    EXPECT_TRUE(Sk().CanUseLifeTool(45409));  // the rest of the range: hunter
    only(-1);
    EXPECT_FALSE(Sk().CanUseLifeTool(45409));
    EXPECT_FALSE(Sk().CanUseLifeTool(45441));
}

TEST_F(AdvancedSkill, BooksMapToClassTierAndBand) {
    struct Case {
        uint16_t book;
        int32_t skillClass, tier, band;
    };
    // Within a class and tier, the band rises by one per book number. Class 7 has seven books per
    // tier, so 58679 is band 4, 58679 + 6 = 58685 is band 10, and 58686 starts tier 2 at band 4
    // again. Class 10 has ten, from 58801 at band 1 to 58810 at band 10.
    const Case cases[] = {{58679, 7, 1, 4},  {58685, 7, 1, 10}, {58686, 7, 2, 4},  {58783, 4, 3, 10},
                          {58784, 11, 0, 1}, {58800, 5, 0, 10}, {58801, 10, 0, 1}, {58810, 10, 0, 10},
                          {58811, 6, 1, 1},  {58900, 9, 3, 10}};
    for (const Case& c : cases) {
        Tmirv_HighLevelSkill::BookBand b;
        ASSERT_TRUE(Tmirv_HighLevelSkill::AdvancedBookBand(c.book, b)) << c.book;
        EXPECT_EQ(b.skillClass, c.skillClass) << c.book;
        EXPECT_EQ(b.tier, c.tier) << c.book;
        EXPECT_EQ(b.band, c.band) << c.book;
    }
    Tmirv_HighLevelSkill::BookBand b;
    // The accepted range is 58679 to 58900 inclusive. The numbers directly outside it report
    // failure through the return value, so a caller has to check that before reading the band.
    EXPECT_FALSE(Tmirv_HighLevelSkill::AdvancedBookBand(58678, b));
    EXPECT_FALSE(Tmirv_HighLevelSkill::AdvancedBookBand(58901, b));
}

TEST_F(AdvancedSkill, AdvancedBookPracticeChecksTheBandAndSendsTierAndClass) {
    // Level 0 fits no band; 91..100 fits book 58800 (class 5, band 10).
    for (auto [level, sent] : std::initializer_list<std::pair<uint16_t, bool>>{{0, false}, {90, false}, {91, true}, {100, true}}) {
        Record(2, 0, 5, level);
        Sk().StartBookPractice(58800, 0, 1);
        const auto out = TakeSent();
        ASSERT_EQ(out.size(), sent ? 1u : 0u) << level;
        // The loop does not reset practiceStart between rounds, so the refused levels have to run
        // before the accepted ones for this check to mean anything.
        EXPECT_EQ(Sk().practiceStart != 0, sent) << level;
        // The braces build the string from a list of characters, so the zero tier byte is kept and
        // does not end the text. Four bytes are compared: type, sub-code, tier 0 and class 5.
        if (sent) EXPECT_EQ(out[0].substr(0, 4), (std::string{char(160), char(6), 0, 5})) << level;
        else EXPECT_EQ(notes->texts.back(), "修练书的等级不符") << level;
    }
    EXPECT_EQ(Sk().practisedRecord, 3);
    // With no record of class 5 at all, the refusal has its own text, different from the one for a
    // level outside the book's band.
    role().lifeSkills = {};
    Sk().StartBookPractice(58800, 0, 1);
    EXPECT_EQ(notes->texts.back(), "你尚无此进阶技能");
}

TEST_F(AdvancedSkill, SecondTablePracticeBooksFitTheirDecade) {
    // 63191 is the tenth book of mining's block (d = 0): levels 90..99; 63182 (d = 1): levels 0..9.
    struct Case {
        uint16_t book;
        uint8_t level;
        bool fits;
    };
    // The last digit d picks the decade: d = 1 covers 0 to 9, d = 2 (book 63183) covers 10 to 19,
    // and d = 0 counts as the tenth. Decades here start at a round number, while the advanced
    // books' bands start one higher, at 91 for band 10. Level 0 is therefore accepted by the first
    // book here but fits no advanced band.
    const Case cases[] = {{63191, 90, true}, {63191, 99, true}, {63191, 89, false}, {63191, 100, false},
                          {63182, 0, true},  {63182, 9, true},  {63182, 10, false}, {63183, 10, true}};
    for (const Case& c : cases) {
        role().lifeSkillTier3.fill(0);
        role().lifeSkillTier3[5] = c.level;  // 采矿
        // A nonzero stamp stands for practice already under way. A fitting book sends its message
        // and leaves the stamp alone; a misfit sends nothing and sets it to 0, which ends the
        // practice.
        Sk().practiceStart = 1;
        Sk().UseOrdinaryBook(c.book);
        const auto out = TakeSent();
        EXPECT_EQ(out.size(), c.fits ? 1u : 0u) << c.book << " at " << int(c.level);
        EXPECT_EQ(Sk().practiceStart != 0, c.fits) << c.book << " at " << int(c.level);
    }
    // Each skill owns ten consecutive books, so 63292 + 10 x 9 = 63382 lies nine blocks further
    // on. The answer is skill 1, so a block's position cannot be used as the skill's index.
    EXPECT_EQ(Tmirv_HighLevelSkill::PracticeBookSkill(63292 + 10 * 9), 1);  // 工匠 in the second series
}

TEST_F(AdvancedSkill, OrdinaryBooksRefuseAtTheLevelSumOf400) {
    role().lifeSkillTier1.fill(0);
    role().lifeSkillTier1[0] = 50;
    Sk().practiceStart = 1;
    Sk().UseOrdinaryBook(58901);
    EXPECT_EQ(Leads(), (std::vector<std::string>{"158/49"}));
    // Eight entries of 50 add up to 8 x 50 = 400. The sum runs over the table and not over one
    // skill, and reaching 400 is already enough for a refusal, which also stops the running
    // practice.
    role().lifeSkillTier1 = {50, 50, 50, 50, 50, 50, 50, 50, 0, 0, 0};  // 400
    Sk().practiceStart = 1;
    Sk().UseOrdinaryBook(58901);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(Sk().practiceStart, 0u);
    EXPECT_EQ(notes->texts.back(), "已超过技能修练等级");
}

// ---- work and practice answers ----

std::string AsWorkBody(uint16_t item, uint8_t count, uint8_t tier, uint8_t skillClass, uint8_t level, int32_t exp) {
    // The body is 2 + 1 + 1 + 1 + 1 + 4 = 10 bytes. The level travels as one byte although the
    // record keeps it in 16 bits.
    return svcbench::U16(item) + svcbench::U8(count) + svcbench::U8(tier) + svcbench::U8(skillClass) + svcbench::U8(level) + svcbench::I32(exp);
}

TEST_F(AdvancedSkill, WorkResultUpdatesTheRecordAndTheBag) {
    Record(3, 1, 6, 10, 100);
    Sk().workKind = 3;
    // A count of 0 means the work yielded no item, which brings the failure text. The skill part
    // of the same body is still applied to the record with matching tier and class.
    Sk().ApplyWorkResult(AsWorkBody(svcbench::Herb, 0, 1, 6, 11, 150));
    EXPECT_EQ(notes->texts.back(), "好难挖,手都长水泡了...");
    EXPECT_EQ(role().lifeSkills[3].level, 11);
    EXPECT_EQ(role().lifeSkills[3].experience, 150);
    EXPECT_EQ(Sk().changedRecord, 4);
    // The work line under the message window shows the changed record for ten seconds, then never again.
    const uint32_t changed = FrameTick;
    EXPECT_EQ(lifeskillline::Lines(role(), &Sk(), changed + 9'999), (std::vector<LifeSkillLine>{{11, "6%"}}));  // 150 x 100 / 2250
    // The display window is half-open: shown at 9,999 ms, gone at 10,000. Asking at its end also
    // retires the marker, which is why the next call, with an earlier time, finds nothing either.
    // Lines therefore changes the engine's state and is not a plain query.
    EXPECT_TRUE(lifeskillline::Lines(role(), &Sk(), changed + 10'000).empty());
    EXPECT_TRUE(lifeskillline::Lines(role(), &Sk(), changed).empty());

    // No record of that class and tier: the item still comes, the marker stays.
    Sk().changedRecord = 0;
    // The body names tier 2 while slot 3 holds tier 1 of the same class, so no record matches. The
    // two items are still handed over.
    Sk().ApplyWorkResult(AsWorkBody(svcbench::Herb, 2, 2, 6, 40, 7));
    EXPECT_EQ(Held(svcbench::Herb), 2);
    EXPECT_EQ(Sk().changedRecord, 0);
    EXPECT_EQ(role().lifeSkills[3].level, 11);
}

TEST_F(AdvancedSkill, ShortWorkAndPracticeBodiesChangeNothing) {
    Record(0, 1, 6, 10, 100);
    const std::string whole = AsWorkBody(svcbench::Herb, 1, 1, 6, 50, 9);
    // Nine of the ten bytes leave the experience one byte short, though item, count and level
    // could all be read. The body must be read whole before anything is stored, or the bag would
    // already have gained an herb when the error is thrown.
    EXPECT_THROW(Sk().ApplyWorkResult(whole.substr(0, 9)), RangeError);
    bool pending = true;
    EXPECT_THROW(Sk().ApplyPracticeResult(whole.substr(0, 4), pending), RangeError);
    // Longer than 5 but not whole: the skill part is cut.
    EXPECT_THROW(Sk().ApplyPracticeResult(svcbench::U16(svcbench::Herb) + svcbench::U16(0) + svcbench::U8(1) + svcbench::U8(1) + svcbench::U8(6), pending), RangeError);
    EXPECT_EQ(role().lifeSkills[0].level, 10);
    EXPECT_EQ(Held(svcbench::Herb), 0);
}

TEST_F(AdvancedSkill, PracticeResultReportsGainsOnlyWhilePending) {
    Record(1, 2, 7, 40, 500);
    // The practice body differs from the work body: a second 16-bit field follows the item, giving
    // 12 bytes. Item number 0 stands for a failed attempt.
    const auto body = [](uint8_t level, int32_t exp) { return svcbench::U16(0) + svcbench::U16(0) + svcbench::U8(0) + svcbench::U8(2) + svcbench::U8(7) + svcbench::U8(level) + svcbench::I32(exp); };
    bool pending = false;
    Sk().ApplyPracticeResult(body(41, 900), pending);
    EXPECT_EQ(notes->texts.back(), "合成失败");
    EXPECT_EQ(role().lifeSkills[1].level, 40);

    pending = true;
    Sk().ApplyPracticeResult(body(41, 900), pending);
    // The first text is left over from the call without a pending practice. The pending call adds
    // the two gains, 41 - 40 = 1 level and 900 - 500 = 400 experience, and then clears the flag,
    // so it has to be set again before each further answer.
    EXPECT_EQ(NoticesText(), "合成失败|等级上升1|经验值上升400|");
    EXPECT_FALSE(pending);
    EXPECT_EQ(role().lifeSkills[1].level, 41);

    pending = true;
    // The record already holds level 41 and 900, so both gains are zero and a neutral text appears
    // in their place.
    Sk().ApplyPracticeResult(body(41, 900), pending);
    EXPECT_EQ(notes->texts.back(), "练习技能");
    pending = true;
    // A reported level of 100 brings the highest-level text and is not written: the record stays
    // at 41.
    Sk().ApplyPracticeResult(body(100, 0), pending);
    EXPECT_EQ(notes->texts.back(), "技能等级已是最高级，无需再练习");
    EXPECT_EQ(role().lifeSkills[1].level, 41);
}

TEST_F(AdvancedSkill, WorkRequestsCarryActionKindObjectAndTool) {
    Tzor_Man* own = men().OwnCharacter();
    ASSERT_NE(own, nullptr);
    own->actionState = 0xC0;  // the high bits are not the work's
    Sk().StartWork(3, 0x1234, 45204, 7, 9);
    // Working is the value 2 in the low bits, added to what is there: 0xC0 becomes 0xC2 and
    // returns to 0xC0 on stopping. Overwriting the whole field would lose the other states kept in
    // the high bits.
    EXPECT_EQ(own->actionState, 0xC2);  // working
    EXPECT_NE(Sk().autoWork, 0) << "the work repeats on its own";
    Sk().StopRunningWork();
    EXPECT_EQ(own->actionState, 0xC0);
    EXPECT_EQ(Sk().autoWork, 0);
    const auto out = TakeSent();
    ASSERT_EQ(out.size(), 2u);
    // type, sub-code, the 4-byte sequence, then the fields
    EXPECT_EQ(out[0].substr(0, 2), (std::string{char(160), char(4)}));
    // The fields begin at offset 6, after two leading bytes and the 4-byte sequence, and take 1 +
    // 1 + 2 + 2 + 2 + 1 = 9 bytes. The first is the action, 1 to start and 3 to stop; the stop
    // repeats kind 3, which the engine remembered from the start.
    EXPECT_EQ(out[0].substr(6, 9), svcbench::U8(1) + svcbench::U8(3) + svcbench::U16(0x1234) + svcbench::U16(45204) + svcbench::U16(7) + svcbench::U8(9));
    EXPECT_EQ(out[1].substr(6, 2), svcbench::U8(3) + svcbench::U8(3));
    EXPECT_EQ(Sk().workState, 1);
    EXPECT_EQ(notes->texts.back(), "工作结束");
}

TEST_F(AdvancedSkill, ExploringOffersAsManyResourcesAsTheGrade) {
    std::vector<std::string> rows;
    int32_t listId = 0;
    std::function<void(int32_t)> answer;
    // Instead of opening a window, the hook keeps the rows and the callback, so the test can play
    // the player's choice by calling answer itself, several times if needed.
    TheAdvancedSkillHooks().showList = [&](const std::string&, int32_t id, const std::vector<std::string>& r,
                                           std::function<void(int32_t)> a) {
        rows = r;
        listId = id;
        answer = std::move(a);
    };
    for (auto [level, count] : std::initializer_list<std::pair<uint16_t, size_t>>{{100, 30}, {29, 6}, {96, 29}}) {
        Record(0, 2, 6, level);
        rows.clear();
        Sk().OpenExploreList(6, 2);
        EXPECT_EQ(rows.size(), count) << level;
    }
    EXPECT_EQ(listId, 1397);
    // The tool is read when the answer arrives and not when the list opens, so it can be set after
    // the list. The chosen number is added to the tool's base: 59033 + 5 = 59038.
    Sk().heldTool = {45257, 3, 4};  // the second set's moon mining prospecting tool: base 59033
    answer(5);
    const auto out = TakeSent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], (std::string{char(160), char(1)} + svcbench::U16(45257) + svcbench::U16(3) + svcbench::U8(4) + svcbench::U16(59038)));
    // Each prospecting tool names its series; a work tool explores nothing.
    for (auto [tool, base] : std::initializer_list<std::pair<uint16_t, uint16_t>>{
             {45201, 59000}, {45203, 59066}, {45206, 59300}, {45315, 59366}, {45210, 59500}, {45317, 59500},
             {45221, 59600}, {45278, 59666}, {45204, 0}, {45259, 0}, {45209, 0}, {45224, 0}}) {
        Sk().heldTool = {tool, 0, 1};
        answer(1);
        const auto sent = TakeSent();
        if (base == 0) {
            EXPECT_TRUE(sent.empty()) << tool;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << tool;
        // Skipping 2 lead bytes, 2 for the tool, 2 and 1 for its other fields gives offset 7,
        // where the 16-bit resource number starts. For tool 45201 and answer 1 that is 59000 + 1 =
        // 59001.
        EXPECT_EQ(sent[0].substr(7), svcbench::U16(static_cast<uint16_t>(base + 1))) << tool;
    }

    rows.clear();
    // A record at level 0 has grade 0 and would give an empty list, so it is refused with the same
    // text as a missing record and the hook is not called.
    Record(0, 2, 6, 0);
    Sk().OpenExploreList(6, 2);
    role().lifeSkills = {};
    Sk().OpenExploreList(6, 2);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(NoticesText(), "此进阶技能等级不足 无法探勘|此进阶技能等级不足 无法探勘|");
}

// ---- the pick tools and the porter ----

// The pick takes the character under the pointer; the directory says whether it is in a team.
TEST_F(AdvancedSkill, PartnerPickRefusesTeamedPlayersAndMarksSelf) {
    Sk().heldTool = {45233, 2, 3};
    Tzor_MapObject picked(Tzor_MapObject::Kind::Character);
    the<Tzor_MenuHandler>().SetUnderPointer(&picked);
    NamePlayer(600, "Lan");
    NamePlayer(role().id, "Me");
    auto& players = the<Tzor_PlayerManager>();
    // Both players are put in a team, the own one included. The later pick of oneself succeeds all
    // the same, so the check for self has to come before the team check.
    for (int32_t id : {600, role().id}) players.GetPlayer(players.IndexOfId(id))->partyId = 3;
    picked.characterId = 600;
    Sk().OnPartnerPicked();
    EXPECT_EQ(notes->texts.back(), "对方在组队状态下,无法邀请");
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(Sk().pickedTarget, 0);
    the<Tzor_MenuHandler>().SetUnderPointer(nullptr);
    Sk().OnPartnerPicked();  // nobody under the pointer
    EXPECT_TRUE(TakeSent().empty());

    picked.characterId = role().id;  // the player himself, whatever his team
    the<Tzor_MenuHandler>().SetUnderPointer(&picked);
    Sk().OnPartnerPicked();
    EXPECT_EQ(Sk().pickedTarget, 1);
    EXPECT_EQ(Sk().pickedSelf, 1);
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{std::string{char(160), char(11)} + svcbench::I32(role().id) + svcbench::U16(45233) + svcbench::U16(2) + svcbench::U8(3)}));
}

// The zones on the map keep their workers as the server lists them (189/9).
TEST_F(AdvancedSkill, WorkerPickRefusesKnownWorkersAndAFullZone) {
    auto& objects = the<TDask_ItemNpcManager>();
    const auto listed = [&](uint16_t zone, std::initializer_list<int32_t> ids) {
        objects.AddObject(zone, TDask_ItemNpc::WorkArea, 300 * zone, 800, 1, 0);
        // The worker ids follow the zone number without a count, so their number comes from the
        // length of the body.
        std::string m = svcbench::U8(9) + svcbench::U16(zone);
        for (int32_t id : ids) m += svcbench::I32(id);
        DispatchGuarded(189, m);
    };
    listed(77, {600});
    // Four workers fill a zone. The picked id 600 is not among them, so this refusal comes from
    // the number of workers and not from a repeated name.
    listed(78, {1, 2, 3, 4});
    listed(79, {1});
    Sk().workerObject = 77;
    Sk().WorkerPicked(600);
    EXPECT_EQ(notes->texts.back(), "此人已被授权在此资源区工作");
    Sk().workerObject = 78;
    Sk().WorkerPicked(600);
    EXPECT_EQ(notes->texts.back(), "授权人数已满");
    EXPECT_TRUE(TakeSent().empty());
    Sk().workerObject = 79;
    Sk().WorkerPicked(600);
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{std::string{char(160), char(3)} + svcbench::U16(79) + svcbench::I32(600)}));
}

TEST_F(AdvancedSkill, PorterStoresFiftyOnlyFromFiftySlotsEveryFiveSeconds) {
    Sk().porterSlots[0] = {svcbench::Herb, 0, 100};
    Sk().porterFlag = 2;
    Sk().porterCheck = 1000;
    Fill(svcbench::Herb, 49);
    // 5,001 ms have passed, so the check runs and finds 49, one too few. It still moves the check
    // time to 6001, which makes 8000 too early even though fifty are held by then; 11002 is again
    // 5,001 ms later.
    Sk().Tick(6001);
    EXPECT_TRUE(TakeSent().empty());
    Fill(svcbench::Herb, 1);
    Sk().Tick(8000);  // 5,000 ms since the last check have not passed
    EXPECT_TRUE(TakeSent().empty());
    Sk().Tick(11002);
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{std::string{char(153), char(37)} + svcbench::U16(svcbench::Herb) + svcbench::U16(0) + svcbench::U8(100) + svcbench::U16(50)}));
    EXPECT_EQ(notes->texts.back(), "脚夫正在帮你存放东西");
}

// ---- element totals ----

TEST_F(AdvancedSkill, GemBitsAddToTheirSide) {
    struct Case {
        uint8_t kind;
        uint16_t value;
        std::array<int32_t, 6> expected;  // sun att, sun def, moon att, moon def, star att, star def
    };
    const auto v = [](int first, int second, int third, int holes) {
        // The word holds the first gem in bits 12 to 15, the second in 8 to 11, the third in 4 to
        // 7 and the hole count in bits 2 and 3. For example, v(3, 2, 0, 2) is 0x3208.
        return static_cast<uint16_t>(first << 12 | second << 8 | third << 4 | holes << 2);
    };
    const Case cases[] = {
        {1, v(1, 0, 0, 1), {5, 0, 0, 0, 0, 0}},
        {1, v(5, 0, 0, 1), {0, 0, 15, 0, 0, 0}},
        {12, v(3, 2, 0, 2), {0, 0, 0, 5, 0, 5}},
        {12, v(3, 2, 1, 1), {0, 0, 0, 0, 0, 5}},        // one hole: the second and third gems are not set
        {1, v(0, 0, 7, 3), {0, 0, 20, 100, 0, 0}},      // third gem 7 on the attack side
        {12, v(0, 0, 7, 3), {0, 0, 0, 0, 0, 0}},        // not on the defence side
        {1, static_cast<uint16_t>(0x7000 | 1 << 2), {0, 0, 0, 0, 0, 0}},  // first gem above 0x6FFF is ignored
        {20, v(1, 1, 1, 3), {0, 0, 0, 0, 0, 0}},        // kinds above 17 have no side
    };
    for (const Case& c : cases) {
        ElementTotals t;
        AddGemEffects(t, c.kind, c.value, 0);
        EXPECT_EQ(t.element, c.expected) << std::hex << c.value << " kind " << std::dec << int(c.kind);
    }
    ElementTotals t;
    t.element[ElementTotals::SunAttack] = 3;
    // Mode 1 takes the gem's value off: 3 - 5 would be -2, and the total is held at 0.
    AddGemEffects(t, 1, v(1, 0, 0, 1), 1);
    EXPECT_EQ(t.element[ElementTotals::SunAttack], 0);  // mode 1 never leaves a total below 0
}

TEST_F(AdvancedSkill, WorkBonusesSumWornCarriedTimersAndLevels) {
    PutItem(60, 20070, 10, {{2102, 30}, {2402, 10}, {48, 7}});
    PutItem(61, 11070, 1, {{2601, 4}}, 11);
    Wear(2, 20070);
    Wear(6, 11070, static_cast<uint16_t>(2 << 12 | 1 << 2));  // a moon gem of 5
    Fill(58397, 1);
    Sk().pillStarts[0] = 500;  // the first 20-minute timer: sun defence
    DispatchGuarded(194, std::string{6, 3, 2});  // the zone's star defence level 2
    Sk().SumWorkBonuses(0);
    // Code 2601 adds 4 to all three attacks and 2402 adds 10 to all three defences, while 2102
    // adds 30 to sun defence alone. The gem gives moon attack 5, the timer sun defence 200, the
    // carried 58397 moon defence 100, and zone level 2 star defence 2 x 100.
    EXPECT_EQ(Sk().totals.element, (std::array<int32_t, 6>{4, 30 + 10 + 200, 4 + 5, 10 + 100, 4, 10 + 200}));
    EXPECT_EQ(Sk().totals.defence, 7);
}

TEST_F(AdvancedSkill, TotalsSaturateInsteadOfWrapping) {
    EXPECT_EQ(SaturatingAdd(INT32_MAX - 1, 100), INT32_MAX);
    EXPECT_EQ(SaturatingAdd(INT32_MIN + 1, -100), INT32_MIN);
    // The addend is 64 bits wide. Narrowed to 32 bits, 2 to the power 40 would become 0 and the
    // sum would be 5 instead of the maximum.
    EXPECT_EQ(SaturatingAdd(5, int64_t{1} << 40), INT32_MAX);
    // Two pairs of 2,000,000,000 make 4,000,000,000, beyond the 2,147,483,647 a 32-bit total can
    // hold. The zone level then adds to the same total, so an addition at the limit has to hold as
    // well.
    PutItem(60, 20070, 10, {{2402, 2'000'000'000}, {2402, 2'000'000'000}});
    Wear(2, 20070);
    DispatchGuarded(194, std::string{6, 1, char(255)});
    Sk().SumWorkBonuses(0);
    EXPECT_EQ(Sk().totals.element[ElementTotals::SunDefence], INT32_MAX);
}

TEST_F(AdvancedSkill, IceTotalsStopAtTheMarkedWeapons) {
    PutItem(60, 11179, 1, {});
    PutItem(61, 20070, 10, {{2502, 9}});
    Wear(2, 20070, static_cast<uint16_t>(11 << 12));  // +5 ice defence, reached only before 11179
    DispatchGuarded(194, std::string{6, 4, 2});
    Sk().SumExtraBonuses();
    // Ice has its own scale for the zone: level 2 gives 100 here, whereas level 2 of star defence
    // gives 200.
    EXPECT_EQ(Sk().totals.iceDefence, 9 + 5 + 100);
    Wear(1, 11179);
    Sk().SumExtraBonuses();
    EXPECT_EQ(Sk().totals.iceDefence, 9);  // the effect pairs come first; slot 2 and the level are cut off
    Sk().pillStarts[3] = 1;
    Sk().SumExtraBonuses();
    // The timer's 200 still counts while the marked weapon is worn, unlike the gem and the zone
    // level. Each call builds the total anew, so repeated sums do not pile up.
    EXPECT_EQ(Sk().totals.iceDefence, 9 + 200);
}

TEST_F(AdvancedSkill, SeaBaseLevelsReachTheTotalsPairByPair) {
    // Key 1 sun, 9 unknown (skipped), 4 ice; the lone last byte is no pair.
    DispatchGuarded(194, std::string{6, 1, 3, 9, 9, 4, 2, 2});
    Sk().SumWorkBonuses(0);
    // Elements and ice are summed by two separate methods. The second leaves the element totals of
    // the first in place, which the next line relies on.
    Sk().SumExtraBonuses();
    EXPECT_EQ(Sk().totals.element, (std::array<int32_t, 6>{0, 300, 0, 0, 0, 0}));
    EXPECT_EQ(Sk().totals.iceDefence, 100);
    DispatchGuarded(194, std::string{6, 1, 0});  // a later level replaces the earlier one
    Sk().SumWorkBonuses(0);
    EXPECT_EQ(Sk().totals.element[ElementTotals::SunDefence], 0);
}

// The equipped arts come with message 114 (kind 85, group index): group 13 parries, group 5 is the
// inner force.
std::string EquippedArt(uint8_t group, uint16_t art) {
    // Each record is 7 bytes, and several may stand back to back in one message.
    std::string m{char(85), static_cast<char>(group), 0};
    bytes::PutU32(m, art);
    return m;
}

TEST_F(AdvancedSkill, EquippedParryAndInnerArtsRaiseEveryDefence) {
    struct Case {
        uint16_t parry, parryLevel, inner, innerLevel;
        int32_t gain;
    };
    // A listed parry art gives half of its level above 100, rounded up: 103 gives 3 / 2 = 1.5, so
    // 2, and 201 gives 51. A listed inner art gives its full level. The two add up, as in 51 + 20
    // = 71, and go to the three defences, never to the attacks.
    const Case cases[] = {
        {4247, 100, 0, 0, 0},     {4247, 101, 0, 0, 1},    {4247, 150, 0, 0, 25}, {3827, 300, 0, 0, 100},
        {4018, 103, 0, 0, 2},     {1001, 300, 0, 0, 0},    // not a bonus art
        {0, 0, 2202, 40, 40},     {0, 0, 4032, 7, 7},      {0, 0, 4033, 90, 0},   {0, 0, 3843, 60, 60},
        {4010, 201, 4023, 20, 51 + 20},
        {2202, 300, 4247, 300, 0},  // each list counts only in its own group
    };
    for (const Case& c : cases) {
        if (c.parry != 0) role().SetSkill(c.parry, c.parryLevel, 1);
        if (c.inner != 0) role().SetSkill(c.inner, c.innerLevel, 1);
        DispatchGuarded(114, EquippedArt(13, c.parry) + EquippedArt(5, c.inner));
        Sk().SumWorkBonuses(0);
        EXPECT_EQ(Sk().totals.element, (std::array<int32_t, 6>{0, c.gain, 0, c.gain, 0, c.gain})) << c.parry << " " << c.inner;
        // The learnt level is put back to 0 so that an art from this round cannot contribute to
        // the next.
        if (c.parry != 0) role().SetSkill(c.parry, 0, 0);
        if (c.inner != 0) role().SetSkill(c.inner, 0, 0);
    }
    // An equipped art that is not learnt adds nothing.
    DispatchGuarded(114, EquippedArt(5, 2202));
    Sk().SumWorkBonuses(0);
    EXPECT_EQ(Sk().totals.element[ElementTotals::SunDefence], 0);
}

TEST_F(AdvancedSkill, SkillBonusFollowsTheLevelBands) {
    // Bands are 70 to 100, 101 to 130, 131 to 160, 161 to 199, and 200 alone; anything outside
    // gives 0, including 201. Arts 4127 and 4130 give three times the value of 4128.
    const std::array<int32_t, 3> cases[] = {{69, 0, 0},     {70, 50, 150},   {100, 50, 150}, {101, 70, 210}, {130, 70, 210},
                                            {131, 80, 240}, {160, 80, 240},  {161, 90, 270}, {199, 90, 270}, {200, 100, 300},
                                            {201, 0, 0},    {0, 0, 0}};
    for (auto [level, plain, strong] : cases) {
        EXPECT_EQ(Tmirv_HighLevelSkill::GetSkillBonus(4128, level), plain) << level;
        EXPECT_EQ(Tmirv_HighLevelSkill::GetSkillBonus(4127, level), strong) << level;
        EXPECT_EQ(Tmirv_HighLevelSkill::GetSkillBonus(4130, level), strong) << level;
    }
}

TEST_F(AdvancedSkill, PanelShowsTheLaidArraysBonus) {
    std::string attributes;
    for (auto [code, value] : {std::pair<uint8_t, uint32_t>{41, 900}, {42, 500}}) {
        attributes.push_back(static_cast<char>(code));
        attributes.push_back(0);
        bytes::PutU32(attributes, value);
    }
    DispatchGuarded(123, attributes);  // the role's attack and defence
    role().SetSkill(4127, 150, 1);
    role().SetSkill(4128, 200, 1);
    role().SetSkill(4130, 70, 1);
    DispatchGuarded(194, std::string{6, 2, 1});  // moon defence 100
    Sk().SumWorkBonuses(0);
    const auto values = [&](Tmirv_HighLevelSkill::PanelEffect e) {
        std::vector<std::string> out;
        for (const auto& line : Sk().ElementPanelLines(e)) out.push_back(line.value);
        // Just the first eight lines are compared, so the panel must supply at least that many.
        return std::vector<std::string>(out.begin(), out.begin() + 8);  // six elements, attack, defence
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(values({}), (V{"   0", "   0", "   0", " 100", "   0", "   0", "    0", "    0"}));
    // The art is the number without its last two digits, 4127. Level 150 gives 240, the third
    // field adds 3 x 2 = 6, and with the role's defence the line shows 500 + 240 + 6 = 746. The
    // attack line for 4130 works the same way: 900 + 150 + 3 x 1 = 1053. Art 4128 adds 100 + 3 to
    // each elemental defence, on top of the 100 moon already has.
    EXPECT_EQ(values({412701, true, 2}), (V{"   0", "   0", "   0", " 100", "   0", "   0", "    0", "  746"}));
    EXPECT_EQ(values({412801, true, 3}), (V{"   0", " 103", "   0", " 203", "   0", " 103", "    0", "    0"}));
    EXPECT_EQ(values({413001, true, 1}), (V{"   0", "   0", "   0", " 100", "   0", "   0", " 1053", "    0"}));
    EXPECT_EQ(values({412701, false, 2}), values({}));  // an array not yet formed shows nothing
    EXPECT_EQ(values({412901, true, 2}), values({}));   // nor one without a panel bonus
}

// ---- timers ----

TEST_F(AdvancedSkill, TimedSlotsEndAfterTheirDurations) {
    for (size_t j = 0; j < Tmirv_HighLevelSkill::PillRows; ++j)
        if (j != 12) Sk().pills[j].busy = 1000;
    // Slot 5 lasts 180,000 ms and ends on the very tick that reaches it, so one millisecond
    // earlier it must still be running.
    Sk().Tick(1000 + 180'000 - 1);
    EXPECT_EQ(Sk().pills[5].busy, 1000u);
    Sk().Tick(1000 + 180'000);
    EXPECT_EQ(Sk().pills[5].busy, 0u);
    EXPECT_EQ(notes->texts.back(), "正露丸药效结束");
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{std::string{char(158), char(80), 6, 2, 0, 0, 0, 0, 0}}));
    notes->texts.clear();
    Sk().Tick(1000 + 600'000);  // slots 1..4, 9 (300 s), 13 and 14; the last two end silently
    for (size_t j : {1, 2, 3, 4, 9, 13, 14}) EXPECT_EQ(Sk().pills[j].busy, 0u) << j;
    EXPECT_EQ(Sk().pills[8].busy, 1000u);
    EXPECT_EQ(notes->texts.size(), 5u);
    EXPECT_EQ(TakeSent().size(), 5u);
    // 43,200,000 ms is twelve hours, by which time the longest of these slots is over too.
    Sk().Tick(1000 + 43'200'000);
    for (size_t j = 0; j < Tmirv_HighLevelSkill::PillRows; ++j)
        if (j != 12) { EXPECT_EQ(Sk().pills[j].busy, 0u) << j; }
}

TEST_F(AdvancedSkill, SlotTwelveEndsByTheCalendar) {
    // Static storage lets the lambda read the variable without a capture, and the engine sees the
    // new day as soon as the test assigns it.
    static double today = 45000.0;
    Sk().calendarNow = [] { return today; };
    Sk().pills[12].busy = 1000;
    Sk().bigPracticePillEnd = 45001.0;
    Sk().Tick(1000 + 100'000'000);  // ticks alone never end it
    EXPECT_EQ(Sk().pills[12].busy, 1000u);
    today = 45001.5;
    // One millisecond after the start by ticks, yet past the end by date: the date alone decides.
    // Unlike slot 5, this slot ends without telling the server.
    Sk().Tick(1001);
    EXPECT_EQ(Sk().pills[12].busy, 0u);
    EXPECT_EQ(Sk().bigPracticePillEnd, 0.0);
    EXPECT_EQ(notes->texts.back(), "自修加倍丹(大)药效结束");
    EXPECT_TRUE(TakeSent().empty());
}

// A 20-minute timer the server started (188/91) asks every frame once it has run 1,200,000 ms, until the
// server's answer switches it off.
TEST_F(AdvancedSkill, TwentyMinuteTimerAsksEveryFrameUntilTheServerSwitchesItOff) {
    DispatchGuarded(188, std::string{91, 2, 1});  // the second timer, at frame 1000
    // Drops whatever the start of the timer may have sent, so the checks below see messages from
    // Tick alone.
    TakeSent();
    const uint32_t due = 1000 + 1'200'000;
    Sk().Tick(due - 1);
    EXPECT_TRUE(TakeSent().empty());
    for (uint32_t t = due; t < due + 100; t += 20) Sk().Tick(t);  // five frames
    EXPECT_EQ(TakeSent(), std::vector<std::string>(5, std::string{char(158), char(74), 2, 2}));
    DispatchGuarded(188, std::string{91, 2, 2});
    Sk().Tick(due + 100);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(AdvancedSkill, ToolInUseMessageRemindsEveryTenMinutesUntilCleared) {
    // The reminder shows the item's name, "i45201", so the item table needs this record before the
    // message arrives.
    PutItem(62, 45201, 19, {});
    std::string inUse{55};
    bytes::PutU16(inUse, 45201);
    DispatchGuarded(188, inUse);  // at frame 1000
    EXPECT_EQ(NoticesText(), "i45201 使用中|");
    notes->texts.clear();
    // Exactly 600,000 ms after the start is still too early; the reminder needs more than ten
    // minutes, whereas the timed slots end on the exact millisecond.
    Sk().Tick(601'000);
    EXPECT_TRUE(notes->texts.empty());
    Sk().Tick(601'001);
    EXPECT_EQ(NoticesText(), "i45201 使用中|");
    notes->texts.clear();
    Sk().Tick(1'201'001);
    EXPECT_TRUE(notes->texts.empty());  // ten minutes from the last reminder, not from the message
    Sk().Tick(1'201'002);
    EXPECT_EQ(notes->texts.size(), 1u);
    notes->texts.clear();
    DispatchGuarded(188, std::string{55, 0, 0});  // item 0: no tool in use any more
    Sk().Tick(5'000'000);
    EXPECT_TRUE(notes->texts.empty());
}

// ---- the practice window ----

TEST_F(AdvancedSkill, PracticeWindowListsHeldTiersAndOpensTheirRecipes) {
    Record(0, 1, 7, 100);
    Record(1, 2, 7, 50);
    TB_PracticeSKillForm& w = TB_PracticeSKillForm::Open(7);
    // Opening with another class while the window exists returns the same window unchanged: the
    // captions below are still those of class 7.
    EXPECT_EQ(&TB_PracticeSKillForm::Open(8), &w);  // one window at a time
    const std::string sun = "练习日系进阶打铁"_gbk, moon = "练习月系进阶打铁"_gbk;
    EXPECT_EQ(w.captions[0].text, sun);
    EXPECT_EQ(w.captions[1].text, moon);
    EXPECT_TRUE(w.captions[2].text.empty());
    EXPECT_EQ(w.captions[1].top, w.top + 80);
    // Width is 8 per byte plus 8. The caption has eight characters of two bytes each in GBK, so 16
    // x 8 + 8 = 136.
    EXPECT_EQ(w.captions[1].width, 8 * static_cast<int32_t>(moon.size()) + 8);
    // The title and the captions stand on one line each: the wrap width holds the text.
    painter.texts.clear();
    w.Draw();
    // The title and two captions are drawn; the empty third caption, for the tier the player
    // lacks, produces no text call.
    ASSERT_EQ(painter.texts.size(), 3u);
    for (const uitest::TextCall& t : painter.texts) {
        EXPECT_GE(t.wrap, 8 * static_cast<int32_t>(t.text.size())) << t.text;
        EXPECT_GT(t.step, 0) << t.text;
    }

    // A text that matches no caption is ignored and leaves the window open for the choices that
    // follow.
    w.ChooseSkill("无此技能"_gbk);
    w.ChooseSkill(sun);  // level 100: the window stays and no recipe window opens
    EXPECT_EQ(notes->texts.back(), "技能等级已是最高级，无需再练习");
    EXPECT_EQ(find<TB_PracticeSKillForm>(), &w);
    EXPECT_EQ(find<TVosk_ComChooseForm2>(), nullptr);
    w.ChooseSkill(moon);
    EXPECT_NE(find<TVosk_ComChooseForm2>(), nullptr);
    EXPECT_EQ(find<TB_PracticeSKillForm>(), nullptr);
    CloseFormLater(find<TVosk_ComChooseForm2>());
}

}  // namespace
