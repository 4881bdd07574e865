// A new player's "/stall" on the practice server, the player in a real window: the portable stall opens
// and stands under the player, its carpet drawn on the screen; the second player's "/stall" puts its
// stall on this screen too, and the second player's link hears of the first stall.
#include "xvfb_two_clients.h"

#include <filesystem>
#include <algorithm>
#include <array>

#include "base/bytes.h"
#include "hud/zor_controlform.h"
#include "platform/png.h"
#include "platform/surface.h"
#include "player/role_stalls.h"
#include "ui/zor_edit.h"
#include "world/objects/world_objects.h"
#include "world/zor_mapctrl.h"

namespace {

using roadpeer::Raw;

constexpr uint8_t PsrStallKind = 22;

// The carpet's awning: the top 40 rows of the stall picture, which starts 140 left of and 70 above the
// stall's point. Only its outer thirds are read: the owner stands in the middle.
struct PsrStrip {
    int32_t left, top, right, bottom;
};
std::array<PsrStrip, 2> PsrAwningAt(int32_t mapX, int32_t mapY) {
    const auto* map = find<Tzor_MapCtrl>();
    if (!map) return {};
    const int32_t x = mapX - 140 - map->viewX, y = mapY - 70 - map->viewY;
    return {PsrStrip{x + 15, y + 5, x + 95, y + 35}, PsrStrip{x + 185, y + 5, x + 265, y + 35}};
}

// Pixels of the awning strips where red stands clearly above green and blue, as the awning's red
// stripes do whatever the hour's light.
int32_t PsrRedPixelsAt(int32_t mapX, int32_t mapY) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (const PsrStrip& s : PsrAwningAt(mapX, mapY))
        for (int32_t y = std::max(s.top, 0); y < std::min(s.bottom, v.height); ++y)
            for (int32_t x = std::max(s.left, 0); x < std::min(s.right, v.width); ++x) {
                const uint16_t p = v.Row(y)[x];
                const int32_t r = p >> 11, g = (p >> 6) & 31, b = p & 31;
                n += r >= 8 && r > 2 * g && r > 2 * b;
            }
    return n;
}

// The red of the awning of the owner's stall as this screen shows it; -1 while no stall stands.
int32_t PsrRedPixels(int32_t ownerId) {
    const auto* objects = find<TDask_ItemNpcManager>();
    const TDask_ItemNpc* o = objects ? objects->GetObject(objects->FindObject(ownerId, PsrStallKind)) : nullptr;
    return o ? PsrRedPixelsAt(o->X + 140, o->Y + 70) : -1;
}

void PsrSave(const std::string& name) {
    const platform::PixelView v = platform::BackSurface().View();
    std::filesystem::create_directories("xvfb-shots");
    platform::WritePng565(std::filesystem::path("xvfb-shots") / (name + ".png"), v.pixels, v.width, v.height, v.pitch);
}

std::pair<int32_t, int32_t> PsrCentre(const Tzor_GrBasic& c) {
    const UiRect r = c.ScreenRect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

struct PortableStallRoad : XvfbTwoClients {
    static int32_t OwnId() { return the<Tzor_ManManager>().ownId; }
    // The stall objects this client shows, by owner.
    static bool Shown(int32_t owner) {
        const auto* objects = find<TDask_ItemNpcManager>();
        return objects && objects->FindObject(owner, PsrStallKind) >= 0;
    }
    // The second player's link heard the stall of this owner go up (189/46).
    bool SecondHeardStallOf(int32_t owner) const {
        for (const std::string& m : second.OfType(189))
            if (m.size() >= 5 && uint8_t(m[0]) == 46 && bytes::GetI32(m, 1) == owner) return true;
        return false;
    }
};

TEST_F(PortableStallRoad, SlashStallShowsTheStallOnBothScreens) {
    maxFrames = 6000;
    InGame(60);
    SecondLogsIn();
    // The second player's stall first: nothing red stands there before it.
    Then("no carpet yet where the second player stands", [this] {
        const Tzor_Man* m = the<Tzor_ManManager>().FindMan(second.ownId);
        return m && !Shown(second.ownId) && PsrRedPixelsAt(m->GetX(), m->GetY()) < 100;
    });
    Do("the second player says /stall", [this] { second.link.QueueMessage(Raw({2, 1, 0}, "/stall")); });
    Then("the second stall standing", [this] { return Shown(second.ownId); });
    Then("its carpet on this screen", [this] { return PsrRedPixels(second.ownId) > 600; },
         [] { PsrSave("portable_stall_second"); });
    Do("world channel", [] { the<Tzor_ControlForm>().SetChatChannel(0, ""); });
    ClickLive("the chat line", [] { return PsrCentre(*the<Tzor_ControlForm>().chatEditor); });
    Do("type", [] { PushText("/stall"); });
    Then("typed", [] {
        auto* line = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
        return line && line->Text() == "/stall";
    });
    Do("enter", [] { PushKey(SDLK_RETURN); });
    Then("the own stall open and standing", [] {
        const auto* stock = find<RoleStallStock>();
        return stock && stock->portable.open == 1 && Shown(OwnId());
    });
    Then("its carpet on the screen", [] { return PsrRedPixels(OwnId()) > 600; }, [] { PsrSave("portable_stall_own"); });
    Then("the second player heard of it", [this] { return SecondHeardStallOf(OwnId()); });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
