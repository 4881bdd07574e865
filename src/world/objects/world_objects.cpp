/*
 * Keeps a table of world objects that server messages fill and empty, and answers the map's
 * questions about hits, blocked cells and drawing from it. The message handlers decode a payload,
 * find the object by id and kind and change its state; AddObject turns a map point into picture
 * corner, anchor and blocked cells. New objects take the lowest free slot, and scanLimit_ lies
 * just above the highest used one, so scans stop there. Pictures are loaded by group, apart from
 * the objects, and stay until ReleaseAll. Clicks and withdrawn work areas are passed on through
 * TheWorldObjectServices.
 */
#include "world/objects/world_objects.h"

#include <algorithm>
#include <cstdlib>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "media/sernsound.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/objects/world_object_services.h"
#include "world/shows/dask_letcharfire.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

constexpr uint16_t WoSandItem = 63012, WoWishItem = 58108;

// Wish-tree light n (1..39): its offset from the tree's corner.
constexpr std::array<std::pair<uint16_t, uint16_t>, TDask_ItemNpcManager::LightCount> WoLightTable{{
    {89, 1},    {99, 38},   {81, 44},   {116, 62},  {106, 72},  {93, 84},   {76, 89},   {60, 99},
    {131, 88},  {116, 103}, {104, 115}, {88, 123},  {66, 130},  {48, 135},  {35, 143},  {147, 133},
    {129, 143}, {114, 159}, {89, 171},  {66, 177},  {41, 181},  {17, 183},  {165, 164}, {142, 180},
    {122, 195}, {92, 208},  {63, 217},  {38, 223},  {11, 230},  {179, 210}, {158, 224}, {135, 235},
    {99, 250},  {73, 258},  {42, 261},  {14, 265},  {193, 247}, {173, 264}, {141, 274},
}};

// Decoration rows: the two further places of a mining or farming area (dx1, dy1, dx2, dy2).
constexpr std::array<std::array<int16_t, 4>, 6> WoDecorationTable{{
    {-40, -25, 50, -30}, {-40, -25, 40, 30}, {-40, 25, 40, 30}, {-40, 25, 50, -30}, {-50, 0, 50, 0}, {0, -40, 0, 40},
}};

// Gives 0 as long as there is no character manager.
int32_t WoOwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// known tells a player missing from the directory apart from one whose name is empty.
std::string WoPlayerName(int32_t id, bool* known = nullptr) {
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
    if (known) *known = p != nullptr;
    return p ? p->GetName() : std::string();
}

// The organisation name of a player in the directory whose organisation is known; empty otherwise.
bool WoOrgNameOf(int32_t playerId, std::string& name) {
    auto* players = find<Tzor_PlayerManager>();
    auto* orgs = find<Tzor_OrgManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(playerId)) : nullptr;
    if (!p || !orgs) return false;
    const int32_t index = orgs->IndexOfId(p->orgId);
    if (index < 0 || index >= static_cast<int32_t>(Tzor_OrgManager::Capacity)) return false;
    const Tzor_Organization* org = orgs->GetOrg(index);
    if (!org) return false;
    // name is written on this path alone, so callers pass in an empty string and test the result.
    name = org->name;
    return true;
}

// The second call, with 20 in place of 0, runs only when the first returned 0, so a nonzero answer
// is not followed by another removal.
void WoRemoveOneFromBag(uint16_t item) {
    if (auto* role = find<Tzor_Role>())
        if (role->RemoveItem(item, 0, 0, 200) == 0) role->RemoveItem(item, 0, 20, 200);
}

int32_t WoDiv16(int32_t v) { return v / 16; }  // toward zero, as the map's cells are counted

// Pixel (100, 37) lies in cell (6, 2). Because the division goes toward zero, pixels -15 to 15 all
// fall in cell 0.
std::pair<int16_t, int16_t> WoCell(int32_t x, int32_t y) {
    return {static_cast<int16_t>(WoDiv16(x)), static_cast<int16_t>(WoDiv16(y))};
}

// Half-open box test around a centre.
bool WoInBox(int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t halfW, int32_t halfH) {
    return cx - halfW <= x && x < cx + halfW && cy - halfH <= y && y < cy + halfH;
}

}  // namespace

WorldObjectHooks& TheWorldObjectHooks() {
    static WorldObjectHooks hooks;
    return hooks;
}

// ---- one object ----

TDask_ItemNpc::TDask_ItemNpc(uint8_t kind) : Tzor_MapObject(Kind::WorldObject), Kind(kind) {
    // The kind alone sets the animation timing. Stage is just a starting value here: AddObject
    // computes it anew from the state for camp fires and for castles up to state 120.
    switch (kind) {
        case Campfire: FrameInterval = 120, FrameCount = 4, SubFrameCount = 6, Stage = 2; break;
        case WishTree: FrameInterval = 150, FrameCount = 2; break;
        case Sandcastle: FrameInterval = 80, FrameCount = 13, SubFrameCount = 13, Stage = 0; break;
        case WorkArea: FrameInterval = 160, FrameCount = 5; break;
        case Stall: ShowAds = 0, AdIndex = 0, AdTick = 0, AdColour = 0xF800, OwnerName.clear(); break;
        default: break;
    }
}

TDask_ItemNpc::~TDask_ItemNpc() = default;

void TDask_ItemNpc::Click() { TheWorldObjectServices().ClickObject(*this); }

// ---- the table ----

TDask_ItemNpcManager::TDask_ItemNpcManager() = default;
TDask_ItemNpcManager::~TDask_ItemNpcManager() { ReleaseAll(); }

bool TDask_ItemNpcManager::PicturesLoaded(uint8_t group) const { return group < loaded_.size() && loaded_[group]; }

// True only for the call that did the loading. The group counts as loaded even when an archive or
// a picture was missing, so a failed load is not tried again until ReleaseAll clears the mark.
bool TDask_ItemNpcManager::LoadPictures(uint8_t group) {
    if (group >= loaded_.size() || loaded_[group]) return false;
    LoadGroup(group);
    loaded_[group] = true;
    return true;
}

void TDask_ItemNpcManager::LoadPicture(Tzor_MrgFile& archive, std::unique_ptr<Tzor_Mem8bit>& target,
                                       std::string_view name) {
    // Emptied first, so each early return below leaves a null picture instead of an older one. The
    // new picture reaches target only after it has loaded and has its key colour.
    target.reset();
    const int32_t entry = archive.IndexOf(name);
    if (entry < 0) return;  // a missing entry stays missing: nothing else is read in its place
    auto pic = std::make_unique<Tzor_Mem8bit>();
    archive.SeekEntry(entry, 0);
    try {
        if (!pic->LoadFromMrg(archive, entry)) return;
    } catch (const std::exception& e) {
        LogError("world objects: picture " + std::string(name) + " unreadable: " + e.what());
        return;
    }
    pic->SetKeyFlag(true);
    pic->SetKeyColour(0);
    target = std::move(pic);
}

void TDask_ItemNpcManager::LoadGroup(uint8_t group) {
    // A failed open is logged and gives null. Groups with one archive then stop, while those with
    // several go on with the next.
    auto open = [](const char* path) -> std::unique_ptr<Tzor_MrgFile> {
        try {
            return std::make_unique<Tzor_MrgFile>(path);
        } catch (const std::exception& e) {
            LogError(std::string("world objects: ") + path + ": " + e.what());
            return nullptr;
        }
    };
    Pictures& p = pictures;
    switch (group) {
        case CampfireGroup: {
            auto a = open("pic\\ItemNpc1.mrg");
            if (!a) return;
            const char* fires[] = {"bfire", "mfire", "sfire"};
            for (size_t i = 0; i < 3; ++i) LoadPicture(*a, p.fires[i], fires[i]);
            const char* grills[] = {"gempty", "gother", "gfish", "gchick", "gpig"};
            for (size_t i = 0; i < 5; ++i) LoadPicture(*a, p.grills[i], grills[i]);
            return;
        }
        case WishTreeGroup: {
            // The light state and offsets are set before the archive is opened, so they are there
            // even when the pictures are not. Light n sits at index n - 1.
            LitLights.clear();
            LitLightsMade = true;
            for (size_t i = 0; i < LightOffsetX.size(); ++i) {
                LightOffsetX[i] = WoLightTable[i].first;
                LightOffsetY[i] = WoLightTable[i].second;
            }
            auto a = open("pic\\ItemNpc1.mrg");
            if (!a) return;
            LoadPicture(*a, p.tree, "XMasTree");
            // A snowman picture that is already there is kept, since LoadPicture would drop it
            // before reading.
            for (size_t i = 0; i < 5; ++i)
                if (!p.snowmen[i]) LoadPicture(*a, p.snowmen[i], "snowpm" + std::to_string(i + 1));
            for (size_t i = 0; i < LightCount; ++i) {
                char name[8];
                // Two digits with a leading zero: TL01 to TL39.
                std::snprintf(name, sizeof name, "TL%.2d", static_cast<int>(i + 1));
                LoadPicture(*a, p.lights[i], name);
            }
            return;
        }
        case SandCastleGroup: {
            if (auto a = open("pic\\ItemNpc2.mrg")) {
                LoadPicture(*a, p.sandBase, "ksand00");
                // The entry name counts both indexes from 1: castles[0][0] is ksand11 and
                // castles[2][5] is ksand36.
                for (size_t s = 0; s < 3; ++s)
                    for (size_t k = 0; k < 6; ++k)
                        LoadPicture(*a, p.castles[s][k], "ksand" + std::to_string(s + 1) + std::to_string(k + 1));
            }
            // The three effects come from two archives, each opened on its own, so when one is
            // missing the effects of the other still load. That is why index 1 is filled last.
            if (auto a = open("pic\\KongFu.mrg")) {
                LoadPicture(*a, p.castleEffects[0], "012");
                LoadPicture(*a, p.castleEffects[2], "014");
            }
            if (auto a = open("pic\\KongFu6.mrg")) LoadPicture(*a, p.castleEffects[1], "374");
            return;
        }
        case WorkAreaGroup: {
            // AddObject takes its blocked cells from the same constant table, so a change to a row
            // there moves the offsets and the cells together.
            DecorationOffsets = WoDecorationTable;
            if (auto a = open("pic\\ItemNpc1.mrg")) {
                const char* ores[] = {"sun", "moon", "star"};
                for (size_t i = 0; i < 3; ++i) LoadPicture(*a, p.ores[i], ores[i]);
                const char* trees[] = {"rTree1", "rTree2", "yTree1", "yTree2", "bTree1", "bTree2"};
                for (size_t i = 0; i < 6; ++i) LoadPicture(*a, p.trees[i], trees[i]);
                const char* fish[] = {"yfish", "rfish", "bfish"};
                for (size_t i = 0; i < 3; ++i) LoadPicture(*a, p.fish[i], fish[i]);
            }
            if (auto a = open("pic\\ItemNpc2.mrg")) {
                const char* seeds[] = {"rSeed", "ySeed", "bSeed"};
                for (size_t i = 0; i < 3; ++i) LoadPicture(*a, p.seeds[i], seeds[i]);
            }
            return;
        }
        case StallGroup: {
            auto a = open("pic\\ItemNpc2.mrg");
            if (!a) return;
            for (size_t i = 0; i < 20; ++i) {
                char name[12];
                // The name changes halfway while the number runs on: Vendor01 to Vendor10, then
                // goods11 to goods20.
                std::snprintf(name, sizeof name, i < 10 ? "Vendor%.2d" : "goods%.2d", static_cast<int>(i + 1));
                LoadPicture(*a, p.stalls[i], name);
            }
            LoadPicture(*a, p.stallSign, "Vendor22");
            return;
        }
        default: return;
    }
}

void TDask_ItemNpcManager::ReleaseAll() {
    for (auto& slot : items_) slot.reset();
    scanLimit_ = 0;
    pictures = Pictures{};
    // Must be cleared together with the pictures, or LoadPictures would take the groups for loaded
    // and leave them empty.
    loaded_.fill(false);
    LitLights.clear();
    LitLightsMade = false;
    ChaseRunning = false;
    ChaseDirection = 0;
}

// Any slot number is accepted, so the -1 of FindObject or AddObject can be passed straight in and
// comes out as null.
TDask_ItemNpc* TDask_ItemNpcManager::GetObject(int32_t slot) {
    if (slot < 0 || slot >= Capacity) return nullptr;
    return items_[static_cast<size_t>(slot)].get();
}

const TDask_ItemNpc* TDask_ItemNpcManager::GetObject(int32_t slot) const {
    if (slot < 0 || slot >= Capacity) return nullptr;
    return items_[static_cast<size_t>(slot)].get();
}

// Searches up to Capacity, not scanLimit_: with no gap below the limit it returns the limit
// itself, which is how the table grows.
int32_t TDask_ItemNpcManager::FirstFreeSlot() const {
    for (int32_t i = 0; i < Capacity; ++i)
        if (!items_[static_cast<size_t>(i)]) return i;
    return -1;
}

// An id is meaningful only together with its kind, since objects of different kinds may carry the
// same number. If a pair occurs twice, the lowest slot is found.
int32_t TDask_ItemNpcManager::FindObject(int32_t id, uint8_t kind) const {
    for (int32_t i = 0; i < scanLimit_; ++i) {
        const TDask_ItemNpc* o = items_[static_cast<size_t>(i)].get();
        if (o && o->Id == id && o->Kind == kind) return i;
    }
    return -1;
}

// Both ends of a band belong to the lower stage: 20 gives 1 and 21 gives 2. A value above 120
// changes nothing, so a new castle then keeps stage 0.
void TDask_ItemNpcManager::SetSandcastleStage(TDask_ItemNpc& castle) {
    const uint8_t v = castle.State;
    if (v <= 20) castle.Stage = 1;
    else if (v <= 40) castle.Stage = 2;
    else if (v <= 60) castle.Stage = 3;
    else if (v <= 80) castle.Stage = 4;
    else if (v <= 99) castle.Stage = 5;
    else if (v <= 120) castle.Stage = 6;
}

// Places an object and returns its slot, or -1 when the table is full. X and Y become the
// picture's corner, while the anchor is the point RegisterDrawItems uses for visibility and hands
// to the draw list. Which point x and y name depends on the kind.
int32_t TDask_ItemNpcManager::AddObject(int32_t id, uint8_t kind, int32_t x, int32_t y, uint8_t variant,
                                        uint8_t state) {
    const int32_t slot = FirstFreeSlot();
    if (slot < 0) {
        LogInfo("world objects: the table is full, object " + std::to_string(id) + " not placed");
        return -1;
    }
    // The slot equals the limit only when there was no gap to reuse. Without this step the scans
    // would miss the new object.
    if (slot == scanLimit_) ++scanLimit_;
    auto made = std::make_unique<TDask_ItemNpc>(kind);
    TDask_ItemNpc& o = *made;
    o.Id = id;
    switch (kind) {
        case TDask_ItemNpc::Campfire:
            o.X = x - 52, o.Y = y - 76, o.AnchorX = x, o.AnchorY = y;
            o.Variant = variant, o.State = state;
            // States 0, 1 and 2 give stages 2, 3 and 1; any other state gives 2.
            o.Stage = state == 0 ? 2 : state == 1 ? 3 : state == 2 ? 1 : 2;
            break;
        case TDask_ItemNpc::WishTree:
            // Here x and y already are the picture's corner, because AddWishTree has taken off 110
            // and 290. The anchor therefore ends up 30 below the point in the message: y - 290 +
            // 320.
            o.X = x, o.Y = y, o.AnchorX = x + 110, o.AnchorY = y + 320;
            o.Variant = variant, o.State = state;
            o.ShownNumber = variant + state;
            break;
        case TDask_ItemNpc::Sandcastle: {
            // A castle at (1000, 1000) gets its corner at (960, 854) and its anchor at (1012,
            // 930).
            o.X = x - 40, o.Y = y - 146, o.AnchorX = o.X + 52, o.AnchorY = o.Y + 76;
            o.Variant = variant, o.State = state;
            o.Weak = state < 15;
            SetSandcastleStage(o);
            std::string org;
            // A castle's id is also its builder's player id, which is how the organisation is
            // found. When it is not known the name is not set, and UpdateProgress compares that
            // name later.
            if (WoOrgNameOf(id, org)) o.Name = org;
            break;
        }
        case TDask_ItemNpc::WorkArea:
            o.Variant = variant, o.State = state;
            switch (state) {
                case 1:
                    o.X = x - 96, o.Y = y - 220, o.AnchorX = o.X, o.AnchorY = o.Y + 235;
                    o.Decoration = 0;
                    // The blocked cell holds the point (x - 16, y - 12): for (320, 320) that is
                    // (304, 308), cell (19, 19).
                    o.Blocks[0] = WoCell(o.X + 80, o.Y + 208);
                    o.BlockCount = 1;
                    break;
                case 2:
                    // This state sets no blocks, and its slower frame interval replaces the one
                    // from the constructor.
                    o.X = x - 32, o.Y = y - 25, o.AnchorX = o.X + 32, o.AnchorY = o.Y;
                    o.Decoration = 2, o.FrameInterval = 250;
                    break;
                case 3:
                case 4: {
                    o.X = x - 25, o.Y = y - 32, o.AnchorX = o.X, o.AnchorY = o.Y + 32;
                    o.Decoration = state == 3 ? 2 : 0;
                    // State 3 uses row 2 and state 4 uses row 0. For state 4 at (800, 800) the
                    // further places are (760, 775) and (850, 770), so the blocks are cells (50,
                    // 50), (47, 48) and (53, 48).
                    const auto& d = WoDecorationTable[o.Decoration];
                    o.Blocks[0] = WoCell(x, y);
                    o.Blocks[1] = WoCell(x + d[0], y + d[1]);
                    o.Blocks[2] = WoCell(x + d[2], y + d[3]);
                    o.BlockCount = 3;
                    break;
                }
                default: break;
            }
            break;
        case TDask_ItemNpc::Stall: {
            o.X = x - 140, o.Y = y - 70, o.AnchorX = o.X, o.AnchorY = o.Y;
            o.Variant = variant, o.State = state, o.Decoration = 0;
            o.Blocks[0] = WoCell(o.X, o.Y);
            int32_t sx = 0, sy = 0;
            // The sign's offset from the corner depends on the stall picture. Variant 4 at (500,
            // 500) has its corner at (360, 430) and its sign at (534, 380). An unlisted variant
            // leaves both offsets 0, and the sign position is not set.
            switch (variant) {
                case 1: sx = 140, sy = -42; break;
                case 2: sx = 162, sy = -26; break;
                case 4: case 5: sx = 174, sy = -50; break;
                case 6: sx = 172, sy = -47; break;
                case 9: sx = 150, sy = -30; break;
                case 10: sx = 168, sy = -57; break;
                case 3: case 7: case 8: sx = 151, sy = -46; break;
                default: break;
            }
            if (sx != 0 || sy != 0) o.SignX = o.X + sx, o.SignY = o.Y + sy;
            break;
        }
        default:
            o.X = x, o.Y = y, o.AnchorX = x, o.AnchorY = y;
            o.Variant = variant, o.State = state;
            break;
    }
    items_[static_cast<size_t>(slot)] = std::move(made);
    return slot;
}

void TDask_ItemNpcManager::RemoveObject(int32_t id, uint8_t kind) {
    const int32_t slot = FindObject(id, kind);
    if (slot < 0) return;
    auto& held = items_[static_cast<size_t>(slot)];
    // A castle marked Busy stays and the request is dropped, not kept for later. Tick allows for
    // such a castle to disappear during its own animation.
    if (held->Kind == TDask_ItemNpc::Sandcastle && held->Busy) return;
    // The loop that follows lowers the limit past all empty slots at the end. With slots 0 to 2
    // used, removing 1 leaves the limit at 3; removing 2 afterwards brings it down to 1.
    held.reset();
    while (scanLimit_ > 0 && !items_[static_cast<size_t>(scanLimit_ - 1)]) --scanLimit_;
}

// ---- what the map asks ----

bool TDask_ItemNpcManager::StallTakes(int32_t x, int32_t y) const {
    // A stall's picture starts 140 left of and 70 above its point; its own rectangle lies 15..265 and
    // 10..140 into it. A stall at (x, y) would take x - 125 .. x + 125 and y .. y + 150; touching edges
    // do not overlap.
    for (const Stall& s : stalls) {
        const int32_t left = s.x - 140 + 15, top = s.y - 70 + 10, right = s.x - 140 + 265, bottom = s.y - 70 + 140;
        // A stall at (500, 500) covers 375 to 625 across and 440 to 570 down. A new one at (750,
        // 500) would start at 625 and is allowed; at (749, 500) it is refused.
        if (std::max(left, x - 125) < std::min(right, x + 125) && std::max(top, y) < std::min(bottom, y + 150))
            return true;
    }
    return false;
}

// Only castles and work areas of state 3 count; the first hit in slot order is returned. The
// castle's box runs from X - 35 up to but not including X + 165, the work area's from X - 60 to X
// + 120 and from Y to Y + 80.
int32_t TDask_ItemNpcManager::ObjectAtPoint(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < scanLimit_; ++i) {
        const TDask_ItemNpc* o = items_[static_cast<size_t>(i)].get();
        if (!o) continue;
        if (o->Kind == TDask_ItemNpc::Sandcastle && WoInBox(x, y, o->X + 65, o->Y + 65, 100, 100)) return i;
        if (o->Kind == TDask_ItemNpc::WorkArea && o->State == 3 && WoInBox(x, y, o->X + 30, o->Y + 40, 90, 40))
            return i;
    }
    return -1;
}

bool TDask_ItemNpcManager::IsPlaceTaken(int32_t x, int32_t y, uint8_t) const {
    return ObjectAtPoint(x, y) >= 0 || StallTakes(x, y);
}

// Takes cells, not pixels. Each block reaches five cells right and two down from its own cell:
// block (19, 19) covers columns 19 to 23 and rows 19 and 20.
bool TDask_ItemNpcManager::IsOnWorkAreaBlock(int32_t cx, int32_t cy) const {
    for (int32_t i = 0; i < scanLimit_; ++i) {
        const TDask_ItemNpc* o = items_[static_cast<size_t>(i)].get();
        if (!o || o->Kind != TDask_ItemNpc::WorkArea) continue;
        // Only the blocks the area set: an unset pair is no block at the map's corner.
        for (uint8_t b = 0; b < o->BlockCount && b < o->Blocks.size(); ++b) {
            const auto [bx, by] = o->Blocks[b];
            if (bx <= cx && cx < bx + 5 && by <= cy && cy < by + 2) return true;
        }
    }
    return false;
}

// ---- messages ----

void TDask_ItemNpcManager::SetCampfireState(int32_t id, uint8_t state) {
    TDask_ItemNpc* o = GetObject(FindObject(id, TDask_ItemNpc::Campfire));
    if (!o) return;
    o->State = state;
    // Not the mapping of AddObject: here each state but 1 gives stage 1, while a fire placed with
    // state 0 starts at stage 2.
    o->Stage = state == 1 ? 3 : 1;
}

void TDask_ItemNpcManager::SetCampfireVariant(int32_t id, uint8_t variant) {
    TDask_ItemNpc* o = GetObject(FindObject(id, TDask_ItemNpc::Campfire));
    // A variant of 0 is stored as 255.
    if (o) o->Variant = variant == 0 ? 255 : variant;
}

void TDask_ItemNpcManager::AddObjectList(uint8_t kind, std::string_view payload) {
    // Each record takes ten bytes: id 4, x 2, y 2, variant 1, state 1. An empty payload adds
    // nothing, and a full table does not stop the reading.
    bytes::Cursor in(payload);
    while (!in.AtEnd()) {
        const int32_t id = in.I32();
        const uint16_t x = in.U16(), y = in.U16();
        const uint8_t variant = in.U8(), state = in.U8();
        in.Require();  // a cut record ends the list; the records before it stay
        AddObject(id, kind, x, y, variant, state);
    }
}

void TDask_ItemNpcManager::UpdateProgress(uint8_t kind, int32_t id, int32_t threshold, uint8_t value) {
    TDask_ItemNpc* o = GetObject(FindObject(id, kind));
    if (!o) return;
    // The old value is needed for the difference before State is overwritten. Going from 60 to 75
    // shows 15 and stage 4; going from 60 to 50 shows -10, sets Weak and gives stage 3.
    const uint8_t old = o->State;
    o->Weak = value < old;
    o->ShownNumber = static_cast<int32_t>(value) - old;
    o->State = value;
    SetSandcastleStage(*o);
    if (value < threshold) return;
    const int32_t own = WoOwnId();
    std::string ownOrg;
    // Without a known own organisation the castle's side cannot be told, so it is not marked here
    // and waits for message 95. A castle whose name was never set differs from any named
    // organisation and is treated as foreign.
    if (!WoOrgNameOf(own, ownOrg)) return;
    // The own organisation's castles are finished by the server's 95.
    if (o->Name != ownOrg) o->Busy = true;
}

// Each case reads its fields and calls Require before it changes anything, so a cut message has no
// half effect. Message 90 is the exception: its list is applied record by record.
void TDask_ItemNpcManager::HandleSandcastleMessage(uint8_t subCode, std::string_view payload) {
    bytes::Cursor in(payload);
    switch (subCode) {
        case 90: return AddObjectList(TDask_ItemNpc::Sandcastle, payload);
        case 91: {
            const int32_t id = in.I32();
            const uint8_t value = in.U8();
            in.Require();
            return UpdateProgress(TDask_ItemNpc::Sandcastle, id, 100, value);
        }
        case 92: {
            const int32_t id = in.I32();
            const uint16_t x = in.U16(), y = in.U16();
            const uint8_t variant = in.U8();
            in.Require();
            // A new castle starts at 15, the lowest value that AddObject does not mark as Weak,
            // which gives stage 1. As the id is the builder's, the own id means that the own
            // building action is over.
            AddObject(id, TDask_ItemNpc::Sandcastle, x, y, variant, 15);
            if (id == WoOwnId())
                if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
            return;
        }
        case 93: {
            const int32_t id = in.I32();
            in.Require();
            return RemoveObject(id, TDask_ItemNpc::Sandcastle);
        }
        case 94: {
            const uint8_t result = in.U8();
            in.Require();
            // The sand item leaves the bag here, after the server's answer, and not when building
            // begins.
            if (result == 1) return WoRemoveOneFromBag(WoSandItem);
            return notices::Notice("堆沙堡失败"_gbk, 0);
        }
        case 95: {
            const int32_t id = in.I32();
            const int32_t total = in.I32();
            in.Require();
            if (TDask_ItemNpc* o = GetObject(FindObject(id, TDask_ItemNpc::Sandcastle))) o->Busy = true;
            if (id == WoOwnId())
                if (auto* sound = find<TsoundForm>()) sound->PlayEffect("sg16");
            // The chat line is left out for a player who is not in the directory, as it would
            // carry no name. The total is divided by 100 without rounding: 1250 is shown as 12.
            bool known = false;
            const std::string name = WoPlayerName(id, &known);
            if (known)
                notices::ChatLine("<沙堡讯息>"_gbk + name + "堆好沙堡，目前组织累计沙堡数为"_gbk + std::to_string(total / 100) +
                                      "个"_gbk,
                                  14, -1, 1);
            return;
        }
        default: return;
    }
}

void TDask_ItemNpcManager::AddWishTree(std::string_view payload) {
    bytes::Cursor in(payload);
    const uint16_t id = in.U16(), x = in.U16(), y = in.U16(), seconds = in.U16();
    in.Require();
    // The seconds are kept whole (16 bits): 0 means no lights (301), anything else counts from there.
    const int32_t slot = AddObject(id, TDask_ItemNpc::WishTree, static_cast<int32_t>(x) - 110,
                                   static_cast<int32_t>(y) - 290, 0, 0);
    if (TDask_ItemNpc* o = GetObject(slot)) {
        // Variant takes the first 255 seconds and State the rest, up to 255 more: 400 becomes 255
        // and 145. For 0 seconds the pair 255 and 46 adds up to the 301 in ShownNumber. AddObject
        // was given zeros, so all three are set here.
        o->ShownNumber = seconds == 0 ? 301 : seconds;
        o->Variant = seconds == 0 ? 255 : seconds <= 255 ? static_cast<uint8_t>(seconds) : 255;
        o->State = seconds == 0 ? 46 : seconds <= 255 ? 0 : static_cast<uint8_t>(std::min(seconds - 255, 255));
    }
}

void TDask_ItemNpcManager::ShowWish(std::string_view payload) {
    bytes::Cursor in(payload);
    const int32_t player = in.I32();
    in.Require();
    // The wish has no length field: it is whatever follows the player id.
    const std::string text(in.Rest());
    const auto* scene = find<Tzor_SceneCtrl>();
    // The tree is looked up with the scene number as its id, so a wish appears only if the tree
    // was added under the number of the current scene.
    TDask_ItemNpc* tree = GetObject(FindObject(scene ? scene->sceneNumber : 0, TDask_ItemNpc::WishTree));
    // Leaving here also skips the bag, so without a tree no wish item is taken.
    if (!tree) return;
    const std::string name = WoPlayerName(player);
    const int32_t r1 = static_cast<int32_t>(ClientRandom(30)), r2 = static_cast<int32_t>(ClientRandom(60));
    const int32_t x = tree->X + 85 + r1, y = tree->Y + 270 + r2;
    LaunchTextFirework(x, y, 8, 1, x, y, static_cast<uint8_t>(1 + ClientRandom(6)), text);
    // Only the wisher's own wish item is used up: another player's wish takes nothing from this bag.
    if (player == WoOwnId()) WoRemoveOneFromBag(WoWishItem);
    tree->ShownNumber = 1;
    notices::ChatLine("<圣诞心愿>"_gbk + name + ":" + text, 14, -1, 1);
}

namespace {

// The class of a work area's item (1 when none of the ranges holds it).
int32_t WoItemClass(uint16_t item) {
    struct Range {
        uint16_t first, last;
        int32_t n;
    };
    static constexpr Range ranges[] = {
        {59034, 59063, 2},  {59067, 59096, 3},  {59301, 59330, 4},  {59334, 59363, 6},
        {59367, 59396, 8},  {59501, 59510, 9},  {59511, 59520, 10}, {59521, 59530, 11},
        {59601, 59630, 12}, {59634, 59663, 13}, {59667, 59696, 14},
    };
    for (const Range& r : ranges)
        if (item >= r.first && item <= r.last) return r.n;
    return 1;
}

}  // namespace

void TDask_ItemNpcManager::ApplyWorkAreaList(std::string_view payload) {
    // A record takes 13 bytes: item 2, owner 4, area, x and y 2 each, operation 1. Records are
    // applied as they are read, so those before a cut one remain in effect.
    bytes::Cursor in(payload);
    while (!in.AtEnd()) {
        const uint16_t item = in.U16();
        const int32_t owner = in.I32();
        const uint16_t area = in.U16(), x = in.U16(), y = in.U16();
        const uint8_t operation = in.U8();
        in.Require();
        // Done for the own areas whatever the operation is, before the area is added or removed.
        if (owner == WoOwnId()) TheWorldObjectHooks().closeRadarOf(area);
        const int32_t n = WoItemClass(item);
        if (operation == 1) {
            // The class decides state and variant. Item 59340 is class 6 and gives state 1 with
            // variant 3 plus the random draw; 59505 is class 9 and gives state 2, variant 9; 59640
            // is class 13 and gives state 4, variant 2. An item outside the ranges ends up as
            // state 3, variant 1.
            uint8_t state = 0, variant = 0;
            if (n >= 1 && n <= 3) state = 3, variant = static_cast<uint8_t>(n);
            else if (n == 4 || n == 6 || n == 8) state = 1, variant = static_cast<uint8_t>(n - 3 + ClientRandom(2));
            else if (n >= 9 && n <= 11) state = 2, variant = static_cast<uint8_t>(n);
            else state = 4, variant = static_cast<uint8_t>(n - 11);
            // Returns at once when the group is already loaded, so calling it for each record
            // costs little.
            LoadPictures(WorkAreaGroup);
            TDask_ItemNpc* o = GetObject(AddObject(area, TDask_ItemNpc::WorkArea, x, y, variant, state));
            // With a full table this record is passed over and the list goes on.
            if (!o) continue;
            o->ItemNumber = item;
            o->OwnerId = owner;
            if (const auto* table = find<Tzor_ItemTable>()) o->Name = table->NameOf(item);
        } else if (operation == 2) {
            // Comes before the removal, so the area can still be found in the table during the
            // call.
            TheWorldObjectServices().WorkAreaTakenBack(area);
            RemoveObject(area, TDask_ItemNpc::WorkArea);
        }
    }
}

bool TDask_ItemNpcManager::IsRoastable(uint16_t item) {
    return (item >= 44051 && item <= 44067) || (item >= 44252 && item <= 44269) || item == 44212 || item == 44270 ||
           item == 44354 || item == 44355;
}

void TDask_ItemNpcManager::SendRoast(int32_t campfireId, uint16_t item, uint16_t value, uint8_t uses) {
    // Refused before anything is packed, so the server gets no message for such an item. An
    // accepted one is sent as nine bytes: fire 4, item 2, value 2, uses 1.
    if (!IsRoastable(item)) return notices::Notice("此物品不能烤"_gbk, 0);
    std::string payload;
    bytes::PutI32(payload, campfireId);
    bytes::PutU16(payload, item);
    bytes::PutU16(payload, value);
    payload += static_cast<char>(uses);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameCommand(20, payload);
}

// ---- frame ----

void TDask_ItemNpcManager::Tick(uint32_t now) {
    bool overObject = false;
    for (int32_t i = 0; i < scanLimit_; ++i) {
        TDask_ItemNpc* o = items_[static_cast<size_t>(i)].get();
        if (!o) continue;
        AnimateWorldObject(*o, now);
        // A finishing castle may have gone with its last step.
        o = items_[static_cast<size_t>(i)].get();
        // The pointer is compared as a base object address, because the conversion to Tzor_Object
        // may change it. It is not followed, so an object that is already gone does no harm here.
        if (o && ObjectUnderPointer == static_cast<void*>(static_cast<Tzor_Object*>(o))) overObject = true;
    }
    // Mode 52 falls back to 51 once no object of the table is under the pointer, which includes an
    // object removed during this tick.
    if (auto* cursor = find<Tzor_Cursor>(); cursor && !overObject && cursor->mode == 52) cursor->SetMode(51);
    WorldObjectHooks& h = TheWorldObjectHooks();
    if (h.roastingOpen && h.roastingOpen()) {
        const int32_t slot = h.roastingSlot ? h.roastingSlot() : -1;
        const TDask_ItemNpc* fire = GetObject(slot);
        // Slots are reused, so a filled slot is not enough: the object in it must still be a camp
        // fire. A slot of -1 closes the roasting too.
        if (!fire || fire->Kind != TDask_ItemNpc::Campfire) h.closeRoasting();
    }
}

void TDask_ItemNpcManager::RegisterDrawItems(int32_t viewX, int32_t viewY) {
    auto* map = find<Tzor_MapCtrl>();
    if (!map) return;
    const uint8_t kind = CurrentSceneKind();
    if (kind != 0 && kind != 1) return;
    // The anchor decides, not the picture's corner. For a view at (0, 0), anchors from -150 to 949
    // across and -150 to 689 down are taken, so objects partly outside the view are still drawn.
    const int32_t left = viewX - 150, top = viewY - 150, right = viewX + 950, bottom = viewY + 690;
    for (int32_t i = 0; i < scanLimit_; ++i) {
        const TDask_ItemNpc* o = items_[static_cast<size_t>(i)].get();
        if (!o) continue;
        if (o->AnchorX >= left && o->AnchorX < right && o->AnchorY >= top && o->AnchorY < bottom)
            map->drawList.AddSlot(MapDrawKind::WorldObject, i, o->AnchorX, o->AnchorY);
    }
}

// ---- wish-tree lights ----

void TDask_ItemNpcManager::NewLightPattern() {
    LitLights.clear();
    const int32_t n = static_cast<int32_t>(ClientRandom(39));
    // Three values of the draw start a running chase; the others give a scattered pattern.
    if (n == 1 || n == 11 || n == 21) {
        const int32_t r = static_cast<int32_t>(ClientRandom(40));
        // An even r starts at light 39 and runs down, an odd one starts at light 1 and runs up.
        // StepLightChase relies on this single first light and on the direction set with it.
        if ((r + 1) % 2 == 1) {
            LitLights = {39};
            ChaseDirection = 2;
        } else {
            LitLights = {1};
            ChaseDirection = 1;
        }
        ChaseRunning = true;
        return;
    }
    // Makes n + 1 draws, so there is at least one light. The same light may be drawn twice, which
    // leaves fewer different ones lit.
    for (int32_t i = 0; i <= n; ++i) LitLights.push_back(1 + static_cast<int32_t>(ClientRandom(39)));
}

void TDask_ItemNpcManager::StepLightChase() {
    // The front light is the whole position of the chase, so each new list must begin with its
    // lowest number. An empty list counts as 0.
    const int32_t f = LitLights.empty() ? 0 : LitLights.front();
    if (ChaseDirection == 1) {
        if (f >= 40) {
            ChaseRunning = false, ChaseDirection = 0;
            return;
        }
        // From {1} the lights go to {2, 3, 4}, then {3, 4, 5}, and so on up to {40, 41, 42}, after
        // which the chase ends. Numbers above 39 do occur in the list, so it must not be used as
        // an index unchecked.
        LitLights = {f + 1, f + 2, f + 3};
    } else {
        if (f < 2) {
            ChaseRunning = false, ChaseDirection = 0;
            return;
        }
        // From {39} the lights go to {38, 39, 40} and then down to {1, 2, 3}, where the next call
        // ends the chase. The last three stay in the list until it is replaced.
        LitLights = {f - 1, f, f + 1};
    }
}
