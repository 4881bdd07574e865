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

class Tzor_Editor;

struct AccountHooks {
    // ---- the launcher's command line ----
    std::function<std::string()> launcherAccount;
    // The launcher's password, handed over once: the slot wipes its own copy after the first call.
    std::function<std::string()> takeLauncherPassword;
    std::function<std::string()> launcherGatewayAddress;
    std::function<int32_t()> launcherGatewayPort;

    // ---- the stage controller ----
    std::function<void(const std::string& address, int32_t port)> setGateway;
    std::function<void(const std::string& account, const std::string& password)> connectAndLogin;
    std::function<void(const std::string& account, const std::string& password)> loginAgain;
    // The resume record's copy of the gateway address (at most 15 characters).
    std::function<void(const std::string& address)> storeResumeAddress;
    // The remembered-login file: mode 1 opens it, mode 2 empties it (nothing is read or written).
    std::function<void(uint8_t mode)> loginFile;
    // Link down and the program closed, credentials wiped (the login window's Exit).
    std::function<void()> closeGame;
    // The game ends (the real-name window's minor verdict).
    std::function<void()> quitGame;
    // The first-login window's choices (kept for the server's message 22 result 2).
    std::function<void(const std::string& text)> setPassword;
    std::function<void(const std::string& text)> setSecondPassword;
    // The stored account (the password change names it, message 20).
    std::function<std::string()> storedAccount;

    // ---- character creation ----
    // The seven attribute base values of the login answer or of the last re-roll answer.
    std::function<std::array<uint8_t, 7>()> baseValues;
    // The main window's four server-kind flags: [0] any other kind, [1] kind 2, [2] kind 3, [3] kind 4.
    std::function<std::array<uint8_t, 4>()> serverKinds;
    // The name check: the name is stored for the pending slot and message 32 is sent.
    std::function<void(const std::string& name)> requestNameCheck;
    // The name holds a word of the forbidden-word list (false without testing for server kinds 3 and 4).
    std::function<bool(const std::string& text)> hasForbiddenWord;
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
