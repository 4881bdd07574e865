#pragma once
// The command panel's test bench: a fake wire with the request builders, the own role and the notice
// window, with what went out taken by Sent(). Each test's fixture adds the panel and the services it drives.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "support/wire_fake_socket.h"

struct CommandPanelBench : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_NoteForm> notes;
    Made<Tzor_Role> role;
    Tzor_CommuteTestView view{*commute};

    // Every message queued since the last call, the urgent ones first.
    std::vector<std::string> Sent() {
        std::vector<std::string> out(view.priorityList.begin(), view.priorityList.end());
        out.insert(out.end(), view.normalList.begin(), view.normalList.end());
        view.priorityList.clear();
        view.normalList.clear();
        return out;
    }
    static std::string Wire(std::initializer_list<int> bytes) {
        std::string s;
        for (int v : bytes) s.push_back(static_cast<char>(v));
        return s;
    }
};
