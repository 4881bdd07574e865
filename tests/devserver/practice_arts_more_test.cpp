// The practice server's reading of the inner-force share and of the record's lacking-arts report.
#include <gtest/gtest.h>

#include <string>

#include "devserver/practice_arts_more.h"

namespace {

// Appends byte by byte, so a zero inside a message is kept and counts towards its size, as the
// {0x53, 70, 0} case needs.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

TEST(PracticeArtsMore, ShareRequestsAreReadStrictly) {
    // The second byte is the share itself, 0x46 being 70. The refusals cover both halves of the
    // rule: 75 is in range but no multiple of ten, while 110 and 0 are multiples of ten outside
    // the range.
    const std::pair<std::string, std::string> cases[] = {
        {Bytes({0x53, 0x46}), "inner-force share 70"},
        {Bytes({0x53, 10}), "inner-force share 10"},
        {Bytes({0x53, 75}), "inner-force share refused: 75 is not 10..100 in tens"},
        {Bytes({0x53, 110}), "inner-force share refused: 110 is not 10..100 in tens"},
        {Bytes({0x53, 0}), "inner-force share refused: 0 is not 10..100 in tens"},
        {Bytes({0x53}), "inner-force share refused: not two bytes"},
        {Bytes({0x53, 70, 0}), "inner-force share refused: not two bytes"},
    };
    for (const auto& [message, line] : cases) EXPECT_EQ(ReadInnerShareRequest(message), line);
}

TEST(PracticeArtsMore, LackingArtsReportNeedsWholeArts) {
    // Arts are 16-bit, low byte first: 0xD9 0x0E is 0x0ED9, or 3801.
    EXPECT_EQ(ReadLackingArtsReport(Bytes({152, 181, 0xD9, 0x0E, 0xAA, 0x0F})), "lacking-arts report: 3801 4010");
    // The count in the log leaves out the two header bytes.
    EXPECT_EQ(ReadLackingArtsReport(Bytes({152, 181, 0xD9})), "lacking-arts report malformed: 1 bytes");
    EXPECT_EQ(ReadLackingArtsReport(Bytes({152, 181})), "lacking-arts report malformed: 0 bytes");
    EXPECT_EQ(ReadLackingArtsReport(Bytes({152, 180, 1, 2})), "");
    // The record holds four bytes per art after its 184, 5 header, so 300 is written as 0x2C 0x01.
    EXPECT_EQ(PracticeArtRecord({{1050, 12}, {3801, 300}}), Bytes({184, 5, 0x1A, 0x04, 12, 0, 0xD9, 0x0E, 0x2C, 0x01}));
}

}  // namespace
