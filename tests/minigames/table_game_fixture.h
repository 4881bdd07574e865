#pragma once
// What the hall's small games need in a test: the frame tick and the stopwatches' monotonic clock moved
// together, a transport and sender that keep what is sent, the scene controller's table number, and a
// host that counts the ends a game asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/random.h"
#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "support/wire_fake_socket.h"
#include "world/games_services.h"
#include "world/zor_scene.h"
#include "minigames/end_counter.h"

struct TableGameTest : ::testing::Test {
    platform::ManualClock clock{5'000'000};
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_SceneCtrl> scene;
    EndCounter host;
    uint32_t savedTick = FrameTick;

    TableGameTest() {
        FrameTick = 700'000;
        SeedClientRandom(11);
        SceneFramePic.SetSize(800, 600);
        GamesServicesSlot().Install(&host);
        scene->TableNumber = 7;
        MiniGameResult = -1;
    }
    ~TableGameTest() override {
        GamesServicesSlot().Install(nullptr);
        FrameTick = savedTick;
    }
    void Advance(uint32_t ms) {
        clock.Advance(ms);
        FrameTick += ms;
    }
    // Frames of 20 ms (the last one shorter when ms is no multiple of 20), each drawn unless ended.
    template <class G>
    void Frames(G& g, uint32_t ms) {
        for (uint32_t t = 0; t < ms && host.ends == 0; t += 20) {
            Advance(std::min<uint32_t>(20, ms - t));
            g.Draw();
        }
    }
    static MiniGameMouse Left(int32_t x, int32_t y) { return {0, 0, x, y}; }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    // The two messages of leaving the table.
    static std::vector<std::string> TableLeave(uint8_t table) {
        return {bytes::Of({152, 190, table, 3}), bytes::Of({152, 22, 5, 0})};
    }
};
