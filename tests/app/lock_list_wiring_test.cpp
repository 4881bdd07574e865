// Message 154's locked players reach the game master's lock list as the client wires it: the list is
// made once, emptied and refilled by each message, and shown modal.
#include <gtest/gtest.h>

#include <string>

#include "app/work_notice_wiring.h"
#include "base/global.h"
#include "featurewin/quen_gmlists.h"
#include "handlers/routing.h"
#include "ui/zor_menuhandler.h"

namespace {

struct LockListWiring : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    void SetUp() override { WireWorkNotices(); }
    void TearDown() override {
        destroy<TQuen_LockForm>();
        UnwireWorkNotices();
    }
    // Sub-code 4, the names (length byte and text), then 9-byte entries: id, name index, value, two spare.
    static std::string Body(int32_t id, uint8_t index, uint16_t value) {
        std::string b = {4, 2, 2, 'a', 'b', 1, 'c'};
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<char>((id >> (8 * k)) & 0xFF));
        b.push_back(static_cast<char>(index));
        b.push_back(static_cast<char>(value & 0xFF));
        b.push_back(static_cast<char>(value >> 8));
        b.append(2, '\0');
        return b;
    }
};

TEST_F(LockListWiring, EachMessageRefillsTheOneList) {
    RouteMessage(154, Body(1002, 2, 30));
    auto* list = find<TQuen_LockForm>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->lines, std::vector<std::string>{"1002 c 30"});
    EXPECT_EQ(list->lineCount, 1);
    EXPECT_TRUE(list->visible);
    RouteMessage(154, Body(7, 1, 5));
    EXPECT_EQ(find<TQuen_LockForm>(), list);
    EXPECT_EQ(list->lines, std::vector<std::string>{"7 ab 5"});
}

}  // namespace
