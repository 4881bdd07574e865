/*
 * Keeps the scene's placed objects in a fixed table (campfires, wish trees, sand castles) and the
 * players' stalls in a separate list. Message handlers read their fields through a cursor, look
 * the object up by id and kind, then add, change or clear its slot. Stalls also lay their goods on
 * the ground through the ground-item manager, so replacing or removing a stall must first take up
 * the goods it laid. IsPlaceTaken looks at both stores to tell whether a new stall would overlap
 * something.
 */
#include "world/dask_itemnpcmanager.h"

#include <algorithm>
#include <cstdlib>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/filelog.h"
#include "base/notices.h"
#include "player/role_stalls.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint8_t CampfireKind = 1, WishTreeKind = 3, SandCastleKind = 6;
constexpr uint16_t SandItem = 63012, WishCard = 58108;

// The handlers that take a signed id read it through here, so a negative one raises RangeError
// before the table or a chat line is touched.
int32_t NonNegativeId(bytes::Cursor& in) {
    const int32_t id = in.I32();
    in.Require();
    if (id < 0) throw RangeError("world object with a negative id");
    return id;
}

// An absent player manager or player record gives an empty name, so a wish from an unknown player
// is still shown in chat, just without a name.
std::string WorldPlayerName(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return {};
    const Tzor_Player* p = players->GetPlayer(players->IndexOfId(id));
    return p ? p->GetName() : std::string();
}

// Goods stand in two rows of five below the stall, 24 pixels apart.
constexpr int32_t GoodPitch = 24;

// The cast alone would wrap: for a stall at x 30 the leftmost good falls at 30 - 48 = -18, which
// would become 65518; clamped, it is 0.
uint16_t ClampedCoordinate(int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 65535)); }

// Only the stall's goods go: the owner's dropped items lie on.
void RemoveShownGoods(const TDask_ItemNpcManager::Stall& stall) {
    auto* ground = find<Tzor_GdItemManager>();
    if (!ground) return;
    // Owner and position together are the key under which Place laid the good, so the stored list
    // must still hold the positions used then.
    for (const StallShownGood& g : stall.goods) ground->RemoveItem(stall.owner, g.position);
}

}  // namespace

WorldObjectHooks& TheWorldObjectHooks() {
    static WorldObjectHooks hooks;
    return hooks;
}

TDask_ItemNpcManager::TDask_ItemNpcManager() = default;
TDask_ItemNpcManager::~TDask_ItemNpcManager() = default;

// True only for the first call with a valid group; a group that is already marked or out of range
// gives false.
bool TDask_ItemNpcManager::LoadPictures(uint8_t group) {
    if (group >= loaded_.size() || loaded_[group]) return false;
    // The object pictures themselves are drawn by the scene's object pass; the group is marked so that
    // its pictures are read once.
    loaded_[group] = true;
    return true;
}

bool TDask_ItemNpcManager::PicturesLoaded(uint8_t group) const { return group < loaded_.size() && loaded_[group]; }

// An object is identified by id and kind together, so one id may have both a campfire and a sand
// castle. Free slots have kind 0, hence the explicit test: a search for kind 0 must not return one
// of them.
int32_t TDask_ItemNpcManager::FindObject(int32_t id, uint8_t kind) const {
    for (int32_t i = 0; i < Capacity; ++i) {
        const WorldObject& o = objects_[static_cast<size_t>(i)];
        if (o.kind == kind && kind != 0 && o.id == id) return i;
    }
    return -1;
}

// Takes the lowest free slot and does not look for duplicates; the callers here run FindObject
// first. The kind must not be 0, or the slot would still count as free. Note the order of the
// coordinates: y comes before x.
int32_t TDask_ItemNpcManager::AddObject(int32_t id, uint8_t kind, uint8_t fireState, uint8_t tag, int32_t y,
                                        int32_t x) {
    for (int32_t i = 0; i < Capacity; ++i) {
        WorldObject& o = objects_[static_cast<size_t>(i)];
        if (o.kind != 0) continue;
        o = WorldObject{};
        o.id = id;
        o.kind = kind;
        o.x = x;
        o.y = y;
        o.tag = StoredTag(tag);
        o.fireState = fireState;
        o.pictureStage = kind == CampfireKind ? PlacedFireStage(fireState) : 0;
        return i;
    }
    LogInfo("world objects: the table is full, object " + std::to_string(id) + " not placed");
    return -1;
}

void TDask_ItemNpcManager::RemoveObject(int32_t id, uint8_t kind) {
    const int32_t slot = FindObject(id, kind);
    if (slot < 0) return;
    WorldObject& o = objects_[static_cast<size_t>(slot)];
    // A finished object of these two kinds keeps its slot. After message 95 for a castle, message
    // 93 for the same id changes nothing, and message 92 finds the old castle and adds no second
    // one.
    if ((kind == 2 || kind == SandCastleKind) && o.finished) return;
    o = WorldObject{};
}

void TDask_ItemNpcManager::SetFireState(int32_t id, uint8_t state) {
    const int32_t slot = FindObject(id, CampfireKind);
    if (slot < 0) return;
    WorldObject& o = objects_[static_cast<size_t>(slot)];
    o.fireState = state;
    // This mapping differs from PlacedFireStage for state 0: a fire placed in state 0 shows stage
    // 2, while one changed to state 0 later shows stage 1. State 1 gives stage 3 both ways.
    o.pictureStage = state == 1 ? 3 : 1;
}

void TDask_ItemNpcManager::SetTag(int32_t id, uint8_t tag) {
    const int32_t slot = FindObject(id, CampfireKind);
    // The tag goes through the same StoredTag conversion as in AddObject, so both ways of setting
    // it leave the same form in the table.
    if (slot >= 0) objects_[static_cast<size_t>(slot)].tag = StoredTag(tag);
}

uint8_t TDask_ItemNpcManager::PlacedFireStage(uint8_t state) {
    switch (state) {
        case 0: return 2;
        case 1: return 3;
        case 2: return 1;
        default: return 1;
    }
}

void TDask_ItemNpcManager::HandleSandCastleMessage(uint8_t subCode, std::string_view rest) {
    bytes::Cursor in(rest);
    switch (subCode) {
        case 90:  // the castles of the scene, 10-byte entries; entries before a cut one stay placed
            while (in.Remaining() > 0) {
                const int32_t id = NonNegativeId(in);
                const uint16_t x = in.U16(), y = in.U16();
                const uint8_t tag = in.U8(), state = in.U8();
                in.Require();
                // A castle already in the table is left as it is, so receiving the list twice
                // neither duplicates it nor resets its size or finished mark.
                if (FindObject(id, SandCastleKind) < 0) AddObject(id, SandCastleKind, state, tag, y, x);
            }
            return;
        case 91: {
            const int32_t id = NonNegativeId(in);
            const uint8_t size = in.U8();
            in.Require();
            const int32_t slot = FindObject(id, SandCastleKind);
            if (slot >= 0) objects_[static_cast<size_t>(slot)].size = size;
            return;
        }
        case 92: {
            const int32_t id = NonNegativeId(in);
            const uint16_t x = in.U16(), y = in.U16();
            const uint8_t tag = in.U8();
            in.Require();
            if (FindObject(id, SandCastleKind) < 0) AddObject(id, SandCastleKind, 0, tag, y, x);
            const auto* men = find<Tzor_ManManager>();
            // A castle's id is compared with the own character's id, so it names the player it
            // belongs to. The cursor action is cancelled even if the castle was already in the
            // table or the table is full.
            if (men && id == men->ownId)
                if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
            return;
        }
        case 93: {
            const int32_t id = NonNegativeId(in);
            RemoveObject(id, SandCastleKind);
            return;
        }
        case 94: {
            const uint8_t result = in.U8();
            in.Require();
            if (result != 1) return notices::Notice("堆沙堡失败"_gbk, 0);
            if (auto* role = find<Tzor_Role>())
                if (role->RemoveItem(SandItem, 0, 0, 200) == 0) role->RemoveItem(SandItem, 0, 20, 200);
            return;
        }
        case 95: {
            const int32_t id = NonNegativeId(in);
            const int32_t total = in.I32();
            in.Require();
            const int32_t slot = FindObject(id, SandCastleKind);
            if (slot >= 0) objects_[static_cast<size_t>(slot)].finished = true;
            // The hook is told even when the castle is not in the table; only the finished mark
            // depends on finding it.
            TheWorldObjectHooks().castleFinished(id, total);
            return;
        }
        default: return;
    }
}

void TDask_ItemNpcManager::AddWishTree(std::string_view rest) {
    bytes::Cursor in(rest);
    const uint16_t id = in.U16(), x = in.U16(), y = in.U16(), wishes = in.U16();
    in.Require();
    // A repeated message for a known tree updates its wish count but does not move it. When the
    // table is full the slot stays -1 and the count is dropped.
    int32_t slot = FindObject(id, WishTreeKind);
    if (slot < 0) slot = AddObject(id, WishTreeKind, 0, 255, y, x);
    if (slot >= 0) objects_[static_cast<size_t>(slot)].wishCount = wishes;
}

void TDask_ItemNpcManager::HangWish(std::string_view rest) {
    bytes::Cursor in(rest);
    const int32_t player = NonNegativeId(in);
    const std::string wish(in.Rest());
    // The wish is the rest of the message, joined byte for byte to GBK text without conversion.
    // The line is shown for every wisher, before the test for the own character.
    notices::ChatLine("<圣诞心愿>"_gbk + WorldPlayerName(player) + ":" + wish, 0, -1, 1);
    // Only the wisher's own card is used up: another player's wish takes nothing from this bag.
    const auto* men = find<Tzor_ManManager>();
    auto* role = find<Tzor_Role>();
    if (!role || !men || player != men->ownId) return;
    if (role->RemoveItem(WishCard, 0, 0, 200) == 0) role->RemoveItem(WishCard, 0, 20, 200);
}

// The pointer leads into the table itself: once the object is removed, the same address holds a
// cleared slot or a later object, so it should not be kept.
const WorldObject* TDask_ItemNpcManager::Slot(int32_t index) const {
    if (index < 0 || index >= Capacity) return nullptr;
    const WorldObject& o = objects_[static_cast<size_t>(index)];
    return o.kind == 0 ? nullptr : &o;
}

bool TDask_ItemNpcManager::IsPlaceTaken(int32_t x, int32_t y) const {
    // Sand castles stand 40 left of and 146 above their placed point; the box is centred 65, 65 into the
    // picture.
    for (const WorldObject& o : objects_) {
        if (o.kind != SandCastleKind) continue;
        const int32_t cx = o.x - 40 + 65, cy = o.y - 146 + 65;
        // For a castle placed at 500, 500 the centre is 525, 419, so points from 425 to 625 across
        // and 319 to 519 down are taken, edges included.
        if (std::abs(x - cx) <= 100 && std::abs(y - cy) <= 100) return true;
    }
    // A stall's picture starts 140 left of and 70 above its point; its own rectangle lies 15..265 and
    // 10..140 into it. A stall at (x, y) would take x - 125 .. x + 125 and y .. y + 150.
    for (const Stall& s : stalls) {
        const int32_t left = s.x - 140 + 15, top = s.y - 70 + 10, right = s.x - 140 + 265, bottom = s.y - 70 + 140;
        // Strict comparisons let two stalls touch. A stall at 500, 500 covers 375..625 and
        // 440..570, so a new one at x 750 (left edge 625) is free, while x 749 is taken if the
        // heights overlap too.
        if (left < x + 125 && x - 125 < right && top < y + 150 && y < bottom) return true;
    }
    return false;
}

int32_t TDask_ItemNpcManager::Count() const {
    int32_t n = 0;
    for (const WorldObject& o : objects_) n += o.kind != 0;
    return n;
}

// --- stalls ---

const TDask_ItemNpcManager::Stall* TDask_ItemNpcManager::FindStall(int32_t owner) const {
    // The result points into the vector and is invalid once a stall is added or erased, so callers
    // must finish with it before changing the list.
    for (const Stall& s : stalls)
        if (s.owner == owner) return &s;
    return nullptr;
}

void TDask_ItemNpcManager::Place(Stall stall) {
    // Cutting the list before anything is laid keeps the stored goods equal to the shown ones,
    // which later removal relies on.
    if (stall.goods.size() > MostShownGoods) stall.goods.resize(MostShownGoods);
    // The owner's old goods go first: they share owner and position keys with the new ones, and
    // removing them afterwards would take up the new goods.
    if (const Stall* before = FindStall(stall.owner)) RemoveShownGoods(*before);
    auto* ground = find<Tzor_GdItemManager>();
    for (const StallShownGood& g : stall.goods) {
        if (!ground || g.position == 0 || g.item == 0) continue;
        // Positions count from 1. Position 7 gives k = 6, column 1 of the second row: 24 left of
        // the stall's point and 48 below it. Position 3 lies straight below the point.
        const int32_t k = g.position - 1;
        const int32_t gx = stall.x + GoodPitch * (k % 5 - 2), gy = stall.y + GoodPitch * (k / 5 % 2 + 1);
        ground->AddStallGood(g.item, 0, g.position, stall.owner, 0, ClampedCoordinate(gx), ClampedCoordinate(gy));
    }
    signs[stall.owner].marked = true;
    const auto it = std::find_if(stalls.begin(), stalls.end(), [&](const Stall& s) { return s.owner == stall.owner; });
    // Each owner has at most one stall. Street and portable stalls share this path, so opening one
    // kind replaces the other.
    if (it != stalls.end()) *it = std::move(stall);
    else stalls.push_back(std::move(stall));
}

void TDask_ItemNpcManager::AddStreetStall(int32_t owner, int32_t x, int32_t y, uint8_t kind, uint8_t flag,
                                          const std::vector<StallShownGood>& goods) {
    Place({owner, x, y, kind, flag, false, goods});
}

void TDask_ItemNpcManager::AddPortableStall(int32_t owner, int32_t x, int32_t y, uint8_t kind, uint8_t flag,
                                            const std::vector<StallShownGood>& goods) {
    Place({owner, x, y, kind, flag, true, goods});
}

void TDask_ItemNpcManager::RemoveStall(int32_t owner) {
    // The goods must be taken up before the erase, because their positions are known only from the
    // stall's own list.
    if (const Stall* s = FindStall(owner)) RemoveShownGoods(*s);
    std::erase_if(stalls, [owner](const Stall& s) { return s.owner == owner; });
    // Only the mark is cleared; the entry and whatever else it holds stay. Using find avoids
    // creating an entry for an owner who had none.
    if (auto it = signs.find(owner); it != signs.end()) it->second.marked = false;
    const auto* men = find<Tzor_ManManager>();
    if (auto* own = find<RoleStallStock>(); own && men && owner == men->ownId) own->portable.open = 0;
}
