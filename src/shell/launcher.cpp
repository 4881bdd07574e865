#include "shell/launcher.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/texthelpers.h"
#include "platform/codepage.h"
#include "platform/launch_secret.h"
#include "shell/launch_switches.h"

namespace {

using launch::SameIgnoringCase;
using launch::Switch;
using launch::SwitchName;
using launch::WalkSwitches;

int32_t ParsePort(std::string_view text) {
    if (text.empty() || text.size() > 10) throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
        v = v * 10 + (c - '0');
    }
    if (v > INT32_MAX) throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
    return static_cast<int32_t>(v);
}

}  // namespace

void MaskPasswordArgument(int argc, char** argv) {
    // The copies live as long as the process; ParseCommandLine overwrites each once it took it.
    static std::vector<std::unique_ptr<char[]>> copies;
    // Started by the front program, the argument strings hold only stars and the passwords come from the
    // file it handed over, in the same order.
    std::optional<std::vector<std::string>> handed = platform::TakeLaunchSecrets();
    size_t next = 0;
    launch::ForEachPassword(argc, argv, [&](int value) {
        char* shown = argv[value];
        std::string_view secret = shown;
        if (handed) secret = next < handed->size() ? std::string_view((*handed)[next++]) : std::string_view();
        auto copy = std::make_unique<char[]>(secret.size() + 1);
        if (!secret.empty()) std::memcpy(copy.get(), secret.data(), secret.size());
        copy[secret.size()] = '\0';
        std::memset(shown, '*', std::strlen(shown));
        argv[value] = copy.get();
        copies.push_back(std::move(copy));
    });
    if (handed)
        for (std::string& s : *handed) WipeSecret(s);
}

void WipeSecret(std::string& secret) {
    volatile char* p = secret.data();
    for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
    secret.clear();
}

void WipeLauncherPassword(LauncherSettings& settings) { WipeSecret(settings.password); }

LauncherSettings ParseCommandLine(int argc, char** argv, std::string_view token) {
    LauncherSettings s;
    WalkSwitches(argc, argv, [&](const SwitchName& sw, int at) {
        if (at < 0) {
            if (sw.which == Switch::ShowContract) s.showAgreement = true;
            return;
        }
        char* raw = argv[at];
        const std::string_view value = raw;
        switch (sw.which) {
            case Switch::Token: s.tokenAccepted = !token.empty() && SameIgnoringCase(value, token); break;
            case Switch::Address: s.gatewayAddress = std::string(value); s.addressGiven = true; break;
            case Switch::Port: s.gatewayPort = ParsePort(value); s.portGiven = true; break;
            // The names and the account are texts the client keeps in GBK; the command line arrives in
            // the locale's encoding and is converted here, once.
            case Switch::LoginServer: s.loginServerName = platform::SystemTextToGbk(value); break;
            case Switch::Gateway: s.gatewayName = platform::SystemTextToGbk(value); break;
            case Switch::Account: s.account = platform::SystemTextToGbk(value); break;
            case Switch::Password:
                s.password = std::string(value);
                std::memset(raw, '*', value.size());
                break;
            default: break;
        }
    });
    return s;
}
