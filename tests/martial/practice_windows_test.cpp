// The practice window's checks before a practice request and the practice-point distribution window.
#include <gtest/gtest.h>

#include "app/arts_drill_wiring.h"
#include "artwin/dask_drillwugon.h"
#include "artwin/drill_rules.h"
#include "artwin/rald_drillwugon.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "handlers/martial_records.h"
#include "kf_fixture.h"
#include "ui/zor_scroll.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/captured_notices.h"
#include "support/scripted_role_host.h"
#include "support/wire_fake_socket.h"

namespace {

using drill::OrdinaryChoiceFacts;

// Each listed category gets level 10 and the rest stay as constructed, so an empty list stands for
// a character who knows none of them. The values index the basics array directly and must be valid
// category numbers.
OrdinaryChoiceFacts Facts(std::vector<int32_t> categories, uint16_t weapon, uint8_t kind, std::vector<int32_t> known) {
    OrdinaryChoiceFacts f;
    f.categories = std::move(categories);
    f.weaponItem = weapon;
    f.weaponKind = kind;
    for (int32_t k : known) f.basics[static_cast<size_t>(k)].level = 10;
    return f;
}

// For a weapon that does not fit, the note depends on what the character knows: a blade with sword
// art gives the wrong-weapon note when sword is known, and the no-basic-art note when it is not.
TEST(DrillRules, WeaponAndCategoryDecideTheBasicArt) {
    const std::string wrong = "练习武功必须搭配相对应的武器"_gbk;
    const std::string none = "无符合的基本武功"_gbk;
    struct Case {
        const char* name;
        OrdinaryChoiceFacts facts;
        int32_t category;
        std::string note;
    };
    // Category order counts when no weapon is held: 12 then 1, both known, is refused, while 1
    // then 12 with 12 known gives 12. A refusal is category 0 together with a note, and a choice
    // comes with an empty note.
    const Case cases[] = {
        {"sword art with a blade, sword known", Facts({3}, 20000, 1, {3}), 0, wrong},
        {"sword art with a blade, sword unknown", Facts({3}, 20000, 1, {}), 0, none},
        {"blade art with a blade", Facts({1}, 20000, 1, {1}), 1, ""},
        {"kind 2 weapon is a sword", Facts({3}, 20000, 2, {3}), 3, ""},
        {"bare-hand art with a fist weapon 18005", Facts({12}, 18005, 9, {12}), 12, ""},
        {"bare-hand art with item 15901", Facts({12}, 15901, 1, {12}), 12, ""},
        {"bare-hand art with 19000", Facts({12}, 19000, 9, {12}), 0, wrong},
        {"bare-hand art with a blade", Facts({12}, 20000, 1, {12}), 0, wrong},
        {"item 15903 counts as a spear", Facts({2, 3}, 15903, 1, {2, 3}), 2, ""},
        {"no weapon, categories 12 then 1", Facts({12, 1}, 0, 0, {12, 1}), 0, wrong},
        {"no weapon, categories 1 then 12", Facts({1, 12}, 0, 0, {12}), 12, ""},
        {"no weapon, 1 then 12, nothing known", Facts({1, 12}, 0, 0, {}), 0, none},
        {"no weapon, proficiency alone counts", [] {
             auto f = Facts({13}, 0, 0, {});
             // The level of category 13 stays as constructed, so this case would fail if the rule
             // looked for a level alone.
             f.basics[13].proficiency = 1;
             return f;
         }(), 13, ""},
    };
    for (const Case& c : cases) {
        const drill::OrdinaryChoice got = drill::ChooseBasicCategory(c.facts);
        EXPECT_EQ(got.category, c.category) << c.name;
        EXPECT_EQ(got.note, c.note) << c.name;
    }
}

TEST(DrillRules, SectTablesAndCastration) {
    // The row cannot be computed from the number passed in: 10 gives 1, 14 gives 15, and 13 gives
    // 0.
    EXPECT_EQ(drill::CopyBookRow(10), 1);
    EXPECT_EQ(drill::CopyBookRow(14), 15);
    EXPECT_EQ(drill::CopyBookRow(13), 0);
    EXPECT_EQ(drill::CopyBookItem(12), 64806);
    EXPECT_TRUE(drill::CopyBookCovers(12, 1052));
    EXPECT_FALSE(drill::CopyBookCovers(1, 1125));
    // Three neighbouring art numbers have caps of 200, 100 and 0, so a cap must be looked up by
    // exact number and not by range.
    EXPECT_EQ(drill::SectArtLevelCap(1050), 200);
    EXPECT_EQ(drill::SectArtLevelCap(1051), 100);
    EXPECT_EQ(drill::SectArtLevelCap(1052), 0);
    // The numbers hug the edges of the set: 1001 is in while 1000 and 1003 are out, and 4031 is in
    // while 4032 is out.
    for (int32_t art : {1001, 1018, 2304, 3407, 4025, 4031}) EXPECT_TRUE(drill::IsCastrationArt(art)) << art;
    for (int32_t art : {1000, 1003, 2309, 4022, 4032}) EXPECT_FALSE(drill::IsCastrationArt(art)) << art;
}

TEST(DrillRules, CapsLimitTheLastLevel) {
    std::array<drill::CapEntry, 50> caps{};
    // Level cap 200, value cap 1000, art 1050. The entry sits at index 3 so that the lookup has to
    // search by art number instead of taking the first place.
    caps[3] = {200, 1000, 1050};
    struct Case {
        int32_t type, level, learnt;
        int64_t proficiency, remaining, largest;
    };
    // The two low answers differ: 0 means the proficiency is already past the value cap (1000 -
    // 1200 + 1 is negative and is held at 0), while -1 means there is no room at the level cap or
    // no cap entry.
    const Case cases[] = {
        {1, 199, 199, 900, 5000, 101},   // value cap - proficiency + 1
        {8, 199, 199, 900, 5000, 101},
        {0, 199, 199, 900, 5000, 2},     // (1000 - 900) / 100 + 1
        {9, 199, 199, 900, 5000, 5000},  // no limit for the two lists
        {1, 199, 189, 900, 5000, 5000},  // below level 190 the pool alone limits
        {1, 198, 198, 900, 5000, 5000},  // not the last level
        {1, 199, 199, 900, 50, 50},      // never above the pool
        {1, 199, 199, 1200, 5000, 0},    // past the value cap: nothing
        {1, 200, 200, 0, 5000, -1},      // at the level cap: no room
    };
    for (const Case& c : cases)
        EXPECT_EQ(drill::LargestAllowed(caps, c.type, 1050, c.level, c.learnt, c.proficiency, c.remaining), c.largest)
            << c.type << " " << c.level << " " << c.learnt << " " << c.proficiency;
    EXPECT_EQ(drill::LargestAllowed(caps, 1, 1051, 10, 10, 0, 5000), -1);  // no cap entry
}

TEST(DrillRules, DistributionBytes) {
    std::array<drill::DistributionEntry, 50> given{};
    // With no points given the result is an empty string, not a bare header, so the caller can
    // tell that there is nothing to send.
    EXPECT_EQ(drill::BuildDistribution(5, given), "");
    given[0] = {1050, 300};
    given[1] = {7, 0};  // no points: left out
    given[4] = {1051, 200};
    // Type 5 writes points in four bytes and type 0 below writes them in two, so 300 is 2C 01 00
    // 00 here and 2C 01 there. Entry 4 follows entry 0 directly, since unused places leave no gap.
    EXPECT_EQ(drill::BuildDistribution(5, given),
              bytes::Of({0x31, 0xA0, 0x1A, 0x04, 0x2C, 0x01, 0x00, 0x00, 0x1B, 0x04, 0xC8, 0x00, 0x00, 0x00}));
    EXPECT_EQ(drill::BuildDistribution(0, given), bytes::Of({49, 14, 0x1A, 0x04, 0x2C, 0x01, 0x1B, 0x04, 0xC8, 0x00}));
    // A type without a message form gives an empty string even though points are present.
    EXPECT_EQ(drill::BuildDistribution(11, given), "");
}

// The own character, the martial-arts manager and a link that keeps what is queued.
class PracticeWindows : public KfTest {
protected:
    // Sets up a character who passes every test of a practice request, so that a test can break
    // one condition at a time. The link must be handed to the connection before the sender is
    // made.
    void SetUp() override {
        KfTest::SetUp();
        // The tests add their waits to this start value, for example 4999 and 5000 for the click
        // pause.
        FrameTick = 100'000;
        make<Tzor_Commute>(link.Factory());
        make<Tzor_MsgSender>(0u);
        SkillAttrs.insert(SkillAttrs.begin(), Attr(1901, {12, 0, 0}));  // found before the standard record
        role().StoreAttr(22, 500);  // essence
        role().StoreAttr(40, 10);   // learning points
        Learn(0, 1901, 150);
        role().StoreAttr(180, 1);
        role().StoreAttr(drill::EquippedArtAttr(12), 1901);
        // 100 / 2 = 50 just meets the 150 / 3 = 50 that the art's level asks for, so a lower level
        // such as 90 is refused.
        role().StoreAttr(drill::BasicLevelAttr(12), 100);
        role().StoreAttr(43, 200'000);  // 150² × 5 = 112,500
    }
    // The windows go first, then the sender, then the connection, in the reverse order of their
    // making. Some tests have already closed their window, so destroying one that no longer exists
    // must be harmless.
    void TearDown() override {
        destroy<TDask_DrillWugon>();
        destroy<Trald_DrillWugon>();
        destroy<Tzor_MsgSender>();
        destroy<Tzor_Commute>();
        // Takes out the record SetUp put at the front. A test that inserts another record ahead of
        // it would make this remove the wrong one.
        SkillAttrs.erase(SkillAttrs.begin());
        KfTest::TearDown();
    }
    static SkillAttrRecord Attr(int32_t number, std::array<uint8_t, 3> categories) {
        SkillAttrRecord r;
        r.Number = number;
        r.Categories = categories;
        return r;
    }
    // Opens the window on the prepared character. Tests change attributes after this call and
    // expect the next request to see them, so the window must read the role at request time and
    // not keep copies from opening.
    TDask_DrillWugon& Window() {
        auto& w = make<TDask_DrillWugon>();
        w.Open(0);
        return w;
    }
    // Taking the outgoing messages also empties the queue, so each call returns what was queued
    // since the previous one.
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing(); }
    // The page length is the highest used slot plus one: slots 4 and 7 give length 8 and count 2.
    // The count grows on every call, so a slot should be filled once.
    void PutOnPage3(int32_t slot, uint16_t item) {
        BagPage& page = role().Page(3);
        page.slots[static_cast<size_t>(slot)].item = item;
        page.length = std::max(page.length, slot + 1);
        ++page.count;
    }

    WireFakeLink link;
    // Notices are kept as UTF-8 and can be compared with plain literals; the rule functions above
    // return GBK and need the _gbk suffix.
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
};

TEST_F(PracticeWindows, AnOrdinaryArtGoesOutWithItsBasicIndexAndPausesClicks) {
    auto& w = Window();
    ASSERT_EQ(w.count, 1);
    w.PractiseEntry(0, FrameTick);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 4), bytes::Of({99, 0x6D, 0x07, 11}));  // art 1901, category 12 - 1
    EXPECT_FALSE(w.idle);
    // A click on the row within five seconds is ignored; after them it sends again.
    const int32_t x = w.left + 20, y = w.top + 85;
    // The pause runs from the tick given to PractiseEntry, and its end is exact: 4999 is still
    // ignored and 5000 sends.
    w.Click(x, y, FrameTick + 4999);
    EXPECT_TRUE(Sent().empty());
    w.Click(x, y, FrameTick + 5000);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(w.clickX, x);
}

TEST_F(PracticeWindows, BasicLevelAndExperienceTestsUnlessItem40787IsHeld) {
    auto& w = Window();
    role().StoreAttr(drill::BasicLevelAttr(12), 90);  // 150 / 3 = 50 > 90 / 2 = 45
    w.PractiseEntry(0, FrameTick);
    ASSERT_EQ(notes.texts.size(), 1u);
    EXPECT_EQ(notes.texts[0], "基本武功等级不足");
    role().StoreAttr(drill::BasicLevelAttr(12), 100);
    // One below 150² × 5 = 112,500. The basic level is restored first so that the experience test
    // is the one that refuses.
    role().StoreAttr(43, 112'499);
    w.PractiseEntry(0, FrameTick);
    EXPECT_EQ(notes.texts.back(), "实战经验不足");
    EXPECT_TRUE(Sent().empty());

    // Level 1 and the experience left at 112,499 would fail both tests. With the item in equipment
    // slot 1 the request goes out, and the notice count stays at the earlier two.
    role().StoreAttr(drill::BasicLevelAttr(12), 1);
    role().equipment[1].item = 40787;
    w.PractiseEntry(0, FrameTick);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(notes.texts.size(), 2u);
}

TEST_F(PracticeWindows, WithoutLearningPointsAnItemOfTheThirdPageIsUsedFirst) {
    std::vector<uint16_t> used;
    auto& w = Window();
    role().StoreAttr(40, 0);
    w.PractiseEntry(0, FrameTick);
    ASSERT_EQ(notes.texts.size(), 1u);
    EXPECT_EQ(notes.texts[0], "学习点数不足");

    // The item expected to be used lies in the later slot. A search in slot order would pick 48027
    // from slot 4, so the result shows that the order of the items decides.
    PutOnPage3(4, 48027);
    PutOnPage3(7, 63524);
    {
        ScriptedRoleHost host;
        // The handler just records the item and adds no learning points, so the practice request
        // checked below went out in the same call without waiting for the points to rise.
        host.sendUseRequest = [&](uint16_t item, uint16_t, uint8_t, uint8_t, int32_t) { used.push_back(item); };
        w.PractiseEntry(0, FrameTick);
    }
    EXPECT_EQ(used, std::vector<uint16_t>{63524});  // before 48027 in the order of the items
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(notes.texts.size(), 1u);
}

TEST_F(PracticeWindows, TheRefillSwitchFollowsTheCaptionAndEndsWithTheWindow) {
    auto& w = Window();
    w.Click(w.left + 20, w.top + 30, FrameTick);  // the refill caption
    EXPECT_TRUE(w.autoRefill);
    EXPECT_EQ(role().autoEatMode, 1);
    // The refill mode is stored on the role, which outlives the window, so closing has to set it
    // back to 0 or refilling would stay on.
    TDask_DrillWugon::CloseInstance();
    EXPECT_EQ(find<TDask_DrillWugon>(), nullptr);
    EXPECT_EQ(role().autoEatMode, 0);
}

TEST_F(PracticeWindows, DistributionChoosesWithinTheCapsAndGivesPointsBack) {
    Learn(1, 1050, 199);
    role().skills[1].experience = 900;
    role().StoreAttr(180, 2);
    auto& w = make<Trald_DrillWugon>();
    // Start sends the request for the caps, and FillList builds the rows separately; choosing an
    // entry needs both the rows and the caps that the server answers with.
    w.Start(1);
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({49, 16})});
    w.FillList();
    ASSERT_EQ(w.count, 2);
    EXPECT_EQ(w.remaining, 2'500'000);

    w.ChooseEntry(1);  // no caps yet: no room
    EXPECT_EQ(notes.texts.back(), "该武功等级已达上限..");
    // The server's caps (message 50, sub-code 23): two entries and a cut third; the whole ones stand.
    WireArtsDrill();
    EXPECT_THROW(HandlePracticeCaps(bytes::Of({23, 0x6D, 0x07, 200, 0, 0x10, 0x27, 0, 0, 0x1A, 0x04, 200, 0, 0xE8, 0x03,
                                               0, 0, 1, 2, 3})),
                 RangeError);
    UnwireArtsDrill();
    // Entries are stored while they are read, so the two whole ones survive the exception. Each
    // takes eight bytes: art, level cap and a four-byte value cap. The three trailing bytes leave
    // place 2 at zero.
    EXPECT_EQ(w.caps[1].art, 1050);
    EXPECT_EQ(w.caps[2].art, 0);
    w.ChooseEntry(1);
    // Level 199 is the last below the cap of 200, so the value cap limits: 1000 - 900 + 1 = 101.
    EXPECT_EQ(w.largestAllowed, 101);
    w.TakeNumber(true, 102);  // above the largest: refused, nothing given
    EXPECT_EQ(notes.texts.back(), "请输入正确数量");
    EXPECT_EQ(w.given[1].points, 0);
    w.ChooseEntry(1);
    w.TakeNumber(true, 101);
    EXPECT_EQ(w.remaining, 2'500'000 - 101);
    w.ChooseEntry(1);  // choosing it again gives the points back first
    EXPECT_EQ(w.remaining, 2'500'000);
    // Choosing the entry had already returned its points, so cancelling leaves it cleared and the
    // Confirm below finds nothing to send.
    w.TakeNumber(false, -1);  // cancelled
    EXPECT_EQ(w.given[1].art, 0);

    w.Confirm();  // nothing distributed: nothing sent, the window stays
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(find<Trald_DrillWugon>(), &w);

    w.ChooseEntry(0);
    // Art 1901 is at level 150 with a cap of 200, so it is not on its last level and the pool
    // alone limits the number.
    w.TakeNumber(true, 2'500'000);  // the whole pool: no question
    w.Confirm();
    // 2,500,000 is 0x002625A0, sent low byte first after the art number.
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({49, 92, 0x6D, 0x07, 0xA0, 0x25, 0x26, 0x00})});
    EXPECT_EQ(find<Trald_DrillWugon>(), nullptr);
}

}  // namespace

// The practice and the distribution windows scroll their nine rows by the thumb as by the buttons: a
// drag to the thumb's lowest place shows the last rows, and a step puts the thumb back on its row.
TEST_F(PracticeWindows, TheThumbsOfBothListsScrollAndFollowTheRows) {
    for (int32_t i = 1; i < 19; ++i) Learn(i, static_cast<uint16_t>(1100 + i), 10);  // 19 arts: 10 rows beyond 9
    // The press and the target share an offset of 2 pixels, so the thumb's top edge is what lands
    // on toTop.
    auto drag = [](Tzor_ScrollButton& thumb, int32_t toTop) {
        thumb.MouseDown(0, thumb.left + 2, thumb.top + 2);
        thumb.MouseDrag(0, thumb.left + 2, toTop + 2);
        thumb.MouseUp(0, thumb.left + 2, toTop + 2);
    };
    // The scroll step is passed in because the two windows spell it differently. A failed ASSERT
    // leaves this lambda only; the test goes on with the next window.
    auto check = [&](auto& w, auto scrollUp) {
        ASSERT_NE(w.thumb, nullptr);
        EXPECT_EQ(w.thumb->top, 78);
        drag(*w.thumb, 300);  // held at its lowest place, height - 50
        EXPECT_EQ(w.thumb->top, 250);
        EXPECT_EQ(w.scroll, 10);
        scrollUp(w);
        EXPECT_EQ(w.scroll, 9);
        // 172 × 9 / 10 is 154 in whole numbers, which puts the thumb at 232. The travel of 172
        // runs from 78 to the lowest place, 250.
        EXPECT_EQ(w.thumb->top, 78 + 172 * 9 / 10);
        // 86 is half of the 172 pixels of travel, and half of the 10 hidden rows is 5.
        drag(*w.thumb, 78 + 86);  // half way: row 5 of 10
        EXPECT_EQ(w.scroll, 5);
    };
    check(Window(), [](TDask_DrillWugon& w) { w.ScrollUp(); });
    auto& points = make<Trald_DrillWugon>();
    points.Start(1);
    points.FillList();
    check(points, [](Trald_DrillWugon& w) { w.ScrollBy(-1); });
}
