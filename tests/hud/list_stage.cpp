/*
 * Builds and takes down what the list and talk windows need to draw real pixels. The archives and
 * font files are written to a temporary folder before the fonts are loaded and the picture cache
 * is made. The clock starts before the first frame tick is read from it. The shared dialogs are
 * made last and destroyed first, while the text renderer and pictures still exist.
 */
#include "list_stage.h"

#include "app/shared_dialogs.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/settings.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "support/list_art.h"
#include "support/ui_art.h"

namespace hudtest {

ListWindowStage::ListWindowStage() {
    fixtures::WriteUiArchives(root_.path());
    fixtures::WriteListWindowArchive(root_.path());
    const fixtures::FontPair fonts = fixtures::RenderBig5Fonts(true);
    fixtures::WriteFontSet(root_.path(), TheSharedKeys().fontKey, fonts, fonts);
    FontKind = 0;
    LoadFontFiles();
    SetUpGlyphCaches(0);
    make<Tzor_Chinese>();
    PixelBudget = PixelBudgetForTier(0);
    make<Tzor_CachePicDB>("pic\\menu.mrg").SetVideoTier(0);
    StartNowMs();
    FrameTick = static_cast<uint32_t>(NowMs());
    CreateSharedDialogs();
}

ListWindowStage::~ListWindowStage() {
    DestroySharedDialogs();
    destroy<Tzor_CachePicDB>();
    destroy<Tzor_Chinese>();
    FreeGlyphAtlases();
    FreeFontFiles();
    FrameTick = 0;
}

}  // namespace hudtest
