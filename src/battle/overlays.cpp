/*
 * Lists what is painted over the battlefield in one frame (names, markers, bars, panels, arrows,
 * badges) and then paints that list. TKesh::DrawOverlays calls OverlayDraws, where a Pass walks
 * the merged table and appends draws record by record; DrawOverlayList then paints them in that
 * order, so a later entry lies over an earlier one. Some entries carry just a record's index and
 * are looked up again at paint time, so the merged table has to stay as it was between the two
 * steps. Building the list also moves screen state on: it ends timed effects and steps the
 * learn-point note.
 */
#include "battle/overlays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/battle_painter.h"
#include "battle/battle_pictures.h"
#include "battle/command_buttons.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/overlay_numbers.h"
#include "features/events/hero_table.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "player/npc_data.h"
#include "player/rule_tables.h"
#include "world/zor_man.h"

namespace {

using namespace overlayslots;

// Ids below this are players and ids above it are units. Exactly this value is neither, so
// IsPlayer and IsUnit are not opposites.
constexpr int32_t UnitIdBase = 100'000'000;
constexpr uint16_t Green = 2016, Blue = 31, Red = 0xF800, Orange = 0xFC00, Yellow = 0xFFE0, White = 0xFFFF;
constexpr int32_t RidableUnit = 38179, DoubleUnit = 38520;
constexpr int32_t TeamSecretItemA = 4167, TeamSecretItemB = 4222;

// The units that show whose they are: their owner's name, then 的 and their own name (the little ghost
// 45030 says 小鬼 instead).
constexpr std::array<int32_t, 7> CompanionKinds = {44001, 44002, 44008, 40027, 40035, 38286, 45030};

// Mode 28's six timed effects, by EffectTicks index 1..6.
constexpr std::array<const char*, 6> Mode28Effects = {"无敌", "超狂暴", "超铁甲", "双倍", "狂暴", "铁甲"};
constexpr uint32_t Mode28EffectMs = 30'000;

// Mode 5's camp-1 badge by the mode's badge kind; any other kind shows badge 0.
struct BadgeRow {
    uint16_t kind;
    int32_t badge;
};
constexpr std::array<BadgeRow, 8> Mode5Badges = {{{44003, 3}, {44004, 2}, {44005, 1}, {44007, 4}, {44006, 0},
                                                  {41391, 5}, {41392, 7}, {41393, 6}}};

bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
int32_t Len(const std::string& t) { return static_cast<int32_t>(t.size()); }

// A text cut to at most n bytes without leaving half a double-byte character at the end.
std::string Cut(const std::string& text, size_t n) {
    // The walk has to start at byte 0, since the second byte of a character can also be 0x81 or
    // more and would look like a first one. With a one-byte letter followed by a double-byte
    // character and n = 2, the character would end at 3, so the letter alone is kept.
    if (text.size() <= n) return text;
    size_t end = 0;
    while (end < n) {
        const size_t step = static_cast<uint8_t>(text[end]) >= 0x81 ? 2 : 1;
        if (end + step > n) break;
        end += step;
    }
    return text.substr(0, end);
}

// The working state of one pass. It holds references to the screen, the battle and the output
// list, so it must not outlive them. own is entry 0 of the fighters table, while the records drawn
// come from the merged table.
struct Pass {
    TKesh& screen;
    TKesh_Fight& fight;
    std::vector<OverlayDraw>& out;
    int32_t ownChar = 0;
    const Human& own;
    uint8_t mode = 0;
    int32_t number = 0;
    bool staff = false;

    // Mode, battle number, own character and staff flag are read once here, so the whole pass
    // judges its records by the same values.
    Pass(TKesh& s, TKesh_Fight& f, std::vector<OverlayDraw>& o) : screen(s), fight(f), out(o), own(f.fighters[0]) {
        ownChar = BattleOwnCharacterId();
        mode = f.battleKind;
        number = f.setup.battleNumber;
        staff = IsStaff();
    }

    // ---- what a record is ----
    static bool IsPlayer(const Human& r) { return r.id < UnitIdBase; }
    static bool IsUnit(const Human& r) { return r.id > UnitIdBase; }
    bool Invisible(const Human& r) const { return r.invisible != 0 || r.invisible2 != 0; }
    // The visibility rule of the markers and bars.
    bool Visible(const Human& r) const { return !Invisible(r) || r.kind == ownChar || own.seeInvisible == 1; }
    // The hidden-NPC rule: a hidden NPC unit is left out unless the own fighter sees hidden ones.
    bool HiddenNpc(const Human& r) const { return IsUnit(r) && r.hiddenNpc == 1 && own.seeHidden == 0; }
    // Mode 19: a hero carrying one of the two secret items is hidden from every other player.
    bool TeamSecret(int32_t i, const Human& r) const {
        // i is the record's place in the merged table, and the item lookup goes by that place and
        // not by id. Without a screen nothing counts as secret.
        if (mode != 19 || r.kind == ownChar) return false;
        const TKesh* screen = find<TKesh>();
        return screen && (screen->HasTeamBattleItem(i, TeamSecretItemA) || screen->HasTeamBattleItem(i, TeamSecretItemB));
    }
    // A watchedId of 0 or 1 singles nobody out; from 2 up, records with another id lose their name
    // tags and bars.
    bool WatchedOut(const Human& r) const { return fight.watchedId >= 2 && fight.watchedId != r.id; }
    // The owner a unit names; null for no owner or one outside the merged table.
    const Human* Owner(const Human& r) const {
        if (r.ownerIndex < 0 || static_cast<size_t>(r.ownerIndex) >= fight.merged.size()) return nullptr;
        return &fight.merged[static_cast<size_t>(r.ownerIndex)];
    }
    uint16_t Camp(int32_t camp) const { return CampColour(mode, fight.frameCounter, camp, own.camp); }

    // ---- draws ----
    void Text(int32_t x, int32_t y, uint16_t colour, std::string text, uint8_t kind = 1) {
        // The reference from emplace_back holds only until the list grows again, so a draw is
        // filled at once and not kept.
        OverlayDraw& d = out.emplace_back();
        d.kind = OverlayDraw::Text, d.x = x, d.y = y, d.colour = colour, d.text = std::move(text), d.textKind = kind;
    }
    void Centred(int32_t ax, int32_t y, uint16_t colour, std::string text) {
        // Half the width is 4 pixels a byte, so a 6-byte name starts 24 pixels left of ax. x is
        // worked out first because the next call moves the text away, and a moved-from text has no
        // reliable length.
        const int32_t x = ax - 4 * Len(text);
        Text(x, y, colour, std::move(text));
    }
    void PicText(int32_t x, int32_t y, uint16_t colour, uint16_t second, int32_t step, int32_t wrap, std::string text) {
        OverlayDraw& d = out.emplace_back();
        d.kind = OverlayDraw::PicText, d.x = x, d.y = y, d.colour = colour, d.secondColour = second;
        d.lineStep = step, d.wrapWidth = wrap, d.text = std::move(text);
    }
    void Cell(int32_t slot, int32_t row, int32_t column, int32_t ox, int32_t w, int32_t h, int32_t x, int32_t y,
              bool additive = false) {
        OverlayDraw& d = out.emplace_back();
        d.kind = additive ? OverlayDraw::AdditiveCell : OverlayDraw::Cell;
        d.slot = slot, d.row = row, d.column = column, d.originX = ox, d.width = w, d.height = h, d.x = x, d.y = y;
    }
    void Marker(int32_t x, int32_t y) { Cell(Tiger, 0, fight.frameCounter % 3, 0, 29, 33, x, y); }
    void Badge(int32_t badge, int32_t ax, int32_t ly) { Cell(Beast1, 0, badge, 0, 36, 36, ax - 18, ly - 75, true); }
    // Takes y before x, unlike the other draw helpers here.
    void Bar(int32_t maximum, uint8_t kind, int32_t value, int32_t y, int32_t x) {
        OverlayDraw& d = out.emplace_back();
        d.kind = OverlayDraw::Bar, d.maximum = maximum, d.barKind = kind, d.value = value, d.x = x, d.y = y;
    }
    // p is a place in the merged table and may be the owner's instead of the record's own; x and y
    // carry the label anchor.
    void Panel(FighterPanel panel, int32_t p, int32_t ax, int32_t ly) {
        OverlayDraw& d = out.emplace_back();
        d.kind = OverlayDraw::Panel, d.panel = panel, d.index = p, d.x = ax, d.y = ly;
    }
    // A slot without a frame counter counts as frame 0.
    int32_t PictureFrame(int32_t slot) const {
        const uint16_t* frame = battlepictures::Frame(screen, slot);
        return frame ? *frame : 0;
    }

    // ---- the pass ----
    void Run() {
        // While restoreCounter is not 0 no record is labelled, but the marked cells still are.
        if (fight.restoreCounter == 0) {
            // The smaller bound keeps i inside merged even if unitCap is larger.
            const int32_t cap = std::min<int32_t>(fight.unitCap, static_cast<int32_t>(fight.merged.size()));
            for (int32_t i = 0; i < cap; ++i) Record(i);
        }
        MarkedCells();
    }

    // Works out the anchors and queues the record's parts. ax is the label's middle, by the base
    // line after the lift, and ly the label line, which differs from by for tall units alone. An
    // ordinary record with screenY 200, no view shift and a lift of 15 gets by = ly = 200 - 15 +
    // 100 = 285.
    void Record(int32_t i) {
        const Human& r = fight.merged[static_cast<size_t>(i)];
        if (!r.inUse) return;
        const int32_t sx = r.screenX + fight.viewX, sy = r.screenY + fight.viewY;
        // The test uses the point without the lift, so a record in an arc is kept or dropped by
        // its unlifted position.
        if (!TKesh_Fight::IsOnScreen(sx, sy)) return;
        const int32_t ax = sx + 130;
        int32_t by = sy - (r.arcKind != 0 ? r.lift : 0);
        // Unit kinds 40000 to 40999 count as tall, 40022 excepted.
        const bool tall = r.id > UnitIdBase && r.kind / 1000 == 40 && r.kind != 40022;
        by += tall ? 120 : 100;
        int32_t ly = by;
        if (tall) {
            // A tall unit's label sits lower, unless the cell beyond it is taken by camp 1.
            const BattleCell* beyond = fight.CellAt(r.row + 1, r.column + 1);
            // Where there is no such cell the label takes the lower place, by + 30.
            ly = beyond && fight.cells.OccupancyOf(*beyond)[1] >= 99 ? by - 10 : by + 30;
        }
        NameTags(i, r, ax, ly);
        Markers(r, i, ax, ly);
        ScoreLines(r);
        Panels(i, r, ax, ly);
        Bars(i, r, ax, ly, by);
        Arrows(i, r, ax, ly);
        CampBadge(r, ax, ly);
        // Queued last so that numbers and texts lie over the record's bars and panels. Just the
        // index is stored; the amounts are read, and finished ones cleared, when the list is
        // painted.
        OverlayDraw& d = out.emplace_back();
        d.kind = OverlayDraw::NumbersAndTexts, d.index = i, d.x = ax, d.y = ly;
    }

    // A chain of early exits, so the order matters: staff tag, watched-record test, units that
    // show their owner, visibility test, and last the plain name with its extras. A new tag that
    // must obey the visibility rule belongs below that test.
    void NameTags(int32_t i, const Human& r, int32_t ax, int32_t ly) {
        if (r.defeated || r.id == 0 || r.unlabelled) return;
        const bool ownerShown = IsUnit(r) && (r.kind == RidableUnit || r.kind == DoubleUnit);
        const Human* owner = Owner(r);
        // Staff ID tags: the server's staff flag decides, never the id.
        if (staff && !WatchedOut(r)) {
            if (ownerShown) {
                if (owner) Centred(ax, ly - 73, Green, "ID:" + std::to_string(owner->id));
            } else if (IsPlayer(r)) {
                Centred(ax, ly - 73, Green, "ID:" + std::to_string(r.id));
            }
        }
        if (WatchedOut(r)) return;
        if ((r.invisible == 1 || r.invisible2 == 1) && r.kind == ownChar) Text(ax - 20, ly - 35, Blue, "隐身中"_gbk);
        // These units do not show their own name: with an owner they carry the owner's in the
        // owner's camp colour, without one they carry none.
        if (ownerShown) {
            if (owner) Centred(ax, ly - 131, Camp(owner->camp), owner->name);
            return;
        }
        // An ownerIndex of -1 falls through to the plain name below; another index that leads to
        // no owner ends here without a name.
        if (IsUnit(r) && r.ownerIndex != -1 &&
            std::find(CompanionKinds.begin(), CompanionKinds.end(), r.kind) != CompanionKinds.end()) {
            if (owner) {
                // 22 bytes hold an owner name of up to 20 bytes plus the 2-byte 的; a longer name
                // loses that character first. 小鬼 adds 4 bytes, which just fits the limit of 26.
                const std::string whose = Cut(owner->name + "的"_gbk, 22);
                Centred(ax, ly - 131, Camp(r.camp), r.kind == 45030 ? Cut(whose + "小鬼"_gbk, 26) : Cut(whose + r.name, 42));
            }
            return;
        }
        // This is Visible turned round: it ends the tags for a record the own fighter cannot see.
        if (Invisible(r) && r.kind != ownChar && own.seeInvisible != 1) return;
        HeroTitle(r, ax, ly);
        if ((r.kind == 60236 || r.kind == 60237) && r.ownerId > 0 && owner)
            Centred(ax, ly - 148, Camp(r.camp), owner->name);
        NameLine(i, r, ax, ly);
        if (r.companionCode != 0 && r.companionStrength > 0) {
            const std::string name = NpcName(r.companionCode);
            if (!name.empty()) Text(ax - 4 * Len(name) + 10, ly - 41, Yellow, name);
        }
        // Camp 1 wears badge 0, camp 2 badge 1 and another non-zero camp badge 2; camp 0 wears
        // none.
        if (fight.IsKillCountMap() && r.camp != 0) Badge(r.camp == 1 ? 0 : r.camp == 2 ? 1 : 2, ax, ly);
        LearnPoints(r, ax, ly);
    }

    void HeroTitle(const Human& r, int32_t ax, int32_t ly) {
        // The tournament heroes' names: mode 11 heroes 1..36, mode 13 heroes 1..23.
        auto title = [&](int32_t count) {
            // A hero index outside the mode's table shows no title.
            if (r.heroIndex < 1 || r.heroIndex > count) return std::string();
            return HeroTable::Name(mode, r.heroIndex);
        };
        if (mode == 11) {
            const std::string name = title(36);
            // A guardian's title goes below the name, as ly - 146 lies within the marker that
            // Markers paints from ly - 166 over 33 pixels.
            if (!name.empty()) Centred(ax, IsGuardian(r) ? ly - 71 : ly - 146, Camp(r.camp), name);
        } else if (mode == 13 && IsPlayer(r)) {
            const std::string name = title(23);
            if (!name.empty()) Centred(ax, ly - 146, Camp(r.camp), name);
            if (In(number, 9601, 9613) && (r.camp == 1 || r.camp == 2)) {
                const std::string kills = std::to_string(r.killsLeft);
                PicText(ax - 4 * Len(kills) - 40, ly - 164, r.camp == 1 ? Blue : Red, Green, 200, 468,
                        "剩余人斩量:"_gbk + kills);
                Badge(r.camp == 1 ? 0 : 1, ax, ly);
            }
        }
    }

    // A holder of 0 means there is none; without that test a record of kind 0 would pass for the
    // guardian.
    bool IsGuardianA(const Human& r) const { return fight.guardianHolder1 != 0 && r.kind == fight.guardianHolder1; }
    bool IsGuardianB(const Human& r) const { return fight.guardianHolder2 != 0 && r.kind == fight.guardianHolder2; }
    bool IsGuardian(const Human& r) const { return IsGuardianA(r) || IsGuardianB(r); }

    // The branches run from narrow to wide: kinds 60328 to 60332 must come before the general unit
    // test of mode 19, or they would get the ordinary place. Their name sits 48 pixels left and 20
    // up, the same shift Bars gives these kinds.
    void NameLine(int32_t i, const Human& r, int32_t ax, int32_t ly) {
        const uint16_t colour = Camp(r.camp);
        if (mode == 19 && IsUnit(r) && In(r.kind, 60328, 60332)) {
            Text(ax - 4 * Len(r.name) - 48, ly - 151, colour, r.name);
        } else if (mode == 19 && IsUnit(r)) {
            if (!(r.hiddenNpc && own.seeHidden != 1)) Centred(ax, ly - 131, colour, r.name);
        } else if (mode == 19 && IsPlayer(r)) {
            if (!TeamSecret(i, r)) Centred(ax, ly - 131, colour, r.name);
        } else if (mode == 26 && IsPlayer(r)) {
            // In mode 26 a player's own name is not written: the line reads 蒙面人, with the
            // bracketed tag 20 pixels above it when the player manager finds the id.
            if (Tzor_PlayerManager* dir = find<Tzor_PlayerManager>())
                if (const Tzor_Player* p = dir->GetPlayer(dir->IndexOfId(r.kind)))
                    Centred(ax, ly - 151, colour, "[" + p->tagText + "]");
            Text(ax - 24, ly - 131, colour, "蒙面人"_gbk);
        } else {
            Centred(ax, ly - 131, colour, r.name);
        }
    }

    // Goes from NPC number to table index to name. A number outside the index table, or an index
    // below 1 or above 10,000, gives an empty text, which the caller leaves out.
    static std::string NpcName(uint16_t number) {
        const Tzor_NpcData* npcs = find<Tzor_NpcData>();
        if (!npcs || number >= npcs->NpcNumberIndex.size()) return {};
        const int32_t index = npcs->NpcNumberIndex[number];
        if (index <= 0 || index > 10'000) return {};
        return npcs->NameAt(index);
    }

    // Shows the learn-point note over the player it names. After 200 ms at its first height,
    // noteCount goes up by one each time the note is drawn and lifts it 5 pixels: from a count of
    // 0 it climbs from ly - 50 to ly - 170 and ends when the count reaches 25. While that player's
    // tags are not drawn, the count stands still.
    void LearnPoints(const Human& r, int32_t ax, int32_t ly) {
        TKesh::LearnPointNote& note = screen.learnPointNote;
        if (!note.active || !IsPlayer(r) || r.kind < 0 || r.kind != note.playerId) return;
        Text(ax - 4 * Len(note.text) - 10, ly - 50 - 5 * screen.noteCount, White, "+" + note.text, 4);
        if (FrameTick - note.startTick > 200) {  // modulo 2^32: a wrapped tick still measures the gap
            ++screen.noteCount;
            if (screen.noteCount > 24) note.active = 0;
        }
    }

    void Markers(const Human& r, int32_t i, int32_t ax, int32_t ly) {
        if ((mode == 5 || mode == 7) && !r.defeated && (r.tigerTally || (IsUnit(r) && r.kind == 22074))) {
            if (mode == 5) {
                Text(ax - 35, ly - 147, Blue, "虎"_gbk);
                Text(ax + 17, ly - 147, Blue, "符"_gbk);
            }
            Marker(ax - 16, ly - 166);
        }
        if (mode == 28) {
            if (r.mode28Mark && fight.IsShownToSelf(i)) Marker(ax - 16, ly - 166);
            // This check does not depend on the record: the first one to get here after an
            // effect's 30 seconds ends it. Setting the tick to 0, which stands for not running,
            // keeps later records and frames from giving the notice again.
            for (size_t j = 1; j <= Mode28Effects.size(); ++j) {
                uint32_t& tick = screen.effectTicks[j];
                if (tick == 0 || FrameTick - tick <= Mode28EffectMs) continue;
                tick = 0;
                // The table holds UTF-8 names, so the name is turned into GBK before the GBK
                // ending is joined to it.
                notices::Notice(platform::Utf8ToGbk(Mode28Effects[j - 1]) + "效果结束"_gbk, 0);
            }
        }
        if (mode == 3 && In(number, 5601, 5603) && IsUnit(r) && In(r.kind, 57039, 57072) && !r.defeated)
            Marker(ax - 16, ly - 166);
        // The division comes before the multiplication, so a cell stays for two frames: frame 5
        // gives 5 / 2 * 80 = 160, the start of the third cell. Multiplying first would give 200,
        // between two cells.
        if ((r.kind == 60236 || r.kind == 60237) && r.life < 2 && !r.defeated)
            Cell(Status9, 0, 0, PictureFrame(Status9) / 2 * 80, 80, 60, ax - 32, ly - 120);
        if (r.tigerTally && (number == 19002 || number == 19003))
            Cell(number == 19002 ? Twelve2 : Twelve1, 0, PictureFrame(Twelve1), 0, 64, 58, ax - 32, ly - 180);
        if (mode == 11 && !r.defeated) {
            const bool a = IsGuardianA(r), b = IsGuardianB(r);
            const std::string label = "守 护 神"_gbk;
            // One record can hold both guardians. The two marks then move 20 pixels to either side
            // of the usual place, from ax - 16 to ax - 36 and ax + 4.
            if (a && b) {
                Text(ax - 52, ly - 187, Red, label);
                Marker(ax - 36, ly - 166);
                Text(ax - 12, ly - 187, Green, label);
                Marker(ax + 4, ly - 166);
            } else if (a || b) {
                Text(ax - 32, ly - 187, a ? Red : Green, label);
                Marker(ax - 16, ly - 166);
            }
        }
    }

    // The place depends on the camp and not on the anchor: camp 1 writes at x 650, camp 2 at x 30.
    // Records of the same camp share one place, and a record that is off the screen adds no line,
    // as Record has left by then.
    void ScoreLines(const Human& r) {
        if (mode != 6 && mode != 10 && mode != 18 && mode != 32) return;
        if (r.camp != 1 && r.camp != 2) return;
        const int32_t x = r.camp == 1 ? 650 : 30;
        PicText(x, 10, r.camp == 1 ? Yellow : Orange, 0, 30, 600, r.name);
        PicText(x, 22, White, 0, 30, 600, std::to_string(r.score) + " " + "分"_gbk);
    }

    // With the control key held a record gets its full set of panels and the method ends there;
    // without it the mode picks one panel or none.
    void Panels(int32_t i, const Human& r, int32_t ax, int32_t ly) {
        if (r.defeated) return;
        const FighterPanel status = mode == 19 ? FighterPanel::TeamStatus : FighterPanel::Status;
        // A spectator sees no life panels, unless staff.
        const bool life = fight.setup.typeByte != 6 || staff;
        if (fight.controlKey) {
            // Both kinds stand for their owner, so the panels get the owner's index but the unit's
            // anchor. Kind 38520 has life of its own, so it gets the companion line, with both
            // indexes, in place of the owner's life panel.
            if (IsUnit(r) && (r.kind == RidableUnit || r.kind == DoubleUnit)) {
                if (r.unlabelled) return;
                // Without an owner there is nothing of the owner's to show.
                if (!Owner(r)) return;
                const int32_t o = r.ownerIndex;
                Panel(FighterPanel::Sect, o, ax, ly);
                Panel(FighterPanel::Organisation, o, ax, ly);
                Panel(status, o, ax, ly);
                if (r.kind == DoubleUnit) {
                    OverlayDraw& d = out.emplace_back();
                    d.kind = OverlayDraw::CompanionLine, d.index = i, d.owner = o, d.x = ax, d.y = ly;
                } else if (life) {
                    Panel(FighterPanel::Life, o, ax, ly);
                }
            } else if (!r.unlabelled) {
                Panel(FighterPanel::Sect, i, ax, ly);
                Panel(FighterPanel::Organisation, i, ax, ly);
                Panel(status, i, ax, ly);
                if (life) Panel(FighterPanel::Life, i, ax, ly);
            }
            return;
        }
        if (mode == 5 || mode == 11 || mode == 13 || mode == 15 || (mode == 12 && In(number, 9601, 9603)))
            Panel(FighterPanel::Organisation, i, ax, ly);
        else if (mode == 6 || mode == 18 || mode == 32)
            Panel(FighterPanel::Sect, i, ax, ly);
    }

    // The gauge, the life bar and the charge bar have separate tests, so one may show without the
    // others.
    void Bars(int32_t i, const Human& r, int32_t ax, int32_t ly, int32_t by) {
        if (WatchedOut(r)) return;
        const bool unit = IsUnit(r);
        // The gauge.
        if (!r.unlabelled && !(unit && r.kind == 42102) && r.id != UnitIdBase && Visible(r) &&
            !(unit && In(r.kind, 60028, 60043))) {
            if (unit && In(r.kind, 60328, 60332)) Bar(35, 0, r.gauge, ly - 20, ax - 48);
            else if (unit) {
                if (!HiddenNpc(r)) Bar(35, 0, r.gauge, ly, ax);
            } else if (!TeamSecret(i, r)) {
                Bar(35, 0, r.gauge, ly, ax);
            }
        }
        // The life bar; the units drawn as their owner's show the owner's maximum (none without an owner).
        if (unit && r.kind == RidableUnit && !r.unlabelled) {
            // Kind 38179 shows the owner's life against the owner's maximum; kind 38520 below
            // shows its own life against the owner's maximum.
            if (const Human* o = Owner(r)) Bar(o->maxLife, 1, o->life, ly, ax);
        } else if (unit && r.kind == DoubleUnit && !r.unlabelled) {
            if (const Human* o = Owner(r)) Bar(o->maxLife, 1, r.life, ly, ax);
        } else if (unit && In(r.kind, 60328, 60332)) {
            Bar(r.maxLife, 1, r.life, ly - 20, ax - 48);
        } else if (unit) {
            if (!HiddenNpc(r)) Bar(r.maxLife, 1, r.life, ly, ax);
        } else if (!r.unlabelled && Visible(r)) {
            Bar(r.maxLife, 1, r.life, ly, ax);
        }
        // The firearm's charge: 7 pixels a second up to its full 35 after 5 s.
        if (!r.unlabelled && r.id == ownChar && In(r.weapon, 14901, 14911) && Visible(r)) {
            if (r.chargeTimer) {
                // The watch is monotonic: the start never lies ahead of now, so the bar never runs backwards.
                const int32_t s = static_cast<int32_t>(std::lround(r.chargeTimer->Elapsed() / 1000.0));
                // At 3 seconds e is 5 + 21 = 26 and the strip is 21 pixels wide; at 0 seconds e
                // stays 5 and nothing is drawn. Time is rounded to whole seconds, so the first
                // strip appears after half a second.
                const int32_t e = ChargeBarEnd(s);
                if (e > 5) Cell(TalkWin2, 0, 0, 5, e - 5, 4, ax - 18, by - 108);
            }
        }
    }

    // The strip starts at x 5 of its picture, so 40 is the full end, and the cap holds it there
    // after 5 seconds.
    static int32_t ChargeBarEnd(int32_t seconds) { return std::min(5 + (35 * seconds) / 5, 40); }

    void Arrows(int32_t i, const Human& r, int32_t ax, int32_t ly) {
        if (r.unlabelled || r.defeated || !(r.underPointer || r.inTargetRange)) return;
        const bool unit = IsUnit(r);
        // With the control key held Panels queues its own set for the record, so no panel is added
        // here.
        if (!fight.controlKey) {
            if (unit && r.kind == RidableUnit) {
                if (Owner(r)) Panel(FighterPanel::Sect, r.ownerIndex, ax, ly);
            } else if (mode == 5 || mode == 11 || mode == 13 || mode == 15) {
                Panel(FighterPanel::Organisation, i, ax, ly);
            } else {
                Panel(FighterPanel::Sect, i, ax, ly);
            }
        }
        if (!Visible(r)) return;
        const bool friendly = r.camp == own.camp;
        // Row 0 is the arrow for the own camp and row 1 for the others; the six columns follow the
        // frame counter.
        const int32_t row = friendly ? 0 : 1, column = fight.frameCounter % 6;
        if (unit && friendly && In(r.kind, 60328, 60332)) Cell(Arrow1, row, column, 0, 28, 27, ax - 63, ly - 132);
        else if (unit) {
            if (!HiddenNpc(r)) Cell(Arrow1, row, column, 0, 28, 27, ax - 15, ly - 112);
        } else if (IsPlayer(r) && !TeamSecret(i, r)) {
            Cell(Arrow1, row, column, 0, 28, 27, ax - 15, ly - 112);
        }
    }

    void CampBadge(const Human& r, int32_t ax, int32_t ly) {
        if (mode != 5 || r.camp != 1 || r.defeated) return;
        // 44008 is the one kind between 44003 and 44999 that gets past this test.
        if (IsUnit(r) && (In(r.kind, 44003, 44007) || In(r.kind, 44009, 44999) || In(r.kind, 41391, 41399))) return;
        if (In(r.kind, 45023, 45029) || r.kind == 45010) return;
        if (!Visible(r)) return;
        // The badge shows the kind of the unit that carries the side's building, as the building list
        // last bound it; a kind the table does not list wears badge 0.
        int32_t badge = 0;
        // The kind looked up is the battle's siegeUnitKind and not the record's, so the wearers in
        // one pass share one badge: with 44005 they show badge 1.
        for (const BadgeRow& b : Mode5Badges)
            if (b.kind == fight.siegeUnitKind) badge = b.badge;
        Badge(badge, ax, ly);
    }

    // Runs after the records, so these markers lie over the labels. Modes 5 and 7 have one marked
    // cell, mode 11 has two.
    void MarkedCells() {
        if (mode == 5 || mode == 7) MarkCell(fight.specialCellRow, fight.specialCellColumn);
        if (mode == 11) {
            MarkCell(fight.guardianCell1.row, fight.guardianCell1.column);
            MarkCell(fight.guardianCell2.row, fight.guardianCell2.column);
        }
    }

    // Puts a marker over a usable, on-screen cell that holds an item, so the marker goes once the
    // item is gone. (0, 0) means that no cell is marked.
    void MarkCell(int32_t row, int32_t column) {
        if (row == 0 && column == 0) return;
        const TKesh_Fight::DeployCell* deploy = std::as_const(fight).Deploy(row, column);
        const BattleCell* cell = row >= 0 && column >= 0 ? fight.CellAt(row, column) : nullptr;
        // The null tests come first: a negative coordinate leaves cell null, and it must not be
        // read then.
        if (!deploy || !cell || !deploy->usable || !cell->onScreen || cell->item == 0) return;
        Marker(cell->baseX + fight.viewX + 33, cell->baseY + fight.viewY - 50);
    }
};

}  // namespace

// The order decides: a place outside the table or a defeated record is not shown, the own
// character is shown even when invisible, and another record is shown when it is unlabelled or not
// invisible. Only invisible counts here, not invisible2.
bool TKesh_Fight::IsShownToSelf(int32_t p) const {
    if (p < 0 || static_cast<size_t>(p) >= merged.size()) return false;
    const Human& r = merged[static_cast<size_t>(p)];
    if (r.defeated == 1) return false;
    if (r.kind == BattleOwnCharacterId()) return true;
    return r.unlabelled != 0 || r.invisible != 1;
}

// Starts from an empty list but keeps its storage. One call is one step of the learn-point note,
// so an extra call in a frame would make it climb faster.
void OverlayDraws(TKesh& screen, TKesh_Fight& fight, std::vector<OverlayDraw>& out) {
    out.clear();
    Pass pass(screen, fight, out);
    pass.Run();
}

// Paints in list order and copes with absent parts: without a battle the mode is 0 and number
// entries are skipped, and picture texts and cells are left out when their font, picture or the
// scene picture is not ready. Paint a list once, since its number entries clear finished counters.
void DrawOverlayList(TKesh& screen, const std::vector<OverlayDraw>& draws) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    const uint8_t mode = fight ? fight->battleKind : 0;
    Tzor_Chinese* font = find<Tzor_Chinese>();
    for (const OverlayDraw& d : draws) {
        switch (d.kind) {
            case OverlayDraw::Text: screen.DrawBattleText(d.textKind, d.x, d.colour, 15, d.text, d.y); break;
            case OverlayDraw::PicText:
                if (font && SceneFramePic.Loaded && !d.text.empty())
                    font->DrawTextToPic(d.x, d.y, 0, d.colour, d.secondColour, d.wrapWidth, d.lineStep, d.text,
                                        SceneFramePic, true);
                break;
            case OverlayDraw::Cell:
            case OverlayDraw::AdditiveCell: {
                TMyImage* pic = battlepictures::Picture(screen, d.slot);
                if (!pic || !SceneFramePic.Loaded) break;
                if (d.kind == OverlayDraw::Cell)
                    pic->DrawCell(SceneFramePic, mode, d.row, d.column, d.originX, d.originY, d.width, d.height, d.x,
                                  d.y, true, 0);
                else
                    pic->DrawCellAdditive(SceneFramePic, d.row, d.column, d.originX, d.originY, d.width, d.height,
                                          d.x, d.y);
                break;
            }
            // DrawBar takes y before x, and so does DrawCompanionLifeLine below.
            case OverlayDraw::Bar: screen.DrawBar(d.maximum, d.barKind, d.value, d.y, d.x); break;
            case OverlayDraw::Panel:
                switch (d.panel) {
                    case FighterPanel::Sect: screen.DrawSectPanel(d.index, d.x, d.y); break;
                    case FighterPanel::Organisation: screen.DrawOrganisationPanel(d.index, d.x, d.y); break;
                    case FighterPanel::Status: screen.DrawStatusPanel(d.index, d.x, d.y); break;
                    case FighterPanel::TeamStatus: screen.DrawTeamStatusPanel(d.index, d.x, d.y); break;
                    case FighterPanel::Life: screen.DrawLifePanel(d.index, d.x, d.y); break;
                }
                break;
            case OverlayDraw::CompanionLine: screen.DrawCompanionLifeLine(d.index, d.owner, d.y, d.x); break;
            case OverlayDraw::NumbersAndTexts:
                // The last block of the labelled participant: its rising numbers, hit texts, captions and
                // win/lose marks at its label anchor.
                if (fight && d.index >= 0 && static_cast<size_t>(d.index) < fight->merged.size())
                    DrawOverlayNumbers(screen, *fight, fight->merged[static_cast<size_t>(d.index)], d.x, d.y);
                break;
        }
    }
}

void TKesh::DrawOverlays() {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight) return;
    // The list keeps its room from frame to frame: a full field makes a few hundred draws each frame.
    static std::vector<OverlayDraw> draws;
    // The static list is shared between calls, so this must not run on two threads at once or from
    // within itself.
    OverlayDraws(*this, *fight, draws);
    DrawOverlayList(*this, draws);
}
