#pragma once
// The window layer drawn for real: the data kit's UI pictures and fonts under a temporary data root, the
// UI picture cache and the text renderer made, the manual clock driving the frame tick.
#include <gtest/gtest.h>

#include "base/frametick.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/settings.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "support/font_writer.h"
#include "support/ui_art.h"

namespace uitest {

class RenderBench : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::WriteUiArchives(root.path());
        const fixtures::FontPair fonts = fixtures::RenderBig5Fonts(true);
        fixtures::WriteFontSet(root.path(), TheSharedKeys().fontKey, fonts, fonts);
        FontKind = 0;
        LoadFontFiles();
        SetUpGlyphCaches(0);
        make<Tzor_Chinese>();
        PixelBudget = PixelBudgetForTier(0);
        make<Tzor_CachePicDB>("pic\\menu.mrg").SetVideoTier(0);
        StartNowMs();
        FrameTick = static_cast<uint32_t>(NowMs());
    }
    void TearDown() override {
        destroy<Tzor_CachePicDB>();
        destroy<Tzor_Chinese>();
        FreeGlyphAtlases();
        FreeFontFiles();
        FrameTick = 0;
    }
    void Advance(int64_t ms) {
        clock.Advance(ms);
        FrameTick = static_cast<uint32_t>(NowMs());
    }

    fixtures::TempDataRoot root;
    platform::ManualClock clock;
};

}  // namespace uitest
