/*
 * Holds the settings the picture caches share and builds the pictures and the small surface that
 * several drawers use. The sizes and the pixel budget are plain globals that take effect when a
 * cache is made, so they have to be set before that. The shared pictures are filled by
 * LoadSharedPictures and emptied by FreeSharedPictures.
 */
#include "media/zor_db.h"

#include <algorithm>

#include "media/zor_file.h"
#include "platform/surface.h"

int32_t PixelBudget = 1'000'000;
Hook<ItemPictureRecord(uint16_t)> ItemPictureSource{"Db.ItemPictureSource"};
Hook<std::string(int)> QrPictureSource{"Db.QrPictureSource"};
Hook<void()> PassFormUpkeep{"Db.PassFormUpkeep"};
int32_t IconCacheSize = 100;
int32_t GroundCacheSize = 40;

Tzor_PlainPic MaskPictures[8];
Tzor_Mem8bit BonesPicture;
Tzor_PlainPic BonesPictureSmall;

namespace {
std::unique_ptr<platform::Surface>& IconSurfaceSlot() {
    // Created on the first call and empty until MakeSharedIconSurface fills it. Making it again
    // replaces the old surface, so pointers from SharedIconSurface must not be kept across that
    // call.
    static std::unique_ptr<platform::Surface> surface;
    return surface;
}
}  // namespace

int32_t PixelBudgetForTier(int32_t memoryTier) {
    // Tiers below 0 count as 0, and tiers above 2 get the largest budget.
    return memoryTier <= 0 ? 1'000'000 : memoryTier == 1 ? 2'000'000 : 4'000'000;
}

platform::Surface* SharedIconSurface() { return IconSurfaceSlot().get(); }

void MakeSharedIconSurface() {
    IconSurfaceSlot() = std::make_unique<platform::Surface>(72, 36);
    IconSurfaceSlot()->Fill(0);
}

void FreeSharedIconSurface() { IconSurfaceSlot().reset(); }

bool SetItemCacheSizes(int32_t videoTier) {
    IconCacheSize = videoTier >= 2 ? 200 : 100;
    GroundCacheSize = videoTier >= 2 ? 80 : 40;
    return videoTier >= 1;
}

void LoadSharedPictures() {
    Tzor_MrgFile masks("pic\\mask.mrg");
    for (int i = 0; i < 8; ++i) {
        MaskPictures[i].SetKeyFlag(false);
        if (!MaskPictures[i].LoadRawFromMrg(masks, i)) MaskPictures[i].Release();
    }

    Tzor_MrgFile fight("FightPic\\FightPic.mrg");
    const int32_t bone = fight.IndexOf("bone");
    BonesPicture.SetKeyFlag(true);
    fight.SeekEntry(bone, 0);
    // A failed load leaves an empty picture; so does an empty entry.
    if (bone < 0 || !BonesPicture.LoadFromMrg(fight, bone)) BonesPicture.LoadFromBytes({});

    // Three quarters: source rows and columns 3, 7, 11, ... are dropped. Only a picture of the expected
    // 640 x 72 is shrunk; anything else leaves the small picture blank.
    BonesPictureSmall.SetSize(480, 54);
    BonesPictureSmall.SetKeyFlag(true);
    // Clearing first is what leaves the small picture blank when the size test below fails.
    for (int32_t y = 0; y < 54; ++y) std::fill_n(BonesPictureSmall.Row(y), 480, uint16_t(0));
    if (BonesPicture.Width == 640 && BonesPicture.Height == 72 && BonesPicture.Pixels) {
        for (int32_t i = 0; i < 72; ++i) {
            if (i % 4 == 3) continue;
            const uint16_t* src = BonesPicture.Row(i);
            // i / 4 is the number of rows dropped so far: row 4 goes to 3, and row 70, the last
            // one kept, goes to 53.
            uint16_t* dst = BonesPictureSmall.Row(i - i / 4);
            // Each of the 160 groups turns four source pixels into three, so 640 columns become
            // 480.
            for (int32_t j = 0; j < 160; ++j) {
                dst[3 * j] = src[4 * j];
                dst[3 * j + 1] = src[4 * j + 1];
                dst[3 * j + 2] = src[4 * j + 2];
            }
        }
    }
}

void FreeSharedPictures() {
    for (auto& m : MaskPictures) m.Release();
    BonesPicture.LoadFromBytes({});  // too short for any picture: frees the pixels
    BonesPictureSmall.Release();
}
