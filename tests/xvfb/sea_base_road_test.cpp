// The sea base in a real window against the practice server: the leader opens the layout editor on the
// sea headquarters' map, chooses a bunker, places it on the island, confirms, and the server takes the
// layout and says so in a message box, which he closes; then the holy beast's window opens with the
// beast's values and its feed button drawn on it (screenshot sea_base_beast_window), and a click on that
// button opens the feeding window (sea_base_feeding_window).
#include "xvfb_road.h"

#include <filesystem>
#include <memory>

#include "account/feature_confirm.h"
#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "sea/sea_base_edit.h"
#include "sea/windows/holy_beast.h"
#include "sea/windows/sea_build.h"
#include "account/dask_form.h"
#include "hud/zor_controlform.h"
#include "net/msgsender.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"
#include "platform/png.h"
#include "platform/surface.h"

namespace {

std::pair<int32_t, int32_t> SbrCentre(const Tzor_GrBasic& c) {
    const UiPoint o = c.Origin();
    return {o.x + c.left + c.width / 2, o.y + c.top + c.height / 2};
}

// Pixels of one colour inside a screen rectangle of the frame just drawn.
int32_t SbrColourCount(uint16_t colour, const UiRect& r) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(r.top, 0); y < std::min(r.bottom, v.height); ++y)
        for (int32_t x = std::max(r.left, 0); x < std::min(r.right, v.width); ++x) n += v.Row(y)[x] == colour;
    return n;
}

void SbrSave(const std::string& name) {
    const platform::PixelView v = platform::BackSurface().View();
    std::filesystem::create_directories("xvfb-shots");
    platform::WritePng565(std::filesystem::path("xvfb-shots") / (name + ".png"), v.pixels, v.width, v.height, v.pitch);
}

struct SeaBaseRoad : XvfbRoad {
    void Say(const std::string& line) {
        auto pace = std::make_shared<int32_t>(110);
        Then("the chat pace before " + line, [pace] { return --*pace <= 0; });
        ClickLive("the chat line for " + line, [] { return SbrCentre(*the<Tzor_ControlForm>().chatEditor); });
        Do("type " + line, [line] { PushText(line.c_str()); });
        Then("typed " + line, [line] {
            auto* edit = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
            return edit && edit->Text() == line;
        });
        Do("send " + line, [] { PushKey(SDLK_RETURN); });
    }
};

TEST_F(SeaBaseRoad, TheLeaderPlacesABunkerAndTheBeastWindowOpens) {
    maxFrames = 6000;
    InGame();
    Do("world channel", [] { the<Tzor_ControlForm>().SetChatChannel(0, ""); });
    Say("/seaedit");
    Then("the editor on the sea headquarters' map", [] {
        auto* w = find<TSea_Build>();
        auto* scene = find<Tzor_SceneCtrl>();
        auto* editor = TWemo_SeaZoneEdit::Find();
        return w && w->visible && scene && scene->sceneKind == 12 && editor && editor->ElementCount() == 4 && w->Counts[0] == 3;
    });
    ClickLive("the bunker's line", [] {
        const TSea_Build& w = the<TSea_Build>();
        return std::pair{w.left + 60, w.top + 55};
    });
    Then("the bunker chosen", [] {
        auto* editor = TWemo_SeaZoneEdit::Find();
        return editor && editor->PlaceKind == 4 && editor->Placing == 1 && !the<TSea_Build>().visible;
    });
    Click("a place on the island", 300, 400);
    Then("the bunker placed", [] {
        auto* editor = TWemo_SeaZoneEdit::Find();
        auto* w = find<TSea_Build>();
        return editor && w && editor->ElementCount() == 5 && w->Counts[0] == 2 && w->visible;
    });
    // OK closes the window on its press: its place is taken before.
    auto ok = std::make_shared<std::pair<int32_t, int32_t>>();
    Do("where OK is", [ok] { *ok = SbrCentre(*the<TSea_Build>().OkButton); });
    ClickLive("OK", [ok] { return *ok; });
    Then("the server took the layout", [this] { return ServerLogged("sends a layout [166][1]: A6 01 05 00"); });
    Then("the editing ended", [] { return !TWemo_SeaZoneEdit::Find() && !find<TSea_Build>(); });
    // The server's word on the layout stands in a message box, which the leader closes as he reads it.
    Then("the layout's message", [] {
        auto* box = find<Tzor_MessageForm>();
        return box && box->visible && box->caption == "布置总坛成功"_gbk && the<Tzor_MenuHandler>().modalWindow == box;
    });
    ClickLive("the message's OK", [] { return SbrCentre(*the<Tzor_MessageForm>().okButton); });
    Then("the message closed", [] { return !the<Tzor_MessageForm>().visible && !the<Tzor_MenuHandler>().modal; });
    Do("the sea base list's beast entry", [] {
        TDask_Form list;
        ChooseSeaBaseService(list, 3);
    });
    Then("the beast window with its values", [] {
        auto* beast = find<TWemo_FeedStBeast>();
        return beast && beast->visible && beast->level == 0 && beast->barWidth == 115;
    });
    // The feed button's caption (0xFE04) stands on the button inside the window, not at the window-less
    // place (335, 215) of the screen.
    auto button = std::make_shared<UiRect>();
    Then("the feed button drawn on the window", [button] {
        auto* beast = find<TWemo_FeedStBeast>();
        if (!beast) return false;
        *button = beast->FeedButtonRect();
        return SbrColourCount(0xFE04, *button) > 20 && SbrColourCount(0xFE04, UiRect{335, 215, 421, 245}) == 0;
    });
    Do("the beast window's picture", [] { SbrSave("sea_base_beast_window"); });
    ClickLive("the feed button", [button] { return std::pair{(button->left + button->right) / 2, (button->top + button->bottom) / 2}; });
    Then("the feeding window", [] {
        auto* feeding = find<TWemo_FeedStBeastForm>();
        return feeding && feeding->visible && !find<TWemo_FeedStBeast>();
    });
    // Its title "圣兽喂养" in dark blue on the window, a frame after it opened.
    Then("the feeding window drawn", [] {
        auto* feeding = find<TWemo_FeedStBeastForm>();
        return feeding && SbrColourCount(0x0015, UiRect{feeding->left + 119, feeding->top + 48, feeding->left + 239, feeding->top + 72}) > 20;
    });
    Do("the feeding window's picture", [] { SbrSave("sea_base_feeding_window"); });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
