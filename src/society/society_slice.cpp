#include "society/society_slice.h"

#include "base/global.h"
#include "ui/form_instance.h"
#include "society/windows/org_compete_news.h"
#include "society/windows/org_fight_days.h"
#include "society/windows/simulate_help.h"
#include "world/society_services.h"

namespace {

class SocietySlice final : public SocietyServices {
public:
    void OpenSiegeSchedule(std::string_view text) override { OpenOrgFightSchedule(text); }
    void OpenSectHelpPages() override { TDask_Simulate::OpenPages(); }
    bool HeadquartersBidsOpen() const override { return find<TDask_OrgCompetePrice>() != nullptr; }
    void ShowHeadquartersBids(const std::string& site, const std::vector<std::pair<std::string, int64_t>>& bids) override {
        if (find<TDask_OrgCompetePrice>()) return;
        FormInstance<TDask_OrgCompetePrice>().ShowBids(site, bids);
    }
};

}  // namespace

SocietyServices& TheSocietySlice() {
    static SocietySlice slice;
    return slice;
}
