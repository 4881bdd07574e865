#pragma once
// A bench for the feature events, camp fires and the jail: the item bench with the pointer, the window
// manager and the feature events' state; the windows the messages open are freed after each test.
#include <memory>
#include <string>

#include "base/gbk.h"
#include "events/windows/dask_stitchqa.h"
#include "features/events/feature_event_state.h"
#include "featurewin/dask_barbecue.h"
#include "featurewin/fyx_purelistform.h"
#include "items_fixture.h"
#include "sea/ammunition_manager.h"
#include "text/display.h"
#include "trade/windows/dask_bonus.h"
#include "trade/windows/dask_superpili.h"
#include "trade/windows/dask_treasure.h"
#include "ui/zor_menuhandler.h"
#include "world/dask_itemnpcmanager.h"
#include "world/shows/cash_gift.h"
#include "world/zor_scene.h"

namespace featuretest {

template <class W> void FreeWindow() {
    if (W* w = find<W>()) {
        if (the<Tzor_MenuHandler>().IsRegistered(w)) the<Tzor_MenuHandler>().RemoveForm(w);
        delete w;
    }
}

struct FeatureBench : itemstest::PointerItemBench {
    std::unique_ptr<Made<Tzor_MenuHandler>> manager;
    void SetUp() override {
        PointerItemBench::SetUp();
        manager = std::make_unique<Made<Tzor_MenuHandler>>();
        // The belt bag, the camp-fire kit and the wish card, which these messages take from the bag.
        int32_t row = 40;
        for (uint16_t number : {58276, 45028, 58108})
            (*items)->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i" + std::to_string(number), 30, 200, 1)));
    }
    void TearDown() override {
        destroy<TDask_LetCashGift>();
        FreeWindow<TDask_Treasure>();
        FreeWindow<TDask_Bonus>();
        FreeWindow<TDask_StitchQA>();
        FreeWindow<TDask_SuperPiLi>();
        destroy<TDask_AmmuManager>();
        FreeWindow<TDask_Barbecue>();
        FreeWindow<Tfyx_PureListForm>();
        manager.reset();
        PointerItemBench::TearDown();
    }
    FeatureEventState& state() { return the<FeatureEventState>(); }
    std::string LastNotice() {
        const auto n = Notices();
        return n.empty() ? std::string() : GbkToUtf8(n.back());
    }
};

inline std::string Body(uint8_t sub, const std::string& rest = {}) { return std::string(1, char(sub)) + rest; }
inline std::string U8s(std::initializer_list<uint8_t> v) {
    std::string s;
    for (uint8_t b : v) s.push_back(static_cast<char>(b));
    return s;
}
inline std::string U16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}

}  // namespace featuretest
