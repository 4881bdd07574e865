// The organisation tab's headquarters commands in a real window, as a member reaches them: an account
// that leads an organisation enters the game, Ctrl+4 shows the command panel and its organisation tab;
// a click on "捐献物资" asks to donate ([147][1]) and the server's store totals (180/4) open the donation
// window with its four totals; a click on "组织情报" asks for the organisation's news ([140]) and the
// war news (173/10) opens the news list with its rows. Each window is checked on the screen.
#include "xvfb_road.h"

#include <algorithm>
#include <memory>

#include "featurewin/dask_itemform.h"
#include "hud/zor_commandform.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "society/windows/org_compete_news.h"

namespace {

// The command panel's cell of organisation command 50nn: eight columns from (235, 207), 40 pixels apart.
std::pair<int32_t, int32_t> OrgHqCell(int32_t position) {
    return {150 + 85 + 40 * (position % 8) + 18, 30 + 177 + 40 * (position / 8) + 18};
}

int32_t OrgHqBlack(const Tzor_Form& w) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(w.top, 0); y < std::min(w.top + w.height, v.height); ++y)
        for (int32_t x = std::max(w.left, 0); x < std::min(w.left + w.width, v.width); ++x) n += v.Row(y)[x] == 0;
    return n;
}

// Pixels of the window that differ from the same place before it opened.
int32_t OrgHqChanged(const std::vector<uint16_t>& before, const Tzor_Form& w) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(w.top, 0); y < std::min(w.top + w.height, v.height); ++y)
        for (int32_t x = std::max(w.left, 0); x < std::min(w.left + w.width, v.width); ++x)
            n += v.Row(y)[x] != before[static_cast<size_t>(y * v.width + x)];
    return n;
}

std::vector<uint16_t> OrgHqScreen() {
    const platform::PixelView v = platform::BackSurface().View();
    std::vector<uint16_t> out(static_cast<size_t>(v.width * v.height));
    for (int32_t y = 0; y < v.height; ++y) std::copy(v.Row(y), v.Row(y) + v.width, out.begin() + y * v.width);
    return out;
}

struct OrgHqRoad : XvfbRoad {
    std::shared_ptr<std::vector<uint16_t>> before = std::make_shared<std::vector<uint16_t>>();
    void OrgTab() {
        OpenByCtrlKey<Tzor_CommandForm>("the command panel", SDLK_4);
        Click("the organisation tab", 150 + 33 + 50 * 5 + 20, 30 + 153 + 10);
        Then("the organisation tab shown", [] { return the<Tzor_CommandForm>().currentTab == 5; });
    }
    void WaitFrames(const std::string& what, int32_t frames) {
        auto left = std::make_shared<int32_t>(frames);
        Then(what, [left] { return --*left <= 0; });
    }
    void Remember() {
        auto shot = before;
        Do("the screen before", [shot] { *shot = OrgHqScreen(); });
    }
};

TEST_F(OrgHqRoad, TheDonationAndNewsCommandsOpenTheirWindows) {
    maxFrames = 3000;
    InGame();
    Then("the character leads its organisation", [] {
        const auto* role = find<Tzor_Role>();
        return role && role->GetOrganizationId() != 0;
    });
    OrgTab();
    Remember();
    const auto [giveX, giveY] = OrgHqCell(23);
    Click("捐献物资", giveX, giveY);
    Then("the donation window open", [] {
        const auto* w = find<TDask_ItemForm>();
        return w && w->visible && w->rules.mode == 1;
    });
    Do("the donation window drawn", [this] {
        EXPECT_TRUE(ServerLogged("donation window request 93 01: stock sent"));
        const TDask_ItemForm& w = the<TDask_ItemForm>();
        EXPECT_EQ(w.rules.totals[0], 120) << "the server's wood total";
        EXPECT_LT(OrgHqBlack(w), w.width * w.height / 2) << "its ground covers it";
        EXPECT_GT(OrgHqChanged(*before, w), w.width * w.height / 2) << "drawn over the panel";
    });
    Do("close it", [] { the<TDask_ItemForm>().Close(); });
    Then("the donation window gone", [] { return find<TDask_ItemForm>() == nullptr; });
    // The panel's organisation requests keep one second apart.
    WaitFrames("a second after the panel opened", 1200 / 20);
    OrgTab();
    Remember();
    const auto [newsX, newsY] = OrgHqCell(22);
    Click("组织情报", newsX, newsY);
    Then("the news list open", [] {
        const auto* w = find<TDask_OrgsNews>();
        return w && w->visible;
    });
    Do("the news drawn", [this] {
        EXPECT_TRUE(ServerLogged("organisation news request 8c: war news sent"));
        const TDask_OrgsNews& w = the<TDask_OrgsNews>();
        EXPECT_GT(w.rowCount, 0);
        EXPECT_LT(OrgHqBlack(w), w.width * w.height / 2);
        EXPECT_GT(OrgHqChanged(*before, w), w.width * w.height / 4);
    });
    EXPECT_EQ(Run("orgleader"), 0);
}

}  // namespace
