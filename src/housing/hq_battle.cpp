// The headquarters in the battles: the siege layout furnished from the battle's placement file, its
// pieces drawn by zone record with their damage and hit looks, the beasts' building slots.
#include "housing/hq_battle.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/frametick.h"
#include "base/global.h"
#include "features/vosk_kbuildingnpc.h"
#include "housing/house_draw.h"
#include "housing/hq_interior.h"
#include "housing/hq_siege.h"
#include "player/battle_services.h"
#include "world/interior.h"

namespace {

// The stage's twelve preset cells of a headquarters battle; no message of this client sets them yet, so
// every entry stays empty and the battle preparation writes none.
std::array<BattlePreset, 12> HqePresets{};

// ---- the battle's headquarters pieces ----

// The layer-1 entries of each layout record, rebuilt once a frame: the battle draws piece by record.
struct HqeRecordEntries {
    uint32_t tick = ~0u;
    int32_t counted = -1;
    std::vector<int32_t> first, next;
};
HqeRecordEntries& HqeEntries(KInteriorEngine& e) {
    static HqeRecordEntries index;
    const int32_t count = e.Draw.Counts[1];
    if (index.tick != FrameTick || index.counted != count) {
        index.tick = FrameTick;
        index.counted = count;
        index.first.assign(KLayoutStore::HqRecords, -1);
        index.next.assign(static_cast<size_t>(std::max(count, 0)), -1);
        for (int32_t i = count - 1; i >= 0; --i) {
            const uint16_t r = e.Draw.Entries[1][static_cast<size_t>(i)].RecordIndex;
            if (r >= KLayoutStore::HqRecords) continue;
            index.next[static_cast<size_t>(i)] = index.first[r];
            index.first[r] = i;
        }
        hq_walls::RefillWallGrid(e);
    }
    return index;
}

// The layout record of battle piece n (its zone record), -1 when none.
int32_t HqeZoneOfPiece(int32_t n) {
    if (n < 0) return -1;
    const std::vector<int32_t> zones = TheBattleServices().PlacedPieceZones();
    return static_cast<size_t>(n) < zones.size() ? zones[static_cast<size_t>(n)] : -1;
}

void HqeDrawZone(int32_t zone, int32_t viewX, int32_t viewY, int32_t tint, bool seeThrough) {
    auto* draw = find<TVosk_KDraw>();
    if (!draw || zone < 0 || zone >= KLayoutStore::HqRecords) return;
    KInteriorEngine& e = *draw->engine;
    HqeRecordEntries& index = HqeEntries(e);
    for (int32_t i = index.first[static_cast<size_t>(zone)]; i >= 0; i = index.next[static_cast<size_t>(i)])
        HqDrawPlacedPiece(*draw, viewX, viewY, tint, seeThrough, i);
    // The record's upper pieces (the layer the normal scene leaves out) stand over it while it is intact.
    const auto& upper = e.Draw.Entries[2];
    for (int32_t i = 0; i < e.Draw.Counts[2]; ++i)
        if (upper[static_cast<size_t>(i)].RecordIndex == zone) HqDrawUpperPiece(*draw, viewX, viewY, tint, seeThrough, i);
}

// The battle's blend: 10 see-through, other small values a tint.
void HqeBlend(uint8_t blend, int32_t& tint, bool& seeThrough) {
    seeThrough = blend == 10;
    tint = blend >= 1 && blend <= 9 ? blend : 0;
}

// The battle reads its own copy of the layouts: the siege layout is copied once it is furnished.
void HqeMirrorSiegeLayout() {
    auto* draw = find<TVosk_KDraw>();
    auto* layout = find<TVosk_KBuildingNPC>();
    if (!draw || !layout) return;
    const KLayoutStore& store = draw->engine->Store;
    const int32_t index = store.CurrentIndex();
    if (index < 0) return;
    if (layout->stored.size() <= static_cast<size_t>(index)) layout->stored.resize(static_cast<size_t>(index) + 1);
    TVosk_KBuildingNPC::Layout& out = layout->stored[static_cast<size_t>(index)];
    out.clear();
    const std::vector<KLayoutRecord>& records = store.Layout(index);
    const int32_t used = std::clamp(store.Count(index), 0, static_cast<int32_t>(records.size()));
    int32_t last = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(records.size()); ++i)
        if (records[static_cast<size_t>(i)].Kind != 0) last = i;
    (void)used;
    for (int32_t i = 0; i <= last; ++i) {
        const KLayoutRecord& r = records[static_cast<size_t>(i)];
        HeadquartersPiece p;
        p.kind = r.UnitCode;
        p.code = r.Kind;
        p.state = r.State;
        p.row = r.Row;
        p.column = r.Col;
        p.rowSpan = r.Depth;
        p.columnSpan = r.Width;
        out.push_back(p);
    }
}

}  // namespace

namespace hq_battle {

void SetUpHeadquarters(int32_t map) {
    if (auto* draw = find<TVosk_KDraw>()) draw->SetUpHeadquartersScene(map);
}

void ClearLayout() {
    if (auto* draw = find<TVosk_KDraw>()) draw->engine->ClearLayout();
}

void PlaceFurniture(uint8_t kind, uint8_t column, uint8_t row) {
    auto* draw = find<TVosk_KDraw>();
    if (!draw || kind == 0 || kind > 162) return;
    draw->PlaceStoredKind(kind, column, row);
}

void PlaceFixedPieces() {
    if (auto* draw = find<TVosk_KDraw>()) draw->PlaceFixedPieces();
}

void RebuildBlockingGrid() {
    if (auto* draw = find<TVosk_KDraw>()) draw->RebuildBlockingGrid();
    HqeMirrorSiegeLayout();
}

std::array<BattlePreset, 12> Presets() { return HqePresets; }

void DrawPiece(int32_t xOffset, int32_t yOffset, uint8_t blend, int32_t piece) {
    int32_t tint = 0;
    bool seeThrough = false;
    HqeBlend(blend, tint, seeThrough);
    HqeDrawZone(HqeZoneOfPiece(piece), -xOffset, -yOffset, tint, seeThrough);
}

void DrawPieceHit(int32_t x, int32_t y, int32_t piece) {
    // The hit look blinks with the flash counter.
    const int32_t tint = (TheHqDrawState().flash / 2) % 2 == 0 ? 1 : 0;
    HqeDrawZone(HqeZoneOfPiece(piece), -x, -y, tint, false);
}

void DrawFloorCell(int32_t x, int32_t y, int32_t column, int32_t row) {
    auto* draw = find<TVosk_KDraw>();
    if (!draw || !draw->engine->Cache) return;
    KInteriorEngine& e = *draw->engine;
    const KPieceDrawContext ctx = HqDrawContext(e);
    for (int32_t i = 0; i < e.Draw.Counts[0]; ++i) {
        const KDrawEntry& d = e.Draw.Entries[0][static_cast<size_t>(i)];
        if (d.Picture != 0 && d.Col == column && d.Row == row)
            DrawWallJoined(*draw, ctx, -x, -y, 0, d.RecordIndex, false, 0, d.Picture, 0, d.Row, d.Col);
    }
}

void SetFlash(uint8_t flash) { TheHqDrawState().flash = flash; }

void SetPieceState(int32_t zone, uint8_t state) {
    if (auto* draw = find<TVosk_KDraw>()) draw->engine->Store.SetItemState(zone, state);
    if (auto* layout = find<TVosk_KBuildingNPC>()) layout->SetItemState(zone, state);
}

int32_t BeastLevel(int32_t slot) {
    if (slot < 1 || slot > 8) return 0;
    return static_cast<int32_t>(hq_siege::BeastSlots()[static_cast<size_t>(slot - 1)].level);
}

HousingServices::BeastBuilding BeastSlot(int32_t slot) {
    HousingServices::BeastBuilding b;
    if (slot < 1 || slot > 8) return b;
    const hq_siege::BeastSlot& s = hq_siege::BeastSlots()[static_cast<size_t>(slot - 1)];
    b.present = s.status != 0;
    b.figure = s.look;
    return b;
}

bool SiegeAt(int32_t hq) {
    return TheBattleServices().GateUnderSiege(hq);
}

}  // namespace hq_battle
