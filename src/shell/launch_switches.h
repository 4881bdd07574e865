#pragma once
// The launcher's switches and how the command line is walked. Header-only: the small front program that
// takes the password out of the argument strings walks them exactly as the client does, without linking
// the client.
#include <string_view>

namespace launch {

constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

enum class Switch { Token, ShowContract, Address, Port, LoginServer, Gateway, Account, Password, ShowLog, None };

struct SwitchName {
    const char* name;
    Switch which;
    bool takesValue;
};
inline constexpr SwitchName Switches[] = {
    {"-r", Switch::Token, true},           {"-showcontract", Switch::ShowContract, false},
    {"-gwsip", Switch::Address, true},     {"-gwsport", Switch::Port, true},
    {"-lsname", Switch::LoginServer, true}, {"-gwsname", Switch::Gateway, true},
    {"-account", Switch::Account, true},   {"-password", Switch::Password, true},
    {"-showlog", Switch::ShowLog, false},
};

// Calls visit(switch, index of its value) for each switch with a value, as the client reads them:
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

// Each password value's index in argv, in order.
template <class Visit> void ForEachPassword(int argc, char** argv, Visit visit) {
    WalkSwitches(argc, argv, [&](const SwitchName& sw, int at) {
        if (sw.which == Switch::Password) visit(at);
    });
}

}  // namespace launch
