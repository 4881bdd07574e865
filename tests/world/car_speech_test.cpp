// What follower cars say: passengers by route and escort state, bodyguards by the game calendar.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "platform/codepage.h"
#include "world/car_speech.h"

namespace {

// Hands out the scripted draws in order and keeps the ranges asked for.
struct ScriptedDraws {
    // Used up from the front, so an empty deque after a call proves that every scripted draw was
    // taken.
    std::deque<uint32_t> values;
    std::vector<uint32_t> ranges;
    SpeechRandom Source() {
        // The lambda holds a pointer to this object, so the ScriptedDraws must stay in place and
        // outlive the source it hands out.
        return [this](uint32_t n) {
            // Recorded before the script is checked, so even an unscripted draw leaves its range
            // behind.
            ranges.push_back(n);
            // Running dry fails the test but still returns 0, which lets the picker finish. The 0u
            // matters: both returns must deduce the same type.
            if (values.empty()) {
                ADD_FAILURE() << "an unscripted draw of 0.." << n - 1;
                return 0u;
            }
            const uint32_t v = values.front();
            values.pop_front();
            return v;
        };
    }
};

// The pickers return GBK while the expected lines here are UTF-8 literals, so results are
// converted before comparing.
std::string Utf8(const std::string& gbk) { return GbkToUtf8(gbk); }

// Months count from 0: new year falls in month 0 and the dragon-boat day in month 4. A wear of -1
// stands for an owner without the item.
CarSpeechFacts Facts(bool own, int32_t wear = -1, int32_t month = 5, int32_t day = 10) {
    CarSpeechFacts f;
    f.ownCar = own;
    f.wearLevel = wear;
    // Kept in GBK like the spoken lines, because the bodyguard row that draws 7 expects the name
    // back inside its sentence.
    f.ownerName = platform::Utf8ToGbk("张三");
    f.month = month;
    f.day = day;
    return f;
}

TEST(CarSpeech, PassengerLinesByRouteDrawAndEscortState) {
    struct Case {
        const char* name;
        int32_t placementClass, kind;
        CarSpeechFacts facts;
        // An empty script means the row must stay silent without drawing at all.
        std::deque<uint32_t> draws;
        const char* line;
    };
    // For another's passenger, draws 0 to 2 name the destination and 3 the origin; for the
    // owner's, 0 to 2 depend on the wear level. In the capital rows d counts from kind 51297, so
    // 51302 is d 5.
    const Case cases[] = {
        {"another's passenger names its destination", 3, 51019, Facts(false, 0), {0}, "我正要去大理"},
        {"another's passenger never tells the escort state", 4, 51019, Facts(false, 2), {2}, "我正要去大理"},
        {"own passenger, item whole", 3, 51019, Facts(true, 0), {1}, "麻烦你送我去大理"},
        {"own passenger, item worn", 3, 51019, Facts(true, 2), {0}, "还有多久到大理？我有要紧事啊"},
        {"own passenger without the item says nothing", 3, 51019, Facts(true, -1), {2}, ""},
        {"origin line", 5, 51022, Facts(false), {3}, "我来自大理"},
        {"route table: kind 51027 goes to 衡山", 3, 51027, Facts(false), {0}, "我正要去衡山山脚"},
        {"small talk", 3, 51054, Facts(false), {4}, "今天天气真好！"},
        {"route passengers keep quiet on 8", 3, 51019, Facts(false), {8}, ""},
        {"capital passengers miss home on 8", 3, 51297, Facts(false), {8}, "这么久没回去了，好想念我的故乡呀"},
        {"capital route d 0 goes to 华山 from 京城", 3, 51297, Facts(false), {3}, "我来自京城"},
        {"capital route d 5 goes to 京城", 4, 51302, Facts(false), {1}, "我正要去京城"},
        {"51501 comes from 扬州", 3, 51501, Facts(false), {3}, "我来自扬州"},
        {"own 51501 says it again for its destination", 3, 51501, Facts(true, 1), {0}, "我来自扬州"},
        {"another's 51501 goes to 京城", 3, 51501, Facts(false), {0}, "我正要去京城"},
        {"gentry first variant, d 5", 6, 51209, Facts(false), {0}, "我正要去西夏"},
        {"gentry first variant origin", 6, 51209, Facts(false), {3}, "我来自大理"},
        {"gentry second variant, d 4", 6, 51287, Facts(false), {3}, "我来自华山山脚"},
        {"gentry second variant destination", 6, 51294, Facts(false), {0}, "我正要去西夏"},
        {"class 6 outside both ranges", 6, 51297, Facts(false), {}, ""},
        {"carts say nothing", 2, 51019, Facts(false), {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own copy, since the table is const and drawing empties the deque.
        ScriptedDraws draws{c.draws, {}};
        EXPECT_EQ(Utf8(PickCarLine(c.placementClass, c.kind, c.facts, draws.Source())), c.line);
        // Together with the failure on an unscripted draw, this pins the exact number of draws.
        EXPECT_TRUE(draws.values.empty());
        for (uint32_t n : draws.ranges) EXPECT_EQ(n, 9u);
    }
}

TEST(CarSpeech, BodyguardLinesFollowTheGameCalendar) {
    struct Case {
        const char* name;
        CarSpeechFacts facts;
        // The first draw picks the sort of line and the second a line within it; plain months may
        // take a third. In {3, 0, 4} the last 4 gives the weather, while {3, 0, 1} falls to the
        // season.
        std::deque<uint32_t> draws;
        const char* line;
    };
    const Case cases[] = {
        {"year's end on month 11 day 29", Facts(false, -1, 11, 29), {3, 0}, "快要过年了，得赶快去采购一些年货才行"},
        {"month 11 day 30 is winter", Facts(false, -1, 11, 30), {4, 2}, "手都快冻僵了，快到京城喝杯热酒暖暖身子"},
        {"the dragon-boat day", Facts(true, -1, 4, 4), {3, 1}, "今天是端午节，别忘了吃粽子、喝雄黄酒、赏龙舟"},
        {"before the dragon-boat day", Facts(false, -1, 4, 0), {3, 1}, "过几天就端午了，好想吃粽子哦"},
        {"after the dragon-boat day", Facts(false, -1, 4, 29), {3, 1}, "粽子吃太多了，肚子不太舒服"},
        {"new year's day", Facts(false, -1, 0, 1), {4, 0}, "恭喜发财，新年快乐，祝你早日名扬青岚英侠世界"},
        {"lantern festival", Facts(false, -1, 0, 15), {4, 0}, "我得快去买灯笼、吃元宵、猜灯谜，过个好元宵节了"},
        {"month 0 day 0 is spring", Facts(false, -1, 0, 0), {4, 2}, "已经春天了，怎么还是有点冷"},
        {"mid-autumn", Facts(false, -1, 7, 14), {3, 0}, "人有悲欢离合，月有阴晴圆缺，中秋节快乐"},
        {"a plain month: the fifth choice is the weather", Facts(false, -1, 1, 10), {3, 0, 4}, "今天天气真好！"},
        {"a plain month: else its season", Facts(false, -1, 9, 10), {3, 0, 1}, "这么冷的天气，老天爷真是不给人好日子过"},
        {"season line", Facts(false, -1, 6, 3), {2, 3}, "秋风清，秋月明，又到中秋了"},
        {"lore", Facts(true, -1, 6, 3), {6, 3}, "听说有位精通奇门五行的武学高人住在东方海上孤岛"},
        {"another's bodyguard names its owner", Facts(false), {7}, "我是张三的保镖"},
        {"a month past 11 has no season", Facts(false, -1, 12, 3), {0, 1}, ""},
        {"a month past 11 still has the weather", Facts(false, -1, 12, 3), {3, 0, 4}, "今天天气真好！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws draws{c.draws, {}};
        EXPECT_EQ(Utf8(PickBodyguardLine(c.facts, draws.Source())), c.line);
        EXPECT_TRUE(draws.values.empty());
        // Fatal, because front() on an empty vector below would be undefined.
        ASSERT_FALSE(draws.ranges.empty());
        // The own bodyguard's first draw stops short of the lines that name the owner.
        EXPECT_EQ(draws.ranges.front(), c.facts.ownCar ? 7u : 9u);
    }
}

TEST(CarSpeech, ABodyguardWhoseOwnerRidesACartSaysNothing) {
    CarSpeechFacts f = Facts(false);
    f.ownerOnCart = true;
    ScriptedDraws draws;
    // The bodyguard is reached through PickCarLine here, by placement class 7, not by a direct
    // call as in the calendar test.
    EXPECT_EQ(PickCarLine(7, 56001, f, draws.Source()), "");
    // The cart silences the bodyguard before anything is drawn.
    EXPECT_TRUE(draws.ranges.empty());
    // The same call with only this flag cleared speaks, so the flag alone caused the silence.
    f.ownerOnCart = false;
    draws.values = {5, 0};
    EXPECT_EQ(Utf8(PickCarLine(7, 56001, f, draws.Source())), "武学之道，永无止尽，必须时时修练");
}

TEST(CarSpeech, KindsBelowARangeStillNameATableRow) {
    // A kind below the first of its table (a class 3 car of another kind) must not index before the table.
    ScriptedDraws draws{{0, 3}, {}};
    // Both calls share one script: kind 100 takes the 0 and looks up a destination, then kind -5
    // takes the 3 and looks up an origin. Only a non-empty line is required, not a particular
    // place.
    EXPECT_FALSE(PickCarLine(3, 100, Facts(false), draws.Source()).empty());
    EXPECT_FALSE(PickCarLine(3, -5, Facts(false), draws.Source()).empty());
}

}  // namespace
