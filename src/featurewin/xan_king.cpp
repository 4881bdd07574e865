#include "featurewin/xan_king.h"

#include <algorithm>

#include "base/global.h"
#include "features/events/stage_events.h"
#include "ui/zor_menuhandler.h"

TXan_KingForm::~TXan_KingForm() { forget<TXan_KingForm>(this); }

void TXan_KingForm::Refresh() {
    ++refreshCount;
    SetVisible(true);
}

TXan_KingBox::~TXan_KingBox() { forget<TXan_KingBox>(this); }

void TXan_KingBox::ShowItems(int32_t count) {
    itemCount = count;
    shownCount = std::clamp<int32_t>(count, 0, static_cast<int32_t>(StageEvents::ChampionPrizeCapacity));
    SetVisible(true);
}

void TXan_KingBox::Close() {
    if (auto* manager = find<Tzor_MenuHandler>()) manager->RemoveForm(this);
    delete this;
}
