#pragma once
// The road of the battle replays: the real client with its sends tapped for the replay, on a data folder
// that holds the practice hall (and whichever other scenes a replay fights in, laid out as the hall),
// logged in to the practice server and walked into a scene before the replay speaks.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "hall_fixture.h"
#include "road_fixture.h"

#include "media/b_musicctrl.h"
#include "media/sernsound.h"
#include "media/zor_file.h"
#include "platform/audio.h"
#include "support/battle_replay.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/wsg_writer.h"
#include "world/interior.h"
#include "world/zor_scene.h"

struct ReplayRoad : GameRoad {
    TempDir dir;
    std::string oldData, oldProgram;
    replay::SocketTap tap;
    // The scenes written beside the hall (103), each with the hall's layout.
    std::vector<std::string> otherScenes;

    void SetUp() override {
        oldData = DataRoot();
        oldProgram = ProgramRoot();
        std::vector<fixtures::MrgEntry> scenes = {{"0103", fixtures::BuildWsgScene(fixtures::PracticeHallSpec())}};
        for (const std::string& name : otherScenes)
            scenes.push_back({name, fixtures::BuildWsgScene(fixtures::PracticeHallSpec())});
        fixtures::WriteMrg(dir / "dat" / "WSG.dat", scenes);
        SetRoots(dir.path(), dir.path());
        if (find<TQuen_SceneHandle>()) destroy<TQuen_SceneHandle>();
        // The stage takes the transport it finds: this one lets the replay see and hold the client's sends.
        make<Tzor_Commute>(tap.Factory());
        GameRoad::SetUp();
        if (TsoundForm& sound = make<TsoundForm>(std::array<std::string, SoundArchiveCount>{}, nullptr); !sound.MusicOn())
            sound.ToggleMusic();
    }
    void TearDown() override {
        GameRoad::TearDown();
        destroy<TsoundForm>();
        CurrentMusicName.clear();
        RequestedMusicName.clear();
        SetRoots(oldData, oldProgram);
    }

    void EnterHall(uint16_t scene = 103, uint16_t x = 150, uint16_t y = 300) {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }, 3000));
        the<Tzor_SceneCtrl>().RequestSceneChange(scene, x, y, 4);
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }, 3000));
        // Whatever the entry asked of the server is answered before the replay speaks.
        for (int i = 0; i < 20; ++i) Frame();
    }
};
