/*
 * Drives the client's move from its first server link to a second one over fake sockets, so each
 * step can be checked by itself. A lost first link with a usable ticket only marks the hand-over
 * as pending; a separate call then switches sockets, a reset clears the old link's state, and a
 * new connect opens the second socket. Confirmation counts only after the switch. The tests take
 * the announcement's parsing first, then which losses qualify, the whole sequence in order, and
 * the direct switch that needs no ticket.
 */
#include <gtest/gtest.h>

#include "net/handover.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "base/global.h"
#include "support/wire_fake_socket.h"
#include "support/byte_list.h"

namespace {

using fixtures::ByteList;

}  // namespace

TEST(HandOver, ReadsTheAnnouncement) {
    // The ticket is little-endian: 39 30 00 00 is 0x3039, or 12345. The address before the colon
    // is exactly 15 characters long, so the cut drops the whole port.
    auto n = ReadHandOverNotice(ByteList({0x39, 0x30, 0, 0}) + "192.168.100.200:1234");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->ticket, 12345);
    EXPECT_EQ(n->address, "192.168.100.200");  // at most 15 characters
    // The ticket is signed, and four bytes are enough: the address may be empty.
    auto negative = ReadHandOverNotice(ByteList({0xFF, 0xFF, 0xFF, 0xFF}));
    ASSERT_TRUE(negative);
    EXPECT_EQ(negative->ticket, -1);
    EXPECT_EQ(negative->address, "");
    EXPECT_FALSE(ReadHandOverNotice(ByteList({1, 2, 3})));
    EXPECT_EQ(HandOverAccount(10001), "10001");
    EXPECT_EQ(HandOverPassword(-7), "-7");
}

TEST(HandOver, OnlyAnAnnouncedLossOfTheFirstLinkIsTakenAsAHandOver) {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView state{*commute};
    struct Case {
        int32_t ticket;
        bool confirmed, secondLink, takenAsHandOver;
    } cases[] = {
        {5555, false, false, true},
        {HandOverNoTicket, false, false, false},  // never announced
        {0, false, false, false},                 // shutting down
        {5555, true, false, false},               // already confirmed
        {5555, false, true, false},               // the second link lost before its first 49
    };
    for (const auto& c : cases) {
        // All cases share one transport and the first leaves this flag true, so it is cleared
        // before each.
        state.handOverPending = false;
        state.secondLinkConfirmed = c.confirmed;
        state.onSecondLink = c.secondLink;
        EXPECT_EQ(commute->TakeHandOverDisconnect(c.ticket), c.takenAsHandOver) << c.ticket;
        EXPECT_EQ(state.handOverPending, c.takenAsHandOver);
    }
}

TEST(HandOver, TheTransportMovesToTheSecondSocketStepByStep) {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView state{*commute};
    Made<Tzor_MsgSender> sender;
    int disconnects = 0;
    commute->Connect("10.0.0.1", 7000);
    // BeginHandOver reaches this handler, and it is the ticket passed on here that makes the loss
    // a pending hand-over.
    commute->SetOnDisconnect([&] {
        ++disconnects;
        commute->TakeHandOverDisconnect(4242);
    });
    link.first->CompleteConnect();
    state.connected = true;
    state.firstReplyMode = false;
    // A seed and a sequence other than zero, so that the zeros checked after the reset prove
    // something.
    commute->Rekey(99);
    sender->sequence = 30;

    // A 49 on the first link confirms nothing.
    EXPECT_FALSE(commute->ConfirmSecondLink());
    EXPECT_FALSE(state.secondLinkConfirmed);

    commute->BeginHandOver();
    EXPECT_EQ(disconnects, 1);
    EXPECT_TRUE(state.handOverPending);
    EXPECT_TRUE(state.connected);  // nothing is shown and the flag stays until the reset

    // Whatever is queued now never reaches the first link.
    commute->QueueMessage(ByteList({7, 1}));
    commute->PumpSend(1000);
    commute->FlushOutput();
    EXPECT_TRUE(link.first->sent.empty());
    // Queued after the pump, so it is still in the list when the reset is checked.
    commute->QueueMessage(ByteList({9, 2}));

    EXPECT_FALSE(commute->SecondLinkWanted(false));
    commute->SwitchLinkIfPending();
    EXPECT_TRUE(state.onSecondLink);
    EXPECT_FALSE(state.handOverPending);
    EXPECT_TRUE(commute->SecondLinkWanted(false));
    EXPECT_FALSE(commute->SecondLinkWanted(true));  // once per run

    ResetLinkStateForHandOver(*commute, sender.get());
    EXPECT_FALSE(state.connected);
    EXPECT_TRUE(state.firstReplyMode);
    EXPECT_TRUE(state.outputBuffer.empty());
    EXPECT_EQ(commute->CheckValues().Seed(), 0u);
    EXPECT_EQ(sender->sequence, 0u);
    EXPECT_FALSE(state.normalList.empty());  // the connect handler drops them

    commute->Connect("10.0.0.2", 7000);
    EXPECT_TRUE(link.second->Active());
    EXPECT_EQ(link.second->Address(), "10.0.0.2");
    // The second socket is already active, so it is not asked for again even with false passed.
    EXPECT_FALSE(commute->SecondLinkWanted(false));
    // The same call failed on the first link.
    EXPECT_TRUE(commute->ConfirmSecondLink());
    EXPECT_TRUE(state.secondLinkConfirmed);
}

TEST(HandOver, SubCode66MovesToTheSecondLinkDirectly) {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    EXPECT_FALSE(commute->OnSecondLink());
    EXPECT_FALSE(commute->RestrictedMode());
    // No ticket, disconnect or pending flag is involved here.
    commute->SetOnSecondLink();
    EXPECT_TRUE(commute->OnSecondLink());
    EXPECT_EQ(&commute->ActiveSocket(), link.second);
    EXPECT_TRUE(commute->SecondLinkWanted(false));  // the frame opens it next
    commute->SetRestrictedMode(true);               // read by features only; the transport never looks
    EXPECT_TRUE(commute->RestrictedMode());
}
