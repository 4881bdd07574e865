/*
 * Builds a battle's field from its mode and number, and finds a participant's sect with its name,
 * master and greeting. Loading sets the opening dialogue, picks and loads a scene layer, then
 * hands it to the field builder, which sets size and view, places the cells, copies the layer's
 * bytes through the mode rules and lastly checks the exits. The dialogue draws on the sect
 * lookups. A field that cannot be built is logged and marked by mapLayer 255. Orientation and map
 * kind must be stored before the mode rules run, because the line test reads them.
 */
#include "battle/field_map.h"

#include <algorithm>
#include <initializer_list>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "world/interior.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

bool FmOneOf(int32_t v, std::initializer_list<int32_t> list) {
    for (int32_t x : list)
        if (v == x) return true;
    return false;
}
bool FmIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool FmZoneNumber(int32_t n) { return FmIn(n, 9601, 9603); }

// Ids from this value up are NPCs, whose sect comes from the NPC data table; lower ids are
// characters.
constexpr int32_t FmNpcIds = 100'000'000;
constexpr uint16_t FmOwnSpeaker = 38520, FmNoSpeaker = 65535;

struct FmSect {
    int32_t code;
    const char* name;  // UTF-8; handed out as GBK
    int32_t master;
    // Text numbers of the master's greeting: the first when the two sides' sects differ, the
    // second when they are the same.
    int32_t greetDifferent, greetSame;
};
// Most sects share the plain greetings (42224 in both columns); the few with their own words differ.
const FmSect FmSects[] = {
    {10, "少林派", 10002, 42211, 42223},   {11, "武当派", 11001, 42212, 42224},
    {12, "峨嵋派", 12002, 42213, 42225},   {13, "逍遥派", 13001, 42224, 42224},
    {14, "昆仑派", 14001, 42224, 42224},   {15, "华山派", 15001, 42214, 42226},
    {16, "衡山派", 16001, 42224, 42224},   {17, "嵩山派", 17001, 42224, 42224},
    {18, "泰山派", 18001, 42224, 42224},   {19, "恒山派", 19001, 42215, 42227},
    {20, "崆峒派", 20001, 42224, 42224},   {21, "桃花岛", 21001, 42224, 42224},
    {22, "明教", 22001, 42224, 42224},     {23, "全真教", 23005, 42216, 42228},
    {24, "青城派", 24001, 42224, 42224},   {25, "古墓派", 25002, 42224, 42224},
    {26, "丐帮", 26001, 42218, 42230},     {27, "大理段氏", 27001, 42224, 42224},
    {28, "白驼山庄", 28001, 42224, 42224}, {29, "姑苏慕容", 29001, 42224, 42224},
    {30, "日月神教", 30001, 42224, 42224}, {31, "红花会", 31001, 42224, 42224},
    {32, "血刀门", 32001, 42219, 42231},   {33, "星宿派", 33001, 42220, 42232},
    {34, "大轮寺", 34001, 42224, 42224},   {35, "雪山派", 35001, 42224, 42224},
    {36, "灵鹫宫", 36001, 42221, 42233},   {37, "神龙教", 37001, 42224, 42224},
    {52, "天地会", 52001, 42224, 42224},   {53, "朝廷", 53001, 42224, 42224},
    {54, "五毒教", 54001, 42224, 42224},   {55, "江湖武学", 55001, 42224, 42224},
};

// Null for a code the table lacks, 0 included; the public lookups turn that into an empty name or
// 0.
const FmSect* FmFindSect(int32_t code) {
    for (const FmSect& s : FmSects)
        if (s.code == code) return &s;
    return nullptr;
}

// The sect byte of an NPC data record by its index in the NPC data table; 0 outside the table.
int32_t FmNpcSect(int32_t index) {
    constexpr size_t NpcSectAt = 82;
    const auto* table = find<Tzor_NpcData>();
    if (!table || index < 0 || index > table->count || static_cast<size_t>(index) >= table->base.size()) return 0;
    const std::string& r = table->base[static_cast<size_t>(index)];
    return r.size() > NpcSectAt ? static_cast<uint8_t>(r[NpcSectAt]) : 0;
}

// The scene's own character id (0 before the login named it).
int32_t FmOwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// The own role's sect code.
int32_t FmOwnSect() {
    const auto* role = find<Tzor_Role>();
    return role ? static_cast<int32_t>(role->GetSect()) : 0;
}

// A character of the scene's character list; null when it is not on the scene.
const Tzor_Player* FmPlayer(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->FindMan(id) : nullptr;
    return man ? man->Player() : nullptr;
}

// An absent character gives nullopt, whereas one on the scene without a sect can still give a code
// of 0; callers tell the two apart.
std::optional<int32_t> FmCharacterSect(int32_t id) {
    const Tzor_Player* p = FmPlayer(id);
    if (!p) return std::nullopt;
    return static_cast<int32_t>(p->sectId);
}

std::string FmCharacterSectName(int32_t id) {
    const Tzor_Player* p = FmPlayer(id);
    return p ? p->sectName : std::string();
}

// A participant's sect code; nothing when the participant is a character not on the scene.
std::optional<int32_t> FmParticipantSect(int32_t id, int32_t npcIndex) {
    if (id >= FmNpcIds) return FmNpcSect(npcIndex);
    // The own id is tested before the character list, so the own sect comes from the role data
    // even while the own character is not on the scene.
    if (id == FmOwnId()) return FmOwnSect();
    return FmCharacterSect(id);
}


// Whether the battle mode's lines (camp areas, exits) run through the cell.
bool FmOpenLineCell(const TKesh_Fight& fight, int32_t row, int32_t column) {
    const int32_t mode = fight.setup.mode;
    // In these modes every cell counts as a line cell, so the rules and the exit check cover the
    // whole field rather than a few rows or columns.
    if (FmOneOf(mode, {1, 3, 6, 7, 8, 10, 12, 14, 29, 31, 32}) || FmIn(mode, 17, 27)) return true;
    if (mode == 4 && fight.mapKind == 3) return true;
    if (mode == 4 || mode == 9) {
        // Orientation turns the two lines: 0 puts them on columns 17 and 31, 1 on rows 17 and 31.
        // Any other orientation has no line cells, so no line rule applies.
        if (fight.orientation == 0) return column == 17 || column == 31;
        if (fight.orientation == 1) return row == 17 || row == 31;
        return false;
    }
    if (FmOneOf(mode, {5, 11, 13, 15})) return row == 20 || row == 93;
    return false;
}

// The random exits index the battle's table by r + 2c; on fields wider than the table's 256 entries the
// index wraps round, the same on every client of the battle.
uint8_t FmRandomExit(const TKesh_Fight& fight, int32_t row, int32_t column, uint8_t n) {
    return fight.RandomValue(static_cast<uint8_t>((row + 2 * column) & 0xFF), n);
}

// Changes one freshly copied cell in place. The blocks run in order and may build on each other:
// in mode 20 the exit set on row 90 is seen by the random draw further down.
void FmApplyModeRules(TKesh_Fight& fight, TKesh_Fight::DeployCell& d, int32_t r, int32_t c) {
    const int32_t mode = fight.setup.mode;
    const int32_t n = fight.setup.battleNumber;
    const bool line = FmOpenLineCell(fight, r, c);
    if (mode == 20) {
        // The layer's own exits of value 1 are dropped first, leaving only row 90, columns 74 to
        // 81.
        if (d.exit == 1) d.exit = 0;
        if (r == 90 && FmIn(c, 74, 81)) d.exit = 1;
    }
    if ((FmOneOf(mode, {5, 11, 13, 15}) || (mode == 12 && FmZoneNumber(n))) && line && d.campArea != 0) {
        // 3 - campArea swaps areas 1 and 2. The swap happens for mode 12 on every camp cell, since
        // all its cells are line cells; the row tests below then confine the exits to rows 20 and
        // 93.
        d.campArea = static_cast<uint8_t>(3 - d.campArea);
        if (r == 20) {
            // On row 20 the camp area survives only in columns 54 to 58 and 63 to 67, while the
            // exit spans 54 to 67. So column 56 keeps its swapped area and is an exit, column 60
            // is an exit without an area, and column 50 is neither.
            if (c < 54 || c > 67 || FmIn(c, 59, 62)) d.campArea = 0;
            if (FmIn(c, 54, 67)) d.exit = 1;
        } else if (r == 93) {
            if (c < 54 || c > 74) d.campArea = 0;
            if (FmIn(c, 54, 74)) d.exit = 1;
        }
    }
    if (mode == 7 && line && d.campArea != 0) d.campArea = static_cast<uint8_t>(3 - d.campArea);
    if (mode == 8 && n == 990300 && line) {
        // Row 26 is closed across its whole width and row 27 opened from column 31 to 43, with the
        // single cell (27, 34) made camp area 2.
        if (r == 26 || (r > 42 && c < 40)) d.usable = 0;
        if (r == 27 && FmIn(c, 31, 43)) d.usable = 1;
        if (r == 27 && c == 34) d.campArea = 2;
    }
    const bool openRules = FmOneOf(mode, {1, 4, 9, 12, 13, 14, 17, 29, 31}) || FmIn(mode, 20, 27);
    // Battles 9601 to 9603 are left out here: in mode 12 or 13 they already got their exits from
    // the row 20 and 93 rule above.
    if (openRules && !FmZoneNumber(n) && line) {
        if (fight.mapKind == 2) {
            if (fight.orientation == 0 && r == 19 && c == 31) d.usable = 0;
            if (fight.orientation == 1 && r == 31 && c == 19) d.usable = 0;
        }
        // Value 2 draws exits from the battle's random table, 0 or 1 opens every camp cell in
        // modes 4 and 9, and any other value keeps the layer's exits. Mode 9 with value 2 also
        // keeps them.
        const uint8_t setupByte = fight.setup.sideByte;
        const bool camp = d.campArea == 1 || d.campArea == 2;
        if (setupByte == 2) {
            if (FmOneOf(mode, {1, 14, 17, 29, 31}) || FmIn(mode, 20, 27)) {
                // Only cells that are already exits are drawn again, so the draw can change or
                // remove an exit but not add one.
                if (d.exit != 0) d.exit = FmRandomExit(fight, r, c, 2);
            } else if (mode == 4 && camp) {
                d.exit = FmRandomExit(fight, r, c, 3);
                // In mode 4 a drawn 2 counts as no exit.
                if (d.exit == 2) d.exit = 0;
            }
        } else if (setupByte <= 1 && (mode == 4 || mode == 9) && camp) {
            d.exit = 1;
        }
    }
}

// A field with four exits or fewer along its lines gets the plain layer back and every camp cell of
// the lines as an exit, so that a side can always leave.
void FmExitCheck(TKesh_Fight& fight, const InteriorArea& layer, int32_t last) {
    const int32_t mode = fight.setup.mode;
    const int32_t n = fight.setup.battleNumber;
    // Mode 13 takes part only outside battles 9601 to 9603; modes not listed keep whatever exits
    // the rules gave them, even none.
    if (!FmOneOf(mode, {1, 4, 12, 14, 17, 19}) && !(mode == 13 && !FmZoneNumber(n))) return;
    int32_t exits = 0;
    for (int32_t r = 0; r <= last; ++r)
        for (int32_t c = 0; c <= last; ++c)
            if (FmOpenLineCell(fight, r, c) && fight.Deploy(r, c)->exit == 1) ++exits;
    // The count needs the finished map, so this pass must follow the mode rules. Only an exit
    // value of exactly 1 counts: five such cells keep the field, four trigger the rebuild.
    if (exits > 4) return;
    for (int32_t r = 0; r <= last; ++r)
        for (int32_t c = 0; c <= last; ++c) {
            if (!FmOpenLineCell(fight, r, c)) continue;
            TKesh_Fight::DeployCell& d = *fight.Deploy(r, c);
            // Reading the layer again also undoes the other mode rules on this cell, such as a
            // blocked corner or a swapped camp area.
            d = BattleLayerCell(layer, r, c, {});
            if (d.campArea == 1 || d.campArea == 2) d.exit = 1;
        }
}

}  // namespace

TKesh_Fight::DeployCell BattleLayerCell(const InteriorArea& layer, int32_t row, int32_t column,
                                        TKesh_Fight::DeployCell outside) {
    if (row < 0 || column < 0 || row >= layer.size || column >= layer.size) return outside;
    // The layer stores its cells column by column, four bytes each, unlike the row-by-row
    // cellScreen table. With size 41, row 2 and column 3 start at byte (3 * 41 + 2) * 4 = 500.
    const size_t at = (static_cast<size_t>(column) * static_cast<size_t>(layer.size) + static_cast<size_t>(row)) * 4;
    // A layer whose byte data is shorter than its size promises gives the outside cell instead of
    // a read past the end.
    if (at + 4 > layer.cells.size()) return outside;
    return {layer.cells[at], layer.cells[at + 1], layer.cells[at + 2], layer.cells[at + 3]};
}

bool FieldMapOpenLineCell(const TKesh_Fight& fight, int32_t row, int32_t column) {
    return FmOpenLineCell(fight, row, column);
}

std::string SectName(int32_t code) {
    const FmSect* s = FmFindSect(code);
    return s ? platform::Utf8ToGbk(s->name) : std::string();
}

int32_t SectMasterNpc(int32_t code) {
    const FmSect* s = FmFindSect(code);
    return s ? s->master : 0;
}

int32_t SectGreeting(int32_t code, int32_t same) {
    const FmSect* s = FmFindSect(code);
    // Any value of same other than 0 or 1 gives 0, as an unknown code does. Code 10 gives 42211
    // for 0 and 42223 for 1.
    if (!s || (same != 0 && same != 1)) return 0;
    return same == 1 ? s->greetSame : s->greetDifferent;
}

std::string FighterSectName(int32_t id, int32_t npcIndex) {
    const std::optional<int32_t> sect = FmParticipantSect(id, npcIndex);
    if (!sect) return {};
    std::string name = SectName(*sect);
    // An NPC's answer ends with the table, even when empty; a character whose code the table lacks
    // falls back to the sect name carried by its own scene entry.
    if (!name.empty() || id >= FmNpcIds) return name;
    return FmCharacterSectName(id);
}

int32_t FighterSectMasterNpc(int32_t id, int32_t npcIndex) {
    const std::optional<int32_t> sect = FmParticipantSect(id, npcIndex);
    return sect ? SectMasterNpc(*sect) : 0;
}

int32_t FighterSectGreeting(int32_t id, int32_t npcIndex, int32_t same) {
    const std::optional<int32_t> sect = FmParticipantSect(id, npcIndex);
    return sect ? SectGreeting(*sect, same) : 0;
}

// Maps mode and battle number to a scene name and, where the mode fixes one, a layer. An unset
// layer tells the loader to keep the current mapLayer, as in modes 11 and 15. Number 819100 in
// mode 14 gives scene "8191", layer 0.
FieldMapScene FieldMapSceneFor(uint8_t mode, int32_t n) {
    const bool zone = FmZoneNumber(n);
    FieldMapScene s;
    if (mode == 4 || mode == 9) {
        // The hundreds digit is the map kind. Kind 3 turns 10312 into "g11312", and kind 2 drops
        // that digit, turning 10215 into "g10015"; other numbers pass unchanged.
        const int32_t kind = (n / 100) % 10;
        int32_t number = n;
        if (kind == 3 && n / 1000 == 10) number = 11300 + n % 100;
        else if (kind == 2) number = (n / 1000) * 1000 + n % 100;
        s.scene = "g" + std::to_string(number);
        s.layer = 0;
    } else if ((FmOneOf(mode, {1, 6, 7, 8, 10, 12, 14, 29, 31, 32}) || FmIn(mode, 17, 27)) && !zone) {
        s.scene = std::to_string(n / 100);
        s.layer = n % 100;
    } else if (FmOneOf(mode, {5, 11, 15}) || ((mode == 12 || mode == 13) && zone)) {
        s.scene = std::to_string(n);
    } else if (mode == 13) {
        s.scene = std::to_string(n / 100);
        s.layer = 0;
    }
    if (mode == 5) s.layer = 0;
    return s;
}

void BattleSetUpDialogue(TKesh_Fight& fight) {
    const uint8_t mode = fight.setup.mode;
    if (mode == 9) {
        fight.talkList[0] = {FmNoSpeaker, 50475};
        fight.talkList[1] = {FmOwnSpeaker, 50476};
        return;
    }
    if (mode != 6) return;
    // The merge must come first, since the loop below reads the participants from the merged
    // table.
    fight.MergeUnitTables();
    const int32_t ownId = FmOwnId();
    const uint8_t ownCamp = fight.fighters[0].camp;
    int32_t opponentSect = 0, ownSect = 0, opponent = 0, opponentRecord = -1;
    const size_t entries = std::min<size_t>(fight.unitCap, fight.merged.size());
    for (size_t i = 0; i < entries; ++i) {
        const Human& e = fight.merged[i];
        // With several opponents the last one in the table decides the greeting, as each match
        // overwrites the one before.
        if (e.inUse && e.kind != 0 && e.kind != ownId && e.camp != ownCamp) {
            // An NPC opponent is on no character list: it brings no greeting of its own.
            const std::optional<int32_t> sect = FmCharacterSect(e.kind);
            opponentSect = sect.value_or(0);
            opponent = e.kind;
            opponentRecord = e.npcRecord;
        }
        if (e.kind == ownId && ownId != 0) ownSect = FmOwnSect();
    }
    const int32_t same = opponentSect == ownSect ? 1 : 0;
    // Counts the lines to speak: one for each side with a sect, plus the closing line without a
    // speaker. Both sects known gives 3, neither gives 1.
    const int32_t count = 3 - (opponentSect == 0 ? 1 : 0) - (ownSect == 0 ? 1 : 0);
    const auto line = [&](int32_t id, int32_t record) {
        return TKesh_Fight::TalkLine{static_cast<uint16_t>(FighterSectMasterNpc(id, record)),
                                     static_cast<int32_t>(FighterSectGreeting(id, record, same))};
    };
    if (opponentSect != 0) fight.talkList[0] = line(opponent, opponentRecord);
    else if (ownSect != 0) fight.talkList[0] = line(ownId, -1);
    if (opponentSect != 0 && ownSect != 0) fight.talkList[1] = line(ownId, -1);
    // The closing line takes the last counted slot and a zero entry follows it. With one known
    // sect the greeting is in slot 0, this line in slot 1 and the zero entry in slot 2.
    fight.talkList[static_cast<size_t>(count - 1)] = {FmNoSpeaker, same == 1 ? 42234 : 42222};
    fight.talkList[static_cast<size_t>(count)] = {0, 0};
}

// A field of 41 by 41 cells, each usable with move cost 1 and its two middle bytes 0.
InteriorArea PlainBattleLayer() {
    constexpr int32_t Side = 41;
    InteriorArea a;
    a.farX = 700;
    a.farY = 540;
    a.size = Side;
    a.cells.assign(static_cast<size_t>(Side * Side * 4), 0);
    for (size_t i = 0; i < a.cells.size(); i += 4) {
        a.cells[i] = 1;      // usable
        a.cells[i + 3] = 1;  // move cost
    }
    return a;
}

void BattleLoadFieldMap(TKesh& screen, TKesh_Fight& fight, int32_t n) {
    const uint8_t mode = fight.setup.mode;
    // 1. The opening dialogue.
    if (mode == 6 || mode == 9) BattleSetUpDialogue(fight);
    // 2. The scene and its layer.
    const FieldMapScene where = FieldMapSceneFor(mode, n);
    // These three values steer the line test and the mode rules, so they are stored before the
    // field is built. Number 10312 gives orientation 0, scenery 12 and map kind 3.
    if (mode == 4 || mode == 9) {
        fight.orientation = static_cast<uint8_t>((n / 1000) % 10);
        fight.scenery = n % 100;
        fight.mapKind = (n / 100) % 10;
    }
    // A layer number outside 0 to 9 becomes 255, which the check below turns into a failed battle:
    // in mode 12, number 990310 asks for layer 10 and ends there.
    if (where.layer) screen.mapLayer = FmIn(*where.layer, 0, 9) ? static_cast<uint8_t>(*where.layer) : 255;
    const auto fail = [&](const std::string& why) {
        LogError("battle " + std::to_string(n) + " mode " + std::to_string(mode) + ": " + why + "; the battle ends");
        screen.mapLayer = 255;
    };
    if (screen.mapLayer > 9) return fail("no battle layer " + std::to_string(screen.mapLayer));
    bool known = true;
    if (!where.scene.empty()) {
        try {
            auto* scenes = find<TQuen_SceneHandle>();
            known = scenes && scenes->LoadScene(where.scene);
        } catch (const ClientError&) {
            // A scene that raises while loading ends the battle, unlike one that is merely
            // reported as missing, which only gets logged below.
            return fail("scene " + where.scene + " not loadable");
        }
    }
    // The scene loaded before stays when the data lacks this one: its layer is read as the battle's, as
    // the battles that stand in the scene they start in rely on.
    if (!known) LogError("battle " + std::to_string(n) + " mode " + std::to_string(mode) + ": the data holds no scene " + where.scene);
    const auto* scenes = find<TQuen_SceneHandle>();
    if (!scenes) return fail("no scene loaded");
    BattleFieldFromLayer(screen, fight, n, scenes->areas[screen.mapLayer]);
}

// Uses the mode already in the setup and, for modes 4 and 9, the orientation and map kind already
// in the fight, so a caller must set those before passing a layer.
void BattleFieldFromLayer(TKesh& screen, TKesh_Fight& fight, int32_t n, const InteriorArea& area) {
    const uint8_t mode = fight.setup.mode;
    const InteriorArea* layer = &area;
    const auto fail = [&](const std::string& why) {
        LogError("battle " + std::to_string(n) + " mode " + std::to_string(mode) + ": " + why + "; the battle ends");
        screen.mapLayer = 255;
    };
    // A layer that holds no battlefield (no extent or no cells) would leave a field of one cell, on which
    // none of the fighters the server places could stand or show: a plain field stands in.
    static const InteriorArea plain = PlainBattleLayer();
    fight.plainField = layer->size <= 0 || (layer->farX == layer->anchorX && layer->farY == layer->anchorY);
    if (fight.plainField) {
        LogError("battle " + std::to_string(n) + " mode " + std::to_string(mode) + ": layer " +
                 std::to_string(screen.mapLayer) + " holds no battlefield; a plain battlefield stands in");
        // The plain layer is static, so this pointer stays good through the exit check, which
        // reads the layer a second time.
        layer = &plain;
    }
    // 3-5. Size, origin, view and the highest cell index.
    int32_t width = layer->farX - layer->anchorX + 100;
    int32_t height = layer->farY - layer->anchorY + 100;
    // The growth comes before the cell count, which is taken from the height; cells beyond the
    // layer's grid are then filled with the default cell.
    if (mode == 14 && n == 819100) {
        width += 30;
        height += 30;
    }
    const int32_t last = CellCountFromHeight(height);
    // The loops below index cellScreen and dereference Deploy with this number, so an out-of-range
    // value must stop here, before the size and view are overwritten.
    if (!FmIn(last, 0, TKesh_Fight::HighestCell)) return fail("field height " + std::to_string(height));
    fight.fieldWidth = width;
    fight.fieldHeight = height;
    fight.fieldOriginX = -layer->anchorX;
    fight.fieldOriginY = -layer->anchorY;
    fight.viewX = 0;
    fight.viewY = 0;
    fight.viewLimitX = width / 2 - 96;
    fight.viewLimitY = -(height / 2);
    fight.highestCell = static_cast<uint8_t>(last);
    // 6. Where each cell stands on the screen.
    for (int32_t r = 0; r <= last; ++r)
        for (int32_t c = 0; c <= last; ++c) {
            TKesh_Fight::CellPoint& p = fight.cellScreen[static_cast<size_t>(r * TKesh_Fight::DeploySide + c)];
            // A column step moves 48 right and 16 down, a row step 48 left and 16 down. With width
            // 800 and height 640 the limits are 304 and -320, so row 2, column 3 stands at (352,
            // -240).
            p.x = fight.viewX + fight.viewLimitX + 48 * c - 48 * r;
            p.y = fight.viewY + fight.viewLimitY + 16 * c + 16 * r;
        }
    // 7. The deployment map, with the mode's rules.
    for (int32_t r = 0; r <= last; ++r)
        for (int32_t c = 0; c <= last; ++c) {
            TKesh_Fight::DeployCell& d = *fight.Deploy(r, c);
            // The cell is overwritten from the layer before the rules run, so nothing of an
            // earlier battle remains in it and no swap is applied twice.
            d = BattleLayerCell(*layer, r, c, {});
            FmApplyModeRules(fight, d, r, c);
        }
    // 8. Enough exits.
    FmExitCheck(fight, *layer, last);
}
