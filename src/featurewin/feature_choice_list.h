#pragma once
// The shared list-choice window of the feature lists: one mode at a time, a title per mode and the
// server's data for its rows.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/hook.h"
#include "ui/zor_menu.h"

class TDask_FeatureChoiceList : public Tzor_Form {
public:
    ~TDask_FeatureChoiceList() override;
    int32_t mode = 0;
    std::string title;  // GBK
    std::string data;   // the rows as the server sent them
};

// The lists of the modes this window does not lay out itself (the feature lists of the services and
// items), given the mode and the server's data.
struct FeatureChoiceHooks {
    Hook<void(int32_t mode, std::string_view data)> otherMode{"FeatureChoiceHooks.otherMode"};
};
FeatureChoiceHooks& TheFeatureChoiceHooks();

// The title of a mode with a list, empty for a mode without one.
std::string FeatureChoiceTitle(int32_t mode);
// Fills and shows the window for a mode with a title here (made and registered when absent); any other
// mode goes to the other-mode hook. `owner` is 0 for the lists the server sends.
void ShowFeatureChoiceList(int32_t owner, int32_t mode, std::string_view data);
