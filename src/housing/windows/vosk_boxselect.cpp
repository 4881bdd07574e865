#include "housing/windows/vosk_boxselect.h"

#include "base/gbk.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "ui/bound_listbox.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/trade_services.h"

bool& HqLockedCabinet() {
    static bool locked = false;
    return locked;
}

TVosk_BoxSelectMenu& TVosk_BoxSelectMenu::Open(int32_t x, int32_t y) {
    if (TVosk_BoxSelectMenu* open = find<TVosk_BoxSelectMenu>()) open->Close();
    return FormInstance<TVosk_BoxSelectMenu>(x, y);
}

TVosk_BoxSelectMenu::TVosk_BoxSelectMenu(int32_t x, int32_t y) {
    SetBounds(x, y, 120, 90);
    background = Painter().FindPic("ivt006");
    list = new TVosk_ListBox7(this);
    list->SetBounds(20, 20, 80, 60);
    list->visible = list->enabled = true;
    for (const std::string* line : {&"储存物品"_gbk, &"领取物品"_gbk, &"取消"_gbk}) list->AddLine(*line);
    list->openBankItems = [] { TheTradeServices().OpenBankStoreWindow(); };
    // The take request names whether the cabinet clicked last was a locked one.
    list->takeStoredItems = [] {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendComposeCommand(10, 0, std::string(1, HqLockedCabinet() ? '\1' : '\0'));
    };
    list->closeMenu = [this] { Close(); };
    visible = true;
}

TVosk_BoxSelectMenu::~TVosk_BoxSelectMenu() { forget<TVosk_BoxSelectMenu>(this); }

void TVosk_BoxSelectMenu::Close() { CloseFormLater(this); }

void TVosk_BoxSelectMenu::Draw() { Painter().DrawPic(background, left, top, true); }
