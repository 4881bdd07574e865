// The shipyard's building scene in a real window against the practice server: "/shipyard" starts a fast
// boat with three parts in stock, the captain makes a part at a worker place (the request the item window
// sends for making it oneself, and the report its job bar sends when the time is up), and drags the
// made part from the stock onto a place of the ship. The scene as drawn is the golden "shipyard_scene".
#include "xvfb_road.h"

#include <cstdio>

#include "base/bytes.h"
#include "base/frametick.h"
#include "sea/build_ship.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "platform/surface.h"
#include "support/golden.h"
#include "ui/zor_edit.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

struct XvfbShipyard : XvfbRoad {
    static TDask_BuildShip* Model() { return find<TDask_BuildShip>(); }
    void Say(const std::string& line) {
        Do("world channel", [] { the<Tzor_ControlForm>().SetChatChannel(0, ""); });
        ClickLive("the chat line", [] {
            const UiRect r = the<Tzor_ControlForm>().chatEditor->ScreenRect();
            return std::pair{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        });
        Do("type " + line, [line] { PushText(line.c_str()); });
        Then("typed " + line, [line] {
            auto* editor = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
            return editor && editor->Text() == line;
        });
        Do("send " + line, [] { PushKey(SDLK_RETURN); });
    }
};

TEST_F(XvfbShipyard, TheCaptainMakesAPartAndInstallsAStockPart) {
    maxFrames = 4000;
    InGame(120);
    Say("/shipyard");
    Then("the building scene with three parts in stock", [] {
        const auto* m = Model();
        const auto* scene = find<Tzor_SceneCtrl>();
        return m && scene && scene->sceneKind == 5 && m->sceneActive && m->IsCaptain() && m->StockCount() == 3;
    });
    Do("make part 12 oneself at a worker place", [] {
        std::string payload;
        bytes::PutI32(payload, the<Tzor_ManManager>().ownId);
        payload += static_cast<char>(Model()->berth);
        payload += static_cast<char>(12);
        bytes::PutI32(payload, 0);
        the<Tzor_MsgSender>().SendShipCommand(2, payload);
    });
    Then("the captain works at place 1", [] { return Model()->Worker(1).partId == 12 && Model()->ownWorkerPlace == 1; });
    Do("the job's time is up", [] { Model()->JobTimeUp(1, FrameTick); });
    Then("the made part is in the stock", [] { return Model()->StockCount() == 4 && Model()->Worker(1).filled == 0; });
    // Stock page 1 holds group 1 (11, and the new 12 as its selected part); place 2 of a fast boat takes
    // fitting class 1.
    Do("show page 1", [] { Model()->LoadColumnPictures(1); });
    // From the middle of stock column 1 to the middle of ship area 2.
    Drag("the made part 12 onto place 2", 77 + 30, 529 + 30, 330 + 30, 84 + 30);
    Then("installed", [this] { return Model()->Ship(2).partId == 12 && Model()->StockCount() == 3 && ServerLogged("shipyard: [156][6]"); });
    Then("a few frames drawn", [n = 10]() mutable { return --n <= 0; });
    Do("the scene as drawn", [] {
        // The ticker's notice scrolls with the clock, not with the road's frames.
        const auto* notes = find<Tzor_NoteForm>();
        ASSERT_NE(notes, nullptr);
        const fixtures::GoldenSkip ticker{notes->left, notes->top + 10, notes->width, Tzor_NoteForm::LineHeight};
        auto r = fixtures::CompareBackSurfaceToGolden("shipyard_scene", ticker);
        EXPECT_TRUE(r.ok) << r.message;
    });
    EXPECT_EQ(Run(), 0);
    if (HasFailure())
        for (const std::string& l : serverLog)
            if (l.find("shipyard") != std::string::npos) std::fprintf(stderr, "server: %s\n", l.c_str());
    EXPECT_TRUE(ServerLogged("shipyard: [156][2]"));
    EXPECT_TRUE(ServerLogged("shipyard: [156][4]"));
}

}  // namespace
