#pragma once
// What the game core asks of the society slice (organisations, sects, marriage and the child windows):
// one door, which the slice implements and app/ installs at start-up. Until then the null
// implementation below answers, doing nothing, so a test that makes no society slice runs the core alone.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/hook.h"

class SocietyServices {
public:
    virtual ~SocietyServices() = default;
    // The headquarters guard's first option: the siege schedule with the text the guard was given.
    virtual void OpenSiegeSchedule(std::string_view /*text*/) {}
    // The guide window's sect topic: the sect help pages, opened without naming a command to carry on
    // with afterwards.
    virtual void OpenSectHelpPages() {}
    // The bids for a headquarters site (organisation, amount) in their list window; a list already open
    // is left as it is, and the housing messages skip a second list while it is.
    virtual bool HeadquartersBidsOpen() const { return false; }
    virtual void ShowHeadquartersBids(const std::string& /*site*/,
                                      const std::vector<std::pair<std::string, int64_t>>& /*bids*/) {}
    // The command panel's wedding-invitation command: a new sending window, registered and opened.
    virtual void OpenSendInvitation() {}
};

HostSlot<SocietyServices>& SocietyServicesSlot();
inline SocietyServices& TheSocietyServices() { return SocietyServicesSlot().Get(); }
