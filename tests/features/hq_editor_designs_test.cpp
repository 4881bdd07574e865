// The saved headquarters designs file: its layout, the defaults of a missing file, a damaged file refused
// and never overwritten, damaged records left out, and a failed write that keeps the old file.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "base/bytes.h"
#include "housing/hq_designs.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

// The directory name carries the process id, so test processes running at the same time don't
// share a file. Within one process the destructor removes it before the next test starts.
struct HqDesignsTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("ql-altar-" + std::to_string(::getpid()));
    fs::path file = dir / "Altar.dat";
    HqDesignsTest() { fs::create_directories(dir); }
    ~HqDesignsTest() override {
        // Clears the fault here too, because a failed ASSERT leaves the test body early and the
        // hook would otherwise still fail writes in later tests.
        platform::SetWriteFault({});
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Reads the raw bytes without going through HqDesignStore, so a layout error shared by its
    // Load and Save can't hide.
    std::string Read() const {
        std::string bytes;
        platform::ReadWholeFile(file, bytes);
        return bytes;
    }
};

TEST_F(HqDesignsTest, MissingFileGivesEmptyDesignsAndTheDefaultNames) {
    HqDesignStore store;
    store.Load(file);
    EXPECT_EQ(store.state, HqDesignStore::State::Missing);
    EXPECT_EQ(store.file.Name(5, 9), HqDesignFile::DefaultName());
    EXPECT_EQ(HqDesignFile::DefaultName().size(), 12u);
    EXPECT_EQ(store.file.DesignAt(0, 0)[0], HqDesignRecord{});
    // The group is the map number minus 9606: 9607 gives 1, 9611 gives 5, and 9605, just below the
    // range, gives -1.
    EXPECT_EQ(HqDesignFile::GroupOfMap(9607), 1);
    EXPECT_EQ(HqDesignFile::GroupOfMap(9611), 5);
    EXPECT_EQ(HqDesignFile::GroupOfMap(9605), -1);
}

TEST_F(HqDesignsTest, SlotsLandWhereTheFileKeepsThemAndComeBack) {
    HqDesignStore store;
    store.Load(file);
    store.file.SetName(1, 2, "AB");
    store.file.DesignAt(1, 2)[1] = {5, 6, 7};
    // Slot (8, 9) has the last name field, 8 * 330 + 9 * 33 = 2937, ending at 2970 where the
    // records begin; an uncut name would run into them.
    store.file.SetName(8, 9, std::string(40, 'x'));  // cut to 32
    ASSERT_TRUE(store.Save());
    const std::string bytes = Read();
    ASSERT_EQ(bytes.size(), HqDesignFile::FileBytes);
    // Names take 33 bytes, a length and 32 characters, ten to a group: 1 * 330 + 2 * 33 = 396. The
    // literal is split because "\x02AB" would read A and B as hex digits.
    EXPECT_EQ(bytes.substr(330 + 66, 3), std::string("\x02" "AB"));
    // Past the names: one group of 90000 bytes, two designs of 9000, one record of 6.
    const size_t record = 2970 + 90000 + 18000 + 6;
    EXPECT_EQ(bytes::GetU16(bytes, record), 5);
    EXPECT_EQ(bytes::GetU16(bytes, record + 4), 7);
    HqDesignStore again;
    again.Load(file);
    EXPECT_EQ(again.state, HqDesignStore::State::Read);
    EXPECT_EQ(again.file.Name(1, 2), "AB");
    EXPECT_EQ(again.file.Name(8, 9), std::string(32, 'x'));
    EXPECT_EQ(again.file.DesignAt(1, 2)[1], (HqDesignRecord{5, 6, 7}));
}

TEST_F(HqDesignsTest, DamagedRecordsAndNamesAreLeftOut) {
    std::string bytes = HqDesignFile{}.Serialize();
    bytes[0] = 40;  // a name longer than its field
    auto put = [&](size_t at, uint16_t kind, uint16_t col, uint16_t row) {
        bytes[at] = char(kind & 0xFF), bytes[at + 1] = char(kind >> 8);
        bytes[at + 2] = char(col & 0xFF), bytes[at + 3] = char(col >> 8);
        bytes[at + 4] = char(row & 0xFF), bytes[at + 5] = char(row >> 8);
    };
    put(2970, 163, 1, 1);       // no such kind
    put(2970 + 6, 5, 300, 1);   // beyond what the layout message carries
    put(2970 + 12, 5, 255, 2);  // kept
    auto parsed = HqDesignFile::Parse(bytes);
    ASSERT_TRUE(parsed);
    // The cut name and the two dropped records; column 255 still fits and isn't counted.
    EXPECT_EQ(parsed->Repaired(), 3);
    EXPECT_EQ(parsed->Name(0, 0).size(), 32u);
    EXPECT_EQ(parsed->DesignAt(0, 0)[0], HqDesignRecord{});
    EXPECT_EQ(parsed->DesignAt(0, 0)[1], HqDesignRecord{});
    EXPECT_EQ(parsed->DesignAt(0, 0)[2], (HqDesignRecord{5, 255, 2}));
}

TEST_F(HqDesignsTest, AFileOfAnotherSizeIsNeitherReadNorOverwritten) {
    // Only the exact size parses; one byte less or more is refused.
    for (size_t size : {size_t{0}, HqDesignFile::FileBytes - 1, HqDesignFile::FileBytes + 1}) {
        std::string error;
        EXPECT_FALSE(HqDesignFile::Parse(std::string(size, '\0'), &error)) << size;
        EXPECT_FALSE(error.empty());
    }
    ASSERT_TRUE(platform::WriteWholeFile(file, "short"));
    HqDesignStore store;
    store.Load(file);
    EXPECT_EQ(store.state, HqDesignStore::State::Damaged);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Read(), "short");
}

TEST_F(HqDesignsTest, AFailedWriteKeepsTheOldFile) {
    HqDesignStore store;
    store.Load(file);
    store.file.SetName(0, 0, "old");
    ASSERT_TRUE(store.Save());
    store.file.SetName(0, 0, "new");
    // Only the Write step fails, with a full disk error; 0 lets the other steps proceed.
    platform::SetWriteFault([](platform::WriteStep step, const fs::path&) { return step == platform::WriteStep::Write ? ENOSPC : 0; });
    std::string error;
    EXPECT_FALSE(store.Save(&error));
    EXPECT_NE(error.find("Altar.dat"), std::string::npos);
    platform::SetWriteFault({});
    HqDesignStore again;
    again.Load(file);
    EXPECT_EQ(again.file.Name(0, 0), "old");
}

}  // namespace
