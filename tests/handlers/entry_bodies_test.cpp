// Short and damaged bodies of the character-entry messages 48, 97 and 29: every cut ends the message
// with a range error, keeps the whole entries before the cut and makes no half-read character.
#include "base/errors.h"
#include "scene_fixture.h"

namespace {

using namespace scenetest;

struct EntryBodies : SceneBench {};

TEST_F(EntryBodies, EveryCutOfTheLastEntryKeepsTheOnesBefore) {
    struct Case {
        const char* name;
        void (*handle)(const std::string&);
        std::string first, second;
    };
    const Case cases[] = {
        {"48", HandleCharactersInView, ViewEntry(5, 1, 10, 10, "a"), ViewEntry(6, 1, 12, 12, "b")},
        {"97", HandleCharactersInViewCompact, CompactEntry(5, 1, 10, 10), CompactEntry(6, 1, 12, 12)},
    };
    for (const Case& c : cases)
        for (size_t cut = 1; cut < c.second.size(); cut += 7) {
            SCOPED_TRACE(std::string(c.name) + " cut at " + std::to_string(cut));
            men().RemoveMan(5);
            men().RemoveMan(6);
            EXPECT_THROW(c.handle(c.first + c.second.substr(0, cut)), RangeError);
            ASSERT_NE(Man(5), nullptr);
            EXPECT_EQ(Man(5)->GetX(), 10);
            EXPECT_EQ(Man(6), nullptr);
        }
}

TEST_F(EntryBodies, AShortDeathMessageChangesNothing) {
    HandleCharactersInView(ViewEntry(5, 1, 10, 10, "a"));
    std::string died;
    bytes::PutI32(died, 5);
    for (uint16_t v : {uint16_t(700), uint16_t(1), uint16_t(2), uint16_t(3)})
        bytes::PutU16(died, v);
    for (size_t cut : {size_t(0), size_t(3), size_t(4), size_t(11)}) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(HandleCharacterDied(died.substr(0, cut)), RangeError);
        EXPECT_NE(Man(5), nullptr);
        EXPECT_TRUE(the<Tzor_BodyManager>().bodies.empty());
    }
}

} // namespace
