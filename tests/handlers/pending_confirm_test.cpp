// Type 137: the confirmation the server parks with the client and asks back as type 26.
#include <gtest/gtest.h>

#include "handlers/pending_confirm.h"
#include "handlers/routing.h"
#include "service_bench.h"

namespace svcbench {
namespace {

struct PendingConfirm : ServiceBench {
    bool Run(const std::string& body) { return DispatchGuarded(137, body); }
};

TEST_F(PendingConfirm, TheKeptIdIsWhatTheAnswerCarries) {
    ASSERT_TRUE(Run(U8(1) + I32(300)));
    EXPECT_TRUE(TakeSent().empty());
    // Asked back twice: the same id each time, as type 26.
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(Run(U8(2)));
        EXPECT_EQ(TakeSent(), std::vector<std::string>{U8(26) + I32(300)});
    }
    // A later id replaces it; a negative or cut id ends its message and keeps the one before.
    Run(U8(1) + I32(41));
    EXPECT_FALSE(Run(U8(1) + I32(-2)));
    EXPECT_FALSE(Run(U8(1) + std::string("\x05\x00", 2)));
    EXPECT_FALSE(Run(""));
    Run(U8(2));
    EXPECT_EQ(TakeSent(), std::vector<std::string>{U8(26) + I32(41)});
    // Other sub-codes change and send nothing.
    for (uint8_t sub : {0, 3, 255}) EXPECT_TRUE(Run(U8(sub) + I32(9)));
    EXPECT_TRUE(TakeSent().empty());
    Run(U8(2));
    EXPECT_EQ(TakeSent(), std::vector<std::string>{U8(26) + I32(41)});
}

}  // namespace
}  // namespace svcbench
