// The shipyard with two players, in a real window against the practice server. The captain in the window
// orders a small boat in the new ship window and pays for it; in the building scene he clicks an empty
// worker place, picks a part in the item window and hires the second player for it; the second player
// says yes and reports the job done; the made part is dragged onto the ship and the panel's finish button
// ends the build. On the port, the shipyard keeper's menu opens the new ship window and the order goes out;
// and supplies are loaded at the shipyard in the supply window.
#include "xvfb_two_clients.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "account/zor_newrole.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "devserver/practice_shop.h"
#include "devserver/practice_shipyard.h"
#include "sea/build_ship.h"
#include "sea/windows/build_stock.h"
#include "sea/windows/do_new_boat.h"
#include "sea/windows/do_ship_item.h"
#include "sea/windows/main_sel_form.h"
#include "sea/windows/sea_supply.h"
#include "hud/zor_controlform.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "ui/form_instance.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

constexpr uint16_t SyTimber = 44155;  // the small boat's wood

std::pair<int32_t, int32_t> SyCentre(const Tzor_GrBasic& c) {
    const UiRect r = c.ScreenRect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

struct ShipyardTwoClients : XvfbTwoClients {
    static TDask_BuildShip* Model() { return find<TDask_BuildShip>(); }
    int32_t OwnId() const { return the<Tzor_ManManager>().ownId; }
    bool SecondHeard(uint8_t sub) const {
        const auto heard = second.OfType(186);
        return std::any_of(heard.begin(), heard.end(), [sub](const std::string& b) { return !b.empty() && uint8_t(b[0]) == sub; });
    }
    // The body of the last 186/sub the second player heard.
    std::string SecondLast(uint8_t sub) const {
        std::string last;
        for (const std::string& b : second.OfType(186))
            if (!b.empty() && uint8_t(b[0]) == sub) last = b;
        return last;
    }
    void Say(const std::string& line) {
        Do("world channel", [] { the<Tzor_ControlForm>().SetChatChannel(0, ""); });
        ClickLive("the chat line", [] { return SyCentre(*the<Tzor_ControlForm>().chatEditor); });
        Do("type " + line, [line] { PushText(line.c_str()); });
        Then("typed " + line, [line] {
            auto* editor = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
            return editor && editor->Text() == line;
        });
        Do("send " + line, [] { PushKey(SDLK_RETURN); });
    }
    // The captain's means for a small boat: 80,000 and ten timbers on both sides of the link, fishing 20.
    void MeansForASmallBoat() {
        Do("the captain's means", [this] {
            PracticeLedger& books = server->Shop().LedgerOf(OwnId());
            books.money = 80'000;
            Tzor_Role& role = the<Tzor_Role>();
            role.SetAttribute(60, 80'000);
            for (int i = 0; i < 10; ++i) {
                books.bag.push_back({SyTimber, 0, 1});
                role.AddItem(SyTimber, 0, 0, 1);
            }
            role.lifeSkillTier1[9] = 20;
        });
    }
    // The answer typed into the shared input dialog, then its OK.
    void Answer(const std::string& what, const std::string& text) {
        Then(what + ": the question", [] {
            auto* input = find<Tzor_TextInputForm>();
            return input && input->visible;
        });
        Do(what + ": type", [text] { PushText(text.c_str()); });
        Then(what + ": typed", [text] { return the<Tzor_TextInputForm>().editor->Text() == text; });
        ClickOnce(what + ": OK", [] { return SyCentre(*the<Tzor_TextInputForm>().okButton); });
    }
    // A click on a control that may close with the press: its point is taken once, at the first step.
    void ClickOnce(const std::string& what, std::function<std::pair<int32_t, int32_t>()> at) {
        auto point = std::make_shared<std::pair<int32_t, int32_t>>();
        Do(what + ": point", [at, point] {
            *point = at();
            PushMove(point->first, point->second);
        });
        Do(what + ": press", [point] { PushButton(true, point->first, point->second); });
        Do(what + ": release", [point] { PushButton(false, point->first, point->second); });
    }
    void DumpServerLog(const char* topic) const {
        for (const std::string& l : serverLog)
            if (l.find(topic) != std::string::npos) std::fprintf(stderr, "server: %s\n", l.c_str());
    }
};

TEST_F(ShipyardTwoClients, ASmallBoatIsOrderedBuiltWithAHiredHandAndFinished) {
    maxFrames = 9000;
    InGame(120);
    SecondLogsIn();
    MeansForASmallBoat();
    // The shipyard menu's "造 新 船" row opens the window.
    Do("the new ship window", [] { FormInstance<TDask_DoNewBoat>(1).Open(1); });
    ClickOnce("the small boat", [] {
        const UiRect r = the<TDask_DoNewBoat>().RowRect(0);
        return std::pair{r.left + 4, r.top + 8};
    });
    Answer("the ship's name", "junk");
    Then("the order went and the building scene opened with the panel", [this] {
        const auto* m = Model();
        const auto* scene = find<Tzor_SceneCtrl>();
        return m && m->sceneActive && m->IsCaptain() && scene && scene->sceneKind == 5 && find<TDask_BuildStock>() &&
               ServerLogged("shipyard: [156][1]") && the<Tzor_Role>().Money() == 30'000;
    });
    Then("the second player stands near", [] { return !the<Tzor_ManManager>().ListNearbyIds().empty(); });
    // An empty worker place opens the item window. A small boat has no mast places: its fourth part, the
    // light gun, fits its place 5.
    Click("worker place 1", 760, 107);
    Then("the item window", [] { return find<TDask_DoShipItem>() && !the<TDask_BuildStock>().chatLine->visible; });
    ClickLive("the light gun", [] {
        const UiRect r = the<TDask_DoShipItem>().RowRect(3);
        return std::pair{r.left + 4, r.top + 8};
    });
    Then("selected", [] { return the<TDask_DoShipItem>().selected == 3; });
    ClickLive("hire", [] { return SyCentre(*the<TDask_DoShipItem>().hireButton); });
    Then("who is to make it", [] { return find<TDask_TextInputForm>() != nullptr; });
    Do("the second player's name", [this] {
        auto& players = the<Tzor_PlayerManager>();
        the<TDask_TextInputForm>().editor->SetText(players.GetPlayer(players.IndexOfId(second.ownId))->name);
    });
    ClickOnce("the name's OK", [] { return SyCentre(*the<TDask_TextInputForm>().okButton); });
    Answer("the salary", "100");
    Then("the second player is asked", [this] { return SecondHeard(2) && !find<TDask_DoShipItem>(); });
    Do("the second player says yes", [this] {
        const std::string offer = SecondLast(2);  // sub, hirer i32, part, salary u32, berth, tag
        std::string answer{char(156), char(3)};
        bytes::PutI32(answer, OwnId());
        answer += offer[10];
        answer += char(1);
        answer += offer[11];
        second.link.QueueMessage(answer);
    });
    Then("the hired hand works at place 1 with a job bar", [this] {
        auto* m = Model();
        return m && m->Worker(1).filled && m->Worker(1).partId == 21 && the<TDask_BuildStock>().HasJobBar(1) &&
               ServerLogged("shipyard: [156][3]");
    });
    Do("the hired hand reports the job done", [this] {
        second.link.QueueMessage(std::string{char(156), char(4), char(PracticeShipyard::Berth), char(1)});
    });
    Then("the gun is in the stock", [] {
        auto* m = Model();
        return m && !m->Worker(1).filled && m->StockCount() == 1 && !the<TDask_BuildStock>().HasJobBar(1);
    });
    Do("show page 1", [] { Model()->LoadColumnPictures(1); });
    Drag("the gun onto place 5", 77 + 30, 529 + 30, 328 + 30, 190 + 30);
    Then("installed", [this] { return Model()->Ship(5).partId == 21 && ServerLogged("shipyard: [156][6]"); });
    ClickOnce("finish", [] { return SyCentre(*the<TDask_BuildStock>().finishButton); });
    Then("finished: the scene ends and the panel closes", [this] {
        const auto* scene = find<Tzor_SceneCtrl>();
        return ServerLogged("shipyard: [156][7]") && !find<TDask_BuildStock>() && scene && scene->sceneKind != 5;
    });
    Run("tester_yard");
    if (HasFailure()) DumpServerLog("shipyard");
    EXPECT_TRUE(ServerLogged("shipyard: [156][2]"));
    EXPECT_TRUE(ServerLogged("shipyard: [156][4]"));
}

TEST_F(ShipyardTwoClients, TheShipyardKeepersMenuOpensTheNewShipWindow) {
    maxFrames = 4000;
    InGame();
    MeansForASmallBoat();
    Then("the shipyard keeper on the port", [] {
        const Tzor_NPC* n = NpcNamed("船厂老板"_gbk);
        return n && n->FShown;
    });
    Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
    ClickLive("the shipyard keeper", [] { return NpcLabel("船厂老板"_gbk); });
    Then("the shipyard menu", [] {
        auto* w = find<TDask_MainSelForm>();
        return w && w->visible && w->mode == TDask_MainSelForm::Shipyard;
    });
    ClickOnce("its new ship row", [] {
        const UiRect r = the<TDask_MainSelForm>().MenuRow(0);
        return std::pair{r.left + 10, r.top + 8};
    });
    Then("the new ship window", [] {
        auto* w = find<TDask_DoNewBoat>();
        return w && w->namesFilled && find<Tzor_MenuHandler>()->modalWindow == w;
    });
    ClickOnce("the small boat", [] {
        const UiRect r = the<TDask_DoNewBoat>().RowRect(0);
        return std::pair{r.left + 4, r.top + 8};
    });
    Answer("the ship's name", "junk");
    Then("ordered: the building scene with its panel", [this] {
        const auto* m = Model();
        return m && m->sceneActive && find<TDask_BuildStock>() && ServerLogged("shipyard: [156][1]");
    });
    Run("testerharbour_yard");
    if (HasFailure()) DumpServerLog("shipyard");
}

TEST_F(ShipyardTwoClients, SuppliesAreLoadedAtTheShipyard) {
    maxFrames = 4000;
    InGame(120);
    Do("money for supplies", [this] {
        server->Shop().LedgerOf(OwnId()).money = 5'000;
        the<Tzor_Role>().SetAttribute(60, 5'000);
    });
    Say("/supplylist");
    Then("the supply window of a ship at the shipyard", [] {
        const auto* w = find<TDask_SeaSupply>();
        return w && w->kind == 2 && w->editors[1]->Text() == "200";
    });
    ClickLive("more food", [] { return SyCentre(*the<TDask_SeaSupply>().plus[1]); });
    Then("300 food", [] { return the<TDask_SeaSupply>().editors[1]->Text() == "300"; });
    ClickOnce("OK", [] { return SyCentre(*the<TDask_SeaSupply>().okButton); });
    Then("supplied and paid", [this] {
        return !find<TDask_SeaSupply>() && ServerLogged("ship supply: supplied for 1000") && the<Tzor_Role>().Money() == 4'000;
    });
    Run("tester_purser");
    if (HasFailure()) DumpServerLog("ship supply");
    EXPECT_TRUE(ServerLogged("ship supply: 156/26 9c 1a 01 64 00"));
}

}  // namespace
