// The practice server's jail (prison list, rescue, escape limit, lamps) and camp fires.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_campfire.h"
#include "devserver/practice_jail.h"

namespace jailcampfiretest {

// Chat reaches both the jail and the fires with two leading bytes, 4 and 1, before the text.
std::string JailChatLine(const std::string& line) { return std::string{char(4), char(1)} + line; }

TEST(PracticeJailTest, ListRescueAndTheEscapeLimit) {
    PracticeJail jail;
    const auto list = jail.Answer(77, std::string{char(139), char(1), char(2), char(0)});
    ASSERT_EQ(list.relays.size(), 1u);
    EXPECT_EQ(list.relays[0].message, PracticeJail::ListMessage(jail.Prisoners()));
    // The list is a 4-byte head and 8 bytes for each prisoner.
    EXPECT_EQ(list.relays[0].message.size(), 4u + 8u * jail.Prisoners().size());

    std::string rescue{char(139), char(3)};
    bytes::PutI32(rescue, 9001);
    const auto done = jail.Answer(77, rescue);
    // A rescue makes two messages, the result first and then one addressed to the freed prisoner.
    ASSERT_EQ(done.relays.size(), 2u);
    EXPECT_EQ(done.relays[0].message, PracticeJail::RescueResult(9001, 1));
    EXPECT_EQ(done.relays[1].ids, std::vector<int32_t>{9001});
    // The first rescue took 9001 off the list, so the same request now gets result 3 instead of 1.
    EXPECT_EQ(jail.Answer(77, rescue).relays[0].message, PracticeJail::RescueResult(9001, 3));  // gone now
    EXPECT_NE(jail.Answer(77, std::string{char(139), char(1)}).log.find("refused"), std::string::npos);

    jail.Chat(77, JailChatLine("/jail 97"));
    // The limit includes 96: a value of 97 is refused and the player stays jailed, 96 is let out.
    // Being let out ends the jail state, so a further escape finds nobody in jail.
    EXPECT_EQ(jail.Chat(77, JailChatLine("/escape")).log, "escape refused: time value 97 above 96");
    jail.Chat(77, JailChatLine("/jail 96"));
    EXPECT_EQ(jail.Chat(77, JailChatLine("/escape")).log, "escape allowed");
    EXPECT_EQ(jail.Chat(77, JailChatLine("/escape")).log, "escape refused: not in jail");

    const auto lamp = jail.Chat(77, JailChatLine("/lamp"));
    ASSERT_EQ(lamp.relays.size(), 1u);
    // The length 10 is given because the text holds zero bytes, at which a plain literal would
    // end. 0x4D is 77, the asking player.
    EXPECT_EQ(lamp.relays[0].message, std::string("\x9E\x71\x9D\0\0\0\x4D\0\0\0", 10));
    // A longer word that merely begins with a command must not be taken for it.
    EXPECT_TRUE(jail.Chat(77, JailChatLine("/jailbreak")).log.empty());
}

TEST(PracticeCampfireTest, FiresAreLitChangedAndPutOut) {
    PracticeCampfires fires;
    const auto lit = fires.Chat(77, 10, 20, JailChatLine("/campfire"));
    ASSERT_EQ(lit.relays.size(), 2u);
    EXPECT_TRUE(lit.relays[0].toEveryone);
    EXPECT_EQ(lit.relays[1].message, PracticeCampfires::LightResult(1, 1));
    ASSERT_EQ(fires.Fires().size(), 1u);
    // The id is read from the stored fire, so the later commands don't depend on how ids are
    // numbered.
    const int32_t id = fires.Fires()[0].id;
    fires.Chat(77, 0, 0, JailChatLine("/firestate " + std::to_string(id) + " 2"));
    EXPECT_EQ(fires.Fires()[0].state, 2);
    // One fire is burning, so the list is its 2-byte head and a single 10-byte record.
    EXPECT_EQ(fires.Chat(77, 0, 0, JailChatLine("/campfires")).relays[0].message.size(), 2u + 10u);
    EXPECT_TRUE(fires.Chat(77, 0, 0, JailChatLine("/firestate 1 9")).log.empty());  // states are 0..2
    fires.Chat(77, 0, 0, JailChatLine("/fireout " + std::to_string(id)));
    EXPECT_TRUE(fires.Fires().empty());
    // Roasted food is answered even though the last fire has just been put out.
    EXPECT_EQ(fires.Chat(77, 0, 0, JailChatLine("/roasted 45001")).relays[0].message,
              PracticeCampfires::Food(30, 45001, 0, 1));
}

}  // namespace jailcampfiretest
