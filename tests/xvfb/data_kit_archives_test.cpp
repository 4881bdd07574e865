// Every picture archive the data kit writes opens as the client opens it. The client refuses a whole
// archive that holds one name twice (names compare without regard to case), and every window drawing
// from it would lose its pictures, so one step's name in other letters must not reach the archive.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "media/zor_file.h"

namespace {

TEST(DataKitArchives, EveryArchiveOpensWithItsPictures) {
    const char* data = std::getenv("QL_XVFB_DATA");
    if (!data || !std::filesystem::exists(data)) {
        if (std::getenv("QL_XVFB_REQUIRED")) FAIL() << "QL_XVFB_DATA names no data-kit folder";
        GTEST_SKIP() << "no data-kit folder (QL_XVFB_DATA)";
    }
    int archives = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".mrg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NO_THROW(Tzor_MrgFile::FromBytes(bytes, entry.path().string())) << entry.path();
        ++archives;
    }
    EXPECT_GT(archives, 10);
}

}  // namespace
