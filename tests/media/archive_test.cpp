#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "media/zor_file.h"
#include "platform/files.h"
#include "base/errors.h"
#include "support/mrg_writer.h"

namespace fs = std::filesystem;
using fixtures::BuildMrg;
using fixtures::MrgEntry;

namespace {

std::string Digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('a' + i % 26));
    return s;
}

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("ql_archive_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "share");
        fs::create_directories(root / "vizud");
        SetRoots(root / "share", root / "vizud");
    }
    void TearDown() override {
        SetRoots({}, {});
        std::error_code ec;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }
    void Write(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(platform::WriteWholeFile(file, bytes));
    }
    fs::path root;
};

TEST_F(ArchiveTest, MissingArchiveReadsAsEmptyAndWritesNothing) {
    Tzor_MrgFile a("Pic\\Missing.mrg");
    EXPECT_EQ(a.EntryCount(), 0);
    EXPECT_EQ(a.DataStart(), 8);
    EXPECT_EQ(a.IndexOf("anything"), -1);
    EXPECT_EQ(a.EntrySize(0), -1);
    EXPECT_EQ(a.Tell(0), -1);
    char buf[4] = {};
    EXPECT_EQ(a.ReadAt(0, buf, 4, 0), 0);
    EXPECT_EQ(a.Read(0, buf, 4), 0);
    EXPECT_EQ(a.ReadEntry(0, buf), 0);
    a.SeekEntry(0, 0);
    EXPECT_FALSE(fs::exists(root / "share" / "Pic"));
}

TEST_F(ArchiveTest, EmptyArchiveIgnoresItsNameBlock) {
    std::string bytes;
    fixtures::PutInt32(bytes, 0);
    fixtures::PutInt32(bytes, 5);
    bytes += "abcde";
    auto a = Tzor_MrgFile::FromBytes(bytes);
    EXPECT_EQ(a->EntryCount(), 0);
    EXPECT_TRUE(a->Names().empty());
    EXPECT_EQ(a->DataStart(), 13);
}

TEST_F(ArchiveTest, LooksNamesUpIgnoringCaseOfLettersOnly) {
    // 0xC4 0x41 and 0xC4 0x61 are two different double-byte characters whose trail bytes look like A and a.
    std::string gbkUpper = "\xC4\x41x", gbkLower = "\xC4\x61x";
    Write(root / "share" / "Pic" / "Menu.mrg",
          BuildMrg({{"Cwugon2", "one"}, {"alpha", "two"}, {gbkUpper, "three"}, {gbkLower, "four"},
                    {std::string(64, 'k'), "five"}, {std::string(65, 'm') + "Z", "six"}}));
    Tzor_MrgFile a("pic\\MENU.MRG");
    ASSERT_EQ(a.EntryCount(), 6);
    // Names as long as the lookup folds on the stack and longer.
    EXPECT_EQ(a.ReadEntry(a.IndexOf(std::string(64, 'K'))), "five");
    EXPECT_EQ(a.ReadEntry(a.IndexOf(std::string(65, 'M') + "z")), "six");
    EXPECT_EQ(a.IndexOf(std::string(65, 'm')), -1);
    EXPECT_EQ(a.IndexOf(""), -1);
    EXPECT_EQ(a.ReadEntry(a.IndexOf("CWUGON2")), "one");
    EXPECT_EQ(a.ReadEntry(a.IndexOf("ALPHA")), "two");
    EXPECT_EQ(a.ReadEntry(a.IndexOf(gbkUpper)), "three");
    EXPECT_EQ(a.ReadEntry(a.IndexOf(gbkLower)), "four");
    EXPECT_EQ(a.IndexOf("cwugon"), -1);
}

TEST_F(ArchiveTest, SequentialReadsFollowTheEntryCursor) {
    std::string first = Digits(16), second = "0123456789";
    auto a = Tzor_MrgFile::FromBytes(BuildMrg({{"a", first}, {"b", second}}));
    int32_t e = a->IndexOf("a"), f = a->IndexOf("b");
    char buf[4];
    EXPECT_EQ(a->ReadAt(e, buf, 4, 0), 4);
    EXPECT_EQ(std::string(buf, 4), first.substr(0, 4));
    // Another entry read in between does not disturb the first one's position.
    EXPECT_EQ(a->ReadAt(f, buf, 2, 5), 2);
    EXPECT_EQ(std::string(buf, 2), "56");
    EXPECT_EQ(a->Read(e, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), first.substr(4, 4));
    EXPECT_EQ(a->Read(e, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), first.substr(8, 4));
    EXPECT_EQ(a->Tell(e), 12);
    EXPECT_EQ(a->Tell(f), 7);

    std::string whole(16, '\0');
    EXPECT_EQ(a->ReadEntry(e, whole.data()), 16);
    EXPECT_EQ(whole, first);
    EXPECT_EQ(a->Tell(e), 16);
    a->SeekEntry(e, 3);
    EXPECT_EQ(a->Tell(e), 3);
}

TEST_F(ArchiveTest, ReadsMayRunIntoTheNextEntryButNotPastTheFile) {
    const std::string bytes = BuildMrg({{"a", "abcd"}, {"b", "efgh"}});
    Write(root / "share" / "Two.mrg", bytes);
    std::unique_ptr<Tzor_MrgFile> sources[] = {Tzor_MrgFile::FromBytes(bytes), std::make_unique<Tzor_MrgFile>("Two.mrg")};
    for (auto& a : sources) {
        SCOPED_TRACE(a->Path());
        char buf[8];
        EXPECT_EQ(a->ReadAt(0, buf, 6, 0), 6);
        EXPECT_EQ(std::string(buf, 6), "abcdef");
        a->SeekEntry(1, 2);
        EXPECT_THROW(a->Read(1, buf, 3), InOutError);
        EXPECT_EQ(a->Tell(1), 2);
        EXPECT_EQ(a->Read(1, buf, 2), 2);
        EXPECT_EQ(std::string(buf, 2), "gh");
        EXPECT_THROW(a->ReadAt(1, buf, 1, -100), InOutError);
        EXPECT_THROW(a->ReadAt(1, buf, -1, 0), InOutError);
    }
}

TEST_F(ArchiveTest, NameBlockAcceptsEveryLineBreak) {
    struct Case {
        const char* block;
        std::vector<std::string> names;
    } cases[] = {
        {"a\r\nb\r\nc", {"a", "b", "c"}},
        {"a\rb\nc\r\n", {"a", "b", "c"}},
        {"a\n\nc", {"a", "", "c"}},
    };
    for (const auto& c : cases) {
        std::string bytes, block = c.block;
        fixtures::PutInt32(bytes, 3);
        fixtures::PutInt32(bytes, static_cast<int32_t>(block.size()));
        for (int i = 0; i < 3; ++i) {
            fixtures::PutInt32(bytes, 1);
            fixtures::PutInt32(bytes, i);
            fixtures::PutInt32(bytes, 0);
            bytes.push_back('\0');
        }
        bytes += block + "xyz";
        auto a = Tzor_MrgFile::FromBytes(bytes);
        EXPECT_EQ(a->Names(), c.names) << c.block;
        EXPECT_EQ(a->ReadEntry(a->IndexOf("c")), "z") << c.block;
    }
}

TEST_F(ArchiveTest, RefusesBrokenArchives) {
    std::string good = BuildMrg({{"a", "1234"}, {"B", "5678"}});
    std::string dup = BuildMrg({{"name", "1"}, {"NAME", "2"}}, {.sortNames = false});
    EXPECT_THROW(Tzor_MrgFile::FromBytes(dup), GeneralError);

    std::string bigCount = good;
    bigCount[3] = 0x10;  // 268 million entries in a file of a few bytes
    EXPECT_THROW(Tzor_MrgFile::FromBytes(bigCount), InOutError);
    std::string negative = good;
    negative[7] = '\x80';
    EXPECT_THROW(Tzor_MrgFile::FromBytes(negative), InOutError);
    EXPECT_THROW(Tzor_MrgFile::FromBytes(good.substr(0, 20)), InOutError);
    EXPECT_THROW(Tzor_MrgFile::FromBytes("\x01\x00"), InOutError);
}

TEST_F(ArchiveTest, NamesWithoutAnIndexRecordAreNotEntries) {
    // The name block may list more or fewer names than there are index records.
    struct Case {
        int32_t records;
        const char* block;
        std::vector<std::pair<const char*, const char*>> found;  // name -> entry bytes, or absent
    } cases[] = {
        {2, "a\r\nb\r\nc\r\nd", {{"a", "0"}, {"b", "1"}, {"c", nullptr}, {"d", nullptr}}},
        {3, "a\r\nb", {{"a", "0"}, {"b", "1"}, {"c", nullptr}}},
        {1, "a\r\nb", {{"a", "0"}, {"b", nullptr}}},
    };
    for (const auto& c : cases) {
        std::string bytes, block = c.block;
        fixtures::PutInt32(bytes, c.records);
        fixtures::PutInt32(bytes, static_cast<int32_t>(block.size()));
        for (int i = 0; i < c.records; ++i) {
            fixtures::PutInt32(bytes, 1);
            fixtures::PutInt32(bytes, i);
            fixtures::PutInt32(bytes, 0);
            bytes.push_back('\0');
        }
        bytes += block + "0123";
        auto a = Tzor_MrgFile::FromBytes(bytes);
        for (const auto& [name, content] : c.found) {
            const int32_t e = a->IndexOf(name);
            if (content) {
                EXPECT_EQ(a->ReadEntry(e), content) << c.block << " " << name;
            } else {
                EXPECT_EQ(e, -1) << c.block << " " << name;
            }
        }
        // Every record stays readable by number, named or not.
        EXPECT_EQ(a->ReadEntry(c.records - 1), std::string(1, char('0' + c.records - 1))) << c.block;
    }
}

TEST_F(ArchiveTest, EntriesOutsideTheFileAreInvalidAndTheRestStillRead) {
    std::string bytes = BuildMrg({{"a", "1234"}, {"b", "5678"}, {"c", "9"}});
    // Entry a claims 2 GB; entry b starts before the data area.
    bytes[8 + 3] = 0x7F;
    bytes[8 + 13 + 4] = '\xF0';
    bytes[8 + 13 + 5] = bytes[8 + 13 + 6] = bytes[8 + 13 + 7] = '\xFF';
    auto a = Tzor_MrgFile::FromBytes(bytes);
    for (int32_t e : {0, 1}) {
        EXPECT_EQ(a->EntrySize(e), -1);
        EXPECT_TRUE(a->ReadEntry(e).empty());
    }
    EXPECT_EQ(a->ReadEntry(a->IndexOf("c")), "9");
}

TEST_F(ArchiveTest, OpensReadOnlyFilesAndNamesWithOrWithoutTheRoot) {
    fs::path file = root / "share" / "pic" / "Items.mrg";
    Write(file, BuildMrg({{"sword", "blade"}}));
    fs::permissions(file, fs::perms::owner_read);
    fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    for (std::string name : {std::string("Pic\\items.mrg"), DataRoot() + "Pic\\items.mrg", std::string("pic/ITEMS.mrg")}) {
        Tzor_MrgFile a(name);
        EXPECT_EQ(a.ReadEntry(a.IndexOf("Sword")), "blade") << name;
        EXPECT_EQ(fs::path(a.Path()), file) << name;
    }
    EXPECT_THROW(Tzor_MrgFile("..\\vizud\\x.mrg"), InOutError);
    EXPECT_THROW(Tzor_MrgFile("/etc/passwd"), InOutError);
    EXPECT_THROW(Tzor_MrgFile("pic"), InOutError);  // a folder
}

TEST(ArchiveRoots, FollowTheVizudRule) {
    struct Case {
        const char* folder;
        const char* data;
        const char* program;
    } cases[] = {
        {"/games/Game/Vizud/bin/", "/games/Game/share/", "/games/Game/vizud/"},
        {"/opt/ql/VIZUD/", "/opt/ql/share/", "/opt/ql/vizud/"},
        {"/opt/MyVizudGame", "/opt/My" "share/", "/opt/My" "vizud/"},
        {"/opt/qinglan/", "/opt/qinglan/", "/opt/qinglan/"},
    };
    const std::string data = DataRoot(), program = ProgramRoot();
    // None of these folders exists, so their names are taken as the rule gives them.
    for (const auto& c : cases) {
        ResolveRoots(c.folder);
        EXPECT_EQ(DataRoot(), c.data) << c.folder;
        EXPECT_EQ(ProgramRoot(), c.program) << c.folder;
    }
    SetRoots(data.empty() ? "." : data, program.empty() ? "." : program);
}

TEST_F(ArchiveTest, ResolveRootsTakesTheFoldersAsTheyAreOnDisk) {
    fs::create_directories(root / "inst" / "Vizud" / "bin");
    fs::create_directories(root / "inst" / "Share");
    ResolveRoots((root / "inst" / "Vizud" / "bin").string());
    EXPECT_EQ(DataRoot(), (root / "inst" / "Share").string() + "/");
    EXPECT_EQ(ProgramRoot(), (root / "inst" / "Vizud").string() + "/");
    ResolveRoots((root / "inst").string());
    EXPECT_EQ(DataRoot(), ProgramRoot());
}

TEST_F(ArchiveTest, MigrationMovesOnlyVerifiedCopies) {
    fs::path old = root / "vizud";
    Write(old / "pic" / "abc", "moved");
    Write(old / "pic" / "ab", "short name stays");
    Write(old / "Dat" / "item3.dat", "table");
    fs::create_directories(old / "Dat" / "sub");
    Write(old / "sound" / "boom.wav", "no destination");  // share/sound is missing: the file must survive
    Write(old / "font" / "tatpc1.jpc", "glyphs");
    fs::create_directories(root / "share" / "pic");
    fs::create_directories(root / "share" / "DAT");
    fs::create_directories(root / "share" / "font");
    Write(root / "share" / "font" / "tatpc1.jpc", "older glyphs");

    MigrateDataFolders();

    std::string s;
    EXPECT_TRUE(platform::ReadWholeFile(root / "share" / "pic" / "abc", s));
    EXPECT_EQ(s, "moved");
    EXPECT_FALSE(fs::exists(root / "share" / "pic" / "ab"));
    EXPECT_TRUE(fs::exists(old / "pic" / "ab"));  // the folder stays with what it still holds
    EXPECT_TRUE(platform::ReadWholeFile(root / "share" / "DAT" / "item3.dat", s));
    EXPECT_EQ(s, "table");
    EXPECT_FALSE(fs::exists(old / "Dat" / "item3.dat"));
    EXPECT_TRUE(fs::exists(old / "Dat" / "sub"));
    EXPECT_TRUE(platform::ReadWholeFile(old / "sound" / "boom.wav", s));
    EXPECT_EQ(s, "no destination");
    EXPECT_TRUE(platform::ReadWholeFile(root / "share" / "font" / "tatpc1.jpc", s));
    EXPECT_EQ(s, "glyphs");
    EXPECT_FALSE(fs::exists(old / "font"));
}

// The disk fills while a file is copied over one of the same name: both stay as they were.
TEST_F(ArchiveTest, AFullDiskDuringMigrationLosesNeitherFile) {
    fs::path old = root / "vizud";
    Write(old / "font" / "tatpc1.jpc", "new glyphs");
    Write(root / "share" / "font" / "tatpc1.jpc", "older glyphs");
    platform::SetWriteFault([](platform::WriteStep step, const fs::path&) {
        return step == platform::WriteStep::Write ? ENOSPC : 0;
    });
    MigrateDataFolders();
    platform::SetWriteFault({});
    std::string s;
    EXPECT_TRUE(platform::ReadWholeFile(root / "share" / "font" / "tatpc1.jpc", s));
    EXPECT_EQ(s, "older glyphs");
    EXPECT_TRUE(platform::ReadWholeFile(old / "font" / "tatpc1.jpc", s));
    EXPECT_EQ(s, "new glyphs");
}

TEST_F(ArchiveTest, NoMigrationOutsideAVizudFolder) {
    fs::create_directories(root / "plain" / "pic");
    Write(root / "plain" / "pic" / "abc", "x");
    SetRoots(root / "share", root / "plain");
    fs::create_directories(root / "share" / "pic");
    MigrateDataFolders();
    EXPECT_TRUE(fs::exists(root / "plain" / "pic" / "abc"));
}

}  // namespace
