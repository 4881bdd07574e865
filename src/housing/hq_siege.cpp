/*
 * Chooses and draws the pictures of headquarters pieces: joined walls, damaged or ruined
 * buildings, beast labels and animated building effects. A drawing pass first copies the walls of
 * the draw lists into the engine's wall grid; DrawWallJoined then reads a wall's neighbours there
 * and hands the resulting pictures to the picture cache. HqDrawPlacedPiece and HqDrawUpperPiece
 * look up a record's state in a layout before choosing what to show, while the editing pass draws
 * the lists as intact. The filled wall slots, beast slots, effect switch and effect counters are
 * process-wide statics, so they outlast a single pass.
 */
#include "housing/hq_siege.h"

#include <algorithm>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "housing/hq_interior.h"
#include "media/zor_file.h"

// ---- walls ----

namespace {

// The slots the last refill wrote, emptied before the next one.
std::vector<size_t>& HqFilledWallSlots() {
    // Holds indices into the wall grid, not pointers, so the list survives a reallocation of the
    // grid between two refills.
    static std::vector<size_t> slots;
    return slots;
}

bool HqBetween(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

// Flattens a cell by layer, then row, then column: column 2 of row 1 on layer 0 is GridCells + 2.
// Anything outside gives SIZE_MAX, so the callers' single test against the grid's size rejects bad
// cells and an unsized grid alike.
size_t hq_walls::SlotIndex(int32_t col, int32_t row, int32_t layer) {
    if (col < 0 || row < 0 || layer < 0 || col >= KCellGrid::GridCells || row >= KCellGrid::GridCells ||
        layer >= KDrawLists::Layers)
        return SIZE_MAX;
    // The layer is widened before the multiplication, so the whole product is computed in size_t.
    return (static_cast<size_t>(layer) * KCellGrid::GridCells + static_cast<size_t>(row)) * KCellGrid::GridCells +
           static_cast<size_t>(col);
}

bool hq_walls::IsStoneWall(uint16_t picture) { return picture >= 1 && picture <= 3; }
bool hq_walls::IsWoodWall(uint16_t picture) { return picture >= 4 && picture <= 6; }

// Turns a wall's join value into one or two pictures. Stone picture 2 with value 1 gives 5 plus
// the upper part 9; with value 2 it gives 2 plus 9; with value 0 it gives picture 7 alone. Wood
// picture 4 gives 11 for value 5, 14 for value 10 and 17 for the rest.
HqPieceDraws hq_walls::JoinedPictures(uint16_t picture, int32_t value) {
    HqPieceDraws out;
    const auto p = static_cast<uint16_t>(picture);
    if (IsStoneWall(picture)) {
        // The lower part shows which sides run on; the upper part always stands 160 px higher.
        if (value == 0) out.Add(7);
        else if (value == 1) out.Add(static_cast<uint16_t>(p + 3));
        else if (value == 2) out.Add(p);
        if (value != 0) out.Add(static_cast<uint16_t>(p + 7), 0, -160);
        return out;
    }
    if (IsWoodWall(picture)) {
        if (value == 5) out.Add(static_cast<uint16_t>(p + 7));
        else if (value == 10) out.Add(static_cast<uint16_t>(p + 10));
        else out.Add(17);
        return out;
    }
    // Pictures that are no walls pass through unchanged, which lets the drawing code send ordinary
    // pieces through DrawWallJoined too.
    out.Add(p);
    return out;
}

// Empties just the slots written last time rather than the whole grid, then enters the walls of
// the current draw lists. Must run after the lists change and before walls are drawn, or walls
// join neighbours that have moved or gone. When the grid can't be prepared, the grid and the slot
// list are left alone.
void hq_walls::RefillWallGrid(KInteriorEngine& engine) {
    if (!engine.PrepareWallGrid()) return;
    std::vector<size_t>& filled = HqFilledWallSlots();
    for (size_t i : filled)
        if (i < engine.WallGrid.size()) engine.WallGrid[i] = KWallSlot{};
    filled.clear();
    for (int32_t layer = 0; layer < KDrawLists::Layers; ++layer) {
        const auto& entries = engine.Draw.Entries[static_cast<size_t>(layer)];
        // The stored count may exceed the entries held, so the smaller of the two bounds the loop.
        const int32_t count = std::min<int32_t>(engine.Draw.Counts[static_cast<size_t>(layer)], static_cast<int32_t>(entries.size()));
        for (int32_t i = 0; i < count; ++i) {
            const KDrawEntry& e = entries[static_cast<size_t>(i)];
            if (!IsStoneWall(e.Picture) && !IsWoodWall(e.Picture)) continue;
            const size_t slot = SlotIndex(e.Col, e.Row, layer);
            if (slot >= engine.WallGrid.size()) continue;
            // With two walls on one cell and layer the later entry wins. The slot is then listed
            // twice, which does no harm because emptying it again changes nothing.
            engine.WallGrid[slot] = KWallSlot{e.Picture, e.RecordIndex};
            filled.push_back(slot);
        }
    }
}

// ---- siege states ----

bool hq_siege::IsSiege(const KSceneRef& s) {
    if (!s.battleRunning) return false;
    // Kinds 11, 13 and 15 count on any battleground; kind 12 counts only on 9601 to 9603.
    return s.battleKind == 11 || s.battleKind == 13 || s.battleKind == 15 ||
           (s.battleKind == 12 && HqBetween(s.battleground, 9601, 9603));
}

namespace {

// A damaged defence building: its intact pictures [first, last] shift by `three` in state 3 and `four` in
// state 4 (0: not drawn in that state).
struct HqDamageRow {
    // The picture range is inclusive at both ends, and it is matched together with the unit code.
    uint16_t unitCode, first, last;
    int32_t three, four;
};
// Paired rows of a unit meet in state 4: for 45023, picture 357 becomes 360 in state 3 and 363 in
// state 4, while a piece stored as 360 vanishes in state 3 and also becomes 363 in state 4. The
// ranges of one unit must not overlap, because the first match decides.
constexpr HqDamageRow HqDamageRows[] = {
    {45023, 356, 358, 3, 6}, {45023, 359, 361, 0, 3},                            // poison-gas pillar
    {45024, 365, 367, 3, 6}, {45024, 368, 370, 0, 3},                            // fire pillar
    {45025, 305, 311, 7, 14}, {45025, 312, 318, 0, 7},                           // arrow tower
    {45026, 326, 330, 5, 10}, {45026, 331, 335, 0, 5},                           // fire-arrow tower
    {45027, 341, 345, 5, 10}, {45027, 346, 350, 0, 5},                           // ice-arrow tower
    {45028, 18, 20, 3, 6},    {45028, 33, 35, 3, 6},   {45028, 21, 23, 0, 3}, {45028, 36, 38, 0, 3},  // stone wall
    {45029, 27, 29, 3, 0},    {45029, 42, 44, 3, 0},                             // wooden pillar
};

}  // namespace

// An empty result means draw nothing. It comes back for states other than 3 and 4, for a unit or
// picture without a row, and for a shift of 0.
HqPieceDraws hq_siege::DamagedPictures(uint16_t unitCode, uint16_t picture, uint8_t state) {
    HqPieceDraws out;
    if (state != 3 && state != 4) return out;
    for (const HqDamageRow& row : HqDamageRows) {
        if (row.unitCode != unitCode || picture < row.first || picture > row.last) continue;
        const int32_t shift = state == 3 ? row.three : row.four;
        if (shift == 0) return out;
        const auto shown = static_cast<uint16_t>(picture + shift);
        // The arrow tower's fallen parts lie beside it.
        int32_t dx = 0, dy = 0;
        if (unitCode == 45025) {
            // The offset depends on the stored picture, not the shifted one: 309 in state 3 is
            // drawn as 316, 48 px to the right, and 310 in state 4 as 324, also 48 px to the
            // right.
            if ((state == 3 && picture == 309) || (state == 4 && (picture == 309 || picture == 310 || picture == 316))) dx = 48;
            if (state == 4 && picture == 309) dy = 16;
        }
        out.Add(shown, dx, dy);
        return out;
    }
    return out;
}

// Bounds the point given, not the picture's rectangle, so the margins leave room for pictures
// reaching in from outside. The lower limit is 600, or 1200 on maps 9606 to 9613, plus 32 per unit
// of extra height: map 9606 with extra height 2 accepts y up to 1263. The limit is computed in 64
// bits so a large extra height cannot overflow.
bool hq_siege::OnScreen(int32_t x, int32_t y, int32_t map, int32_t extraHeight) {
    const int64_t screens = HqBetween(map, 9606, 9613) ? 2 : 1;
    return x >= -296 && x <= 999 && y >= -32 && int64_t{y} < screens * 600 + int64_t{32} * extraHeight;
}

// ---- beasts ----

namespace {

struct HqBeastRow {
    uint16_t kind, picture;
};
// A row's position is the slot number, and BeastName lists its names in the same order. Kind 97 is
// slot 3 and kind 96 slot 4, so sorting these rows by kind would give those two each other's name.
constexpr HqBeastRow HqBeastRows[8] = {{93, 1001},  {94, 1003},  {95, 1004},  {97, 1005},
                                       {96, 1002},  {160, 1006}, {161, 1007}, {162, 1008}};

// Label offsets by kind group: levels 1..5, then the offset of any other level or of an empty slot.
struct HqLabelRow {
    // Both entries are compared, so a group of a single kind repeats it.
    uint16_t kinds[2];
    std::array<std::pair<int32_t, int32_t>, 6> at;
};
constexpr HqLabelRow HqLabelRows[] = {
    {{93, 93}, {{{-60, -160}, {-47, -180}, {-47, -200}, {-47, -220}, {-47, -360}, {-47, -121}}}},
    {{94, 94}, {{{-47, -286}, {-47, -341}, {-70, -331}, {-47, -331}, {-47, -331}, {-48, -241}}}},
    {{95, 161}, {{{-70, -250}, {-70, -250}, {-60, -260}, {-60, -290}, {-60, -290}, {-9, -177}}}},
    {{96, 160}, {{{-77, -281}, {-67, -301}, {-67, -321}, {-87, -340}, {-87, -341}, {-42, -244}}}},
    {{97, 162}, {{{-65, -241}, {-85, -261}, {-65, -261}, {-65, -281}, {-115, -281}, {-37, -192}}}},
};

}  // namespace

// One array shared by all callers; writes through the returned reference are seen by the next
// reader.
std::array<hq_siege::BeastSlot, 8>& hq_siege::BeastSlots() {
    static std::array<BeastSlot, 8> slots{};
    return slots;
}

// Returns -1 for a kind that is no beast, which callers must test before indexing with it.
int32_t hq_siege::SlotOfBeastKind(int32_t kind) {
    for (int32_t i = 0; i < 8; ++i)
        if (HqBeastRows[i].kind == kind) return i;
    return -1;
}

int32_t hq_siege::SlotOfBeastPicture(uint16_t picture) {
    for (int32_t i = 0; i < 8; ++i)
        if (HqBeastRows[i].picture == picture) return i;
    return -1;
}

const std::string& hq_siege::BeastName(int32_t kind) {
    // The table keeps addresses, so the strings behind the literals must live as long as the
    // program. BeastLabelAt relies on this as well, since its label points at the name instead of
    // copying it.
    static const std::array<const std::string*, 8> names = {&"玄武"_gbk, &"朱雀"_gbk, &"白虎"_gbk, &"麒麟"_gbk,
                                                            &"青龙"_gbk, &"战狼"_gbk, &"圣鼎"_gbk, &"灵蛇"_gbk};
    static const std::string none;
    const int32_t slot = SlotOfBeastKind(kind);
    return slot < 0 ? none : *names[static_cast<size_t>(slot)];
}

// Kind 161 at level 3 with a nonzero status takes index 2 of the 95/161 row, (-60, -260). With
// status 0 or a level outside 1 to 5 it takes the last entry, (-9, -177). An unknown kind gets no
// offset.
std::pair<int32_t, int32_t> hq_siege::BeastLabelOffset(int32_t kind, const BeastSlot& slot) {
    for (const HqLabelRow& row : HqLabelRows) {
        if (row.kinds[0] != kind && row.kinds[1] != kind) continue;
        const bool levelled = slot.status != 0 && slot.level >= 1 && slot.level <= 5;
        return row.at[levelled ? static_cast<size_t>(slot.level - 1) : 5];
    }
    return {0, 0};
}

// Brings the values into the ranges the label code expects: grown 7 becomes status 3, and stage 6
// becomes level 0, which BeastLabelOffset treats as having no level.
hq_siege::BeastSlot hq_siege::BeastSlotFromHolyBeast(uint8_t grown, uint8_t stage, int32_t figure) {
    BeastSlot s;
    s.status = std::min<uint8_t>(grown, 3);
    s.level = stage >= 1 && stage <= 5 ? stage : 0;
    s.look = figure;
    return s;
}

// Maps 96xx and 97xx with the same last two digits share a site: 9603 and 9703 give 3, 9607 gives
// 7 - 5 = 2, 9713 gives 8. Maps outside both ranges give 0.
int32_t hq_siege::HolyBeastSiteOfMap(int32_t map) {
    int32_t n = 0;
    if (map > 9600 && map <= 9613) n = map - 9600;
    else if (map > 9700 && map <= 9713) n = map - 9700;
    // The large outer grounds 9606..9613 belong to the sites 1..8 as the holy-beast feeding counts them.
    return n > 5 ? n - 5 : n;
}

// A kind without a name returns the default label, so callers can tell from its text that there is
// nothing to write.
hq_siege::BeastLabel hq_siege::BeastLabelAt(int32_t kind, const BeastSlot& slot, int32_t figureX, int32_t figureY) {
    BeastLabel label;
    const std::string& name = BeastName(kind);
    if (name.empty()) return label;
    const auto [dx, dy] = BeastLabelOffset(kind, slot);
    static constexpr uint16_t Colours[4] = {0xFFE0, 0xF800, 0xFFFF, 0x001F};
    label.text = &name;
    label.x = figureX + dx;
    label.y = figureY + dy;
    label.large = slot.status != 0;
    // Slots can be written from outside, so the status is clamped again here to stay within the
    // four colours.
    label.colour = Colours[std::min<size_t>(slot.status, 3)];
    return label;
}

// ---- effects ----

bool& hq_siege::EffectsSwitch() {
    static bool on = true;
    return on;
}

// Can be called again: each slot is emptied first, so a null archive unloads the strips. A strip
// that is missing, unreadable or throws a ClientError stays empty, and the loop goes on with the
// next one.
void hq_siege::BuildingEffects::Load(Tzor_MrgFile* archive) {
    for (int32_t s = FirstStrip; s <= LastStrip; ++s) {
        auto& slot = strips_[static_cast<size_t>(s - FirstStrip)];
        slot.reset();
        if (!archive) continue;
        try {
            const int32_t entry = archive->IndexOf(std::to_string(s));
            if (entry < 0) continue;
            archive->SeekEntry(entry, 0);
            auto pic = std::make_unique<Tzor_Mem8bit>();
            if (!pic->LoadFromMrg(*archive, entry)) continue;
            pic->KeyFlag = true;
            pic->KeyColour = 0;
            // Stored only once loading and the colour key are done, so a failure halfway never
            // leaves a partial strip behind.
            slot = std::move(pic);
        } catch (const ClientError& e) {
            LogError("building effect strip " + std::to_string(s) + ": " + e.what());
        }
    }
}

// The range test comes first because it also guards the array index; Draw depends on this before
// it dereferences a strip.
bool hq_siege::BuildingEffects::StripLoaded(int32_t strip) const {
    if (strip < FirstStrip || strip > LastStrip) return false;
    const auto& slot = strips_[static_cast<size_t>(strip - FirstStrip)];
    return slot && slot->Loaded && slot->Width > 0;
}

namespace {

// Lists the same pictures as the cases in Plan. A picture added there needs an entry here too, or
// C would advance only while some other listed picture is being drawn.
bool HqCarriesSlowCounters(uint16_t picture) {
    switch (picture) {
        case 356: case 357: case 360: case 363: case 365: case 366: case 369: case 372: return true;
        default: return false;
    }
}

}  // namespace

// Called once per piece drawn, yet the counters are shared, so the time stamps keep many buildings
// from speeding up the animation. The unsigned subtraction still gives the right interval when the
// tick count wraps. A late call advances one step only and does not catch up.
void hq_siege::BuildingEffects::Step(uint16_t picture, uint32_t now) {
    if (now - StampA > 80) {
        A = static_cast<uint8_t>((A + 1) % 54);
        StampA = now;
    }
    if (!HqCarriesSlowCounters(picture)) return;
    if (now - StampB > 80) {
        B = static_cast<uint8_t>((B + 1) % 54);
        StampB = now;
    }
    if (now - StampC >= 81) {
        C = static_cast<uint8_t>((C + 1) % 17);
        StampC = now;
    }
}

// Builds the list of strip bands and positions without drawing or changing the counters. x and y
// are the top-left corner of the building's picture; a picture without effects gives an empty
// list.
std::vector<hq_siege::EffectDraw> hq_siege::BuildingEffects::Plan(uint16_t picture, int32_t x, int32_t y,
                                                                  uint8_t state) const {
    std::vector<EffectDraw> out;
    const bool cOk = C <= 16, aOk = A <= 53;
    // A's 54 steps run through three strips of 14, 20 and 20 frames. With A = 20 the phase is 1
    // and the frame 6, so a flame 185 px wide reads columns 1110 to 1295 of its strip.
    const int32_t k = A <= 13 ? A : A <= 33 ? A - 14 : A - 34;
    const int32_t phase = A <= 13 ? 0 : A <= 33 ? 1 : 2;  // which of the three strips of a run
    // Frames lie 192 px apart and start 7 px in: C = 2 reads columns 391 to 583.
    auto cWide = [&](int32_t strip, int32_t px, int32_t py) {  // "36", "39"
        if (cOk) out.push_back({strip, {192 * C + 7, 0, 192 * C + 199, 130}, px, py});
    };
    auto cNarrow = [&](int32_t strip, int32_t px, int32_t py) {  // "37", "38"
        if (cOk) out.push_back({strip, {231 * C, 0, 231 * C + 231, 143}, px, py});
    };
    auto aStrip = [&](int32_t strip, int32_t w, int32_t h, int32_t px, int32_t py) {
        if (aOk) out.push_back({strip, {w * k, 0, w * k + w, h}, px, py});
    };
    auto firePair = [&](int32_t lx, int32_t ly, int32_t rx, int32_t ry) {
        aStrip(phase == 2 ? 32 : 30, 147, 92, lx, ly);
        aStrip(33 + phase, 147, 92, rx, ry);
    };
    auto flamePair = [&](int32_t lx, int32_t ly, int32_t rx, int32_t ry) {
        aStrip(24 + phase, 185, 151, lx, ly);
        aStrip(27 + phase, 185, 143, rx, ry);
    };
    switch (picture) {
        case 356:
            // Above state 3 only the lowest of the four pairs burns on; its offsets equal the last
            // entries of the tables below.
            if (state > 3) {
                cWide(39, x - 127, y + 201);
                cWide(36, x + 127, y + 201);
            } else {
                static constexpr int32_t dx[4] = {116, 118, 122, 127}, dy[4] = {6, 66, 132, 201};
                for (int32_t i = 0; i < 4; ++i) cWide(39, x - dx[i], y + dy[i]);
                for (int32_t i = 0; i < 4; ++i) cWide(36, x + dx[i], y + dy[i]);
            }
            break;
        case 357: case 360: {
            static constexpr int32_t lx[4] = {201, 203, 207, 212}, ly[4] = {101, 161, 227, 295};
            static constexpr int32_t rx[4] = {71, 73, 77, 82}, ry[4] = {96, 156, 222, 291};
            for (int32_t i = 0; i < 4; ++i) cNarrow(38, x - lx[i], y + ly[i]);
            for (int32_t i = 0; i < 4; ++i) cNarrow(37, x + rx[i], y + ry[i]);
            break;
        }
        // The same offsets as the last pair of pictures 357 and 360, so only the lowest effects
        // remain.
        case 363:
            cNarrow(38, x - 212, y + 295);
            cNarrow(37, x + 82, y + 291);
            break;
        case 365:
            if (state > 3) firePair(x - 66, y + 239, x + 102, y + 237);
            else
                for (int32_t i = 0; i < 3; ++i) firePair(x - 66, y + 147 + 46 * i, x + 102, y + 145 + 46 * i);
            break;
        case 366: case 369:
            if (state <= 3)
                for (int32_t i = 0; i < 3; ++i) flamePair(x - 154, y + 177 + 46 * i, x + 62, y + 175 + 46 * i);
            break;
        // Matches the third step of the loop above: 177 + 2 * 46 = 269 and 175 + 2 * 46 = 267.
        case 372: flamePair(x - 154, y + 269, x + 62, y + 267); break;
        default: break;
    }
    return out;
}

void hq_siege::BuildingEffects::Draw(Tzor_PlainPic& target, const std::vector<EffectDraw>& draws) const {
    if (!target.Loaded) return;
    for (const EffectDraw& d : draws) {
        // A strip that failed to load costs just its own effect; the rest of the list is still
        // drawn.
        if (!StripLoaded(d.strip)) continue;
        const Tzor_Mem8bit& pic = *strips_[static_cast<size_t>(d.strip - FirstStrip)];
        // A band beyond the strip's own picture draws nothing rather than reading past it.
        const PicRect band{d.band.Left, d.band.Top, std::min(d.band.Right, pic.Width), std::min(d.band.Bottom, pic.Height)};
        if (band.Left >= band.Right || band.Top >= band.Bottom) continue;
        target.DrawRectAdditive(d.x, d.y, pic, band, true);
    }
}

// ---- drawing on the headquarters drawer ----

HqDrawState& TheHqDrawState() {
    // Built on first use and kept for the whole run, so the strips and the effect counters carry
    // over from frame to frame.
    static HqDrawState state;
    return state;
}

// Copies the scene, the grid values and the pass counter as they stand now, but points at the
// engine's attributes, phases and callbacks. Build it after the pass has begun and the grid is up
// to date, and don't keep it longer than the engine.
KPieceDrawContext HqDrawContext(KInteriorEngine& engine) {
    KPieceDrawContext ctx;
    const KSceneRef scene = engine.Store.scene ? engine.Store.scene() : KSceneRef{};
    ctx.target = engine.Target;
    ctx.sceneKind = scene.sceneKind;
    ctx.spanX = engine.Grid.SpanX;
    ctx.spanY = engine.Grid.SpanY;
    ctx.pointerX = engine.Grid.PointerX;
    ctx.pointerY = engine.Grid.PointerY;
    if (engine.ownScreenPos) ctx.ownVisible = engine.ownScreenPos(ctx.ownScreenX, ctx.ownScreenY);
    ctx.attrs = &engine.Pieces.Attrs();
    ctx.phases = &engine.Phases;
    ctx.passCounter = engine.Phases.PassCounter();
    // An unset callback is passed as a null pointer, so the receiver needs to test the pointer
    // only.
    ctx.hitObject = engine.hitObject ? &engine.hitObject : nullptr;
    ctx.drawBeast = engine.drawBeast ? &engine.drawBeast : nullptr;
    ctx.onHit = engine.onHit ? &engine.onHit : nullptr;
    return ctx;
}

namespace {

// The record's state in a layout, 0 outside it.
uint8_t HqRecordState(const KLayoutStore& store, int32_t layout, int32_t record) {
    // The fallback 0 is also the intact state, so a piece whose layout or record is out of range
    // is drawn whole instead of disappearing.
    if (layout < 0 || layout >= store.LayoutTotal() || record < 0 || record >= store.RecordLimit()) return 0;
    return store.Layout(layout)[static_cast<size_t>(record)].State;
}

// The top-left corner of a piece's picture as the picture cache places it.
bool HqPictureTopLeft(KInteriorEngine& engine, const KPieceDrawContext& ctx, int32_t viewX, int32_t viewY,
                      uint16_t picture, int32_t row, int32_t col, int32_t& x, int32_t& y) {
    if (!engine.Cache) return false;
    const Tzor_Mem8bit& pic = engine.Cache->SlotPicture(engine.Cache->FindPicture(picture));
    if (pic.Width <= 0 || pic.Height <= 0) return false;
    const KPictureAttr& attr = engine.Pieces.Attrs().Of(picture);
    const KCorrection shift = KPictureCache::CorrectionOf(InteriorKind::Headquarters, picture);
    const InteriorPoint at = InteriorCellToScreen(col, row, ctx.spanX, ctx.spanY, viewX, viewY);
    // Only pictures at least 97 px wide are centred by half their width. A picture 200 by 300 with
    // anchor 0 starts 148 px left of the cell's point and 284 px above it, before the correction
    // is added.
    const int32_t k = pic.Width >= 97 ? pic.Width / 2 : 0;
    x = at.x;
    if (attr.Anchor == 0) x = at.x - k - 48;
    else if (attr.Anchor == 1) x = at.x - k;
    x += shift.dx;
    y = at.y - pic.Height + 16 + shift.dy;
    return true;
}

// Uses the cache without testing it, so callers must have returned already when there is none.
void HqDrawPieceAt(KInteriorEngine& engine, const KPieceDrawContext& ctx, int32_t viewX, int32_t viewY, uint8_t state,
                   uint16_t record, bool seeThrough, int32_t tint, const HqPieceDraw& d, int32_t layer, int32_t row,
                   int32_t col) {
    // Moving the view the other way moves the picture by (dx, dy).
    engine.Cache->DrawPiece(ctx, viewX - d.dx, viewY - d.dy, state, record, seeThrough, tint, d.picture, layer, row, col);
}

}  // namespace

// Draws walls and ordinary pieces alike. Neighbours are looked up on the piece's own layer in the
// wall grid, so RefillWallGrid must have run for the current draw lists.
void DrawWallJoined(TVosk_KDraw& draw, const KPieceDrawContext& ctx, int32_t viewX, int32_t viewY, uint8_t state,
                    uint16_t record, bool seeThrough, int32_t tint, uint16_t picture, int32_t layer, int32_t row,
                    int32_t col) {
    KInteriorEngine& engine = *draw.engine;
    if (!engine.Cache) return;
    const bool battle = ctx.sceneKind == 2;
    const auto wallAt = [&](int32_t c, int32_t r) -> uint16_t {
        const size_t slot = hq_walls::SlotIndex(c, r, layer);
        // A neighbour beyond the edge of the grid, or a grid not yet sized, counts as no wall.
        if (slot >= engine.WallGrid.size()) return 0;
        const KWallSlot& w = engine.WallGrid[slot];
        // A wall the battle destroyed no longer joins its neighbours.
        if (battle && w.Picture != 0 && HqRecordState(engine.Store, 0, w.RecordIndex) == 2) return 0;
        return w.Picture;
    };
    const int32_t value = hq_walls::JoinValue(picture, col, row, wallAt);
    const HqPieceDraws draws = hq_walls::JoinedPictures(picture, value);
    for (int32_t i = 0; i < draws.count; ++i)
        HqDrawPieceAt(engine, ctx, viewX, viewY, state, record, seeThrough, tint, draws.at[static_cast<size_t>(i)], layer,
                      row, col);
    // Effects go on after the piece so that they lie over it. They are placed by the piece's
    // stored picture, not by the joined ones.
    if (ctx.sceneKind == 6 && hq_siege::EffectsSwitch() && ctx.target) {
        const KSceneRef scene = engine.Store.scene ? engine.Store.scene() : KSceneRef{};
        int32_t x = 0, y = 0;
        if (HqPictureTopLeft(engine, ctx, viewX, viewY, picture, row, col, x, y))
            DrawBuildingEffects(picture, x, y, state, *ctx.target, FrameTick, scene.battleRunning && scene.battleKind == 5);
    }
}

// Returns before stepping, so the counters stand still outside battles of kind 5. Step comes
// before Plan so the bands match the current tick.
void DrawBuildingEffects(uint16_t picture, int32_t x, int32_t y, uint8_t state, Tzor_PlainPic& target, uint32_t now,
                         bool battleKindFive) {
    if (!battleKindFive) return;
    hq_siege::BuildingEffects& fx = TheHqDrawState().effects;
    fx.Step(picture, now);
    fx.Draw(target, fx.Plan(picture, x, y, state));
}

// Draws one entry of layer 1 by its record's state: 0 whole, 1 or 2 as the ruin, and outside
// sieges the damaged pictures for 3 and 4. A siege reads the battleground's layout and skips the
// screen test; otherwise the current layout counts.
void HqDrawPlacedPiece(TVosk_KDraw& draw, int32_t viewX, int32_t viewY, int32_t tint, bool seeThrough, int32_t entry) {
    KInteriorEngine& engine = *draw.engine;
    if (!engine.Cache || entry < 0 || entry >= engine.Draw.Counts[1]) return;
    const KDrawEntry& e = engine.Draw.Entries[1][static_cast<size_t>(entry)];
    if (e.Picture == 0) return;
    const KPieceDrawContext ctx = HqDrawContext(engine);
    const KSceneRef scene = engine.Store.scene ? engine.Store.scene() : KSceneRef{};
    const HqPieceDraw ruin{916, 0, 0};
    if (hq_siege::IsSiege(scene)) {
        // Battleground 9603 reads layout 6. A layout the store does not have yields state 0, so
        // the piece is drawn whole.
        const int32_t layout = 2 * (scene.battleground % 100);
        const uint8_t state = HqRecordState(engine.Store, layout, e.RecordIndex);
        if (state == 0) DrawWallJoined(draw, ctx, viewX, viewY, 0, e.RecordIndex, seeThrough, tint, e.Picture, 1, e.Row, e.Col);
        else if (state == 1 || state == 2)
            HqDrawPieceAt(engine, ctx, viewX, viewY, state, e.RecordIndex, seeThrough, tint, ruin, 1, e.Row, e.Col);
        return;
    }
    const int32_t current = engine.Store.CurrentIndex();
    // Must come before the record is taken by reference below. Without a current layout, nothing
    // is drawn.
    if (current < 0 || e.RecordIndex >= engine.Store.RecordLimit()) return;
    const KLayoutRecord& r = engine.Store.Layout(current)[e.RecordIndex];
    const InteriorPoint at = InteriorCellToScreen(e.Col, e.Row, ctx.spanX, ctx.spanY, viewX, viewY);
    // The record's extra height moves the lower limit down, so a tall piece whose foot is below
    // the screen still shows its top.
    if (!hq_siege::OnScreen(at.x - 48, at.y - 16, scene.map, r.ExtraHeight)) return;
    if (r.State == 0) {
        DrawWallJoined(draw, ctx, viewX, viewY, 0, e.RecordIndex, seeThrough, tint, e.Picture, 1, e.Row, e.Col);
    } else if (r.State == 1 || r.State == 2) {
        HqDrawPieceAt(engine, ctx, viewX, viewY, r.State, e.RecordIndex, seeThrough, tint, ruin, 1, e.Row, e.Col);
    } else {
        // States above 4 give an empty list here, so such a piece is not drawn.
        const HqPieceDraws shown = hq_siege::DamagedPictures(r.UnitCode, e.Picture, r.State);
        for (int32_t i = 0; i < shown.count; ++i)
            HqDrawPieceAt(engine, ctx, viewX, viewY, r.State, e.RecordIndex, seeThrough, tint,
                          shown.at[static_cast<size_t>(i)], 1, e.Row, e.Col);
    }
}

// Draws one entry of layer 2, and only while its record is in state 0: once a building is damaged
// or in ruins, its upper part goes and HqDrawPlacedPiece alone shows what is left.
void HqDrawUpperPiece(TVosk_KDraw& draw, int32_t viewX, int32_t viewY, int32_t tint, bool seeThrough, int32_t entry) {
    KInteriorEngine& engine = *draw.engine;
    if (!engine.Cache || entry < 0 || entry >= engine.Draw.Counts[2]) return;
    const KDrawEntry& e = engine.Draw.Entries[2][static_cast<size_t>(entry)];
    if (e.Picture == 0) return;
    const KPieceDrawContext ctx = HqDrawContext(engine);
    const KSceneRef scene = engine.Store.scene ? engine.Store.scene() : KSceneRef{};
    const int32_t layout = hq_siege::IsSiege(scene) ? 2 * (scene.battleground % 100) : engine.Store.CurrentIndex();
    if (HqRecordState(engine.Store, layout, e.RecordIndex) != 0) return;
    const InteriorPoint at = InteriorCellToScreen(e.Col, e.Row, ctx.spanX, ctx.spanY, viewX, viewY);
    // One screen height, whatever the map.
    if (!hq_siege::OnScreen(at.x - 48, at.y - 16, 0, 0)) return;
    DrawWallJoined(draw, ctx, viewX, viewY, 0, e.RecordIndex, seeThrough, tint, e.Picture, 2, e.Row, e.Col);
}

// Runs one whole pass of the editing view. The view position goes into the grid before the origin
// cell is read, and the context is built after BeginPass so that it carries this pass's counter
// and spans.
void HqDrawEditingScene(TVosk_KDraw& draw, int32_t viewX, int32_t viewY) {
    KInteriorEngine& engine = *draw.engine;
    engine.Phases.BeginPass();
    if (engine.Cache) engine.Cache->BeginPass();
    engine.StoredViewX = viewX;
    engine.StoredViewY = viewY;
    engine.Grid.ViewX = viewX;
    engine.Grid.ViewY = viewY;
    engine.PassOriginCell = engine.Grid.ViewOriginCell();
    engine.Grid.EdgeScroll();  // takes effect in the next pass
    if (engine.drawGround) engine.drawGround(viewX, viewY);
    // Without a picture cache the pass ends with the ground; pieces, cursor and overlay are all
    // left out.
    if (!engine.Cache) return;
    hq_walls::RefillWallGrid(engine);
    const KPieceDrawContext ctx = HqDrawContext(engine);
    // Layers are drawn in rising order, so a higher one covers those below. State and record are
    // passed as 0, which shows the pieces whole whatever the store says.
    for (int32_t layer = 0; layer < KDrawLists::Layers; ++layer) {
        const auto& entries = engine.Draw.Entries[static_cast<size_t>(layer)];
        for (int32_t i = 0; i < engine.Draw.Counts[static_cast<size_t>(layer)]; ++i) {
            const KDrawEntry& e = entries[static_cast<size_t>(i)];
            if (e.Picture != 0)
                DrawWallJoined(draw, ctx, viewX, viewY, 0, 0, false, 0, e.Picture, layer, e.Row, e.Col);
        }
    }
    // The cursor and the overlay come last so that no piece hides them.
    if (engine.Editing) engine.DrawPlacingCursor(viewX, viewY);
    if (engine.OverlayOn) engine.DrawBlockedOverlay(viewX, viewY);
}
