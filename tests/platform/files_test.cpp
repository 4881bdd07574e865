#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("ql_files_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Pic" / "Sub");
        std::ofstream(root / "Pic" / "Menu.MRG") << "x";
        std::ofstream(root / "outside.txt") << "y";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(FilesTest, ResolvesWindowsNamesWhateverTheirCase) {
    for (const char* name : {"Pic\\Menu.mrg", "pic/menu.mrg", "PIC\\MENU.MRG", ".\\pic\\\\menu.mrg"}) {
        auto p = platform::ResolveExisting(root, name);
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(p->filename(), "Menu.MRG") << name;
    }
    EXPECT_FALSE(platform::ResolveExisting(root, "pic\\missing.mrg"));
}

TEST_F(FilesTest, RefusesNamesThatLeaveTheRoot) {
    fs::path inner = root / "Pic";
    for (const char* name : {"..\\outside.txt", "Sub\\..\\..\\outside.txt", "/etc/passwd", "\\etc\\passwd", "C:\\x"}) {
        EXPECT_FALSE(platform::ResolveExisting(inner, name)) << name;
        EXPECT_FALSE(platform::ResolveForWrite(inner, name)) << name;
    }
}

TEST_F(FilesTest, WriteNamesReuseExistingFoldersAndKeepNewParts) {
    auto p = platform::ResolveForWrite(root, "PIC\\sub\\New.dat");
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, root / "Pic" / "Sub" / "New.dat");
    EXPECT_TRUE(platform::MakeFolders(root, "log\\day"));
    EXPECT_TRUE(fs::is_directory(root / "log" / "day"));
}
