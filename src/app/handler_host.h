#pragma once
// The client's answer to what the incoming-message handlers need (handlers/handler_host.h): the stage
// controller, the main window's edition flags and hand-over ticket, the options and the login stage's
// windows, each looked up when a handler asks, so a part not made yet is simply passed over.
#include "handlers/handler_host.h"

class TForm1;

class ClientHandlerHost final : public HandlerHost {
public:
    // Without a main window (a test of the login windows) the edition flags and the ticket are not kept.
    explicit ClientHandlerHost(TForm1* form) : form_(form) {}

    uint8_t CurrentStage() const override;
    int32_t OwnId() const override;
    void SetOwnId(int32_t id) override;
    std::string LoginAccount() const override;
    void SetConnecting(bool on) override;
    void SetEndedByServer() override;
    void LeaveStage() override;
    void EnterGameNext() override;
    void RequestRoleSlot(uint8_t slot, const std::string& text) override;
    std::string SendChecksumReport(uint8_t mode) override;
    void QuitGame() override;
    void EndGame(const std::string& text) override;
    void SendStoredPasswords() override;
    void ClearTables() override;
    void RaiseServerKind(int flag) override;
    void SetDropLocked(bool on) override;
    void SetHandOverTicket(int32_t ticket) override;
    void SetGatewayAddress(const std::string& address) override;
    void SetInputLock(bool on) override;
    void ShowMessageThen(const std::string& text, std::function<void()> then) override;
    void StoreLoginResult(uint8_t code) override;
    void RestoreLoginInput() override;
    void OpenVerificationWindow() override;
    void CloseVerificationWindow() override;
    void ShowSecondPasswordWindow() override;
    void OpenTopUpWindow() override;
    void ClosePokeGame() override;
    void NameCheckAnswered(bool taken) override;
    void NewBaseValues() override;
    bool IsBlocked(int32_t id) const override;
    bool Channel12On() const override;
    std::string MaskName(const std::string& name) const override;

private:
    TForm1* form_;
};
