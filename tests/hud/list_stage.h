#pragma once
// The list and talk windows drawn for real: a data folder with the UI and list window archives and the
// fonts, the picture cache and text renderer over it, the clock started and the shared dialogs that
// app's start-up makes; all undone at the end.
#include "support/font_writer.h"

namespace hudtest {

class ListWindowStage {
public:
    ListWindowStage();
    ~ListWindowStage();
    ListWindowStage(const ListWindowStage&) = delete;
    ListWindowStage& operator=(const ListWindowStage&) = delete;

private:
    fixtures::TempDataRoot root_;
};

}  // namespace hudtest
