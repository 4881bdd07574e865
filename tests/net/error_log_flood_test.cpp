// A hostile server's flood through the real client: purchase results (type 10) whose units find no room
// in the bag, each of which the shop's handler writes to the error log. The message guard and the
// transport have budgets of their own, but this handler's lines pass neither; the error log's budget
// of lines a second is what bounds the disk the flood may take.
#include <gtest/gtest.h>

#include "../app/road_fixture.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/filelog.h"
#include "devserver/wire_server.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "support/tempdir.h"

namespace {

constexpr uint16_t FloodSword = 11001;  // bag page 1

struct ShopFloodRoad : GameRoad {
    TempDir logDir;
    Made<Tzor_ItemTable> items;

    void SetUp() override {
        GameRoad::SetUp();
        items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(FloodSword, "i", 1, 50, 0, 6)));
        TFileLog::SetRoot(logDir.path());
        OpenDailyLogs();
    }
    void TearDown() override {
        CloseDailyLogs();
        TFileLog::SetRoot(".");
        GameRoad::TearDown();
    }
};

std::vector<std::string> FloodLogLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

TEST_F(ShopFloodRoad, PurchaseResultsWithoutRoomCostTheErrorLogNoMoreThanItsBudgetASecond) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
    const int32_t swordsBefore = the<Tzor_Role>().CountItemSlots(FloodSword);

    // Five seconds of frames, each with 2 messages of 455 bought units: 2 MB of results, framed and
    // scrambled under the link's keys as the server sends them.
    constexpr int Frames = 250, MessagesPerFrame = 2, UnitsPerMessage = 455;
    std::string message(1, char(10));
    for (int k = 0; k < UnitsPerMessage; ++k) {
        message.push_back('\0');  // bought
        bytes::PutU16(message, FloodSword);
        bytes::PutU16(message, 1);
        bytes::PutI32(message, 1000);  // the money left
    }
    Tzor_Commute& link = the<Tzor_Commute>();
    WireServerCodec server;
    server.Rekey(link.CheckValues().Seed());
    const std::string frame = server.Encode(message);
    const std::filesystem::path logName = ErrorLogFile->FileName();
    const uintmax_t sizeBefore = std::filesystem::file_size(logName);
    const size_t routedBefore = Routed(10);
    for (int f = 0; f < Frames; ++f) {
        for (int m = 0; m < MessagesPerFrame; ++m) link.TakeReceived(frame);
        Frame();
    }
    ASSERT_EQ(Routed(10) - routedBefore, size_t(Frames * MessagesPerFrame));
    const int32_t stored = the<Tzor_Role>().CountItemSlots(FloodSword) - swordsBefore;
    const uint64_t refused = uint64_t(Frames) * MessagesPerFrame * UnitsPerMessage - uint64_t(stored);
    ASSERT_GT(refused, 100'000u);
    CloseDailyLogs();  // the last second's count is written as the log closes

    const std::string text = logDir.Read(logName);
    uint64_t written = 0, dropped = 0;
    std::map<std::string, int> perSecond;  // lines by the time stamp's second
    for (const std::string& line : FloodLogLines(text.substr(sizeBefore))) {
        ++perSecond[line.substr(0, line.find('.'))];
        if (line.find("shop purchase: no room in the bag for item 11001") != std::string::npos) ++written;
        if (const size_t at = line.find(" lines dropped: more than 200 in one second"); at != std::string::npos)
            dropped += std::stoull(line.substr(line.rfind(' ', at - 1) + 1));
    }
    // Every refused unit is either written or counted.
    EXPECT_EQ(written + dropped, refused);
    // The stamps are local time, whose seconds need not start with the budget's: count the flood's lines
    // over all its seconds (5 of frames, the one it ends in) instead of per stamp.
    size_t lines = 0;
    for (const auto& [second, n] : perSecond) lines += size_t(n);
    EXPECT_LE(lines, size_t(Frames / 50 + 1) * (LogLinesPerSecond + 1));
    const uint64_t grown = text.size() - sizeBefore;
    EXPECT_LE(grown, uint64_t(Frames / 50 + 2) * (LogLinesPerSecond + 1) * 160);
}

}  // namespace
