#include "shell/launcher.h"

#include <cstring>
#include <memory>
#include <vector>

#include "base/errors.h"
#include "base/texthelpers.h"
#include "platform/codepage.h"

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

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

enum class Switch { Token, ShowContract, Address, Port, LoginServer, Gateway, Account, Password, ShowLog, None };

struct SwitchName {
    const char* name;
    Switch which;
    bool takesValue;
};
constexpr SwitchName Switches[] = {
    {"-r", Switch::Token, true},           {"-showcontract", Switch::ShowContract, false},
    {"-gwsip", Switch::Address, true},     {"-gwsport", Switch::Port, true},
    {"-lsname", Switch::LoginServer, true}, {"-gwsname", Switch::Gateway, true},
    {"-account", Switch::Account, true},   {"-password", Switch::Password, true},
    {"-showlog", Switch::ShowLog, false},
};

// Calls visit(switch, index of its value) for each switch with a value, as ParseCommandLine reads them:
// switches compare ignoring case, a switch with a value takes the next argument, and a switch with its
// value missing ends the walk.
template <class Visit> void WalkSwitches(int argc, char** argv, Visit visit) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        const SwitchName* sw = nullptr;
        for (const SwitchName& n : Switches)
            if (SameIgnoringCase(arg, n.name)) sw = &n;
        if (!sw) continue;
        if (!sw->takesValue) {
            visit(*sw, -1);
            continue;
        }
        if (i + 1 >= argc || !argv[i + 1]) break;
        visit(*sw, ++i);
    }
}

}  // namespace

void MaskPasswordArgument(int argc, char** argv) {
    // The copies live as long as the process; ParseCommandLine overwrites each once it took it.
    static std::vector<std::unique_ptr<char[]>> copies;
    WalkSwitches(argc, argv, [&](const SwitchName& sw, int value) {
        if (sw.which != Switch::Password) return;
        char* shown = argv[value];
        const size_t length = std::strlen(shown);
        auto copy = std::make_unique<char[]>(length + 1);
        std::memcpy(copy.get(), shown, length + 1);
        std::memset(shown, '*', length);
        argv[value] = copy.get();
        copies.push_back(std::move(copy));
    });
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
