/*
 * Turns a battle record into draw calls on the sprite composer, which is set from outside; without
 * one, kind 0 draws nothing. BattleDrawField is the entry: figure units and giants go on to their
 * own routines, while a fighter is gathered into a Scene and handed to the path for its battle
 * mode. A path settles the action row, then the scene character's looks, then recolour and layers,
 * and the later helpers read what the earlier ones stored in the Scene. Drawing also writes to the
 * records (blink counters, aura flags, weapon, hero figure), so a second draw of the same fighter
 * in a frame is not neutral.
 */
#include "battle/unit_renderer.h"

#include <algorithm>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/battle_painter.h"
#include "battle/ground_layer.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/team_fighters.h"
#include "features/events/hero_table.h"

namespace {

// Returning a reference to the function's static lets the setter and the getter share one slot.
// The pointer is only borrowed: nothing here deletes it, so whoever sets it must keep the object
// alive or set null first.
BattleSpriteComposer*& Composer() {
    static BattleSpriteComposer* composer = nullptr;
    return composer;
}

// HeroPath tests for ids below this value and BattleUnitRecolour for ids above it, so an id equal
// to it meets neither test.
constexpr int32_t UnitIdFloor = 100000000;
constexpr int32_t NoItem = -2;

// The record a merged index names; the merged table when it holds the index, else the fighters table
// (for kind 0 the merged index is the fighter's index).
Human* Record(TKesh_Fight& fight, int32_t merged) {
    // The sign is tested before the casts, because a negative index turned into size_t would
    // become a huge number. An ownerIndex of -1 therefore ends here as null, which callers read as
    // no record.
    if (merged < 0) return nullptr;
    if (static_cast<size_t>(merged) < fight.merged.size()) return &fight.merged[static_cast<size_t>(merged)];
    if (static_cast<size_t>(merged) < fight.fighters.size()) return &fight.fighters[static_cast<size_t>(merged)];
    return nullptr;
}

// Beyond the player rows, the same set decides the attack row of mode 19 in BattleFigureAction, so
// a state added here changes both.
bool AttackState(int32_t s) { return s == 3 || s == 17 || s == 19 || s == 20 || (s >= 171 && s <= 176); }

// Player-type action row of an action state; an attack takes its row from the attack style.
struct StyleRow {
    uint8_t style;
    int32_t row;
};
constexpr StyleRow AttackRows[] = {{1, 2}, {2, 4}, {3, 3}};
struct StateRow {
    int32_t first, last, row;
};
// State 3 has no row here because PlayerAction catches it earlier as an attack state. A state
// outside these ranges, such as 9, ends in row 7 like state 0.
constexpr StateRow PlayerRows[] = {{0, 0, 7}, {1, 1, 1}, {2, 2, 5}, {4, 6, 4}};
constexpr StateRow FigureRows[] = {{0, 0, 2}, {1, 1, 1}, {2, 6, 3}};

// The frame is passed by reference because one attack style replaces it. An attack whose style is
// not in AttackRows falls back to row 7, the resting row.
int32_t PlayerAction(const Human& h, int32_t& frame) {
    if (AttackState(h.actionState)) {
        for (const StyleRow& r : AttackRows)
            if (r.style == h.attackStyle) {
                // The doubled remainder keeps the frame within 0 to 11 whatever the sign of the
                // input: 14 gives 2, and -1 would give 11.
                if (r.style == 2) frame = ((h.actionValue % 12) + 12) % 12;
                return r.row;
            }
        return 7;
    }
    for (const StateRow& r : PlayerRows)
        if (h.actionState >= r.first && h.actionState <= r.last) return r.row;
    return 7;
}

// Only the resting state wraps its frame, to a cycle of four, so frame 6 shows as 2. In the other
// states the caller's frame passes through unchanged.
int32_t FigureStyleAction(const Human& h, int32_t& frame) {
    if (h.actionState == 0) frame = ((frame % 4) + 4) % 4;
    for (const StateRow& r : FigureRows)
        if (h.actionState >= r.first && h.actionState <= r.last) return r.row;
    return 2;
}

// Status types in the order they decide the recolour, with the code each gives.
struct StatusColour {
    uint8_t type;
    int32_t code;
};
constexpr StatusColour StatusColours[] = {
    {21, 28}, {22, 24}, {23, 7}, {24, 1}, {25, 26}, {26, 27}, {27, 25}, {5, 2}, {11, 4}, {12, 4}, {13, 4},
    {16, 4},  {9, 7},   {6, 7},  {3, 7},  {7, 3},   {4, 5},   {2, 6},   {10, 9}, {8, 1}, {15, 21}, {19, 22}};
// Team-battle flags (index into t1..t6) in the order they override, with their code.
constexpr StatusColour TeamColours[] = {{2, 7}, {1, 2}, {3, 5}, {0, 21}, {4, 3}, {5, 7}};

// The first running status in table order wins, not the strongest or the newest: with slots 22 and
// 4 both running the code is 24, since 22 stands earlier. Reordering the table changes what
// players see.
int32_t StatusRecolour(const Human& h) {
    for (const StatusColour& s : StatusColours)
        if (h.statusSlots[s.type] != 0) return s.code;
    return 0;
}

bool Jumping(const Human& h) { return h.arcKind != 0; }

constexpr int32_t OwnEffectEnd = 120;

// Working set of a single BattleDrawField call. It holds references to the fight, the composer and
// the record, so it must not outlive that call, and it is filled by position in a brace list, so
// the order of the fields matters.
struct Scene {
    TKesh_Fight& fight;
    BattleSpriteComposer& out;
    Human& h;
    int32_t index;
    bool own;
    int32_t x, y, frame, facing;
    // Each path replaces this before it draws; Companion and ShowsHidden read it to pick their own
    // rows.
    int32_t requested = 7;
    std::array<int32_t, 3> looks{};
    // The marked player's model while it stands in for the record's; nothing for anyone else.
    std::optional<int32_t> substitute;
    BattleMarkedPlayer marked;
};

// The figure is kept in a signed 16-bit field, so numbers above 32767 are stored as negatives.
// Reading it as unsigned restores them: 42103 is held as -23433 and comes back as 42103. The paths
// take 0 as nothing to draw.
int32_t Model(const Human& h) { return static_cast<uint16_t>(h.figure); }

// The first fighters-table entry with this id, as far as the unit cap.
Human* FirstEntryWithId(TKesh_Fight& fight, int32_t id) {
    // The smaller of the two counts bounds the scan, so a cap larger than the table cannot lead
    // past its end.
    const size_t cap = std::min<size_t>(fight.unitCap, fight.fighters.size());
    for (size_t i = 0; i < cap; ++i)
        if (fight.fighters[i].id == id) return &fight.fighters[i];
    return nullptr;
}

void RoleFull(Scene& s, int32_t x, int32_t y, int32_t recolour, int32_t action, int32_t model) {
    s.out.DrawRole({x, y, 0, true, true, recolour, s.frame, s.facing, action, model, s.looks});
}

// The label hangs 60 pixels above the lifted body: with y 300 and a lift of 40 it is drawn at 200.
// The fixed text is static so that it is converted to GBK only once.
void JumpLabel(Scene& s) {
    static const std::string leap = "轻功跳跃"_gbk;
    s.out.DrawLabel({s.x - 30, s.y - s.h.lift - 60, s.own ? s.out.OwnLightnessName() : leap,
                     BlinkColour(s.fight.frameCounter)});
}

// Codes 1 to 65534 name an NPC whose figure is drawn beside the fighter; 65535 stands for a double
// made from the fighter's own model and looks. The double therefore needs the looks to have been
// taken first, and both forms use recolour 8.
void Companion(Scene& s) {
    const Human& h = s.h;
    const bool jumping = Jumping(h);
    if (h.companionCode >= 1 && h.companionCode <= 65534 && h.companionMount != 0 && h.companionStrength > 0) {
        const int32_t figure = s.out.NpcFigure(h.companionCode);
        if (figure == 0) return;
        if (!jumping) {
            s.out.DrawFigure({s.x + 10, s.y + 25, 0, true, 8, s.frame, s.facing, 1, figure});
        } else {
            // In a jump the requested row shrinks to 1 or 2, yet BattleFigureAction may still
            // replace it, for instance with row 1 under action kind 8.
            const int32_t r = s.requested == 1 ? 1 : 2;
            s.out.DrawFigure({s.x + 10, s.y + 35, 1, true, 8, s.frame, s.facing, BattleFigureAction(r, s.index), figure});
        }
    } else if (h.companionCode == 65535 && h.companionDouble != 0) {
        const int32_t action = BattleFigureAction(s.requested == 1 ? 1 : 7, s.index);
        const int32_t model = Model(h);
        if (!jumping) {
            RoleFull(s, s.x + 10, s.y + 25, 8, action, model);
        } else {
            s.out.DrawRole({s.x + 10, s.y + 35, 4, false, false, 8, s.frame, s.facing, action, model, s.looks});
            s.out.DrawRole({s.x + 10, s.y - h.lift + 25, -1, true, true, 8, s.frame, s.facing, action, model, s.looks});
        }
    }
}

// Auras A and B stay at the foot point; each ends once it has shown its last frame.
void RunningAuras(Scene& s) {
    Human& e = s.h;
    if (e.auraARunning != 0) {
        s.out.DrawAura({BattleAuraStrip::AuraA, e.auraAFrame, s.x - 150, s.y - 200});
        if (e.auraAFrame >= 30) e.auraARunning = 0;
    }
    if (e.auraBRunning != 0) {
        s.out.DrawAura({BattleAuraStrip::SpecialFront, e.auraBFrame, s.x - 100, s.y - 150});
        s.out.DrawAura({BattleAuraStrip::AuraBSecond, e.auraBFrame2, s.x - 100, s.y - 150});
        // Aura B has two strips with their own counters, and whichever reaches its end first stops
        // both layers. The frames are only read here, never advanced.
        if (e.auraBFrame >= 28 || e.auraBFrame2 >= 21) e.auraBRunning = 0;
    }
}

// The special equipment glows around the body (lifted with it while jumping), except on the maps
// 17001..17090.
void SpecialAura(Scene& s) {
    if (s.h.specialEquipment == 0) return;
    const int32_t map = s.out.SceneMap();
    if (map >= 17001 && map <= 17090) return;
    const TKesh* screen = find<TKesh>();
    // The phases belong to the screen object and not to the fighter, so all the glows run in step;
    // without a screen object both stay on frame 0.
    const int32_t a = screen ? screen->phase80A : 0, b = screen ? screen->phase80B : 0;
    const int32_t y = Jumping(s.h) ? s.y - s.h.lift : s.y;
    s.out.DrawAura({BattleAuraStrip::SpecialBack, a, s.x - 75, y - 120});
    s.out.DrawAura({BattleAuraStrip::SpecialFront, b, s.x - 100, y - 150});
}

// The order of the calls is the layering: the own companion comes before the auras, which are
// added over it, while another fighter's companion is drawn after them.
void CompanionAndAuras(Scene& s) {
    if (s.own) Companion(s);
    SpecialAura(s);
    RunningAuras(s);
    if (!s.own) Companion(s);
}

// The scene character's weapon goes into the entry; a change tells the battle tick the commands changed.
void CompareWeapon(Scene& s) {
    const int32_t weapon = s.looks[2];
    if (weapon != s.h.weapon) {
        s.fight.commandsChanged = true;
        s.h.weapon = static_cast<uint16_t>(weapon);
    }
}

// The scene character's looks; a player record of kind 10 or 19 shows its first look only in look state 1
// or 2 respectively.
bool TakeLooks(Scene& s) {
    auto scene = s.out.SceneLooks(s.h.id);
    if (!scene) return false;
    s.looks = scene->looks;
    if ((scene->recordKind == 10 && scene->lookState != 1) || (scene->recordKind == 19 && scene->lookState != 2))
        s.looks[0] = NoItem;
    // Hiding the first look does not touch the weapon entry, so a weapon change is noticed even
    // while that look is replaced by NoItem.
    CompareWeapon(s);
    return true;
}

// The joint skill's light starts once over the fighter; the start flag of its first entry goes.
void CooperationLight(Scene& s) {
    if (s.h.cooperation != 1 || s.h.cooperationStart != 1) return;
    s.out.StartCooperationLight(s.x - 40, s.y - 100);
    if (Human* e = FirstEntryWithId(s.fight, s.h.id)) e->cooperationStart = 0;
}

// False when a hidden fighter is not to be drawn normally this frame; its shadow (hidden with shadow) and
// companion are drawn then.
bool ShowsHidden(Scene& s, int32_t model) {
    Human& h = s.h;
    // The own fighter is drawn even when invisible, and seeHidden on the first fighter reveals
    // everyone else.
    if (s.own || (h.invisible == 0 && h.hiddenNpc == 0) || s.fight.fighters[0].seeHidden == 1) return true;
    if (!Jumping(h)) {
        Human* e = FirstEntryWithId(s.fight, h.id);
        // A counter of 0 stays 0. Once started at 1 it runs 2, 3, 4 and then returns to 0, so the
        // hidden fighter shows for three draws. The count lives in the first entry with the id and
        // is copied to the record being drawn.
        if (e && e->blinkCounter != 0) e->blinkCounter = e->blinkCounter >= 4 ? 0 : e->blinkCounter + 1;
        h.blinkStep = e ? e->blinkCounter : 0;
        if (h.blinkStep >= 2 && h.blinkStep <= 4) return true;
    }
    if (h.invisible == 2)
        s.out.DrawRole({s.x, s.y, 0, false, false, 0, s.frame, s.facing, s.requested, model, {NoItem, 0, 0}});
    Companion(s);
    return false;
}

void Jump(Scene& s, int32_t action, int32_t model) {
    const int32_t recolour = BattleUnitRecolour(0, s.index);
    // A jump takes two calls: the first has layers and body off and leaves only the shadow near
    // the ground, the second has no shadow and draws the body raised by the lift. A single call
    // would carry the shadow up with the body.
    s.out.DrawRole({s.x, s.y + 10, 4, false, false, recolour, s.frame, s.facing, action, model, s.looks});
    s.out.DrawRole({s.x, s.y - s.h.lift, -1, true, true, recolour, s.frame, s.facing, action, model, s.looks});
    CompanionAndAuras(s);
    JumpLabel(s);
}

void DefaultPath(Scene& s) {
    Human& h = s.h;
    s.requested = PlayerAction(h, s.frame);
    if (!TakeLooks(s)) return;
    const int32_t model = Model(h);
    if (model == 0) return;
    CooperationLight(s);
    // Must be set before CompanionAndAuras, because SpecialAura reads it from the record to decide
    // on the glow.
    h.specialEquipment = BattleHasSpecialItem(s.looks) ? 1 : 0;
    if (!ShowsHidden(s, model)) return;
    const int32_t action = BattleFigureAction(s.requested, s.index);
    // Standing fighters other than the own one wear the substitute whenever there is one. The own
    // fighter, and anyone in a jump, wears it only while the override id equals the marked id.
    const bool overridden = s.marked.overrideId == s.marked.id;
    if (Jumping(h)) {
        Jump(s, action, s.substitute && overridden ? *s.substitute : model);
        return;
    }
    if (s.fight.battleKind == 5 && (h.siegeRole == 1 || h.siegeRole == 2)) {
        // Siege role 1 gives figure 42015 and role 2 gives 42016.
        s.out.DrawFigure({s.x, s.y, 0, true, 0, s.frame, s.facing, action, 42014 + h.siegeRole});
    } else if (s.fight.battleKind == 19) {
        BattleDrawTeamFighter(s.x, s.y, s.frame, s.facing, s.requested, s.index);
    } else if (s.substitute && (!s.own || overridden)) {
        RoleFull(s, s.x, s.y, BattleUnitRecolour(0, s.index), action, *s.substitute);
    } else {
        RoleFull(s, s.x, s.y, BattleUnitRecolour(0, s.index), action, model);
    }
    CompanionAndAuras(s);
}

// Heroes of the tournaments wear their hero's figure; an index outside the hero table keeps the fighter's
// own figure.
void HeroPath(Scene& s) {
    Human& h = s.h;
    const uint8_t mode = s.fight.battleKind;
    if (h.heroIndex != 0) {
        // Outside mode 11 an id at or above UnitIdFloor skips the lookup and keeps its figure. A
        // figure that is found is written into the record, so it lasts beyond this draw and is
        // what Model reads below.
        const HeroRecord* hero =
            mode == 11 || h.id < UnitIdFloor ? HeroTable::Find(mode, h.heroIndex) : nullptr;
        if (hero && hero->figure != 0) h.figure = static_cast<int16_t>(hero->figure);
        RunningAuras(s);
    }
    s.requested = FigureStyleAction(h, s.frame);
    if (!TakeLooks(s)) return;
    const int32_t model = Model(h);
    if (model == 0) return;
    const int32_t action = BattleFigureAction(s.requested, s.index);
    if (!Jumping(h)) {
        s.out.DrawFigure({s.x, s.y, 0, true, BattleUnitRecolour(0, s.index), s.frame, s.facing, action, model});
    } else {
        s.out.DrawFigure({s.x, s.y + 10, 1, true, BattleUnitRecolour(0, s.index), s.frame, s.facing, action, model});
        JumpLabel(s);
    }
}

// The own fighter's effect of mode 15 plays its figures over it until its counter has passed 120.
void OwnEffect(Scene& s, int32_t action) {
    // The counter moves once per draw. Started from 0, kinds 1 and 3 pass the limit on the
    // eleventh draw (132) and kind 2 on the sixteenth (128); the test stands before the step, so
    // the draw after that switches the effect off.
    TKesh_Fight& f = s.fight;
    if (!s.own || f.ownEffectOn == 0) return;
    if (f.ownEffectCounter > OwnEffectEnd) {
        f.ownEffectOn = 0;
        f.ownEffectCounter = 0;
    }
    auto figure = [&](int32_t x, int32_t y, int32_t number) {
        s.out.DrawFigure({x, y, 0, true, 0, s.frame, s.facing, action, number});
    };
    switch (f.ownEffectKind) {
    case 1:
        f.ownEffectCounter += 12;
        for (int32_t dx : {-22, -4, 14}) figure(s.x + dx, s.y + 60, 42007);
        break;
    case 2:
        f.ownEffectCounter += 8;
        // The counter doubles as the height, so the figure sinks: at 8 it stands 92 pixels above
        // the foot point, at 120 it stands 20 below.
        figure(s.x, s.y + f.ownEffectCounter - 100, 41163);
        break;
    case 3:
        f.ownEffectCounter += 12;
        for (int32_t dx : {-10, 10}) figure(s.x + dx, s.y + 50, 42008);
        break;
    default: break;
    }
}

void Mode15Path(Scene& s) {
    Human& h = s.h;
    s.requested = FigureStyleAction(h, s.frame);
    if (!TakeLooks(s)) return;
    const int32_t action = BattleFigureAction(s.requested, s.index);
    // Every fighter of this mode gets the same figure; its own model only decides whether anything
    // is drawn.
    if (Model(h) != 0) s.out.DrawFigure({s.x, s.y, 0, true, 0, s.frame, s.facing, action, 42103});
    OwnEffect(s, action);
}

// The marked player stands in another model: the saved figure's sex when one is saved, else its own.
std::optional<int32_t> SubstituteModel(Scene& s) {
    if (s.marked.id == 0 || s.h.kind != s.marked.id || s.fight.battleKind == 19) return std::nullopt;
    // Only the two halves of the byte's range matter: a saved 130 gives model 131, a saved 3 gives
    // model 5.
    if (s.marked.savedFigure != 0) return s.marked.savedFigure >= 128 ? 131 : 5;
    if (s.h.kind == s.out.OwnCharacterId()) return Model(s.h);
    return s.out.DirectoryFigure(s.h.kind);
}

}  // namespace

void SetBattleSpriteComposer(BattleSpriteComposer* composer) { Composer() = composer; }
BattleSpriteComposer* CurrentBattleSpriteComposer() { return Composer(); }

int32_t BattleAuraFrameSize(BattleAuraStrip strip) {
    switch (strip) {
    case BattleAuraStrip::SpecialBack: return 150;
    case BattleAuraStrip::AuraA: return 350;
    default: return 200;
    }
}

void BattleDrawField(int32_t kind, int32_t merged, int32_t x, int32_t y, int32_t frame, int32_t facing) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight) return;
    if (kind == 1 || kind == 2) {
        const Human* record = Record(*fight, merged);
        if (!record || record->unlabelled != 0) return;
        if (kind == 1) BattleDrawFigureUnit(merged, x, y, frame, facing);
        else BattleDrawGiant(merged, x, y, frame);
        return;
    }
    BattleSpriteComposer* out = Composer();
    if (!out || kind != 0) return;
    // Kind 0 indexes the fighters table directly, so an index that is valid only in the merged
    // table draws nothing.
    if (merged < 0 || static_cast<size_t>(merged) >= fight->fighters.size()) return;
    Human& h = fight->fighters[static_cast<size_t>(merged)];
    if (h.unlabelled != 0) return;
    Scene s{*fight, *out, h, merged, h.id == out->OwnCharacterId(), x, y, frame, facing, 7, {}, {}, {}};
    s.marked = out->MarkedPlayer();
    s.substitute = SubstituteModel(s);
    const uint8_t mode = fight->battleKind;
    if (mode == 11 || mode == 13) HeroPath(s);
    else if (mode == 15) Mode15Path(s);
    else DefaultPath(s);
    // The effects run after the body and even when the path returned early for lack of looks. For
    // others they stop on defeat or invisibility 1, but not on invisibility 2.
    const bool shown = s.own || (h.defeated != 1 && h.invisible != 1);
    if (shown) out->SceneEffects(h.id, x, Jumping(h) ? y - h.lift : y);
}

int32_t BattleFigureAction(int32_t requested, int32_t merged) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    const Human* h = fight ? Record(*fight, merged) : nullptr;
    if (!h) return requested;
    // The rules run from strongest to weakest and the first match returns: action kind 8 beats
    // every mode, and the marked player's row beats the siege rows.
    if (h->actionKind == 8) return 1;
    const uint8_t mode = fight->battleKind;
    if (mode == 11 || mode == 13 || mode == 15) return requested;
    if (mode == 19) {
        if (h->actionState == 1) return 1;
        // This mode ignores the requested row and works from the record's state alone: 4 gives 3,
        // 171 gives 3, and 0 gives 2.
        return (h->actionState >= 2 && h->actionState <= 6) || AttackState(h->actionState) ? 3 : 2;
    }
    // The marked player in its overriding figure attacks with that figure's row 5.
    if (BattleSpriteComposer* out = Composer()) {
        const BattleMarkedPlayer marked = out->MarkedPlayer();
        if (marked.id != 0 && h->kind == marked.id && marked.overrideId == marked.id) return requested == 3 ? 5 : requested;
    }
    if (mode == 5 && (h->siegeRole == 1 || h->siegeRole == 2)) return requested >= 2 && requested <= 4 ? 3 : 1;
    return requested;
}

int32_t BattleUnitRecolour(int32_t mode, int32_t merged) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    const Human* h = fight ? Record(*fight, merged) : nullptr;
    if (!h) return 0;
    const bool pointed = h->underPointer != 0 || h->inTargetRange != 0;
    if (mode == 1) return pointed ? 8 : 0;
    if (mode == 2) {
        if (h->actionKind == 8) return 10;
        if (pointed) return 8;
        // Mode 2 takes its status colour from the owner of the record, not from the record itself;
        // without an owner it is 0.
        const Human* owner = Record(*fight, h->ownerIndex);
        return owner ? StatusRecolour(*owner) : 0;
    }
    // Later steps overwrite earlier ones. Kinds 50000 to 50005 get no colour from the pointer
    // alone, though being in target range still colours them.
    int32_t code = 0;
    if (h->actionKind == 8) code = 10;
    else if (h->inTargetRange != 0) code = 8;
    else if (h->underPointer != 0 && (h->kind < 50000 || h->kind > 50005)) code = 8;
    else code = StatusRecolour(*h);
    // A team flag replaces even the pointer colour. The table order decides between several flags:
    // with indices 2 and 0 both set the code is 7, from index 2.
    if (fight->battleKind == 19)
        for (const StatusColour& t : TeamColours)
            if (h->teamFlags[t.type] == 1) {
                code = t.code;
                break;
            }
    if (h->id > UnitIdFloor && h->kind == 60399 && h->life <= 1000000) code = 1;
    return code;
}
