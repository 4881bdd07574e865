#pragma once
// The command panel's test bench: a fake wire with the request builders, the own role and the notice
// window, with what went out taken by Sent(), and the panel's pick and team services answering from fields
// (a pick's handler runs at once, on the character `picked`). Each test's fixture adds the panel.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "hud/zor_commandform.h"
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
    int32_t picked = 0;
    int32_t pickPicture = -1;
    bool leader = false;
    int32_t team = 0;

    CommandPanelBench() {
        role->id = 5000;
        auto& s = Tzor_CommandForm::services;
        s.beginPick = [this](int32_t picture, std::function<void()> handler) {
            pickPicture = picture;
            handler();
        };
        s.pickedCharacter = [this] { return picked; };
        s.teamLeader = [this] { return leader; };
        s.teamId = [this] { return team; };
    }
    ~CommandPanelBench() override { Tzor_CommandForm::services = CommandPanelServices{}; }

    // Every message queued since the last call, the urgent ones first.
    std::vector<std::string> Sent() {
        return view.TakeOutgoing();
    }
    static std::string Wire(std::initializer_list<int> bytes) {
        std::string s;
        for (int v : bytes) s.push_back(static_cast<char>(v));
        return s;
    }
};
