/*
 * Runs a picture cache beside a plain list model of least-recently-used order, then pins down slot
 * reuse, slot hints, budget changes and clearing. A seeded in-memory archive supplies the
 * pictures, and the sizes recorded while building it feed the model's byte count. Cache and model
 * get the same key at each step and must then agree on bytes used, decode count and order.
 */
#include <gtest/gtest.h>

#include <list>
#include <random>

#include "martial/kf_effect_cache.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

// Pictures 1..count of sizes w × h from the seed; picture `count + 1` is large.
struct KfCachePictures {
    // Refs keep a raw pointer to this archive, so it must outlive them.
    std::unique_ptr<Tzor_MrgFile> archive;
    std::vector<int32_t> bytes;  // decoded size by key
    explicit KfCachePictures(int32_t count, int32_t bigSide) {
        std::mt19937 rng(7);
        std::vector<fixtures::MrgEntry> entries;
        bytes.assign(static_cast<size_t>(count) + 2, 0);
        for (int32_t k = 1; k <= count + 1; ++k) {
            // Sides run from 4 to 43, so an ordinary picture takes 32 to 3698 bytes.
            const int32_t w = k == count + 1 ? bigSide : 4 + static_cast<int32_t>(rng() % 40);
            const int32_t h = k == count + 1 ? bigSide : 4 + static_cast<int32_t>(rng() % 40);
            const std::vector<uint16_t> palette{0, 0xFFFF};
            const std::vector<uint8_t> indices(static_cast<size_t>(w * h), 1);
            entries.push_back({std::to_string(k), fixtures::RlePictureEntry(w, h, 0, 0, palette, indices)});
            bytes[static_cast<size_t>(k)] = w * 2 * h;
        }
        archive = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(entries));
    }
    PictureRef Ref(int32_t key) const { return {key, archive.get(), archive->IndexOf(std::to_string(key)), 0, 0}; }
};

// The reference: most recent first; the returned picture is never dropped by its own load.
struct KfReferenceLru {
    std::list<int32_t> order;
    int64_t used = 0, budget = 0, decodes = 0;
    const std::vector<int32_t>* sizes = nullptr;
    void Get(int32_t key) {
        for (auto it = order.begin(); it != order.end(); ++it)
            if (*it == key) {
                order.splice(order.begin(), order, it);
                return;
            }
        // The slot limit acts before insertion, so a full list loses its tail even when bytes are
        // plentiful.
        if (order.size() == Tzor_CachePictures::Slots) {
            used -= (*sizes)[static_cast<size_t>(order.back())];
            order.pop_back();
        }
        order.push_front(key);
        used += (*sizes)[static_cast<size_t>(key)];
        ++decodes;
        Trim(key);
    }
    void Trim(int32_t keep) {
        // Stopping at the kept key lets an oversize picture stay: with a budget of 60,000 the 200
        // × 200 picture uses 80,000 bytes and remains alone until another key is loaded.
        while (used > budget && !order.empty() && order.back() != keep) {
            used -= (*sizes)[static_cast<size_t>(order.back())];
            order.pop_back();
        }
    }
};

std::vector<int32_t> KfCacheOrder(const Tzor_CachePictures& c) {
    std::vector<int32_t> keys;
    // Slot 0 ends the chain. The bound stops the walk after 301 keys, so a loop in the links gives
    // a mismatch instead of a hang.
    for (int32_t i = c.Head; i != 0 && keys.size() <= 300; i = c.Entry(i).Older) keys.push_back(c.Entry(i).Key);
    return keys;
}

}  // namespace

TEST(KfCache, FollowsAReferenceLruIncludingAPictureLargerThanTheBudget) {
    const KfCachePictures pics(420, 200);
    // The budgets reach different limits: 60,000 forces drops by size, while all 421 pictures
    // total at most 1,633,160 bytes, so under 2,000,000 only the slot limit drops entries.
    for (int32_t budget : {60'000, 2'000'000}) {
        Tzor_CachePictures cache;
        cache.SetBudget(budget);
        KfReferenceLru ref;
        ref.budget = budget;
        ref.sizes = &pics.bytes;
        std::vector<PictureRef> refs;
        // Entry 0 is padding that makes index equal key. The refs persist across steps, so their
        // slot hints go stale as slots are reused.
        for (int32_t k = 0; k <= 421; ++k) refs.push_back(pics.Ref(k));
        std::mt19937 rng(budget);
        for (int32_t step = 0; step < 4000; ++step) {
            // Mostly a working set, sometimes anything, now and then the oversize picture.
            const int32_t key = step % 97 == 0 ? 421 : rng() % 4 == 0 ? 1 + static_cast<int32_t>(rng() % 420)
                                                                       : 1 + static_cast<int32_t>(rng() % 30);
            Tzor_Mem8bit* pic = cache.Get(refs[static_cast<size_t>(key)]);
            ref.Get(key);
            ASSERT_NE(pic, nullptr);
            ASSERT_TRUE(pic->Loaded) << key;
            ASSERT_EQ(pic->Width * 2 * pic->Height, pics.bytes[static_cast<size_t>(key)]);
            ASSERT_EQ(cache.UsedBytes, ref.used) << "step " << step;
            ASSERT_EQ(cache.Decodes, ref.decodes) << "step " << step;
            const std::vector<int32_t> expected(ref.order.begin(), ref.order.end());
            ASSERT_EQ(KfCacheOrder(cache), expected) << "step " << step;
        }
    }
}

TEST(KfCache, SlotHintsFullSlotsBudgetChangesAndClear) {
    const KfCachePictures pics(320, 8);
    Tzor_CachePictures cache;
    cache.SetBudget(100'000'000);
    PictureRef a = pics.Ref(1);
    Tzor_Mem8bit* first = cache.Get(a);
    EXPECT_EQ(a.CacheSlot, 1);
    EXPECT_EQ(cache.Get(a), first);
    EXPECT_EQ(cache.Decodes, 1);
    // A stale hint is corrected by the walk.
    PictureRef b = pics.Ref(2);
    cache.Get(b);
    PictureRef stale = pics.Ref(1);
    stale.CacheSlot = b.CacheSlot;
    EXPECT_EQ(cache.Get(stale), first);
    EXPECT_EQ(stale.CacheSlot, a.CacheSlot);
    // With 300 slots in use the least recently used picture object is decoded into again.
    for (int32_t k = 3; k <= 300; ++k) {
        PictureRef r = pics.Ref(k);
        cache.Get(r);
    }
    // Key 1 was touched again after key 2, so key 2 is at the tail here. Slot and object are noted
    // before the next load changes them.
    const int32_t tailSlot = cache.Tail;
    Tzor_Mem8bit* tailPicture = cache.Entry(tailSlot).Picture.get();
    PictureRef fresh = pics.Ref(301);
    EXPECT_EQ(cache.Get(fresh), tailPicture);
    EXPECT_EQ(fresh.CacheSlot, tailSlot);
    // Lowering the budget drops from the tail until the bytes fit.
    cache.SetBudget(128 * 10);
    EXPECT_LE(cache.UsedBytes, 1280);
    // Both checks hold only if picture 301 fits in 1280 bytes, which the seed and the side range
    // decide.
    EXPECT_EQ(KfCacheOrder(cache).front(), 301);
    cache.Clear();
    EXPECT_EQ(cache.UsedBytes, 0);
    EXPECT_EQ(cache.Head, 0);
    const int64_t before = cache.Decodes;
    // The ref still carries its old slot number, yet the emptied cache must decode again.
    cache.Get(fresh);
    EXPECT_EQ(cache.Decodes, before + 1);
}

TEST(KfCache, TierBudgets) {
    EXPECT_EQ(Tzor_CachePictures::BudgetForTier(0), 8'388'608);
    EXPECT_EQ(Tzor_CachePictures::BudgetForTier(3), 31'457'280);
}
