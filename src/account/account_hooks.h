#pragma once
// What the login stage's windows reach above their layer: the stage controller's connection, stored
// credentials and the values of the login answer, and the launcher's command line. app/ wires the slots
// when the login stage's windows are made; an empty slot does nothing or answers empty (a test wires only
// what it watches).
//
// Passwords pass through these slots and nowhere else: no slot logs what it is given.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

class Tzor_Editor;

struct AccountHooks {
    // ---- the launcher's command line ----
    Hook<std::string()> launcherAccount{"AccountHooks.launcherAccount"};
    // The launcher's password, handed over once: the slot wipes its own copy after the first call.
    Hook<std::string()> takeLauncherPassword{"AccountHooks.takeLauncherPassword"};
    Hook<std::string()> launcherGatewayAddress{"AccountHooks.launcherGatewayAddress"};
    Hook<int32_t()> launcherGatewayPort{"AccountHooks.launcherGatewayPort"};

    // ---- the stage controller ----
    Hook<void(const std::string& address, int32_t port)> setGateway{"AccountHooks.setGateway"};
    Hook<void(const std::string& account, const std::string& password)> connectAndLogin{"AccountHooks.connectAndLogin"};
    Hook<void(const std::string& account, const std::string& password)> loginAgain{"AccountHooks.loginAgain"};
    // The resume record's copy of the gateway address (at most 15 characters).
    Hook<void(const std::string& address)> storeResumeAddress{"AccountHooks.storeResumeAddress"};
    // The remembered-login file: mode 1 opens it, mode 2 empties it (nothing is read or written).
    Hook<void(uint8_t mode)> loginFile{"AccountHooks.loginFile"};
    // Link down and the program closed, credentials wiped (the login window's Exit).
    Hook<void()> closeGame{"AccountHooks.closeGame"};
    // The game ends (the real-name window's minor verdict).
    Hook<void()> quitGame{"AccountHooks.quitGame"};
    // The first-login window's choices (kept for the server's message 22 result 2).
    Hook<void(const std::string& text)> setPassword{"AccountHooks.setPassword"};
    Hook<void(const std::string& text)> setSecondPassword{"AccountHooks.setSecondPassword"};
    // The stored account (the password change names it, message 20).
    Hook<std::string()> storedAccount{"AccountHooks.storedAccount"};

    // ---- character creation ----
    // The seven attribute base values of the login answer or of the last re-roll answer.
    Hook<std::array<uint8_t, 7>()> baseValues{"AccountHooks.baseValues"};
    // The main window's four server-kind flags: [0] any other kind, [1] kind 2, [2] kind 3, [3] kind 4.
    Hook<std::array<uint8_t, 4>()> serverKinds{"AccountHooks.serverKinds"};
    // The name check: the name is stored for the pending slot and message 32 is sent.
    Hook<void(const std::string& name)> requestNameCheck{"AccountHooks.requestNameCheck"};
    // The name holds a word of the forbidden-word list (false without testing for server kinds 3 and 4).
    Hook<bool(const std::string& text)> hasForbiddenWord{"AccountHooks.hasForbiddenWord"};
};

AccountHooks& TheAccountHooks();

// Overwrites a secret's bytes before emptying it, so a typed password does not stay in freed memory.
void WipeText(std::string& text);
// Wipes every copy of the editor's text (stored, shown, pending, the mask of a password editor) and
// clears it.
void WipeEditor(Tzor_Editor& editor);
// The system's upper-casing of the code page: a..z become A..Z, double-byte characters stay whole.
std::string UpperText(const std::string& text);
// A text of 0x20 or below is refused: not empty, every byte of 0x80 or above starts a two-byte character
// (both skipped and accepted), every other byte above 0x20. Used by the first-login window and the
// creation window.
bool IsPrintableText(const std::string& text);

// Wipes the text when the scope ends, however it ends.
class WipeOnExit {
public:
    explicit WipeOnExit(std::string& text) : text_(text) {}
    ~WipeOnExit() { WipeText(text_); }
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;

private:
    std::string& text_;
};
