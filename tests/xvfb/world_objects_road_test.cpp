// Camp fires and sand castles in a real window against the practice server: the player takes the
// practice kit, lights a camp fire, has a grill set on it, opens the grill with a click on the fire, drags
// raw meat onto a grill spot and takes the roasted meat off into the bag; at night the fire lights up the
// light picture around it, and its frame with the grill is the golden "campfire_night". Then the player builds a sand castle and works on it with the sand pointer until it is
// finished and goes.
#include "xvfb_road.h"

#include <algorithm>
#include <memory>

#include "base/gbk.h"
#include "featurewin/dask_barbecue.h"
#include "hud/zor_controlform.h"
#include "media/zor_graph.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "support/golden.h"
#include "ui/zor_cursor.h"
#include "ui/zor_edit.h"
#include "world/objects/world_objects.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

constexpr uint16_t WorRawMeat = 44051, WorRoastedMeat = 44060;

std::pair<int32_t, int32_t> WorCentre(const Tzor_GrBasic& c) {
    const UiPoint o = c.Origin();
    return {o.x + c.left + c.width / 2, o.y + c.top + c.height / 2};
}

const TDask_ItemNpc* WorFirst(uint8_t kind) {
    const auto* table = find<TDask_ItemNpcManager>();
    if (!table) return nullptr;
    for (int32_t i = 0; i < table->ScanLimit(); ++i)
        if (const TDask_ItemNpc* o = table->GetObject(i); o && o->Kind == kind) return o;
    return nullptr;
}

// A screen point of an object: its picture's corner on screen plus (dx, dy).
std::pair<int32_t, int32_t> WorOnScreen(uint8_t kind, int32_t dx, int32_t dy) {
    const TDask_ItemNpc* o = WorFirst(kind);
    const auto* map = find<Tzor_MapCtrl>();
    if (!o || !map) return {0, 0};
    return {o->X - map->viewX + dx, o->Y - map->viewY + dy};
}

int32_t WorHeld(uint16_t item) { return the<Tzor_Role>().CountItemSlots(item); }

struct WorldObjectsRoad : XvfbRoad {
    void Say(const std::string& line) {
        auto pace = std::make_shared<int32_t>(110);
        Then("the chat pace before " + line, [pace] { return --*pace <= 0; });
        ClickLive("the chat line for " + line, [] { return WorCentre(*the<Tzor_ControlForm>().chatEditor); });
        Do("type " + line, [line] { PushText(line.c_str()); });
        Then("typed " + line, [line] {
            auto* edit = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
            return edit && edit->Text() == line;
        });
        Do("send " + line, [] { PushKey(SDLK_RETURN); });
    }
};

TEST_F(WorldObjectsRoad, MeatRoastedOnANewCampfireAndASandCastleBuilt) {
    maxFrames = 9000;
    InGame();
    Do("world channel", [] { the<Tzor_ControlForm>().SetChatChannel(0, ""); });
    Say("/worlditems");
    Then("the kit in the bag", [] { return WorHeld(WorRawMeat) == 3 && WorHeld(45029) == 1; });
    Say("/campfire");
    Then("the camp fire lit", [] { return WorFirst(TDask_ItemNpc::Campfire) != nullptr; });
    auto fire = std::make_shared<int32_t>(0);
    Do("the fire's number", [fire] { *fire = WorFirst(TDask_ItemNpc::Campfire)->Id; });
    // The chat line is typed after the fire's number is known.
    auto grillLine = std::make_shared<std::string>();
    auto pace = std::make_shared<int32_t>(110);
    Then("the chat pace before the grill", [fire, grillLine, pace] {
        *grillLine = "/grillon " + std::to_string(*fire);
        return --*pace <= 0;
    });
    ClickLive("the chat line for the grill", [] { return WorCentre(*the<Tzor_ControlForm>().chatEditor); });
    Do("type the grill line", [grillLine] { PushText(grillLine->c_str()); });
    Do("send the grill line", [] { PushKey(SDLK_RETURN); });
    Then("the grill on the fire", [] {
        const TDask_ItemNpc* f = WorFirst(TDask_ItemNpc::Campfire);
        return f && f->Variant == 1;
    });
    // Night falls: the double hour 11. The fire's halo brightens the light picture around it; the fire
    // and its grill at their first frames, drawn into a cleared corner of the scene picture, are the golden.
    Do("night", [] { the<Tzor_SceneCtrl>().SetClockExact(88); });
    auto settle = std::make_shared<int32_t>(20);
    Then("the fire at night as drawn", [settle] {
        if (--*settle > 0) return false;
        auto* f = const_cast<TDask_ItemNpc*>(WorFirst(TDask_ItemNpc::Campfire));
        const auto* map = find<Tzor_MapCtrl>();
        if (!f || !map || !LightMapPic.Loaded || !SceneFramePic.Loaded) return false;
        const int32_t sx = f->X - map->viewX, sy = f->Y - map->viewY;
        if (sx - 20 < 0 || sy - 30 < 0 || sx + 124 > 800 || sy + 114 > 600) return false;  // the view follows the player
        const uint16_t centre = LightMapPic.PixelAt(sx + 45, sy + 60), far = LightMapPic.PixelAt(sx + 45, std::min(sy + 400, 599));
        EXPECT_GT(centre, far) << "the fire's halo";
        f->Frame = f->SubFrame = 0;
        f->SourceRect = {0, 0, 96, 96};
        f->SourceRect2 = {0, 0, 144, 144};
        for (int32_t y = sy - 30; y < sy + 114; ++y) std::fill_n(SceneFramePic.Row(y) + sx - 20, 144, uint16_t{0});
        DrawWorldObject(*f, map->viewX, map->viewY);
        auto r = fixtures::CompareToGolden("campfire_night", SceneFramePic.Row(sy - 30) + sx - 20, 144, 144, SceneFramePic.Pitch);
        EXPECT_TRUE(r.ok) << r.message;
        return true;
    });
    // The grill's left post stands at the fire box's left edge, clear of the player.
    ClickLive("the camp fire", [] { return WorOnScreen(TDask_ItemNpc::Campfire, 1, 70); });
    Then("the server asked to open the grill", [this] { return ServerLogged("world objects sent: b8 1a"); });
    Then("the roasting window open", [] {
        auto* w = find<TDask_Barbecue>();
        return w && w->visible && w->RoastableCount == 5;
    });
    Drag("the meat onto grill spot 1", 110 + 300 + 18, 50 + 130 + 18, 110 + 132 + 22, 50 + 92 + 22);
    Then("the meat roasting on the grill", [] {
        auto* w = find<TDask_Barbecue>();
        return w && w->GrillItems.size() == 1 && w->GrillItems[0] == WorRoastedMeat && WorHeld(WorRawMeat) == 2;
    });
    Click("the roasted meat", 110 + 132 + 22, 50 + 92 + 22);
    Then("the roasted meat in the bag", [] {
        auto* w = find<TDask_Barbecue>();
        return w && w->GrillItems.empty() && WorHeld(WorRoastedMeat) == 1;
    });
    Do("close the grill", [] { the<TDask_Barbecue>().Close(); });
    Then("the grill closed", [] { return !find<TDask_Barbecue>(); });

    Say("/sandcastle");
    Then("the castle standing", [] { return WorFirst(TDask_ItemNpc::Sandcastle) != nullptr; });
    for (int32_t k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        Do("the sand pointer " + n, [] {
            Tzor_Cursor& c = the<Tzor_Cursor>();
            c.BeginPickTarget(nullptr);
            c.SetMode(102);
        });
        // The right tower, clear of the player standing in front of the castle.
        ClickLive("work on the castle " + n, [] { return WorOnScreen(TDask_ItemNpc::Sandcastle, 100, 130); });
        Then("the castle grown " + n, [k] {
            const TDask_ItemNpc* c = WorFirst(TDask_ItemNpc::Sandcastle);
            return !c || c->State >= std::min(100, 15 + 20 * k);
        });
    }
    Then("the finished castle gone", [this] {
        return WorFirst(TDask_ItemNpc::Sandcastle) == nullptr && ServerLogged("b8 5f");
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
