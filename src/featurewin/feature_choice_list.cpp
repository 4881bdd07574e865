/*
 * Sorts incoming lists by mode: one with a title here fills the shared window, any other is passed
 * to the otherMode hook.
 */
#include "featurewin/feature_choice_list.h"

#include "base/gbk.h"
#include "base/global.h"
#include "ui/form_instance.h"

FeatureChoiceHooks& TheFeatureChoiceHooks() {
    static FeatureChoiceHooks hooks;
    return hooks;
}

TDask_FeatureChoiceList::~TDask_FeatureChoiceList() { forget<TDask_FeatureChoiceList>(this); }

std::string FeatureChoiceTitle(int32_t mode) {
    switch (mode) {
        case 1: return "宝藏      剩余次数/总数"_gbk;
        case 15: return "宝藏      使用次数/总数"_gbk;
        case 19: return "特殊物品使用纪录"_gbk;
        case 45: return "真武系统"_gbk;
        case 46: return "特殊物品领取纪录"_gbk;
        default: return {};
    }
}

void ShowFeatureChoiceList(int32_t, int32_t mode, std::string_view data) {
    std::string title = FeatureChoiceTitle(mode);
    // The empty title doubles as the test for a foreign mode: 15 goes on to the window, 2 goes to
    // the hook, and with no hook set the list is dropped.
    if (title.empty()) {
        if (auto& other = TheFeatureChoiceHooks().otherMode) other(mode, data);
        return;
    }
    auto& list = FormInstance<TDask_FeatureChoiceList>();
    list.mode = mode;
    list.title = std::move(title);
    list.data = std::string(data);
    list.SetVisible(true);
}
