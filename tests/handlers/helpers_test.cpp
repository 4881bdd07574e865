// The shared stage helpers, invitation answers, name tests, item clean-ups and shortcut marks.
#include "base/errors.h"
#include "base/gbk.h"
#include "battle/kesh_fight.h"
#include "items_fixture.h"
#include "sea/handlers/ship_messages.h"
#include "text/dirtyword.h"
#include "trade/quen_sells.h"

namespace {

using namespace itemstest;

// Exercises the small helpers that handlers share, by replacing the function hooks in helpers with
// lambdas and reading back the messages sent, the notices and HelperState. Many lambdas capture a
// local variable by reference, so a test changes what the program appears to be doing just by
// assigning to that variable between two calls. The second argument of AddItem stands for the
// value and the third for a mark: 0 is a free item, 20 one linked to the shortcut bar, and several
// helpers choose items by that mark. The recorded messages pile up over a test, so an expected
// list covers the whole test up to that point.
struct StageHelpers : ItemBench {};

TEST_F(StageHelpers, NamesAreCutToFiveOrSixBytesWithoutSplittingACharacter) {
    bool flag = false;
    // The hook picks the limit: 6 bytes while it returns false, 5 once flag is set.
    helpers.shortNames = [&] { return flag; };
    EXPECT_EQ(ShortenName("abcdef"), "abcdef");
    EXPECT_EQ(ShortenName("abcdefgh"), "abcdef");
    flag = true;
    EXPECT_EQ(ShortenName("abcdef"), "abcde");
    EXPECT_EQ(ShortenName("abcd"), "abcd");
    // A double-byte character that would straddle the cut is left out whole.
    EXPECT_EQ(ShortenName("ab" + "青岚"_gbk), "ab" + "青"_gbk);
    // The text is exactly 6 bytes, but the limit is still 5 here. The cut would fall inside the
    // last character, so 4 bytes remain.
    EXPECT_EQ(ShortenName("abcd" + "青"_gbk), "abcd");
}

TEST_F(StageHelpers, HolyBeastPictures) {
    auto& s = HelperState();
    struct Case {
        int beast, grown, stage;
        uint16_t picture;
    };
    // The columns are the beast, its grown value, its stage and the expected picture. The arrays
    // are indexed by the beast's number itself, without subtracting one.
    const Case cases[] = {{2, 2, 3, 44023}, {7, 1, 4, 41398}, {1, 0, 9, 41051},
                          {8, 0, 0, 41393}, {6, 1, 0, 41391}, {5, 1, 0, 44060}};
    for (const Case& c : cases) {
        s.beastGrown[size_t(c.beast)] = uint8_t(c.grown);
        s.beastStage[size_t(c.beast)] = uint8_t(c.stage);
        SetHolyBeastPicture(c.beast);
        EXPECT_EQ(s.beastPicture[size_t(c.beast)], c.picture) << c.beast;
    }
    // 7 is a marker value. Stage 6 has no picture for this beast, so the call must leave the old
    // entry alone instead of writing something else.
    s.beastPicture[6] = 7;
    s.beastStage[6] = 6;
    SetHolyBeastPicture(6);
    EXPECT_EQ(s.beastPicture[6], 7);
    // Beast 1 was accepted above with a grown value of 0, so here it is the 60 that is out of
    // range. The two calls after it fail on the beast number: 1 to 8 are valid.
    s.beastGrown[1] = 60;
    s.beastStage[1] = 0;
    EXPECT_THROW(SetHolyBeastPicture(1), RangeError);
    EXPECT_THROW(SetHolyBeastPicture(0), RangeError);
    EXPECT_THROW(SetHolyBeastPicture(9), RangeError);
}

TEST_F(StageHelpers, BattleStartClosesWindowsAndTheSalesNoticeShowsOnce) {
    int hidden = 0, closed = 0;
    bool selling = true;
    helpers.hideBattleWindows = [&] { ++hidden; };
    helpers.salesWindowOpen = [&] { return selling; };
    // Closing also turns selling off, as the real window would stop being open. Without that the
    // second battle start would find it open again and close and announce it twice.
    helpers.closeSalesWindow = [&] {
        ++closed;
        selling = false;
    };
    HideWindowsForBattle();
    HideWindowsForBattle();
    // The battle windows are hidden on each call, while the sales window and its notice depend on
    // the window still being open.
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Notices(), std::vector<std::string>{"PK中..玩家拍卖物品不会遗失.."_gbk});
    EXPECT_TRUE(AuctionClosedByFight());

    MarkEscortRobbery(); // no battle: nothing to mark
    make<TKesh_Fight>();
    MarkEscortRobbery();
    EXPECT_TRUE(the<TKesh_Fight>().item51323);
    destroy<TKesh_Fight>();

    // Work is running when stateFlag is 1. The first call sends the stop message, and the second
    // finds nothing left to stop, so a single message is expected.
    role().stateFlag = 1;
    StopWorkForBattle();
    StopWorkForBattle();
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({158, 55, 2})});
}

// The list must be readable or the program handed over; either is enough. The exception comes when
// both are false.
TEST_F(StageHelpers, TheServerListIsCheckedUnlessHandedOver) {
    bool handed = false, readable = false;
    helpers.handedOver = [&] { return handed; };
    helpers.serverListReadable = [&] { return readable; };
    EXPECT_THROW(CheckServerList(), InOutError);
    readable = true;
    EXPECT_NO_THROW(CheckServerList());
    readable = false;
    handed = true;
    EXPECT_NO_THROW(CheckServerList());
}

TEST_F(StageHelpers, DeliveredItemsGoOnTheShortcutBarAndThePageIsKept) {
    std::vector<std::string> calls;
    helpers.shortcutPage = [] { return 4; };
    helpers.saveShortcutPage = [&] { calls.push_back("save"); };
    helpers.loadShortcutPage = [&](int32_t p) { calls.push_back("load " + std::to_string(p)); };
    // A delivery of zero items must not even save the page, which is why the hooks are checked
    // before any item is in the bag.
    PutItemsOnShortcutBar(28007, 0);
    EXPECT_TRUE(calls.empty());
    role().AddItem(28007, 0, 5, 1); // busy: not linked
    // The busy copy took slot 0, so these three lie in slots 1 to 3. Two links are asked for: they
    // go to slots 1 and 2, and the copy in slot 3 stays free.
    for (int i = 0; i < 3; ++i)
        role().AddItem(28007, 0, 0, 1);
    PutItemsOnShortcutBar(28007, 2);
    EXPECT_EQ(role().shortcuts[0].bagSlot, 1);
    EXPECT_EQ(role().shortcuts[1].bagSlot, 2);
    EXPECT_EQ(role().shortcuts[2].item, 0);
    EXPECT_EQ(Held(28007, 20), 2);
    // The order matters: the current page is saved with its new links before page 4 is loaded
    // again.
    EXPECT_EQ(calls, (std::vector<std::string>{"save", "load 4"}));
}

TEST_F(StageHelpers, InvitationAnswersSendTheirCommands) {
    // The id is sent low byte first, so 0x01020304 appears as 4, 3, 2, 1. The final byte is the
    // answer: 1 for yes, 2 for no.
    AnswerBoardInvite(true, 0x01020304);
    AnswerBoardInvite(false, 7);
    int practice = 0, cleared = 0;
    helpers.setPracticeBattle = [&] { ++practice; };
    helpers.clearPendingInvitation = [&] { ++cleared; };
    AnswerComboSkillInvite(false, 9);
    AnswerComboSkillInvite(true, 9);
    std::vector<std::string> sent = Sent();
    // Accepting asks for the joint move's practice battle (48, target 0, battleground 11002) first.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[4].substr(0, 11), bytes::Of({48, 0, 0, 0, 0, 1, 1, 0, 9, 1, 3}));
    // Just the first 11 bytes of the practice request are compared. It is then removed, so the
    // other five messages can be checked as one list in their order.
    sent.erase(sent.begin() + 4);
    EXPECT_EQ(sent, (std::vector<std::string>{bytes::Of({156, 14, 4, 3, 2, 1, 1}),
                                                bytes::Of({156, 14, 7, 0, 0, 0, 2}),
                                                bytes::Of({150, 6, 9, 0, 0, 0, 2}), bytes::Of({150, 10}),
                                                bytes::Of({150, 6, 9, 0, 0, 0, 1})}));
    EXPECT_EQ(practice, 1);
    EXPECT_EQ(cleared, 1);
}

TEST_F(StageHelpers, CallbacksOfLoveAndChild) {
    AnswerLoveRequest(true);
    AnswerChildWish(false);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({163, 10, 1}), bytes::Of({163, 12, 2})}));
}

TEST_F(StageHelpers, NamesAreTestedForBlanksTheSystemWordAndForbiddenWords) {
    Made<DGL_DirtyWord> words;
    words->AddWord("bad");
    int32_t server = 12;
    helpers.serverNumber = [&] { return server; };
    helpers.simplifiedDisplay = [] { return false; };
    EXPECT_TRUE(IsAcceptableName("hero"));
    EXPECT_FALSE(IsAcceptableName(""));
    // Blanks around the reserved word do not hide it: the padded form is refused like the bare
    // one.
    EXPECT_FALSE(IsAcceptableName(" " + "系统"_gbk + " "));
    EXPECT_FALSE(IsAcceptableName("系统"_gbk));
    EXPECT_FALSE(IsAcceptableName("xbadx"));
    EXPECT_TRUE(HasForbiddenWord("xbadx"));
    // Server number 250 switches the word list off, so the name refused a moment ago passes both
    // tests.
    server = 250;
    EXPECT_FALSE(HasForbiddenWord("xbadx"));
    EXPECT_TRUE(IsAcceptableName("xbadx"));
    // This hook was not set before, and a name passed without it. Once it is there its refusal is
    // enough, even for a name with no forbidden word.
    helpers.isValidNameText = [](const std::string& n) { return n != "hero"; };
    EXPECT_FALSE(IsAcceptableName("hero"));
}

TEST_F(StageHelpers, SectAndStudyItemsAreCleanedUp) {
    RemoveSectLeaveItems(); // nothing there: nothing changes
    EXPECT_EQ(role().totalCount, 0);
    // The two kinds of item behave differently. One of the two copies of 53818 is taken and the
    // other stays. The free copy of 53842 goes, while the one with mark 5 is kept, and 53843 is
    // not touched.
    for (uint16_t item : {53818, 53818, 53842, 53843})
        role().AddItem(item, 0, 0, 1);
    role().AddItem(53842, 0, 5, 1);
    RemoveSectLeaveItems();
    EXPECT_EQ(Held(53818), 1);
    EXPECT_EQ(Held(53842, 0), 0);
    EXPECT_EQ(Held(53842, 5), 1);
    EXPECT_EQ(Held(53843), 1);
}

TEST_F(StageHelpers, BoatLaunchPoints) {
    // All three are outputs, the map included. Starting at -1 shows that the call wrote them. Map
    // 9855 keeps its number and has its own point; 10200 and 5000 are both sent to map 9812.
    int32_t x = -1, y = -1, map = -1;
    BoatLaunchPoint(9855, x, y, map);
    EXPECT_EQ(std::tie(x, y, map), std::make_tuple(422, 800, 9855));
    BoatLaunchPoint(10200, x, y, map);
    EXPECT_EQ(std::tie(x, y, map), std::make_tuple(11084, 8944, 9812));
    BoatLaunchPoint(5000, x, y, map);
    EXPECT_EQ(std::tie(x, y, map), std::make_tuple(11084, 8944, 9812));
}

TEST_F(StageHelpers, SavedActivityClearsAllButTheModeAndItemMarksComeBack) {
    auto& s = HelperState();
    s.resumeKind = 3;
    s.resumeMode = 9;
    s.resumeNoPointer = true;
    s.resumeTarget = 44;
    ClearSavedActivity();
    EXPECT_EQ(s.resumeKind, 0);
    EXPECT_EQ(s.resumeTarget, 0);
    EXPECT_EQ(s.resumeMode, 9);
    EXPECT_TRUE(s.resumeNoPointer);

    // The saved marks are a flat table of 50 pages with 8 entries, so the last index is 50 * 8 - 1
    // = 399.
    std::vector<uint8_t> saved(50 * 8 * ShortcutSlot::Bytes, 0);
    // Writes one entry in its stored form: item and value low byte first, then the uses.
    auto put = [&](size_t entry, uint16_t item, uint16_t value, uint8_t uses) {
        uint8_t* e = &saved[entry * ShortcutSlot::Bytes];
        e[0] = uint8_t(item), e[1] = uint8_t(item >> 8), e[2] = uint8_t(value), e[3] = uint8_t(value >> 8),
        e[4] = uses;
    };
    put(0, 28007, 0, 1);
    put(9, 45001, 2, 1);
    put(399, 20001, 0, 1); // the last entry of page 50
    host.savedShortcuts = [&] { return &saved; };
    role().AddItem(28007, 0, 20, 1); // already linked
    role().AddItem(45001, 2, 0, 1);
    role().AddItem(20001, 0, 0, 1);
    RestoreItemMarks();
    // Saved positions 9 and 399 are not restored. The two free items are linked from the front of
    // the bar in saved order, and 28007, already linked, takes no place.
    EXPECT_EQ(role().shortcuts[0].item, 45001);
    EXPECT_EQ(role().shortcuts[1].item, 20001);
    EXPECT_EQ(role().shortcuts[2].item, 0);
}

TEST_F(StageHelpers, SavingTheActivityByWhatRuns) {
    // A case names the running activities and then what must be saved: whether anything was, the
    // kind, the flag bits, the target and the mode.
    struct Case {
        const char* what;
        ActivitySources src;
        bool saved;
        uint8_t kind, flags;
        int32_t target, mode;
    };
    // Takes a generic lambda so that a case sets just the fields that matter and leaves the rest
    // at their defaults.
    auto with = [](auto set) {
        ActivitySources a;
        set(a);
        return a;
    };
    const Case cases[] = {
        {"nothing", {}, false, 0, 0, 0, 55},
        {"practice", with([](auto& a) { a.practiceWindow = a.practising = true; }), true, 1, 0, 0, 55},
        {"paused practice", with([](auto& a) { a.practiceWindow = a.practising = a.practicePaused = true; }),
         false, 0, 0, 0, 55},
        {"gathering 4",
         with([](auto& a) { a.roleWorkState = 5, a.ownWorkDisplay = 4, a.roleWorkIdIsOwn = true; }), true, 4,
         0, 0, 0},
        {"gathering, no record", with([](auto& a) { a.roleWorkState = 5; }), false, 0, 0, 0, 55},
        {"pointer work", with([](auto& a) { a.pointerAdvancedMode = 3, a.ownWorkDisplay = 6; }), true, 5, 0,
         0, 3},
        {"job 2 on a target", with([](auto& a) { a.jobKind = 2, a.jobItem = 63200, a.jobSecondByte = 9; }),
         true, 8, 0, 63200, 9},
        {"job 2 by byte", with([](auto& a) { a.jobKind = 2, a.jobItem = 5, a.jobByte = 7; }), true, 8, 0, 7,
         0},
        {"job with page boy", with([](auto& a) { a.jobKind = 3, a.pageBoy = true; }), true, 6, 16, 0, 55},
        {"furnace and supply", with([](auto& a) {
             a.furnaceRunning = true, a.furnaceRecipe = 12, a.furnaceValue = 4, a.supplyKind = 2;
         }),
         true, 7, 2, 12, 4},
        {"owl only", with([](auto& a) { a.owlErrand = 6; }), true, 0, 8, 0, 55},
        {"page boy practice", with([](auto& a) { a.practiceWindow = a.pageBoy = true; }), true, 1, 16, 0, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HelperState() = StageHelperState{};
        // 55 marks "not written". Cases that expect it show that SaveActivity left the mode alone,
        // while the gathering case expects 0 because that branch does write it.
        HelperState().resumeMode = 55;
        int marked = 0;
        helpers.activitySources = [&] { return c.src; };
        helpers.markPractising = [&] { ++marked; };
        EXPECT_EQ(SaveActivity(), c.saved);
        const auto& s = HelperState();
        EXPECT_EQ(s.resumeKind, c.kind);
        // The flags record what runs beside the main activity: 16 for the page boy, 8 for the
        // owl's errand and the supply kind, 2 in the furnace case. The owl alone is saved with
        // kind 0, so the kind does not tell whether something was saved.
        EXPECT_EQ(s.resumeFlags, c.flags);
        EXPECT_EQ(s.resumeTarget, c.target);
        EXPECT_EQ(s.resumeMode, c.mode);
        // The page boy case is the one where the practice window is open but practising is not
        // set; there the helper marks it as practising itself.
        EXPECT_EQ(marked, std::string(c.what) == "page boy practice" ? 1 : 0);
    }
    // The state is reset for each case, so this flag comes from the last one, the page boy's
    // practice.
    EXPECT_TRUE(HelperState().practiceFlag);
}

// A stop forgets what was saved but the mode, the no-pointer flag and the supply slots.
TEST_F(StageHelpers, ClearingTheSavedActivityKeepsItsModeNoPointerFlagAndSupplies) {
    ActivitySources src;
    // The furnace's value 4 is stored as the mode, which is why 4 is still there after clearing
    // while the recipe, saved as the target, is gone.
    src.furnaceRunning = true, src.furnaceRecipe = 12, src.furnaceValue = 4, src.supplyKind = 1;
    src.supplies[1] = {44201, 3, 7};
    src.owlErrand = 6;
    helpers.activitySources = [&] { return src; };
    HelperState().resumeNoPointer = true;
    ASSERT_TRUE(SaveActivity());
    ClearSavedActivity();
    const StageHelperState& s = HelperState();
    EXPECT_EQ(std::tuple(s.resumeKind, s.resumeFlags, s.resumeOwl, s.resumeTarget, s.resumeItem), std::tuple(0, 0, 0, 0, 0));
    EXPECT_EQ(s.resumeMode, 4);
    EXPECT_TRUE(s.resumeNoPointer);
    EXPECT_EQ(s.savedSupplies[1].item, 44201);
    EXPECT_EQ(s.savedWork, Tzor_Role::AutoWork{});
}

TEST_F(StageHelpers, ScalingSkillsForgetsThoseAtZeroAndTakesThemOff) {
    // The second number is the level and the last the skill. Scaled by 1/2, level 1 becomes 0 and
    // skill 1001 is forgotten, while level 9 becomes 4, rounded down.
    role().skills[0] = {0, 1, 50, 1001};
    role().skills[1] = {0, 9, 70, 1002};
    role().StoreAttr(180, 2);
    role().StoreAttr(85, 1001);
    role().StoreAttr(86, 1002);
    role().StoreAttr(100, 9);
    role().StoreAttr(101, 300);
    role().ScaleSkills(1, 2);
    // Skill 1002 moves from entry 1 to entry 0, so the list keeps no gap. Its experience starts
    // again at 0.
    EXPECT_EQ(role().skills[0].skill, 1002);
    EXPECT_EQ(role().skills[0].level, 4);
    EXPECT_EQ(role().skills[0].experience, 0);
    // Attribute 85 held the forgotten skill 1001 and is emptied; 86 holds the surviving 1002 and
    // keeps it.
    EXPECT_EQ(role().Attr(85), 0);
    EXPECT_EQ(role().Attr(86), 1002);
    EXPECT_EQ(role().Attr(100), 4);
    EXPECT_EQ(role().Attr(101), 0);
    EXPECT_EQ(role().Attr(180), 1);
}

} // namespace
