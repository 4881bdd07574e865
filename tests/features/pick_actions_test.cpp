// The target picks and the command rules: where an object may be placed, where a ship may put out, the
// auction lookup's history file, the item table's first name match, and the self-made set, weapon-class
// and ice-talisman rules.
#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <utility>

#include "base/gbk.h"
#include "base/global.h"
#include "features/world/command_rules.h"
#include "features/world/pick_actions.h"
#include "trade/windows/auction_house.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "world/zor_scene.h"
#include "platform/files.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/tempdir.h"

namespace {

using pick::Placed;
using pick::PlaceVerdict;

// The offsets are pixels from the own character, and blocked holds column and row pairs. The set
// is captured by value because the facts outlive this call.
pick::PlaceFacts Facts(int32_t dx, int32_t dy, std::set<std::pair<int32_t, int32_t>> blocked = {}, bool taken = false) {
    // The own character at (800, 800); cells of 16 pixels.
    pick::PlaceFacts f{800 + dx, 800 + dy, 800, 800, nullptr, nullptr};
    f.cellBlocked = [blocked](int32_t c, int32_t r) { return blocked.count({c, r}) != 0; };
    // Left empty otherwise, so most cases also show that the judge copes without this check.
    if (taken) f.placeTaken = [](int32_t, int32_t) { return true; };
    return f;
}

TEST(PickPlacement, CellsObjectsAndDistanceInThatOrder) {
    // The target at (950, 750) falls into column 59, row 46. Rows 44 to 49 of that column are
    // therefore tested, and the case with row 50 blocked still sends.
    const int32_t c = (800 + 150) / 16, r = (800 - 50) / 16;
    struct Case {
        const char* what;
        Placed object;
        pick::PlaceFacts facts;
        PlaceVerdict want;
    };
    // The distance limit is 100 on an axis and 100 itself is still near. Both blocked pumpkins lie
    // 150 to the right, too far for a pumpkin, yet they report the cell. The snowman stands on the
    // character's own cell, 800 / 16 = 50.
    const Case cases[] = {
        // A camp fire is too far only when both axes are; the others when either is.
        {"fire 150 right, 50 up", Placed::Campfire, Facts(150, -50), PlaceVerdict::Send},
        {"pumpkin 150 right, 50 up", Placed::Pumpkin, Facts(150, -50), PlaceVerdict::TooFar},
        {"fire 150 right, 150 up", Placed::Campfire, Facts(150, -150), PlaceVerdict::TooFar},
        {"tree at 100 exactly", Placed::PeaceTree, Facts(100, -100), PlaceVerdict::Send},
        // The cell, two above and three below are tested; four below is not.
        {"pumpkin, blocked three rows below", Placed::Pumpkin, Facts(150, -50, {{c, r + 3}}), PlaceVerdict::PlaceRefused},
        {"pumpkin, blocked two rows above", Placed::Pumpkin, Facts(150, -50, {{c, r - 2}}), PlaceVerdict::PlaceRefused},
        {"fire, blocked four rows below", Placed::Campfire, Facts(150, -50, {{c, r + 4}}), PlaceVerdict::Send},
        {"fire, blocked next column", Placed::Campfire, Facts(150, -50, {{c + 1, r}}), PlaceVerdict::Send},
        // A blocked cell is named before a taken place, a taken place before the distance.
        {"snowman, blocked and taken", Placed::Snowman, Facts(0, 0, {{50, 50}}, true), PlaceVerdict::PlaceRefused},
        {"castle, taken and far", Placed::SandCastle, Facts(500, 0, {}, true), PlaceVerdict::SpacingRefused},
    };
    for (const Case& k : cases) EXPECT_EQ(pick::JudgePlacement(k.object, k.facts), k.want) << k.what;

    // The wording depends on the object as well as on the verdict: a fire too near another is
    // refused with the words for a bad place, while a tree gets words of its own. The texts are
    // GBK and are converted to compare with these literals.
    EXPECT_EQ(GbkToUtf8(pick::PlaceRefusalText(Placed::Pumpkin, PlaceVerdict::PlaceRefused)), "此地不能种南瓜");
    EXPECT_EQ(GbkToUtf8(pick::PlaceRefusalText(Placed::Campfire, PlaceVerdict::SpacingRefused)), "此地不能生火");
    EXPECT_EQ(GbkToUtf8(pick::PlaceRefusalText(Placed::PeaceTree, PlaceVerdict::SpacingRefused)), "树之间不能太靠近");
    EXPECT_EQ(GbkToUtf8(pick::PlaceRefusalText(Placed::SandCastle, PlaceVerdict::TooFar)), "距离太远");
    EXPECT_TRUE(pick::PlaceRefusalText(Placed::Snowman, PlaceVerdict::Send).empty());
}

TEST(PickSea, WithinThreeHundredOnTheShoreOnly) {
    using pick::SeaVerdict;
    // A distance of 301 is too far even on the shore, and 300 is still accepted. The last two
    // arguments say whether the point is in the sea mask and whether it is at the shore. A point
    // that fails either is ignored, with no refusal.
    EXPECT_EQ(pick::JudgeSeaPoint(1301, 1000, 1000, 1000, false, true), SeaVerdict::TooFar);
    EXPECT_EQ(pick::JudgeSeaPoint(1000, 700, 1000, 1000, false, true), SeaVerdict::Send);
    EXPECT_EQ(pick::JudgeSeaPoint(1300, 1000, 1000, 1000, true, true), SeaVerdict::Ignored);  // in the sea mask
    EXPECT_EQ(pick::JudgeSeaPoint(1300, 1000, 1000, 1000, false, false), SeaVerdict::Ignored);  // open land
}

TEST(LookUpHistory, ReadsNamesNewestFirstAndPutsANewOneOnTop) {
    const std::string long40(40, 'a');
    // The blank line is dropped, \r\n and \n both end a name, and a name is cut to 30 bytes. Four
    // pieces of text thus leave three lines.
    const auto lines = pick::ParseLookUpItems("Sword\r\n\r\n" + "长剑"_gbk + "\n" + long40);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "长剑"_gbk);
    EXPECT_EQ(lines[2].size(), 30u);

    // Already there (letters without regard to case): nothing to write.
    EXPECT_FALSE(pick::LookUpItemsWith(lines, "sWORD"));
    // The result is the whole new file text, with \r\n after every name including the last. The
    // shortened name is written back short.
    EXPECT_EQ(*pick::LookUpItemsWith(lines, "Blade"), "Blade\r\nSword\r\n" + "长剑"_gbk + "\r\n" + long40.substr(0, 30) + "\r\n");

    // The newest hundred are kept.
    std::vector<std::string> many;
    // The list holds n0 to n119, newest first. The new name takes one of the hundred places, so n0
    // to n98 remain and n99 onwards are lost.
    for (int i = 0; i < 120; ++i) many.push_back("n" + std::to_string(i));
    const auto kept = pick::ParseLookUpItems(*pick::LookUpItemsWith(many, "new"));
    ASSERT_EQ(kept.size(), pick::LookUpKept);
    EXPECT_EQ(kept.front(), "new");
    EXPECT_EQ(kept.back(), "n98");
}

// Points both roots at a temporary folder, so that the history file is made there. The roots and
// the write fault outlast a test, so the destructor resets both; a fault left behind would make
// writes in later tests fail.
struct LookUpFile : ::testing::Test {
    TempDir dir;
    // Built from dir, so it has to be declared after it.
    std::filesystem::path file = dir.path() / "prlfile" / "LookUpItem.txt";
    LookUpFile() { SetRoots(dir.path(), dir.path()); }
    ~LookUpFile() override {
        platform::SetWriteFault({});
        SetRoots({}, {});
    }
    std::string Read() {
        std::string bytes;
        platform::ReadWholeFile(file, bytes);
        return bytes;
    }
};

TEST_F(LookUpFile, IsMadeAndRewrittenAndAFailedWriteKeepsTheOld) {
    EXPECT_TRUE(pick::RememberLookUpItem("Sword"));
    EXPECT_EQ(Read(), "Sword\r\n");
    EXPECT_TRUE(pick::RememberLookUpItem("Blade"));
    EXPECT_EQ(Read(), "Blade\r\nSword\r\n");
    // Only the Write step reports an error; the other steps return 0 and go on. The fault stays
    // set to the end of the test, so the last call could not succeed if it tried to write.
    platform::SetWriteFault([](platform::WriteStep step, const std::filesystem::path&) {
        return step == platform::WriteStep::Write ? ENOSPC : 0;
    });
    EXPECT_FALSE(pick::RememberLookUpItem("Spear"));
    EXPECT_EQ(Read(), "Blade\r\nSword\r\n");
    // A name already there is not written again (no write is even tried).
    EXPECT_TRUE(pick::RememberLookUpItem("blade"));
}

TEST_F(LookUpFile, CancellingWithZeroWritesNoHistory) {
    // The zero cancels although the entry was confirmed, and the spaces around it do not matter.
    AuctionSearchEntered(true, " 0 ");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ItemNames, TheFirstRecordOfANameWins) {
    Tzor_ItemTable table;
    // Builds a record by hand: a length byte, the name behind it, then the number with its low
    // byte first. The rest stays zero.
    const auto record = [](const std::string& name, uint16_t number) {
        std::string r(ItemRecordSize, '\0');
        r[itemrec::Name] = static_cast<char>(name.size());
        r.replace(itemrec::Name + 1, name.size(), name);
        r[itemrec::Number] = static_cast<char>(number & 0xFF);
        r[itemrec::Number + 1] = static_cast<char>(number >> 8);
        return r;
    };
    table.SetRecord(1, record("Herb", 100));
    table.SetRecord(2, record("Sword", 200));
    table.SetRecord(3, record("Sword", 300));
    // The result is the record's index in the table, 2, and not the item number 200 stored in it.
    // A name that is not found gives -1.
    EXPECT_EQ(pick::FindFirstItemByName(table, "Sword"), 2);
    EXPECT_EQ(pick::FindFirstItemByName(table, "Herb"), 1);
    EXPECT_EQ(pick::FindFirstItemByName(table, "Spear"), -1);
}

TEST(CommandRules, SelfMadeSetsNameTheFirstValueShort) {
    // These values meet set 1, with fame and learning points exactly at their limits: one less of
    // either fails below. The result is 0 when everything is met, otherwise the place of the first
    // value that falls short. Set 2 already stops at the first.
    cmdrule::SelfMadeFacts met{5'000'000, 60, 2'000, 2'000, 45, 65'200};
    EXPECT_EQ(cmdrule::CheckSelfMadeSetRequirements(1, met), 0);
    EXPECT_EQ(cmdrule::CheckSelfMadeSetRequirements(2, met), 1);
    cmdrule::SelfMadeFacts f = met;
    f.fame = 1'999;
    f.comprehension = 10;
    EXPECT_EQ(cmdrule::CheckSelfMadeSetRequirements(1, f), 3);  // fame is tested before comprehension
    f = met;
    f.learningPoints = 65'199;
    EXPECT_EQ(cmdrule::CheckSelfMadeSetRequirements(1, f), 6);
    // For set 3 the values before the fifth are high enough, and 54 in fifth place is what falls
    // short.
    f = {20'000'000, 100, 10'000, 10'000, 54, 65'200};
    EXPECT_EQ(cmdrule::CheckSelfMadeSetRequirements(3, f), 5);
}

TEST(CommandRules, SelfChallengeClasses) {
    // The categories have a gap: 11 has a class while 5 has none. A category without a class gives
    // 0.
    const std::pair<int32_t, uint8_t> classes[] = {{0, 11}, {1, 14}, {2, 12}, {3, 15}, {4, 13}, {11, 18}, {5, 0}, {-1, 0}};
    for (auto [category, code] : classes) EXPECT_EQ(cmdrule::SelfMadeClassOf(category), code) << category;
}

TEST(CommandRules, IceTalismanNeedsSect36AndTheSixYangPalmAtFifty) {
    Tzor_Role role;
    // Attribute 65 is the sect. Sect and skill level are both needed: level 49 fails in sect 36,
    // and level 50 fails in sect 35.
    role.StoreAttr(65, 36);
    role.skills[4].skill = 3616;
    role.skills[4].level = 49;
    EXPECT_FALSE(cmdrule::HasIceTalismanSkill(role));
    role.skills[4].level = 50;
    EXPECT_TRUE(cmdrule::HasIceTalismanSkill(role));
    role.StoreAttr(65, 35);
    EXPECT_FALSE(cmdrule::HasIceTalismanSkill(role));
}

TEST(CommandRules, TheSelfChallengeAsksForItsCategoryAndTheFightAgainstOneself) {
    // The commute is built from the link's factory, so the link is declared first and destroyed
    // last.
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_SceneCtrl> scene;
    cmdrule::OnSelfChallengeConfirmed(true, 4);
    auto sent = Tzor_CommuteTestView(*commute).TakeOutgoing();
    // One yes sends two messages, and the category must go out before the fight request.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::string{char(150), char(13), char(4)}));
    // 48: target 0, count 1, flags 1 and 0, terrain 9, set-up byte 1, battle kind 3, battleground 11002.
    const std::string& b = sent[1];
    // Checked before the slices below, which would throw or compare too little on a short message.
    // 11002 goes out low byte first, as 250 and 42, since 42 * 256 + 250 = 11002.
    ASSERT_GE(b.size(), 19u);
    EXPECT_EQ(b.substr(0, 11), (std::string{char(48), 0, 0, 0, 0, 1, 1, 0, 9, 1, 3}));
    EXPECT_EQ(b.substr(11, 4), (std::string{char(11002 & 0xFF), char(11002 >> 8), 0, 0}));
    EXPECT_TRUE(scene->battlePending);
    // Refusing the challenge still tells the server, with 150 and 10, whereas refusing to record
    // skills sends nothing. Confirming the recording sends 152 and 5, the same request that
    // service 57 sends after its question.
    cmdrule::OnSelfChallengeConfirmed(false, 4);
    cmdrule::OnRecordSkillsConfirmed(false);
    cmdrule::OnRecordSkillsConfirmed(true);
    sent = Tzor_CommuteTestView(*commute).TakeOutgoing();
    EXPECT_EQ(sent, (std::vector<std::string>{{char(150), char(10)}, {char(152), char(5)}}));
}

}  // namespace
