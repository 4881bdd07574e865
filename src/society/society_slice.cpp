/*
 * Connects the society windows to the rest of the program in two ways. TheSocietySlice hands out
 * an object whose virtual calls open or query windows directly. AttachSocietyCommandWindows
 * instead fills name-keyed tables with open and is-open functions, so that callers need not know
 * the window classes. Detach takes the same entries out again, and both walk the same two arrays.
 */
#include "society/society_slice.h"

#include <string_view>

#include "base/global.h"
#include "featurewin/dask_npctalk.h"
#include "featurewin/rald_holygrowitem.h"
#include "hud/zor_commandform_rules.h"
#include "ui/form_instance.h"
#include "society/windows/dask_invitations.h"
#include "society/windows/dask_myfactionform.h"
#include "society/windows/rald_expelgang.h"
#include "society/windows/zor_orginviteform.h"
#include "society/windows/zor_orgrankform.h"
#include "society/windows/zor_orgruleform.h"
#include "society/windows/org_compete_news.h"
#include "society/windows/org_fight_days.h"
#include "society/windows/simulate_help.h"
#include "world/society_services.h"
#include "world/window_openers.h"

namespace {

class SocietySlice final : public SocietyServices {
public:
    void OpenSiegeSchedule(std::string_view text) override { OpenOrgFightSchedule(text); }
    void OpenSectHelpPages() override { TDask_Simulate::OpenPages(); }
    bool HeadquartersBidsOpen() const override { return find<TDask_OrgCompetePrice>() != nullptr; }
    void ShowHeadquartersBids(const std::string& site, const std::vector<std::pair<std::string, int64_t>>& bids) override {
        // A bid list that arrives while the window is up is dropped and the shown one stays.
        if (find<TDask_OrgCompetePrice>()) return;
        FormInstance<TDask_OrgCompetePrice>().ShowBids(site, bids);
    }
    void OpenSendInvitation() override { TDask_SendInvitation::OpenInstance(); }
};

// The command panel's organisation and sect windows by name, with the mode the panel gives.
struct CommandWindow {
    const char* name;
    void (*open)(int32_t mode);
};
// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// the struct. Rows with an unnamed parameter ignore the panel's mode.
const CommandWindow CommandWindows[] = {
    {"Tzor_OrgRankForm", [](int32_t mode) { Tzor_OrgRankForm::Open(mode); }},
    {"TRald_ExpelGang", [](int32_t) { TRald_ExpelGang::Open(); }},
    {"TDask_MyFactionForm", [](int32_t) { TDask_MyFactionForm::OpenNew(); }},
    {"TDask_Simulate", [](int32_t mode) { TDask_Simulate::OpenTopic(mode); }},
    {"TInputEditForm", [](int32_t) { TInputEditForm::Open(); }},
};
// The organisation windows the panel asks about before it sends a request that opens them.
struct ShownWindow {
    const char* name;
    bool (*open)();
};
// Being listed here does not make a window openable by name; that takes a row in CommandWindows.
// TInputEditForm has a row in both.
const ShownWindow ShownWindows[] = {
    {"Tzor_AskJoinOrgForm", [] { return find<Tzor_AskJoinOrgForm>() != nullptr; }},
    {"Tzor_ViewOrgRankForm", [] { return find<Tzor_ViewOrgRankForm>() != nullptr; }},
    {"Tzor_OrgRuleForm", [] { return find<Tzor_OrgRuleForm>() != nullptr; }},
    {"Tzor_OrgManOnLine", [] { return find<Tzor_OrgManOnLine>() != nullptr; }},
    {"TInputEditForm", [] { return find<TInputEditForm>() != nullptr; }},
};

}  // namespace

// The stored names are the literals of the arrays, and Detach removes by those same names.
void AttachSocietyCommandWindows() {
    SocialCommandServices& so = TheSocialCommandServices();
    for (const CommandWindow& w : CommandWindows) so.openWindow.Register(w.name, w.open);
    for (const ShownWindow& w : ShownWindows) so.windowExists.Register(w.name, w.open);
    // The headquarters guards' and the Bright-Peak NPC's dialogue, which the NPC services open.
    TheWindowOpeners().Register(ServiceWindow::HqNpcTalk, [](int32_t kind) { OpenNpcTalk(kind, {}); },
                                [] { return find<TDask_NpcTalk>() != nullptr; });
}

// A new array row is removed here without further edits, but a registration written outside the
// loops, like the NPC dialogue, needs its own Unregister line.
void DetachSocietyCommandWindows() {
    SocialCommandServices& so = TheSocialCommandServices();
    for (const CommandWindow& w : CommandWindows) so.openWindow.Unregister(w.name);
    for (const ShownWindow& w : ShownWindows) so.windowExists.Unregister(w.name);
    TheWindowOpeners().Unregister({ServiceWindow::HqNpcTalk});
}

SocietyServices& TheSocietySlice() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The class has no data members, so calls share no state through it.
    static SocietySlice slice;
    return slice;
}
