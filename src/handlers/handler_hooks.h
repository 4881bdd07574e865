#pragma once
// What the incoming-message handlers reach above their layer: the stage controller's connection record
// and stage machine, the login stage's windows and the per-character options. app/ wires the slots at
// start-up; an empty slot does nothing (a test wires only what it watches).
#include <cstdint>
#include <functional>
#include <string>

struct HandlerHooks {
    // ---- the stage controller ----
    std::function<uint8_t()> currentStage;
    std::function<int32_t()> ownId;
    std::function<void(int32_t id)> setOwnId;
    // On: the connect start becomes FrameTick, so the login time-out runs anew.
    std::function<void(bool on)> setConnecting;
    std::function<void()> setEndedByServer;
    std::function<void()> leaveStage;
    // Next stage := game and the new-character stage is skipped.
    std::function<void()> enterGameNext;
    std::function<void(uint8_t slot, const std::string& text)> requestRoleSlot;
    // The data-file checksum report of one mode, built and sent.
    std::function<std::string(uint8_t mode)> sendChecksumReport;
    std::function<void()> quitGame;
    // The game ends with this message by the controller's rule (automatic reconnection may close at once).
    std::function<void(const std::string& text)> endGame;
    // The change-password request with the stored login password and the two second-password texts.
    std::function<void()> sendStoredPasswords;
    std::function<void()> clearTables;
    std::function<void(int flag)> raiseServerKind;  // 1..4
    std::function<void(bool on)> setDropLocked;
    std::function<void(uint8_t count)> setCombatOverflow;
    // ---- the server hand-over ----
    std::function<void(int32_t ticket)> setHandOverTicket;
    std::function<void(const std::string& address)> setGatewayAddress;
    std::function<void(bool on)> setInputLock;
    // ---- windows ----
    // The shared message box; `then` runs when OK closes it.
    std::function<void(const std::string& text, std::function<void()> then)> showMessageThen;
    std::function<void(uint8_t code)> storeLoginResult;
    std::function<void()> restoreLoginInput;        // the login box's OK
    std::function<void()> openVerificationWindow;   // made and registered when missing
    std::function<void()> closeVerificationWindow;  // closed and its global cleared
    std::function<void()> showSecondPasswordWindow; // login window hidden, second-password editor focused
    std::function<void()> openTopUpWindow;          // login window queued for hiding, top-up window opened
    std::function<void()> closePokeGame;
    // The creation window's name check was answered (message 32 in the new-character stage): taken, or
    // free (then the creation request goes out).
    std::function<void(bool taken)> nameCheckAnswered;
    // New attribute base values arrived (message 118 code 3); they are in TheLoginRecord() already.
    std::function<void()> newBaseValues;
    // ---- the per-character options ----
    std::function<bool(int32_t id)> isBlocked;
    std::function<bool()> channel12On;
    std::function<std::string(const std::string& name)> maskName;
};

// The one set of slots the handlers use.
HandlerHooks& Hooks();

// Calls a slot when it is wired.
template <class F, class... A> void CallHook(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}
