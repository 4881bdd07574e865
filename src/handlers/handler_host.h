#pragma once
// What the incoming-message handlers need above their layer: the stage controller's connection record
// and stage machine, the server hand-over, the login stage's windows and the per-character options.
// app/ installs the client's host at start-up; before that, after shutdown and in a test that installs
// none, the handlers talk to NullHandlerHost, which changes nothing and answers "nothing there".
#include <cstdint>
#include <functional>
#include <string>

#include "base/hook.h"

class HandlerHost {
public:
    virtual ~HandlerHost() = default;

    // ---- the stage controller ----
    virtual uint8_t CurrentStage() const = 0;
    virtual int32_t OwnId() const = 0;
    virtual void SetOwnId(int32_t id) = 0;
    // The account the player logged in with.
    virtual std::string LoginAccount() const = 0;
    // On: the connect start becomes FrameTick, so the login time-out runs anew.
    virtual void SetConnecting(bool on) = 0;
    virtual void SetEndedByServer() = 0;
    virtual void LeaveStage() = 0;
    // Next stage := game and the new-character stage is skipped.
    virtual void EnterGameNext() = 0;
    virtual void RequestRoleSlot(uint8_t slot, const std::string& text) = 0;
    // The data-file checksum report of one mode, built and sent; the report made.
    virtual std::string SendChecksumReport(uint8_t mode) = 0;
    virtual void QuitGame() = 0;
    // The game ends with this message by the controller's rule (automatic reconnection may close at once).
    virtual void EndGame(const std::string& text) = 0;
    // The change-password request with the stored login password and the two second-password texts.
    virtual void SendStoredPasswords() = 0;
    // The directories earlier messages filled belong to the link that ended.
    virtual void ClearTables() = 0;
    virtual void RaiseServerKind(int flag) = 0;  // 1..4
    virtual void SetDropLocked(bool on) = 0;

    // ---- the server hand-over ----
    virtual void SetHandOverTicket(int32_t ticket) = 0;
    virtual void SetGatewayAddress(const std::string& address) = 0;
    virtual void SetInputLock(bool on) = 0;

    // ---- windows ----
    // The shared message box; `then` runs when OK closes it.
    virtual void ShowMessageThen(const std::string& text, std::function<void()> then) = 0;
    virtual void StoreLoginResult(uint8_t code) = 0;
    virtual void RestoreLoginInput() = 0;         // the login box's OK
    virtual void OpenVerificationWindow() = 0;    // made and registered when missing
    virtual void CloseVerificationWindow() = 0;   // closed and its global cleared
    virtual void ShowSecondPasswordWindow() = 0;  // login window hidden, second-password editor focused
    virtual void OpenTopUpWindow() = 0;           // login window queued for hiding, top-up window opened
    virtual void ClosePokeGame() = 0;
    // The creation window's name check was answered (message 32 in the new-character stage): taken, or
    // free (then the creation request goes out).
    virtual void NameCheckAnswered(bool taken) = 0;
    // New attribute base values arrived (message 118 code 3); they are in TheLoginRecord() already.
    virtual void NewBaseValues() = 0;

    // ---- the per-character options ----
    virtual bool IsBlocked(int32_t id) const = 0;
    virtual bool Channel12On() const = 0;
    // A sender's name as the chat log shows it.
    virtual std::string MaskName(const std::string& name) const = 0;
};

// No stage, no windows, no options: every command does nothing, the stage is 0, the own id 0, nobody is
// blocked, channel 12 is off, a box is never shown (so its `then` never runs), a report is empty and a
// name stays as it is.
class NullHandlerHost final : public HandlerHost {
public:
    uint8_t CurrentStage() const override { return 0; }
    int32_t OwnId() const override { return 0; }
    void SetOwnId(int32_t) override {}
    std::string LoginAccount() const override { return {}; }
    void SetConnecting(bool) override {}
    void SetEndedByServer() override {}
    void LeaveStage() override {}
    void EnterGameNext() override {}
    void RequestRoleSlot(uint8_t, const std::string&) override {}
    std::string SendChecksumReport(uint8_t) override { return {}; }
    void QuitGame() override {}
    void EndGame(const std::string&) override {}
    void SendStoredPasswords() override {}
    void ClearTables() override {}
    void RaiseServerKind(int) override {}
    void SetDropLocked(bool) override {}
    void SetHandOverTicket(int32_t) override {}
    void SetGatewayAddress(const std::string&) override {}
    void SetInputLock(bool) override {}
    void ShowMessageThen(const std::string&, std::function<void()>) override {}
    void StoreLoginResult(uint8_t) override {}
    void RestoreLoginInput() override {}
    void OpenVerificationWindow() override {}
    void CloseVerificationWindow() override {}
    void ShowSecondPasswordWindow() override {}
    void OpenTopUpWindow() override {}
    void ClosePokeGame() override {}
    void NameCheckAnswered(bool) override {}
    void NewBaseValues() override {}
    bool IsBlocked(int32_t) const override { return false; }
    bool Channel12On() const override { return false; }
    std::string MaskName(const std::string& name) const override { return name; }
};

// The slot ("HandlerHost") app/ installs the client's host in.
HostSlot<HandlerHost>& HandlerHostSlot();
// The installed host, or the null one (noted once as not wired).
inline HandlerHost& TheHandlerHost() { return HandlerHostSlot().Get(); }
