#include "featurewin/form3.h"

#include "base/global.h"
#include "ui/zor_menuhandler.h"

TQuen_GMForm::~TQuen_GMForm() { forget<TQuen_GMForm>(this); }

void TQuen_GMForm::Open() {
    auto& windows = the<Tzor_MenuHandler>();
    if (!windows.IsRegistered(this)) windows.AddForm(this);
    windows.SetFocus(this);
    windows.SetModal(true, this);
}
