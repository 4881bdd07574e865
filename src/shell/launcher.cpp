#include "shell/launcher.h"

#include <cstring>

#include "base/errors.h"
#include "base/texthelpers.h"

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

}  // namespace

void WipeSecret(std::string& secret) {
    volatile char* p = secret.data();
    for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
    secret.clear();
}

void WipeLauncherPassword(LauncherSettings& settings) { WipeSecret(settings.password); }

LauncherSettings ParseCommandLine(int argc, char** argv, std::string_view token) {
    LauncherSettings s;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        const SwitchName* sw = nullptr;
        for (const SwitchName& n : Switches)
            if (SameIgnoringCase(arg, n.name)) sw = &n;
        if (!sw) continue;
        if (!sw->takesValue) {
            if (sw->which == Switch::ShowContract) s.showAgreement = true;
            continue;
        }
        if (i + 1 >= argc || !argv[i + 1]) break;
        char* raw = argv[++i];
        const std::string_view value = raw;
        switch (sw->which) {
            case Switch::Token: s.tokenAccepted = !token.empty() && SameIgnoringCase(value, token); break;
            case Switch::Address: s.gatewayAddress = std::string(value); s.addressGiven = true; break;
            case Switch::Port: s.gatewayPort = ParsePort(value); s.portGiven = true; break;
            case Switch::LoginServer: s.loginServerName = std::string(value); break;
            case Switch::Gateway: s.gatewayName = std::string(value); break;
            case Switch::Account: s.account = std::string(value); break;
            case Switch::Password:
                s.password = std::string(value);
                std::memset(raw, '*', value.size());
                break;
            default: break;
        }
    }
    return s;
}
