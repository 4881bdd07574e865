#pragma once
// The picture caches' shared state: the UI pixel budget, the small surface that holds what the pointer
// carries, the pictures the scene drawing shares (masks and bones), and what the caches take from their
// neighbours (the item table's picture names, the QR pictures, the pass-code window's ageing).
//
// The caches themselves: Tzor_CachePicDB (media/zor_db_cachepic.h) for window artwork, news and QR
// pictures; Tzor_DXSurItemDB (media/zor_db_itempic.h) for item icons, item pictures and ground items.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "base/hook.h"

#include "media/zor_graph.h"

namespace platform {
class Surface;
}

// Pixels in the UI picture cache's pool; set by the memory tier before the cache is made.
extern int32_t PixelBudget;
// 1,000,000 / 2,000,000 / 4,000,000 pixels for memory tiers 0 / 1 / 2 and 3.
int32_t PixelBudgetForTier(int32_t memoryTier);

// 72 x 36; its left 36 x 36 cell holds the icon the pointer carries. Made (cleared) and freed by the
// surface initialisation and finalisation; null in between.
platform::Surface* SharedIconSurface();
void MakeSharedIconSurface();
void FreeSharedIconSurface();

// What the item cache needs of an item's record in the item table: the picture number, which names the
// icon ("bm" + "%.5d") and the item picture ("jg" + "%.5d"), and the ground picture's entry name. The item
// table's owner sets the source once the table is loaded; unset, every item reads as the empty record.
struct ItemPictureRecord {
    uint16_t pictureNumber = 0;
    std::string groundName;
};
extern Hook<ItemPictureRecord(uint16_t itemNumber)> ItemPictureSource;

// The QR manager's two picture streams (1 and 2), each read from its start: int32 width, int32 height,
// int32 byte size, then that many bytes of RGB565 pixels. Empty when there is no such picture.
extern Hook<std::string(int which)> QrPictureSource;

// The pass-code window's per-frame ageing of its own glyph surfaces; run by the UI cache's upkeep while
// set.
extern Hook<void()> PassFormUpkeep;

// Item cache sizes by video tier (0: 100 icons, 40 ground pictures, no atlas; 1: the same with an
// atlas; 2: 200 and 80 with an atlas). Set before the item cache is made; returns whether it gets an atlas.
extern int32_t IconCacheSize;
extern int32_t GroundCacheSize;
bool SetItemCacheSizes(int32_t videoTier);

// ---- pictures shared by the scene drawing ----

// Entries 0..7 of pic\mask.mrg, raw 16-bit pictures (four pairs).
extern Tzor_PlainPic MaskPictures[8];
// "bone" of FightPic\FightPic.mrg: 640 x 72, four frames of 160 x 72, keyed.
extern Tzor_Mem8bit BonesPicture;
// The same at three quarters, 480 x 54 (every fourth row and column dropped), keyed.
extern Tzor_PlainPic BonesPictureSmall;
// Module start and end. Missing archives or entries leave the pictures empty.
void LoadSharedPictures();
void FreeSharedPictures();
