#include "featurewin/fyx_purelistform.h"

#include "base/gbk.h"
#include "base/global.h"

Tfyx_PureListForm::Tfyx_PureListForm() : title("狱中玩家名单"_gbk) {}

Tfyx_PureListForm::~Tfyx_PureListForm() { forget<Tfyx_PureListForm>(this); }

void Tfyx_PureListForm::ShowList(uint8_t aMode) {
    mode = aMode;
    nameColumn.clear();
    timeColumn.clear();
    for (const PrisonEntry& e : entries) {
        nameColumn.push_back(e.name);
        timeColumn.push_back(std::to_string(e.timeValue));
    }
    visible = true;
}
