#pragma once
// A construction model with a sender, a role, the own character and the windows it drives (the building
// panel, the ship item window, the control panel it stands in for, the shared question): what the ship
// construction tests share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "sea/build_ship.h"
#include "hud/zor_controlform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "sea/windows/build_stock.h"
#include "sea/windows/do_ship_item.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace bsfix {

constexpr int32_t OwnId = 700, OtherId = 701;

inline ShipItemRecord Item(uint8_t id, uint8_t fitting, const std::string& name = "part") {
    ShipItemRecord r;
    r.id = id;
    r.name = name;
    r.durability = 50;
    r.fittingClass = fitting;
    return r;
}

inline std::string Body(uint8_t sub, const std::string& rest = {}) { return std::string(1, static_cast<char>(sub)) + rest; }
inline std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}
inline std::string I32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

struct BuildShipTest : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_OKCancelForm> ask;
    Made<Tzor_ControlForm> hud;
    Made<TDask_BuildShip> model;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        FrameTick = 1000;
        windows->AddForm(&*ask);
        ask->SetVisible(false);
        windows->AddForm(&*hud);
        men->ownId = OwnId;
        men->AddMan(OwnId);
        players->AddPlayer(OwnId);
        players->AddPlayer(OtherId);
        players->GetPlayer(players->IndexOfId(OwnId))->name = "own";
        players->GetPlayer(players->IndexOfId(OtherId))->name = "other";
        scene->sceneKind = 1;
        model->shipItems = {Item(11, 1), Item(12, 1), Item(15, 1), Item(21, 2), Item(23, 2), Item(61, 6),
                            Item(62, 6), Item(100, 6), Item(104, 6), Item(105, 6), Item(10, 1)};
    }
    void TearDown() override {
        if (auto* item = find<TDask_DoShipItem>()) item->Close();
        if (auto* panel = find<TDask_BuildStock>()) panel->Close();
        windows->ProcessQueues();
        windows->RemoveForm(&*hud);
        windows->RemoveForm(&*ask);
        PendingShipValue() = 0;
    }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    TDask_BuildShip& M() { return *model; }
    // The shown state of the windows once the window manager has run its show and hide queues.
    bool HudShown() {
        windows->ProcessQueues();
        return hud->visible;
    }
    TDask_BuildStock* Panel() { return find<TDask_BuildStock>(); }
    bool Asking() const { return windows->modalWindow == &*ask && ask->visible; }

    // The own character as captain of a type-6 ship at berth 3, in the scene.
    void EnterAsCaptain(const std::string& installed = {}, uint8_t type = 6) {
        M().captainId = OwnId;
        M().HandleMessage(Body(4, Bytes({3, type, 4}) + "Wave" + installed));
        Sent();
    }
    void Stock(const std::vector<std::pair<int, int>>& parts) {
        std::string s;
        for (auto [id, value] : parts) s += Bytes({id, value});
        M().HandleMessage(Body(6, s));
    }
    // The ids of each page in order, up to the last page in use.
    std::vector<std::vector<int>> Pages() {
        std::vector<std::vector<int>> out;
        for (int32_t page = 1; page <= TDask_BuildShip::Pages; ++page) {
            std::vector<int> ids;
            for (int32_t place = 1; place <= TDask_BuildShip::PagePlaces; ++place)
                if (M().Stock(page, place).filled) ids.push_back(M().Stock(page, place).partId);
            out.push_back(ids);
        }
        while (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    }
};

}  // namespace bsfix
