#pragma once
// Two players on the practice server: the client under test in the window, and a second player on a link
// of its own that the test drives message by message.
#include "xvfb_road.h"

#include "../app/second_player.h"
#include "world/zor_manmanager.h"

struct XvfbTwoClients : XvfbRoad {
    roadpeer::SecondPlayer second;
    bool secondStarted = false;

    void SetUp() override {
        XvfbRoad::SetUp();
        eachFrame = [this] {
            if (secondStarted) second.Frame();
        };
    }
    // The second player logs in, and the window shows it on the scene.
    void SecondLogsIn() {
        Do("the second player logs in", [this] {
            second.Start(server->Port());
            secondStarted = true;
        });
        Then("the second player on the scene", [this] {
            const auto* men = find<Tzor_ManManager>();
            return second.ownId != 0 && men && men->FindMan(second.ownId);
        });
    }
};
