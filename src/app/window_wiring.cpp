#include "app/window_wiring.h"

#include "app/main_form.h"
#include "base/global.h"
#include "ui/zor_dlgbutton.h"

void WireWindowServices() {
    ChannelButtonServices& c = Tzor_DlgButton::services;
    // The main window sets two of its three edition flags at creation, so the limit holds in practice.
    c.editionLimit = [] {
        auto* form = find<TForm1>();
        return form && (form->edition[0] || form->edition[1] || form->edition[2]);
    };
}

void UnwireWindowServices() {
    Tzor_DlgButton::services.editionLimit = nullptr;
}
