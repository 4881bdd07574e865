/*
 * Draws the battle units that wear NPC figures, and the doubles that wear a player's looks. A
 * unit's merged record yields a figure, an action row and a frame, and the parts go out in
 * painting order: auras, ground ring, then the body on top. Output runs through a
 * FigureUnitCanvas, either the one that was set or the built-in one, which splits the work between
 * the current sprite composer and SceneFramePic. With neither a set canvas nor a composer the draw
 * functions return at once. Drawing also has side effects: it can change a record's action state
 * and clear a stale king aura.
 */
#include "battle/figure_units.h"

#include <array>
#include <string>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/battle_painter.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "media/mainrole.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "player/npc_data.h"
#include "world/housing_services.h"
#include "world/man_pictures.h"
#include "world/zor_manmanager.h"

// Organisation buildings stand on their cell by their kind; a higher building level moves the bigger
// picture's draw point so that its foot stays on the cell.

namespace {

// One building kind's draw point corrections. The slot says which building's level is asked for;
// dx and dy are indexed by that level less one.
struct BuildingShift {
    int32_t figure, slot;
    int32_t dx[5], dy[5];
};
// Slots do not follow the figure order: 44006 has slot 5 and 44007 slot 4. Figure 44007 moves by
// (20, 70) at level 1 and by (80, 40) at level 5.
constexpr BuildingShift BuildingShifts[] = {
    {44003, 1, {60, 60, 60, 60, 60}, {20, 20, 20, 20, 20}},
    {44004, 2, {60, 60, 60, 60, 60}, {20, 20, 20, 20, 20}},
    {44005, 3, {40, 40, 20, 20, 20}, {50, 50, 50, 50, 50}},
    {44006, 5, {60, 60, 60, 60, 60}, {20, 20, 20, 20, 20}},
    {44007, 4, {20, 50, 50, 60, 80}, {70, 70, 60, 60, 40}},
    {41391, 6, {60, 60, 60, 60, 60}, {20, 20, 20, 20, 20}},
    {41392, 7, {40, 40, 20, 20, 20}, {50, 50, 50, 50, 50}},
    {41393, 8, {20, 50, 50, 60, 80}, {70, 70, 60, 60, 40}},
};

// Points into the constant table, so the result stays valid; null means the figure has no
// correction.
const BuildingShift* ShiftOf(int32_t figure) {
    for (const BuildingShift& s : BuildingShifts)
        if (s.figure == figure) return &s;
    return nullptr;
}

}  // namespace

// Adds to x and y instead of setting them, so they must already hold the cell's draw point. An
// unlisted figure or a level outside 1..5 leaves both untouched, and the same check keeps level -
// 1 within the five entries.
void BattleBuildingOffsetAt(int32_t figure, int32_t level, int32_t& x, int32_t& y) {
    const BuildingShift* s = ShiftOf(figure);
    if (!s || level < 1 || level > 5) return;
    x += s->dx[level - 1];
    y += s->dy[level - 1];
}

// The table is searched first because the slot to ask the level for comes from the row found.
void BattleBuildingOffset(int32_t figure, int32_t& x, int32_t& y) {
    const BuildingShift* s = ShiftOf(figure);
    if (!s) return;
    BattleBuildingOffsetAt(figure, TheHousingServices().BeastBuildingLevel(s->slot), x, y);
}


namespace {

// Byte position of the 16-bit figure number within an NPC record.
constexpr int32_t FuNpcFigureAt = 25;
// Colours in 5-6-5 bit form: the six green bits and the five blue bits at full strength.
constexpr uint16_t FuGreen = 0x07E0, FuBlue = 0x001F;
// These serve more cases than their names say: 7 also colours the ground ring, and 10 also colours
// a hidden fighter that the viewer may see.
constexpr int32_t FuStrangerRecolour = 7, FuFallenRecolour = 10;

// The composer's looks of a scene character: its three look codes, bare or inside a fuller record.
template <class Looks>
std::array<int32_t, 3> FuLookCodes(const Looks& found) {
    // Decided at compile time, and the branch not taken is never instantiated, so either shape of
    // the composer's result compiles.
    if constexpr (requires { found.looks; })
        return found.looks;
    else
        return found;
}

// The sprite calls go to the current composer; the rest into the battle picture with the scene character
// list's pictures and the fonts.
class FuSceneCanvas final : public FigureUnitCanvas {
  public:
    // The composer is fetched anew for each call, and a call without one is dropped.
    void DrawRole(const BattleRoleCall& c) override {
        if (BattleSpriteComposer* out = CurrentBattleSpriteComposer()) out->DrawRole(c);
    }
    void DrawFigure(const BattleFigureCall& c) override {
        if (BattleSpriteComposer* out = CurrentBattleSpriteComposer()) out->DrawFigure(c);
    }
    void DrawLabel(const BattleLabelCall& c) override {
        if (BattleSpriteComposer* out = CurrentBattleSpriteComposer()) out->DrawLabel(c);
    }
    // No composer and no such character give the same empty answer, on which BattleDrawDouble
    // draws nothing.
    std::optional<std::array<int32_t, 3>> SceneLooks(int32_t id) override {
        BattleSpriteComposer* out = CurrentBattleSpriteComposer();
        if (!out) return std::nullopt;
        const auto found = out->SceneLooks(id);
        if (!found) return std::nullopt;
        return FuLookCodes(*found);
    }
    // The 0 given without a composer is not compared in BattleDrawDouble, since SceneLooks has
    // come back empty before that.
    int32_t OwnCharacterId() override {
        BattleSpriteComposer* out = CurrentBattleSpriteComposer();
        return out ? out->OwnCharacterId() : 0;
    }
    std::string OwnLightnessName() override {
        BattleSpriteComposer* out = CurrentBattleSpriteComposer();
        return out ? out->OwnLightnessName() : std::string();
    }
    void DrawStrip(const FigureStripCall& c) override {
        const Tzor_MemSur* pic = Picture(c.strip);
        if (!pic || !pic->Loaded || !SceneFramePic.Loaded) return;
        // The rectangle takes right and bottom edges, not sizes, so the frame's width and height
        // are added to its source corner.
        SceneFramePic.DrawRectAdditive(c.x, c.y, *pic,
                                       PicRect{c.sourceX, c.sourceY, c.sourceX + c.width, c.sourceY + c.height}, true);
    }
    void DrawText(const FigureTextCall& c) override {
        if (!c.large) {
            // Small text goes through the battle screen, which takes y as the last argument, after
            // the text.
            if (TKesh* screen = find<TKesh>()) screen->DrawBattleText(1, c.x, c.colour, 16, c.text, c.y);
            return;
        }
        Tzor_Chinese* font = find<Tzor_Chinese>();
        if (font && SceneFramePic.Loaded)
            font->DrawText24ToPic(c.x, c.y, 0, c.colour, 0, 800, 24, c.text, SceneFramePic, true);
    }
    // Passes on the position, recolour, frame, facing, action and figure under the drawing's own
    // field names (tint, direction, kind). The call's third and fourth fields have no counterpart
    // here and are ignored.
    void DrawSmallFigure(const BattleFigureCall& c) override {
        Tmainrole* composer = find<Tmainrole>();
        if (!composer || !SceneFramePic.Loaded) return;
        FigureDrawing d;
        d.x = c.x;
        d.y = c.y;
        d.tint = c.recolour;
        d.frame = c.frame;
        d.direction = c.facing;
        d.kind = c.action;
        d.figure = c.figure;
        composer->DrawFigureSmall(d, SceneFramePic, nullptr);
    }

  private:
    // The picture stays owned by the battle screen or the character list; the pointer is for
    // immediate use. Null means there is nothing to draw from.
    static const Tzor_MemSur* Picture(FigureStripCall::Strip strip) {
        if (strip == FigureStripCall::Twelve9) {
            const TKesh* screen = find<TKesh>();
            return screen && screen->twelve9Pic ? screen->twelve9Pic.get() : nullptr;
        }
        const Tzor_ManManager* men = find<Tzor_ManManager>();
        if (!men || !men->pictures) return nullptr;
        ManSharedPictures& p = *men->pictures;
        // The group is ensured before a picture of it is handed out; DrawStrip still checks Loaded
        // afterwards.
        p.Ensure(ManSharedPictures::Group::Ranks);
        // The scene list loads Tenth.mrg's "3", "2", "1" into its first three places.
        switch (strip) {
            // The places run against the states, place = 4 - state: state 2 takes place 2, which
            // holds "1", and state 4 takes place 0, which holds "3".
            case FigureStripCall::AuraState2: return &p.places[2];
            case FigureStripCall::AuraState3: return &p.places[1];
            case FigureStripCall::AuraState4: return &p.places[0];
            case FigureStripCall::KingAura: return &p.topThree[0];
            default: return nullptr;
        }
    }
};

// The one place where the chosen canvas is kept, returned by reference so that the setter can
// write it. Null selects the built-in canvas.
FigureUnitCanvas*& FuCanvasSlot() {
    static FigureUnitCanvas* canvas = nullptr;
    return canvas;
}

FigureUnitCanvas& FuCanvas() {
    static FuSceneCanvas scene;
    FigureUnitCanvas* set = FuCanvasSlot();
    return set ? *set : scene;
}

// Both ends belong to the range.
bool FuIn(int32_t v, int32_t first, int32_t last) { return v >= first && v <= last; }

bool FuAttackState(int32_t s) { return s == 3 || s == 17 || s == 19 || s == 20 || (s >= 171 && s <= 176); }

// The player-type action row of a double, as the renderer plays a player's.
int32_t FuPlayerStyleAction(const Human& h, int32_t& frame) {
    if (FuAttackState(h.actionState)) {
        switch (h.attackStyle) {
            case 1: return 2;
            // This style replaces the caller's frame with the action value wrapped to 0..11. The
            // second modulo keeps negative values in range: -1 gives -1, then 11, then 11.
            case 2: frame = ((h.actionValue % 12) + 12) % 12; return 4;
            case 3: return 3;
            default: return 7;
        }
    }
    switch (h.actionState) {
        case 0: return 7;
        case 1: return 1;
        case 2: return 5;
        case 4:
        case 5:
        case 6: return 4;
        default: return 7;
    }
}

// Gives the action row for a figure's state: 2 for state 0, 1 for state 1, 3 for states 2..6 and 2
// for the rest. State 0 also wraps the caller's frame to 0..3, so frame 6 becomes 2; the other
// states leave the frame alone.
int32_t FuFigureStyleAction(uint8_t state, int32_t& frame) {
    if (state == 0) {
        frame = ((frame % 4) + 4) % 4;
        return 2;
    }
    if (state == 1) return 1;
    return state >= 2 && state <= 6 ? 3 : 2;
}

// Without a character list or an own character the answer is 0, which BattleBuildingSlotOfMap
// turns into slot 0, and FuBody then draws no building.
int32_t FuSceneMapNumber() {
    if (const auto* men = find<Tzor_ManManager>())
        if (const Tzor_Man* own = men->OwnCharacter()) return own->mapNumber;
    return 0;
}

// Working values of one draw call; it holds references and must not outlive that call. `requested`
// is the row before BattleFigureAction and `action` the row after it; the small figure uses the
// former, the full ones the latter. `frame` is a copy, so wrapping it does not reach the caller.
struct FuUnit {
    TKesh_Fight& fight;
    FigureUnitCanvas& out;
    Human& h;
    int32_t merged, x, y, frame, facing;
    int32_t figure = 0, action = 0, requested = 0;

    // Draws the full figure with position, recolour, row, figure and frame chosen by the caller;
    // the facing remains the unit's own.
    void Full(int32_t atX, int32_t atY, int32_t recolour, int32_t act, int32_t fig, int32_t withFrame) {
        out.DrawFigure({atX, atY, 0, true, recolour, withFrame, facing, act, fig});
    }
    void Full(int32_t recolour) { Full(x, y, recolour, action, figure, frame); }
    int32_t Recolour() const { return BattleUnitRecolour(0, merged); }
};

void FuStateAuras(FuUnit& u, const TKesh* screen) {
    if (!FuIn(u.h.kind, 60720, 60723) || !screen) return;
    // The kind has been limited to 60720..60723 above, which makes the index 0..3.
    const uint8_t state = u.fight.auraStates[static_cast<size_t>(u.h.kind - 60720)];
    struct Aura {
        FigureStripCall::Strip strip;
        int32_t width, height, dx, dy;
    };
    // Ordered by state from 2 on. Frames lie below one another in the strip: state 3 at frame 2
    // reads 178 by 194 pixels from (0, 388) and lands at (x - 90, y - 150).
    static constexpr Aura Auras[] = {{FigureStripCall::AuraState2, 136, 92, -70, -50},
                                     {FigureStripCall::AuraState3, 178, 194, -90, -150},
                                     {FigureStripCall::AuraState4, 206, 210, -100, -150}};
    if (state < 2 || state > 4) return;
    const Aura& a = Auras[state - 2];
    const int32_t f = screen->kind14FrameA;
    // A negative frame means no aura; it would put the source rectangle above the picture.
    if (f < 0) return;
    u.out.DrawStrip({a.strip, 0, a.height * f, a.width, a.height, u.x + a.dx, u.y + a.dy});
}

// Draws the aura beside one of the two king kinds in battle 1713300. The expiry is checked here
// too, so the aura is cleared as a by-product of drawing either of these units.
void FuKingAura(FuUnit& u, const TKesh* screen) {
    if ((u.h.kind != 60718 && u.h.kind != 60719) || u.fight.setup.battleNumber != 1713300) return;
    FigureUnitSources& src = TheFigureUnitSources();
    if (!src.kingAura) return;
    const FigureUnitSources::KingAura aura = src.kingAura();
    // The tick wraps after 49.7 days: the difference is taken modulo 2^32.
    if ((aura.side != 1 && aura.side != 2) || (FrameTick - aura.tick) / 1000 > 5) {
        if (src.clearKingAura) src.clearKingAura();
        return;
    }
    // The strip has six rows of 180 pixels, so row 5 starts at 900. Without a screen the row is -1
    // and nothing is drawn.
    const int32_t row = screen ? screen->kind14FrameB : -1;
    if (row < 0 || row > 5) return;
    if ((u.h.kind == 60718 && aura.side == 1) || (u.h.kind == 60719 && aura.side == 2))
        u.out.DrawStrip({FigureStripCall::KingAura, 0, 180 * row, 160, 180, u.x - 80, u.y - 150});
}

// Wider than the table of corrections: 44016, for example, counts as a building but gets no shift.
bool FuBuilding(int32_t kind) { return FuIn(kind, 44003, 44007) || FuIn(kind, 44016, 44018) || FuIn(kind, 41391, 41399); }

// Picks one way to draw the body; the first case that matches wins, so the order of the tests is
// part of the behaviour. The sleeping text is the exception: it is added and the tests go on.
void FuBody(FuUnit& u, const TKesh* screen) {
    TKesh_Fight& f = u.fight;
    Human& h = u.h;
    const int32_t kind = h.kind;
    // This kind is drawn small, 25 pixels lower, with the row as it was before BattleFigureAction.
    if (kind == 42102) {
        u.out.DrawSmallFigure(
            {u.x, u.y + 25, 0, true, BattleUnitRecolour(1, u.merged), u.frame, u.facing, u.requested, u.figure});
        return;
    }
    if (kind == 56471 || kind == 56472) return u.Full(FuFallenRecolour);
    if (f.sleeping == 1 && (FuIn(kind, 44009, 44013) || FuIn(kind, 44019, 44021)))
        u.out.DrawText({true, u.x - 80, u.y - 250, FuGreen, "『ZZZzzz…』"_gbk});
    if (h.arcKind != 0) {
        // A jumping unit stays on the ground with the small circular shadow.
        u.out.DrawFigure({u.x, u.y + 10, 1, true, u.Recolour(), u.frame, u.facing, u.action, u.figure});
        return;
    }
    if (f.snakeDisplay && FuIn(kind, 40238, 44242)) return;
    if (FuBuilding(kind)) {
        if (f.battleKind == 15) return u.Full(u.Recolour());
        const int32_t slot = BattleBuildingSlotOfMap(FuSceneMapNumber());
        // A map without a building slot shows no building at all, whereas a slot without a
        // building, below, shows the unit's own figure unshifted.
        if (slot == 0) return;
        const HousingServices::BeastBuilding b = TheHousingServices().BeastBuildingSlot(slot);
        if (!b.present) return u.Full(u.Recolour());
        int32_t x = u.x, y = u.y;
        // The shift is looked up by the unit's kind, while the picture drawn is the figure the
        // slot holds.
        BattleBuildingOffset(kind, x, y);
        u.Full(x, y, u.Recolour(), u.action, b.figure, u.frame);
        return;
    }
    if (f.battleKind == 19) {
        // A hidden fighter is seen only if fighter 0 has seeHidden set, and then in the fallen
        // recolour with a text above. Values other than 0 and 1 draw nothing, nor do the kinds
        // 63029..63032 while not hidden.
        if (h.teamInvisible == 1) {
            if (f.fighters[0].seeHidden != 1) return;
            u.Full(FuFallenRecolour);
            u.out.DrawText({false, u.x - 20, u.y - 35, FuBlue, "隐身中"_gbk});
        } else if (h.teamInvisible == 0 && !FuIn(kind, 63029, 63032)) {
            u.Full(u.Recolour());
        }
        return;
    }
    if (kind == 60443) {
        const int32_t n = screen ? screen->twelve9Frame : 0;
        // While the strip is not running the unit keeps its own figure; from step 1 on figure
        // 10694 stands in and the strip is laid over it.
        if (n < 1) return u.Full(u.Recolour());
        u.Full(u.x, u.y, u.Recolour(), u.action, 10694, u.frame);
        // Frames 1..20 of the strip; the 20th step shows the last frame, not the one before the first.
        const int32_t k = ((n - 1) % 20) + 1;
        // Frames lie side by side, 250 pixels wide: step 20 reads from 4750 and step 21 starts
        // again at 0.
        u.out.DrawStrip({FigureStripCall::Twelve9, 250 * (k - 1), 0, 250, 390, u.x - 130, u.y - 330});
        return;
    }
    if (f.battleKind == 14 && f.setup.battleNumber == 1739900 && kind == 38779)
        return u.Full(u.x, u.y, u.Recolour(), u.action, u.figure, 0);
    u.Full(u.Recolour());
}

// Null for an index outside the merged list, on which the callers draw nothing.
Human* FuMergedRecord(TKesh_Fight& fight, int32_t merged) {
    if (merged < 0 || static_cast<size_t>(merged) >= fight.merged.size()) return nullptr;
    return &fight.merged[static_cast<size_t>(merged)];
}

}  // namespace

// The canvas is not owned: it must stay alive until another one or null is set.
void SetFigureUnitCanvas(FigureUnitCanvas* canvas) { FuCanvasSlot() = canvas; }

// One shared set for the whole program. The hooks may be unset, so they are tested before use.
FigureUnitSources& TheFigureUnitSources() {
    static FigureUnitSources sources;
    return sources;
}

// The position must lie within the nominal table and within the rows really loaded, and the record
// must have its full length before its bytes are read. A failed check gives 0, which callers take
// as "no figure".
int32_t BattleUnitFigure(int32_t npcRecord) {
    const Tzor_NpcData* table = find<Tzor_NpcData>();
    if (!table || npcRecord < 0 || npcRecord >= NpcTableRows) return 0;
    if (static_cast<size_t>(npcRecord) >= table->base.size()) return 0;
    const std::string& r = table->base[static_cast<size_t>(npcRecord)];
    if (r.size() < NpcRecordSize) return 0;
    // Low byte first: E3 AB gives 44003. The casts to unsigned matter, since a char above 7F may
    // be negative and would spoil the upper bits.
    return static_cast<uint8_t>(r[FuNpcFigureAt]) | (static_cast<uint8_t>(r[FuNpcFigureAt + 1]) << 8);
}

int32_t BattleBuildingSlotOfMap(int32_t map) {
    if (map < 0) return 0;
    // Map 9605 gives slot 5, 9606 gives 1 and 9613 gives 8; 9614 leaves 9 and so answers 0.
    int32_t slot = map % 9600;
    if (slot > 5) slot -= 5;
    return slot >= 1 && slot <= 8 ? slot : 0;
}

void BattleDrawFigureUnit(int32_t merged, int32_t x, int32_t y, int32_t frame, int32_t facing) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight || (!FuCanvasSlot() && !CurrentBattleSpriteComposer())) return;
    Human* h = FuMergedRecord(*fight, merged);
    if (!h) return;
    // Written into the record itself, not just into this drawing, and before the action row is
    // derived from the state.
    if (h->kind == 40022 && h->actionState == 0) h->actionState = 1;
    FigureUnitCanvas& out = FuCanvas();
    FuUnit u{*fight, out, *h, merged, x, y, frame, facing};
    u.requested = FuFigureStyleAction(h->actionState, u.frame);
    u.figure = BattleUnitFigure(h->npcRecord);
    // Without a figure the auras and the ring are left out too.
    if (u.figure == 0) return;
    u.action = BattleFigureAction(u.requested, merged);
    const TKesh* screen = find<TKesh>();
    FuStateAuras(u, screen);
    FuKingAura(u, screen);
    // These kinds stand on a ring, drawn three times with shifts of two pixels, before the body so
    // that it lies underneath.
    if (FuIn(h->kind, 40035, 40037)) {
        static constexpr int32_t Ring = 20452;
        u.Full(x, y + 50, FuStrangerRecolour, 1, Ring, u.frame);
        u.Full(x - 2, y + 52, FuStrangerRecolour, 1, Ring, u.frame);
        u.Full(x + 2, y + 52, FuStrangerRecolour, 1, Ring, u.frame);
    }
    FuBody(u, screen);
}

// Draws a double of a player: looks from the scene character, model from the owner's record,
// action and position from its own. Mind the parameter order: frame comes after facing, and y
// before x; all are plain integers, so a swap compiles unnoticed.
void BattleDrawDouble(int32_t ownerMerged, int32_t merged, int32_t facing, int32_t frame, int32_t y, int32_t x) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight || (!FuCanvasSlot() && !CurrentBattleSpriteComposer())) return;
    FigureUnitCanvas* out = &FuCanvas();
    Human* h = FuMergedRecord(*fight, merged);
    const Human* owner = FuMergedRecord(*fight, ownerMerged);
    if (!h || !owner || h->unlabelled != 0) return;
    // Attack style 2 replaces `frame` here, and the calls below use the replaced value.
    const int32_t action = BattleFigureAction(FuPlayerStyleAction(*h, frame), merged);
    const auto looks = out->SceneLooks(h->ownerId);
    if (!looks) return;
    const int32_t model = static_cast<uint16_t>(owner->figure);
    if (model == 0) return;
    const bool own = h->ownerId == out->OwnCharacterId();
    if (h->arcKind == 0) {
        // Other players' doubles, and kind 38520 even when own, get the stranger recolour.
        const int32_t recolour = h->kind == 38520 || !own ? FuStrangerRecolour : BattleUnitRecolour(2, merged);
        out->DrawRole({x, y, 0, true, true, recolour, frame, facing, action, model, *looks});
        return;
    }
    const int32_t recolour = BattleUnitRecolour(own ? 2 : 0, merged);
    // In a jump the first call stays near the ground, ten pixels down; the second is raised by the
    // lift and comes later so that it covers the first.
    out->DrawRole({x, y + 10, 4, false, false, recolour, frame, facing, action, model, *looks});
    out->DrawRole({x, y - owner->lift, -1, true, true, recolour, frame, facing, action, model, *looks});
    out->DrawLabel({x - 30, y - h->lift - 60, own ? out->OwnLightnessName() : "轻功跳跃"_gbk,
                   BlinkColour(fight->frameCounter)});
}
