// The practice server's craftsman work area: where it is placed on entry, and the workers its click asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_compose.h"
#include "devserver/practice_life_tools.h"
#include "devserver/practice_shop.h"

namespace {

std::string Asks(uint16_t zone) {
    std::string m{char(160), char(7)};
    bytes::PutU16(m, zone);
    return m;
}

std::string Authorises(uint16_t zone, int32_t id) {
    std::string m{char(160), char(3)};
    bytes::PutU16(m, zone);
    bytes::PutI32(m, id);
    return m;
}

std::string Workers(uint16_t zone, std::initializer_list<int32_t> ids) {
    std::string m{char(189), char(9)};
    bytes::PutU16(m, zone);
    for (int32_t id : ids) bytes::PutI32(m, id);
    return m;
}

TEST(PracticeWorkArea, TheCraftsmanEntersBesideHisOwnWoodArea) {
    EXPECT_TRUE(PracticeLifeTools::CraftsmanWorkArea("tester", 5000, 800, 600).empty());
    const auto placed = PracticeLifeTools::CraftsmanWorkArea("testercraft", 5000, 800, 600);
    ASSERT_EQ(placed.size(), 1u);
    // 189/2: item, owner, zone, x, y, operation 1 (placed).
    std::string want{char(189), char(2)};
    bytes::PutU16(want, 59340);
    bytes::PutI32(want, 5000);
    bytes::PutU16(want, PracticeLifeTools::Zone);
    bytes::PutU16(want, 960);
    bytes::PutU16(want, 600);
    bytes::PutU8(want, 1);
    EXPECT_EQ(placed[0], want);
    // At the map's east edge the area stays where the craftsman stands rather than wrapping round.
    EXPECT_EQ(PracticeLifeTools::CraftsmanWorkArea("craft", 1, 0xFFF0, 10)[0].substr(10, 2), std::string("\xF0\xFF", 2));
}

TEST(PracticeWorkArea, AClickOnTheAreaIsAnsweredWithTheWorkersAuthorisedSoFar) {
    PracticeLifeTools tools;
    PracticeLedger bag;
    const std::vector<PracticeComposeRecipe> recipes;
    const uint16_t zone = PracticeLifeTools::Zone;
    EXPECT_EQ(tools.Answer(bag, recipes, Asks(zone)).replies, std::vector<std::string>{Workers(zone, {})});
    for (int32_t id : {601, 602, 601, 603, 604, 605}) tools.Answer(bag, recipes, Authorises(zone, id));
    tools.Answer(bag, recipes, Authorises(zone + 1, 606));  // another zone's worker is not ours
    const auto shown = tools.Answer(bag, recipes, Asks(zone));
    EXPECT_EQ(shown.replies, std::vector<std::string>{Workers(zone, {601, 602, 603, 604})});
    EXPECT_NE(shown.log.find("a0 07 07 00"), std::string::npos);  // the exact bytes are logged
    // A short, long or foreign request is refused with nothing sent.
    for (const std::string& bad : {Asks(zone).substr(0, 3), Asks(zone) + '\0', Asks(zone + 1)}) {
        const auto a = tools.Answer(bag, recipes, bad);
        EXPECT_NE(a.log.find("refused"), std::string::npos) << a.log;
        EXPECT_TRUE(a.replies.empty());
    }
}

}  // namespace
