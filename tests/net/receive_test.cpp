#include <gtest/gtest.h>

#include "net/scramble.h"
#include "net/zor_comm.h"
#include "base/gbk.h"
#include "base/global.h"
#include "support/wire_fake_socket.h"
#include "support/wire_seeds.h"
#include "devserver/wire_server.h"
#include "error_log.h"
#include "support/byte_list.h"

namespace {

using fixtures::ByteList;

std::string Le32(uint32_t v) {
    return ByteList({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)});
}

class Receive : public ::testing::Test {
protected:
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView state{*commute};

    // One frame holding these plain bytes, scrambled with the transport's current keys.
    std::string FrameOf(std::string plain) const {
        commute->EncodeVariant(commute->CheckValues().Variant(), plain);
        return WireServerCodec::Frame(plain);
    }
    std::vector<std::pair<uint32_t, std::string>> Drain() {
        std::vector<std::pair<uint32_t, std::string>> out;
        uint32_t t;
        std::string b;
        while (commute->PopMessage(t, b)) out.emplace_back(t, b);
        return out;
    }
    using Queue = std::vector<std::pair<uint32_t, std::string>>;
};

class ReceiveNormal : public Receive {
protected:
    void SetUp() override { state.firstReplyMode = false; }
};

}  // namespace

TEST_F(ReceiveNormal, CutsFramesWhateverTheReadBoundaries) {
    std::string a = FrameOf(ByteList({0x8E, 0x63, 0x05, 0x07, 0x01}));
    std::string b = FrameOf(ByteList({0x8E, 0x63, 0x06, 0x08, 0x02, 0x03}));
    commute->TakeReceived(a + b);
    EXPECT_EQ(Drain(), (Queue{{7, ByteList({1})}, {8, ByteList({2, 3})}}));

    commute->TakeReceived(a.substr(0, 1));  // a single byte waits
    EXPECT_EQ(state.rawBuffer.size(), 1u);
    commute->TakeReceived(a.substr(1, 4));
    EXPECT_TRUE(Drain().empty());
    commute->TakeReceived(a.substr(5));
    EXPECT_EQ(Drain(), (Queue{{7, ByteList({1})}}));
    EXPECT_TRUE(state.rawBuffer.empty());
}

TEST_F(ReceiveNormal, TakesOneMessagePerFrameInEitherForm) {
    struct Case {
        std::string plain;
        Queue expected;
    } cases[] = {
        {ByteList({0x8E, 0x63, 0x06, 0x07, 0x01, 0x02, 0xAA, 0xBB}), {{7, ByteList({1, 2})}}},  // trailing bytes dropped
        {ByteList({0x8E, 0x63, 0x04, 0x09}), {{9, ""}}},
        {ByteList({0xFB, 0x93, 0x07, 0x00, 0x0A, 0x01, 0x02, 0xCC}), {{10, ByteList({1, 2})}}},
        {ByteList({0xFB, 0x93, 0x03, 0x00}), {}},  // a long form too short for its type byte
    };
    for (const auto& c : cases) {
        commute->TakeReceived(FrameOf(c.plain));
        EXPECT_EQ(Drain(), c.expected) << testing::PrintToString(c.plain);
        EXPECT_TRUE(state.streamBuffer.empty());
    }
}

TEST_F(ReceiveNormal, AMessageLongerThanItsFrameIsCompletedByTheNext) {
    commute->TakeReceived(FrameOf(ByteList({0x8E, 0x63, 0x08, 0x0B, 0x01})));
    EXPECT_TRUE(Drain().empty());
    commute->TakeReceived(FrameOf(ByteList({0x02, 0x03, 0x04})));
    EXPECT_EQ(Drain(), (Queue{{11, ByteList({1, 2, 3, 4})}}));
}

TEST_F(ReceiveNormal, Type153WithFourRekeysTheFramesBehindItInTheSameRead) {
    uint32_t seed = fixtures::SeedWithVariant(5);
    std::string first = FrameOf(ByteList({0x8E, 0x63, 0x09, 153, 4}) + Le32(seed));
    CheckValueSource next;
    next.Rekey(seed);
    std::string plain = ByteList({0x8E, 0x63, 0x07, 0x0C, 1, 2, 3});
    Tzor_Commute::EncodeVariant(next.Variant(), plain);
    commute->TakeReceived(first + WireServerCodec::Frame(plain));
    EXPECT_EQ(Drain(), (Queue{{153, ByteList({4}) + Le32(seed)}, {12, ByteList({1, 2, 3})}}));
    EXPECT_EQ(commute->CheckValues().Seed(), seed);

    // Other 153 bodies leave the keys alone, and so does a 153/4 in the long form.
    commute->TakeReceived(FrameOf(ByteList({0x8E, 0x63, 0x09, 153, 3, 9, 9, 9, 9})));
    EXPECT_EQ(commute->CheckValues().Seed(), seed);
    EXPECT_EQ(Drain().size(), 1u);
    const uint32_t other = fixtures::SeedWithVariant(2);
    commute->TakeReceived(FrameOf(ByteList({0xFB, 0x93, 0x0A, 0x00, 153, 4}) + Le32(other)));
    EXPECT_EQ(Drain(), (Queue{{153, ByteList({4}) + Le32(other)}}));
    EXPECT_EQ(commute->CheckValues().Seed(), seed);
}

TEST_F(ReceiveNormal, BytesThatStartNoMessageAreDroppedAndTheLinkGoesOn) {
    // No 44h or B3h among them: such a buffer used to stay and hold every later frame behind it.
    commute->TakeReceived(FrameOf(ByteList({0x01, 0x02, 0x03, 0x04, 0x05})));
    EXPECT_TRUE(state.streamBuffer.empty());
    commute->TakeReceived(FrameOf(ByteList({0x8E, 0x63, 0x05, 0x0D, 0x01})));
    EXPECT_EQ(Drain(), (Queue{{13, ByteList({1})}}));

    std::string junk(10001, '\x11');
    try {
        commute->TakeReceived(FrameOf(junk));
        ADD_FAILURE() << "no error";
    } catch (const GeneralError& e) {
        EXPECT_EQ(std::string(e.what()), "网路资料接收错误！！"_gbk);
    }
    EXPECT_TRUE(state.streamBuffer.empty());
    commute->TakeReceived(FrameOf(ByteList({0x8E, 0x63, 0x05, 0x0D, 0x02})));
    EXPECT_EQ(Drain(), (Queue{{13, ByteList({2})}}));
}

TEST_F(ReceiveNormal, TooManyBytesAfterAMessageAreReportedAfterItIsQueued) {
    std::string plain = ByteList({0x8E, 0x63, 0x05, 0x0E, 0x01}) + std::string(10001, '\x22');
    EXPECT_THROW(commute->TakeReceived(FrameOf(plain)), GeneralError);
    EXPECT_EQ(Drain(), (Queue{{14, ByteList({1})}}));
    EXPECT_TRUE(state.streamBuffer.empty());
}

TEST_F(Receive, FirstReplyModeReadsSixByteFramesNormallyAndStaysOn) {
    commute->TakeReceived(FrameOf(ByteList({0x8E, 0x63, 0x06, 0x07, 0x01, 0x02})));
    EXPECT_EQ(Drain(), (Queue{{7, ByteList({1, 2})}}));
    EXPECT_TRUE(state.firstReplyMode);
}

TEST_F(Receive, FirstReplyModeEndsOnlyWithAnAnswerThatLetsThePlayerIn) {
    struct Case {
        std::string message;
        bool staysOn;
    } cases[] = {
        {ByteList({1, 0, 8, 0}), true},          // login refused
        {ByteList({5, 0, 0, 0, 0, 3}), true},    // end of connection
        {ByteList({146, 1, 2, 3}), true},
        {ByteList({22, 1, 2, 3}), false},
        {ByteList({1, 1}) + Le32(77) + ByteList({0}), false},  // accepted
    };
    for (const auto& c : cases) {
        state.firstReplyMode = true;
        WireServerCodec server;
        commute->TakeReceived(server.EncodeFirstReply(c.message, false));
        Queue q = Drain();
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q[0].first, uint8_t(c.message[0]));
        EXPECT_EQ(q[0].second, c.message.substr(1));
        EXPECT_EQ(state.firstReplyMode, c.staysOn) << int(c.message[0]);
        commute->Rekey(0);
    }
}

TEST_F(Receive, AFirstReplyIsGatheredRawUntilItCanBeRead) {
    // The server scrambles a first reply as one piece; fewer than 7 bytes are kept raw for the next frame.
    WireServerCodec server;
    std::string answer = ByteList({1, 1}) + Le32(77) + ByteList({2, 'o', 'k', 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    std::string frames = server.EncodeFirstReply(answer, false, {3});
    commute->TakeReceived(frames.substr(0, 5));
    EXPECT_EQ(state.streamBuffer.size(), 3u);
    commute->TakeReceived(frames.substr(5));
    EXPECT_EQ(Drain(), (Queue{{1, answer.substr(1)}}));
    EXPECT_FALSE(state.firstReplyMode);
}

TEST_F(Receive, AFirstReplyShorterThanItsLengthByteWaitsForMore) {
    // Under a grouped variant the head of a reply reads right before the whole of it has come.
    commute->Rekey(fixtures::SeedWithVariant(5));
    WireServerCodec server;
    server.Rekey(fixtures::SeedWithVariant(5));
    std::string message = ByteList({22}) + std::string(40, '\x33');
    std::string frames = server.EncodeFirstReply(message, false, {12});
    commute->TakeReceived(frames.substr(0, 14));
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(state.streamBuffer.size(), 12u);
    commute->TakeReceived(frames.substr(14));
    EXPECT_EQ(Drain(), (Queue{{22, message.substr(1)}}));
}

TEST_F(Receive, ALongFirstReplyTakesItsTypeFromTheSeedBytes) {
    for (int type : {1, 30, 200, 255}) {
        state.firstReplyMode = true;
        WireServerCodec server;
        std::string message = std::string(1, char(type)) + std::string(300, '\x5A');
        commute->TakeReceived(server.EncodeFirstReply(message, true, {4}));
        Queue q = Drain();
        ASSERT_EQ(q.size(), 1u) << type;
        EXPECT_EQ(q[0].first, uint32_t(type));
        EXPECT_EQ(q[0].second, message.substr(1));
        EXPECT_FALSE(state.firstReplyMode);
        commute->Rekey(0);
    }
}

TEST_F(Receive, AFirstReplyWithoutAMarkerIsAnErrorAndIsForgotten) {
    commute->TakeReceived(FrameOf(ByteList({1, 2, 3})));  // gathered: fewer than 7 bytes
    try {
        commute->TakeReceived(FrameOf(ByteList({4, 5, 6, 7, 8})));
        ADD_FAILURE() << "no error";
    } catch (const GeneralError& e) {
        EXPECT_STREQ(e.what(), "message receive error !");
    }
    EXPECT_TRUE(state.streamBuffer.empty());
    WireServerCodec server;
    commute->TakeReceived(server.EncodeFirstReply(ByteList({22, 1, 2, 3, 4}), false));
    EXPECT_EQ(Drain(), (Queue{{22, ByteList({1, 2, 3, 4})}}));

    // The error loses only the bad frame: the frames behind it in the same read are taken at once, not
    // when the peer next sends, and the error is raised once they are.
    state.firstReplyMode = true;
    std::string good = server.EncodeFirstReply(ByteList({22, 5, 6, 7}), false);
    EXPECT_THROW(commute->TakeReceived(FrameOf(ByteList({4, 5, 6, 7, 8, 9, 10})) + good), GeneralError);
    EXPECT_TRUE(state.rawBuffer.empty());
    EXPECT_EQ(Drain(), (Queue{{22, ByteList({5, 6, 7})}}));
}

TEST_F(ReceiveNormal, FramesBehindABadFrameAreTakenInTheSameRead) {
    // Two bad frames and two good ones in one read: both messages are queued, in order, by this read;
    // the first error is raised after them.
    const std::string junk = FrameOf(std::string(10001, '\x11'));
    const std::string trailing = FrameOf(ByteList({0x8E, 0x63, 0x05, 0x0E, 0x01}) + std::string(10001, '\x22'));
    const std::string good1 = FrameOf(ByteList({0x8E, 0x63, 0x05, 0x0D, 0x01}));
    const std::string good2 = FrameOf(ByteList({0x8E, 0x63, 0x05, 0x0D, 0x02}));
    try {
        commute->TakeReceived(junk + good1 + trailing + good2);
        ADD_FAILURE() << "no error";
    } catch (const GeneralError& e) {
        EXPECT_EQ(std::string(e.what()), "网路资料接收错误！！"_gbk);
    }
    EXPECT_EQ(Drain(), (Queue{{13, ByteList({1})}, {14, ByteList({1})}, {13, ByteList({2})}}));
    EXPECT_TRUE(state.rawBuffer.empty());
    EXPECT_TRUE(state.streamBuffer.empty());

    // Through the read event: nothing escapes, and nothing waits for the peer to send again.
    link.first->CompleteConnect();
    link.first->Deliver(junk + good1);
    EXPECT_EQ(Drain(), (Queue{{13, ByteList({1})}}));
}

TEST_F(Receive, TheLoginAnswerRekeysBeforeTheFramesBehindIt) {
    uint32_t seed = fixtures::SeedWithVariant(6);
    WireServerCodec server;
    std::string answer = ByteList({1, 1}) + Le32(seed) + ByteList({0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0});
    std::string bytes = server.EncodeFirstReply(answer, false);
    server.Rekey(seed);
    bytes += server.Encode(ByteList({49}));
    bytes += server.Encode(ByteList({4, 1, 5, 0, 0, 0, 0}) + "hi");
    commute->TakeReceived(bytes);
    EXPECT_EQ(Drain(), (Queue{{1, answer.substr(1)}, {49, ""}, {4, ByteList({1, 5, 0, 0, 0, 0}) + "hi"}}));
    EXPECT_EQ(commute->CheckValues().Seed(), seed);
}

TEST_F(Receive, TheReadEventKeepsReceiveErrorsToItself) {
    link.first->CompleteConnect();
    EXPECT_NO_THROW(link.first->Deliver(FrameOf(ByteList({9, 9, 9, 9, 9, 9, 9, 9}))));
    link.first->Deliver(WireServerCodec().EncodeFirstReply(ByteList({22, 1, 2, 3}), false));
    EXPECT_EQ(Drain(), (Queue{{22, ByteList({1, 2, 3})}}));
}

TEST_F(Receive, MessagesPiledBehindAnAnswerThatKeepsTheModeAreBounded) {
    // Under a grouped variant each 4-byte group reads on its own, so every frame that packs many
    // answers that keep first-reply mode would leave all but one of them behind, for ever.
    const uint32_t seed = fixtures::SeedWithVariant(3);
    commute->Rekey(seed);
    std::string many;
    for (int i = 0; i < 100; ++i) many += ByteList({0x8E, 0x63, 0x04, 5});
    const std::string frame = FrameOf(many);
    bool raised = false;
    for (int i = 0; i < 100 && !raised; ++i) {
        try {
            commute->TakeReceived(frame);
        } catch (const GeneralError& e) {
            EXPECT_EQ(std::string(e.what()), "网路资料接收错误！！"_gbk);
            raised = true;
        }
        ASSERT_LE(state.streamBuffer.size(), 10000u);
        Drain();
    }
    EXPECT_TRUE(raised);
    EXPECT_TRUE(state.streamBuffer.empty());
    EXPECT_TRUE(state.firstReplyMode);
}

// ---- a first reply in many frames ----

TEST_F(Receive, ALargeFirstReplyInSmallFramesIsDescrambledOnceForItsHeadAndOnceWhole) {
    // The largest long-form reply (65,535 bytes) in two-byte frames: 131 KB on the wire, 32,768
    // frames. Read from its head, the reply's length lets the frames gather without descrambling what
    // is gathered each time. Under every variant whose head reads from a prefix.
    for (int variant : {2, 3, 4, 5, 6}) {
        WireFakeLink fresh;
        Tzor_Commute c(fresh.Factory());
        Tzor_CommuteTestView view(c);
        const uint32_t seed = fixtures::SeedWithVariant(variant);
        c.Rekey(seed);
        WireServerCodec server;
        server.Rekey(seed);
        std::string message = ByteList({30});
        for (size_t i = 0; message.size() < 65535 - 5; ++i) message.push_back(static_cast<char>(i * 7));
        const std::string frames = server.EncodeFirstReply(message, true, std::vector<size_t>(32767, 2));
        ASSERT_GE(frames.size(), 128u * 1000) << variant;

        c.TakeReceived(frames.substr(0, frames.size() / 2));  // half of it: still gathering
        EXPECT_EQ(c.QueuedMessages(), 0u);
        EXPECT_TRUE(view.firstReplyMode);
        c.TakeReceived(frames.substr(frames.size() / 2));
        uint32_t type;
        std::string body;
        ASSERT_TRUE(c.PopMessage(type, body)) << variant;
        EXPECT_EQ(type, 30u);
        EXPECT_EQ(body, message.substr(1)) << variant;
        EXPECT_FALSE(view.firstReplyMode);
        EXPECT_TRUE(view.streamBuffer.empty());
        // Seven or eight bytes for the head, then the whole reply once.
        EXPECT_LE(view.GatheredDescrambled(), 8u + 65535u) << variant;
    }
}

// ---- notes in the error log ----

TEST_F(ReceiveNormal, LogsMessagesCompletedAcrossFramesAndBytesDroppedBehindAMessageByTypeAndLength) {
    ErrorLogCapture log;
    commute->Connect("127.0.0.1", 1);
    commute->TakeReceived(FrameOf(ByteList({0x8E, 0x63, 0x0C, 0x0B}) + "SEC"));
    commute->TakeReceived(FrameOf("RET"));
    commute->TakeReceived(FrameOf("XY"));
    commute->TakeReceived(FrameOf(ByteList({0x8E, 0x63, 0x07, 0x07}) + "PAS" + "SWORD"));
    EXPECT_EQ(Drain(), (Queue{{11, "SECRETXY"}, {7, "PAS"}}));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("incoming message type 11, 12 bytes, completed across 3 frames"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("incoming message type 7, 7 bytes: 5 bytes after it in its frame dropped"), std::string::npos)
        << lines[1];
    for (const char* body : {"SEC", "RET", "PAS", "SWORD"}) EXPECT_EQ(log.Text().find(body), std::string::npos) << body;
}

TEST_F(ReceiveNormal, ReceiveNotesStopAfterTheirShareForTheLink) {
    // A peer that sends nothing but trailing bytes fills no disk: each link writes a bounded number of notes.
    ErrorLogCapture log;
    commute->Connect("127.0.0.1", 1);
    const std::string frame = FrameOf(ByteList({0x8E, 0x63, 0x05, 0x07, 0x01, 0xEE}));
    std::string reads;
    for (int i = 0; i < 3 * Tzor_Commute::ReceiveNotesPerLink; ++i) reads += frame;
    commute->TakeReceived(reads);
    EXPECT_EQ(Drain().size(), 3u * Tzor_Commute::ReceiveNotesPerLink);
    EXPECT_EQ(log.Lines().size(), size_t(Tzor_Commute::ReceiveNotesPerLink));
    EXPECT_EQ(log.Count("further receive notes on this link are not written"), 1u);

    // A new link has its own share.
    commute->Connect("127.0.0.1", 1);
    commute->TakeReceived(frame);
    EXPECT_EQ(log.Lines().size(), size_t(Tzor_Commute::ReceiveNotesPerLink) + 1);
}

// ---- the receive queue's cap ----

TEST_F(ReceiveNormal, AReceiveQueuePastItsCapDropsTheLinkWithTheReceiveError) {
    struct Case {
        const char* what;
        std::string plain;  // one message
        uint32_t type;
        size_t count;   // how many are sent in one read
        size_t queued;  // how many the queue takes before the link goes
    } cases[] = {
        {"many small messages", ByteList({0x8E, 0x63, 0x05, 0x09, 0x01}), 9, Tzor_Commute::ReceiveQueueMessageCap + 10,
         Tzor_Commute::ReceiveQueueMessageCap},
        {"a few large messages", ByteList({0xFB, 0x93, 0xFF, 0xFF, 0x0A}) + std::string(65530, '\x5A'), 10, 140,
         Tzor_Commute::ReceiveQueueByteCap / 65530},
    };
    for (const auto& c : cases) {
        WireFakeLink fresh;
        Tzor_Commute t(fresh.Factory());
        Tzor_CommuteTestView view(t);
        view.firstReplyMode = false;
        int disconnects = 0;
        t.Connect("127.0.0.1", 1);
        t.SetOnDisconnect([&] { ++disconnects; });
        fresh.first->CompleteConnect();
        ErrorLogCapture log;
        std::string plain = c.plain;
        Tzor_Commute::EncodeVariant(0, plain);
        std::string flood;
        for (size_t i = 0; i < c.count; ++i) flood += WireServerCodec::Frame(plain);
        fresh.first->Deliver(flood);  // the read event: the error is logged, not raised
        EXPECT_EQ(t.QueuedMessages(), c.queued) << c.what;
        EXPECT_LE(view.QueuedBytes(), Tzor_Commute::ReceiveQueueByteCap) << c.what;
        EXPECT_EQ(disconnects, 1) << c.what;
        EXPECT_FALSE(fresh.first->Active()) << c.what;
        EXPECT_TRUE(view.rawBuffer.empty()) << c.what;
        EXPECT_TRUE(view.streamBuffer.empty()) << c.what;
        EXPECT_EQ(log.Count("receive queue full"), 1u) << c.what;
        EXPECT_EQ(log.Count("网路资料接收错误！！"_gbk), 1u) << c.what;
        // The queue keeps what it took, in order, for the tick.
        uint32_t type;
        std::string body;
        ASSERT_TRUE(t.PopMessage(type, body));
        EXPECT_EQ(type, c.type) << c.what;
    }
}
