// What a game master sees: the monitored record in the attribute view and the monitor log, the
// life-skill record line, the locked-player list, the combat-count table and the address notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/form3.h"
#include "featurewin/quen_gmlists.h"
#include "handlers/gm_monitor.h"
#include "handlers/routing.h"
#include "media/zor_file.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "ui/zor_menuhandler.h"

namespace {

// Feeds hand-built binary records to the game-master formatters and message handlers and checks
// the lines, log file and notices that come out. The free helpers write little-endian bytes and
// turn GBK output into UTF-8, so the expected text can stand in the source as it reads. Some tests
// call a formatter directly; the others go through RouteMessage with a message number and then
// look up the window it opened. The role's gameMaster flag, the form's monitoring settings and the
// data root are shared state, so a test sets them before it routes its message.
std::string GmB(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

std::string GmLifeSkill(uint8_t grade, uint8_t skill, uint16_t level, int32_t experience) {
    std::string r = GmB({grade, skill});
    bytes::PutU16(r, level);
    bytes::PutI32(r, experience);
    return r;
}

// Overwrites two bytes in place, low byte first. The string must already reach past at + 1, since
// indexing does not grow it.
void GmPut16(std::string& r, size_t at, uint16_t v) {
    r[at] = static_cast<char>(v & 0xFF);
    r[at + 1] = static_cast<char>(v >> 8);
}
// The cast to unsigned makes the shifts well defined for negative values: -5 is stored as FB FF FF
// FF.
void GmPut32(std::string& r, size_t at, int32_t v) {
    for (size_t i = 0; i < 4; ++i) r[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

std::vector<std::string> GmUtf8(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(GbkToUtf8(l));
    return out;
}

// Compares whole lines, so a trailing space in an expected line such as "特殊武功1:601 " has to match
// too.
bool GmHolds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(LifeSkillRecordLine, GradeSkillLevelAndPercentage) {
    struct Case {
        std::string record;
        const char* line;
    };
    // Skill 0 gives an empty line whatever the grade, here 0 and 4. Grade 0 drops the bracketed
    // mark but keeps the skill's name, while skill 12 keeps the mark and shows no name.
    const Case cases[] = {
        {GmLifeSkill(1, 1, 6, 500), "(日)_伐木 等级:6/50%"},
        {GmLifeSkill(0, 0, 6, 500), ""},
        {GmLifeSkill(0, 10, 0, 16), "_捕鱼 等级:0/10%"},
        {GmLifeSkill(3, 11, 16, 3999), "(星)_厨师 等级:16/99%"},
        {GmLifeSkill(2, 12, 1, 250), "(月) 等级:1/100%"},
        {GmLifeSkill(4, 0, 1, 250), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GbkToUtf8(FormatLifeSkillRecord(c.record)), c.line) << c.line;
    // Products that leave 32 bits are an overflow, not a wrapped percentage.
    EXPECT_THROW(FormatLifeSkillRecord(GmLifeSkill(1, 1, 6, 30'000'000)), IntOverflowError);
    // Experience is just 1 here, so it is the level of 65535 that drives the calculation out of
    // range.
    EXPECT_THROW(FormatLifeSkillRecord(GmLifeSkill(1, 1, 65535, 1)), IntOverflowError);
    // A record is 8 bytes: grade, skill, a two-byte level and a four-byte experience. Seven bytes
    // cut the last field short.
    EXPECT_THROW(FormatLifeSkillRecord(GmLifeSkill(1, 1, 6, 5).substr(0, 7)), RangeError);
}

struct GameMasterViews : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_Role> role;
    Made<TQuen_GMForm> gm;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    std::filesystem::path root;

    GameMasterViews() {
        role->gameMaster = 1;
        // The directory carries the running test's name, so tests of this fixture do not see each
        // other's log. It is emptied first because an aborted run may have left a file that would
        // break the "does not exist" check.
        root = std::filesystem::temp_directory_path() /
               ("ql_gm_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        SetRoots(root, root);
    }
    // The two windows are opened by the handlers and not owned by a member of the fixture. They
    // are destroyed here, while manager and role still exist, so the next test's find starts from
    // nothing.
    ~GameMasterViews() override {
        destroy<TQuen_ShowAtrForm>();
        destroy<TQuen_LockForm>();
        std::filesystem::remove_all(root);
    }
    // Binary mode keeps the "\r\n" pairs as written. A missing file also reads as an empty string,
    // so a test that expects an empty log has to check separately that the file exists.
    std::string Log() const {
        std::ifstream in(root / GmMonitorFileName, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Starts from an all-zero record of full length and fills in a few fields at their byte
    // offsets, so whatever a test does not find here reads as zero or empty.
    static std::string Record() {
        std::string r(GmMonitorRecordBytes, '\0');
        GmPut32(r, 0, 42);
        // The name has its length in front: 4 at offset 4, then "Lian" in bytes 5 to 8.
        r[4] = 4;
        r.replace(5, 4, "Lian");
        GmPut32(r, 42, 130);
        GmPut32(r, 187, 120);  // online units: 120 * 900 / 12
        GmPut32(r, 137, -5);
        // Three special arts at entries 2, 5 and 9 of the first table.
        for (auto [k, n] : {std::pair{1, 601}, std::pair{4, 602}, std::pair{8, 603}}) {
            // Entries are 9 bytes apart and k counts from zero. For k = 1 the level 11 goes to
            // offset 377 and the number 601 to offset 383, which is the second entry.
            GmPut16(r, 368 + 9 * size_t(k), uint16_t(10 + k));
            GmPut16(r, 374 + 9 * size_t(k), uint16_t(n));
        }
        r.replace(3712 + 8, 8, GmLifeSkill(1, 1, 6, 500));
        GmPut16(r, 645, 10001);
        r[645 + 4] = 9;
        // Item entries are 5 bytes apart, so this fills the fourth one at offset 660 and leaves
        // the second and third empty.
        GmPut16(r, 645 + 5 * 3, 10002);
        return r;
    }
};

// The same record gives two numberings. The view counts the arts held, so 601 from entry 2 becomes
// art 1; the log keeps the table position, so 601 stays number 2 and number 1 is shown as 0.
TEST_F(GameMasterViews, MonitorRecordFillsTheViewAndNumbersTheArtsItHolds) {
    const GmMonitorLines lines = FormatGmMonitorRecord(Record());
    const std::vector<std::string> view = GmUtf8(lines.view);
    EXPECT_EQ(view[0], "玩家姓名:Lian");
    EXPECT_EQ(view[1], "玩家ID:42");
    EXPECT_TRUE(GmHolds(view, "玩家 X 座标:130"));
    EXPECT_TRUE(GmHolds(view, "累计上线时间:9000"));
    EXPECT_TRUE(GmHolds(view, "錢:-5"));
    EXPECT_TRUE(GmHolds(view, "(日)_伐木 等级:6/50%"));
    for (const char* l : {"特殊武功1:601 ", "特殊武功1等级:11", "特殊武功2:602 ", "特殊武功3等级:18", "=== 拥有武功数量累计:3"})
        EXPECT_TRUE(GmHolds(view, l)) << l;
    // Every item entry is a line, empty ones too; only the two held ones count.
    EXPECT_EQ(view.size(), 27u + 3u + 11u + 1u + 15u + 4u + 1u + 6u + 2u + 400u);
    // The count is 70 although the view holds 470 lines: the 400 item entries are lines, but the
    // two held ones are what enters this sum, beside the three arts.
    EXPECT_EQ(lines.viewLineCount, 64 + 1 + 3 + 2);

    const std::vector<std::string> file = GmUtf8(lines.file);
    EXPECT_EQ(file[0], "玩家姓名：Lian");
    EXPECT_TRUE(GmHolds(file, "錢_-5"));
    EXPECT_TRUE(GmHolds(file, "特殊武功２：601"));
    EXPECT_TRUE(GmHolds(file, "特殊武功１：0"));
    EXPECT_TRUE(GmHolds(file, "特殊武功16等级：0"));
    EXPECT_FALSE(GmHolds(file, "(日)_伐木 等级:6/50%"));
    // The first two item entries by position, whichever they are; then two ideographic-space lines.
    EXPECT_EQ(file[file.size() - 3], ":0   保存度:0");
    // The log takes the entries in table order, so 10002 in the fourth one is not among these two.
    EXPECT_EQ(file[file.size() - 4], ":10001   保存度:9");
    EXPECT_EQ(file.back(), "　");
}

TEST_F(GameMasterViews, MonitorShowsOnlyWholeRecordsForAGameMasterAndLogsUnderTheDataRoot) {
    // One byte short of a whole record: the message is dropped without an exception and no window
    // opens.
    RouteMessage(172, GmB({1}) + Record().substr(0, GmMonitorRecordBytes - 1));
    EXPECT_EQ(find<TQuen_ShowAtrForm>(), nullptr);
    role->gameMaster = 0;
    RouteMessage(172, GmB({1}) + Record());
    EXPECT_EQ(find<TQuen_ShowAtrForm>(), nullptr);

    role->gameMaster = 1;
    RouteMessage(172, GmB({1}) + Record());
    ASSERT_NE(find<TQuen_ShowAtrForm>(), nullptr);
    EXPECT_EQ(find<TQuen_ShowAtrForm>()->lineCount, 70);
    EXPECT_FALSE(std::filesystem::exists(root / GmMonitorFileName));  // not monitoring

    gm->monitoring = true;
    gm->monitorInterval = 0;
    // The temporary stream is closed at the end of this statement, so "old" is on disk before the
    // message arrives. With an interval of 0 the handler leaves the file there but emptied.
    std::ofstream(root / GmMonitorFileName) << "old";
    RouteMessage(172, GmB({1}) + Record());
    EXPECT_TRUE(std::filesystem::exists(root / GmMonitorFileName));
    EXPECT_EQ(Log(), "");

    gm->monitorInterval = 5;
    RouteMessage(172, GmB({1}) + Record());
    RouteMessage(172, GmB({1}) + Record());
    const std::string log = GbkToUtf8(Log());
    // rfind with position 0 tests a prefix: the log must start with the date line, without
    // anything left over from before.
    EXPECT_EQ(log.rfind("今天是", 0), 0u);
    EXPECT_NE(log.find("\r\n⌒⌒⌒"), std::string::npos);
    EXPECT_NE(log.find("玩家姓名：Lian\r\n玩家ID：42\r\n"), std::string::npos);
    // Searching from position 1 skips the heading at the start, so a hit proves that the second
    // message added its own.
    EXPECT_NE(log.find("今天是", 1), std::string::npos);  // appended
}

TEST_F(GameMasterViews, LockListNamesTheReasonAndKeepsWholeEntries) {
    auto entry = [](int32_t id, uint8_t reason, uint16_t left) {
        std::string e;
        bytes::PutI32(e, id);
        e.push_back(char(reason));
        bytes::PutU16(e, left);
        return e;
    };
    // An entry is 7 bytes: id, reason and a two-byte remainder. The three trailing bytes "cut" are
    // no whole entry and are ignored. Reasons 8 and 10 have a text, 13 is shown as its number.
    RouteMessage(156, entry(1001, 8, 30) + entry(1002, 13, 5) + entry(1003, 10, 0) + "cut");
    const auto* list = find<TQuen_LockForm>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GmUtf8(list->lines), (std::vector<std::string>{"1001    check_byte   30", "1002    13   5", "1003    Local 鎖   0"}));
    EXPECT_EQ(list->lineCount, 3);

    destroy<TQuen_LockForm>();
    role->gameMaster = 0;
    RouteMessage(156, entry(1, 1, 1));
    EXPECT_EQ(find<TQuen_LockForm>(), nullptr);
}

TEST_F(GameMasterViews, CombatTableShowsSixPlacesAndTheTotal) {
    // After the first byte come 3-byte entries: a two-byte combat number, low byte first, and a
    // count. The total adds the numbers without multiplying by the counts: 5 + 7 = 12.
    RouteMessage(140, GmB({5, 5, 0, 1, 7, 0, 2}));
    const auto* view = find<TQuen_ShowAtrForm>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GmUtf8(view->lines), (std::vector<std::string>{"获得实战:5 场次1", "获得实战:7 场次2", "获得实战:0 场次0",
                                                            "获得实战:0 场次0", "获得实战:0 场次0", "获得实战:0 场次0", "",
                                                            "获得总实战:12"}));
    EXPECT_EQ(view->lineCount, 8);

    // A damaged table leaves the view as it was.
    EXPECT_THROW(RouteMessage(140, GmB({5, 0x2C, 1, 1})), RangeError);  // 300 combats
    EXPECT_THROW(RouteMessage(140, GmB({5}) + std::string(21, '\1')), RangeError);  // a seventh entry
    EXPECT_EQ(GbkToUtf8(view->lines.back()), "获得总实战:12");

    // The window has to go first, or the find below would still meet the one opened at the start.
    destroy<TQuen_ShowAtrForm>();
    RouteMessage(140, GmB({5}));  // no entry
    role->gameMaster = 0;
    RouteMessage(140, GmB({5, 5, 0, 1}));
    EXPECT_EQ(find<TQuen_ShowAtrForm>(), nullptr);
}

TEST_F(GameMasterViews, AddressNotice) {
    std::string body;
    bytes::PutI32(body, 12);
    RouteMessage(141, body + "10.0.0.9");
    EXPECT_EQ(notes.texts, std::vector<std::string>{"12 IP: 10.0.0.9"});
    // The text follows a four-byte id, and two bytes cannot hold that id.
    EXPECT_THROW(RouteMessage(141, "ab"), RangeError);
}

}  // namespace
