#include "featurewin/rald_newholy.h"

#include "base/global.h"
#include "ui/zor_menuhandler.h"

Trald_NewHoly::~Trald_NewHoly() { forget<Trald_NewHoly>(this); }

void Trald_NewHoly::Close() {
    auto& windows = the<Tzor_MenuHandler>();
    windows.SetModal(false, this);
    windows.QueueFree(this);
}
