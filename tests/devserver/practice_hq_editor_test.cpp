// The practice server's side of the headquarters layout editor: only the leader opens it, one member at
// a time, and a finished layout is held to the stock before it is laid out.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "devserver/practice_hq_editor.h"

namespace {

TEST(PracticeHqEditor, TheLeaderLaysOutWithinTheStock) {
    PracticeHqEditor hq;
    hq.isLeader = [](int32_t id) { return id == 7; };
    hq.stock = {{99, 2}, {100, 1}};
    // A member is refused; the leader gets the editor with the stock of each category.
    EXPECT_NE(hq.Answer(8, bytes::Of({147, 4, 0x8E, 0x25})).log.find("refused: not the leader"), std::string::npos);
    PracticeHqEditorAnswer open = hq.Answer(7, bytes::Of({147, 4, 0x8E, 0x25}));
    ASSERT_EQ(open.replies.size(), 1u);
    EXPECT_EQ(open.replies[0], bytes::Of({180, 5, 1, 99, 2, 0, 100, 1, 0}));
    EXPECT_NE(open.log.find("[93 04 8e 25]"), std::string::npos);
    // Another member asking meanwhile is told who edits.
    hq.isLeader = nullptr;
    EXPECT_EQ(hq.Answer(9, bytes::Of({147, 4, 0x8E, 0x25})).replies.at(0), bytes::Of({180, 5, 2, 7, 0, 0, 0}));
    // Cut records, strange kinds and a layout beyond the stock are refused.
    EXPECT_NE(hq.Answer(7, bytes::Of({147, 5, 0x8E, 0x25, 99, 1})).log.find("cut record"), std::string::npos);
    EXPECT_NE(hq.Answer(7, bytes::Of({147, 5, 0x8E, 0x25, 163, 1, 1})).log.find("kind 163"), std::string::npos);
    const PracticeHqEditorAnswer done = hq.Answer(7, bytes::Of({147, 5, 0x8E, 0x25, 99, 10, 10, 156, 11, 10, 100, 12, 12}));
    ASSERT_EQ(done.replies.size(), 2u);
    EXPECT_EQ(done.replies[0], bytes::Of({180, 6, 1}));
    EXPECT_EQ(done.replies[1], bytes::Of({180, 8, 99, 10, 10, 156, 11, 10, 100, 12, 12}));
    // The editor is closed now: a second finish has nothing to finish.
    EXPECT_NE(hq.Answer(7, bytes::Of({147, 5, 0x8E, 0x25})).log.find("no editor open"), std::string::npos);
    hq.Answer(7, bytes::Of({147, 4, 0x8E, 0x25}));
    const PracticeHqEditorAnswer over = hq.Answer(7, bytes::Of({147, 5, 0x8E, 0x25, 99, 1, 1, 99, 2, 2, 156, 3, 3}));
    EXPECT_EQ(over.replies.at(0), bytes::Of({180, 6, 2}));
    EXPECT_NE(over.log.find("more of kind 99"), std::string::npos);
}

TEST(PracticeHqEditor, CabinetsAnswerTheirMenuAndItems) {
    PracticeHqEditor hq;
    EXPECT_EQ(hq.Answer(7, bytes::Of({147, 9, 0})).replies.at(0), bytes::Of({180, 9, 0, 0}));
    EXPECT_NE(hq.Answer(7, bytes::Of({147, 9, 2})).log.find("refused"), std::string::npos);
    EXPECT_EQ(hq.Answer(7, bytes::Of({147, 10, 1})).replies.at(0), bytes::Of({180, 10, 0, 0}));
    EXPECT_TRUE(hq.Answer(7, bytes::Of({147, 2, 1})).log.empty());  // donations are another module's
}

}  // namespace
