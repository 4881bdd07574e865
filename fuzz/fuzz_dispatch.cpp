// The routing table and the handlers it reaches, over any sequence of messages: each message is a type
// byte, a 16-bit little-endian body length and the body (cut short at the end of the input). Every
// message runs in its own guard as the stage controller's tick runs it; a handler may drop its message
// with an error but never read past its body, throw anything but a client error, or stop the messages
// after it from being handled.
#include <cstddef>
#include <cstdint>
#include <string>

#include "handlers/routing.h"
#include "base/global.h"
#include "handlers/account.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "support/handler_host_double.h"
#include "support/message_windows.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_scene.h"

namespace {

struct World {
    WireFakeLink link;
    int32_t own = 10001;
    HandlerHostDouble host;
    World() {
        MakeMessageWindows(link);
        make<Tzor_MenuHandler>();  // windows the messages open register with it, as in the client
        make<Tzor_Role>();
        make<Tzor_SceneCtrl>();
        auto& players = make<Tzor_PlayerManager>();
        for (int32_t id : {10001, 5001, 5002}) players.GetPlayer(players.AddPlayer(id))->name = "p" + std::to_string(id);
        HandlerHostDouble& h = host;
        h.ownId = [this] { return own; };
        h.setOwnId = [this](int32_t id) { own = id; };
        h.currentStage = [] { return uint8_t{3}; };
        h.isBlocked = [](int32_t id) { return id == 5002; };
        h.channel12On = [] { return true; };
        h.sendChecksumReport = [](uint8_t mode) { return std::string(68, char(mode)); };
        h.showMessageThen = [](const std::string&, std::function<void()> then) {
            if (then) then();
        };
    }
    // Nothing one input leaves behind grows across inputs.
    void Settle() {
        the<Tzor_Commute>().ClearSendLists();
        the<Tzor_NoteForm>().chatLines.clear();
        the<Tzor_NoteForm>().notices.clear();
        TheLoginRecord() = LoginRecord{};
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    size_t at = 0;
    while (at < size) {
        const uint8_t type = data[at++];
        size_t length = 0;
        if (at < size) length = data[at++];
        if (at < size) length |= size_t{data[at++]} << 8;
        if (length > size - at) length = size - at;
        // An exact-size copy, so that a read past the body is caught.
        const std::string body(reinterpret_cast<const char*>(data + at), length);
        at += length;
        DispatchGuarded(type, body);
    }
    world.Settle();
    return 0;
}
