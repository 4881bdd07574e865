// The strong box, porter, logistics store, escort agency and post office: the windows and handlers the
// services open by id.
#include "app/storage_services_wiring.h"

#include "base/global.h"
#include "trade/quen_escort.h"
#include "trade/windows/escort_agency.h"
#include "featurewin/npc_services.h"
#include "trade/windows/post_office.h"
#include "trade/windows/strong_box_window.h"
#include "trade/handlers/safebox_messages.h"
#include "hud/zor_commandform.h"
#include "world/window_openers.h"

namespace {

// Registration and removal both run over this list. An id added here also needs a case in SsOpen
// and SsIsOpen, or the defaults make it open nothing and report itself closed.
constexpr ServiceWindow SsWindows[] = {
    ServiceWindow::StrongBox,       ServiceWindow::EscortConsign,     ServiceWindow::EscortRequestJob,
    ServiceWindow::EscortAskJobKind, ServiceWindow::EscortDeliver,    ServiceWindow::EscortValuableJob,
    ServiceWindow::PostOfficeHandler, ServiceWindow::PostOfficeDeliver};

// Only the strong box uses arg, and only its low byte: 3 stays 3, while 256 would arrive as 0.
void SsOpen(ServiceWindow w, int32_t arg) {
    switch (w) {
        case ServiceWindow::StrongBox: return strongbox::ShowDialog(static_cast<uint8_t>(arg));
        case ServiceWindow::EscortConsign:
            // The visit is created first, under a number from 1 to 4 that tells the four kinds
            // apart, and then the step belonging to that number runs.
            escortvisit::Create(1);
            return escortvisit::OpenConsignment();
        case ServiceWindow::EscortRequestJob:
            escortvisit::Create(2);
            return escortvisit::RequestReceivedList();
        case ServiceWindow::EscortAskJobKind:
            escortvisit::Create(3);
            return escortvisit::ChooseJobKind();
        case ServiceWindow::EscortDeliver:
            escortvisit::Create(4);
            return escortvisit::DeliverJobItem();
        // This job starts with no Create call here, unlike the four cases above.
        case ServiceWindow::EscortValuableJob: return escortvisit::StartValuableEscort();
        case ServiceWindow::PostOfficeHandler: return postoffice::Create();
        case ServiceWindow::PostOfficeDeliver: return postoffice::DeliverJobItem();
        default: return;
    }
}

// Answers by the handler object that a group of ids shares, not by the single window. While the
// escort handler exists, all five escort ids report open, whichever of them was chosen; the two
// post office ids share a handler in the same way.
bool SsIsOpen(ServiceWindow w) {
    switch (w) {
        case ServiceWindow::StrongBox: return find<Tmirv_ApplyStrongBox>() != nullptr;
        case ServiceWindow::EscortConsign:
        case ServiceWindow::EscortRequestJob:
        case ServiceWindow::EscortAskJobKind:
        case ServiceWindow::EscortDeliver:
        case ServiceWindow::EscortValuableJob: return find<TQuen_BodyGaurdHandle>() != nullptr;
        case ServiceWindow::PostOfficeHandler:
        case ServiceWindow::PostOfficeDeliver: return find<TQuen_PostOfficeHandle>() != nullptr;
        default: return false;
    }
}

}  // namespace

void WireStorageServices() {
    ServiceHooks& h = TheServiceHooks();
    // Each opener captures its own copy of w, since the loop variable is gone by the time a
    // service calls it.
    for (ServiceWindow w : SsWindows)
        TheWindowOpeners().Register(w, [w](int32_t arg) { SsOpen(w, arg); }, [w] { return SsIsOpen(w); });
    // Consigning at the agency keeps the inventory shut until the visit ends.
    h.clearPortableEscort = [] {
        if (auto* panel = find<Tzor_CommandForm>()) panel->inventoryAllowed = 0;
    };
}

void UnwireStorageServices() {
    ServiceHooks& h = TheServiceHooks();
    TheWindowOpeners().Unregister(SsWindows);
    h.clearPortableEscort = nullptr;
}
