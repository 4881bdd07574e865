// The practice server's own reader of the options message: only the full list of twelve known pairs.
#include <gtest/gtest.h>

#include "devserver/practice_system.h"

namespace {

std::string Full() {
    return std::string{0x24, 7, 1, 6, 1, 3, 1, 4, 1, 8, 1, 10, 1, 11, 1, 12, 2, 13, 1, 14, 2, 15, 2, 16, 1};
}

TEST(PracticeSystem, ReadsOnlyTheFullListOfKnownPairs) {
    EXPECT_EQ(NoteSpecialOptions(Full()), "special options 07=1 06=1 03=1 04=1 08=1 0A=1 0B=1 0C=2 0D=1 0E=2 0F=2 10=1");
    std::string badState = Full(), badCode = Full(), swapped = Full();
    badState[2] = 0;
    badCode[1] = 9;
    std::swap(swapped[1], swapped[3]);
    for (const std::string& m : {badState, badCode, swapped}) {
        EXPECT_FALSE(ReadSpecialOptions(m));
        EXPECT_EQ(NoteSpecialOptions(m), "special options refused");
    }
    EXPECT_FALSE(ReadSpecialOptions(Full().substr(0, 24)));
    EXPECT_EQ(NoteSpecialOptions(std::string{0x24, 2}), "option value, 2 bytes");
}

}  // namespace
