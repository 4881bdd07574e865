#pragma once
// A handlers' host whose every method the test watches writes to a record the test reads; the host and
// the login record go at the end.
#include <string>
#include <utility>
#include <vector>

#include "base/gbk.h"
#include "handlers/account.h"
#include "support/handler_host_double.h"

struct HookRecorder {
    HandlerHostDouble host;
    std::vector<std::string> boxes;
    std::vector<std::function<void()>> boxThen;
    int32_t own = 0;
    int connecting = -1;
    bool ended = false;
    int leaves = 0, gameNext = 0, quits = 0, restores = 0, verifyOpen = 0, verifyClose = 0;
    int secondPassword = 0, topUp = 0, storedPasswords = 0, clearTables = 0;
    uint8_t stage = 1;
    std::vector<std::pair<int, std::string>> slots;
    std::vector<int> serverKinds;
    std::vector<int> results;
    std::vector<std::string> endGame;
    std::vector<int32_t> tickets;
    std::vector<std::string> gateways;
    int inputLock = -1;
    std::vector<int32_t> blocked;
    bool channel12 = false;
    int dropLocked = -1;

    HookRecorder() {
        HandlerHostDouble& h = host;
        h.currentStage = [this] { return stage; };
        h.ownId = [this] { return own; };
        h.setOwnId = [this](int32_t id) { own = id; };
        h.setConnecting = [this](bool on) { connecting = on; };
        h.setEndedByServer = [this] { ended = true; };
        h.leaveStage = [this] { ++leaves; };
        h.enterGameNext = [this] { ++gameNext; };
        h.requestRoleSlot = [this](uint8_t slot, const std::string& text) { slots.emplace_back(slot, text); };
        h.sendChecksumReport = [](uint8_t mode) { return std::string(4, char('0' + mode)); };
        h.quitGame = [this] { ++quits; };
        h.endGame = [this](const std::string& t) { endGame.push_back(t); };
        h.sendStoredPasswords = [this] { ++storedPasswords; };
        h.clearTables = [this] { ++clearTables; };
        h.raiseServerKind = [this](int k) { serverKinds.push_back(k); };
        h.setHandOverTicket = [this](int32_t t) { tickets.push_back(t); };
        h.setGatewayAddress = [this](const std::string& a) { gateways.push_back(a); };
        h.setInputLock = [this](bool on) { inputLock = on; };
        h.showMessageThen = [this](const std::string& t, std::function<void()> then) {
            boxes.push_back(t);
            boxThen.push_back(std::move(then));
        };
        h.storeLoginResult = [this](uint8_t c) { results.push_back(c); };
        h.restoreLoginInput = [this] { ++restores; };
        h.openVerificationWindow = [this] { ++verifyOpen; };
        h.closeVerificationWindow = [this] { ++verifyClose; };
        h.showSecondPasswordWindow = [this] { ++secondPassword; };
        h.openTopUpWindow = [this] { ++topUp; };
        h.isBlocked = [this](int32_t id) {
            for (int32_t b : blocked)
                if (b == id) return true;
            return false;
        };
        h.channel12On = [this] { return channel12; };
        h.setDropLocked = [this](bool on) { dropLocked = on; };
    }
    ~HookRecorder() { TheLoginRecord() = LoginRecord{}; }
    HookRecorder(const HookRecorder&) = delete;
    HookRecorder& operator=(const HookRecorder&) = delete;
};
