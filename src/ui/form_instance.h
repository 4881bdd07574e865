#pragma once
// The single instance of a feature window that a message or a service opens on demand: made and
// registered with the window manager the first time it is asked for, the same window afterwards. The
// window's destructor clears its global (forget<W>(this)), so a window the manager freed is made anew.
#include <utility>

#include "base/global.h"
#include "ui/zor_menuhandler.h"

template <class W, class... A> W& FormInstance(A&&... args) {
    if (W* w = find<W>()) return *w;
    auto* w = new W(std::forward<A>(args)...);
    adopt<W>(w);
    the<Tzor_MenuHandler>().AddForm(w);
    return *w;
}
