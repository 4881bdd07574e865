#include <gtest/gtest.h>

#include <string>

#include "base/gbk.h"
#include "hud/zor_noteform.h"
#include "world/man_util.h"

namespace {

TEST(CharacterHelpers, ItemLinksBecomeNamesOrVanish) {
    Tzor_NoteForm::itemNameOf = [](uint16_t item) { return item == 0x0102 ? std::string("sword") : std::string("?"); };
    const std::string link = std::string("\0\x02\x01\x05\x00\x01", 6);
    const std::string text = "a" + link + "b" + link;
    EXPECT_EQ(ResolveItemLinks(text, false), "a" + "【"_gbk + "sword" + "】"_gbk + "b" + "【"_gbk + "sword" + "】"_gbk);
    // Without the message window holding the link it leaves no trace, the rest stays.
    EXPECT_EQ(ResolveItemLinks(text, true), "ab");
    // A link cut short ends the walk: the text so far and the cut bytes stay as they are.
    const std::string cut = "x" + link + "y" + link.substr(0, 4);
    EXPECT_EQ(ResolveItemLinks(cut, true), "xy" + link.substr(0, 4));
    EXPECT_EQ(ResolveItemLinks("plain", true), "plain");
    Tzor_NoteForm::itemNameOf = nullptr;
}

}  // namespace
