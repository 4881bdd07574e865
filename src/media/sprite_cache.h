#pragma once
// The frame caches of the sprite composer: decoding a frame pack is costly, so the decoded frames of one
// pack direction are kept per slot. Slots in use form one run from slot 0; a miss fills the first free
// slot or, when all are in use, the one after the cursor (the slot filled last). When the decoded bytes
// go over the budget, the oldest fills are evicted (Purge) and the slots closed up again.
//
// Each frame is kept once, as palette indices with its runs of non-zero indices, so a draw walks only
// the pixels that can show.
#include <array>
#include <cstdint>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "media/role_files.h"
#include "media/sprite_buffer.h"

class Tzor_MrgFile;

inline constexpr int32_t MaxSlotFrames = 20;

// What a slot is the decoded frames of: (model, action, direction, shadow flag), (model, action,
// direction, layer name) or (figure number, kind, direction). id 0 marks a free slot.
struct SlotKey {
    int32_t id = 0;
    uint8_t action = 0;
    uint8_t direction = 0;
    uint8_t shadow = 0;
    uint32_t layer = 0; // the layer name's four characters
    friend bool operator==(const SlotKey&, const SlotKey&) = default;
};
uint32_t PackLayerName(std::string_view layer);

// The frames of one pack direction.
struct DecodedFrames {
    int32_t count = 0;
    std::array<FrameInfo, MaxSlotFrames> info{};
    std::array<uint32_t, MaxSlotFrames> start{}; // frame k's first byte in pixels
    std::array<IndexRuns, MaxSlotFrames> runs;
    std::unique_ptr<uint8_t[]> pixels;
    Palette565 palette{}; // the pack's own (layer slots colour from the role palettes instead)
    int32_t size = 0;     // bytes of pixels

    // Frame k, or an empty view outside 0 … count - 1.
    FrameView Frame(int32_t k) const;
};

// Reads one direction of the frame pack in the archive entry: head, the direction's packed bytes in one
// read, each frame unpacked to exactly width × height bytes (at most maxFrames of them). Nothing when the
// entry is missing or its pack breaks the frame pack rules (counts, sizes and end offsets are checked
// against the entry), so a bad pack draws nothing, as a missing one does.
std::optional<DecodedFrames> DecodePackDirection(Tzor_MrgFile& archive, int32_t entry, int32_t direction,
                                                 int32_t maxFrames);

struct SpriteSlot {
    SlotKey key;
    // Shared, so that a drawing holding a frame keeps it alive when a later load evicts or moves the slot.
    std::shared_ptr<const DecodedFrames> frames;
    int32_t rolePalette = 0; // layer slots: the role palette record that colours them
    bool InUse() const { return key.id != 0; }
};

class SpriteFrameCache {
  public:
    SpriteFrameCache(int32_t usableSlots, int32_t framesPerSlot);

    // The slot holding key, loading it on a miss with load (which returns nothing for a missing entry;
    // the slot is then left untouched). -1 when the load fails. The returned index stays valid until the
    // next load into this cache.
    // A reference to the caller's callable, called at most once before Load returns: a std::function
    // would be built, and may allocate, on every lookup, though only a miss calls it.
    class Loader {
      public:
        template <class F>
            requires(!std::same_as<std::remove_cvref_t<F>, Loader>)
        Loader(const F& load) // implicit: the caller hands its callable as it is
            : object_(&load), call_([](const void* o) { return (*static_cast<const F*>(o))(); }) {}
        std::optional<DecodedFrames> operator()() const { return call_(object_); }

      private:
        const void* object_;
        std::optional<DecodedFrames> (*call_)(const void*);
    };
    int32_t Load(const SlotKey& key, Loader load);
    // The slot's index when key is cached, else -1 (no load, no cursor move).
    int32_t Find(const SlotKey& key) const;
    // Marks the slot free and gives its bytes back; a free slot (or an index outside) is left alone.
    void Free(int32_t slot);
    // Evicts from the oldest fill towards the newest until the bytes fit the budget; returns the cursor.
    int32_t Purge();

    SpriteSlot& Slot(int32_t i) { return slots_[size_t(i)]; }
    const SpriteSlot& Slot(int32_t i) const { return slots_[size_t(i)]; }
    bool ValidSlot(int32_t i) const { return i >= 0 && i < usable_; }
    int32_t UsableSlots() const { return usable_; }
    int32_t FramesPerSlot() const { return framesPerSlot_; }
    int32_t Cursor() const { return cursor_; }
    int64_t BytesInUse() const { return bytesInUse_; }
    int64_t Budget() const { return budget_; }
    void SetBudget(int64_t bytes) { budget_ = bytes; }
    // How many slots are in use (the run from slot 0).
    int32_t SlotsInUse() const;

  private:
    void Clear(int32_t slot);

    struct KeyHash {
        size_t operator()(const SlotKey& k) const {
            const uint64_t small = uint64_t(k.action) | uint64_t(k.direction) << 8 | uint64_t(k.shadow) << 16;
            return std::hash<uint64_t>()((uint64_t(uint32_t(k.id)) << 32 | k.layer) ^ small * 0x9E3779B97F4A7C15ull);
        }
    };

    std::vector<SpriteSlot> slots_;
    // Packs the archives don't have: the archives never change while the client runs, so a miss is
    // remembered instead of searched again every frame the character is on screen.
    std::unordered_set<SlotKey, KeyHash> misses_;
    int32_t usable_;
    int32_t framesPerSlot_;
    int32_t cursor_ = 0;
    int64_t bytesInUse_ = 0;
    int64_t budget_ = 0;
};
