#pragma once
// The single instance of a feature window that a message or a service opens on demand: made and
// registered with the window manager the first time it is asked for, the same window afterwards. The
// window's destructor clears its global (forget<W>(this)), so a window the manager freed is made anew.
#include <utility>

#include "base/global.h"
#include "ui/zor_menuhandler.h"

// A window made on demand lives until the client's run ends: FreeFormInstances, called before the window
// manager goes, frees every such window still held. A later run in the same process must find none of
// them, as the one it found would stand in a manager that is gone and would never be drawn or clicked.
void FreeWithFormInstances(void (*free)());
void FreeFormInstances();
template <class W> void FreedAtRunEnd() {
    static const bool listed = (FreeWithFormInstances(&destroy<W>), true);
    (void)listed;
}

template <class W, class... A> W& FormInstance(A&&... args) {
    if (W* w = find<W>()) return *w;
    auto* w = new W(std::forward<A>(args)...);
    adopt<W>(w);
    FreedAtRunEnd<W>();
    the<Tzor_MenuHandler>().AddForm(w);
    return *w;
}

// Closes a window that may be closing itself from its own click: the modal state ends, the window leaves
// the manager and its global now, and its memory goes at the manager's next queue pass (at once when there
// is no manager).
template <class W> void CloseFormLater(W* w) {
    if (!w) return;
    forget<W>(w);
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetModal(false, w);
        m->RemoveForm(w);
        m->QueueFree(w);
    } else {
        delete w;
    }
}
