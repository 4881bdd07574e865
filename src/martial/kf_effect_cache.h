#pragma once
// The decoded pictures of the skill effects: at most 300, under a byte budget that follows the
// machine's memory; the least recently used picture goes first. One global instance, made right after
// the martial-arts manager.
//
// The picture a Get returns is never dropped by that Get, even when it alone is larger than the budget:
// the cache then stays over budget until the next load trims it.
#include <array>
#include <cstdint>
#include <memory>

// Complete here: every file that holds a cache entry frees its picture.
#include "media/zor_graph.h"

class Tzor_MrgFile;

// How an effect names one of its pictures; kept by the effect, the slot written by the cache.
struct PictureRef {
    int32_t Number = 0;  // the cache key
    Tzor_MrgFile* Archive = nullptr;
    int32_t Entry = -1;
    int32_t CacheSlot = 0;  // 0 = none; 1..300 the slot of the last hit
    int32_t Width = 0;      // the entry's first four bytes
};

class Tzor_CachePictures {
public:
    static constexpr int32_t Slots = 300;

    Tzor_CachePictures();
    ~Tzor_CachePictures();
    Tzor_CachePictures(const Tzor_CachePictures&) = delete;
    Tzor_CachePictures& operator=(const Tzor_CachePictures&) = delete;

    // The decoded picture (loaded on a miss, an empty one when the entry does not decode), now the most
    // recently used; null only for a reference without an archive.
    Tzor_Mem8bit* Get(PictureRef& ref);
    void SetBudget(int32_t bytes);
    void Trim() { TrimKeeping(0); }
    void Clear();

    // The budget of a memory tier 0..3.
    static int32_t BudgetForTier(int32_t tier);

    int32_t Budget = 0;
    int32_t UsedBytes = 0;
    int32_t Head = 0;
    int32_t Tail = 0;
    // How many entries were decoded since the cache was made (tests and benchmarks).
    int64_t Decodes = 0;

    struct CacheEntry {
        int32_t Newer = 0, Older = 0;
        std::unique_ptr<Tzor_Mem8bit> Picture;
        int32_t Size = 0;
        int32_t Key = 0;
    };
    const CacheEntry& Entry(int32_t slot) const { return entries_[static_cast<size_t>(slot)]; }

private:
    void Touch(int32_t a);
    void LinkAtHead(int32_t i);
    void Decode(int32_t i, const PictureRef& ref);
    // Drops least recently used pictures until the budget holds, never the slot keep.
    void TrimKeeping(int32_t keep);

    std::array<CacheEntry, Slots + 1> entries_{};  // 1..300
};
