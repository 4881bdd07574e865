/*
 * Checks the rules that decide whether the character may learn an art, and the text given on
 * refusal. Each table case starts from a record that refuses nothing, tightens it with one
 * function and prepares a new character with another. Check then installs that record as the only
 * one and returns the text, where an empty string means the art may be learnt.
 */
#include "base/gbk.h"
#include "kf_fixture.h"
#include "player/zor_items.h"

namespace {

// One row of the table: rule edits the record, own edits the character, and what labels a failure.
struct KfLearnCase {
    const char* what;
    std::function<void(LearnRecord&)> rule;
    std::function<void(Tzor_Role&)> own;
    std::string refusal;
};

}  // namespace

class KfLearn : public KfTest {
protected:
    std::string Check(const LearnRecord& r) {
        kf().LearnRecords = {r};
        // Starting from a non-empty text proves that an allowed art clears it instead of leaving
        // it alone.
        std::string text = "stale";
        kf().CheckLearnCondition(r.Number, text);
        return text;
    }
    static LearnRecord Open(uint16_t number) {
        LearnRecord r;
        r.Number = number;
        // The cases use rules 0 to 3 for restrictions; 4 lets every character through.
        r.SexRule = 4;
        // The range must be set explicitly, because 0 to 0 is a real limit: the case with both at
        // 0 refuses a value of 1.
        r.MinGoodEvil = -100;
        r.MaxGoodEvil = 100;
        return r;
    }
};

TEST_F(KfLearn, EachRequirementRefusesWithItsTextAndOnlyTheFirstCounts) {
    // Most limits are tested on both sides, such as prerequisite level 29 against 30 and pk value
    // 11 against 10, where the pk limit is a maximum. The fame case needs a 64-bit comparison:
    // 3,000,000,000 cut to 32 signed bits would be -1,294,967,296 and be refused. In the item
    // cases length 5 is what brings slot index 4 into the page. The last case breaks two rules, so
    // its text fixes their order.
    const KfLearnCase cases[] = {
        {"no rule", [](LearnRecord&) {}, [](Tzor_Role&) {}, ""},
        {"sect", [](LearnRecord& r) { r.Sect = 7; }, [](Tzor_Role& o) { o.StoreAttr(65, 3); }, "门派不符,无法学习"_gbk},
        {"sect met", [](LearnRecord& r) { r.Sect = 7; }, [](Tzor_Role& o) { o.StoreAttr(65, 7); }, ""},
        {"male only", [](LearnRecord& r) { r.SexRule = 0; }, [](Tzor_Role& o) { o.StoreAttr(64, 2); }, "性别不符,无法学习"_gbk},
        {"female only", [](LearnRecord& r) { r.SexRule = 1; }, [](Tzor_Role& o) { o.StoreAttr(64, 1); }, "性别不符,无法学习"_gbk},
        {"castrated listed", [](LearnRecord& r) { r.Number = 3842, r.SexRule = 2; },
         [](Tzor_Role& o) { o.StoreAttr(37, 1); }, "自宫者无法学习"_gbk},
        {"castrated not listed", [](LearnRecord& r) { r.Number = 3843, r.SexRule = 2; },
         [](Tzor_Role& o) { o.StoreAttr(37, 1); }, ""},
        {"castrated only", [](LearnRecord& r) { r.SexRule = 3; }, [](Tzor_Role&) {}, "自宫者才可学习"_gbk},
        {"prerequisite one below", [](LearnRecord& r) { r.PrereqArts[0] = 1001, r.PrereqLevels[0] = 30; },
         [](Tzor_Role& o) { o.skills[3] = {0, 29, 0, 1001}; }, "罗汉拳等级需要30级"_gbk},
        {"prerequisite exactly", [](LearnRecord& r) { r.PrereqArts[0] = 1001, r.PrereqLevels[0] = 30; },
         [](Tzor_Role& o) { o.skills[3] = {0, 30, 0, 1001}; }, ""},
        {"literacy", [](LearnRecord& r) { r.SkillCodes[1] = 170, r.SkillLevels[1] = 5; }, [](Tzor_Role&) {},
         "读书识字等级需要5级"_gbk},
        {"basic art 8", [](LearnRecord& r) { r.BasicCodes[0] = 8, r.BasicLevels[0] = 40; },
         [](Tzor_Role& o) { o.StoreAttr(114, 39); }, "基本轻功等级需要40级"_gbk},
        {"basic code 16 skipped", [](LearnRecord& r) { r.BasicCodes[0] = 16, r.BasicLevels[0] = 40; }, [](Tzor_Role&) {}, ""},
        {"pk 11 over 10", [](LearnRecord& r) { r.AttrCodes[0] = 56, r.AttrValues[0] = 10; },
         [](Tzor_Role& o) { o.StoreAttr(56, 11); }, "pk值不可高于10"_gbk},
        {"pk 10", [](LearnRecord& r) { r.AttrCodes[0] = 56, r.AttrValues[0] = 10; },
         [](Tzor_Role& o) { o.StoreAttr(56, 10); }, ""},
        {"experience negative", [](LearnRecord& r) { r.AttrCodes[2] = 43, r.AttrValues[2] = -5; }, [](Tzor_Role&) {}, ""},
        {"experience above", [](LearnRecord& r) { r.AttrCodes[2] = 43, r.AttrValues[2] = 2'147'483'647; },
         [](Tzor_Role& o) { o.StoreAttr(43, 2'147'483'646); }, "实战经验需要2147483647"_gbk},
        {"fame, own above 2^31", [](LearnRecord& r) { r.AttrCodes[0] = 61, r.AttrValues[0] = 2'000'000'000; },
         [](Tzor_Role& o) { o.StoreAttr(61, 3'000'000'000LL); }, ""},
        {"tendency", [](LearnRecord& r) { r.AttrCodes[0] = 80, r.AttrValues[0] = 3; }, [](Tzor_Role&) {},
         "武功顷向不符无法学习"_gbk},
        {"forbidden sect skill", [](LearnRecord& r) { r.ForbiddenSkill = 73; }, [](Tzor_Role& o) { o.StoreAttr(73, 1); },
         "不可以有门派技能"_gbk},
        {"good and evil both 0", [](LearnRecord& r) { r.MinGoodEvil = 0, r.MaxGoodEvil = 0; },
         [](Tzor_Role& o) { o.StoreAttr(69, 1); }, "善恶值不可高于0"_gbk},
        {"evil too low", [](LearnRecord&) {}, [](Tzor_Role& o) { o.StoreAttr(69, -101); }, "善恶值不可低于-100"_gbk},
        {"item high ignored while low is 0", [](LearnRecord& r) { r.ItemHigh = 500; }, [](Tzor_Role&) {}, ""},
        {"item carried", [](LearnRecord& r) { r.ItemLow = r.ItemHigh = 101; },
         [](Tzor_Role& o) { o.Page(1).slots[4].item = 101, o.Page(1).length = 5; }, ""},
        {"item missing", [](LearnRecord& r) { r.ItemLow = r.ItemHigh = 101; },
         [](Tzor_Role& o) { o.Page(1).slots[4].item = 102, o.Page(1).length = 5; }, "缺少"_gbk},
        // Short of a prerequisite art and of arm strength: the art is named, the strength not.
        {"order", [](LearnRecord& r) { r.PrereqArts[2] = 1002, r.PrereqLevels[2] = 1, r.AttrCodes[0] = 30, r.AttrValues[0] = 90; },
         [](Tzor_Role&) {}, "金刚掌等级需要1级"_gbk},
    };
    for (const KfLearnCase& c : cases) {
        // A new character per case keeps attributes, skills and items of one row from deciding the
        // next.
        make<Tzor_Role>();
        // Set before own runs, so a case about sex can still override it.
        role().StoreAttr(64, 1);
        LearnRecord r = Open(1700);
        // A rule may also replace the number, as the castration cases do; Check looks up r.Number,
        // so the record is still found.
        c.rule(r);
        c.own(role());
        EXPECT_EQ(Check(r), c.refusal) << c.what;
    }
}

TEST_F(KfLearn, AnArtWithoutARecordIsAllowed) {
    std::string text = "x";
    kf().CheckLearnCondition(4444, text);
    EXPECT_EQ(text, "");
    // 70000 does not fit in 16 bits and would wrap to 4464, so it must not be matched to another
    // art's record. The text is already empty here, so this call shows only that no refusal is
    // added.
    kf().CheckLearnCondition(70000, text);
    EXPECT_EQ(text, "");
}
