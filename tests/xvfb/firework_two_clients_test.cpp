// Fireworks between two players on the practice server, the first in a real window: the second player's
// firework bursts on the first screen; a firework tube on the first player's item row (Alt+1) takes the
// pointer, bursts where the map is clicked and reaches the second player at that map point; a character firework on the first player's item row (Alt+2) asks
// for its text, and the typed text rises over the character as sparks and reaches the second player.
#include "xvfb_two_clients.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/shows/char_fire.h"
#include "world/shows/particle_system.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

using roadpeer::Raw;

constexpr uint16_t FwRoadTube = 37007, FwRoadText = 37012;

// The screen's pixels in a square around (cx, cy), as the last frame left them.
std::vector<uint16_t> FwRoadRegion(int32_t cx, int32_t cy, int32_t half = 60) {
    const platform::PixelView v = platform::BackSurface().View();
    std::vector<uint16_t> out;
    for (int32_t y = std::max(cy - half, 0); y < std::min(cy + half, v.height); ++y)
        for (int32_t x = std::max(cx - half, 0); x < std::min(cx + half, v.width); ++x) out.push_back(v.Row(y)[x]);
    return out;
}

size_t FwRoadChanged(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    if (a.size() != b.size()) return 0;
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

// The item in the bag's first free place of its page, linked to item-row entry `entry` as a drag from
// the bag would leave it.
void FwRoadHoldOnRow(int32_t entry, uint16_t item) {
    Tzor_Role& role = the<Tzor_Role>();
    const int32_t page = role.PageOfItem(item);
    BagPage& bp = role.Page(page);
    int32_t slot = 0;
    while (slot < bp.length && bp.slots[size_t(slot)].item != 0) ++slot;
    ASSERT_LT(size_t(slot), bp.slots.size());
    bp.length = std::max(bp.length, slot + 1);
    bp.slots[size_t(slot)] = {item, 0, 1, 1, 20, 0};
    ++bp.count;
    ShortcutSlot& s = role.shortcuts[size_t(entry)];
    s = {};
    s.item = item;
    s.uses = 1;
    s.present = 1;
    s.bagSlot = uint16_t(slot);
    s.page = uint8_t(page);
}

struct FireworkTwoClients : XvfbTwoClients {
    // Waits until the square around a screen point stays the same over a few frames, then keeps it.
    void Settled(const std::string& what, int32_t x, int32_t y, std::shared_ptr<std::vector<uint16_t>> kept) {
        auto calm = std::make_shared<int32_t>(0);
        Then(what, [x, y, kept, calm] {
            std::vector<uint16_t> now = FwRoadRegion(x, y);
            *calm = FwRoadChanged(now, *kept) == 0 && !now.empty() ? *calm + 1 : 0;
            *kept = std::move(now);
            return *calm >= 5;
        });
    }
};

TEST_F(FireworkTwoClients, TheOthersFireworkBurstsHereAndATypedTextRisesAsSparksAndReachesThem) {
    maxFrames = 6000;
    InGame();
    SecondLogsIn();
    Do("fireworks on the item row", [] {
        FwRoadHoldOnRow(1, FwRoadText);
    });

    Do("the pointer aside", [] { PushMove(790, 590); });

    // The second player's firework over a point of this screen.
    constexpr int32_t otherX = 180, otherY = 160;
    auto beforeOther = std::make_shared<std::vector<uint16_t>>();
    Settled("the other sky still", otherX, otherY, beforeOther);
    Do("the second player sets one off", [this] {
        const auto& map = the<Tzor_MapCtrl>();
        std::string request = Raw({142, 1});
        bytes::PutU16(request, FwRoadTube);
        bytes::PutU16(request, 0);
        request += Raw({1});
        bytes::PutU32(request, uint32_t(map.viewX + otherX));
        bytes::PutU32(request, uint32_t(map.viewY + otherY));
        request += Raw({2, 1, 0, 0});
        second.link.QueueMessage(request);
    });
    Then("it bursts on this screen too",
         [beforeOther] { return FwRoadChanged(FwRoadRegion(otherX, otherY), *beforeOther) > 200; });

    // A tube from the item row: Alt+1 arms the launch pointer, a click on the map sets it off there.
    constexpr int32_t ownX = 560, ownY = 200;
    auto beforeOwn = std::make_shared<std::vector<uint16_t>>();
    auto sentAt = std::make_shared<std::pair<uint32_t, uint32_t>>();
    Do("a tube on the item row", [] { FwRoadHoldOnRow(0, FwRoadTube); });
    Settled("the sky over the click still", ownX, ownY, beforeOwn);
    Do("alt down", [] { HoldKeys(KMOD_LALT); });
    Do("alt+1", [] { PushKey(SDLK_1); });
    Then("the launch pointer shown", [] {
        const auto* cursor = find<Tzor_Cursor>();
        return cursor && cursor->mode == 44;
    });
    Do("alt up", [] { HoldKeys(KMOD_NONE); });
    Do("over the sky", [] { PushMove(ownX, ownY); });
    Do("click the sky", [sentAt] {
        const auto& map = the<Tzor_MapCtrl>();
        *sentAt = {uint32_t(map.viewX + ownX), uint32_t(map.viewY + ownY)};
        PushButton(true, ownX, ownY);
        PushButton(false, ownX, ownY);
    });
    Then("the pointer back to the arrow", [] {
        const auto* cursor = find<Tzor_Cursor>();
        return cursor && cursor->mode != 44 && !cursor->pickArmed;
    });
    Then("its own burst over the click",
         [beforeOwn] { return FwRoadChanged(FwRoadRegion(ownX, ownY), *beforeOwn) > 200; });
    Then("the burst reaches the second player at the clicked point", [this, sentAt] {
        for (const std::string& m : second.OfType(177)) {
            if (m.size() < 9 || m[0] != 1) continue;
            bytes::Cursor c(m, 1);
            const uint32_t x = c.U32(), y = c.U32();
            if (x == sentAt->first && y == sentAt->second) return true;
        }
        return false;
    });
    Do("the pointer aside again", [] { PushMove(790, 590); });

    // The character firework: Alt+2 asks for the text, the typed text rises as sparks.
    Then("a free text-firework slot", [] { return TheCharFireSlots().FirstFreeSlot() != 0; });
    Do("alt down again", [] { HoldKeys(KMOD_LALT); });
    Do("alt+2", [] { PushKey(SDLK_2); });
    Then("the text asked", [] {
        auto* input = find<Tzor_TextInputForm>();
        return input && input->visible;
    });
    Do("alt up again", [] { HoldKeys(KMOD_NONE); });
    Do("type the text", [] { PushText("新年好"); });
    Do("enter", [] { PushKey(SDLK_RETURN); });
    Then("the text rises as sparks", [] {
        const auto* particles = find<TParticleSystem>();
        return TheCharFireSlots().active && particles && particles->Count() > 0;
    });
    Then("the text reaches the second player", [this] {
        const auto got = second.OfType(177);
        return std::any_of(got.begin(), got.end(), [](const std::string& m) {
            return !m.empty() && m[0] == 2 && m.find("新年好"_gbk) != std::string::npos;
        });
    });
    EXPECT_EQ(Run(), 0);
    if (std::getenv("QL_XVFB_TRACE"))
        for (const std::string& l : serverLog) std::fprintf(stderr, "server: %s\n", l.c_str());
}

}  // namespace
