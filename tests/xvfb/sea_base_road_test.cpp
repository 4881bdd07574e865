// The sea base in a real window against the practice server: the leader opens the layout editor on the
// sea headquarters' map, chooses a bunker, places it on the island, confirms, and the server takes the
// layout; then the holy beast's window opens with the beast's values.
#include "xvfb_road.h"

#include <memory>

#include "account/feature_confirm.h"
#include "sea/sea_base_edit.h"
#include "sea/windows/holy_beast.h"
#include "sea/windows/sea_build.h"
#include "account/dask_form.h"
#include "hud/zor_controlform.h"
#include "net/msgsender.h"
#include "ui/zor_edit.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

std::pair<int32_t, int32_t> SbrCentre(const Tzor_GrBasic& c) {
    const UiPoint o = c.Origin();
    return {o.x + c.left + c.width / 2, o.y + c.top + c.height / 2};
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
    Do("the sea base list's beast entry", [] {
        TDask_Form list;
        ChooseSeaBaseService(list, 3);
    });
    Then("the beast window with its values", [] {
        auto* beast = find<TWemo_FeedStBeast>();
        return beast && beast->visible && beast->level == 0 && beast->barWidth == 115;
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
