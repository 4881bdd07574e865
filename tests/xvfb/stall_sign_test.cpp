// Two players on the practice server, the watcher in a real window: the second player writes two hawking
// lines and opens a portable stall; the watcher's screen shows the stall's sign over it, and 3 s later
// the sign has turned to the second line.
#include "xvfb_two_clients.h"

#include <algorithm>
#include <memory>

#include "base/gbk.h"
#include "platform/surface.h"
#include "world/dask_itemnpcmanager.h"
#include "world/stall_sign.h"
#include "world/zor_mapctrl.h"

namespace {

using roadpeer::Raw;

// The screen's pixels of the sign's text row, as the last frame left them.
std::vector<uint16_t> SignRoadTextRow(const StallSignPlace& p) {
    const platform::PixelView v = platform::BackSurface().View();
    std::vector<uint16_t> out;
    for (int32_t y = std::max(p.y + 15, 0); y < std::min(p.y + 35, v.height); ++y)
        for (int32_t x = std::max(p.textX, 0); x < std::min(p.textX + 100, v.width); ++x) out.push_back(v.Row(y)[x]);
    return out;
}

struct StallSignRoad : XvfbTwoClients {
    const TDask_ItemNpcManager::StallSign* Sign() const {
        const auto* objects = find<TDask_ItemNpcManager>();
        if (!objects) return nullptr;
        const auto it = objects->signs.find(second.ownId);
        return it == objects->signs.end() ? nullptr : &it->second;
    }
    std::optional<StallSignPlace> Place() const {
        const auto* sign = Sign();
        const auto* map = find<Tzor_MapCtrl>();
        if (!sign || !map) return std::nullopt;
        return PlaceStallSign(sign->x - map->viewX, sign->y - map->viewY, CurrentSceneKind());
    }
};

TEST_F(StallSignRoad, AnOpenPortableStallShowsItsTurningSign) {
    maxFrames = 6000;
    InGame();
    auto firstText = std::make_shared<std::vector<uint16_t>>();
    SecondLogsIn();
    Do("the second player writes two lines and opens a portable stall", [this] {
        second.link.QueueMessage(Raw({0xA0, 44, 1}, "好货便宜卖"_gbk));
        second.link.QueueMessage(Raw({0xA0, 44, 2}, "欢迎光临"_gbk));
        second.link.QueueMessage(Raw({0xA0, 45, 0, 0}));
    });
    Then("the sign over the stall shows its first line", [this, firstText] {
        const auto* sign = Sign();
        const auto place = Place();
        if (!sign || !sign->marked || sign->lineCount != 2 || sign->lineIndex != 0 || !place) return false;
        *firstText = SignRoadTextRow(*place);
        // Text in the sign's colour stands in the row.
        return std::count(firstText->begin(), firstText->end(), sign->labelColour) > 20;
    });
    Then("3 s later the sign shows its second line", [this, firstText] {
        const auto* sign = Sign();
        const auto place = Place();
        if (!sign || sign->lineIndex != 1 || sign->lines[1] != "欢迎光临"_gbk || !place) return false;
        const std::vector<uint16_t> now = SignRoadTextRow(*place);
        return now.size() == firstText->size() && now != *firstText;
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
