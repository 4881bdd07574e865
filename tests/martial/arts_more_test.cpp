// The martial-arts record, the inner-force share, the inner-force actions and the choice of automatic
// practice after the third rebirth, with the two messages that feed them (184/5 and 50/23).
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "artwin/rald_drillwugon.h"
#include "../ui/ui_fixture.h"
#include "artwin/dask_drillwugon.h"
#include "artwin/dask_recordwugon.h"
#include "artwin/dask_useforce.h"
#include "artwin/rald_threeturnrolewugon.h"
#include "artwin/zor_inpowerform.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/martial_records.h"
#include "hud/zor_commandform.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

// Builds a message from byte values; those above 127 are cast to char, which a char list would
// reject as narrowing.
std::string Wire(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

// Four bytes, art then level, each low byte first: Entry(1050, 12) is 1A 04 0C 00.
std::string Entry(uint16_t art, uint16_t level) { return Wire({art & 0xFF, art >> 8, level & 0xFF, level >> 8}); }

// The members' order matters: the connection is built from the link's factory, and the view refers
// to the connection, so each must come after what it uses. They are destroyed in reverse, after
// the destructor body has closed the windows.
struct ArtsMore : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<Tzor_MenuHandler> manager;
    Tzor_CommuteTestView view{*commute};
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    ~ArtsMore() override {
        TDask_RecordWugon::CloseInstance();
        TDask_UseForce::CloseInstance();
        // Closing the choice this way can open the practice window, so that window is closed after
        // it, not before.
        TRald_ThreeTurnRoleWugon::CloseAndPractise();
        TDask_DrillWugon::CloseInstance();
        if (auto* share = find<Tzor_InpowerForm>()) {
            // The manager must let go of the form before it is destroyed, or it would keep a
            // pointer to a freed window.
            manager->RemoveForm(share);
            destroy<Tzor_InpowerForm>();
        }
    }
    // Writes the slot directly, with no message and no check, so a test can leave gaps between
    // learnt arts.
    void Learn(size_t slot, uint16_t art, uint16_t level) {
        role->skills[slot].skill = art;
        role->skills[slot].level = level;
    }
    // Takes the messages out of the queue: a second call returns only what was sent since. A test
    // that looks at them twice must keep the result.
    std::vector<std::string> Sent() { return view.TakeOutgoing(); }
    // Gives an empty string when there was no notice, so a case can expect silence by comparing
    // with "".
    std::string Last() const { return notes.texts.empty() ? "" : notes.texts.back(); }
};

// ---- the record (184/5) ----

TEST_F(ArtsMore, RecordListsKnownArtsAndReportsTheOthersOnce) {
    Learn(0, 1050, 10);
    // Slot 7 leaves a gap after slot 0: the search for a known art must not end at the first empty
    // slot.
    Learn(7, 2130, 99);
    struct Case {
        const char* name;
        std::string entries;
        std::vector<int32_t> levels;
        std::vector<std::string> sent;
    };
    // Known arts are listed in the message's order, and the lacking ones are gathered into a
    // single report: 3801 is D9 0E and 4010 is AA 0F. A last record of three bytes is dropped
    // without being reported. One whole entry is enough to open the window, even if no line comes
    // of it, as with art 0.
    const Case cases[] = {
        {"all known", Entry(1050, 12) + Entry(2130, 99), {12, 99}, {}},
        {"one lacking", Entry(1050, 12) + Entry(3801, 5) + Entry(2130, 7), {12, 7}, {Wire({152, 181, 0xD9, 0x0E})}},
        {"two lacking, one report", Entry(3801, 5) + Entry(1050, 1) + Entry(4010, 2), {1}, {Wire({152, 181, 0xD9, 0x0E, 0xAA, 0x0F})}},
        {"cut last record", Entry(1050, 12) + Wire({0x02, 0x08, 0x05}), {12}, {}},
        {"art 0 is never known", Entry(0, 3), {}, {Wire({152, 181, 0, 0})}},
    };
    for (const Case& c : cases) {
        // The window stays open from case to case, so each message must replace the lines of the
        // one before and not add to them.
        HandleArtRecord(Wire({5}) + c.entries);
        auto* w = find<TDask_RecordWugon>();
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->Levels, c.levels) << c.name;
        EXPECT_EQ(w->Names.size(), c.levels.size()) << c.name;
        EXPECT_EQ(Sent(), c.sent) << c.name;
        EXPECT_TRUE(manager->IsRegistered(w)) << c.name;
    }
}

TEST_F(ArtsMore, RecordWithoutAWholeEntryOnlyTellsThePlayer) {
    // The first body has no entry and the second only three bytes of one. Neither opens the
    // window, unlike a whole entry for an art the player lacks.
    for (const std::string& body : {Wire({5}), Wire({5, 0x1A, 0x04, 0x01})}) {
        notes.texts.clear();
        HandleArtRecord(body);
        EXPECT_EQ(find<TDask_RecordWugon>(), nullptr);
        EXPECT_EQ(Last(), "目前没有任何武功记录");
        EXPECT_TRUE(Sent().empty());
    }
}

TEST_F(ArtsMore, RecordRowsScrollAndSelectWithinTheList) {
    for (size_t i = 0; i < 12; ++i) Learn(i, static_cast<uint16_t>(1100 + i), 1);
    std::string body = Wire({5});
    for (uint16_t i = 0; i < 12; ++i) body += Entry(static_cast<uint16_t>(1100 + i), i);
    HandleArtRecord(body);
    auto& w = the<TDask_RecordWugon>();
    EXPECT_EQ(w.rowsShown, 10);
    ASSERT_NE(w.thumb, nullptr);
    EXPECT_EQ(w.thumb->top, 58);
    // Twelve arts with ten rows shown leave 12 - 10 = 2 as the highest top item, so a scroll by 5
    // stops there. The thumb then stands at the lower end of its travel, which begins at 58.
    w.ScrollBy(5);
    EXPECT_EQ(w.topItem, 2);  // the last page, no further
    EXPECT_EQ(w.thumb->top, w.height - 90);
    w.thumb->MouseDown(0, w.thumb->left + 1, w.thumb->top + 1);
    // The thumb was gripped one pixel below its top, so the pointer goes to 58 + 1 to bring the
    // top itself back to 58.
    w.thumb->MouseDrag(0, w.thumb->left + 1, 58 + 1);
    w.thumb->MouseUp(0, w.thumb->left + 1, 58 + 1);
    EXPECT_EQ(w.topItem, 0);  // dragged back to the top
    EXPECT_EQ(w.rowsShown, 10);
    w.ScrollBy(2);
    // RowRect counts the rows shown, not the arts: row 9 with two scrolled off is art 11, the
    // last.
    const UiRect row = w.RowRect(9);
    w.MouseDown(0, row.left + 1, row.top + 1);
    EXPECT_EQ(w.selected, 11);
    TDask_RecordWugon::CloseInstance();
    EXPECT_EQ(find<TDask_RecordWugon>(), nullptr);
}

// ---- the inner-force share ----

TEST_F(ArtsMore, ShareIsSentOnlyWhenItChanges) {
    role->innerForceShare = 30;
    auto& w = Tzor_InpowerForm::OpenInstance();
    manager->ProcessQueues();
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.Share, 30);
    // The share is still the 30 that was loaded from the role, so there is nothing to send.
    w.Apply();
    EXPECT_TRUE(Sent().empty());

    // Options run in two columns with rows of 20. Option 7 is the fourth in the left column after
    // 1, 3 and 5, so it lies 3 * 20 = 60 below the first.
    const UiRect seven = w.OptionRect(7);
    EXPECT_EQ(seven.left, w.left + 20);  // odd options stand in the left column
    EXPECT_EQ(seven.top, w.top + 45 + 60);
    w.MouseDown(0, seven.left + 5, seven.top + 5);
    w.Apply();
    // The share travels as a percentage: option 7 is 70, or 0x46. The role's own value is changed
    // at once, without waiting for an answer.
    EXPECT_EQ(Sent(), std::vector<std::string>{Wire({0x53, 0x46})});
    EXPECT_EQ(Last(), "设定内力为七成功力");
    EXPECT_EQ(role->innerForceShare, 70);
    EXPECT_EQ(&Tzor_InpowerForm::OpenInstance(), &w);  // kept and reloaded
    EXPECT_EQ(w.Share, 70);

    // The title is in the small font; the current share stands on red, the others on grey.
    painter.Clear();
    manager->pointerX = manager->pointerY = 0;
    w.Update(*manager);
    const auto title = painter.TextsOf("设定内力成数"_gbk);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].font, 0);
    EXPECT_EQ(painter.TextsOf("七成功力"_gbk).at(0).back, 0xF800);
    EXPECT_EQ(painter.TextsOf("六成功力"_gbk).at(0).back, 0x0841);
}

// ---- the practice-point distribution ----

TEST_F(ArtsMore, DistributionRowsLightUpUnderThePointerAndWhenChosen) {
    Learn(0, 1050, 10);
    Learn(1, 1051, 20);
    Learn(2, 1052, 30);
    // Opened after the arts are learnt, so that all three are in its list.
    Trald_DrillWugon::OpenForItem(3);
    auto& w = the<Trald_DrillWugon>();
    ASSERT_EQ(w.count, 3);
    w.selected = 2;
    // Looks only at text drawn where the rows' names start, ten pixels in, so the same text
    // elsewhere in the window does not count. A name that was not drawn gives 1, which matches
    // neither colour expected below.
    auto colourOf = [&](const std::string& name) {
        for (const auto& t : painter.texts)
            if (t.text == name && t.x == w.left + 10) return t.color;
        return uint16_t{1};
    };
    manager->pointerX = w.left + 50;
    // Rows are 21 high from top + 80, so this is three pixels into the second. The row under the
    // pointer and the chosen third row are both yellow.
    manager->pointerY = w.top + 80 + 21 + 3;  // over the second row
    painter.Clear();
    w.Update(*manager);
    EXPECT_EQ(colourOf("1050"), 0xFFFF);
    EXPECT_EQ(colourOf("1051"), 0xFFE0);
    EXPECT_EQ(colourOf("1052"), 0xFFE0);
    manager->pointerX = w.left + 300;  // beside the rows: only the chosen one stays yellow
    painter.Clear();
    w.Update(*manager);
    EXPECT_EQ(colourOf("1051"), 0xFFFF);
    EXPECT_EQ(colourOf("1052"), 0xFFE0);
    // The fixture's destructor does not close this window, so the test does it while the manager
    // still exists.
    Trald_DrillWugon::CloseInstance();
}

// ---- the inner-force actions ----

struct UseForce : ArtsMore {
    Made<Tzor_Cursor> cursor;
    UseForce() {
        role->StoreAttr(27, 100);   // inner force
        role->StoreAttr(28, 300);   // its maximum
        role->StoreAttr(175, 50);   // threshold 50
        role->StoreAttr(114, 20);   // basic body movement
    }
    // Rows are 20 high from top + 80, and the press lands four pixels inside. Row 8 is the first
    // place after the eight fixed rows, 0 to 7.
    void Press(TDask_UseForce& w, uint8_t row) { w.MouseDown(0, w.left + 130, w.top + 80 + 20 * row + 4); }
};

TEST_F(UseForce, MuscleChangeNeedsInnerForceByItsLevel) {
    // The need falls as the art's level rises, from 60 at level 50 to 0 at 120. Level 49 gives 0
    // as well, so a need of 0 alone does not tell a high level from one below 50.
    const std::pair<int32_t, int32_t> needs[] = {{49, 0}, {50, 60}, {59, 60}, {60, 50}, {75, 40},
                                                 {89, 30}, {99, 20}, {100, 10}, {120, 0}};
    for (auto [level, need] : needs) EXPECT_EQ(TDask_UseForce::MuscleChangeNeed(level), need) << level;

    Learn(0, 1002, 75);
    // One short of the 40 that level 75 needs.
    role->StoreAttr(27, 39);
    auto& w = TDask_UseForce::OpenInstance();
    // The muscle row exists because art 1002 is learnt. The point art is not, so its row is absent
    // and the muscle row takes the first optional place.
    ASSERT_EQ(w.muscleRow, 8);
    EXPECT_EQ(w.pointRow, TDask_UseForce::NoRow);
    Press(w, 8);
    EXPECT_EQ(Last(), "内力需要 40 以上");
    EXPECT_EQ(find<TDask_UseForce>(), nullptr);  // closes after a refusal too
    EXPECT_TRUE(Sent().empty());
}

TEST_F(UseForce, MuscleChangeWithTheArtEquippedTakesTheForceAtOnce) {
    Learn(0, 1002, 100);
    // Attribute 90 holds the inner art in use; here it is the muscle art itself.
    role->StoreAttr(90, 1002);
    Press(TDask_UseForce::OpenInstance(), 8);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Only the two leading bytes are compared; the rest of the message is left open.
    EXPECT_EQ(sent[0].substr(0, 2), Wire({98, 11}));
    // At level 100 the need is 10, so 100 becomes 90 on the client before any answer arrives.
    EXPECT_EQ(role->Attr(27), 90);
    EXPECT_EQ(Last(), "使用易筋经治疗气血失调");
}

TEST_F(UseForce, PressOutsideTheRowsKeepsTheMenuModal) {
    // No optional art is learnt in this test, so both presses miss: one is left of the rows, the
    // other below the last fixed row. A miss keeps the menu, while a refused row closes it.
    auto& w = TDask_UseForce::OpenInstance();
    w.MouseDown(0, w.left + 20, w.top + 85);
    w.MouseDown(0, w.left + 130, w.top + 80 + 20 * 8 + 4);  // no optional row
    EXPECT_EQ(find<TDask_UseForce>(), &w);
    EXPECT_TRUE(manager->modal && manager->modalWindow == &w);
}

TEST_F(UseForce, RowsSendTheirCodesOrTheirRefusals) {
    struct Case {
        uint8_t row;
        int64_t force, equippedInner, equippedBody;
        std::string sentLead;
        const char* note;
    };
    // Row 3 asks for an equipped inner art before it looks at the force: with 100 but no art it
    // names the missing art. Rows 3 and 6 refuse 49 and accept 50, while row 4 needs only 1. A
    // body art in attribute 92 turns row 4's message from 98/5 into 153/43.
    const Case cases[] = {
        {0, 100, 0, 0, Wire({98, 2}), nullptr},
        {2, 100, 0, 0, Wire({98, 4}), nullptr},
        {3, 100, 0, 0, "", "请在武功灯笼先指定使用内功"},
        {3, 49, 1001, 0, "", "内力不足"},
        {3, 50, 1001, 0, Wire({98, 6}), nullptr},
        {4, 0, 0, 0, "", "内力不足"},
        {4, 1, 0, 0, Wire({98, 5}), nullptr},
        {4, 1, 0, 1305, Wire({153, 43}), nullptr},
        {6, 49, 0, 0, "", "内力不足"},
        {6, 50, 0, 0, Wire({98, 8}), nullptr},
    };
    for (const Case& c : cases) {
        // Last returns the latest notice of all, so without this a silent case would see the text
        // of the case before.
        notes.texts.clear();
        role->StoreAttr(27, c.force);
        role->StoreAttr(90, c.equippedInner);
        role->StoreAttr(92, c.equippedBody);
        // Each press closes the menu, so every case opens a new one after its attributes are set.
        Press(TDask_UseForce::OpenInstance(), c.row);
        const auto sent = Sent();
        if (c.sentLead.empty()) {
            EXPECT_TRUE(sent.empty()) << int(c.row);
        } else {
            ASSERT_EQ(sent.size(), 1u) << int(c.row);
            EXPECT_EQ(sent[0].substr(0, c.sentLead.size()), c.sentLead) << int(c.row);
        }
        EXPECT_EQ(Last(), c.note ? c.note : "") << int(c.row);
        EXPECT_EQ(find<TDask_UseForce>(), nullptr) << int(c.row);
    }
}

TEST_F(UseForce, PointHealingWaitsForATargetHidden) {
    Learn(0, 3843, 12);
    Learn(1, 2708, 10);
    role->StoreAttr(90, 3843);
    role->StoreAttr(91, 2708);
    auto& w = TDask_UseForce::OpenInstance();
    // The muscle art is not learnt here, so the point row moves up to place 8.
    ASSERT_EQ(w.pointRow, 8);
    Press(w, 8);
    EXPECT_EQ(Last(), "选择需要医治内伤的人");
    // The menu is hidden but still alive until a target is picked; HealTarget is what ends it,
    // even when nobody was picked.
    EXPECT_EQ(find<TDask_UseForce>(), &w);
    EXPECT_FALSE(w.visible);
    EXPECT_TRUE(Sent().empty());
    TDask_UseForce::HealTarget(0);  // nobody picked: nothing sent, the menu closes
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(find<TDask_UseForce>(), nullptr);

    // The art is still learnt but no longer equipped: its row remains in the menu, and only the
    // press is refused.
    role->StoreAttr(91, 0);
    Press(TDask_UseForce::OpenInstance(), 8);
    EXPECT_EQ(Last(), "尚未装备一阳指");
}

// ---- automatic practice after the third rebirth ----

struct ThreeTurn : ArtsMore {
    Made<Tzor_CommandForm> panel;
    TRald_ThreeTurnRoleWugon& Open() { return TRald_ThreeTurnRoleWugon::OpenInstance(); }
    // Rows are found by column and place in the list shown, so a click depends on the order in
    // which the arts were learnt.
    void Click(TRald_ThreeTurnRoleWugon& w, int32_t column, int32_t row) {
        const UiRect r = w.RowRect(column, row);
        w.MouseDown(0, r.left + 2, r.top + 2);
    }
};

TEST_F(ThreeTurn, EligibilityByLevelAndCastration) {
    struct Case {
        uint16_t art;
        int32_t level;
        bool castrated;
        int32_t column;
    };
    // Pairs such as 349 and 350 for 5509, or 137 and 138 for 4027, stand on both sides of an art's
    // lowest level. Art 3827 is accepted at 270 yet refused at 300 when castrated, so there it is
    // not the level that decides. -1 means that no column takes the art.
    const Case cases[] = {
        {5509, 349, false, -1}, {5509, 350, false, 0}, {5509, 500, false, 0}, {5500, 342, false, 0},
        {4027, 137, false, -1}, {4027, 138, false, 1}, {3827, 270, false, 2}, {1050, 500, false, -1},
        {4018, 300, true, -1},  {4021, 300, true, -1}, {3827, 300, true, -1}, {4023, 200, true, -1},
        {4028, 200, true, -1},  {4031, 200, true, -1}, {2202, 200, true, -1}, {4029, 200, true, 1},
        {4030, 200, true, 1},   {3843, 200, true, 1},  {4010, 300, true, 2},  {4247, 300, true, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRald_ThreeTurnRoleWugon::EligibleColumn(c.art, c.level, c.castrated), c.column)
            << c.art << " at " << c.level << (c.castrated ? " castrated" : "");
}

TEST_F(ThreeTurn, ConfirmWithNothingChosenSendsZerosAndClearsTheRecord) {
    panel->autoPracticeStart = 1234;
    Open().Confirm();
    // The six zeros are three arts of two bytes, one for each column. Choosing nothing is still
    // sent, and a start time of 0 then marks that no practice is running.
    EXPECT_EQ(Sent(), std::vector<std::string>{Wire({0x31, 0x5B, 0, 0, 0, 0, 0, 0})});
    EXPECT_EQ(panel->autoPracticeStart, 0u);
    EXPECT_EQ(find<TRald_ThreeTurnRoleWugon>(), nullptr);
    EXPECT_NE(find<TDask_DrillWugon>(), nullptr);  // the practice window follows
}

TEST_F(ThreeTurn, ChoosingTogglesMovesAndRefusesCappedArts) {
    Learn(0, 5509, 500);
    Learn(1, 5500, 400);
    Learn(2, 5501, 342);
    Learn(3, 4010, 280);
    // Castration is read from attribute 37 and must be set before the window opens, as opening
    // fills the lists.
    role->StoreAttr(37, 1);
    Learn(4, 4018, 300);  // castrated: not listed
    auto& w = Open();
    EXPECT_EQ(w.ids[0], (std::vector<uint16_t>{5509, 5500, 5501}));
    EXPECT_EQ(w.ids[2], (std::vector<uint16_t>{4010}));
    // Art 5509 at level 500 is listed but has reached its cap, so the click gives a notice and the
    // choice stays empty.
    Click(w, 0, 0);
    EXPECT_EQ(Last(), "该武功等级已达上限..");
    EXPECT_EQ(w.selected[0], TRald_ThreeTurnRoleWugon::NoSelection);
    // A click on another row moves the choice, and a second click on the same row takes it back.
    // Each column keeps a single choice of its own.
    Click(w, 0, 1);
    EXPECT_EQ(w.selected[0], 1);
    Click(w, 0, 2);
    EXPECT_EQ(w.selected[0], 2);
    Click(w, 0, 2);
    EXPECT_EQ(w.selected[0], TRald_ThreeTurnRoleWugon::NoSelection);
    Click(w, 0, 1);
    Click(w, 2, 0);
    // Confirm stores the current tick as the start of practice.
    FrameTick = 777;
    w.Confirm();
    // Each column keeps its place in the message: 5500 is 7C 15, the empty middle column is 00 00,
    // and 4010 is AA 0F.
    EXPECT_EQ(Sent(), std::vector<std::string>{Wire({0x31, 0x5B, 0x7C, 0x15, 0, 0, 0xAA, 0x0F})});
    EXPECT_EQ(panel->autoPracticeArts, (std::array<uint16_t, 3>{5500, 0, 4010}));
    EXPECT_EQ(panel->autoPracticeStart, 777u);
    // The practice window that follows writes the two chosen arts again in black, and no other.
    ASSERT_NE(find<TDask_DrillWugon>(), nullptr);
    // Drops what was painted before, so that only this one drawing is searched for black text.
    painter.texts.clear();
    the<TDask_DrillWugon>().Draw();
    std::vector<std::string> black;
    for (const auto& t : painter.texts)
        if (t.color == 0x0000) black.push_back(t.text);
    EXPECT_EQ(black, (std::vector<std::string>{"5500", "4010"}));
    // reopening starts from the record
    auto& again = Open();
    // The record keeps art numbers, not rows. Opening finds 5500 in row 1 and 4010 in row 0 again.
    EXPECT_EQ(again.selected[0], 1);
    EXPECT_EQ(again.selected[2], 0);
}

TEST_F(ThreeTurn, CloseSendsNothingKeepsTheRecordAndStillPractises) {
    panel->autoPracticeArts = {5500, 0, 0};
    panel->autoPracticeStart = 55;
    Open();
    TRald_ThreeTurnRoleWugon::CloseAndPractise();
    EXPECT_TRUE(Sent().empty());
    // Unlike a confirm with nothing chosen, closing leaves the running practice and its start time
    // as they were.
    EXPECT_EQ(panel->autoPracticeStart, 55u);
    EXPECT_NE(find<TDask_DrillWugon>(), nullptr);
}

// ---- practice caps (50/23) ----

TEST(PracticeCaps, OnlyTheFiftySlotsAreFilledAndABrokenEntryEndsTheMessage) {
    Made<Tzor_MenuHandler> manager;
    // The open practice-point window keeps the caps: the slots given an art.
    auto stored = [] {
        // Fetches the window anew at each call, since the test replaces it between messages. Slots
        // with art 0 are unfilled and left out.
        std::vector<std::tuple<int32_t, uint16_t, uint16_t, int32_t>> out;
        const auto& caps = the<Trald_DrillWugon>().caps;
        for (size_t k = 0; k < caps.size(); ++k)
            if (caps[k].art != 0) out.emplace_back(int32_t(k), caps[k].art, caps[k].levelCap, caps[k].valueCap);
        return out;
    };
    // Every new window starts with empty caps, so each later count belongs to one message alone.
    make<Trald_DrillWugon>();
    std::string body = Wire({23});
    // An entry has eight bytes: art, level cap and a four-byte value cap, low byte first. Entry 49
    // is art 0x0431, level cap 101 and value cap 0x7F000002. Sixty entries run past the fifty
    // slots.
    for (int i = 0; i < 60; ++i) body += Wire({i, 4, 101, 0, 2, 0, 0, 0x7F});
    EXPECT_THROW(HandlePracticeCaps(body), RangeError);  // the 51st entry has no slot
    // The error stops the message but undoes nothing: the fifty entries before it stay.
    ASSERT_EQ(stored().size(), 50u);
    EXPECT_EQ(stored().back(), std::make_tuple(49, uint16_t{0x0431}, uint16_t{101}, int32_t(0x7F000002)));

    make<Trald_DrillWugon>();
    // One whole entry and three bytes of a second. The first is stored before the cut is met.
    EXPECT_THROW(HandlePracticeCaps(Wire({23, 1, 4, 101, 0, 2, 0, 0, 0, 9, 9, 9})), RangeError);  // cut entry
    EXPECT_EQ(stored().size(), 1u);
    make<Trald_DrillWugon>();
    // The top byte 0x80 sets the sign bit of the value cap. The entry is refused as a whole, so
    // its art and level cap are not stored either.
    EXPECT_THROW(HandlePracticeCaps(Wire({23, 1, 4, 101, 0, 2, 0, 0, 0x80})), RangeError);  // negative value cap
    EXPECT_TRUE(stored().empty());
    destroy<Trald_DrillWugon>();
    // Without the window the caps go nowhere; a broken entry still ends the message.
    EXPECT_NO_THROW(HandlePracticeCaps(Wire({23, 1, 4, 101, 0, 2, 0, 0, 0})));
    // Entries are still read when no window is there to keep them, which is why a cut one throws
    // here too.
    EXPECT_THROW(HandlePracticeCaps(Wire({23, 1, 4})), RangeError);
}

}  // namespace
