/*
 * Drives the client's send path over a fake socket: messages are queued, a pump called once per
 * frame picks and frames them, and a server codec reads the socket's bytes back into messages. The
 * tests set the tick by hand, so pacing is exact and needs no real time. Some set the send debt or
 * the socket's limits directly to reach a state at once. Client and codec must hold the same seed
 * whenever frames are to be read back.
 */
#include <gtest/gtest.h>

#include "net/zor_comm.h"
#include "base/errors.h"
#include "base/global.h"
#include "support/wire_fake_socket.h"
#include "support/wire_seeds.h"
#include "devserver/wire_server.h"

namespace {

// The message is extra + 2 bytes long, which the tests on exact lengths count on.
std::string Msg(int type, int index, size_t extra = 0) {
    std::string m{static_cast<char>(type), static_cast<char>(index)};
    m.append(extra, 'x');
    return m;
}

// A seed whose marker position holds a marker of this length (2 is column 0).
uint32_t SeedWithMarker(size_t length) {
    const WireTables& t = TheWireTables();
    // A length that no marker has would keep this loop running for ever, so callers stay within 2
    // to 6.
    for (uint32_t seed = 1;; ++seed) {
        CheckValueSource c;
        c.Rekey(seed);
        if (t.shortMarkers[c.Row()][c.Column()].size() == length) return seed;
    }
}

class Send : public ::testing::Test {
protected:
    void SetUp() override { link.first->CompleteConnect(); }

    void Rekey(uint32_t seed) {
        commute->Rekey(seed);
        server.Rekey(seed);
    }
    // The messages the server has read so far from what the socket took.
    std::vector<std::string> Sent() {
        // Only bytes past `fed` go to the codec, so none is read twice. The decoded list keeps
        // growing, so the result is everything since the start or the last clear, not just the
        // news.
        server.Feed(link.first->sent.substr(fed));
        fed = link.first->sent.size();
        std::string m;
        while (server.Next(m)) decoded.push_back(m);
        EXPECT_EQ(server.Errors(), 0u);
        return decoded;
    }
    // Runs frames 20 ms apart from `start`; returns the tick at which each message left, in order.
    std::vector<uint32_t> RunFrames(int frames, uint32_t start) {
        std::vector<uint32_t> ticks;
        for (int i = 0; i < frames; ++i) {
            uint32_t now = start + 20u * static_cast<uint32_t>(i);
            size_t before = Sent().size();
            commute->PumpSend(now);
            commute->FlushOutput();
            for (size_t n = Sent().size(); before < n; ++before) ticks.push_back(now);
        }
        return ticks;
    }

    // The order of these members matters: commute is built from the link's factory, and state
    // looks into commute.
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView state{*commute};
    WireServerCodec server;
    size_t fed = 0;
    std::vector<std::string> decoded;
};

}  // namespace

TEST_F(Send, AfterAQuietSecondSixMessagesGoOutAtOnceThenOneEvery180Ms) {
    for (int i = 0; i < 10; ++i) commute->QueueMessage(Msg(9, i));
    std::vector<uint32_t> ticks = RunFrames(100, 100'000);
    ASSERT_EQ(ticks.size(), 10u);
    std::vector<uint32_t> gaps;
    for (size_t i = 1; i < ticks.size(); ++i) gaps.push_back(ticks[i] - ticks[i - 1]);
    // The gaps fit a debt that grows by 180 per message, falls by 1 per ms and may not pass 1000.
    // After the six sends it stands at 180, 340, 500, 660, 820 and 980. The seventh must wait 160
    // ms, until 820 + 180 is just 1000, and from then on each message waits for its own 180.
    EXPECT_EQ(gaps, (std::vector<uint32_t>{20, 20, 20, 20, 20, 160, 180, 180, 180}));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(decoded[i], Msg(9, i));
}

TEST_F(Send, FreeMessagesGoOutOnePerFrameWithoutDebt) {
    for (int i = 0; i < 10; ++i) commute->QueueMessage(Msg(7, i));
    std::vector<uint32_t> ticks = RunFrames(10, 100'000);
    ASSERT_EQ(ticks.size(), 10u);
    for (size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i], 100'000u + 20 * i);
    EXPECT_EQ(state.sendDebt, 0u);
}

TEST_F(Send, CostsByType) {
    // The rows sit on the edges: type 200 pays in full and 201 pays 60; type 21 is free with
    // second byte 55 but not with 54, and pays in full when it has no second byte.
    struct Case {
        std::string message;
        int32_t cost;
    } cases[] = {
        {Msg(201, 0), 60},  {Msg(255, 0), 60},  {Msg(200, 0), 180}, {Msg(9, 0), 180},
        {Msg(7, 0), 0},     {Msg(26, 0), 0},    {Msg(36, 0), 0},    {Msg(46, 0), 0},
        {Msg(47, 0), 0},    {Msg(114, 0), 0},   {Msg(21, 55), 0},   {Msg(21, 54), 180},
        {std::string(1, char(21)), 180},
    };
    for (const auto& c : cases) EXPECT_EQ(commute->SendCost(c.message), c.cost) << int(uint8_t(c.message[0]));
    commute->QueueMessage(Msg(201, 0));
    commute->PumpSend(100'000);
    EXPECT_EQ(state.sendDebt, 60u);
}

TEST_F(Send, ChatGoesOutNextFrameWhileTheNormalListWaits) {
    state.sendDebt = 5000;
    state.lastSendTick = 100'000;
    commute->QueueMessage(Msg(9, 1));
    commute->PumpSend(100'020);
    EXPECT_TRUE(Sent().empty());
    commute->QueueMessage(Msg(2, 1));
    commute->PumpSend(100'040);
    EXPECT_EQ(Sent(), (std::vector<std::string>{Msg(2, 1)}));
    EXPECT_EQ(state.normalList.size(), 1u);
}

TEST_F(Send, InBattleTheWholeNormalListLeavesInOneFrameInOrder) {
    state.sendDebt = 5000;
    state.lastSendTick = 100'000;
    for (int i = 0; i < 8; ++i) commute->QueueMessage(Msg(9, i));
    commute->PumpSend(100'020, /*unpaced=*/true);
    std::vector<std::string> expected;
    for (int i = 0; i < 8; ++i) expected.push_back(Msg(9, i));
    EXPECT_EQ(Sent(), expected);
    // An unpaced pump neither charges its messages nor takes off the 20 ms that have passed.
    EXPECT_EQ(state.sendDebt, 5000u);
}

TEST_F(Send, ShortAndLongFormsAt250And251Bytes) {
    const WireTables& t = TheWireTables();
    // The short form needs a message of at most 250 bytes and a whole frame that fits one length
    // byte. A 6-byte marker with 248 bytes makes 6 + 1 + 248 = 255 and is still short; with 250 it
    // would make 257, so it goes long. With 251 bytes the form is long even though 2 + 1 + 251 =
    // 254 would fit.
    struct Case {
        size_t markerLength, messageLength;
        bool shortForm;
    } cases[] = {{2, 250, true}, {6, 250, false}, {2, 251, false}, {3, 249, true}, {6, 248, true}};
    for (const auto& c : cases) {
        commute->Rekey(SeedWithMarker(c.markerLength));
        std::string m = Msg(9, 0, c.messageLength - 2);
        std::string framed = m;
        commute->FrameMessage(framed);
        const CheckValueSource& k = commute->CheckValues();
        const std::string& marker = c.shortForm ? t.shortMarkers[k.Row()][k.Column()] : t.longMarkers[k.Row()][k.Column()];
        ASSERT_EQ(framed.compare(0, marker.size(), marker), 0);
        size_t total = marker.size() + (c.shortForm ? 1 : 2) + c.messageLength;
        EXPECT_EQ(framed.size(), total);
        // The length counts the marker and the length bytes too, low byte first: 6 + 2 + 250 = 258
        // is written as 02 01.
        EXPECT_EQ(uint8_t(framed[marker.size()]), total & 0xFF);
        if (!c.shortForm) {
            EXPECT_EQ(uint8_t(framed[marker.size() + 1]), total >> 8);
        }
        size_t typeAt = marker.size() + (c.shortForm ? 1 : 2);
        EXPECT_EQ(uint8_t(framed[typeAt]), t.typeSub[9]);
        EXPECT_EQ(framed.substr(typeAt + 1), m.substr(1));
    }
}

TEST_F(Send, TheServerReadsEveryFrameTheClientMakes) {
    for (int variant = 0; variant < 7; ++variant) {
        Rekey(fixtures::SeedWithVariant(variant));
        std::vector<std::string> sent;
        for (size_t length : {1u, 2u, 5u, 250u, 251u, 1000u, 65000u}) {
            std::string m = Msg(10 + variant, variant, length > 2 ? length - 2 : 0);
            // Msg gives at least two bytes, so the resize is what cuts the one-byte message down
            // to its type.
            m.resize(length);
            sent.push_back(m);
            commute->QueueMessage(m);
        }
        decoded.clear();
        commute->PumpSend(0, /*unpaced=*/true);
        commute->FlushOutput();
        EXPECT_EQ(Sent(), sent) << "variant " << variant;
    }
}

TEST_F(Send, WhatTheSocketDoesNotTakeGoesOutFirstOnLaterFrames) {
    link.first->acceptLimit = 7;
    commute->QueueMessage(Msg(9, 1, 20));
    commute->QueueMessage(Msg(9, 2, 20));
    commute->PumpSend(0, /*unpaced=*/true);
    EXPECT_EQ(link.first->sent.size(), 7u);
    commute->FlushOutput();
    EXPECT_EQ(link.first->sent.size(), 14u);
    commute->QueueMessage(Msg(9, 3));
    for (int i = 0; i < 20; ++i) {
        commute->PumpSend(0, /*unpaced=*/true);
        commute->FlushOutput();
    }
    EXPECT_TRUE(state.outputBuffer.empty());
    EXPECT_EQ(Sent(), (std::vector<std::string>{Msg(9, 1, 20), Msg(9, 2, 20), Msg(9, 3)}));
}

TEST_F(Send, ASocketThatWouldBlockEndsThePumpAndLosesNothing) {
    link.first->wouldBlock = true;
    commute->QueueMessage(Msg(2, 1));
    commute->QueueMessage(Msg(7, 1));
    commute->PumpSend(100'000);
    EXPECT_EQ(state.normalList.size(), 1u);  // not looked at this frame
    EXPECT_FALSE(state.outputBuffer.empty());
    link.first->wouldBlock = false;
    commute->PumpSend(100'020);
    commute->FlushOutput();
    EXPECT_EQ(Sent(), (std::vector<std::string>{Msg(2, 1), Msg(7, 1)}));
}

TEST_F(Send, WithoutALinkMessagesWaitFramedInTheOutput) {
    link.first->PeerClose();
    commute->QueueMessage(Msg(7, 1));
    commute->PumpSend(100'000);
    commute->FlushOutput();
    EXPECT_FALSE(state.outputBuffer.empty());
    EXPECT_TRUE(link.first->sent.empty());
}

TEST_F(Send, QueueSortsByTypeAndRefusesEmptyMessages) {
    EXPECT_THROW(commute->QueueMessage(""), RangeError);
    for (int type : {1, 2, 3, 4, 5, 170}) EXPECT_EQ(commute->QueueMessage(Msg(type, 0, 3)), 5u);
    EXPECT_EQ(state.priorityList.size(), 3u);
    EXPECT_EQ(state.normalList.size(), 3u);
}

TEST_F(Send, AMessageTooLongForOneFrameIsDroppedWithARangeError) {
    // The message is 65533 bytes. Even a 2-byte marker and two length bytes bring the frame to
    // 65537, over the 65535 that two length bytes can hold.
    commute->QueueMessage(Msg(7, 0, 65531));
    commute->QueueMessage(Msg(7, 1));
    EXPECT_THROW(commute->PumpSend(100'000), RangeError);
    // The failed message must be off the list by now, or this pump would throw again and the one
    // behind it would never leave.
    commute->PumpSend(100'020);
    commute->FlushOutput();
    EXPECT_EQ(Sent(), (std::vector<std::string>{Msg(7, 1)}));
}

TEST_F(Send, ATickThatGoesBackwardsCountsAsNoTime) {
    commute->QueueMessage(Msg(9, 1));
    commute->PumpSend(500'000);
    state.sendDebt = 1000;
    commute->QueueMessage(Msg(9, 2));
    commute->PumpSend(400'000);  // the clock stepped back: waits as if no time had passed
    EXPECT_EQ(Sent().size(), 1u);
    // The pump at 400'000 must also have taken that tick as the new starting point. From there 180
    // ms bring the debt from 1000 to 820, which leaves just enough room for a cost of 180.
    commute->PumpSend(400'180);
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(Send, DisconnectDrainsTheOutputFirst) {
    link.first->acceptLimit = 3;
    commute->QueueMessage(Msg(7, 1, 30));
    commute->PumpSend(100'000);
    // The socket takes 3 bytes at a time and the message alone has 32, so Disconnect has to keep
    // writing until the buffer is empty and only then close.
    commute->Disconnect();
    EXPECT_FALSE(link.first->Active());
    EXPECT_TRUE(state.outputBuffer.empty());
    EXPECT_EQ(Sent(), (std::vector<std::string>{Msg(7, 1, 30)}));
}
