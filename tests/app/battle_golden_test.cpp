// The battle screen drawn by the real client from the data kit's artwork, on the manual clock, compared
// pixel for pixel with golden pictures (QL_UPDATE_GOLDEN=1 writes them):
//   battle_stream_fighters  the mode-1 battle of the practice stream while a fighter acts: fighters and
//                           units on the field, the score board and the fighter panels;
//   battle_giants           the three giants 50001..50003 striking, with their fire and smoke;
//   battle_strip_menu       the command strip with a skill menu open;
//   battle_talk_window      the battle talk window over the field;
//   battle_hero_overlays    a hero tournament: names, hero titles and life bars after a blow and a dodge,
//                           with the own attack chosen by its hot key (the hit numbers and "Miss" are
//                           digit pictures, which no archive supplies yet, so they draw nothing);
//   battle_numbers_overlay  a mode-1 battle with the numbers drawn as text: a blow's number and a
//                           healing rising, "Miss" over the own fighter, the rival's art named over it,
//                           and the own attack aimed at the rival (its reach and the pointer cell);
//   battle_plain_field      a battle whose layer holds no battlefield: the own fighter and a wolf on
//                           the plain field that stands in;
//   battle_team_fighter     a team battle: the own fighter's overlay ring and aura ring (its own body is
//                           a model number no figure of the kit has, so only its shadow shows), and the
//                           rival drawn as the stand-in figure its item gives.
#include <gtest/gtest.h>

#include "screen_models.h"

#include "stream_road.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <fstream>
#include <string>
#include <vector>

#include "app/martial_wiring.h"
#include "base/bytes.h"
#include "base/client_options.h"
#include "base/gbk.h"
#include "base/settings.h"
#include "battle/battle_pictures.h"
#include "battle/kesh.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_db_cachepic.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_walkers.h"
#include "battle/handlers/battle_pace.h"
#include "battle/handlers/battle_rosters.h"
#include "handlers/routing.h"
#include "battle/handlers/team_battle.h"
#include "features/teambattle/team_player_table.h"
#include "player/npc_data.h"
#include "media/mainrole.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/display.h"
#include "platform/surface.h"
#include "shell/zor_gameset.h"
#include "support/battle_art.h"
#include "support/battle_figures.h"
#include "support/font_writer.h"
#include "support/event_writer.h"
#include "support/fixture_cache.h"
#include "support/golden.h"
#include "support/kf_writer.h"
#include "support/mrg_writer.h"
#include "support/practice_items.h"
#include "support/sprite_writer.h"
#include "support/table_writer.h"
#include "support/team_art.h"
#include "support/ui_art.h"

namespace {

// The talk line the talk battle's dialogue shows.
constexpr uint32_t BgTalkText = 42222;
std::string BgTalkLine() { return "来得正好,看招!"_gbk; }

// What the battle screen draws from: the UI archives (with the strip's buttons, the menu frame and the
// talk window), the fonts, the battle pictures and figures, the character models and the NPC figures.
void WriteBattleScreenDataNow(const std::filesystem::path& root) {
    fixtures::WriteUiArchives(root);
    fixtures::WriteFontFiles(root, TheSharedKeys().fontKey);
    fixtures::WriteFontOrderFiles(root, TheSharedKeys().fontOrderKey);
    fixtures::WriteBattleArt(root, true);
    fixtures::WriteBattleFigures(root);
    screenmodels::WriteRoleModels(root);
    const auto role = root / "role";
    fixtures::WriteMrg(role / "npc11.mrg", {{"role\\1000w.cp", screenmodels::Pack(fixtures::ArtPart::Monster, 3)},
                                            {"role\\1000s.cp", screenmodels::Pack(fixtures::ArtPart::Monster, 3)},
                                            {"role\\1000a.cp", screenmodels::Pack(fixtures::ArtPart::Monster, 6, 20)},
                                            {"role\\10001w.cp", screenmodels::Pack(fixtures::ArtPart::Monster, 2)},
                                            {"role\\10001s.cp", screenmodels::Pack(fixtures::ArtPart::Monster, 2)},
                                            {"role\\10001a.cp", screenmodels::Pack(fixtures::ArtPart::Monster, 5, 20)},
                                            {"role\\65005.cp", screenmodels::Pack(fixtures::ArtPart::Shadow, 0, 1)}});
    screenmodels::WriteFile(root / "dat" / "item3.dat", "items");
    // The martial-art tables (names, attributes, effects) the skill menu names its items from.
    fixtures::WriteKfData(root);
    // The scene texts the battle talk reads its lines from.
    fixtures::WriteMrg(root / "pic" / "TextMrg.mrg",
                       {{"Text", fixtures::TextBlockEntry({{BgTalkText, BgTalkLine()}}, TheSharedKeys().eventTextKey, true)}});
    // The command buttons' places (as the data kit writes them): two rows along the bottom of the screen.
    std::string places;
    for (int32_t r = 0; r < 35; ++r) {
        int32_t x = 0, y = 0;
        if (r >= 1 && r <= 21) {
            x = 20 + 52 * ((r - 1) % 11);
            y = r <= 11 ? 480 : 532;
        } else if (r >= 27 && r <= 29) {
            x = 600 + 52 * (r - 27);
            y = 480;
        }
        bytes::PutI32(places, x);
        bytes::PutI32(places, y);
    }
    screenmodels::WriteFile(root / "FightDat" / "BtDefine.dat", places);
}

// Every case draws from the same data, so it is written once for the program and copied.
void WriteBattleScreenData(const std::filesystem::path& root) {
    const SharedKeys& keys = TheSharedKeys();
    fixtures::WriteCached(root,
                          "battle screen data, keys " + std::to_string(keys.fontKey) + " " +
                              std::to_string(keys.fontOrderKey) + " " + std::to_string(keys.eventTextKey),
                          WriteBattleScreenDataNow);
}

struct BattleGolden : StreamRoad {
    // The martial arts' light effects on, as a new character's options have them.
    uint8_t lightsWere = 0;
    void SetUp() override {
        lightsWere = TheClientOptions().values[LightEffectsOption];
        TheClientOptions().values[LightEffectsOption] = 1;
        WriteBattleScreenData(dir.path());
        // The supply field the stream's later battles are fought in, with a battle area on each layer (the
        // hall's layout has none, which leaves a field of one cell's size): WSG99 is searched first.
        fixtures::WsgSceneSpec field = fixtures::PracticeHallSpec();
        if (hallHasBattleLayers) field.areas.assign(10, fixtures::WsgAreaSpec{0, 0, 900, 600, 20, 0, {}});
        // The stream's mode-1 battle (number 1003: scene 10, layer 3) is fought near the top corner of its
        // field (rows and columns 4 to 9): a field of 800 x 400 pixels shows that corner.
        fixtures::WsgSceneSpec corner = fixtures::PracticeHallSpec();
        corner.areas.assign(10, fixtures::WsgAreaSpec{0, 0, 700, 300, 20, 0, {}});
        fixtures::WriteMrg(dir / "dat" / "WSG99.dat", {{"0010", fixtures::BuildWsgScene(corner)},
                                                       {"0103", fixtures::BuildWsgScene(field)},
                                                       {"1751", fixtures::BuildWsgScene(field)}});
        StreamRoad::SetUp();
        // The NPC table as the client loads it at start, with the wolf the data kit writes (figure 10001): a
        // unit is drawn with its NPC record's looks.
        const uint32_t key = TheSharedKeys().npcTableKey;
        screenmodels::WriteFile(dir.path() / "Dat" / "Npc3.Dat", fixtures::NpcFileBytes({{1000, "wolf", 10001}}, key, false));
        screenmodels::WriteFile(dir.path() / "Dat" / "Npc4.Dat", fixtures::NpcFileBytes({}, key, true));
        if (find<Tzor_NpcData>()) destroy<Tzor_NpcData>();
        Tzor_NpcData& npcs = make<Tzor_NpcData>();
        npcs.LoadNpcData(0, dir.path(), dir.path(), key);
        npcs.BuildIndex();
        // A headless view: the main window draws each frame on the back surface as it would on screen.
        platform::Display::Options view;
        view.headless = true;
        form->display = platform::Display::Open(view);
        form->viewInitialised = true;
        // The UI picture cache as the client's start makes it: the strip, the menu and the talk window
        // are drawn from it.
        if (!find<Tzor_CachePicDB>()) {
            make<Tzor_CachePicDB>("pic\\menu.mrg");
            madeCache = true;
        }
        // The fonts as the client's start loads them: the battle texts are drawn with them.
        if (!find<Tzor_Chinese>()) {
            LoadFontFiles();
            if (LoadedFullGlyphs16() > 0) {
                make<Tzor_Chinese>();
                madeChinese = true;
            }
        }
        if (!find<Tmainrole>()) {
            make<Tmainrole>().SetBudgets(10 << 20, 10 << 20, 10 << 20);
            madeComposer = true;
        }
        // The martial arts as the client's start makes them: the skill menu names its items from them.
        if (!find<TQuen_KFManager>()) {
            MakeMartialArts(1);
            madeArts = true;
        }
    }
    void TearDown() override {
        // A ship's sea set outlives its battles until the client ends: so it ends here, as the client's would.
        if (TKesh* screen = find<TKesh>()) battlepictures::FreeBattlePictures(*screen);
        form->viewInitialised = false;
        form->display.reset();
        if (madeArts) DestroyMartialArts();
        if (madeComposer) destroy<Tmainrole>();
        if (madeCache) destroy<Tzor_CachePicDB>();
        if (madeChinese) destroy<Tzor_Chinese>();
        if (find<Tzor_NpcData>()) destroy<Tzor_NpcData>();
        StreamRoad::TearDown();
        TheClientOptions().values[LightEffectsOption] = lightsWere;
    }
    // One more client frame on the manual clock.
    void Step() {
        clock.Advance(20);
        form->DXTimer1Timer();
    }
    // Plays a script of server messages through the client's receive path, one frame each.
    void PlayScript(const std::vector<std::vector<std::string>>& script) {
        std::vector<replay::Frame> frames;
        for (const auto& messages : script) frames.push_back({messages, {}});
        replay::BattleReplay r([this] { Step(); }, [this](const platform::InputEvent& e) { form->HandleInput(e); }, tap);
        r.Play(20261215, frames);
    }
    static void Compare(const char* name) {
        const fixtures::GoldenResult r = fixtures::CompareBackSurfaceToGolden(name);
        EXPECT_TRUE(r.ok) << r.message;
    }
    bool madeComposer = false, madeCache = false, madeChinese = false, madeArts = false;
    bool hallHasBattleLayers = true;
};

// The stream's third battle is its mode-1 battle (frames 60 to 109); at frame 76 the rival fighter starts
// an action, and a few frames on it is under way.
constexpr size_t StreamActionFrame = 80;

// The players of the stream's battles stand in the supply field the stream enters at frame 50; the
// server tells the client of them there, as of every player around it.
std::string BgInView(const std::vector<int32_t>& ids, uint16_t map) {
    std::string m(1, static_cast<char>(48));
    uint16_t x = 120;
    for (const int32_t id : ids) {
        bytes::PutI32(m, id);
        bytes::PutU16(m, map);
        m += ViewEntryBytes(x, 200, 4, "rival", 1, 20);
        x = static_cast<uint16_t>(x + 30);
    }
    return m;
}

TEST_F(BattleGolden, TheStreamsModeOneBattleWhileAFighterActs) {
    EnterHall();
    if (HasFatalFailure()) return;
    alsoFromServer = {{51, BgInView({900011, 900012, 900013, 900014, 900015}, PracticeSupplyField)}};
    const std::vector<replay::Record> records = PlayCommitted(StreamActionFrame);
    ASSERT_EQ(records.size(), StreamActionFrame + 1);
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->battleKind, 1);
    // The rival that acts, the own fighter and the unit beside them stand up and on the screen.
    for (const Human* h : {&fight->fighters[0], &fight->fighters[1], &fight->units[10]}) {
        EXPECT_EQ(h->inUse, 1);
        EXPECT_EQ(h->defeated, 0);
        EXPECT_GT(h->life, 0);
        const int32_t x = h->screenX + 81 + fight->viewX, y = h->screenY + 91 + fight->viewY;
        EXPECT_TRUE(x > 0 && x < 800 && y > 0 && y < 480) << h->id << " stands at " << x << ", " << y;
    }
    Compare("battle_stream_fighters");
}

// The messages a battle of our own is set up with, as the server builds them.
std::string BgByte(std::string m, uint32_t v) { return m + static_cast<char>(v & 0xFF); }
// 209: a server-started battle of the mode in the scene the character stands in (layer 3 of its layout).
std::string BgBattleStart(int32_t ownId, uint8_t mode, uint32_t number, uint16_t scene, bool byServer = true) {
    std::string m(1, static_cast<char>(209));
    bytes::PutU16(m, static_cast<uint16_t>(ownId & 0xFFFF));
    bytes::PutU32(m, number);
    for (uint32_t b : {byServer ? 1u : 0u, 1u, 1u, uint32_t(mode), 0u, 0u}) m = BgByte(m, b);
    bytes::PutU32(m, static_cast<uint32_t>(scene) * 100);
    bytes::PutU32(m, 0);
    bytes::PutU16(m, 0);
    bytes::PutU16(m, 0);
    return m;
}
struct BgPlaced {
    int32_t id;
    uint8_t camp, row, column, facing;
    int32_t life;
};
// 220: the positioned roster, short records.
std::string BgRoster(const std::vector<BgPlaced>& entries) {
    std::string m(1, static_cast<char>(220));
    bytes::PutU16(m, static_cast<uint16_t>(entries.size()));
    for (const BgPlaced& e : entries) {
        bytes::PutI32(m, e.id);
        for (uint32_t b : {uint32_t(e.camp), uint32_t(e.row), uint32_t(e.column), uint32_t(e.facing)}) m = BgByte(m, b);
        bytes::PutI32(m, e.life);
        bytes::PutU16(m, 0);
        m = BgByte(m, 0);
        m = BgByte(m, 0);
        bytes::PutI32(m, 0);
    }
    return m;
}
// 215: a combatant starts an action of the kind aimed at a cell.
std::string BgAction(int32_t id, uint8_t kind, int32_t skill, uint8_t row, uint8_t column) {
    std::string m(1, static_cast<char>(215));
    bytes::PutI32(m, id);
    m = BgByte(BgByte(m, kind), 0);
    bytes::PutI32(m, skill);
    for (uint32_t b : {1u, uint32_t(row), uint32_t(column), 0u, 0u, 0u}) m = BgByte(m, b);
    return m;
}
// 213: the pace list (interval, move range per combatant); it also puts the own fighter on the field.
std::string BgPace(const std::vector<std::array<int32_t, 3>>& records) {
    std::string m(1, static_cast<char>(213));
    bytes::PutU16(m, static_cast<uint16_t>(records.size()));
    for (const auto& r : records) {
        bytes::PutI32(m, r[0]);
        m = BgByte(BgByte(m, uint32_t(r[1])), uint32_t(r[2]));
    }
    return m;
}
int32_t BgUnitId(int32_t slot, int32_t kind) { return 100'000'000 + slot * 100'000 + kind; }

// The three giants strike in a mode-8 battle: the many-part giant 50002 (units 0..8, its part 0 carries
// the mode's smoke and wood), the single giants 50001 (unit 9) and 50003 (unit 10). The giants' frames
// follow their action counters, which the client steps; the strike frame starts the fire and smoke.
TEST_F(BattleGolden, TheThreeGiantsStrikeWithFireAndSmoke) {
    EnterHall();
    if (HasFatalFailure()) return;
    const int32_t own = Stage().ownCharacterId;
    // On the 43-cell field at view 0, 0 a cell's foot point lies near (453 + 48 (c - r), 16 (c + r) - 341):
    // the lizard stands in the middle, the dinosaur at the lower left, the many-part giant at the right.
    std::vector<BgPlaced> roster = {{own, 1, 20, 20, 4, 100}};
    for (int32_t part = 0; part < 9; ++part) roster.push_back({BgUnitId(part, 50002), 2, uint8_t(26 + part / 3), uint8_t(29 + part % 3), 2, 5000});
    roster.push_back({BgUnitId(9, 50001), 2, 32, 26, 2, 5000});
    roster.push_back({BgUnitId(10, 50003), 2, 22, 21, 2, 5000});
    std::vector<std::string> actions;
    for (int32_t slot = 0; slot <= 10; ++slot) {
        const int32_t kind = slot < 9 ? 50002 : slot == 9 ? 50001 : 50003;
        actions.push_back(BgAction(BgUnitId(slot, kind), 2, 100101, 20, 20));
    }
    PlayScript({{BgBattleStart(own, 8, 8001, StreamHall), std::string{char(235), 0}}, {}, {BgRoster(roster)}, {}, actions});
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    ASSERT_EQ(fight->battleKind, 8);
    // The giants' pictures are the sea set, made when a ship first puts to sea: as it would.
    battlepictures::LoadSeaPictures(BattleScreen());
    // The client's own action animation steps the giants' action counters (one step per 75 ms): the
    // frames play until the dinosaur's blow lands, which starts the fire and smoke.
    Human& dinosaur = fight->units[9];
    for (int i = 0; i < 100 && dinosaur.giantFrame != 3; ++i) Step();
    ASSERT_EQ(dinosaur.giantFrame, 3) << "the dinosaur never struck; its counter stands at " << dinosaur.actionValue;
    EXPECT_GT(fight->units[0].actionValue, 0);
    Compare("battle_giants");
}

// The command strip of the own turn with the skill menu of a skill command open, then the battle talk
// window of a talk battle over it.
TEST_F(BattleGolden, TheCommandStripWithASkillMenuAndTheTalkWindow) {
    EnterHall();
    if (HasFatalFailure()) return;
    const int32_t own = Stage().ownCharacterId;
    PlayScript({{BgBattleStart(own, 1, 8002, StreamHall, false), std::string{char(235), 0}},
                {},
                {BgRoster({{own, 1, 20, 20, 4, 100}, {BgUnitId(10, 1000), 2, 22, 18, 2, 60}})},
                {BgPace({{own, 20, 4}, {BgUnitId(10, 1000), 40, 2}})},
                {std::string(1, char(198))},
                {}});
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    for (int i = 0; i < 10; ++i) Step();
    // The skill command's menu open, as a click on its button leaves it (the strip's click is not in this
    // client yet): the command chosen, the entry state of a menu.
    ASSERT_GT(fight->buttons[16].skillCount, 0);
    // The menu names its items by the martial-art tables.
    ASSERT_NE(the<TQuen_KFManager>().GetSkillName(fight->buttons[16].skills[1].skill), "");
    fight->selectedCommand = 16;
    fight->entryState = 2;
    Step();
    Compare("battle_strip_menu");

    // A talk battle's dialogue: the own character speaks its first line.
    fight->selectedCommand = 0;
    fight->entryState = 1;
    fight->setup.mode = 6;
    fight->talkList[0] = {38520, static_cast<int32_t>(BgTalkText), 0};
    fight->talkList[1] = {0, 0, 0};
    Step();
    // The dialogue step took the line from the scene texts.
    EXPECT_EQ(fight->talkText, BgTalkLine());
    Compare("battle_talk_window");
}

// The pointer rests on a button of the strip's first row: after half a second its yellow tip stands below
// it, over the button of the second row, which does not hide it.
TEST_F(BattleGolden, TheTipOfAFirstRowButtonLiesOverTheSecondRow) {
    EnterHall();
    if (HasFatalFailure()) return;
    const int32_t own = Stage().ownCharacterId;
    PlayScript({{BgBattleStart(own, 1, 8002, StreamHall, false), std::string{char(235), 0}},
                {},
                {BgRoster({{own, 1, 20, 20, 4, 100}, {BgUnitId(10, 1000), 2, 22, 18, 2, 60}})},
                {BgPace({{own, 20, 4}, {BgUnitId(10, 1000), 40, 2}})},
                {std::string(1, char(198))},
                {}});
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    for (int i = 0; i < 10; ++i) Step();
    ASSERT_EQ(fight->stripShown, 1);
    ASSERT_EQ(fight->entryState, 1);
    const TableStructure& first = fight->buttons[1];
    const TableStructure& below = fight->buttons[12];
    ASSERT_TRUE(first.enabled && below.enabled);
    ASSERT_EQ(below.y, first.y + 52) << "the layout's second row";
    ASSERT_FALSE(first.label.empty());
    platform::InputEvent move;
    move.kind = platform::InputEvent::Kind::MouseMove;
    move.x = first.x + 25;
    move.y = first.y + 24;
    form->HandleInput(move);
    Step();
    ASSERT_EQ(fight->selectedCommand, 1);
    for (int i = 0; i < 30; ++i) Step();  // past the tip's half second
    const platform::PixelView px = platform::BackSurface().View();
    const int32_t len = static_cast<int32_t>(first.label.size());
    const int32_t left = std::max(first.x - 2 * len + 15, below.x), right = std::min(first.x - 2 * len + 15 + 8 * len, below.x + 50);
    ASSERT_LT(left, right);
    int32_t yellow = 0;
    for (int32_t y = below.y; y < first.y + 48 + 15; ++y)
        for (int32_t x = left; x < right; ++x) yellow += px.Row(y)[x] == 0xFFE0;
    EXPECT_GT(yellow, (right - left) * (first.y + 48 + 15 - below.y) / 4) << "the tip over the second row";
}

// The battle pictures a battle holds are the ones its frames draw: its start message opens the picture
// archives and decodes none, and the frames of the field with the command strip decode the cells and the
// panel they draw, while the clock steps the frames of pictures nothing draws without decoding them.
TEST_F(BattleGolden, ABattleDecodesOnlyThePicturesItsFramesDraw) {
    EnterHall();
    if (HasFatalFailure()) return;
    const int32_t own = Stage().ownCharacterId;
    // The sea set is the ship's, made when it puts to sea (an earlier test's battle may have made it).
    const auto made = [] {
        std::set<std::string> names;
        const auto& set = the<TKesh>().battlePictures;
        if (set)
            for (int32_t slot = 1; slot <= battlepictures::SlotCount; ++slot)
                if (set->slots[static_cast<size_t>(slot - 1)] && (slot < battlepictures::SeaFirst || slot > battlepictures::SeaLast))
                    names.insert(battlepictures::SlotName(slot));
        return names;
    };
    // A ship put to sea before: its sea set is all the screen holds when the battle starts.
    battlepictures::LoadSeaPictures(BattleScreen());
    const TMyImage* fire = battlepictures::Picture(BattleScreen(), battlepictures::SeaLast);
    ASSERT_NE(fire, nullptr);
    RouteMessage(209, BgBattleStart(own, 1, 8002, StreamHall, false).substr(1));
    ASSERT_NE(find<TKesh_Fight>(), nullptr);
    ASSERT_NE(the<TKesh>().battlePictures, nullptr);
    EXPECT_EQ(made(), std::set<std::string>{});
    EXPECT_EQ(battlepictures::Picture(the<TKesh>(), battlepictures::SeaLast), fire);
    PlayScript({{std::string{char(235), 0}},
                {},
                {BgRoster({{own, 1, 20, 20, 4, 100}, {BgUnitId(10, 1000), 2, 22, 18, 2, 60}})},
                {BgPace({{own, 20, 4}, {BgUnitId(10, 1000), 40, 2}})},
                {std::string(1, char(198))},
                {}});
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(made(), (std::set<std::string>{"Chip2", "Table2"}));
    // "Status9" steps 11 frames on the clock; made now, it starts from where the clock stands.
    constexpr int32_t Status9 = 45;
    const uint16_t phase = *battlepictures::Frame(the<TKesh>(), Status9);
    EXPECT_NE(phase, 0);
    EXPECT_EQ(battlepictures::Picture(the<TKesh>(), Status9)->frame, phase);
}

// The hall as its own layout has it, with no battle layer.
struct BattleOnABareHall : BattleGolden {
    BattleOnABareHall() { hallHasBattleLayers = false; }
};

// A battle whose number names a scene the data does not hold (scene 4242), started in the hall, whose
// layout has no battle layer: the client lays out a plain field of usable cells on a plain ground, so
// that the fighters the server places stand and draw where it placed them, instead of a field of one
// cell on which they would not show.
TEST_F(BattleOnABareHall, ABattlefieldTheDataLacksIsAPlainFieldItsFightersStandOn) {
    EnterHall();
    if (HasFatalFailure()) return;
    const int32_t own = Stage().ownCharacterId;
    constexpr uint32_t UnknownSceneLayer1 = 424201;
    PlayScript({{BgBattleStart(own, 1, UnknownSceneLayer1, StreamHall, false), std::string{char(235), 0}},
                {},
                {BgRoster({{own, 1, 20, 20, 4, 100}, {BgUnitId(10, 1000), 2, 22, 18, 2, 60}})},
                {BgPace({{own, 20, 4}, {BgUnitId(10, 1000), 40, 2}})},
                {}});
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(the<TKesh>().mapLayer, 1) << "the battle goes on";
    EXPECT_TRUE(fight->plainField);
    ASSERT_EQ(fight->highestCell, 40);
    int32_t unusable = 0;
    for (int32_t r = 0; r <= 40; ++r)
        for (int32_t c = 0; c <= 40; ++c) unusable += fight->Deploy(r, c)->usable != 1;
    EXPECT_EQ(unusable, 0);
    for (int i = 0; i < 10; ++i) Step();

    const platform::Surface& back = platform::BackSurface();
    constexpr uint16_t Ground = 0x6AC7;
    const auto groundIn = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        int32_t n = 0, all = 0;
        for (int32_t y = std::max(y0, 0); y < std::min(y1, 600); ++y)
            for (int32_t x = std::max(x0, 0); x < std::min(x1, 800); ++x, ++all) n += back.PixelAt(x, y) == Ground;
        return std::make_pair(n, all);
    };
    // The plain ground fills the field above the command strip...
    const auto [ground, field] = groundIn(0, 0, 800, 470);
    EXPECT_GT(ground, field / 2);
    // ...and each fighter stands on it, drawn on the cell the server placed it on (a cell's foot point
    // lies 48 pixels right of and 16 below its screen point).
    for (const Human* h : {&fight->fighters[0], &fight->units[10]}) {
        ASSERT_EQ(h->inUse, 1) << h->id;
        const BattleCell& cell = fight->Cell(h->row, h->column);
        const int32_t x = cell.screenX + 48, y = cell.screenY + 16;
        ASSERT_TRUE(x > 30 && x < 770 && y > 60 && y < 470) << h->id << " stands at " << x << ", " << y;
        const auto [onGround, box] = groundIn(x - 30, y - 60, x + 30, y);
        EXPECT_LT(onGround, box * 9 / 10) << h->id << " is not drawn at " << x << ", " << y;
    }
    Compare("battle_plain_field");
}

// 216: life values; 239: effect results (code 1 shows "Miss").
std::string BgLives(const std::vector<std::pair<int32_t, int32_t>>& records) {
    std::string m{char(216), char(0)};
    for (const auto& [id, life] : records) {
        bytes::PutI32(m, id);
        bytes::PutI32(m, life);
    }
    return m;
}
std::string BgEffect(int32_t id, uint8_t code) {
    std::string m(1, char(239));
    bytes::PutI32(m, id);
    return BgByte(m, code);
}

// A hero tournament (mode 11) in the hall: the own hero and two rivals, whose heroes the scene controller
// knows before the rosters come. One rival loses life and acts, the other dodges; on its turn the own
// hero picks the attack by its hot key.
TEST_F(BattleGolden, AHeroTournamentWithItsNamesTitlesAndLifeBars) {
    EnterHall();
    if (HasFatalFailure()) return;
    const int32_t own = Stage().ownCharacterId;
    constexpr int32_t Rival1 = 900021, Rival2 = 900022;
    BattlePaceSources& pace = TheBattlePaceSources();
    const std::array<std::pair<int32_t, uint8_t>, 3> heroes = {{{own, 1}, {Rival1, 14}, {Rival2, 35}}};
    for (size_t k = 0; k < heroes.size(); ++k) {
        pace.mode11Heroes[k] = {heroes[k].first, heroes[k].second};
    }
    PlayScript({{BgInView({Rival1, Rival2}, StreamHall)},
                {BgBattleStart(own, 11, 8011, StreamHall), std::string{char(235), 0}},
                {},
                {BgRoster({{own, 1, 20, 20, 4, 1000}, {Rival1, 2, 22, 19, 2, 1000}, {Rival2, 2, 19, 23, 2, 1000}})},
                {BgPace({{own, 20, 4}, {Rival1, 20, 4}, {Rival2, 20, 4}})},
                {std::string(1, char(198))},
                {}});
    pace = BattlePaceSources{};
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    ASSERT_EQ(fight->battleKind, 11);
    const int32_t r1 = fight->FindById(Rival1), r2 = fight->FindById(Rival2);
    ASSERT_GE(r1, 0);
    ASSERT_GE(r2, 0);
    EXPECT_EQ(fight->merged[static_cast<size_t>(r1)].heroIndex, 14);
    EXPECT_EQ(fight->merged[static_cast<size_t>(r2)].heroIndex, 35);
    // The own gauge fills; then the rivals' blows and dodges come in.
    for (int i = 0; i < 600 && !fight->IsReadyToAct(); ++i) Step();
    ASSERT_TRUE(fight->IsReadyToAct());
    PlayScript({{BgLives({{Rival1, 770}}), BgEffect(Rival2, 1), BgAction(Rival1, 2, 100101, 20, 20)}, {}, {}});
    const int32_t hitSlot = fight->FindFighterById(Rival1);
    ASSERT_GE(hitSlot, 0);
    const Human& hit = fight->fighters[static_cast<size_t>(hitSlot)];
    EXPECT_EQ(hit.life, 770);
    EXPECT_NE(hit.damageTrailCounter, 0) << "the blow's number rises";
    // With control held the attack's hot key is pressed; then both keys are let go.
    platform::InputEvent key;
    key.kind = platform::InputEvent::Kind::KeyDown;
    key.key = 17;
    form->HandleInput(key);
    key.key = 'A';
    form->HandleInput(key);
    key.kind = platform::InputEvent::Kind::KeyUp;
    form->HandleInput(key);
    key.key = 17;
    form->HandleInput(key);
    Step();
    EXPECT_EQ(fight->validatingCommand, 2) << "the attack is being aimed; control " << int(fight->controlKey)
                                           << " entry " << int(fight->entryState) << " action "
                                           << int(fight->fighters[0].actionState);
    Compare("battle_hero_overlays");
}

// A battle of mode 1 with the damage numbers on and drawn as text: one rival takes a blow and acts, so
// its blow's number rises and its skill's name stands over it; the other is healed and its green number
// rises; the own fighter dodges ("Miss"). Then the own attack is chosen by its hot key and the pointer
// rests on the wounded rival, so the cell layer shows the attack's reach and the cells it would hit.
TEST_F(BattleGolden, RisingNumbersAMissACaptionAndTheAimedAttack) {
    // The hall's battle field with every cell usable, so that the reach and the hit area can be marked.
    fixtures::WsgSceneSpec field = fixtures::PracticeHallSpec();
    field.areas.assign(10, fixtures::WsgAreaSpec{0, 0, 900, 600, 43, 1, {}});
    fixtures::WriteMrg(dir / "dat" / "WSG99.dat", {{"0103", fixtures::BuildWsgScene(field)}});
    EnterHall();
    if (HasFatalFailure()) return;
    // The client's options as the start made them: the numbers shown, as text.
    Tzor_GameSet* options = find<Tzor_GameSet>();
    const bool madeOptions = !options;
    if (madeOptions) options = &make<Tzor_GameSet>();
    const uint8_t shown = options->Option(29), pictures = options->Option(31);
    options->SetOption(29, 1);
    options->SetOption(31, 0);
    struct Restore {
        Tzor_GameSet* o;
        uint8_t shown, pictures;
        bool made;
        ~Restore() {
            o->SetOption(29, shown);
            o->SetOption(31, pictures);
            if (made) destroy<Tzor_GameSet>();
        }
    } restore{options, shown, pictures, madeOptions};
    const int32_t own = Stage().ownCharacterId;
    constexpr int32_t Rival1 = 900041, Rival2 = 900042;
    PlayScript({{BgInView({Rival1, Rival2}, StreamHall)},
                {BgBattleStart(own, 1, 8004, StreamHall), std::string{char(235), 0}},
                {},
                {BgRoster({{own, 1, 20, 20, 4, 1000}, {Rival1, 2, 21, 19, 2, 1000}, {Rival2, 2, 19, 23, 2, 600}})},
                {BgPace({{own, 20, 4}, {Rival1, 20, 4}, {Rival2, 20, 4}})},
                {std::string(1, char(198))},
                {}});
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    ASSERT_EQ(fight->battleKind, 1);
    for (int i = 0; i < 600 && !fight->IsReadyToAct(); ++i) Step();
    ASSERT_TRUE(fight->IsReadyToAct());
    const int32_t r1 = fight->FindFighterById(Rival1), r2 = fight->FindFighterById(Rival2);
    ASSERT_GE(r1, 0);
    ASSERT_GE(r2, 0);
    const Human& hit = fight->fighters[static_cast<size_t>(r1)];
    const Human& healed = fight->fighters[static_cast<size_t>(r2)];
    // The rival strikes with a named art (222 moves its action to the first phase): once its first frame
    // has passed, the art's name stands over it.
    std::string phase(1, char(222));
    bytes::PutI32(phase, Rival1);
    phase += char(1);
    PlayScript({{BgAction(Rival1, 2, 100101, 20, 20), phase}});
    for (int i = 0; i < 400 && hit.captionCounter == 0; ++i) Step();
    ASSERT_NE(hit.captionCounter, 0) << "the rival's art never came to its caption";
    PlayScript({{BgLives({{Rival1, 770}, {Rival2, 680}}), BgEffect(own, 1)}, {}, {}});
    EXPECT_EQ(hit.life, 770);
    EXPECT_EQ(healed.life, 680);
    EXPECT_EQ(fight->fighters[0].hitText, "Miss");
    // The own attack by its hot key, control let go again.
    platform::InputEvent key;
    key.kind = platform::InputEvent::Kind::KeyDown;
    key.key = 17;
    form->HandleInput(key);
    key.key = 'A';
    form->HandleInput(key);
    key.kind = platform::InputEvent::Kind::KeyUp;
    form->HandleInput(key);
    key.key = 17;
    form->HandleInput(key);
    Step();
    ASSERT_EQ(fight->validatingCommand, 2);
    // The pointer comes to rest on the wounded rival's cell.
    const BattleCell& target = fight->Cell(hit.row, hit.column);
    platform::InputEvent move;
    move.kind = platform::InputEvent::Kind::MouseMove;
    move.x = target.screenX + 48;
    move.y = target.screenY + 16;
    form->HandleInput(move);
    // The blow's number rises a little, between the rival's target mark and its caption.
    const auto risen = [&] {
        for (size_t j = 0; j < hit.damageTrail.size(); ++j)
            if (hit.damageTrail[j] != 0) return static_cast<int32_t>(j);
        return -1;
    };
    for (int i = 0; i < 200 && hit.damageTrailCounter != 0 && risen() < 7; ++i) Step();
    EXPECT_EQ(risen(), 7);
    EXPECT_EQ(hit.damageTrail[7], 230);
    EXPECT_NE(hit.damageTrailCounter, 0) << "the blow's number still rises";
    EXPECT_NE(healed.damageTrailCounter, 0);
    EXPECT_NE(hit.captionCounter, 0) << "the skill's name still stands";
    EXPECT_EQ(hit.caption, "罗汉拳"_gbk);
    EXPECT_EQ(healed.damageTrail[7], -80) << "the healing rises beside it";
    EXPECT_NE(fight->fighters[0].hitTextCounter, 0);
    int32_t aimed = 0, reach = 0;
    for (int32_t row = 0; row < 43; ++row)
        for (int32_t column = 0; column < 43; ++column) {
            const BattleCell& c = fight->Cell(row, column);
            aimed += c.areaMark != 0;
            reach += c.targetMark != 0;
        }
    EXPECT_GT(aimed, 0) << "the attack's hit area under the pointer";
    EXPECT_GT(reach, 0) << "the attack's reach";
    Compare("battle_numbers_overlay");
}

// --- the team battle mode (battle mode 19) ---
// Type 252's player record as the team battle's handler reads it: the team slot, the character and the
// items it carries (entry index, item number).
std::string BgTeamSeat(uint8_t slot, int32_t id, const std::vector<std::pair<size_t, uint16_t>>& items) {
    std::string m{static_cast<char>(252), static_cast<char>(TeamSeatSubCode), static_cast<char>(slot)};
    bytes::PutI32(m, id);
    std::string entries(TeamBattlePlayer::ItemEntries * 6, '\0');
    for (auto [e, item] : items) {
        entries[e * 6] = 1;
        entries[e * 6 + 1] = static_cast<char>(item & 0xFF);
        entries[e * 6 + 2] = static_cast<char>(item >> 8);
    }
    return m + entries;
}

// A team battle in the hall: the own fighter carries an overlay item and an aura item, the rival one that
// stands it in for another figure; the server seats both with their items before the roster comes.
TEST_F(BattleGolden, ATeamBattleFighterWithItsItems) {
    // The team pictures as the data kit writes them, beside the battle art's own twelve pictures.
    std::vector<fixtures::MrgEntry> twelve = fixtures::BattleArtTwelveEntries();
    fixtures::SwapInTeamArt("pic/twelve.mrg", twelve);
    fixtures::WriteMrg(dir.path() / "pic" / "twelve.mrg", std::move(twelve));
    fixtures::WriteMrg(dir.path() / "pic" / "twelve2.mrg", fixtures::TeamArtEntries("pic/twelve2.mrg"));
    fixtures::WriteMrg(dir.path() / "pic" / "Valtreen.mrg", fixtures::TeamArtEntries("pic/Valtreen.mrg"));
    EnterHall();
    if (HasFatalFailure()) return;
    const int32_t own = Stage().ownCharacterId;
    constexpr int32_t Rival = 900031;
    PlayScript({{BgInView({Rival}, StreamHall)},
                {BgBattleStart(own, 19, 1003, StreamHall), std::string{char(235), 0},
                 BgRoster({{own, 1, 9, 9, 4, 1000}, {Rival, 2, 10, 7, 2, 1000}}),
                 BgTeamSeat(2, own, {{0, 4121}, {3, 4153}}), BgTeamSeat(9, Rival, {{1, 4110}})}});
    for (int k = 0; k < 3; ++k) Step();
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    ASSERT_EQ(fight->battleKind, 19);
    EXPECT_EQ(fight->fighters[0].teamSlot, 2);
    const int32_t rival = fight->FindFighterById(Rival);
    ASSERT_GE(rival, 0);
    EXPECT_EQ(fight->fighters[static_cast<size_t>(rival)].teamSlot, 9);
    EXPECT_TRUE(BattleScreen().HasTeamBattleItem(fight->FindById(Rival), 4110));
    // The mode's screen brought every team picture, whole.
    const TKesh& screen = BattleScreen();
    for (const fixtures::TeamArtSheet& sheet : fixtures::TeamArtSheets()) {
        const size_t digits = sheet.name.find_first_of("0123456789");
        const int32_t n = std::stoi(sheet.name.substr(digits));
        const Tzor_Mem8bit* pic = sheet.name.starts_with("twelve_") ? screen.twelveUnderPics[static_cast<size_t>(n - 1)].get()
                                  : sheet.name.starts_with("twelve")  ? screen.twelvePics[static_cast<size_t>(n - 31)].get()
                                                                      : screen.dotaPics[static_cast<size_t>(n - 1)].get();
        ASSERT_NE(pic, nullptr) << sheet.name;
        EXPECT_TRUE(pic->Loaded) << sheet.name;
        EXPECT_EQ(pic->Width, sheet.frameWidth * sheet.frames) << sheet.name;
        EXPECT_EQ(pic->Height, sheet.frameHeight) << sheet.name;
    }
    Compare("battle_team_fighter");
    TeamBattlePlayers().Clear();
}

}  // namespace
