#include "society/society_slice.h"

#include "society/windows/org_fight_days.h"
#include "society/windows/simulate_help.h"
#include "world/society_services.h"

namespace {

class SocietySlice final : public SocietyServices {
public:
    void OpenSiegeSchedule(std::string_view text) override { OpenOrgFightSchedule(text); }
    void OpenSectHelpPages() override { TDask_Simulate::OpenPages(); }
};

}  // namespace

SocietyServices& TheSocietySlice() {
    static SocietySlice slice;
    return slice;
}
