// The house windows in a real window against the practice server, beside a raw second player: the owner
// walks into the own house, opens the house attributes window from the command panel, puts up a
// signboard through the command menu and the input dialog, and offers the house for rent to the second
// player by name and price. The second player receives the offer and accepts it; the server's log holds
// each request's exact bytes, and the owner's client learns the house is let.
#include "xvfb_two_clients.h"

#include <memory>

#include "base/bytes.h"
#include "base/gbk.h"
#include "devserver/practice_chat.h"
#include "housing/mirv_homehandle.h"
#include "housing/windows/mirv_dialogs.h"
#include "housing/windows/mirv_homeatt.h"
#include "housing/windows/mirv_pickup.h"
#include "housing/windows/mirv_tradeans.h"
#include "player/zor_role.h"
#include "hud/zor_commandform.h"
#include "hud/zor_noteform.h"
#include "net/zor_comm.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;

int32_t HwSceneMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene && scene->sceneLoading == 0 ? scene->sceneNumber : 0;
}

std::pair<int32_t, int32_t> HwCentre(const Tzor_GrBasic& c) {
    const UiRect r = c.ScreenRect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool HwInputIn(uint8_t mode) {
    const auto* input = find<Tmirv_InPutForm>();
    const auto* home = find<Tmirv_homeHandle>();
    return input && input->visible && home && home->inputMode == mode;
}

// The rent offer the second player received: 188/11's body after its sub-code.
std::string HwOfferOf(const roadpeer::SecondPlayer& second) {
    for (const std::string& body : second.OfType(188))
        if (!body.empty() && body[0] == 11) return body.substr(1);
    return {};
}

struct HouseWindowsTwoClients : XvfbTwoClients {
    // Types into the housing input dialog in `mode` and confirms with Enter.
    void TypeInto(uint8_t mode, const std::string& text) {
        Then("the input dialog in mode " + std::to_string(mode), [mode] { return HwInputIn(mode); });
        Do("type " + text, [text] { PushText(text.c_str()); });
        Then("typed " + text, [text] { return the<Tmirv_InPutForm>().editor->Text() == text; });
        Do("Enter", [] { PushKey(SDLK_RETURN); });
    }
};

TEST_F(HouseWindowsTwoClients, OwnerPutsUpASignboardAndLetsTheHouse) {
    maxFrames = 6000;
    InGame();
    SecondLogsIn();
    Do("the house is given", [] { the<Tzor_Commute>().QueueMessage(std::string("\x02/ownhouse")); });
    Then("the server built it", [this] { return ServerLogged("/ownhouse -> "); });
    Do("to the village", [] { the<Tzor_SceneCtrl>().RequestSceneChange(21000, 910, 370, 0); });
    Then("the village with the house", [] {
        const auto* home = find<Tmirv_homeHandle>();
        return HwSceneMap() == 21000 && home && home->IsHouseBuilt(23003);
    });
    ClickLive("the house's door", [] {
        const auto& map = the<Tzor_MapCtrl>();
        return std::pair(970 - map.viewX, 215 - map.viewY);
    });
    Then("inside, as its owner", [] {
        const auto* home = find<Tmirv_homeHandle>();
        return HwSceneMap() == 23003 && home && home->ownerId == the<Tzor_ManManager>().ownId;
    });

    // The command panel's house command opens the attributes window.
    Do("the house command", [] { the<Tzor_CommandForm>().RunCommandRule(2022); });
    Then("the attributes window", [] {
        const auto* w = find<Tmirv_homeAttForm>();
        return w && w->visible;
    });

    // Signboard: the menu's second kind, then its name.
    ClickLive("the signboard button", [] { return HwCentre(*the<Tmirv_homeAttForm>().signButton); });
    Then("the signboard menu", [] {
        const auto* menu = find<Tmirv_PickUpForm>();
        return menu && menu->visible && menu->shownType == 2;
    });
    {
        // The menu closes on the press: the point is taken once.
        auto at = std::make_shared<std::pair<int32_t, int32_t>>();
        Do("2. the weapon shop's signboard: point", [at] {
            const auto& menu = the<Tmirv_PickUpForm>();
            const UiRect hit = menu.Lines()[1].hit;
            *at = {menu.left + hit.left + 6, menu.top + hit.top + 6};
            PushMove(at->first, at->second);
        });
        Do("2. the weapon shop's signboard: press", [at] { PushButton(true, at->first, at->second, SDL_BUTTON_LEFT); });
        Do("2. the weapon shop's signboard: release", [at] { PushButton(false, at->first, at->second, SDL_BUTTON_LEFT); });
    }
    TypeInto(4, "QLshop");
    Then("the signboard request", [this] { return ServerLogged("9e 09 02 51 4c 73 68 6f 70 -> bc 09"); });

    // Rent: the tenant's name (set as typed names are), then the price.
    ClickLive("the rent button", [] { return HwCentre(*the<Tmirv_homeAttForm>().rentButton); });
    Then("the tenant's name asked", [] { return HwInputIn(0); });
    Do("the second player's name", [this] { the<Tmirv_InPutForm>().editor->SetText(PracticeCharacterName(second.ownId)); });
    Do("Enter", [] { PushKey(SDLK_RETURN); });
    TypeInto(3, "5000");
    Then("the offer reaches the second player", [this] { return HwOfferOf(second).size() == 10; });
    Do("the offer's bytes", [this] {
        const std::string offer = HwOfferOf(second);
        // The ground floor 23003, the owner, the price 5000.
        EXPECT_EQ(offer.substr(0, 2), Raw({0xDB, 0x59}));
        EXPECT_EQ(bytes::GetI32(offer, 2), the<Tzor_ManManager>().ownId);
        EXPECT_EQ(offer.substr(6), Raw({0x88, 0x13, 0, 0}));
        EXPECT_TRUE(ServerLogged("9e 0b")) << "the rent request";
    });

    // The second player accepts the very offer.
    Do("the second player accepts", [this] { second.link.QueueMessage(Raw({158, 12}, HwOfferOf(second)) + Raw({1})); });
    Then("the server lets the house", [this] { return ServerLogged("9e 0c db 59"); });
    Then("the owner's client learns it", [this] {
        const auto* home = find<Tmirv_homeHandle>();
        if (!home) return false;
        for (const Rmirv_EmptySpace& r : home->plotRecords)
            if (r.plot == 2 && r.tenantId == second.ownId) return true;
        return false;
    });
    Run();
    if (HasFailure()) {
        if (const auto* notes = find<Tzor_NoteForm>())
            for (const auto& n : notes->notices) std::fprintf(stderr, "notice: %s\n", GbkToUtf8(n.text).c_str());
    }
    if (HasFailure())
        for (size_t i = serverLog.size() > 30 ? serverLog.size() - 30 : 0; i < serverLog.size(); ++i)
            std::fprintf(stderr, "%s\n", serverLog[i].c_str());
}

}  // namespace

namespace {

// The other side: the second player owns the house and offers it to the player in the window, who sees
// the answer window, accepts with OK, and keeps the money the server says is left.
TEST_F(HouseWindowsTwoClients, TenantAcceptsTheOfferInTheAnswerWindow) {
    maxFrames = 4000;
    auto before = std::make_shared<uint32_t>(0);
    InGame();
    SecondLogsIn();
    Do("the second player takes the house", [this] { second.link.QueueMessage(Raw({2}, "/ownhouse")); });
    Then("the server built it", [this] { return ServerLogged("#" + std::to_string(second.ownId) + " /ownhouse -> "); });
    Do("the second player offers it", [this, before] {
        *before = the<Tzor_Role>().Money();
        second.link.QueueMessage(Raw({2}, "/rentto " + std::to_string(the<Tzor_ManManager>().ownId) + " 5000"));
    });
    Then("the answer window shows the offer", [this] {
        const auto* w = find<Tmirv_TradeAnsForm>();
        return w && w->visible && w->price == 5000 && w->offererId == second.ownId &&
               w->offererName == PracticeCharacterName(second.ownId);
    });
    {
        auto at = std::make_shared<std::pair<int32_t, int32_t>>();
        Do("OK: point", [at] {
            *at = HwCentre(*the<Tmirv_TradeAnsForm>().okButton);
            PushMove(at->first, at->second);
        });
        Do("OK: press", [at] { PushButton(true, at->first, at->second, SDL_BUTTON_LEFT); });
        Do("OK: release", [at] { PushButton(false, at->first, at->second, SDL_BUTTON_LEFT); });
    }
    Then("the server lets the house", [this] { return ServerLogged("9e 0c db 59"); });
    Then("the purse the server sent", [before] { return the<Tzor_Role>().Money() == *before - 5000; });
    Do("the window is gone", [] { EXPECT_EQ(find<Tmirv_TradeAnsForm>(), nullptr); });
    Run();
    if (HasFailure())
        for (size_t i = serverLog.size() > 30 ? serverLog.size() - 30 : 0; i < serverLog.size(); ++i)
            std::fprintf(stderr, "%s\n", serverLog[i].c_str());
}

}  // namespace
