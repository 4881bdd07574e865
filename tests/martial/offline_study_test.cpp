// The offline practice window's checks, choice and scroll range, the special arts' shared requirement
// rules, and the practice progress message (112).
#include <gtest/gtest.h>

#include <functional>

#include "artwin/bolk_logoutstudy.h"
#include "artwin/dask_drillwugon.h"
#include "artwin/drill_rules.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "handlers/practice_progress.h"
#include "kf_fixture.h"
#include "net/zor_comm.h"
#include "support/captured_notices.h"
#include "support/cursor_writer.h"
#include "support/scripted_role_host.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

namespace {

// Facts that just pass the kind 2 rules when 4,000,000 experience is asked, so that a test can
// spoil one value and see that rule alone fail.
drill::RequirementFacts KindTwoReady() {
    drill::RequirementFacts f;
    f.composure = 20;
    f.alertness = 25;
    f.basicLevels[6] = 100;
    f.combatExperience = 5'000'000;
    f.worldExperience = 27'000;
    f.onlineKe = 72'000;  // × 75 ÷ 3600 = 1500
    return f;
}

TEST(OfflineStudyRules, KindTwoAsksMoreExperienceOfflineAndSect13TakesRow16) {
    const drill::RequirementFacts ready = KindTwoReady();
    // The third argument is the combat experience asked for. The 5,000,000 of the facts passes
    // against 4,000,000 and fails against 10,000,000.
    EXPECT_TRUE(drill::Kind2Requirements(3900, ready, 4'000'000).Passed());
    EXPECT_EQ(drill::Kind2Requirements(3900, ready, 10'000'000).note, "实战经验不足"_gbk);
    // Empty facts pass here, so 3801 is not held to these requirements.
    EXPECT_TRUE(drill::Kind2Requirements(3801, {}, 10'000'000).Passed());
    drill::RequirementFacts shortTime = ready;
    // 71,999 × 75 ÷ 3600 stays just under 1500. Only 3972 of the two arts below reports it.
    shortTime.onlineKe = 71'999;
    EXPECT_TRUE(drill::Kind2Requirements(3972, shortTime, 4'000'000).onlineTimeShort);
    EXPECT_FALSE(drill::Kind2Requirements(3971, shortTime, 4'000'000).onlineTimeShort);

    // The offline lookups differ from the ordinary ones: sect 13 moves from row 0 to row 16, and
    // row 12 covers 2133 but not 2132.
    EXPECT_EQ(drill::CopyBookRow(13), 0);
    EXPECT_EQ(drill::OfflineCopyBookRow(13), 16);
    EXPECT_EQ(drill::OfflineCopyBookRow(10), 1);
    EXPECT_TRUE(drill::OfflineCopyBookCovers(12, 2133));
    EXPECT_FALSE(drill::OfflineCopyBookCovers(12, 2132));
    EXPECT_TRUE(drill::CopyBookCovers(12, 2132));
}

// The own character with the special arts' requirements met, the manager and a link keeping what is queued.
class OfflineStudy : public KfTest {
public:
    using KfTest::role;
    void SetUp() override {
        KfTest::SetUp();
        FrameTick = 100'000;
        // The commute is built on the fake link, so Sent can read what a window queues.
        make<Tzor_Commute>(link.Factory());
        // Kind 1 (sect arts), kind 2, and an ordinary art of category 12.
        for (int32_t art : {1050, 1334, 2133}) SkillAttrs.insert(SkillAttrs.begin(), Attr(art, {}, 1));
        for (int32_t art : {3900, 2203}) SkillAttrs.insert(SkillAttrs.begin(), Attr(art, {}, 2));
        SkillAttrs.insert(SkillAttrs.begin(), Attr(1901, {12, 0, 0}, 0));
        // Must equal the number of records put in above, 3 + 2 + 1, because TearDown erases that
        // many from the front of the list.
        inserted = 6;
        Tzor_Role& r = role();
        // These values meet the requirements tested below; code 43, the combat experience, is
        // 20,000,000, and a case lowers it to 5,000,000 to fail kind 2.
        for (auto [code, value] : std::initializer_list<std::pair<int32_t, int64_t>>{
                 {21, 900}, {23, 9000}, {25, 900}, {43, 20'000'000}, {73, 100}, {34, 20}, {35, 25}, {68, 27'000}})
            r.StoreAttr(code, value);
        // Level 100 is just enough for an ordinary art at level 150, since 150 / 3 = 50 and 100 /
        // 2 = 50.
        for (int32_t c : {6, 8, 12, 13, 14}) r.StoreAttr(drill::BasicLevelAttr(c), 100);
        r.SetSect(10);  // row 1: item 58184, arts 1050..1053
    }
    void TearDown() override {
        destroy<TBolk_LogoutStudy>();
        destroy<TDask_DrillWugon>();
        if (find<Tzor_Cursor>()) destroy<Tzor_Cursor>();
        destroy<Tzor_Commute>();
        // SkillAttrs outlives the fixture, so the records must go or later tests would find them
        // too. They are still at the front as long as nothing else is inserted before them.
        SkillAttrs.erase(SkillAttrs.begin(), SkillAttrs.begin() + inserted);
        KfTest::TearDown();
    }
    static SkillAttrRecord Attr(int32_t number, std::array<uint8_t, 3> categories, uint8_t kind) {
        SkillAttrRecord r;
        r.Number = number;
        r.Categories = categories;
        r.ArtKind = kind;
        return r;
    }
    TBolk_LogoutStudy& Window(std::vector<std::pair<uint16_t, uint16_t>> arts) {
        // Clears the skill slots first, so slot i holds arts[i] and a second call leaves nothing
        // of the first. The arts are learned before the window is made because its rows come from
        // them.
        for (SkillSlot& s : role().skills) s = {};
        for (size_t i = 0; i < arts.size(); ++i) Learn(static_cast<int32_t>(i), arts[i].first, arts[i].second);
        auto& w = make<TBolk_LogoutStudy>();
        w.Open();
        return w;
    }
    // A press on row r of the window.
    static void Press(TBolk_LogoutStudy& w, int32_t row) { w.MouseDown(0, w.left + 20, w.top + 70 + 20 * row); }
    void Hold(uint16_t item) { role().equipment[1].item = item; }
    // Keeps the page's own figures in step: length is one past the highest slot used (slot 3 gives
    // at least 4) and count grows by one. The slot must be empty beforehand, or the count would be
    // one too high.
    void PutOnPage3(int32_t slot, uint16_t item) {
        BagPage& page = role().Page(3);
        page.slots[static_cast<size_t>(slot)].item = item;
        page.length = std::max(page.length, slot + 1);
        ++page.count;
    }
    // The fixture afresh for the next case of a table.
    void Fresh() {
        // Only what SetUp and TearDown touch is renewed. Members such as notes live on, so the
        // tables below clear the note texts themselves after a case.
        TearDown();
        SetUp();
    }
    // Takes the messages out of the queue, so a later call returns only what was sent since.
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing(); }

    size_t inserted = 0;
    WireFakeLink link;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
};

TEST_F(OfflineStudy, ACheckKeepsTheArtSelectedOnlyWhenItPasses) {
    struct Case {
        const char* name;
        uint16_t art, level;
        std::function<void(OfflineStudy&)> setUp;
        const char* note;  // nullptr: selected without a note
    };
    // Every case starts from the state SetUp leaves and setUp changes just what the case is about.
    // The failing values lie right at the limits: 98 / 2 = 49 is below 150 / 3 = 50, and 112,499
    // is one short of 150² × 5 = 112,500.
    const Case cases[] = {
        {"own sect art with the copy book", 1050, 150, [](OfflineStudy& t) { t.Hold(58184); }, nullptr},
        {"own sect art without the copy book", 1050, 150, nullptr, "非自身门派武功"},
        {"another sect's art", 1334, 150, [](OfflineStudy& t) { t.Hold(58184); }, "非自身门派武功"},
        {"sect 13 is tested against row 16", 1334, 150,
         [](OfflineStudy& t) {
             // The art is refused for sect 10 in the case above; with sect 13 and the book of row
             // 16 in hand it passes.
             t.role().SetSect(13);
             t.Hold(33781);
         },
         nullptr},
        {"row 12 lists 2133 here", 2133, 10,
         [](OfflineStudy& t) {
             t.role().SetSect(21);
             t.Hold(64806);
         },
         nullptr},
        {"a sect art at its level cap", 1050, 200, [](OfflineStudy& t) { t.Hold(58184); }, "武功等级过高，无法再练"},
        {"kind 1 requirements still apply", 1050, 10,
         [](OfflineStudy& t) {
             // The copy book is held, so the sect test passes and the value of 99 for code 73 is
             // what stops the art.
             t.Hold(58184);
             t.role().StoreAttr(73, 99);
         },
         "门派技能等级不足"},
        {"kind 2 with 5,000,000 experience", 3900, 10, [](OfflineStudy& t) { t.role().StoreAttr(43, 5'000'000); },
         "实战经验不足"},
        {"2203 falls under the common kind-2 rules", 2203, 10, [](OfflineStudy& t) { t.role().StoreAttr(34, 19); },
         "定力不足"},
        {"castrated and a castration-set art", 2206, 10, [](OfflineStudy& t) { t.role().StoreAttr(37, 1); },
         "自宫者不能再自修此武功"},
        {"ordinary art through its known basic art", 1901, 150, nullptr, nullptr},
        {"ordinary art without a known basic art", 1901, 150,
         [](OfflineStudy& t) { t.role().StoreAttr(drill::BasicLevelAttr(12), 0); }, "无符合的基本武功"},
        {"basic level too low (150 / 3 > 98 / 2)", 1901, 150,
         [](OfflineStudy& t) { t.role().StoreAttr(drill::BasicLevelAttr(12), 98); }, "基本武功等级不足"},
        {"experience below level² × 5", 1901, 150, [](OfflineStudy& t) { t.role().StoreAttr(43, 112'499); },
         "实战经验不足"},
        {"item 40787 lifts both tests", 1901, 150,
         [](OfflineStudy& t) {
             // The basic level is 1 and not 0, so a basic art is still known. What the item lifts
             // is the test of its level and the test of experience.
             t.role().StoreAttr(43, 0);
             t.role().StoreAttr(drill::BasicLevelAttr(12), 1);
             t.Hold(40787);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp for the first case.
        if (&c != cases) Fresh();
        if (c.setUp) c.setUp(*this);
        auto& w = Window({{c.art, c.level}});
        Press(w, 0);
        if (c.note) {
            // A failed check leaves no row selected and gives exactly one note.
            EXPECT_EQ(w.selected, -1) << c.name;
            ASSERT_EQ(notes.texts.size(), 1u) << c.name;
            EXPECT_EQ(notes.texts[0], c.note) << c.name;
        } else {
            EXPECT_EQ(w.selected, 0) << c.name;
            EXPECT_TRUE(notes.texts.empty()) << c.name << ": " << (notes.texts.empty() ? "" : notes.texts[0]);
        }
        notes.texts.clear();
    }
}

TEST_F(OfflineStudy, ConfirmSendsTheChoiceUsingTheStudyItemWhenHeld) {
    std::vector<uint16_t> used;
    ScriptedRoleHost host;
    host.sendUseRequest = [&](uint16_t item, uint16_t, uint8_t, uint8_t, int32_t) { used.push_back(item); };
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "item held" : "no item");
        used.clear();
        // The second pass empties the page, which is how the item from the first pass goes away.
        if (held) PutOnPage3(3, TBolk_LogoutStudy::StudyItem);
        else role().Page(3) = {};
        auto& w = Window({{2501, 10}, {1901, 150}});
        ASSERT_EQ(w.arts, std::vector<int32_t>{1901});  // 2501 is never offered
        w.Confirm();  // nothing chosen: nothing happens
        EXPECT_TRUE(Sent().empty());
        // Without a choice the window also stays open; after a real confirm it is gone, and w must
        // not be used any more.
        EXPECT_EQ(find<TBolk_LogoutStudy>(), &w);
        Press(w, 0);
        w.Confirm();
        // The last two bytes are the art's number, low byte first: 0x076D = 1901.
        EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({49, 168, 0x6D, 0x07})});
        EXPECT_EQ(find<TBolk_LogoutStudy>(), nullptr);
        if (held) EXPECT_EQ(used, std::vector<uint16_t>{TBolk_LogoutStudy::StudyItem});
        else EXPECT_TRUE(used.empty());
    }
}

TEST_F(OfflineStudy, TheScrollRangeFollowsTheCountAndRowsFollowThePosition) {
    std::vector<std::pair<uint16_t, uint16_t>> nine(9, {1901, 150}), ten(10, {1901, 150});
    ten[1].second = 140;
    // Nine rows fit in the window, so nine arts leave nothing to scroll and ten give one further
    // position.
    EXPECT_EQ(Window(nine).maxPosition, 0);
    destroy<TBolk_LogoutStudy>();
    auto& w = Window(ten);
    EXPECT_EQ(w.maxPosition, 1);
    EXPECT_EQ(w.thumb->top, TBolk_LogoutStudy::ThumbMin);
    w.scroll->DownButton->OnClick();
    w.scroll->DownButton->OnClick();  // at the last position already
    EXPECT_EQ(w.position, 1);
    EXPECT_EQ(w.thumb->top, TBolk_LogoutStudy::ThumbMax);
    Press(w, 0);
    // The row pressed is counted from the scroll position: row 0 at position 1 is the second art.
    EXPECT_EQ(w.selected, 1);
    Press(w, 9);  // below the ninth row: nothing
    // The press below the rows also drops the choice made before it.
    EXPECT_EQ(w.selected, -1);
    // A frame draws the rows shown, the pointer's row among them.
    Made<Tzor_MenuHandler> manager;
    // Row 8 is the last of the nine rows shown.
    manager->pointerX = w.left + 20, manager->pointerY = w.top + 70 + 20 * 8;
    w.Update(*manager);
}

TEST_F(OfflineStudy, DraggingTheThumbPicksTheFirstRowAndTheReleaseSettlesIt) {
    auto& w = Window(std::vector<std::pair<uint16_t, uint16_t>>(12, {1901, 150}));
    // Twelve arts less the nine rows shown leave positions 0 to 3.
    ASSERT_EQ(w.maxPosition, 3);
    // With no grab offset the value given to DragTo is the thumb's top itself.
    w.thumb->grabOffset = 0;
    const int32_t range = TBolk_LogoutStudy::ThumbMax - TBolk_LogoutStudy::ThumbMin;
    // Each of the four positions owns a quarter of the thumb's range.
    const struct {
        int32_t top, position;
    } cases[] = {{TBolk_LogoutStudy::ThumbMax + 40, 3},
                 {TBolk_LogoutStudy::ThumbMin + range / 4 - 1, 0},
                 {TBolk_LogoutStudy::ThumbMin + range / 2, 2},
                 {TBolk_LogoutStudy::ThumbMin - 40, 0}};
    for (const auto& c : cases) {
        // The first and last cases drag 40 past either end and must stop at the end positions. In
        // between, range / 4 - 1 is still in the first quarter, while range / 2 begins the third
        // and gives position 2.
        w.thumb->DragTo(c.top);
        EXPECT_EQ(w.position, c.position) << c.top;
    }
    w.thumb->DragTo(TBolk_LogoutStudy::ThumbMin + range / 2);
    w.thumb->OnRelease();
    // On release the thumb moves from the middle, where it was let go, to the place of its
    // position: 2 of 3, so two thirds of the range.
    EXPECT_EQ(w.thumb->top, TBolk_LogoutStudy::ThumbMin + range * 2 / 3);
    Press(w, 1);
    // Row 1 at position 2 is the art with index 3.
    EXPECT_EQ(w.selected, 3);
    w.upButton->OnClick();
    EXPECT_EQ(w.position, 1);
}

// ---- practice progress (112) ----

std::string Progress(uint16_t points, uint16_t essence, uint16_t art, uint16_t level, int32_t proficiency) {
    // The message is four 16-bit values and one 32-bit value, 12 bytes in this order.
    std::string m;
    bytes::PutU16(m, points);
    bytes::PutU16(m, essence);
    bytes::PutU16(m, art);
    bytes::PutU16(m, level);
    bytes::PutI32(m, proficiency);
    return m;
}

TEST_F(OfflineStudy, PracticeProgressStepsByCase) {
    // eats, pointer and note are the expected results; the fields before them set up the window,
    // the refill option and the message.
    struct Case {
        const char* name;
        bool window, idle;
        uint8_t refill;
        uint16_t essence, art;
        bool eats, pointer;
        const char* note;
    };
    // Essence maximum 900: low below 300.
    const Case cases[] = {
        {"practising, essence fine", true, false, 1, 400, 1901, false, true, nullptr},
        {"practising, essence low, refill on", true, false, 1, 299, 1901, true, true, nullptr},
        {"essence low, refill off", true, false, 0, 10, 1901, false, true, nullptr},
        {"idle window: no pointer", true, true, 1, 400, 1901, false, false, nullptr},
        {"no window: no row, no eating, no pointer", false, false, 1, 10, 1901, false, false, nullptr},
        {"art 2501 is noted", true, false, 0, 400, 2501, false, false, "修练玉女心经等级：12，熟练度：3456"},
        {"basic art 8014", true, false, 0, 400, 8014, false, true, nullptr},
    };
    const fixtures::PointerFileRoot files{{"cursor\\cur36_02.ani"}, dir.path()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) Fresh();
        int eaten = 0;
        {
            // The host lives only inside this block, so it is gone before the next case renews the
            // fixture. The cursor stays, since the checks after the block read its pictures.
            ScriptedRoleHost host;
            host.autoEat = [&] { ++eaten; };
            make<Tzor_Cursor>();
            for (SkillSlot& s : role().skills) s = {};
            Learn(0, 1901, 150);
            Learn(1, 2501, 1);
            Learn(5, 1901, 7);  // only the first slot holding the art moves
            role().autoEatMode = c.refill;
            if (c.window) {
                auto& w = make<TDask_DrillWugon>();
                w.Open(0);
                w.idle = c.idle;
            }
            // Level 12 and proficiency 3456 are the same in every case; essence and art vary.
            HandlePracticeProgress(Progress(42, c.essence, c.art, 12, 3456));
        }
        // Points and essence are stored in every case, with or without a window.
        EXPECT_EQ(role().Attr(40), 42);
        EXPECT_EQ(role().Attr(22), c.essence);
        EXPECT_EQ(eaten, c.eats ? 1 : 0);
        // An empty name means the practice pointer was not loaded into picture 45.
        EXPECT_EQ(files.In(the<Tzor_Cursor>().pictures, 45), c.pointer ? "cursor\\cur36_02.ani" : "");
        if (c.pointer) { EXPECT_TRUE(the<Tzor_Cursor>().actionMode); }
        if (c.art == 1901) {
            EXPECT_EQ(role().skills[0].level, 12);
            EXPECT_EQ(role().skills[0].experience, 3456);
            EXPECT_EQ(role().skills[5].level, 7);
            if (auto* w = find<TDask_DrillWugon>()) {
                // An open practice window shows the new level in its row as well.
                EXPECT_EQ(w->levels[0], 12);
            }
        }
        if (c.art == 8014) {
            // Art 8014 is the basic art of category 14, so its progress goes to that category's
            // attributes and not to a skill slot.
            EXPECT_EQ(role().Attr(drill::BasicLevelAttr(14)), 12);
            EXPECT_EQ(role().Attr(drill::BasicProficiencyAttr(14)), 3456);
        }
        if (c.note) EXPECT_EQ(notes.texts, std::vector<std::string>{c.note});
        else EXPECT_TRUE(notes.texts.empty());
        notes.texts.clear();
    }
}

TEST_F(OfflineStudy, PracticeProgressCutShortChangesNothing) {
    Learn(0, 1901, 150);
    role().StoreAttr(40, 5);
    const std::string whole = Progress(42, 400, 1901, 12, 3456);
    // Four bytes already hold the points and eleven lack only the last byte. The old values must
    // remain in both cases, so the handler has to read the whole message before it stores
    // anything.
    for (size_t n : {size_t{0}, size_t{4}, size_t{11}}) {
        EXPECT_ANY_THROW(HandlePracticeProgress(whole.substr(0, n))) << n;
        EXPECT_EQ(role().Attr(40), 5) << n;
        EXPECT_EQ(role().skills[0].level, 150) << n;
    }
}

TEST_F(OfflineStudy, PracticeProgressLeavesAPointerInMode1) {
    Learn(0, 1901, 150);
    const fixtures::PointerFileRoot files{{"cursor\\cur36_02.ani"}, dir.path()};
    auto& cursor = make<Tzor_Cursor>();
    // Mode 1 is set before the message arrives. The window is open and not idle, which in the
    // table above is enough to load the pointer, so the mode alone prevents it here.
    cursor.SetMode(1);
    auto& w = make<TDask_DrillWugon>();
    w.Open(0);
    w.idle = false;
    HandlePracticeProgress(Progress(42, 400, 1901, 12, 3456));
    EXPECT_EQ(files.In(cursor.pictures, 45), "");  // the practice pointer was not loaded
    EXPECT_EQ(cursor.mode, 1);
    EXPECT_EQ(role().skills[0].level, 12);  // the step itself is still stored
}

TEST_F(OfflineStudy, PracticeProgressEatsOnceForOneLowReading) {
    int eaten = 0;
    ScriptedRoleHost host;
    host.autoEat = [&] { ++eaten; };
    Learn(0, 1901, 150);
    make<TDask_DrillWugon>().Open(0);
    role().autoEatMode = 1;
    role().autoEatSkip = 0;
    // Essence 10 is below the limit of 300 and refill is on, so this one message must call autoEat
    // once and not once per step of the handler.
    HandlePracticeProgress(Progress(42, 10, 1901, 12, 3456));
    EXPECT_EQ(eaten, 1);
}

}  // namespace
