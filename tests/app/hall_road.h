#pragma once
// A game road on a data folder of its own, whose dat\WSG.dat holds the practice hall (or the scenes a test
// gives), with the hall's wolf armed.
#include <string>
#include <vector>

#include "hall_fixture.h"
#include "road_fixture.h"

#include "base/global.h"
#include "base/random.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/wsg_writer.h"
#include "media/zor_file.h"
#include "world/interior.h"
#include "world/zor_scene.h"

struct HallRoad : GameRoad {
    TempDir dir;
    std::string oldData, oldProgram;

    // The scenes of dat\WSG.dat.
    virtual std::vector<fixtures::MrgEntry> Scenes() {
        return {{"0103", fixtures::BuildWsgScene(fixtures::PracticeHallSpec())}};
    }
    void SetUp() override {
        oldData = DataRoot();
        oldProgram = ProgramRoot();
        fixtures::WriteMrg(dir / "dat" / "WSG.dat", Scenes());
        SetRoots(dir.path(), dir.path());
        // An interior scene an earlier game left behind read its archives from another data folder.
        if (find<TQuen_SceneHandle>()) destroy<TQuen_SceneHandle>();
        GameRoad::SetUp();
        fixtures::ArmHallWolf();
    }
    // Logs in and goes through the door into the hall; the seed makes the wolf's rests and wanderings repeat.
    bool EnterHall() {
        SeedClientRandom(103);
        Stage().ConnectAndLogin("tester", "secret");
        if (!RunUntil([&] { return Routed(49) == 1; }, 3000)) return false;
        the<Tzor_SceneCtrl>().RequestSceneChange(103, 150, 300, 4);
        return RunUntil([&] { return Routed(49) == 2; }, 3000);
    }
    void TearDown() override {
        fixtures::DisarmHallWolf();
        GameRoad::TearDown();
        SetRoots(oldData, oldProgram);
    }
};
