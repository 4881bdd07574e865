// The battle command buttons: which buttons a battle allows, the layout files they are placed from and
// written to, and the skills listed behind the skill commands.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/kesh_fight.h"
#include "media/zor_file.h"
#include "own_role.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "support/tempdir.h"
#include "world/zor_scene.h"

namespace {

// Checks where the battle command buttons are placed, which of them a battle enables and which
// skills each command lists. The layout tests write files of 35 eight-byte records into a
// temporary directory, load them into the fight's buttons and compare the positions or the file
// saved afterwards. The own file is read before the shared one, and the default file serves when
// neither gives a usable layout. The skill tests select skills and a weapon on the role first,
// because the lists are built from both.
constexpr int32_t OwnId = 1234;

// Writes each pair as two 32-bit numbers, low byte first, so a record takes 8 bytes and 1234
// becomes the bytes D2 04 00 00. The shift works on the unsigned value, so the bytes do not depend
// on the sign.
std::string Records(std::initializer_list<std::pair<int32_t, int32_t>> xy) {
    std::string out;
    for (auto [x, y] : xy)
        for (int32_t v : {x, y})
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    return out;
}

// A layout of 35 records: record 0 the owner, record r at (r, 100 + r).
std::string FullLayout(int32_t owner) {
    std::string out = Records({{owner, 77}});
    for (int32_t r = 1; r < 35; ++r) out += Records({{r, 100 + r}});
    return out;
}

struct ButtonBench : ::testing::Test {
    TempDir dir;
    Made<Tzor_Role> role;
    Made<Tzor_ItemTable> items;
    std::vector<std::string> errors;
    TKesh_Fight* fight = nullptr;

    void SetUp() override {
        // Both roots point to the temporary directory, so loading and saving cannot touch real
        // layout files.
        SetRoots(dir.path(), dir.path());
        platform::SetMessageBoxHook([this](const std::string& text, const std::string&) { errors.push_back(text); });
        role->SetOwnId(OwnId);
        role->SetSect(19);
        fight = &make<TKesh_Fight>();
        fight->fighters[0].id = OwnId;
    }
    // The hooks, the write fault and the roots are global. A message box hook left behind would
    // write into the errors of a fixture that is gone.
    void TearDown() override {
        destroy<TKesh_Fight>();
        destroy<Tzor_SceneCtrl>();
        platform::SetWriteFault(nullptr);
        platform::SetMessageBoxHook(nullptr);
        SetRoots({}, {});
        TheCommandButtonHooks() = CommandButtonHooks{};
    }
    // The selected skills of slots 0..14 (the others empty), each learnt at its number mod 1000.
    void Select(const std::map<int32_t, int32_t>& selected) {
        // All fifteen slots are written, so an earlier selection does not linger. Skills learnt by
        // an earlier call stay learnt.
        for (int32_t s = 0; s < 15; ++s) {
            const auto it = selected.find(s);
            ownrole::Select(*role, s, it == selected.end() ? 0 : it->second);
            if (it != selected.end()) role->SetSkill(static_cast<uint16_t>(it->second), it->second % 1000, 0);
        }
    }
    std::filesystem::path OwnFile() const { return dir / "prlfile/Btn1234.prl"; }
    std::pair<int32_t, int32_t> At(size_t r) const { return {fight->buttons[r].x, fight->buttons[r].y}; }
    std::vector<int32_t> Skills(size_t c) const {
        std::vector<int32_t> out;
        // The skill list counts from 1, so the last entry is at skillCount itself and entry 0 is
        // never read.
        for (size_t i = 1; i <= fight->buttons[c].skillCount; ++i) out.push_back(fight->buttons[c].skills[i].skill);
        return out;
    }
};

using P = std::pair<int32_t, int32_t>;

TEST_F(ButtonBench, WithoutOwnOrSharedFileTheDefaultFilePlacesAndTheOwnFileIsWritten) {
    // BtDefine: record 0 foreign, 1..29 set, 30..34 zero, 22..25 zero.
    std::string def = Records({{5, 6}});
    // An x of 0 is enough to make a record empty, even with y at 9. Buttons 22 to 25 then get a
    // row from (30, 400) to (150, 400), and 30 to 33 one from (50, 15) to (182, 15). Button 26
    // goes to (15, 440) although the file places it at (26, 26).
    for (int32_t r = 1; r < 35; ++r) def += (r >= 22 && r <= 25) || r >= 30 ? Records({{0, 9}}) : Records({{r, r}});
    dir.Write("FightDat/BtDefine.dat", def);
    fight->LoadButtonLayout();
    EXPECT_EQ(At(1), P(1, 1));
    EXPECT_EQ(At(22), P(30, 400));
    EXPECT_EQ(At(25), P(150, 400));
    EXPECT_EQ(At(26), P(15, 440));
    EXPECT_EQ(At(30), P(50, 15));
    EXPECT_EQ(At(33), P(182, 15));
    EXPECT_EQ(At(34), P(700, 370));
    EXPECT_TRUE(errors.empty());
    const std::string own = dir.Read(OwnFile());
    ASSERT_EQ(own.size(), 280u);
    // The foreign owner 5 is replaced by the own id while the second number of that record, 6, is
    // kept. The file also holds the positions after the fixed places were filled in, as button 22
    // shows.
    EXPECT_EQ(own.substr(0, 8), Records({{OwnId, 6}}));
    EXPECT_EQ(own.substr(8 * 22, 8), Records({{30, 400}}));
}

TEST_F(ButtonBench, AForeignOwnFileGivesOnlyItsFirstRecordAndIsNotRewritten) {
    const std::string foreign = FullLayout(999);
    dir.Write("prlfile/Btn1234.prl", foreign);
    dir.Write("FightDat/Button.dat", FullLayout(OwnId));  // not read: the own file exists
    std::string def = Records({{0, 0}});
    for (int32_t r = 1; r < 35; ++r) def += Records({{500 + r, 1}});
    dir.Write("FightDat/BtDefine.dat", def);
    fight->LoadButtonLayout();
    // 505 comes from the default file; the shared file would have given (5, 105).
    EXPECT_EQ(At(5), P(505, 1));
    EXPECT_EQ(dir.Read(OwnFile()), foreign);
}

TEST_F(ButtonBench, OwnFilePlacesAllButtonsAndTreatsARowOfOwnIdsAsEmpty) {
    std::string own = FullLayout(OwnId);
    // An x equal to the own id counts as empty in this row, just as 0 does, so button 24 gets
    // (110, 400) and not (1234, 3).
    for (size_t r = 22; r <= 25; ++r) own.replace(8 * r, 8, Records({{OwnId, 3}}));
    dir.Write("prlfile/Btn1234.prl", own);
    dir.Write("FightDat/BtDefine.dat", FullLayout(0));  // would move every button if it were read
    fight->LoadButtonLayout();
    EXPECT_EQ(At(3), P(3, 103));
    EXPECT_EQ(At(24), P(110, 400));
    EXPECT_EQ(At(26), P(15, 440));
    EXPECT_EQ(At(34), P(34, 134));
}

TEST_F(ButtonBench, CutOrOverlongFilesKeepWhatWasReadAndOnlyTheDefaultFileComplains) {
    // A shared file cut inside record 3: records 0..2 stay, no defaults, silently.
    dir.Write("FightDat/Button.dat", FullLayout(OwnId).substr(0, 8 * 3 + 5));
    fight->LoadButtonLayout();
    EXPECT_EQ(At(2), P(2, 102));
    EXPECT_EQ(At(22), P(0, 0));
    EXPECT_TRUE(errors.empty());

    // A 36-record default file: the 35 records stay, the box says so, the fixed places are not applied.
    std::filesystem::remove(OwnFile());
    // An empty shared file does not end the search: the default file is still read, as its error
    // box shows.
    dir.Write("FightDat/Button.dat", "");
    dir.Write("FightDat/BtDefine.dat", FullLayout(0) + Records({{1, 1}}));
    // Clears what the first load left, so the positions checked below come from this load.
    for (auto& b : fight->buttons) b.x = b.y = 0;
    fight->LoadButtonLayout();
    EXPECT_EQ(errors, std::vector<std::string>{"BtDefine.dat Error"});
    EXPECT_EQ(At(34), P(34, 134));
}

TEST_F(ButtonBench, AFailedSaveLeavesTheOldFileWhole) {
    const std::string old = FullLayout(OwnId);
    dir.Write("prlfile/Btn1234.prl", old);
    fight->buttons[5].x = 4321;
    // The fault fails only the write step, with a full disk. The old file must survive byte for
    // byte, and the same save must succeed once the fault is lifted.
    platform::SetWriteFault([](platform::WriteStep step, const std::filesystem::path&) {
        return step == platform::WriteStep::Write ? ENOSPC : 0;
    });
    fight->SaveButtonLayout();
    EXPECT_EQ(dir.Read(OwnFile()), old);
    platform::SetWriteFault(nullptr);
    fight->SaveButtonLayout();
    EXPECT_EQ(dir.Read(OwnFile()).substr(8 * 5, 4), Records({{4321, 0}}).substr(0, 4));
}

// The second argument says whether the owner in record 0 must match. With it set, owner 7 stops
// the reading after that record, which has already been stored. A file may end only between
// records: 8 + 3 bytes are an error, and so is a 36th record, while an empty file is complete.
TEST(ButtonLayoutReader, StopsAtForeignOwnersCutRecordsAndTheThirtySixthRecord) {
    ButtonPositions p{};
    EXPECT_EQ(ReadButtonLayout(FullLayout(OwnId), true, OwnId, p), LayoutRead::Complete);
    p = {};
    EXPECT_EQ(ReadButtonLayout(FullLayout(7), true, OwnId, p), LayoutRead::Foreign);
    EXPECT_EQ(p[0], P(7, 77));
    EXPECT_EQ(p[1], P(0, 0));
    EXPECT_EQ(ReadButtonLayout(FullLayout(7), false, OwnId, p), LayoutRead::Complete);
    EXPECT_EQ(ReadButtonLayout(Records({{OwnId, 0}}) + "abc", true, OwnId, p), LayoutRead::Error);
    EXPECT_EQ(ReadButtonLayout(FullLayout(7) + Records({{1, 1}}), false, OwnId, p), LayoutRead::Error);
    EXPECT_EQ(ReadButtonLayout("", true, OwnId, p), LayoutRead::Complete);
}

TEST_F(ButtonBench, ButtonsFollowTheBattleModeTheMapAndTheWar) {
    Tzor_SceneCtrl& scene = make<Tzor_SceneCtrl>();
    struct Case {
        uint8_t mode;
        int32_t map, war;
        std::vector<int32_t> on, off;
    };
    // All cases run on the same fight, so each setup must also switch off what the one before left
    // on: button 1 is on in mode 13 and off in mode 6. Mode 10 depends on the map as well, since
    // button 4 is off on 1706 and on on 1716, and mode 13 on the battle number.
    const Case cases[] = {
        {0, 1, 0, {1, 2, 3, 4, 9, 10}, {8, 11, 21, 22, 26, 27, 28, 29, 30, 34}},
        {26, 1750, 0, {28, 29, 34}, {}},
        {10, 1706, 0, {3, 5}, {4}},
        {10, 1716, 0, {4}, {}},
        {13, 1, 9603, {1, 2, 3, 4, 6}, {5, 7, 10, 27}},
        {13, 1, 9700, {10}, {4, 6, 28}},
        {6, 64, 0, {2, 3}, {1, 4, 5, 18, 19}},
        {25, 1, 0, {3, 7}, {4, 5, 6}},
    };
    for (const Case& c : cases) {
        fight->battleKind = c.mode;
        scene.sceneNumber = c.map;
        fight->setup.battleNumber = c.war;
        fight->SetupCommandButtons();
        // Buttons in neither list are not checked, so an empty list says nothing about them.
        for (int32_t n : c.on) EXPECT_EQ(fight->buttons[n].enabled, 1) << int(c.mode) << " button " << n;
        for (int32_t n : c.off) EXPECT_EQ(fight->buttons[n].enabled, 0) << int(c.mode) << " button " << n;
    }
    EXPECT_EQ(fight->buttons[2].label, "一般攻击(A)"_gbk);
    fight->battleKind = 15;
    fight->SetupCommandButtons();
    EXPECT_EQ(fight->buttons[2].label, "撞击城墙(A)"_gbk);
    EXPECT_EQ(fight->buttons[4].label, "引爆(T)"_gbk);
    EXPECT_EQ(fight->buttons[1].enabled, 1);
    EXPECT_EQ(fight->buttons[5].enabled, 0);
    // The ultimate command needs a known ultimate skill and no siege engine.
    role->SetSkill(5512, 1, 0);
    fight->battleKind = 0;
    fight->SetupCommandButtons();
    EXPECT_EQ(fight->buttons[27].enabled, 1);
    fight->fighters[0].siegeRole = 2;
    fight->SetupCommandButtons();
    EXPECT_EQ(fight->buttons[27].enabled, 0);
}

TEST_F(ButtonBench, SkillsGoToTheirCommandsWhenTheWeaponFits) {
    ownrole::AddKind(*items, 1001, 1);  // a sword-kind (class 11) and a class-12 weapon
    ownrole::AddKind(*items, 1002, 2);
    std::map<int32_t, int32_t> selected = {{0, 1101}, {1, 1201}, {2, 5501}, {3, 5502}, {5, 2001}, {6, 2101}, {11, 2201},
                                           {12, 9999}, {8, 3001}, {9, 3001}, {10, 2301}, {14, 2401}, {4, 1101}};
    Select(selected);
    ownrole::Hold(*role, 1001);
    fight->AssignSkillsToCommands();
    // Slots 0 and 4 both hold 1101, yet the command lists it once. Repeats are dropped only within
    // a command: 3001, selected in slots 8 and 9, appears under both 5 and 6.
    EXPECT_EQ(Skills(3), std::vector<int32_t>{1101});  // slot 0 fits class 11; slot 1 and 11 do not
    EXPECT_TRUE(Skills(27).empty());                   // neither ultimate fits a class-11 weapon
    EXPECT_EQ(fight->buttons[17].skillCount, 7);
    EXPECT_EQ(Skills(5), std::vector<int32_t>{3001});
    EXPECT_EQ(Skills(6), std::vector<int32_t>{3001});
    EXPECT_EQ(Skills(16), std::vector<int32_t>{2301});
    EXPECT_EQ(Skills(4), std::vector<int32_t>{2401});
    EXPECT_TRUE(Skills(19).empty());
    EXPECT_EQ(fight->buttons[21].skillCount, 10);
    // The level is listed with the skill: Select learnt 1101 at 1101 mod 1000 = 101.
    EXPECT_EQ(fight->buttons[3].skills[1].level, 101);
    EXPECT_TRUE(fight->commandsChanged);

    // Bare hands: slot 6 and 11 join, the bare-hand ultimate goes to command 27 and not to command 3,
    // and the same skill in two slots is listed once.
    ownrole::Hold(*role, 0);
    // Slot 3 already holds 5502, so the bare-hand ultimate is now selected twice and must still
    // show up once under command 27.
    selected[4] = 5502;
    Select(selected);
    fight->AssignSkillsToCommands();
    EXPECT_EQ(Skills(3), std::vector<int32_t>{2201});
    EXPECT_EQ(Skills(27), std::vector<int32_t>{5502});
    EXPECT_EQ(Skills(19), std::vector<int32_t>{2101});

    // A class-12 weapon: its ultimate 5501 goes to command 27; nothing else fits command 3.
    ownrole::Hold(*role, 1002);
    fight->AssignSkillsToCommands();
    EXPECT_TRUE(Skills(3).empty());
    EXPECT_EQ(Skills(27), std::vector<int32_t>{5501});

    // The special weapon 15902 fits slot 0 whatever its class.
    ownrole::Hold(*role, 15902);
    Select({{0, 1101}, {1, 1201}});
    fight->AssignSkillsToCommands();
    EXPECT_EQ(Skills(3), std::vector<int32_t>{1101});
}

TEST_F(ButtonBench, SectDuelBarsTheOtherSectsSkillsAndReselectionRunsOnce) {
    fight->battleKind = 10;
    Select({{8, 1901}, {9, 2001}});  // own sect 19: only group 19 stays
    fight->AssignSkillsToCommands();
    EXPECT_EQ(Skills(5), std::vector<int32_t>{1901});
    EXPECT_TRUE(Skills(6).empty());
    struct Case {
        int32_t skill, sect;
        bool barred;
    };
    // A skill's group is its number divided by 100: 1201 is group 12, allowed for sect 12 and
    // barred for sect 15. Sect 7 is not held to its group, so 1001 passes there.
    for (const Case& c : {Case{1001, 12, true}, Case{1201, 12, false}, Case{1201, 15, true}, Case{2601, 26, false},
                          Case{3301, 32, true}, Case{3201, 32, false}, Case{1001, 7, false}})
        EXPECT_EQ(fight->IsSkillBarredInSectDuel(c.skill, c.sect), c.barred) << c.skill << " " << c.sect;
    // The bar belongs to mode 10. In mode 9 even a skill of another group is allowed.
    fight->battleKind = 9;
    EXPECT_FALSE(fight->IsSkillBarredInSectDuel(1001, 19));

    fight->reselectSpecial = fight->reselectUltimate = true;
    fight->AssignSkillsToCommands();
    // Both are carried out, the special attack first; the ultimate is the command left in force.
    EXPECT_EQ(fight->lastCommand, 27);
    EXPECT_EQ(fight->selectedCommand, 27);
    EXPECT_EQ(fight->validatingCommand, 27);
    EXPECT_FALSE(fight->reselectSpecial || fight->reselectUltimate);
    // Cleared so that a repeated reselection would show as 27; it stays 0 because the first call
    // used up both requests.
    fight->selectedCommand = 0;
    fight->AssignSkillsToCommands();
    EXPECT_EQ(fight->selectedCommand, 0);  // no second reselection
}

}  // namespace
