// The per-message guard: a bad message loses only itself and is logged by type and length, a field
// read past the body is logged the same way, and a programming error is never taken for a bad message.
#include "net/message_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "base/errors.h"
#include "base/global.h"
#include "error_log.h"
#include "net/netcommon.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "devserver/wire_server.h"

namespace {

struct NeverMade {};

class MessageGuard : public ::testing::Test {
protected:
    void SetUp() override { state.firstReplyMode = false; }
    // Queues the messages (type byte first) as the receive path would.
    void Receive(const std::vector<std::string>& messages) {
        for (const auto& m : messages) {
            std::string plain = std::string{char(0x8E), char(0x63), static_cast<char>(m.size() + 3)} + m;
            Tzor_Commute::EncodeVariant(0, plain);
            commute.TakeReceived(WireServerCodec::Frame(plain));
        }
    }

    ErrorLogCapture log;
    WireFakeLink link;
    Tzor_Commute commute{link.Factory()};
    Tzor_CommuteTestView state{commute};
};

}  // namespace

TEST_F(MessageGuard, AClientErrorDropsOnlyItsMessageAndIsLoggedByTypeAndLength) {
    Receive({"\x17" "secret", "\x18" "ok"});
    std::vector<uint32_t> handled;
    EXPECT_EQ(commute.DrainReceiveQueue([&](uint32_t type, const std::string&) {
        handled.push_back(type);
        if (type == 23) throw RangeError();
    }), 2u);
    EXPECT_EQ(handled, (std::vector<uint32_t>{23, 24}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Text().find("incoming message type 23, 6 bytes dropped: range check error"), std::string::npos)
        << log.Text();
    EXPECT_EQ(log.Text().find("secret"), std::string::npos);
}

TEST_F(MessageGuard, AFieldReadPastTheBodyIsLoggedWhicheverReaderTheHandlerUsed) {
    Receive({"\x1F" "ab", "\x20" "abcdef", "\x21" "xy"});
    std::vector<int32_t> values;
    commute.DrainReceiveQueue([&](uint32_t type, const std::string& body) {
        if (type == 31) {
            TNetCommon_Read first;
            first.SetBuffer(body, 1);
            values.push_back(first.ReadInt());  // 4 bytes of a 2-byte body: 0, and seen
        } else if (type == 32) {
            TNetCommon_Read own;
            own.SetBuffer(body, 1);
            values.push_back(own.ReadInt());  // fits
        } else {
            TNetCommon_Read own;
            own.SetBuffer(body, 2);
            values.push_back(own.ReadWord());  // one byte of two
        }
    });
    EXPECT_EQ(values, (std::vector<int32_t>{0, 0x64636261, 0x79}));
    EXPECT_EQ(log.Count("incoming message type 31, 2 bytes: a field read ran past its end"), 1u) << log.Text();
    EXPECT_EQ(log.Count("incoming message type 33, 2 bytes: a field read ran past its end"), 1u) << log.Text();
    EXPECT_EQ(log.Count("type 32"), 0u);
}

TEST_F(MessageGuard, AProgrammingErrorIsNotTakenForABadMessage) {
    Receive({"\x05", "\x06"});
    EXPECT_THROW(commute.DrainReceiveQueue([](uint32_t, const std::string&) { the<NeverMade>(); }), std::logic_error);
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_THROW(RunMessageGuarded(7, 0, [] { throw std::out_of_range("index"); }), std::out_of_range);
    EXPECT_FALSE(RunMessageGuarded(7, 0, [] { throw GeneralError("bad"); }));
    EXPECT_TRUE(RunMessageGuarded(7, 0, [] {}));
}

// A server that floods the client with valid frames it drops: the error log gets the link's budget of
// lines (the last one says the rest are counted), not one flushed line per message; the next link starts
// with one line that counts what the last one held back, and a budget of its own.
TEST_F(MessageGuard, AFloodOfDroppedMessagesWritesALinkBudgetOfLinesThenOneCount) {
    constexpr int Flood = 5000;
    Receive(std::vector<std::string>(Flood, "\x17" "ab"));
    size_t handled = 0;
    EXPECT_EQ(commute.DrainReceiveQueue([&](uint32_t, const std::string&) {
        ++handled;
        throw RangeError();
    }), size_t(Flood));
    EXPECT_EQ(handled, size_t(Flood));
    EXPECT_EQ(log.Lines().size(), size_t(MessageGuardLinesPerLink)) << log.Text();
    EXPECT_EQ(log.Count("incoming message type 23, 2 bytes dropped: range check error"),
              size_t(MessageGuardLinesPerLink));
    EXPECT_EQ(log.Count("(further lines about incoming messages on this link are counted, not written)"), 1u);

    commute.Connect("127.0.0.1", 6666);
    state.firstReplyMode = false;
    EXPECT_EQ(log.Count(std::to_string(Flood - MessageGuardLinesPerLink) +
                        " further lines about incoming messages on the last link were not written"),
              1u)
        << log.Text();
    Receive({"\x18" "cd"});
    commute.DrainReceiveQueue([](uint32_t, const std::string&) { throw RangeError(); });
    EXPECT_EQ(log.Count("incoming message type 24, 2 bytes dropped"), 1u);
    EXPECT_EQ(log.Lines().size(), size_t(MessageGuardLinesPerLink) + 2);
}
