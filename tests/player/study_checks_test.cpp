// The manual checks' figures and refusal order, and the item-use answers' local changes.
#include "base/gbk.h"
#include "net/msgsender.h"
#include "platform/codepage.h"
#include "player/bag_fixture.h"
#include "player/item_use_checks.h"
#include "support/cursor_writer.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_cursor.h"

namespace {

// Runs the study and item-use checks against a prepared role and records what each one leaves
// behind: notices, attribute changes, pointer pictures, prize pictures and outgoing messages.
// Trained and Master put the role in a state that passes, and a case then spoils one or two values
// to see which refusal comes first. The hooks are shared by the whole program, so SetUp installs
// them afresh and TearDown resets them. Cursors and Actions turn loaded pictures and sent bytes
// into short lists that can be compared.
struct StudyChecks : BagFixture {
    WireFakeLink link;
    // The declaration order matters: the connection is built from the link's factory and the view
    // refers to the connection, so each must exist before the next and outlive it.
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Cursor> cursor;
    const fixtures::PointerFileRoot files{{"cursor\\cur50_02.ani"}};  // the study pointer
    std::vector<int32_t> prizes;
    void SetUp() override {
        BagFixture::SetUp();
        ItemCheckHooks& h = ItemFormChecks::Hooks();
        h = ItemCheckHooks{};
        // This text becomes the start of the abnormal-status refusal, 醉不能修练.
        h.statusText = [] { return "醉"_gbk; };
        h.showPrizePicture = [this](int32_t mode) { prizes.push_back(mode); };
        // Every skill number gets the same name, so a refusal naming the skill reads 太极剑等级不足
        // whatever number was passed.
        host.skillName = [](int32_t) { return "太极剑"_gbk; };
    }
    void TearDown() override {
        // The prize hook holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        ItemFormChecks::Hooks() = ItemCheckHooks{};
        BagFixture::TearDown();
    }
    // "47 cursor\cur50_02.ani" for each study pointer slot that holds a picture.
    std::vector<std::string> Cursors() const {
        std::vector<std::string> out;
        // The list follows these slot numbers and not the order in which the pictures were loaded.
        for (int32_t slot : {47, 65, 67})
            if (std::string name = files.In(cursor->pictures, slot); !name.empty()) out.push_back(std::to_string(slot) + " " + name);
        return out;
    }
    // The sub-codes of the action commands (163) that went out since the last call.
    std::vector<int32_t> Actions() {
        std::vector<int32_t> out;
        // Taking the messages empties the queue. The bytes are cast to uint8_t because plain char
        // may be signed, and 163 would then compare as -93.
        for (const std::string& m : view.TakeOutgoing())
            if (m.size() >= 2 && uint8_t(m[0]) == 163) out.push_back(uint8_t(m[1]));
        return out;
    }
    std::string Notice() const { return notices.empty() ? std::string() : GbkToUtf8(notices.back()); }
    // A role that meets every training level.
    void Trained() {
        // As the refusals show, 40 holds the learning points, 22 is 精, 26 is 神, 170 the reading
        // level and 43 the combat experience.
        role->StoreAttr(40, 65000);
        role->StoreAttr(21, 1000);
        role->StoreAttr(22, 1000);
        role->StoreAttr(25, 900);
        role->StoreAttr(26, 900);
        role->StoreAttr(170, 80);
        role->StoreAttr(43, 20'000'000);
    }
    // A role that meets every master-manual step, holding skill 1101 at level 150.
    void Master() {
        Trained();
        role->StoreAttr(40, 65200);
        role->StoreAttr(21, 900);
        role->StoreAttr(22, 900);
        role->StoreAttr(23, 9000);
        role->StoreAttr(73, 100);
        // The groups land on attributes 110, 114, 124 and 126; the cases below lower some of these
        // directly.
        for (int32_t g : {5, 7, 12, 13}) role->StoreAttr(100 + 2 * g, 100);
        // Skill and membership are set again on each call because some cases change them, and
        // Trained does not restore either.
        role->SetSkill(1101, 150, 0);
        role->lifeDisciple = 1;
    }
};

TEST_F(StudyChecks, TrainingManualFiguresFollowTheLevelTable) {
    struct Case {
        const char* name;
        int32_t level;
        std::function<void(Tzor_Role&)> change;
        const char* notice;  // empty: passes
    };
    const Case cases[] = {
        {"level 1 needs 80% of 神 900", 1, [](Tzor_Role& r) { r.StoreAttr(26, 700); }, "「神」必须720以上"},
        {"level 1 needs 80% of 精 1000", 1, [](Tzor_Role& r) { r.StoreAttr(22, 799); }, "「精」必须800以上"},
        {"level 1, 精 800 and 神 720 exactly", 1,
         [](Tzor_Role& r) {
             r.StoreAttr(22, 800);
             r.StoreAttr(26, 720);
         },
         ""},
        {"level 0, combat experience 299,999", 0, [](Tzor_Role& r) { r.StoreAttr(43, 299'999); }, "实战经验必须30万以上"},
        {"level 0, combat experience 300,000", 0, [](Tzor_Role& r) { r.StoreAttr(43, 300'000); }, ""},
        {"points come first", 2,
         [](Tzor_Role& r) {
             // Points and 神 are both too low here, so the notice tells which of the two is tested
             // first.
             r.StoreAttr(40, 5999);
             r.StoreAttr(26, 0);
         },
         "学习点数不足"},
        {"reading level 69 at level 2", 2, [](Tzor_Role& r) { r.StoreAttr(170, 69); }, "读书识字必须70级以上"},
        {"an abnormal status", 0, [](Tzor_Role& r) { r.statuses[1] = 1; }, "醉不能修练"},
        {"aboard a carriage", 0, [](Tzor_Role& r) { r.carriageId = 5; }, "目前状态无法修练"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trained();
        // Trained restores attributes only; a status or carriage left by an earlier case would
        // refuse the later ones.
        role->statuses = {};
        role->carriageId = 0;
        notices.clear();
        cursor->pictures = {};  // each case starts with no study pointer loaded
        c.change(*role);
        // Read after the case's change and before the check, so the difference is exactly what the
        // check took.
        const int64_t essence = role->Attr(22), spirit = role->Attr(26);
        const bool passed = ItemFormChecks::CheckTrainingManual(*role, c.level);
        // An empty notice stands for a case that must pass.
        EXPECT_EQ(passed, c.notice[0] == 0);
        EXPECT_EQ(Notice(), c.notice);
        if (!passed) {
            // A refusal must cost nothing: no pointer is loaded and 精 keeps its value.
            EXPECT_TRUE(Cursors().empty());
            EXPECT_EQ(role->Attr(22), essence);
            continue;
        }
        // The share of 精 and 神 a manual takes: 100%, 80% and 50% by level.
        constexpr int64_t SharePercent[] = {100, 80, 50};
        const int64_t share = SharePercent[c.level];
        // At level 1 the cost is 1000 * 80 / 100 = 800 精 and 900 * 80 / 100 = 720 神, so the case
        // that starts with exactly those amounts ends with both at 0.
        EXPECT_EQ(role->Attr(22), essence - 1000 * share / 100);
        EXPECT_EQ(role->Attr(26), spirit - 900 * share / 100);
        EXPECT_EQ(Cursors(), std::vector<std::string>{"47 cursor\\cur50_02.ani"});
    }
}

TEST_F(StudyChecks, MasterAndNpcSectManualsRefuseInTheirOrder) {
    struct Case {
        const char* name;
        bool npcSect;
        std::function<void(Tzor_Role&)> change;
        const char* notice;
    };
    const Case cases[] = {
        {"master: points 65199 with all else met", false, [](Tzor_Role& r) { r.StoreAttr(40, 65199); }, "学点不足"},
        {"master: skill above 200 counts as not learnt", false, [](Tzor_Role& r) { r.SetSkill(1101, 201, 0); }, "太极剑等级不足"},
        {"master: experience before points", false,
         [](Tzor_Role& r) {
             // Both values fail, and the experience notice has to win over the one for points.
             r.StoreAttr(43, 9'999'999);
             r.StoreAttr(40, 0);
         },
         "实战不足"},
        {"master: qi maximum", false, [](Tzor_Role& r) { r.StoreAttr(23, 8887); }, "气最大值不够喔"},
        {"master: 神 not full", false, [](Tzor_Role& r) { r.StoreAttr(26, 899); }, "神需要全满"},
        {"master: basic groups 7 before 13", false,
         [](Tzor_Role& r) {
             // Attribute 114 is group 7 and 126 is group 13; with both at 99, the notice is the
             // one for group 7.
             r.StoreAttr(114, 99);
             r.StoreAttr(126, 99);
         },
         "基本轻功等级不足"},
        {"master: sect skill last", false, [](Tzor_Role& r) { r.StoreAttr(73, 99); }, "门派技能等级不足"},
        {"npc sect: not a lifetime member", true, [](Tzor_Role& r) { r.lifeDisciple = 0; }, "你不是NPC门派终身制人员"},
        {"npc sect: skill below 100", true, [](Tzor_Role& r) { r.SetSkill(1101, 99, 0); }, "太极剑等级不足"},
        {"npc sect: experience 4,999,999", true, [](Tzor_Role& r) { r.StoreAttr(43, 4'999'999); }, "实战经验不足"},
        {"npc sect: groups before 精", true,
         [](Tzor_Role& r) {
             // Attribute 124 is group 12. 精 is also far too low, but the group is reported first.
             r.StoreAttr(124, 99);
             r.StoreAttr(22, 1);
         },
         "闪躲踪跃等级不足"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the whole passing state, so each case differs from it only by its own change.
        Master();
        notices.clear();
        c.change(*role);
        const bool passed = c.npcSect ? ItemFormChecks::CheckNpcSectManual(*role, 1101)
                                      : ItemFormChecks::CheckMasterManual(*role, 1101);
        EXPECT_FALSE(passed);
        EXPECT_EQ(Notice(), c.notice);
    }
    Master();
    EXPECT_TRUE(ItemFormChecks::CheckMasterManual(*role, 1101));
    EXPECT_EQ(role->Attr(22), 0);
    EXPECT_EQ(role->Attr(26), 0);
    // The first manual spent all 精 and 神, so the role has to be refilled before the second check
    // can pass.
    Master();
    EXPECT_TRUE(ItemFormChecks::CheckNpcSectManual(*role, 1101));
    // Nothing clears the pictures between the two checks, so the list holds the pointers of both,
    // and slot 47 of the training manuals is not among them.
    EXPECT_EQ(Cursors(), (std::vector<std::string>{"65 cursor\\cur50_02.ani", "67 cursor\\cur50_02.ani"}));
}

TEST_F(StudyChecks, SectManualSendsOnlyForTheOwnSect) {
    role->SetSect(13);
    ItemFormChecks::CheckSectManual(*role, 33781);
    // This also empties the queue, so the check at the end covers just the two refused manuals.
    EXPECT_EQ(Actions(), std::vector<int32_t>{1});
    EXPECT_TRUE(notices.empty());
    for (uint16_t item : {33542, 40001}) {  // another sect's manual; not a manual at all
        notices.clear();
        ItemFormChecks::CheckSectManual(*role, item);
        EXPECT_EQ(Notice(), "此抄本非所属门派的物品");
    }
    EXPECT_TRUE(Actions().empty());
}

TEST_F(StudyChecks, AnswersUseTheSlotAndChangeTheLocalCopy) {
    const int32_t slot = Give(54005);
    struct Case {
        const char* name;
        void (*answer)(Tzor_Role&, bool, int32_t);
        int64_t pointsBefore, pointsAfter;
    };
    const Case cases[] = {
        {"memorise keeps 30000", ItemFormChecks::ConfirmMemoriseAllPoints, 30000, 30000},
        {"memorise turns 0 into 65200", ItemFormChecks::ConfirmMemoriseAllPoints, 0, 65200},
        {"memorise turns 65300 into 0", ItemFormChecks::ConfirmMemoriseAllPoints, 65300, 0},
        {"store 10000", ItemFormChecks::ConfirmStorePoints10000, 30000, 20000},
        {"store 10000 stops at 0", ItemFormChecks::ConfirmStorePoints10000, 4000, 0},
        {"take 25000", ItemFormChecks::ConfirmTakePoints25000, 30000, 55000},
        {"take 25000 stops at the field's top", ItemFormChecks::ConfirmTakePoints25000, 50000, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        role->Slot(3, slot).state = 0;
        role->StoreAttr(40, c.pointsBefore);
        // The declined answer goes first: it must send nothing and leave the points alone, which
        // makes the request seen afterwards the work of the accepted one.
        c.answer(*role, false, slot);
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(role->Attr(40), c.pointsBefore);
        c.answer(*role, true, slot);
        EXPECT_EQ(Joined(), "use 54005 0");
        // Storing and taking stop at the ends of the range: 4000 - 10000 gives 0, and 50000 +
        // 25000 gives 65535 instead of 75000.
        EXPECT_EQ(role->Attr(40), c.pointsAfter);
    }
    role->StoreAttr(55, 100);
    ItemFormChecks::ConfirmStoreKillAura(*role, true, slot);
    // Unlike the points, this value does not stop at 0: it ends at -499,900.
    EXPECT_EQ(role->Attr(55), 100 - 500'000);
    ItemFormChecks::ConfirmGoldenKey(*role, true, 0);
    ItemFormChecks::ConfirmClassicKey(*role, true, 1);
    // The golden key shows picture mode 3 and the classic key mode 2, in the order of the calls.
    EXPECT_EQ(prizes, (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(role->chestKeyItem, 37333);
}

}  // namespace
