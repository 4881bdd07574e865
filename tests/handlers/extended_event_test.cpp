#include <gtest/gtest.h>

#include <bit>

#include "net/msgsender.h"

#include "account/dask_form.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "text/display.h"
#include "base/errors.h"
#include "base/global.h"
#include "handlers/extended_event.h"
#include "hook_recorder.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "net/netcommon.h"
#include "hud/zor_noteform.h"
#include "player/zor_role.h"
#include "support/wire_fake_socket.h"

namespace {

// A date-time as the server sends it: the 8 raw bytes of the double.
std::string RawDate(double when) {
    std::string s;
    bytes::PutLE(s, std::bit_cast<uint64_t>(when), 8);
    return s;
}

struct ExtendedEvent : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_Role> role;
    HookRecorder rec;
    Tzor_CommuteTestView view{*commute};

    static std::string HandOver(int32_t ticket, const std::string& address) {
        std::string b(1, char(67));
        bytes::PutI32(b, ticket);
        return b + address;
    }
};

TEST_F(ExtendedEvent, HandOverStoresTicketAndAddressBeforeTheFirstLinkCloses) {
    int32_t ticketWhenClosed = 0;
    link.first->Open();
    link.first->CompleteConnect();
    link.first->onDisconnect = [&] { ticketWhenClosed = rec.tickets.empty() ? 0 : rec.tickets.back(); };
    HandleEventMessage(HandOver(4242, "127.000.000.001:99"));
    EXPECT_EQ(rec.tickets, std::vector<int32_t>{4242});
    EXPECT_EQ(ticketWhenClosed, 4242);
    EXPECT_EQ(rec.gateways, std::vector<std::string>{"127.000.000.001"});  // the first 15 characters
    EXPECT_EQ(rec.inputLock, 1);
    EXPECT_FALSE(link.first->Connected());
    HandleEventMessage(bytes::Of({69}));
    EXPECT_EQ(rec.inputLock, 0);
}

TEST_F(ExtendedEvent, AnnouncementsThatCannotBeTakenChangeNothing) {
    EXPECT_THROW(HandleEventMessage(HandOver(-5, "10.0.0.1")), RangeError);
    EXPECT_THROW(HandleEventMessage(bytes::Of({67, 1, 2})), RangeError);
    EXPECT_TRUE(rec.tickets.empty());
    EXPECT_EQ(rec.inputLock, -1);
}

TEST_F(ExtendedEvent, SecondLinkAndProbes) {
    Made<Tmirv_HighLevelSkill> skills;
    skills->pills[16] = {37339, 1, 2, 5000};
    HandleEventMessage(bytes::Of({66}));
    EXPECT_TRUE(commute->OnSecondLink());
    EXPECT_EQ(skills->pills[16].item, 0);  // the timed effects stay behind with the first server
    EXPECT_EQ(skills->pills[16].busy, 0u);
    HandleEventMessage(bytes::Of({26}));
    HandleEventMessage(bytes::Of({26}));
    HandleEventMessage(bytes::Of({28}));
    HandleEventMessage(bytes::Of({30}));  // no case
    ASSERT_EQ(view.normalList.size(), 3u);
    EXPECT_EQ(view.normalList[0].size(), 2u);
    EXPECT_EQ(view.normalList[2].size(), 9u);
}

TEST_F(ExtendedEvent, ValuesOnThePlayerAndThePanel) {
    Made<Tzor_ControlForm> panel;
    Made<Tzor_NoteForm> notes;
    HandleEventMessage(bytes::Of({25, 0x10, 0x27}));
    HandleEventMessage(bytes::Of({43, 1, 2, 3, 4, 80}));
    HandleEventMessage(bytes::Of({70, 50, 0}));
    HandleEventMessage(bytes::Of({24, 7, 7}));  // a short block is copied as far as it goes
    HandleEventMessage(bytes::Of({111, 100, 0, 0, 0}));
    EXPECT_EQ(role->battleCounter, 10000);
    EXPECT_EQ(role->stuntPoints[4], 80);
    EXPECT_EQ(panel->skillCapacity, 50);
    EXPECT_EQ(role->stateRecords[1], 7);
    EXPECT_EQ(role->stateRecords[2], 0);
    EXPECT_EQ(role->points, 100);
    ASSERT_FALSE(notes->chatLines.empty());  // a system line wraps at 27 bytes
    EXPECT_EQ(notes->chatLines[0].kind, 12);
    // A field past the end ends the message before anything is stored; an empty block too.
    EXPECT_THROW(HandleEventMessage(bytes::Of({25, 1})), RangeError);
    EXPECT_THROW(HandleEventMessage(bytes::Of({24})), RangeError);
    EXPECT_THROW(HandleEventMessage(bytes::Of({93})), RangeError);
    EXPECT_EQ(role->battleCounter, 10000);
    HandleEventMessage(bytes::Of({71, 1}));
    EXPECT_EQ(rec.dropLocked, 1);
    HandleEventMessage(bytes::Of({71, 3}));  // leaves the lock as it was
    EXPECT_EQ(rec.dropLocked, 1);
    role->StoreAttr(43, 7);
    HandleEventMessage(bytes::Of({121, 2}));
    EXPECT_EQ(role->GetTotalCombatExperience(), 4'000'000'007);  // the one total every reader shows
    // Sub-codes below 12 belong to the event entry's own routines: dropped here.
    HandleEventMessage(bytes::Of({3, 1, 2}));
    EXPECT_THROW(HandleEventMessage(""), RangeError);
}

}  // namespace

namespace {

TEST_F(ExtendedEvent, DeletionWarningKeepsItsDateAndOffersToCancel) {
    Made<Tzor_CommandForm> panel;
    Made<TDask_Form> list;
    Made<Tzor_MsgSender> sender;
    // No date: it is stored and nothing is shown.
    HandleEventMessage(std::string(1, char(123)) + RawDate(0));
    EXPECT_EQ(panel->deletionDate, 0);
    EXPECT_FALSE(list->IsOpen());

    HandleEventMessage(std::string(1, char(123)) + RawDate(46000.5));
    EXPECT_EQ(panel->deletionDate, 46000.5);
    ASSERT_TRUE(list->IsOpen());
    EXPECT_EQ(list->title, "您的角色将于下列时间被删除"_gbk);
    EXPECT_EQ(list->subtitle, DateTimeToDisplayText(46000.0));  // the day alone
    ASSERT_EQ(list->LineCount(), 6);
    EXPECT_EQ(list->LineText(4), "2.我要取消删角设定"_gbk);
    // The first choice sends nothing; the second asks the server to call the deletion off.
    list->onClick(3);
    EXPECT_TRUE(view.normalList.empty());
    list->onClick(4);
    ASSERT_EQ(view.normalList.size(), 1u);
    EXPECT_EQ(view.normalList[0], bytes::Of({49, 195}));
    EXPECT_THROW(HandleEventMessage(bytes::Of({123, 1, 2, 3})), RangeError);
}

}  // namespace
