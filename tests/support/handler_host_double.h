/*
 * Stands in for the handlers' host with a set of optional functions laid over another host. Each
 * override looks at its function at the moment of the call, so a test can set, replace or clear
 * one at any time after construction. Construction puts the double into the host slot and
 * destruction puts the earlier host back, so nested doubles form a chain that unanswered calls
 * walk down.
 */
#pragma once
// The handlers' host for a test: each method calls the function of its name when the test set one, else
// hands the call to the host beneath (the one given, else whatever was installed before this double, else
// the null host). Installed while it lives; the host before it comes back after.
#include <cstdint>
#include <functional>
#include <string>

#include "handlers/handler_host.h"

// The links to other hosts are plain pointers and nothing is owned, so those hosts must outlive
// the double. Nested doubles should go in the reverse order of their making, as scoped locals do
// by themselves.
struct HandlerHostDouble final : HandlerHost {
    // An empty function counts as not set. A set one replaces the host beneath for that call,
    // which then hears nothing of it unless the test's function passes it on.
    std::function<uint8_t()> currentStage;
    std::function<int32_t()> ownId;
    std::function<void(int32_t)> setOwnId;
    std::function<std::string()> loginAccount;
    std::function<void(bool)> setConnecting;
    std::function<void()> setEndedByServer;
    std::function<void()> leaveStage;
    std::function<void()> enterGameNext;
    std::function<void(uint8_t, const std::string&)> requestRoleSlot;
    std::function<std::string(uint8_t)> sendChecksumReport;
    std::function<void()> quitGame;
    std::function<void(const std::string&)> endGame;
    std::function<void()> sendStoredPasswords;
    std::function<void()> clearTables;
    std::function<void(int)> raiseServerKind;
    std::function<void(bool)> setDropLocked;
    std::function<void(int32_t)> setHandOverTicket;
    std::function<void(const std::string&)> setGatewayAddress;
    std::function<void(bool)> setInputLock;
    std::function<void(const std::string&, std::function<void()>)> showMessageThen;
    std::function<void(uint8_t)> storeLoginResult;
    std::function<void()> restoreLoginInput;
    std::function<void()> openVerificationWindow;
    std::function<void()> closeVerificationWindow;
    std::function<void()> showSecondPasswordWindow;
    std::function<void()> openTopUpWindow;
    std::function<void()> closePokeGame;
    std::function<void(bool)> nameCheckAnswered;
    std::function<void()> newBaseValues;
    std::function<bool(int32_t)> isBlocked;
    std::function<bool()> channel12On;
    std::function<std::string(const std::string&)> maskName;

    // Copying previous_ into beneath_ relies on previous_ being declared first, since members are
    // initialised in declaration order. The slot is read before Install; read afterwards, it would
    // give this double itself and forwarding would never end.
    HandlerHostDouble() : previous_(HandlerHostSlot().Installed()), beneath_(previous_) {
        HandlerHostSlot().Install(this);
    }
    // Here forwarding and restoring part ways: unanswered calls go to the given host, but
    // destruction still puts back the one that was in the slot.
    explicit HandlerHostDouble(HandlerHost& beneath) : previous_(HandlerHostSlot().Installed()), beneath_(&beneath) {
        HandlerHostSlot().Install(this);
    }
    // The slot is touched only while it still holds this double. If another host has been
    // installed since, that one stays in place.
    ~HandlerHostDouble() override {
        if (HandlerHostSlot().Installed() == this) HandlerHostSlot().Install(previous_);
    }
    // The slot is given this object's own address, so a copy would carry the same functions and
    // links without being installed.
    HandlerHostDouble(const HandlerHostDouble&) = delete;
    HandlerHostDouble& operator=(const HandlerHostDouble&) = delete;

    uint8_t CurrentStage() const override { return currentStage ? currentStage() : Beneath().CurrentStage(); }
    int32_t OwnId() const override { return ownId ? ownId() : Beneath().OwnId(); }
    // The conditional evaluates only the chosen arm, so exactly one of the test's function and the
    // host beneath gets the call.
    void SetOwnId(int32_t id) override { setOwnId ? setOwnId(id) : Beneath().SetOwnId(id); }
    std::string LoginAccount() const override { return loginAccount ? loginAccount() : Beneath().LoginAccount(); }
    void SetConnecting(bool on) override { setConnecting ? setConnecting(on) : Beneath().SetConnecting(on); }
    void SetEndedByServer() override { setEndedByServer ? setEndedByServer() : Beneath().SetEndedByServer(); }
    void LeaveStage() override { leaveStage ? leaveStage() : Beneath().LeaveStage(); }
    void EnterGameNext() override { enterGameNext ? enterGameNext() : Beneath().EnterGameNext(); }
    void RequestRoleSlot(uint8_t slot, const std::string& text) override {
        requestRoleSlot ? requestRoleSlot(slot, text) : Beneath().RequestRoleSlot(slot, text);
    }
    std::string SendChecksumReport(uint8_t mode) override {
        return sendChecksumReport ? sendChecksumReport(mode) : Beneath().SendChecksumReport(mode);
    }
    void QuitGame() override { quitGame ? quitGame() : Beneath().QuitGame(); }
    void EndGame(const std::string& text) override { endGame ? endGame(text) : Beneath().EndGame(text); }
    void SendStoredPasswords() override {
        sendStoredPasswords ? sendStoredPasswords() : Beneath().SendStoredPasswords();
    }
    void ClearTables() override { clearTables ? clearTables() : Beneath().ClearTables(); }
    void RaiseServerKind(int flag) override { raiseServerKind ? raiseServerKind(flag) : Beneath().RaiseServerKind(flag); }
    void SetDropLocked(bool on) override { setDropLocked ? setDropLocked(on) : Beneath().SetDropLocked(on); }
    void SetHandOverTicket(int32_t t) override { setHandOverTicket ? setHandOverTicket(t) : Beneath().SetHandOverTicket(t); }
    void SetGatewayAddress(const std::string& a) override {
        setGatewayAddress ? setGatewayAddress(a) : Beneath().SetGatewayAddress(a);
    }
    void SetInputLock(bool on) override { setInputLock ? setInputLock(on) : Beneath().SetInputLock(on); }
    // Moving `then` in both arms is fine because only one arm runs. When the test's function is
    // set, the continuation runs only if that function calls it, so a test can hold it back or
    // drop it.
    void ShowMessageThen(const std::string& text, std::function<void()> then) override {
        showMessageThen ? showMessageThen(text, std::move(then)) : Beneath().ShowMessageThen(text, std::move(then));
    }
    void StoreLoginResult(uint8_t code) override {
        storeLoginResult ? storeLoginResult(code) : Beneath().StoreLoginResult(code);
    }
    void RestoreLoginInput() override { restoreLoginInput ? restoreLoginInput() : Beneath().RestoreLoginInput(); }
    void OpenVerificationWindow() override {
        openVerificationWindow ? openVerificationWindow() : Beneath().OpenVerificationWindow();
    }
    void CloseVerificationWindow() override {
        closeVerificationWindow ? closeVerificationWindow() : Beneath().CloseVerificationWindow();
    }
    void ShowSecondPasswordWindow() override {
        showSecondPasswordWindow ? showSecondPasswordWindow() : Beneath().ShowSecondPasswordWindow();
    }
    void OpenTopUpWindow() override { openTopUpWindow ? openTopUpWindow() : Beneath().OpenTopUpWindow(); }
    void ClosePokeGame() override { closePokeGame ? closePokeGame() : Beneath().ClosePokeGame(); }
    void NameCheckAnswered(bool taken) override {
        nameCheckAnswered ? nameCheckAnswered(taken) : Beneath().NameCheckAnswered(taken);
    }
    void NewBaseValues() override { newBaseValues ? newBaseValues() : Beneath().NewBaseValues(); }
    bool IsBlocked(int32_t id) const override { return isBlocked ? isBlocked(id) : Beneath().IsBlocked(id); }
    bool Channel12On() const override { return channel12On ? channel12On() : Beneath().Channel12On(); }
    std::string MaskName(const std::string& name) const override {
        return maskName ? maskName(name) : Beneath().MaskName(name);
    }

private:
    // This is the single place where a missing host is turned into the null host, so the overrides
    // can call through the reference without a check.
    HandlerHost& Beneath() const { return beneath_ ? *beneath_ : none_; }

    // What the slot held before this double, possibly null; used for restoring.
    HandlerHost* previous_;
    HandlerHost* beneath_;
    // Mutable because Beneath is const, so that the const overrides can use it, yet hands out a
    // non-const reference.
    mutable NullHandlerHost none_;
};
