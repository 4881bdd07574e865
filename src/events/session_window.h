#pragma once
// A window of the slice that the game stage's end frees, shown or hidden: it leaves the window manager
// and its memory goes at once (its destructor clears its global).
#include "base/global.h"
#include "ui/zor_menuhandler.h"

template <class W> void FreeSessionWindow() {
    if (W* w = find<W>()) {
        if (auto* manager = find<Tzor_MenuHandler>()) manager->RemoveForm(w);
        delete w;
    }
}
