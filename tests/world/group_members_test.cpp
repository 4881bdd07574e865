// Walking-group membership: the leader's id never breaks the group up on its own.
#include <gtest/gtest.h>

#include "world/zor_directory.h"

namespace {

TEST(GroupMembers, TheLeadersIdLeavesTheGroupAsItIs) {
    Tzor_Group g;
    g.leaderId = 10;
    for (int32_t id : {10, 11, 12, 11})
        g.AddMan(id);
    EXPECT_EQ(g.members, (std::vector<int32_t>{10, 11, 12}));
    EXPECT_FALSE(g.RemoveMember(10));
    EXPECT_FALSE(g.RemoveMember(99));
    EXPECT_TRUE(g.RemoveMember(11));
    EXPECT_EQ(g.members, (std::vector<int32_t>{10, 12}));
}

} // namespace
