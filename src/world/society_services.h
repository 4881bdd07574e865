#pragma once
// What the game core asks of the society slice (organisations, sects, marriage and the child windows):
// one door, which the slice implements and app/ installs at start-up. Until then the null
// implementation below answers, doing nothing, so a test that makes no society slice runs the core alone.
#include <string_view>

#include "base/hook.h"

class SocietyServices {
public:
    virtual ~SocietyServices() = default;
    // The headquarters guard's first option: the siege schedule with the text the guard was given.
    virtual void OpenSiegeSchedule(std::string_view /*text*/) {}
    // The guide window's sect topic: the sect help pages, opened without naming a command to carry on
    // with afterwards.
    virtual void OpenSectHelpPages() {}
};

HostSlot<SocietyServices>& SocietyServicesSlot();
inline SocietyServices& TheSocietyServices() { return SocietyServicesSlot().Get(); }
