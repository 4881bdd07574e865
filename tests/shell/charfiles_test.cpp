/*
 * Saves and loads one character's files (option record, keep flags, lists, notices, panel layout,
 * custom music) and checks what comes back. A test puts values into the options object, the panel
 * and the music globals, saves, changes the memory or the bytes on disk, then loads and compares.
 * Panel, stage controller and music globals are state shared with the code under test, so they
 * must be prepared before the load that uses them. Option messages are counted in the transport's
 * queue, which keeps what earlier steps left until it is cleared.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <utility>

#include "base/bytes.h"
#include "base/gbk.h"
#include "hud/zor_controlform.h"
#include "net/error_log.h"
#include "media/b_musicctrl.h"
#include "platform/files.h"
#include "shell/charfiles.h"
#include "shell/gameset_fixture.h"
#include "shell/zor_stagectrl.h"
#include "world/zor_man.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t Id = 4711;
// The id padded to ten digits, as the gn3, xan, Die, Killer and bk file names carry it. The Menu
// and music files use the plain 4711 instead, so the two forms can't be swapped.
const std::string Id10 = "0000004711";

// Options the option file keeps (80 follows the reconnection password, 14, 15, 59 and 92..94 are not kept).
bool Kept(int n) { return !(n == 14 || n == 15 || n == 59 || n == 80 || n >= 92); }

// Low byte first, the form of the counts that head the binary lists: U16(2) gives 02 00. Bits
// above the sixteenth are dropped.
std::string U16(int v) { return bytes::Of({v & 0xFF, (v >> 8) & 0xFF}); }

// A length byte, the text, then zeros up to a fixed capacity + 1 bytes: ShortString("ab", 2) is 02
// 61 62, and "Friend" with 16 takes 17 bytes. The text must fit the capacity, since the length
// byte is taken before resize would cut it.
std::string ShortString(const std::string& text, size_t capacity) {
    std::string s(1, static_cast<char>(text.size()));
    s += text;
    s.resize(capacity + 1, '\0');
    return s;
}

class CharFilesTest : public GameSetTest {
protected:
    void SetUp() override {
        // The base comes first because it sets the roots that the folder below belongs to. Without
        // that folder Gn3PathFor answers with the work folder, as the last test shows.
        GameSetTest::SetUp();
        MakePrlFolder();
        // These are globals, not members of the options object, so a value from an earlier test
        // would still be there.
        CustomMusicOn = false;
        CustomMusicName.clear();
    }
    fs::path Gn3() const { return set->Gn3PathFor(Id); }
    // Fills every kept value with something other than its default.
    void FillDistinctValues() {
        set->MusicOn = 1;
        for (int n = 0; n < 95; ++n) set->Options[static_cast<size_t>(n)] = static_cast<uint8_t>((n * 7 + 3) % 5);
        // Options 1..13 are the channels of options 16..28 in channel order; the file keeps them once.
        const int channelOrder[13] = {16, 23, 17, 19, 20, 21, 18, 22, 24, 25, 26, 27, 28};
        // Reads only options 16..28 and writes only 1..13, so no copied value is overwritten
        // before it is used. Channel 3, for instance, takes option 17.
        for (int c = 1; c <= 13; ++c) set->Options[static_cast<size_t>(c)] = set->Options[static_cast<size_t>(channelOrder[c - 1])];
        set->CommandPage = 4;
        // Runs from -28000 (page 0, entry 7) to 8000 (page 8, entry 0), so it fits 16 bits and has
        // both signs. Page index 3, which CommandPage 4 selects, starts with 3000 and -1000.
        for (int p = 0; p < 9; ++p)
            for (int e = 0; e < 8; ++e) set->CommandPages[p][e] = static_cast<int16_t>(p * 1000 - e * 4000);
        // The product passes 16 bits from i = 14 on (15 * 4660 = 69900) and the cast wraps it to
        // 4364, so high and low bytes both vary.
        for (int i = 0; i < 30; ++i) set->NoteColors[i] = static_cast<uint16_t>(0x1234 * (i + 1));
        for (int i = 0; i < 600; ++i) set->ResourceKeepFlags[i] = static_cast<uint8_t>(i % 3 == 0);
        set->BkList = {"first", "second"};
        set->DeathNotes = {"old death", "new death"};
        set->KillNotes = {"a kill"};
        CustomMusicOn = true;
        CustomMusicName = "fight3";
    }
    Made<Tzor_ControlForm> panel;
};

}  // namespace

TEST_F(CharFilesTest, SaveThenLoadGivesBackEveryKeptValueAndOptionEightySeven) {
    FillDistinctValues();
    set->SetOption(87, 1);
    set->SetOption(80, 1);
    panel->SetChatChannel(5, "x");
    panel->heightState = 1;
    panel->layoutState = 2;
    panel->sysButtons[0].state = 1;
    set->SaveToFile(Gn3(), Id);
    // 492 bytes of option record followed by 600 keep flags of one byte each.
    EXPECT_EQ(fs::file_size(Gn3()), 1092u);

    // The options have one record, which a second object empties: keep what was saved to compare.
    const std::array<uint8_t, Tzor_GameSet::OptionCount> saved = set->Options;
    Tzor_GameSet fresh;
    Tzor_GameSet* loaded = &fresh;
    loaded->workFolder = set->workFolder;
    // Puts a new panel in place, so the state checked below can only come from the files. From
    // here on the panel is reached through the<Tzor_ControlForm>(), not through the fixture's
    // member.
    make<Tzor_ControlForm>();
    CustomMusicOn = false;
    CustomMusicName.clear();
    loaded->LoadFromFile(loaded->Gn3PathFor(Id), Id);

    for (int n = 0; n < 95; ++n)
        if (Kept(n)) {
            EXPECT_EQ(loaded->Option(n), saved[static_cast<size_t>(n)]) << "option " << n;
        }
    EXPECT_EQ(loaded->Option(87), 1);
    EXPECT_EQ(loaded->Option(80), 0);  // no reconnection password this run
    EXPECT_EQ(loaded->MusicOn, 1);
    EXPECT_EQ(loaded->CommandPage, 4);
    EXPECT_EQ(loaded->CommandPages, set->CommandPages);
    EXPECT_EQ(loaded->NoteColors, set->NoteColors);
    EXPECT_EQ(loaded->ResourceKeepFlags, set->ResourceKeepFlags);
    // Only the saving side needs this call: loading a file rebuilds the discard list by itself.
    set->RebuildDiscardList();
    EXPECT_FALSE(loaded->DiscardList.empty());
    EXPECT_EQ(loaded->DiscardList, set->DiscardList);
    EXPECT_EQ(loaded->BkList, set->BkList);
    EXPECT_EQ(loaded->DeathNotes, set->DeathNotes);
    EXPECT_EQ(loaded->KillNotes, set->KillNotes);
    EXPECT_TRUE(CustomMusicOn);
    EXPECT_EQ(CustomMusicName, "fight3");
    Tzor_ControlForm& p = the<Tzor_ControlForm>();
    EXPECT_EQ(p.chatChannel, 5);
    // The "x" given to SetChatChannel is not what returns; the caption is derived from the channel
    // number on loading.
    EXPECT_EQ(p.chatChannelCaption, "队伍交谈"_gbk);
    EXPECT_EQ(p.commandButtons[0].commandCode, 3000);
    // The entry behind this button is 3000 - 4000 = -1000; a negative command reaches the button
    // as -1, while the page itself keeps -1000.
    EXPECT_EQ(p.commandButtons[1].commandCode, -1);
    EXPECT_EQ(p.heightState, 1);
    EXPECT_EQ(p.layoutState, 2);
    // Only button 0 was set before saving. One stored state serves the whole row, so all buttons
    // get it.
    for (const auto& b : p.sysButtons) EXPECT_EQ(b.state, 1);
    EXPECT_EQ(Sent().size(), 2u);  // the two option messages
}

TEST_F(CharFilesTest, OptionRecordLayout) {
    set->SetDefaults();
    set->SetOption(78, 1);
    set->SetOption(84, 0);
    set->SetOption(80, 1);
    set->SetOption(17, 0);  // channel 3
    set->CommandPages[8][7] = -2;
    set->NoteColors[29] = 0xBEEF;
    panel->SetChatChannel(6, "");
    set->SaveToFile(Gn3(), Id);
    std::string f;
    ASSERT_TRUE(platform::ReadWholeFile(Gn3(), f));
    ASSERT_EQ(f.size(), 1092u);
    // Byte 2 is the chat channel and channel c sits at byte c + 2, so channel 3 (option 17) is
    // byte 5. Byte 133 is the command page. The 72 page entries take four bytes each from 136,
    // which puts entry [8][7] at 136 + 71 * 4 = 420, where -2 is sign-extended to FE FF FF FF. The
    // colours follow from 424, two bytes each, low byte first, the last at 482.
    struct Case {
        size_t offset;
        int value;
    } cases[] = {{2, 6},   {3, 1},  {5, 0},   {10, 0},  {16, 1},  {52, 1},   {71, 0},   {73, 1},  {76, 0},
                 {77, 1},  {80, 1}, {81, 0},  {102, 1}, {133, 1}, {134, 0},  {423, 0xFF}, {420, 0xFE},
                 {482, 0xEF}, {483, 0xBE}, {484, 1}, {490, 7}, {491, 0}};
    // Without the cast a signed char would turn 0xFF into -1 and the comparison would fail.
    for (const Case& c : cases) EXPECT_EQ(static_cast<uint8_t>(f[c.offset]), c.value) << "byte " << c.offset;
    EXPECT_EQ(bytes::GetI32(f, 136), 1000);
}

TEST_F(CharFilesTest, OptionEightyFollowsTheReconnectionPasswordNotTheFile) {
    set->SetDefaults();
    set->SaveToFile(Gn3(), Id);
    Tzor_StageCtrl& stage = make<Tzor_StageCtrl>();
    stage.reconnectPassword = "again";
    set->LoadFromFile(Gn3(), Id);
    EXPECT_EQ(set->Option(80), 1);
    stage.reconnectPassword.clear();
    // Same file as the load before; only the password has changed, and the option follows it.
    set->LoadFromFile(Gn3(), Id);
    EXPECT_EQ(set->Option(80), 0);
    destroy<Tzor_StageCtrl>();
}

// Option 72 is the witness here: 1 in the file and 9 in memory, so the value after a load tells
// whether the record was applied.
TEST_F(CharFilesTest, ShortOrDamagedOptionFiles) {
    set->SetDefaults();
    set->SetOption(72, 1);
    set->SaveToFile(Gn3(), Id);
    std::string whole;
    ASSERT_TRUE(platform::ReadWholeFile(Gn3(), whole));

    // Cut inside the record or inside a flag block: nothing applied, nothing sent.
    for (size_t size : {size_t{0}, size_t{491}, size_t{600}, size_t{1091}}) {
        // Earlier loads may have queued messages; without this the emptiness check would count
        // them.
        ClearSent();
        set->SetOption(72, 9);
        dir.Write("data/prlfile/gn3" + Id10 + ".prl", whole.substr(0, size));
        set->LoadFromFile(Gn3(), Id);
        EXPECT_EQ(set->Option(72), 9) << size;
        EXPECT_TRUE(Sent().empty()) << size;
    }

    // The record alone loads; the keep flags stay as they were.
    set->ResourceKeepFlags.fill(7);
    dir.Write("data/prlfile/gn3" + Id10 + ".prl", whole.substr(0, 492));
    set->LoadFromFile(Gn3(), Id);
    EXPECT_EQ(set->Option(72), 1);
    EXPECT_EQ(set->ResourceKeepFlags[599], 7);

    // A command page outside 1..9 or an entry beyond 16 bits falls back to the defaults.
    for (auto [offset, bad] : {std::pair{size_t{133}, std::string(1, '\0')}, std::pair{size_t{133}, std::string(1, '\x0A')},
                               std::pair{size_t{140}, bytes::Of({0, 0x80, 0, 0})}}) {
        std::string damaged = whole;
        damaged.replace(offset, bad.size(), bad);
        damaged[72] = 0;  // option 79 off in the file; on by default
        dir.Write("data/prlfile/gn3" + Id10 + ".prl", damaged);
        ClearSent();
        set->LoadFromFile(Gn3(), Id);
        // One bad field rejects the whole record: option 79 is off in the file, yet it returns as
        // on.
        EXPECT_EQ(set->Option(79), 1) << offset;
        EXPECT_EQ(set->CommandPages[0][0], 1000);
        EXPECT_EQ(set->CommandPage, 1);
        EXPECT_EQ(Sent().size(), 2u);
    }
}

// A missing file means a new character and brings defaults and messages. A file that exists but is
// empty is a damaged one and changes nothing.
TEST_F(CharFilesTest, NewCharacterGetsTheDefaultsAndBothMessages) {
    set->ResourceKeepFlags.fill(0);
    set->LoadFromFile(Gn3(), Id);
    EXPECT_EQ(set->Option(1), 1);
    EXPECT_EQ(set->Option(8), 0);
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_TRUE(set->DiscardList.empty());  // not rebuilt without a file
}

TEST_F(CharFilesTest, NoticesKeepTheFiftyNewestInTheirOrder) {
    set->SetDefaults();
    for (int i = 0; i < 51; ++i) set->DeathNotes.push_back("death " + std::to_string(i));
    set->KillNotes = {std::string(300, 'k')};
    set->SaveToFile(Gn3(), Id);
    // A two-byte count, then 50 records of a length byte and 255 characters. The oldest note is at
    // the front, so "death 0" is the one dropped.
    EXPECT_EQ(fs::file_size(Prl("Die" + Id10 + ".note")), 2u + 50 * 256);

    set->LoadFromFile(Gn3(), Id);
    ASSERT_EQ(set->DeathNotes.size(), 50u);
    EXPECT_EQ(set->DeathNotes.front(), "death 1");
    EXPECT_EQ(set->DeathNotes.back(), "death 50");
    EXPECT_EQ(set->KillNotes, (std::vector<std::string>{std::string(255, 'k')}));

    // An empty list leaves no file.
    set->KillNotes.clear();
    // The first save wrote a Killer file, so this one has to delete it; left behind, it would
    // bring the old note back on the next load.
    set->SaveToFile(Gn3(), Id);
    EXPECT_FALSE(fs::exists(Prl("Killer" + Id10 + ".note")));
}

TEST_F(CharFilesTest, LoadingAgainReplacesTheListsInsteadOfAddingToThem) {
    // Each block entry is a four-byte signed number, low byte first, and 17 bytes that don't show
    // in the result: 39 30 00 00 is 0x3039 = 12345, and four FF bytes are -1.
    dir.Write("data/prlfile/xan" + Id10 + ".stp", U16(2) + bytes::Of({0x39, 0x30, 0, 0}) + std::string(17, 'x') +
                                                      bytes::Of({0xFF, 0xFF, 0xFF, 0xFF}) + std::string(17, 'x'));
    dir.Write("data/prlfile/xan0" + Id10 + ".frd",
              U16(1) + ShortString("ab", 2) + ShortString("Friend", 16) + bytes::Of({0x2D, 1, 0, 0}) + std::string(21, '\0'));
    set->DeathNotes = {"x"};
    // Saving leaves the block and friend files alone, even though both lists are still empty in
    // memory; the loads below find them intact.
    set->SaveToFile(Gn3(), Id);
    for (int round = 0; round < 2; ++round) {
        set->LoadFromFile(Gn3(), Id);
        EXPECT_EQ(set->BlockList, (std::vector<std::string>{"12345", "-1"}));
        EXPECT_EQ(set->FriendNames, (std::vector<std::string>{"Friend"}));
        EXPECT_EQ(set->FriendGroups, (std::vector<std::string>{"ab"}));
        EXPECT_EQ(set->FriendValues, (std::vector<std::string>{"301"}));
        EXPECT_EQ(set->DeathNotes, (std::vector<std::string>{"x"}));
    }
}

TEST_F(CharFilesTest, OldTextListsAndThePlayerDirectory) {
    Made<Tzor_PlayerManager> players;
    players->players = {{250, "Staff"}, {9000, "Known"}};
    Tzor_StageCtrl& stage = make<Tzor_StageCtrl>();
    // The number is what stands before the first star, without leading blanks. A line with no star
    // is dropped.
    dir.Write("data/prlfile/xan" + Id10 + ".txt", "  777*note\r\nno star\r\n   \r\n12*3*4\r\n");
    // Names are trimmed and looked up regardless of case, but keep their spelling: KNOWN gets
    // 9000, an unknown name 0. "staff" is left out, and so is the last name with its 17
    // characters.
    dir.Write("data/prlfile/xan0" + Id10 + ".txt",
              "Stranger\r\nstaff\r\n  KNOWN \r\n\r\nabcdefghijklmnopq\r\n");
    set->LoadFromFile(Gn3(), Id);
    EXPECT_EQ(set->BlockList, (std::vector<std::string>{"777", "12"}));
    EXPECT_EQ(set->FriendNames, (std::vector<std::string>{"Stranger", "KNOWN"}));
    EXPECT_EQ(set->FriendValues, (std::vector<std::string>{"0", "9000"}));
    EXPECT_EQ(set->FriendGroups, (std::vector<std::string>{"__", "__"}));

    // The binary friend list: a name of more than 16 bytes by its length byte is skipped, staff too;
    // names pass through the stage controller's masking.
    std::string frd = U16(3);
    frd += ShortString("g", 2) + ShortString("Kn own", 16) + bytes::Of({5, 0, 0, 0}) + std::string(21, '\0');
    std::string tooLong = ShortString("g", 2) + ShortString("x", 16) + bytes::Of({5, 0, 0, 0}) + std::string(21, '\0');
    // The group takes bytes 0..2, so byte 3 is the length byte of the name.
    tooLong[3] = 17;
    frd += tooLong;
    frd += ShortString("g", 2) + ShortString("Staff", 16) + bytes::Of({5, 0, 0, 0}) + std::string(21, '\0');
    dir.Write("data/prlfile/xan0" + Id10 + ".frd", frd);
    // The text list still lies beside the .frd file; the binary one wins, otherwise Stranger and
    // KNOWN would be back.
    set->LoadFromFile(Gn3(), Id);
    ASSERT_EQ(set->FriendNames.size(), 1u);
    EXPECT_NE(set->FriendNames[0], "Kn own") << "the blank is masked";
    EXPECT_EQ(set->FriendNames[0], stage.MaskNameChars("Kn own"));
    EXPECT_EQ(set->FriendValues, (std::vector<std::string>{"5"}));
    destroy<Tzor_StageCtrl>();
}

TEST_F(CharFilesTest, PanelLayoutComesBackAsSaved) {
    // The four bytes of the Menu file are panel height, shortcut rows, button state and layout, in
    // that order.
    struct Case {
        std::string file;
        uint8_t height, rows, buttons, layout;
    } cases[] = {
        {bytes::Of({1, 1, 1, 2}), 1, 1, 1, 2},
        {bytes::Of({0, 1, 0, 0}), 0, 1, 0, 0},
        {bytes::Of({1, 0, 1, 1}), 1, 0, 1, 1},
        {bytes::Of({0, 0, 0, 9}), 0, 0, 0, 1},  // no such layout: the panel keeps its own
    };
    set->SetDefaults();
    set->SaveToFile(Gn3(), Id);
    for (const Case& c : cases) {
        // Gives the panel a known layout to fall back on. In the last case 9 is refused and this 1
        // stays, while the three bytes before it still apply.
        panel->layoutState = 1;
        dir.Write("data/prlfile/Menu4711.set", c.file);
        set->LoadFromFile(Gn3(), Id);
        EXPECT_EQ(panel->heightState, c.height);
        EXPECT_EQ(panel->shortcutRowsState, c.rows);
        for (const auto& b : panel->sysButtons) EXPECT_EQ(b.state, c.buttons);
        EXPECT_EQ(panel->layoutState, c.layout);
    }
}

TEST_F(CharFilesTest, ACutFileEndsTheLoadingThere) {
    set->SetDefaults();
    CustomMusicOn = true;
    CustomMusicName = "sea";
    set->SaveToFile(Gn3(), Id);
    CustomMusicOn = false;
    // The count promises two notes but only one record follows. The complete one is not kept
    // either.
    dir.Write("data/prlfile/Die" + Id10 + ".note", U16(2) + ShortString("one", 255));
    set->LoadFromFile(Gn3(), Id);
    EXPECT_TRUE(set->DeathNotes.empty());
    EXPECT_FALSE(CustomMusicOn);  // the music file after it is not read
    // Names are found whatever their case on disk.
    fs::rename(Prl("Die" + Id10 + ".note"), Prl("junk"));
    // With the Die file gone rather than cut, loading goes on to the music file.
    fs::rename(Prl("music4711.set"), Prl("MUSIC4711.SET"));
    set->LoadFromFile(Gn3(), Id);
    EXPECT_TRUE(CustomMusicOn);
    EXPECT_EQ(CustomMusicName, "sea");
}

TEST_F(CharFilesTest, AHandedOverLinkTalksOnTheFirstChannelOnly) {
    set->SetDefaults();
    panel->SetChatChannel(3, "");
    set->SaveToFile(Gn3(), Id);
    commute->SetOnSecondLink();
    set->LoadFromFile(Gn3(), Id);
    EXPECT_EQ(panel->chatChannel, 0);
    EXPECT_EQ(panel->chatChannelCaption, "千里传音"_gbk);
    // The load above changed only the panel, not the file, so the saved channel 3 is still there
    // to return.
    commute->SetRestrictedMode(true);
    set->LoadFromFile(Gn3(), Id);
    EXPECT_EQ(panel->chatChannel, 3);
}

// The saved chat-send channel comes back as it was, with the caption of its channel: the table's names
// for 0..6, its own for 8, none for 7 and for a number the panel has no channel of.
TEST_F(CharFilesTest, TheSavedChatChannelComesBackWithItsCaption) {
    const std::pair<uint8_t, std::string> cases[] = {
        {0, "千里传音"_gbk}, {6, "好友交谈"_gbk}, {7, ""}, {8, "天外飞仙"_gbk}, {9, ""}, {200, ""},
    };
    for (const auto& [channel, caption] : cases) {
        // Converted to int because a uint8_t would be printed as a character.
        SCOPED_TRACE(int(channel));
        set->SetDefaults();
        panel->SetChatChannel(channel, "x");
        set->SaveToFile(Gn3(), Id);
        panel->SetChatChannel(2, "x");
        set->LoadFromFile(Gn3(), Id);
        EXPECT_EQ(panel->chatChannel, channel);
        EXPECT_EQ(panel->chatChannelCaption, caption);
    }
}

// A save that cannot write (a read-only data folder, a full disk) keeps every old file whole and says
// which file and why; the caller logs it.
TEST_F(CharFilesTest, ASaveThatCannotWriteKeepsTheOldFilesAndSaysWhich) {
    FillDistinctValues();
    ASSERT_TRUE(set->SaveCharacterFiles(Id));
    // Maps each file name to its content, so comparing two snapshots also reveals a file added or
    // removed, such as a leftover from a half-done write.
    auto snapshot = [this] {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir / "data" / "prlfile"))
            files[e.path().filename().string()] = dir.Read(e.path());
        return files;
    };
    const auto before = snapshot();
    ASSERT_GE(before.size(), 4u);
    // Memory must differ from the disk now; otherwise a save that did get through would leave the
    // same bytes and go unnoticed.
    set->SetDefaults();
    set->DeathNotes = {"another death"};
    struct Fault {
        platform::WriteStep step;
        int error;
        const char* reason;
    };
    for (const Fault f : {Fault{platform::WriteStep::Create, EROFS, "Read-only file system"},
                          Fault{platform::WriteStep::Write, ENOSPC, "No space left on device"}}) {
        // The hook returns an errno for the step that is to fail and 0 to let the others pass.
        platform::SetWriteFault([f](platform::WriteStep s, const fs::path&) { return s == f.step ? f.error : 0; });
        std::string why;
        const bool saved = set->SaveCharacterFiles(Id, &why);
        // Taken out before the checks, since the hook is not tied to this object and would fail
        // later writes too.
        platform::SetWriteFault({});
        EXPECT_FALSE(saved) << f.reason;
        EXPECT_EQ(why, "cannot write " + Gn3().string() + ": " + f.reason);
        EXPECT_EQ(snapshot(), before) << f.reason;
    }
}

// The bk list cannot be written (a folder stands in its place): the save goes on with the files after it,
// and the error log names the file and the reason.
TEST_F(CharFilesTest, AnUnwritableBkListIsLoggedAndTheFilesAfterItAreStillSaved) {
    ErrorLogCapture log;
    // Fills the bk list, the notes and the music, so that there is something to save both at the
    // blocked file and after it.
    FillDistinctValues();
    fs::create_directories(Prl("bk" + Id10 + ".txt"));
    EXPECT_TRUE(set->SaveCharacterFiles(Id));
    EXPECT_TRUE(fs::is_directory(Prl("bk" + Id10 + ".txt")));
    EXPECT_TRUE(fs::is_regular_file(Prl("Die" + Id10 + ".note")));
    EXPECT_TRUE(fs::is_regular_file(Prl("music4711.set")));
    const std::string line = "bk list not saved: cannot write " + Prl("bk" + Id10 + ".txt").string() + ": Is a directory";
    EXPECT_EQ(log.Count(line), 1u) << log.Text();
    EXPECT_EQ(log.Count("cannot write"), 1u) << log.Text();
}

// The folder cannot be made (a file stands in its place): nothing is written, and the reason names it.
TEST_F(GameSetTest, ASaveWhoseFolderCannotBeMadeWritesNothingAndSaysSo) {
    dir.Write("data/prlfile", "not a folder");
    set->SetDefaults();
    std::string why;
    EXPECT_FALSE(set->SaveCharacterFiles(Id, &why));
    EXPECT_EQ(why, "Cannot create " + (dir / "data" / "prlfile").string());
    EXPECT_EQ(dir.Read(dir / "data" / "prlfile"), "not a folder");
    // A failed folder doesn't send the save back to the work folder.
    EXPECT_FALSE(fs::exists(dir / "work" / ("gn3" + Id10 + ".prl")));
}

TEST_F(GameSetTest, FirstSaveMakesTheFolderAndMovesTheOldListsIntoIt) {
    dir.Write("work/xan" + Id10 + ".stp", U16(1) + bytes::Of({1, 0, 0, 0}) + std::string(17, '\0'));
    dir.Write("work/xan0" + Id10 + ".frd", U16(0));
    set->SetDefaults();
    // The path depends on the state of the disk: work folder now, prlfile after the first save.
    // Ask for it again after saving instead of keeping it.
    EXPECT_EQ(set->Gn3PathFor(Id), dir / "work" / ("gn3" + Id10 + ".prl"));
    ASSERT_TRUE(set->SaveCharacterFiles(Id));
    EXPECT_TRUE(fs::exists(Prl("gn3" + Id10 + ".prl")));
    EXPECT_TRUE(fs::exists(Prl("xan" + Id10 + ".stp")));
    EXPECT_TRUE(fs::exists(Prl("xan0" + Id10 + ".frd")));
    EXPECT_FALSE(fs::exists(dir / "work" / ("xan" + Id10 + ".stp")));
    EXPECT_EQ(set->Gn3PathFor(Id), Prl("gn3" + Id10 + ".prl"));
    set->LoadFromFile(set->Gn3PathFor(Id), Id);
    EXPECT_EQ(set->BlockList, (std::vector<std::string>{"1"}));
}
