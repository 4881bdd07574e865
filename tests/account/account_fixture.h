#pragma once
// The account windows' bench: the window bench (manual clock, recording painter, window manager), the
// message box registered as the start-up registers it, a transport over a fake socket with the message
// builder (what the windows send stays in the send lists), and the account hooks recording what the
// windows hand to the stage controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/account_hooks.h"
#include "account/zor_dialogs.h"
#include "base/global.h"
#include "base/random.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "ui/ui_fixture.h"
#include "support/byte_list.h"

namespace accounttest {

inline std::string B(std::initializer_list<int> v) { return fixtures::ByteList(v); }

class AccountBench : public uitest::UiBench {
protected:
    AccountBench() {
        SeedClientRandom(7);
        manager->AddForm(&make<Tzor_MessageForm>());
        the<Tzor_MessageForm>().SetVisible(false);
        AccountHooks& a = TheAccountHooks();
        a = AccountHooks{};
        a.launcherAccount = [this] { return launcherAccount; };
        a.takeLauncherPassword = [this] { return std::exchange(launcherPassword, std::string()); };
        a.launcherGatewayAddress = [] { return std::string("10.1.2.3.4.5.6.7.8.9"); };
        a.launcherGatewayPort = [] { return 6666; };
        a.setGateway = [this](const std::string& address, int32_t port) {
            calls.push_back("gateway " + address + ":" + std::to_string(port));
        };
        a.connectAndLogin = [this](const std::string& account, const std::string& password) {
            calls.push_back("connect " + account + " " + password);
        };
        a.loginAgain = [this](const std::string& account, const std::string& password) {
            calls.push_back("again " + account + " " + password);
        };
        a.storeResumeAddress = [this](const std::string& address) { calls.push_back("resume " + address); };
        a.loginFile = [this](uint8_t mode) { calls.push_back("login file " + std::to_string(mode)); };
        a.closeGame = [this] { calls.push_back("close game"); };
        a.quitGame = [this] { calls.push_back("quit game"); };
        a.setPassword = [this](const std::string& t) { calls.push_back("password " + t); };
        a.setSecondPassword = [this](const std::string& t) { calls.push_back("second password " + t); };
        a.storedAccount = [] { return std::string("PLAYER01"); };
        a.baseValues = [this] { return baseValues; };
        a.serverKinds = [this] { return serverKinds; };
        a.requestNameCheck = [this](const std::string& name) { calls.push_back("name check " + name); };
        a.hasForbiddenWord = [this](const std::string& t) { return t.find(forbidden) != std::string::npos; };
    }
    ~AccountBench() override {
        TheAccountHooks() = AccountHooks{};
        manager->RemoveForm(find<Tzor_MessageForm>());
        destroy<Tzor_MessageForm>();
    }

    // Every message queued so far, priority list first.
    std::vector<std::string> Queued() const { return state.Outgoing(); }
    std::string Last() const { return state.LastOutgoing(); }
    Tzor_MessageForm& Box() { return the<Tzor_MessageForm>(); }
    // The pressed frames end and the queued hides, shows and frees are carried out.
    void Settle() {
        Advance(251);
        Frame(0, 0);
        manager->ProcessQueues();
    }

    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView state{*commute};
    Made<Tzor_MsgSender> sender{5000u};
    std::string launcherAccount = "player01";
    std::string launcherPassword;
    std::array<uint8_t, 7> baseValues{5, 6, 7, 8, 9, 10, 11};
    std::array<uint8_t, 4> serverKinds{};
    std::string forbidden = "\x01never";
    std::vector<std::string> calls;
};

}  // namespace accounttest
