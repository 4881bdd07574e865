/*
 * Holds decoded effect pictures in numbered slots, linked by index from the most recently used
 * (Head) to the least (Tail), with 0 as the end mark. Get tries the slot remembered in the
 * reference, then walks the list; on a miss it takes a slot, links it at the head, decodes into it
 * and trims from the tail. UsedBytes has to match the summed sizes of the linked slots, so each
 * unlinking also subtracts. The cache owns the picture behind a returned pointer, and a later Get,
 * Trim, SetBudget or Clear may free it or decode another into it.
 */
#include "martial/kf_effect_cache.h"

#include "base/errors.h"
#include "base/filelog.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/msgbox.h"

Tzor_CachePictures::Tzor_CachePictures() = default;
Tzor_CachePictures::~Tzor_CachePictures() = default;

int32_t Tzor_CachePictures::BudgetForTier(int32_t tier) {
    static constexpr int32_t Budgets[4] = {8'388'608, 10'485'760, 16'777'216, 31'457'280};
    // Tiers outside 0..3 take the nearest end: -1 gives 8388608 and 7 gives 31457280.
    return Budgets[tier < 0 ? 0 : tier > 3 ? 3 : tier];
}

void Tzor_CachePictures::Touch(int32_t a) {
    CacheEntry& e = entries_[static_cast<size_t>(a)];
    if (Head == a) return;
    // Unlink: a has a newer neighbour, as it is not the head.
    entries_[static_cast<size_t>(e.Newer)].Older = e.Older;
    if (Tail == a) Tail = e.Newer;
    else if (e.Older != 0) entries_[static_cast<size_t>(e.Older)].Newer = e.Newer;
    e.Newer = 0;
    e.Older = Head;
    if (Head != 0) entries_[static_cast<size_t>(Head)].Newer = a;
    Head = a;
    if (Tail == 0) Tail = a;
}

void Tzor_CachePictures::LinkAtHead(int32_t i) {
    // The slot must not be in the list yet; in an empty list it becomes both head and tail.
    CacheEntry& e = entries_[static_cast<size_t>(i)];
    e.Newer = 0;
    e.Older = Head;
    if (Head == 0) Tail = i;
    else entries_[static_cast<size_t>(Head)].Newer = i;
    Head = i;
}

void Tzor_CachePictures::Decode(int32_t i, const PictureRef& ref) {
    CacheEntry& e = entries_[static_cast<size_t>(i)];
    e.Key = ref.Number;
    ++Decodes;
    try {
        ref.Archive->SeekEntry(ref.Entry, 0);
        e.Picture->LoadFromMrg(*ref.Archive, ref.Entry);
    } catch (const ClientError& err) {
        // A damaged entry stays an empty picture, which draws nothing.
        LogError(std::string("effect picture ") + std::to_string(ref.Number) + ": " + err.what());
        e.Picture->LoadFromBytes({});
    }
    e.Size = e.Picture->Width * 2 * e.Picture->Height;
    UsedBytes += e.Size;
}

Tzor_Mem8bit* Tzor_CachePictures::Get(PictureRef& ref) {
    if (!ref.Archive) return nullptr;
    const int32_t s = ref.CacheSlot;
    // The remembered slot may hold another picture by now, so its key is compared before it is
    // used.
    if (s >= 1 && s <= Slots && entries_[static_cast<size_t>(s)].Picture && entries_[static_cast<size_t>(s)].Key == ref.Number) {
        Touch(s);
        return entries_[static_cast<size_t>(s)].Picture.get();
    }
    for (int32_t i = Head; i != 0; i = entries_[static_cast<size_t>(i)].Older)
        if (entries_[static_cast<size_t>(i)].Key == ref.Number) {
            ref.CacheSlot = i;
            Touch(i);
            return entries_[static_cast<size_t>(i)].Picture.get();
        }
    int32_t slot = 0;
    for (int32_t i = 1; i <= Slots && slot == 0; ++i)
        if (!entries_[static_cast<size_t>(i)].Picture) slot = i;
    if (slot != 0) {
        entries_[static_cast<size_t>(slot)].Picture = std::make_unique<Tzor_Mem8bit>();
    } else {
        // All slots in use: the least recently used one is decoded into again.
        slot = Tail;
        // The picture object stays for the new decode, so only the old size is taken off here;
        // Decode adds the new one.
        CacheEntry& c = entries_[static_cast<size_t>(slot)];
        Tail = c.Newer;
        if (Tail != 0) entries_[static_cast<size_t>(Tail)].Older = 0;
        else Head = 0;
        UsedBytes -= c.Size;
    }
    LinkAtHead(slot);
    Decode(slot, ref);
    TrimKeeping(slot);
    ref.CacheSlot = slot;
    return entries_[static_cast<size_t>(slot)].Picture.get();
}

void Tzor_CachePictures::TrimKeeping(int32_t keep) {
    while (UsedBytes > Budget) {
        if (Tail == 0) {
            platform::ShowMessageBox("least used picture error !", "", platform::MessageButtons::Ok);
            return;
        }
        // The kept slot was linked at the head, so it is the tail only when nothing else is left
        // to drop.
        if (Tail == keep) return;
        const int32_t t = Tail;
        CacheEntry& e = entries_[static_cast<size_t>(t)];
        UsedBytes -= e.Size;
        Tail = e.Newer;
        if (Tail != 0) entries_[static_cast<size_t>(Tail)].Older = 0;
        else Head = 0;
        // Resetting the entry frees the picture and lets Get find the slot as a free one.
        e = CacheEntry{};
    }
}

void Tzor_CachePictures::SetBudget(int32_t bytes) {
    Budget = bytes;
    Trim();
}

void Tzor_CachePictures::Clear() {
    for (CacheEntry& e : entries_) e = CacheEntry{};
    UsedBytes = 0;
    Head = Tail = 0;
}
