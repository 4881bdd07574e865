#pragma once
// The shipyard's bench: the window manager with the shared dialogs and the shared list window, the
// transport over a fake link, the own role and character, captured notices, and the harbour wiring in
// place as the client wires it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "account/dask_form.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "sea/windows/harbour_session.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "sea/shipyard_shared.h"
#include "sea/windows/do_new_boat.h"
#include "sea/windows/main_sel_form.h"
#include "sea/windows/sel_rebuild_ship.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "platform/codepage.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_manmanager.h"

namespace harbourtest {

constexpr int32_t OwnId = 4321;

inline std::string Gbk(const char* utf8) { return platform::Utf8ToGbk(utf8); }

// A request as the transport queues it: 156, the sub-code, the payload.
inline std::string Ship(uint8_t sub, const std::string& payload = {}) {
    return std::string{static_cast<char>(156), static_cast<char>(sub)} + payload;
}

inline std::string MarketRecord(uint8_t id, uint8_t kind, int32_t price, const std::string& name) {
    std::string r{static_cast<char>(id), static_cast<char>(kind)};
    bytes::PutI32(r, price);
    r.push_back(static_cast<char>(name.size()));
    return r + name;
}

struct HarbourBench : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_OKCancelForm> ask;
    Made<Tzor_TextInputForm> input;
    Made<TDask_Form> list;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    std::vector<std::string> refusedNames;

    HarbourBench() {
        for (Tzor_Form* f : Shared()) {
            manager->AddForm(f);
            f->SetVisible(false);
        }
        men->ownId = OwnId;
        role->SetOwnId(OwnId);
        players->AddPlayer(OwnId);
        men->AddMan(OwnId);
        AttachHarbour();
        TheShipyardWindowHooks().acceptableName = [this](const std::string& name) {
            return std::find(refusedNames.begin(), refusedNames.end(), name) == refusedNames.end();
        };
        PendingShipValue() = 0;
    }
    ~HarbourBench() override {
        if (auto* w = find<TDask_SelReBuildShip>()) w->Close();
        if (auto* w = find<TDask_MainSelForm>()) w->Close();
        if (auto* w = find<TDask_DoNewBoat>()) w->Close();
        manager->ProcessQueues();
        DetachHarbour();
        TheShipyardWindowHooks() = ShipyardWindowHooks{};
        PendingShipValue() = 0;
        for (Tzor_Form* f : Shared()) manager->RemoveForm(f);
    }
    std::vector<Tzor_Form*> Shared() { return {&*ask, &*input, &*list}; }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    void SetMoney(int64_t money) { role->SetAttribute(60, money); }
    bool IsModal(Tzor_GrBasic* w) const { return manager->modal && manager->modalWindow == w; }
    // Answers the shared input dialog as a player typing the text and pressing OK.
    void Type(const std::string& text) {
        input->editor->SetText(text);
        input->OK();
    }
};

}  // namespace harbourtest
