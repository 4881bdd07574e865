// The name labels of the overlay and hover passes: with the every-label option every character shows its
// name; without it only the character the pointer found keeps one, drawn by the hover pass.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/mainrole.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "support/role_art.h"
#include "support/scene_data.h"
#include "support/scene_fonts.h"
#include "support/tempdir.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"  // the player directory
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

// Pixels the overlay pass changed in the label rows above a character standing at (x, y).
int LabelPixelsChanged(const std::vector<uint16_t>& before, const platform::Surface& back, int32_t x, int32_t y) {
    const platform::PixelView to = back.View();
    int changed = 0;
    for (int32_t row = y - 118; row < y - 118 + 60; ++row)
        for (int32_t col = x - 40; col < x + 120; ++col)
            if (row >= 0 && row < 600 && col >= 0 && col < 800)
                changed += to.Row(row)[col] != before[size_t(row) * 800 + size_t(col)];
    return changed;
}

TEST(MapLabels, WithoutTheEveryLabelOptionOnlyTheHoveredCharacterIsNamed) {
    TempDir dir;
    fixtures::WriteSceneData(dir.path());
    fixtures::WriteRolePalettes(dir.path());
    fixtures::SceneFontsScope fonts(dir.path());
    FrameTick = 80'000;
    Made<Tzor_Chinese> text;
    Made<Tmainrole> composer;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> view;
    Made<Tzor_MenuHandler> windows;
    windows->pointerX = windows->pointerY = -5000;
    men->ownId = 21;
    for (int32_t id : {21, 22}) {
        Tzor_Man* m = men->GetMan(men->AddMan(id));
        m->mapNumber = 1001;
        m->PlaceAt(id == 21 ? 200 : 560, 380, 4);
        m->looks = {-2, 0, 0};
        m->Player()->figure = 1;
        m->Player()->SetName(id == 21 ? "甲"_gbk : "乙"_gbk);
    }
    bool all = true;
    MapCtrlHooks& h = Tzor_MapCtrl::Hooks();
    const std::function<bool()> saved = h.showAllLabels.Function();
    h.showAllLabels = [&] { return all; };
    auto frame = [&](Tzor_Object* hovered) {
        platform::Surface back(800, 600);
        if (SceneFramePic.Width != 800 || SceneFramePic.Height != 600) SceneFramePic.SetSize(800, 600);
        for (int32_t y = 0; y < 600; ++y) std::fill_n(SceneFramePic.Row(y), 800, uint16_t{0x3186});
        view->DrawMap(0);
        const platform::PixelView to = back.View();
        std::vector<uint16_t> before(800 * 600);
        for (int32_t y = 0; y < 600; ++y) {
            std::copy_n(SceneFramePic.Row(y), 800, to.Row(y));
            std::copy_n(SceneFramePic.Row(y), 800, before.data() + size_t(y) * 800);
        }
        windows->SetUnderPointer(hovered);
        view->DrawOverlays(back);
        view->DrawHoverHighlight(back);
        return std::pair{LabelPixelsChanged(before, back, 200 - view->viewX, 380 - view->viewY),
                         LabelPixelsChanged(before, back, 560 - view->viewX, 380 - view->viewY)};
    };
    Tzor_Object* second = &men->FindMan(22)->pointerHandle;
    auto [a1, b1] = frame(nullptr);
    ASSERT_EQ(view->drawList.Count(), 2) << view->viewX << "," << view->viewY;
    EXPECT_GT(a1, 0);
    EXPECT_GT(b1, 0);
    all = false;
    auto [a2, b2] = frame(nullptr);
    EXPECT_EQ(a2, 0);
    EXPECT_EQ(b2, 0);
    auto [a3, b3] = frame(second);
    EXPECT_EQ(a3, 0);
    EXPECT_EQ(b3, b1);
    windows->SetUnderPointer(nullptr);
    h.showAllLabels = saved;
}

}  // namespace
