#include "app/list_wiring.h"

#include "account/list_fills.h"
#include "base/global.h"
#include "shell/zor_gameset.h"

void WireListWindow() {
    TheListFillSources().friendNames = [] {
        auto* options = find<Tzor_GameSet>();
        return options ? options->FriendNames : std::vector<std::string>();
    };
}

void UnwireListWindow() { TheListFillSources().friendNames = nullptr; }
