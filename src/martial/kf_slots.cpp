// The effect store of the martial-arts manager: slots, loading, kinds, play calls and speed statuses.
#include <algorithm>
#include <cstdio>

#include "base/bytes.h"
#include "base/global.h"
#include "martial/kf_effect_cache.h"
#include "martial/kf_script.h"
#include "martial/kf_sprites.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_file.h"
#include "player/zor_role.h"
#include "player/battle_services.h"

namespace {

// The sound names of self-created arts, by sound number 1..120.
constexpr const char* SlotSelfArtSounds[120] = {
    "100602A", "100603A", "100603B", "100604A", "100604B", "100607B", "100608B", "100609B", "100701A", "100702B",
    "100703B", "100705B", "100708B", "100710B", "100801B", "100802B", "100804B", "100805B", "100806B", "100807B",
    "100808B", "100809B", "100810B", "100901A", "100901B", "100902B", "100903B", "100904B", "100905B", "100906B",
    "100907B", "100908B", "101001A", "101003B", "101004B", "101006B", "101007B", "101008B", "101010B", "101101B",
    "101102B", "101104B", "101105B", "101107B", "101108B", "101109B", "101110B", "101201A", "101201B", "101203B",
    "101204B", "101205B", "101206B", "101207B", "101208B", "101209B", "101210B", "101301A", "101301B", "101302B",
    "101303B", "101304B", "101305B", "101307B", "101308B", "101309B", "101310B", "120201B", "120202B", "120203B",
    "120204B", "120205B", "120206B", "120207B", "120208B", "120209B", "120210B", "120301B", "120303B", "120304B",
    "120305B", "120306B", "120307B", "120309B", "120402B", "120404B", "120405B", "120406B", "120408B", "120409B",
    "120501B", "120502B", "120503B", "120504B", "120505B", "120506B", "120507B", "120603B", "120605B", "120701B",
    "120702B", "120703B", "120704B", "120705B", "120901B", "120903B", "120904B", "120905B", "120906B", "120907B",
    "120908B", "120909B", "120910B", "100605A", "100605B", "100606B", "100609A", "100704B", "100707B", "100709B"};

// The effect kind of an effect type; false for a type without one.
bool SlotKindOfType(int32_t type, int32_t& kind) {
    // A type without a case leaves kind untouched, so LoadSkillEffect then keeps the value its
    // caller passed in. Self-created arts arrive here as 98 or 99 and become kind 5 or 8.
    switch (type) {
        case 0: kind = 4; return true;
        case 1: case 2: kind = 1; return true;
        case 3: case 4: kind = 2; return true;
        case 5: kind = 3; return true;
        case 6: case 9: case 98: kind = 5; return true;
        case 7: kind = 6; return true;
        case 8: kind = 0; return true;
        case 10: kind = 9; return true;
        case 11: kind = 10; return true;
        case 12: kind = 11; return true;
        case 13: kind = 12; return true;
        case 99: kind = 8; return true;
        default: return false;
    }
}

}  // namespace

// Resets the slots only. The handles stay in Effects and NextSlot stays put, which is why
// ResetEffects clears those itself.
void TQuen_KFManager::ClearSlots() {
    for (EffectSlot& s : EffectSlots) s = EffectSlot{};
}

// Checks both steps, slot number and handle index, so null covers a bad slot as well as one
// without a loaded effect. Effects keeps ownership: the pointer dies when LoadEffectHandle
// replaces that handle or ResetEffects empties the list.
TQuen_KFHandle* TQuen_KFManager::EffectOf(int32_t slot) const {
    if (slot < 0 || slot >= SlotCount) return nullptr;
    const int32_t h = EffectSlots[static_cast<size_t>(slot)].Handle;
    if (h < 0 || static_cast<size_t>(h) >= Effects.size()) return nullptr;
    return Effects[static_cast<size_t>(h)].get();
}

// Lets several ids play one script: 330705, for example, gives 800901. Only the script name is
// mapped; the slot keeps the unmapped id, so the kind rules still see the real art number.
int32_t TQuen_KFManager::MapEffectName(int32_t id) {
    if (id >= 999999) return id;
    if (id >= 110800 && id <= 110810) return 110705;
    if (id >= 360900 && id <= 360910) return 360800;
    if ((id >= 190500 && id <= 190510) || (id >= 382900 && id <= 382910)) return 801001;
    if (id >= 151105 && id <= 151106) return 151107;
    if (id >= 330700 && id <= 330710) return 800901;
    return id;
}

// Zero stands for no role, a non-positive art or an art the role does not have; callers cannot
// tell these apart.
uint16_t TQuen_KFManager::GetOwnArtLevel(int32_t art) const {
    const Tzor_Role* role = find<Tzor_Role>();
    if (!role || art <= 0) return 0;
    for (const SkillSlot& s : role->skills)
        if (s.skill != 0 && s.skill == art) return s.level;
    return 0;
}

// The last word on the kind, by art number: id 552703 gives art 5527. For 5527 and 5528 the role's
// own level decides: 1 to 179 gives 9, 180 to 199 gives 10, from 200 on 0, and level 0 keeps the
// kind passed in.
int32_t TQuen_KFManager::AdjustEffectKind(int32_t id, int32_t kind) const {
    const int32_t a = id / 100;
    switch (a) {
        case 1334: case 1337: case 1338: case 1339: case 2129: case 2130: case 2212: case 2727: return 10;
        case 1511: return 5;
        case 2230: case 3937: return 4;
        case 3942: return 1;
        case 5527:
        case 5528: {
            const uint16_t level = GetOwnArtLevel(a);
            if (level == 0) return kind;
            return level < 180 ? 9 : level < 200 ? 10 : 0;
        }
        default: return kind;
    }
}

bool TQuen_KFManager::IsNearScreen(int32_t x, int32_t y) { return x >= -200 && x <= 800 && y >= -200 && y <= 600; }

// Returns the index of a slot already holding the effect, or -1 after claiming the slot at
// NextSlot. NextSlot has moved on by then, so a caller that needs the claimed index must read
// NextSlot before the call.
int32_t TQuen_KFManager::FindOrAddEffectSlot(int32_t id, int32_t owner, int32_t player) {
    // After the ring has wrapped every slot holds an effect, so all of them are searched.
    const bool wrapped = EffectSlots[static_cast<size_t>(NextSlot)].SkillId != -1;
    const int32_t used = wrapped ? SlotRing : NextSlot;
    // Once more than ShareAfter slots are taken, a matching id is enough and fighters share one
    // effect, including its run state. Before that, owner and player must match too; 801401 always
    // needs the full match.
    const bool shared = (wrapped || NextSlot > ShareAfter) && id != 801401;
    for (int32_t i = 0; i < used; ++i) {
        const EffectSlot& s = EffectSlots[static_cast<size_t>(i)];
        if (s.SkillId != id) continue;
        if (shared || (s.OwnerKey == owner && s.PlayerIndex == player)) return i;
    }
    EffectSlot& s = EffectSlots[static_cast<size_t>(NextSlot)];
    // The old handle index survives the overwrite so that LoadEffectHandle replaces that effect in
    // place. Without it the list would grow with every turn of the ring.
    const int32_t handle = s.Handle;
    s = EffectSlot{id, owner, -1, player, handle};
    NextSlot = NextSlot + 1 >= SlotRing ? 0 : NextSlot + 1;
    return -1;
}

std::array<std::string, 4> TQuen_KFManager::GetSelfArtLayerNames(int32_t artId, int32_t player) const {
    std::array<std::string, 4> names;
    const SelfCreatedArt* r = FindSelfCreated(artId, player);
    if (!r) return names;
    // Pads the layer number to three digits after a leading 1: layer 7 becomes "1007", layer 128
    // becomes "1128". These are the names TQuen_KFHandle::LayerFrames takes its page counts from.
    // Without a record all four names stay empty.
    for (size_t i = 0; i < 4; ++i) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "1%03u", static_cast<unsigned>(r->Layers[i]));
        names[i] = buf;
    }
    return names;
}

// Gives the slot a new handle: the slot's own when it had one (a slot the ring took again replaces its
// effect), else a new entry of the list. Returns the handle's index.
int32_t TQuen_KFManager::LoadEffectHandle(int32_t slot, int32_t id, const std::string& name, int32_t player) {
    EffectSlot& s = EffectSlots[static_cast<size_t>(slot)];
    auto handle = std::make_unique<TQuen_KFHandle>();
    // Taken before the move below. The reference stays valid because moving a unique_ptr does not
    // move the object it owns.
    TQuen_KFHandle& h = *handle;
    if (s.Handle >= 0 && static_cast<size_t>(s.Handle) < Effects.size()) {
        // Destroys the effect that lived here, so no pointer to it may be kept across a load.
        Effects[static_cast<size_t>(s.Handle)] = std::move(handle);
    } else {
        s.Handle = static_cast<int32_t>(Effects.size());
        Effects.push_back(std::move(handle));
        ++EffectCount;
    }
    // Self-created arts have ids above 999999 and are built from their record, not read from an
    // archive. A level below 50, which includes the 0 of an art the role lacks, gives type 98,
    // otherwise 99.
    if (id > 999999) {
        const int32_t art = id / 100;
        const SelfCreatedArt* rec = FindSelfCreated(art, player);
        const std::string sound =
            rec && rec->Sound >= 1 && rec->Sound <= 120 ? SlotSelfArtSounds[rec->Sound - 1] : std::string();
        h.BuildSelfCreated(GetSelfArtLayerNames(art, player), GetOwnArtLevel(art) < 50 ? 98 : 99, sound);
    } else {
        Tzor_MrgFile* archive = nullptr;
        int32_t entry = -1;
        // Searches from the last archive down and stops at the first hit, so an entry in a later
        // archive overrides one of the same name in an earlier one.
        for (int32_t i = ScriptArchives - 1; i >= 0 && !archive; --i) {
            Tzor_MrgFile* a = ScriptFiles[static_cast<size_t>(i)].get();
            const int32_t e = a ? a->IndexOf(name) : -1;
            if (e >= 0) archive = a, entry = e;
        }
        // An unknown name falls back to entry 0 of the first archive. If that archive is absent
        // too, the handle keeps its empty script.
        if (!archive) archive = ScriptFiles[0].get(), entry = 0;
        if (archive) h.LoadScript(*archive, entry, name);
    }
    // Copied into the slot so that a later hit in LoadSkillEffect can choose the kind without the
    // handle.
    s.EffectType = h.Script.EffectType;
    return s.Handle;
}

int32_t TQuen_KFManager::LoadSkillEffect(int32_t id, int32_t& kind, int32_t owner, int32_t player) {
    // Replaced before the lookup, so both ids share the same slot and script.
    if (id == 132101) id = 102703;
    const std::string name = std::to_string(MapEffectName(id));
    // FindOrAddEffectSlot advances NextSlot on a miss; this saved value is then the index of the
    // slot it claimed.
    const int32_t before = NextSlot;
    int32_t slot = FindOrAddEffectSlot(id, owner, player);
    if (!find<TRALD_PureShow>()) make<TRALD_PureShow>();
    if (slot < 0) {
        slot = before;
        LoadEffectHandle(slot, id, name, player);
    }
    const EffectSlot& s = EffectSlots[static_cast<size_t>(slot)];
    SlotKindOfType(s.EffectType, kind);
    // Level rules come after the type's kind and before AdjustEffectKind, each step overriding the
    // one before. A type 4 effect of art 5507 starts as kind 2 and becomes 0 from level 200.
    if (const std::optional<int32_t> level = TheBattleServices().OwnArtLevel()) {
        const int32_t T = s.EffectType, art = s.SkillId / 100, lev = *level;
        if (lev >= 50 && (art == 1915 || art == 3314) && T == 10) kind = 10;
        if (lev >= 200 && art == 5507 && T == 4) kind = 0;
    }
    kind = AdjustEffectKind(id, kind);
    return slot;
}

bool TQuen_KFManager::PlaySkillEffect(int32_t cx, int32_t cy, int32_t tx, int32_t ty, int32_t slot) {
    TQuen_KFHandle* h = EffectOf(slot);
    // A slot that holds no effect has nothing to play: its run is over at once.
    if (!h) return true;
    if (!h->Play(cx, cy, tx, ty)) return false;
    // Rewinds the run as soon as it ends, so the next play of this slot, perhaps by another
    // fighter sharing it, starts from the beginning.
    h->ResetRun();
    return true;
}

bool TQuen_KFManager::PlaySkillEffectPlain(int32_t cx, int32_t cy, int32_t tx, int32_t ty, int32_t slot, int32_t) {
    TQuen_KFHandle* h = EffectOf(slot);
    if (!h) return true;
    if (!h->PlayPlain(cx, cy, tx, ty)) return false;
    h->ResetRun();
    return true;
}

void TQuen_KFManager::ResetEffects() {
    // Slots refer to effects by index, so both are emptied together; a kept index would later
    // point at some other effect.
    ClearSlots();
    NextSlot = 0;
    Effects.clear();
    // The count restarts at 1 although the list is empty, and LoadEffectHandle adds one for each
    // handle it appends.
    EffectCount = 1;
    if (auto* cache = find<Tzor_CachePictures>()) cache->Clear();
}

void TQuen_KFManager::SetEffectSpeedFromStatus(int32_t fighterId) {
    if (fighterId == StatusFighterId && fighterId > 0) {
        // The first 3004 record of the fighter decides and later ones are not looked at. A value
        // of 85 gives speed 4, 300 to 600 gives 0, and above 600 the current speed stays. With no
        // such record the speed falls back to 10.
        for (const FighterStatus& s : FighterStatuses) {
            if (s.FighterId != static_cast<uint32_t>(fighterId) || s.Code != 3004) continue;
            const uint16_t v = s.Value;
            if (v > 600) return;
            EffectSpeed = v < 20 ? 10 : v < 40 ? 9 : v < 60 ? 8 : v < 80 ? 6 : v < 100 ? 4 : v < 300 ? 2 : 0;
            return;
        }
    }
    EffectSpeed = 10;
}

void TQuen_KFManager::AddFighterStatuses(std::string_view records) {
    bytes::Cursor c(records);
    // Reads whole 8-byte records only: 20 bytes give two, and the last 4 are ignored. Records are
    // appended to those already held, and whatever exceeds FighterStatusMax is dropped.
    while (c.Remaining() >= 8 && FighterStatuses.size() < FighterStatusMax) {
        FighterStatus s;
        s.FighterId = c.U32();
        s.Code = c.U16();
        s.Value = c.U16();
        FighterStatuses.push_back(s);
    }
}

// --- self-art sound names (the light designer's sound choice) ---
std::string SelfArtSoundEntry(int32_t sound) {
    return sound >= 1 && sound <= 120 ? std::string(SlotSelfArtSounds[sound - 1]) : std::string();
}
