// What a new user meets on the start map, in a real window: another player who has just created its
// character under a name of its own comes in beside the own character, not on its spot, and is named
// so under the pointer and with the every-name option (switch 5 of the options window). Screenshots
// land in xvfb-shots/.
#include "xvfb_two_clients.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/gbk.h"
#include "hud/zor_optionsform.h"
#include "hud/zor_sysbutton.h"
#include "hud/zor_sysform.h"
#include "platform/png.h"
#include "platform/surface.h"
#include "shell/zor_gameset.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

void NnSave(const std::string& name) {
    const platform::PixelView v = platform::BackSurface().View();
    std::filesystem::create_directories("xvfb-shots");
    platform::WritePng565(std::filesystem::path("xvfb-shots") / (name + ".png"), v.pixels, v.width, v.height, v.pitch);
}

const Tzor_Man* NnMan(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->FindMan(id) : nullptr;
}

std::pair<int32_t, int32_t> NnCentre(const Tzor_GrBasic& c) {
    const UiRect r = c.ScreenRect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

struct NewcomerNames : XvfbTwoClients {};

TEST_F(NewcomerNames, ACharacterCreatedJustNowStandsApartUnderItsChosenName) {
    maxFrames = 4000;
    second.account = "newcomer";
    second.createAs = "侠女"_gbk;
    InGame();
    SecondLogsIn();
    Then("the newcomer's record named", [this] {
        const Tzor_Man* man = NnMan(second.ownId);
        return man && man->Player() && !man->Player()->name.empty();
    });
    Do("the newcomer beside the own character", [this] {
        const Tzor_Man* own = find<Tzor_ManManager>()->OwnCharacter();
        const Tzor_Man* man = NnMan(second.ownId);
        EXPECT_EQ(man->Player()->GetDisplayName(), "侠女"_gbk);
        // Two figures on one spot would draw their names over each other.
        EXPECT_EQ(man->y, own->y);
        EXPECT_GE(std::abs(man->x - own->x), 64);
    });
    // The pointer over the newcomer's figure: the hover pass names it.
    ClickLive("point at the newcomer", [this] {
        const Tzor_Man* man = NnMan(second.ownId);
        const auto* map = find<Tzor_MapCtrl>();
        return std::pair<int32_t, int32_t>{man->x - map->viewX, man->y - map->viewY - 30};
    });
    Then("the newcomer under the pointer", [this] {
        const Tzor_Man* man = NnMan(second.ownId);
        return find<Tzor_MenuHandler>()->UnderPointer() == &man->pointerHandle;
    });
    Do("the hover screenshot", [] { NnSave("newcomer_hover_name"); });
    // Every name: the system menu's options entry, switch 5, OK.
    ClickLive("the system button", [] {
        const auto& p = Tzor_PanelSysButton::Places()[4];
        return std::pair<int32_t, int32_t>{p.left + p.width / 2, p.top + p.height / 2};
    });
    Then("the system menu", [] {
        auto* menu = find<Tzor_SysForm>();
        return menu && menu->visible;
    });
    ClickLive("the options entry", [] { return std::pair<int32_t, int32_t>{150 + 282 + 70, 30 + 103 + 57 * 3 + 15}; });
    Then("the options window", [] {
        auto* options = find<Tzor_SpecialForm>();
        return options && options->visible;
    });
    // A click on its caption turns it over; a data folder an earlier run left may have it on already.
    auto wait = std::make_shared<int32_t>(0);
    Then("the every-name switch on", [wait] {
        if (the<Tzor_SpecialForm>().sw[5] == 1) return true;
        if (--*wait <= 0) {
            const UiRect r = the<Tzor_SpecialForm>().HitBox(5);
            PushMove(r.left + 4, (r.top + r.bottom) / 2);
            PushButton(true, r.left + 4, (r.top + r.bottom) / 2);
            PushButton(false, r.left + 4, (r.top + r.bottom) / 2);
            *wait = 10;
        }
        return false;
    });
    ClickLive("OK", [] { return NnCentre(*the<Tzor_SpecialForm>().okButton); });
    Then("every name shown", [] { return the<Tzor_GameSet>().Option(64) == 1; });
    // The shot once the window has gone (a note over the scene may keep it a while: not waited for).
    auto frames = std::make_shared<int32_t>(50);
    Then("the options window gone", [frames] {
        auto* options = find<Tzor_SpecialForm>();
        return !options || !options->visible || --*frames <= 0;
    });
    Do("the every-name screenshot", [] { NnSave("newcomer_every_name"); });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(ServerLogged("character created"));
}

}  // namespace
