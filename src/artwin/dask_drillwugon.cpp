#include "artwin/dask_drillwugon.h"

#include "base/global.h"
#include "ui/zor_menuhandler.h"

TDask_DrillWugon::~TDask_DrillWugon() { forget<TDask_DrillWugon>(this); }

void TDask_DrillWugon::CloseInstance() {
    TDask_DrillWugon* w = find<TDask_DrillWugon>();
    if (!w) return;
    forget<TDask_DrillWugon>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->RemoveForm(w);  // also ends the modal state it may hold
        manager->QueueFree(w);
    } else {
        delete w;
    }
}

void TDask_DrillWugon::Open(int32_t openMode) {
    mode = openMode;
    SetVisible(true);
}

void TDask_DrillWugon::ResumePractice(bool refillSwitch, const std::array<int32_t, 3>& savedValues) {
    if (!refillSwitch) return;
    autoRefill = true;
    refillValues = savedValues;
}

bool TDask_DrillWugon::RepeatLastClick() {
    if (idle) return false;
    MouseDown(0, clickX, clickY);
    return true;
}
