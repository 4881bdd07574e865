/*
 * Turns sect messages into windows and answers by name whether some of them are open. The Show
 * functions mostly go through OpenSingle, which creates the window, registers it globally and with
 * the menu handler, and then lets it read its block. The result of that read decides whether the
 * window stays. The rules window differs, since an open one is refilled in place.
 */
#include "society/sect_windows.h"

#include "base/global.h"
#include "society/windows/dask_factionrule.h"
#include "society/windows/dask_myfactionfeature.h"
#include "society/windows/dask_myfactionmember.h"
#include "society/windows/dask_myfactionrecord.h"
#include "society/windows/sect_window_common.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"

namespace {

// Makes, registers and opens the single window; one that will not open (its message was malformed) is
// unregistered and freed again, so the message leaves nothing behind.
template <class W, class Make, class Open> void OpenSingle(Make make, Open open) {
    // While a W is open, the new message is dropped before make runs, and the window keeps what it
    // shows.
    if (find<W>()) return;
    W* w = make();
    adopt<W>(w);
    auto* windows = find<Tzor_MenuHandler>();
    if (windows) windows->AddForm(w);
    if (open(*w)) return;
    // The handler lets go of the form before destroy, so it is not left holding a pointer to a
    // destroyed window.
    if (windows) windows->RemoveForm(w);
    destroy<W>();
}

bool OwnIsMaster() {
    const auto* sects = find<Tzor_FactionManager>();
    const uint16_t sect = sectwin::OwnSectId();
    // Sect id 0 counts as belonging to no sect, so it gives false, as does a missing manager.
    return sects && sect != 0 && sects->IsMaster(sect, sectwin::OwnCharacterId());
}

}  // namespace

bool SectWindowOpen(std::string_view window) {
    if (window == "TDask_MyFactionFeature") return find<TDask_MyFactionFeature>() != nullptr;
    if (window == "TDask_MyFactionRecord") return find<TDask_MyFactionRecord>() != nullptr;
    if (window == "TDask_MyFactionMember") return find<TDask_MyFactionMember>() != nullptr;
    // Any other name gives false, including the rules window's own.
    return false;
}

void ShowSectFeatures(uint8_t kind, std::string_view values) {
    OpenSingle<TDask_MyFactionFeature>([] { return new TDask_MyFactionFeature; },
                                       [&](TDask_MyFactionFeature& w) { return w.Open(kind, values); });
}

void ShowSectRules(int32_t mode, std::string_view rules) {
    // An open rules window takes the new rules: a second one would leave the first registered and lost.
    if (auto* open = find<TDask_FactionRule>()) {
        // The mode is not passed on: an open window keeps the one it was constructed with.
        open->Fill(rules);
        return;
    }
    OpenSingle<TDask_FactionRule>([mode] { return new TDask_FactionRule(mode); },
                                  [&](TDask_FactionRule& w) { return w.Fill(rules); });
}

void ShowSectMembers(int32_t mode, std::string_view status) {
    OpenSingle<TDask_MyFactionMember>([mode] { return new TDask_MyFactionMember(mode); },
                                      [&](TDask_MyFactionMember& w) { return w.Fill(status); });
}

void ShowSectRecords(std::string_view notes) {
    OpenSingle<TDask_MyFactionRecord>([] { return new TDask_MyFactionRecord; },
                                      [&](TDask_MyFactionRecord& w) { return w.Open(notes, OwnIsMaster()); });
}
