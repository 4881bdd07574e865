// The organisation's rules in a real window: an account that leads an organisation enters the game,
// Ctrl+4 shows the command panel in the default (simplified) display; once the panel's five seconds
// between rule requests have passed a click on the organisation tab's "订立组织规定" cell asks the
// server (24 05 02, 51 03), whose answer (89) opens the rule window with the two rules written at the
// founding, held and sent in Big5. As the leader its edit button switches edit mode on, the first
// rule's edit button opens the rule editor with the rule's text converted to GB, typed words go to its
// end, OK converts the longer rule back to Big5 into the window (drawn wider), and the close button
// sends all fifteen rules (46), which the server keeps.
#include "xvfb_road.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "base/gbk.h"
#include "base/settings.h"
#include "hud/zor_commandform.h"
#include "platform/png.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "society/windows/zor_orgruleform.h"

namespace {

int32_t RuleColourCount(uint16_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += v.Row(y)[x] == colour;
    return n;
}

void RulesShot(const std::string& name) {
    const platform::PixelView v = platform::BackSurface().View();
    std::filesystem::create_directories("xvfb-shots");
    platform::WritePng565(std::filesystem::path("xvfb-shots") / (name + ".png"), v.pixels, v.width, v.height, v.pitch);
}

// The command panel's cell of organisation command 50nn: eight columns from (235, 207), 40 pixels apart.
std::pair<int32_t, int32_t> RuleCommandCell(int32_t position) {
    return {150 + 85 + 40 * (position % 8) + 18, 30 + 177 + 40 * (position / 8) + 18};
}

// The rule window stands at (65, 37); rule k of the page has its first line at (135, 128 + 50k).
constexpr int32_t RulesLeft = 65, RulesTop = 37;
constexpr uint16_t RuleInk = 0x0841;
int32_t RuleRowInk(int32_t k) {
    return RuleColourCount(RuleInk, RulesLeft + 135, RulesTop + 128 + 50 * k, RulesLeft + 500, RulesTop + 144 + 50 * k);
}

struct OrgRulesRoad : XvfbRoad {
    int32_t firstRuleInk = 0;  // the first rule's ink before its edit
    void PanelTab(const std::string& what, int32_t tab) {
        OpenByCtrlKey<Tzor_CommandForm>(what + ": the command panel", SDLK_4);
        Click(what + ": the tab", 150 + 33 + 50 * tab + 20, 30 + 153 + 10);
        Then(what + ": the tab shown", [tab] { return the<Tzor_CommandForm>().currentTab == tab; });
    }
    void WaitFrames(const std::string& what, int32_t frames) {
        auto left = std::make_shared<int32_t>(frames);
        Then(what, [left] { return --*left <= 0; });
    }
};

TEST_F(OrgRulesRoad, TheLeaderEditsARuleAndTheWindowSendsTheRules) {
    maxFrames = 4000;
    InGame();
    Then("the character leads its organisation", [] {
        const auto* role = find<Tzor_Role>();
        return role && role->GetOrganizationId() != 0;
    });
    Then("the simplified display", [] { return ChineseType == 0; });
    PanelTab("the organisation commands", 5);
    WaitFrames("five seconds after the panel's last organisation request", 5200 / 20);
    const auto [rulesX, rulesY] = RuleCommandCell(2);
    Click("the rules cell", rulesX, rulesY);
    Then("the rule window open", [] {
        const auto* w = find<Tzor_OrgRuleForm>();
        return w && w->visible;
    });
    Do("the rules drawn", [this] {
        EXPECT_TRUE(ServerLogged("organisation request 51 03")) << "the cell asks for the rules";
        // "1.守信" and "2.助人" carry text; the third rule is only its number and full stop.
        RulesShot("org_rules_window");
        firstRuleInk = RuleRowInk(0);
        EXPECT_GT(firstRuleInk, RuleRowInk(2) + 30);
        EXPECT_GT(RuleRowInk(1), RuleRowInk(2) + 30);
        // The ground covers the window: its middle is not the black of an empty screen.
        EXPECT_LT(RuleColourCount(0x0000, RulesLeft + 100, RulesTop + 100, RulesLeft + 600, RulesTop + 400),
                  500 * 300 / 2);
    });
    Click("the edit button", RulesLeft + 353 + 74, RulesTop + 426 + 14);
    Then("edit mode on", [] { return the<Tzor_OrgRuleForm>().editing == 1; });
    Click("the first rule's edit button", RulesLeft + 60 + 24, RulesTop + 117 + 10);
    Then("the rule editor open", [] {
        const auto* w = find<Tzor_OrgRuleForm>();
        return w && w->editor && w->editor->visible;
    });
    Do("the rule read as GB", [] {
        EXPECT_EQ(the<Tzor_OrgRuleForm>().editor->EditedText(), "1.守信"_gbk);
        RulesShot("org_rules_editor");
    });
    Do("type", [] { PushText("重义"); });
    Click("the editor's OK", 214 + 120 + 24, 209 + 169 + 10);
    Then("the rule changed in the window", [] {
        const auto* w = find<Tzor_OrgRuleForm>();
        return w && w->modified == 1 && w->RuleText(1) == "1.\xa6\x75\xab\x48\xad\xab\xb8\x71";  // 1.守信重義 in Big5
    });
    Do("the longer rule drawn", [this] { EXPECT_GT(RuleRowInk(0), firstRuleInk + 30); });
    Click("the close button", RulesLeft + 640 + 8, RulesTop + 28 + 8);
    Then("the rule window gone", [] { return find<Tzor_OrgRuleForm>() == nullptr; });
    // Rule 1 with its 8 bytes, rule 2 kept, rule 3 empty: all fifteen go, in Big5.
    Then("the rules sent", [this] { return ServerLogged("organisation request 46 01 08"); });
    Do("all fifteen rules taken", [this] {
        EXPECT_TRUE(ServerLogged("organisation request 46 01 08 a6 75 ab 48 ad ab b8 71 02 04 a7 55 a4 48 03 00 04 00"));
        EXPECT_FALSE(ServerLogged("organisation request refused 46"));
    });
    EXPECT_EQ(Run("orgleader"), 0);
}

}  // namespace
