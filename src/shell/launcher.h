#pragma once
// The launcher's command line. The launcher starts the client with its start token, the gateway and
// the names shown in the caption, and may pass an account and a password for the login window.
#include <cstdint>
#include <string>
#include <string_view>

struct LauncherSettings {
    bool tokenAccepted = false;
    bool addressGiven = false;
    bool portGiven = false;
    std::string gatewayAddress;
    int32_t gatewayPort = 0;
    std::string loginServerName;
    std::string gatewayName;
    std::string account;
    std::string password;  // never logged; wiped by WipeLauncherPassword once the login window took it
    bool showAgreement = false;

    // The launcher was behind this start: token accepted, address and port given.
    bool Complete() const { return tokenAccepted && addressGiven && portGiven; }
};

// Walks argv[1..argc-1]; switches compare ignoring case and a switch with a value takes the next
// argument. `token` is the launcher's start token ([Launcher] Token). A port that is no decimal number
// raises ConvertError. The names and the account come in the locale's encoding and are kept as GBK.
// The value of "-password" is overwritten in argv once copied, so the password
// does not stay readable in the process's argument list.
LauncherSettings ParseCommandLine(int argc, char** argv, std::string_view token);

// The client's first step, at load before main and before any file is opened: the value of each
// "-password" is copied into the client's own memory and overwritten with '*' in the argument strings the
// system shows to every user (the process list, /proc/<pid>/cmdline); argv then points at the copy, which
// ParseCommandLine reads (and overwrites) as before.
void MaskPasswordArgument(int argc, char** argv);

// Overwrites the password in memory before it is dropped.
void WipeLauncherPassword(LauncherSettings& settings);
// Overwrites a secret's bytes, then empties it.
void WipeSecret(std::string& secret);
