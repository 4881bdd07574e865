/*
 * Open keeps to a single war-mode window, making one only when none is found; the destructor
 * forgets it again.
 */
#include "featurewin/rald_warkind19form.h"

#include "base/global.h"
#include "ui/zor_menuhandler.h"

Trald_Warkind_19_Form::~Trald_Warkind_19_Form() { forget<Trald_Warkind_19_Form>(this); }

Trald_Warkind_19_Form& Trald_Warkind_19_Form::Open() {
    if (auto* w = find<Trald_Warkind_19_Form>()) return *w;
    auto& w = make<Trald_Warkind_19_Form>();
    if (auto* windows = find<Tzor_MenuHandler>()) windows->AddForm(&w);
    return w;
}
