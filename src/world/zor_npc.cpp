/*
 * Keeps the scene's NPCs in a list of fixed capacity and moves each shown one along its wander
 * route. LoadScene turns the entries supplied by a hook into NPCs: AddNpc finds the slot and
 * copies the data record, and the loader then sets place, looks, visibility and texts.
 * StepSceneNpcs drives the running scene by following the clock and then stepping each NPC, which
 * alternates between standing and walking. All timing compares FrameTick with stored marks, in
 * milliseconds. The NPCs of one manager share its line counter, so they take turns through their
 * spoken lines.
 */
#include "world/zor_npc.h"

#include <algorithm>
#include <cmath>

#include "world/game_calendar.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/random.h"
#include "player/npc_data.h"
#include "ui/zor_menuhandler.h"
#include "world/man_util.h"
#include "world/zor_manmanager.h"
#include "world/sea_services.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

uint8_t zor_HideNpc41 = 0;
uint8_t zor_LabelAtFeet = 0;

namespace {

constexpr int32_t NpcMaxName = 20;

// A scene's NPCs stand on 48-pixel cells on a world map and on 20-pixel cells in an interior.
int32_t NpcCellSize(uint8_t kind) {
    if (kind == 0) return 48;
    if (kind == 1) return 20;
    // Any other scene kind gives 0, which puts homes and patrol points computed from cells at (0,
    // 0).
    return 0;
}

// The limit counts bytes, and a shorter name passes whole.
std::string NpcCutName(std::string_view name) { return std::string(name.substr(0, NpcMaxName)); }

}  // namespace

// ---- the scene around the NPCs ----

NpcClock CurrentNpcClock() {
    // Without a scene controller the result is a default NpcClock. With one, only whole ke count:
    // a clock value of 10 and 160,000 ms since clockStart give 10 + 2 = 12 to split.
    const auto* scene = find<Tzor_SceneCtrl>();
    if (!scene) return {};
    // One ke passes every 75 s after the server's clock value came.
    const GameDate d = SplitGameTime(static_cast<uint32_t>(scene->clockValue) + (FrameTick - scene->clockStart) / 75'000u);
    return {static_cast<int32_t>(d.shichen), static_cast<int32_t>(d.ke)};
}

int32_t NpcOwnMap() {
    // The own character's map comes first. The scene number stands in while there is no such
    // character, and 0 when there is no scene either.
    if (auto* men = find<Tzor_ManManager>())
        if (const Tzor_Man* own = men->OwnCharacter()) return own->mapNumber;
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

uint8_t NpcSceneKind() { return CurrentSceneKind(); }

namespace {

int32_t NpcSceneNumber() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

}  // namespace

// ---- the record ----

Tzor_NPC::Tzor_NPC() : Tzor_MapObject(Kind::Npc) {
    // The random part spreads the pauses, so NPCs created together do not all set off at the same
    // moment.
    FPause = 2600 + static_cast<int32_t>(ClientRandom(600));
}

Tzor_NPC::~Tzor_NPC() {
    // The pointer and the hovered label must not keep a freed NPC.
    if (auto* windows = find<Tzor_MenuHandler>()) windows->ForgetObject(this);
    // Nor may a queued effect, a dialogue or the event context that named it.
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->ForgetEffectObject(this);
}

void Tzor_NPC::CopyNpcData(int32_t dataIndex) {
    // An index outside 0..10000 throws, while a missing table, an index past its end or a short
    // record leaves the data as it was.
    if (dataIndex < 0 || dataIndex > 10000) throw RangeError();
    const auto* table = find<Tzor_NpcData>();
    if (!table || static_cast<size_t>(dataIndex) >= table->base.size()) return;
    const std::string& record = table->base[static_cast<size_t>(dataIndex)];
    if (record.size() < NpcRecordSize) return;
    // The reads follow the record byte by byte from offset 23, so their order and widths must not
    // change: a U16 at 23 puts FFigure at 25 and v27 at 27. One wrong width would shift every
    // later field read through this cursor.
    bytes::Cursor c(record, 23);
    DataCopy& d = data;
    d.v23 = c.U16();
    d.FFigure = c.U16();
    d.v27 = c.U16();
    d.v29 = c.I32();
    d.v33 = c.U16();
    d.v35 = c.U16();
    d.v37 = c.I32();
    d.v41 = c.U16();
    d.v43 = c.I32();
    for (uint8_t& b : d.bytes47) b = c.U8();
    d.v55 = c.U16();
    for (int32_t& v : d.v57) v = c.I32();
    d.v77 = c.U16();
    for (uint8_t& b : d.bytes79) b = c.U8();
    d.FTag = c.U8();
    d.FRepute = c.I16();
    d.v85 = c.I32();
    // Offsets 93..121, then 89 and 91.
    for (size_t i = 0; i < 15; ++i) d.words[i] = bytes::Cursor(record, 93 + 2 * i).U16();
    d.words[15] = bytes::Cursor(record, 89).U16();
    d.words[16] = bytes::Cursor(record, 91).U16();
    bytes::Cursor longs(record, 123);
    for (int32_t& v : d.longs) v = longs.I32();
    bytes::Cursor pairs(record, 187);
    for (auto& p : d.entries) {
        p.value = pairs.I32();
        p.byte = pairs.U8();
    }
    // Step can overwrite data.FFigure, so the record's own figure is kept apart.
    FOrigFigure = d.FFigure;
}

void Tzor_NPC::StopMotion() {
    // Start and target both become the present position, so no remainder of the old walk is left.
    // FStopTime is not touched, so the wander pause does not begin anew here.
    FTargetX = FStartX = FX;
    FTargetY = FStartY = FY;
    FMarkTime = FrameTick;
    FMoveState = 0;
}

void Tzor_NPC::PlaceHome(int32_t x, int32_t y) {
    // Moving the home also moves the centre of later wandering. With start equal to target, a walk
    // in progress ends at its next step.
    FX = FHomeX = FStartX = FTargetX = x;
    FY = FHomeY = FStartY = FTargetY = y;
}

void Tzor_NPC::SetShown(uint8_t value) {
    FShown = value;
    // These two kinds stay hidden on map 8000 whatever value the caller passes.
    if ((FKind == 39003 || FKind == 39007) && NpcOwnMap() == 8000) FShown = 0;
}

void Tzor_NPC::ChooseWanderTarget() {
    const uint8_t kind = NpcSceneKind();
    const bool world = kind == 0, interior = kind == 1;
    // Type 1 paces between home and the patrol point. An NPC stopped somewhere between them is not
    // at home, so it goes home first.
    if (FWanderType == 1) {
        if (FX == FHomeX && FY == FHomeY) {
            FTargetX = FPatrolX;
            FTargetY = FPatrolY;
        } else {
            FTargetX = FHomeX;
            FTargetY = FHomeY;
        }
        return;
    }
    if (FWanderType < 2 || FWanderType > 5) return;
    static constexpr int32_t WorldRadius[4] = {75, 110, 150, 190}, InteriorRadius[4] = {100, 150, 200, 250};
    // Types 2 to 5 pick the radii in order. Type 3 on a world map gives 110, so a home x of 500
    // leads to a target from 390 up to just under 610 before the corrections below.
    const int32_t r = world ? WorldRadius[FWanderType - 2] : interior ? InteriorRadius[FWanderType - 2] : 75;
    int32_t x = FHomeX - r + static_cast<int32_t>(ClientRandom(static_cast<uint32_t>(2 * r)));
    int32_t y = FHomeY - r + static_cast<int32_t>(ClientRandom(static_cast<uint32_t>(2 * r)));
    x = std::max(x, 0);
    y = std::max(y, 0);
    // The sum of the coordinates is made even, so (101, 200) becomes (102, 200). Step rounds the
    // walking position in the same way.
    if ((x + y) & 1) ++x;
    // The range test keeps the narrowing to 16 bits below from losing anything.
    if ((world || interior) && x <= 0xFFFF && y <= 0xFFFF)
        if (auto* map = find<Tzor_MapCtrl>()) {
            uint16_t ux = static_cast<uint16_t>(x), uy = static_cast<uint16_t>(y);
            map->FindFreeCellNear(ux, uy, 50);
            x = ux;
            y = uy;
        }
    FTargetX = x;
    FTargetY = y;
}

namespace {

// A clamped step toward the target along one axis: a point reached or passed in the direction of travel
// becomes the target itself.
int32_t NpcClampAxis(int32_t v, int32_t start, int32_t target) {
    if (target > start) return v >= target ? target : v;
    if (target < start) return v <= target ? target : v;
    // An axis without distance stays on its target, so the even-sum correction in Step cannot push
    // a vertical walk sideways.
    return target;
}

bool NpcBlockedAt(int32_t x, int32_t y) {
    const uint8_t kind = NpcSceneKind();
    const int32_t c = WalkCellSize(kind);
    // With no cell size nothing counts as blocked. Otherwise a negative coordinate does, before it
    // can be divided into a cell index.
    if (c == 0 || x < 0 || y < 0) return c != 0 && (x < 0 || y < 0);
    return IsWalkCellBlocked(kind, x / c, y / c);
}

}  // namespace

void Tzor_NPC::Step() {
    // A hidden NPC neither moves nor animates nor changes its line.
    if (FShown != 1) return;
    const uint32_t now = FrameTick;
    if (NpcSceneNumber() == 2885 && FKind == 56666) {
        static constexpr uint16_t StageFigures[6] = {44091, 44086, 44082, 44088, 44079, 44090};
        const int32_t stage = TheSeaServices().HolyBeastLevel();
        // A level outside 0..5 leaves the current figure in place.
        if (stage >= 0 && stage <= 5) data.FFigure = StageFigures[stage];
    }
    if (FMoveState == 0) {
        // While standing, FMarkTime marks the last frame change. The lower bound of 0 keeps a
        // negative step from turning into a huge unsigned wait.
        if (now - FMarkTime > static_cast<uint32_t>(std::max<int16_t>(FFrameStep, 0))) {
            FFrame = static_cast<uint8_t>(FFrame >= 7 ? 0 : FFrame + 1);
            FMarkTime = now;
        }
        if (FWanderType != 0 && now - FStopTime > static_cast<uint32_t>(FPause)) {
            FMoveState = 1;
            ChooseWanderTarget();
            FStartX = FX;
            FStartY = FY;
            // From here on FMarkTime means the start of the walk, and the position is computed
            // from it.
            FMarkTime = FStopTime = now;
            FDir = DirectionBetween(FX, FY, FTargetX, FTargetY);
        }
    } else {
        const int32_t dx = FTargetX - FStartX, dy = FTargetY - FStartY;
        auto stopHere = [&] {
            FStopTime = now;
            FMoveState = 0;
            FStartX = FX;
            FStartY = FY;
        };
        // A walk without distance ends here, which also keeps the division by dist below away from
        // zero.
        if (dx == 0 && dy == 0) {
            FStopTime = now;
            FMoveState = 0;
            FX = FStartX;
            FY = FStartY;
        } else if (dx < -3000 || dx > 2999 || dy < -3000 || dy > 2999) {
            // A walk longer than about 3000 pixels on either axis is given up where the NPC
            // stands, and a new pause begins.
            stopHere();
        } else {
            // The position comes from the start point and the whole elapsed time, so rounding does
            // not pile up from frame to frame. FSpeed is in pixels per 2000 ms: with FSpeed 100, a
            // path of (300, 400) and 1000 ms, the NPC is 30 and 40 pixels from its start, 50 along
            // the path.
            const float elapsed = static_cast<float>(now - FMarkTime);
            const float dist = std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy);
            const float fx = static_cast<float>(dx) / 2000.0f * static_cast<float>(FSpeed) * elapsed / dist + static_cast<float>(FStartX);
            const float fy = static_cast<float>(dy) / 2000.0f * static_cast<float>(FSpeed) * elapsed / dist + static_cast<float>(FStartY);
            int32_t x = static_cast<int32_t>(std::trunc(fx)), y = static_cast<int32_t>(std::trunc(fy));
            if ((x + y) & 1) ++x;
            x = NpcClampAxis(x, FStartX, FTargetX);
            y = NpcClampAxis(y, FStartY, FTargetY);
            // The test comes before FX and FY change, so a blocked NPC stays on its last free
            // point and picks a new target after its pause.
            if (NpcBlockedAt(x, y)) {
                stopHere();
            } else {
                FX = x;
                FY = y;
                if (FX == FTargetX && FY == FTargetY) stopHere();
                // Walking frames need their own time mark because FMarkTime holds the start of the
                // walk. A step of 0 freezes the frame while walking.
                if (FFrameStep != 0 && now - FFrameTime > static_cast<uint32_t>(std::max<int16_t>(FFrameStep, 0))) {
                    FFrameTime = now;
                    FFrame = static_cast<uint8_t>(FFrame >= 7 ? 0 : FFrame + 1);
                }
            }
        }
    }
    // Only the first line decides whether the NPC speaks. Each change advances the owner's
    // counter, so the next NPC to change takes the following line number from its own ten.
    if (!FLines[0].empty() && now - FLineTime > 4000 && owner) {
        if (owner->FLineIndex > 9 || owner->FLineIndex < 0) owner->FLineIndex = 0;
        FLineTime = now;
        FLine = FLines[static_cast<size_t>(owner->FLineIndex)];
        ++owner->FLineIndex;
    }
}

// ---- the list ----

NpcHooks& Tzor_NPCManager::Hooks() {
    // One set of hooks serves every manager and outlives them all.
    static NpcHooks hooks;
    return hooks;
}

Tzor_NPCManager::Tzor_NPCManager() : FItems(Capacity) {
    // These globals outlive a manager, so each new list starts with both cleared.
    zor_HideNpc41 = 0;
    zor_LabelAtFeet = 0;
}

Tzor_NPCManager::~Tzor_NPCManager() { Clear(); }

Tzor_NPC* Tzor_NPCManager::At(int32_t slot) const {
    // An index outside the used slots gives null, as does an empty slot within them.
    if (slot < 0 || static_cast<uint32_t>(slot) >= FCount) return nullptr;
    return FItems[static_cast<size_t>(slot)].get();
}

int32_t Tzor_NPCManager::AddNpc(int16_t number, uint16_t kind, std::string_view) {
    const int32_t scene = NpcSceneNumber();
    // This kind joins scene 3501 only while the shichen is 0. A refused NPC gives -1, which
    // callers must check before using the slot.
    if (scene == 3501 && kind == 58021 && CurrentNpcClock().shichen != 0) return -1;
    if (scene == 8206 && kind == 60441) return -1;
    int32_t slot = -1;
    // Equal counts mean there are no gaps, so the NPC goes at the end. Otherwise it fills the
    // first gap: with 5 slots used, 4 NPCs alive and slot 2 empty, it gets slot 2.
    if (FCount == static_cast<uint32_t>(FLiveCount)) {
        if (FCount >= static_cast<uint32_t>(Capacity)) return -1;
        slot = static_cast<int32_t>(FCount);
        ++FCount;
    } else {
        for (uint32_t i = 0; i < FCount; ++i)
            if (!FItems[i]) {
                slot = static_cast<int32_t>(i);
                break;
            }
        if (slot < 0) return -1;
    }
    ++FLiveCount;
    auto npc = std::make_unique<Tzor_NPC>();
    // Step reaches the shared line counter through this pointer and shows no new lines without it.
    npc->owner = this;
    npc->FNumber = number;
    npc->FKind = kind;
    npc->npcKind = kind;
    if (const auto* table = find<Tzor_NpcData>()) npc->CopyNpcData(table->FindNpcDataIndex(kind));
    FItems[static_cast<size_t>(slot)] = std::move(npc);
    return slot;
}

void Tzor_NPCManager::Clear() {
    // Only the NPCs go; the slots stay, because AddNpc indexes them without growing the vector.
    for (auto& p : FItems) p.reset();
    FLiveCount = 0;
    FCount = 0;
    FCopyCount = 0;
}

void Tzor_NPCManager::FillFromEntry(Tzor_NPC& npc, const Tzor_NpcEntry& e, int32_t cellSize) const {
    // Entries count in cells, NPCs in pixels: cell 10 on a world map becomes 480.
    npc.PlaceHome(e.cellX * cellSize, e.cellY * cellSize);
    npc.FDir = e.direction;
    npc.FWanderType = e.wanderType;
    npc.FPatrolX = e.secondX * cellSize;
    npc.FPatrolY = e.secondY * cellSize;
    npc.FTimeBytes = e.timeBytes;
}

void Tzor_NPCManager::LoadScene() {
    const uint8_t kind = NpcSceneKind();
    // These two scene kinds neither load nor step NPCs.
    if (kind == 6 || kind == 8) return;
    const int32_t cellSize = NpcCellSize(kind);
    const int32_t m = NpcOwnMap();
    const NpcHooks& h = Hooks();
    if (m >= 17216 && m <= 17235) {
        slotTaken = {};
        earlierSlotKind = false;
    }
    const std::vector<Tzor_NpcEntry> entries = h.sceneEntries ? h.sceneEntries() : std::vector<Tzor_NpcEntry>{};
    const size_t count = std::min<size_t>(entries.size(), EntryCapacity);
    for (size_t i = 0; i < count; ++i) {
        const Tzor_NpcEntry& e = entries[i];
        const int32_t slot = AddNpc(e.number, e.kind, e.name);
        // A refused entry takes no slot, so an entry's index and its NPC's slot can differ.
        if (slot < 0) continue;
        Tzor_NPC& npc = *FItems[static_cast<size_t>(slot)];
        npc.FName = NpcCutName(e.name);
        FillFromEntry(npc, e, cellSize);
        ApplySceneLooks(npc);
        npc.UpdateShown();
        FLineIndex = 0;
        npc.FTextNo = e.textNo;
        if (npc.FTextNo != 0 && h.getText) {
            // FLine gets the first text at once, and the fresh time mark keeps it up for 4 seconds
            // before Step takes over. Text number 500 fills the ten lines from 500 to 509.
            h.getText(npc.FTextNo, npc.FLine);
            npc.FLineTime = FrameTick;
            for (int32_t k = 0; k < 10; ++k) h.getText(npc.FTextNo + k, npc.FLines[static_cast<size_t>(k)]);
        }
        ApplySlotRule(npc);
    }
    // The shuffle trades places among NPCs already in the list, so it must follow the whole load.
    if (m == 15195) ShuffleNpcSpots(2);
    if (m >= 15462 && m <= 15468) ShuffleNpcSpots(1);
}

void Tzor_NPCManager::ShuffleNpcSpots(int32_t mode) {
    const size_t places = mode == 2 ? 5 : 4;
    auto inSet = [mode](uint16_t kind) { return mode == 2 ? kind == 41073 || kind == 41074 : kind == 41231; };
    // A random order of the places 1..p, one place per matching NPC in list order.
    std::vector<size_t> order(places);
    for (size_t i = 0; i < places; ++i) order[i] = i;
    // Going down from the end, each position swaps with a random one at or before it.
    for (size_t i = places; i > 1; --i) std::swap(order[i - 1], order[ClientRandom(static_cast<uint32_t>(i))]);
    std::vector<std::pair<uint16_t, uint16_t>> table(places);
    size_t k = 0;
    for (uint32_t i = 0; i < FCount && k < places; ++i)
        if (const Tzor_NPC* n = FItems[i].get(); n && inSet(n->FKind))
            table[order[k++]] = {static_cast<uint16_t>(n->FX), static_cast<uint16_t>(n->FY)};
    // The second pass hands the places out in list order. If the order is 2, 0, 3, 1, the first
    // NPC's place lies in table[2] and goes to the third NPC.
    k = 0;
    for (uint32_t i = 0; i < FCount && k < places; ++i)
        if (Tzor_NPC* n = FItems[i].get(); n && inSet(n->FKind)) {
            const auto [x, y] = table[k++];
            n->PlaceHome(x, y);
        }
}

void Tzor_NPCManager::ReloadEntry(int32_t entryIndex) {
    const uint8_t kind = NpcSceneKind();
    if (kind == 6 || kind == 8) return;
    const NpcHooks& h = Hooks();
    // The index refers to the hook's entry list, not to a slot. The NPC is added beside those
    // already present.
    if (entryIndex < 0 || entryIndex >= EntryCapacity || !h.sceneEntries) return;
    const std::vector<Tzor_NpcEntry> entries = h.sceneEntries();
    if (static_cast<size_t>(entryIndex) >= entries.size()) return;
    const Tzor_NpcEntry& e = entries[static_cast<size_t>(entryIndex)];
    const int32_t slot = AddNpc(e.number, e.kind, e.name);
    if (slot < 0) return;
    Tzor_NPC& npc = *FItems[static_cast<size_t>(slot)];
    npc.FName = NpcCutName(e.name);
    FillFromEntry(npc, e, NpcCellSize(kind));
    npc.UpdateShown();
}

void Tzor_NPCManager::StepAll() {
    const uint8_t kind = NpcSceneKind();
    if (kind == 6 || kind == 8) return;
    for (uint32_t i = 0; i < FCount; ++i) {
        Tzor_NPC* npc = FItems[i].get();
        if (!npc) continue;
        // One NPC's failure ends only its own step.
        try {
            npc->Step();
        } catch (const std::logic_error&) {
            // Logic errors must be caught ahead of their base class std::exception, so that they
            // reach the caller instead of only the log.
            throw;
        } catch (const std::exception& e) {
            LogError(std::string("Tzor_NPC.Step: ") + e.what());
        }
    }
}

Tzor_NPC* Tzor_NPCManager::FindByNumber(int32_t number) const {
    for (uint32_t i = 0; i < FCount; ++i)
        if (FItems[i] && FItems[i]->FNumber == number) return FItems[i].get();
    return nullptr;
}

int32_t Tzor_NPCManager::IndexOfKind(int32_t kind, int32_t number) const {
    for (uint32_t i = 0; i < FCount; ++i) {
        const Tzor_NPC* n = FItems[i].get();
        // A number of -1 matches any NPC of the kind.
        if (n && n->FKind == kind && (number == -1 || n->FNumber == number)) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t Tzor_NPCManager::IndexOfKindAt(int32_t kind, int32_t x, int32_t y) const {
    for (uint32_t i = 0; i < FCount; ++i) {
        const Tzor_NPC* n = FItems[i].get();
        // The home is compared, not the present position, so an NPC that has wandered off is still
        // found.
        if (n && n->FKind == kind && n->FHomeX == x && n->FHomeY == y) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t Tzor_NPCManager::IndexOfNthKind(int32_t kind, int32_t n) const {
    int32_t seen = 0;
    for (uint32_t i = 0; i < FCount; ++i) {
        const Tzor_NPC* p = FItems[i].get();
        // n counts from 1, so 1 finds the first NPC of the kind and 0 finds none.
        if (p && p->FKind == kind && ++seen == n) return static_cast<int32_t>(i);
    }
    return -1;
}

void Tzor_NPCManager::RemoveAt(int32_t slot) {
    // A search result of -1 is accepted and does nothing; other slots out of range throw.
    if (slot == -1 || FCount == 0) return;
    if (slot < 0 || static_cast<uint32_t>(slot) >= FCount) throw RangeError();
    const size_t last = FCount - 1;
    // The last NPC fills the gap, which keeps the list dense but changes its order. With 5 NPCs,
    // removing slot 1 moves slot 4 there, so a stored index may no longer fit.
    FItems[static_cast<size_t>(slot)] = std::move(FItems[last]);
    FItems[last].reset();
    --FCount;
    --FLiveCount;
}

void Tzor_NPCManager::CopyOrRemove(int32_t kind, int32_t x, int32_t y, int32_t mode) {
    if (mode == 1) {
        const int32_t source = IndexOfKind(kind, -1);
        if (source < 0) return;
        const Tzor_NPC& from = *FItems[static_cast<size_t>(source)];
        const std::string name = from.FName;
        const int16_t number = from.FNumber;
        const uint8_t dir = from.FDir, wander = from.FWanderType;
        const auto timeBytes = from.FTimeBytes;
        ++FCopyCount;
        const int32_t slot = AddNpc(number, static_cast<uint16_t>(kind), name);
        if (slot < 0) return;
        Tzor_NPC& npc = *FItems[static_cast<size_t>(slot)];
        npc.FName = name;
        // This place is also the key for mode 2, which finds the copy by its kind and home.
        npc.PlaceHome(x, y);
        // With the patrol point on its home, a copy of wander type 1 stays where it is.
        npc.FPatrolX = x;
        npc.FPatrolY = y;
        npc.FDir = dir;
        npc.FWanderType = wander;
        npc.FTimeBytes = timeBytes;
        npc.SetShown(1);
    } else if (mode == 2) {
        const int32_t slot = IndexOfKindAt(kind, x, y);
        if (slot < 0) return;
        RemoveAt(slot);
        --FCopyCount;
    }
}

void StepSceneNpcs() {
    auto* npcs = find<Tzor_NPCManager>();
    if (!npcs) return;
    // The clock goes first, so whatever it changes in the list already counts in this step.
    npcs->FollowClock();
    npcs->StepAll();
}
