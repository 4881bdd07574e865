// The pigeon's side of the mailbox: the new-mail notice (63) and the mail results of type 26.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/mail.h"
#include "handlers/routing.h"
#include "hud/zor_channelpop.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "world/zor_man.h"

namespace {

// Four bytes of sender, then one of kind. Kinds above 127, such as 255, keep their bit pattern
// through the cast.
std::string MlNotice(int32_t sender, uint8_t kind) {
    std::string s;
    bytes::PutI32(s, sender);
    s.push_back(static_cast<char>(kind));
    return s;
}

struct MailBench : ::testing::Test {
    // Declared before the transport built from its factory, so it is also destroyed after it.
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> builder{0u};
    Made<Tzor_NoteForm> notes;
    Made<Tzor_ControlForm> panel;
    Made<Tzor_PlayerManager> players;
    Tzor_BirdButton& Pigeon() { return *panel->pigeon; }
    // Gives an empty string when nothing was shown, which lets a case expect "" for no notice.
    std::string LastNotice() { return notes->notices.empty() ? std::string() : notes->notices.back().text; }
};

TEST_F(MailBench, TheNoticeNamesItsSenderAndSendsThePigeon) {
    struct Case {
        int32_t sender;
        uint8_t kind;
        const char* notice;  // empty: none
        uint8_t announced;   // 2: the pigeon is untouched
    };
    const Case cases[] = {
        {100000000, 1, "系统寄信给你", 1},
        {100000005, 1, "客服中心 GM5寄信给你", 1},
        {0, 3, "", 1},
        {0, 0, "", 0},
        {7001, 1, "", 1},       // a player's letter
        {7001, 255, "", 2},     // a full mailbox, from a player the directory does not know
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        notes->notices.clear();
        // The handler sets 0 or 1 in these cases, so a 2 that survives proves it left the field
        // alone.
        Pigeon().mailAnnounced = 2;
        Pigeon().allRead = 1;
        HandleMailNotice(MlNotice(c.sender, c.kind));
        EXPECT_EQ(LastNotice(), platform::Utf8ToGbk(c.notice));
        EXPECT_EQ(Pigeon().mailAnnounced, c.announced);
        // Only a letter from someone clears the all-read mark.
        EXPECT_EQ(Pigeon().allRead, c.sender != 0 && c.kind != 255 ? 0 : 1);
    }
}

TEST_F(MailBench, AFullMailboxNamesAKnownSenderAndKind250OnlyAnswers) {
    // Once the directory knows 7001, the same full-mailbox notice that showed nothing in the table
    // above gets a text with the name.
    players->GetPlayer(players->AddPlayer(7001))->name = "abc";
    HandleMailNotice(MlNotice(7001, 255));
    EXPECT_EQ(LastNotice(), "abc" + "想寄信给你，但信箱已满"_gbk);
    notes->notices.clear();
    Pigeon().mailAnnounced = 2;
    // This sender gets a system notice with kind 1, so the silence here comes from the kind alone.
    HandleMailNotice(MlNotice(100000000, 250));
    EXPECT_TRUE(notes->notices.empty());
    EXPECT_EQ(Pigeon().mailAnnounced, 2);
    EXPECT_EQ(Tzor_CommuteTestView(*commute).LastOutgoing(), std::string({char(36), char(21)}));
}

TEST_F(MailBench, ANegativeOrShortNoticeChangesNothing) {
    Pigeon().mailAnnounced = 2;
    // The first body has its full length but a negative sender; the second is four bytes long and
    // lacks the kind. Both must throw before the pigeon or the notice list is touched.
    EXPECT_THROW(HandleMailNotice(MlNotice(-5, 1)), RangeError);
    EXPECT_THROW(HandleMailNotice(std::string(4, '\0')), RangeError);
    EXPECT_EQ(Pigeon().mailAnnounced, 2);
    EXPECT_TRUE(notes->notices.empty());
}

TEST_F(MailBench, MailResultsOfType26ShowTheirTextsAndNoMailStopsThePigeon) {
    // Starts at 1 so that the drop to 0 caused by code 5 can be seen.
    Pigeon().SetMailAnnounced(1);
    RouteMessage(26, std::string(1, char(5)));
    EXPECT_EQ(LastNotice(), "没有新信件"_gbk);
    EXPECT_EQ(Pigeon().mailAnnounced, 0);
    RouteMessage(26, std::string(1, char(3)) + "abc");
    EXPECT_EQ(LastNotice(), "信件已成功寄给："_gbk + "abc");
    RouteMessage(26, std::string(1, char(8)) + "xyz");
    EXPECT_EQ(LastNotice(), "寄件失败,查无以下玩家："_gbk + "xyz");
    // A code without a text shows nothing.
    const size_t shown = notes->notices.size();
    // The count is compared because the last notice would still be the one from code 8.
    RouteMessage(26, std::string(1, char(6)));
    EXPECT_EQ(notes->notices.size(), shown);
}

}  // namespace
