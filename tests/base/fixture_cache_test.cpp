// The fixture cache the test programs write their large shared fixtures through: a set is written once per
// program, and every test still starts from the files as the writer made them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "support/fixture_cache.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const TempDir& dir, const std::string& relative) { return dir.Read(dir / relative); }

TEST(FixtureCache, EachTestGetsTheWritersFilesWhateverTheTestBeforeDidToItsCopy) {
    int outerRuns = 0, innerRuns = 0;
    auto write = [&](const fs::path& into) {
        ++outerRuns;
        fs::create_directories(into / "vizud" / "log");  // an empty folder the client expects
        fs::create_directories(into / "dat");
        std::ofstream(into / "dat" / "a.dat", std::ios::binary) << "alpha";
        // A set written inside another (the battle screen's data holds the UI archives).
        fixtures::WriteCached(into, "cache test inner set", [&](const fs::path& inner) {
            ++innerRuns;
            fs::create_directories(inner / "pic");
            std::ofstream(inner / "pic" / "b.mrg", std::ios::binary) << "beta";
        });
    };
    TempDir first, second;
    fs::create_directories(first / "dat");
    fixtures::WriteCached(first.path(), "cache test outer set", write);
    EXPECT_EQ(Slurp(first, "dat/a.dat"), "alpha");
    EXPECT_EQ(Slurp(first, "pic/b.mrg"), "beta");
    EXPECT_TRUE(fs::is_directory(first / "vizud" / "log"));

    // The first test changes a file in place, removes one and replaces the empty folder by a file.
    std::ofstream(first / "dat" / "a.dat", std::ios::binary | std::ios::app) << " changed";
    fs::remove(first / "pic" / "b.mrg");
    fs::remove_all(first / "vizud" / "log");

    fixtures::WriteCached(second.path(), "cache test outer set", write);
    EXPECT_EQ(Slurp(second, "dat/a.dat"), "alpha");
    EXPECT_EQ(Slurp(second, "pic/b.mrg"), "beta");
    EXPECT_TRUE(fs::is_directory(second / "vizud" / "log"));
    EXPECT_EQ(outerRuns, 1);
    EXPECT_EQ(innerRuns, 1);

    // A file the test wrote before the set is replaced, as the writer itself would replace it.
    TempDir third;
    third.Write("dat/a.dat", "older and longer");
    fixtures::WriteCached(third.path(), "cache test outer set", write);
    EXPECT_EQ(Slurp(third, "dat/a.dat"), "alpha");
    EXPECT_EQ(outerRuns, 1);
}

TEST(FixtureCache, FilesPlacedAsTheClientNamesThemJoinTheFolderOfAnyCase) {
    auto write = [](const fs::path& into) {
        fs::create_directories(into / "dat");
        std::ofstream(into / "dat" / "FontAr.dat", std::ios::binary) << "order";
    };
    TempDir matching, plain;
    matching.Write("Dat/FONTAR.DAT", "old");
    plain.Write("Dat/other.dat", "");
    fixtures::WriteCached(matching.path(), "cache test placed by case", write, fixtures::CachedPlacing::MatchingCase);
    fixtures::WriteCached(plain.path(), "cache test placed as written", write);

    EXPECT_EQ(Slurp(matching, "Dat/FONTAR.DAT"), "order");
    EXPECT_FALSE(fs::exists(matching / "dat"));
    EXPECT_EQ(Slurp(plain, "dat/FontAr.dat"), "order");
    EXPECT_FALSE(fs::exists(plain / "Dat" / "FontAr.dat"));
}

TEST(FixtureCache, AWriterThatFailsLeavesNothingCachedAndItsErrorReachesTheTest) {
    int runs = 0;
    auto write = [&](const fs::path& into) {
        ++runs;
        std::ofstream(into / "half.dat", std::ios::binary) << "half";
        if (runs == 1) throw std::runtime_error("disk full");
    };
    TempDir first, second;
    EXPECT_THROW(fixtures::WriteCached(first.path(), "cache test failing set", write), std::runtime_error);
    EXPECT_FALSE(fs::exists(first / "half.dat"));

    fixtures::WriteCached(second.path(), "cache test failing set", write);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Slurp(second, "half.dat"), "half");
}

}  // namespace
