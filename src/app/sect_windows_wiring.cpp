#include "app/sect_windows_wiring.h"

#include <string_view>

#include "account/feature_choice_master.h"
#include "base/global.h"
#include "featurewin/dask_factionrule.h"
#include "featurewin/dask_myfactionfeature.h"
#include "featurewin/dask_myfactionmember.h"
#include "featurewin/dask_myfactionrecord.h"
#include "featurewin/sect_window_common.h"
#include "features/events/vosk_objects.h"
#include "handlers/sect_messages.h"
#include "ui/zor_menuhandler.h"
#include "world/org_state.h"
#include "world/zor_directory.h"

namespace {

// Makes, registers and opens the single window; one that will not open (its message was malformed) is
// unregistered and freed again, so the message leaves nothing behind.
template <class W, class Make, class Open> void OpenSingle(Make make, Open open) {
    if (find<W>()) return;
    W* w = make();
    adopt<W>(w);
    auto* windows = find<Tzor_MenuHandler>();
    if (windows) windows->AddForm(w);
    if (open(*w)) return;
    if (windows) windows->RemoveForm(w);
    destroy<W>();
}

bool OwnIsMaster() {
    const auto* sects = find<Tzor_FactionManager>();
    const uint16_t sect = sectwin::OwnSectId();
    return sects && sect != 0 && sects->IsMaster(sect, sectwin::OwnCharacterId());
}

}  // namespace

// Each slot opens its window only while none is open (a second message is ignored, the rules window
// takes the new block), so whether the handler asks isOpen first changes nothing.
void WireSectWindows() {
    auto& hooks = TheSectWindowHooks();
    hooks.isOpen = [](std::string_view window) {
        if (window == "TDask_MyFactionFeature") return find<TDask_MyFactionFeature>() != nullptr;
        if (window == "TDask_MyFactionRecord") return find<TDask_MyFactionRecord>() != nullptr;
        if (window == "TDask_MyFactionMember") return find<TDask_MyFactionMember>() != nullptr;
        return false;
    };
    hooks.showFeatures = [](uint8_t kind, std::string_view values) {
        OpenSingle<TDask_MyFactionFeature>([] { return new TDask_MyFactionFeature; },
                                           [&](TDask_MyFactionFeature& w) { return w.Open(kind, values); });
    };
    hooks.showRules = [](int32_t mode, std::string_view rules) {
        // An open rules window takes the new block as it stands.
        if (auto* open = find<TDask_FactionRule>()) {
            open->Fill(rules);
            return;
        }
        OpenSingle<TDask_FactionRule>([mode] { return new TDask_FactionRule(mode); },
                                      [&](TDask_FactionRule& w) { return w.Fill(rules); });
    };
    hooks.showMembers = [](int32_t mode, std::string_view status) {
        OpenSingle<TDask_MyFactionMember>([mode] { return new TDask_MyFactionMember(mode); },
                                          [&](TDask_MyFactionMember& w) { return w.Fill(status); });
    };
    hooks.showRecords = [](std::string_view notes) {
        OpenSingle<TDask_MyFactionRecord>([] { return new TDask_MyFactionRecord; },
                                          [&](TDask_MyFactionRecord& w) { return w.Open(notes, OwnIsMaster()); });
    };
    // The sect standing that other features ask about. A position in the main sects' table is its
    // first recorded holder whatever the position asked for.
    TheEventWorldHooks().holdsSectPosition = [](int32_t sect, int32_t id, int32_t) {
        const auto* sects = find<Tzor_FactionManager>();
        return sects && sects->IsFirstPlace(sect, id);
    };
    TheMasterChoiceHooks().sectTrainee = [] { return TheOrgState().traineeFlag == 1; };
}

void UnwireSectWindows() {
    TheMasterChoiceHooks().sectTrainee = nullptr;
    TheEventWorldHooks().holdsSectPosition = nullptr;
    auto& hooks = TheSectWindowHooks();
    hooks.showRecords = nullptr;
    hooks.showMembers = nullptr;
    hooks.isOpen = nullptr;
    hooks.showRules = nullptr;
    hooks.showFeatures = nullptr;
}
